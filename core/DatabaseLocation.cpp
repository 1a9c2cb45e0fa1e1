#include "core/DatabaseLocation.h"
#include "core/Datensicherung.h"
#include "core/FaultPoint.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/db/Database.h"
#include "core/report/ReportStore.h"
#include "core/schema/Catalogue.h"
#include "core/schema/InstalledObjects.h"
#include "core/schema/SchemaScripts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <ibase.h>
#include <functional>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcOrt, "domv.datenbankort")

namespace domv {

QString berichtePfad(const QString& datenbankPfad)
{
    const qsizetype sep = std::max(datenbankPfad.lastIndexOf(u'\\'), datenbankPfad.lastIndexOf(u'/'));
    if (sep >= 0)
        return datenbankPfad.left(sep + 1) + kBerichteDatenbank;
    // "host:file" without a folder keeps its address prefix
    const qsizetype colon = datenbankPfad.lastIndexOf(u':');
    return datenbankPfad.left(colon + 1) + kBerichteDatenbank;
}

namespace {
QString hostPrefix(const QString& host, int port)
{
    return port > 0 ? host + u'/' + QString::number(port) + u':' : host + u':';
}
}

QString lokalerServerPraefix(const DatabaseSettings& settings)
{
    if (!settings.localServer)
        return {};
    return hostPrefix(settings.serverAddress.isEmpty() ? QStringLiteral("127.0.0.1") : settings.serverAddress,
                      settings.serverPort);
}

QString lokalerDatenbankOrdner(const QString& datenPfad, const DatabaseSettings& settings)
{
    if (!settings.localServer || settings.datenbankOrdner.isEmpty())
        return datenPfad;
    return settings.datenbankOrdner.endsWith(u'/') ? settings.datenbankOrdner : settings.datenbankOrdner + u'/';
}

bool NetzDaten::exists(const QString& file)
{
    return QFileInfo::exists(file);
}

NetzDaten NetzDaten::read(const QString& file)
{
    const IniFile ini(file);
    const QString s = QStringLiteral("NETZ");
    NetzDaten d;
    for (int i = 0; i < 4; ++i)
        d.ip[i] = ini.readString(s, QStringLiteral("IP%1").arg(i + 1));
    d.datenbankName = ini.readString(s, QStringLiteral("DATABASENAME"));
    d.gbakName = ini.readString(s, QStringLiteral("DATABASEGBAKNAME"));
    d.datenPfad = ini.readString(s, QStringLiteral("DATAPFAD"));
    return d;
}

void NetzDaten::write(const QString& file) const
{
    IniFile ini(file);
    const QString s = QStringLiteral("NETZ");
    for (int i = 0; i < 4; ++i)
        ini.writeString(s, QStringLiteral("IP%1").arg(i + 1), ip[i]);
    ini.writeString(s, QStringLiteral("DATABASENAME"), datenbankName);
    ini.writeString(s, QStringLiteral("DATABASEGBAKNAME"), gbakName);
    ini.writeString(s, QStringLiteral("DATAPFAD"), datenPfad);
}

DatenbankOrt datenbankOrtBestimmen(const QString& datenPfad, const QString& verbindungsDatei,
                                   const DatabaseSettings& settings)
{
    DatenbankOrt ort;
    const QString ordner = lokalerDatenbankOrdner(datenPfad, settings);
    if (Datensicherung::eintragVorhanden(ordner + kHauptDatenbank)) {
        ort.quelle = DatenbankOrt::Lokal;
        ort.datenbankPfad = lokalerServerPraefix(settings) + ordner + kHauptDatenbank;
        ort.gbakDateiName = datenPfad + kGbakDatei;
        return ort;
    }
    if (NetzDaten::exists(verbindungsDatei)) {
        const NetzDaten d = NetzDaten::read(verbindungsDatei);
        ort.quelle = DatenbankOrt::Verbindungsdatei;
        ort.datenbankPfad = d.datenbankName;
        ort.gbakDateiName = d.gbakName;
    }
    return ort;
}

namespace {
constexpr QFileDevice::Permissions kNurEigentuemer =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
constexpr QFileDevice::Permissions kAndere = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

ConnectOptions optionen(const DatabaseSettings& settings)
{
    ConnectOptions o;
    o.user = settings.user;
    o.password = settings.password;
    return o;
}

// Owner only, when the file is ours (a local server's files belong to the server).
void einschraenken(const QString& datei)
{
    const QFileInfo fi(datei);
    if (!fi.exists() || fi.ownerId() != ::geteuid() || !(fi.permissions() & kAndere))
        return;
    if (!QFile::setPermissions(datei, kNurEigentuemer))
        qCWarning(lcOrt) << "cannot restrict" << datei;
}

// Whatever the engine left in the system's buffers reaches the disk before a
// rename makes the file count.
void aufDiskSchreiben(const QString& datei)
{
    const int fd = ::open(QFile::encodeName(datei).constData(), O_RDONLY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A new database is built without synchronous writes (ten times faster) and
// gets them before it is renamed: until then a crash costs only the new file.
void fertigstellen(const QString& prefix, const QString& tmp, const DatabaseSettings& settings)
{
    ConnectOptions o = optionen(settings);
    o.forcedWrites = 1;
    Database db;
    db.open(prefix + tmp, o);
    db.close();
    aufDiskSchreiben(tmp);
    if (!settings.localServer)
        einschraenken(tmp);
}

void umbenennen(const QString& von, const QString& nach)
{
    // rename() replaces atomically; the folder entry is then made durable.
    if (::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) != 0)
        throw DbError(QStringLiteral("%1: die fertige Datenbank kann nicht umbenannt werden (%2).")
                          .arg(nach, QString::fromLocal8Bit(std::strerror(errno))));
    aufDiskSchreiben(QFileInfo(nach).absolutePath());
}

// Builds a database under a temporary name beside `datei` and renames it when complete.
void anlegen(const QString& datei, const DatabaseSettings& settings, const std::function<void(Database&)>& fuellen,
             const char* angelegt, const char* vollstaendig, const char* fertig)
{
    const QString prefix = lokalerServerPraefix(settings);
    const QString tmp = datei + QStringLiteral(".neu");
    QFile::remove(tmp);
    try {
        ConnectOptions o = optionen(settings);
        o.forcedWrites = 0;
        Database::create(prefix + tmp, o);
        FaultPoint::reached(angelegt);
        Database db;
        db.open(prefix + tmp, optionen(settings));
        fuellen(db);
        db.commit();
        db.close();
        fertigstellen(prefix, tmp, settings);
        FaultPoint::reached(vollstaendig);
    } catch (const DbError& e) {
        QFile::remove(tmp);
        throw DbError(datei + QStringLiteral(": ") + e.message(), e.codes(), e.sqlState());
    }
    umbenennen(tmp, datei);
    FaultPoint::reached(fertig);
}
}

void berichteDatenbankAnlegen(const QString& datei, const DatabaseSettings& settings)
{
    anlegen(
        datei, settings,
        [](Database& db) {
            schema::upgradeReportDatabase(db);
            report::ReportStore(db).installShipped();
        },
        "Berichtsdatenbank angelegt", "Berichtsdatenbank vollständig", "Berichtsdatenbank fertig");
}

void lokaleDatenbankenAnlegen(const QString& datenPfad, const DatabaseSettings& settings)
{
    if (!QDir().mkpath(datenPfad))
        throw DbError(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(datenPfad));
    // The report database first: the main database is what makes this PC the one
    // holding the databases, so it is renamed last.
    if (!QFileInfo::exists(datenPfad + kBerichteDatenbank))
        berichteDatenbankAnlegen(datenPfad + kBerichteDatenbank, settings);
    if (QFileInfo::exists(datenPfad + kHauptDatenbank))
        return;
    anlegen(
        datenPfad + kHauptDatenbank, settings,
        [](Database& db) {
            // A new file gets its complete schema at once; the start-up upgrade then
            // finds nothing to do.
            schema::createBaseline(db);
            schema::Catalogue catalogue(db);
            schema::installMissingObjects(db, catalogue);
            schema::insertSevDefaultTerms(db);
        },
        "Hauptdatenbank angelegt", "Hauptdatenbank vollständig", "Hauptdatenbank fertig");
}

QString lokaleDatei(const QString& verbindungsPfad)
{
    static const QRegularExpression lokal(QStringLiteral("^(127\\.0\\.0\\.1|localhost)(/\\d+)?:(.+)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression laufwerk(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    if (verbindungsPfad.startsWith(u'/') || laufwerk.match(verbindungsPfad).hasMatch())
        return verbindungsPfad;
    const auto m = lokal.match(verbindungsPfad);
    return m.hasMatch() ? m.captured(3) : QString();
}

QString verbindungsFehlerText(const DbError& e)
{
    if (e.isConnectionLost())
        return kMsgVerbindungUnterbrochen;
    if (e.hasCode(isc_login)) {
        qCWarning(lcOrt).noquote() << "the server refused the account:" << e.message();
        return kMsgAnmeldungAbgelehnt;
    }
    if (e.hasCode(isc_network_error) || e.hasCode(isc_net_connect_err) || e.hasCode(isc_unavailable)) {
        qCWarning(lcOrt).noquote() << "the server does not answer:" << e.message();
        return kMsgServerAntwortetNicht;
    }
    return Datensicherung::oeffnenFehler(e);
}

void dateirechteEinschraenken(const QString& datenPfad, const DatabaseSettings& settings)
{
    einschraenken(AppPaths::installationIni());
    if (settings.localServer)
        return;
    einschraenken(datenPfad + kHauptDatenbank);
    einschraenken(datenPfad + kBerichteDatenbank);
}

VerbindungsPruefung verbindungsdatenPruefen(const QString (&ip)[4], const QString& pfadIn, int serverPort)
{
    VerbindungsPruefung r;
    static const QRegularExpression digit(QStringLiteral("\\d"));
    for (int i = 0; i < 4; ++i) {
        if (!ip[i].contains(digit)) {
            r.ergebnis = VerbindungsPruefung::IpFehlt;
            r.fehlendesFeld = i;
            return r;
        }
    }
    QString pfad = pfadIn.trimmed();
    if (pfad.isEmpty()) {
        r.ergebnis = VerbindungsPruefung::PfadFehlt;
        return r;
    }
    // A Windows server names its folder in drive form; a Linux server by its absolute path.
    static const QRegularExpression driveForm(QStringLiteral("^[A-Za-z]:"));
    const bool drive = driveForm.match(pfad).hasMatch();
    const bool posix = pfad.startsWith(u'/') && !pfad.startsWith(QStringLiteral("//"));
    if (!drive && !posix) {
        r.ergebnis = VerbindungsPruefung::PfadForm;
        return r;
    }
    const QChar sep = drive ? u'\\' : u'/';
    if (!pfad.endsWith(sep))
        pfad += sep;
    QString host;
    for (int i = 0; i < 4; ++i)
        host += (i ? QStringLiteral(".") : QString()) + ip[i].trimmed();
    const QString prefix = hostPrefix(host, serverPort);
    const QString folder = pfad + QStringLiteral("daten") + sep;
    r.datenbankPfad = prefix + folder + kHauptDatenbank;
    r.gbakDateiName = prefix + folder + kGbakDatei;
    return r;
}

QString zufallsKennwort()
{
    static const char zeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString pw;
    for (int i = 0; i < 24; ++i)
        pw += QLatin1Char(zeichen[QRandomGenerator::system()->bounded(int(sizeof zeichen) - 1)]);
    return pw;
}

bool serverKennwortEinrichten(DatabaseSettings& settings, const QString& datenbankPfad)
{
    if (!settings.localServer || !settings.password.isEmpty())
        return true;
    // A server set up by hand still has the engine's default password: only now,
    // with none stored, it is used once to give the account a random one.
    ConnectOptions o;
    o.user = settings.user.isEmpty() ? QStringLiteral("SYSDBA") : settings.user;
    o.password = QStringLiteral("masterkey");
    const QString neu = zufallsKennwort();
    try {
        Database db;
        db.open(datenbankPfad, o);
        // DDL takes no parameters; the password is letters and digits only.
        db.execute(QStringLiteral("ALTER USER %1 PASSWORD '%2' USING PLUGIN Srp").arg(o.user, neu));
        db.commit();
        db.close();
    } catch (const DbError& e) {
        qCWarning(lcOrt) << "the local server's account keeps its password:" << e.message();
        return false;
    }
    settings.user = o.user;
    settings.password = neu;
    settings.save();
    qCInfo(lcOrt) << "the local server's database account got a password of its own";
    return true;
}

}

