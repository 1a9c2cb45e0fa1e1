#include "shell/ui/MainLifecycle.h"
#include "core/AppPaths.h"
#include "core/CommandRegistry.h"
#include "core/DatabaseLocation.h"
#include "core/db/Database.h"
#include "core/Datensicherung.h"
#include "core/FileWrite.h"
#include "core/ShellUtils.h"
#include "core/DateProc.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/Login.h"
#include "core/Messages.h"
#include "core/Passwords.h"
#include "core/TVars.h"
#include "core/TelefonieHooks.h"
#include "core/Voreinstellungen.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TDM_3.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU1_DM.h"
#include "core/datamod/TU2_DM.h"
#include "core/schema/Schemastand.h"
#include "core/ui/TNewPasswordDlg.h"
#include "core/ui/TPasswFirstDlg.h"
#include "core/ui/TPasswordDlg.h"
#include "core/ui/TNetzIniDlg.h"
#include "core/ui/TLogInDlg.h"
#include "core/ui/WindowHooks.h"
#include "shell/DiagnosticDump.h"
#include "shell/OpeningSequence.h"
#include "shell/Shutdown.h"
#include "shell/SignalHandler.h"
#include "shell/Startup.h"
#include "shell/Webpruefung.h"
#include "shell/ui/TErsterVerwalterDlg.h"
#include "shell/ui/RibbonPages.h"
#include "shell/ui/TMain.h"
#include "shell/ui/TestHook.h"
#include "shell/ui/TQuickHelpForm.h"
#include "shell/ui/TServiceWebInfoDlg.h"
#include "shell/ui/TTip2Dlg.h"
#include "shell/ui/TWasIstNeuDlg.h"
#include "shell/ui/TWillSaveDlg.h"
#include "shell/ui/TOberflaecheNeuAltForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QAction>
#include <QToolButton>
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
const QString kV = QStringLiteral("Voreinstellungen");
const QString kHinweisIstBuchhaltung = QStringLiteral(
    "Wichtiger Hinweis: OP für Lieferanten aus dem Zahlungsplaner können in Sollstellungen buchen auf zwei verschiedene "
    "Arten gebucht werden. Bitte stellen Sie im folgenden Fenster die gewünschte Art ein. Die Einstellung kann später auch "
    "unter Register Verwaltung -> Gruppe Voreinstellungen -> Einstellungen -> Buchhaltung aufgerufen werden.");

IniFile domvIni()
{
    return IniFile(UserDatenPfad + QStringLiteral("DOMV.INI"));
}

// CUPS printers as Qt lists them. The end-to-end tests run where no printer is
// set up; while the test hook is active DOMVIRA_TEST_DRUCKER ("0" or "1") decides.
bool druckerVorhanden()
{
    if (TestHook::aktiv() && qEnvironmentVariableIsSet("DOMVIRA_TEST_DRUCKER"))
        return qEnvironmentVariable("DOMVIRA_TEST_DRUCKER") != u"0";
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

// Administrator and staff data of the log-in that the opening sequence needs;
// the log-in name.
QString angemeldeteLaden(Database& db)
{
    return Vars->LoadVerwalter(Vars->AktVerwNr, Vars->AktMitarbeiterID, db);
}}

MainLifecycle::MainLifecycle(TMain& main)
    : QObject(&main)
    , m_main(main)
{
    // What core's backup, restore and reorganisation ask of the main window.
    HauptfensterDienste& d = hauptfensterDienste();
    d.programmBeenden = [this](bool statusNichtSpeichern) { NeustartBeenden(statusNichtSpeichern); };
    d.aktObjektSetzen = [this] {
        if (Vars && m_startErlaubt)
            m_main.AktObjektSetzen(Vars->AktONR, Vars->AktENR, true);
    };
    d.zuletztDokumenteLeeren = [this] {
        m_zuletztDokumente.clear();
        m_main.zuletztDokumenteZeigen({});
    };
    d.zuletztDokumente = [this] {
        QList<ZuletztDokument> l;
        for (const OpeningSequence::Dokument& e : m_zuletztDokumente)
            l.append({e.ref, e.titel});
        return l;
    };
    d.zuletztDokumenteSetzen = [this](const QList<ZuletztDokument>& l) {
        m_zuletztDokumente.clear();
        QStringList titel;
        for (const ZuletztDokument& e : l) {
            m_zuletztDokumente.append({e.ref, e.titel});
            titel << e.titel;
        }
        m_main.zuletztDokumenteZeigen(titel);
    };
    Database::setConnectionLostHandler([this] {
        QMetaObject::invokeMethod(this, [this] { VerbindungVerloren(); }, Qt::QueuedConnection);
    });
    m_verbindungsPruefung = new QTimer(this);
    m_verbindungsPruefung->setObjectName(QStringLiteral("VerbindungsPruefung"));
    m_verbindungsPruefung->setInterval(kVerbindungsPruefungMs);
    connect(m_verbindungsPruefung, &QTimer::timeout, this, &MainLifecycle::VerbindungPruefen);
}

void MainLifecycle::VerbindungPruefen()
{
    if (!Main_DM || m_geschlossen || m_verbindungFragen || Database::connectionLost())
        return;
    Database& db = Main_DM->mainDatabase;
    // The embedded engine has no server to lose.
    if (!db.isConnected() || lokaleDatei(db.path()) == db.path())
        return;
    try {
        db.verbindungPruefen();
    } catch (const DbError& e) {
        // A lost server has queued its question (VerbindungVerloren); anything else is only noted.
        qCInfo(lcStart) << "connection check:" << e.message();
    }
}

void MainLifecycle::VerbindungVerloren()
{
    // Not while the program ends anyway (closing, a signal) or the question is open.
    if (m_verbindungFragen || m_ohneRueckfrage || m_geschlossen || !Database::connectionLost())
        return;
    m_verbindungFragen = true;
    QString text = kMsgVerbindungUnterbrochen;
    bool verbunden = false;
    while (!m_ohneRueckfrage) {
        const int a = MsgDlg(text + QStringLiteral("\r\rSoll Domvira neu verbinden? \"Nein\" beendet Domvira."),
                             MsgKind::Warning, MsgButton::Yes | MsgButton::No);
        // a signal that ends the program meanwhile
        QCoreApplication::processEvents();
        if (a != mrYes || m_ohneRueckfrage)
            break;
        if (NeuVerbinden()) {
            verbunden = true;
            break;
        }
        text = QStringLiteral("Der Domvira Server-PC ist noch nicht wieder erreichbar.");
        QThread::msleep(200);
    }
    m_verbindungFragen = false;
    if (verbunden && Anmelden()) {
        m_main.AktObjektSetzen(Vars->AktONR, Vars->AktENR, true);
        return;
    }
    m_ohneRueckfrage = true;
    m_statusNichtSpeichern = true;
    m_main.close();
}

bool MainLifecycle::NeuVerbinden()
{
    const DatabaseSettings settings = DatabaseSettings::load();
    ConnectOptions o;
    o.user = settings.user;
    o.password = settings.password;
    try {
        Main_DM->mainDatabase.open(Vars->DatenbankPfad, o);
        // The report database only when it was in use; otherwise its first use attaches it.
        Main_DM->berichteVorsehen(Vars->DatenbankPfad, settings);
        if (Main_DM->reportDatabase.isConnected())
            Main_DM->reportDatabase.open(berichtePfad(Vars->DatenbankPfad), o);
        return true;
    } catch (const DbError& e) {
        // the engine's text stays in the log; the user gets the question again
        qCWarning(lcStart) << "reconnecting failed:" << e.message();
        return false;
    }
}

MainLifecycle::~MainLifecycle()
{
    HauptfensterDienste& d = hauptfensterDienste();
    d.programmBeenden = {};
    d.aktObjektSetzen = {};
    d.zuletztDokumenteLeeren = {};
    d.zuletztDokumente = {};
    d.zuletztDokumenteSetzen = {};
    Database::setConnectionLostHandler({});
}


void MainLifecycle::FormCreate()
{
    // Shift+F9 anywhere in the program (a system-wide key has no equivalent here).
    auto* dump = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F9), &m_main);
    dump->setObjectName(QStringLiteral("HotKeyShiftF9"));
    dump->setContext(Qt::ApplicationShortcut);
    connect(dump, &QShortcut::activated, &m_main, &TMain::OffeneKomponentenProtokollieren);

    bool erlaubt = true;
    if (!druckerVorhanden()) {
        MsgDlg(kMsgKeinDrucker, MsgKind::Error);
        erlaubt = false;
    }
    m_erstesZeigen = true;

    const QString vorgegeben = qEnvironmentVariable("DOMVIRA_USERDATA");
    const Datenordner ordner = vorgegeben.isEmpty()
        ? DatenordnerAnlegen(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), AppPaths::programFolder())
        : DatenordnerVorgegeben(vorgegeben);
    UserDatenPfad = ordner.pfad;
    m_benutzerDatenordner = ordner.benutzerDatenordner;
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
    m_startErlaubt = erlaubt;
    if (!erlaubt)
        return;

    m_programmPfad = QCoreApplication::applicationDirPath() + u'/';
    const IniFile ini = domvIni();
    m_maximiert = ini.readBool(kV, QStringLiteral("Hauptfenstermax"), true);
    const int tab = OpeningSequence::startTab(ini);
    m_aktiverTab = tab < 0 ? 0 : tab;
    m_main.setWiplOptionen(OpeningSequence::wiplOptionenLesen(ini));
    m_suchoptionen = OpeningSequence::suchoptionenLesen(ini);
    const IniFile forms(UserDatenPfad + QStringLiteral("DOMVFORMS.INI"));
    m_bruttoNetto = forms.readBool(QStringLiteral("Main"), QStringLiteral("BRUTTO/NETTO"), false);
    if (!m_maximiert && m_main.screen())
        m_main.setGeometry(HauptfensterPositionLaden(forms, m_main.screen()->size()));
}

void MainLifecycle::FormShow()
{
    if (!m_startErlaubt) {
        m_main.close();
        return;
    }
    m_erstesZeigen = true;
    IniFile ini = domvIni();
    Vars->LoadUserOptions(ini);
    Vars->BruttoNetto = m_bruttoNetto;
    Vars->ProgrammDatum = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    const bool wasIstNeu = OpeningSequence::wasIstNeuSchalter(ini, Vars->ProgrammDatum);
    // The quick-access bar belongs to the ribbon layout.
    if (!KlassischeMenues)
        m_main.setSchnellzugriff(OpeningSequence::schnellzugriffLesen(ini, int(m_main.schnellzugriff().size())));
    m_startAbgebrochen = false;
    if (ProgrammTitel.isEmpty())
        ProgrammTitel = QStringLiteral("Domvira 2011");

    auto abbrechen = [this] {
        m_startErlaubt = false;
        m_main.close();
    };
    try {
        // Where the database is, then an interrupted import, then the connection.
        if (!DatenbankPfadSetzen() || m_ohneRueckfrage)
            return abbrechen();
        const bool lokalerStart = DatenbankLokal();
        switch (OpeningSequence::importWiederherstellen(UserDatenPfad, Vars->DatenPfad)) {
        case OpeningSequence::Import::KeineDatei:
            break;
        case OpeningSequence::Import::Wiederhergestellt:
            MsgDlg(kMsgImportAbgebrochen, MsgKind::Information);
            break;
        case OpeningSequence::Import::Fehler:
            MsgDlg(kMsgAndererBenutzer, MsgKind::Information);
            return abbrechen();
        }
        if (!Main_DM->mainDatabase.isConnected() && !DatenbankOeffnen()) {
            // The connection message named the file and the engine's reason; only a
            // database that went away in the meantime was moved or removed.
            if (lokalerStart && !DatenbankLokal() && !m_ohneRueckfrage)
                MsgDlg(kMsgDatenbankVerschoben, MsgKind::Warning);
            return abbrechen();
        }
        // The engine put its own signal handlers in place when it loaded.
        SignalHandler::install();
        Database& db = Main_DM->mainDatabase;
        m_main.setWindowTitle(ProgrammTitel + (DatenbankLokal() ? QStringLiteral(" (Server)") : QStringLiteral(" (Netzarbeitsplatz)")));

        const OpeningSequence::Marker marker = OpeningSequence::markerLesen(db);
        if (marker == OpeningSequence::Marker::ErsterStart) {
            TOberflaecheNeuAltForm wahl(&m_main);
            wahl.exec();
        }
        // A signal to end arrived while a dialog of the start was open.
        if (m_ohneRueckfrage)
            return abbrechen();
        Vars->IstMitarbeiter = Main_DM->TableExists(QStringLiteral("VORGANG"));
        Vars->IstServerPC = DatenbankLokal();
        if (Vars->AktONR == 0) {
            Vars->AktONR = ini.readInteger(kV, QStringLiteral("iAktObj"), 0);
            Vars->AktENR = ini.readInteger(kV, QStringLiteral("iAktEinh"), 1);
        }

        if (marker == OpeningSequence::Marker::ErsterStart) {
            ErsterStart();
        } else if (!Anmelden()) {
            return abbrechen();
        }
        if (m_ohneRueckfrage)
            return abbrechen();
        if (marker != OpeningSequence::Marker::Eingerichtet)
            OpeningSequence::markerSetzen(db);
        TestHook::log(QStringLiteral("ANGEMELDET ") + QString::number(Vars->AktVerwNr) + u' '
                      + QString::number(Vars->AktMitarbeiterID));

        Vars->LoadStatus(db);
        Main_DM->SetDisplayFormats();
        if (DM_2)
            DM_2->SetWaehrungFormat();
        m_main.HaeuserZaehlen();
        Vars->LoadUmlageschluessel(Vars->AktONR, false, Main_DM->mainDatabase);

        // The placeholder owner person that houses without an owner point to.
        if (db.scalar(QStringLiteral("select count(*) from eigadr where EIGNR=-1")).toInt() == 0) {
            db.execute(QStringLiteral("insert into eigadr (EIGNR) values (-1)"));
            db.commitRetaining();
        }

        // Evidence folder.
        const QString standardNachweis = m_benutzerDatenordner + QStringLiteral("nachweise/");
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
        if (Vars->IstMitarbeiter) {
            QDir().mkpath(NachweisPfad + QStringLiteral("Dokumente_Vorgaenge/"));
            QDir().mkpath(NachweisPfad + QStringLiteral("Dokumente_Aufgaben/"));
        }

        // Telephony line.
        if (Vars->TapiAktiv) {
            QString fehler;
            if (!Vars->TapiRestart(false, &fehler) || !Vars->TapiLeitungOeffnen(&fehler)) {
                qCWarning(lcStart).noquote() << fehler;
                MsgDlg(fehler, MsgKind::Information);
            }
            telefonieStarten();
        }

        if (marker != OpeningSequence::Marker::Eingerichtet)
            ini.writeString(QStringLiteral("ONLBANKING"), QStringLiteral("Verzeichnis"),
                            Vars->BasisPfad + QStringLiteral("OnlBanking"));
        // A new firm starts with the bank-code directory that ships with the program.
        if (const CommandRegistry& c = CommandRegistry::instance();
            marker != OpeningSequence::Marker::Eingerichtet && c.has(QStringLiteral("BankverzeichnisErststart")))
            c.run(QStringLiteral("BankverzeichnisErststart"), QStringLiteral("BLZ-Verzeichnis laden"));
        if (OpeningSequence::wasIstNeuZeigen(ini, wasIstNeu, marker != OpeningSequence::Marker::Eingerichtet))
            TWasIstNeuDlg::Zeigen(ini, &m_main, wasIstNeu, [this] { serviceDateiAnwenden(); });
        m_zuletztDokumente = OpeningSequence::zuletztDokumenteLesen(ini, Vars->TextvIntern);
        QStringList titel;
        for (const OpeningSequence::Dokument& d : m_zuletztDokumente)
            titel << d.titel;
        m_main.zuletztDokumenteZeigen(titel);

        // Stale application locks of crashed workstations, only when nobody else is attached.
        if (const int n = OpeningSequence::veralteteSperrenLoeschen(db))
            qCInfo(lcStart) << "stale application locks removed:" << n;
        if (hauptfensterDienste().unterbrocheneLaeufeAbschliessen)
            hauptfensterDienste().unterbrocheneLaeufeAbschliessen();

        const QSize screen = m_main.screen() ? m_main.screen()->size() : QSize();
        if (screen.isValid() && screen.width() < 1024)
            MsgDlg(QStringLiteral("Domvira benötigt eine Bildschirm-Mindestauflösung von 1024 x 768 Pixel.\r\r"
                                  "Ihr Bildschirm ist auf ")
                       + QString::number(screen.width()) + QStringLiteral(" x ") + QString::number(screen.height())
                       + QStringLiteral(" Pixel eingestellt.") + QStringLiteral("\r\r")
                       + QStringLiteral("Sie können die Bildschirmauflösung durch Rechtsklick auf den Desktop und Auswahl")
                       + u'\r' + QStringLiteral("\"Eigenschaften\" und Register \"Einstellungen\" auf 1024 x 768 Pixel einstellen."),
                   MsgKind::Information);
        // The accounting mode was never chosen: the settings dialog asks for it.
        if (Vars->IstBuchhaltung == 255) {
            MsgDlg(kHinweisIstBuchhaltung, MsgKind::Information);
            VoreinstellungenBearbeiten(VoreinstellungenSeite::Buchhaltung, VoreinstellungenSeite::TabOPLieferant);
        }
        if (!Main_DM->TableExists(QStringLiteral("SEVERTRAG")))
            Main_DM->CreateSEVTables(false);
        m_erstesZeigen = false;
        // The booking view's choices, then layout, current house, ribbon tab and counters.
        m_main.setBuchAnsichtWahl(OpeningSequence::buchAnsichtWahlLesen(ini));
        m_main.AnsichtStarten();
        // The very first start in the ribbon layout offers the quick help.
        if (marker == OpeningSequence::Marker::ErsterStart && !KlassischeMenues)
            schnellhilfeZeigen();

        // The hints of the appointments button without the CRM (the CRM window
        // gives its own) and of the automatic debit postings.
        if (auto* termine = m_main.findChild<QToolButton*>(QStringLiteral("dxBarButtonTermineHeute")))
            termine->setToolTip(QStringLiteral("Eingetragene Termine für heute. Terminplaner aufzurufen (Strg-T)."));
        for (const char* befehl : {"AutomatischeSollstellungClick", "dxBarButtonQuickAutomatischeSollstellungClick"})
            m_main.befehlsHinweisSetzen(QString::fromLatin1(befehl), QStringLiteral("Automatische Sollstellung für Bewohner und Eigentümer"));
        // Staff work with the CRM window: hidden beside the main window, or alone.
        if (Vars->IstMitarbeiter && !m_crmFenster && hauptfensterDienste().crmFensterErzeugen) {
            m_main.setCRMAktiv(true);
            if (Vars->MitarbeiterZugriff == 1) {
                crmAlleinArbeiten();
                return;
            }
            // The hidden window (reminders, mail fetch) is made right after the main
            // window is usable, ahead of anything the user or a script does next; the
            // statements of the start are noted until it is made.
            QTimer::singleShot(0, this, [this] {
                if (crmFensterErzeugen())
                    startanweisungenMerken();
            });
            bereitMelden();
            return;
        }
    } catch (const DbError& e) {
        MsgDlg(e.message(), MsgKind::Error);
        return abbrechen();
    } catch (const std::exception& e) {
        MsgDlg(QString::fromLocal8Bit(e.what()), MsgKind::Error);
        return abbrechen();
    }
    startAbgeschlossen();
}

void MainLifecycle::startAbgeschlossen()
{
    startanweisungenMerken();
    bereitMelden();
}

void MainLifecycle::startanweisungenMerken()
{
    if (Main_DM && Main_DM->mainDatabase.isConnected()) {
        Database& db = Main_DM->mainDatabase;
        db.aufzeichnen(false);
        db.vorbereiteteFreigeben();
        if (!db.aufgezeichnet().isEmpty())
            OpeningSequence::startanweisungenSchreiben(UserDatenPfad, db.aufgezeichnet());
    }
}

void MainLifecycle::bereitMelden()
{
    m_verbindungsPruefung->start();
    TestHook::hauptfensterBereit(&m_main);
    if (m_schliessenAngefordert)
        QMetaObject::invokeMethod(&m_main, &QWidget::close, Qt::QueuedConnection);
}

void MainLifecycle::schnellhilfeZeigen()
{
    auto* hilfe = new TQuickHelpForm(&m_main);
    hilfe->setAttribute(Qt::WA_DeleteOnClose);
    m_schnellhilfe = hilfe;
    hilfe->adjustSize();
    const QRect bildschirm = m_main.screen() ? m_main.screen()->availableGeometry() : QRect();
    hilfe->move(TQuickHelpForm::startPosition(hilfe->size(), bildschirm, m_maximiert, m_main.frameGeometry()));
    hilfe->show();
}

void MainLifecycle::serviceDateiAnwenden()
{
    // The bank-code directory of the per-user data folder, loaded by the subsystem that keeps it.
    if (const CommandRegistry& c = CommandRegistry::instance(); c.has(QStringLiteral("ImportBankDirectory")))
        c.run(QStringLiteral("ImportBankDirectory"), QStringLiteral("BLZ-Verzeichnis aktualisieren"));
    // The service scripts and report files that came with the new program file.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        Main_DM->UpdateReportsFromService();
    } catch (const DbError& e) {
        QApplication::restoreOverrideCursor();
        MsgDlg(e.message(), MsgKind::Error);
        return;
    }
    QApplication::restoreOverrideCursor();
}

QString MainLifecycle::ServerVerbindungsDatei() const
{
    return AppPaths::userDatenPfad() + kServerVerbindungsDatei;
}

bool MainLifecycle::DatenbankLokal() const
{
    return Datensicherung::eintragVorhanden(lokalerDatenbankOrdner(Vars->DatenPfad, DatabaseSettings::load()) + kHauptDatenbank);
}
bool MainLifecycle::DatenbankPfadSetzen()
{
    try {
        DatabaseSettings::ensureFile();
    } catch (const std::exception& e) {
        // the defaults serve as well; the next start tries again
        qCWarning(lcStart) << e.what();
    }
    DatabaseSettings settings = DatabaseSettings::load();
    dateirechteEinschraenken(Vars->DatenPfad, settings);
    // Firm data is its owner's alone, also what an older version or a copy left looser.
    // (The database folder of a local server is the server's to share.)
    if (!settings.localServer)
        FileWrite::restrictToOwner(Vars->DatenPfad);
    FileWrite::restrictToOwner(UserDatenPfad);
    // What a restore, reorganisation, archive or document cut off by a crash left behind
    // (a server PC's restore also beside the server's database).
    for (const QString& rest : Datensicherung::unfertigeDateienEntfernen(Vars->DatenPfad, UserDatenPfad))
        qCInfo(lcStart) << "unfinished file removed:" << rest;
    if (const QString ordner = lokalerDatenbankOrdner(Vars->DatenPfad, settings); ordner != Vars->DatenPfad)
        for (const QString& rest : Datensicherung::unfertigeDateienEntfernen(ordner))
            qCInfo(lcStart) << "unfinished file removed:" << rest;
    DatenbankOrt ort = datenbankOrtBestimmen(Vars->DatenPfad, ServerVerbindungsDatei(), settings);
    if (ort.quelle == DatenbankOrt::Lokal && !serverKennwortEinrichten(settings, ort.datenbankPfad)) {
        MsgDlg(kMsgServerOhneKennwort, MsgKind::Error);
        return false;
    }
    if (ort.quelle == DatenbankOrt::Unbekannt) {
        // A fresh installation: this PC gets its own database unless it is a workstation.
        // Both ways are offered alike: a workstation of a server PC is as common as a single PC.
        const int answer = MsgDlg(QStringLiteral("Auf diesem PC wurde keine Domvira-Datenbank gefunden.\r\r"
                                                 "Wie soll Domvira auf diesem PC arbeiten?\r\r"
                                                 "Ja: mit einer neuen, eigenen Datenbank auf diesem PC "
                                                 "(Einzelplatz oder Server-PC).\r\r"
                                                 "Nein: als Arbeitsplatz mit der Datenbank eines Domvira Server-PCs "
                                                 "(Sie brauchen dessen IP-Adresse, Port und Kennwort)."),
                                  MsgKind::Confirmation, MsgButton::Yes | MsgButton::No);
        if (answer == mrYes) {
            try {
                // a server PC's new database goes into the server's folder
                lokaleDatenbankenAnlegen(lokalerDatenbankOrdner(Vars->DatenPfad, settings), settings);
            } catch (const DbError& e) {
                MsgDlg(QStringLiteral("Die Datenbank kann nicht angelegt werden.\r\r") + e.message(), MsgKind::Error);
                return false;
            }
            ort = datenbankOrtBestimmen(Vars->DatenPfad, ServerVerbindungsDatei(), settings);
        } else {
            TNetzIniDlg dlg(*Main_DM, ServerVerbindungsDatei(), settings, &m_main);
            if (dlg.Execute() == mrNo)
                return false;
            ort.datenbankPfad = dlg.DatenbankPfad;
            ort.gbakDateiName = dlg.GbakDateiName;
            // The dialog's connection is reopened by the opening sequence with the stored path.
            Main_DM->reportDatabase.close();
            Main_DM->mainDatabase.close();
        }
    }
    Vars->DatenbankPfad = ort.datenbankPfad;
    Vars->GbakDateiName = ort.gbakDateiName;
    return true;
}

namespace {

// Mail passwords the upgrade protected leave their plain values of an earlier
// version in the file (old record versions, freed pages): the database is
// written anew once, through the reorganisation's backup and restore with its
// copy. With other workstations connected it waits for the next start.
void nachKennwoerternNeuSchreiben()
{
    Database& db = Main_DM->mainDatabase;
    const QString pfad = db.path();
    if (!schema::rewriteDue(pfad))
        return;
    Datensicherung sicherung(SicherungsUmgebung::programm(&db, &Main_DM->reportDatabase));
    const Datensicherung::Ergebnis e = sicherung.neuSchreiben();
    if (e == Datensicherung::Ergebnis::Erfolgreich) {
        schema::rewriteDone(pfad);
        qCInfo(lcStart) << "Die Mail-Kennwörter einer früheren Version wurden verschlüsselt und die Datenbank neu geschrieben.";
    } else {
        qCInfo(lcStart) << "the database is rewritten after the mail passwords at a later start";
    }
}

}

bool MainLifecycle::DatenbankOeffnen()
{
    for (;;) {
        // Read anew each round: the network dialog stores the account that connected.
        const DatabaseSettings settings = DatabaseSettings::load();
        const bool lokal = DatenbankLokal();
        QString beschaedigt;
        if (connectDatabase(*Main_DM, Vars->DatenbankPfad, settings, nullptr, lokal ? &beschaedigt : nullptr) == 1) {
            nachKennwoerternNeuSchreiben();
            return true;
        }
        if (lokal) {
            if (!beschaedigt.isEmpty() && BeschaedigteDatenbankErsetzen(beschaedigt))
                continue;
            return false;
        }
        // A workstation whose stored server cannot be reached is offered the dialog again.
        TNetzIniDlg dlg(*Main_DM, ServerVerbindungsDatei(), settings, &m_main);
        if (dlg.Execute() == mrNo)
            return false;
        Main_DM->reportDatabase.close();
        Main_DM->mainDatabase.close();
        Vars->DatenbankPfad = dlg.DatenbankPfad;
        Vars->GbakDateiName = dlg.GbakDateiName;
    }
}

bool MainLifecycle::BeschaedigteDatenbankErsetzen(const QString& grund)
{
    // A server PC's database lies in the server's folder, where its copy is put back too.
    const DatabaseSettings settings = DatabaseSettings::load();
    const QString ordner = lokalerDatenbankOrdner(Vars->DatenPfad, settings);
    const QString datei = ordner + kHauptDatenbank;
    const Ersatzsicherung ersatz = Datensicherung::neuesteSicherung(UserDatenPfad);
    QString text = QStringLiteral("Die Datenbank %1 kann nicht verwendet werden.\r\r%2\r\r").arg(datei, grund);
    if (ersatz.datei.isEmpty()) {
        MsgDlg(text + QStringLiteral("Es wurde keine Sicherheitskopie und keine Datensicherung gefunden. Bitte stellen Sie eine "
                                     "Datensicherung wieder her oder wenden Sie sich an den technischen Support.\r\r")
                   + kMsgStartAbgebrochen,
               MsgKind::Error);
        return false;
    }
    text += (ersatz.archiv ? QStringLiteral("Soll die Datensicherung %1 vom %2 wiederhergestellt werden?")
                           : QStringLiteral("Soll die Sicherheitskopie %1 vom %2 an ihre Stelle gesetzt werden?"))
                .arg(ersatz.datei, ersatz.stand.toString(QStringLiteral("dd.MM.yyyy hh:mm")))
        + QStringLiteral(" Die bisherige Datei wird aufbewahrt.");
    if (MsgDlg(text, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes) {
        MsgDlg(kMsgStartAbgebrochen, MsgKind::Information);
        return false;
    }
    ConnectOptions anmeldung;
    anmeldung.user = settings.user;
    anmeldung.password = settings.password;
    QString beiseite;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString fehler = Datensicherung::ersatzEinsetzen(ersatz, ordner, lokalerServerPraefix(settings),
                                                           GetFirebirdInstanceDir(), anmeldung, &beiseite);
    QApplication::restoreOverrideCursor();
    if (!fehler.isEmpty()) {
        MsgDlg(QStringLiteral("%1 konnte nicht an die Stelle der Datenbank gesetzt werden.\r\r%2\r\r").arg(ersatz.datei, fehler)
                   + kMsgStartAbgebrochen,
               MsgKind::Error);
        return false;
    }
    MsgDlg(QStringLiteral("Die Datenbank wurde aus %1 wiederhergestellt. Die bisherige Datei wurde als %2 aufbewahrt.")
               .arg(ersatz.datei, beiseite),
           MsgKind::Information);
    return true;
}

bool MainLifecycle::Anmelden()
{
    Database& db = Main_DM->mainDatabase;
    TLogInDlg dlg(db, &m_main);
    dlg.setWindowTitle(ProgrammTitel);
    // The statements the opening after the log-in prepared at the last start are
    // prepared while the password is checked; those of this start are noted
    // until the window is usable.
    const std::unique_ptr<Database::Vorbereitung> vorab = db.vorbereitung(OpeningSequence::startanweisungenLesen(UserDatenPfad));
    dlg.setNebenher([v = vorab.get()](const std::atomic<bool>& genug) { v->laufen(genug); });
    const int r = dlg.Login(false);
    db.vorbereitetUebernehmen(*vorab);
    if (r == -1)
        return false;
    db.aufzeichnen(true);
    m_main.setAngemeldet(angemeldeteLaden(Main_DM->mainDatabase));
    return true;
}

bool MainLifecycle::VerwalterAnmelden()
{
    TLogInDlg dlg(Main_DM->mainDatabase, &m_main);
    dlg.setWindowTitle(ProgrammTitel);
    if (dlg.Login(true) == -1)
        return false;
    m_main.setAngemeldet(angemeldeteLaden(Main_DM->mainDatabase));
    return true;
}

void MainLifecycle::FuerNeustartBeenden()
{
    m_startAbgebrochen = true;
    m_main.close();
}

void MainLifecycle::NeustartBeenden(bool statusNichtSpeichern)
{
    m_ohneRueckfrage = true;
    if (statusNichtSpeichern)
        m_statusNichtSpeichern = true;
    QMetaObject::invokeMethod(&m_main, [this] { FuerNeustartBeenden(); }, Qt::QueuedConnection);
}

void MainLifecycle::ErsterStart()
{
    {
        TPasswFirstDlg info(Vars->IstMitarbeiter, &m_main);
        info.exec();
    }
    Database& db = Main_DM->mainDatabase;
    const QVariant nr = db.scalar(QStringLiteral("select first 1 NR from verwalter order by verwname"));
    if (!nr.isNull()) {
        Vars->AktVerwNr = nr.toInt();
        // The master data installs the administration dialog; the stand-in serves without it.
        const WindowHooks::ErsterStartDialog& dialog = WindowHooks::ersterStartDialog();
        const int mitarbeiter = dialog ? dialog(db, Vars->AktVerwNr, Vars->IstMitarbeiter, &m_main)
                                       : ersterStartDialog()(db, Vars->AktVerwNr, Vars->IstMitarbeiter, &m_main);
        if (Vars->IstMitarbeiter)
            Vars->AktMitarbeiterID = mitarbeiter;
        m_main.setAngemeldet(angemeldeteLaden(db));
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

void MainLifecycle::AdminKennwortSpeichern(const QString& kennwort)
{
    Login::adminKennwortSpeichern(Main_DM->mainDatabase, kennwort);
}

bool MainLifecycle::AdminKennwortPruefen()
{
    return domv::AdminKennwortPruefen(Main_DM->mainDatabase, &m_main);
}

void MainLifecycle::changeAdminPassword()
{
    const QString gespeichert = Login::adminKennwort(Main_DM->mainDatabase);
    if (!gespeichert.isEmpty()) {
        if (MsgDlg(QStringLiteral("Geben Sie jetzt bitte zuerst das alte Kennwort ein. Sie erhalten danach die "
                                  "Berechtigung, das Kennwort zu ändern."),
                   MsgKind::Information, MsgButton::OK | MsgButton::Cancel)
            != mrOk)
            return;
        TPasswordDlg pruefen(&m_main);
        if (!pruefen.Abfrage(true, true, gespeichert))
            return;
    }
    TNewPasswordDlg neu(&m_main);
    neu.Administrator = true;
    if (neu.exec() == QDialog::Accepted)
        AdminKennwortSpeichern(neu.NeuesKennwort);
}

bool MainLifecycle::crmFensterErzeugen()
{
    // Not when the program ends before it, nor twice.
    if (m_crmFenster || m_geschlossen || m_ohneRueckfrage || !m_startErlaubt || !hauptfensterDienste().crmFensterErzeugen)
        return false;
    // A failure ends the start as one of the opening sequence does.
    const auto abbrechen = [this](const QString& text) {
        MsgDlg(text, MsgKind::Error);
        m_startErlaubt = false;
        m_main.close();
        return false;
    };
    try {
        m_crmFenster = hauptfensterDienste().crmFensterErzeugen(&m_main, false);
    } catch (const DbError& e) {
        // A lost server is the lost-server message's and its clean close.
        if (e.isConnectionLost() || Database::connectionLost())
            return false;
        return abbrechen(e.message());
    } catch (const std::exception& e) {
        return abbrechen(QString::fromLocal8Bit(e.what()));
    }
    if (auto* termine = m_main.findChild<QToolButton*>(QStringLiteral("dxBarButtonTermineHeute")))
        termine->setToolTip(QStringLiteral("Ihre Termine, Aufgaben, Anrufe und Vorgänge (Strg-T)."));
    // The e-mail button only for a member with an account and a mail folder.
    if (auto* mail = m_main.findChild<QToolButton*>(QStringLiteral("dxBarButtonEMail")))
        mail->setVisible(Vars->AnzEMailKonten > 0 && !EMailPfad.isEmpty() && QFileInfo(EMailPfad).isDir());
    chatStarten();
    return true;
}

void MainLifecycle::chatStarten()
{
    // The chat of a member with a chat name; its button shows while it runs.
    hauptfensterDienste().chatStarten(&m_main);
    for (QObject* o : m_main.befehlsElemente(QStringLiteral("dxBarButtonChatClick")))
        if (auto* w = qobject_cast<QWidget*>(o))
            w->setVisible(Vars->ChatAktiv);
}

void MainLifecycle::crmAlleinArbeiten()
{
    // The CRM-only member: the CRM window modally, then commit, disconnect and end.
    m_main.showMinimized();
    m_verbindungsPruefung->start();
    {
        std::unique_ptr<QDialog> crm(hauptfensterDienste().crmFensterErzeugen(&m_main, true));
        crm->exec();
    }
    m_verbindungsPruefung->stop();
    Database& db = Main_DM->mainDatabase;
    if (db.isConnected()) {
        db.commit();
        db.close();
    }
    m_ohneRueckfrage = true;
    m_statusNichtSpeichern = true;
    QMetaObject::invokeMethod(&m_main, &QWidget::close, Qt::QueuedConnection);
}

void MainLifecycle::CRMSchliessen()
{
    if (m_crmFenster) {
        m_crmFenster->close();
        delete m_crmFenster;
        m_crmFenster = nullptr;
    }
}

bool MainLifecycle::FormCloseQuery()
{
    if (!m_startErlaubt) {
        m_geschlossen = true;
        return true;
    }
    if (m_erstesZeigen) {
        // The opening sequence is still running (a dialog of it is open): nothing is
        // loaded that could be saved; it closes the window when it has finished.
        m_schliessenAngefordert = true;
        return false;
    }
    if (Vars->IstMitarbeiter) {
        if (Shutdown::mailAbrufVerhindertSchliessen())
            return false;
        if (Vars->ChatAktiv)
            hauptfensterDienste().chatBeenden();
        CRMSchliessen();
    }
    delete m_schnellhilfe;
    // The overview page shows its closing notice while the program ends.
    if (!KlassischeMenues)
        if (QWidget* seite = m_main.Seitenformular(RibbonPages::SeiteVerwaltung);
            seite && seite->metaObject()->indexOfMethod("BeendenZeigen()") >= 0)
            QMetaObject::invokeMethod(seite, "BeendenZeigen");

    if (!m_ohneRueckfrage
        && Shutdown::backupErinnerungFaellig(DatenbankLokal(), Vars->SicherungErfolgt, m_startAbgebrochen, Vars->LastBackup,
                                            Vars->BackupTage, QDate::currentDate())) {
        if (!Vars->LastBackup.isValid())
            Vars->LastBackup = QDate::currentDate();
        TWillSaveDlg dlg(&m_main);
        dlg.setLetzteSicherung(DateProc::DateToStr(Vars->LastBackup));
        switch (dlg.exec()) {
        case mrOk:
            // The backup command of the main window (the backup window in mode 0).
            m_main.BefehlAusfuehren(QStringLiteral("Datensicherung1Click"), QStringLiteral("Datensicherung"));
            break;
        case mrAbort:
            return false;
        default:
            Vars->LastBackup = QDate::currentDate();
            break;
        }
    }

    // With the server gone the settings row cannot be written: the program ends
    // without it (what was committed is on the server).
    if (!m_statusNichtSpeichern && Main_DM->mainDatabase.isConnected() && !Database::connectionLost()) {
        try {
            Database& db = Main_DM->mainDatabase;
            if (!Shutdown::statusSpeichern(db, [&db] { Vars->SaveStatus(true, db); })) {
                MsgDlg(Vars->MsgDatensatzGesperrt, MsgKind::Warning);
                return false;
            }
        } catch (const DbError& e) {
            MsgDlg(e.message(), MsgKind::Error);
            if (!e.isConnectionLost())
                return false;
        }
    }
    if (!m_main.isMaximized())
        TVars::SaveFormPos(QStringLiteral("Main"), &m_main);

    try {
        IniFile ini = domvIni();
        // The user's keys reach the file in one write.
        IniFile::Stapel stapel(ini);
        Shutdown::Fensterzustand z;
        z.mainActiveTab = m_main.aktiverRibbonTab();
        z.wipl = m_main.wiplOptionen();
        z.anwendungsStil = AnwendungsStil;
        z.aktObj = Vars->AktONR;
        z.aktEinh = Vars->AktENR;
        z.klassisch = KlassischeMenues;
        z.datumVon = Vars->DatumVon;
        z.datumBis = Vars->DatumBis;
        z.dveximNeuStd = Vars->DveximNeuStd;
        z.maximiert = m_maximiert;
        Shutdown::benutzerSchluesselSchreiben(ini, z);
        // A close on a signal, for a restart or after an aborted start shows no
        // hint and counts no closing.
        if (!m_ohneRueckfrage && !m_startAbgebrochen)
            Shutdown::newsletterHinweis(ini, [this] {
                TTip2Dlg dlg(&m_main);
                dlg.exec();
                return dlg.nichtMehrZeigen();
            });
        if (KlassischeMenues)
            Shutdown::buchAnsichtWahlSchreiben(ini, m_main.buchAnsichtWahl());
        Shutdown::suchoptionenSchreiben(ini, m_suchoptionen);
        try {
            Shutdown::zuletztDokumenteSchreiben(ini, m_zuletztDokumente, Vars->TextvIntern);
        } catch (const std::exception& e) {
            qCWarning(lcStart) << "recent documents not written:" << e.what();
        }
        if (!KlassischeMenues)
            Shutdown::schnellzugriffSchreiben(ini, m_main.schnellzugriff());
        stapel.schreiben();
    } catch (const std::exception& e) {
        // The settings row is saved already; the user's files are not worth keeping
        // the program open for, but the user learns that they were kept as before.
        qCWarning(lcStart) << "user settings not written:" << e.what();
        MsgDlg(QString::fromLocal8Bit(e.what()), MsgKind::Warning);
    }
    // The automatic check for a newer service file, after the user's settings.
    if (!m_ohneRueckfrage) {
        try {
            IniFile ini = domvIni();
            Webpruefung::automatisch(ini, m_startAbgebrochen, [this] {
                TServiceWebInfoDlg dlg(&m_main);
                return dlg.exec() == mrYes;
            });
        } catch (const std::exception& e) {
            qCWarning(lcStart) << "service-file check not finished:" << e.what();
        }
    }
    m_geschlossen = true;
    return true;
}

void MainLifecycle::FormClose()
{
    if (Vars && Vars->TapiAktiv) {
        telefonieBeenden();
        Vars->TapiRestart(true);
    }
}

void MainLifecycle::telefonieStarten()
{
    // The missed-calls button, the missed calls kept in DOMV.INI and the call windows.
    if (hauptfensterDienste().verpassteAnrufeZeigen)
        hauptfensterDienste().verpassteAnrufeZeigen(true);
    TelefonieHooks::telefonieStarten()(&m_main);
}

void MainLifecycle::telefonieBeenden()
{
    // The note being typed and the newest missed calls are kept before the line closes.
    TelefonieHooks::telefonieBeenden()();
}

void MainLifecycle::BeendenAufSignal()
{
    m_ohneRueckfrage = true;
    // Open modal dialogs end as cancelled; a cancelled log-in ends the start.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        auto* d = qobject_cast<QDialog*>(modal);
        if (!d)
            break;
        d->reject();
        if (QApplication::activeModalWidget() == modal)
            break;
    }
    QMetaObject::invokeMethod(&m_main, [this] {
        // A signal ends the program also when closing was refused or another
        // window stays open: only the main window's settings are saved.
        if (!m_main.close())
            qCWarning(lcStart) << "closing on a signal was refused; the program ends";
        QCoreApplication::quit();
    }, Qt::QueuedConnection);
}

void MainLifecycle::OffeneKomponentenProtokollieren()
{
    QList<DiagnosticDump::Besitzer> besitzer;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const QList<Dataset*> ds = w->findChildren<Dataset*>();
        if (!ds.isEmpty())
            besitzer.append({w->objectName(), ds});
    }
    auto modul = [&](const char* name, const QList<Dataset*>& ds) {
        besitzer.append({QString::fromLatin1(name), ds});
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
    QWidget* aktiv = QApplication::activeWindow();
    const QStringList zeilen = DiagnosticDump::zeilen(aktiv ? aktiv->objectName() : QString(), besitzer);
    try {
        const QString datei = DiagnosticDump::schreiben(UserDatenPfad, zeilen, QDateTime::currentDateTime());
        TestHook::log(QStringLiteral("DUMP ") + datei);
    } catch (const std::exception& e) {
        MsgDlg(QString::fromLocal8Bit(e.what()), MsgKind::Error);
    }
}

}
