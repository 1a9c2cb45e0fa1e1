// "Stammdaten Haus": one house (OBJEKTE) on twelve tabs, held in edit state in
// the house dataset of the main data module and written by one post on
// "&Speichern". Opened to edit the current house (Bearbeiten) or to complete a
// new one (NeuesHaus).
//
// Bank accounts and payment kinds attached on their tabs are written and
// committed at once; "&Abbruch" keeps them and drops the edits of the house
// row. The owners' direct-debit bank reaches the special-property contracts
// when the house is saved, in the same unit of work as the house row.
#pragma once
#include "masterdata/ui/Berichtsdruck.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QStringList>
#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QStackedWidget;

namespace domv {

class Kartenansicht;
class Fotoseite;
class Versicherungsliste;

class Database;
class Dataset;
class Datumsfeld;
class TMain_DM;
class TNumberEdit;

class THStammDlg : public QDialog {
    Q_OBJECT
public:
    explicit THStammDlg(TMain_DM& dm, QWidget* parent = nullptr);
    ~THStammDlg() override;

    // The tabs in their order.
    enum Seite {
        SeiteHaus, SeiteBankkonten, SeiteZahlungen, SeiteHeizung, SeiteVerwalter, SeiteHausmeister,
        SeiteVersicherungen, SeiteVBR, SeiteSonstiges, SeiteNotizen, SeiteFotos, SeiteKarte
    };

    int HausNr = 0;                  // the house the dialog works on
    // The printouts through the report chooser; tests replace it.
    BerichtDrucken berichtDrucken;
    // "&Drucken": the sheet choice and the print of each chosen sheet; tests replace them.
    BlaetterWaehlen blaetterWaehlen = domv::blaetterWaehlen;
    BlattDrucken blattDrucken;
    bool NeuAnlage = false;          // a new house is completed
    bool FreifelderGeaendert = false;
    QStringList FreifeldNamen;       // the twelve captions of "Sonstiges"
    QList<int> BankNummern;          // BANKEN.NR of the entries of the direct-debit choices
    bool VerwalterGewechselt = false;
    bool BKVonGeaendert = false;     // after a saved edit: BKVON moved

    // Opens the dialog on the current house (TVars.AktONR); whether it was saved
    // and whether its management kind changed. Commits after a save.
    void Bearbeiten(bool& Gespeichert, bool& ArtGeaendert);
    // The whole creation of a house: the free number, the row with its defaults,
    // the dialog, then the template chart, the reserve accounts and the
    // allocation keys; a cancelled dialog deletes the house again. Ok when saved.
    void NeuesHaus(int& Nr, bool& Ok);
    // "Haus Kopieren": the current house copied to a free number chosen by the
    // user, then the dialog on the copy; a cancelled dialog deletes the copy again.
    // Ok when it was saved (the copy is then the current house).
    void HausKopieren(int& Nr, bool& Ok);
    // The reserve accounts of HausNr for the current management kind.
    void RuecklagenkontenAnlegen();

    void BankenLaden();
    void VerwaltungsartAnzeigen();
    void ZahlungsartNeu(bool bewohner);
    void ZahlungsartBearbeiten(bool bewohner);
    void ZahlungsartLoeschen();
    // False, after the task dialog, when a priority of the list occurs twice.
    bool PrioritaetenPruefen(Dataset& arten);
    void VZCheckBoxenFuellen();
    void FreifeldUmbenennen(int n);

public slots:
    void OKBtnClick();
    void AbbruchBtnClick();
    void BankHinzufuegenClick();
    void BankEntfernenClick();
    void WieBKClick();
    void ImHausClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aufbauen();
    void neuesHausVerwerfen(int n);
    QWidget* seiteHaus();
    QWidget* seiteBankkonten();
    QWidget* seiteZahlungen();
    QWidget* seiteHeizung();
    QWidget* seiteVerwalter();
    QWidget* seiteHausmeister();
    QWidget* seiteSonstiges();
    QWidget* seiteNotizen();
    QWidget* seiteFotos();
    QWidget* seiteBeirat();
    // Linked records: the administrator, the technical contact, the owner of a
    // rented house and the ribbon group "Informationen".
    void verwalterBearbeiten();
    void verwalterNeuZuordnen();
    void betreuerWaehlen();
    void betreuerLoeschen();
    void eigentuemerWaehlen();
    void informationen(const QString& knopf);
    // "&Drucken": the house's data sheet through the report chooser.
    void hausblattDrucken();
    // The administrator-fee positions on "Verwalter && Vergütung".
    void verguetungAufbauen(QGroupBox* box, QWidget* prozente);
    void verguetungLaden();
    void VerwVergNeu();
    void VerwVergBearbeiten();
    void VerwVergLoeschen();
    bool VerwVergPruefen();
    void VerwVergSpeichern();
    void VerwVergAbbruch();
    void VerwVergAnzeigen();
    void VerwVergBerechnungGewaehlt();
    void VerwVergNeuberechnung();
    void VerwVergKontoWaehlen(bool empfaenger);
    void VerwVergVorlageUebernehmen();
    void VerwVergAlsVorlage();
    void VerwVergErgebnisLeeren();
    bool verguetungBewohner() const;
    int VZMaske() const;
    double SollMieteMonat(int maske);
    void beiratLaden();
    void beiratZuordnen();
    void beiratEntfernen();
    void beiratBrief();
    void verbinden();

    void anzeigen();
    void heizungLaden();
    void heizungFreigeben();
    void brennstoffNeben();
    void betreuerAnzeigen();
    void verwalterOeffnen();
    void artGewaehlt(int art);
    void neuesWirtschaftsjahr();
    void briefAnEigentuemer();
    void bankGewaehlt(bool zweite, int index);
    void einheitGeaendert(const QString& text);
    void objektartVerlassen();
    bool speichern();
    void fehlerZeigen(int seite, QWidget* feld, const QString& text);
    void globaleWerteSetzen(bool mitHaus);
    void bankenNeuLesen();
    Dataset& arten(bool bewohner);
    // The payment-kind editor on a new (nr -1) or the given kind; false when nothing was saved.
    bool zahlungsartEditor(bool bewohner, int nr);
    int gewaehlteArt() const;
    void spaeter(const QString& caption);

    TMain_DM& m_dm;
    Database& m_db;
    Dataset& m_objekte;
    Dataset& m_verwalter;
    QString m_verwalterSelect;
    std::unique_ptr<Dataset> m_banken;
    bool m_laden = false;
    bool m_geoeffnet = false;
    QVariant m_levBank2Alt;

    QTabWidget* m_pages = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_drucken = nullptr;
    QPushButton* m_hilfe = nullptr;
    QList<QPair<QString, QLineEdit*>> m_felder; // column, edit

    // "Haus"
    QComboBox* m_objektart = nullptr;
    QLineEdit* m_bezeichnung = nullptr;
    QLineEdit* m_strasse = nullptr;
    QLineEdit* m_ort = nullptr;
    Kartenansicht* m_karte = nullptr;
    Fotoseite* m_fotoseite = nullptr;
    Versicherungsliste* m_versicherungen = nullptr;
    std::unique_ptr<Dataset> m_beirat; // the members of the seats
    QTableView* m_beiratGrid = nullptr;
    QRadioButton* m_art[3] = {};
    QLabel* m_eigentuemer = nullptr;
    QPushButton* m_eigentuemerBtn = nullptr;
    QPushButton* m_briefBtn = nullptr;
    QGroupBox* m_bkBox = nullptr;
    QGroupBox* m_hkBox = nullptr;
    Datumsfeld* m_bkVon = nullptr;
    Datumsfeld* m_bkBis = nullptr;
    Datumsfeld* m_hkVon = nullptr;
    Datumsfeld* m_hkBis = nullptr;
    QPushButton* m_wieBK = nullptr;
    TNumberEdit* m_huwert = nullptr;
    QPushButton* m_neuesWJ = nullptr;
    TNumberEdit* m_rechNr = nullptr;

    // "Bankkonten"
    QTableView* m_bankGrid = nullptr;
    QPushButton* m_bankHinzu = nullptr;
    QPushButton* m_bankEntfernen = nullptr;
    QLabel* m_bank1Titel = nullptr;
    QComboBox* m_bank1 = nullptr;
    QLabel* m_bank2Titel = nullptr;
    QComboBox* m_bank2 = nullptr;
    QLabel* m_ruecklagenHinweis = nullptr;

    // "Zahlungen"
    QGroupBox* m_bewohnerBox = nullptr;
    QGroupBox* m_eigentuemerBox = nullptr;
    QTableView* m_bewohnerGrid = nullptr;
    QTableView* m_eigentuemerGrid = nullptr;
    QPushButton* m_vzNeu = nullptr;
    QPushButton* m_vzBearbeiten = nullptr;
    QPushButton* m_vzLoeschen = nullptr;
    QPushButton* m_evzBearbeiten = nullptr;
    QLabel* m_vzHinweis = nullptr;

    // "Heizung"
    QRadioButton* m_heizEigen = nullptr;
    QRadioButton* m_heizExtern = nullptr;
    QRadioButton* m_mitTank = nullptr;
    QRadioButton* m_ohneTank = nullptr;
    QRadioButton* m_fernwaerme = nullptr;
    QComboBox* m_brennstoff = nullptr;
    QComboBox* m_einheit = nullptr;
    QComboBox* m_extBrennstoff = nullptr;
    QGridLayout* m_versorgungGitter = nullptr;
    QList<QWidget*> m_eigeneHeizung;
    QList<QWidget*> m_fremdeHeizung;

    // "Verwalter && Vergütung"
    QGroupBox* m_verwalterBox = nullptr;
    QPushButton* m_verwalterNeu = nullptr;
    QList<QPair<QString, QLineEdit*>> m_verwalterFelder;
    QGroupBox* m_vergBox = nullptr;
    QGroupBox* m_neuHinweisBox = nullptr;
    QCheckBox* m_vzBoxen[8] = {};
    struct Verguetung {
        QStackedWidget* seiten = nullptr;
        QTableView* grid = nullptr;
        QLineEdit* bez = nullptr;
        QComboBox* soll = nullptr;
        QComboBox* mwst = nullptr;
        QComboBox* mwstArt = nullptr;
        QComboBox* berechnung = nullptr;
        QStackedWidget* betragSeiten = nullptr;
        QLabel* betragLabel = nullptr;
        TNumberEdit* betrag = nullptr;
        QLabel* einheit = nullptr;
        QComboBox* schluessel = nullptr;
        TNumberEdit* minimum = nullptr;
        TNumberEdit* maximum = nullptr;
        TNumberEdit* fest = nullptr;
        QWidget* prozente = nullptr;
        QLabel* konto = nullptr;
        QComboBox* bank = nullptr;
        QLabel* empfaenger = nullptr;
        QLineEdit* text = nullptr;
        QCheckBox* ueberw = nullptr;
        QLabel* netto = nullptr;
        QLabel* mwstBetrag = nullptr;
        QLabel* brutto = nullptr;
        QLabel* erklaerung = nullptr;
        QLabel* zeitraum = nullptr;
        bool bereit = false;
    } m_vv;

    // "Hausmeister && Technik"
    QList<QLineEdit*> m_betreuer; // name, addition, address, tel 1, tel 2, mobile, fax, e-mail

    // "Sonstiges", "Notizen"
    QLabel* m_freiLabel[12] = {};
    QPlainTextEdit* m_notiz = nullptr;
};

}
