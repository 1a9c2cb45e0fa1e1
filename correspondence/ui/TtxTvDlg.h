// The built-in word processor: letters from templates for a letter context, with
// the merge fields showing the recipients' values, and single document files.
// A shell around the text control TX with its ribbon, merge bar and field panel.
#pragma once
#include "correspondence/Textbefehle.h"
#include "correspondence/Briefkontext.h"

#include <QDialog>
#include <QHash>
#include <QUrl>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QFontComboBox;
class QPrinter;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QToolButton;
class QWidget;

namespace domv {

class TColorPickerController;
class TTXRuler;

class Database;
class Dataset;
class TDocSaveAsDlg;
class TMain_DM;
class TOpenDocDlg;
class TAnWenDlg;
class TSerienBrForm;
class TU2_DM;
class TX;

class TtxTvDlg : public QDialog {
    Q_OBJECT
public:
    TtxTvDlg(TMain_DM& dm, TU2_DM& u2, QWidget* parent = nullptr);
    ~TtxTvDlg() override;

    // Opens a letter for the context and shows the window modally; false when the
    // user cancelled the library or the template no longer exists.
    bool OpenDocumentFor(const Briefkontext& kontext);
    // The same without showing the window (what OpenDocumentFor does before it).
    bool briefVorbereiten(const Briefkontext& kontext);
    // Edits a document file; false (after a message) for a file it cannot load and save.
    bool EditFile(const QString& pfad);
    bool dateiVorbereiten(const QString& pfad);

    void LoadVorlagenListe();
    void LoadTemplate();
    // Saves the document (the question "Änderungen in … speichern?" when asked);
    // true when it was saved.
    bool SaveDocument(bool fragen);
    bool SaveAsNewTemplate();
    void AskSave();
    void RefreshFelder();
    void FillFieldValues();
    void FillFeldListe();

    // Commands of the ribbon, the menu, the merge bar and the panel.
    void neuClick();
    void oeffnenClick();
    void zuletztClick(int index);
    void druckvorschauClick();
    void panelZeigen();
    void gruppeWaehlen(QChar taste);
    void feldWaehlen(int index);
    void feldEinfuegen(int index);
    void adressblockEinfuegen();
    void werteUmschalten();
    enum class Schritt { Erster, Voriger, Naechster, Letzter };
    void navigieren(Schritt schritt);
    QString feldMenueText(int id) const;
    void feldLoeschen(int id);
    void linkGeklickt(const QString& ziel);
    void exportieren(int format);

    // How the window shows its modal dialogs and opens links (tests answer them).
    std::function<int(TOpenDocDlg&)> bibliothekZeigen;
    std::function<int(TDocSaveAsDlg&)> speichernUnterZeigen;
    std::function<void(const QUrl&)> linkOeffnen;
    std::function<void(TX&)> vorschauZeigen;

    TX& tx() { return *m_tx; }
    TSerienBrForm& form() { return *m_form; }
    TOpenDocDlg* bibliothek() { return m_bibliothek; }
    TDocSaveAsDlg& speichernDlg() { return *m_saveAs; }
    const QString& dokumentName() const { return m_name; }
    bool geaendert() const { return m_geaendert; }
    bool dateiModus() const { return m_dateiModus; }
    bool werteZeigen() const { return m_werte; }
    int aktuellerOrdner() const { return m_aktOrdner; }
    int vorlageNr() const { return m_nr; }
    // The dunning-fee options the library hands over (fees may be distributed).
    bool mahnGebuehrBewohner() const { return m_mahnBew; }
    bool mahnGebuehrEigentuemer() const { return m_mahnEig; }

    // ---- The output run of the merge bar ----
    // The recipients dialog of the letter, on its merge form (made on demand).
    TAnWenDlg& empfaengerDialog();
    // "Empfänger": other recipients for the letter; the fields show the first.
    void empfaengerClick();
    // "Seriendruck" (3), "EMail" (18), "Fax" (44): recipients, the compose
    // dialog, the fee step of a dunning run, the run, the level raise.
    void StartSeriendruck(int ausgabeArt);
    // The letter to every merge row; false after a failed send or print.
    bool RunSeriendruck(int ausgabeArt);
    // Prints the letter once (in a run: the job "(i von n)" and, with evidence,
    // a record and a copy in the evidence folder); false after a printer failure.
    bool PrintDocument(bool imLauf, int i, int n, bool nachweis);
    // The PDF a recipient's e-mail or fax carries, in the run's own temporary
    // folder: the name of the document this window holds (ablageName), "_" and
    // the recipient's name part of entry and merge row (none without entry), ".pdf".
    QString anhangPfad(const QString& ordner, const QString& eintrag = {}, int zeile = -1) const;
    // The window's document as its attachments and copies are named: the
    // template's name (a file's base name), "dokument" for a new one.
    QString ablageName() const;
    // The name part of an evidence copy for entry i and merge row i ("H001100100").
    QString namensteil(const QString& eintrag, int zeile) const;
    // The printer of the window's prints (its range stays for later runs); tests
    // point it at a PDF file.
    QPrinter& drucker();
    std::function<void(QPrinter&)> druckerVorbereiten;
    // "Drucken": the letter once with the values shown. "Drucken mit Druckmenü":
    // the print dialog first; its printer and page range stay for later runs.
    void druckenClick();
    void druckenMitMenueClick();
    // The platform's print dialog (tests answer it); false when cancelled.
    std::function<bool(QPrinter&)> druckDialogZeigen;

    // "Hyperlink", "Seitenformat", "Tabelle", "Eigenes Wörterbuch".
    void HyperlinkClick();
    // Lists: "Aufzählung" (2) and "Nummerierung" (4) switch their list on or off;
    // "Ebene tiefer"/"Ebene zurück" move the active list's level.
    void ListeClick(int art);
    void EbeneClick(bool tiefer);
    int ListType = 1; // 1 none, 2 bullets, 4 numbering
    // The numbering choice: 3 "1,2,3...", 4 "a,b,c...", 5 "A, B, C...",
    // 6 "I, II, III, IV...", 7 "i, ii, iii, iv..."; 1 at start (none chosen).
    int Zahlformat = 1;
    void NummerierungWaehlen(int zahlformat);
    // Opening the drop-down of "Aufzählung" (2) or "Nummerierung" (4): the level
    // entries only for the active list, the choice shows the list's format.
    void listenMenueAktualisieren(int art);
    // "Weitere Eigenschaften...": the list dialog for the list of its drop-down.
    void ListeEigenschaftenClick(int art);
    Textbefehle::Liste Aufzaehlung, Nummerierung;
    // "Hochgestellt" 40, "Tiefgestellt" −40, else 0.
    int BaseLine = 0;
    void setBaseLine(int wert);
    int Ausrichtung = 0; // the code of the last alignment button
    // The format and alignment buttons show the text at the input position.
    void FormatZeigen();
    // The size combo's entry: a whole number sets the size, anything else puts the size back.
    void SchriftgroesseEingabe(const QString& text);
    QFontComboBox* schriftName() const { return m_schriftName; }
    QComboBox* schriftGroesse() const { return m_schriftGroesse; }
    // "Suchen" (false) and "Ersetzen" (true); "Schriftart" and "Absatz" open their dialogs.
    void SuchenClick(bool ersetzen);
    void SchriftartClick();
    void AbsatzClick();
    // "Löschen": the selection, or the merge field clicked.
    void LoeschenClick();
    // "Text aus Datei": the file chosen by textDateiWaehlen, inserted whole.
    void TextAusDateiClick();
    std::function<QString()> textDateiWaehlen;
    // "Kopfzeile einfügen", "Fußzeile einfügen" (pressed or released) and their "löschen".
    void KopfzeileClick(bool an);
    void FusszeileClick(bool an);
    void KopfzeileLoeschenClick();
    void FusszeileLoeschenClick();
    void SeitenformatClick();
    // "Tabulatoren": the tab dialog; afterwards "Speichern" is enabled.
    void TabulatorenClick();
    void TabelleClick();
    // The table drop-down: "Löschen" (the whole table), "Gitterlinien anzeigen"
    // and "Eigenschaften"; its entries' enabling, as on opening.
    void TabelleLoeschenClick();
    void GitterlinienClick();
    void TabelleEigenschaftenClick();
    void tabellenMenueAktualisieren();
    // Whether the selection lies within one table (its first and last character).
    bool auswahlInEinerTabelle() const;
    // "Grafik": the image chosen by grafikDateiWaehlen at the input position;
    // "Textfeld": an empty text frame; "Objekt (OLE)": told it does not exist here.
    void GrafikClick();
    std::function<QString()> grafikDateiWaehlen;
    void TextfeldClick();
    void ObjektClick();
    // "Lineal" shows or hides the ruler.
    void LinealClick(bool an);
    QWidget* lineal() const;
    void WoerterbuchClick();
    // Link fields blue and underlined (an) or black and plain; the input position stays.
    void ColourLinkFields(bool an);
    int PapierIndex = 0; // the last confirmed paper size of the page setup
    // The font and background colour galleries.
    TColorPickerController* schriftfarbe() const { return m_schriftfarbe; }
    TColorPickerController* hintergrundfarbe() const { return m_hintergrundfarbe; }

    // Key tips: Alt with the tab's letter ("S" Start, "A" Einstellungen, "E" Hilfe)
    // shows the tab; then the letters of a command of that tab run it.
    void zugriffStarten(QChar tabTaste);
    bool zugriffAktiv() const { return m_zugriffTab >= 0; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;
    void showEvent(QShowEvent* e) override;

private:
    // The template library window working on this word processor's document.
    TOpenDocDlg* bibliothekAnlegen();
    void listeAnwenden();
    QList<QToolButton*> m_formatKnoepfe;
    QFontComboBox* m_schriftName = nullptr;
    QComboBox* m_schriftGroesse = nullptr;
    bool m_anzeigen = false; // the window itself fills the combos
    QList<QToolButton*> m_ausrichtungKnoepfe;
    TColorPickerController* m_schriftfarbe = nullptr;
    TColorPickerController* m_hintergrundfarbe = nullptr;
    void aufbauen();
    QWidget* ribbonAufbauen();
    QWidget* serienleisteAufbauen();
    QWidget* panelAufbauen();
    void menueAufbauen();
    void zuletztPaneFuellen();
    // Selects the template by number in the template dataset; false when gone.
    bool vorlageSuchen(int nr);
    void vorlageEinlesen();
    void neuesDokument();
    void nachSpeichern();
    void geaendertSetzen();
    void kopfFussFuellen();
    void navigationZeigen();
    bool imFeld() const;
    void einfuegen(int nummer, const QString& text);
    void trennerTippen(QChar trenner);
    void kopfFussGewechselt(int teil);

    TMain_DM& m_dm;
    TU2_DM& m_u2;
    Database& m_db;
    Dataset& m_ds;
    std::unique_ptr<TSerienBrForm> m_eigeneForm;
    TSerienBrForm* m_form = nullptr;
    TAnWenDlg* m_anWen = nullptr;
    std::unique_ptr<QPrinter> m_drucker;
    bool m_druckGewaehlt = false;
    int m_kopien = 1;
    bool m_zahlungsuebersicht = false; // the dunning run prints payment overviews
    TOpenDocDlg* m_bibliothek = nullptr;
    TDocSaveAsDlg* m_saveAs = nullptr;

    QString m_name;
    int m_nr = 0;
    int m_oeffnen = 0; // 1 a template chosen, 6 a new document
    bool m_dateiModus = false;
    bool m_geaendert = false;
    int m_intern = 0;  // changes made by the window itself are no user changes
    int m_kopfFuss = 0;
    bool m_kopfAktiv = false;
    bool m_werte = false;
    QChar m_gruppe = u'B';
    int m_gruppeAb = 0;
    int m_aktOrdner = 1;
    bool m_mahnBew = true;
    bool m_mahnEig = true;
    bool m_rechtschreibung = true;

    TX* m_tx = nullptr;                   // TX
    QTabWidget* m_ribbon = nullptr;       // dxRibbon1
    QToolButton* m_anwendung = nullptr;   // the application menu's button
    QMenu* m_anwendungMenue = nullptr;
    QMenu* m_zuletztMenue = nullptr;      // "Zuletzt verwendet"
    QAction* m_rechtschreibAktion = nullptr;
    QToolButton* m_speichern = nullptr;   // dxBarButtonSpeichern
    QToolButton* m_neu = nullptr;         // dxBarButtonNeu
    QToolButton* m_oeffnenBtn = nullptr;  // dxBarButtonOeffnen
    QToolButton* m_kopfBtn = nullptr;     // "Kopfzeile einfügen"
    QToolButton* m_fussBtn = nullptr;     // "Fußzeile einfügen"
    QAction* m_neuAktion = nullptr;
    QAction* m_oeffnenAktion = nullptr;
    QAction* m_speichernAktion = nullptr;
    QWidget* m_serienleiste = nullptr;    // dxBarSerienbrief
    QToolButton* m_ersterBtn = nullptr;
    QToolButton* m_voherBtn = nullptr;
    QToolButton* m_naechsterBtn = nullptr;
    QToolButton* m_letzterBtn = nullptr;
    QLineEdit* m_aktuell = nullptr;       // "Aktueller Empfänger"
    QToolButton* m_abc = nullptr;         // «abc»
    QWidget* m_panel = nullptr;           // SerienbrPanel
    QButtonGroup* m_gruppen = nullptr;
    QListWidget* m_feldliste = nullptr;   // ListBoxFelder
    QLabel* m_info = nullptr;             // LabelInfo
    TTXRuler* m_lineal = nullptr;   // TXRuler1
    QToolButton* m_linealBtn = nullptr;
    QMenu* m_tabelleMenue = nullptr;
    QList<QAction*> m_tabelleZeilenSpalten; // rows and columns: Einfügen (oben) … Spalten Löschen
    QAction* m_tabelleEinfuegen = nullptr;
    QAction* m_tabelleLoeschen = nullptr;
    QAction* m_gitterlinien = nullptr;
    QAction* m_tabelleEigenschaften = nullptr;
    QToolButton* m_ausschneidenBtn = nullptr;
    QToolButton* m_kopierenBtn = nullptr;
    QToolButton* m_rueckgaengigBtn = nullptr;
    QToolButton* m_wiederholenBtn = nullptr;
    QToolButton* m_aufzaehlungBtn = nullptr;
    QToolButton* m_nummerierungBtn = nullptr;
    QMenu* m_aufzaehlungMenue = nullptr;
    QMenu* m_nummerierungMenue = nullptr;
    QToolButton* m_hochBtn = nullptr;
    QToolButton* m_tiefBtn = nullptr;
    struct Zugriffstaste {
        QString tasten;
        QString was;
        std::function<void()> aktion;
    };
    QHash<int, QList<Zugriffstaste>> m_zugriffstasten; // by tab index
    int m_zugriffTab = -1;
    QString m_zugriffEingabe;
    void zugriffBeenden();
    QStatusBar* m_statusLeiste = nullptr;
    QLabel* m_statusSeite = nullptr;
    QLabel* m_statusZeile = nullptr;
    QLabel* m_statusSpalte = nullptr;
};

// The registry's opener of "TtxTvDlg": a letter for the field map's context, or
// the file of the field "Datei".
bool txTvDlgOeffnen(QWidget* haupt, QVariantMap& felder);

}
