/*
 * Keeps the displayed house and unit in step with the global numbers Vars->AktONR and
 * Vars->AktENR. AktObjektSetzen makes a house current and splits by layout: the classic layout
 * asks CurrentHouse for texts and counts, the other one moves the data module's house and unit
 * queries and shows their rows through AktObjektAnzeigen. In the classic layout a choice in a
 * lookup list sets the numbers and texts first, and the house data is loaded once the list has
 * closed. The field texts are kept as strings as well, so they can be set before the fields or the
 * start page exist.
 */
#include "shell/ui/CurrentHouseView.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU2_DM.h"
#include "core/ui/PageRegistry.h"
#include "shell/CurrentHouse.h"
#include "shell/ui/LookupBox.h"
#include "shell/ui/MainMenus.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/RibbonPages.h"
#include "shell/ui/StartPage.h"
#include "shell/ui/TMain.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace domv {

CurrentHouseView::CurrentHouseView(TMain& main)
    : QObject(&main)
    , m_main(main)
{
    // The captions are children of the main window and exist from construction on, so hausName()
    // and whgName() are valid before buildClassicFields runs.
    auto caption = [&main](const char* name) {
        auto* l = new QLabel(&main);
        l->setObjectName(QString::fromLatin1(name));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    m_hausName = caption("cxBarHausName");
    m_whgName = caption("cxBarWhgName");
}

// Defined here because the header only forward-declares CurrentHouse, and unique_ptr needs the
// complete type to delete it.
CurrentHouseView::~CurrentHouseView() = default;

// Creates the CurrentHouse on first use rather than in the constructor. Main_DM and Vars are
// dereferenced at that moment, so both must exist before the first call that ends up here.
CurrentHouse& CurrentHouseView::current()
{
    if (!m_current)
        m_current = std::make_unique<CurrentHouse>(Main_DM->mainDatabase, *Vars);
    return *m_current;
}

void CurrentHouseView::buildClassicFields(MainMenus& menus)
{
    QWidget* panel = menus.classicPanel();
    auto* fields = new QWidget(panel);
    fields->setObjectName(QStringLiteral("PanelHausWhg"));
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    // "Objekt:", "Wohnung:", the two print and the two quick-search buttons come from the command catalogue.
    QHash<QString, QToolButton*> knoepfe;
    // Indexed by object name because the rows below pick their buttons by name. A name that is not
    // in the hash yields a null pointer, which row dereferences, so the catalogue has to supply
    // all six names used below.
    for (QToolButton* b : menus.buildButtons(QStringLiteral("PanelHausWhg"), fields))
        knoepfe.insert(b->objectName(), b);
    // Builds one grid row: data button, read-only field, lookup box, sort button, print button,
    // search button in columns 0 to 5. The widgets needed later are handed back through the
    // reference parameters, which are bound to the members.
    auto row = [&](int r, const QString& data, QLineEdit*& edit, LookupBox*& box, QMenu*& sortMenu, const QStringList& sortEntries,
                   const QString& print, const QString& suche) {
        QToolButton* b = knoepfe.value(data);
        b->setMinimumWidth(80);
        grid->addWidget(b, r, 0);
        edit = new QLineEdit(fields);
        edit->setReadOnly(true);
        grid->addWidget(edit, r, 1);
        box = new LookupBox(fields);
        // Leaves little more than the arrow of the box visible. The field beside it shows the
        // text, and the popup gets its own, much larger width.
        box->setFixedWidth(22);
        box->view()->setMinimumWidth(600);
        grid->addWidget(box, r, 2);
        auto* sortBtn = new QToolButton(fields);
        sortBtn->setText(QStringLiteral("A..Z"));
        sortBtn->setObjectName(QStringLiteral("SortButton%1").arg(r));
        sortMenu = new QMenu(sortBtn);
        auto* group = new QActionGroup(sortMenu);
        for (int i = 0; i < sortEntries.size(); ++i) {
            QAction* a = sortMenu->addAction(sortEntries[i]);
            // "Aktualisieren" is an action and not an order. Outside the exclusive group it cannot
            // take the check mark away from the order in force.
            if (sortEntries[i] != QLatin1String("Aktualisieren")) {
                a->setCheckable(true);
                group->addAction(a);
            }
            // The position in the menu is what chooseHouseOrder and chooseUnitOrder receive, so
            // the entries must stay in the sequence those methods and the two fill methods expect.
            a->setData(i);
        }
        QMenu* menu = sortMenu;
        connect(sortBtn, &QToolButton::clicked, this, [sortBtn, menu] { menu->popup(sortBtn->mapToGlobal(QPoint(0, 22))); });
        grid->addWidget(sortBtn, r, 3);
        QToolButton* pb = knoepfe.value(print);
        pb->setToolButtonStyle(Qt::ToolButtonIconOnly);
        grid->addWidget(pb, r, 4);
        QToolButton* sb = knoepfe.value(suche);
        sb->setToolButtonStyle(Qt::ToolButtonIconOnly);
        grid->addWidget(sb, r, 5);
    };
    row(0, QStringLiteral("HStammdatenClickObj"), m_hausFeld, m_hausListe, m_hausSortMenu,
        {QStringLiteral("Sortiere nach Objektnummer"), QStringLiteral("Sortiere nach Bezeichnung"), QStringLiteral("Sortiere nach Strasse"),
         QStringLiteral("Sortiere nach PLZ")},
        QStringLiteral("HauslisteDrucken"), QStringLiteral("SchnellsucheObjekt"));
    row(1, QStringLiteral("WStammdatenClickObj"), m_whgFeld, m_whgListe, m_whgSortMenu,
        {QStringLiteral("Sortiere nach Wohnungsnummer"), QStringLiteral("Sortiere nach Bezeichnung"), QStringLiteral("Sortiere nach Name"),
         QStringLiteral("Aktualisieren")},
        QStringLiteral("BewEigListenDrucken"), QStringLiteral("SchnellsucheWohnung"));
    m_hausFeld->setObjectName(QStringLiteral("HausMainEdit"));
    m_whgFeld->setObjectName(QStringLiteral("WhgMainEdit"));
    // Shows the texts that setHausFeld and setWhgFeld stored while the fields did not exist yet.
    m_hausFeld->setText(m_hausText);
    m_whgFeld->setText(m_whgText);
    m_hausListe->setObjectName(QStringLiteral("HausCPBox"));
    m_whgListe->setObjectName(QStringLiteral("EinhCPBox"));
    m_hausSortMenu->setObjectName(QStringLiteral("OSortPopupMenu"));
    m_whgSortMenu->setObjectName(QStringLiteral("ESortPopupMenu"));
    grid->setColumnStretch(1, 1);
    panel->layout()->addWidget(fields);

    connect(m_hausSortMenu, &QMenu::triggered, this, [this](QAction* a) { chooseHouseOrder(a->data().toInt()); });
    connect(m_whgSortMenu, &QMenu::triggered, this, [this](QAction* a) { chooseUnitOrder(a->data().toInt()); });
    // A press on a read-only field is handled in eventFilter, which opens the list belonging to
    // it.
    m_hausFeld->installEventFilter(this);
    m_whgFeld->installEventFilter(this);

    connect(m_hausListe, &LookupBox::initPopup, this, [this] { fillHouseList(); });
    connect(m_hausListe, &QComboBox::activated, this, [this](int i) { houseChosen(m_hausListe->itemData(i).toInt()); });
    connect(m_hausListe, &LookupBox::closeUp, this, [this] {
        // The chosen entry is reported after the list closes; load the house after it.
        QTimer::singleShot(0, this, [this] { houseListClosed(); });
    });
    connect(m_whgListe, &LookupBox::initPopup, this, [this] { fillUnitList(); });
    connect(m_whgListe, &QComboBox::activated, this, [this](int i) { unitChosen(m_whgListe->itemData(i).toInt()); });

    IniFile ini(TVars::DomvIniFileName());
    // Out-of-range values from the ini file are pulled to the nearest order: a stored 7 becomes 3
    // for houses and 2 for units, a -1 becomes 0. The unit limit is 2 because menu position 3 is
    // "Aktualisieren". The clamped number also keeps the two action lookups below from returning
    // null.
    m_hausSortierung = std::clamp(ini.readInteger(QStringLiteral("SORTMAIN"), QStringLiteral("OSORT"), 0), 0, 3);
    m_wohnungSortierung = std::clamp(ini.readInteger(QStringLiteral("SORTMAIN"), QStringLiteral("ESORT"), 0), 0, 2);
    m_hausSortMenu->actions().value(m_hausSortierung)->setChecked(true);
    m_whgSortMenu->actions().value(m_wohnungSortierung)->setChecked(true);
}

void CurrentHouseView::setStartPage(StartPage* page)
{
    m_start = page;
    updateStartPage();
}

// The text is stored even without a field, because buildClassicFields and updateStartPage read it
// later.
void CurrentHouseView::setHausFeld(const QString& text)
{
    m_hausText = text;
    if (m_hausFeld)
        m_hausFeld->setText(text);
}

void CurrentHouseView::setWhgFeld(const QString& text)
{
    m_whgText = text;
    if (m_whgFeld)
        m_whgFeld->setText(text);
}

// Makes a press on the house or unit field toggle its list, and swallows the press. While the view
// is not ready or there are no houses, the event goes on as usual and no list opens.
bool CurrentHouseView::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress && (o == m_hausFeld || o == m_whgFeld) && m_main.AnsichtBereit() && Vars->AnzHaeuser > 0) {
        LookupBox* box = o == m_hausFeld ? m_hausListe : m_whgListe;
        if (box->popupOffen())
            box->hidePopup();
        else
            box->showPopup();
        return true;
    }
    return QObject::eventFilter(o, e);
}

void CurrentHouseView::adjustToWidth(int width, int height)
{
    // Before buildClassicFields there are no lists, hence the null test. Widths up to 640 leave
    // the previous sizes in place.
    if (!KlassischeMenues || width <= 640 || !m_hausListe)
        return;
    m_hausListe->view()->setMinimumWidth(width - 197);
    m_whgListe->view()->setMinimumWidth(width - 197);
    // Unit rows are counted as taller than house rows: a height of 600 allows 20 houses but 17
    // units. A height of 120 would give 4 and 3, so the lower limit of 5 applies to both.
    m_hausListe->setMaxVisibleItems(std::max(5, height / 30));
    m_whgListe->setMaxVisibleItems(std::max(5, height / 35));
}

int CurrentHouseView::NachbarNummer(int nr, bool haus)
{
    return current().NachbarNummer(nr, haus);
}

// Keeps AktONR consistent with the count: without houses it becomes 0, and with houses a number
// below 1 becomes 1. With three houses, 0 turns into 1 while 2 stays 2.
void CurrentHouseView::HaeuserZaehlen()
{
    Vars->AnzHaeuser = current().HaeuserZaehlen();
    if (Vars->AnzHaeuser == 0)
        Vars->AktONR = 0;
    else if (Vars->AktONR < 1)
        Vars->AktONR = 1;
}

void CurrentHouseView::loadAdministrator(int verwNr)
{
    current().VerwalterDatenLaden(verwNr);
}

void CurrentHouseView::loadHouse()
{
    current().HausDatenLaden();
}

void CurrentHouseView::updateStartPage()
{
    if (!m_start)
        return;
    // The kept house text counts only while there are houses. If Vars does not exist yet, the page
    // shows kKeinHaus too.
    m_start->setHaus(Vars && Vars->AnzHaeuser > 0 ? m_hausText : kKeinHaus);
    m_start->setWohnung(m_whgText);
}

// Writes the unit text to the classic field and the start page, and also returns it in text so
// that AktObjektAnzeigen can use it for the caption. No house number is passed, so callers set
// Vars->AktONR first.
void CurrentHouseView::AktWohnungAnzeigen(int enr, QString& text)
{
    text = current().AktWohnungAnzeigen(*U2_DM, enr);
    setWhgFeld(text);
    updateStartPage();
}

// Makes house onr current. The classic layout ignores enr and goes to the first unit of the house;
// the other layout looks for enr in the unit list. erzwingen matters only in the classic layout,
// where it reloads a house that is already current.
void CurrentHouseView::AktObjektSetzen(int onr, int enr, bool erzwingen)
{
    if (KlassischeMenues) {
        if (Vars->AnzHaeuser < 1) {
            setHausFeld(kKeinHaus);
            setWhgFeld(kKeineWohnung);
            updateStartPage();
            return;
        }
        const bool geaendert = onr != Vars->AktONR || erzwingen;
        if (geaendert) {
            const QString text = current().hausFeldText(onr);
            setHausFeld(text);
            Vars->AktHausText = text;
            // Must precede HausDatenLaden, which gets no number and so depends on the global one.
            // The comparison with the old AktONR has already been made above.
            Vars->AktONR = onr;
            m_main.HausDatenLaden();
            const int anz = current().anzahlWohnungen(Vars->AktONR);
            if (anz > 0) {
                Vars->AktENR = current().ersteWohnung(Vars->AktONR);
                Vars->AnzWohnungen = anz;
                QString t;
                AktWohnungAnzeigen(Vars->AktENR, t);
            } else {
                // A house without units must not keep the unit number and count of the house shown
                // before.
                Vars->AktENR = 0;
                Vars->AnzWohnungen = 0;
                setWhgFeld(kKeineWohnung);
            }
        }
        updateStartPage();
        return;
    }

    Vars->AktONR = onr;
    Dataset& haeuser = U2_DM->ObjekteIBQuery;
    Dataset& einheiten = U2_DM->EinhIBQuery;
    // The lists' controls stay disabled while they open and move.
    U2_DM->AktObjektAnzeigen = nullptr;
    haeuser.close();
    einheiten.close();
    // One administrator is selected by passing the same number twice, for example 7 and 7. With
    // AlleObjekte the pair is 0 and 100000.
    haeuser.setParam(QStringLiteral("VERWNR"), Vars->AlleObjekte ? 0 : Vars->AktVerwNr);
    haeuser.setParam(QStringLiteral("VERWNR1"), Vars->AlleObjekte ? 100000 : Vars->AktVerwNr);
    einheiten.setParam(QStringLiteral("ONR"), Vars->AktONR);
    haeuser.open();
    einheiten.open();
    // If onr is not in the list, the first house is taken instead. AktObjektAnzeigen(true) then
    // sets AktONR from that row. Suppose 12 is missing and the first row is house 3: the units
    // were opened for 12, so that call reopens them for 3.
    if (!haeuser.locate(QStringLiteral("ONR"), Vars->AktONR) && !haeuser.isEmpty())
        haeuser.first();
    AktObjektAnzeigen(true);
    // The unit is shown only if the list contains enr. Otherwise the display stays as the house
    // call above left it.
    if (einheiten.locate(QStringLiteral("ENR"), enr))
        AktObjektAnzeigen(false);
    // Installed again only after both lists stand on their rows, so the steps above cannot
    // re-enter this class through the hook. From here on it passes true for the house and false
    // for the unit.
    U2_DM->AktObjektAnzeigen = [this](bool haus) { AktObjektAnzeigen(haus); };

    if (m_main.AktRegisterSeite() == RibbonPages::SeiteBuchhaltung && m_main.Seitenformular(RibbonPages::SeiteBuchhaltung)) {
        Vars->LoadVZArten(Vars->AktONR, Main_DM->mainDatabase);
        // Uses the row that is already current in the house list, where the classic branch asks
        // CurrentHouse by number.
        Vars->AktHausText = CurrentHouse::hausFeldText(Vars->AktONR, haeuser.value(QStringLiteral("OBEZ")).toString().trimmed(),
                                                       haeuser.value(QStringLiteral("OSTRASSE")).toString().trimmed(),
                                                       haeuser.value(QStringLiteral("OPLZORT")).toString().trimmed());
        // The page is known here only as a QWidget, so the method is called by name. The check
        // leaves out pages that do not offer it.
        if (QWidget* seite = m_main.Seitenformular(RibbonPages::SeiteBuchhaltung); pageHasMethod(seite, "HouseChanged(int)"))
            QMetaObject::invokeMethod(seite, "HouseChanged", Q_ARG(int, Vars->AktONR));
    }
    if (m_main.AktRegisterSeite() == RibbonPages::SeiteAbrechnungen) {
        m_main.HausDatenLaden();
        m_main.AbrechnungenAnzeigen();
    }
}

// Shows the current row of the house list (haus true) or of the unit list (haus false) and copies
// its number to Vars. The house case comes first, since it brings the unit list to the same house
// and may then call itself once for the unit.
void CurrentHouseView::AktObjektAnzeigen(bool haus)
{
    Dataset& haeuser = U2_DM->ObjekteIBQuery;
    Dataset& einheiten = U2_DM->EinhIBQuery;
    if (haus) {
        // Without a house row both captions say so and AktONR becomes 0. Nothing is loaded in that
        // case.
        if (!haeuser.isOpen() || haeuser.isEmpty()) {
            m_hausName->setText(kKeinHaus);
            m_whgName->setText(kKeineWohnung);
            Vars->AktONR = 0;
            return;
        }
        const int onr = haeuser.value(QStringLiteral("ONR")).toInt();
        m_hausName->setText(CurrentHouse::ribbonHausText(onr, haeuser.value(QStringLiteral("OSTRASSE")).toString().trimmed()));
        // Set before the loads below, because they work on the global house number.
        Vars->AktONR = onr;
        m_main.HausDatenLaden();
        setHausFeld(CurrentHouse::hausFeldText(onr, haeuser.value(QStringLiteral("OBEZ")).toString().trimmed(),
                                                       haeuser.value(QStringLiteral("OSTRASSE")).toString().trimmed(),
                                                       haeuser.value(QStringLiteral("OPLZORT")).toString().trimmed()));
        Vars->LoadUmlageschluessel(Vars->AktONR, false, Main_DM->mainDatabase);
        QString text;
        AktWohnungAnzeigen(0, text);
        // The unit list follows the house (the overview page and the unit commands read it).
        if (einheiten.param(QStringLiteral("ONR")).toInt() != onr || !einheiten.isOpen()) {
            // Reopening the units must not call back into this method, so the hook is taken out
            // and put back afterwards. It is cleared explicitly because a moved-from function need
            // not be empty. During AktObjektSetzen it is already empty and is put back empty.
            auto hook = std::move(U2_DM->AktObjektAnzeigen);
            U2_DM->AktObjektAnzeigen = nullptr;
            einheiten.close();
            einheiten.setParam(QStringLiteral("ONR"), onr);
            einheiten.open();
            U2_DM->AktObjektAnzeigen = std::move(hook);
        }
        // When the unit list already stands on the current unit, the caption is built from its
        // row. Otherwise the text that AktWohnungAnzeigen returned is shown.
        if (einheiten.isOpen() && !einheiten.isEmpty() && einheiten.value(QStringLiteral("ENR")).toInt() == Vars->AktENR)
            AktObjektAnzeigen(false);
        else
            m_whgName->setText(text == kKeineWohnung ? kKeineWohnung : text);
        return;
    }
    const bool zeile = einheiten.isOpen() && !einheiten.isEmpty();
    if (zeile && (einheiten.value(QStringLiteral("ONR")).toInt() == Vars->AktONR || Vars->AnzWohnungen > 0)) {
        const int enr = einheiten.value(QStringLiteral("ENR")).toInt();
        m_whgName->setText(CurrentHouse::ribbonWhgText(enr, einheiten.value(QStringLiteral("EBEZ")).toString().trimmed(),
                                                       einheiten.text(QStringLiteral("BNAME")), einheiten.text(QStringLiteral("ENAME"))));
        // The comparison needs the old AktENR, so the assignment comes after it. The other way
        // round, a new unit would never reach the classic field and the start page.
        if (enr != Vars->AktENR) {
            QString text;
            AktWohnungAnzeigen(enr, text);
        }
        Vars->AktENR = enr;
    } else {
        m_whgName->setText(kKeineWohnung);
        Vars->AktENR = 0;
    }
}

// Refills the house list each time it is about to open, so a changed order or administrator takes
// effect then. The query stays open until houseListClosed.
void CurrentHouseView::fillHouseList()
{
    Dataset& ds = U2_DM->HausListMainFormIBQuery;
    // The index is m_hausSortierung, so these must follow the sequence of the house sort menu:
    // number, name, street, postal code.
    static const char* const kOrder[] = {"order by ONR", "order by OBEZ", "order by OSTRASSE, ONR", "order by OPLZORT,ONR"};
    QString sql = QStringLiteral("select ONR, OBEZ, OStrasse, ART, HMName, HMTel, OPLZOrt from objekte where ONr>0");
    ds.close();
    // Drops a VERWNR left from an earlier filtered fill, as the text for AlleObjekte has no such
    // parameter.
    ds.clearParams();
    if (!Vars->AlleObjekte) {
        sql += QStringLiteral(" and VERWNR=:VERWNR");
        ds.setParam(QStringLiteral("VERWNR"), Vars->AktVerwNr);
    }
    ds.setSelectSql(sql + u'\n' + QString::fromLatin1(kOrder[std::clamp(m_hausSortierung, 0, 3)]));
    ds.open();
    const bool alt = m_main.AnsichtBereit();
    // While the flag is off, eventFilter, houseChosen and unitChosen do nothing, so filling cannot
    // change the current house. The old value is restored later instead of true, so a view that
    // was not ready stays that way.
    m_main.setAnsichtBereit(false);
    m_hausListe->clear();
    for (int r = 0; r < ds.recordCount(); ++r) {
        const int onr = ds.value(r, QStringLiteral("ONR")).toInt();
        m_hausListe->addItem(CurrentHouse::hausFeldText(onr, ds.value(r, QStringLiteral("OBEZ")).toString().trimmed(),
                                                        ds.value(r, QStringLiteral("OSTRASSE")).toString().trimmed(),
                                                        ds.value(r, QStringLiteral("OPLZORT")).toString().trimmed()),
                             onr);
        if (onr == Vars->AktONR)
            m_hausListe->setCurrentIndex(r);
    }
    m_hausListe->view()->setMinimumWidth(std::max(400, m_main.width() - 197));
    m_main.setAnsichtBereit(alt);
}

// Takes over the number and the texts only. The house data follows in houseListClosed, after the
// popup has gone.
void CurrentHouseView::houseChosen(int onr)
{
    if (!m_main.AnsichtBereit() || Vars->AnzHaeuser <= 0)
        return;
    Vars->AktONR = onr;
    const QString text = current().hausFeldText(onr);
    setHausFeld(text);
    Vars->AktHausText = text;
    QString t;
    AktWohnungAnzeigen(0, t);
}

void CurrentHouseView::houseListClosed()
{
    // Ends the query that fillHouseList left open. What follows works on AktONR, so closing the
    // list without a choice reloads the house that was already current.
    U2_DM->HausListMainFormIBQuery.close();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_main.HausDatenLaden();
    Vars->LoadUmlageschluessel(Vars->AktONR, false, Main_DM->mainDatabase);
    if (Vars->BuchAnsichtEinHaus)
        emit buchungsansichtNeuLaden();
    QApplication::restoreOverrideCursor();
}

void CurrentHouseView::fillUnitList()
{
    Dataset& ds = U2_DM->WhgListMainFormIBQuery;
    ds.close();
    // The select text is reused from one fill to the next. A text ending in a line "order by
    // w.ENR" is cut at its last line break and gets, say, "order by w.EBEZ" instead, so orders do
    // not pile up. A text without a line break is kept whole.
    QString sql = ds.selectSql();
    // The order is the last line of the select text.
    const int nl = int(sql.lastIndexOf(u'\n'));
    if (nl >= 0)
        sql.truncate(nl);
    // Order 2, by name, depends on AktObjektArt: 1 sorts by a.ENAME, other values by b.BNAME.
    // Order 0 falls through to the unit number.
    const char* order = m_wohnungSortierung == 1 ? "order by w.EBEZ"
                        : m_wohnungSortierung == 2 ? (AktObjektArt == 1 ? "order by a.ENAME" : "order by b.BNAME")
                                                   : "order by w.ENR";
    ds.setSelectSql(sql + u'\n' + QString::fromLatin1(order));
    ds.setParam(QStringLiteral("IONR"), Vars->AktONR);
    ds.setParam(QStringLiteral("IENR"), -1);
    ds.open();
    const bool alt = m_main.AnsichtBereit();
    m_main.setAnsichtBereit(false);
    m_whgListe->clear();
    for (int r = 0; r < ds.recordCount(); ++r) {
        const int enr = ds.value(r, QStringLiteral("ENR")).toInt();
        m_whgListe->addItem(ds.text(r, QStringLiteral("BEZEICHNUNG")) + QStringLiteral(", ") + ds.text(r, QStringLiteral("NAME")), enr);
        if (enr == Vars->AktENR)
            m_whgListe->setCurrentIndex(r);
    }
    m_whgListe->view()->setMinimumWidth(std::max(400, m_main.width() - 197));
    m_main.setAnsichtBereit(alt);
    // The entries hold their own text and unit number, so unlike the house list this query is not
    // needed any longer.
    ds.close();
}

// Sets the unit and its texts at once. The house stays the same, so there is no load after closing
// as there is for a house.
void CurrentHouseView::unitChosen(int enr)
{
    if (!m_main.AnsichtBereit() || Vars->AnzHaeuser <= 0)
        return;
    Vars->AktENR = enr;
    QString t;
    AktWohnungAnzeigen(enr, t);
}

// Only stores the order, for this session and in the ini file. The list picks it up when
// fillHouseList next runs.
void CurrentHouseView::chooseHouseOrder(int entry)
{
    m_hausSortierung = std::clamp(entry, 0, 3);
    IniFile ini(TVars::DomvIniFileName());
    ini.writeInteger(QStringLiteral("SORTMAIN"), QStringLiteral("OSORT"), m_hausSortierung);
}

void CurrentHouseView::chooseUnitOrder(int entry)
{
    if (entry == 3) {
        // "Aktualisieren": the owner numbers are repaired by its subsystem, then the list refills.
        CommandRegistry::instance().run(QStringLiteral("ESortAktualisierenClick"), QStringLiteral("Aktualisieren"));
        fillUnitList();
        // Returning here leaves the sort order and its ini entry untouched; clamping 3 would have
        // turned it into order 2.
        return;
    }
    m_wohnungSortierung = std::clamp(entry, 0, 2);
    IniFile ini(TVars::DomvIniFileName());
    ini.writeInteger(QStringLiteral("SORTMAIN"), QStringLiteral("ESORT"), m_wohnungSortierung);
}

}
