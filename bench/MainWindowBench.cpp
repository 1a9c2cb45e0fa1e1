// The switch the user sees, every page of the ribbon in turn, with the pages the
// program registers: the page built, the one before it released and the window
// laid out and painted by the event loop. Beside it reference pages of the same
// widgets (labels with their pictures, fonts and colours, push, tool and radio
// buttons with their pictures, fields, boxes with all their items, group boxes,
// frames, tabs and tool boxes, tables, trees and lists of the kind the page has
// with all the rows it holds, the rows beneath opened as shown, the shown columns
// with their headers and widths) filled from memory and measured once as a layout
// measures them, each replacing the one before in the empty page host under the
// same ribbon tab and painted the same way, after reading the rows the page reads
// at the switch with plain selects; the settlements page, which the window keeps,
// is kept and shown again. Program and reference run interleaved; the reference's
// widgets are compared with the program's once. The firm has 100 houses.
#include "bench/support/WidgetBenchMain.h"
#include "bench/support/FirmDatabase.h"
#include "app/ProgrammRegistrierung.h"
#include "core/CommandRegistry.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TDM_3.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TMitarbeiter_DM.h"
#include "core/datamod/TU1_DM.h"
#include "core/datamod/TU2_DM.h"
#include "shell/ui/TMain.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/RibbonPages.h"

#include <QToolButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QListView>
#include <QTreeView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTabWidget>
#include <QToolBox>
#include <QMenu>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>

using namespace domv;

namespace {

struct Umgebung {
    QTemporaryDir dir;
    std::unique_ptr<TVars> vars;
    std::unique_ptr<TMain_DM> dm;
    std::unique_ptr<TDM_2> dm2;
    std::unique_ptr<TU1_DM> u1;
    std::unique_ptr<TDM_3> dm3;
    std::unique_ptr<TU2_DM> u2;
    std::unique_ptr<TMitarbeiter_DM> crm;
    std::unique_ptr<TMain> main;
    Ribbon* ribbon = nullptr;
    QWidget* host = nullptr;
    QStackedWidget* notebook = nullptr;

    Umgebung()
    {
        // A copy of the firm: the window may write to its database.
        const QString path = dir.path() + QStringLiteral("/bench.fdb");
        bench::FirmSize size;
        size.bookings = 200000;
        QFile::copy(bench::firmDatabase(size), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        vars = std::make_unique<TVars>();
        Vars = vars.get();
        dm = std::make_unique<TMain_DM>();
        Main_DM = dm.get();
        Database& db = dm->mainDatabase;
        db.open(path);
        CommandRegistry::instance().setDatabase(&db);
        dm2 = std::make_unique<TDM_2>(db);
        DM_2 = dm2.get();
        u1 = std::make_unique<TU1_DM>(db);
        U1_DM = u1.get();
        dm3 = std::make_unique<TDM_3>(db);
        DM_3 = dm3.get();
        u2 = std::make_unique<TU2_DM>(db);
        U2_DM = u2.get();
        crm = std::make_unique<TMitarbeiter_DM>(db);
        Mitarbeiter_DM = crm.get();
        Vars->AktVerwNr = 1;
        Vars->AktONR = 1;
        main = std::make_unique<TMain>();
        // The pages of every subsystem, as the program registers them.
        ProgrammRegistrierung(main.get());
        main->resize(1280, 800);
        main->AnsichtStarten();
        main->show();
        QApplication::processEvents();
        ribbon = main->findChild<Ribbon*>();
        host = main->findChild<QWidget*>(QStringLiteral("PanelMDIClient"));
        notebook = main->findChild<QStackedWidget*>(QStringLiteral("NotebookMain"));
    }
    ~Umgebung()
    {
        main.reset();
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
        dm.reset();
        Vars = nullptr;
    }
};

// Made after the application object and gone before it.
Umgebung* theUmgebung = nullptr;
Umgebung& umgebung()
{
    return *theUmgebung;
}

// The pages' deferred deletions, which the running program's event loop performs.
void deleteLaterNow()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// What a page shows, kept in memory: its widgets by kind and place, their texts,
// pictures, fonts and text colours, the items of its boxes and the rows, columns
// and headers its lists hold.
struct Zeile {
    QList<QMap<int, QVariant>> zellen; // each shown column's roles: text, picture, font, colours, alignment
    QList<Zeile> kinder;               // trees: the rows beneath
    bool offen = false;                // trees: shown opened
};

struct Abbild {
    struct Teil {
        enum Art { Text, Knopf, Werkzeugknopf, Feld, Auswahl, Haken, Option, Liste, Reiter, Werkzeugkasten, Gruppe, Rahmen, Flaeche } art = Flaeche;
        QRect ort;
        QString text;
        QStringList eintraege; // boxes: the items; tabs and tool boxes: the shown captions
        QList<QIcon> symbole;  // boxes and tool boxes: the items' pictures
        int aktuell = -1;
        QPixmap bild;          // labels: the picture shown instead of a text
        QIcon symbol;          // buttons
        QSize symbolgroesse;
        bool flach = false, standard = false, pruefbar = false, geprueft = false, menue = false;
        int knopfstil = 0, aufklappart = 0;
        bool umbruch = false; // labels
        Qt::TextFormat format = Qt::AutoText;
        Qt::Alignment ausrichtung;
        Qt::TextInteractionFlags interaktion;
        int mindestlaenge = 0, anpassung = 0; // boxes
        std::optional<QFont> schrift;
        std::optional<QColor> farbe; // a text colour of its own
        int rahmen = 0;              // frames and labels: shape and shadow
        // lists
        enum Ansicht { Tabelle, Baum, Zeilen } ansicht = Tabelle;
        QList<Zeile> zeilen;
        QStringList titel;  // the shown columns' headers, in the order shown
        QList<int> breiten; // and their widths
        bool kopf = true, zeilenkopf = false, gitter = true, wechselfarben = false, wurzel = true, dehnen = false,
             gleichHoch = false, sortierpfeil = false;
        int einzug = 0, zeilenhoehe = 0, sortierspalte = -1;
        QList<int> pfad;     // the current row, from the top row down, and its shown column
        int spalte = -1;
        int auswahlArt = 0, auswahlModus = 0;
        Qt::SortOrder sortierung = Qt::AscendingOrder;
    };
    std::vector<Teil> teile;
};

// The roles a view paints a cell with.
QMap<int, QVariant> zelle(const QModelIndex& i)
{
    QMap<int, QVariant> rollen = i.model()->itemData(i);
    rollen.removeIf([](const auto& r) { return r.key() >= Qt::UserRole; });
    return rollen;
}

// The rows a list holds, with the columns it shows in their order; in trees the
// rows beneath each one and whether it is opened.
QList<Zeile> zeilenLesen(const QAbstractItemView* v, const QList<int>& spalten, const QModelIndex& oben = {})
{
    const QAbstractItemModel* m = v->model();
    const auto* baum = qobject_cast<const QTreeView*>(v);
    QList<Zeile> zeilen;
    for (int r = 0; r < m->rowCount(oben); ++r) {
        Zeile z;
        // a row beneath may hold fewer columns than the list shows
        for (int c : spalten)
            if (const QModelIndex i = m->index(r, c, oben); i.isValid())
                z.zellen << zelle(i);
        const QModelIndex erste = m->index(r, 0, oben);
        if (baum && m->hasChildren(erste)) {
            z.kinder = zeilenLesen(v, spalten, erste);
            z.offen = baum->isExpanded(erste);
        }
        zeilen << z;
    }
    return zeilen;
}

// The shown columns of a list in the order shown.
QList<int> gezeigteSpalten(const QAbstractItemView* v, const QHeaderView* kopf)
{
    QList<int> spalten;
    if (!v->model())
        return spalten;
    if (!kopf) {
        if (v->model()->columnCount() > 0)
            spalten << qobject_cast<const QListView*>(v)->modelColumn();
        return spalten;
    }
    for (int i = 0; i < kopf->count(); ++i)
        if (!kopf->isSectionHidden(kopf->logicalIndex(i)))
            spalten << kopf->logicalIndex(i);
    return spalten;
}

// The texts of rows, the rows beneath indented, to compare what two lists hold.
QStringList texte(const QList<Zeile>& zeilen, const QString& einzug = {})
{
    QStringList t;
    for (const Zeile& z : zeilen) {
        QStringList zellen;
        for (const auto& c : z.zellen)
            zellen << c.value(Qt::DisplayRole).toString();
        t << einzug + zellen.join(u'|') + (z.offen ? QStringLiteral(" +") : QString());
        t << texte(z.kinder, einzug + u' ');
    }
    return t;
}

// The captions of the tabs a tab widget shows.
QStringList reiter(const QTabWidget* r)
{
    QStringList texte;
    for (int i = 0; i < r->count(); ++i)
        if (r->isTabVisible(i))
            texte << r->tabText(i);
    return texte;
}

Abbild abbilden(QWidget* seite)
{
    Abbild a;
    const QColor textfarbe = QApplication::palette().color(QPalette::WindowText);
    for (QWidget* w : seite->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        // a scroll area's own viewport and scroll bars come with their list
        if (w->objectName().startsWith(QLatin1String("qt_scrollarea_"))
            || (qobject_cast<QScrollBar*>(w) && w->parentWidget()->objectName().startsWith(QLatin1String("qt_scrollarea_"))))
            continue;
        Abbild::Teil t;
        t.ort = QRect(w->mapTo(seite, QPoint(0, 0)), w->size());
        if (w->font() != QApplication::font())
            t.schrift = w->font();
        if (w->palette().color(QPalette::WindowText) != textfarbe)
            t.farbe = w->palette().color(QPalette::WindowText);
        const auto knopf = [&t](QAbstractButton* b) {
            t.text = b->text();
            t.symbol = b->icon();
            t.symbolgroesse = b->iconSize();
            t.pruefbar = b->isCheckable();
            t.geprueft = b->isChecked();
        };
        if (auto* l = qobject_cast<QLabel*>(w)) {
            t.art = Abbild::Teil::Text;
            t.text = l->text();
            t.bild = l->pixmap();
            t.umbruch = l->wordWrap();
            t.format = l->textFormat();
            t.ausrichtung = l->alignment();
            t.interaktion = l->textInteractionFlags();
            t.rahmen = l->frameStyle();
        } else if (qobject_cast<QToolBox*>(w->parentWidget()) && qobject_cast<QAbstractButton*>(w)) {
            continue; // comes with its tool box
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            t.art = Abbild::Teil::Haken;
            knopf(c);
        } else if (auto* o = qobject_cast<QRadioButton*>(w)) {
            t.art = Abbild::Teil::Option;
            knopf(o);
        } else if (auto* tb = qobject_cast<QToolButton*>(w)) {
            t.art = Abbild::Teil::Werkzeugknopf;
            knopf(tb);
            t.flach = tb->autoRaise();
            t.knopfstil = tb->toolButtonStyle();
            t.menue = tb->menu() != nullptr;
            t.aufklappart = tb->popupMode();
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            t.art = Abbild::Teil::Knopf;
            knopf(b);
            t.flach = b->isFlat();
            t.standard = b->isDefault();
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            t.art = Abbild::Teil::Feld;
            t.text = e->text();
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            t.art = Abbild::Teil::Auswahl;
            t.text = cb->currentText();
            for (int i = 0; i < cb->count(); ++i) {
                t.eintraege << cb->itemText(i);
                t.symbole << cb->itemIcon(i);
            }
            t.aktuell = cb->currentIndex();
            t.mindestlaenge = cb->minimumContentsLength();
            t.anpassung = cb->sizeAdjustPolicy();
        } else if (qobject_cast<QHeaderView*>(w)) {
            continue; // comes with its list
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            t.art = Abbild::Teil::Liste;
            t.wechselfarben = v->alternatingRowColors();
            t.auswahlArt = v->selectionBehavior();
            t.auswahlModus = v->selectionMode();
            QHeaderView* kopf = nullptr;
            if (auto* baum = qobject_cast<QTreeView*>(w)) {
                t.ansicht = Abbild::Teil::Baum;
                t.kopf = !baum->isHeaderHidden();
                t.wurzel = baum->rootIsDecorated();
                t.einzug = baum->indentation();
                t.gleichHoch = baum->uniformRowHeights();
                kopf = baum->header();
            } else if (auto* tabelle = qobject_cast<QTableView*>(w)) {
                t.kopf = tabelle->horizontalHeader()->isVisible();
                t.zeilenkopf = tabelle->verticalHeader()->isVisible();
                t.gitter = tabelle->showGrid();
                t.zeilenhoehe = tabelle->verticalHeader()->defaultSectionSize();
                kopf = tabelle->horizontalHeader();
            } else {
                t.ansicht = Abbild::Teil::Zeilen;
            }
            const QList<int> spalten = gezeigteSpalten(v, kopf);
            if (QAbstractItemModel* m = v->model()) {
                t.zeilen = zeilenLesen(v, spalten);
                const QModelIndex aktuell = v->currentIndex();
                for (QModelIndex i = aktuell.siblingAtColumn(0); i.isValid(); i = i.parent())
                    t.pfad.prepend(i.row());
                t.spalte = int(spalten.indexOf(aktuell.column()));
                for (int c : spalten) {
                    t.titel << m->headerData(c, Qt::Horizontal).toString();
                    t.breiten << (kopf ? kopf->sectionSize(c) : 0);
                }
            }
            if (kopf) {
                t.dehnen = kopf->stretchLastSection();
                t.sortierpfeil = kopf->isSortIndicatorShown();
                t.sortierspalte = int(spalten.indexOf(kopf->sortIndicatorSection()));
                t.sortierung = kopf->sortIndicatorOrder();
            }
        } else if (auto* r = qobject_cast<QTabWidget*>(w)) {
            // the frame and the tabs shown; what stands on the current tab comes on its own
            t.art = Abbild::Teil::Reiter;
            t.eintraege = reiter(r);
            for (int i = 0; i < r->count(); ++i)
                if (r->isTabVisible(i))
                    t.symbole << r->tabIcon(i);
        } else if (auto* k = qobject_cast<QToolBox*>(w)) {
            // the items' buttons; what stands in the current item comes on its own
            t.art = Abbild::Teil::Werkzeugkasten;
            for (int i = 0; i < k->count(); ++i) {
                t.eintraege << k->itemText(i);
                t.symbole << k->itemIcon(i);
            }
            t.aktuell = k->currentIndex();
            t.rahmen = k->frameStyle();
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            // the box with its title; what stands in it comes on its own
            t.art = Abbild::Teil::Gruppe;
            t.text = g->title();
        } else if (auto* f = qobject_cast<QFrame*>(w); f && f->frameShape() != QFrame::NoFrame && !f->children().isEmpty()
                   && !qobject_cast<QAbstractScrollArea*>(w)) {
            t.art = Abbild::Teil::Rahmen;
            t.rahmen = f->frameStyle();
        } else if (!w->children().isEmpty()) {
            continue; // a container: its parts come on their own
        }
        a.teile.push_back(t);
    }
    return a;
}

// What a page reads at each switch, read the plain way: one select per set of rows,
// each row read once (the program reads the house list again at every switch, so
// that houses another workstation changed show). The values are counted only: the
// reference's widgets show them from memory.
int seiteLesen(int seite)
{
    Database& db = umgebung().dm->mainDatabase;
    int werte = 0;
    const auto lesen = [&db, &werte](const QString& sql, const SqlParams& params = {}) {
        Query q(db, sql);
        q.bind(params);
        q.exec();
        while (q.next())
            for (int c = 0; c < q.columnCount(); ++c)
                werte += q.isNull(c) ? 0 : 1;
    };
    const SqlParams haus{{QStringLiteral("ONR"), Vars->AktONR}};
    const SqlParams verwaltung{{QStringLiteral("VERWNR"), Vars->AktVerwNr}};
    const QString haeuser = QStringLiteral("select ONR, OBEZ, OSTRASSE, BSONST from OBJEKTE where ONR > 0 and VERWNR = :VERWNR order by ONR");
    switch (seite) {
    case RibbonPages::SeiteVerwaltung:
        // the status row's staff names; the opened house's units
        lesen(QStringLiteral("select TERMBEAR from STATUS where NR = 1"));
        lesen(umgebung().u2->EinhIBQuery.selectSql(), haus);
        break;
    case RibbonPages::SeiteBuchhaltung: {
        lesen(haeuser, verwaltung);
        // the bookings remembered as the last ones entered (none in this firm)
        lesen(QStringLiteral("select BNR, DATUM, WDATUM, ONRSOLL, ONRHABEN, BELEGNR, KSOLL, KHABEN, TEXT, BETRAG, MWST, OPBETRAG, LBNR "
                             "from BUCHUNG where BNR = :BNR"),
              {{QStringLiteral("BNR"), -1}});
        break;
    }
    case RibbonPages::SeiteListen:
        lesen(haeuser, verwaltung);
        lesen(QStringLiteral("select ONR, ART, OBEZ, OSTRASSE, OPLZORT, BSONST, LEVBANKNR, LEVBANKNR2 from OBJEKTE where ONR = :ONR"), haus);
        // the house's bank and advance accounts, the advances, the banks of the administrator's houses
        lesen(QStringLiteral("select KNR, KNRSTR, KBEZ, KBEW, KKLASSE, EA from KONTEN where (SEV <> 1 or SEV is null) and ONR = :ONR "
                             "and (KKLASSE = 1 or KKLASSE = 19 or EA = 6) order by KNR"),
              haus);
        lesen(QStringLiteral("select * from VORAUSZ where ONR = :ONR and KKLASSE < 15 order by NR"), haus);
        lesen(QStringLiteral("select B.NR, B.KURZBEZ, B.BEZEICHNUNG, B.ART, B.KONTO, B.BLZ, K.KNR, B.BIC, B.IBAN from BANKEN B "
                             "join KONTEN K on K.BANKNR = B.NR join OBJEKTE O on O.ONR = K.ONR where O.VERWNR = :VERWNR"),
              verwaltung);
        break;
    case RibbonPages::SeiteAbrechnungen:
        lesen(haeuser, verwaltung);
        lesen(QStringLiteral("select BKVON, BKBIS, HKVON, HKBIS, HEIZEXTERN from OBJEKTE where ONR = :ONR"), haus);
        break;
    case RibbonPages::SeiteSonstiges:
        // the backups made of this database
        lesen(QStringLiteral("select * from ZOZE_HISTORY where DATEN = 0 order by DATUM_ZEIT desc"));
        break;
    default:
        break;
    }
    return werte;
}

// The rows of a list under a parent item (or the model's root).
void zeilenSetzen(QStandardItemModel* m, QStandardItem* oben, const QList<Zeile>& zeilen)
{
    for (const Zeile& z : zeilen) {
        QList<QStandardItem*> zellen;
        zellen.reserve(z.zellen.size());
        for (const auto& rollen : z.zellen) {
            auto* i = new QStandardItem;
            for (auto r = rollen.begin(); r != rollen.end(); ++r)
                i->setData(r.value(), r.key());
            zellen << i;
        }
        if (!z.kinder.isEmpty() && !zellen.isEmpty())
            zeilenSetzen(m, zellen.first(), z.kinder);
        if (oben)
            oben->appendRow(zellen);
        else
            m->appendRow(zellen);
    }
}

// The rows opened as in the program's tree.
void oeffnen(QTreeView* baum, const QList<Zeile>& zeilen, const QModelIndex& oben = {})
{
    for (int r = 0; r < zeilen.size(); ++r)
        if (!zeilen[r].kinder.isEmpty()) {
            const QModelIndex i = baum->model()->index(r, 0, oben);
            oeffnen(baum, zeilen[r].kinder, i);
            if (zeilen[r].offen)
                baum->setExpanded(i, true);
        }
}

// The reference page: the same kinds of widgets at the same places, filled from memory.
QWidget* nachbauen(const Abbild& a, QWidget* host)
{
    auto* seite = new QWidget(host);
    seite->resize(host->size());
    for (const Abbild::Teil& t : a.teile) {
        QWidget* w = nullptr;
        const auto knopf = [&t](QAbstractButton* b) {
            b->setIcon(t.symbol);
            b->setIconSize(t.symbolgroesse);
            b->setCheckable(t.pruefbar);
            b->setChecked(t.geprueft);
            return b;
        };
        switch (t.art) {
        case Abbild::Teil::Text: {
            auto* l = new QLabel(seite);
            l->setTextFormat(t.format);
            l->setText(t.text);
            if (!t.bild.isNull())
                l->setPixmap(t.bild);
            l->setWordWrap(t.umbruch);
            l->setAlignment(t.ausrichtung);
            l->setTextInteractionFlags(t.interaktion);
            l->setFrameStyle(t.rahmen);
            w = l;
            break;
        }
        case Abbild::Teil::Knopf: {
            auto* b = new QPushButton(t.text, seite);
            b->setFlat(t.flach);
            b->setDefault(t.standard);
            w = knopf(b);
            break;
        }
        case Abbild::Teil::Werkzeugknopf: {
            auto* b = new QToolButton(seite);
            b->setText(t.text);
            b->setAutoRaise(t.flach);
            b->setToolButtonStyle(Qt::ToolButtonStyle(t.knopfstil));
            if (t.menue)
                b->setMenu(new QMenu(b));
            b->setPopupMode(QToolButton::ToolButtonPopupMode(t.aufklappart));
            w = knopf(b);
            break;
        }
        case Abbild::Teil::Haken:
            w = knopf(new QCheckBox(t.text, seite));
            break;
        case Abbild::Teil::Option:
            w = knopf(new QRadioButton(t.text, seite));
            break;
        case Abbild::Teil::Feld:
            w = new QLineEdit(t.text, seite);
            break;
        case Abbild::Teil::Auswahl: {
            auto* cb = new QComboBox(seite);
            cb->setMinimumContentsLength(t.mindestlaenge);
            cb->setSizeAdjustPolicy(QComboBox::SizeAdjustPolicy(t.anpassung));
            for (qsizetype i = 0; i < t.eintraege.size(); ++i)
                cb->addItem(t.symbole[i], t.eintraege[i]);
            cb->setCurrentIndex(t.aktuell);
            w = cb;
            break;
        }
        case Abbild::Teil::Liste: {
            QAbstractItemView* v = nullptr;
            QHeaderView* kopf = nullptr;
            if (t.ansicht == Abbild::Teil::Baum) {
                auto* baum = new QTreeView(seite);
                baum->setHeaderHidden(!t.kopf);
                baum->setRootIsDecorated(t.wurzel);
                baum->setIndentation(t.einzug);
                baum->setUniformRowHeights(t.gleichHoch);
                kopf = baum->header();
                v = baum;
            } else if (t.ansicht == Abbild::Teil::Zeilen) {
                v = new QListView(seite);
            } else {
                auto* tabelle = new QTableView(seite);
                tabelle->horizontalHeader()->setVisible(t.kopf);
                tabelle->verticalHeader()->setVisible(t.zeilenkopf);
                tabelle->verticalHeader()->setDefaultSectionSize(t.zeilenhoehe);
                tabelle->setShowGrid(t.gitter);
                kopf = tabelle->horizontalHeader();
                v = tabelle;
            }
            v->setAlternatingRowColors(t.wechselfarben);
            auto* m = new QStandardItemModel(0, int(t.titel.size()), v);
            m->setHorizontalHeaderLabels(t.titel);
            zeilenSetzen(m, nullptr, t.zeilen);
            v->setModel(m);
            if (kopf) {
                kopf->setStretchLastSection(t.dehnen);
                for (int c = 0; c < t.breiten.size(); ++c)
                    kopf->resizeSection(c, t.breiten[c]);
                kopf->setSortIndicatorShown(t.sortierpfeil);
                kopf->setSortIndicator(t.sortierspalte, t.sortierung);
            }
            if (auto* baum = qobject_cast<QTreeView*>(v))
                oeffnen(baum, t.zeilen);
            v->setSelectionBehavior(QAbstractItemView::SelectionBehavior(t.auswahlArt));
            v->setSelectionMode(QAbstractItemView::SelectionMode(t.auswahlModus));
            if (!t.pfad.isEmpty() && t.spalte >= 0) {
                QModelIndex i;
                for (int r : t.pfad)
                    i = m->index(r, 0, i);
                v->setCurrentIndex(i.siblingAtColumn(t.spalte));
            }
            w = v;
            break;
        }
        case Abbild::Teil::Reiter: {
            auto* r = new QTabWidget(seite);
            for (qsizetype i = 0; i < t.eintraege.size(); ++i)
                r->addTab(new QWidget, t.symbole[i], t.eintraege[i]);
            w = r;
            break;
        }
        case Abbild::Teil::Werkzeugkasten: {
            auto* k = new QToolBox(seite);
            k->setFrameStyle(t.rahmen);
            for (qsizetype i = 0; i < t.eintraege.size(); ++i)
                k->addItem(new QWidget, t.symbole[i], t.eintraege[i]);
            k->setCurrentIndex(t.aktuell);
            w = k;
            break;
        }
        case Abbild::Teil::Gruppe:
            w = new QGroupBox(t.text, seite);
            break;
        case Abbild::Teil::Rahmen: {
            auto* f = new QFrame(seite);
            f->setFrameStyle(t.rahmen);
            w = f;
            break;
        }
        case Abbild::Teil::Flaeche:
            w = new QWidget(seite);
            break;
        }
        if (t.schrift)
            w->setFont(*t.schrift);
        if (t.farbe) {
            QPalette p = w->palette();
            p.setColor(QPalette::WindowText, *t.farbe);
            w->setPalette(p);
        }
        w->setGeometry(t.ort);
    }
    // Placed where the program's layout put them; a page that fits any window
    // size measures each widget for that once, as a layout does.
    for (QWidget* w : seite->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        benchmark::DoNotOptimize(w->sizeHint());
        benchmark::DoNotOptimize(w->minimumSizeHint());
        if (w->hasHeightForWidth())
            benchmark::DoNotOptimize(w->heightForWidth(w->width()));
    }
    seite->show();
    return seite;
}

// What the reference page shows, read back from its widgets in the order they were
// made, against the program's page; empty when both show the same.
QString unterschied(const Abbild& a, QWidget* nachbau)
{
    const QList<QWidget*> teile = nachbau->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (size_t(teile.size()) != a.teile.size())
        return QStringLiteral("%1 widgets against %2").arg(teile.size()).arg(a.teile.size());
    for (size_t k = 0; k < a.teile.size(); ++k) {
        const Abbild::Teil& t = a.teile[k];
        QWidget* w = teile[qsizetype(k)];
        QString text;
        QStringList eintraege, titel, zeilen;
        QList<int> pfad;
        if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            text = g->title();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            text = e->text();
        else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            text = cb->currentText();
            for (int i = 0; i < cb->count(); ++i)
                eintraege << cb->itemText(i);
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            QHeaderView* kopf = nullptr;
            if (auto* baum = qobject_cast<QTreeView*>(w))
                kopf = baum->header();
            else if (auto* tabelle = qobject_cast<QTableView*>(w))
                kopf = tabelle->horizontalHeader();
            const QList<int> spalten = gezeigteSpalten(v, kopf);
            zeilen = texte(zeilenLesen(v, spalten));
            for (int c : spalten)
                titel << v->model()->headerData(c, Qt::Horizontal).toString();
            for (QModelIndex i = v->currentIndex().siblingAtColumn(0); i.isValid(); i = i.parent())
                pfad.prepend(i.row());
        } else if (auto* r = qobject_cast<QTabWidget*>(w))
            eintraege = reiter(r);
        else if (auto* k = qobject_cast<QToolBox*>(w))
            for (int i = 0; i < k->count(); ++i)
                eintraege << k->itemText(i);
        if (text != t.text || eintraege != t.eintraege || titel != t.titel || zeilen != texte(t.zeilen) || pfad != t.pfad
            || w->geometry() != t.ort)
            return QStringLiteral("widget %1: \"%2\" against \"%3\"").arg(k).arg(text, t.text);
    }
    return {};
}

}

// Every page of the ribbon in turn, as the user switches: the page built, the page
// before it released and the window painted; beside it the reference pages of the
// same widgets filled from memory, each replacing the one before and painted.
// Program and reference run in rounds, in turn which goes first.
constexpr double kZielSeitenwechsel = 1.2;

static void BM_SeitenwechselMitZeichnen(benchmark::State& state)
{
    Umgebung& u = umgebung();
    deleteLaterNow();
    const int seiten = u.ribbon->count();
    std::vector<Abbild> abbilder;
    abbilder.resize(size_t(seiten));
    // Each page is taken as a switch shows it, coming from another page.
    u.ribbon->setCurrentIndex(seiten - 1);
    deleteLaterNow();
    for (int i = 0; i < seiten; ++i) {
        u.ribbon->setCurrentIndex(i);
        // Taken as the user sees it: laid out by the event loop, as after each switch timed.
        deleteLaterNow();
        u.main->repaint();
        // Most pages are built into the page host; the settlements page is a page
        // of the window's own that takes the host's place.
        abbilder[size_t(i)] = abbilden(u.host->isVisible() ? u.host : u.notebook->currentWidget());
    }
    // The ribbon stays on the last page: every switch of a round, the first one
    // too, leaves another page.
    deleteLaterNow();
    // The reference shows what the program showed (once, outside the timing).
    for (int i = 0; i < seiten; ++i) {
        QWidget* nachbau = nachbauen(abbilder[size_t(i)], u.host);
        const QString fehler = unterschied(abbilder[size_t(i)], nachbau);
        delete nachbau;
        if (!fehler.isEmpty())
            bench::verschiedeneErgebnisse(QStringLiteral("page %1: %2").arg(i).arg(fehler));
    }
    // After each switch the event loop lays out, paints what changed and deletes
    // what was released, as after the user's click.
    const auto programm = [&u, seiten] {
        for (int i = 0; i < seiten; ++i) {
            u.ribbon->setCurrentIndex(i);
            deleteLaterNow();
        }
    };
    // The window keeps its settlements page and shows it again at each switch
    // (the other pages are built anew): so does the reference.
    const std::unique_ptr<QWidget> abrechnungen(nachbauen(abbilder[size_t(RibbonPages::SeiteAbrechnungen)], u.host));
    abrechnungen->hide();
    deleteLaterNow();
    const auto referenz = [&u, &abbilder, &abrechnungen, seiten] {
        // On an empty host: the program's last page is not painted beneath them.
        const QList<QWidget*> seite = u.host->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* w : seite)
            w->hide();
        QWidget* nachbau = nullptr;
        for (int i = 0; i < seiten; ++i) {
            // The ribbon shows the tab's groups as for the program, without its page.
            {
                const QSignalBlocker still(u.ribbon);
                u.ribbon->setCurrentIndex(i);
            }
            delete nachbau;
            nachbau = nullptr;
            abrechnungen->hide();
            benchmark::DoNotOptimize(seiteLesen(i));
            if (i == RibbonPages::SeiteAbrechnungen) {
                abrechnungen->show();
                abrechnungen->raise();
            } else {
                nachbau = nachbauen(abbilder[size_t(i)], u.host);
                nachbau->raise();
            }
            deleteLaterNow();
        }
        abrechnungen->hide();
        delete nachbau;
        deleteLaterNow();
    };
    bench::imWechsel(state, "page switch, every page of the ribbon", programm, referenz, kZielSeitenwechsel);
    state.counters["seiten"] = seiten;
}
BENCHMARK(BM_SeitenwechselMitZeichnen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

int main(int argc, char** argv)
{
    return bench::widgetBenchmarkMain(argc, argv, theUmgebung, deleteLaterNow);
}
