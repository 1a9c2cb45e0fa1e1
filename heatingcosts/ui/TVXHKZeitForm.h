// "Heizkostenzeitraum": asks for a settlement period when a house to be exported has
// neither a heating nor a service-charge period.
#pragma once
#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

namespace domv {

class TVXHKZeitForm : public QDialog {
    Q_OBJECT
public:
    // hausText: house number + " -> " + name.
    explicit TVXHKZeitForm(const QString& hausText, QWidget* parent = nullptr);

    QDate von() const { return m_gewaehltVon; }
    QDate bis() const { return m_gewaehltBis; }
    // "Ja" to taking the period into the house's data.
    bool uebernehmen() const { return m_uebernehmen; }

private:
    void Btn_ZurueckClick();

    QDateEdit* m_von = nullptr;
    QDateEdit* m_bis = nullptr;
    QPushButton* m_zurueck = nullptr;
    QPushButton* m_abbruch = nullptr;
    QDate m_gewaehltVon, m_gewaehltBis;
    bool m_uebernehmen = false;
};

}
