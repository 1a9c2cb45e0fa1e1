/*
 * Turns one posting line into one BUCHUNG row and keeps the records that hang on it in step. A
 * Buchungszeile is completed with VAT, heating answers and open-item numbers, copied into a Satz
 * whose NULL variants mean "not written", and sent through an insert prepared for that pattern of
 * NULLs. The other queries sit in one Statements object and are reused, so a result is copied out
 * before its query is closed. Questions that can cancel come before the first write, and steps
 * that need the new BNR follow the insert.
 */
#include "accounting/Buchungsroutinen.h"
#include "accounting/Buchungsroutinen_Intern.h"
#include "core/DisplayFormat.h"
#include "core/Money.h"
#include "core/db/Database.h"

#include <iterator>

namespace domv {

using namespace buchung;

namespace buchung {

// A NULL :BNR draws the number from the sequence inside the insert. A new open item passes its
// own, because the same number must also go into OPNR. The returned BNR and MWST are read by
// position in schreiben.
const QString kInsertBuchung = QStringLiteral(
    "insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, WDATUM, BETRAG, MWST, TEXT, "
    "BELEGNR, KAUSZUGNR, KAUSZUGBLATT, OPNR, OPBETRAG, SPLITNR, ARTOP, KNROP, MWSTOP, LBNR, LASTBANK, LASTERZEUGT, "
    "MAHNSTUFE, ZZDATUM, BANKNRSOLL, BANKNRHABEN, BRENNSTMENGE, NICHTUMLEGEN, GN, SEVKNR) values ("
    "coalesce(:BNR, next value for BUCHUNG_BNR_GEN), :ONRSOLL, :ONRHABEN, :KSOLL, :KHABEN, :ARTSOLL, :ARTHABEN, :DATUM, "
    ":WDATUM, :BETRAG, :MWST, :TEXT, :BELEGNR, :KAUSZUGNR, :KAUSZUGBLATT, :OPNR, :OPBETRAG, :SPLITNR, :ARTOP, :KNROP, "
    ":MWSTOP, :LBNR, :LASTBANK, :LASTERZEUGT, :MAHNSTUFE, :ZZDATUM, :BANKNRSOLL, :BANKNRHABEN, :BRENNSTMENGE, "
    ":NICHTUMLEGEN, :GN, :SEVKNR) returning BNR, MWST");

bool zwischen(int v, int von, int bis)
{
    return v >= von && v <= bis;
}

QVariant wennNicht(int v, int nichts)
{
    return v == nichts ? QVariant() : QVariant(v);
}

// The names must stand in the same order as the pointers in spalten(), because binden pairs the
// two lists by index alone. Two names swapped here would put values into the wrong columns without
// an error.
Satz::Positionen Satz::positionen(const Query& q)
{
    static const QString namen[] = {
        QStringLiteral("BNR"), QStringLiteral("ONRSOLL"), QStringLiteral("ONRHABEN"), QStringLiteral("KSOLL"),
        QStringLiteral("KHABEN"), QStringLiteral("ARTSOLL"), QStringLiteral("ARTHABEN"), QStringLiteral("DATUM"),
        QStringLiteral("WDATUM"), QStringLiteral("BETRAG"), QStringLiteral("MWST"), QStringLiteral("TEXT"),
        QStringLiteral("BELEGNR"), QStringLiteral("KAUSZUGNR"), QStringLiteral("KAUSZUGBLATT"), QStringLiteral("OPNR"),
        QStringLiteral("OPBETRAG"), QStringLiteral("SPLITNR"), QStringLiteral("ARTOP"), QStringLiteral("KNROP"),
        QStringLiteral("MWSTOP"), QStringLiteral("LBNR"), QStringLiteral("LASTBANK"), QStringLiteral("LASTERZEUGT"),
        QStringLiteral("MAHNSTUFE"), QStringLiteral("ZZDATUM"), QStringLiteral("BANKNRSOLL"), QStringLiteral("BANKNRHABEN"),
        QStringLiteral("BRENNSTMENGE"), QStringLiteral("NICHTUMLEGEN"), QStringLiteral("GN"), QStringLiteral("SEVKNR")};
    // Checks the number of names, not their order.
    static_assert(std::size(namen) == std::tuple_size_v<Positionen>);
    Positionen p;
    for (size_t i = 0; i < std::size(namen); ++i)
        p[i] = q.parameterIndex(namen[i]);
    return p;
}

void Satz::binden(Query& q, const Positionen& positionen) const
{
    // Every posting binds all columns: by the numbers looked up when the insert was made.
    const auto werte = spalten();
    for (size_t i = 0; i < werte.size(); ++i)
        q.bindAt(positionen[i], *werte[i]);
}

// The pointers lead into this Satz and are valid only while it lives. An index here is also the
// bit number in leereSpalten().
std::array<const QVariant*, 32> Satz::spalten() const
{
    return {&BNR,      &ONRSOLL,   &ONRHABEN,     &KSOLL,     &KHABEN,      &ARTSOLL,
            &ARTHABEN, &DATUM,     &WDATUM,       &BETRAG,    &MWST,        &TEXT,
            &BELEGNR,  &KAUSZUGNR, &KAUSZUGBLATT, &OPNR,      &OPBETRAG,    &SPLITNR,
            &ARTOP,    &KNROP,     &MWSTOP,       &LBNR,      &LASTBANK,    &LASTERZEUGT,
            &MAHNSTUFE, &ZZDATUM,  &BANKNRSOLL,   &BANKNRHABEN, &BRENNSTMENGE, &NICHTUMLEGEN,
            &GN,       &SEVKNR};
}

// Bit i stands for column i of spalten(): a row without BNR sets bit 0 (1), one without WDATUM
// sets bit 8 (256). The 32 columns fill the quint32 exactly, so a further column needs a wider
// mask.
quint32 Satz::leereSpalten() const
{
    const auto werte = spalten();
    quint32 maske = 0;
    for (size_t i = 0; i < werte.size(); ++i) {
        const QVariant& v = *werte[i];
        // A variant that holds an invalid QDate is not null in itself, so dates left unset need
        // their own test.
        const bool leer = v.isNull() || (v.typeId() == QMetaType::QDate && !v.toDate().isValid());
        if (leer)
            maske |= quint32(1) << i;
    }
    return maske;
}

// Keys are upper case whatever the query's spelling, so look-ups must use upper-case names.
QVariantMap alsMap(const Query& q)
{
    QVariantMap m;
    for (int i = 0; i < q.columnCount(); ++i)
        m.insert(q.columnName(i).toUpper(), q.value(i));
    return m;
}

QVariantMap zeileLesen(Database& db, int BNR)
{
    Query q(db, QStringLiteral("select  * from BUCHUNG where BNR=:IBNR"));
    q.bind(QStringLiteral("IBNR"), BNR);
    q.exec();
    return q.next() ? alsMap(q) : QVariantMap();
}

// The reference holds only until the next call, since erasing or appending can move the elements.
// Eviction goes by age of creation, not by use: with eight patterns held, a ninth drops inserts[0]
// even if it was used last.
Statements::Insert& Statements::insert(const Satz& s)
{
    const quint32 maske = s.leereSpalten();
    for (Insert& i : inserts)
        if (i.maske == maske)
            return i;
    // A routine that meets ever new patterns keeps the latest few.
    if (inserts.size() >= 8)
        inserts.erase(inserts.begin());
    auto q = std::make_unique<Query>(db, kInsertBuchung);
    const Satz::Positionen positionen = Satz::positionen(*q);
    inserts.push_back({maske, std::move(q), positionen});
    return inserts.back();
}

// The queries are built from the member db, so db must stay declared before them in the struct.
Statements::Statements(Database& datenbank)
    : db(datenbank)
    , neueBnr(db, QStringLiteral("select next value for BUCHUNG_BNR_GEN from RDB$DATABASE"))
    , splitAnlegen(db, QStringLiteral("insert into splitbuch (BNR, BETRAG, OPBETRAG) values (:BNR, :BETRAG, :OPBETRAG)"))
    , opMindern(db, QStringLiteral("update buchung set OPBetrag=OPBetrag -:RB\nwhere BNR=:OPNR"))
    , opSplitMindern(db, QStringLiteral("update splitbuch set OPBetrag=OPBetrag - :RB\nwhere BNR=:OPNR"))
    , artMwst(db, QStringLiteral("select MWSTSATZ, ISLASTSCHR, ISGEWERBLICH, GKONTO from SOLLBUCH_GET_ART_MWST(:IONR, :IKNR)"))
    , opMwst(db, QStringLiteral("select MWST from buchung where BNR=:IBNR"))
    , heizung(db, QStringLiteral("select HeizExtern,HeizEinh,BHEIZ,IHEIZEXT, IHEIZK from objekte,konten\n"
                                 "where objekte.onr=:IONR\nand objekte.onr=konten.onr and konten.knr=:IKNR1"))
    , nwgAnlegen(db, QStringLiteral("insert into BUCHHK_NWG (BNR, ONR, KNR) values (:BNR, :ONR, :KNR)"))
{
}

}

Buchungsroutinen::Buchungsroutinen(Database& db, TVars& vars)
    : m_db(db)
    , m_vars(vars)
    , m_q(std::make_unique<Statements>(db))
{
}

// Defined here because the header only forward-declares Statements, and unique_ptr needs the
// complete type to destroy it.
Buchungsroutinen::~Buchungsroutinen() = default;

// A stored 0.19 comes back as 19.0. Slots outside 1 to 8 give 0, which covers the -1 that artMwst
// leaves when no rate was found.
double Buchungsroutinen::satz(int slot) const
{
    // Rates of the settings row are fractions; bookings keep percent.
    if (slot < 1 || slot > 8)
        return 0.0;
    return Money::Round2(m_vars.MwStSatz[size_t(slot)] * 100.0);
}

QString Buchungsroutinen::betragText(double betrag) const
{
    return QStringLiteral("Betrag: ") + formatFloat(QStringLiteral("#,##0.00 "), betrag) + m_vars.Geldsymbol;
}

ArtMwst Buchungsroutinen::artMwst(int ONR, int KNR)
{
    Query& q = m_q->artMwst;
    q.bind(QStringLiteral("IONR"), ONR);
    q.bind(QStringLiteral("IKNR"), KNR);
    q.exec();
    ArtMwst a;
    if (q.next()) {
        a.MwstSatz = q.isNull(0) ? -1 : q.value(0).toInt();
        a.IsLastschr = q.value(1).toString().trimmed();
        a.IsGewerblich = q.value(2).toString().trimmed();
        a.GKonto = q.isNull(3) ? -1 : q.value(3).toInt();
    }
    q.close();
    return a;
}

// An account above 99999 decides first, the debit side before the credit side, even when an open
// item is given. Otherwise the rate is copied from the row whose BNR is OPNR; with no such item or
// row it is 0.
double Buchungsroutinen::mwstErmitteln(const Buchungszeile& z)
{
    if (z.KSoll > 99999 || z.KHaben > 99999) {
        // The rate of the tenant or owner named on either side.
        const int konto = z.KSoll > 99999 ? z.KSoll : z.KHaben;
        return satz(artMwst(z.ONR, konto).MwstSatz);
    }
    if (z.OPNR < 1)
        return 0.0;
    Query& q = m_q->opMwst;
    q.bind(QStringLiteral("IBNR"), z.OPNR);
    q.exec();
    const double mwst = q.next() ? q.value(0).toDouble() : 0.0;
    q.close();
    return mwst;
}

std::optional<Heizung> Buchungsroutinen::heizungLesen(int ONR, int KNR)
{
    Query& q = m_q->heizung;
    q.bind(QStringLiteral("IONR"), ONR);
    q.bind(QStringLiteral("IKNR1"), KNR);
    q.exec();
    std::optional<Heizung> h;
    if (q.next())
        h = Heizung::aus(q);
    q.close();
    return h;
}

// Reads by position, so both queries that feed it must keep the same column order. The marks
// exclude each other: HeizExtern "N" with BHEIZ "J" is a fuel account even if IHEIZK is 5, and
// only without BHEIZ "J" does that 5 make it a user-change fee.
Heizung Heizung::aus(const Query& q)
{
    const QString extern_ = q.value(0).toString().trimmed();
    const bool bheiz = q.value(2).toString().trimmed() == QLatin1String("J");
    Heizung h;
    h.Einheit = q.value(1).toString().trimmed();
    h.Brennstoff = (extern_ == QLatin1String("N") && bheiz)
                   || (extern_ == QLatin1String("J") && !q.isNull(3) && q.value(3).toInt() == 10);
    h.Nutzerwechsel = !h.Brennstoff && extern_ == QLatin1String("N") && !bheiz && !q.isNull(4) && q.value(4).toInt() == 5;
    return h;
}

int Buchungsroutinen::wohnungAuswahltyp()
{
    // The program's current house decides which personal accounts are offered.
    return AktObjektArt != 0 && AktObjektArt != 2 ? 8 : 7;
}

// Uses the sequence that the insert falls back on, so numbers from both ways cannot collide. A
// rollback does not give a drawn number back.
int Buchungsroutinen::neueBnr()
{
    Query& q = m_q->neueBnr;
    q.exec();
    q.next();
    const int bnr = q.value(0).toInt();
    q.close();
    return bnr;
}

// The returning row is readable right after exec, without next(). Each call replaces the
// remembered BNR and VAT, so gespeicherteMwst knows just the latest row.
int Buchungsroutinen::schreiben(const Satz& s)
{
    Statements::Insert& insert = m_q->insert(s);
    Query& q = *insert.query;
    s.binden(q, insert.positionen);
    q.exec();
    const int bnr = q.value(0).toInt();
    m_geschrieben = {bnr, q.isNull(1) ? std::nullopt : std::optional<double>(q.value(1).toDouble())};
    return bnr;
}

// The test for BNR > 0 keeps a cancelled posting's -1 from matching the initial -1.
std::optional<double> Buchungsroutinen::gespeicherteMwst(int BNR) const
{
    return BNR > 0 && m_geschrieben.first == BNR ? m_geschrieben.second : std::nullopt;
}

void Buchungsroutinen::splitAnlegen(int BNR, double betrag, double opBetrag)
{
    Query& q = m_q->splitAnlegen;
    q.bind(QStringLiteral("BNR"), BNR);
    q.bind(QStringLiteral("BETRAG"), Money::Round2(betrag));
    q.bind(QStringLiteral("OPBETRAG"), Money::Round2(opBetrag));
    q.exec();
}

// The order matters: ask, lower the paid item, write the row, then hand numbers back and link the
// unit. z and split change only after the insert succeeded, so an exception leaves the caller's
// values as they were.
int Buchungsroutinen::InsertBuchung(Buchungszeile& z, SplitZustand* split)
{
    SplitZustand ohneSplit;
    SplitZustand& sp = split ? *split : ohneSplit;
    const QString text = z.Text.trimmed().left(70);
    const double mwst = z.Mwst == -1.0 ? mwstErmitteln(z) : z.Mwst;

    // Heating: a fuel account asks for the quantity, a user-change fee for the unit
    // that bears it (after the row is written).
    double brennstoff = 0.0;
    bool nutzerwechsel = false;
    // If both sides are class 1, only the debit account is looked up.
    if (z.KlasseSoll == 1 || z.KlasseHaben == 1) {
        if (const auto h = heizungLesen(z.ONR, z.KlasseSoll == 1 ? z.KSoll : z.KHaben)) {
            const auto& frage = Brennstoffmenge ? Brennstoffmenge : brennstoffmengeStandard().funktion();
            if (h->Brennstoff && !frage)
                brennstoffmengeStandard().verfuegbar(); // notes the skipped question
            if (h->Brennstoff && frage) {
                const auto menge = frage(h->Einheit, betragText(z.Betrag), std::nullopt);
                // Nothing has been written yet, so the caller can drop the posting without undoing
                // anything.
                if (!menge)
                    return -1;
                brennstoff = *menge;
            }
            nutzerwechsel = h->Nutzerwechsel;
        }
    }

    const bool zahlung = z.Art == 5 || z.Art == 6;
    const bool neuerPosten = z.Art == 7 || z.Art == 4;
    const double betrag = Money::Round2(z.Betrag);

    if (zahlung && z.OPNR != -1) {
        // The statements subtract rb, so its sign follows the item's. A creditor item open with
        // 100 and paid with 40 (debit class 71) gets rb 40 and leaves 60. A tenant's credit open
        // with -500 and paid out with 200 (debit class 60) gets rb -200 and leaves -300.
        const double rb = z.KlasseSoll == 71 || zwischen(z.KlasseHaben, 60, 64) ? betrag : -betrag;
        Query& q = sp.SplitStatus == 1 ? m_q->opSplitMindern : m_q->opMindern;
        q.bind(QStringLiteral("RB"), rb);
        q.bind(QStringLiteral("OPNR"), z.OPNR);
        q.exec();
    }

    Satz s;
    s.ONRSOLL = z.KlasseSoll == 71 || z.KSoll == 98000 || z.KSoll == 99990 ? 0 : z.ONR;
    s.ONRHABEN = z.KlasseHaben == 71 || z.KHaben == 98000 || z.KHaben == 99990 ? 0 : z.ONR;
    s.KSOLL = z.KSoll;
    s.KHABEN = z.KHaben;
    s.DATUM = z.Datum;
    s.WDATUM = z.WDatum;
    s.BETRAG = betrag;
    s.MWST = Money::Round2(mwst);
    s.NICHTUMLEGEN = z.NichtUmlegen ? QStringLiteral("J") : QStringLiteral("N");
    // A payment carries OPNR but leaves OPBETRAG NULL, and BuchungLoeschen tells payments from
    // open items by exactly that.
    if (zahlung) {
        s.OPNR = wennNicht(z.OPNR, -1);
        if (z.ArtOP >= 0)
            s.ARTOP = z.ArtOP;
        if (z.KnrOP >= 0)
            s.KNROP = z.KnrOP;
        if (z.MwstOP >= 0)
            s.MWSTOP = Money::Round2(z.MwstOP);
    }
    s.BANKNRSOLL = wennNicht(z.BankNrSoll, -1);
    s.BANKNRHABEN = wennNicht(z.BankNrHaben, -1);
    s.TEXT = text;
    s.LBNR = wennNicht(z.LBNR, -1);
    s.BELEGNR = wennNicht(z.BelegNr, 0);
    if (KAuszugNrAktiv) {
        s.KAUSZUGNR = wennNicht(z.KAuszugNr, -1);
        s.KAUSZUGBLATT = wennNicht(z.KAuszugBlatt, -1);
    }
    s.BRENNSTMENGE = brennstoff;
    s.GN = z.GN;

    // With SplitStatus 2 this stays the number that the caller carries over from the first row of
    // the split.
    int opnr = z.OPNR;
    int naechsterStatus = sp.SplitStatus;
    if (neuerPosten) {
        // Example of a split in two rows: with status 1 the first draws 500 and writes SPLITBUCH
        // 500 and a row with BNR, OPNR and SPLITNR 500. The second comes with status 2 and OPNR
        // 500, gets a BNR of its own from the insert and keeps OPNR and SPLITNR 500.
        if (sp.SplitStatus == 0 || sp.SplitStatus == 1) {
            const int bnr = neueBnr();
            s.BNR = bnr;
            opnr = bnr;
            if (sp.SplitStatus == 1) {
                splitAnlegen(bnr, sp.VZBetraege[0], sp.VZBetraege[0]);
                naechsterStatus = 2;
            }
        }
        if (sp.SplitStatus > 0)
            s.SPLITNR = opnr;
        s.OPNR = opnr;
        // The signs must mirror those of the payment above: what is owed by a tenant or to a
        // creditor is positive, the reverse negative.
        if (z.KlasseSoll == 71 || zwischen(z.KlasseHaben, 60, 64))
            s.OPBETRAG = -betrag;
        else if (z.KlasseHaben == 71 || zwischen(z.KlasseSoll, 60, 64))
            s.OPBETRAG = betrag;
        s.LASTBANK = wennNicht(z.LastBank, -1);
    }

    const int bnr = schreiben(s);
    if (neuerPosten) {
        z.OPNR = opnr;
        sp.SplitStatus = naechsterStatus;
    }

    // The link needs the new BNR, so it is asked for after the insert. Cancelling here just leaves
    // the row without a unit, and the posting still counts as written.
    if (nutzerwechsel && WohnungWaehlen) {
        if (const auto knr = WohnungWaehlen(z.ONR, wohnungAuswahltyp(), kTitelNutzerwechsel, -1)) {
            Query& q = m_q->nwgAnlegen;
            q.bind(QStringLiteral("BNR"), bnr);
            q.bind(QStringLiteral("ONR"), z.ONR);
            q.bind(QStringLiteral("KNR"), *knr);
            q.exec();
        }
    }
    return bnr;
}

// A function-local static gives all instances the same hook and creates it on first use, whatever
// the start-up order.
Buchungsroutinen::Brennstofffrage& Buchungsroutinen::brennstoffmengeStandard()
{
    static Brennstofffrage frage("brennstoffmenge");
    return frage;
}

bool Buchungsroutinen::HeizungPruefenGeaendert(int ONR, int BNR, double& Brennstoffmenge_)
{
    const QVariantMap b = zeileLesen(m_db, BNR);
    // Set before any early return, so the caller gets the stored quantity back even when no
    // question is asked; a missing row gives 0.
    Brennstoffmenge_ = b.value(QStringLiteral("BRENNSTMENGE")).toDouble();
    if (b.isEmpty() || (b.value(QStringLiteral("ARTSOLL")).toInt() != 1 && b.value(QStringLiteral("ARTHABEN")).toInt() != 1))
        return true;
    // Both accounts are searched at once but only the first hit is read, so the where clause
    // already drops accounts that raise no question.
    Query q(m_db, QStringLiteral("select HeizExtern,HeizEinh,BHEIZ,IHEIZEXT,IHEIZK from objekte,konten\n"
                                 "where objekte.onr=:IONR\n"
                                 "and objekte.onr=konten.onr and (konten.knr=:IKNR1 or konten.knr=:IKNR2)\n"
                                 "and (((HeizExtern= 'N') and ((BHEIZ='J') or (IHEIZK=5))) or ((HeizExtern='J') and "
                                 "(IHEIZEXT=10)))"));
    q.bind(QStringLiteral("IONR"), ONR);
    q.bind(QStringLiteral("IKNR1"), b.value(QStringLiteral("KSOLL")));
    q.bind(QStringLiteral("IKNR2"), b.value(QStringLiteral("KHABEN")));
    q.exec();
    if (!q.next())
        return true;
    const Heizung h = Heizung::aus(q);
    q.close();
    if (h.Brennstoff) {
        const auto& frage = Brennstoffmenge ? Brennstoffmenge : brennstoffmengeStandard().funktion();
        if (!frage) {
            brennstoffmengeStandard().verfuegbar(); // notes the skipped question
            return true;
        }
        const auto menge = frage(h.Einheit, betragText(b.value(QStringLiteral("BETRAG")).toDouble()), Brennstoffmenge_);
        if (!menge)
            return false;
        Brennstoffmenge_ = *menge;
        return true;
    }
    if (!h.Nutzerwechsel || !WohnungWaehlen)
        return true;
    // An invalid result means that no unit is linked yet; it decides both the preset and whether
    // to update or insert below.
    const QVariant bisher = m_db.scalar(QStringLiteral("select KNR from BUCHHK_NWG where BNR=:BNR"), {{QStringLiteral("BNR"), BNR}});
    const auto knr = WohnungWaehlen(ONR, wohnungAuswahltyp(), kTitelNutzerwechsel, bisher.isValid() ? bisher.toInt() : -1);
    if (!knr)
        return false;
    const SqlParams p{{QStringLiteral("BNR"), BNR}, {QStringLiteral("ONR"), ONR}, {QStringLiteral("KNR"), *knr}};
    if (bisher.isValid())
        m_db.execute(QStringLiteral("update BUCHHK_NWG set ONR=:ONR, KNR=:KNR where BNR=:BNR"), p);
    else
        m_db.execute(QStringLiteral("insert into BUCHHK_NWG (BNR, ONR, KNR) values (:BNR, :ONR, :KNR)"), p);
    return true;
}

}
