#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace domv {

class IniFile;
class TVars;

// The export folders of one list export ([HTML-Export], [CSV-Export],
// [ASCII-Export], [QIF-Export] of "DOMV.INI").
struct ExportZiel {
    QString Ordner;
    QString Programm;
    bool Start = false;
};

// The options of this workstation that the settings dialog ("Voreinstellungen",
// shell's TListenEdDlg) edits and that windows of every subsystem read while the
// program runs. The one instance (voreinstellungen()) is loaded from "DOMV.INI"
// when the settings dialog is created at start and holds the saved state
// afterwards; the dialog writes it back when it is saved.
//
// What other subsystems read here (the names in brackets are the dialog's
// controls the values stand for):
//   BuchAutoBel (AutoBelCheckBox)        booking dialog, banking, cash, special property
//   BuchText (BuZeigTextCheckBox)        booking dialog
//   BelegSUEB (CheckBoxBelegSUEB)        booking dialog, transfers between accounts
//   KauszugNr (KAuszugCheckBox)          lists window, booking windows
//   MahnungAlt (cbMahnAlt)               dunning list, letter recipients
//   BarEinAus (CheckBoxBarEinAus)        online banking
//   LastschKey (LastKeyCBox)             direct debits, SEPA writer, special property
//   Druckrand, DruckrandLinks            transfer and debit forms (mm)
//   Versicherungen, KategorieGewaehlt    insurance and contact editors after the
//                                        dialog ran on their page
// The country (rbLand_CH) is the unit variable Land of core/TVars (3 Switzerland);
// the category and booking-text lists are TVars.KategorListe, ABuTexteListe,
// EBuTexteListe and UBuTexteListe, up to date after every save.
class Voreinstellungen {
public:
    // [Voreinstellungen]
    bool ZahlscheinQR = true;      // Swiss QR-bill; false: the older slip below
    bool ZahlscheinOrange = true;  // orange (else red) Swiss payment slip
    bool ZahlscheinBetrag = true;  // amount printed on the slip
    bool ZahlscheinLOC = false;    // layout code printed
    bool Lieferanten = false;      // supplier accounts hidden in simple bookkeeping
    bool LiefObj = false;          // only the chosen house's suppliers (TVars.NurObjektLieferanten)
    bool Terminfenster = false;    // appointments at start
    bool TermineOutlook = false;
    bool BuchAutoBel = true;       // "Buch-Auto-BEL"
    bool MahnungAlt = false;
    bool BuchText = false;         // "Buch-Text"
    bool BuchDatum = false;        // "Buch-Datum"
    bool KauszugNr = false;
    QString BSollText = QStringLiteral("Miete");
    QString ESollText = QStringLiteral("Hausgeld");
    int LastschKey = 1;            // 0 text key 04, 1 text key 05, 2 none printed
    bool ClearBuchMask = false;
    bool BuchWarnDatum = true;
    int BackupTage = 3;
    bool BarEinAus = false;        // "CheckBoxBarEinAus"
    bool BelegSUEB = false;        // "CheckBoxBelegSUEB"
    int SuchMonateIndex = 2;       // index into suchMonateListe()
    double Druckrand = 0.0;        // top, mm
    double DruckrandLinks = 0.0;   // left, mm
    // [MAWagnis] MAW: the risk surcharge in percent.
    double MAW = 2.0;
    ExportZiel Html, Csv, Ascii, Qif;
    QString CsvTrennz = QStringLiteral(";"); // ";" or ","
    // [TEXTV]
    bool TextvIntern = true;
    QString TextvPfad;

    // Held while the program runs.
    QStringList Versicherungen;    // the kinds of insurance as last saved
    QString KategorieGewaehlt;     // the category selected when the dialog closed
    // Saving requires exactly one VAT rate of 19 %: set by the VAT change
    // assistant before it opens the dialog; cleared only when the dialog is made.
    bool Mwst19Pruefen = false;

    // The entries of the search period ("1" .. "36" months) and the months of an index
    // (an index outside the list counts as the default 2).
    static QStringList suchMonateListe();
    static int suchMonate(int index);
    // The separator stored under [CSV-Export] Trennz: ";" stays, anything else is ",".
    static QString trennzeichen(const QString& gespeichert);

    // Reads every key with its default; programmOrdner is the default folder of the
    // exports (followed by "Export/"). An empty [TEXTV] PFAD stays empty here (the
    // dialog proposes the word processor it finds).
    void laden(const IniFile& ini, const QString& programmOrdner);
    // Writes every key, the telephony keys and NACHWEISPFAD from the global state.
    // Throws std::runtime_error when the file cannot be written.
    void speichern(IniFile& ini, const TVars& vars, const QString& nachweisPfad) const;
    // The global state's copies: BuchWarnDatum, ClearBuchMask, TermineOutlook,
    // SuchMonate, BackupTage, NurObjektLieferanten, TextvIntern.
    void inGlobalenZustand(TVars& vars) const;
};

// The program's one instance.
Voreinstellungen& voreinstellungen();

// Pages and tabs of the settings dialog that other windows open it on.
namespace VoreinstellungenSeite {
enum Seite {
    Anrede = 0,
    Kategorien = 3,       // the contact editor's category button
    Buchhaltung = 4,      // tabs below
    Objektarten = 5,
    Druckrand = 6,
    MwstSaetze = 7,       // the VAT change assistant (with Mwst19Pruefen)
    WaehrungLand = 8,
    Optionen = 10,
    QifExport = 13,
    Textverarbeitung = 15,
    Mahnwesen = 16,
    Zahlungsverkehr = 17,
    Versicherungen = 22,  // the insurance editor
};
enum BuchhaltungTab { TabBuchhaltung = 0, TabOPLieferant = 1, TabBuchungstexte = 2, TabUmbuchungstexte = 3, Tab35a = 4 };
}

// Opens the settings dialog on a page (-1: where the user left it) and on a tab of
// that page (-1: as left), through the command "Voreinstellungen2Click" of core's
// CommandRegistry, which the shell fills. True when the dialog was saved; without
// the shell the user is told that the function is not available.
bool VoreinstellungenBearbeiten(int seite = -1, int tab = -1, const QString& caption = QStringLiteral("Einstellungen"));

// Actions of the settings dialog that later subsystems provide. Empty: the
// dialog shows nothing (the SEPA hint).
struct VoreinstellungenDienste {
    // TVars.SEPAHint with its key ("SEPA_VOREINSTELLUNGEN"; the mandate forms of
    // the tenant and owner editors "SEPA_VORDRUCK").
    std::function<void(const QString& schluessel)> sepaHinweis;
};
VoreinstellungenDienste& voreinstellungenDienste();

}
