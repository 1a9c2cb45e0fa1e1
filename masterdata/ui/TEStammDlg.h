// "Stammdaten Wohnung": one unit of the current house with its current tenant
// (BEWOHNER), its current owner holding (EIGENTUEMER) and the agreed payments of
// both, or a former tenant or owner of it. Opened for a new unit (NeueEinheit)
// or an existing one (Bearbeiten) in one of three modes: 0 tenants only, 1 owners
// only, 2 both.
//
// The unit, tenant and owner rows stay in edit state in the shared datasets of
// the main data module until DatenSpeichern has run its checks and posts them;
// the opener commits. "&Abbruch" goes back to the savepoint taken when the
// dialog was opened or last moved to another unit, so that what its steps editor
// wrote is undone with the edits of the rows.
#pragma once
#include "core/datamod/TMain_DM.h"
#include "masterdata/EinheitPruefung.h"
#include "masterdata/ui/Berichtsdruck.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <array>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QTableWidget;
class QVBoxLayout;

namespace domv {

class Fotoseite;

class Database;
class Dataset;
class Datumsfeld;
class TNumberEdit;
class TStaffelFrameDlg;

inline const QString kMsgEigentuemerWeiterer =
    QStringLiteral("Dieser Eigentümer wurde bereits ausgewählt (über Schalter \"Weitere Eigentümer\")");
inline const QString kMsgKautionNeueEinheit =
    QStringLiteral("Bitte speichern Sie zuerst die Wohnungsdaten mit \"Speichern\" ab, wählen Sie anschliessend Wohnung-Daten "
                   "und rufen Sie die Kautionsverwaltung auf.");
inline const QString kFrageNeuerEigentuemer =
    QStringLiteral("Sind Sie sicher, dass Sie dieser Einheit einen neuen Eigentümer zuordnen wollen?");

inline const QString kMsgErsterEigentuemerZuerst = QStringLiteral(
    "Bitte zuerst unten auf Auswahl klicken und den ersten Eigentümer auswählen, bevor weitere Eigentümer hinzugefügt werden "
    "können.");
inline const QString kMsgMaxWeitereEigentuemer = QStringLiteral("Es können max. 4 weitere Eigentümeradressen hinzugefügt werden.");
inline const QString kMsgBereitsErsterEigentuemer = QStringLiteral("Diese Adresse wurde bereits als erster Eigentümer ausgewählt.");
inline const QString kMsgImportEigennutzer =
    QStringLiteral("Der Bewohner ist auch Eigentümer. Es kann keine andere Adresse importiert werden.");
inline const QString kMsgKeinKontakt = QStringLiteral("Kein Kontakt ausgewählt. Daten können nicht übernommen werden.");
inline const QString kMsgMaxWeitereAdressen = QStringLiteral("Es können max. 4 weitere Adressen hinzugefügt werden.");
inline const QString kMsgAdresseBereitsHinzugefuegt = QStringLiteral("Diese Adresse ist bereits hinzugefügt.");

class TEStammDlg : public QDialog {
    Q_OBJECT
public:
    // FormCreate: the payment-kind slots of the current house are loaded here.
    explicit TEStammDlg(TMain_DM& dm, QWidget* parent = nullptr);
    ~TEStammDlg() override;

    enum Seite { SeiteBewohner, SeiteEigentuemer, SeiteWohnung };
    enum BewSeite { BewPerson, BewZahlungen, BewBank, BewVertrag, BewKaution, BewZaehler, BewAnteile, BewAdressen };
    enum EigSeite { EigPerson, EigZahlungen, EigZaehler, EigAnteile };
    enum WhgSeite { WhgNotizen, WhgSonstige, WhgFotos, WhgGeraete, WhgBetreut };

    // Set by the caller before Bearbeiten.
    int Modus = 0;
    int Einheit = 0;
    int BewKonto = 0;
    int EigKonto = 0;
    bool FruehererBeteiligter = false;
    // The navigation list: unit numbers, or the account numbers of former parties.
    QList<int> Navigationsliste;
    // The page opened first: SeiteBewohner/SeiteEigentuemer, or -1 for the one of
    // the last closing (mode 2); BewVertrag opens the tenant's contract page.
    int StartSeite = -1;
    int StartBewSeite = -1;

    // Results.
    bool NeueEinheitModus = false;
    bool Geblaettert = false;          // the dialog moved to another unit
    bool BeteiligterGewechselt = false; // a change of tenant or owner was made
    QString BewKontoName, EigKontoName;

    // A new unit of the current house: the number chosen from the free ones
    // (proposed: nr), the rows written, the dialog shown. True, with nr the
    // chosen number, when the unit was saved; cancelled, nothing is left.
    bool NeueEinheit(int& nr);
    // The unit, accounts and mode set by the caller; saved when the user saved or
    // changed tenant or owner (then committed).
    void Bearbeiten(bool& gespeichert);

    // Runs the checks in their order and, when all pass, posts the rows.
    bool DatenSpeichern();
    void EinheitLaden();
    void EinheitenListeLaden();
    void Blaettern(int schritt);
    void ZahlungSummeAnzeigen(bool bewohner);
    void NeuerDatensatzVorbelegen(bool bewohner);
    void BewZahlungsartenAnzeigen();
    void EigZahlungsartenAnzeigen();
    void UstAufteilung();
    void EigennutzerUebernehmen();
    bool PersonenzahlPruefen();

    // The amounts of a side as the fields hold them (slots 1 to 8).
    std::array<double, 9> Betraege(bool bewohner) const;

public slots:
    void OKBtnClick();
    void CancelBtnClick();
    void WhgBackBtnClick() { Blaettern(-1); }
    void WhgVorBtnClick() { Blaettern(+1); }
    void StaffelBtnClick(bool bewohner, int k);
    void StaffelZurueckClick(bool bewohner);
    void StaffelAbbruchClick(bool bewohner);
    void StatusCBoxChange(int index);
    void EigennutzerCBoxClick();
    void IndexmieteDetails();
    void BewWarteAuswSButtonClick();
    // "Auswäh&len": the owner person of the holding, chosen in the owner list.
    void EListBtnClick();
    // The further owners' page: "Hinzufügen" (owner list) and "Entfernen".
    void WeiterenEigentuemerHinzufuegen();
    void WeiterenEigentuemerBearbeiten();
    void WeiterenEigentuemerEntfernen();
    // The tenant's further addresses (contacts): "Hinzufügen", "Bearbeiten", "Entfernen".
    void WeitereAdressenLaden();
    void AdresseHinzufuegen();
    void AdresseBearbeiten();
    void AdresseEntfernen();
    // "Import aus...": the tenant's name, communication and bank data from a contact or an owner person.
    void KontaktImportieren();
    void EigentuemerImportieren();
    // "Bewohn&erwechsel" and "Eigentümerwechsel": the outgoing party becomes a former one.
    void NeuMieterBtnClick();
    void EigWechselBtnClick();
    // False when the user stops the change to enter the missing meter readings first.
    bool ZaehlerstaendePruefen(bool bewohner);
    // "Wohnung auswählen": another tenant or owner of the house from the picker.
    void GeheZuBtnClick();
    // The tenant's address (with the second person when there is one) to the clipboard.
    void BewAdrClipBoarsSpeedButtonClick();
    // The owner person's address (with the second person when there is one) to the clipboard.
    void CopyEigClipBoardSpeedButtonClick();
    // The second person alone: the tenant's with its own address, the owner's with the owner's.
    void BewAdr2ClipBoarsSpeedButtonClick();
    void CopyEig2ClipBoardSpeedButtonClick();
    // "L&iste": bank code, BIC and bank name from the bank directory; "BLZ löschen".
    void BankListBtnClick();
    void BLZEntBtnClick();
    // "Muster-Referenznr. aus Objektdaten" and "Vordruck Lastschrift-Mandat ausdrucken".
    void btnAusVerwClick();
    void btnLastManDruckClick();
    // "Datum ändern": the tenancy start on the contract page, the owner's start on his payments page.
    void BewSpeedButtonClick();
    void EigDatumSpeedButtonClick();
    // A free-field caption (1 to 12) renamed; the captions go to the house when the dialog closes.
    void FeldnameAendern(int n);
    // "Zähler&namen" / "&Zählernamen": names and units of the house's meters.
    void ZaehlernamenBearbeiten();
    void ZaehlerLabelsSetzen();
    // "&M" beside a balance: the main window opens the dunning list once the
    // dialog was saved and closed.
    void cxButtonMahnlisteClick(bool bewohner);
    // A pending action of the main window on the tenant (codes 1 to 6, 20, 22) or
    // the owner account; the dialog saves and closes, or stays open when saving fails.
    void AktionUndSchliessen(int code);
    // A letter to the tenant or the owner of the unit.
    void BriefSchreiben(bool bewohner);
    // "Anteile": the share and meter grids of a side, filled for the account shown.
    void AnteileLaden(bool bewohner);
    // Stores the share typed into a row of a side's share grid; false (the old
    // share kept, the row still current) when the text is no number.
    bool AnteilZeileBuchen(bool bewohner, int zeile);
    // "&Zählerstände": the meter dialog for the side shown.
    void ZaehlerBtnClick(bool bewohner);
    void InfSchlBtnClick();
    bool AnteileGeaendert() const { return m_anteileGeaendert; }
    bool FreifelderGeaendert() const { return m_freifelderGeaendert; }

public:
    // The mandate form through the report chooser; tests replace it.
    BerichtDrucken berichtDrucken;
    // "&Drucken": the sheet choice and the print of each chosen sheet; tests replace them.
    BlaetterWaehlen blaetterWaehlen = domv::blaetterWaehlen;
    BlattDrucken blattDrucken;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Widgets bound to a column of one of the rows.
    struct Bindung {
        enum Art { Text, Memo, Datum, JaNein, Ganzzahl, Auswahl };
        Dataset* ds;
        QString spalte;
        QWidget* w;
        Art art;
    };
    void aufbauen();
    QWidget* seiteBewohner();
    QWidget* bewPerson();
    QWidget* bewZahlungen();
    QWidget* bewBank();
    QWidget* bewVertrag();
    QWidget* eigentuemerSeite();
    QWidget* eigPerson();
    QWidget* eigZahlungen();
    QWidget* zaehlerSeite(bool bewohner);
    QWidget* anteileSeite(bool bewohner, QWidget* parent);
    void zaehlerZeilenAktualisieren(bool bewohner);
    QWidget* wohnungSeite();
    QWidget* zahlungsZeilen(bool bewohner, QWidget* parent);
    QWidget* staffelSeite(bool bewohner, QWidget* parent);
    void verbinden();

    QLineEdit* text(QWidget* p, Dataset& ds, const QString& spalte, int laenge, const QString& name = {});
    Datumsfeld* datum(QWidget* p, Dataset& ds, const QString& spalte, const QString& name = {});
    QCheckBox* jaNein(QWidget* p, Dataset& ds, const QString& spalte, const QString& caption, const QString& name = {});
    QPlainTextEdit* memo(QWidget* p, Dataset& ds, const QString& spalte, const QString& name = {});
    QComboBox* auswahl(QWidget* p, Dataset& ds, const QString& spalte, int laenge, const QString& name = {});
    TNumberEdit* ganzzahl(QWidget* p, Dataset& ds, const QString& spalte, const QString& name = {});
    void laden(Dataset& ds);
    void uebernehmen(Dataset& ds);
    bool datumUngueltig() const;

    void anzeigen();
    void sichtbarkeitNachModus();
    void bewohnerLaden();
    void eigentuemerLaden();
    void eigentuemerPersonAnzeigen();
    void saldoAnzeigen(bool bewohner);
    void zahlungsartenAnzeigen(bool bewohner);
    void betraegeAnzeigen(bool bewohner);
    void betraegeNurLesen(bool bewohner, bool nurLesen);
    void kopfAnzeigen();
    void wartendeAnzeigen();
    void nameVerlassen();
    void sperreNamen(bool gesperrt);
    void weitereEigentuemer(bool zeigen);
    int weitereAnzahl() const;
    void weitereNeuLesen();
    void statusSetzen(int status);
    void personenDialog(bool bewohner);
    QWidget* gebunden(Dataset& ds, const QString& spalte) const;
    void feldSetzen(Dataset& ds, const QString& spalte, const QVariant& wert);
    QString feldText(Dataset& ds, const QString& spalte) const;
    void hausLaden();

    EinheitPruefung::Eingaben eingaben() const;
    void fehlerZeigen(const EinheitPruefung::Fehler& f);
    bool pruefenUndSchreiben();
    void telefonnummernSpeichern();
    bool zahlungenPruefen();
    bool zahlungenSpeichern();
    void schreiben();
    bool staffelSeiteOffen(bool bewohner) const;
    void betraegeAusStaffeln(bool bewohner);
    void sicherungspunkt();
    void zumSicherungspunkt();
    int aktiveSeite() const;
    void spaeter(const QString& caption);
    QWidget* seiteFotos();
    // "&Drucken": the data sheets of the unit chosen in the sheet choice, each through the report chooser.
    void datenblattDrucken();
    Fotoseite* m_fotoseite = nullptr;
    void hausanteileAktualisieren();
    void bankFeldVerlassen(QLineEdit* feld);
    void befehleVerbinden();
    void eingabehilfenVerbinden();
    // A value typed into a pick list joins its items, its twin's and the program's list.
    void lernen(QComboBox* box, QComboBox* zwilling, QStringList& liste);
    bool aufEigentuemerSeite() const; // the owner or the unit page is shown
    void kontoListe(bool bewohner, int typ, const QString& caption);
    // The main page changed: the ribbon groups of tenant and owner follow it.
    void seiteGewechselt(int seite);
    void freifelderSchreiben();

    TMain_DM& m_dm;
    Database& m_db;
    Dataset& m_wohnung;
    Dataset& m_bewohner;
    Dataset& m_eigentuemer;
    Dataset& m_eigadr;
    Dataset& m_objekte;
    std::unique_ptr<Dataset> m_weitere; // further owners of the holding
    std::unique_ptr<Dataset> m_adressen; // the tenant's further addresses (ADR_NR1 to ADR_NR4)
    bool m_adressenGeaendert = false;
    QTableView* m_adressenGrid = nullptr;
    QList<Bindung> m_bindungen;

    // Flags.
    bool m_bereit = false;
    bool m_laden = false;
    bool m_leerlauf = false;
    bool m_navigieren = false;
    bool m_statusAus = false;
    bool m_geoeffnet = false;
    bool m_geladenesWagnis = false;
    QString m_geladeneBezeichnung;
    std::array<double, 9> m_geladenBew{};
    std::array<double, 9> m_geladenEig{};
    QStringList m_freifelder;
    bool m_freifelderGeaendert = false;
    int m_alteENR = 0;
    QVariant m_warteNr; // BEWWARTENR: the waiting tenant's contact
    QString m_hausStrasse, m_hausOrt;

    // Frame and bar.
    QTabWidget* m_pages = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_hilfe = nullptr;
    QGroupBox* m_navigation = nullptr;
    QGroupBox* m_infoGruppe = nullptr;
    QGroupBox* m_anteileGruppe = nullptr;
    QPushButton* m_briefBtn = nullptr;
    QList<QPushButton*> m_spaeterKnoepfe;

    // Tenant.
    QTabWidget* m_bewNotebook = nullptr;
    QLabel* m_bewKopf = nullptr;
    QLabel* m_bewENR = nullptr;
    QLineEdit* m_ebez = nullptr;
    QComboBox* m_art = nullptr;
    QComboBox* m_anrede = nullptr;
    QComboBox* m_titel = nullptr;
    QComboBox* m_brief = nullptr;
    QComboBox* m_anrede2 = nullptr;
    QComboBox* m_titel2 = nullptr;
    QComboBox* m_brief2 = nullptr;
    QLineEdit* m_vname = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_fax = nullptr;
    QLineEdit* m_email = nullptr;
    QCheckBox* m_faxJa = nullptr;
    QCheckBox* m_emailJa = nullptr;
    QList<QWidget*> m_namensfelder; // locked while the owner lives in the unit
    QComboBox* m_status = nullptr;
    QCheckBox* m_geb1 = nullptr;
    QCheckBox* m_geb2 = nullptr;
    Datumsfeld* m_gebDatum1 = nullptr;
    Datumsfeld* m_gebDatum2 = nullptr;
    QLabel* m_bewKontoLabel = nullptr;
    QLabel* m_bewSaldo = nullptr;
    QGroupBox* m_bewMahnPanel = nullptr;
    QLabel* m_bewMahnstufe = nullptr;
    QLabel* m_bewGemahnt = nullptr;
    QGroupBox* m_bewAuszug = nullptr;
    QGroupBox* m_eigennutzerPanel = nullptr;
    // "Zahlungen"
    QStackedWidget* m_bewZahlStack = nullptr;
    QCheckBox* m_bewLast = nullptr;
    QCheckBox* m_bewDauer = nullptr;
    QCheckBox* m_wagnis = nullptr;
    QCheckBox* m_gewerblich = nullptr;
    QComboBox* m_mwst = nullptr;
    QLabel* m_mwstHinweis = nullptr;
    QCheckBox* m_staffelMiete = nullptr;
    QCheckBox* m_indexMiete = nullptr;
    QLineEdit* m_bewSolltag = nullptr;
    QGroupBox* m_ustPanel = nullptr;
    QLabel* m_ust[4][3] = {};
    QCheckBox* m_bewNwg = nullptr;
    // "Bank"
    QLineEdit* m_bank = nullptr;
    QLineEdit* m_blz = nullptr;
    QLineEdit* m_konto = nullptr;
    QLineEdit* m_bic = nullptr;
    QLineEdit* m_iban = nullptr;
    QLineEdit* m_kontoinhaber = nullptr;
    QGroupBox* m_sepaPanel = nullptr;
    QComboBox* m_sepaArt = nullptr;
    QLineEdit* m_mandatNr = nullptr;
    QPushButton* m_bankListe = nullptr;
    QPushButton* m_blzLoeschen = nullptr;
    QPushButton* m_mandatMuster = nullptr;
    QPushButton* m_mandatDruck = nullptr;
    // "Vertrag"
    QRadioButton* m_jahresende = nullptr;
    QRadioButton* m_vertragsende = nullptr;
    QLineEdit* m_vnameMieter = nullptr;
    QGroupBox* m_wartePanel = nullptr;
    QCheckBox* m_warte = nullptr;
    Datumsfeld* m_warteDatum = nullptr;
    QLabel* m_warteLabel = nullptr;
    QPushButton* m_neuMieterBtn = nullptr;
    QPushButton* m_personenBtn = nullptr;

    // Owner.
    QTabWidget* m_eigNotebook = nullptr;
    QLabel* m_eigENR = nullptr;
    QLineEdit* m_eigEbez = nullptr;
    QComboBox* m_eigArt = nullptr;
    QStackedWidget* m_eigAdrNotebook = nullptr;
    QGroupBox* m_eigAdrBox = nullptr;
    QList<QPair<QString, QLabel*>> m_eigAdrFelder;
    QLabel* m_eigName = nullptr;
    QPushButton* m_weitereBtn = nullptr;
    QTableView* m_weitereGrid = nullptr;
    QCheckBox* m_eigennutzer = nullptr;
    QGroupBox* m_verkauf = nullptr;
    QPushButton* m_eigWechselBtn = nullptr;
    QLabel* m_eigKontoLabel = nullptr;
    QLabel* m_eigSaldo = nullptr;
    QGroupBox* m_eigMahnPanel = nullptr;
    QLabel* m_eigMahnstufe = nullptr;
    QLabel* m_eigGemahnt = nullptr;
    QLabel* m_sev = nullptr;
    QStackedWidget* m_eigZahlStack = nullptr;
    QCheckBox* m_eigLast = nullptr;
    QCheckBox* m_eigDauer = nullptr;
    QComboBox* m_eigMwst = nullptr;
    QLabel* m_eigMwstHinweis = nullptr;
    QLineEdit* m_eigSolltag = nullptr;
    QCheckBox* m_eigNwg = nullptr;

    // Payment rows of both sides.
    struct Zeilen {
        QLabel* name[9] = {};
        QLabel* soll[9] = {};
        TNumberEdit* betrag[9] = {};
        QPushButton* staffel[9] = {};
        QLabel* summe = nullptr;
        QWidget* beginnPanel = nullptr;
        Datumsfeld* beginn = nullptr;
        QLabel* hinweis = nullptr;
        QWidget* staffelPanel = nullptr; // where the frame is placed
        QVBoxLayout* staffelLayout = nullptr;
        int position = 0;
    };
    Zeilen m_bewZ, m_eigZ;
    TStaffelFrameDlg* m_staffel = nullptr;

    // Meter numbers: the tenant's page holds the bound fields, the owner's mirrors them.
    QLabel* m_zaehlerName[2][16] = {};
    QLineEdit* m_zaehlerNr[2][16] = {};

    // Shares: share and meter grid of the tenant [0] and the owner [1].
    QTableWidget* m_antGrid[2] = {};
    QTableWidget* m_festGrid[2] = {};
    bool m_antLaden = false;
    bool m_anteileGeaendert = false;

    QPushButton* m_zaehlerNamenBtn[2] = {};
    QPushButton* m_bewDatumBtn = nullptr;
    QPushButton* m_eigDatumBtn = nullptr;
    Datumsfeld* m_vbeginn = nullptr;
    Datumsfeld* m_ezbeginn = nullptr;

    // Unit.
    QTabWidget* m_whgNotebook = nullptr;
    QLabel* m_freiLabel[12] = {};
};

}
