// "Zählerstände": the 16 meters of one tenant or owner account, entered as start
// and end readings or as consumption, with the shares of the meter keys kept up
// to date as each field is left, stepping through the accounts of the house.
#pragma once
#include "masterdata/Zaehlerstaende.h"

#include <QDialog>
#include <QList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace domv {

class Database;

class TZaehlerEditDlg : public QDialog {
    Q_OBJECT
public:
    explicit TZaehlerEditDlg(Database& db, QWidget* parent = nullptr);
    ~TZaehlerEditDlg() override;

    // Set by the caller before exec().
    bool NavigationSichtbar = false;
    bool ErfassungsartSichtbar = true;
    bool NeueEinheit = false; // nothing is committed from inside the dialog
    QList<int> Navigationsliste; // account numbers
    int Einheit = 0;
    QString Titel;
    QString NameText;
    int Konto = 0;
    QList<int> ZaehlerSchluessel; // up to 16 meter keys (-1 empty)

    // The account shown (it changes with "&Nächste" and "&Vorherige").
    int aktuellesKonto() const { return m_werte.knr; }
    bool anfangUndEnde() const { return m_anfEnde; }

    void ErfassungsartAnzeigen();
    // The check of meter n when one of its fields is left; false keeps the focus there.
    bool ZaehlerPruefen(int n, QLineEdit* feld);
    void KontoWechseln(int knr);
    void ZaehlerSpeichern();
    void UmrechnungsfaktorEingeben(int n);
    void ZnamenBitBtnClick();
    void ErfassungsartUmschalten(bool anfangUndEnde);
    void WhgVorBitBtnClick() { blaettern(+1); }
    void WhgBackBitBtnClick() { blaettern(-1); }
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aufbauen();
    void ZaehlerOeffnen();
    void BeschriftungenSetzen();
    void felderZeigen();
    bool feldPruefen(); // the field being edited, if any
    void blaettern(int schritt);
    int zaehlerVon(QObject* feld) const;

    Database& m_db;
    Zaehlerstaende::Werte m_werte;
    bool m_anfEnde = true;
    bool m_laden = false;
    bool m_pruefen = false;
    QString m_zaehlerNr[17];

    QGroupBox* m_box[17] = {};
    QLabel* m_nrLabel[17] = {};
    QLineEdit* m_anf[17] = {};
    QLineEdit* m_ende[17] = {};
    QLineEdit* m_verbrauch[17] = {};
    QLineEdit* m_danf[17] = {};
    QLineEdit* m_dende[17] = {};
    QLabel* m_verbrauchLabel[17] = {};
    QLabel* m_verbrauchTitel[17] = {};
    QLabel* m_einheit[17][3] = {};
    QPushButton* m_faktor[17] = {};
    QRadioButton* m_anfEndeBtn = nullptr;
    QRadioButton* m_verbrauchBtn = nullptr;
    QLabel* m_anfEndeLabel = nullptr;
    QPushButton* m_namenBtn = nullptr;
    QPushButton* m_vor = nullptr;
    QPushButton* m_zurueck = nullptr;
    QLabel* m_name = nullptr;
};

}
