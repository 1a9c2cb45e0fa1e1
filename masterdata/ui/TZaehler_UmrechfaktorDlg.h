// "Umrechnungsfaktor": the conversion factor of one meter of the account shown in
// the meter dialog, or of that meter in every account of the house.
#pragma once
#include "masterdata/Zaehlerstaende.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace domv {

class Database;

class TZaehler_UmrechfaktorDlg : public QDialog {
    Q_OBJECT
public:
    // The factor goes into werte.umrech[n]; the meter dialog saves it with its row.
    TZaehler_UmrechfaktorDlg(Database& db, Zaehlerstaende::Werte& werte, int n, QWidget* parent = nullptr);
    void setTitel(const QString& einheit, const QString& seite);
    // False while a new unit is being created: the factor for all accounts then
    // stays in the open unit of work, which the unit's cancel undoes.
    bool Festschreiben = true;

    // False (the dialog stays open) when the text is no factor above 0.
    bool FaktorUebernehmen(bool alleWohnungen);
    void OKBtnClick();
    void cxButtonAlleWhgClick();
    void BtnCancelClick();

private:
    Database& m_db;
    Zaehlerstaende::Werte& m_werte;
    int m_n;
    double m_vorher;
    QLineEdit* m_faktor = nullptr;
    QLabel* m_einheit = nullptr;
    QLabel* m_seite = nullptr;
    QPushButton* m_alle = nullptr;
};

}
