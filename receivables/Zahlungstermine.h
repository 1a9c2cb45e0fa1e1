#pragma once
#include "accounting/HDBuch.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace domv {

class Database;

// One row of ZTERMIN: a planned payment of a house to a supplier (kind 2) or
// into a reserve (kind 4), or one row of a split group.
struct Zahlungstermin {
    int ztnr = -1;
    int haus = 0;
    QString text;
    double betrag = 0.0;
    int konto = -1;
    int gkonto = -1;          // the paying bank account (BANKEN.NR)
    QString kontoStr;
    QString gkontoStr;        // the recipient as shown
    QDate faellig;
    QDate erzeugt;            // invalid while open
    bool sollUeb = false;     // a transfer order when it is posted
    int liefnr = -1;          // the recipient's account, -1: none chosen
    QString vzweck1, vzweck2;
    double mwst = 0.0;
    int uart = 2;             // 2 supplier, 4 reserve (1 owner, 3 tenant are posted too)
    int rlaknr = -1;          // kind 4: the reserve stock account paid into
    int splitnr = -1;         // -1: single; else the head's ZTNR
};

// One split row of the editor.
struct Splitposten {
    int haus = 0;
    int konto = -1;
    QString kontoStr;
    QString text;
    double mwst = 0.0;
    double betrag = 0.0;
};

// The payment dates (ZTERMIN) and their household-service shares: what the
// editor "Zahlungstermin bearbeiten" saves, what the planner lists, deletes,
// changes for several rows and copies into the next year. Every change is one
// unit of work.
class Zahlungstermine {
public:
    static constexpr int kTransitkonto = 99990;

    static Zahlungstermin lesen(Database& db, int ztnr); // ztnr -1 when the row is gone
    // The rows of a split group, head first.
    static QList<Zahlungstermin> gruppe(Database& db, int splitnr);

    // ---- The editor ---------------------------------------------------------
    struct Eingabe {
        int terminNr = -1;            // the ZTNR edited, -1 for a new payment date
        bool split = false;           // sub-page "Split"
        bool serie = false;           // "Regelmäßige Zahlungstermine" (new only)
        Zahlungstermin werte;         // the dialog's values (date and amount of "Ein Zahlungstermin")
        QList<QPair<QDate, double>> serienTermine;
        QList<Splitposten> splits;
        std::optional<HDAnteile> anteile; // entered in this dialog
    };
    // The refusal of "&Speichern" and the page it opens (1 to 3), empty when it may be saved.
    struct Pruefung {
        QString text;
        int seite = 0;
        bool ok() const { return text.isEmpty(); }
    };
    // Checks 1 to 5 and the refusals of the save paths (series without date, split sum).
    static Pruefung pruefen(const Eingabe& e, const QString& fuerText, bool empfaengerVollstaendig);
    // Writes the payment date(s); returns the ZTNR of each saved single date or
    // group head. A rewritten split group's shares move to its new head.
    static QList<int> speichern(Database& db, const Eingabe& e);
    // The shares of a payment date (kind 4 gets none); the existing rows are replaced.
    static void HDBuchSchreiben(Database& db, int ztnr, int groupnr, const HDAnteile& a, int uart, int liefnr);
    // The stored shares of a payment date.
    static HDAnteile anteile(Database& db, int ztnr);
    // Assigns a supplier to house and account (LIEFONRKNR); a second call changes nothing.
    static void lieferantZuordnen(Database& db, int liefknr, int onr, int knr);

    // ---- The planner --------------------------------------------------------
    struct Filter {
        int zeitraum = 11;
        QDate von, bis;
        int haus = -1;        // -1 all houses
        int konto = -1;       // -1 all accounts (with one house only)
        bool alleObjekte = false;
        int verwNr = 0;
        QString suche;
    };
    struct Zeile {
        int ztnr = -1;
        int haus = 0;
        QString text;         // a split head's with " [Split: n]"
        QString kontoStr, gkontoStr;
        QDate faellig;
        double betrag = 0.0;  // a split head's: the group total
        QDate erzeugt;
        int splitAnzahl = 0;  // rows of the group, 0 for a single date
        bool offen() const { return !erzeugt.isValid(); }
    };
    // The dates of a period choice: 9 today, 10 tomorrow, 11 today to today + 14
    // days, the others as the shared period list gives them (4: the house's
    // settlement period, 8: everything).
    static QPair<QDate, QDate> zeitraum(int index, const QDate& heute, Database* db, int haus);
    // The view "Heute": today to the coming Sunday (today on a Sunday).
    static QDate sonntag(const QDate& heute) { return heute.addDays(7 - heute.dayOfWeek()); }
    // Single payment dates and split heads of the filter, by due date.
    static QList<Zeile> laden(Database& db, const Filter& f);

    // Deletes payment dates with their groups; a created one's shares stay with
    // the posting, an open one's go with it.
    static void loeschen(Database& db, const QList<int>& ztnrs);
    // Copies the payment dates (groups whole) into the next year, open, with
    // their shares; 29 February becomes 28 February.
    static QList<int> jahrPlusEins(Database& db, const QList<int>& ztnrs);
    struct Aenderung {
        std::optional<double> betrag;
        std::optional<QString> text;
        std::optional<QPair<QString, QString>> zweck;
    };
    struct Mehrfach {
        int gespeichert = 0;
        int splitUebersprungen = 0;
    };
    // Changes the open single payment dates; split heads are counted and left.
    static Mehrfach mehrfachAendern(Database& db, const QList<int>& ztnrs, const Aenderung& a);
    static QString mehrfachMeldung(const Mehrfach& m);

    static const QString kMsgLeereListe;
};

}
