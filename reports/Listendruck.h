#pragma once
#include "core/report/ReportData.h"
#include "core/report/ReportTexts.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <memory>
#include <vector>

namespace domv::report {
class Report;
struct ReportLayout;
}

namespace domv {

class Database;
class Dataset;

// What a printed list puts into its loaded layout: captions of labels, data
// fields, expressions and whether an element (or a band) prints. A name the
// layout does not hold is skipped.
struct Berichtsvariablen {
    QHash<QString, QString> labels;
    QHash<QString, QString> felder;
    QHash<QString, QString> ausdruecke;
    QHash<QString, bool> gedruckt;

    void anwenden(report::ReportLayout& layout) const;
};

// The rules of the lists window's prints: heading texts, report types, the
// values the layouts show, and the rows of the financial status print.
class Listendruck {
public:
    // "Zeitraum: Gesamter Zeitraum" or "Zeitraum: <choice> von <from> bis <to>".
    static QString zeitraum(bool ganzerZeitraum, const QString& zeitraumWahl, const QDate& von, const QDate& bis);
    // Journals: "Buchungsdatum …" or, by value date, "Wertstellungsdatum …".
    static QString journalZeitraum(bool wDatum, bool ganzerZeitraum, const QDate& von, const QDate& bis);
    // Open items: "Buchungsdatum Gesamter Zeitraum" or "Buchungsdatum vom … bis …".
    static QString opZeitraum(bool ganzerZeitraum, const QDate& von, const QDate& bis);
    // Cash journal: "Gesamter Zeitraum" or "Datum von … bis …".
    static QString istJournalZeitraum(bool ganzerZeitraum, const QDate& von, const QDate& bis);

    // What decides the report type of an accounting list.
    struct Umstaende {
        bool wDatum = false;          // " &W-Datum" ticked (statement)
        QString kontenklasse;         // text of the account-class combo
        bool journalMitUst = false;   // the journal with VAT columns is loaded
        bool istKontenansicht = false; // cash journal: "Buchungsübersicht nach Konten"
        bool einUndAus = false;       // cash journal: "Einnahmen && Ausgaben"
        bool opNachKonten = false;    // "Gruppieren nach Konten"
        bool alleHaeuser = false;
        int finanzGruppierung = 2;    // all houses: 0 "Objekt", 1 "BLZ", 2 "Ungruppiert"
        bool eigentuemerAnsicht = false; // balance list: the owner view
        int kontoNr = -1;
    };
    static bool debitorKreditor(const QString& kontenklasse);
    // The report type of accounting list typ (0-11); empty for none.
    static QString berichtTyp(int typ, const Umstaende& u);
    // Whether list typ prints through the chooser with its own binder (else
    // the window's report dialog loads the layout and fills its variables).
    static bool waehlerGesteuert(int typ) { return typ == 0 || typ == 6 || typ == 7 || typ == 11; }

    // Payment overview: the amount still open or paid over, and its caption.
    static QString zahlungsBetrag(double saldo, const QString& geld);
    static QString zahlungsText(double saldo);

    // ---- the values of the loaded layouts ----
    // Account statement and payment overview.
    static Berichtsvariablen kontoauszug(const report::ReportTexts& t, const QString& geld);
    // Journal (2), bookings by accounts (3), open items (5); anzeige holds the
    // texts of the window's summary labels by their names.
    static Berichtsvariablen journal(int typ, const report::ReportTexts& t, const QHash<QString, QString>& anzeige,
                                     bool wDatum, const QString& geld);
    // Cash journal; sortiert 0 "Einnahmen", 1 "Ausgaben", 2 both.
    static Berichtsvariablen istJournal(int sortiert, const report::ReportTexts& t, const QHash<QString, QString>& anzeige);
    // Account sheet: monate[m][0..2] are the cells "Soll", "Bezahlt", "Saldo" of month m+1.
    static Berichtsvariablen kontenblatt(const QString& jahr, bool wDatum, const QString& objektText, const QString& bewEig,
                                         bool keinSaldo, const QHash<QString, QString>& anzeige,
                                         const std::array<std::array<QVariant, 3>, 12>& monate);
    // Income list; namen and summen of the kinds 1-8 of the side shown.
    static Berichtsvariablen einnahmen(bool eigentuemer, bool ganzerZeitraum, const QDate& von, const QDate& bis,
                                       const QString& hausName, const std::array<QString, 8>& namen,
                                       const std::array<double, 8>& summen, const QHash<QString, QString>& anzeige,
                                       const QString& geld);
    static Berichtsvariablen saldenliste(const QString& objektText, const report::ReportTexts& t, bool keinVortrag,
                                         bool eigentuemerAnsicht, bool mieteNetto, const QString& geld);
    static Berichtsvariablen einzelkonto(const report::ReportTexts& t, bool keinVortrag, const QHash<QString, QString>& anzeige,
                                         double mieteNettoBezahlt, double mieteNettoSoll, const QString& geld);
    // Master-data lists of the print-selection page.
    static Berichtsvariablen stammliste(int gruppe, int typ, const QString& listenName, bool alleHaeuser, const QString& hausName,
                                        const std::array<QString, 8>& vzBewohner, const std::array<QString, 8>& vzEigentuemer,
                                        const QString& geld);

    // The row filter of the master-data layouts: "ONR_KNR" among the chosen keys.
    static QString druckSchluessel(const QVariant& onr, const QVariant& knr);
    static bool gewaehlt(const QStringList& schluessel, const QVariant& onr, const QVariant& knr);

    // ---- financial status ----
    struct FinanzZeile {
        QStringList texte; // "Bezeichnung" … "Kontostand" as shown
        bool gruppe = false; // a group caption of the grouped view
    };
    struct FinanzDruckZeile {
        int id = 0;
        QVariant onr; // null when the rows are not per house
        QStringList texte;
    };
    // The rows the financial status prints: the chosen rows (every row when none
    // is chosen), per house entry when all houses are grouped by "Objekt".
    static std::vector<FinanzDruckZeile> finanzstatus(const std::vector<FinanzZeile>& zeilen, std::vector<int> gewaehlt,
                                                      bool alleHaeuser, int gruppierung, const QStringList& hausEintraege,
                                                      int hausNr);
    // Fills the memory table FinanzStatusIBDataSet with those rows.
    static void finanzstatusFuellen(Dataset& ds, const std::vector<FinanzDruckZeile>& zeilen);

    // ---- journal ----
    // The order clause of the screen's sort when a sorted column is "BELEGNR";
    // empty when the print keeps the query's own order.
    struct Sortierung {
        QString feld;
        bool absteigend = false;
    };
    static QString orderBy(const QList<Sortierung>& sortierung);
    // The SQL with that order clause in place of its own.
    static QString mitOrderBy(const QString& sql, const QString& orderBy);
};

// The household-service parts of the posting being printed: a data source
// that the statement's band "BAND2" refills for each posting.
class HDBuchZeilen : public report::ReportDataSource {
public:
    explicit HDBuchZeilen(Database& db) : m_db(db) {}
    QStringList fieldNames() const override { return m_rows.fieldNames(); }
    int rowCount() const override { return m_rows.rowCount(); }
    QVariant value(int row, const QString& field) const override { return m_rows.value(row, field); }
    // Reads the HDBUCH rows of the posting bnr.
    void laden(const QVariant& bnr);

private:
    Database& m_db;
    report::ReportRows m_rows;
};

}
