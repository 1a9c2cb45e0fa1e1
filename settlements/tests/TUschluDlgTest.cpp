#include "settlements/tests/SettlementsFixture.h"
#include "settlements/ui/SettlementsRegistration.h"
#include "settlements/ui/TUschluDlg.h"
#include "settlements/ui/TUschluEdDlg.h"

#include "accounting/tests/Bildschirmfoto.h"
#include "core/HauptfensterDienste.h"
#include "core/WindowRegistry.h"
#include "core/db/Dataset.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "core/ui/Berichtsumgebung.h"
#include "core/ui/TPreviewForm.h"
#include "settlements/tests/Abrechnungsseite.h"
#include "shell/tests/MainFixture.h"
#include "shell/ui/TMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace domv::test {
namespace {

// Runs one step per modal window as it becomes the active one, in order (a
// window that comes back after its child closed counts again).
class Schritte {
public:
    explicit Schritte(std::vector<std::function<void(QWidget*)>> schritte) : m_schritte(std::move(schritte))
    {
        QObject::connect(&m_takt, &QTimer::timeout, [this] { pruefen(); });
        m_takt.start(10);
    }
    ~Schritte() { EXPECT_EQ(m_i, m_schritte.size()) << "not every step ran"; }
    size_t gelaufen() const { return m_i; }

private:
    void pruefen()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w == m_letzter || m_i >= m_schritte.size())
            return;
        m_letzter = w;
        auto schritt = m_schritte[m_i++];
        QTimer::singleShot(0, w, [schritt, fenster = QPointer<QWidget>(w)] {
            if (fenster)
                schritt(fenster);
        });
    }
    std::vector<std::function<void(QWidget*)>> m_schritte;
    size_t m_i = 0;
    QPointer<QWidget> m_letzter;
    QTimer m_takt;
};

QByteArray layout(const QString& typ)
{
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (s.entry.typ == typ)
            return s.text;
    ADD_FAILURE() << "no shipped layout " << typ.toStdString();
    return {};
}

// The row of key nr in a key list's grid.
void doppelklick(QTableView* grid, Dataset& ds, int nr)
{
    int row = -1;
    for (int r = 0; r < ds.recordCount(); ++r)
        if (ds.value(r, QStringLiteral("NR")).toInt() == nr)
            row = r;
    ASSERT_GE(row, 0) << nr;
    const QModelIndex idx = grid->model()->index(row, ds.fieldIndex(QStringLiteral("BEZ")));
    grid->scrollTo(idx);
    const QPoint p = grid->visualRect(idx).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, p);
}

class TUschluDlgTest : public SettlementsTest {
protected:
    void SetUp() override
    {
        SettlementsTest::SetUp();
        if (HasFatalFailure())
            return;
        haus(1, 2);
        haus(2, 0, QStringLiteral("Mietshaus"));
        registerSettlements(nullptr);
    }
    void TearDown() override
    {
        CommandRegistry::instance().remove(QStringLiteral("Umlageschlssel1Click"));
        WindowRegistry::instance().remove(QStringLiteral("TUschluDlg"));
        // The list's print names itself in the shared report texts; the next test starts without.
        report::Berichtstexte = report::ReportTexts();
        SettlementsTest::TearDown();
    }
    std::unique_ptr<TUschluDlg> liste(int onr, const QString& seite = QStringLiteral("J"), bool tabs = true)
    {
        auto d = std::make_unique<TUschluDlg>(db(), *dm2);
        d->Nummer = onr;
        d->Seite = seite;
        d->TabsErlaubt = tabs;
        return d;
    }
    static QTabBar* tabs(QWidget* w) { return control<QTabBar>(*w, QStringLiteral("TabSet1")); }
    static QCheckBox* box(QWidget* w, const QString& name) { return control<QCheckBox>(*w, name); }
    static void klick(QWidget* w, const QString& name) { control<QPushButton>(*w, name)->click(); }
};

TEST_F(TUschluDlgTest, AHouseOfBothKindsShowsBothTabsStartingOnTheTenants)
{
    auto d = liste(1);
    Schritte s({[&](QWidget* w) {
                    EXPECT_EQ(w->windowTitle(), QStringLiteral("Umlageschlüssel Haus 1"));
                    EXPECT_TRUE(tabs(w)->isVisible());
                    EXPECT_EQ(tabs(w)->currentIndex(), 0);
                    EXPECT_TRUE(d->zeigtBewohner());
                    EXPECT_FALSE(control<QPushButton>(*w, QStringLiteral("CancelBtn"))->isVisible());
                    EXPECT_EQ(control<QLabel>(*w, QStringLiteral("dxStatusBar1"))->text(), QStringLiteral(" 49 Umlageschlüssel"));
                    EXPECT_EQ(d->grid(true)->model()->rowCount(), 49);
                    bild(*w, QStringLiteral("uschlu_liste_bewohner"));
                    QTest::mouseClick(tabs(w), Qt::LeftButton, {}, tabs(w)->tabRect(1).center());
                    EXPECT_FALSE(d->zeigtBewohner());
                    EXPECT_EQ(d->grid(false)->model()->rowCount(), 50);
                    bild(*w, QStringLiteral("uschlu_liste_eigentuemer"));
                    klick(w, QStringLiteral("OKBtn"));
                }});
    EXPECT_TRUE(d->Ausfuehren());
    EXPECT_EQ(d->AktNr, 50);
    EXPECT_FALSE(d->geaendert());
    EXPECT_FALSE(dm2->BUschluIBDataSet.isOpen());
}

TEST_F(TUschluDlgTest, ARentalHouseShowsNoTabsAndATemplateItsOwnKeys)
{
    auto d = liste(2);
    Schritte s({[&](QWidget* w) {
                    EXPECT_FALSE(tabs(w)->isVisible());
                    EXPECT_TRUE(d->zeigtBewohner());
                    klick(w, QStringLiteral("OKBtn"));
                },
                [&](QWidget* w) {
                    EXPECT_EQ(w->windowTitle(), QStringLiteral("Umlageschlüssel Musterkontenrahmen"));
                    EXPECT_FALSE(tabs(w)->isVisible());
                    EXPECT_EQ(dm2->BUschluIBDataSet.recordCount(), 49);
                    EXPECT_EQ(dm2->BUschluIBDataSet.value(QStringLiteral("MKRNR")).toInt(), 1);
                    EXPECT_EQ(dm2->BUschluIBDataSet.value(QStringLiteral("NR")).toInt(), 7) << "stands on the key handed over";
                    klick(w, QStringLiteral("OKBtn"));
                }});
    EXPECT_TRUE(d->Ausfuehren());
    auto v = liste(1, QStringLiteral("J"), true);
    v->Vorlage = true;
    v->AktNr = 7;
    EXPECT_TRUE(v->Ausfuehren());
}

TEST_F(TUschluDlgTest, TheEditorStoresMetersOneAndSixteenAndTheListShowsThem)
{
    auto d = liste(2);
    MessageRecorder msgs;
    Schritte s({[&](QWidget* w) {
                    doppelklick(d->grid(true), dm2->BUschluIBDataSet, 5);
                    EXPECT_EQ(d->grid(true)->model()->index(dm2->BUschluIBDataSet.currentRow(), dm2->BUschluIBDataSet.fieldIndex(QStringLiteral("ZAEHLER"))).data().toString(),
                              QStringLiteral("Z1+Z16"));
                    klick(w, QStringLiteral("OKBtn"));
                },
                [&](QWidget* w) {
                    EXPECT_EQ(w->windowTitle(), QStringLiteral("Umlageschlüssel bearbeiten"));
                    EXPECT_EQ(control<QLabel>(*w, QStringLiteral("UeberschriftLabel"))->text(), QStringLiteral("Bewohner Umlageschlüssel"));
                    EXPECT_EQ(box(w, QStringLiteral("Z1CheckBox"))->text(), QStringLiteral("Z1: Kaltwasser (m³)"));
                    EXPECT_EQ(box(w, QStringLiteral("Z16CheckBox"))->text(), QStringLiteral("Z16:  ()"));
                    EXPECT_FALSE(box(w, QStringLiteral("Z1CheckBox"))->isEnabled());
                    box(w, QStringLiteral("ZaehlerCheckBox"))->click();
                    EXPECT_TRUE(box(w, QStringLiteral("Z1CheckBox"))->isEnabled());
                    // the meter box without a meter: said, nothing stored, the editor stays
                    klick(w, QStringLiteral("OKBtn"));
                    EXPECT_TRUE(msgs.contains(QStringLiteral("Bitte klicken Sie mindestens einen oder mehrere Zähler an.")));
                    EXPECT_TRUE(w->isVisible());
                    EXPECT_EQ(schluessel(2, 5, QStringLiteral("ZAEHLER")).toString(), QStringLiteral("N"));
                    box(w, QStringLiteral("Z1CheckBox"))->click();
                    box(w, QStringLiteral("Z16CheckBox"))->click();
                    bild(*w, QStringLiteral("uschlu_editor"));
                    klick(w, QStringLiteral("OKBtn"));
                }});
    EXPECT_TRUE(d->Ausfuehren());
    EXPECT_TRUE(d->geaendert());
    EXPECT_EQ(schluessel(2, 5, QStringLiteral("ZSUMME")).toInt(), 32769);
    EXPECT_EQ(schluessel(2, 5, QStringLiteral("ZAEHLER")).toString(), QStringLiteral("J"));
    EXPECT_EQ(schluessel(2, 5, QStringLiteral("ART")).toInt(), 4);
}

TEST_F(TUschluDlgTest, ClearingTheMeterBoxStoresAPlainKey)
{
    db().execute(QStringLiteral("update BUSCHLU set ART=4, ZSUMME=5, ZAEHLER='J' where ONR=2 and NR=8"));
    db().commitRetaining();
    auto d = liste(2);
    Schritte s({[&](QWidget* w) {
                    doppelklick(d->grid(true), dm2->BUschluIBDataSet, 8);
                    klick(w, QStringLiteral("OKBtn"));
                },
                [&](QWidget* w) {
                    EXPECT_TRUE(box(w, QStringLiteral("ZaehlerCheckBox"))->isChecked());
                    EXPECT_TRUE(box(w, QStringLiteral("Z3CheckBox"))->isChecked());
                    auto* verteilung = control<QComboBox>(*w, QStringLiteral("VerteilungCBox"));
                    EXPECT_FALSE(verteilung->isEnabled());
                    box(w, QStringLiteral("ZaehlerCheckBox"))->click();
                    EXPECT_TRUE(verteilung->isEnabled());
                    EXPECT_FALSE(box(w, QStringLiteral("Z3CheckBox"))->isEnabled());
                    // Enter in the kind list moves on instead of saving
                    verteilung->setFocus();
                    QTest::keyClick(verteilung, Qt::Key_Return);
                    EXPECT_TRUE(w->isVisible());
                    EXPECT_FALSE(verteilung->hasFocus());
                    klick(w, QStringLiteral("OKBtn"));
                }});
    EXPECT_TRUE(d->Ausfuehren());
    EXPECT_EQ(schluessel(2, 8, QStringLiteral("ZSUMME")).toInt(), 0);
    EXPECT_EQ(schluessel(2, 8, QStringLiteral("ZAEHLER")).toString(), QStringLiteral("N"));
    EXPECT_EQ(schluessel(2, 8, QStringLiteral("ART")).toInt(), 1);
}

TEST_F(TUschluDlgTest, APersonKeyIsOnlyRenamed)
{
    const int art = schluessel(2, 49, QStringLiteral("ART")).toInt();
    const QString bez = schluessel(2, 49, QStringLiteral("BEZ")).toString();
    auto d = liste(2);
    Schritte s({[&](QWidget* w) {
                    doppelklick(d->grid(true), dm2->BUschluIBDataSet, 49);
                    klick(w, QStringLiteral("OKBtn"));
                },
                [&](QWidget* w) {
                    auto* box = qobject_cast<QInputDialog*>(w);
                    ASSERT_TRUE(box);
                    box->setTextValue(QStringLiteral("Verworfen"));
                    box->reject();
                },
                [&](QWidget* w) {
                    doppelklick(d->grid(true), dm2->BUschluIBDataSet, 49);
                    klick(w, QStringLiteral("OKBtn"));
                },
                [&](QWidget* w) {
                    auto* box = qobject_cast<QInputDialog*>(w);
                    ASSERT_TRUE(box);
                    EXPECT_EQ(box->windowTitle(), QStringLiteral("Schlüssel Personen x Tage"));
                    EXPECT_EQ(box->labelText(), QStringLiteral("Neue Bezeichnung:"));
                    box->setTextValue(QStringLiteral("Personen B"));
                    box->accept();
                }});
    EXPECT_TRUE(d->Ausfuehren());
    EXPECT_FALSE(d->geaendert()) << "a cancelled input box changes nothing";
    EXPECT_EQ(schluessel(2, 49, QStringLiteral("BEZ")).toString(), bez);
    EXPECT_TRUE(d->Ausfuehren());
    EXPECT_TRUE(d->geaendert());
    EXPECT_EQ(schluessel(2, 49, QStringLiteral("BEZ")).toString(), QStringLiteral("Personen B"));
    EXPECT_EQ(schluessel(2, 49, QStringLiteral("ART")).toInt(), art);
    d.reset();
    EXPECT_EQ(Vars->Schluessel[49].Bezeichnung.trimmed(), QStringLiteral("Personen B")) << "the key slots follow the change";
}

TEST_F(TUschluDlgTest, TheMeterNamesAreChangedFromTheEditorAndATemplateShowsItsOwn)
{
    db().execute(QStringLiteral("update MUSTERKR set ZAEHLNAM1 = 'Wasser Muster', ZAEHLEINH1 = 'cbm' where MKRNR = 1"));
    db().commitRetaining();
    auto d = liste(2);
    Schritte s({[&](QWidget* w) {
                    doppelklick(d->grid(true), dm2->BUschluIBDataSet, 6);
                    klick(w, QStringLiteral("OKBtn"));
                },
                [&](QWidget* w) {
                    klick(w, QStringLiteral("ZNamenBtn"));
                    EXPECT_EQ(box(w, QStringLiteral("Z2CheckBox"))->text(), QStringLiteral("Z2: Gas (m³)"));
                    klick(w, QStringLiteral("CancelBtn"));
                },
                [&](QWidget* w) {
                    EXPECT_EQ(w->windowTitle(), QStringLiteral("Name und Einheit der Zähler"));
                    control<QLineEdit>(*w, QStringLiteral("ZAEHLNAM2"))->setText(QStringLiteral("Gas"));
                    klick(w, QStringLiteral("OKBtn"));
                }});
    EXPECT_TRUE(d->Ausfuehren());
    db().rollbackRetaining();
    EXPECT_EQ(wert(QStringLiteral("select ZAEHLNAM2 from OBJEKTE where ONR = 2")).toString(), QStringLiteral("Gas"));

    auto v = liste(1);
    v->Vorlage = true;
    Schritte t({[&](QWidget* w) {
                    doppelklick(v->grid(true), dm2->BUschluIBDataSet, 6);
                    klick(w, QStringLiteral("OKBtn"));
                },
                [&](QWidget* w) {
                    EXPECT_EQ(box(w, QStringLiteral("Z1CheckBox"))->text(), QStringLiteral("Z1: Wasser Muster (cbm)"));
                    klick(w, QStringLiteral("CancelBtn"));
                }});
    EXPECT_TRUE(v->Ausfuehren());
}

TEST_F(TUschluDlgTest, ARefusedSaveShowsTheServersTextAndKeepsTheEditorAndTheRow)
{
    schreibenVerweigern(QStringLiteral("BUSCHLU"));
    const QString vorher = schluessel(2, 5, QStringLiteral("BEZ || ART || ZSUMME")).toString();
    auto d = liste(2);
    MessageRecorder msgs;
    Schritte s({[&](QWidget* w) {
                    doppelklick(d->grid(true), dm2->BUschluIBDataSet, 5);
                    klick(w, QStringLiteral("OKBtn"));
                },
                [&](QWidget* w) {
                    box(w, QStringLiteral("ZaehlerCheckBox"))->click();
                    box(w, QStringLiteral("Z2CheckBox"))->click();
                    klick(w, QStringLiteral("OKBtn"));
                    EXPECT_TRUE(msgs.contains(QStringLiteral("SCHLUESSEL_GESPERRT"))) << msgs.texts().join(u'|').toStdString();
                    EXPECT_TRUE(msgs.contains(QStringLiteral("konnte nicht ausgeführt werden")));
                    EXPECT_TRUE(w->isVisible());
                    EXPECT_TRUE(box(w, QStringLiteral("Z2CheckBox"))->isChecked()) << "the input stays";
                    klick(w, QStringLiteral("CancelBtn"));
                }});
    EXPECT_TRUE(d->Ausfuehren());
    EXPECT_EQ(schluessel(2, 5, QStringLiteral("BEZ || ART || ZSUMME")).toString(), vorher);
}

TEST_F(TUschluDlgTest, CancellingTheEditorStillRunsTheRepairAfterTheCommand)
{
    aktuellesHaus(2);
    db().execute(QStringLiteral("update OBJEKTE set GA1 = 999 where ONR = 2"));
    db().commitRetaining();
    QStringList status;
    hauptfensterDienste().statusTextSetzen = [&](const QString& t) { status << t; };
    Schritte s({[&](QWidget* w) {
                    doppelklick(control<QTableView>(*w, QStringLiteral("cxGridBUschlu")), dm2->BUschluIBDataSet, 5);
                    klick(w, QStringLiteral("OKBtn"));
                },
                [&](QWidget* w) { klick(w, QStringLiteral("CancelBtn")); }});
    CommandCall call;
    call.onr = 2;
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("Umlageschlssel1Click"), QStringLiteral("Umlageschlüssel"), call));
    hauptfensterDienste().statusTextSetzen = {};
    EXPECT_TRUE(call.geaendert);
    EXPECT_EQ(status, (QStringList{QStringLiteral("Aktualisiere Zählerstände..."), QString()}));
    EXPECT_DOUBLE_EQ(ga(2, 1), 0) << "the totals were recomputed";
}

TEST_F(TUschluDlgTest, TheAccountEditorPicksAKey)
{
    QVariantMap f{{QStringLiteral("AusKontoEditor"), true}, {QStringLiteral("Seite"), QStringLiteral("N")}, {QStringLiteral("AktNr"), 55},
                  {QStringLiteral("Nummer"), 1},          {QStringLiteral("Vorlage"), false},       {QStringLiteral("OKCaption"), QStringLiteral("&Auswahl")}};
    Schritte s({[&](QWidget* w) {
                    EXPECT_FALSE(tabs(w)->isVisible()) << "the account editor offers one side";
                    EXPECT_TRUE(control<QPushButton>(*w, QStringLiteral("CancelBtn"))->isVisible());
                    EXPECT_EQ(control<QPushButton>(*w, QStringLiteral("OKBtn"))->text(), QStringLiteral("&Auswahl"));
                    EXPECT_EQ(dm2->EUschluIBDataSet.value(QStringLiteral("NR")).toInt(), 55);
                    dm2->EUschluIBDataSet.locate(QStringLiteral("NR"), 57);
                    klick(w, QStringLiteral("OKBtn"));
                },
                [&](QWidget* w) { klick(w, QStringLiteral("CancelBtn")); }});
    EXPECT_TRUE(WindowRegistry::instance().open(QStringLiteral("TUschluDlg"), f, QStringLiteral("Umlageschlüssel bearbeiten")));
    EXPECT_EQ(f.value(QStringLiteral("AktNr")).toInt(), 57);
    EXPECT_FALSE(f.value(QStringLiteral("Geaendert")).toBool());
    f[QStringLiteral("AktNr")] = 55;
    EXPECT_FALSE(WindowRegistry::instance().open(QStringLiteral("TUschluDlg"), f, QStringLiteral("Umlageschlüssel bearbeiten")));
    EXPECT_EQ(f.value(QStringLiteral("AktNr")).toInt(), 55);
}

TEST_F(TUschluDlgTest, BothListsPrintWithTheirShippedLayouts)
{
    auto d = liste(1);
    QStringList typen;
    d->berichtDrucken = [&](const QString& typ, const report::ReportBinder& binder) {
        typen << typ;
        auto doc = std::make_shared<report::ReportDocument>(
            report::prepareReport(layout(typ), binder, report::Berichtstexte, Berichtsumgebung));
        EXPECT_GE(doc->pageCount(), 1);
        if (typ == QLatin1String("TUschluDlgB")) {
            TPreviewForm vorschau(doc);
            vorschau.resize(900, 1000);
            vorschau.show();
            QApplication::processEvents();
            bild(vorschau, QStringLiteral("uschlu_vorschau_bewohner"));
        }
    };
    Schritte s({[&](QWidget* w) {
        klick(w, QStringLiteral("DruckBtn"));
        EXPECT_EQ(report::Berichtstexte.BerichtTitel, QStringLiteral("Umlageschlüssel Haus 1"));
        QTest::mouseClick(tabs(w), Qt::LeftButton, {}, tabs(w)->tabRect(1).center());
        klick(w, QStringLiteral("DruckBtn"));
        klick(w, QStringLiteral("OKBtn"));
    }});
    d->Ausfuehren();
    EXPECT_EQ(typen, (QStringList{QStringLiteral("TUschluDlgB"), QStringLiteral("EUschluDlg")}));
}

// As a new user would: "Umlageschlüssel" in the main window on a house of both
// kinds, the owners' tab, a double click on key 60, the meter box with meters 1
// and 3, "&Speichern", "&Zurück".
class UmlageschluesselHauptfenster : public MainFixture {};

TEST_F(UmlageschluesselHauptfenster, AnOwnersMeterKeyFromTheMainWindow)
{
    haus(1, QStringLiteral("Lindenhof"), 2);
    db().execute(QStringLiteral("update OBJEKTE set ZAEHLNAM1='Kaltwasser', ZAEHLEINH1='m³', ZAEHLNAM3='Strom', ZAEHLEINH3='kWh' where ONR=1"));
    Vars->LoadUmlageschluessel(1, true, db());
    dm2->CreateStandardUschlu(1, false);
    wohnung(1, 1, QStringLiteral("EG links"), QStringLiteral("Maier"), QStringLiteral("Ernst"));
    db().execute(QStringLiteral("update or insert into WZAEHLER (ONR, KNR, ZANF1, ZENDE1, ZANF3, ZENDE3) values (1, 200100, 10, 15, 0, 2.5) matching (ONR, KNR)"));
    auto w = hauptfensterAufHaus1(db());

    Schritte s({[&](QWidget* f) {
                    auto* t = control<QTabBar>(*f, QStringLiteral("TabSet1"));
                    ASSERT_TRUE(t->isVisible());
                    QTest::mouseClick(t, Qt::LeftButton, {}, t->tabRect(t->count() - 1).center());
                    EXPECT_EQ(t->tabText(t->currentIndex()), QStringLiteral("Eigentümer"));
                    doppelklick(control<QTableView>(*f, QStringLiteral("cxGridEUschlu")), dm2->EUschluIBDataSet, 60);
                },
                [&](QWidget* f) {
                    EXPECT_EQ(control<QLabel>(*f, QStringLiteral("UeberschriftLabel"))->text(), QStringLiteral("Eigentümer Umlageschlüssel"));
                    control<QCheckBox>(*f, QStringLiteral("ZaehlerCheckBox"))->click();
                    control<QCheckBox>(*f, QStringLiteral("Z1CheckBox"))->click();
                    control<QCheckBox>(*f, QStringLiteral("Z3CheckBox"))->click();
                    control<QPushButton>(*f, QStringLiteral("OKBtn"))->click();
                },
                [&](QWidget* f) { control<QPushButton>(*f, QStringLiteral("OKBtn"))->click(); }});
    // "Verwaltung" > "Konten" > "Umlageschlüssel"
    w->alleElementeBauen();
    auto* eintrag = w->findChild<QAction*>(QStringLiteral("dxBarButton4"));
    ASSERT_TRUE(eintrag);
    EXPECT_EQ(eintrag->text().remove(u'&'), QStringLiteral("Umlageschlüssel"));
    eintrag->trigger();
    EXPECT_EQ(db().scalar(QStringLiteral("select ZSUMME from EUSCHLU where ONR=1 and NR=60")).toInt(), 5);
    EXPECT_EQ(db().scalar(QStringLiteral("select ART from EUSCHLU where ONR=1 and NR=60")).toInt(), 4);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select GA60 from OBJEKTE where ONR=1")).toDouble(), 7.5);
    CommandRegistry::instance().remove(QStringLiteral("Umlageschlssel1Click"));
    WindowRegistry::instance().remove(QStringLiteral("TUschluDlg"));
}

}
}
