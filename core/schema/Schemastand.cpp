#include "core/schema/Schemastand.h"
#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/db/Database.h"

#include <QCryptographicHash>
#include <QFile>
#include <QDebug>

#include <QStringList>
#include <sys/stat.h>

namespace domv::schema {

namespace {

// The catalogue tables whose rows the start-up upgrade asks about: tables and
// their formats, columns and their marks, procedures, triggers, indexes,
// constraints, generators, exceptions and domains (also the columns' own).
const char* const kKatalog[] = {"RDB$RELATIONS", "RDB$RELATION_FIELDS", "RDB$PROCEDURES", "RDB$TRIGGERS", "RDB$INDICES",
                                "RDB$RELATION_CONSTRAINTS", "RDB$GENERATORS", "RDB$EXCEPTIONS", "RDB$FIELDS"};

// Per catalogue table its count of rows and the sum and highest of their record
// versions (the transaction that wrote each row). Every DDL writes catalogue
// rows: a new row or a changed one (a body, a type, a mark, an inactive index)
// carries the number of a later transaction, a dropped one lowers the count or
// the sum. Numbers only, over all rows: no names joined, no bodies read, no
// filter to evaluate; that is what made the select cost. A restore writes every
// row anew, so a restored database is checked in full once.
QString fingerprintSql()
{
    QStringList teile;
    int n = 0;
    for (const char* t : kKatalog)
        teile << QStringLiteral("(select count(*) N, coalesce(sum(x.RDB$RECORD_VERSION), 0) S, "
                                "coalesce(max(x.RDB$RECORD_VERSION), 0) M from %1 x) k%2")
                     .arg(QString::fromLatin1(t))
                     .arg(n++);
    return QStringLiteral("select * from ") + teile.join(QStringLiteral(" cross join "));
}

// Recently checked keys; a few, for a workstation that works on several databases.
constexpr int kGemerkteSchluessel = 8;
const QString kAbschnitt = QStringLiteral("Vollpruefung");
// Marks of mail passwords known to open; more than a firm stores, for several
// databases. When full, the marks start anew (each value is opened once more).
constexpr int kGemerkteKennwoerter = 256;
const QString kKennwortAbschnitt = QStringLiteral("MailKennwoerter");

}

const QString& catalogueFingerprintSql()
{
    static const QString sql = fingerprintSql();
    return sql;
}

QString catalogueFingerprint(Database& db)
{
    Query q(db, catalogueFingerprintSql());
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

namespace {

bool bekannt(const QString& abschnitt, const QString& key)
{
    if (key.isEmpty())
        return false;
    const IniFile ini(fullCheckFile());
    return ini.valueExists(abschnitt, key);
}

void merken(const QString& abschnitt, const QString& key)
{
    if (key.isEmpty())
        return;
    try {
        IniFile ini(fullCheckFile());
        ini.setPrivate(true);
        if (ini.keys(abschnitt).size() >= kGemerkteSchluessel)
            ini.eraseSection(abschnitt);
        ini.writeInteger(abschnitt, key, 1);
    } catch (const std::exception&) {
        // Not kept: the next start checks in full again.
    }
}

const QString kBerichteAbschnitt = QStringLiteral("Berichte");

}

bool fullCheckKnown(const QString& key)
{
    return bekannt(kAbschnitt, key);
}

void rememberFullCheck(const QString& key)
{
    merken(kAbschnitt, key);
}

QString shippedLayoutsHash()
{
#ifdef DOMV_BERICHTE_DATEIEN
    return QStringLiteral(DOMV_BERICHTE_DATEIEN);
#else
    return {};
#endif
}

bool shippedLayoutsKnown(const QString& key)
{
    return bekannt(kBerichteAbschnitt, key);
}

void rememberShippedLayouts(const QString& key)
{
    merken(kBerichteAbschnitt, key);
}

QSet<QString> knownMailPasswords()
{
    const IniFile ini(fullCheckFile());
    const QStringList keys = ini.keys(kKennwortAbschnitt);
    QSet<QString> out;
    for (const QString& k : keys)
        out.insert(k.toLower());
    return out;
}

void rememberMailPasswords(const QStringList& marks)
{
    if (marks.isEmpty())
        return;
    try {
        IniFile ini(fullCheckFile());
        ini.setPrivate(true);
        IniFile::Stapel stapel(ini);
        if (ini.keys(kKennwortAbschnitt).size() + marks.size() > kGemerkteKennwoerter)
            ini.eraseSection(kKennwortAbschnitt);
        for (const QString& m : marks)
            ini.writeInteger(kKennwortAbschnitt, m, 1);
        stapel.schreiben();
    } catch (const std::exception&) {
        // Not kept: the next start opens these values again.
    }

}

namespace {
const QString kNeuSchreibenAbschnitt = QStringLiteral("NeuSchreiben");
// the path as a key of the file: no characters the ini format treats specially
QString pfadSchluessel(const QString& pfad)
{
    return QString::fromLatin1(QCryptographicHash::hash(pfad.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}
}

void rememberRewriteDue(const QString& databasePath)
{
    try {
        IniFile ini(fullCheckFile());
        ini.setPrivate(true);
        ini.writeInteger(kNeuSchreibenAbschnitt, pfadSchluessel(databasePath), 1);
    } catch (const std::exception&) {
        qWarning() << "the rewrite after the mail passwords could not be noted";
    }
}

bool rewriteDue(const QString& databasePath)
{
    return IniFile(fullCheckFile()).readInteger(kNeuSchreibenAbschnitt, pfadSchluessel(databasePath), 0) == 1;
}

void rewriteDone(const QString& databasePath)
{
    try {
        IniFile ini(fullCheckFile());
        ini.setPrivate(true);
        ini.deleteKey(kNeuSchreibenAbschnitt, pfadSchluessel(databasePath));
    } catch (const std::exception&) {
    }
}

namespace {
const QString kDateiAbschnitt = QStringLiteral("Datenbankdatei");
}

QString fileState(const QString& file)
{
    struct stat st {};
    if (file.isEmpty() || ::stat(QFile::encodeName(file).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    const auto ns = [](const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return QStringLiteral("%1/%2/%3/%4/%5")
        .arg(quint64(st.st_dev))
        .arg(quint64(st.st_ino))
        .arg(qint64(st.st_size))
        .arg(ns(st.st_mtim))
        .arg(ns(st.st_ctim));
}

void rememberClosedFile(const QString& file)
{
    rememberClosedFiles({file});
}

void rememberClosedFiles(const QStringList& files)
{
    QList<std::pair<QString, QString>> staende;
    for (const QString& file : files)
        if (const QString stand = fileState(file); !stand.isEmpty())
            staende.append({pfadSchluessel(file), stand});
    if (staende.isEmpty())
        return;
    try {
        IniFile ini(fullCheckFile());
        ini.setPrivate(true);
        IniFile::Stapel stapel(ini);
        ini.eraseSection(kDateiAbschnitt);
        for (const auto& [schluessel, stand] : staende)
            ini.writeString(kDateiAbschnitt, schluessel, stand);
        stapel.schreiben();
    } catch (const std::exception&) {
        // Not kept: the next start validates the file in full.
    }
}

bool closedFileUnchanged(const QString& file)
{
    const QString stand = fileState(file);
    return !stand.isEmpty() && IniFile(fullCheckFile()).readString(kDateiAbschnitt, pfadSchluessel(file)) == stand;
}

}
