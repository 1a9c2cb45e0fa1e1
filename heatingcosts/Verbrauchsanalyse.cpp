#include "heatingcosts/Verbrauchsanalyse.h"

#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/db/Database.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace domv::Verbrauchsanalyse {

namespace {

QString kwh(double x)
{
    return formatFloat(QStringLiteral("#,##0.00 kWH"), x);
}

QString zahl(double x)
{
    return formatFloat(QStringLiteral("#,##0.00"), x);
}

QString spalte(int nr)
{
    // Only numbers checked to be a key (1 to 99) become a column name.
    return QStringLiteral("S") + QString::number(nr);
}

bool istSchluessel(int nr)
{
    return nr >= 1 && nr <= 99;
}

}

const std::array<QString, 4>& methodenTexte()
{
    static const std::array<QString, 4> t{QStringLiteral("Berechnungsart mit Heizwert "),
                                          QStringLiteral("Berechnungsart mit Heizwert (Fernwärme)"),
                                          QStringLiteral("Direkt abgelesener Energieverbrauch (Wärmezähler)"),
                                          QStringLiteral("Prozentuale Aufteilung")};
    return t;
}

QString kennwertZeile(double kennwert)
{
    // The default rounding mode sends a half to the even neighbour.
    return QStringLiteral("= ") + QString::number(std::nearbyint(kennwert), 'f', 0) + QStringLiteral(" kWH/(m²a)");
}

bool warmwasserNegativ(const Eingabe& e)
{
    return (e.methode == MitHeizwert || e.methode == MitHeizwertFernwaerme) && KennwertBerechnen(e).warmwasser < 0;
}

Ergebnis KennwertBerechnen(const Eingabe& e)
{
    Ergebnis r;
    const QString einheit = e.einheit.toUpper();
    bool multipliziert = false;
    if (einheit.contains(QStringLiteral("KWH")))
        r.energie = e.brennstmenge;
    else if (einheit.contains(QStringLiteral("MWH")))
        r.energie = e.brennstmenge * 1000;
    else {
        r.energie = e.brennstmenge * e.heizwert;
        multipliziert = true;
    }

    switch (e.methode) {
    case MitHeizwert:
        r.warmwasser = e.heizwert != 0 ? e.wwCbm * 2.5 * (e.wwGrad - 10) : 0;
        r.heizung = r.energie - r.warmwasser;
        r.zeilen[1] = QStringLiteral("2.5 x ") + formatFloat(QStringLiteral("#,##0.00 m³"), e.wwCbm) + QStringLiteral(" x (")
            + formatFloat(QStringLiteral("#,##0.00 °C"), e.wwGrad) + QStringLiteral("-10) = ") + kwh(r.warmwasser);
        break;
    case MitHeizwertFernwaerme:
        r.warmwasser = e.wwCbm * 2.0 * (e.wwGrad - 10);
        r.heizung = r.energie - r.warmwasser;
        r.zeilen[1] = QStringLiteral("2.0 x ") + formatFloat(QStringLiteral("#,##0.00 m³"), e.wwCbm) + QStringLiteral(" x (")
            + formatFloat(QStringLiteral("#,##0.00 °C"), e.wwGrad) + QStringLiteral("-10) = ") + kwh(r.warmwasser);
        break;
    case Direkt:
        r.warmwasser = e.kwhWW;
        r.heizung = e.kwhHeiz;
        r.energie = r.warmwasser + r.heizung;
        multipliziert = false;
        r.zeilen[1] = kwh(r.warmwasser);
        break;
    case Prozentual:
    default:
        r.warmwasser = r.energie * e.wwProz / 100;
        r.heizung = r.energie - r.warmwasser;
        r.zeilen[1] = formatFloat(QStringLiteral("#,##0.00 %"), e.wwProz) + QStringLiteral(" von ") + kwh(r.energie)
            + QStringLiteral(" = ") + kwh(r.warmwasser);
        break;
    }

    const double g = e.gradtagfaktor;
    r.heizKWhBereinigt = r.heizung * g;
    r.wwKWhBereinigt = r.warmwasser * g;
    const double bereinigt = r.energie * g;
    r.kennwert = e.wohnflaeche > 0 ? bereinigt / e.wohnflaeche : 0;

    if (multipliziert)
        r.zeilen[0] = zahl(e.brennstmenge) + u' ' + e.einheit + QStringLiteral(" x ") + zahl(e.heizwert) + QStringLiteral(" kWh/")
            + e.einheit + QStringLiteral(" = ") + formatFloat(QStringLiteral("#,##0.00 kWh"), r.energie);
    else
        r.zeilen[0] = kwh(r.energie);
    r.zeilen[2] = kwh(r.energie) + QStringLiteral(" - ") + kwh(r.warmwasser) + QStringLiteral(" = ") + kwh(r.heizung);
    r.zeilen[3] = kwh(r.energie) + QStringLiteral(" x ") + zahl(g) + QStringLiteral(" = ") + kwh(bereinigt);
    r.zeilen[4] = kwh(r.energie) + QStringLiteral(" / ") + formatFloat(QStringLiteral("#,##0.00 m²"), e.wohnflaeche);
    r.zeilen[5] = kennwertZeile(r.kennwert);
    return r;
}

Wohnungszeile wohnungszeile(const Wohnungssumme& s, const Hauswerte& h)
{
    Wohnungszeile z;
    z.enr = s.enr;
    z.kwhHeiz = h.heizkostenGesamt != 0 ? s.heizkosten / h.heizkostenGesamt * h.heizKWhBereinigt : 0;
    z.kwhWW = h.warmwasserkostenGesamt != 0 ? s.warmwasserkosten / h.warmwasserkostenGesamt * h.wwKWhBereinigt : 0;
    z.eurHeiz = s.heizkosten;
    z.eurWW = s.warmwasserkosten;
    z.cbmWW = s.anteilWarmwasser;
    const double flaeche = s.wechsel > 0 ? s.anteilHeizung / s.wechsel : 0;
    z.kennwert = flaeche != 0 ? (z.kwhHeiz + z.kwhWW) / flaeche : 0;
    return z;
}

std::vector<Wohnungssumme> Wohnungssummen(Database& db, int onr, bool bewohnerseite)
{
    std::vector<Wohnungssumme> summen;
    Query k(db, QStringLiteral("select WUSCHL2, BUSCHL1 from OBJEKTE where ONR=:ONR"));
    k.bind({{QStringLiteral("ONR"), onr}});
    k.exec();
    if (!k.next())
        return summen;
    const int w = k.value(0).toInt(), b = k.value(1).toInt();
    if (!istSchluessel(w) || !istSchluessel(b))
        return summen;
    Query q(db, QStringLiteral("select K.ENR, sum(coalesce(A.H1, 0) + coalesce(A.H2, 0)), sum(coalesce(A.H3, 0) + coalesce(A.H4, 0)), sum(A.")
                    + spalte(w) + QStringLiteral("), sum(A.") + spalte(b)
                    + QStringLiteral("), count(*) from KONTEN K join ANTEILE A on A.ONR=K.ONR and A.KNR=K.KNR "
                                     "where K.ONR=:ONR and K.KNR>=:KVON and K.KNR<=:KBIS and K.ENR is not null "
                                     "group by K.ENR order by K.ENR"));
    q.bind({{QStringLiteral("ONR"), onr}, {QStringLiteral("KVON"), bewohnerseite ? 100000 : 200000},
            {QStringLiteral("KBIS"), bewohnerseite ? 199999 : 299999}});
    q.exec();
    while (q.next()) {
        Wohnungssumme s;
        s.enr = q.value(0).toInt();
        s.heizkosten = q.value(1).toDouble();
        s.warmwasserkosten = q.value(2).toDouble();
        s.anteilWarmwasser = q.value(3).toDouble();
        s.anteilHeizung = q.value(4).toDouble();
        s.wechsel = q.value(5).toInt();
        summen.push_back(s);
    }
    return summen;
}

void WohnungszeilenSchreiben(Database& db, int nrGes, int onr, bool bewohnerseite, const Hauswerte& h)
{
    db.execute(QStringLiteral("delete from VERBRANALYSEWHG where NRGES=:NR"), {{QStringLiteral("NR"), nrGes}});
    for (const Wohnungssumme& s : Wohnungssummen(db, onr, bewohnerseite)) {
        const Wohnungszeile z = wohnungszeile(s, h);
        db.execute(QStringLiteral("insert into VERBRANALYSEWHG (ID, NRGES, ENR, KWH_HEIZ, KWH_WW, EUR_HEIZ, EUR_WW, CBM_WW, "
                                  "ENERGIEVERBRAUCHSKENNWERT) values (:ID, :NR, :ENR, :KH, :KW, :EH, :EW, :CBM, :KEN)"),
                   {{QStringLiteral("ID"), db.genId(QStringLiteral("VERBRANALYSEWHG_ID"))},
                    {QStringLiteral("NR"), nrGes},
                    {QStringLiteral("ENR"), z.enr},
                    {QStringLiteral("KH"), z.kwhHeiz},
                    {QStringLiteral("KW"), z.kwhWW},
                    {QStringLiteral("EH"), z.eurHeiz},
                    {QStringLiteral("EW"), z.eurWW},
                    {QStringLiteral("CBM"), z.cbmWW},
                    {QStringLiteral("KEN"), z.kennwert}});
    }
}

bool hatWohnungszeilen(Database& db, int nr)
{
    return db.scalar(QStringLiteral("select count(*) from VERBRANALYSEWHG where NRGES=:NR"), {{QStringLiteral("NR"), nr}}).toInt() > 0;
}

double gradtagfaktorVorgabe(const IniFile& ini)
{
    return ini.readFloat(QStringLiteral("INTHK"), QStringLiteral("GRADTAGFAKTOR_TEMP"), 1.0);
}

bool Speichern(Database& db, IniFile& ini, const Hauszeile& z, bool bestehend, const Wohnungsvorgabe& w)
{
    const Ergebnis r = KennwertBerechnen(z.eingabe);
    if (!(r.kennwert > 0))
        return false;
    const Eingabe& e = z.eingabe;
    const SqlParams p{{QStringLiteral("NR"), z.nr},
                      {QStringLiteral("ONR"), z.onr},
                      {QStringLiteral("DTVON"), z.von.isValid() ? QVariant(z.von) : QVariant(QMetaType(QMetaType::QDate))},
                      {QStringLiteral("DTBIS"), z.bis.isValid() ? QVariant(z.bis) : QVariant(QMetaType(QMetaType::QDate))},
                      {QStringLiteral("WOHNFLAECHE"), e.wohnflaeche},
                      {QStringLiteral("KWH_HEIZ"), r.heizung},
                      {QStringLiteral("KWH_WW"), r.warmwasser},
                      {QStringLiteral("BRENNSTMENGE"), e.brennstmenge},
                      {QStringLiteral("BRENNST_EINH"), e.einheit},
                      {QStringLiteral("BRENNST_BEZ"), z.brennstoff},
                      {QStringLiteral("GRADTAGFAKTOR"), e.gradtagfaktor},
                      {QStringLiteral("WW_CBM"), e.wwCbm},
                      {QStringLiteral("WW_GRAD"), e.wwGrad},
                      {QStringLiteral("WW_PROZ"), e.wwProz},
                      {QStringLiteral("HEIZWERT"), e.heizwert},
                      {QStringLiteral("ART"), e.methode},
                      {QStringLiteral("KENNWERT"), r.kennwert},
                      {QStringLiteral("EUR_HEIZ"), z.eurHeiz},
                      {QStringLiteral("EUR_WW"), z.eurWW}};
    if (bestehend)
        db.execute(QStringLiteral("update VERBRANALYSEGES set ONR=:ONR, DTVON=:DTVON, DTBIS=:DTBIS, WOHNFLAECHE=:WOHNFLAECHE, "
                                  "KWH_HEIZ=:KWH_HEIZ, KWH_WW=:KWH_WW, BRENNSTMENGE=:BRENNSTMENGE, BRENNST_EINH=:BRENNST_EINH, "
                                  "BRENNST_BEZ=:BRENNST_BEZ, GRADTAGFAKTOR=:GRADTAGFAKTOR, WW_CBM=:WW_CBM, WW_GRAD=:WW_GRAD, "
                                  "WW_PROZ=:WW_PROZ, HEIZWERT=:HEIZWERT, WW_BERECHNUNGSART=:ART, ENERGIEVERBRAUCHSKENNWERT=:KENNWERT, "
                                  "EUR_HEIZ=:EUR_HEIZ, EUR_WW=:EUR_WW where NR=:NR"),
                   p);
    else
        db.execute(QStringLiteral("insert into VERBRANALYSEGES (NR, ONR, DTVON, DTBIS, WOHNFLAECHE, KWH_HEIZ, KWH_WW, BRENNSTMENGE, "
                                  "BRENNST_EINH, BRENNST_BEZ, GRADTAGFAKTOR, WW_CBM, WW_GRAD, WW_PROZ, HEIZWERT, WW_BERECHNUNGSART, "
                                  "ENERGIEVERBRAUCHSKENNWERT, EUR_HEIZ, EUR_WW) values (:NR, :ONR, :DTVON, :DTBIS, :WOHNFLAECHE, "
                                  ":KWH_HEIZ, :KWH_WW, :BRENNSTMENGE, :BRENNST_EINH, :BRENNST_BEZ, :GRADTAGFAKTOR, :WW_CBM, :WW_GRAD, "
                                  ":WW_PROZ, :HEIZWERT, :ART, :KENNWERT, :EUR_HEIZ, :EUR_WW)"),
                   p);
    if (w.mitWohnungen)
        WohnungszeilenSchreiben(db, z.nr, w.objektNr, w.bewohnerseite,
                                Hauswerte{w.heizkostenGesamt, w.warmwasserkostenGesamt, r.heizKWhBereinigt, r.wwKWhBereinigt});
    if (e.gradtagfaktor != 0)
        ini.writeString(QStringLiteral("INTHK"), QStringLiteral("GRADTAGFAKTOR_TEMP"),
                        QString::number(e.gradtagfaktor).replace(u'.', u','));
    return true;
}

Hauszeile ausHeizkostenabrechnung(Database& db, const IniFile& ini, int onr, int methode, const QString& einheit,
                                  const QString& brennstoff, double heizflaeche, bool& bestehend, Wohnungsvorgabe& w)
{
    Query o(db, QStringLiteral("select HKVON, HKBIS, HEIZVERBRMENGE, WARMWASSVERBR, WARMWASSTEMP, HEIZWERT, WWFEST, GESHEIZK, GESWWK "
                               "from OBJEKTE where ONR=:ONR"));
    o.bind({{QStringLiteral("ONR"), onr}});
    o.exec();
    if (!o.next())
        throw std::runtime_error("Das Haus " + std::to_string(onr) + " ist nicht vorhanden.");
    Hauszeile z;
    z.onr = onr;
    z.von = o.value(0).toDate();
    z.bis = o.value(1).toDate();
    const QVariant nr = db.scalar(QStringLiteral("select NR from VERBRANALYSEGES where ONR=:ONR and DTVON=:DVON and DTBIS=:DBIS"),
                                  {{QStringLiteral("ONR"), onr}, {QStringLiteral("DVON"), z.von}, {QStringLiteral("DBIS"), z.bis}});
    bestehend = !nr.isNull();
    z.nr = bestehend ? nr.toInt() : int(db.genId(QStringLiteral("VERBRANALYSEGES_NR")));
    Eingabe& e = z.eingabe;
    e.brennstmenge = o.value(2).toDouble();
    e.wwCbm = o.value(3).toDouble();
    e.wwGrad = o.value(4).toDouble();
    e.heizwert = o.value(5).toDouble();
    e.wwProz = o.value(6).toDouble();
    e.methode = methode;
    e.einheit = einheit;
    e.gradtagfaktor = gradtagfaktorVorgabe(ini);
    e.wohnflaeche = heizflaeche;
    z.brennstoff = brennstoff;
    z.eurHeiz = o.value(7).toDouble();
    z.eurWW = o.value(8).toDouble();
    w.mitWohnungen = true;
    w.objektNr = onr;
    w.heizkostenGesamt = z.eurHeiz;
    w.warmwasserkostenGesamt = z.eurWW;
    return z;
}

Hauszeile ausVorjahren(Database& db, const IniFile& ini, int onr, int methode, const QString& einheit, const QString& brennstoff,
                       double heizflaeche)
{
    bool bestehend = false;
    Wohnungsvorgabe w;
    Hauszeile z = ausHeizkostenabrechnung(db, ini, onr, methode, einheit, brennstoff, heizflaeche, bestehend, w);
    if (bestehend)
        z.nr = int(db.genId(QStringLiteral("VERBRANALYSEGES_NR")));
    z.von = QDate();
    z.bis = QDate();
    z.eingabe.brennstmenge = 0;
    z.eingabe.wwCbm = 0;
    z.eurHeiz = 0;
    z.eurWW = 0;
    return z;
}

Hauszeile zeileLesen(Database& db, int nr)
{
    Hauszeile z;
    Query q(db, QStringLiteral("select ONR, DTVON, DTBIS, WOHNFLAECHE, KWH_HEIZ, KWH_WW, BRENNSTMENGE, BRENNST_EINH, BRENNST_BEZ, "
                               "GRADTAGFAKTOR, WW_CBM, WW_GRAD, WW_PROZ, HEIZWERT, WW_BERECHNUNGSART, EUR_HEIZ, EUR_WW "
                               "from VERBRANALYSEGES where NR=:NR"));
    q.bind({{QStringLiteral("NR"), nr}});
    q.exec();
    if (!q.next())
        return z;
    z.nr = nr;
    z.onr = q.value(0).toInt();
    z.von = q.value(1).toDate();
    z.bis = q.value(2).toDate();
    Eingabe& e = z.eingabe;
    e.wohnflaeche = q.value(3).toDouble();
    e.kwhHeiz = q.value(4).toDouble();
    e.kwhWW = q.value(5).toDouble();
    e.brennstmenge = q.value(6).toDouble();
    e.einheit = q.value(7).toString().trimmed();
    z.brennstoff = q.value(8).toString().trimmed();
    e.gradtagfaktor = q.value(9).toDouble();
    e.wwCbm = q.value(10).toDouble();
    e.wwGrad = q.value(11).toDouble();
    e.wwProz = q.value(12).toDouble();
    e.heizwert = q.value(13).toDouble();
    e.methode = std::clamp(q.value(14).toInt(), int(MitHeizwert), int(Prozentual));
    z.eurHeiz = q.value(15).toDouble();
    z.eurWW = q.value(16).toDouble();
    return z;
}

void zeileLoeschen(Database& db, int nr)
{
    db.execute(QStringLiteral("delete from VERBRANALYSEGES where NR=:NR"), {{QStringLiteral("NR"), nr}});
}

double MittelKennwert(const std::vector<double>& kennwerte)
{
    if (kennwerte.empty())
        return 0;
    double summe = 0;
    for (double k : kennwerte)
        summe += k;
    return summe / double(kennwerte.size());
}

QString skalaUeberschrift(int markiert)
{
    if (markiert <= 0)
        return QStringLiteral("Durchschnittlicher Energieverbrauchskennwert (bitte einen oder mehrere Zeiträume anklicken)");
    if (markiert == 1)
        return QStringLiteral("Energieverbrauchskennwert für den markierten Verbrauchsdatensatz:");
    return QStringLiteral("Durchschnittlicher Energieverbrauchskennwert (Zeiträume: ") + QString::number(markiert) + u')';
}

Vergleich vergleichPruefen(int zeilen, int markiert)
{
    if (zeilen > 1 && markiert == 1)
        return zeilen <= 3 ? Vergleich::AlleMarkieren : Vergleich::Fragen;
    if (markiert <= 0 || markiert > 4)
        return Vergleich::ZuViele;
    return Vergleich::Weiter;
}

std::vector<int> wohnungenMitDaten(Database& db, const std::vector<int>& nrs)
{
    std::vector<int> enr;
    if (nrs.empty())
        return enr;
    // At most four marked rows: fixed placeholders, the numbers bound.
    static const QString kSql[4] = {
        QStringLiteral("select distinct ENR from VERBRANALYSEWHG where NRGES in (:N0) order by ENR"),
        QStringLiteral("select distinct ENR from VERBRANALYSEWHG where NRGES in (:N0, :N1) order by ENR"),
        QStringLiteral("select distinct ENR from VERBRANALYSEWHG where NRGES in (:N0, :N1, :N2) order by ENR"),
        QStringLiteral("select distinct ENR from VERBRANALYSEWHG where NRGES in (:N0, :N1, :N2, :N3) order by ENR")};
    const size_t n = std::min<size_t>(nrs.size(), 4);
    Query q(db, kSql[n - 1]);
    for (size_t i = 0; i < n; ++i)
        q.bind(QStringLiteral("N") + QString::number(i), nrs[i]);
    q.exec();
    while (q.next())
        enr.push_back(q.value(0).toInt());
    return enr;
}

}
