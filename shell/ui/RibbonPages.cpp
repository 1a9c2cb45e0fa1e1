/*
 * Creates the form for the tab being opened, destroys the one being left and passes changes of the
 * ribbon's list and settlement controls on to the forms and the global state. Forms are made by
 * name through the page registry and called by method name, so this code needs none of their
 * types. Much of it guards against echoes: filling a combo box or setting a date raises the same
 * signals as the user does, and the flags AnsichtBereit, ListenEventsOn and m_zeitraumBereit tell
 * the handlers to ignore them. The places and the period list have to be set before the first page
 * is shown.
 */
#include "shell/ui/RibbonPages.h"
#include "core/DisplayFormat.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/ui/PageRegistry.h"
#include "shell/ui/PlaceholderPage.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/TMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QStackedWidget>

namespace domv {

namespace {
// The rows stand in the order of the enum Seite, which indexes them directly; a new tab needs the
// same position in both, and kTabCount raised.
const RibbonPages::Tab kTabs[RibbonPages::kTabCount] = {
    {"dxRibbon1TabVerwaltung", "Verwaltung", "F5", "TStammdatenForm", "go-home"},
    {"dxRibbonMainTabBuchhaltung", "Buchhaltung", "F6", "TBuchhaltungForm", "accessories-calculator"},
    {"dxRibbonMainTabListen", "Listen", "F7", "TListenForm", "x-office-spreadsheet"},
    {"dxRibbonMainTabAbrechnungen", "Abrechnungen", "F8", nullptr, "x-office-document"},
    {"dxRibbonMainTabSonstiges", "Sonstiges", "", "TSonstigesForm", "preferences-system"},
    {"dxRibbonMainTabHilfe", "Hilfe", "", "THilfeForm", "help-browser"},
};

QString L(const char* s) { return QString::fromUtf8(s); }

// The data module is tested first, so this can be asked before that object exists.
bool datenbankOffen() { return Main_DM && Main_DM->mainDatabase.isConnected(); }
}

// The index is not checked and has to lie between 0 and kTabCount - 1.
const RibbonPages::Tab& RibbonPages::tab(int seite)
{
    return kTabs[seite];
}

RibbonPages::RibbonPages(TMain& main)
    : QObject(&main)
    , m_main(main)
{
    setObjectName(QStringLiteral("RibbonPages"));
    // The controls start as children of the main window, so they exist whether or not their ribbon
    // tab has been built; RibbonGroup::addControl can take them over later.
    auto combo = [&main](const char* name, int width) {
        auto* c = new QComboBox(&main);
        c->setObjectName(L(name));
        c->setMinimumWidth(width);
        c->setMaximumWidth(width + 60);
        return c;
    };
    m_kontenklassen = combo("dxCBoxListenKontenklassen", 170);
    m_ansicht = combo("dxCBoxListenAnsicht", 170);
    m_kontoVon = combo("dxCBoxListenKontoVon", 170);
    m_kontoBis = combo("dxCBoxListenKontoBis", 170);
    m_banken = combo("dxCBoxListenBanken", 170);
    m_zeitraum = combo("ZeitCBox", 170);
    m_von = new QDateEdit(&main);
    m_von->setObjectName(QStringLiteral("cxBardtVon"));
    m_bis = new QDateEdit(&main);
    m_bis->setObjectName(QStringLiteral("cxBardtBis"));
    for (QDateEdit* d : {m_von, m_bis}) {
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        d->setDate(QDate::currentDate());
    }
    m_hausAuswahl = combo("dxBarCBoxListenHausAuswahl", 230);
    m_alleObjekte = new QCheckBox(QStringLiteral("Alle Objekte:"), &main);
    m_alleObjekte->setObjectName(QStringLiteral("cxBarCBoxListenAlleObjekte"));
    // Puts the box to the right of its text.
    m_alleObjekte->setLayoutDirection(Qt::RightToLeft);
    m_hausAbrechnung = combo("dxComboHausBoxAbr", 230);
    // Comes last, because it connects the controls made above; their initial dates raise no
    // handler.
    connectControls();
}

RibbonPages::~RibbonPages()
{
    // The pointers clear themselves when a page has already gone with its host, so nothing is
    // deleted twice.
    for (QPointer<QWidget>& p : m_pages)
        delete p;
}

void RibbonPages::setPlaces(QStackedWidget* notebook, QWidget* host, std::function<QWidget*()> wegGruppe)
{
    // Both pointers are used unchecked when a page is shown. The function may be empty or return
    // null; that is tested at the call.
    m_notebook = notebook;
    m_host = host;
    m_wegGruppe = std::move(wegGruppe);
}

void RibbonPages::connectRibbon(Ribbon* ribbon)
{
    connect(ribbon, &Ribbon::tabChanging, this, [this](int neu, int alt) {
        // Tab change: only once the start-up has marked the ribbon ready.
        if (!m_ribbonBereit || KlassischeMenues)
            return;
        m_datumEditAktiv = false;
        // An index outside the six tabs, such as -1, is passed on as KeineSeite (255).
        m_main.RegisterSeiteAnzeigen(neu < 0 || neu > 5 ? int(KeineSeite) : neu, alt);
    });
}

void RibbonPages::connectControls()
{
    connect(m_hausAbrechnung, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Index -1 comes from clearing the box and names no house.
        if (!m_main.AnsichtBereit() || i < 0)
            return;
        // The first three characters of an entry are the house number, so "007 ..." gives 7. It is
        // stored first, as the last call of this handler reads it from there.
        Vars->AktONR = m_hausAbrechnung->itemText(i).left(3).toInt();
        m_main.HausDatenLaden();
        m_main.AbrechnungenAnzeigen();
        Vars->LoadUmlageschluessel(Vars->AktONR, false, Main_DM->mainDatabase);
    });
    connect(m_hausAuswahl, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_main.AnsichtBereit() || !m_listenEventsOn || i < 0 || !pageHasMethod(m_pages[SeiteListen], "HouseChanged(int)"))
            return;
        const int onr = m_hausAuswahl->itemText(i).left(3).toInt();
        // Called by name, as the page is known here only as a QWidget. The signature tested above
        // has to match the page's method exactly.
        QMetaObject::invokeMethod(m_pages[SeiteListen], "HouseChanged", Q_ARG(int, onr));
    });
    connect(m_alleObjekte, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_main.AnsichtBereit() || !m_listenEventsOn || !pageHasMethod(m_pages[SeiteListen], "AllHousesChanged(bool)"))
            return;
        QMetaObject::invokeMethod(m_pages[SeiteListen], "AllHousesChanged", Q_ARG(bool, on));
    });
    connect(m_kontenklassen, &QComboBox::currentIndexChanged, this, [this] { listenSteuerungGeaendert("AccountClassChanged"); });
    connect(m_ansicht, &QComboBox::currentIndexChanged, this, [this] { listenSteuerungGeaendert("AnsichtChanged"); });
    for (QComboBox* c : {m_kontoVon, m_kontoBis, m_banken})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { listenSteuerungGeaendert("RefreshList"); });
    connect(m_zeitraum, &QComboBox::currentIndexChanged, this, [this](int choice) {
        // Ignores changes made while the period is being set up, and changes raised while an
        // earlier one is still being handled.
        if (m_zeitraumAktiv || !m_zeitraumBereit)
            return;
        m_zeitraumAktiv = true;
        // The dates have to be in the global state before the page refreshes. Period changes are
        // governed by m_zeitraumBereit alone, not by ListenEventsOn.
        periodeAnwenden(choice);
        callListsPage("RefreshList");
        m_zeitraumAktiv = false;
    });
    // Builds the handler for either date item; the flag tells which end of the period it sets.
    auto datum = [this](bool von) {
        return [this, von](const QDate& d) {
            if (!m_zeitraumBereit)
                return;
            m_zeitraumBereit = false;
            // A date typed in turns the choice to entry 7, the entered dates. With the flag down
            // the period handler stays out; otherwise it would apply the period before the new
            // date is stored.
            m_zeitraum->setCurrentIndex(7);
            m_zeitraumBereit = true;
            // Stored twice: as the period in force and as the entered date, which periodeAnwenden
            // hands to PeriodToDates along with each later choice.
            if (von)
                Vars->DatumVon = Vars->FreiVon = d;
            else
                Vars->DatumBis = Vars->FreiBis = d;
            callListsPage("RefreshList");
        };
    };
    connect(m_von, &QDateEdit::dateChanged, this, datum(true));
    connect(m_bis, &QDateEdit::dateChanged, this, datum(false));
    m_von->installEventFilter(this);
    m_bis->installEventFilter(this);
}

void RibbonPages::periodeAnwenden(int choice)
{
    const bool edits = TVars::PeriodEditsVisible(choice);
    m_von->setEnabled(edits);
    m_bis->setEnabled(edits);
    QString von, bis;
    TVars::PeriodToDates(choice, 8, Vars->AktONR, von, bis, Vars->DatumVon, Vars->DatumBis, Vars->FreiVon, Vars->FreiBis,
                         datenbankOffen() ? &Main_DM->mainDatabase : nullptr);
    // The date items show the period without reporting a change of their own.
    const bool alt = m_zeitraumBereit;
    // Without this, setting the dates would count as typing, and any choice made would jump to
    // entry 7. The old value is put back rather than true, because RegisterSeiteAnzeigen calls
    // this with the flag already down and needs it to stay down.
    m_zeitraumBereit = false;
    m_von->setDate(Vars->DatumVon);
    m_bis->setDate(Vars->DatumBis);
    m_zeitraumBereit = alt;
}

// Only watches the focus; no event is held back. Moving from one date item to the other ends with
// the flag set, as the loss of focus is reported before the gain.
bool RibbonPages::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_von || o == m_bis) {
        if (e->type() == QEvent::FocusIn)
            m_datumEditAktiv = true;
        else if (e->type() == QEvent::FocusOut)
            m_datumEditAktiv = false;
    }
    return QObject::eventFilter(o, e);
}

void RibbonPages::fillLists()
{
    if (m_zeitraum->count() > 0)
        return;
    // An empty combo box selects its first entry when filled and would report that as a change.
    const QSignalBlocker b1(m_zeitraum);
    const QSignalBlocker b2(m_kontenklassen);
    m_zeitraum->addItems(ZeitraumListe);
    m_kontenklassen->addItems(Vars->KKlassenTexteGemischt);
}

QWidget* RibbonPages::page(int seite) const
{
    // Also null for the settlements tab, whose page is never kept in m_pages, and for KeineSeite.
    return seite >= 0 && seite < kTabCount ? m_pages[seite].data() : nullptr;
}

bool RibbonPages::callListsPage(const char* method)
{
    // Takes the bare name and adds the parentheses, so "RefreshList" is looked up as
    // "RefreshList()"; only methods without parameters can be reached.
    if (QWidget* p = m_pages[SeiteListen])
        if (pageHasMethod(p, (QByteArray(method) + "()").constData()))
            return QMetaObject::invokeMethod(p, method);
    return false;
}

void RibbonPages::listenSteuerungGeaendert(const char* method)
{
    if (m_main.AnsichtBereit() && m_listenEventsOn)
        callListsPage(method);
}

int RibbonPages::fillHouseCombo(QComboBox* box)
{
    // Entries begin with the three-digit house number (GET_HAUSLIST display).
    if (!datenbankOffen()) {
        box->clear();
        return -1;
    }
    // Kept prepared: the lists are filled at every switch to their tab.
    Query& q = Main_DM->mainDatabase.prepared(
        Vars->AlleObjekte ? QStringLiteral("select ONR, OBEZ, OSTRASSE, BSONST from objekte where ONR>0 order by ONR")
                          : QStringLiteral("select ONR, OBEZ, OSTRASSE, BSONST from objekte where ONR>0 and VERWNR=:VERWNR order by ONR"));
    // Has to follow the same condition as the statement above, as only the restricted query has
    // this placeholder.
    if (!Vars->AlleObjekte)
        q.bind(QStringLiteral("VERWNR"), Vars->AktVerwNr);
    q.exec();
    // Read to its end before the box reports its change.
    QStringList eintraege;
    int art = -1;
    while (q.next()) {
        const int onr = q.value(0).toInt();
        if (onr == Vars->AktONR)
            art = q.value(3).toInt();
        // House 7 with name "A" and street "B" becomes "007 A, B". The handlers read the number
        // back from the first three characters.
        eintraege << formatFloat(QStringLiteral("000"), onr) + u' ' + q.value(1).toString().trimmed()
                + QStringLiteral(", ") + q.value(2).toString().trimmed();
    }
    // The same houses as shown already: the box stays as it is (the caller selects the current one).
    if (box->count() == eintraege.size()) {
        // An unchanged list keeps its selection and raises no signal. This also covers an empty
        // box with no houses to show.
        bool gleich = true;
        for (int i = 0; gleich && i < box->count(); ++i)
            gleich = box->itemText(i) == eintraege[i];
        if (gleich)
            return art;
    }
    // Clearing and refilling moves the index to -1 and then to 0, so RegisterSeiteAnzeigen lowers
    // AnsichtBereit around its calls.
    box->clear();
    box->addItems(eintraege);
    return art;
}

void RibbonPages::selectCurrentHouse(QComboBox* box)
{
    const QString key = formatFloat(QStringLiteral("000"), Vars->AktONR);
    int found = -1;
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).left(3) == key)
            found = i;
    // With no match the index is -1, which leaves the box without a selection.
    box->setCurrentIndex(found);
}

void RibbonPages::RegisterSeiteAnzeigen(int neu, int alt)
{
    m_notebook->setCurrentIndex(2);
    // The old form is gone before the new one is made. Leaving the lists tab also saves its
    // period, so opening it again reads back the latest choice.
    RegisterSeiteFreigeben(alt);
    m_aktRegisterSeite = neu;

    if (neu == SeiteAbrechnungen) {
        m_main.AbrechnungenSeiteZeigen();
        // Without this, refilling the box would select its first entry and the handler would make
        // that the current house: with house 12 current and "001 ..." on top, AktONR would become
        // 1.
        m_main.setAnsichtBereit(false);
        // The current house's kind comes with the list; a house the list leaves out is asked for.
        int art = fillHouseCombo(m_hausAbrechnung);
        selectCurrentHouse(m_hausAbrechnung);
        if (art < 0 && datenbankOffen())
            art = TVars::GetObjektArt(Vars->AktONR, Main_DM->mainDatabase);
        // The group is shown only for a kind above 0; 0 and the -1 of an unknown house hide it.
        if (QWidget* weg = m_wegGruppe ? m_wegGruppe() : nullptr)
            weg->setVisible(art > 0);
        m_main.setAnsichtBereit(true);
        m_main.AbrechnungenAnzeigen();
        return;
    }
    // For KeineSeite the work ends here, with the old page freed and no new one made.
    if (neu < 0 || neu >= kTabCount)
        return;
    QWidget* form = PageRegistry::instance().create(L(kTabs[neu].page), &m_main, m_host);
    if (!form) {
        // The page's subsystem has not registered it yet.
        form = new PlaceholderPage(L(kTabs[neu].caption), L(kTabs[neu].icon), m_host);
        embedInto(form, m_host);
    }
    // A form that brings its own object name keeps it; otherwise it takes the name it is
    // registered under.
    form->setObjectName(form->objectName().isEmpty() ? L(kTabs[neu].page) : form->objectName());
    // Stored before the set-up below, because the handlers reach the lists page through this
    // array.
    m_pages[neu] = form;
    if (neu == SeiteBuchhaltung) {
        if (pageHasMethod(form, "HouseChanged(int)"))
            QMetaObject::invokeMethod(form, "HouseChanged", Q_ARG(int, Vars->AktONR));
    } else if (neu == SeiteListen) {
        m_zeitraumBereit = false;
        // The remembered period choice with its dates (entered dates for choice 7).
        const int choice = TVars::LoadPeriodChoice(QStringLiteral("1"), Vars->DatumVon, Vars->DatumBis, Vars->FreiVon, Vars->FreiBis);
        m_main.setAnsichtBereit(false);
        // Raises no refresh while the flag is down, so the dates are applied by the next call. It
        // needs the entries from fillLists; in an empty box the choice would not take.
        m_zeitraum->setCurrentIndex(choice);
        periodeAnwenden(choice);
        // A lists page that takes the house box's changes fills the box itself
        // when it shows: reading the houses here as well would read them twice.
        if (!pageHasMethod(form, "HouseChanged(int)")) {
            fillHouseCombo(m_hausAuswahl);
            selectCurrentHouse(m_hausAuswahl);
        }
        // Both flags go up before the form is shown, so the controls report changes again from
        // then on.
        m_main.setAnsichtBereit(true);
        m_zeitraumBereit = true;
    }
    form->show();
}

void RibbonPages::RegisterSeiteFreigeben(int seite)
{
    // The settlements page is not owned here and stays. Indexes such as -1, when no tab was open
    // before, are ignored.
    if (seite < 0 || seite >= kTabCount || seite == SeiteAbrechnungen)
        return;
    if (seite == SeiteListen) {
        // The choice is saved while the controls still hold it; afterwards the period events stay
        // off until the lists tab is opened again.
        TVars::SavePeriodChoice(QStringLiteral("1"), m_zeitraum->currentIndex(), Vars->DatumVon, Vars->DatumBis);
        m_zeitraumBereit = false;
    }
    delete m_pages[seite];
    m_pages[seite] = nullptr;
}

void RibbonPages::releaseActive()
{
    // A second call does nothing, as the index is -1 by then.
    RegisterSeiteFreigeben(m_aktRegisterSeite);
    m_aktRegisterSeite = -1;
}

void RibbonPages::KontoVonAuswaehlen(const QString& kontonummer)
{
    // Pads the number to five digits, so "1200" looks for an entry beginning with "01200". The
    // first match is taken; without one the selection stays.
    const QString nr = kontonummer.trimmed().rightJustified(5, u'0');
    for (int i = 0; i < m_kontoVon->count(); ++i) {
        if (m_kontoVon->itemText(i).startsWith(nr)) {
            const bool alt = m_main.AnsichtBereit();
            // Keeps the selection from refreshing the lists page; the earlier value is restored,
            // as the caller may have lowered it already.
            m_main.setAnsichtBereit(false);
            m_kontoVon->setCurrentIndex(i);
            m_main.setAnsichtBereit(alt);
            return;
        }
    }
}

}
