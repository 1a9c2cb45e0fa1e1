#pragma once
#include <QDate>
#include <QElapsedTimer>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace domv {

class Dataset;

// The global search of the main window: looks for a text in houses, units,
// tenants, owners, contacts and suppliers, appointments, evidence records and
// bookings. Per kind one constant statement is read through the spare query
// (TU1_DM.TempIBQuery) and every column of every row is compared as text on the
// client; the search text never reaches the SQL. Every matching row becomes one
// hit in the memory table TU1_DM.SuchIBDataSet.
//
// A search runs in steps (weiter) so that the window stays usable between two of
// them; abbrechen() stops it at once (TMain.SucheAbbrechen). The 51st hit ends
// the whole search with a message. A database error ends it too: the hits found
// so far stay and the error is reported.
class GlobaleSuche {
public:
    // Kinds of hit; 9 is a contact with a creditor number, searched with kind 5.
    enum Art { Objekt = 1, Wohnung, Bewohner, Eigentuemer, Kontakt, Termin, Nachweis, Buchung, Lieferant };
    // Hits beyond this number end the search (the last one is kept: 51 at most).
    static constexpr int kGrenze = 50;

    // The check boxes of the search panel.
    struct Optionen {
        bool ganzeWoerter = false;
        bool objekte = false;   // kind 1
        bool wohnungen = false; // kinds 2, 3, 4
        bool kontakte = false;  // kinds 5 and 9, 6, 7
        bool buchungen = false; // kind 8
    };
    // What the search takes from the global state.
    struct Umgebung {
        bool alleObjekte = true; // the user sees the houses of all administrators
        int verwNr = 0;          // else only those of this administrator
        int suchMonate = 3;      // appointments, evidence and bookings: 30-day steps back from today
        QDate heute;
        QString geldsymbol;
    };

    // abfrage: the spare query the statements run in; treffer: the memory table of
    // the hits (its fields are defined here).
    GlobaleSuche(Dataset& abfrage, Dataset& treffer);

    // TU1_DM.SuchArtText: the label of a kind ("Objekt->" ...).
    static QString SuchArtText(int art);
    // The statement of a kind; without alleObjekte limited to :verwnr (not contacts).
    static QString statement(int art, bool alleObjekte);
    // The first day of the date window: today moved back 30 days per month.
    static QDate datumVon(const QDate& heute, int suchMonate);
    // A column value as the search compares and shows it.
    static QString feldText(const QVariant& value);

    // How a column value compares with the search text.
    enum class Vergleich {
        Nicht,          // the text does not occur
        Treffer,        // it occurs (as a whole word where asked)
        KeinGanzesWort, // it occurs, but its first occurrence is no whole word
    };
    // Case-insensitive substring search; with ganzeWoerter the first occurrence
    // must stand between blanks or at either end (only the blank separates words).
    static Vergleich vergleiche(const QString& wert, const QString& text, bool ganzeWoerter);

    // Starts a search into the hit table, which the caller has opened empty.
    void starten(const QString& suchtext, const Optionen& optionen, const Umgebung& umgebung);
    // Scans for about nsecs (0: to the end); true while work remains.
    bool weiter(qint64 nsecs);
    // TU1_DM.SucheInAbfrage: scans the open statement for about nsecs (0: to its
    // end); true when its rows are done or the search was stopped.
    bool SucheInAbfrage(qint64 nsecs);
    // Stops a running search; the hits found so far stay.
    void abbrechen();

    bool laeuft() const { return m_laeuft; }
    bool abgebrochen() const { return m_abgebrochen; }
    // False after a database error ended the search.
    bool fehlerfrei() const { return m_fehler.isEmpty(); }
    const QString& fehler() const { return m_fehler; }
    bool grenzeErreicht() const { return m_anzahl > kGrenze; }
    int anzahl() const { return m_anzahl; }
    const QString& suchtext() const { return m_suchtext; }
    // The caption while browsing: "Treffer 3 von 12 für ->Meier".
    QString trefferText(int nr, int von) const;
    // The caption of a search without hits: "0 Treffer für -> Meier".
    QString keinTrefferText() const;
    // The message of the 51st hit.
    static QString grenzeText(const QString& suchtext);
    // The message of a search ended by a database error.
    static QString fehlerText(const QString& text);

    // The caption of the result box while the search runs ("Suche läuft. Bitte
    // warten...", "Treffer 7").
    std::function<void(const QString&)> beschriftung;
    // Just before the message of the 51st hit: the hits are to be shown.
    std::function<void()> vorGrenzMeldung;

private:
    void beschriften(const QString& text) const;
    void oeffnen(int art);
    void schliessen();
    void ende();
    // Compares one row; true when it became a hit.
    bool zeile(int row);
    // Appends the hit of a row; false when the row gives none (house 0).
    bool trefferAnlegen(int row, int spalte, const QString& text);
    void scheitern(const QString& text);

    Dataset& m_abfrage;
    Dataset& m_treffer;
    QString m_suchtext;
    Optionen m_optionen;
    Umgebung m_umgebung;
    std::vector<int> m_arten; // kinds still to search, in order
    size_t m_naechste = 0;
    int m_art = 0;            // kind of the open statement (0: none open)
    int m_zeile = 0;          // next row of the open statement
    std::vector<int> m_spalten; // compared columns of the open statement
    int m_anzahl = 0;
    bool m_laeuft = false;
    bool m_abgebrochen = false;
    QString m_fehler;
    QElapsedTimer m_uhr;
};

}
