#pragma once
#include "core/db/Dataset.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>

namespace domv {

class Database;
class TVars;

// The advances of a settlement run per settled account (the memory table
// dxMemDataVZ) and, in a German house-money settlement, the reserve check: the
// allocation booked to each reserve position against the reserve advances the
// owners paid, with the rest supply that evens them out.
class IstVorauszahlungen {
public:
    IstVorauszahlungen(Database& db, TVars& vars);

    // One row per settled account: KNR, BK, BK_NETTO, HK, HK_NETTO, Hausgeld,
    // Hausgeld_Netto, RL1..RL7, RL1_Netto..RL7_Netto, RL1_SOLL..RL7_SOLL, SonUml,
    // SonUml_Netto, HG_IST. Opened by the run before the loading and closed after it.
    Dataset dxMemDataVZ;
    static QStringList felder();
    void oeffnen();
    void schliessen();

    // The totals of the run, reset by every loading.
    struct Summen {
        double VZGesamt = 0.0;          // paid or debited house money of the settled accounts
        double SummeRLSoll = 0.0;       // debited reserve advances
        double SummeRLEntnahmen = 0.0;  // balances of the positions' withdrawal accounts
        double SummeSonderumlage = 0.0; // special levies, gross and net
        double SummeSonderumlageNetto = 0.0;
    };
    const Summen& summen() const { return m_summen; }

    // What the reserve check shows of one position.
    struct Pruefung {
        int position = -1;      // RUECKPOS.NR
        int kzuf = 0;           // the allocation account (class 1)
        int knrp = 0;           // the liability account (class 27)
        QString kontoText;      // the allocation account's number
        double soll = 0.0;      // reserve advances debited to the owners
        double gebucht = 0.0;   // allocation booked in the period
        double bezahlt = 0.0;   // reserve advances paid, per owner at most what was due
        // Paid minus booked, each rounded to cents.
        double differenz() const;
        // More than 0.009 apart after rounding both to cents.
        bool weichtAb() const;
    };
    // Shows the check (THinweisRLDlg::Check); true when the user chose to book
    // the difference. Without it no rest supply is booked.
    std::function<bool(const Pruefung&)> pruefDialog;

    // Loads the advances of the accounts taking part (KABRECHNEN >= 1) of the
    // current house for von..bis: paid ones with istVZ, else debited ones; in a
    // German house-money settlement (kinds 2 and 3) checks the reserves. A
    // difference found with istVZ is shown (pruefDialog): when the user books it,
    // the rest supply is booked in a unit of work of its own, the advances are
    // loaded again and the result is true, so the run goes on; false when the user
    // stopped at the check (abbruchText says why, of letztePruefung()).
    bool LoadIstVorauszahlungen(bool istVZ, const QDate& von, const QDate& bis);
    // Why a run stopped at the reserve check.
    static QString abbruchText(const Pruefung& p);

    // Books the rest supply of the position of the last check on its period end:
    // debit the allocation account, credit the liability account, text
    // "Restzuführung"; a posting of the same accounts, date and text gets the amount
    // added. Never commits; the caller's unit of work holds it.
    void RestzufuehrungBuchen(double betrag);
    // The same for the position of any check (its kzuf and knrp) and period end;
    // the reserve settlement books its rest supply through it.
    static void RestzufuehrungBuchen(Database& db, TVars& vars, const Pruefung& p, const QDate& bis, double betrag);
    const Pruefung& letztePruefung() const { return m_pruefung; }

    // The special levy paid by an owner (gross and net); 0 when he has no row.
    struct Sonderumlage {
        double brutto = 0.0;
        double netto = 0.0;
    };
    Sonderumlage sonderumlage(int knr);

private:
    struct VZ {
        double BKVZ = 0, BKVZ_NETTO = 0, HKVZ = 0, HKVZ_NETTO = 0, HAUSGVZ = 0, HAUSGVZ_NETTO = 0;
        double SONDERUML = 0, SONDERUML_NETTO = 0;
        std::array<double, 8> RL{}, RL_NETTO{}; // 1..7
    };
    VZ abfragen(int onr, int knr, const QDate& von, const QDate& bis, bool bezahlt);
    int positionsKonto(int onr, int pos, int klasse);
    // One loading and check; true when the check found a difference with istVZ.
    bool laden(bool istVZ, const QDate& von, const QDate& bis);

    Database& m_db;
    TVars& m_vars;
    Summen m_summen;
    Pruefung m_pruefung;
    QDate m_bis;
};

}
