#include "shell/Shutdown.h"
#include "core/IniFile.h"
#include "core/db/Database.h"

#include <QLoggingCategory>
#include <QThread>

Q_LOGGING_CATEGORY(lcShutdown, "domv.shutdown")

namespace domv::Shutdown {

bool statusSpeichern(Database& db, const std::function<void()>& speichern, int versuche, int ersterAbstandMs)
{
    int abstand = ersterAbstandMs;
    for (int versuch = 1;; ++versuch) {
        try {
            speichern();
            return true;
        } catch (const DbError& e) {
            if (!e.isLockConflict())
                throw;
            db.rollbackRetaining();
            if (versuch >= versuche) {
                qCWarning(lcShutdown) << "settings row still locked after" << versuch << "attempts:" << e.message();
                return false;
            }
            qCInfo(lcShutdown) << "settings row locked, attempt" << versuch;
        }
        QThread::msleep(unsigned(abstand));
        abstand = std::min(abstand * 2, 800);
    }
}

bool backupErinnerungFaellig(bool datenbankLokal, bool sicherungErfolgt, bool startAbgebrochen,
                             const QDate& letzteSicherung, int backupTage, const QDate& heute)
{
    if (!datenbankLokal || sicherungErfolgt || startAbgebrochen)
        return false;
    const QDate letzte = letzteSicherung.isValid() ? letzteSicherung : heute;
    return letzte.daysTo(heute) >= backupTage;
}

void benutzerSchluesselSchreiben(IniFile& ini, const Fensterzustand& z)
{
    const QString v = QStringLiteral("Voreinstellungen");
    const QString fmt = QStringLiteral("dd.MM.yyyy");
    ini.writeBool(v, QStringLiteral("DveximNeuStd"), z.dveximNeuStd);
    ini.writeInteger(v, QStringLiteral("MainActiveTAB"), z.mainActiveTab);
    ini.writeInteger(v, QStringLiteral("APPLICATIONSTYLE_2011"), z.anwendungsStil);
    ini.writeInteger(v, QStringLiteral("iAktObj"), z.aktObj);
    ini.writeInteger(v, QStringLiteral("iAktEinh"), z.aktEinh);
    ini.writeBool(v, QStringLiteral("CLASSICSTYLE"), z.klassisch);
    ini.writeString(v, QStringLiteral("ZuletztDatumVon"), z.datumVon.toString(fmt));
    ini.writeString(v, QStringLiteral("ZuletztDatumBis"), z.datumBis.toString(fmt));
    ini.writeBool(v, QStringLiteral("WIPLGemeinsam"), z.wiplGemeinsam);
    ini.writeBool(v, QStringLiteral("WIPLNullw"), z.wiplNullw);
    ini.writeBool(v, QStringLiteral("WIPLNumlZuerst"), z.wiplNumlZuerst);
    ini.writeBool(v, QStringLiteral("WIPLNullWGKosten"), z.wiplNullWGKosten);
    ini.writeBool(v, QStringLiteral("Hauptfenstermax"), z.maximiert);
}

void zuletztDokumenteSchreiben(IniFile& ini, const QList<OpeningSequence::Dokument>& dokumente, bool intern)
{
    const QString v = QStringLiteral("Voreinstellungen");
    for (int i = 0; i < dokumente.size(); ++i) {
        const int n = i + 1;
        if (intern) {
            ini.writeInteger(v, QStringLiteral("TX_ZULETZT%1").arg(n), dokumente[i].ref.toInt());
            ini.writeString(v, QStringLiteral("TX_NAMEZULETZT%1").arg(n), dokumente[i].titel);
        } else if (n <= 9) {
            ini.writeString(v, QStringLiteral("WORD_ZULETZT%1").arg(n), dokumente[i].ref);
            ini.writeString(v, QStringLiteral("WORD_NAMEZULETZT%1").arg(n), dokumente[i].titel);
        }
    }
}

}
