#include "receivables/Mahnliste.h"
#include "core/DisplayFormat.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"

namespace domv::Mahnliste {

QStringList anzeigenTexte()
{
    return {QStringLiteral("Alle Mahnungen"), QStringLiteral("1. Mahnstufe"), QStringLiteral("2. Mahnstufe"),
            QStringLiteral("3. Mahnstufe"), QStringLiteral("Beim Rechtsanwalt (RA)")};
}

QStringList gruppierungTexte()
{
    return {QStringLiteral("Objekt, Konto"), QStringLiteral("Objekt"), QStringLiteral("Ungruppiert")};
}

void parameterSetzen(Dataset& ds, const Auswahl& a)
{
    ds.setParam(QStringLiteral("ONRVON"), a.onr < 0 ? 1 : a.onr);
    ds.setParam(QStringLiteral("ONRBIS"), a.onr < 0 ? 999 : a.onr);
    ds.setParam(QStringLiteral("MAHNSTUFE"), a.mahnstufe);
    ds.setParam(QStringLiteral("ABDATUM"), a.abDatum.isValid() ? a.abDatum : QDate::currentDate());
    ds.setParam(QStringLiteral("BLEV"), a.slev ? QStringLiteral("J") : QStringLiteral("N"));
    ds.setParam(QStringLiteral("BMAHNALT"), a.mahnAlt ? QStringLiteral("J") : QStringLiteral("N"));
    ds.setParam(QStringLiteral("IAKTVERW"), a.verwNr);
    ds.setParam(QStringLiteral("betrag"), a.mahnenAb);
    ds.setParam(QStringLiteral("betrag2"), -a.mahnenAb);
}

QString sperreText(const QVariant& sperre)
{
    const QString s = sperre.isNull() ? QString() : sperre.toString().trimmed();
    return s == QLatin1String("N") ? QString() : s;
}

QString stufeText(const QVariant& stufe)
{
    if (!stufe.isValid() || stufe.isNull())
        return QStringLiteral("-");
    return stufe.toInt() == 4 ? QStringLiteral("RA") : QString::number(stufe.toInt());
}

QString zahlungszielText(const QVariant& zzdatum, const QDate& heute)
{
    if (!zzdatum.isValid() || zzdatum.isNull() || !zzdatum.toDate().isValid())
        return {};
    const qint64 n = heute.daysTo(zzdatum.toDate());
    switch (n) {
    case -1:
        return QStringLiteral("gestern");
    case 0:
        return QStringLiteral("heute");
    case 1:
        return QStringLiteral("morgen");
    default:
        return n < 0 ? QStringLiteral("seit %1 Tagen").arg(-n) : QStringLiteral("in %1 Tagen").arg(n);
    }
}

QString betragText(double betrag, const QString& geldsymbol)
{
    return formatFloat(QStringLiteral("#,##0.00 ") + geldsymbol, betrag);
}

void anzeigeEinrichten(Dataset& ds, const QString& geldsymbol)
{
    ds.setTextHandler(QStringLiteral("SPERRE"), [](Dataset&, int, const QVariant& v) { return sperreText(v); });
    ds.setTextHandler(QStringLiteral("STUFE"), [](Dataset&, int, const QVariant& v) { return stufeText(v); });
    ds.setTextHandler(QStringLiteral("ZZDATUM"),
                      [](Dataset&, int, const QVariant& v) { return zahlungszielText(v, QDate::currentDate()); });
    ds.setDisplayFormat(QStringLiteral("DATUM"), QStringLiteral("dd.mm.yy"));
    ds.setDisplayFormat(QStringLiteral("BETRAG"), QStringLiteral("#,##0.00 ") + geldsymbol);
    const std::pair<const char*, const char*> titel[] = {
        {"ONR", "Haus"},         {"KNRSTR", "Konto"}, {"DATUM", "Datum (OP)"}, {"ZZDATUM", "Fällig"},
        {"STUFE", "Stufe"},      {"TEXT", "Text"},    {"SPERRE", "Sperre"},    {"BETRAG", "Betrag"},
    };
    for (const auto& [feld, text] : titel)
        ds.setCaption(QString::fromLatin1(feld), QString::fromUtf8(text));
}

std::vector<Posten> posten(const Dataset& ds)
{
    std::vector<Posten> out;
    out.reserve(size_t(ds.recordCount()));
    // The columns by position once: the whole list of a firm has hundreds of thousands of rows.
    const auto spalte = [&](const char* name) {
        const int i = ds.fieldIndex(QLatin1String(name));
        if (i < 0)
            throw DbError(QStringLiteral("%1: Feld \"%2\" nicht gefunden.").arg(ds.name(), QLatin1String(name)));
        return i;
    };
    const int onr = spalte("ONR"), knr = spalte("KNR"), knrstr = spalte("KNRSTR"), datum = spalte("DATUM"),
              zzdatum = spalte("ZZDATUM"), stufe = spalte("STUFE"), text = spalte("TEXT"), sperre = spalte("SPERRE"),
              opnr = spalte("OPNR"), betrag = spalte("BETRAG");
    for (int r = 0; r < ds.recordCount(); ++r) {
        Posten p;
        p.onr = ds.value(r, onr).toInt();
        p.knr = ds.value(r, knr).toInt();
        p.knrstr = ds.value(r, knrstr).toString().trimmed();
        p.datum = ds.value(r, datum).toDate();
        p.zzdatum = ds.value(r, zzdatum).toDate();
        const QVariant s = ds.value(r, stufe);
        p.stufe = s.isNull() ? QVariant() : QVariant(s.toInt());
        p.text = ds.value(r, text).toString().trimmed();
        p.sperre = ds.value(r, sperre).toString().trimmed();
        p.opnr = ds.value(r, opnr).toInt();
        p.betrag = ds.value(r, betrag).toDouble();
        out.push_back(std::move(p));
    }
    return out;
}

double summe(const Dataset& ds)
{
    double s = 0.0;
    for (int r = 0; r < ds.recordCount(); ++r)
        s += ds.value(r, QStringLiteral("BETRAG")).toDouble();
    return s;
}

namespace {
const QString kStufeSetzen = QStringLiteral("update buchung set MAHNSTUFE=:IMNEU where OPNR=:OPNR");
}

void stufeSetzen(Database& db, int opnr, int stufe)
{
    UnitOfWork uow(db);
    db.execute(kStufeSetzen, {{QStringLiteral("IMNEU"), stufe}, {QStringLiteral("OPNR"), opnr}});
    uow.commit();
}

QVariant neueStufe(const QVariant& stufe, bool erhoehen, int ziel)
{
    if (!erhoehen)
        return ziel >= 1 && ziel <= 3 ? QVariant(ziel) : QVariant();
    const int alt = stufe.isNull() ? 0 : stufe.toInt();
    if (alt >= 3)
        return {};
    return alt + 1;
}

void alleStufenAendern(Database& db, const std::vector<Posten>& liste, bool erhoehen, int ziel)
{
    UnitOfWork uow(db);
    Query q(db, kStufeSetzen);
    for (const Posten& p : liste) {
        const QVariant neu = neueStufe(p.stufe, erhoehen, ziel);
        if (neu.isNull())
            continue;
        q.bind(QStringLiteral("IMNEU"), neu);
        q.bind(QStringLiteral("OPNR"), p.opnr);
        q.exec();
    }
    uow.commit();
}

void zahlungszielSetzen(Database& db, int opnr, const QDate& datum)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("update buchung set ZZDATUM=:ZZDATUM where OPNR=:OPNR"),
               {{QStringLiteral("ZZDATUM"), datum}, {QStringLiteral("OPNR"), opnr}});
    uow.commit();
}

Sprung sprung(Database& db, int code, int onr, int knr)
{
    Sprung s{code, onr, 0, knr};
    bool frueher = false;
    int enr = -1;
    TVars::SplitPersonKNR(knr, frueher, enr);
    s.enr = std::max(0, enr);
    if (code == 14 && frueher) {
        const QVariant zeile = db.scalar(QStringLiteral("select 1 from KONTEN where ONR=:ONR and KNR=:KNR"),
                                         {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}});
        s.code = zeile.isValid() ? 15 : -1;
    }
    return s;
}

}
