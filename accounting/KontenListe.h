#pragma once
#include "core/db/Database.h"
#include "core/report/ReportData.h"

#include <QHash>
#include <QString>

namespace domv {

class Dataset;
class TDM_2;

// What the account picker lists: house, table, side, the class condition of a
// selection type (list view) or of a tree node, the search text and the filters.
struct KontenFilter {
    int onr = 0;
    bool stammKto = false;  // the template table STAMMKTO instead of KONTEN
    int seite = 2;          // 0 tenant side, 1 owner side, else both
    bool baum = false;      // tree view: the node's classes, else the type's
    int art = 0;            // selection type 0..30
    int knoten = 1;         // tree node 0..11
    QString suche;
    bool nurInaktive = false; // "Inaktiv" chosen (not in template mode)
    int personen = 0;         // personal accounts: 0 all, 1 current (divisible by 100), 2 former
    bool nurObjektLieferanten = false;
};

// The account list of the picker on the shared account dataset: its select from
// constant pieces with every value bound, the display list of banks and reserve
// accounts, the balances the "Saldo" column shows and the rows of its printout.
class KontenListe {
public:
    explicit KontenListe(TDM_2& dm2);
    ~KontenListe();
    KontenListe(const KontenListe&) = delete;
    KontenListe& operator=(const KontenListe&) = delete;

    Dataset& konten();
    Database& database();

    static QString statement(const KontenFilter& f);
    static SqlParams parameter(const KontenFilter& f);
    // Opens the dataset on the list of f.
    void laden(const KontenFilter& f);
    // Moves to the account; the first row when it is not listed. True when found.
    bool positionieren(int onr, int knr);

    // Builds the display list (one line per bank and reserve account of the
    // house, read by the "Info" column) and the bank balances.
    void hausLaden(int onr);
    int geladenesHaus() const { return m_haus; }
    void hausVergessen() { m_haus = -1; }
    // After a template was shown: the shared account dataset writes to KONTEN
    // again (closed until the next load). False when it could not be switched.
    bool aufKontenZurueck();
    // Balances of the accounts 98000 and 99990 of all postings.
    void saldenBerechnen();
    // "Konten Haus 7, Name Street".
    static QString hausBeschriftung(Database& db, int onr);

    // The "Saldo" column shows opening balances instead of the balances.
    void setAnfangsbestaende(bool on) { m_mitAnfangsbestand = on; }
    bool anfangsbestaende() const { return m_mitAnfangsbestand; }
    QString saldoText(int row) const;
    QString geldText(double betrag) const;

    // The listed rows as the printout shows them.
    report::ReportRows berichtZeilen() const;

private:
    void anfangsbestaendeLaden(int onr);

    TDM_2& m_dm2;
    int m_haus = -1;
    bool m_mitAnfangsbestand = false;
    double m_saldo98000 = 0.0;
    double m_saldo99990 = 0.0;
    QHash<int, double> m_bankStand;       // BANKEN.NR -> KSTAND
    QHash<int, double> m_anfangsbestand;  // KNR -> shown opening balance
};

}
