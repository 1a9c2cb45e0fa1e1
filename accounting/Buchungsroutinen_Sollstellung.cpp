// Debit positions of tenants and owners: payment kinds, special levies, fees.
#include "accounting/Buchungsroutinen.h"
#include "accounting/Buchungsroutinen_Intern.h"
#include "core/Money.h"
#include "core/db/Database.h"

#include <stdexcept>

namespace domv {

using namespace buchung;

namespace {

// "E19" carries its own VAT percent; "E7,5" and "E7.5" alike.
double prozentNachE(const QString& gewerblich)
{
    QString zahl = gewerblich.mid(1).trimmed();
    zahl.replace(u',', u'.');
    return zahl.toDouble();
}

// Maps the direct debit flag to LASTERZEUGT: "J" gives 0, "1" gives 1 only if mitEins is set, and
// anything else leaves the column null.
QVariant lastErzeugt(const QString& isLastschr, bool mitEins)
{
    if (isLastschr == QLatin1String("J"))
        return 0;
    if (mitEins && isLastschr == QLatin1String("1"))
        return 1;
    return {};
}

}

// Settles VAT, direct debit and bank first, then writes either one row per payment kind or a
// single row on 60090. Returns the first BNR written, which is also the open item number, or 0 if
// no occupied kind has an amount.
int Buchungsroutinen::SollstellungBuchen(const Sollstellung& s)
{
    QString gewerblich = s.Gewerblich.trimmed();
    QString lastschr = s.IsLastschr.trimmed();
    int lastBank = s.LastBank;
    double rate = 0.0;
    // A percentage given with "E" wins over the lookup by artMwst, so here an empty direct debit
    // flag or a bank of -1 stays as the caller gave it.
    if (gewerblich.startsWith(u'E')) {
        rate = prozentNachE(gewerblich);
        gewerblich = QStringLiteral("J");
    } else if (lastschr.isEmpty() || gewerblich.isEmpty() || lastBank == -1) {
        const ArtMwst a = artMwst(s.ONR, s.KNR);
        if (lastschr.isEmpty())
            lastschr = a.IsLastschr;
        // Whatever artMwst supplies is reduced to "J" or "N", because the VAT choices below
        // compare with just these two. The caller's own "J" does not survive this branch, even if
        // only the bank was missing.
        gewerblich = a.IsGewerblich == QLatin1String("J") || gewerblich == QLatin1String("AUSTRIA") ? QStringLiteral("J")
                                                                                                    : QStringLiteral("N");
        // For Land 2 this rate matters only to the 60090 row; the rows per payment kind take their
        // percentage from the kind itself.
        rate = satz(Land == 2 ? s.MwstIndex : a.MwstSatz);
        if (lastBank == -1)
            lastBank = a.GKonto;
    } else if (gewerblich == QLatin1String("J")) {
        rate = satz(s.MwstIndex);
    }

    const QString text = s.Text.trimmed().left(70);
    const QDate faellig = s.Datum.addDays(m_vars.MahnTage1);
    const bool sev = s.SEVKNR > 300000;
    // With a SEVKNR above 300000 the flag is forced to "N", so lastErzeugt leaves LASTERZEUGT null
    // whatever the caller or the lookup said.
    if (sev)
        lastschr = QStringLiteral("N");

    // Fills the columns both row forms share. It captures by reference, so it must run after
    // lastBank and the texts are settled; number, credit account, amounts and VAT are left to the
    // caller.
    auto grundzeile = [&](Satz& z) {
        z.ONRSOLL = s.ONR;
        z.ONRHABEN = s.ONR;
        z.KSOLL = s.KNR;
        z.DATUM = s.Datum;
        z.WDATUM = s.Datum;
        z.TEXT = text;
        z.LASTBANK = wennNicht(lastBank, -1);
        z.MAHNSTUFE = 1;
        z.ZZDATUM = faellig;
        z.NICHTUMLEGEN = QStringLiteral("N");
        if (sev)
            z.SEVKNR = s.SEVKNR;
    };

    // GN leads to the single row only for a KNR up to 200000. With GN set, KNR 100005 gets one row
    // on 60090, while 200003 still gets its rows per kind, marked GN 1.
    if (!s.GN || s.KNR > 200000) {
        // Counted before anything is written, since the first row must already know whether it
        // belongs to a split. Slots run from 1 to 8; index 0 is not used.
        int mitBetrag = 0;
        for (int i = 1; i <= 8; ++i)
            if (s.VZArten.Belegt[size_t(i)] && s.Betraege[size_t(i)] != 0.0)
                ++mitBetrag;
        int opnr = 0;
        for (int i = 1; i <= 8; ++i) {
            const size_t k = size_t(i);
            if (!s.VZArten.Belegt[k] || s.Betraege[k] == 0.0)
                continue;
            // Art 4 still writes its rows, but with amount 0. That is why the tests above look at
            // the caller's amount and not at this one.
            const double betrag = s.Art == 4 ? 0.0 : Money::Round2(s.Betraege[k]);
            const int bnr = neueBnr();
            if (opnr == 0) {
                opnr = bnr;
                // The split is created once, under the number of the first row, with s.Total as
                // the caller gives it; the kinds' amounts are not summed here.
                if (mitBetrag > 1)
                    splitAnlegen(bnr, betrag != 0.0 ? s.Total : 0.0, betrag != 0.0 ? s.Total : 0.0);
            }
            Satz z;
            grundzeile(z);
            z.BNR = bnr;
            z.GN = s.GN ? 1 : 0;
            z.KHABEN = s.VZArten.Konto[k];
            // The kind's class, so that the row is a payment-kind item even where
            // the house keeps no account row for the kind.
            if (s.VZArten.Klasse[k] > 0)
                z.ARTHABEN = s.VZArten.Klasse[k];
            z.BETRAG = betrag;
            z.OPBETRAG = betrag;
            if (Land == 2)
                z.MWST = Money::Round2(gewerblich == QLatin1String("J") ? s.VZArten.MwStSatzG[k] : s.VZArten.MwStSatzP[k]);
            else
                z.MWST = gewerblich == QLatin1String("N") ? 0.0 : rate;
            z.LASTERZEUGT = lastErzeugt(lastschr, true);
            // All rows of a split share the first number as open item: with numbers 501, 502 and
            // 503, each carries OPNR 501 and SPLITNR 501. A lone row uses its own BNR and leaves
            // SPLITNR unset.
            z.OPNR = mitBetrag > 1 ? opnr : bnr;
            if (mitBetrag > 1)
                z.SPLITNR = opnr;
            schreiben(z);
        }
        return opnr;
    }

    // A settlement credit or arrears of a tenant: one row on 60090.
    Satz z;
    grundzeile(z);
    const int bnr = neueBnr();
    z.BNR = bnr;
    z.OPNR = bnr;
    z.KHABEN = 60090;
    z.ARTHABEN = 13;
    // This form takes its amount from s.Total and ignores s.Betraege and s.Art.
    z.BETRAG = Money::Round2(s.Total);
    z.OPBETRAG = Money::Round2(s.Total);
    z.MWST = gewerblich == QLatin1String("J") ? rate : 0.0;
    z.LASTERZEUGT = lastErzeugt(lastschr, false);
    z.GN = 0;
    schreiben(z);
    return bnr;
}

// Writes one row on 60180 with class 17 and returns its BNR. The amount is not tested, so a zero
// amount is written too.
int Buchungsroutinen::SonUmlSollBuchen(const SonderumlageSollstellung& s)
{
    QString gewerblich = s.Gewerblich.trimmed();
    QString lastschr = s.IsLastschr.trimmed();
    int lastBank = s.LastBank;
    double rate = 0.0;
    // Only if flag, VAT mark and bank are all given does the caller's MwstIndex count; one gap is
    // enough to take the VAT mark and rate from artMwst.
    if (!lastschr.isEmpty() && !gewerblich.isEmpty() && lastBank != -1) {
        rate = gewerblich == QLatin1String("J") ? satz(s.MwstIndex) : 0.0;
    } else {
        const ArtMwst a = artMwst(s.ONR, s.KNR);
        if (lastschr.isEmpty())
            lastschr = a.IsLastschr;
        gewerblich = a.IsGewerblich;
        if (Land == 2)
            rate = gewerblich == QLatin1String("J") ? 20.0 : 10.0;
        else
            rate = satz(a.MwstSatz);
        if (lastBank == -1)
            lastBank = a.GKonto;
    }
    Satz z;
    const int bnr = neueBnr();
    z.BNR = bnr;
    z.OPNR = bnr;
    z.ONRSOLL = s.ONR;
    z.ONRHABEN = s.ONR;
    z.KSOLL = s.KNR;
    z.KHABEN = 60180;
    z.ARTHABEN = 17;
    z.DATUM = s.Datum;
    z.WDATUM = s.Datum;
    z.BETRAG = Money::Round2(s.Betrag);
    z.OPBETRAG = Money::Round2(s.Betrag);
    // Land 2 stores the rate in either case, for example 10.0 after a lookup without "J".
    // Elsewhere a rate found for a non-commercial unit is dropped to 0.
    z.MWST = Land == 2 || gewerblich == QLatin1String("J") ? rate : 0.0;
    z.LASTERZEUGT = lastErzeugt(lastschr, false);
    z.TEXT = s.Text.trimmed().left(70);
    z.LASTBANK = wennNicht(lastBank, -1);
    z.GN = 0;
    z.NICHTUMLEGEN = QStringLiteral("N");
    z.MAHNSTUFE = 1;
    z.ZZDATUM = s.Datum.addDays(m_vars.MahnTage1);
    if (s.SEVKNR > 300000)
        z.SEVKNR = s.SEVKNR;
    schreiben(z);
    return bnr;
}

// Charges a dunning fee in up to two independent ways: as a debit position through
// SollstellungBuchen, and as an addition to the allocation columns. Returns the BNR of the
// position, or 0 if AutoSollstellen is off, even when the columns were changed.
int Buchungsroutinen::GebuehrSollstellen(int ONR, int Mahnstufe, int KNR, int Gebuehrenkonto, int Schluessel,
                                         bool AutoSollstellen, bool Festbetrag, bool MitUmlage, const QDate& Datum,
                                         const QString& Text)
{
    // Levels beyond the third charge the third fee.
    const double gebuehr = Mahnstufe <= 1 ? m_vars.MahnGeb1 : Mahnstufe == 2 ? m_vars.MahnGeb2 : m_vars.MahnGeb3;
    // Both calls must come before VZAktiv is read, for the class search below and for the copy
    // handed to SollstellungBuchen.
    m_vars.LoadVZArten(ONR, m_db);
    m_vars.CopyVZArrays(KNR);
    std::array<double, 9> betraege{};

    if (MitUmlage) {
        int slot = 1;
        if (KNR < 200000) {
            auto ersteMitKlasse = [&](int klasse) {
                for (int i = 1; i <= 8; ++i)
                    if (m_vars.VZAktiv.Klasse[size_t(i)] == klasse)
                        return i;
                return 0;
            };
            // A tenant's fee goes to the first slot of class 11, failing that of class 12, failing
            // that to slot 1. From 200000 on, slot 1 is used directly.
            slot = ersteMitKlasse(11);
            if (slot == 0)
                slot = ersteMitKlasse(12);
            if (slot == 0)
                slot = 1;
        }
        if (AutoSollstellen)
            betraege[size_t(slot)] = gebuehr;
        if (Festbetrag && Gebuehrenkonto != -1 && Schluessel != -1) {
            // The key becomes part of a column name: only the keys a house has.
            if (Schluessel < 1 || Schluessel > 99)
                throw std::invalid_argument(
                    QStringLiteral("Der Umlageschlüssel %1 der Mahngebühr ist ungültig (erlaubt sind 1 bis 99).")
                        .arg(Schluessel)
                        .toStdString());
            // A column name cannot be bound as a parameter, so the checked number is put into the
            // text: key 7 raises S7 of the unit and GA7 of the house. Both grow by the same fee
            // and must change together.
            const QString n = QString::number(Schluessel);
            m_db.execute(QStringLiteral("update anteile set S%1=S%1+:IB\nwhere ONR=:IONR and KNR=:IKNR").arg(n),
                         {{QStringLiteral("IB"), gebuehr}, {QStringLiteral("IONR"), ONR}, {QStringLiteral("IKNR"), KNR}});
            m_db.execute(QStringLiteral("update objekte set GA%1=GA%1+:IB\nwhere ONR=:IONR").arg(n),
                         {{QStringLiteral("IB"), gebuehr}, {QStringLiteral("IONR"), ONR}});
        }
    } else if (KNR > 200000 && AutoSollstellen) {
        // Owners are booked per kind even with GN set, so their fee needs a slot. A tenant without
        // allocation leaves all slots at 0 and is charged through s.Total on 60090.
        betraege[1] = gebuehr;
    }

    if (!AutoSollstellen)
        return 0;
    Sollstellung s;
    s.ONR = ONR;
    s.KNR = KNR;
    s.Datum = Datum;
    s.MwstIndex = 0;
    s.Total = gebuehr;
    s.Text = QStringLiteral("Mahngebühr ") + Text;
    s.LastBank = -1;
    s.VZArten = m_vars.VZAktiv;
    s.Betraege = betraege;
    s.GN = !MitUmlage;
    s.SEVKNR = 0;
    s.Art = 2;
    return SollstellungBuchen(s);
}

}
