// "Währung eingeben": asks for a new currency symbol beside the current one.
#pragma once
#include <QDialog>

class QPushButton;

namespace domv {

class TEnterEdit;

class TWaehrEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TWaehrEditForm(QWidget* parent = nullptr);

    // The caller presets both symbols and reads them back after OK, as typed.
    void setWaehrungen(const QString& neu, const QString& aktuell);
    QString neueWaehrung() const;
    QString aktuelleWaehrung() const;

private:
    void save();

    TEnterEdit* m_neu = nullptr;      // new symbol
    TEnterEdit* m_aktuell = nullptr;  // former symbol, read-only
    QPushButton* m_speichern = nullptr;
    QPushButton* m_abbruch = nullptr;
};

}
