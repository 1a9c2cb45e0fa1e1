#pragma once
#include "core/report/ReportData.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QVariant>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace domv {

class Database;
class IniFile;

// The house statement, the income-surplus statement and the VAT list of one or
// several houses: the period, the options and the procedure's parameters, the
// titles and layout types, and the run over the chosen houses. The figures come
// from HAUSABR_EA and USTLISTE (their rules are written in the procedures).
class Hausabrechnung {
public:
    // Kind of statement (the kind box "AbrArtCBox").
    enum Art : int { kHausabrechnung = 0, kEARechnung = 1, kUstListe = 2, kUstZusammenfassung = 3 };
    // "Bei Miet && WEG:" of a house of management kind 2.
    enum MietWEG : int { kBeide = 0, kNurEig = 1, kNurBew = 2 };

    // The section "HAUSABR" of DOMV.INI.
    struct Einstellungen {
        bool buchDatum = true; // "Buch-Datum": booking date is the basis
        bool kStand = true;    // "KStand": print the stock accounts
        bool mitGH = true;     // "MITGH"
        bool mitFrage = true;  // "MITFRAGE": ask for the layout before each print
        QString sammelTitel = QStringLiteral("Zazara Zadizu AG"); // "SAMMELT"
        static Einstellungen laden(const IniFile& ini);
        void speichern(IniFile& ini) const;
    };

    // What the dialog hands to the run.
    struct Auswahl {
        bool sammel = false;
        int art = kHausabrechnung;
        QList<int> haeuser;       // the selected houses in list order
        int zeitWahl = 1;         // index of the shared period list; 8 "Gesamter Zeitraum"
        QString zeitWahlText;     // its text
        QDate von, bis;           // the dates of the fields (ignored for choice 8)
        bool ist = true;          // cash basis ("Ist-Buchhaltung")
        bool wDatum = false;      // the value date is the basis
        bool kStand = false;      // "Bestandskonten drucken (2. Seite)" checked and visible
        bool gn = false;          // "&Guth./Nachz. abrechnen"
        bool mieteNicht = false;  // "Mieten nicht abrechnen"
        int mietWEG = kBeide;
        bool sortObjekt = false;  // "Sortierung nach Objekt-Nr."
        QString titel;            // "Titel:" of a collective statement
        bool mitFrage = true;     // ask for the layout before each print
    };

    // One statement to print.
    struct Druckauftrag {
        QString typ;          // layout type
        QString titel;        // the shared report title
        QString zeitraum;     // the shared period text
        QString erg1, erg2;   // the totals of the second page
        QString datenquelle;  // the name the layouts read the rows under
        std::shared_ptr<report::ReportRows> zeilen;
        bool mitFrage = true; // show the chooser (else print the preselected layout)
        int onr = 0;          // the house (0: collective)
    };
    using Drucker = std::function<void(const Druckauftrag&)>;
    using Meldung = std::function<void(const QString& text)>;
    using Status = std::function<void(const QString& text)>; // empty text: hide

    static inline const QString kMsgKeineHaeuser = QStringLiteral(
        "Die Liste der ausgewählten Häuser ist Leer. Bitte wählen Sie mindestens ein Haus aus.");
    static inline const QString kMsgZeitraum = QStringLiteral("Ungültiger Zeitraum. Bitte Eingabe überprüfen");
    static inline const QString kMsgKeineBuchungen =
        QStringLiteral("Keine Buchungen im Abrechnungszeitraum. Abrechnung kann nicht erstellt werden.");

    // The first and last day of a quarter (1 to 4).
    static void quartal(int quartal, int jahr, QDate& von, QDate& bis);
    // The dates that choice 8 stands for.
    static QDate gesamtVon() { return QDate(1899, 12, 30); }
    static QDate gesamtBis() { return QDate(9998, 12, 31); }
    // The stored period: the whole one for choice 8, otherwise the fields.
    static void zeitraum(const Auswahl& a, QDate& von, QDate& bis);
    // "Zeitraum: …" of the printout.
    static QString zeitraumText(const Auswahl& a);
    // IS_HAUSTYP of a house of management kind bsonst.
    static int hausTyp(const Auswahl& a, int bsonst);
    // The eleven parameters of HAUSABR_EA, without VON_ONR and BIS_ONR.
    static QMap<QString, QVariant> parameter(const Auswahl& a, int hausTyp);
    // The title of a statement of the house onr (0 in collective mode).
    static QString titel(const Auswahl& a, const QString& basisTitel, int onr);
    // The layout type and base title of the first page and of the second.
    static QString layoutTyp(const Auswahl& a, bool zweiteSeite);
    static QString basisTitel(const Auswahl& a, bool zweiteSeite);
    // "#,##0.00 €" totals of the second page: the SALDO of the EA 1 rows and of the others.
    static void summen(const report::ReportRows& zeilen, const QString& geldsymbol, QString& erg1, QString& erg2);
    // An entry of the house lists: "001  Name, Straße, PLZ Ort".
    static QString hausEintrag(int onr, const QString& obez, const QString& strasse, const QString& plzOrt);
    // The houses the lists offer (without house 0): all, or those of one administrator.
    struct Haus {
        int onr = 0;
        QString eintrag;
        int bsonst = 0;
    };
    static QList<Haus> haeuser(Database& db, bool alle, int verwalter);

    Hausabrechnung(Database& db, QString geldsymbol);

    // "&Weiter" after the question: prints kinds 0 and 1 (HausabrechnungDrucken)
    // or 2 and 3 (UstListeDrucken). A failed print is reported and the next house
    // follows.
    void drucken(const Auswahl& a, const Drucker& drucker, const Meldung& meldung, const Status& status = {});

    // The rows of HAUSABR_EA for the given houses (more than one: collective).
    report::ReportRows abrechnungsZeilen(const Auswahl& a, const QList<int>& haeuser, int hausTyp);
    report::ReportRows ustZeilen(const Auswahl& a, const QList<int>& haeuser);

private:
    void hausabrechnungDrucken(const Auswahl& a, const Drucker& drucker, const Meldung& meldung, const Status& status);
    void ustListeDrucken(const Auswahl& a, const Drucker& drucker, const Meldung& meldung);
    void statementDrucken(const Auswahl& a, const report::ReportRows& zeilen, int onr, const Drucker& drucker,
                          const Meldung& meldung);
    void ausgeben(const Druckauftrag& auftrag, const Drucker& drucker, const Meldung& meldung);
    int bsonst(int onr);
    QString hausText(int onr);

    Database& m_db;
    QString m_geld;
};

}
