/*
 * Reads and changes one of two folder tables with the same structure, picked by the kind given at
 * construction. The whole tree lives in the numbers: a multiple of 10000 is a group, and the
 * numbers up to the next multiple are its folders. No parent column exists, so counting, numbering
 * and deleting a group are all range queries on NR. Only the folder rows are handled here; records
 * filed in a folder are the caller's concern.
 */
#include "correspondence/Ordnerbaum.h"

#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

namespace domv {

Ordnerbaum::Ordnerbaum(Database& db, Art art)
    : m_db(db)
    , m_art(art)
{
}

QString Ordnerbaum::tabelle() const
{
    return m_art == Art::Archiv ? QStringLiteral("ARCHIV_TREE") : QStringLiteral("DOKUMENT_TREE");
}

// The statements name the table by kind only: one of two constant names.
QString Ordnerbaum::sql(const char* text) const
{
    return QString::fromLatin1(text).replace(QStringLiteral("{T}"), tabelle());
}

std::vector<OrdnerZeile> Ordnerbaum::zeilen() const
{
    // The number order puts each group directly before its folders, which
    // OrdnerbaumModell::laden() depends on.
    Query q(m_db, m_art == Art::Archiv ? sql("select NR, BEZ from {T} order by NR")
                                        : sql("select NR, BEZ from {T} where NR<>1 order by NR"));
    q.exec();
    std::vector<OrdnerZeile> out;
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

std::vector<OrdnerZeile> Ordnerbaum::ordnerNachName() const
{
    // The number as second sort key gives folders of equal name a fixed order.
    Query q(m_db, sql("select NR, BEZ from {T} where NR<>1 and mod(NR, 10000)<>0 order by BEZ, NR"));
    q.exec();
    std::vector<OrdnerZeile> out;
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

QString Ordnerbaum::name(int nr) const
{
    return m_db.scalar(sql("select first 1 BEZ from {T} where NR=:INR"), {{QStringLiteral("INR"), nr}}).toString();
}

int Ordnerbaum::naechsteHauptgruppe() const
{
    const QVariant hoechste = m_db.scalar(sql("select Max(NR) as NR from {T}"));
    // Max over an empty table yields null. Otherwise the highest row is rounded down first: 20003
    // gives 20000 and the new group 30000.
    if (hoechste.isNull())
        return kGruppenschritt;
    return gruppeVon(hoechste.toInt()) + kGruppenschritt;
}

int Ordnerbaum::naechsterOrdner(int gruppe) const
{
    // Both bounds are exclusive, so neither this group's own row nor the next group is considered.
    const QVariant hoechster = m_db.scalar(sql("select Max(NR) as NR from {T} where (NR>:NRMIN and NR<:NRMAX)"),
                                           {{QStringLiteral("NRMIN"), gruppe}, {QStringLiteral("NRMAX"), gruppe + kGruppenschritt}});
    if (hoechster.isNull())
        return gruppe + 1;
    // Gaps are not refilled: with 10001 and 10007 present the next folder is 10008. After 19999
    // the sum would be 20000, the next group's number, so 0 is returned instead.
    const int nr = hoechster.toInt() + 1;
    return nr < gruppe + kGruppenschritt ? nr : 0;
}

int Ordnerbaum::anzahlHauptgruppen() const
{
    return m_db.scalar(sql("select count(*) from {T} where NR>0 and mod(NR, 10000)=0")).toInt();
}

int Ordnerbaum::anzahlOrdner(int gruppe) const
{
    return m_db.scalar(sql("select count(*) from {T} where (NR>:NRMIN and NR<:NRMAX)"),
                       {{QStringLiteral("NRMIN"), gruppe}, {QStringLiteral("NRMAX"), gruppe + kGruppenschritt}})
        .toInt();
}

void Ordnerbaum::einfuegen(int nr, const QString& bez)
{
    UnitOfWork uow(m_db);
    // Names are cut to 80 characters before they are stored, here and when renaming.
    m_db.execute(sql("INSERT INTO {T}  (NR,BEZ,ICON) VALUES  (:NR,:BEZ,NULL)"),
                 {{QStringLiteral("NR"), nr}, {QStringLiteral("BEZ"), bez.left(80)}});
    uow.commit();
}

void Ordnerbaum::umbenennen(int nr, const QString& bez)
{
    UnitOfWork uow(m_db);
    m_db.execute(sql("update {T} set BEZ=:BEZ where NR=:INR"), {{QStringLiteral("BEZ"), bez.left(80)}, {QStringLiteral("INR"), nr}});
    uow.commit();
}

void Ordnerbaum::ordnerLoeschen(int nr)
{
    UnitOfWork uow(m_db);
    m_db.execute(sql("delete from {T} where NR=:INDEX"), {{QStringLiteral("INDEX"), nr}});
    uow.commit();
}

void Ordnerbaum::gruppeLoeschen(int gruppe)
{
    UnitOfWork uow(m_db);
    // Inclusive at both ends, unlike anzahlOrdner(): group 20000 removes 20000 to 29999, its own
    // row included.
    m_db.execute(sql("delete from {T} where (NR>=:INDEXVON and NR<=:INDEXBIS)"),
                 {{QStringLiteral("INDEXVON"), gruppe}, {QStringLiteral("INDEXBIS"), gruppe + kGruppenschritt - 1}});
    uow.commit();
}

}
