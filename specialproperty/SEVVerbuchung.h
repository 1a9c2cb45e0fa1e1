#pragma once
#include <QDate>
#include <QString>
#include <memory>
#include <optional>

namespace domv {

class Buchungsroutinen;
class Database;
class TDM_2;
class TVars;
struct OffenerPosten;

// An item of a contract's sub-ledger (a row of SEVMIETEN) as posting reads it.
struct SEVPosten {
    int BNR = 0;
    int ONR = 0;
    int KNR = 0;            // 50-54 expense, 60-64 income
    int SEVKNR = 0;
    QDate DATUM;
    int BELEGNR = 0;
    double BETRAG = 0.0;
    QString TEXT;
    int JAHRMONAT = 0;
    int STATUS = 0;
    int SEVBANKNR = -1;
    int LBNR = -1;          // -1: not part of a collector
    double MWST = 0.0;
};

// A collector as the posting list shows it (one row of SEV_SOLLSTELLUNGEN).
struct SEVSammlerZeile {
    int LBNR = -1;
    double BETRAG = 0.0;    // the sum of its items
    QString VZ;             // "-" transfers, "+" direct debits
    QString TEXT;
    int BELEGNR = 0;
    int SEVBANKNR = -1;
    int ONR = 0;            // 0: the items belong to several houses
};

// Posting of special-property items into the house ledger: one booking between
// the house's sub-account of the item's kind and the bank, the reserve withdrawal
// of an expense paid out of the special reserve, and the owner's house money
// paid in the association's books of the same house. Nothing here commits: every
// routine runs inside the caller's UnitOfWork, which ends it.
class SEVVerbuchung {
public:
    SEVVerbuchung(Database& db, TVars& vars, TDM_2& dm2);
    ~SEVVerbuchung();
    SEVVerbuchung(const SEVVerbuchung&) = delete;
    SEVVerbuchung& operator=(const SEVVerbuchung&) = delete;

    std::optional<SEVPosten> postenLesen(int bnr);

    // Posts the item and marks it posted (status 10, BUCHDATUM, BUCHNR); returns
    // the new booking's BNR. The caller has checked that the item's bank belongs
    // to its house.
    int SollstellungVerbuchen(int bnr, const QDate& buchDatum);

    // Appends the booking row of an item, dated buchDatum with the item's date as
    // value date; returns its BNR.
    int SEVBuchungEinfuegen(int onr, int kSoll, int kHaben, const SEVPosten& p, const QDate& buchDatum);

    // The collector's row of the posting list (nothing when it has no items to post).
    std::optional<SEVSammlerZeile> sammlerLesen(int lbnr, int bankNr);
    // Writes the SLEVBUCH row and posts every item of the collector. False, with
    // nothing written, when the bank of one item is not assigned to its house.
    bool SammlerVerbuchen(const SEVSammlerZeile& sammler, const QDate& buchDatum);
    bool SammlerVerbuchen(int lbnr, int bankNr, const QDate& buchDatum);

    // For a contract whose house money is the owner's debit in the association of
    // the same house (HGWEG 0): pays the owner's open items due before the month
    // after the item's date.
    void HausgeldWEGAusgleichen(int onr, int sevknr, const QDate& postenDatum, const QDate& buchDatum);
    // Pays one open item from the bank hgBankNr; returns the payment's BNR.
    int HausgeldOPBezahlen(const OffenerPosten& op, int hgBankNr, int eigKnr, const QDate& buchDatum, double offen,
                           const QString& text);

    // The house's voucher counter (OBJEKTE.BELNR) and the running voucher number
    // of the booking routines written back into it (nothing for a house ≤ 0).
    int HausBelegNrLesen(int onr);
    void HausBelegNrSchreiben(int onr);

    // "SEV-" + the text, 70 characters.
    static QString sammlerText(const QString& text);
    // The collector's total as SLEVBUCH keeps it: negative for transfers.
    static double sammlerBetrag(const SEVSammlerZeile& s);

private:
    int bankKonto(int onr, int bankNr);

    Database& m_db;
    TVars& m_vars;
    TDM_2& m_dm2;
    std::unique_ptr<Buchungsroutinen> m_routinen;
};

}
