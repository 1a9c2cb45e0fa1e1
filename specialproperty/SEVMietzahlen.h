#pragma once
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include "core/db/Database.h"

namespace domv {

class TMain_DM;

// The figures that the monthly items of a contract take from the house ledger
// and the master data: rent received and debited by the unit's tenants, the
// tenant record of the month, agreed advance payments, the due months of the
// house money, the balances of a sub-ledger and the unit's area. Payment kind k
// (1..8) is bit k − 1 of a mask and is posted on revenue account 60000 + 10 × (k − 1).
// A tenant account belongs to unit ENR when it lies in 100000 + ENR × 100 … + 99.
class SEVMietzahlen {
public:
    SEVMietzahlen(Database& db, TMain_DM& dm);

    // The run the figures serve: a rent credit written into another contract
    // is dated Sollstellungsdatum and belongs to month JahrMonat (YYYYMM).
    QDate Sollstellungsdatum;
    int JahrMonat = 0;

    // Rent received in von..bis for the kinds of the mask, single and split
    // payments. A payment booked in the month for an earlier month counts only
    // when the contract of its value date is `sevknr`; with `gutschriften` a
    // payment for another contract of the unit is credited to that one.
    double IstMieteMonat(int onr, int enr, int maske, const QDate& von, const QDate& bis, int sevknr, bool gutschriften);
    // The contract of the unit valid on the value date (-1: none). Another
    // contract than `sevknr` gets, with `gutschriften`, a rent credit (kind 60)
    // of the amount in its sub-ledger.
    int MietgutschriftFremdvertrag(int onr, int enr, const QDate& wertstellung, double betrag, int sevknr, bool gutschriften);
    // How many such credits were written: each moves another contract's voucher counter.
    int Fremdgutschriften() const { return m_fremdgutschriften; }
    // Rent debited to the unit's tenants in von..bis for the kinds of the mask.
    double SollMieteMonat(int onr, int enr, int maske, const QDate& von, const QDate& bis);

    struct Bewohner {
        bool gefunden = false; // a tenant record overlaps the month
        int knr = 0;           // its account
        bool vermietet = false; // found and a normal tenancy (BEWSTATUS 0)
    };
    // A tenant record as the month's choice reads it.
    struct Bewohnersatz {
        int knr = 0;
        QVariant vbeginn, vende;
        bool normal = true; // BEWSTATUS empty or 0
    };
    // The columns KNR, VBEGINN, VENDE, BEWSTATUS from position `ab` of a row.
    static Bewohnersatz BewohnersatzLesen(const Query& q, int ab = 0);
    // The tenant record of the month: the current tenant's when it overlaps,
    // else the first of the unit's records that does.
    Bewohner BewohnerImMonat(int onr, int enr, const QDate& von, const QDate& bis);
    // The same with the current tenant's record read already (a run reads it
    // with the house's contracts); without one the unit has no current tenant.
    Bewohner BewohnerImMonat(int onr, int enr, const QDate& von, const QDate& bis, const std::optional<Bewohnersatz>& aktuell);
    // Whether a tenancy overlaps von..bis; an empty end is open, so is an empty start.
    static bool Ueberschneidung(const QVariant& vbeginn, const QVariant& vende, const QDate& von, const QDate& bis);

    // Agreed advance payments valid on the date (the house's payment kinds
    // loaded before, TVars::LoadVZArten): of the tenant for the mask's kinds,
    // of the owner all eight.
    double VZSummeBewohner(int onr, int knr, int maske, const QDate& datum);
    double HausgeldEigentuemer(int onr, int eigknr, const QDate& datum);

    struct Termin {
        int code = 0;     // 1 monthly, 2 quarterly, 3 half-yearly, 4 yearly, 5 two-monthly; other: never
        int position = 0; // month within the interval, 1 the first
    };
    // The owners' house-money schedule of the house (payment kind of class 15).
    Termin HausgeldTermin(int onr);
    static bool HausgeldFaellig(int code, int position, int monat);

    // Kinds 60 and 64 less kinds 50 to 54, whatever their status.
    double VertragSaldo(int onr, int sevknr);
    // Kind 52: allocations less withdrawals.
    double SonderruecklageSaldo(int onr, int sevknr);
    // Share S<uschlqm + 1> of the unit's current tenant account; 0 without a
    // row or for a key outside 1..99.
    double WohnungQM(int onr, int enr, int uschlqm);

    // One item of a sub-ledger; its number comes from SEVMIETEN_BNR_GEN.
    struct Posten {
        int onr = 0;
        int sevknr = 0;
        int knr = 0;
        QVariant sevbanknr;
        QDate datum;
        QVariant buchdatum;
        double betrag = 0.0;
        int belegnr = 0;
        QString text;
        int jahrMonat = 0;
        QVariant status;
    };
    void PostenSchreiben(const Posten& p);

    // The first column of the first row of a statement kept prepared with the
    // connection (the run asks the same few things once per contract).
    static QVariant Wert(Database& db, const QString& sql, const SqlParams& params);

private:
    Database& m_db;
    TMain_DM& m_dm;
    int m_fremdgutschriften = 0;
};

}
