#include "app/ProgrammRegistrierung.h"
#include "core/Gebietsschema.h"
#include "core/AppPaths.h"
#include "core/CommandRegistry.h"
#include "core/DatabaseLocation.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TDM_3.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU1_DM.h"
#include "core/datamod/TU2_DM.h"
#include "core/datamod/TUpdate_DM.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/datamod/TMitarbeiter_DM.h"
#include "core/ui/TMessageDialog.h"
#include "core/ui/TQRDPrWasDlg.h"
#include "shell/OpeningSequence.h"
#include "shell/SignalHandler.h"
#include "shell/SingleInstance.h"
#include "shell/Startup.h"
#include "shell/ui/TMain.h"
#include "shell/ui/TestHook.h"

#include <QApplication>
#include <QEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>
#include <thread>
#include <sys/stat.h>

Q_LOGGING_CATEGORY(lcAnwendung, "domv.anwendung")

namespace {

constexpr int kSpaetestensSekunden = 10;

// The program's application object: no database error or other exception of a
// timer, a queued call or any other event leaves the event loop, which would end
// the process. A lost connection is left to the main window's lost-server
// message and clean close (its handler was called when the error arose);
// anything else is shown in German and logged.
class Anwendung : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* empfaenger, QEvent* ereignis) override
    {
        using namespace domv;
        try {
            return QApplication::notify(empfaenger, ereignis);
        } catch (const DbError& e) {
            if (e.isConnectionLost() || Database::connectionLost()) {
                qCWarning(lcAnwendung).noquote() << "after the connection was lost:" << e.message();
                return true;
            }
            qCWarning(lcAnwendung).noquote() << "database error in an event:" << e.message();
            MsgDlg(e.message(), MsgKind::Error);
        } catch (const std::exception& e) {
            qCWarning(lcAnwendung).noquote() << "error in an event:" << e.what();
            MsgDlg(QStringLiteral("Ein Fehler ist aufgetreten: ") + QString::fromLocal8Bit(e.what()), MsgKind::Error);
        }
        return true;
    }
};

// Closing the main window ends the program: the other windows are asked to close
// too, and the event loop ends even if a window of its own kept no reason to stay.
class HauptfensterEnde : public QObject {
public:
    explicit HauptfensterEnde(QWidget* main)
        : m_main(main)
    {
        main->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_main && e->type() == QEvent::Close)
            QMetaObject::invokeMethod(this, [this] {
                if (m_main->isVisible())
                    return; // closing was refused
                QApplication::closeAllWindows();
                bool offen = false;
                for (QWidget* w : QApplication::topLevelWidgets())
                    offen |= w != m_main && w->isVisible() && !w->inherits("QMenu");
                if (!offen)
                    QCoreApplication::quit();
            }, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget* m_main;
};

// "Domvira 2011 wird gestartet...": shown while the global state and the data modules are made.
std::unique_ptr<QWidget> splashZeigen()
{
    auto splash = std::make_unique<QWidget>(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    splash->setObjectName(QStringLiteral("SplashScreenForm"));
    splash->setFixedSize(215, 40);
    // White behind the text and the frame, as a palette: a style sheet would make Qt build its
    // style-sheet style before the program has started.
    QPalette weiss = splash->palette();
    for (QPalette::ColorRole rolle : {QPalette::Window, QPalette::Base, QPalette::Button})
        weiss.setColor(rolle, Qt::white);
    splash->setPalette(weiss);
    splash->setAutoFillBackground(true);
    auto* lay = new QVBoxLayout(splash.get());
    lay->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(splash.get());
    auto* inner = new QVBoxLayout(box);
    auto* text = new QLabel(QStringLiteral("Domvira 2011 wird gestartet..."), box);
    text->setAlignment(Qt::AlignCenter);
    text->setAutoFillBackground(true); // white over the frame's shading, as the sheet gave it
    inner->addWidget(text);
    lay->addWidget(box);
    if (QScreen* s = QGuiApplication::primaryScreen())
        splash->move(s->geometry().center() - splash->rect().center());
    splash->show();
    splash->repaint();
    return splash;
}

}

int main(int argc, char** argv)
{
    using namespace domv;
    // Everything the program and its tools (gbak, the engine) create holds firm
    // data: files 0600 and folders 0700 unless a routine says otherwise. (A local
    // database server, another user, creates the databases in the data folder.)
    if (!DatabaseSettings::load().localServer)
        ::umask(077);
    AppPaths::prepareFirebirdEnvironment();
    // One running instance per user; the lock is held until the process ends.
    // Taken before anything opens a database: a second start must not attach
    // while the first one restores or replaces the file.
    SingleInstance instanz;
    const bool ersteInstanz = instanz.erwerben(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName(), AppPaths::userDatenPfad());

    // The engine loads while the application and the window are built: the main
    // database of this PC is opened beside them (a local server's databases are
    // the server's), unless an interrupted import is to put its copy in the
    // database's place first. The report database is attached when first used.
    const DatabaseSettings datenbank = DatabaseSettings::load();
    if (ersteInstanz && !datenbank.localServer && !OpeningSequence::importAbbruchVorhanden(AppPaths::userDatenPfad()))
        if (const DatenbankOrt ort = datenbankOrtBestimmen(AppPaths::datenPfad(), AppPaths::userDatenPfad() + kServerVerbindungsDatei, datenbank);
            ort.quelle == DatenbankOrt::Lokal) {
            ConnectOptions o;
            o.user = datenbank.user;
            o.password = datenbank.password;
            hauptVorabOeffnen(ort.datenbankPfad, o, [user = AppPaths::userDatenPfad()] {
                return OpeningSequence::startanweisungenLesen(user);
            });
        }

    // The map pages' web view shares its drawing context with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    Anwendung app(argc, argv);
    // The font list is read (fontconfig) on a thread of its own while the
    // start goes on; the first widget with text would wait for it.
    const std::jthread schriften([] { QFontDatabase::families(); });
    QApplication::setApplicationName(QStringLiteral("Domvira"));
    deutschesGebietsschemaSetzen();
    installGermanQtTranslations();
    installMessageDialogs();
    TestHook::installieren();
    if (!ersteInstanz) {
        MsgDlg(kMsgLaeuftBereits, MsgKind::Information);
        TestHook::log(QStringLiteral("ZWEITE INSTANZ"));
        return 1;
    }

    ProgrammTitel = QStringLiteral("Domvira 2011");
    QApplication::setApplicationDisplayName(ProgrammTitel);
    QDir().mkpath(AppPaths::datenPfad());

    // Creation order: main window (its checks need no global state), splash,
    // global state, data modules; the program reads the database only once the
    // window shows (what was opened ahead is taken over then).
    auto main = std::make_unique<TMain>();
    main->FormCreate();
    // The data folder it settled on may hold an interrupted import after all.
    if (!main->StartErlaubt() || OpeningSequence::importAbbruchVorhanden(UserDatenPfad))
        hauptVorabVerwerfen();
    auto splash = splashZeigen();

    auto vars = std::make_unique<TVars>();
    Vars = vars.get();
    auto mainDm = std::make_unique<TMain_DM>();
    Main_DM = mainDm.get();
    // A command that fails rolls back the main database's unit of work.
    CommandRegistry::instance().setDatabase(&mainDm->mainDatabase);
    auto dm2 = std::make_unique<TDM_2>(mainDm->mainDatabase);
    DM_2 = dm2.get();
    auto u1 = std::make_unique<TU1_DM>(mainDm->mainDatabase);
    U1_DM = u1.get();
    auto dm3 = std::make_unique<TDM_3>(mainDm->mainDatabase);
    DM_3 = dm3.get();
    auto u2 = std::make_unique<TU2_DM>(mainDm->mainDatabase);
    U2_DM = u2.get();
    auto crm = std::make_unique<TMitarbeiter_DM>(mainDm->mainDatabase);
    Mitarbeiter_DM = crm.get();
    auto update = std::make_unique<TUpdate_DM>(*mainDm);
    Update_DM = update.get();
    // The shared dialogs, kept for the whole run: the report chooser serves every
    // window that prints; it is made when a window first prints.
    auto berichtVorgaben = std::make_unique<IniFile>(UserDatenPfad + QStringLiteral("DOMV.INI"));
    QRDPrWasDlg.setFactory([dm = mainDm.get(), vorgaben = berichtVorgaben.get(), parent = main.get()] {
        return new TQRDPrWasDlg(dm->berichte(), *vorgaben, parent);
    });
    // Core and the subsystems plug their commands, windows and hooks in.
    ProgrammRegistrierung(main.get());
    splash->hide();

    SignalHandler signale([m = main.get()] { m->BeendenAufSignal(); });
    HauptfensterEnde ende(main.get());

    if (main->StartErlaubt() && main->Maximiert())
        main->showMaximized();
    else
        main->show();
    const int rc = app.exec();
    const bool erlaubt = main->StartErlaubt();
    // What follows only lets go of windows and databases: it must not hold the
    // process up, nor may a signal now go unheard.
    SignalHandler::endeEingeleitet(kSpaetestensSekunden, rc != 0 ? rc : (erlaubt ? 0 : 1));

    vorabVerwerfen();
    // Shared dialogs and windows first, then the data modules; the main module's
    // connections close last.
    QRDPrWasDlg.release();
    berichtVorgaben.reset();
    main.reset();
    splash.reset();
    Update_DM = nullptr;
    update.reset();
    Mitarbeiter_DM = nullptr;
    crm.reset();
    U2_DM = nullptr;
    u2.reset();
    DM_3 = nullptr;
    dm3.reset();
    U1_DM = nullptr;
    u1.reset();
    DM_2 = nullptr;
    dm2.reset();
    CommandRegistry::instance().setDatabase(nullptr);
    Main_DM = nullptr;
    mainDm.reset();
    Vars = nullptr;
    vars.reset();
    instanz.freigeben();
    return rc != 0 ? rc : (erlaubt ? 0 : 1);
}
