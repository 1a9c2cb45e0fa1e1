/*
 * Builds a partial schema out of the DDL scripts found relative to this source file. The scripts
 * are read in name order and split into one statement list, which is then walked twice: first for
 * domains the database lacks, then for the requested tables and sequences. Each pass ends in its
 * own commit. Names left without a statement raise an exception after that last commit, so objects
 * already created stay in the database.
 */
#include "core/tests/RoutinesSchema.h"
#include "core/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <stdexcept>

namespace domv::test {

void createBaselineObjects(Database& db, const QStringList& tables, const QStringList& sequences)
{
    const QDir ddl(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/../schema/ddl"));
    QStringList statements;
    for (const QString& file : ddl.entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name)) {
        QFile f(ddl.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + f.fileName().toStdString());
        statements += Database::splitScript(QString::fromUtf8(f.readAll()));
    }
    // The tables use the program's domains: create them all first.
    static const QRegularExpression domain(QStringLiteral("(?:^|\\n)\\s*CREATE DOMAIN (\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const QString& raw : statements) {
        // The match starts at CREATE DOMAIN or the blanks before it, so executing from there
        // leaves out leading comment lines; a domain already present is passed over.
        const QRegularExpressionMatch m = domain.match(raw);
        if (m.hasMatch() && !db.domainExists(m.captured(1)))
            db.execute(raw.mid(m.capturedStart(0)).trimmed());
    }
    db.commitRetaining();
    QStringList missing = tables + sequences;
    for (const QString& raw : statements) {
        // A statement may carry comment lines or directives before it.
        static const QRegularExpression create(QStringLiteral("(?:^|\\n)\\s*(CREATE (TABLE|SEQUENCE|GENERATOR) (\\w+)[\\s\\S]*)$"),
                                               QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = create.match(raw);
        if (!m.hasMatch())
            continue;
        const QString st = m.captured(1);
        // SEQUENCE and GENERATOR both count as sequences.
        const bool table = m.captured(2).compare(QStringLiteral("TABLE"), Qt::CaseInsensitive) == 0;
        if ((table ? tables : sequences).contains(m.captured(3), Qt::CaseInsensitive)) {
            db.execute(st);
            missing.removeAll(m.captured(3).toUpper());
        }
    }
    db.commitRetaining();
    if (!missing.isEmpty())
        throw std::runtime_error("baseline DDL misses " + missing.join(u',').toStdString());
}

}
