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
    if (!db.domainExists(QStringLiteral("T_YESNO")))
        db.execute(QStringLiteral("CREATE DOMAIN T_YESNO AS CHAR(1) CHECK (VALUE IS NULL OR VALUE IN ('N', 'J'))"));
    int found = 0;
    for (const QString& raw : statements) {
        // Leading comment lines belong to the statement text.
        QString st = raw;
        st.remove(QRegularExpression(QStringLiteral("^(\\s*--[^\\n]*\\n)*\\s*")));
        const QRegularExpressionMatch m
            = QRegularExpression(QStringLiteral("^CREATE (TABLE|SEQUENCE|GENERATOR) (\\w+)"),
                                 QRegularExpression::CaseInsensitiveOption)
                  .match(st);
        if (!m.hasMatch())
            continue;
        const bool table = m.captured(1).compare(QStringLiteral("TABLE"), Qt::CaseInsensitive) == 0;
        if ((table ? tables : sequences).contains(m.captured(2), Qt::CaseInsensitive)) {
            db.execute(st);
            ++found;
        }
    }
    db.commitRetaining();
    if (found != tables.size() + sequences.size())
        throw std::runtime_error("baseline DDL misses a requested object");
}

}
