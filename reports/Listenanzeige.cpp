#include "reports/Listenanzeige.h"

#include "core/DisplayFormat.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "reports/Listendaten.h"

#include <QHash>
#include <cmath>
#include <memory>

namespace domv::Listenanzeige {

QString prozent(const QVariant& v)
{
    if (v.isNull() || v.toDouble() == 0)
        return {};
    return formatFloat(QStringLiteral("#.##%"), v.toDouble());
}

QString ganzzahlOhneNull(const QVariant& v)
{
    if (v.isNull() || v.toLongLong() == 0)
        return {};
    return QString::number(v.toLongLong());
}

QString betragOhneNull(const QVariant& v)
{
    if (v.isNull() || v.toDouble() == 0)
        return {};
    return formatFloat(QStringLiteral("#,##0.00"), v.toDouble());
}

QString betragAbsolut(const QVariant& v)
{
    if (v.isNull())
        return {};
    return formatFloat(QStringLiteral("#,##0.00"), std::fabs(v.toDouble()));
}

QString nichtUmlegen(const QVariant& v)
{
    const QString s = v.toString().trimmed();
    return !v.isNull() && !s.isEmpty() && s != QStringLiteral("N") ? QStringLiteral("*") : QString();
}

QString jaBeiEins(const QVariant& v)
{
    return !v.isNull() && v.toInt() == 1 ? QStringLiteral("Ja") : QString();
}

QVariant kontonummer(const QVariant& kontoText)
{
    const QString t = kontoText.toString().trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const int knr = TVars::KNRStrToDigits(t).toInt(&ok);
    return ok ? QVariant(knr) : QVariant();
}

QString imZeitraum(const QDate& einzug, const QDate& auszug, const QDate& von, const QDate& bis)
{
    QDate start = einzug.isValid() ? einzug : QDate(1900, 1, 1);
    QDate ende = auszug.isValid() ? auszug : QDate(9999, 12, 31);
    int tage = 0;
    return TMain_DM::OverlapDays(start, ende, von, bis, tage) ? QStringLiteral("Ja") : QStringLiteral("Nein");
}

EurQm eurQm(double miete, double anteil, bool ustAusgewiesen, bool oesterreich, double satzPrivat, double satzGewerbe,
            double satzSlot)
{
    EurQm e;
    double r = 0;
    if (oesterreich)
        r = ustAusgewiesen ? satzGewerbe : satzPrivat;
    else if (ustAusgewiesen)
        r = satzSlot;
    // The column holds the percent in every country.
    e.ust = r * 100;
    e.netto = r != 0 ? miete / (1 + r) : miete;
    e.proAnteil = anteil != 0 ? e.netto / anteil : 0.0;
    return e;
}

namespace {

using Text = Dataset::TextHandler;

Text regel(QString (*f)(const QVariant&))
{
    return [f](Dataset&, int, const QVariant& v) { return f(v); };
}

// The name of an account, looked up once per list load.
class Kontonamen {
public:
    QString name(Database& db, int onr, int knr)
    {
        const qint64 key = qint64(onr) * 10000000 + knr;
        auto it = m_namen.constFind(key);
        if (it != m_namen.constEnd())
            return it.value();
        const QString n = TVars::GetKontoBez(onr, knr, db);
        m_namen.insert(key, n);
        return n;
    }
    void leeren() { m_namen.clear(); }

private:
    QHash<qint64, QString> m_namen;
};

void vorOeffnenLeeren(Dataset& ds, const std::shared_ptr<Kontonamen>& namen)
{
    Dataset::Hook vorher = ds.beforeOpen;
    ds.beforeOpen = [vorher, namen](Dataset& d) {
        namen->leeren();
        if (vorher)
            vorher(d);
    };
}

Text kontoText()
{
    return [](Dataset&, int, const QVariant& v) { return v.isNull() ? QString() : TVars::KNRToStr(v.toInt()); };
}

} // namespace

void einrichten(Listendaten& d)
{
    // Bank-account overview and account statement
    Dataset& ub = d.UebersichtBankkontoProcIBQuery;
    ub.setTextHandler(QStringLiteral("UST"), regel(prozent));
    ub.setTextHandler(QStringLiteral("KAUSZ"), regel(ganzzahlOhneNull));
    ub.setTextHandler(QStringLiteral("BLATTNR"), regel(ganzzahlOhneNull));
    ub.setTextHandler(QStringLiteral("BELEG"), regel(ganzzahlOhneNull));
    ub.setTextHandler(QStringLiteral("KONTOSTAND"), regel(betragAbsolut));
    ub.addCalculatedField(QStringLiteral("KNR"));
    ub.onCalcFields = [](Dataset& ds) { ds.setValue(QStringLiteral("KNR"), kontonummer(ds.value(QStringLiteral("KONTO")))); };

    // Amounts with two decimals; a null cell stays empty.
    const QString geld = QStringLiteral("#,##0.00");
    for (const char* f : {"EINNAHME", "AUSGABE"})
        ub.setDisplayFormat(QString::fromLatin1(f), geld);
    d.KAuszugIBQuery.setDisplayFormat(QStringLiteral("BETRAG"), geld);
    for (const char* f : {"BETRAGS", "BETRAGH", "OPBETRAG"})
        d.ZahlUebersichtIBQuery.setDisplayFormat(QString::fromLatin1(f), geld);
    for (const char* f : {"OPGESBETRAG", "ZAHLUNG", "OPBETRAG"})
        d.OPListeIBQuery.setDisplayFormat(QString::fromLatin1(f), geld);

    d.KAuszugIBQuery.setTextHandler(QStringLiteral("MWST"), regel(prozent));
    d.KAuszugIBQuery.setTextHandler(QStringLiteral("NICHTUMLEGEN"), regel(nichtUmlegen));

    d.ZahlUebersichtIBQuery.setTextHandler(QStringLiteral("MWST"), regel(prozent));
    d.ZahlUebersichtIBQuery.setTextHandler(QStringLiteral("SALDO"), regel(betragAbsolut));
    d.ZahlUebersichtIBQuery.setDisplayFormat(QStringLiteral("DATUMSORT"), QStringLiteral("mm.yyyy"));
    // The month of a row, the key of "Gruppiert nach Monaten".
    d.ZahlUebersichtIBQuery.addCalculatedField(QStringLiteral("MONAT"));
    d.ZahlUebersichtIBQuery.onCalcFields = [](Dataset& ds) {
        const QDate t = ds.value(QStringLiteral("DATUMSORT")).toDate();
        ds.setValue(QStringLiteral("MONAT"), t.isValid() ? QVariant(t.year() * 100 + t.month()) : QVariant());
    };

    // Single account statement: each row shows only its position's amount.
    for (const char* f : {"MIETE", "BK", "HK", "HAUSGELD", "GN"})
        d.EinzKausIBQuery.setTextHandler(QString::fromLatin1(f), regel(betragOhneNull));
    d.EinzKausIBQuery.setTextHandler(QStringLiteral("ISGN"), regel(jaBeiEins));

    // Journal by accounts: each group is captioned with its account's name.
    for (Dataset* j : {&d.JournalIBQuery, &d.JournalEinfachIBQuery}) {
        auto namen = std::make_shared<Kontonamen>();
        vorOeffnenLeeren(*j, namen);
        j->setTextHandler(QStringLiteral("GROUPKNR"), [namen](Dataset& ds, int row, const QVariant& v) {
            if (v.isNull())
                return QString();
            return namen->name(ds.database(), ds.value(row, QStringLiteral("ONR")).toInt(), v.toInt());
        });
    }

    // Open items: a creditor account belongs to all houses and is named from house 0.
    // The name is a field of its own (KBEZ), which the print shows in its column.
    {
        auto namen = std::make_shared<Kontonamen>();
        vorOeffnenLeeren(d.OPListeIBQuery, namen);
        d.OPListeIBQuery.addCalculatedField(QStringLiteral("KBEZ"));
        d.OPListeIBQuery.onCalcFields = [namen](Dataset& ds) {
            const int art = ds.value(QStringLiteral("ISDEBITOR")).toInt();
            const int onr = art == 1 ? ds.value(QStringLiteral("ONR")).toInt() : 0;
            ds.setValue(QStringLiteral("KBEZ"), art == 1 || art == 2
                                                    ? namen->name(ds.database(), onr, ds.value(QStringLiteral("KNR")).toInt())
                                                    : QString());
        };
        d.OPListeIBQuery.setTextHandler(QStringLiteral("KNRSTR"), [](Dataset& ds, int row, const QVariant& v) {
            if (v.isNull())
                return QString();
            const int art = ds.value(row, QStringLiteral("ISDEBITOR")).toInt();
            if (art != 1 && art != 2)
                return QString();
            return v.toString().trimmed() + u' ' + ds.value(row, QStringLiteral("KBEZ")).toString();
        });
    }

    d.StaffMietIBQuery.setTextHandler(QStringLiteral("KNR"), kontoText());
    d.BEAusEinzugQuery.setTextHandler(QStringLiteral("KNR"), kontoText());
    d.FestAntQuery.setTextHandler(QStringLiteral("KNR"), kontoText());
    d.FestAntQuery.addCalculatedField(QStringLiteral("IMZEIT"));
    d.FestAntQuery.setTextHandler(QStringLiteral("IMZEIT"), [&d](Dataset& ds, int row, const QVariant&) {
        return imZeitraum(ds.value(row, QStringLiteral("EINZUG")).toDate(), ds.value(row, QStringLiteral("AUSZUG")).toDate(),
                          d.FestAntVon, d.FestAntBis);
    });

    // Balance list: house and unit of each row.
    for (Dataset* s : {&d.SaldenlisteIBQuery, &d.SaldenlisteMasterIBQuery}) {
        s->addCalculatedField(QStringLiteral("ONR"));
        s->addCalculatedField(QStringLiteral("ENR"));
        s->onCalcFields = [&d](Dataset& ds) {
            ds.setValue(QStringLiteral("ONR"), d.SaldenlisteONR);
            bool ehemalig = false;
            int enr = 0;
            TVars::SplitPersonKNR(ds.value(QStringLiteral("KNR")).toInt(), ehemalig, enr);
            ds.setValue(QStringLiteral("ENR"), enr);
        };
    }

    // Signature list: the share of each signing row, when the print asks for it.
    d.UnterschIBQuery.addCalculatedField(QStringLiteral("Anteil"));
    d.UnterschIBQuery.onCalcFields = [&d](Dataset& ds) {
        if (!d.UnterschMitAnteil || d.UnterschAnteilSql.isEmpty())
            return;
        Query q(ds.database(), d.UnterschAnteilSql);
        q.bind(QStringLiteral("ONR"), ds.value(QStringLiteral("ONR")));
        if (d.UnterschBewohner)
            q.bind(QStringLiteral("IKNR"), ds.value(QStringLiteral("KNR")));
        else
            q.bind(QStringLiteral("IEIGNR"), ds.value(QStringLiteral("EIGNR")));
        q.exec();
        if (q.next())
            ds.setValue(QStringLiteral("Anteil"), q.value(0));
    };

    // EUR/m² list
    Dataset& eq = d.EURQMQuery;
    for (const char* f : {"UST", "Miete_Netto", "Miete_QM"})
        eq.addCalculatedField(QString::fromLatin1(f));
    eq.onCalcFields = [](Dataset& ds) {
        const bool ausgewiesen = ds.value(QStringLiteral("BMWSTAUSW")).toString().trimmed() != QStringLiteral("N");
        double privat = 0, gewerbe = 0, slot = 0;
        if (Vars) {
            int erste = 1;
            for (int i = 1; i <= 8; ++i)
                if (Vars->VZMieter.Belegt[i]) {
                    erste = i;
                    break;
                }
            privat = Vars->VZMieter.MwStSatzP[erste];
            gewerbe = Vars->VZMieter.MwStSatzG[erste];
            const int s = ds.value(QStringLiteral("BMWSTSATZ")).toInt();
            if (s >= 1 && s <= 8)
                slot = Vars->MwStSatz[s];
        }
        const EurQm e = eurQm(ds.value(QStringLiteral("MIETE")).toDouble(), ds.value(QStringLiteral("SANTEIL")).toDouble(),
                              ausgewiesen, Land == 2, privat, gewerbe, slot);
        ds.setValue(QStringLiteral("UST"), e.ust);
        ds.setValue(QStringLiteral("Miete_Netto"), e.netto);
        ds.setValue(QStringLiteral("Miete_QM"), e.proAnteil);
    };
}

}
