#include "shell/OpeningSequence.h"
#include "core/CommandRegistry.h"
#include "core/DatabaseLocation.h"
#include "core/IniFile.h"
#include "core/db/Database.h"

#include <QFile>
#include <QFileInfo>

namespace domv::OpeningSequence {

Import importWiederherstellen(const QString& userDatenPfad, const QString& datenPfad)
{
    const QString iniName = userDatenPfad + QStringLiteral("IMP_STAT.INI");
    if (!QFileInfo::exists(iniName))
        return Import::KeineDatei;
    try {
        IniFile ini(iniName);
        const QString kopie = userDatenPfad + kHauptDatenbank + u'_';
        if (ini.readInteger(QStringLiteral("IMPORT"), QStringLiteral("ABBRUCH"), 0) == 1) {
            if (QFileInfo::exists(kopie)) {
                const QString ziel = datenPfad + kHauptDatenbank;
                // Copy beside the target first, so that a failed copy leaves the database as it was.
                const QString neu = ziel + QStringLiteral(".neu");
                QFile::remove(neu);
                if (!QFile::copy(kopie, neu))
                    return Import::Fehler;
                if (QFileInfo::exists(ziel) && !QFile::remove(ziel)) {
                    QFile::remove(neu);
                    return Import::Fehler;
                }
                if (!QFile::rename(neu, ziel))
                    return Import::Fehler;
            }
        } else {
            ini.writeInteger(QStringLiteral("IMPORT"), QStringLiteral("ABBRUCH"), 0);
        }
        if (!QFile::remove(iniName))
            return Import::Fehler;
    } catch (const std::exception&) {
        return Import::Fehler;
    }
    return Import::Wiederhergestellt;
}

Marker markerLesen(Database& db)
{
    const QString first = db.scalar(QStringLiteral("select \"FIRST\" from status where NR=1")).toString().trimmed();
    if (first == u"Z")
        return Marker::Eingerichtet;
    if (first == u"I")
        return Marker::Uebernommen;
    return Marker::ErsterStart;
}

void markerSetzen(Database& db)
{
    db.execute(QStringLiteral("update status set \"FIRST\"='Z', TOUR='J' where NR=1"));
    db.commitRetaining();
}

int veralteteSperrenLoeschen(Database& db)
{
    if (db.attachmentCount() != 1)
        return 0;
    const int anz = db.scalar(QStringLiteral("select count(satz) as anz from domvlock")).toInt();
    if (anz > 0) {
        db.execute(QStringLiteral("delete from domvlock"));
        db.commitRetaining();
    }
    return anz;
}

QList<Dokument> zuletztDokumenteLesen(const IniFile& ini, bool intern)
{
    const QString v = QStringLiteral("Voreinstellungen");
    QList<Dokument> out;
    for (int n = 1; n <= 10; ++n) {
        if (intern) {
            const int nr = ini.readInteger(v, QStringLiteral("TX_ZULETZT%1").arg(n), -1);
            if (nr != -1)
                out.append({QStringLiteral("%1").arg(nr, 6, 10, QLatin1Char('0')),
                            ini.readString(v, QStringLiteral("TX_NAMEZULETZT%1").arg(n))});
        } else {
            const QString datei = ini.readString(v, QStringLiteral("WORD_ZULETZT%1").arg(n));
            if (!datei.isEmpty())
                out.append({datei, ini.readString(v, QStringLiteral("WORD_NAMEZULETZT%1").arg(n))});
        }
    }
    return out;
}

bool programmUpdate(IniFile& ini, const QDate& programmDatum, Marker marker)
{
    const QString v = QStringLiteral("Voreinstellungen");
    const QString format = QStringLiteral("dd.MM.yyyy");
    const QDate bisher = QDate::fromString(ini.readString(v, QStringLiteral("ExeIniDate")).trimmed(), format);
    if (!programmDatum.isValid() || (bisher.isValid() && programmDatum <= bisher))
        return false;
    ini.writeString(v, QStringLiteral("ExeIniDate"), programmDatum.toString(format));
    const CommandRegistry& c = CommandRegistry::instance();
    if (marker == Marker::Eingerichtet && c.has(QStringLiteral("ImportBankDirectory")))
        c.run(QStringLiteral("ImportBankDirectory"), QStringLiteral("BLZ-Verzeichnis aktualisieren"));
    return true;
}

int startTab(const IniFile& ini)
{
    const QString v = QStringLiteral("Voreinstellungen");
    if (ini.readBool(v, QStringLiteral("Terminfenster"), false))
        return 0;
    const int tab = ini.readInteger(v, QStringLiteral("MainActiveTAB"), 0);
    return (tab >= 0 && tab <= 3) ? tab : -1;
}

}
