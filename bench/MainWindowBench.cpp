// The switch the user sees, every page of the ribbon in turn, with the pages the
// program registers: the page built, the one before it released and the window
// laid out and painted by the event loop. Beside it reference pages of the same
// widgets (labels with their pictures, fonts and colours, buttons, fields, group
// boxes and frames, tables, trees and lists of the kind the page has with the rows
// it shows) filled from memory and measured once as a layout measures them, each
// replacing the one before in the empty page host under the same ribbon tab and
// painted the same way, after reading the rows the page reads at the switch with
// plain selects. Program and reference run interleaved; the reference's widgets
// are compared with the program's once. The firm has 100 houses.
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
// pictures, fonts and text colours, and the cells its lists show.
struct Abbild {
    struct Teil {
        enum Art { Text, Knopf, Feld, Auswahl, Haken, Liste, Reiter, Gruppe, Rahmen, Flaeche } art;
        QRect ort;
        QString text;
        QList<QStringList> zeilen; // lists: the shown cells; tabs: the shown tabs' captions
        QPixmap bild;              // labels: the picture shown instead of a text
        std::optional<QFont> schrift;
        std::optional<QColor> farbe; // a text colour of its own
        enum Ansicht { Tabelle, Baum, Zeilen } ansicht = Tabelle; // lists: the kind of view
        bool kopf = true;           // lists: the column header shown
        bool zeilenkopf = false;    // tables: the row header shown
        QList<int> tiefen;          // trees: each shown row's depth
        int rahmen = 0;             // frames: shape and shadow
        bool auswaehlbar = false;   // labels: text selectable by mouse
    };
    std::vector<Teil> teile;
};

// The rows a screen of a list shows.
QList<QStringList> sichtbareZeilen(const QAbstractItemModel* m)
{
    QList<QStringList> zeilen;
    for (int r = 0; r < std::min(m->rowCount(), 60); ++r) {
        QStringList z;
        for (int col = 0; col < m->columnCount(); ++col)
            z << m->index(r, col).data().toString();
        zeilen << z;
    }
    return zeilen;
}

// The rows a tree shows, those of its open branches too, in the order shown, with
// each row's depth.
QList<QStringList> baumZeilen(const QTreeView* baum, QList<int>& tiefen)
{
    QList<QStringList> zeilen;
    tiefen.clear();
    const QAbstractItemModel* m = baum->model();
    for (QModelIndex i = m->index(0, 0); i.isValid() && zeilen.size() < 60; i = baum->indexBelow(i)) {
        QStringList z;
        for (int col = 0; col < m->columnCount(i.parent()); ++col)
            z << i.siblingAtColumn(col).data().toString();
        zeilen << z;
        int tiefe = 0;
        for (QModelIndex p = i.parent(); p.isValid(); p = p.parent())
            ++tiefe;
        tiefen << tiefe;
    }
    return zeilen;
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
        Abbild::Teil t{Abbild::Teil::Flaeche, QRect(w->mapTo(seite, QPoint(0, 0)), w->size()), {}, {}, {}, {}, {}};
        if (w->font() != QApplication::font())
            t.schrift = w->font();
        if (w->palette().color(QPalette::WindowText) != textfarbe)
            t.farbe = w->palette().color(QPalette::WindowText);
        if (auto* l = qobject_cast<QLabel*>(w)) {
            t.art = Abbild::Teil::Text;
            t.text = l->text();
            t.bild = l->pixmap();
            t.auswaehlbar = l->textInteractionFlags() & Qt::TextSelectableByMouse;
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            t.art = Abbild::Teil::Haken;
            t.text = c->text();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            t.art = Abbild::Teil::Knopf;
            t.text = b->text();
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            t.art = Abbild::Teil::Feld;
            t.text = e->text();
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            t.art = Abbild::Teil::Auswahl;
            t.text = cb->currentText();
        } else if (qobject_cast<QHeaderView*>(w)) {
            continue; // comes with its list
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            t.art = Abbild::Teil::Liste;
            auto* baum = qobject_cast<QTreeView*>(w);
            if (QAbstractItemModel* m = v->model())
                t.zeilen = baum ? baumZeilen(baum, t.tiefen) : sichtbareZeilen(m);
            if (baum) {
                t.ansicht = Abbild::Teil::Baum;
                t.kopf = !baum->isHeaderHidden();
            } else if (auto* tabelle = qobject_cast<QTableView*>(w)) {
                t.kopf = tabelle->horizontalHeader()->isVisible();
                t.zeilenkopf = tabelle->verticalHeader()->isVisible();
            } else {
                t.ansicht = Abbild::Teil::Zeilen;
            }
        } else if (auto* r = qobject_cast<QTabWidget*>(w)) {
            // the frame and the tabs shown; what stands on the current tab comes on its own
            t.art = Abbild::Teil::Reiter;
            t.zeilen = {reiter(r)};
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

// The reference page: the same kinds of widgets at the same places, filled from memory.
QWidget* nachbauen(const Abbild& a, QWidget* host)
{
    auto* seite = new QWidget(host);
    seite->resize(host->size());
    for (const Abbild::Teil& t : a.teile) {
        QWidget* w = nullptr;
        switch (t.art) {
        case Abbild::Teil::Text: {
            auto* l = new QLabel(t.text, seite);
            if (!t.bild.isNull())
                l->setPixmap(t.bild);
            if (t.auswaehlbar)
                l->setTextInteractionFlags(Qt::TextSelectableByMouse);
            w = l;
            break;
        }
        case Abbild::Teil::Knopf:
            w = new QPushButton(t.text, seite);
            break;
        case Abbild::Teil::Haken:
            w = new QCheckBox(t.text, seite);
            break;
        case Abbild::Teil::Feld:
            w = new QLineEdit(t.text, seite);
            break;
        case Abbild::Teil::Auswahl: {
            auto* cb = new QComboBox(seite);
            cb->addItem(t.text);
            w = cb;
            break;
        }
        case Abbild::Teil::Liste: {
            QAbstractItemView* v = nullptr;
            if (t.ansicht == Abbild::Teil::Baum) {
                auto* baum = new QTreeView(seite);
                baum->setHeaderHidden(!t.kopf);
                baum->setRootIsDecorated(false);
                v = baum;
            } else if (t.ansicht == Abbild::Teil::Zeilen) {
                v = new QListView(seite);
            } else {
                auto* tabelle = new QTableView(seite);
                tabelle->horizontalHeader()->setVisible(t.kopf);
                tabelle->verticalHeader()->setVisible(t.zeilenkopf);
                v = tabelle;
            }
            auto* m = new QStandardItemModel(v);
            // A tree's rows under the row above them one level up; its branches open.
            QList<QStandardItem*> ueber;
            for (qsizetype k = 0; k < t.zeilen.size(); ++k) {
                QList<QStandardItem*> zeile;
                for (const QString& s : t.zeilen[k])
                    zeile << new QStandardItem(s);
                const int tiefe = k < t.tiefen.size() ? t.tiefen[k] : 0;
                ueber.resize(tiefe + 1);
                if (tiefe > 0 && ueber[tiefe - 1])
                    ueber[tiefe - 1]->appendRow(zeile);
                else
                    m->appendRow(zeile);
                ueber[tiefe] = zeile.value(0);
            }
            v->setModel(m);
            if (auto* baum = qobject_cast<QTreeView*>(v); baum && !t.tiefen.isEmpty())
                baum->expandAll();
            w = v;
            break;
        }
        case Abbild::Teil::Reiter: {
            auto* r = new QTabWidget(seite);
            for (const QString& text : t.zeilen.value(0))
                r->addTab(new QWidget, text);
            w = r;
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
        QList<QStringList> zeilen;
        QList<int> tiefen = t.tiefen;
        if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            text = g->title();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            text = e->text();
        else if (auto* cb = qobject_cast<QComboBox*>(w))
            text = cb->currentText();
        else if (auto* baum = qobject_cast<QTreeView*>(w))
            zeilen = baumZeilen(baum, tiefen);
        else if (auto* v = qobject_cast<QAbstractItemView*>(w))
            zeilen = sichtbareZeilen(v->model());
        else if (auto* r = qobject_cast<QTabWidget*>(w))
            zeilen = {reiter(r)};
        if (text != t.text || zeilen != t.zeilen || tiefen != t.tiefen || w->geometry() != t.ort)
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
    for (int i = 0; i < seiten; ++i) {
        u.ribbon->setCurrentIndex(i);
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
    const auto referenz = [&u, &abbilder, seiten] {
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
            benchmark::DoNotOptimize(seiteLesen(i));
            nachbau = nachbauen(abbilder[size_t(i)], u.host);
            nachbau->raise();
            deleteLaterNow();
        }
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
