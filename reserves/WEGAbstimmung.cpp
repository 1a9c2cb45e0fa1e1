#include "reserves/WEGAbstimmung.h"

#include "core/DisplayFormat.h"
#include "core/Money.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/report/ReportData.h"

#include <QHash>
#include <cmath>

namespace domv {

namespace {

QString datum(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

double zahl(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

const QStringList kDruckFelder = {QStringLiteral("GROUP"),      QStringLiteral("UGROUP"),      QStringLiteral("TEXT"),
                                  QStringLiteral("BETRAG"),     QStringLiteral("GROUPTITEL"),  QStringLiteral("GROUPFOOTER"),
                                  QStringLiteral("BETRAGFOOTER")};

void footerSetzen(std::vector<WEGAbstimmung::Zeile>& tabelle, double summe)
{
    for (WEGAbstimmung::Zeile& z : tabelle)
        z.betragfooter = summe;
}

}

WEGAbstimmung::WEGAbstimmung(Database& db, TDM_2& dm2, Dataset& rap) : m_db(db), m_dm2(dm2), m_rap(rap) {}

QString WEGAbstimmung::betragText(double betrag) const
{
    return formatFloat(QStringLiteral("#,##0.00 "), betrag) + waehrung;
}

QString WEGAbstimmung::caption() const
{
    return QStringLiteral("WEG Abstimmung Rücklagen / Vermögen lt. Abrechnung vom ") + datum(abrVon) + QStringLiteral(" bis ") + datum(abrBis);
}

QString WEGAbstimmung::standText() const
{
    return QStringLiteral("Stand ") + datum(abrBis);
}

QString WEGAbstimmung::standRuecklagenText() const
{
    return QStringLiteral("Stand Rücklagen ") + datum(abrBis);
}

QString WEGAbstimmung::zeitraumText() const
{
    return QStringLiteral("Abrechnungszeitraum ") + datum(abrVon) + QStringLiteral(" - ") + datum(abrBis);
}

QString WEGAbstimmung::ergebnisText() const
{
    return abrechnungsergebnis >= 0 ? QStringLiteral("Guthaben aus Abrechnung") : QStringLiteral("Nachzahlung aus Abrechnung");
}

QString WEGAbstimmung::ruecklagenvermoegenText() const
{
    return QStringLiteral("Rücklagenvermögen per ") + datum(abrBis);
}

QList<int> WEGAbstimmung::abgrenzungsBuchungen() const
{
    QList<int> b;
    for (const Zeile& z : abgrenzungen)
        if (z.bnr > 0)
            b << z.bnr;
    return b;
}

QString WEGAbstimmung::wohnungText(int enr, double anteil, double gesamt)
{
    const bool ganz = anteil == std::trunc(anteil) && gesamt == std::trunc(gesamt);
    const QString a = ganz ? QString::number(qint64(anteil)) : formatFloat(QStringLiteral("#,##0.00"), anteil);
    const QString g = ganz ? QString::number(qint64(std::trunc(gesamt))) : formatFloat(QStringLiteral("#,##0.00"), gesamt);
    return QStringLiteral("WE ") + QString::number(enr) + u' ' + a + u'/' + g + QStringLiteral("stel");
}

double WEGAbstimmung::kontoSaldo(int onr, int knr, const QDate& bis, bool eigeneRichtung)
{
    return m_dm2.GetKontoSaldoAlt(onr, knr, bis, eigeneRichtung, false);
}

void WEGAbstimmung::Berechnen(int onr, int land)
{
    geldanlagen.clear();
    ruecklagen.clear();
    vermoegen.clear();
    abgrenzungen.clear();
    summeGeldanlagen = summeRuecklagen = summeVermoegen = abrechnungsergebnis = kosten = vorauszahlungen = 0;
    waehrung = land == 3 ? QStringLiteral("sFr") : QStringLiteral("€");

    Query q(m_db, QStringLiteral("select first 1 ABRVON, ABRBIS from NKMASTER where ONR=:ONR order by KNR"));
    q.bind({{QStringLiteral("ONR"), onr}});
    q.exec();
    ohneLauf = !q.next();
    abrVon = ohneLauf || q.value(0).isNull() ? nullDatum() : q.value(0).toDate();
    abrBis = ohneLauf || q.value(1).isNull() ? nullDatum() : q.value(1).toDate();

    int block = 1;
    geldanlagenBerechnen(onr, block);
    ruecklagenBerechnen(onr, block);
    vermoegenBerechnen(onr, block);

    dxMemDataWEGVermoegen = std::make_shared<report::ReportRows>(kDruckFelder);
    for (const std::vector<Zeile>* t : {&geldanlagen, &ruecklagen, &vermoegen, &abgrenzungen})
        for (const Zeile& z : *t)
            dxMemDataWEGVermoegen->append({z.group, z.ugroup, z.text, z.betrag, z.grouptitel, z.groupfooter, z.betragfooter});
    ++block;
    abrechnungBerechnen(onr, block);
    verteilungBerechnen(onr);
}

void WEGAbstimmung::geldanlagenBerechnen(int onr, int& block)
{
    Query q(m_db, QStringLiteral("select b.BEZ, b.BEZ2, b.ANFSTAND, b.ZUF, b.ENTN, b.POS1, b.POS2, b.POS3, b.POS4, b.POS5, b.POS6, b.ENDSTAND, "
                                 "p.POS1NAME, p.POS2NAME, p.POS3NAME, p.POS4NAME, p.POS5NAME, p.POS6NAME, "
                                 "p.POS1CHECK, p.POS2CHECK, p.POS3CHECK, p.POS4CHECK, p.POS5CHECK, p.POS6CHECK "
                                 "from RUECKBKT b left join RUECKPOS p on p.NR = b.RUECKPOS where b.ONR=:ONR order by b.RUECKPOS, b.NR"));
    q.bind({{QStringLiteral("ONR"), onr}});
    q.exec();
    while (q.next()) {
        const double anf = zahl(q.value(2)), ende = zahl(q.value(11));
        if (anf == 0 && ende == 0)
            continue;
        const QString titel = (q.value(0).toString().trimmed() + u' ' + q.value(1).toString().trimmed()).trimmed();
        auto zeile = [&](const QString& text, double betrag) {
            geldanlagen.push_back({1, block, text, betrag, titel, standText(), 0, 0});
        };
        zeile(QStringLiteral("Kontostand am ") + datum(abrVon), anf);
        if (const double zuf = zahl(q.value(3)); zuf != 0)
            zeile(QStringLiteral("Zuführung"), zuf);
        if (const double entn = zahl(q.value(4)); entn != 0)
            zeile(QStringLiteral("Entnahme"), entn);
        for (int i = 0; i < 6; ++i) {
            const bool angehakt = q.value(18 + i).toString().trimmed() == QLatin1String("J");
            const QString name = angehakt ? q.value(12 + i).toString().trimmed() : QString();
            const double betrag = zahl(q.value(5 + i));
            if (!name.isEmpty() && betrag != 0)
                zeile(name, betrag);
        }
        zeile(QStringLiteral("Kontostand am ") + datum(abrBis), ende);
        // The block's total is the account's closing stock: with two accounts a
        // footer of both would read as each one's.
        for (Zeile& z : geldanlagen)
            if (z.ugroup == block)
                z.betragfooter = ende;
        summeGeldanlagen = Money::Round2(summeGeldanlagen + ende);
        ++block;
    }
}

void WEGAbstimmung::ruecklagenBerechnen(int onr, int& block)
{
    const SqlParams h{{QStringLiteral("ONR"), onr}};
    QStringList namen;
    {
        Query n(m_db, QStringLiteral("select first 1 POS1NAME, POS2NAME, POS3NAME, POS4NAME, POS5NAME, POS6NAME from RUECKPOS where ONR=:ONR order by NR"));
        n.bind(h);
        n.exec();
        const bool da = n.next();
        for (int i = 0; i < 6; ++i) {
            const QString name = da ? n.value(i).toString().trimmed() : QString();
            namen << (name.isEmpty() ? QStringLiteral("Position %1").arg(i + 1) : name);
        }
    }
    Query s(m_db, QStringLiteral("select sum(ANFSTAND), sum(ENDSTAND), sum(ZUF), sum(ENTN), sum(POS1), sum(POS2), sum(POS3), sum(POS4), "
                                 "sum(POS5), sum(POS6) from RUECKPOS where ONR=:ONR"));
    s.bind(h);
    s.exec();
    s.next();
    const QString titel = QStringLiteral("Abstimmung der Rücklage");
    auto zeile = [&](const QString& text, double betrag) { ruecklagen.push_back({2, block, text, betrag, titel, standRuecklagenText(), 0, 0}); };
    zeile(QStringLiteral("Stand Rücklagen ") + datum(abrVon), zahl(s.value(0)));
    if (const double zuf = zahl(s.value(2)); zuf != 0)
        zeile(QStringLiteral("Zuführung"), zuf);
    if (const double entn = zahl(s.value(3)); entn != 0)
        zeile(QStringLiteral("Entnahme"), entn);
    for (int i = 0; i < 6; ++i)
        if (const double betrag = zahl(s.value(4 + i)); betrag != 0)
            zeile(namen[i], betrag);
    summeRuecklagen = Money::Round2(zahl(s.value(1)));
    footerSetzen(ruecklagen, summeRuecklagen);
    ++block;
}

void WEGAbstimmung::vermoegenBerechnen(int onr, int block)
{
    const QString titel = QStringLiteral("Das Vermögen der WEG setzt sich aus folgenden Werten/Positionen zusammen:");
    const QString footer = QStringLiteral("Abgestimmtes Vermögen");
    const QDate d1 = abrBis.addDays(1);
    const SqlParams h{{QStringLiteral("ONR"), onr}};
    auto zeile = [&](std::vector<Zeile>& t, const QString& text, double betrag, int bnr = 0) {
        t.push_back({3, block, text, betrag, titel, footer, 0, bnr});
        summeVermoegen = Money::Round2(summeVermoegen + betrag);
    };

    {
        Query q(m_db, QStringLiteral("select BEZ, ENDSTAND from RUECKBKT where ONR=:ONR and ENDSTAND <> 0 order by RUECKPOS, NR"));
        q.bind(h);
        q.exec();
        while (q.next())
            zeile(vermoegen, QStringLiteral("Stand ") + q.value(0).toString().trimmed(), zahl(q.value(1)));
    }
    {
        Query q(m_db, QStringLiteral("select b.NR, b.BEZEICHNUNG, b.KURZBEZ from BANKEN b join OBJBANKEN o on o.BANKNR = b.NR "
                                     "where o.ONR=:ONR order by o.KNR, b.NR"));
        q.bind(h);
        q.exec();
        while (q.next()) {
            const double saldo = zahl(m_db.scalar(QStringLiteral("select SALDO from BANKSALDO_ALT(:B, :D)"),
                                                  {{QStringLiteral("B"), q.value(0)}, {QStringLiteral("D"), d1}}));
            if (saldo == 0)
                continue;
            QString bez = q.value(1).toString().trimmed();
            if (bez.isEmpty())
                bez = q.value(2).toString().trimmed();
            zeile(vermoegen, QStringLiteral("Stand ") + bez, saldo);
        }
    }
    {
        // Receivables (24) and liabilities (27) other than the reserves' own: each
        // in its own direction, a liability lessening the assets.
        Query q(m_db, QStringLiteral("select KNR, KBEZ, KKLASSE from KONTEN where ONR=:ONR and (KKLASSE = 24 or (KKLASSE = 27 and RLPOS is null)) "
                                     "order by KNR"));
        q.bind(h);
        q.exec();
        while (q.next()) {
            const int klasse = q.value(2).toInt();
            double saldo = kontoSaldo(onr, q.value(0).toInt(), d1, true);
            if (saldo == 0)
                continue;
            if (klasse == 27)
                saldo = -saldo;
            zeile(vermoegen, QStringLiteral("Stand ") + q.value(1).toString().trimmed(), saldo);
        }
    }
    if (const double eb = Money::Round2(kontoSaldo(onr, 98000, d1.addYears(-1), false) - kontoSaldo(onr, 98000, d1.addYears(-2), false)); eb != 0)
        zeile(vermoegen, QStringLiteral("Stand Anfangsbestand (EB-Wert)"), eb);
    if (const double dl = kontoSaldo(onr, 99990, d1, false); dl != 0)
        zeile(vermoegen, QStringLiteral("Stand Durchlaufkonto"), dl);

    // The settlement's credits and arrears without the reserve parts.
    {
        Query q(m_db, QStringLiteral("select sum(GESERG), sum(coalesce(RL1, 0) + coalesce(RL2, 0) + coalesce(RL3, 0) + coalesce(RL4, 0) "
                                     "+ coalesce(RL5, 0) + coalesce(RL6, 0) + coalesce(RL7, 0)) from NKGUTNA where ONR=:ONR"));
        q.bind(h);
        q.exec();
        q.next();
        const double g = Money::Round2(zahl(q.value(0))), r = Money::Round2(zahl(q.value(1)));
        if (g != 0) {
            const QString jahr = QString::number(abrBis.year());
            zeile(abgrenzungen,
                  g >= 0 ? QStringLiteral("Verbindlichkeit (Guthaben aus Abrechnung ") + jahr + QStringLiteral(") ohne Rückl.")
                         : QStringLiteral("Forderung (Nachzahlung aus Abrechnung ") + jahr + QStringLiteral(") ohne Rückl."),
                  Money::Round2(r - g));
            abrechnungsergebnis = Money::Round2(g - r);
        }
    }
    {
        const double offen = Money::Round2(zahl(m_db.scalar(
            QStringLiteral("select sum(OPBETRAG) from BUCHUNG where ONRHABEN=:ONR and KHABEN in (60100, 60180) and GN = 1 and DATUM <= :D "
                           "and OPBETRAG is not null and OPBETRAG <> 0"),
            {{QStringLiteral("ONR"), onr}, {QStringLiteral("D"), abrBis}})));
        if (offen != 0)
            zeile(abgrenzungen,
                  offen > 0 ? QStringLiteral("Forderung (Nachz. aus älteren Abrechnungen) ohne Rückl.")
                            : QStringLiteral("Verbindlichkeit (Guth. aus älteren Abrechnungen) ohne Rückl."),
                  offen);
    }
    {
        const double hausg = zahl(m_db.scalar(QStringLiteral("select first 1 HAUSGGES from NKMASTER where ONR=:ONR order by KNR"), h));
        const double verteilt = zahl(m_db.scalar(QStringLiteral("select sum(KBRUTTOANTEIL) from NKDETAIL where ONR=:ONR"), h));
        if (const double diff = Money::Round2(hausg - verteilt); diff != 0)
            zeile(abgrenzungen, QStringLiteral("Rundungsdifferenz aus Abrechnung"), diff);
    }
    m_rap.close();
    for (int i = 1; i <= 4; ++i)
        m_rap.setParam(QStringLiteral("ONR%1").arg(i), onr);
    for (int i = 1; i <= 8; ++i)
        m_rap.setParam(QStringLiteral("DT%1").arg(i), abrBis);
    m_rap.open();
    m_rap.fetchAll();
    for (int i = 0; i < m_rap.recordCount(); ++i) {
        const double betrag = zahl(m_rap.value(i, QStringLiteral("BETRAG")));
        const QString text = m_rap.value(i, QStringLiteral("TEXT")).toString().trimmed();
        zeile(abgrenzungen, (betrag > 0 ? QStringLiteral("Forderung (") : QStringLiteral("Verbindlichkeit (")) + text + u')', betrag,
              m_rap.value(i, QStringLiteral("BNR")).toInt());
    }
    m_rap.close();
    footerSetzen(vermoegen, summeVermoegen);
    footerSetzen(abgrenzungen, summeVermoegen);
}

void WEGAbstimmung::abrechnungBerechnen(int onr, int& block)
{
    const SqlParams h{{QStringLiteral("ONR"), onr}};
    // The costs of the first group of equal house totals.
    Query q(m_db, QStringLiteral("select first 1 HAUSGGES, sum(coalesce(WEG_ZUF_GES_SOLL, 0)) - sum(coalesce(ENTRL_ANTEIL, 0)) "
                                 "from NKMASTER where ONR=:ONR group by HAUSGGES"));
    q.bind(h);
    q.exec();
    if (q.next())
        kosten = Money::Round2(zahl(q.value(0)) + zahl(q.value(1)));
    vorauszahlungen = Money::Round2(zahl(m_db.scalar(QStringLiteral("select sum(HAUSGVZ) from NKMASTER where ONR=:ONR"), h)));
    const double footer = Money::Round2(kosten - vorauszahlungen);
    dxMemDataWEGVermoegen->append({4, block, QStringLiteral("Kosten im Abrechnungszeitraum"), kosten, zeitraumText(), ergebnisText(), footer});
    dxMemDataWEGVermoegen->append({4, block, QStringLiteral("Vorauszahlungen der Eigentümer"), -vorauszahlungen, zeitraumText(), ergebnisText(), footer});
}

void WEGAbstimmung::verteilungBerechnen(int onr)
{
    QStringList felder{QStringLiteral("GROUP"), QStringLiteral("WHG"), QStringLiteral("MEA"), QStringLiteral("GESMEA"),
                       QStringLiteral("RUECKL_NAME"), QStringLiteral("RUECKL")};
    for (int i = 1; i <= 6; ++i)
        felder << QStringLiteral("POS%1").arg(i);
    for (int i = 1; i <= 6; ++i)
        felder << QStringLiteral("POS%1_NAME").arg(i);
    dxMemDataRLEinzeln = std::make_shared<report::ReportRows>(felder);

    const SqlParams h{{QStringLiteral("ONR"), onr}};
    std::vector<int> einheiten;
    {
        Query w(m_db, QStringLiteral("select ENR from WOHNUNG where ONR=:ONR order by ENR"));
        w.bind(h);
        w.exec();
        while (w.next())
            einheiten.push_back(w.value(0).toInt());
    }
    Query p(m_db, QStringLiteral("select NR, NAME, USCHL, ENDSTAND, POS1, POS2, POS3, POS4, POS5, POS6, POS1NAME, POS2NAME, POS3NAME, POS4NAME, "
                                 "POS5NAME, POS6NAME, POS1CHECK, POS2CHECK, POS3CHECK, POS4CHECK, POS5CHECK, POS6CHECK "
                                 "from RUECKPOS where ONR=:ONR order by NR"));
    p.bind(h);
    p.exec();
    while (p.next()) {
        int k = p.value(2).toInt();
        if (k < 50 || k > 99)
            k = 52;
        // The key's column is one of S50..S99, chosen by number from a fixed list.
        const QString spalte = QStringLiteral("S%1").arg(k);
        const double gesamt = zahl(m_db.scalar(QStringLiteral("select sum(%1) from ANTEILE where ONR=:ONR and KNR >= 200000 and KNR < 300000 "
                                                              "and mod(KNR, 100) = 0")
                                                   .arg(spalte),
                                               h));
        // the units' shares of this key in one read; a unit without a row has 0
        QHash<int, double> anteile;
        {
            Query a(m_db, QStringLiteral("select KNR, %1 from ANTEILE where ONR=:ONR and KNR >= 200000 and KNR < 300000").arg(spalte));
            a.bind(h);
            a.exec();
            while (a.next())
                anteile.insert(a.value(0).toInt(), zahl(a.value(1)));
        }
        for (int enr : einheiten) {
            const double anteil = anteile.value(200000 + enr * 100);
            QVariantList z{p.value(0).toInt(), wohnungText(enr, anteil, gesamt), anteil, gesamt, p.value(1).toString().trimmed(), zahl(p.value(3))};
            QVariantList betraege, namen;
            for (int i = 0; i < 6; ++i) {
                const bool angehakt = p.value(16 + i).toString().trimmed() == QLatin1String("J");
                // A ticked item without a name is named as in the reserves table.
                QString name = p.value(10 + i).toString().trimmed();
                if (name.isEmpty())
                    name = QStringLiteral("Position %1").arg(i + 1);
                betraege << (angehakt ? QVariant(zahl(p.value(4 + i))) : QVariant());
                namen << (angehakt ? QVariant(name) : QVariant());
            }
            dxMemDataRLEinzeln->append(z + betraege + namen);
        }
    }
}

}
