#include "core/report/ReportStore.h"

#include "core/IniFile.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/db/Win1252.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

static void initReportLayoutResources()
{
    Q_INIT_RESOURCE(layouts);
}

namespace domv::report {

namespace {

const QString kSection = QStringLiteral("Berichtvorein");

ReportEntry entryFrom(const Query& q)
{
    ReportEntry e;
    e.nr = q.value(QStringLiteral("NR")).toInt();
    e.typ = q.value(QStringLiteral("TYP")).toString().trimmed();
    e.name = q.value(QStringLiteral("NAME")).toString();
    e.datum = q.value(QStringLiteral("DATUM")).toDate();
    return e;
}

} // namespace

ReportStore::ReportStore(Database& db)
    : m_db(db)
{
}

std::vector<ReportEntry> ReportStore::list(const QString& typ, bool withRentalVariant)
{
    Query q(m_db, withRentalVariant
                      ? QStringLiteral("select NR, TYP, NAME, DATUM from QRREPORT where (TYP=:STYP or "
                                       "TYP='TBewAbrPrMiet') order by NR")
                      : QStringLiteral("select NR, TYP, NAME, DATUM from QRREPORT where TYP=:STYP order by NR"));
    q.bind(QStringLiteral("STYP"), typ);
    q.exec();
    std::vector<ReportEntry> out;
    while (q.next())
        out.push_back(entryFrom(q));
    return out;
}

std::optional<ReportEntry> ReportStore::entry(int nr)
{
    Query q(m_db, QStringLiteral("select NR, TYP, NAME, DATUM from QRREPORT where NR = :NR"));
    q.bind(QStringLiteral("NR"), nr);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return entryFrom(q);
}

QByteArray ReportStore::layoutText(int nr)
{
    const QVariant v = m_db.scalar(QStringLiteral("select REPORT from QRREPORT where NR = :NR"),
                                   {{QStringLiteral("NR"), nr}});
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

int ReportStore::createCopy(int modelNr, const QString& typ, const QString& name)
{
    const QByteArray text = layoutText(modelNr);
    UnitOfWork uow(m_db);
    const int nr = int(m_db.genId(QStringLiteral("QRREPORT_NR_GEN")));
    m_db.execute(QStringLiteral("insert into QRREPORT (NR, TYP, NAME, REPORT) values (:NR, :TYP, :NAME, :REPORT)"),
                 {{QStringLiteral("NR"), nr},
                  {QStringLiteral("TYP"), typ},
                  {QStringLiteral("NAME"), name},
                  {QStringLiteral("REPORT"), QString::fromUtf8(toStoredText(text))}});
    uow.commit();
    return nr;
}

void ReportStore::rename(int nr, const QString& name)
{
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("update QRREPORT set NAME = :NAME where NR = :NR"),
                 {{QStringLiteral("NAME"), name}, {QStringLiteral("NR"), nr}});
    uow.commit();
}

void ReportStore::remove(int nr)
{
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("delete from QRREPORT where NR = :NR"), {{QStringLiteral("NR"), nr}});
    uow.commit();
}

void ReportStore::saveLayout(int nr, const QByteArray& text)
{
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("update QRREPORT set REPORT = :REPORT where NR = :NR"),
                 {{QStringLiteral("REPORT"), QString::fromUtf8(toStoredText(text))}, {QStringLiteral("NR"), nr}});
    uow.commit();
}

QString ReportStore::defaultKey(const QString& typ)
{
    const QString t = typ.trimmed();
    return t == QLatin1String("TBewAbrPrMiet") ? QStringLiteral("TBewAbrPr") : t;
}

int ReportStore::readDefault(const IniFile& ini, const QString& typ)
{
    return ini.readInteger(kSection, defaultKey(typ), -1);
}

void ReportStore::writeDefault(IniFile& ini, const QString& typ, int nr)
{
    ini.writeInteger(kSection, defaultKey(typ), nr);
}

QByteArray ReportStore::toStoredText(const QByteArray& json)
{
    const QString text = QString::fromUtf8(json);
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const QChar one[1] = {c};
        if (c.unicode() < 128 || win1252::decode(win1252::encode(QStringView(one, 1))) == QString(c))
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out.toUtf8();
}

std::vector<ReportStore::ShippedLayout> ReportStore::shippedLayouts(const QString& folder)
{
    initReportLayoutResources();
    const QDir dir(folder.isEmpty() ? QStringLiteral(":/reportlayouts") : folder);
    std::vector<ShippedLayout> out;
    for (const QString& file : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        ShippedLayout s;
        s.text = f.readAll();
        const QJsonObject o = QJsonDocument::fromJson(s.text).object();
        s.entry.nr = o.value(QStringLiteral("nr")).toInt();
        s.entry.typ = o.value(QStringLiteral("typ")).toString();
        s.entry.name = o.value(QStringLiteral("name")).toString();
        s.entry.datum = QDate::fromString(o.value(QStringLiteral("datum")).toString(), Qt::ISODate);
        if (s.entry.nr > 0 && isShipped(s.entry.nr))
            out.push_back(std::move(s));
    }
    return out;
}

int ReportStore::installShipped(const QString& folder)
{
    int written = 0;
    UnitOfWork uow(m_db);
    for (const ShippedLayout& s : shippedLayouts(folder)) {
        const SqlParams params{{QStringLiteral("NR"), s.entry.nr},
                               {QStringLiteral("TYP"), s.entry.typ},
                               {QStringLiteral("NAME"), s.entry.name},
                               {QStringLiteral("REPORT"), QString::fromUtf8(toStoredText(s.text))},
                               {QStringLiteral("DATUM"), s.entry.datum}};
        const auto existing = entry(s.entry.nr);
        if (!existing) {
            m_db.execute(QStringLiteral("insert into QRREPORT (NR, TYP, NAME, REPORT, DATUM) "
                                        "values (:NR, :TYP, :NAME, :REPORT, :DATUM)"),
                         params);
            ++written;
        } else if (!existing->datum.isValid() || (s.entry.datum.isValid() && s.entry.datum > existing->datum)) {
            m_db.execute(QStringLiteral("update QRREPORT set TYP = :TYP, NAME = :NAME, REPORT = :REPORT, "
                                        "DATUM = :DATUM where NR = :NR"),
                         params);
            ++written;
        }
    }
    uow.commit();
    return written;
}

}
