#include "core/DatabaseLocation.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/db/Database.h"
#include "core/schema/SchemaScripts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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
    return settings.localServer ? hostPrefix(QStringLiteral("127.0.0.1"), settings.serverPort) : QString();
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
    if (QFileInfo::exists(datenPfad + kHauptDatenbank)) {
        ort.quelle = DatenbankOrt::Lokal;
        ort.datenbankPfad = lokalerServerPraefix(settings) + datenPfad + kHauptDatenbank;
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

void lokaleDatenbankenAnlegen(const QString& datenPfad, const DatabaseSettings& settings)
{
    if (!QDir().mkpath(datenPfad))
        throw DbError(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(datenPfad));
    ConnectOptions o;
    o.user = settings.user;
    o.password = settings.password;
    const QString prefix = lokalerServerPraefix(settings);
    // A new file gets its complete schema at once; the start-up upgrade then finds
    // nothing to do.
    for (const QString& name : {kHauptDatenbank, kBerichteDatenbank}) {
        if (QFileInfo::exists(datenPfad + name))
            continue;
        Database::create(prefix + datenPfad + name, o);
        Database db;
        try {
            db.open(prefix + datenPfad + name, o);
            if (name == kHauptDatenbank)
                schema::createBaseline(db);
            else
                schema::upgradeReportDatabase(db);
            db.commit();
            db.close();
        } catch (const DbError&) {
            // a half-made database must not be taken for a ready one at the next start
            db.close();
            QFile::remove(datenPfad + name);
            throw;
        }
    }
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

}
