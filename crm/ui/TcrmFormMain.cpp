#include "crm/ui/TcrmFormMain.h"
#include "crm/CrmEinstellungenRegeln.h"
#include "crm/MailReorganisation.h"
#include "core/CommandRegistry.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/TVarsRoutines.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TMain_DM.h"
#include "core/ui/ThemeIcon.h"
#include "crm/CrmVars.h"
#include "crm/MailHolen.h"
#include "crm/Tcrm_DM.h"
#include "crm/Ton.h"
#include "crm/ui/TcrmAnrufEditForm.h"
#include "crm/TcrmErinnerung.h"
#include "crm/ui/TcrmErinnerungForm.h"
#include "masterdata/ui/Fensterteile.h"
#include "crm/ui/TFrameTermine.h"
#include "crm/ui/TcrmMyEditTerminForm.h"
#include "crm/ui/TcrmAufgabeEditForm.h"
#include "crm/ui/TFrameMail.h"
#include "crm/ui/TcrmEMailDatenDlg.h"
#include "crm/ui/TcrmFrameUeberblick.h"
#include "crm/ui/TcrmVorgangAuswahlForm.h"
#include "crm/ui/TcrmVorgangEditForm.h"
#include "crm/ui/TcrmVorlageAuswahlForm.h"
#include "crm/ui/TcrmAuswertungenDlg.h"
#include "crm/ui/TcrmEinstellungenForm.h"
#include <QCheckBox>
#include <QSpinBox>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QUrl>
#include <QIcon>
#include <QStyle>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

const QString TcrmFormMain::kMsgKeinKonto = QStringLiteral("Es wurde noch kein E-Mail Konto für ");

namespace {

constexpr int kHilfeKontext = 530;

// The frames later parts register, by page.
std::array<TcrmFormMain::SeitenFrame, TcrmFormMain::AnzahlSeiten>& seitenRegister()
{
    static std::array<TcrmFormMain::SeitenFrame, TcrmFormMain::AnzahlSeiten> r;
    return r;
}

// What pages with a table list give the shared list menu, by page.
std::array<TcrmFormMain::SeitenListe, TcrmFormMain::AnzahlSeiten>& seitenListen()
{
    static std::array<TcrmFormMain::SeitenListe, TcrmFormMain::AnzahlSeiten> r;
    return r;
}

QPointer<TcrmFormMain>& aktuellesFenster()
{
    static QPointer<TcrmFormMain> f;
    return f;
}

const char* const kSeitenNamen[] = {"Ueberblick", "EMail", "Termine", "Vorgang", "Aufgaben", "Anrufe"};

// The wait cursor for the length of a block.
struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

}

int TcrmFormMain::mailIntervallMs(int minuten)
{
    return (minuten > 0 ? minuten : 10) * 60000;
}

TcrmFrameUeberblick* TcrmFormMain::ueberblick() const { return m_ueberblick; }

TcrmFormMain::TcrmFormMain(QWidget* parent, bool nurCrm)
    : QDialog(parent, Qt::Window)
    , m_nurCrm(nurCrm)
{
    setObjectName(QStringLiteral("crmFormMain"));
    aktuellesFenster() = this;
    setWindowTitle(QStringLiteral("Domvira CRM-Modul"));
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("dxBarManagerBar1"));
    bar->setMovable(false);
    layout->addWidget(bar);

    const auto knopf = [this, bar](const QString& name, const QString& text, const QKeySequence& taste = {}) {
        auto* b = new QToolButton(bar);
        b->setObjectName(name);
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // A little room either side of the caption, no more: the whole bar fits
        // the window at its smallest.
        if (!text.isEmpty())
            b->setFixedWidth(b->fontMetrics().horizontalAdvance(QString(text).remove(u'&')) + 8);
        if (!taste.isEmpty())
            b->setShortcut(taste);
        bar->addWidget(b);
        return b;
    };
    m_zurueck = knopf(QStringLiteral("dxBarLargeButtonZurueck"), QStringLiteral("&Zurück"));
    connect(m_zurueck, &QToolButton::clicked, this, &TcrmFormMain::zurueck);
    bar->addSeparator();
    const struct {
        const char* name;
        const char* text;
        QKeySequence taste;
    } seiten[] = {
        {"dxBarLargeButtonUeberblick", "&Überblick", QKeySequence(Qt::CTRL | Qt::Key_Udiaeresis)},
        {"dxBarLargeButtonEMail", "&E-Mail", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"dxBarLargeButtonTermine", "&Termine", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {"dxBarLargeButtonVorgaenge", "&Vorgänge", {}},
        {"dxBarLargeButtonAufgaben", "&Aufgaben", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"dxBarLargeButtonAnrufe", "An&rufe", QKeySequence(Qt::CTRL | Qt::Key_R)},
    };
    for (int i = 0; i < AnzahlSeiten; ++i) {
        QToolButton* b = knopf(QString::fromLatin1(seiten[i].name), QString::fromUtf8(seiten[i].text), seiten[i].taste);
        b->setCheckable(true);
        b->setChecked(i == Ueberblick);
        connect(b, &QToolButton::clicked, this, [this, i] { SeiteWechseln(i); });
        m_seitenKnoepfe[i] = b;
        if (i == Ueberblick)
            bar->addSeparator();
    }
    connect(knopf(QStringLiteral("dxBarLargeButtonChat"), QStringLiteral("&Chat")), &QToolButton::clicked, this,
            [] {
                CommandCall call;
                if (CommandRegistry::instance().run(QStringLiteral("TcrmChatForm"), QStringLiteral("Chat"), call) && call.ergebnis == 0)
                    MsgDlg(QStringLiteral("Bitte zuerst Benutzernamen für den Chat in den Mitarbeiter-Daten in Domvira eingeben "
                                          "(Verwaltung-Verwalter-Mitarbeiter)."),
                           MsgKind::Information);
            });
    bar->addSeparator();
    // The master data's address book in its browsing mode (0).
    connect(knopf(QStringLiteral("dxBarLargeButtonAdressen"), QStringLiteral("A&dressen")), &QToolButton::clicked, this, [] {
        QVariantMap felder{{QStringLiteral("Modus"), 0}};
        WindowRegistry::instance().open(QStringLiteral("TAdresseAuswahlForm"), felder, QStringLiteral("Adressen"));
    });
    bar->addSeparator();
    connect(knopf(QStringLiteral("dxBarLargeButtonAuswertungen"), QStringLiteral("Auswertungen")), &QToolButton::clicked, this,
            [this] {
                TcrmAuswertungenDlg dlg(crm_DM ? crm_DM->database() : Main_DM->mainDatabase, this);
                dlg.exec();
            });
    QToolButton* einstellungen = knopf(QStringLiteral("dxBarLargeButtonEinstellungen"), QString());
    einstellungen->setIcon(themeIcon(QStringLiteral("preferences-system")));
    einstellungen->setToolButtonStyle(Qt::ToolButtonIconOnly);
    einstellungen->setToolTip(QStringLiteral("Einstellungen"));
    connect(einstellungen, &QToolButton::clicked, this, [this] {
        TcrmEinstellungenForm dlg(crm_DM ? crm_DM->database() : Main_DM->mainDatabase, this);
        dlg.setObjSort(m_objSort);
        if (dlg.exec() == QDialog::Accepted)
            m_objSort = dlg.objSort();
        // The automatic fetch as set there; the lists show new colours and categories.
        m_mailAutoAbfragen = dlg.automatisch()->isChecked();
        m_timerEMailHolen->setInterval(mailIntervallMs(dlg.minuten()->value()));
        if (!m_mailAutoAbfragen)
            m_timerEMailHolen->stop();
        else if (Initialisiert && !m_timerEMailHolen->isActive())
            m_timerEMailHolen->start();
        crmVars().UeberblickNeuLaden = crmVars().AufgabenNeuLaden = crmVars().VorgaengeNeuLaden = crmVars().AnrufeNeuLaden = true;
        AktiveListeAktualisieren();
    });
    connect(knopf(QStringLiteral("dxBarLargeButtonHilfe"), QStringLiteral("Hilfe"), QKeySequence(Qt::Key_F1)), &QToolButton::clicked, this,
            [] { showHelp(kHilfeKontext); });

    m_neu = knopf(QStringLiteral("dxBarSubItemNeu"), QStringLiteral("Neu"));
    m_neu->setPopupMode(QToolButton::InstantPopup);
    m_neu->setFixedWidth(m_neu->sizeHint().width()); // with room for its menu's arrow
    m_neuMenu = new QMenu(m_neu);
    m_neuMenu->setObjectName(QStringLiteral("dxBarPopupMenuNeu"));
    const struct {
        const char* name;
        const char* text;
        QKeySequence taste;
        void (TcrmFormMain::*slot)();
    } neu[] = {
        {"dxBarButtonVorgangNeu", "Vorgang", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V), &TcrmFormMain::dxBarButtonVorgangNeuClick},
        {"dxBarButtonNeueAufgabe", "Aufgabe", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A), &TcrmFormMain::dxBarButtonNeueAufgabeClick},
        {"dxBarButtonAddTermin", "Termin", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T), &TcrmFormMain::dxBarButtonAddTerminClick},
        {"dxBarButtonAnrufNeu", "Anruf", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C), &TcrmFormMain::dxBarButtonAnrufNeuClick},
        {"dxBarButtonEMailNeu", "E-Mail", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E), &TcrmFormMain::dxBarButtonEMailNeuClick},
    };
    for (const auto& n : neu) {
        QAction* a = m_neuMenu->addAction(QString::fromLatin1(n.text));
        a->setObjectName(QString::fromLatin1(n.name));
        a->setShortcut(n.taste);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, n.slot);
    }
    connect(m_neuMenu, &QMenu::aboutToShow, this, &TcrmFormMain::neuMenuVorbereiten);
    m_neu->setMenu(m_neuMenu);

    bar->addSeparator();
    // The search box with its button and the reminder button stand in two rows,
    // so that the bar keeps them in view at the window's smallest width.
    auto* suchGruppe = new QWidget(bar);
    suchGruppe->setObjectName(QStringLiteral("dxBarGruppeSuche"));
    suchGruppe->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* sg = new QGridLayout(suchGruppe);
    sg->setContentsMargins(2, 0, 2, 0);
    sg->setHorizontalSpacing(4);
    sg->setVerticalSpacing(0);
    auto* suchLabel = new QLabel(QStringLiteral("&Suchen:"), suchGruppe);
    m_suche = new QLineEdit(suchGruppe);
    m_suche->setObjectName(QStringLiteral("cxBarEditItemSuchen"));
    m_suche->setFixedWidth(178);
    suchLabel->setBuddy(m_suche);
    connect(m_suche, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_suchText = t;
        suchen();
    });
    const auto gruppenKnopf = [suchGruppe](const char* name, const QString& text) {
        auto* b = new QToolButton(suchGruppe);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setAutoRaise(true);
        return b;
    };
    m_sucheKnopf = gruppenKnopf("dxBarButtonSuche", QStringLiteral("Suche"));
    m_sucheKnopf->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(m_sucheKnopf, &QToolButton::clicked, this, [this] {
        m_suche->setText(m_suchText);
        suchen();
    });
    m_erinnerungen = gruppenKnopf("dxBarLargeButtonErinnerungen", QStringLiteral("Erinnerungen"));
    m_erinnerungen->setToolTip(QStringLiteral("Fällige Aufgaben"));
    m_erinnerungen->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    erinnerungsBildSetzen(4);
    connect(m_erinnerungen, &QToolButton::clicked, this, &TcrmFormMain::dxBarLargeButtonErinnerungenClick);
    sg->addWidget(suchLabel, 0, 0);
    sg->addWidget(m_suche, 0, 1);
    sg->addWidget(m_sucheKnopf, 1, 0);
    sg->addWidget(m_erinnerungen, 1, 1, Qt::AlignLeft);
    bar->addWidget(suchGruppe);

    // The bar keeps all its commands, the search box and the reminder button
    // with its count in view; the button shows only when reminders are due.
    m_erinnerungen->setText(QStringLiteral("Erinnerungen (99)"));
    bar->setMinimumWidth(bar->sizeHint().width());
    m_erinnerungen->setText(QStringLiteral("Erinnerungen"));
    m_erinnerungen->setVisible(false);

    m_seiten = new QStackedWidget(this);
    m_seiten->setObjectName(QStringLiteral("cxPageControlMain"));
    for (int i = 0; i < AnzahlSeiten; ++i) {
        auto* seite = new QWidget(m_seiten);
        seite->setObjectName(QStringLiteral("cxTabSheet") + QString::fromLatin1(kSeitenNamen[i]));
        auto* l = new QVBoxLayout(seite);
        l->setContentsMargins(0, 0, 0, 0);
        m_seiten->addWidget(seite);
    }
    layout->addWidget(m_seiten, 1);

    // Timers: the reminders run from the start, the rest is switched on by InitCRM.
    const auto timer = [this](const char* name, int ms) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(ms);
        return t;
    };
    m_timerErinnerung = timer("TimerErinnerung", 60000);
    m_timerBlinken = timer("TimerButtonErinnerungenBlinken", 1000);
    m_timerRefresh = timer("TimerRefresh", 60000);
    m_timerEMailHolen = timer("TimerEMailHolen", mailIntervallMs(10));
    m_timerEMailHolenStart = timer("TimerEMailHolenStart", 20000);
    m_timerEMailHolenStart->setSingleShot(true);
    m_timerErinnerung->start();
    connect(m_timerErinnerung, &QTimer::timeout, this, &TcrmFormMain::TimerErinnerungTimer);
    connect(m_timerBlinken, &QTimer::timeout, this, &TcrmFormMain::ErinnerungenBlinken);
    connect(m_timerRefresh, &QTimer::timeout, this, &TcrmFormMain::multiUserRefresh);
    // The automatic fetch is silent and never starts a second run.
    m_mailHolen = new MailHolen(this);
    const auto mailAbrufen = [this] {
        if (crm_DM && Vars && crm_DM->database().isConnected() && !m_mailHolen->HolenLaeuft() && !MailReorganisation::Wartung::laeuft())
            m_mailHolen->StartMailHolen(crm_DM->database(), Vars->AktMitarbeiterID, EMailPfad, true);
    };
    // New mail rings when the settings ask for it (read at each fetch, so a change counts at once).
    mailTon = [] { QApplication::beep(); };
    connect(m_mailHolen, &MailHolen::fertig, this, [this](int anzNeu, const QString&) {
        if (anzNeu > 0 && mailTon && IniFile(iniDatei()).readBool(QStringLiteral("CRM"), QStringLiteral("EMAILSOUND"), true))
            mailTon();
    });
    connect(m_timerEMailHolen, &QTimer::timeout, this, mailAbrufen);
    connect(m_timerEMailHolenStart, &QTimer::timeout, this, mailAbrufen);

    // Size: at least 1009 × 710, less on small screens.
    QSize minimum(1009, 710);
    if (const QScreen* s = screen()) {
        const QSize b = s->availableSize();
        minimum = minimum.boundedTo(QSize(b.width() - 40, b.height() - 60));
    }
    setMinimumSize(minimum);
    setMaximumSize(6048, 6048);
    resize(minimum);
    TVarsMessages::LoadFormPos(QStringLiteral("TcrmFormMain"), this);

    const IniFile ini(iniDatei());
    m_objSort = ini.readInteger(QStringLiteral("CRM"), QStringLiteral("iObjSort"), 0);
    m_zurueck->setVisible(!m_nurCrm);
    bar->actions().first()->setVisible(!m_nurCrm);
}

TcrmFormMain* TcrmFormMain::instanz()
{
    return aktuellesFenster().data();
}

TcrmFormMain::~TcrmFormMain()
{
    if (!Geschlossen)
        schliessenAusfuehren();
    einstellungenSpeichern();
}

QString TcrmFormMain::iniDatei() const
{
    return UserDatenPfad + QStringLiteral("DOMV.INI");
}

void TcrmFormMain::nichtVerfuegbar(const QString& was)
{
    MsgDlg(funktionNichtVerfuegbarText(was), MsgKind::Information);
}

void TcrmFormMain::InitCRM()
{
    Sanduhr sanduhr;
    BlinkZaehler = 0;
    if (crm_DM)
        crm_DM->EnsureDefaults();
    if (Main_DM)
        crmVars().LoadCRMListen(Main_DM->mainDatabase, Vars->AktMitarbeiterID);

    const IniFile ini(iniDatei());
    const QString s = QStringLiteral("CRM");
    m_mailAutoAbfragen = ini.readBool(s, QStringLiteral("EMAILAUTOABFRAGEN"), true);
    crmVars().LoadMailOptionen(ini);
    if (crm_DM)
        TcrmEMailDatenDlg::vormerken(*crm_DM, this);
    m_timerEMailHolen->setInterval(mailIntervallMs(ini.readInteger(s, QStringLiteral("EMAILAUTOMINUTEN"), 10)));
    if (m_mailAutoAbfragen)
        m_timerEMailHolen->start();
    else
        m_timerEMailHolen->stop();

    // The reminder sound "Erinnerung NN.wav" of the data folder, the one the
    // settings choose when the reminder comes (-1: none).
    if (!erinnerungsTon && Vars) {
        erinnerungsTon = [this] {
            const int ton = IniFile(iniDatei()).readInteger(QStringLiteral("CRM"), QStringLiteral("ERINNERUNGSOUND"), 1);
            const QString datei = CrmEinstellungenRegeln::erinnerungsTonDatei(Vars->DatenPfad, ton);
            if (ton <= 0 || !QFileInfo::exists(datei))
                return;
            tonSpielen(this, datei, {});
        };
    }
    m_timerErinnerung->start();
    TimerErinnerungTimer();
    if (ini.readBool(s, QStringLiteral("EMAILHOLENBEIMSTART"), true))
        m_timerEMailHolenStart->start();
    if (Vars->IstServerPC && !crmVars().ListeLaedt && IstAktiv)
        m_timerRefresh->start();
    Initialisiert = true;
}

void TcrmFormMain::SetTimersEnabled(bool ein)
{
    overviewMarkUebernehmen();
    const auto setzen = [](QTimer* t, bool an) {
        if (an)
            t->start();
        else
            t->stop();
    };
    setzen(m_timerErinnerung, ein);
    setzen(m_timerRefresh, ein);
    // The automatic fetch only runs when it is switched on.
    setzen(m_timerEMailHolen, ein && m_mailAutoAbfragen);
    // The fetch soon after the start waits too: a backup or reorganisation may
    // hold the database closed when it comes.
    if (!ein && m_timerEMailHolenStart->isActive()) {
        m_timerEMailHolenStart->stop();
        m_mailStartAusstehend = true;
    } else if (ein && std::exchange(m_mailStartAusstehend, false)) {
        m_timerEMailHolenStart->start();
    }
}

void TcrmFormMain::multiUserRefresh()
{
    if (!Vars->IstServerPC || !Main_DM)
        return;
    if (Main_DM->mainDatabase.attachmentCount() > 1)
        AktiveListeAktualisieren();
}

void TcrmFormMain::AktiveListeAktualisieren()
{
    if (!IstAktiv)
        return;
    ListeAktualisieren = true;
    if (!crmVars().ListeLaedt) {
        const int seite = aktiveSeite();
        if (seite == Ueberblick && m_ueberblick) {
            m_ueberblick->RefreshListe(-1, -1);
            m_ueberblick->zaehlungenAktualisieren();
        } else if (seite != EMail && seite != Termine && m_frames[size_t(seite)] && seitenRegister()[size_t(seite)].aktualisieren) {
            seitenRegister()[size_t(seite)].aktualisieren(m_frames[size_t(seite)]);
        }
    }
    ListeAktualisieren = false;
}

void TcrmFormMain::seiteRegistrieren(int seite, SeitenFrame frame)
{
    if (seite > Ueberblick && seite < AnzahlSeiten)
        seitenRegister()[size_t(seite)] = std::move(frame);
}

void TcrmFormMain::seiteEntfernen(int seite)
{
    if (seite > Ueberblick && seite < AnzahlSeiten) {
        seitenRegister()[size_t(seite)] = {};
        seitenListen()[size_t(seite)] = {};
    }
}

void TcrmFormMain::seitenListeRegistrieren(int seite, SeitenListe liste)
{
    if (seite > Ueberblick && seite < AnzahlSeiten)
        seitenListen()[size_t(seite)] = std::move(liste);
}

const TcrmFormMain::SeitenListe& TcrmFormMain::registrierteSeitenListe(int seite)
{
    static const SeitenListe leer;
    return seite > Ueberblick && seite < AnzahlSeiten ? seitenListen()[size_t(seite)] : leer;
}

QWidget* TcrmFormMain::seitenFrame(int seite) const
{
    if (seite == Ueberblick)
        return m_ueberblick;
    return seite > Ueberblick && seite < AnzahlSeiten ? m_frames[size_t(seite)].data() : nullptr;
}

bool TcrmFormMain::registrierteSeiteZeigen(int seite, const QString& titel)
{
    const SeitenFrame& r = seitenRegister()[size_t(seite)];
    if (!r.erzeugen) {
        nichtVerfuegbar(titel);
        return false;
    }
    const bool erstesMal = !m_frames[size_t(seite)];
    if (erstesMal) {
        QWidget* platz = m_seiten->widget(seite);
        m_frames[size_t(seite)] = r.erzeugen(*this, platz);
        platz->layout()->addWidget(m_frames[size_t(seite)]);
        m_frames[size_t(seite)]->show();
    }
    return !r.zeigen || r.zeigen(m_frames[size_t(seite)], erstesMal);
}

void TcrmFormMain::overviewMarkUebernehmen()
{
    // A backup marks the overview out of date for the CRM window.
    if (hauptfensterDienste().crmUebersichtNeuLaden) {
        hauptfensterDienste().crmUebersichtNeuLaden = false;
        crmVars().UeberblickNeuLaden = true;
    }
}

int TcrmFormMain::aktiveSeite() const
{
    return m_seiten->currentIndex();
}

bool TcrmFormMain::ShowPage(int seite)
{
    if (!ListenBereit)
        return false;
    switch (seite) {
    case Ueberblick: {
        if (!m_ueberblick) {
            m_ueberblick = new TcrmFrameUeberblick(*this, Main_DM->mainDatabase, m_seiten->widget(Ueberblick));
            m_seiten->widget(Ueberblick)->layout()->addWidget(m_ueberblick);
            m_ueberblick->show(); // at once, not after the next round of events
            m_ueberblick->einrichten();
            m_ueberblick->RefreshBaum();
            m_ueberblick->RefreshListe(-1, -1);
            crmVars().UeberblickNeuLaden = false;
        } else if (crmVars().UeberblickNeuLaden) {
            m_ueberblick->RefreshBaum();
            m_ueberblick->RefreshListe(-1, -1);
            crmVars().UeberblickNeuLaden = false;
        }
        return true;
    }
    case EMail: {
        if (Vars->AnzEMailKonten < 1) {
            MsgDlg(QStringLiteral("Es wurde noch kein E-Mail Konto für\r\r") + MitarbeiterName
                       + QStringLiteral("\r\rangelegt. Bitte zuerst ein E-Mail Konto für den Mitarbeiter unter "
                                        "\"Verwaltung-Verwalter-Mitarbeiter\" anlegen."),
                   MsgKind::Information);
            return false;
        }
        const QString ordner = EMailPfad;
        if (!TVarsRoutines::CheckMailFolder(ordner, true)) {
            MsgDlg(QStringLiteral("Es ist kein Zugriff auf den eingestellten E-Mail Ordner:\r\r") + ordner + QStringLiteral("\r\r möglich."),
                   MsgKind::Error);
            MsgDlg(QStringLiteral("Bitte geben Sie zuerst einen gültigen Ordner in den E-Mail Konto-Einstellungen des Mitarbeiters\r\r")
                       + MitarbeiterName + QStringLiteral("\r\rin Domvira unter Register Verwaltung-Schalter Verwalter-Bearbeiten-Mitarbeiter ein."),
                   MsgKind::Information);
            return false;
        }
        return registrierteSeiteZeigen(EMail, QStringLiteral("E-Mail"));
    }
    case Termine:
        return registrierteSeiteZeigen(Termine, QStringLiteral("Termine"));
    case Vorgang:
        return registrierteSeiteZeigen(Vorgang, QStringLiteral("Vorgänge"));
    case Aufgaben:
        return registrierteSeiteZeigen(Aufgaben, QStringLiteral("Aufgaben"));
    case Anrufe:
        return registrierteSeiteZeigen(Anrufe, QStringLiteral("Anrufe"));
    default:
        crmVars().UeberblickNeuLaden = true;
        return true;
    }
}

bool TcrmFormMain::SeiteWechseln(int seite)
{
    const int bisher = aktiveSeite();
    if (seite == bisher) {
        m_seitenKnoepfe[seite]->setChecked(true);
        return true;
    }
    SeitenWechsel = true;
    const bool erlaubt = ShowPage(seite);
    if (erlaubt) {
        ListenBereit = false;
        m_seiten->setCurrentIndex(seite);
        const bool mitSuche = seite != Termine;
        m_suche->setVisible(mitSuche);
        m_sucheKnopf->setVisible(mitSuche);
        ListenBereit = true;
    }
    for (int i = 0; i < AnzahlSeiten; ++i)
        m_seitenKnoepfe[i]->setChecked(i == aktiveSeite());
    SeitenWechsel = false;
    return erlaubt;
}

void TcrmFormMain::ShowTermin(int nr)
{
    if (TcrmMyEditTerminForm::EditTermin(nr, this))
        termineNeuLaden();
}

void TcrmFormMain::termineNeuLaden()
{
    if (auto* termine = qobject_cast<TFrameTermine*>(m_frames[size_t(Termine)]))
        termine->RefreshTermine();
}

void TcrmFormMain::ShowTermineAm(const QDate& datum)
{
    // Without a registered page the page switch itself says that it is not available.
    if (!SeiteWechseln(Termine))
        return;
    if (auto* termine = qobject_cast<TFrameTermine*>(m_frames[size_t(Termine)]))
        termine->zeigeDatum(datum);
}

void TcrmFormMain::setSuchText(const QString& text)
{
    m_suche->setText(text);
    m_suchText = text;
}

void TcrmFormMain::suchen()
{
    if (!ListenBereit)
        return;
    const int seite = aktiveSeite();
    if (seite == Ueberblick && m_ueberblick)
        m_ueberblick->RefreshListe(-1, -1);
    else if (seite != Termine && m_frames[size_t(seite)] && seitenRegister()[size_t(seite)].aktualisieren)
        seitenRegister()[size_t(seite)].aktualisieren(m_frames[size_t(seite)]);
}

void TcrmFormMain::neuMenuVorbereiten()
{
    // "Vorgang" and "E-Mail" show unless the case editor or the template chooser says otherwise.
    for (QAction* a : m_neuMenu->actions())
        a->setVisible(true);
}

void TcrmFormMain::neuesEintragEinfuegen(int art, int id)
{
    CrmVars& v = crmVars();
    v.UeberblickNeuLaden = true;
    v.SeitenlisteNeuLaden = true;
    v.ListeNeuLaden(art);
    if (v.VorgangEditOffen) {
        if (TcrmVorgangEditForm* e = TcrmVorgangEditForm::offen())
            e->RefreshMainList(art, id);
        return;
    }
    const int seite = aktiveSeite();
    if (seite == Ueberblick) {
        if (m_ueberblick) {
            m_ueberblick->RefreshListe(art, id);
            m_ueberblick->zaehlungenAktualisieren();
        }
    } else if (QWidget* frame = m_frames[size_t(seite)]; frame && seitenRegister()[size_t(seite)].neuerEintrag) {
        seitenRegister()[size_t(seite)].neuerEintrag(frame, art, id);
    }
}

void TcrmFormMain::dxBarButtonNeueAufgabeClick()
{
    // On the tasks page the new row joins the page's open list.
    const bool aufSeite = aktiveSeite() == Aufgaben && m_frames[Aufgaben];
    Fensterteile::ausfuehren(this, [&] {
        int neu = -1;
        if (TcrmAufgabeEditForm::NewAufgabe(aufSeite, QString(), QString(), -1, neu, this))
            neuesEintragEinfuegen(CrmVars::Aufgabe, neu);
    });
}

void TcrmFormMain::dxBarButtonAnrufNeuClick()
{
    const bool aufSeite = aktiveSeite() == Anrufe && m_frames[Anrufe];
    Fensterteile::ausfuehren(this, [&] {
        int neu = -1;
        if (TcrmAnrufEditForm::NewAnruf(aufSeite, neu, this))
            neuesEintragEinfuegen(CrmVars::Anruf, neu);
    });
}

void TcrmFormMain::dxBarButtonAddTerminClick()
{
    Fensterteile::ausfuehren(this, [&] {
        int neu = -1;
        TFrameTermine::AddTermin({}, {}, {}, -1, -1, -1, -1, -1, -1, &neu, this);
        if (neu >= 0)
            neuesEintragEinfuegen(CrmVars::Termin, neu);
    });
}

void TcrmFormMain::dxBarButtonVorgangNeuClick()
{
    const bool aufSeite = aktiveSeite() == Vorgang && m_frames[Vorgang];
    Fensterteile::ausfuehren(this, [&] {
        // Every new case starts with the choice of a template.
        TcrmVorlageAuswahlForm wahl(crm_DM ? crm_DM->database() : Main_DM->mainDatabase, this);
        if (wahl.exec() != QDialog::Accepted)
            return;
        int neu = -1;
        // A case from a template is made in a list of its own.
        if (TcrmVorgangEditForm::NewVorgang(aufSeite && wahl.VorlageID <= 0, neu, this, {}, {}, wahl.VorlageID))
            neuesEintragEinfuegen(CrmVars::Vorgang, neu);
        else if (aufSeite && wahl.VorlageID > 0)
            suchen(); // the page's list was closed for it
    });
    crmVars().UeberblickNeuLaden = true;
}

void TcrmFormMain::dxBarButtonEMailNeuClick()
{
    if (Vars->AnzEMailKonten < 1) {
        MsgDlg(kMsgKeinKonto + u'"' + MitarbeiterName
                   + QStringLiteral("\" angelegt. Bitte zuerst ein E-Mail Konto für den Mitarbeiter unter \"Verwaltung-Verwalter\" anlegen."),
               MsgKind::Information);
        return;
    }
    if (auto* mail = qobject_cast<TFrameMail*>(m_frames[EMail].data()))
        mail->MailVerfassen(0);
    else
        TcrmEMailDatenDlg::MailTo({}, {}, {});
}

void TcrmFormMain::erinnerungsBildSetzen(int bild)
{
    m_erinnerungsBild = bild;
    m_erinnerungen->setIcon(QIcon::fromTheme(bild == 4 ? QStringLiteral("appointment-soon") : QStringLiteral("appointment-missed"),
                                             style()->standardIcon(bild == 4 ? QStyle::SP_MessageBoxInformation : QStyle::SP_MessageBoxWarning)));
}

bool TcrmFormMain::erinnerungenKnopfSichtbar() const
{
    return !m_erinnerungen->isHidden();
}

void TcrmFormMain::erinnerungKnopfZeigen(bool sichtbar, const QString& hinweis)
{
    m_erinnerungen->setVisible(sichtbar);
    // The main window's button only for a member with both accesses.
    if (Vars && Vars->MitarbeiterZugriff == 2 && hauptfensterDienste().erinnerungKnopfSetzen)
        hauptfensterDienste().erinnerungKnopfSetzen(sichtbar, hinweis, m_erinnerungsBild == 5);
}

TcrmErinnerungForm* TcrmFormMain::erinnerungForm()
{
    if (!m_erinnerungForm && crm_DM)
        m_erinnerungForm = new TcrmErinnerungForm(crm_DM->database(), [this] { return ErinnerungLaeuft; }, this);
    return m_erinnerungForm;
}

void TcrmFormMain::TimerErinnerungTimer()
{
    // One worker at a time, and none once the timer was stopped (closing, long operations).
    if (ErinnerungLaeuft || Geschlossen || !m_timerErinnerung->isActive() || !crm_DM || !Vars)
        return;
    ErinnerungLaeuft = true;
    TcrmErinnerung* worker = TcrmErinnerung::starten(crm_DM->database(), Vars->AktMitarbeiterID, this,
                                                     [this](const CrmErinnerungListe& zeilen) { ErinnerungenGeladen(zeilen); });
    if (!worker->isRunning() && !worker->isFinished()) {
        // The thread could not be made: no rows will come; the next tick tries again.
        delete worker;
        ErinnerungLaeuft = false;
        return;
    }
    m_erinnerung = worker;
}

void TcrmFormMain::ErinnerungAbwarten()
{
    if (!ErinnerungLaeuft)
        return;
    Sanduhr sanduhr;
    QEventLoop schleife;
    connect(this, &TcrmFormMain::erinnerungBeendet, &schleife, &QEventLoop::quit);
    // Nothing runs between the test and exec() that could end the run unseen.
    while (ErinnerungLaeuft)
        schleife.exec();
}

bool TcrmFormMain::erinnerungsThreadLaeuft() const
{
    return m_erinnerung && !m_erinnerung->isFinished();
}

void TcrmFormMain::erinnerungBeenden()
{
    if (m_erinnerung) {
        // The worker only reads: what it has not begun is skipped, and its rows are
        // not wanted any more. Its thread uses nothing of this window, so a plain
        // wait is enough; it ends before the window can go. (The thread object is
        // freed by a deferred delete, which cannot run before this wait returns.)
        m_erinnerung->abbrechen();
        m_erinnerung->wait();
    }
    if (ErinnerungLaeuft) {
        ErinnerungLaeuft = false;
        emit erinnerungBeendet();
    }
}

void TcrmFormMain::ErinnerungenGeladen(const CrmErinnerungListe& zeilen)
{
    crmVars().Erinnerungen = zeilen;
    ErinnerungLaeuft = false;
    emit erinnerungBeendet();
    const int n = int(zeilen.size());
    const QString caption = QStringLiteral("Erinnerungen (%1)").arg(n);
    m_erinnerungen->setText(caption);
    if (n == 0) {
        m_timerBlinken->stop();
        erinnerungsBildSetzen(4);
        erinnerungKnopfZeigen(false, caption);
    } else {
        erinnerungKnopfZeigen(true, caption);
        BlinkZaehler = 0;
        m_timerBlinken->start();
        if (erinnerungsTon && !(m_erinnerungForm && m_erinnerungForm->isVisible()))
            erinnerungsTon();
    }
    if (m_erinnerungForm && m_erinnerungForm->isVisible())
        m_erinnerungForm->Fill(-1, -1);
}

void TcrmFormMain::ErinnerungenBlinken()
{
    // Not while the search box is being typed into.
    if (m_suche->hasFocus())
        return;
    if (BlinkZaehler == 21) {
        BlinkZaehler = 0;
        m_timerBlinken->stop();
        erinnerungsBildSetzen(4);
    } else {
        erinnerungsBildSetzen(m_erinnerungsBild == 4 ? 5 : 4);
        ++BlinkZaehler;
    }
    erinnerungKnopfZeigen(true, m_erinnerungen->text());
}

void TcrmFormMain::dxBarLargeButtonErinnerungenClick()
{
    TcrmErinnerungForm* f = erinnerungForm();
    if (!f)
        return;
    f->exec();
    const int m = f->RestAnzahl;
    if (m > 0) {
        const QString caption = QStringLiteral("Erinnerung (%1)").arg(m);
        m_erinnerungen->setText(caption);
        erinnerungKnopfZeigen(true, caption);
    } else {
        m_timerBlinken->stop();
        erinnerungsBildSetzen(4);
        erinnerungKnopfZeigen(false, m_erinnerungen->text());
    }
    AktiveListeAktualisieren();
}

void TcrmFormMain::zurueck()
{
    if (m_nurCrm)
        close();
    else
        hide();
}

void TcrmFormMain::reject()
{
    // Escape behaves as "&Zurück".
    zurueck();
}

void TcrmFormMain::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Geschlossen = false;
    if (!ErsteAnzeige)
        return;
    if (!Initialisiert)
        InitCRM();
    ListenBereit = true;
    ShowPage(aktiveSeite());
    ErsteAnzeige = false;
    if (MitEMailOeffnen)
        SeiteWechseln(EMail);
}

void TcrmFormMain::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() != QEvent::ActivationChange)
        return;
    IstAktiv = isActiveWindow();
    overviewMarkUebernehmen();
    if (IstAktiv && crmVars().UeberblickNeuLaden) {
        AktiveListeAktualisieren();
        crmVars().UeberblickNeuLaden = false;
    }
}

void TcrmFormMain::keyPressEvent(QKeyEvent* e)
{
    const bool suchTaste = (e->key() == Qt::Key_F && e->modifiers() == Qt::ControlModifier)
        || (e->key() == Qt::Key_F4 && !(e->modifiers() & Qt::AltModifier));
    if (suchTaste && aktiveSeite() != Termine) {
        m_suche->setFocus();
        m_suche->selectAll();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TcrmFormMain::closeEvent(QCloseEvent* e)
{
    // Beside the main program the window only hides; the main window releases it at the end.
    if (!m_nurCrm && isVisible()) {
        hide();
        e->ignore();
        return;
    }
    schliessenAusfuehren();
    e->accept();
    if (m_nurCrm)
        done(QDialog::Accepted); // ends the modal run of the CRM-only member
}

void TcrmFormMain::schliessenAusfuehren()
{
    for (QTimer* t : {m_timerErinnerung, m_timerBlinken, m_timerRefresh, m_timerEMailHolen, m_timerEMailHolenStart})
        t->stop();
    // A running reminder query is stopped and a list refresh ends before the window goes.
    erinnerungBeenden();
    if (ListeAktualisieren) {
        Sanduhr sanduhr;
        while (ListeAktualisieren)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    TVarsMessages::SaveFormPos(QStringLiteral("TcrmFormMain"), this);
    // The company filter list shared by the overview, cases and tasks pages.
    if (m_ueberblick) {
        IniFile ini(iniDatei());
        ini.eraseSection(QStringLiteral("BETEILIGTEFIRMEN"));
        for (const CrmVars::FirmaFilter& f : crmVars().FirmenFilter)
            if (f.knr != -1)
                ini.writeString(QStringLiteral("BETEILIGTEFIRMEN"), QString::number(f.knr), f.name);
    }
    TcrmVorgangAuswahlForm::freigeben();
    Geschlossen = true;
}

void TcrmFormMain::einstellungenSpeichern()
{
    IniFile ini(iniDatei());
    ini.writeInteger(QStringLiteral("CRM"), QStringLiteral("iObjSort"), m_objSort);
    if (m_ueberblick)
        m_ueberblick->einstellungenSpeichern();
}

}
