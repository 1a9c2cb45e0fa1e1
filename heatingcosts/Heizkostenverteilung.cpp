/*
 * Distributes a house's heating, hot-water and cold-water costs over its accounts and stores the
 * result in ANTEILE. HeizkostenVerteilen is the main path: it reads the accounts of one side,
 * keeps those that overlap the period, turns each occupancy into time fractions with Zeitanteil
 * and combines these with the key shares from ABRANTEILE in heizanteile. The caller must fill the
 * cost parts and key totals of the Abrechnung first, since the totals are divisors here.
 * AbrechnungsKontenMarkieren works on the account marks and the global key state in Vars instead.
 * The last functions prefill the total consumption and the heated area from the chosen keys.
 */
#include "heatingcosts/Heizkostenverteilung.h"

#include "core/Money.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"

#include <QHash>
#include <algorithm>
#include <memory>

namespace domv::Heizkostenverteilung {

namespace {

// An open end of an occupancy.
const QDate kOffenesEnde(2999, 1, 1);

QString spalte(int nr)
{
    // Only numbers checked to be a key (1 to 99) become a column name.
    return QStringLiteral("S") + QString::number(nr);
}

struct Seite {
    int von, bis;
};
Seite seite(bool bewohnerseite)
{
    // Both ends belong to the range, because the queries compare with >= and <=.
    return bewohnerseite ? Seite{100000, 199999} : Seite{200000, 299999};
}

}

Kostenanteile kostenanteile(double gesHeizk, double bUschlProz1, double bUschlProz2, double wUschlProz1, double wUschlProz2,
                            double warmwasserkosten, double wwZusatzkosten, double kaltwasserkosten)
{
    Kostenanteile k;
    // Percentages are given as 0 to 100: 1000.00 at 30 gives 300.00. Each part is rounded on its
    // own, so two parts need not add up to the total: 100.01 at 50 and 50 gives two equal cent
    // amounts, which cannot sum to 100.01.
    k.grundanteilHeizung = Money::Round2(gesHeizk * bUschlProz1 / 100);
    k.verbrauchsanteilHeizung = Money::Round2(gesHeizk * bUschlProz2 / 100);
    // The additional hot-water costs are added before the percentage, so both hot-water parts
    // carry their portion of them.
    k.grundanteilWarmwasser = Money::Round2(wUschlProz1 / 100 * (warmwasserkosten + wwZusatzkosten));
    k.verbrauchsanteilWarmwasser = Money::Round2(wUschlProz2 / 100 * (warmwasserkosten + wwZusatzkosten));
    k.kaltwasserGesamt = Money::Round2(kaltwasserkosten);
    return k;
}

bool zeitraumGueltig(const QDate& von, const QDate& bis)
{
    // A null QDate sorts before every valid one, so without the validity checks a missing von
    // would pass the comparison. A period of a single day is valid.
    return von.isValid() && bis.isValid() && von <= bis;
}

const std::array<double, 12>& gradtagGewichte()
{
    // Index 0 is January. The weights are used only as a ratio of two sums from this table, so the
    // sum of 999.9999 instead of 1000 has no effect on the fractions.
    static const std::array<double, 12> g{170, 150, 130, 80, 40, 13.3333, 13.3333, 13.3333, 30, 80, 120, 160};
    return g;
}

int TageImZeitraum(const QDate& monatsAnfang, const QDate& b, const QDate& e)
{
    // Cuts the range b to e down to the month. monatsAnfang has to be the first of the month, as
    // it serves as the lower limit. For March and 10 March to 15 April this leaves 10 to 31 March,
    // 22 days.
    const QDate erster = std::max(monatsAnfang, b);
    const QDate letzter = std::min(QDate(monatsAnfang.year(), monatsAnfang.month(), monatsAnfang.daysInMonth()), e);
    if (letzter < erster)
        return 0;
    // daysTo gives the difference between the dates, so one day is added to count both ends.
    return int(erster.daysTo(letzter)) + 1;
}

bool ImHeizzeitraum(const QDate& beginn, const QDate& ende, const QDate& von, const QDate& bis)
{
    // A null end would sort before von and drop an account that is still occupied, hence the far
    // date in its place.
    const QDate e = ende.isValid() ? ende : kOffenesEnde;
    return (!beginn.isValid() || beginn <= bis) && e >= von;
}

double gradtagSumme(const QDate& b, const QDate& e, const QDate& von, const QDate& bis)
{
    const auto& gewicht = gradtagGewichte();
    double summe = 0;
    auto jahr = [&](int y) {
        for (int m = 1; m <= 12; ++m) {
            const QDate anfang(y, m, 1);
            const int d = TageImZeitraum(anfang, b, e);
            const int laenge = anfang.daysInMonth();
            // A full month adds its weight as it stands, a partial one its share of days: 1 to 15
            // April adds 15 * 80 / 30 = 40. Months outside the range have d = 0 and add nothing.
            if (d == laenge)
                summe += gewicht[size_t(m - 1)];
            else if (d > 0)
                summe += d * gewicht[size_t(m - 1)] / laenge;
        }
    };
    jahr(von.year());
    // The comparison keeps a period within one calendar year from being counted twice. Just the
    // years of von and bis are visited.
    if (bis.year() != von.year())
        jahr(bis.year());
    return summe;
}

Zeitanteile Zeitanteil(QDate beginn, QDate ende, const QDate& von, const QDate& bis, double summePeriode)
{
    // Clips the occupancy to the period. Both dates are parameters by value, so the caller's dates
    // stay as they are.
    if (!ende.isValid() || ende > bis)
        ende = bis;
    if (!beginn.isValid() || beginn < von)
        beginn = von;
    // An account present for the whole period gets the factor 1 without going through the months
    // again. With a degree-day sum of 0 the code falls through, and gradtage stays 0.
    if (beginn == von && ende == bis && summePeriode != 0)
        return {1, 1};
    Zeitanteile z;
    const qint64 periode = von.daysTo(bis) + 1;
    // Example for the year 2023 with a tenant from 1 July: tage is 184 / 365, about 0.504, while
    // gradtage is 416.6666 / 999.9999, about 0.417, because the cold months weigh more. If
    // clipping leaves no day, tage keeps its default 0.
    if (periode > 0 && ende >= beginn)
        z.tage = double(beginn.daysTo(ende) + 1) / double(periode);
    if (summePeriode != 0)
        z.gradtage = gradtagSumme(beginn, ende, von, bis) / summePeriode;
    return z;
}

Heizanteile heizanteile(const Abrechnung& a, const std::array<double, 5>& anteile, const Zeitanteile& z, double nwg)
{
    Heizanteile r;
    // teil, bruch, a.schluessel and anteile share one index: 0 and 1 are heating, 2 and 3 hot
    // water. Reordering one of them means reordering all. Cold water, index 4, is handled after
    // the loop.
    const std::array<double, 4> teil{a.kosten.grundanteilHeizung, a.kosten.verbrauchsanteilHeizung, a.kosten.grundanteilWarmwasser,
                                     a.kosten.verbrauchsanteilWarmwasser};
    const std::array<double, 4> bruch{z.gradtage, z.gradtage, z.tage, z.tage};
    for (size_t i = 0; i < 4; ++i) {
        const Schluessel& s = a.schluessel[i];
        // The test of the total guards the division below; without a chosen key or a total the
        // column stays 0.
        if (s.gewaehlt() && s.gesamt != 0) {
            // Meter keys and person-days already reflect the occupancy.
            const double faktor = s.art == 1 ? bruch[i] : 1.0;
            r.zf[i] = faktor;
            // Example: a share of 80 in a key total of 1000, factor 0.5 and a cost part of 5000
            // give 80 * 0.5 * 5000 / 1000 = 200.
            r.h[i] = anteile[i] * faktor * teil[i] / s.gesamt;
        }
        // A factor is kept only beside an amount, so an account with no share in the key shows 0
        // in both columns.
        if (r.h[i] == 0)
            r.zf[i] = 0;
    }
    const Schluessel& kw = a.schluessel[4];
    // Cold water gets no time fraction, whatever the kind of its key, so ZF5 is either 1 or 0.
    if (kw.gewaehlt() && kw.gesamt != 0)
        r.h[4] = anteile[4] * a.kosten.kaltwasserGesamt / kw.gesamt;
    r.zf[4] = r.h[4] != 0 ? 1 : 0;
    r.nwg = nwg;
    // Each part to the cent with ties to even before the sum, so that the printed
    // parts add up to the total.
    double summe = Money::CentRunden(nwg);
    // Example: two parts of 10.004 count as 10.00 each and give 20.00, whereas rounding their sum
    // of 20.008 would give 20.01.
    for (double h : r.h)
        summe += Money::CentRunden(h);
    r.heizk = summe;
    return r;
}

std::vector<Heizanteile> HeizkostenVerteilen(Database& db, const Abrechnung& a)
{
    if (!zeitraumGueltig(a.von, a.bis))
        return {};
    // The whole period measured against itself is the common denominator for the degree-day
    // fractions, so it is computed once before the loop.
    const double summePeriode = gradtagSumme(a.von, a.bis, a.von, a.bis);
    const Seite s = seite(a.bewohnerseite);
    // Shared by the account, share and fee queries, so each of them has to use the names ONR, KVON
    // and KBIS.
    const SqlParams seitenParameter{{QStringLiteral("ONR"), a.onr}, {QStringLiteral("KVON"), s.von}, {QStringLiteral("KBIS"), s.bis}};
    const QString sql = a.bewohnerseite
                            ? QStringLiteral("select K.KNR, P.VBEGINN, P.VENDE, P.BNWG from KONTEN K join BEWOHNER P on P.ONR=K.ONR and P.KNR=K.KNR\n"
                                             "where K.ONR=:ONR and K.KNR>=:KVON and K.KNR<=:KBIS order by K.KNR")
                            : QStringLiteral("select K.KNR, P.EZBEGINN, P.EZENDE, P.ENWG from KONTEN K join EIGENTUEMER P on P.ONR=K.ONR and P.KNR=K.KNR\n"
                                             "where K.ONR=:ONR and K.KNR>=:KVON and K.KNR<=:KBIS order by K.KNR");
    std::vector<Konto> konten;
    {
        Query q(db, sql);
        q.bind(seitenParameter);
        q.exec();
        while (q.next()) {
            // Columns are read by position, so both variants of the statement must keep the order
            // number, begin, end, fee flag.
            Konto k{q.value(0).toInt(), q.value(1).toDate(), q.value(2).toDate(), q.value(3).toString().trimmed() == u"J"};
            // Filtered here and not in the SQL, because a missing begin or end has to count as
            // open.
            if (ImHeizzeitraum(k.beginn, k.ende, a.von, a.bis))
                konten.push_back(k);
        }
    }
    if (konten.empty())
        return {};

    // The side's shares in the run the caller gives (rows another run left
    // behind carry other shares), read at once rather than per account; an
    // account with more than one row in the run takes its first.
    QHash<int, std::array<double, 5>> anteile;
    {
        // An unchosen key selects the literal 0 instead of being left out, so result column i + 1
        // always belongs to schluessel[i].
        QStringList spalten;
        for (const Schluessel& k : a.schluessel)
            spalten << (k.gewaehlt() ? spalte(k.nr) : QStringLiteral("0"));
        Query q(db, QStringLiteral("select KNR, ") + spalten.join(u',')
                        + QStringLiteral(" from ABRANTEILE where ID=:ID and ONR=:ONR and KNR>=:KVON and KNR<=:KBIS"));
        q.bind(seitenParameter);
        q.bind(QStringLiteral("ID"), a.lauf);
        q.exec();
        while (q.next()) {
            const int knr = q.value(0).toInt();
            if (anteile.contains(knr))
                continue;
            // operator[] creates the entry, so the contains test has to come before it.
            std::array<double, 5>& w = anteile[knr];
            for (int i = 0; i < 5; ++i)
                w[size_t(i)] = q.value(i + 1).toDouble();
        }
    }

    // The user-change fees of the period, summed per account of the side.
    QHash<int, double> gebuehren;
    // The fee query is skipped when none of the accounts in the period is liable for the fee.
    if (std::any_of(konten.begin(), konten.end(), [](const Konto& k) { return k.nwgPflichtig; })) {
        Query q(db, QStringLiteral("select buchhk_nwg.KNR, sum(buchung.betrag) as betrag from buchhk_nwg, buchung\n"
                                   "where buchhk_nwg.ONR=:ONR and buchhk_nwg.KNR>=:KVON and buchhk_nwg.KNR<=:KBIS\n"
                                   "and (buchung.WDatum>=:DTVON and buchung.WDATUM<=:DTBIS)\n"
                                   "and buchung.bnr = buchhk_nwg.bnr group by buchhk_nwg.KNR"));
        q.bind(seitenParameter);
        q.bind(QStringLiteral("DTVON"), a.von);
        q.bind(QStringLiteral("DTBIS"), a.bis);
        q.exec();
        while (q.next())
            gebuehren.insert(q.value(0).toInt(), q.value(1).toDouble());
    }

    // One statement prepared for every account; the parameters are bound by name once per row.
    static const QString hSpalten[5] = {QStringLiteral("H1"), QStringLiteral("H2"), QStringLiteral("H3"), QStringLiteral("H4"), QStringLiteral("H5")};
    static const QString zfSpalten[5] = {QStringLiteral("ZF1"), QStringLiteral("ZF2"), QStringLiteral("ZF3"), QStringLiteral("ZF4"),
                                         QStringLiteral("ZF5")};
    Query update(db, QStringLiteral("update ANTEILE set H1=:H1, H2=:H2, H3=:H3, H4=:H4, H5=:H5, "
                                    "ZF1=:ZF1, ZF2=:ZF2, ZF3=:ZF3, ZF4=:ZF4, ZF5=:ZF5, NWG=:NWG, HEIZK=:HEIZK "
                                    "where ONR=:ONR and KNR=:KNR"));
    std::unique_ptr<Query> insert;
    std::vector<Heizanteile> ergebnis;
    ergebnis.reserve(konten.size());
    for (const Konto& k : konten) {
        const Zeitanteile z = Zeitanteil(k.beginn, k.ende, a.von, a.bis, summePeriode);
        // An account without a share row in the run gets five zeros from value(), and one without
        // fee bookings gets 0. It is still written, so amounts from an earlier distribution are
        // replaced.
        Heizanteile r = heizanteile(a, anteile.value(k.knr), z, k.nwgPflichtig ? gebuehren.value(k.knr) : 0.0);
        r.knr = k.knr;
        // Serves the update and the insert alike, which works because both statements use the same
        // parameter names.
        auto binden = [&](Query& q) {
            q.bind(QStringLiteral("ONR"), a.onr);
            q.bind(QStringLiteral("KNR"), k.knr);
            for (size_t i = 0; i < 5; ++i) {
                q.bind(hSpalten[i], r.h[i]);
                q.bind(zfSpalten[i], r.zf[i]);
            }
            q.bind(QStringLiteral("NWG"), r.nwg);
            q.bind(QStringLiteral("HEIZK"), r.heizk);
        };
        binden(update);
        update.exec();
        if (update.rowsAffected() == 0) {
            // An account without a share row still receives its heating costs.
            if (!insert)
                insert = std::make_unique<Query>(
                    db, QStringLiteral("insert into ANTEILE (ONR, KNR, H1, H2, H3, H4, H5, ZF1, ZF2, ZF3, ZF4, ZF5, NWG, HEIZK) "
                                       "values (:ONR, :KNR, :H1, :H2, :H3, :H4, :H5, :ZF1, :ZF2, :ZF3, :ZF4, :ZF5, :NWG, :HEIZK)"));
            binden(*insert);
            insert->exec();
        }
        ergebnis.push_back(r);
    }
    return ergebnis;
}

void AbrechnungsKontenMarkieren(TMain_DM& dm, int onr, bool bewohnerseite, const QDate& von, const QDate& bis,
                                const std::array<int, 5>& gewaehlteSchluessel)
{
    Database& db = dm.mainDatabase;
    // Comes before the loop that flags the chosen keys; the loop only sets Verwendet to true and
    // clears no flag.
    Vars->LoadHeizKeys(onr, db);
    // The keys chosen in the window count even before the house row holds them.
    for (int nr : gewaehlteSchluessel)
        if (nr >= 1 && nr <= 99)
            Vars->Schluessel[size_t(nr)].Verwendet = true;
    // Covers all accounts of the house, not just the chosen side, so marks from an earlier period
    // or from the other side do not remain.
    db.execute(QStringLiteral("update konten set KAbrechnen = NULL where ONR=:IONR"), {{QStringLiteral("IONR"), onr}});

    const Seite s = seite(bewohnerseite);
    const QString sql = bewohnerseite
                            ? QStringLiteral("select K.KNR, P.VBEGINN, P.VENDE from KONTEN K join BEWOHNER P on P.ONR=K.ONR and P.KNR=K.KNR\n"
                                             "where K.ONR=:ONR and K.KNR>=:KVON and K.KNR<=:KBIS")
                            : QStringLiteral("select K.KNR, P.EZBEGINN, P.EZENDE from KONTEN K join EIGENTUEMER P on P.ONR=K.ONR and P.KNR=K.KNR\n"
                                             "where K.ONR=:ONR and K.KNR>=:KVON and K.KNR<=:KBIS");
    struct Markiert {
        int knr;
        QDate von, bis;
    };
    // The hits are collected first, so the select on KONTEN has ended before the updates of the
    // same table begin.
    std::vector<Markiert> markiert;
    {
        Query q(db, sql);
        q.bind({{QStringLiteral("ONR"), onr}, {QStringLiteral("KVON"), s.von}, {QStringLiteral("KBIS"), s.bis}});
        q.exec();
        while (q.next()) {
            QDate b = q.value(1).toDate(), e = q.value(2).toDate();
            int tage = 0;
            if (TMain_DM::OverlapDays(b, e, von, bis, tage))
                markiert.push_back({q.value(0).toInt(), b, e});
        }
    }
    // Prepared once for all accounts of the side.
    Query markieren(db, QStringLiteral("update konten set KAbrechnen=1, IhrAbrVon=:DT1, IhrAbrBis=:DT2 where ONR=:IONR and KNR=:IKNR"));
    markieren.bind(QStringLiteral("IONR"), onr);
    for (const Markiert& m : markiert) {
        markieren.bind(QStringLiteral("DT1"), m.von);
        markieren.bind(QStringLiteral("DT2"), m.bis);
        markieren.bind(QStringLiteral("IKNR"), m.knr);
        markieren.exec();
    }
    // Runs last, when the key flags and the account marks are both in place.
    dm.SumShares(onr, bis);
}

Vorbelegung verbrauchAusSchluesseln(bool heizung, const Schluessel& verbrauch, const QString& verbrauchText, const Schluessel& basis,
                                    const QString& basisText)
{
    // Heating accepts each kind but 1, hot water only kinds above 2, so person-days (2) count for
    // heating but not for hot water.
    auto zaehlt = [heizung](const Schluessel& s) { return s.gewaehlt() && (heizung ? s.art != 1 : s.art > 2); };
    Vorbelegung v;
    QStringList texte;
    double wert = 0;
    if (zaehlt(verbrauch)) {
        wert = verbrauch.gesamt;
        texte << verbrauchText;
    }
    // Adds to the consumption key's total: 5000 and 1200 give 6200, and the message then lists
    // both texts.
    if (zaehlt(basis)) {
        wert += basis.gesamt;
        texte << basisText;
    }
    // wert stays unset here, which differs from a computed 0: the caller can tell that there is
    // nothing to take over.
    if (texte.isEmpty()) {
        v.meldung = heizung ? kMsgHeizungNichtBerechnet : kMsgWarmwasserNichtBerechnet;
        return v;
    }
    v.wert = wert;
    v.meldung = (heizung ? kMsgHeizungVorbelegt : kMsgWarmwasserVorbelegt) + QStringLiteral("\r\r") + texte.join(u'\r');
    return v;
}

bool nenntFlaeche(const QString& text)
{
    // Only a to z are upper-cased: "fläche" stays "FLäCHE", "m²" becomes "M²".
    QString t = text;
    // "Wohnfläche in qm" becomes "WOHNFLäCHE IN QM" and is recognised by its "QM".
    for (QChar& c : t)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return t.contains(QStringLiteral("FLÄCHE")) || t.contains(QStringLiteral("QM")) || t.contains(QStringLiteral("M²"));
}

double HeizflaecheErmitteln(Database& db, int onr, bool bewohnerseite, const Schluesselbox& basis, const Schluesselbox& verbrauch)
{
    int index = -1;
    if (basis.index >= 0 && nenntFlaeche(basis.text))
        index = basis.index;
    else if (verbrauch.index >= 0 && nenntFlaeche(verbrauch.text))
        index = verbrauch.index;
    else
        index = basis.index;
    // The box index counts from 0: index 0 is key 1 on the tenant side and key 50 on the owner
    // side.
    const int nr = index < 0 ? 0 : index + (bewohnerseite ? 1 : 50);
    // Has to come before spalte, since the number becomes part of the SQL text and cannot be bound
    // as a parameter.
    if (nr < 1 || nr > 99)
        return 0;
    const Seite s = seite(bewohnerseite);
    Query q(db, QStringLiteral("select KNR, ") + spalte(nr) + QStringLiteral(" as SCHL from anteile where ONR=:ONR and KNR>=:KVON and KNR<=:KBIS"));
    q.bind({{QStringLiteral("ONR"), onr}, {QStringLiteral("KVON"), s.von}, {QStringLiteral("KBIS"), s.bis}});
    q.exec();
    double summe = 0;
    // Account 100300 is summed, 100301 is not.
    while (q.next())
        if (q.value(0).toInt() % 100 == 0) // the current tenant or owner of each unit
            summe += q.value(1).toDouble();
    return summe;
}

}
