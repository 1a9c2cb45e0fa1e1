/*
 * Turns rows of sevmieten into rows of BUCHUNG, singly or as a collector that also gets one
 * slevbuch row. The collector path reads its items, checks their banks and hands the unposted ones
 * to the single-item path, which inserts the booking, adds a reserve withdrawal where due, settles
 * house money for kind 51 and marks the item last. Voucher numbers of the house-money payments
 * travel through the shared buchungswerte().LfdBelegNr, which is borrowed for the run and then put
 * back. Failures leave as DbError, so undoing half-done work falls to the caller's unit of work.
 */
#include "specialproperty/SEVVerbuchung.h"
#include "accounting/Belegzaehler.h"
#include "accounting/BuchenZustand.h"
#include "accounting/Buchungsroutinen.h"
#include "accounting/Buchungswerte.h"
#include "accounting/OffenePosten.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "specialproperty/SEVManuelleSollstellung.h"

#include <QList>

namespace domv {

namespace {

// An invalid QVariant is bound as SQL NULL, so a column that does not apply stays empty instead of
// holding 0 or -1.
QVariant oderNull(int wert, bool gesetzt) { return gesetzt ? QVariant(wert) : QVariant(); }

// Expects q to stand on a sevmieten row. NULL numbers read as 0 and NULL texts as empty, except
// for the two columns below that turn NULL into -1.
SEVPosten postenAus(const Query& q)
{
    SEVPosten p;
    p.BNR = q.value(QStringLiteral("BNR")).toInt();
    p.ONR = q.value(QStringLiteral("ONR")).toInt();
    p.KNR = q.value(QStringLiteral("KNR")).toInt();
    p.SEVKNR = q.value(QStringLiteral("SEVKNR")).toInt();
    p.DATUM = q.value(QStringLiteral("DATUM")).toDate();
    p.BELEGNR = q.value(QStringLiteral("BELEGNR")).toInt();
    p.BETRAG = q.value(QStringLiteral("BETRAG")).toDouble();
    p.TEXT = q.value(QStringLiteral("TEXT")).toString();
    p.JAHRMONAT = q.value(QStringLiteral("JAHRMONAT")).toInt();
    p.STATUS = q.value(QStringLiteral("STATUS")).toInt();
    // -1 keeps a missing bank apart from a stored number; bankKonto answers it with 0, which stops
    // the posting.
    const QVariant bank = q.value(QStringLiteral("SEVBANKNR"));
    p.SEVBANKNR = bank.isNull() ? -1 : bank.toInt();
    const QVariant lbnr = q.value(QStringLiteral("LBNR"));
    p.LBNR = lbnr.isNull() ? -1 : lbnr.toInt();
    p.MWST = q.value(QStringLiteral("MWST")).toDouble();
    return p;
}

// Statement numbers go on bookings only while the preference is on; the
// online-banking window switches them off while it is open.
bool kauszugAktiv()
{
    return voreinstellungen().KauszugNr && !buchungswerte().OnlineModus;
}

// Removes the prefix once, at the start and with matching case: "OP Soll Miete" without "OP "
// gives "Soll Miete"; a text that starts differently comes back unchanged.
QString ohne(const QString& text, const QString& anfang)
{
    return text.startsWith(anfang) ? text.mid(anfang.size()) : text;
}

}

SEVVerbuchung::SEVVerbuchung(Database& db, TVars& vars, TDM_2& dm2)
    : m_db(db)
    , m_vars(vars)
    , m_dm2(dm2)
    , m_routinen(std::make_unique<Buchungsroutinen>(db, vars))
{
}

// Defined here because the header only forward-declares Buchungsroutinen, and unique_ptr needs the
// complete type to delete it.
SEVVerbuchung::~SEVVerbuchung() = default;

// Gives the ledger account of a bank within a house. A negative bank number yields 0 without a
// lookup, and callers treat every result of 0 or less as "no account".
int SEVVerbuchung::bankKonto(int onr, int bankNr)
{
    return bankNr < 0 ? 0 : m_dm2.GetBankKontoKNR(onr, bankNr);
}

// Reads the item afresh from the table, so posting works on the stored status and amount and not
// on what a list showed earlier. An unknown BNR gives nullopt.
std::optional<SEVPosten> SEVVerbuchung::postenLesen(int bnr)
{
    Query q(m_db, QStringLiteral("select * from sevmieten where BNR=:BNR"));
    q.bind(QStringLiteral("BNR"), bnr);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return postenAus(q);
}

// Both sides of the booking lie in the same house, so onr fills ONRSOLL and ONRHABEN. The caller
// has already put the accounts on the right side; this routine only derives from p.KNR which side
// carries the bank number, so the two must agree.
int SEVVerbuchung::SEVBuchungEinfuegen(int onr, int kSoll, int kHaben, const SEVPosten& p, const QDate& buchDatum)
{
    // The number is drawn before the insert because the caller needs it for BUCHNR in the item and
    // in the reserve withdrawal.
    const int bnr = int(m_db.genId(QStringLiteral("BUCHUNG_BNR_GEN")));
    // Kinds below 60 are expenses, where the bank is credited: KNR 50 fills BANKNRHABEN and leaves
    // BANKNRSOLL NULL, KNR 60 does the reverse.
    const bool ausgabe = p.KNR < 60;
    const bool kauszug = kauszugAktiv();
    // BELEGNR 0 and LBNR -1 are stored as NULL. The statement columns get 0 while statement
    // numbers are active and NULL otherwise. The text is trimmed first and then cut, so leading
    // blanks do not use up the 70 characters.
    m_db.execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BANKNRSOLL, BANKNRHABEN, DATUM, "
                                "WDATUM, BETRAG, MWST, TEXT, LBNR, BELEGNR, KAUSZUGNR, KAUSZUGBLATT, BRENNSTMENGE, SEVKNR, "
                                "SEVJAHRMONAT, GN, NICHTUMLEGEN) values (:BNR, :ONR, :ONR, :KSOLL, :KHABEN, :BANKNRSOLL, "
                                ":BANKNRHABEN, :DATUM, :WDATUM, :BETRAG, :MWST, :TEXT, :LBNR, :BELEGNR, :KAUSZUGNR, "
                                ":KAUSZUGBLATT, 0, :SEVKNR, :SEVJAHRMONAT, 0, 'N')"),
                 {{QStringLiteral("BNR"), bnr},
                  {QStringLiteral("ONR"), onr},
                  {QStringLiteral("KSOLL"), kSoll},
                  {QStringLiteral("KHABEN"), kHaben},
                  {QStringLiteral("BANKNRSOLL"), oderNull(p.SEVBANKNR, !ausgabe)},
                  {QStringLiteral("BANKNRHABEN"), oderNull(p.SEVBANKNR, ausgabe)},
                  {QStringLiteral("DATUM"), buchDatum},
                  {QStringLiteral("WDATUM"), p.DATUM},
                  {QStringLiteral("BETRAG"), Money::Round2(p.BETRAG)},
                  {QStringLiteral("MWST"), p.MWST},
                  {QStringLiteral("TEXT"), p.TEXT.trimmed().left(70)},
                  {QStringLiteral("LBNR"), oderNull(p.LBNR, p.LBNR != -1)},
                  {QStringLiteral("BELEGNR"), oderNull(p.BELEGNR, p.BELEGNR != 0)},
                  {QStringLiteral("KAUSZUGNR"), oderNull(0, kauszug)},
                  {QStringLiteral("KAUSZUGBLATT"), oderNull(0, kauszug)},
                  {QStringLiteral("SEVKNR"), p.SEVKNR},
                  {QStringLiteral("SEVJAHRMONAT"), p.JAHRMONAT}});
    return bnr;
}

// The item must not be posted yet: its status is not tested for 10 here, SammlerVerbuchen does
// that before calling. An exception can come after the first insert, so the caller has to let its
// unit of work undo everything.
int SEVVerbuchung::SollstellungVerbuchen(int bnr, const QDate& buchDatum)
{
    const std::optional<SEVPosten> gelesen = postenLesen(bnr);
    if (!gelesen)
        throw DbError(QStringLiteral("Die Sollstellung ist nicht mehr vorhanden."));
    const SEVPosten& p = *gelesen;
    const int bank = bankKonto(p.ONR, p.SEVBANKNR);
    // A booking against no bank account would leave the ledger out of balance.
    if (bank <= 0)
        throw DbError(SEVManuelleSollstellung::kMsgBankNichtImObjekt);
    const bool ausgabe = p.KNR < 60;
    // An expense debits the sub-account and credits the bank, an income debits the bank and
    // credits the sub-account. For kind 50 that is 50 against bank, for kind 60 bank against 60.
    const int buchung = ausgabe ? SEVBuchungEinfuegen(p.ONR, p.KNR, bank, p, buchDatum)
                                : SEVBuchungEinfuegen(p.ONR, bank, p.KNR, p, buchDatum);
    // Only expenses of status 1 or 3 draw on the reserve. An item of 120.00 with voucher 7 adds a
    // row of kind 52 with -120.00 and voucher 8. That row starts at status 10, so it is not picked
    // up for posting itself.
    if (ausgabe && (p.STATUS == 1 || p.STATUS == 3)) {
        // The withdrawal belongs to this posting (BUCHNR): deleting the booking
        // removes it with the item, so the reserve is not lowered twice.
        m_db.execute(QStringLiteral("insert into sevmieten (ONR, KNR, SEVKNR, DATUM, BELEGNR, BETRAG, TEXT, JAHRMONAT, STATUS, "
                                    "SEVBANKNR, BUCHDATUM, BNR, BUCHNR) values (:ONR, 52, :SEVKNR, :DATUM, :BELEGNR, :BETRAG, "
                                    ":TEXT, :JAHRMONAT, 10, :SEVBANKNR, :DATUM, :BNR, :BUCHNR)"),
                     {{QStringLiteral("ONR"), p.ONR},
                      {QStringLiteral("SEVKNR"), p.SEVKNR},
                      {QStringLiteral("DATUM"), p.DATUM},
                      {QStringLiteral("BELEGNR"), p.BELEGNR + 1},
                      {QStringLiteral("BETRAG"), Money::Round2(-p.BETRAG)},
                      {QStringLiteral("TEXT"), (QStringLiteral("Entnahme ") + p.TEXT).left(70)},
                      {QStringLiteral("JAHRMONAT"), p.JAHRMONAT},
                      {QStringLiteral("SEVBANKNR"), oderNull(p.SEVBANKNR, p.SEVBANKNR != -1)},
                      {QStringLiteral("BNR"), int(m_db.genId(QStringLiteral("SEVMIETEN_BNR_GEN")))},
                      {QStringLiteral("BUCHNR"), buchung}});
    }
    // The item's own date decides which open items are due, while buchDatum dates the payments
    // made for them.
    if (p.KNR == 51)
        HausgeldWEGAusgleichen(p.ONR, p.SEVKNR, p.DATUM, buchDatum);
    // Storing the booking number with the status ties the item to its booking; the withdrawal
    // above carries the same BUCHNR.
    m_db.execute(QStringLiteral("update sevmieten set STATUS=10, BUCHDATUM=:BUCHDATUM, BUCHNR=:BUCHNR where BNR=:BNR"),
                 {{QStringLiteral("BUCHDATUM"), buchDatum}, {QStringLiteral("BUCHNR"), buchung}, {QStringLiteral("BNR"), p.BNR}});
    return buchung;
}

// The prefix takes 4 of the 70 characters, so at most the first 66 characters of the text survive.
QString SEVVerbuchung::sammlerText(const QString& text)
{
    return (QStringLiteral("SEV-") + text).left(70);
}

// Only the sign "-" negates: 250.00 with "-" becomes -250.00, while "+" or anything else leaves
// the amount as it is.
double SEVVerbuchung::sammlerBetrag(const SEVSammlerZeile& s)
{
    return Money::Round2(s.VZ == QStringLiteral("-") ? -s.BETRAG : s.BETRAG);
}

// Takes the first row of the procedure's result. LBNR and SEVBANKNR are filled from the arguments,
// the other fields from the row.
std::optional<SEVSammlerZeile> SEVVerbuchung::sammlerLesen(int lbnr, int bankNr)
{
    Query q(m_db, QStringLiteral("select * from SEV_SOLLSTELLUNGEN(:SBLZ, :IBANKNR, 0, 3, :LBNR_IN)"));
    q.bind(QStringLiteral("SBLZ"), QString());
    q.bind(QStringLiteral("IBANKNR"), bankNr);
    q.bind(QStringLiteral("LBNR_IN"), lbnr);
    q.exec();
    if (!q.next())
        return std::nullopt;
    SEVSammlerZeile s;
    s.LBNR = lbnr;
    s.BETRAG = q.value(QStringLiteral("BETRAG")).toDouble();
    s.VZ = q.value(QStringLiteral("VZ")).toString();
    s.TEXT = q.value(QStringLiteral("TEXT")).toString();
    s.BELEGNR = q.value(QStringLiteral("BELEGNR")).toInt();
    s.SEVBANKNR = bankNr;
    s.ONR = q.value(QStringLiteral("ONR")).toInt();
    return s;
}

// A collector without a row also gives false, with nothing written, so the caller cannot tell it
// from a bank that is not assigned.
bool SEVVerbuchung::SammlerVerbuchen(int lbnr, int bankNr, const QDate& buchDatum)
{
    const std::optional<SEVSammlerZeile> s = sammlerLesen(lbnr, bankNr);
    return s && SammlerVerbuchen(*s, buchDatum);
}

// Works in three passes: read the items, check them, write. Mixing the check into the writing pass
// would leave some items booked when a later one fails it.
bool SEVVerbuchung::SammlerVerbuchen(const SEVSammlerZeile& sammler, const QDate& buchDatum)
{
    QList<SEVPosten> posten;
    {
        // The inner block ends the query before the writes below change the same table. The order
        // fixes the sequence in which the items are booked.
        Query q(m_db, QStringLiteral("select * from sevmieten where lbnr=:lbnr order by DATUM, SEVKNR"));
        q.bind(QStringLiteral("lbnr"), sammler.LBNR);
        q.exec();
        while (q.next())
            posten << postenAus(q);
    }
    // Items already posted are checked as well, so one of them with an unassigned bank also stops
    // the whole collector.
    for (const SEVPosten& p : posten)
        if (bankKonto(p.ONR, p.SEVBANKNR) <= 0)
            return false;
    // The collector's number serves as both LBNR and OPNR, and the amount is the total from the
    // list row, not a sum formed over posten.
    m_db.execute(QStringLiteral("insert into slevbuch (LBNR, BETRAG, DATUM, TEXT, BELEGNR, BANKNR, ONR,OPNR) values (:LBNR, "
                                ":BETRAG, :DATUM, :TEXT, :BELEGNR, :BANKNR, :ONR,:OPNR)"),
                 {{QStringLiteral("LBNR"), sammler.LBNR},
                  {QStringLiteral("BETRAG"), sammlerBetrag(sammler)},
                  {QStringLiteral("DATUM"), buchDatum},
                  {QStringLiteral("TEXT"), sammlerText(sammler.TEXT)},
                  {QStringLiteral("BELEGNR"), sammler.BELEGNR},
                  {QStringLiteral("BANKNR"), sammler.SEVBANKNR},
                  {QStringLiteral("ONR"), sammler.ONR},
                  {QStringLiteral("OPNR"), sammler.LBNR}});
    // Each item is read again by its BNR when it is posted. If one throws, the slevbuch row and
    // the earlier bookings are already in the caller's unit of work and must be rolled back with
    // it.
    for (const SEVPosten& p : posten)
        if (p.STATUS != 10) // an item posted already keeps its one booking
            SollstellungVerbuchen(p.BNR, buchDatum);
    return true;
}

int SEVVerbuchung::HausBelegNrLesen(int onr)
{
    return Belegzaehler(m_db).lesen(onr).belnr;
}

// The value written is the shared LfdBelegNr, not a parameter, so the caller has to set that
// first. HausgeldWEGAusgleichen therefore calls this before its guard restores the old number.
void SEVVerbuchung::HausBelegNrSchreiben(int onr)
{
    if (onr <= 0)
        return;
    // Inside the caller's unit of work the counter's own unit is a savepoint of it.
    Belegzaehler(m_db).speichern(onr, buchungswerte().LfdBelegNr);
}

// Ends without any effect when the contract is missing or HGWEG is not 0; a NULL HGWEG reads as 0
// and goes on.
void SEVVerbuchung::HausgeldWEGAusgleichen(int onr, int sevknr, const QDate& postenDatum, const QDate& buchDatum)
{
    Query q(m_db, QStringLiteral("select HGWEG, HGBANKNR, EIGKNR from severtrag where onr=:onr and sevknr=:sevknr"));
    q.bind(QStringLiteral("onr"), onr);
    q.bind(QStringLiteral("sevknr"), sevknr);
    q.exec();
    if (!q.next() || q.value(0).toInt() != 0)
        return;
    const int hgBankNr = q.isNull(1) ? -1 : q.value(1).toInt();
    const int eigKnr = q.value(2).toInt();
    q.close();

    Buchungswerte& w = buchungswerte();
    // Puts the shared voucher number back on every way out, including an exception from a payment,
    // so a booking window using the same values does not continue with this house's numbers.
    struct Zurueck {
        int& nr;
        int alt;
        ~Zurueck() { nr = alt; }
    } zurueck{w.LfdBelegNr, w.LfdBelegNr};
    // HausgeldOPBezahlen takes its voucher number from the shared values, so the house's counter
    // has to be loaded before the loop.
    w.LfdBelegNr = HausBelegNrLesen(onr);

    // The first day of the following month is the exclusive limit. For an item of 31 January it is
    // 1 February: an open item of 31 January is paid, one of 1 February is not. Going to day 1
    // first matters, because adding a month to 31 January directly would end at the last day of
    // February.
    const QDate grenze = QDate(postenDatum.year(), postenDatum.month(), 1).addMonths(1);
    // Local state objects keep the lookup of open items apart from the shared booking values.
    BuchenZustand z;
    Buchungswerte teile;
    OffenePosten op(m_db, m_vars, *m_routinen, z, teile);
    const bool autoBel = voreinstellungen().BuchAutoBel;
    for (const OffenerPosten& p : op.konto(onr, eigKnr, true, hgBankNr)) {
        if (p.DATUM >= grenze)
            continue;
        HausgeldOPBezahlen(p, hgBankNr, eigKnr, buchDatum, p.OPBETRAG, p.TEXT);
        // Without automatic numbering all payments of the run share one number. With it, a counter
        // of 41 and three payments uses 41, 42 and 43 and writes back 44.
        if (autoBel)
            ++w.LfdBelegNr;
    }
    if (autoBel)
        HausBelegNrSchreiben(onr);
}

// Books bank against the open item's account, dated buchDatum with the item's date as value date.
// An item without split is settled by one InsertBuchung call. A split item gets one booking plus a
// buchzahl row per part, and each open part is then paid in full, whatever offen says; the caller
// passes the item's whole open amount.
int SEVVerbuchung::HausgeldOPBezahlen(const OffenerPosten& op, int hgBankNr, int eigKnr, const QDate& buchDatum, double offen,
                                      const QString& text)
{
    Q_UNUSED(eigKnr);
    const Buchungswerte& w = buchungswerte();
    const bool split = op.split();
    // For a split item kind, account and tax rate stay 0 because the buchzahl rows carry them per
    // part. The text loses "OP " first and "Soll " second, so "OP Soll Hausgeld" is booked as
    // "Hausgeld".
    Buchungszeile z{.ONR = op.ONR,
                    .KSoll = bankKonto(op.ONR, hgBankNr),
                    .KHaben = op.KNR,
                    .KlasseSoll = 20,
                    .KlasseHaben = op.KKLASSE,
                    .BankNrSoll = hgBankNr,
                    .BankNrHaben = -1,
                    .Datum = buchDatum,
                    .WDatum = op.DATUM,
                    .Mwst = 0.0,
                    .Betrag = offen,
                    .BelegNr = w.LfdBelegNr,
                    .KAuszugNr = w.LfdKAuszugNr,
                    .KAuszugBlatt = w.LfdKAuszugBlatt,
                    .Text = ohne(ohne(text, QStringLiteral("OP ")), QStringLiteral("Soll ")),
                    .LastBank = -1,
                    .OPNR = op.BNR,
                    .LBNR = -1,
                    .Art = 5,
                    .ArtOP = split ? 0 : op.ARTOP,
                    .KnrOP = split ? 0 : op.KNROP,
                    .MwstOP = split ? 0.0 : op.MWST,
                    .NichtUmlegen = false,
                    .GN = 0};
    // Set before every insert because the online mode may have changed since m_routinen was last
    // used.
    m_routinen->KAuszugNrAktiv = kauszugAktiv();
    if (!split)
        return m_routinen->InsertBuchung(z);

    SplitZustand modus;
    modus.SplitStatus = 1;
    const int bnr = m_routinen->InsertBuchung(z, &modus);
    BuchenZustand zustand;
    Buchungswerte teile;
    OffenePosten posten(m_db, m_vars, *m_routinen, zustand, teile);
    // Index 0 is unused; parts run from 1 to 8. LoadOPSplit returns the open amounts here and the
    // matching account, BNR, kind and tax rate through teile, under the same index.
    std::array<double, 9> offenTeile{};
    posten.LoadOPSplit(op.SPLITNR, offenTeile);
    // Parts with nothing open get no row. Open parts of 200.00 and 50.00 give two buchzahl rows
    // under the same bnr.
    for (size_t i = 1; i <= 8; ++i) {
        if (offenTeile[i] == 0.0)
            continue;
        m_db.execute(QStringLiteral("insert into buchzahl (BNR, KNR, BETRAG, OPNR, ARTOP,MWSTOP) values (:BNR, :KNR, :Betrag, "
                                    ":OPNR,:ARTOP,:MWSTOP)"),
                     {{QStringLiteral("BNR"), bnr}, {QStringLiteral("KNR"), teile.OPTeilKonto[i]},
                      {QStringLiteral("Betrag"), offenTeile[i]}, {QStringLiteral("OPNR"), teile.OPTeilBNR[i]},
                      {QStringLiteral("ARTOP"), teile.OPTeilArt[i]}, {QStringLiteral("MWSTOP"), teile.OPTeilMwst[i]}});
        // Lowers the open amount in the database by the part paid, relative to the stored value,
        // so the part is no longer offered as open.
        m_db.execute(QStringLiteral("update buchung set OPBETRAG=OPBETRAG - :RBETRAG where BNR=:BNR"),
                     {{QStringLiteral("RBETRAG"), offenTeile[i]}, {QStringLiteral("BNR"), teile.OPTeilBNR[i]}});
    }
    return bnr;
}

}
