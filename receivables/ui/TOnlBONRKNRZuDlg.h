// "Zuordnung": the assignment of a statement line to a house and account, the
// learning of a purpose text after the booking, the choice among several
// accounts found by bank details and the choice of a collector.
#pragma once
#include "receivables/Zuordnung.h"

#include <QDate>
#include <QDialog>
#include <QPair>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QWidget;

namespace domv {

class Database;
class Lerndatei;
class Suchlauf;
struct LernEintrag;

class TOnlBONRKNRZuDlg : public QDialog {
    Q_OBJECT
public:
    // lerntexte: the window's in-memory copy; such: its search (bank-connection index).
    TOnlBONRKNRZuDlg(Database& db, QList<LernEintrag>* lerntexte, Suchlauf* such, QWidget* parent = nullptr);
    ~TOnlBONRKNRZuDlg() override;

    // The statement line in view.
    struct Zeile {
        int nr = 0;
        QDate datum;
        double betrag = 0.0;
        QString sh, nameKunde, umsinfo, vzweck, kundeKonto, kundeBlz;
        int bank = 0;
        int onr = 0, knr = -1;
        QString knrstr, kbez;
    };
    void setZeile(const Zeile& z);
    // The houses of the line's bank (number, text) with the one preselected.
    void setHaeuser(const QList<QPair<int, QString>>& haeuser, int haus);
    enum Seite { Zuordnen = 0, Lernprog = 1, MehrereK = 2, MehrereSUEB = 3 };
    void setSeite(Seite s);
    int seite() const;
    // Page "MehrereK" prepared from the line's bank details ("BLZ/Konto"); true
    // when candidates were found.
    bool Execute(const QString& bankdaten, bool& alleEigentuemer);

    // Results after OK.
    int ONR = 0;
    int KNR = -1;
    int KKLASSE = 0;
    QString KNRSTR, KBEZ;
    int LIEFKNR = 0;
    int RueckBank = -1;
    int LBNR = 0;
    bool LernenNachBuchung = false;
    QStringList Kandidaten;
    bool IndexNeuLaden = false; // bank details were stored: the index is to be rebuilt
    // Which radio button of page 0 was checked: 0 expense/supplier, 1 tenant/owner, 2 reserve, 3 stock.
    int Auswahl() const;
    // "LiefZuCheckBox": a contact is assigned to the expense account.
    bool lieferantZugeordnet() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    void FormShow();
    void OKBtnClick();
    void HausCBoxChange();
    bool KontoEingabePruefen(Zuordnung::Feld feld);
    void KtoAusBitBtnClick();
    void KtoEinBitBtnClick();
    void Kto2BitBtnClick();
    void LiefZuCheckBoxClick();
    void LiefNeuButtonClick();
    void Haus2CBoxChange();
    void DBMemo1MouseUp();
    bool okZuordnen();
    bool okLernen();
    bool okMehrere();
    bool okSammler();
    // Bank details of the line into the master data: false keeps the dialog open.
    bool bankdatenUebernehmen(QChar modus, int lnr, int onr, int knr);
    int haus() const;
    void kontoZeigen(Zuordnung::Feld feld, const Zuordnung::Konto& k);
    // The account picker of the given kind on the line's house; false when cancelled.
    bool kontoWaehlen(int auswahlart, const QString& titel, Zuordnung::Konto& k);
    void lieferantKontoVorschlagen();
    void lieferantKontenLaden();

    Database& m_db;
    Zuordnung m_regeln;
    std::unique_ptr<Lerndatei> m_lerndatei;
    Suchlauf* m_such;
    Zeile m_zeile;
    bool m_gezeigt = false;        // the shown-guard
    bool m_kontaktNeu = false;     // a contact was created in this dialog
    bool m_kontoDazu = false;      // an account was added through the picker
    QList<int> m_lieferanten;      // contact keys behind Lief1CBox
    QList<int> m_lieferanten2;     // contact keys behind LiefMehrereCBox
    QList<int> m_ruecklagen;       // RUECKBKT.NR behind RueckKontoCBox
    QString m_lieferantText;

    QStackedWidget* m_seiten = nullptr; // Notebook1
    QPushButton* m_ok = nullptr;        // OKBtn
    QPushButton* m_abbruch = nullptr;   // CancelBtn
    QPushButton* m_hilfe = nullptr;     // HelpBtn
    QLabel* m_kopf = nullptr;           // the line in view

    // page 0
    QComboBox* m_haus = nullptr;        // HausCBox
    QRadioButton* m_aus = nullptr;      // AusRButton
    QLineEdit* m_ktoAus = nullptr;      // KtoMaskEdit
    QPushButton* m_ktoAusWahl = nullptr; // KtoAusBitBtn
    QLabel* m_kbezAus = nullptr;        // KBezLabel
    QRadioButton* m_ein = nullptr;      // EinRButton
    QLineEdit* m_ktoEin = nullptr;      // BEKtoMaskEdit
    QPushButton* m_ktoEinWahl = nullptr; // KtoEinBitBtn
    QLabel* m_kbezEin = nullptr;        // BEKBezLabel
    QRadioButton* m_rueck = nullptr;    // RueckRButton
    QComboBox* m_rueckKonto = nullptr;  // RueckKontoCBox
    QRadioButton* m_bestand = nullptr;  // BestandskontenRButton
    QWidget* m_liefLern = nullptr;      // PanelLiefLern
    QCheckBox* m_liefZu = nullptr;      // LiefZuCheckBox
    QComboBox* m_lief = nullptr;        // Lief1CBox
    QPushButton* m_liefNeu = nullptr;   // LiefNeuButton
    Zuordnung::Konto m_kontoAus, m_kontoEin;

    // page 1
    QLabel* m_lernKonto = nullptr;      // house, account and name of the line
    QPlainTextEdit* m_zweck = nullptr;  // DBMemo1
    QPlainTextEdit* m_lernText = nullptr; // Memo1
    QCheckBox* m_nameLernen = nullptr;  // NameLernCBox
    QComboBox* m_buchungstext = nullptr; // cBoxBuchungstextLernen

    // page 2
    QComboBox* m_haus2 = nullptr;       // Haus2CBox
    QRadioButton* m_beMehrere = nullptr; // BEMehrereRButton
    QTableWidget* m_kandidaten = nullptr; // the tenant/owner candidates
    QWidget* m_bePanel = nullptr;
    QWidget* m_liefPanel = nullptr;
    QRadioButton* m_liefMehrere = nullptr; // LiefMehrereRButton
    QComboBox* m_liefMehrereBox = nullptr; // LiefMehrereCBox
    QComboBox* m_liefKonto = nullptr;   // LiefKontoCBox
    QPushButton* m_kto2Wahl = nullptr;  // Kto2BitBtn
    QLabel* m_kbez2 = nullptr;          // KBez2Label

    // page 3
    QTableWidget* m_sammler = nullptr;  // cxGridOnlonrknrzuGrid2
    QCheckBox* m_sevAuswahl = nullptr;  // CheckBoxSEVUebAuswahl
    QTableWidget* m_sevSammler = nullptr;
};

}
