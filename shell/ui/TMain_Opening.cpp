// Start-up checks, the opening sequence, log-in and shutdown of the main window.
#include "core/AppPaths.h"
#include "core/DatabaseLocation.h"
#include "core/DateProc.h"
#include "core/IniFile.h"
#include "core/Login.h"
#include "core/Messages.h"
#include "core/Passwords.h"
#include "core/TVars.h"
#include "core/Telephony.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TDM_3.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU1_DM.h"
#include "core/datamod/TU2_DM.h"
#include "core/ui/Passw.h"
#include "core/ui/login.h"
#include "shell/DiagnosticDump.h"
#include "shell/OpeningSequence.h"
#include "shell/Shutdown.h"
#include "shell/SignalHandler.h"
#include "shell/Startup.h"
#include "shell/ui/TErsterVerwalterDlg.h"
#include "shell/ui/TMain.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/TestHook.h"
#include "shell/ui/TWillSaveDlg.h"
#include "shell/ui/TOberflaecheNeuAltForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPrinterInfo>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcStart, "domv.start")

namespace domv {
namespace {
// Every key read from or written to DOMV.INI through this constant must sit in the same section,
// because FormShow writes NACHWEISPFAD back with it and reads it at the next start.
const QString kV = QStringLiteral("Voreinstellungen");

// Builds a new object on each call from the global UserDatenPfad, so it may only be called after
// FormCreate has set the data folder. The file name is appended without a separator, so the path
// has to end with a slash.
IniFile domvIni()
{
    return IniFile(UserDatenPfad + QStringLiteral("DOMV.INI"));
}

// CUPS printers as Qt lists them. The end-to-end tests run where no printer is
// set up; while the test hook is active DOMVIRA_TEST_DRUCKER ("0" or "1") decides.
bool druckerVorhanden()
{
    // Both conditions must hold, so the variable alone changes nothing in normal use. Only the
    // text "0" means no printer; "1" or "yes" both count as one.
    if (TestHook::aktiv() && qEnvironmentVariableIsSet("DOMVIRA_TEST_DRUCKER"))
        return qEnvironmentVariable("DOMVIRA_TEST_DRUCKER") != u"0";
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

// Administrator and staff data of the log-in that the opening sequence needs.
void angemeldeteLaden(Database& db)
{
    // AktVerwNr must be set before this query. If no row matches, the fields in Vars keep their
    // former values.
    Query q(db, QStringLiteral("select VERWNAME, VERWFIRMA, LOGINNAME, ALLEOBJEKTEZEIGEN from verwalter where NR=:NR"));
    q.bind({{QStringLiteral("NR"), Vars->AktVerwNr}});
    q.exec();
    if (q.next()) {
        Vars->VerwName = q.value(QStringLiteral("VERWNAME")).toString();
        Vars->VerwFirma = q.value(QStringLiteral("VERWFIRMA")).toString();
        Vars->LoginName = q.value(QStringLiteral("LOGINNAME")).toString();
        Vars->AlleObjekte = q.value(QStringLiteral("ALLEOBJEKTEZEIGEN")).toInt();
    }
    // Runs after the administrator's row, so that the staff member's LOGINNAME replaces the
    // administrator's in Vars->LoginName.
    if (Vars->IstMitarbeiter && Vars->AktMitarbeiterID > 0) {
        Query m(db, QStringLiteral("select NAME, VORNAME, LOGINNAME, ZUGRIFF from mitarbeiter where ID=:ID"));
        m.bind({{QStringLiteral("ID"), Vars->AktMitarbeiterID}});
        m.exec();
        if (m.next()) {
            Vars->MitarbeiterZugriff = m.value(QStringLiteral("ZUGRIFF")).toInt();
            Vars->LoginName = m.value(QStringLiteral("LOGINNAME")).toString();
            // The outer trimmed() removes the joining space when one part is empty: "" and "Meier"
            // give "Meier" and not " Meier".
            MitarbeiterName = (m.value(QStringLiteral("VORNAME")).toString().trimmed() + u' '
                               + m.value(QStringLiteral("NAME")).toString().trimmed()).trimmed();
        }
    }
}
}

// Checks whether the program may start at all and leaves the answer in StartErlaubt, which
// FormShow reads. After a failed check it returns early, so the program path, tab and window
// position are not set in that case.
void TMain::FormCreate()
{
    // Shift+F9 anywhere in the program (a system-wide key has no equivalent here).
    auto* dump = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F9), this);
    dump->setObjectName(QStringLiteral("HotKeyShiftF9"));
    // With the application context the key also works while another window of the program has the
    // focus, which a dump of open datasets needs.
    dump->setContext(Qt::ApplicationShortcut);
    connect(dump, &QShortcut::activated, this, &TMain::OffeneKomponentenProtokollieren);

    // Failures are collected here instead of returning at the first one, so a user without a
    // printer and without write access sees both messages in one start.
    bool erlaubt = true;
    if (!druckerVorhanden()) {
        MsgDlg(kMsgKeinDrucker, MsgKind::Error);
        erlaubt = false;
    }
    AktRegisterSeite = -1;
    // Stays true until FormShow has nearly finished. FormCloseQuery uses it to put off a close
    // that arrives during the opening sequence.
    ErstesZeigen = true;

    // A non-empty DOMVIRA_USERDATA replaces the folder below the user's documents.
    const QString vorgegeben = qEnvironmentVariable("DOMVIRA_USERDATA");
    const Datenordner ordner = vorgegeben.isEmpty()
        ? DatenordnerAnlegen(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), AppPaths::programFolder())
        : DatenordnerVorgegeben(vorgegeben);
    UserDatenPfad = ordner.pfad;
    BenutzerDatenordner = ordner.benutzerDatenordner;
    // Set before the write test, which gets a pointer to this variable and can change it. If the
    // folder is missing, the test is skipped and 16 stays.
    AnwendungsStil = 16;
    if (ordner.ok && QFileInfo(UserDatenPfad).isDir()) {
        if (!Schreibtest(UserDatenPfad, &AnwendungsStil)) {
            MsgDlg(msgKeineSchreibrechte(UserDatenPfad), MsgKind::Information);
            erlaubt = false;
        }
    } else {
        MsgDlg(msgDatenordnerFehlt(UserDatenPfad), MsgKind::Information);
        erlaubt = false;
    }
    StartErlaubt = erlaubt;
    if (!erlaubt)
        return;

    ProgrammPfad = QCoreApplication::applicationDirPath() + u'/';
    const IniFile ini = domvIni();
    Maximiert = ini.readBool(kV, QStringLiteral("Hauptfenstermax"), true);
    const int tab = Eroeffnung::startTab(ini);
    // A negative result means no usable tab and becomes the first one: -1 gives 0, while 3 stays
    // 3.
    AktiverTab = tab < 0 ? 0 : tab;
    const IniFile forms(UserDatenPfad + QStringLiteral("DOMVFORMS.INI"));
    // Kept in a member because Vars gets its value only in FormShow, after LoadUserOptions has
    // run.
    m_bruttoNetto = forms.readBool(QStringLiteral("Main"), QStringLiteral("BRUTTO/NETTO"), false);
    // The saved position matters only for a window that does not start maximized, and it is worked
    // out against the screen size, so nothing is moved when no screen is known.
    if (!Maximiert && screen())
        setGeometry(HauptfensterPositionLaden(forms, screen()->size()));
}

// Runs the opening sequence in a fixed order: database path, interrupted import, connection,
// log-in, then the loading that depends on the logged-in user. Steps that must not fail leave
// through abbrechen, and exceptions end there too. Dialogs run their own event loops in between,
// so a signal or a close request can arrive midway; OhneRueckfrage is therefore tested again after
// them.
void TMain::FormShow()
{
    // FormCloseQuery lets this close pass at once, since StartErlaubt is false and nothing has
    // been loaded.
    if (!StartErlaubt) {
        close();
        return;
    }
    ErstesZeigen = true;
    IniFile ini = domvIni();
    Vars->LoadUserOptions(ini);
    // Must follow LoadUserOptions, so that the value from DOMVFORMS.INI is the one that counts.
    Vars->BruttoNetto = m_bruttoNetto;
    StartAbgebrochen = false;
    if (ProgrammTitel.isEmpty())
        ProgrammTitel = QStringLiteral("Domvira 2011");

    // StartErlaubt has to be cleared before close(). Otherwise FormCloseQuery would find
    // ErstesZeigen still true, refuse the close and wait for an opening sequence that has already
    // ended.
    auto abbrechen = [this] {
        StartErlaubt = false;
        close();
    };
    try {
        // Where the database is, then an interrupted import, then the connection.
        if (!DatenbankPfadSetzen() || OhneRueckfrage)
            return abbrechen();
        switch (Eroeffnung::importWiederherstellen(UserDatenPfad, Vars->DatenPfad)) {
        case Eroeffnung::Import::KeineDatei:
            break;
        case Eroeffnung::Import::Wiederhergestellt:
            MsgDlg(kMsgImportAbgebrochen, MsgKind::Information);
            break;
        case Eroeffnung::Import::Fehler:
            MsgDlg(kMsgAndererBenutzer, MsgKind::Information);
            return abbrechen();
        }
        // An open connection is used as it is. The hint about a moved database appears only for a
        // local one, and not when a signal is ending the program.
        if (!Main_DM->IBDatabase1.isConnected() && !DatenbankOeffnen()) {
            if (DatenbankLokal() && !OhneRueckfrage)
                MsgDlg(kMsgDatenbankVerschoben, MsgKind::Warning);
            return abbrechen();
        }
        // The engine put its own signal handlers in place when it loaded.
        BeendenSignal::install();
        Database& db = Main_DM->IBDatabase1;
        setWindowTitle(ProgrammTitel + (DatenbankLokal() ? QStringLiteral(" (Server)") : QStringLiteral(" (Netzarbeitsplatz)")));

        // Read once and kept for the whole sequence. ErsterStart brings the choice of layout and
        // replaces the log-in; any value but Eingerichtet leads to the marker and the online
        // banking folder being written.
        const Eroeffnung::Marker marker = Eroeffnung::markerLesen(db);
        if (marker == Eroeffnung::Marker::ErsterStart) {
            TOberflaecheNeuAltForm wahl(this);
            // The result is not needed: on a cancel the dialog leaves KlassischeMenues unchanged.
            wahl.exec();
        }
        // A signal to end arrived while a dialog of the start was open.
        if (OhneRueckfrage)
            return abbrechen();
        // The presence of the table VORGANG decides whether staff members exist. This has to be
        // known before the log-in, because ErsterStart and angemeldeteLaden branch on it.
        Vars->IstMitarbeiter = Main_DM->TableExists(QStringLiteral("VORGANG"));
        Vars->IstServerPC = DatenbankLokal();
        // A house number that is already set wins over the one from the settings file. Without
        // stored values the result is house 0 and unit 1.
        if (Vars->AktONR == 0) {
            Vars->AktONR = ini.readInteger(kV, QStringLiteral("iAktObj"), 0);
            Vars->AktENR = ini.readInteger(kV, QStringLiteral("iAktEinh"), 1);
        }

        if (marker == Eroeffnung::Marker::ErsterStart) {
            ErsterStart();
        } else if (!Anmelden()) {
            return abbrechen();
        }
        if (OhneRueckfrage)
            return abbrechen();
        // Written only after the log-in and the signal check, so a start that was broken off
        // before leaves the marker as it was.
        if (marker != Eroeffnung::Marker::Eingerichtet)
            Eroeffnung::markerSetzen(db);
        TestHook::log(QStringLiteral("ANGEMELDET ") + QString::number(Vars->AktVerwNr) + u' '
                      + QString::number(Vars->AktMitarbeiterID));

        Vars->LoadStatus();
        Main_DM->SetDisplayFormats();
        // Needs the administrator and the AlleObjekte option from the log-in. It can change
        // AktONR, so it must come before the allocation keys of that house are loaded.
        HaeuserZaehlen();
        Vars->LoadUmlageschluessel(Vars->AktONR, false);

        // The placeholder owner person that houses without an owner point to.
        if (db.scalar(QStringLiteral("select count(*) from eigadr where EIGNR=-1")).toInt() == 0) {
            db.execute(QStringLiteral("insert into eigadr (EIGNR) values (-1)"));
            db.commitRetaining();
        }

        // Evidence folder.
        const QString standardNachweis = BenutzerDatenordner + QStringLiteral("nachweise/");
        // Three cases follow: a reachable folder is kept, an unreachable one is replaced by the
        // default with two messages, and an empty setting gets the default without a message. The
        // replacement is written back at once, so the next start finds it.
        NachweisPfad = ini.readString(kV, QStringLiteral("NACHWEISPFAD"));
        if (!NachweisPfad.isEmpty() && !QFileInfo(NachweisPfad).isDir()) {
            MsgDlg(QStringLiteral("Auf den voreingestellten Ordner für Nachweisdokumente: \r\r") + NachweisPfad
                       + QStringLiteral("\r\r") + QStringLiteral("ist kein Zugriff möglich."),
                   MsgKind::Information);
            NachweisPfad = standardNachweis;
            QDir().mkpath(NachweisPfad);
            ini.writeString(kV, QStringLiteral("NACHWEISPFAD"), NachweisPfad);
            MsgDlg(QStringLiteral("Der Ordner für Nachweisdokumente wurde geändert in: \r\r") + NachweisPfad
                       + QStringLiteral("\r\r")
                       + QStringLiteral("Sie können unter Verwaltung-Einstellungen-Nachweisdokumente einen anderen Ordner "
                                        "einstellen."),
                   MsgKind::Information);
        } else if (NachweisPfad.isEmpty()) {
            NachweisPfad = standardNachweis;
            QDir().mkpath(NachweisPfad);
            ini.writeString(kV, QStringLiteral("NACHWEISPFAD"), NachweisPfad);
        }
        // The subfolder names are appended directly, so NachweisPfad has to end with a slash, as
        // the default does.
        if (Vars->IstMitarbeiter) {
            QDir().mkpath(NachweisPfad + QStringLiteral("Dokumente_Vorgaenge/"));
            QDir().mkpath(NachweisPfad + QStringLiteral("Dokumente_Aufgaben/"));
        }

        // Telephony line.
        if (Vars->TapiAktiv) {
            OffeneTapiLeitung = telefonLeitungErzeugen();
            QString fehler;
            // A line that cannot be opened does not stop the start. The object is dropped again,
            // so that a set OffeneTapiLeitung means an open line and FormClose closes only such a
            // line.
            if (!OffeneTapiLeitung->oeffnen(Vars->TAPITreiber, &fehler)) {
                qCWarning(lcStart).noquote() << fehler;
                MsgDlg(fehler, MsgKind::Information);
                OffeneTapiLeitung.reset();
            }
        }

        // The local marker still holds the value read at the beginning, although markerSetzen has
        // run in the meantime.
        if (marker != Eroeffnung::Marker::Eingerichtet)
            ini.writeString(QStringLiteral("ONLBANKING"), QStringLiteral("Verzeichnis"),
                            Vars->BasisPfad + QStringLiteral("OnlBanking"));
        ZuletztDokumente = Eroeffnung::zuletztDokumenteLesen(ini, Vars->TextvIntern);

        // Stale application locks of crashed workstations, only when nobody else is attached.
        if (const int n = Eroeffnung::veralteteSperrenLoeschen(db))
            qCInfo(lcStart) << "stale application locks removed:" << n;

        // Without a screen the size is invalid and the check is skipped. The width decides: 1023
        // pixels bring the message, 1024 do not.
        const QSize screen = this->screen() ? this->screen()->size() : QSize();
        if (screen.isValid() && screen.width() < 1024)
            MsgDlg(QStringLiteral("Domvira benötigt eine Bildschirm-Mindestauflösung von 1024 x 768 Pixel.\r\r"
                                  "Ihr Bildschirm ist auf ")
                       + QString::number(screen.width()) + QStringLiteral(" x ") + QString::number(screen.height())
                       + QStringLiteral(" Pixel eingestellt.") + QStringLiteral("\r\r")
                       + QStringLiteral("Sie können die Bildschirmauflösung durch Rechtsklick auf den Desktop und Auswahl")
                       + u'\r' + QStringLiteral("\"Eigenschaften\" und Register \"Einstellungen\" auf 1024 x 768 Pixel einstellen."),
                   MsgKind::Information);
        if (!Main_DM->TableExists(QStringLiteral("SEVERTRAG")))
            Main_DM->CreateSEVTables(false);
        // From here on FormCloseQuery treats a close as a normal one, with the backup reminder and
        // saving.
        ErstesZeigen = false;
        // Layout, current house, ribbon tab and counters of the main window.
        AnsichtStarten();

        // The CRM window runs hidden in the background until the CRM builds its own.
        if (Vars->IstMitarbeiter && !CrmFenster) {
            // The main window is the parent and so owns it, while Qt::Window makes it a window of
            // its own. CRMSchliessen deletes it earlier, on closing.
            CrmFenster = new QWidget(this, Qt::Window);
            CrmFenster->setObjectName(QStringLiteral("crmFormMain"));
            CrmFenster->setWindowTitle(QStringLiteral("CRM"));
            CrmFenster->hide();
        }
    } catch (const DbError& e) {
        // Database errors have a handler of their own because their text comes from message() as a
        // QString; other exceptions carry a local 8-bit text.
        MsgDlg(e.message(), MsgKind::Error);
        return abbrechen();
    } catch (const std::exception& e) {
        MsgDlg(QString::fromLocal8Bit(e.what()), MsgKind::Error);
        return abbrechen();
    }
    TestHook::hauptfensterBereit(this);
    // Makes up for a close that FormCloseQuery refused during the sequence. It is queued so that
    // the window closes from the event loop, after this method has returned.
    if (m_schliessenAngefordert)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// Only -1 counts as a cancelled log-in, and the caller then ends the start. After any other result
// the numbers in Vars must be set, since angemeldeteLaden looks up the names with them.
bool TMain::Anmelden()
{
    TLogInDlg dlg(Main_DM->IBDatabase1, this);
    dlg.setWindowTitle(ProgrammTitel);
    const int r = dlg.Login(false);
    if (r == -1)
        return false;
    angemeldeteLaden(Main_DM->IBDatabase1);
    return true;
}

// Takes the place of the log-in at the first start: the first administrator by name becomes the
// current one and the set-up dialog runs for it. With no administrator in the table, the dialog
// and the loading of names are skipped and AktVerwNr stays as it is.
void TMain::ErsterStart()
{
    {
        // The inner block destroys this dialog before the next one opens.
        TPasswFirstDlg info(Vars->IstMitarbeiter, this);
        info.exec();
    }
    Database& db = Main_DM->IBDatabase1;
    const QVariant nr = db.scalar(QStringLiteral("select first 1 NR from verwalter order by verwname"));
    if (!nr.isNull()) {
        Vars->AktVerwNr = nr.toInt();
        // The returned ID is used only when there are staff members; otherwise AktMitarbeiterID is
        // left alone.
        const int mitarbeiter = ersterStartDialog()(db, Vars->AktVerwNr, Vars->IstMitarbeiter, this);
        if (Vars->IstMitarbeiter)
            Vars->AktMitarbeiterID = mitarbeiter;
        // Must come after both numbers are set, because it reads the rows they point to.
        angemeldeteLaden(db);
    }
    db.commitRetaining();
    if (!Vars->IstMitarbeiter)
        MsgDlg(QStringLiteral(
                   "Wichtiger Hinweis!\r\rWenn Sie mehrere Verwalter anlegen und diesen Objekte zuordnen, können Sie unter\r"
                   "\"Einstellungen-Optionen-Anzeige Objekte\" festlegen, ob bei der Anmeldung eines Verwalters\r"
                   "beim Start alle Objekte oder nur die dem Verwalter zugeordneten Objekte angezeigt werden sollen.\r\r"
                   "Wenn Sie verhindern möchten, dass einzelne Verwalter die Anzeige auf alle Objekte umstellen\r"
                   "dürfen, geben Sie unter Sonstiges-Administratorkennwort ein Administratorkennwort ein."),
               MsgKind::Information);
}

void TMain::AdminKennwortSpeichern(const QString& kennwort)
{
    Login::adminKennwortSpeichern(Main_DM->IBDatabase1, kennwort);
}

// Returns true when the caller may go on. With no password stored there is nothing to ask for and
// the answer is true without a dialog.
bool TMain::AdminKennwortPruefen()
{
    const QString gespeichert = Login::adminKennwort(Main_DM->IBDatabase1);
    if (gespeichert.isEmpty())
        return true;
    TPasswordDlg dlg(this);
    if (!dlg.Abfrage(false, true, gespeichert))
        return false;
    // A plain password of an earlier version gets its protected form once it was entered right.
    if (!Kennwort::istGeschuetzt(gespeichert) && dlg.Eingabe == gespeichert)
        AdminKennwortSpeichern(dlg.Eingabe);
    return true;
}

// The old password is asked for only if one is stored. A cancel or a wrong entry at any step
// returns before AdminKennwortSpeichern, so the stored password stays.
void TMain::Kennwortndern1Click()
{
    const QString gespeichert = Login::adminKennwort(Main_DM->IBDatabase1);
    if (!gespeichert.isEmpty()) {
        if (MsgDlg(QStringLiteral("Geben Sie jetzt bitte zuerst das alte Kennwort ein. Sie erhalten danach die "
                                  "Berechtigung, das Kennwort zu ändern."),
                   MsgKind::Information, MsgButton::OK | MsgButton::Cancel)
            != mrOk)
            return;
        TPasswordDlg pruefen(this);
        if (!pruefen.Abfrage(true, true, gespeichert))
            return;
    }
    TNewPasswordDlg neu(this);
    neu.Administrator = true;
    if (neu.exec() == QDialog::Accepted)
        AdminKennwortSpeichern(neu.NeuesKennwort);
}

// Counts the houses the user may see, leaving out house number 0, and then makes AktONR fit. With
// no houses 7 becomes 0; with three houses 0 becomes 1 and 7 stays 7.
void TMain::HaeuserZaehlen()
{
    Database& db = Main_DM->IBDatabase1;
    Vars->AnzHaeuser = Vars->AlleObjekte
        ? db.scalar(QStringLiteral("select count(ONR) as ANZ from objekte where ONR<>0")).toInt()
        : db.scalar(QStringLiteral("select count(ONR) as ANZ from objekte where ONR<>0 and VERWNR=:V"),
                    {{QStringLiteral("V"), Vars->AktVerwNr}})
              .toInt();
    if (Vars->AnzHaeuser == 0)
        Vars->AktONR = 0;
    else if (Vars->AktONR < 1)
        Vars->AktONR = 1;
}

void TMain::CRMSchliessen()
{
    if (CrmFenster) {
        CrmFenster->close();
        delete CrmFenster;
        // Cleared so that a second call does nothing and FormShow's test for an existing window
        // stays true to the facts.
        CrmFenster = nullptr;
    }
}

// Decides whether the window may close and saves on the way; false keeps it open. The order
// matters: the steps that can still refuse, reminder and database, come before the files, so a
// refused close has written no user settings.
bool TMain::FormCloseQuery()
{
    // After a failed or aborted start there is no loaded state, and saving it would overwrite good
    // values.
    if (!StartErlaubt)
        return true;
    if (ErstesZeigen) {
        // The opening sequence is still running (a dialog of it is open): nothing is
        // loaded that could be saved; it closes the window when it has finished.
        m_schliessenAngefordert = true;
        return false;
    }
    if (Vars->IstMitarbeiter)
        CRMSchliessen();

    // OhneRueckfrage is tested first, so a shutdown by signal never waits for an answer in this
    // dialog.
    if (!OhneRueckfrage
        && Beenden::backupErinnerungFaellig(DatenbankLokal(), Vars->SicherungErfolgt, StartAbgebrochen, Vars->LastBackup,
                                            Vars->BackupTage, QDate::currentDate())) {
        // The dialog shows a date, so a missing one is replaced by today.
        if (!Vars->LastBackup.isValid())
            Vars->LastBackup = QDate::currentDate();
        TWillSaveDlg dlg(this);
        dlg.setLetzteSicherung(DateProc::DateToStr(Vars->LastBackup));
        switch (dlg.exec()) {
        case mrOk:
            // Datensicherung1Click is a callable that can be empty, hence the test before the
            // call.
            if (Datensicherung1Click)
                Datensicherung1Click();
            else
                MsgDlg(QStringLiteral("Die Datensicherung ist in diesem Programm nicht verfügbar."), MsgKind::Information);
            break;
        // The only answer that keeps the program open.
        case mrAbort:
            return false;
        default:
            // Closing without a backup moves the date to today, and this is the date the reminder
            // is worked out from.
            Vars->LastBackup = QDate::currentDate();
            break;
        }
    }

    // A failure here stops the closing, so the user does not lose the state unnoticed. The
    // connection is tested because it can be gone by now.
    if (!StatusNichtSpeichern && Main_DM->IBDatabase1.isConnected()) {
        try {
            Vars->SaveStatus(true);
        } catch (const DbError& e) {
            MsgDlg(e.message(), MsgKind::Error);
            return false;
        }
    }
    // The size of a maximized window would be useless as a normal position, so the one stored
    // earlier is kept.
    if (!isMaximized())
        TVars::SaveFormPos(QStringLiteral("Main"), this);

    try {
        IniFile ini = domvIni();
        Beenden::Fensterzustand z;
        z.mainActiveTab = AktiverTab;
        z.anwendungsStil = AnwendungsStil;
        z.aktObj = Vars->AktONR;
        z.aktEinh = Vars->AktENR;
        z.klassisch = KlassischeMenues;
        z.datumVon = Vars->DatumVon;
        z.datumBis = Vars->DatumBis;
        z.dveximNeuStd = Vars->DveximNeuStd;
        z.maximiert = Maximiert;
        Beenden::benutzerSchluesselSchreiben(ini, z);
        // Has its own handler so that a failure in this list is logged apart from the user
        // settings, which are written by then.
        try {
            Beenden::zuletztDokumenteSchreiben(ini, ZuletztDokumente, Vars->TextvIntern);
        } catch (const std::exception& e) {
            qCWarning(lcStart) << "recent documents not written:" << e.what();
        }
    } catch (const std::exception& e) {
        // The settings row is saved already; the user's files are not worth keeping the program open for.
        qCWarning(lcStart) << "user settings not written:" << e.what();
    }
    return true;
}

// Called by closeEvent once closing is certain. It also runs after an aborted start, when the
// ribbon and the telephone line may not exist, so both are tested.
void TMain::FormClose()
{
    // The page of the active tab goes before the window.
    if (!KlassischeMenues && dxRibbonMain)
        dxRibbonMain->setCurrentIndex(SeiteVerwaltung);
    // AktRegisterSeite can still be -1 here, the value from FormCreate, so RegisterSeiteFreigeben
    // has to cope with it.
    RegisterSeiteFreigeben(AktRegisterSeite);
    AktRegisterSeite = -1;
    if (OffeneTapiLeitung) {
        OffeneTapiLeitung->schliessen();
        OffeneTapiLeitung.reset();
    }
}

// Ends the program without questions, even while dialogs are open or the start is still running.
// In the latter case FormCloseQuery refuses the close and notes it, and FormShow finishes the job.
void TMain::BeendenAufSignal()
{
    // Must be set before the dialogs are rejected, because the code waiting behind them checks it
    // as soon as they return.
    OhneRueckfrage = true;
    // Open modal dialogs end as cancelled; a cancelled log-in ends the start.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        auto* d = qobject_cast<QDialog*>(modal);
        if (!d)
            break;
        // Works from the innermost dialog outwards. If a dialog stays active after reject(), the
        // next test leaves the loop, which would otherwise never end.
        d->reject();
        if (QApplication::activeModalWidget() == modal)
            break;
    }
    QMetaObject::invokeMethod(this, [this] {
        if (!close())
            qCWarning(lcStart) << "closing on a signal was refused";
    }, Qt::QueuedConnection);
}

// An ignored event keeps the window open, so FormClose must not free anything before
// FormCloseQuery has agreed.
void TMain::closeEvent(QCloseEvent* e)
{
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    TestHook::log(QStringLiteral("BEENDET"));
    e->accept();
}

// Gathers the datasets by owner, first those below top-level windows, then those of the data
// modules, and writes them to a file in the user's data folder.
void TMain::OffeneKomponentenProtokollieren()
{
    QList<Diagnose::Besitzer> besitzer;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const QList<Dataset*> ds = w->findChildren<Dataset*>();
        // Windows without datasets are left out, whereas an existing data module is listed even if
        // its list is empty.
        if (!ds.isEmpty())
            besitzer.append({w->objectName(), QList<const Dataset*>(ds.begin(), ds.end())});
    }
    auto modul = [&](const char* name, const QList<Dataset*>& ds) {
        besitzer.append({QString::fromLatin1(name), QList<const Dataset*>(ds.begin(), ds.end())});
    };
    if (Main_DM)
        modul("Main_DM", Main_DM->Datasets());
    if (DM_2)
        modul("DM_2", DM_2->Datasets());
    if (U1_DM)
        modul("U1_DM", U1_DM->Datasets());
    if (DM_3)
        modul("DM_3", DM_3->Datasets());
    if (U2_DM)
        modul("U2_DM", U2_DM->Datasets());
    // There is no active window while another program has the focus; the name is then empty.
    QWidget* aktiv = QApplication::activeWindow();
    const QStringList zeilen = Diagnose::zeilen(aktiv ? aktiv->objectName() : QString(), besitzer);
    // The method runs from a shortcut, so a failed write is reported here instead of letting the
    // exception travel into Qt's event loop.
    try {
        const QString datei = Diagnose::schreiben(UserDatenPfad, zeilen, QDateTime::currentDateTime());
        TestHook::log(QStringLiteral("DUMP ") + datei);
    } catch (const std::exception& e) {
        MsgDlg(QString::fromLocal8Bit(e.what()), MsgKind::Error);
    }
}

}
