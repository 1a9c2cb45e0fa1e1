#pragma once
#include "core/Hooks.h"
#include "core/TVars.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace domv {

class Database;

namespace buchung {
struct ArtMwst;
struct Heizung;
struct Satz;
struct Statements;
}

// What a caller holds between the postings of one split open item: the booking
// dialog keeps one, and so does every window that pays or posts split items.
struct SplitZustand {
    // 0 no split. For new open items: 1 the next row opens the split item and
    // writes its SPLITBUCH row, 2 that row exists (InsertBuchung advances 1 to 2).
    // For a payment (Art 5/6): 1 the payment lowers the item's SPLITBUCH row.
    int SplitStatus = 0;
    // [0] the split total written to SPLITBUCH; [1..8] amounts per payment kind.
    std::array<double, 9> VZBetraege{};
};

// One posting line for InsertBuchung. Callers name what they pass, in this order
// (designated initialisers); every other field keeps the value that means
// "nothing given".
struct Buchungszeile {
    int ONR = 0;               // house of both sides (0 is written for creditors, 98000 and 99990)
    int KSoll = 0;
    int KHaben = 0;
    int KlasseSoll = 0;        // KKLASSE of the debit account
    int KlasseHaben = 0;
    int BankNrSoll = -1;       // BANKEN.NR when a side is a bank or cash account
    int BankNrHaben = -1;
    QDate Datum;
    QDate WDatum;              // value date
    double Mwst = 0.0;         // VAT percent in the amount; -1: the routine determines it
    double Betrag = 0.0;       // negative for a credit note
    int BelegNr = 0;           // voucher number, written when not 0
    int KAuszugNr = -1;        // statement number and sheet, written when not -1 and
    int KAuszugBlatt = -1;     // the statement setting is on
    QString Text;              // trimmed, the first 70 characters
    int LastBank = -1;         // new open item: the bank that collects or pays it
    int OPNR = -1;             // in: the open item paid (Art 5/6); out: the number of a new open item
    int LBNR = -1;             // collective number
    int Art = 1;               // 5, 6 payment of OPNR; 7 new open item; 4 that of an overpayment; else plain
    int ArtOP = -1;            // payment: class, account and VAT of the paid part,
    int KnrOP = -1;            // written when not negative
    double MwstOP = -1.0;
    bool NichtUmlegen = false; // the cost is not allocated in the settlements
    int GN = 0;                // 1: settlement credit or arrears
};

// A debit position of a tenant or owner over the payment kinds (SollstellungBuchen).
struct Sollstellung {
    int ONR = 0;
    int KNR = 0;               // tenant or owner account
    QDate Datum;               // booking and value date; due date = Datum + MahnTage1
    QString Gewerblich;        // "J", "N", "AUSTRIA", "E" + VAT percent, empty: from the database
    int MwstIndex = 0;         // VAT slot 0 to 8 where the rate is not taken from the database
    double Total = 0.0;        // the split total
    QString IsLastschr;        // "J" collect, "N", "1" collected, empty: from the database
    QString Text;
    int LastBank = -1;         // -1: from the database
    TVorauszArten VZArten;     // payment kinds of the account's side (Belegt marks those set up)
    std::array<double, 9> Betraege{}; // [1..8] amount per payment kind
    bool GN = false;           // settlement credit or arrears: a tenant's goes to 60090 in one row
    int SEVKNR = 0;            // special-property account, written when above 300000
    int Art = 7;               // 4: the rows are written with amount 0 (overpayment)
};

// A debit position of a special levy (SonUmlSollBuchen): one row on 60180.
struct SonderumlageSollstellung {
    int ONR = 0;
    int KNR = 0;
    QDate Datum;
    QString Gewerblich;        // with IsLastschr and LastBank all given the database is not asked
    int MwstIndex = 0;
    double Betrag = 0.0;
    QString IsLastschr;
    QString Text;
    int LastBank = -1;
    int SEVKNR = 0;
};

// The posting routines every subsystem books through: they append bookings,
// debit positions and fees, delete bookings and reopen what a deleted payment
// settled. They show no window: the questions go through the program's message
// routine (MsgDlg), the fuel quantity and the unit choice through the hooks below.
//
// Units of work: InsertBuchung, SollstellungBuchen, SonUmlSollBuchen and
// GebuehrSollstellen never commit; the caller ends its UnitOfWork, and a failure
// passes on as DbError for the caller's guard to roll back. BuchungLoeschen is one
// unit of work of its own: it commits once when called alone and leaves the
// commit to the caller inside a caller's UnitOfWork; a failure undoes the whole
// deletion either way.
//
// The stored balances (KONTEN.KBRUTTO/KBRUTTOWJ, BANKEN.KSTAND) and the display
// texts and classes of the rows are kept by the database's triggers.
class Buchungsroutinen {
public:
    Buchungsroutinen(Database& db, TVars& vars);
    ~Buchungsroutinen();
    Buchungsroutinen(const Buchungsroutinen&) = delete;
    Buchungsroutinen& operator=(const Buchungsroutinen&) = delete;

    // Appends one booking row; the new BNR, or -1 when the fuel question was
    // cancelled (nothing written). A payment (Art 5/6) first lowers the open amount
    // of zeile.OPNR (of its SPLITBUCH row while split->SplitStatus is 1); a new
    // open item (Art 7/4) receives its open-item number in zeile.OPNR and, with
    // split->SplitStatus 1, opens the split item with VZBetraege[0] as its total.
    int InsertBuchung(Buchungszeile& zeile, SplitZustand* split = nullptr);
    // The VAT of the last row this routine wrote, as the table stored it, when
    // that row is BNR: a caller that shows it needs no read of the row.
    std::optional<double> gespeicherteMwst(int BNR) const;

    // Appends a debit position: one row per payment kind that is set up and has an
    // amount (a settlement credit of a tenant: one row on 60090), linked as one
    // open item; returns its open-item number (0 when no row was written).
    int SollstellungBuchen(const Sollstellung& s);

    // Appends the debit position of a special levy; returns its BNR.
    int SonUmlSollBuchen(const SonderumlageSollstellung& s);

    // Deletes a booking (Sammler: the collective with number BNR) after the
    // question, or without any with OhneRueckfrage (then also an opening
    // balance). A deleted payment gives Betrag back to its item (OPBehalten: also
    // when the item shows no amount any more). True when something was deleted.
    bool BuchungLoeschen(int BNR, bool Sammler, double Betrag, bool OhneRueckfrage, bool OPBehalten);

    // Deletes, without asking, every collective (LBNR) with a row on either side in
    // house ONR as a whole, rows of other houses included (those with a bank side
    // first), each through BuchungLoeschen; inside a caller's unit of work as part of it.
    void SammelbuchungenDesHausesLoeschen(int ONR);

    // Charges the dunning fee of Mahnstufe (1 to 3) to a tenant or owner account:
    // as a debit position "Mahngebühr " + Text with AutoSollstellen; with MitUmlage
    // and Festbetrag, and neither Gebuehrenkonto nor Schluessel -1, also to the
    // account's share S<Schluessel> and the house's total GA<Schluessel>.
    // Returns the open-item number of the debit position, 0 when none was posted.
    int GebuehrSollstellen(int ONR, int Mahnstufe, int KNR, int Gebuehrenkonto, int Schluessel, bool AutoSollstellen,
                           bool Festbetrag, bool MitUmlage, const QDate& Datum, const QString& Text);

    // The heating question for a changed booking (the row BNR as it is stored):
    // asks for the fuel quantity (preset with BRENNSTMENGE) or the unit bearing a
    // user-change fee (preset with its BUCHHK_NWG row, which is changed or
    // appended). False when the question was cancelled; Brennstoffmenge receives
    // the quantity for the saving routine.
    bool HeizungPruefenGeaendert(int ONR, int BNR, double& Brennstoffmenge);

    // Hooks the windows install (tests script them). Without a hook the fuel
    // quantity is 0 and no unit is linked.
    //   Brennstoffmenge(fuel unit, "Betrag: 1.234,00 EUR", preset) -> quantity, or nothing when cancelled;
    //   the preset is the stored quantity of a changed posting (0 included), none for a new one
    std::function<std::optional<double>(const QString& Einheit, const QString& BetragText, std::optional<double> Vorgabe)>
        Brennstoffmenge;
    // The question every instance uses without a hook of its own: heating costs
    // installs its fuel-quantity dialog at start; while it is missing the quantity is 0.
    using Brennstofffrage =
        Hook<std::optional<double>(const QString& Einheit, const QString& BetragText, std::optional<double> Vorgabe)>;
    static Brennstofffrage& brennstoffmengeStandard();
    //   WohnungWaehlen(house, picker selection type 7 tenants / 8 owners, caption, preset account or -1)
    //   -> the chosen account, or nothing when cancelled
    std::function<std::optional<int>(int ONR, int Auswahltyp, const QString& Titel, int Vorauswahl)> WohnungWaehlen;
    //   SammlerLoeschenBestaetigen(collective number) -> true to delete; without the
    //   hook the question is a Yes/No message
    std::function<bool(int LBNR)> SammlerLoeschenBestaetigen;
    // The confirmation every instance uses when it has no hook of its own: receivables
    // installs the collective viewer in its delete mode at start.
    static Hook<bool(int LBNR)>& sammlerLoeschenStandard();

    // Statement numbers are written only while this is on (the booking dialog's
    // statement setting; online banking switches it off while it posts).
    bool KAuszugNrAktiv = true;

private:
    double satz(int slot) const;
    QString betragText(double betrag) const;
    buchung::ArtMwst artMwst(int ONR, int KNR);
    double mwstErmitteln(const Buchungszeile& z);
    std::optional<buchung::Heizung> heizungLesen(int ONR, int KNR);
    static int wohnungAuswahltyp();
    int neueBnr();
    int schreiben(const buchung::Satz& s);
    void splitAnlegen(int BNR, double betrag, double opBetrag);
    void alsEinheit(const std::function<void()>& arbeit);
    void sammlerLoeschen(int LBNR);
    void postenLoeschen(int OPNR);
    void zahlungZurueckgeben(const QVariantMap& zahlung, double Betrag, bool OPBehalten);
    void buchungLoeschen(int BNR);

    Database& m_db;
    TVars& m_vars;
    std::unique_ptr<buchung::Statements> m_q;
    std::pair<int, std::optional<double>> m_geschrieben{-1, std::nullopt};
};

}
