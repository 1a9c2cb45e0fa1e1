/*
 * Turns the command IDs of menus, ribbon and status bar into actions. ausfuehren looks an ID up in
 * the catalogue, then in m_eigen, then in the registry; for catalogued commands befehl checks the
 * precondition, runs a window or routine and lets danach refresh the views. A dialog asks for a
 * follow-up through Vars->AktionsCode, which KontextAktion translates back into command IDs, so
 * control can pass through ausfuehren repeatedly. m_kette bounds that loop, and m_buchenAktiv
 * keeps a second booking command out while one runs.
 */
#include "shell/ui/MainCommands.h"
#include "core/AndereBenutzer.h"
#include "core/CommandRegistry.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TUpdate_DM.h"
#include "core/AppPaths.h"
#include "core/ui/TNetzIniDlg.h"
#include "core/ui/TSonstigesForm.h"
#include "shell/CommandCatalogue.h"
#include "shell/CurrentHouse.h"
#include "shell/FruehereVersionen.h"
#include "shell/ImportPruefungen.h"
#include "shell/ShellCommands.h"
#include "shell/ui/AbrechnungenPage.h"
#include "shell/ui/BuchAnsichtPage.h"
#include "shell/ui/MainLifecycle.h"
#include "shell/ui/MainMenus.h"
#include "shell/ui/MainStatusBar.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/TBghHilfeDlg.h"
#include "shell/ui/TImpPfadDlg.h"
#include "shell/ui/RibbonPages.h"
#include "shell/ui/TMain.h"

#include <QApplication>
#include <QCursor>
#include <QLoggingCategory>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolButton>

Q_LOGGING_CATEGORY(lcCommands, "domv.commands")

namespace domv {

namespace {
// Sets a flag for a scope and clears it however the scope ends.
class Flagge {
public:
    // A null pointer makes the object do nothing. That lets befehl declare it for every command
    // and hand over m_buchenAktiv just for the booking ones.
    explicit Flagge(bool* flag)
        : m_flag(flag)
    {
        if (m_flag)
            *m_flag = true;
    }
    ~Flagge()
    {
        if (m_flag)
            *m_flag = false;
    }
    // A copy would clear the flag when it is destroyed, while the original scope is still running.
    Flagge(const Flagge&) = delete;
    Flagge& operator=(const Flagge&) = delete;

private:
    bool* m_flag;
};

// Runs a routine when the scope ends.
template <class F>
class Danach {
public:
    explicit Danach(F f)
        : m_f(std::move(f))
    {
    }
    // Runs on an early return and on an exception alike. The routine itself must not throw,
    // because an exception leaving a destructor ends the program.
    ~Danach() { m_f(); }
    Danach(const Danach&) = delete;
    Danach& operator=(const Danach&) = delete;

private:
    F m_f;
};

// A chain of follow-up actions ends when a dialog closes without one; a window
// that keeps asking for the same action would otherwise never let it end.
constexpr int kMaxKette = 32;

CommandRegistry& registry() { return CommandRegistry::instance(); }
// Dereferences Main_DM, so the data module has to exist before a command that uses the database
// runs.
Database& db() { return Main_DM->mainDatabase; }

// "Noch kein Haus angelegt." when there is none.
bool hausDa()
{
    // The message is shown here, so callers simply return on false.
    if (Vars->AnzHaeuser > 0)
        return true;
    MsgDlg(kKeinHaus, MsgKind::Information);
    return false;
}

// A call on the current house and unit.
CommandCall aktuell(int modus)
{
    CommandCall call;
    // The meaning of modus depends on the window called: the payment planner and the appointment
    // list take it as a filter, the manual posting as its kind.
    call.modus = modus;
    call.onr = Vars->AktONR;
    call.enr = Vars->AktENR;
    return call;
}
}

// The entries and hooks below capture this and reach the status bar and menus through m_main when
// they are called. Those parts therefore have to exist by the first call, not yet here.
MainCommands::MainCommands(TMain& main)
    : QObject(&main)
    , m_main(main)
{
    registerOwn();
    // Windows of other subsystems hand a follow-up action or a list to the main window.
    registry().add(QStringLiteral("KontextAktion"), [this](CommandCall& call) { KontextAktion(call.sender); });
    // The master data's "Termine bearbeiten" runs the status bar's "Termine".
    registry().add(QStringLiteral("dxBarButtonTermineHeuteClick"), [this](CommandCall& call) {
        // ausfuehren has to find this ID in the catalogue or in m_eigen. If it were in neither,
        // the search would end at the registry, meet this entry again and go round without end.
        ausfuehren(QStringLiteral("dxBarButtonTermineHeuteClick"), call.caption, call.sender);
    });
    registry().add(QStringLiteral("ListeAnzeigen"), [this](CommandCall& call) {
        ListeAnzeigen(call.gruppe, call.typ, call.onr, call.knr, call.bankNr, call.caption);
    });
    // The settings dialog changes the country and switches telephony while it is open.
    HauptfensterDienste& d = hauptfensterDienste();
    d.landGeaendert = [this] {
        m_main.m_status->setGeldsymbol(Vars->Geldsymbol);
        m_main.m_menus->setUmgebung(Land, m_main.DatenbankLokal(), Vars->Geldsymbol);
    };
    d.statusTextSetzen = [this](const QString& text) { m_main.m_status->setStatusText(text); };
    d.mailKnopfSetzen = [this](const QString& hinweis, bool ungelesen) {
        // The button is looked up by its object name at every call; when there is none, the call
        // has no effect.
        if (auto* b = m_main.findChild<QToolButton*>(QStringLiteral("dxBarButtonEMail"))) {
            b->setToolTip(hinweis);
            b->setIcon(QIcon::fromTheme(ungelesen ? QStringLiteral("mail-unread") : QStringLiteral("mail-message-new")));
        }
    };
    d.erinnerungKnopfSetzen = [this](bool sichtbar, const QString& hinweis, bool zweitesBild) {
        // One command can have several elements of different kinds. The casts pick out those that
        // can be hidden and, among them, the buttons that can carry a tooltip and icon.
        for (QObject* o : m_main.befehlsElemente(QStringLiteral("dxBarButtonErinnerungenClick"))) {
            if (auto* w = qobject_cast<QWidget*>(o))
                w->setVisible(sichtbar);
            if (auto* b = qobject_cast<QToolButton*>(o)) {
                b->setToolTip(hinweis);
                b->setIcon(QIcon::fromTheme(zweitesBild ? QStringLiteral("appointment-missed") : QStringLiteral("appointment-soon")));
            }
        }
    };
    d.verpassteAnrufeZeigen = [this](bool sichtbar) {
        for (QObject* o : m_main.befehlsElemente(QStringLiteral("btnLastCallMainClick")))
            if (auto* w = qobject_cast<QWidget*>(o))
                w->setVisible(sichtbar);
    };
}

MainCommands::~MainCommands()
{
    registry().remove(QStringLiteral("KontextAktion"));
    registry().remove(QStringLiteral("ListeAnzeigen"));
    registry().remove(QStringLiteral("dxBarButtonTermineHeuteClick"));
    for (const char* id : {"cxButtonHDBewClick", "cxButtonHDClick"})
        registry().remove(QString::fromLatin1(id));
    for (const char* id : {"DatenimportausfrherenVersionen1Click", "SammlerprfennachImportausDomvira61Click",
                           "BuchhaltungprfennachImportausDomvira61Click"})
        registry().remove(QString::fromLatin1(id));
    // These hooks hold a pointer to this object. Emptied, they can no longer reach into it after
    // it is destroyed.
    hauptfensterDienste().landGeaendert = {};
    hauptfensterDienste().verpassteAnrufeZeigen = {};
    hauptfensterDienste().erinnerungKnopfSetzen = {};
    hauptfensterDienste().mailKnopfSetzen = {};
    hauptfensterDienste().statusTextSetzen = {};
}

// ============================================================================
// The common pattern

void MainCommands::ausfuehren(const QString& id, const QString& caption, const QString& sender)
{
    // The order of the lookups matters. A catalogued command gets its precondition and aftercare
    // through befehl; a routine found just in m_eigen is called directly and gets neither, and its
    // return value is dropped.
    const Befehl* b = CommandCatalogue::befehl(id);
    if (b) {
        registry().runGuarded(id, caption, [&] { befehl(*b, caption, sender); });
        return;
    }
    // Commands outside the catalogue (the steps of the settlements page): a routine
    // of the main window, else the window a subsystem registered.
    if (const auto it = m_eigen.constFind(id); it != m_eigen.constEnd()) {
        // The routine's signature requires a Befehl. This one has an empty ID, so a routine run
        // this way cannot find its window through it and has to name the window itself.
        static const Befehl ohne{"", Ablauf::Eigen};
        // Copied before the call: a change to m_eigen while the routine runs could invalidate the
        // iterator, but not this copy.
        const Eigen routine = *it;
        registry().runGuarded(id, caption, [&] {
            CommandCall call;
            call.id = id;
            call.caption = caption;
            call.sender = sender;
            routine(ohne, call);
        });
        return;
    }
    CommandCall call;
    call.sender = sender;
    // Without Vars the call goes out with house 0 and unit 0 instead of failing here.
    call.onr = Vars ? Vars->AktONR : 0;
    call.enr = Vars ? Vars->AktENR : 0;
    registry().run(id, caption, call);
}

bool MainCommands::vorbedingung(const Befehl& b) const
{
    switch (b.vor) {
    case Vorbedingung::Keine:
        return true;
    case Vorbedingung::HausStill:
        // Refuses without a message, unlike Haus and Wohnung, which go through hausDa.
        return Vars->AnzHaeuser > 0;
    case Vorbedingung::Haus:
    case Vorbedingung::Wohnung:
        // A unit presupposes a house, so the missing house is reported first and just one message
        // appears.
        if (!hausDa())
            return false;
        if (b.vor == Vorbedingung::Wohnung && Vars->AnzWohnungen < 1) {
            MsgDlg(kKeineWohnung, MsgKind::Information);
            return false;
        }
        return true;
    }
    return true;
}

void MainCommands::befehl(const Befehl& b, const QString& caption, const QString& sender)
{
    // schritte is a set of flags; a command can combine several steps, tested one by one here and
    // in danach.
    const bool buchen = b.schritte & Schritt::BuchenAktiv;
    // A booking dialog or the banking window runs from the main window already.
    if (buchen && m_buchenAktiv)
        return;
    if (!vorbedingung(b))
        return;
    // Stays set until befehl returns, so it also covers danach and a follow-up action started from
    // there. It comes after the checks above, because a refused command must not clear the flag of
    // the one still running.
    Flagge aktiv(buchen ? &m_buchenAktiv : nullptr);
    if (b.schritte & VZArten)
        Vars->LoadVZArten(Vars->AktONR, db());

    CommandCall call;
    // This is the window ID the catalogue gives for the command, which can differ from b.id.
    call.id = CommandCatalogue::fenster(b);
    call.caption = caption;
    call.sender = sender;
    call.modus = b.modus;
    call.onr = Vars->AktONR;
    call.enr = Vars->AktENR;
    // True just while KontextAktion runs. It tells the window that the account in
    // Vars->GewaehltKNR was handed over on purpose.
    call.kontoGewaehlt = m_aktionsKontoGesetzt;

    // Decides whether danach runs. The cases that return at once do without it; ListeAnzeigen, for
    // example, reloads the booking view itself.
    bool lief = false;
    switch (b.ablauf) {
    case Ablauf::Fenster:
        lief = fenster(b, call);
        break;
    case Ablauf::Liste: {
        const ListenAufruf l = CommandCatalogue::listenAufruf(b, m_aktionsKontoGesetzt, Vars->GewaehltKNR, Vars->AktONR);
        ListeAnzeigen(l.gruppe, l.typ, l.onr, l.knr, l.bankNr, caption);
        return;
    }
    case Ablauf::Lastschriften:
        LastschriftlisteZeigen(b.modus, caption);
        return;
    case Ablauf::Ueberweisungen:
        UeberweisungslisteZeigen(b.modus, caption);
        return;
    case Ablauf::Zahlungsplaner:
        lief = ZahlungsplanerZeigen(b.modus, caption);
        break;
    case Ablauf::Hilfe:
        showHelp(b.modus);
        return;
    case Ablauf::Eigen: {
        // A catalogue entry with Ablauf::Eigen needs a routine registered by own under exactly the
        // same ID. A missing one shows up as this log line and nothing else.
        const auto it = m_eigen.constFind(QString::fromLatin1(b.id));
        if (it == m_eigen.constEnd()) {
            qCWarning(lcCommands) << "no routine for" << b.id;
            return;
        }
        lief = (*it)(b, call);
        break;
    }
    }
    if (lief)
        danach(b, sender);
}

// call goes in by reference because the window's answers come back in it, such as ergebnis,
// geaendert and buchungNr. The return value tells whether the window ran, not what the user chose.
bool MainCommands::fenster(const Befehl& b, CommandCall& call)
{
    return registry().run(CommandCatalogue::fenster(b), call.caption, call);
}

void MainCommands::danach(const Befehl& b, const QString& sender)
{
    // The order counts. The current house is settled first, so the booking view and the lists page
    // reload for one that still exists. The follow-up action comes last, as it can make another
    // house current and open further windows.
    if (b.schritte & AktObjekt)
        aktObjektNachFenster();
    if (b.schritte & Buchungen)
        m_main.reloadBookingView();
    if (b.schritte & Listenseite)
        m_main.refreshListsPage();
    if (b.schritte & Folgeaktion)
        folgeaktion(sender);
}

void MainCommands::folgeaktion(const QString& sender)
{
    // House and unit are read and reset at once, so they cannot apply to a later action.
    // AktionsCode stays as it is, because KontextAktion reads it again.
    const int code = Vars->AktionsCode;
    const int onr = Vars->AktionsONR;
    const int enr = Vars->AktionsENR;
    Vars->AktionsONR = -1;
    Vars->AktionsENR = -1;
    // Both -1 and 0 mean that the dialog asked for nothing.
    if (code == -1 || code == 0)
        return;
    // m_kette counts the follow-up actions nested in one another. With 31 running another one
    // still starts; with 32 it is logged and dropped.
    if (m_kette >= kMaxKette) {
        qCWarning(lcCommands) << "follow-up action" << code << "not run: the chain of actions does not end";
        return;
    }
    ++m_kette;
    // The count falls again as the levels unwind, also after an exception. A later, separate
    // command thus starts from 0.
    Danach ende([this] { --m_kette; });
    // The house and unit the dialog worked on become current first.
    if (onr > 0)
        m_main.AktObjektSetzen(onr, std::max(0, enr), false);
    KontextAktion(sender);
}

void MainCommands::aktObjektNachFenster()
{
    // The window may have created, copied or deleted the house or unit; a deleted
    // one gives way to its neighbour.
    m_main.HaeuserZaehlen();
    int onr = Vars->AktONR;
    if (Vars->AnzHaeuser > 0
        && db().scalar(QStringLiteral("select count(*) from OBJEKTE where ONR=:ONR"), {{QStringLiteral("ONR"), onr}}).toInt() == 0) {
        // The neighbour is looked for just when the house has no row left. A negative answer
        // becomes 0.
        onr = std::max(0, m_main.NachbarNummer(onr, true));
        Vars->AktONR = onr;
    }
    int enr = Vars->AktENR;
    // A unit number counts only within its house, hence the query on both. After a change of house
    // the old number is tested against the new house: unit 4 stays current if that house has a
    // unit 4 as well.
    if (enr > 0
        && db().scalar(QStringLiteral("select count(*) from WOHNUNG where ONR=:ONR and ENR=:ENR"),
                       {{QStringLiteral("ONR"), onr}, {QStringLiteral("ENR"), enr}})
                   .toInt()
            == 0)
        enr = std::max(0, m_main.NachbarNummer(enr, false));
    m_main.AktObjektSetzen(onr, enr, true);
}

// ============================================================================
// The action dispatcher

void MainCommands::KontextAktion(const QString& sender)
{
    // While this is set, befehl and ManuelleSollstellung treat GewaehltKNR as the account to work
    // on.
    m_aktionsKontoGesetzt = true;
    // Account and flag are reset on every way out. Otherwise the next command chosen from a menu
    // would still work on the account of this action.
    Danach ende([this] {
        Vars->GewaehltKNR = 0;
        m_aktionsKontoGesetzt = false;
    });
    const int code = Vars->AktionsCode;
    const int knr = Vars->GewaehltKNR;
    // For these two codes an account that belongs to a former person leads to that person's
    // record. With a current person's account they take the general way below.
    if ((code == 14 || code == 15) && CommandCatalogue::fruehererPerson(knr)) {
        fruehererPerson(knr, sender);
        return;
    }
    // One code can stand for several commands, which run in the order of the list. An empty list
    // does nothing.
    for (const QString& id : CommandCatalogue::kontextAktion(code))
        ausfuehren(id, CommandCatalogue::caption(id), sender);
}

void MainCommands::fruehererPerson(int knr, const QString& sender)
{
    // The query is shared, so its statement is only borrowed. It has to be read before the new one
    // is set, and the guard puts it back after the window has closed.
    Dataset& q = Main_DM->AltPIBQuery;
    const QString vorher = q.selectSql();
    Danach zurueck([&q, vorher] {
        q.close();
        q.clearParams();
        q.setSelectSql(vorher);
    });
    // Account numbers below 200000 belong to tenants, the others to owners, matching the bases
    // used in ManuelleSollstellung: 100300 selects from bewohner with modus 1, 200300 from
    // eigentuemer and eigadr with modus 0.
    const bool mieter = knr < 200000;
    q.close();
    q.clearParams();
    // Both statements deliver the same column names, such as HName, Vorname, Beginn and Ende, so
    // the window can read either kind of person alike.
    q.setSelectSql(mieter ? QStringLiteral("select BName as HName, BVName as Vorname, VBEGINN as Beginn, VENDE as Ende, ENR, KNR, ONR "
                                           "from bewohner where ONR=:ONR and KNR=:KNR")
                          : QStringLiteral("select EName as HName, EVName as Vorname, EZBEGINN as Beginn, EZENDE as Ende, ENR, KNR, ONR "
                                           "from eigentuemer, eigadr where ONR=:ONR and KNR=:KNR and eigentuemer.eignr = eigadr.eignr"));
    // The parameters are set after the statement that names them and before open, which runs it
    // with these values.
    q.setParam(QStringLiteral("ONR"), Vars->AktONR);
    q.setParam(QStringLiteral("KNR"), knr);
    q.open();
    CommandCall call;
    call.sender = sender;
    call.onr = Vars->AktONR;
    call.knr = knr;
    call.modus = mieter ? 1 : 0;
    registry().run(QStringLiteral("TAltPListDlg.PersonBearbeiten"), QStringLiteral("Stammdaten"), call);
}

// ============================================================================
// Shared command routines

void MainCommands::ListeAnzeigen(int gruppe, int typ, int onr, int knr, int bankNr, const QString& caption)
{
    if (!hausDa())
        return;
    CommandCall call;
    // Groups 3 and 4 are variants of group 0 and are passed on as a flag: 4 becomes gruppe 0 with
    // opNachKonten set, while 2 stays 2 with both flags false.
    call.opEinesKontos = gruppe == 3;
    call.opNachKonten = gruppe == 4;
    call.gruppe = (gruppe == 3 || gruppe == 4) ? 0 : gruppe;
    call.typ = typ;
    call.onr = onr;
    // The unit is not a parameter, so even a list asked for another house carries the current
    // unit.
    call.enr = Vars->AktENR;
    call.knr = knr;
    call.bankNr = bankNr;
    m_main.m_pages->setZeitraumBereit(true);
    if (registry().run(QStringLiteral("TListenForm"), caption.isEmpty() ? QStringLiteral("Listen") : caption, call))
        m_main.reloadBookingView();
}

void MainCommands::LastschriftlisteZeigen(int modus, const QString& caption)
{
    if (!hausDa())
        return;
    CommandCall call = aktuell(modus);
    m_main.m_status->setStatusText(QStringLiteral("Lastschriftenliste wird generiert. Bitte einen Moment warten..."));
    // Clears the text however the window ends, so the status bar does not go on announcing a list
    // that is finished or failed.
    Danach weg([this] { m_main.m_status->setStatusText({}); });
    registry().run(QStringLiteral("TLastSchrDlg"), caption.isEmpty() ? QStringLiteral("Lastschriften") : caption, call);
}

void MainCommands::UeberweisungslisteZeigen(int modus, const QString& caption)
{
    if (!hausDa())
        return;
    CommandCall call = aktuell(modus);
    registry().run(QStringLiteral("TUListeDlg"), caption.isEmpty() ? QStringLiteral("Überweisungen") : caption, call);
}

void MainCommands::ManuelleSollstellung(int art, const QString& caption)
{
    if (!hausDa())
        return;
    if (Vars->AnzWohnungen < 1) {
        MsgDlg(kKeineWohnung, MsgKind::Information);
        return;
    }
    // The account set below packs the unit number into the hundreds: unit 12 gives 201200 where
    // AktObjektArt is 1 and 101200 otherwise.
    CommandCall call = aktuell(art);
    // The handed-over account, else the current unit's owner account in a pure
    // owners' association and its tenant account everywhere else.
    call.knr = m_aktionsKontoGesetzt ? Vars->GewaehltKNR : (AktObjektArt == 1 ? 200000 : 100000) + Vars->AktENR * 100;
    if (!registry().run(QStringLiteral("TManSollDlg"), caption.isEmpty() ? QStringLiteral("Manuelle Sollstellung") : caption, call))
        return;
    // -1 means there is no posting to show.
    if (call.buchungNr != -1)
        m_main.buchungZeigen(call.buchungNr);
    // The routines that call this method return false, so befehl skips danach. A follow-up the
    // dialog asked for has to be started here.
    folgeaktion({});
}

bool MainCommands::ZahlungsplanerZeigen(int filter, const QString& caption)
{
    // No check for a house here: the command's precondition has to cover it. In the answer the two
    // values are bits, so 3 refreshes both counters.
    CommandCall call = aktuell(filter);
    if (!registry().run(QStringLiteral("TTermListDlg"), caption.isEmpty() ? QStringLiteral("Zahlungsplaner") : caption, call))
        return false;
    // The planner answers which of the two counters its changes touched: 1 appointments, 2 payments.
    m_main.StatusZaehlerAktualisieren(call.ergebnis & 1, call.ergebnis & 2);
    return true;
}

void MainCommands::TerminlisteZeigen(int filter, const QString& caption)
{
    const QString c = caption.isEmpty() ? QStringLiteral("Termine") : caption;
    // With Outlook as the calendar the filter is dropped; that call receives just the caption.
    if (Vars->TermineOutlook) {
        registry().run(QStringLiteral("ShowOutlookCalendar"), c);
        return;
    }
    CommandCall call = aktuell(filter);
    registry().run(QStringLiteral("TTerminListeDlg"), c, call);
}

// ============================================================================
// Routines of the main window itself

void MainCommands::own(const char* id, Eigen routine)
{
    // A second registration under the same ID replaces the first.
    m_eigen.insert(QString::fromLatin1(id), std::move(routine));
}

void MainCommands::popup(const QString& menu, const QString& sender)
{
    QMenu* m = m_main.m_menus->menu(menu);
    if (!m)
        return;
    // The menu opens at the mouse pointer unless a visible button has the sender's name; then it
    // opens at that button's lower left corner. popup returns at once, without waiting for a
    // choice.
    QPoint wo = QCursor::pos();
    if (auto* b = m_main.findChild<QToolButton*>(sender); b && b->isVisible())
        wo = b->mapToGlobal(QPoint(0, b->height()));
    m->popup(wo);
}

void MainCommands::zaehlerstaendeAktualisieren()
{
    m_main.m_status->setStatusText(QStringLiteral("Aktualisiere Zählerstände..."));
    Danach weg([this] { m_main.m_status->setStatusText({}); });
    Main_DM->RepairKeys();
}

void MainCommands::verwalterWechseln()
{
    // Both values are saved because the login can change them before the user cancels it.
    const int verwNr = Vars->AktVerwNr;
    const int alle = Vars->AlleObjekte;
    if (!m_main.m_lifecycle->VerwalterAnmelden()) {
        // Cancelled: the administrator logged in before stays.
        Vars->AktVerwNr = verwNr;
        Vars->AlleObjekte = alle;
        return;
    }
    // The new administrator's data are loaded before the houses are counted, and the current house
    // is set last. Unit 0 keeps the previous unit from being carried over.
    m_main.VerwalterDatenLaden(Vars->AktVerwNr);
    m_main.HaeuserZaehlen();
    m_main.AktObjektSetzen(Vars->AktONR, 0, true);
}

// Fills m_eigen and adds some registry entries. A routine may adjust the prepared call before it
// passes it to fenster. Its result tells befehl whether to run danach: true brings the refreshes
// and the follow-up action, false leaves them out.
void MainCommands::registerOwn()
{
    // Wraps a routine without parameters. The result is false in every case, so none of the
    // catalogue's steps run after it.
    auto ohneFenster = [](auto f) {
        return [f](const Befehl&, CommandCall&) {
            f();
            return false;
        };
    };

    // The catalogue runs these as window commands: they are registered under their IDs.
    registry().add(QStringLiteral("DatenimportausfrherenVersionen1Click"), [this] { datenimportAusFrueherenVersionen(); });
    // Checks after an import from version 6: each faulty collective is shown for adjusting.
    registry().add(QStringLiteral("SammlerprfennachImportausDomvira61Click"), [] {
        Database& db = Main_DM->mainDatabase;
        const auto sammler = ImportPruefungen::fehlerhafteSammler(db);
        int angepasst = 0;
        for (const auto& s : sammler) {
            // The open items are reset before the window shows the collective. Without DM_2 the
            // number 0 is passed.
            ImportPruefungen::offenePostenZuruecksetzen(db, s.lbnr, DM_2 ? DM_2->GetSammlerOPNR(s.lbnr) : 0);
            MsgDlg(ImportPruefungen::sammlerHinweis(s.lbnr), MsgKind::Information);
            QVariantMap f{{QStringLiteral("LBNR"), s.lbnr}, {QStringLiteral("OPNR"), -1}, {QStringLiteral("Modus"), QStringLiteral("anpassen")}};
            // The window writes its count of adjustments into f, which is why f is a variable. If
            // it does not open, the loop ends, and the closing message still gives all collectives
            // found with the adjustments made so far: 2 and 1 add up to 3.
            if (!WindowRegistry::instance().open(QStringLiteral("TSLEVZeigForm"), f, QStringLiteral("Sammler prüfen")))
                break;
            angepasst += f.value(QStringLiteral("Anpassungen")).toInt();
        }
        MsgDlg(ImportPruefungen::sammlerErgebnis(sammler.size(), angepasst), MsgKind::Information);
    });
    // Rewrites account settings of all houses: asked first, alone on the database, one unit of work.
    registry().add(QStringLiteral("BuchhaltungprfennachImportausDomvira61Click"), [] {
        if (MsgDlg(ImportPruefungen::buchhaltungFrage(), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
            return;
        if (const int andere = AndereBenutzer::zaehlen(Main_DM->mainDatabase); andere > 0) {
            MsgDlg(ImportPruefungen::andereBenutzerText(andere), MsgKind::Information);
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        int n = 0;
        // Override cursors are stacked, so this one has to be taken off on the failure path too
        // before the exception travels on. On success it goes before the message, which then
        // appears with the normal pointer.
        try {
            n = ImportPruefungen::buchhaltungPruefen(Main_DM->mainDatabase);
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
        MsgDlg(ImportPruefungen::buchhaltungErgebnis(n), MsgKind::Information);
    });
    // An entry of the application menu's recent documents: the word processor for
    // the current unit with that document (its index in the mode).
    own("ApplicationMenuExtraPaneItemClick", [](const Befehl&, CommandCall& c) {
        const QString prefix = QStringLiteral("ApplicationMenuExtraPaneItem");
        CommandCall call = c;
        call.id = QStringLiteral("Textverarbeitung1Click");
        // The index is what follows the prefix: "ApplicationMenuExtraPaneItem3" gives 3. Any other
        // sender gives -1, and a tail that is no number gives 0.
        call.modus = c.sender.startsWith(prefix) ? c.sender.mid(prefix.size()).toInt() : -1;
        call.onr = Vars->AktONR;
        call.enr = Vars->AktENR;
        return registry().run(call.id, QStringLiteral("Textverarbeitung"), call);
    });
    own("dxBarButtonWeitereFunktionenClick", [this](const Befehl&, CommandCall& c) {
        popup(QStringLiteral("dxRibbonPopupMenuHaus"), c.sender);
        return false;
    });
    own("dxBarLargeButtonKontenClick", [this](const Befehl&, CommandCall& c) {
        popup(QStringLiteral("dxRibbonPopupMenuKonten"), c.sender);
        return false;
    });

    // Meter names edit the current house's row.
    own("Zhlernamen1Click", [this](const Befehl& b, CommandCall& call) {
        Dataset& ds = Main_DM->ObjekteIBDataset;
        // Covers every exit below: an edit that was not posted is discarded and the shared dataset
        // closed. After post the dataset is no longer editing, so it is just closed.
        Danach zu([&ds] {
            if (ds.isEditing())
                ds.cancel();
            ds.close();
        });
        // Closed first, so that open reads the row for the new parameter rather than keeping that
        // of another house.
        ds.close();
        ds.setParam(QStringLiteral("IONR"), Vars->AktONR);
        ds.open();
        if (ds.isEmpty())
            return false;
        // The row is put into edit mode before the window opens, since the window works on this
        // dataset.
        ds.edit();
        if (!fenster(b, call))
            return false;
        // post comes before the commit: until then the change exists only in the dataset and the
        // commit would not include it.
        if (call.ergebnis) {
            if (ds.isEditing())
                ds.post();
            db().commitRetaining();
        }
        return true;
    });

    own("Termine1Click", ohneFenster([this] {
        // From the menu: all houses, no period filter.
        if (Vars->TermineOutlook) {
            registry().run(QStringLiteral("ShowOutlookCalendar"), QStringLiteral("Termine"));
            return;
        }
        CommandCall call;
        call.onr = -1;
        registry().run(QStringLiteral("TTerminListeDlg"), QStringLiteral("Termine"), call);
    }));

    own("dxBarButtonSEVClick", [this](const Befehl& b, CommandCall& call) {
        // The tables are created just when they are missing. If that fails, the window does not
        // open.
        if (!Main_DM->TableExists(QStringLiteral("SEVERTRAG")) && !Main_DM->CreateSEVTables(false))
            return false;
        return fenster(b, call);
    });

    own("btnServiceNeuClick", ohneFenster([this] {
        IniFile ini(TVars::DomvIniFileName());
        serviceDateiZuruecksetzen(db(), ini);
        MsgDlg(neustartText(ProgrammTitel), MsgKind::Information);
        m_main.m_lifecycle->FuerNeustartBeenden();
    }));

    own("KontenClick", [this](const Befehl& b, CommandCall& call) {
        // Clears a code left by an earlier action; otherwise folgeaktion would run it again after
        // this window, although nobody asked for it.
        Vars->AktionsCode = 0;
        call.modus = AktObjektArt;
        if (!fenster(b, call))
            return false;
        // The counters are repaired only after a reported change.
        if (call.geaendert)
            zaehlerstaendeAktualisieren();
        return true;
    });

    own("Rcklagenkonten1Click", [this](const Befehl& b, CommandCall& call) {
        // AktObjektArt 0 is a rental house; ManuelleSollstellung uses 1 for a pure owners'
        // association.
        if (AktObjektArt == 0) {
            MsgDlg(QStringLiteral("Das aktuelle Haus ist ein Mietshaus. Es werden keine Rücklagekonten benötigt."), MsgKind::Information);
            return false;
        }
        return fenster(b, call);
    });

    own("Gesamtanteileaddieren1Click", ohneFenster([] {
        {
            // The inner block ends before the message, so the wait cursor is gone while the
            // message is open.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            Danach cursor([] { QApplication::restoreOverrideCursor(); });
            Main_DM->RepairKeys();
        }
        MsgDlg(hausanteileText(Vars->AktONR), MsgKind::Information);
    }));

    own("Jahresabschlu1Click", [this](const Befehl& b, CommandCall& call) {
        if (TaskMsgDlg(QStringLiteral("Buchungsabschluß durchführen?"), buchungsabschlussText(), TaskYes | TaskNo, MsgKind::Confirmation) != mrYes)
            return false;
        return fenster(b, call);
    });

    // Builds the routine for both commands, with mieter fixed at registration. fruehereVerweigert
    // answers with the reason for a refusal, or with an empty text when the window may open.
    auto fruehere = [this](bool mieter) {
        return [this, mieter](const Befehl& b, CommandCall& call) {
            const QString nein = fruehereVerweigert(mieter, Vars->AktONR, AktObjektArt);
            if (!nein.isEmpty()) {
                MsgDlg(nein, MsgKind::Information);
                return false;
            }
            return fenster(b, call);
        };
    };
    own("AlterBewohner1Click", fruehere(true));
    own("AlterEigentmer1Click", fruehere(false));

    own("VerwalterClick", [this](const Befehl& b, CommandCall& call) {
        Dataset& ds = Main_DM->VerwalterIBDataSet;
        const QString vorher = ds.selectSql();
        {
            // The scope ends before the answer is handled. A change of administrator or a reload
            // below therefore finds the dataset closed and with its original statement again; the
            // early return restores it too.
            Danach zu([&ds, vorher] {
                ds.close();
                ds.setSelectSql(vorher);
            });
            ds.close();
            ds.setSelectSql(QStringLiteral("select * from verwalter"));
            ds.open();
            if (!fenster(b, call))
                return false;
        }
        // ergebnis carries a dialog result here. mrYes asks for a login as another administrator;
        // mrOk refreshes the main window if something changed and the CRM is not active.
        switch (call.ergebnis) {
        case mrNo:
            // The list asks to end the program.
            m_main.close();
            break;
        case mrYes:
            verwalterWechseln();
            break;
        case mrOk:
            if (!m_main.CRMAktiv() && call.geaendert) {
                m_main.AktObjektSetzen(Vars->AktONR, Vars->AktENR, true);
                m_main.HaeuserZaehlen();
            }
            break;
        default:
            break;
        }
        return true;
    });
    own("dxBarButtonVerwalterLoginClick", ohneFenster([this] {
        if (m_main.CRMAktiv()) {
            MsgDlg(QStringLiteral("Bitte starten Sie Domvira neu um den Verwalter zu wechseln!"), MsgKind::Information);
            return;
        }
        if (!KlassischeMenues)
            m_main.m_menus->ribbon()->setCurrentIndex(RibbonPages::SeiteVerwaltung);
        verwalterWechseln();
    }));

    own("Voreinstellungen2Click", [this](const Befehl& b, CommandCall& call) {
        if (!fenster(b, call))
            return false;
        // The settings dialog answers 1 when it saved; a changed layout it reports as a change.
        if (call.ergebnis) {
            m_main.m_status->setGeldsymbol(Vars->Geldsymbol);
            // The country and its currency may have changed.
            m_main.m_menus->setUmgebung(Land, m_main.DatenbankLokal(), Vars->Geldsymbol);
        }
        if (call.geaendert)
            m_main.OberflaecheUmschalten();
        return true;
    });

    // The booking dialog: the entry page (0) or, from the quick-access bar, without
    // reopening itself for a changed posting (1).
    own("BEinAusClick", [this](const Befehl& b, CommandCall& call) {
        // The dialog can change the period in DatumVon and DatumBis. The quick variant puts the
        // previous one back, whether or not the window ran.
        const bool schnell = b.modus == 1;
        const QDate von = Vars->DatumVon;
        const QDate bis = Vars->DatumBis;
        Vars->AktionsCode = 0;
        const bool lief = fenster(b, call);
        if (schnell) {
            Vars->DatumVon = von;
            Vars->DatumBis = bis;
        }
        m_main.buchAnsichtKnoepfeAbgleichen();
        return lief;
    });
    // Copies the routine registered just above, so this has to stay below it: value() for an ID
    // not yet inserted returns an empty function. The two commands differ through the modus of
    // their catalogue entries.
    own("dxBarButtonQuickBuchenClick", m_eigen.value(QStringLiteral("BEinAusClick")));
    own("ASollstBuchenClick", [this](const Befehl& b, CommandCall& call) {
        Vars->AktionsCode = 0;
        // Loads the booking view when its query is closed, so that it is open before the window
        // starts. Without DM_2 this is skipped.
        if (DM_2 && !DM_2->AktBuchIBQuery.isOpen())
            m_main.BuchungsansichtLaden(1);
        return fenster(b, call);
    });
    own("dxBarButtonQuickSollstellungenBuchenClick", m_eigen.value(QStringLiteral("ASollstBuchenClick")));
    own("NormaleVorauszahlung1Click", [this](const Befehl& b, CommandCall& call) {
        ManuelleSollstellung(b.modus, call.caption);
        return false;
    });
    own("GuthabenNachzahlung1Click", m_eigen.value(QStringLiteral("NormaleVorauszahlung1Click")));
    own("BankingModul1Click", [this](const Befehl& b, CommandCall& call) {
        // The banking window may change the current house; the management kind stays.
        const int art = AktObjektArt;
        Danach zurueck([art] { AktObjektArt = art; });
        return fenster(b, call);
    });

    // A lists page that cannot print yet says so instead of doing nothing.
    own("dxBarLargeButtonListenDruckenClick", ohneFenster([this] {
        if (!m_main.m_pages->callListsPage("PrintList"))
            MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken")), MsgKind::Information);
    }));
    own("Kennwortndern1Click", ohneFenster([this] { m_main.m_lifecycle->changeAdminPassword(); }));
    own("Netzwerk1Click", ohneFenster([this] {
        TNetzIniDlg dlg(*Main_DM, m_main.ServerVerbindungsDatei(), DatabaseSettings::load(), &m_main);
        // mrNo is the dialog's request to end the program, as with the administrator list.
        if (dlg.ExecuteSettings() == mrNo)
            m_main.close();
    }));
    own("DAtenimportindieEigentmerliste1Click", [this](const Befehl& b, CommandCall& call) {
        // Into the owner list from its own menu entry, into the contact list otherwise.
        call.modus = call.sender == QLatin1String("DAtenimportindieEigentmerliste1") ? 1 : 0;
        return fenster(b, call);
    });
    own("USTAssistentfr20071Click", [this](const Befehl& b, CommandCall& call) {
        // andere counts the other users, so the text gets one more to include this one: 2 others
        // are reported as 3.
        if (const int andere = AndereBenutzer::zaehlen(Main_DM->mainDatabase); andere > 0) {
            MsgDlg(ustAssistentVerweigertText(andere + 1), MsgKind::Warning);
            return false;
        }
        return fenster(b, call);
    });
    own("dxBarButtonDatensicherungClick", ohneFenster([this] {
        // With the ribbon this just brings a page forward; with the classic menus it runs the
        // backup command itself.
        if (!KlassischeMenues)
            m_main.m_menus->ribbon()->setCurrentIndex(RibbonPages::SeiteSonstiges);
        else
            ausfuehren(QStringLiteral("Datensicherung1Click"), QStringLiteral("Datensicherung"));
    }));
    own("dxBarButtonPortalRegClick", [this](const Befehl& b, CommandCall& call) {
        // The upload program answers 1 when it started; at the first publication
        // it checks the access data itself and the program ends meanwhile.
        if (!fenster(b, call))
            return false;
        if (call.ergebnis == 1 && PortalKennung.isEmpty())
            m_main.m_lifecycle->FuerNeustartBeenden();
        return true;
    });
    own("Druckereinrichten1Click", ohneFenster([this] {
        QPrinter drucker;
        QPrintDialog dlg(&drucker, &m_main);
        dlg.setWindowTitle(QStringLiteral("Drucker einrichten"));
        dlg.exec();
    }));
    own("Beenden1Click", ohneFenster([this] { m_main.close(); }));
    own("Info1Click", [this](const Befehl& b, CommandCall& call) {
        // The help tab shows the same page already.
        if (!KlassischeMenues && m_main.m_menus->ribbon()->currentIndex() == RibbonPages::SeiteHilfe)
            return false;
        return fenster(b, call);
    });

    // "Termine" and "E-Mail" of the status bar.
    own("dxBarButtonTermineHeuteClick", [this](const Befehl&, CommandCall& call) {
        // Both buttons share this routine and are told apart by the sender. Without the CRM either
        // one leads to today's appointments.
        const bool email = call.sender == QLatin1String("dxBarButtonEMail");
        if (!m_main.CRMAktiv()) {
            TerminlisteZeigen(9, QStringLiteral("Termine heute zeigen"));
            return false;
        }
        if (Vars->MitarbeiterZugriff == 0) {
            MsgDlg(QStringLiteral("Der angemeldete Mitarbeiter \"%1\" hat keine Zugriffsrechte für das CRM-Modul (s. Verwaltung-Verwalter-Mitarbeiter).")
                       .arg(MitarbeiterName),
                   MsgKind::Information);
            return false;
        }
        // A fresh call, so the current house and unit are not passed on. modus is 1 for the mail
        // button and 0 for the appointments.
        CommandCall crm;
        crm.sender = call.sender;
        crm.modus = email ? 1 : 0;
        registry().run(QStringLiteral("TcrmFormMain"), call.caption, crm);
        return false;
    });
    own("dxBarButtonChatClick", ohneFenster([this] {
        if (!Vars->ChatAktiv)
            return;
        // The chat window answers with the number of staff members in its list and
        // shows itself when there is one.
        CommandCall call;
        if (registry().run(QStringLiteral("TcrmChatForm"), QStringLiteral("Chat"), call) && call.ergebnis == 0)
            MsgDlg(QStringLiteral("Bitte zuerst Mitarbeiter in Domvira anlegen (Verwaltung-Verwalter-Mitarbeiter)."), MsgKind::Custom);
    }));
    own("btnLastCallMainClick", [this](const Befehl& b, CommandCall& call) {
        // Bottom right of the screen when the main window is maximised, else of the window.
        QRect r = m_main.frameGeometry();
        if (m_main.isMaximized() && m_main.screen())
            r = m_main.screen()->availableGeometry();
        // bottomRight is the last pixel inside the rectangle: an area of 1920 by 1040 starting at
        // 0, 0 gives 1919, 1039.
        call.punkt = r.bottomRight();
        return fenster(b, call);
    });
    own("AnsichtMainSButtonClick", ohneFenster([this] {
        // The flag is switched before HauptansichtUmschalten, which takes no argument.
        m_main.m_buchAnsichtAn = !m_main.m_buchAnsichtAn;
        m_main.HauptansichtUmschalten();
    }));
    own("dxBarButtonStilBlauClick", ohneFenster([this] { m_main.chooseStyle(); }));
    own("AktNamenSuchenClick", ohneFenster([this] { m_main.AktNamenSuchenClick(); }));
    own("Kontakte1Click", [this](const Befehl& b, CommandCall& call) {
        // -1 replaces the current house number that befehl put into the call, so the contacts are
        // not tied to one house.
        call.onr = -1;
        call.modus = 0;
        return fenster(b, call);
    });
    own("dxBarButtonOberflaecheAltNeuClick", ohneFenster([this] { m_main.chooseLayout(); }));

    // Steps of the settlements page that the main window carries out itself.
    own("MietNeueVZButtonClick", ohneFenster([] {
        if (Vars->AnzHaeuser < 1) {
            TaskMsgDlg(kKeinHaus, QStringLiteral("Legen Sie zuerst ein neues Haus unter Register Verwaltung -> Gruppe Haus -> Schalter Neu an."),
                       TaskOK, MsgKind::Information);
            return;
        }
        // The registry entry has the same ID as this routine. run goes straight to the registry
        // and not through ausfuehren, so the routine does not call itself.
        registry().run(QStringLiteral("MietNeueVZButtonClick"), QStringLiteral("Liste der neuen Vorauszahlungen"));
    }));
    registerAbrechnungen();
}

}

namespace domv {

// The version to import and its database: the noted installations first (a 2010
// found there goes the 2009 path), then the folder dialog; -1 when none.
int MainCommands::FruehereVersionSuchen(QString& datei)
{
    const IniFile installation(AppPaths::installationIni());
    // The question and the folder dialog are passed in as functions, so the search needs no window
    // of its own. A cancelled dialog returns no value, and the path of the database comes back in
    // datei.
    return FruehereVersionen::suchen(
        installation,
        [](const QString& frage) { return MsgDlg(frage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes; },
        [this]() -> std::optional<FruehereVersionen::Fund> {
            TImpPfadDlg dlg(&m_main);
            if (dlg.exec() != QDialog::Accepted)
                return std::nullopt;
            return dlg.fund();
        },
        datei);
}

void MainCommands::datenimportAusFrueherenVersionen()
{
    if (!Update_DM || !Main_DM) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Daten einer älteren Version laden")), MsgKind::Information);
        return;
    }
    m_main.m_lifecycle->CRMSchliessen();
    if (!m_main.DatenbankLokal()) {
        MsgDlg(FruehereVersionen::netzArbeitsplatzText(), MsgKind::Information);
        return;
    }
    if (MsgDlg(FruehereVersionen::ersetztDatenFrage(), MsgKind::Warning, MsgButton::Yes | MsgButton::No | MsgButton::Help, 67) != mrYes)
        return;
    Vars->SicherungErfolgt = true;
    QString datei;
    const int version = FruehereVersionSuchen(datei);
    // Has to come before the comparisons below, where -1 would count as older than 6.
    if (version == -1)
        return;
    // The three tests leave versions 7 to 2010: 2009 passes, while 2012, 6 and 5 are each turned
    // away with a text of their own.
    if (version >= 2011) {
        MsgDlg(FruehereVersionen::neuereVersionText(version), MsgKind::Information);
        return;
    }
    if (version == 6) {
        MsgDlg(FruehereVersionen::version6Text(), MsgKind::Information);
        return;
    }
    if (version < 6) {
        MsgDlg(FruehereVersionen::aelterAls6Text(version), MsgKind::Information);
        return;
    }
    // Counted after the dialogs and right before the work starts, so users who joined while a
    // dialog was open are included.
    if (const int andere = AndereBenutzer::zaehlen(Main_DM->mainDatabase); andere > 0) {
        MsgDlg(FruehereVersionen::andereBenutzerText(andere), MsgKind::Information);
        return;
    }
    // The progress routine below processes events, which would let timers fire during the import.
    // The CRM timer therefore stays off until aufraeumen.
    hauptfensterDienste().crmTimer(false);
    // Status and progress on the import page of "Sonstiges"; with the classic
    // menus a hidden page of its own carries them.
    std::unique_ptr<TSonstigesForm> eigeneSeite;
    if (!SonstigesForm)
        eigeneSeite = std::make_unique<TSonstigesForm>(&m_main);
    // Taken from the global pointer in both cases, so the constructor of TSonstigesForm has to set
    // it.
    TSonstigesForm* seite = SonstigesForm;
    seite->ImportSeiteZeigen(true);
    seite->ImportStatus(QStringLiteral("Datenimport läuft. Abhängig von der Datenbankgröße und der PC-Leistung kann der Vorgang "
                                       "bis zu einigen Minuten dauern."));
    seite->ImportSchritt(version == 7 ? 160 : 60);
    // The import runs in the user interface's own thread, so the page is redrawn only when events
    // are processed here. Leaving out user input holds clicks and keys back, so no command can
    // start in the middle of the import.
    Update_DM->Fortschritt = [] {
        if (SonstigesForm)
            SonstigesForm->ImportSchritt();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Update_DM->AktVerwNr = Vars->AktVerwNr;
    bool ok = false;
    // Shared by the normal and the failure path and run once on either. It captures ok by
    // reference and so reports the result as it stands at the call. The status is written before
    // eigeneSeite is destroyed, and Fortschritt is emptied before that as well.
    auto aufraeumen = [&] {
        QApplication::restoreOverrideCursor();
        Update_DM->Fortschritt = {};
        if (SonstigesForm) {
            SonstigesForm->ImportStatus(ok ? QStringLiteral("Datenimport erfolgreich beendet.") : QStringLiteral("Datenimport nicht möglich."));
            SonstigesForm->ImportSeiteZeigen(false);
        }
        eigeneSeite.reset();
        hauptfensterDienste().crmTimer(true);
    };
    try {
        ok = Update_DM->ImportOldVersion(datei, version);
    } catch (...) {
        // ok is still false here, so the page reports the failure before the exception is passed
        // on.
        aufraeumen();
        throw;
    }
    aufraeumen();
    if (!ok) {
        // the current database is as it was; the program ends as after any import
        MsgDlg(QStringLiteral("Datenimport konnte nicht durchgeführt werden. ") + Update_DM->ImportFehler, MsgKind::Information);
        MsgDlg(QStringLiteral("Ein Neustart ist erforderlich. Domvira wird jetzt geschlossen."), MsgKind::Information);
        if (hauptfensterDienste().programmBeenden)
            hauptfensterDienste().programmBeenden(false);
        return;
    }
    if (version < 2010) {
        TBghHilfeDlg hilfe(&m_main);
        hilfe.exec();
    }
    // For version 7 the import determines the current administrator, and its number is taken over
    // here. For later versions the present one stays.
    if (version == 7)
        Vars->AktVerwNr = Update_DM->AktVerwNr;
    QString abschluss = version == 7 && Update_DM->AnzahlVerwalter > 1 ? FruehereVersionen::mehrereVerwalterText()
                                                                        : FruehereVersionen::erfolgText();
    // Warnings do not make the import a failure; they are added to the success message.
    if (!Update_DM->ImportWarnungen.isEmpty())
        abschluss += QStringLiteral("\r\rFolgende Prozeduren konnten nicht eingerichtet werden: ")
            + Update_DM->ImportWarnungen.join(QStringLiteral(", "));
    MsgDlg(abschluss, MsgKind::Information);
    // Stored before programmBeenden is called, because the program ends there.
    IniFile ini(UserDatenPfad + QStringLiteral("DOMV.INI"));
    ini.writeInteger(QStringLiteral("Voreinstellungen"), QStringLiteral("AKTVERWALTER"), Vars->AktVerwNr);
    ini.eraseSection(QStringLiteral("IMPORT"));
    if (hauptfensterDienste().programmBeenden)
        hauptfensterDienste().programmBeenden(true);
}

}
