/*
 * Holds the decisions and the writing done when the main window closes: whether closing must wait,
 * whether a backup reminder is due, and what is stored for the next start. The settings row goes
 * to the database through a callback that is retried on lock conflicts, while window, search and
 * document keys go to the INI file passed in. The functions share no state and don't call each
 * other, so their order is up to the caller.
 */
#include "shell/Shutdown.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/db/Database.h"

#include <QLoggingCategory>
#include <QThread>

Q_LOGGING_CATEGORY(lcShutdown, "domv.shutdown")

namespace domv::Shutdown {

bool mailAbrufVerhindertSchliessen()
{
    const Hook<bool()>& holen = hauptfensterDienste().crmMailHolenLaeuft;
    // The hook is tested before it is called; the short circuit keeps an uninstalled hook from
    // being invoked.
    if (!holen.installiert() || !holen())
        return false;
    MsgDlg(kMsgMailAbrufLaeuft, MsgKind::Information);
    return true;
}

// Runs speichern at least once, even with versuche at 0. With the defaults, eight attempts are
// separated by pauses of 50, 100, 200, 400, 800, 800 and 800 ms, so a lasting lock blocks the
// calling thread for about 3.2 seconds before false is returned.
bool statusSpeichern(Database& db, const std::function<void()>& speichern, int versuche, int ersterAbstandMs)
{
    int abstand = ersterAbstandMs;
    for (int versuch = 1;; ++versuch) {
        try {
            speichern();
            return true;
        } catch (const DbError& e) {
            // Other database errors leave before the rollback, so the caller receives them with
            // the transaction still as the failure left it.
            if (!e.isLockConflict())
                throw;
            // Comes before the attempt limit is checked, so the failed work is undone both before
            // a retry and before giving up.
            db.rollbackRetaining();
            if (versuch >= versuche) {
                qCWarning(lcShutdown) << "settings row still locked after" << versuch << "attempts:" << e.message();
                return false;
            }
            qCInfo(lcShutdown) << "settings row locked, attempt" << versuch;
        }
        QThread::msleep(unsigned(abstand));
        // Doubles the pause but caps it at 800 ms, so a larger versuche lengthens the wait evenly.
        abstand = std::min(abstand * 2, 800);
    }
}

void newsletterHinweis(IniFile& ini, const std::function<bool()>& zeigen)
{
    const QString v = QStringLiteral("Voreinstellungen");
    // The stored count is that of earlier closings. Values 0, 1 and 2 are raised and end the call;
    // the fourth closing reads 3, goes on to the hint, and the counter then stays at 3.
    const int gezaehlt = ini.readInteger(v, QStringLiteral("eMailNewsA"), 0);
    if (gezaehlt <= 2) {
        ini.writeInteger(v, QStringLiteral("eMailNewsA"), gezaehlt + 1);
        return;
    }
    if (ini.readBool(v, QStringLiteral("eMailNews"), false))
        return;
    // An unticked box stores false, which brings the hint back at the next closing.
    ini.writeBool(v, QStringLiteral("eMailNews"), zeigen());
}

bool backupErinnerungFaellig(bool datenbankLokal, bool sicherungErfolgt, bool startAbgebrochen,
                             const QDate& letzteSicherung, int backupTage, const QDate& heute)
{
    if (!datenbankLokal || sicherungErfolgt || startAbgebrochen)
        return false;
    // Without a valid date the distance is 0 days, so a positive backupTage gives no reminder.
    // With a backup on 1 March and backupTage 7, the reminder is first due on 8 March.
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
    // An invalid date becomes an empty string here, since QDate::toString returns one for it.
    ini.writeString(v, QStringLiteral("ZuletztDatumVon"), z.datumVon.toString(fmt));
    ini.writeString(v, QStringLiteral("ZuletztDatumBis"), z.datumBis.toString(fmt));
    ini.writeBool(v, QStringLiteral("WIPLGemeinsam"), z.wipl.gemeinsam);
    ini.writeBool(v, QStringLiteral("WIPLNullw"), z.wipl.nullw);
    ini.writeBool(v, QStringLiteral("WIPLNumlZuerst"), z.wipl.numlZuerst);
    ini.writeBool(v, QStringLiteral("WIPLNullWGKosten"), z.wipl.nullWGKosten);
    ini.writeBool(v, QStringLiteral("Hauptfenstermax"), z.maximiert);
}

void buchAnsichtWahlSchreiben(IniFile& ini, const OpeningSequence::BuchAnsichtWahl& b)
{
    const QString s = QStringLiteral("MainBuchansicht");
    ini.writeInteger(s, QStringLiteral("LetztTage"), b.letztTage);
    ini.writeInteger(s, QStringLiteral("EinfBuch"), b.einfBuch);
    ini.writeBool(s, QStringLiteral("EinHaus"), b.einHaus);
    ini.writeInteger(s, QStringLiteral("BUCHAN_AUS"), b.buchanAus);
}

void suchoptionenSchreiben(IniFile& ini, const OpeningSequence::Suchoptionen& o)
{
    const QString s = QStringLiteral("MAINSUCHE");
    ini.writeBool(s, QStringLiteral("CB1"), o.cb1);
    ini.writeBool(s, QStringLiteral("CB2"), o.cb2);
    ini.writeBool(s, QStringLiteral("CB3"), o.cb3);
    ini.writeBool(s, QStringLiteral("CB4"), o.cb4);
    ini.writeBool(s, QStringLiteral("CB6"), o.cb6);
    ini.writeBool(s, QStringLiteral("SUCHINFO"), o.suchInfo);
    ini.writeBool(s, QStringLiteral("SUCHMONATEINFO"), o.suchMonateInfo);
}

void schnellzugriffSchreiben(IniFile& ini, const QList<bool>& sichtbar)
{
    // Button keys count from 0, so the list index is the key number.
    for (int n = 0; n < sichtbar.size(); ++n)
        ini.writeBool(QStringLiteral("Voreinstellungen"), QStringLiteral("QUICKSTARTBUTTONS%1").arg(n), sichtbar[n]);
}

void zuletztDokumenteSchreiben(IniFile& ini, const QList<OpeningSequence::Dokument>& dokumente, bool intern)
{
    const QString v = QStringLiteral("Voreinstellungen");
    for (int i = 0; i < dokumente.size(); ++i) {
        // Document keys count from 1. With twelve documents, the built-in word processor gets keys
        // 1 to 12 and the other branch stops after 9.
        const int n = i + 1;
        if (intern) {
            // The reference is stored as a number here; text that isn't a number becomes 0.
            ini.writeInteger(v, QStringLiteral("TX_ZULETZT%1").arg(n), dokumente[i].ref.toInt());
            ini.writeString(v, QStringLiteral("TX_NAMEZULETZT%1").arg(n), dokumente[i].titel);
        } else if (n <= 9) {
            ini.writeString(v, QStringLiteral("WORD_ZULETZT%1").arg(n), dokumente[i].ref);
            ini.writeString(v, QStringLiteral("WORD_NAMEZULETZT%1").arg(n), dokumente[i].titel);
        }
    }
}

}
