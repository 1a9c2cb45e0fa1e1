/*
 * Loads a stored posting into BuchenZustand for editing and writes the changed entry back. laden
 * keeps the row as read in m_satz, refuses kinds that may not be changed, and works out what has
 * already been paid; the helpers it calls fill the amounts per payment kind. speichern relies on
 * that result, so laden must have accepted the same posting first. It runs one of four paths
 * inside a single unit of work: two update the row in place, two delete it and post it again. The
 * posting number can therefore change, and speichern returns the current one.
 */
#include "accounting/BuchungAendern.h"
#include "accounting/BuchenZustand.h"
#include "accounting/Buchungsroutinen.h"
#include "accounting/Buchungswerte.h"
#include "accounting/OffenePosten.h"
#include "core/DisplayFormat.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"

#include <cmath>

namespace domv {

namespace {

// Both ends belong to the range: in(x, 60, 64) accepts 60 as well as 64.
bool in(int x, int von, int bis)
{
    return x >= von && x <= bis;
}

// Keeps a NULL column apart from a stored 0. The difference counts: an ARTOP of 0 marks a payment
// split into parts, and the mere presence of LBNR or SEVKNR ends the load.
std::optional<int> ganz(const Query& q, const char* spalte)
{
    const QVariant v = q.value(QString::fromLatin1(spalte));
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

// The way back from ganz: an empty optional becomes an invalid QVariant instead of a 0, so a
// column that had no value does not gain one.
QVariant oderNull(const std::optional<int>& v)
{
    return v ? QVariant(*v) : QVariant();
}

// In BuchenZustand a side without a bank holds -1, while the row holds no value. laden turns the
// missing value into -1 and this turns it back when the row is written.
QVariant bankOderNull(int bank)
{
    return bank == -1 ? QVariant() : QVariant(bank);
}

const QString kHinweisGebucht =
    QStringLiteral("Hinweis: Diese Sollstellung wurde bereits gebucht. Konto und Betrag kann nicht mehr geändert werden.");
const QString kHinweisTeilSoll = QStringLiteral(
    "Hinweis: Dieser Sollstellung wurde bereits zum Teil gebucht. OP-Betrag kann unter Sollstellungen buchen gelöscht werden.");
const QString kHinweisTeil =
    QStringLiteral("Hinweis: Dieser Sollstellung wurde bereits zum Teil gebucht. OP-Betrag kann geändert werden.");

}

BuchungAendern::BuchungAendern(Database& db, TVars& vars, Buchungsroutinen& r, OffenePosten& op, BuchenZustand& z,
                               Buchungswerte& w)
    : m_db(db)
    , m_vars(vars)
    , m_r(r)
    , m_op(op)
    , Z(z)
    , W(w)
{
}

// Money going out has class 1 or 71 in debit against the bank (20) in credit; money coming in has
// the bank in debit against 19 or 60 to 64. The sides matter: debit 71 with credit 20 is a bank
// posting, debit 20 with credit 71 is not.
bool BuchungAendern::IstBankBuchung(int artSoll, int artHaben)
{
    return (artHaben == 20 && (artSoll == 1 || artSoll == 71)) || (artSoll == 20 && (artHaben == 19 || in(artHaben, 60, 64)));
}

std::optional<Aenderungssatz> BuchungAendern::lesen(int bnr)
{
    // Returns nullopt when the number has no row. The columns read through ganz, and OPBETRAG,
    // stay optional because their absence has a meaning; a NULL in the others reads as 0, an empty
    // text or an invalid date.
    Query q(m_db, QStringLiteral("select * from BUCHUNG where BNR=:IBNR"));
    q.bind(QStringLiteral("IBNR"), bnr);
    q.exec();
    if (!q.next())
        return std::nullopt;
    Aenderungssatz s;
    s.BNR = bnr;
    s.LBNR = ganz(q, "LBNR");
    s.SEVKNR = ganz(q, "SEVKNR");
    s.OPNR = ganz(q, "OPNR");
    s.SPLITNR = ganz(q, "SPLITNR");
    s.ARTOP = ganz(q, "ARTOP");
    s.BANKNRSOLL = ganz(q, "BANKNRSOLL");
    s.BANKNRHABEN = ganz(q, "BANKNRHABEN");
    s.LASTBANK = ganz(q, "LASTBANK");
    s.BELEGNR = ganz(q, "BELEGNR");
    s.KAUSZUGNR = ganz(q, "KAUSZUGNR");
    s.KAUSZUGBLATT = ganz(q, "KAUSZUGBLATT");
    if (const QVariant v = q.value(QStringLiteral("OPBETRAG")); !v.isNull())
        s.OPBETRAG = v.toDouble();
    s.KSOLL = q.value(QStringLiteral("KSOLL")).toInt();
    s.KHABEN = q.value(QStringLiteral("KHABEN")).toInt();
    s.ARTSOLL = q.value(QStringLiteral("ARTSOLL")).toInt();
    s.ARTHABEN = q.value(QStringLiteral("ARTHABEN")).toInt();
    s.ONRSOLL = q.value(QStringLiteral("ONRSOLL")).toInt();
    s.ONRHABEN = q.value(QStringLiteral("ONRHABEN")).toInt();
    s.KNROP = q.value(QStringLiteral("KNROP")).toInt();
    s.GN = q.value(QStringLiteral("GN")).toInt();
    s.BETRAG = q.value(QStringLiteral("BETRAG")).toDouble();
    s.MWST = q.value(QStringLiteral("MWST")).toDouble();
    s.DATUM = q.value(QStringLiteral("DATUM")).toDate();
    s.WDATUM = q.value(QStringLiteral("WDATUM")).toDate();
    s.TEXT = q.value(QStringLiteral("TEXT")).toString();
    // Trimmed so that a padded value still matches; NULL and everything other than "J" read as
    // false.
    s.NICHTUMLEGEN = q.value(QStringLiteral("NICHTUMLEGEN")).toString().trimmed() == QLatin1String("J");
    return s;
}

// The checks run from general to special, and the refusals before "The entry as the row has it"
// return with the accounts and the house in Z untouched. The refusal of an overpayment comes from
// zahlungEinrichten, when Z already holds the row's values.
BuchungAendern::Ansicht BuchungAendern::laden(int bnr)
{
    // Set before the row is read, so change mode is on even when the posting is then refused.
    Z.Aenderungsmodus = true;
    Z.AendernBNR = bnr;
    m_hinweis = false;
    // Nothing of the previous load decides this one.
    BezahltSumme = 0.0;
    BezahltJeArt.fill(0.0);
    Ansicht a;
    const auto gelesen = lesen(bnr);
    if (!gelesen) {
        a.meldung = Z.OnlineModus
                        ? QStringLiteral("Diese Buchung kann nicht bearbeitet werden, da sie in der Buchhaltung gelöscht wurde.")
                        : m_vars.MsgListeLeer;
        return a;
    }
    const Aenderungssatz& s = *gelesen;
    // This copy is the "before" state: the save paths compare the entry with it to see which
    // account or VAT rate has changed.
    m_satz = s;
    a.satz = s;
    if (s.LBNR) {
        a.ergebnis = Ergebnis::Sammler;
        return a;
    }
    if (s.KSOLL == 98000 || s.KHABEN == 98000) {
        a.meldung = QStringLiteral(
            "Anfangsbestand/Saldovortrag darf nicht geändert werden. Sie können einen anderen Betrag für den "
            "Anfangsbestand/Saldovortrag unter Register Verwaltung - Konten -Anfangsbestand(EB-Wert) eingeben.");
        return a;
    }
    if (s.SEVKNR) {
        a.meldung = QStringLiteral("Diese Buchung gehört zum Buchungskreis \"Sondereigentumsverwaltung\". Sie können die Buchung "
                                   "unter Register Verwaltung - Weitere Funktionen -Sondereigentumsverwaltung ändern.");
        return a;
    }
    const bool soll = s.sollstellung();
    // Must come before the next test. An item with BETRAG 100 and OPBETRAG -100 also has differing
    // amounts and would otherwise be taken as partly paid, with 100 - (-100) = 200 paid.
    if (soll && *s.OPBETRAG != s.BETRAG && *s.OPBETRAG == -s.BETRAG) {
        a.meldung = QStringLiteral("Dieser OP kann nicht geändert werden. Löschen Sie den OP und geben Sie diesen neu ein.");
        return a;
    }
    // OPBETRAG is what is still open, so a difference from BETRAG means that something was paid:
    // 500 with 200 open has 300 paid. Such an item skips the refusals of the other branch and is
    // opened with its amount and accounts locked.
    if (soll && *s.OPBETRAG != s.BETRAG) {
        // Partly or fully paid: accepted as it is.
        a.hinweis = true;
        a.wertDatumKnopf = true;
        a.kauszugVersteckt = true;
    } else {
        if (s.verrechnung()) {
            a.meldung = QStringLiteral("Diese Buchung ist eine Verrechnung und kann nicht geändert werden. Wenn Sie die Verrechnung "
                                       "rückgängig machen möchten, dann löschen Sie die dazugehörige Sollstellung.");
            return a;
        }
        if (in(s.ARTSOLL, 10, 19) && in(s.ARTHABEN, 60, 64)) {
            a.meldung = QStringLiteral("Diese Buchung kann nicht geändert werden. Löschen Sie die Buchung und geben Sie diese neu ein.");
            return a;
        }
        // For a supplier payment, rows with the same OPNR and an OPBETRAG are the parts of the
        // invoice it pays. One such row can be changed here; from two on the payment covers
        // several accounts and is refused.
        if (s.ARTSOLL == 71 && s.ARTHABEN == 20 && s.OPNR
            && m_db.scalar(QStringLiteral("select count(*) from BUCHUNG where OPNR=:OPNR and OPBETRAG is not null"),
                           {{QStringLiteral("OPNR"), *s.OPNR}})
                       .toInt()
                   > 1) {
            a.meldung = QStringLiteral("Diese Buchung kann nicht geändert werden, da sie Teil einer Splitbuchung ist. Löschen Sie "
                                       "die Buchung und geben Sie diese neu ein.");
            return a;
        }
    }

    // The entry as the row has it.
    a.ergebnis = Ergebnis::Bearbeiten;
    a.gruppe = QStringLiteral("Buchung ändern:");
    // A side can have house 0, as pfadB2 writes it for classes 30 and 71; the house then comes
    // from the other side.
    a.haus = s.ONRSOLL != 0 ? s.ONRSOLL : s.ONRHABEN;
    Z.AktHausNr = a.haus;
    Z.BuchDatum = s.DATUM;
    Z.WertDatum = s.WDATUM;
    Z.KontoSoll = s.KSOLL;
    Z.KontoHaben = s.KHABEN;
    Z.KlasseSoll = s.ARTSOLL;
    Z.KlasseHaben = s.ARTHABEN;
    Z.BankNrSoll = s.BANKNRSOLL.value_or(-1);
    Z.BankNrHaben = s.BANKNRHABEN.value_or(-1);
    a.bankBuchung = IstBankBuchung(s.ARTSOLL, s.ARTHABEN);
    // The side of class 20 supplies the bank and its ledger account, the class opposite gives the
    // direction: debit 71 against credit 20 is an expense, so einnahme becomes false.
    if (a.bankBuchung) {
        if (s.ARTHABEN == 20) {
            Z.AktBankNr = Z.BankNrHaben;
            Z.BankKontoNr = s.KHABEN;
            a.einnahme = !(s.ARTSOLL == 1 || s.ARTSOLL == 71);
        } else {
            Z.AktBankNr = Z.BankNrSoll;
            Z.BankKontoNr = s.KSOLL;
            a.einnahme = !(s.ARTHABEN == 1 || s.ARTHABEN == 71);
        }
    }

    // The order matters and is the same as in speichern: a split item first, then a payment, then
    // everything else. kSplitBezahlt is only the starting value; splitEinrichten changes it to
    // kSplitOffen for a debtor's item that is not fully paid.
    if (s.splitSollstellung()) {
        AendernArt = kSplitBezahlt;
        a.hinweis = true;
        splitEinrichten(a);
    } else if (s.zahlung()) {
        a.gruppe = QStringLiteral("Zahlung ändern:");
        zahlungEinrichten(a);
        if (a.ergebnis == Ergebnis::Abgelehnt)
            return a;
    } else {
        if (soll) {
            // An item with 500 and 200 open becomes kSollOffen with 300 paid; with 0 open it
            // becomes kSollBezahlt with 500 paid. An untouched item is kSollOffen too, but with 0
            // paid, and so gets no hint.
            AendernArt = *s.OPBETRAG != 0.0 ? kSollOffen : kSollBezahlt;
            BezahltSumme = Money::Round2(s.BETRAG - *s.OPBETRAG);
        }
        a.fragezeichen = false;
        a.waehrung = true;
        a.betragSchreibbar = !Z.OnlineModus;
    }

    if (s.OPBETRAG)
        a.gruppe = QStringLiteral("Sollstellung ändern:");
    // Taken before the flag is narrowed below, so a split item without payments still shows its
    // open amount.
    a.opLabels = a.hinweis;
    if (a.hinweis) {
        a.kontoKnoepfe = false;
        a.betragSchreibbar = false;
        a.hinweisText = AendernArt == kSollBezahlt || AendernArt == kSplitBezahlt ? kHinweisGebucht
                        : AendernArt == kSollOffen                                ? kHinweisTeilSoll
                                                                                  : kHinweisTeil;
        // Up to here the flag meant "accounts and amount are locked"; from here it means
        // "something has been paid". An unpaid split item keeps the locks but loses the hint, and
        // speichern then sends it to pfadB3 instead of pfadA.
        a.hinweis = BezahltSumme != 0.0;
    }
    // The row of a split item holds just one of its parts, so the labels need the sum over all
    // parts.
    labelsSetzen(a, a.anderSplit || s.splitSollstellung() ? a.zahlungGesamt : s.BETRAG);
    m_hinweis = a.hinweis;
    return a;
}

void BuchungAendern::labelsSetzen(Ansicht& a, double betrag) const
{
    const QString geld = m_vars.Geldsymbol;
    // Open is total less paid: with 500 and 300 paid the first label shows 200, the second 500 and
    // 300.
    a.opBetragText = QStringLiteral("OP-Betrag: ") + formatFloat(QStringLiteral("#,##0.00 "), betrag - BezahltSumme) + geld;
    a.bezahltText = QStringLiteral("Soll: ") + formatFloat(QStringLiteral("#,##0.00 "), betrag) + QStringLiteral("  Bezahlt: ")
                  + formatFloat(QStringLiteral("#,##0.00 "), BezahltSumme);
}

// Expects OPNR to be set. Sets BezahltSumme and zahlungGesamt for both kinds of split; only a
// debtor's item (debit class 60 to 64) also gets amounts per payment kind.
void BuchungAendern::splitEinrichten(Ansicht& a)
{
    const Aenderungssatz& s = m_satz;
    BezahltJeArt.fill(0.0);
    if (in(s.ARTSOLL, 60, 64)) {
        // A debtor's item over payment kinds.
        a.fragezeichen = true;
        a.waehrung = false;
        a.betragSchreibbar = false;
        m_vars.LoadVZArten(Z.AktHausNr, m_db);
        m_vars.CopyVZArrays(Z.KontoSoll);
        a.zahlungGesamt = m_op.LoadOPSplit(*s.OPNR, W.Split.VZBetraege);
        // Two copies with different jobs: OPTeilBetrag keeps the amounts as loaded, while
        // VZBetraege becomes the open amounts that can be edited. pfadA finds the change from the
        // distance between them.
        W.OPTeilBetrag = W.Split.VZBetraege;
        BezahltSumme = Money::Round2(OPZahlungenSummieren(m_db, *s.OPNR, BezahltJeArt));
        // The sums are doubles, so "fully paid" allows a difference of 0.001. Otherwise each slot
        // shows what is left: a part of 300 with 100 paid shows 200.
        if (std::abs(BezahltSumme - a.zahlungGesamt) <= 0.001) {
            AendernArt = kSplitBezahlt;
        } else {
            for (size_t k = 1; k <= 8; ++k)
                W.Split.VZBetraege[k] = Money::Round2(W.OPTeilBetrag[k] - BezahltJeArt[k]);
            AendernArt = kSplitOffen;
        }
        a.habenGesperrt = true;
        return;
    }
    // Another split (a supplier's invoice over several accounts): its paid sum is
    // read now, so that the save follows the item's real state.
    a.anderSplit = true;
    a.betragSchreibbar = true;
    // The parts carry the item's OPNR in their SPLITNR. Parts of 100 and 50 with 0 and 50 still
    // open give a total of 150, 50 open and so 100 paid.
    a.zahlungGesamt = m_db.scalar(QStringLiteral("select sum(BETRAG) from BUCHUNG where SPLITNR=:S and OPBETRAG is not null"),
                                  {{QStringLiteral("S"), *s.OPNR}})
                          .toDouble();
    const double offen = m_db.scalar(QStringLiteral("select sum(OPBETRAG) from BUCHUNG where SPLITNR=:S and OPBETRAG is not null"),
                                     {{QStringLiteral("S"), *s.OPNR}})
                             .toDouble();
    BezahltSumme = Money::Round2(a.zahlungGesamt - offen);
}

// Expects ARTOP and OPNR to be set. An ARTOP of 0 means the payment has its parts in BUCHZAHL;
// another value means it pays a single item. A supplier payment of a single item needs no parts,
// so its amount is edited directly and the method returns early.
void BuchungAendern::zahlungEinrichten(Ansicht& a)
{
    const Aenderungssatz& s = m_satz;
    const int artop = *s.ARTOP;
    const bool kreditor = Z.KlasseSoll == 71 || Z.KlasseHaben == 71;
    a.opGesamt = 0.0;
    a.zahlungGesamt = 0.0;
    if (kreditor && artop != 0) {
        a.fragezeichen = false;
        a.waehrung = true;
        a.betragSchreibbar = !Z.OnlineModus;
        return;
    }
    if (kreditor) {
        a.zahlungsModus = 2;
        a.opGesamt = m_op.LoadOPSplit(*s.OPNR, W.OPTeilBetrag);
        a.zahlungGesamt = ZahlungTeileLaden(m_db, s.BNR, W.Split.VZBetraege);
    } else {
        // The arrays are shared with the rest of the dialog. Slots this payment does not fill must
        // not keep amounts from an earlier posting.
        for (size_t k = 1; k <= 8; ++k) {
            W.Split.VZBetraege[k] = 0.0;
            W.OPTeilBetrag[k] = 0.0;
        }
        a.zahlungsModus = 1;
        // The payment kinds of the debtor's own side (an owner's are not a tenant's).
        const int schuldner = in(s.ARTHABEN, 60, 64) ? s.KHABEN : s.KSOLL;
        m_vars.LoadVZArten(Z.AktHausNr, m_db);
        m_vars.CopyVZArrays(schuldner);
        if (artop == 0) {
            a.opGesamt = m_op.LoadOPSplit(*s.OPNR, W.OPTeilBetrag);
            a.zahlungGesamt = ZahlungTeileLaden(m_db, s.BNR, W.Split.VZBetraege);
        } else {
            W.Split.VZBetraege[1] = s.BETRAG;
            a.zahlungGesamt = s.BETRAG;
            Query q(m_db, QStringLiteral("select OPBetrag, Betrag from buchung where BNR=:IBNR"));
            q.bind(QStringLiteral("IBNR"), *s.OPNR);
            q.exec();
            // Adds this payment back to find what was open before it: 200 open now and a payment
            // of 300 give 500. If the item is missing or its BETRAG is 0, the total stays 0 and
            // the check below refuses the payment.
            if (q.next() && q.value(1).toDouble() != 0.0) {
                a.opGesamt = Money::Round2(q.value(0).toDouble() + s.BETRAG);
                W.OPTeilBetrag[1] = a.opGesamt;
            }
            a.einzelArt = artop == 13 || artop == 19;
            W.OPTeilBNR[1] = s.BNR;
            if (!a.einzelArt) {
                W.OPTeilArt[1] = artop;
                W.OPTeilKonto[1] = s.KNROP;
            }
        }
        // Nothing was open before this payment, so there is no item amount to distribute. An item
        // standing at -300 after a payment of 300 gives -300 + 300 = 0 and ends here.
        if (a.opGesamt == 0.0) {
            a.ergebnis = Ergebnis::Abgelehnt;
            a.meldung = QStringLiteral("Überzahlungen können nicht nachträglich geändert werden. Löschen und neu buchen berichtigt "
                                       "die Überzahlung.");
            return;
        }
    }
    AendernArt = kZahlung;
    a.fragezeichen = true;
    a.waehrung = false;
    a.betragSchreibbar = false;
}

// While a partly paid split is edited, the two sums cover just the open parts, so the total moves
// by their difference: 500 with the open sum lowered from 200 to 150 becomes 450. In the other
// cases the parts make up the whole amount and their new sum is the total.
double BuchungAendern::betragNachZahlungsarten(double betrag, double summeVorher, double summeNachher) const
{
    if (AendernArt == kSplitOffen)
        return Money::Round2(betrag - (summeVorher - summeNachher));
    return summeNachher;
}

std::array<bool, 9> BuchungAendern::felderFrei(bool hinweisSichtbar) const
{
    std::array<bool, 9> frei{};
    // In a partly paid split a kind with nothing left open stays locked; its amount is already
    // paid. Otherwise the eight fields are free together or locked together, depending on the
    // hint. Index 0 is unused and stays false.
    for (size_t k = 1; k <= 8; ++k)
        frei[k] = AendernArt == kSplitOffen ? W.Split.VZBetraege[k] != 0.0 : !hinweisSichtbar;
    return frei;
}

// Reads the parts of one payment into slots 1 to 8 and returns their rounded sum. The order by NR
// is part of the rule, because a part without a slot of its own takes the one after its
// predecessor.
double BuchungAendern::ZahlungTeileLaden(Database& db, int bnr, std::array<double, 9>& betraege)
{
    for (size_t k = 1; k <= 8; ++k)
        betraege[k] = 0.0;
    Query q(db, QStringLiteral("select * from buchzahl where BNR=:BNR order by NR"));
    q.bind(QStringLiteral("BNR"), bnr);
    q.exec();
    int slot = 0;
    double summe = 0.0;
    while (q.next()) {
        const int artop = q.value(QStringLiteral("ARTOP")).toInt();
        const double betrag = q.value(QStringLiteral("BETRAG")).toDouble();
        // ARTOP 10 to 12 and 110 to 170 get their slot from the account number. Other parts count
        // on: a part with ARTOP 13 that follows slot 2 goes to slot 3.
        slot = in(artop, 10, 12) || in(artop, 110, 170) ? OffenePosten::ZahlungsartSlot(q.value(QStringLiteral("KNR")).toInt())
                                                          : slot + 1;
        summe += betrag;
        // A part beyond slot 8 has no field but is still in the sum, so the returned total can be
        // larger than the amounts in the array.
        if (slot <= 8)
            betraege[size_t(slot)] = betrag;
    }
    return Money::Round2(summe);
}

// Adds up what all payments of an item paid, per slot and in total. Payments are the rows with the
// item's OPNR and no OPBETRAG; the item's own rows have one and are left out.
double BuchungAendern::OPZahlungenSummieren(Database& db, int opnr, std::array<double, 9>& bezahlt)
{
    for (size_t k = 1; k <= 8; ++k)
        bezahlt[k] = 0.0;
    Query q(db, QStringLiteral("select buchzahl.*,buchung.banknrsoll,buchung.banknrhaben,buchung.opbetrag from buchzahl,buchung "
                               "where buchzahl.bnr in (select buchung.bnr from buchung where buchung.OPNR=:OPNR and "
                               "buchung.OPBETRAG IS NULL) and buchzahl.bnr=buchung.bnr order by buchzahl.NR"));
    q.bind(QStringLiteral("OPNR"), opnr);
    q.exec();
    int slot = 0;
    double summe = 0.0;
    while (q.next()) {
        const int artop = q.value(QStringLiteral("ARTOP")).toInt();
        const int knr = q.value(QStringLiteral("KNR")).toInt();
        // A part of a payment kind goes to the slot of its kind, also when its
        // class is not 10 to 12, so that each paid amount meets its open amount.
        const bool artKonto = in(knr, 60000, 60080) || in(knr, 60100, 60180);
        slot = in(artop, 10, 12) || artKonto ? OffenePosten::ZahlungsartSlot(knr) : slot + 1;
        double betrag = q.value(QStringLiteral("BETRAG")).toDouble();
        // A part that has an OPNR but no bank on either side is an offsetting, not a bank payment.
        // Its sign is turned before it counts, so -50 adds 50 to the paid amount.
        const bool verrechnung = !q.value(QStringLiteral("OPNR")).isNull() && q.value(QStringLiteral("OPBETRAG")).isNull()
                              && q.value(QStringLiteral("BANKNRSOLL")).isNull() && q.value(QStringLiteral("BANKNRHABEN")).isNull();
        if (verrechnung)
            betrag = -betrag;
        summe += betrag;
        // Added, not assigned, since several payments can pay the same kind: 100 and later 50 make
        // 150 paid in that slot.
        if (slot >= 1 && slot <= 8)
            bezahlt[size_t(slot)] = Money::Round2(bezahlt[size_t(slot)] + betrag);
    }
    return Money::Round2(summe);
}

// OPBETRAG picks the item's parts and leaves out payments. The result is ordered by credit account
// and is empty when the number has no parts.
QList<Splitteil> BuchungAendern::SplitTeileLaden(Database& db, int splitNr)
{
    QList<Splitteil> teile;
    Query q(db, QStringLiteral("select bnr,onrsoll, onrhaben, ksoll,khaben,artsoll,arthaben,datum,betrag,opbetrag,text,mwst,"
                               "belegnr from buchung where SPLITNR=:SPLITNR and OPBETRAG IS NOT NULL order by khaben"));
    q.bind(QStringLiteral("SPLITNR"), splitNr);
    q.exec();
    while (q.next()) {
        Splitteil t;
        t.BNR = q.value(QStringLiteral("BNR")).toInt();
        t.Haus = q.value(QStringLiteral("ONRSOLL")).toInt();
        t.Konto = q.value(QStringLiteral("KSOLL")).toInt();
        t.BelegNr = q.value(QStringLiteral("BELEGNR")).toInt();
        t.Text = q.value(QStringLiteral("TEXT")).toString();
        t.Mwst = q.value(QStringLiteral("MWST")).toDouble();
        t.Betrag = q.value(QStringLiteral("BETRAG")).toDouble();
        teile << t;
    }
    return teile;
}

// ---- Saving ----

std::optional<BuchungAendern::Pruefung> BuchungAendern::pruefen(const Eingabe& e)
{
    // A split passes without a text of its own; the other entries need one that is more than
    // blanks.
    if (e.text.trimmed().isEmpty() && !e.split)
        return Pruefung{QStringLiteral("Bitte geben Sie einen Buchungstext ein."), true};
    // The message depends on how an amount can be entered: typed into the field, or, where the
    // field is locked, by adding parts.
    if (e.betrag == 0.0)
        return Pruefung{e.betragFrei ? QStringLiteral("Bitte geben Sie einen Buchungsbetrag ein.")
                                     : QStringLiteral("Bitte fügen Sie eine Splitbuchung hinzu."),
                        false};
    return std::nullopt;
}

// Payments carry the VAT rate of the item they pay in MWSTOP, so a changed rate must reach them as
// well. The new rate is compared with the loaded one: 19 to 7 is passed on, a difference below
// 0.001 is not.
void BuchungAendern::mwstFolgen(double neu)
{
    const Aenderungssatz& s = m_satz;
    if (std::abs(neu - s.MWST) < 0.001 || !s.OPNR)
        return;
    const SqlParams p{{QStringLiteral("M"), neu}, {QStringLiteral("OPNR"), *s.OPNR}};
    // Payments of an unsplit item hold the rate in their BUCHUNG row; those of a split item hold
    // it in their BUCHZAHL parts.
    if (!s.SPLITNR) {
        if (*s.OPNR > 0)
            m_db.execute(QStringLiteral("update BUCHUNG set MWSTOP=:M where OPNR=:OPNR and ARTOP > 0"), p);
        return;
    }
    // Every payment of the split item, not only the first one found.
    m_db.execute(QStringLiteral("update BUCHZAHL set MWSTOP=:M where BNR in "
                                "(select BNR from BUCHUNG where OPNR=:OPNR and OPBETRAG is null)"),
                 p);
}

// Saves the posting last loaded and returns its number, which differs from the old one when a path
// posted it anew. The database work is one unit, but the lists and counters live in memory and
// must be copied first so that the catch block can put them back.
int BuchungAendern::speichern(const Eingabe& e)
{
    const Aenderungssatz& s = m_satz;
    const QList<int> alleVorher = Z.BuchListeAlle;
    const QList<int> hausVorher = Z.BuchListeHaus;
    const int kaNr = W.LfdKAuszugNr, kaBlatt = W.LfdKAuszugBlatt;
    const int belegVorher = W.LfdBelegNr;
    // m_hinweis wins over the kind of posting: a split item with payments goes to pfadA and is
    // never deleted, without payments it goes to pfadB3. A payment goes to pfadB1, and what is
    // left to pfadB2.
    const bool b1 = !m_hinweis && !s.splitSollstellung() && s.zahlung();
    const bool b3 = !m_hinweis && s.splitSollstellung();
    try {
        UnitOfWork uow(m_db);
        // The number to return unless a path posts again and replaces it.
        Z.LetzteBNR = s.BNR;
        W.LfdBelegNr = e.belegNr.value_or(0);
        mwstFolgen(e.mwst);
        if (m_hinweis)
            pfadA(e);
        else if (b1)
            pfadB1(e);
        else if (b3)
            pfadB3(e);
        else
            pfadB2(e);
        uow.commit();
    } catch (...) {
        // Nothing of the change stays: neither in the database nor in the lists.
        Z.BuchListeAlle = alleVorher;
        Z.BuchListeHaus = hausVorher;
        W.LfdKAuszugNr = kaNr;
        W.LfdKAuszugBlatt = kaBlatt;
        W.LfdBelegNr = belegVorher;
        throw;
    }
    Z.LetzterText = e.text.trimmed();
    return Z.LetzteBNR;
}

namespace {
// The fields every kept row takes from the entry.
void zeileSchreiben(Database& db, const Aenderungssatz& s, const BuchungAendern::Eingabe& e, const BuchenZustand& z,
                    std::optional<double> brennstoff)
{
    // The three case expressions let one statement serve every combination: with KA or BR at 0 the
    // columns keep their stored values, and the numbers bound beside them have no effect. The text
    // is cut to 70 characters.
    db.execute(QStringLiteral("update BUCHUNG set DATUM=:DATUM, WDATUM=:WDATUM, TEXT=:TEXT, BELEGNR=:BELEGNR, MWST=:MWST, "
                              "KAUSZUGNR = case when :KA = 1 then :KAUSZUGNR else KAUSZUGNR end, "
                              "KAUSZUGBLATT = case when :KA = 1 then :KAUSZUGBLATT else KAUSZUGBLATT end, "
                              "BRENNSTMENGE = case when :BR = 1 then :BRENNSTMENGE else BRENNSTMENGE end where BNR=:BNR"),
               {{QStringLiteral("DATUM"), z.BuchDatum},
                {QStringLiteral("WDATUM"), z.WertDatum},
                {QStringLiteral("TEXT"), e.text.left(70)},
                {QStringLiteral("BELEGNR"), oderNull(e.belegNr)},
                {QStringLiteral("MWST"), e.mwst},
                {QStringLiteral("KA"), e.kauszug ? 1 : 0},
                {QStringLiteral("KAUSZUGNR"), e.kauszugNr},
                {QStringLiteral("KAUSZUGBLATT"), e.kauszugBlatt},
                {QStringLiteral("BR"), brennstoff ? 1 : 0},
                {QStringLiteral("BRENNSTMENGE"), brennstoff.value_or(0.0)},
                {QStringLiteral("BNR"), s.BNR}});
}
}

// For an item that already has payments. The row is updated in place because the payments refer to
// it; accounts stay as they are, and amounts change only for a partly paid split.
void BuchungAendern::pfadA(const Eingabe& e)
{
    const Aenderungssatz& s = m_satz;
    // Clearing the flag keeps the shares from being saved twice. Without a callback they remain
    // marked as open.
    if (Z.HDAnteilOffen && hdSpeichern) {
        hdSpeichern(s.BNR);
        Z.HDAnteilOffen = false;
        Z.HDAnteilGespeichert = true;
    }
    double menge = 0.0;
    std::optional<double> brennstoff;
    // When the callback returns false, brennstoff stays empty and the stored fuel quantity is
    // kept.
    if (heizung && heizung(Z.AktHausNr, s.BNR, menge))
        brennstoff = menge;
    zeileSchreiben(m_db, s, e, Z, brennstoff);
    // Open amounts changed through "?" lower the parts and the split row; an item
    // of one part is corrected as well (its BETRAG equals the parts' sum).
    if (AendernArt == kSplitOffen) {
        {
            std::array<double, 9> d{};
            double summe = 0.0, offen = 0.0;
            for (size_t k = 1; k <= 8; ++k) {
                // The amount by which the user lowered the part: 300 loaded, 100 paid and 150 now
                // entered as open give 50. The part's BETRAG then falls to 250 and its OPBETRAG
                // becomes 150, which still leaves 100 paid.
                d[k] = Money::Round2(W.OPTeilBetrag[k] - BezahltJeArt[k] - W.Split.VZBetraege[k]);
                summe += d[k];
                offen += W.Split.VZBetraege[k];
            }
            if (std::abs(Money::Round2(summe)) > 0.001) {
                for (size_t k = 1; k <= 8; ++k)
                    if (d[k] != 0.0)
                        m_db.execute(QStringLiteral("update buchung set BETRAG=BETRAG - :RBETRAG, OPBETRAG=:OPBETRAG where BNR=:BNR"),
                                     {{QStringLiteral("RBETRAG"), d[k]},
                                      {QStringLiteral("OPBETRAG"), W.Split.VZBetraege[k]},
                                      {QStringLiteral("BNR"), W.OPTeilBNR[k]}});
                // The split row falls by the sum of the same differences, so its BETRAG stays
                // equal to the sum of its parts and its OPBETRAG to what they have open.
                m_db.execute(QStringLiteral("update splitbuch set BETRAG=BETRAG - :RBETRAG, OPBETRAG=:OPBETRAG where BNR=:BNR"),
                             {{QStringLiteral("RBETRAG"), Money::Round2(summe)},
                              {QStringLiteral("OPBETRAG"), Money::Round2(offen)},
                              {QStringLiteral("BNR"), *s.SPLITNR}});
            }
        }
    }
    // The parts of a split share dates, VAT and text, and zeileSchreiben wrote just the one row.
    // The condition on OPBETRAG keeps the payments, which have the same OPNR, out of it.
    if (s.SPLITNR)
        m_db.execute(QStringLiteral("update BUCHUNG set DATUM=:DATUM, WDATUM=:WDATUM, MWST=:MWST, TEXT=:TEXT "
                                    "where OPNR=:OPNR and OPBETRAG is not null"),
                     {{QStringLiteral("DATUM"), Z.BuchDatum},
                      {QStringLiteral("WDATUM"), Z.WertDatum},
                      {QStringLiteral("MWST"), e.mwst},
                      {QStringLiteral("TEXT"), e.text.left(70)},
                      {QStringLiteral("OPNR"), *s.OPNR}});
}

// Changes a payment by deleting it and booking it again against the same item, so it gets its
// amounts through the normal payment routine and ends up under a new number.
void BuchungAendern::pfadB1(const Eingabe& e)
{
    const Aenderungssatz& s = m_satz;
    const int alt = s.BNR;
    Z.LetzteBNR = alt;
    // The numbers come from the old row and must be read from m_satz, as the row itself is gone
    // after the next step; a missing number becomes 0.
    W.LfdKAuszugNr = s.KAUSZUGNR.value_or(0);
    W.LfdKAuszugBlatt = s.KAUSZUGBLATT.value_or(0);
    // Inside this unit of work the deletion leaves the commit to us.
    m_r.BuchungLoeschen(alt, false, s.BETRAG, true, false);
    // The item must name the same person as its payment. A supplier stands in debit in the payment
    // and in credit in the invoice, so a new KontoSoll goes to the item's KHABEN; for a debtor the
    // sides are the other way round.
    if (Z.KlasseSoll == 71 || Z.KlasseHaben == 71) {
        if (Z.KontoSoll != s.KSOLL)
            m_db.execute(QStringLiteral("update buchung set KHABEN=:KHABEN where OPNR=:OPNR and OPBETRAG IS NOT NULL"),
                         {{QStringLiteral("KHABEN"), Z.KontoSoll}, {QStringLiteral("OPNR"), *s.OPNR}});
    } else if (Z.KontoHaben != s.KHABEN) {
        m_db.execute(QStringLiteral("update buchung set KSOLL=:KSOLL where OPNR=:OPNR and OPBETRAG IS NOT NULL"),
                     {{QStringLiteral("KSOLL"), Z.KontoHaben}, {QStringLiteral("OPNR"), *s.OPNR}});
    }
    if (e.bankNr != -1)
        Z.AktBankNr = e.bankNr;
    // Looked up after the bank is settled, since the ledger account depends on both house and
    // bank. A bankNr of -1 keeps the bank set by laden.
    Z.BankKontoNr = m_op.bankKonto(Z.AktHausNr, Z.AktBankNr);
    // Read after the deletion and the account change, so the item is booked against as it stands
    // now. If it is missing, the exception makes speichern undo the deletion too.
    const auto satz = m_op.direkt(*s.OPNR);
    if (!satz)
        throw DbError(QStringLiteral("Die Sollstellung %1 der Zahlung wurde nicht gefunden.").arg(*s.OPNR));
    int zaehler = 0;
    int bankKonto = Z.BankKontoNr;
    m_op.OPZahlungBuchen(*satz, Z.AktBankNr, bankKonto, Z.BuchDatum, e.betrag, e.text, 1, zaehler, 2);
    Z.BankKontoNr = bankKonto;
    // The new number takes the place of the deleted one, so the lists keep their order and do not
    // point to a row that is gone.
    for (QList<int>* liste : {&Z.BuchListeAlle, &Z.BuchListeHaus})
        for (int& nr : *liste)
            if (nr == alt)
                nr = Z.LetzteBNR;
    Z.Letzte20Geaendert = true;
}

// The path for plain postings and unpaid unsplit items. The row keeps its number; accounts, amount
// and the remaining fields are rewritten in place.
void BuchungAendern::pfadB2(const Eingabe& e)
{
    const Aenderungssatz& s = m_satz;
    double menge = 0.0;
    std::optional<double> brennstoff;
    if (heizung && heizung(Z.AktHausNr, s.BNR, menge))
        brennstoff = menge;
    zeileSchreiben(m_db, s, e, Z, brennstoff);
    // The sides as the entry has them.
    auto seite = [&](int konto, int klasseNeu, int kontoAlt, int klasseAlt, int onrAlt, const std::optional<int>& bankAlt,
                     int bankNeu, int& k, int& art, int& onr, QVariant& bank) {
        // Starts from the stored side and leaves it alone when the account is the same, so class,
        // house and bank are replaced only together with the account.
        k = kontoAlt;
        art = klasseAlt;
        onr = onrAlt;
        bank = oderNull(bankAlt);
        if (konto == kontoAlt)
            return;
        k = konto;
        art = klasseNeu;
        // Classes 30 and 71 carry no house. Changing from 71 to an account of class 1 turns house
        // 0 into the current one; changing from 1 to 71 sets it to 0.
        if (art != 30 && onr == 0)
            onr = Z.AktHausNr;
        if ((art == 30 || art == 71) && onr != 0)
            onr = 0;
        // A side that became or stopped being a bank carries its bank number (or none).
        bank = bankOderNull(bankNeu);
        // In online mode a changed side that was not a bank is the contra account, remembered here
        // for the dialog.
        if (!bankAlt && Z.OnlineModus)
            Z.LetztesGegenkonto = konto;
    };
    int ks, as, os, kh, ah, oh;
    QVariant bs, bh;
    seite(Z.KontoSoll, Z.KlasseSoll, s.KSOLL, s.ARTSOLL, s.ONRSOLL, s.BANKNRSOLL, Z.BankNrSoll, ks, as, os, bs);
    seite(Z.KontoHaben, Z.KlasseHaben, s.KHABEN, s.ARTHABEN, s.ONRHABEN, s.BANKNRHABEN, Z.BankNrHaben, kh, ah, oh, bh);
    // The amount is written only when its field could be edited. OPBETRAG follows it where the row
    // has one, which fits because nothing has been paid on items that come here: 100 with 100 open
    // changed to 120 becomes 120 with 120 open.
    const bool betrag = e.betragSchreibbar;
    m_db.execute(QStringLiteral("update BUCHUNG set KSOLL=:KS, ARTSOLL=:AS, ONRSOLL=:OS, BANKNRSOLL=:BS, "
                                "KHABEN=:KH, ARTHABEN=:AH, ONRHABEN=:OH, BANKNRHABEN=:BH, "
                                "BETRAG = case when :MB = 1 then :BETRAG else BETRAG end, "
                                "OPBETRAG = case when :MB = 1 and OPBETRAG is not null then :BETRAG else OPBETRAG end, "
                                "NICHTUMLEGEN=:NU where BNR=:BNR"),
                 {{QStringLiteral("KS"), ks},
                  {QStringLiteral("AS"), as},
                  {QStringLiteral("OS"), os},
                  {QStringLiteral("BS"), bs},
                  {QStringLiteral("KH"), kh},
                  {QStringLiteral("AH"), ah},
                  {QStringLiteral("OH"), oh},
                  {QStringLiteral("BH"), bh},
                  {QStringLiteral("MB"), betrag ? 1 : 0},
                  {QStringLiteral("BETRAG"), e.betrag},
                  {QStringLiteral("NU"), e.nichtUmlegen ? QStringLiteral("J") : QStringLiteral("N")},
                  {QStringLiteral("BNR"), s.BNR}});
    if (Z.HDAnteilOffen && hdSpeichern) {
        hdSpeichern(s.BNR);
        Z.HDAnteilOffen = false;
        Z.HDAnteilGespeichert = true;
    }
}

// For a split item without payments: the old parts are deleted and the item is posted anew, since
// the number of parts and their accounts may have changed.
void BuchungAendern::pfadB3(const Eingabe& e)
{
    const Aenderungssatz& s = m_satz;
    Z.LetzteBNR = s.BNR;
    m_r.BuchungLoeschen(s.BNR, false, s.BETRAG, true, false);
    // Splits that are not a debtor's are posted by the callback. If it is not set or returns -1,
    // the exception leaves the unit of work without a commit and the old item stays.
    if (Z.KlasseSoll < 60 || Z.KlasseSoll > 64) {
        const int neu = neuBuchen ? neuBuchen() : -1;
        // Nothing posted: the deletion must not stay alone.
        if (neu == -1)
            throw AenderungAbgebrochen{};
        Z.LetzteBNR = neu;
        return;
    }
    // The debtor's item is rebuilt from the entry, but its direct-debit bank and the GN mark come
    // from the old row, which would otherwise lose them. A missing bank becomes -1.
    Sollstellung st{.ONR = Z.AktHausNr,
                    .KNR = Z.KontoSoll,
                    .Datum = Z.BuchDatum,
                    .Gewerblich = QStringLiteral("E") + e.gewerblichMwst,
                    .MwstIndex = 0,
                    .Total = e.betrag,
                    .IsLastschr = QStringLiteral("N"),
                    .Text = e.text,
                    .LastBank = s.LASTBANK.value_or(-1),
                    .VZArten = m_vars.VZAktiv,
                    .GN = s.GN == 1,
                    .SEVKNR = 0,
                    .Art = 7};
    // The amounts per payment kind are the edited ones, not the loaded copy in OPTeilBetrag.
    st.Betraege = W.Split.VZBetraege;
    Z.LetzteBNR = m_r.SollstellungBuchen(st);
}

}
