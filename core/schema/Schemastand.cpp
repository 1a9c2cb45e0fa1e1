#include "core/schema/Schemastand.h"
#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/db/Database.h"

#include <QStringList>

namespace domv::schema {

namespace {

// Per kind of object its count and a sum of hashes over what the start-up
// upgrade asks about it. The sum does not depend on the order of the rows; each
// hash is reduced first, so that the sum cannot overflow. A table's format
// number grows with every change of its columns' types, a rename does not
// change it, so the columns' names are read as well. Numbers are few: turning
// them into text is what costs most in such a select.
#define DOMV_TEIL(ausdruck, von) \
    "(select count(*) N, coalesce(sum(mod(hash(" ausdruck "), 2147483629)), 0) H from " von ")"

const char* const kFingerprintSql =
    "select a.N, a.H, b.N, b.H, c.N, c.H, d.N, d.H, e.N, e.H, f.N, f.H, g.N, g.H, h.N, h.H "
    "from " DOMV_TEIL("r.RDB$RELATION_NAME || r.RDB$FORMAT || coalesce(hash(r.RDB$DESCRIPTION), 0)",
                      "RDB$RELATIONS r where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0") " a cross join "
    DOMV_TEIL("rf.RDB$RELATION_NAME || rf.RDB$FIELD_NAME",
              "RDB$RELATION_FIELDS rf where coalesce(rf.RDB$SYSTEM_FLAG, 0) = 0") " b cross join "
    // the unfinished marks of columns
    DOMV_TEIL("rf.RDB$RELATION_NAME || rf.RDB$FIELD_NAME || hash(rf.RDB$DESCRIPTION)",
              "RDB$RELATION_FIELDS rf where rf.RDB$DESCRIPTION is not null") " c cross join "
    DOMV_TEIL("p.RDB$PROCEDURE_NAME || coalesce(hash(p.RDB$PROCEDURE_SOURCE), 0)",
              "RDB$PROCEDURES p where coalesce(p.RDB$SYSTEM_FLAG, 0) = 0") " d cross join "
    DOMV_TEIL("t.RDB$TRIGGER_NAME || coalesce(t.RDB$TRIGGER_INACTIVE, 0) || coalesce(hash(t.RDB$TRIGGER_SOURCE), 0) "
              "|| coalesce(hash(t.RDB$DESCRIPTION), 0)",
              "RDB$TRIGGERS t where coalesce(t.RDB$SYSTEM_FLAG, 0) = 0") " e cross join "
    DOMV_TEIL("x.RDB$INDEX_NAME || x.RDB$RELATION_NAME || coalesce(x.RDB$INDEX_INACTIVE, 0)",
              "RDB$INDICES x where coalesce(x.RDB$SYSTEM_FLAG, 0) = 0") " f cross join "
    DOMV_TEIL("k.RDB$CONSTRAINT_NAME || k.RDB$RELATION_NAME",
              "RDB$RELATION_CONSTRAINTS k") " g cross join "
    // generators, exceptions and the domains of the schema files (not the columns' own)
    DOMV_TEIL("u.X", "(select g.RDB$GENERATOR_NAME X from RDB$GENERATORS g where coalesce(g.RDB$SYSTEM_FLAG, 0) = 0 "
                     "union all select e.RDB$EXCEPTION_NAME from RDB$EXCEPTIONS e where coalesce(e.RDB$SYSTEM_FLAG, 0) = 0 "
                     "union all select d.RDB$FIELD_NAME || d.RDB$FIELD_TYPE || ':' || d.RDB$FIELD_LENGTH from RDB$FIELDS d "
                     "where (d.RDB$FIELD_NAME < 'RDB$' or d.RDB$FIELD_NAME >= 'RDB%') "
                     "and coalesce(d.RDB$SYSTEM_FLAG, 0) = 0) u") " h";
#undef DOMV_TEIL

// Recently checked keys; a few, for a workstation that works on several databases.
constexpr int kGemerkteSchluessel = 8;
const QString kAbschnitt = QStringLiteral("Vollpruefung");

}

QString catalogueFingerprint(Database& db)
{
    Query q(db, QString::fromLatin1(kFingerprintSql));
    q.exec();
    if (!q.next())
        return {};
    QStringList teile;
    for (int i = 0; i < q.columnCount(); ++i)
        teile << q.value(i).toString();
    q.close();
    return teile.join(u'/');
}

QString ddlFilesHash()
{
#ifdef DOMV_SCHEMA_DATEIEN
    return QStringLiteral(DOMV_SCHEMA_DATEIEN);
#else
    return {};
#endif
}

QString fullCheckFile()
{
    return AppPaths::userDatenPfad() + QStringLiteral("SCHEMASTAND.INI");
}

bool fullCheckKnown(const QString& key)
{
    if (key.isEmpty())
        return false;
    const IniFile ini(fullCheckFile());
    return ini.valueExists(kAbschnitt, key);
}

void rememberFullCheck(const QString& key)
{
    if (key.isEmpty())
        return;
    try {
        IniFile ini(fullCheckFile());
        ini.setPrivate(true);
        if (ini.keys(kAbschnitt).size() >= kGemerkteSchluessel)
            ini.eraseSection(kAbschnitt);
        ini.writeInteger(kAbschnitt, key, 1);
    } catch (const std::exception&) {
        // Not kept: the next start checks in full again.
    }
}

}
