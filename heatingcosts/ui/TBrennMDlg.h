// "Brennstoffmenge": the quantity of fuel bought with a posting on the fuel-cost account.
#pragma once
#include "accounting/ui/Brennstoffmengeneingabe.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace domv {

class TNumberEdit;

class TBrennMDlg : public QDialog, public Brennstoffmengeneingabe {
    Q_OBJECT
public:
    explicit TBrennMDlg(QWidget* parent = nullptr);

    // Shows the dialog modally with the focus in the quantity; the quantity after
    // "&Speichern", otherwise 0. The field keeps its value for the next call.
    double Execute();
    // True after the dialog closed with "&Speichern".
    bool Bestaetigt = false;

    // The unit (OBJEKTE.HEIZEINH) and the amount text, set by the caller.
    void setEinheit(const QString& einheit);
    void setBetragText(const QString& text);
    void setMenge(double menge);
    double menge() const;

    std::optional<double> brennstoffmengeErfassen(const QString& einheit, const QString& betragText,
                                                  std::optional<double> vorgabe) override;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void speichern();

    TNumberEdit* m_menge = nullptr;
    QLabel* m_einheit = nullptr;
    QLabel* m_betrag = nullptr;
    QLineEdit* m_hilfsfeld = nullptr;
    QPushButton* m_speichern = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_hilfe = nullptr;
};

}
