/*
 * Clears the service marker in the database and DOMV.INI, and builds the German texts that
 * main-window commands show. Only serviceDateiZuruecksetzen changes stored state; the other
 * functions work from their arguments alone and return a string, so displaying it is left to the
 * caller.
 */
#include "shell/ShellCommands.h"
#include "core/IniFile.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

namespace domv {

void serviceDateiZuruecksetzen(Database& db, IniFile& domvIni)
{
    {
        // The inner block finishes the unit of work before the INI file is touched. An exception
        // from the database therefore leaves ExeIniDate as it was.
        UnitOfWork uow(db);
        // No where clause: the marker is cleared in every row of status.
        db.execute(QStringLiteral("update status set SERVICENEU=null"));
        uow.commit();
    }
    // The date of a program file older than every release (11.01.2000).
    domvIni.writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("ExeIniDate"), QStringLiteral("11.01.2000"));
}

QString neustartText(const QString& t)
{
    return QStringLiteral("Ein Neustart von ") + t + QStringLiteral(" ist erforderlich. ") + t + QStringLiteral(" wird deshalb ")
        + QStringLiteral("jetzt beendet. Bitte starten Sie ") + t + QStringLiteral(" anschließend neu.");
}

QString hausanteileText(int onr)
{
    return QStringLiteral("Hausanteile für das aktuell ausgewählte Haus ") + QString::number(onr) + QStringLiteral(" wurden aktualisiert.");
}

QString buchungsabschlussText()
{
    return QStringLiteral("Der Buchungsabschluß löscht alle Buchungen aller Häuser bis einschliesslich des im folgenden Fenster "
                          "gewählten Kalenderjahrs und bucht die Saldovorträge automatisch.\r");
}

// Refuses only the two clear mismatches, mieter with objektArt 1 and owners with objektArt 0. Any
// other kind, such as 2, passes both tests and gives a null string, for which isEmpty() is true.
QString fruehereVerweigert(bool mieter, int onr, int objektArt)
{
    if (mieter && objektArt == 1)
        return QStringLiteral("Haus ") + QString::number(onr)
            + QStringLiteral(" ist ein WEG-Haus. Keine ausgezogene Bewohner. Bitte \"Frühere Eigentümer\" klicken.");
    if (!mieter && objektArt == 0)
        return QStringLiteral("Haus ") + QString::number(onr) + QStringLiteral(" ist ein Mietshaus. Bitte \"Ausgezogene Bewohner\" klicken.");
    return {};
}

QString ustAssistentVerweigertText(int verbindungen)
{
    // One connection is taken off the total, so 3 connections read as 2 Benutzer.
    return QStringLiteral("Es sind noch ") + QString::number(verbindungen - 1)
        + QStringLiteral(" Benutzer an die Domvira Datenbank angeschlossen. Start des Assistenten nicht möglich. Stellen Sie sicher, "
                         "dass alle Benutzer Domvira geschlossen haben und rufen Sie den Assistenten erneut auf.");
}

}
