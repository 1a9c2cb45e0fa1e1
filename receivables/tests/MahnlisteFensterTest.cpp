#include "core/testing/Druckmerker.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/report/Report.h"
#include "core/report/ReportStore.h"
#include "masterdata/tests/StammdatenFixture.h"
#include "receivables/Mahnbriefe.h"
#include "receivables/MahnlisteAktualisierung.h"
#include "receivables/tests/MahnFixture.h"
#include "receivables/ui/ReceivablesRegistration.h"
#include "receivables/ui/TMahnAenDlg.h"
#include "receivables/ui/TMahnGebStatusDlg.h"
#include "receivables/ui/TMahnListDlg.h"
#include "receivables/ui/TMahnlistAktDlg.h"
#include "accounting/tests/BerichtPdf.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "masterdata/tests/StammdatenFenster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

namespace domv::test {

namespace {

class MahnlisteFensterTest : public MahnTest {
protected:
    int maier1 = 0, maier2 = 0, schulz = 0, nk = 0;

    void SetUp() override
    {
        MahnTest::SetUp();
        maier1 = op({.betrag = 450, .datum = heute.addDays(-45), .stufe = 2, .zz = heute.addDays(-2),
                     .text = QStringLiteral("Miete Maier")});
        maier2 = op({.betrag = 450, .datum = heute.addDays(-15), .stufe = 1, .zz = heute.addDays(1)});
        nk = split(100100, {{60000, 90}, {60020, 35.5}});
        schulz = op({.knr = 100200, .betrag = 620, .stufe = 4, .zz = heute});
        op({.onr = 999, .knr = 100300, .betrag = 75, .stufe = 3, .zz = heute.addDays(3)});
        db().commitRetaining();
    }
    void TearDown() override
    {
        for (const char* w : {"TtxTvDlg", "TTVWasDlg", "TMahnGebStatusDlg", "MahnstufeErhoehen", "TUebDlg"})
            WindowRegistry::instance().remove(QLatin1String(w));
        for (const char* c : {"Mahnliste1Click", "ImportBankDirectory", "cxButtonBICIBANClick", "ListeAnzeigen"})
            CommandRegistry::instance().remove(QLatin1String(c));
        MahnTest::TearDown();
    }

    std::unique_ptr<TMahnListDlg> fenster()
    {
        return std::make_unique<TMahnListDlg>(db(), liste(), u2->dxMemDataMahnBewEig);
    }
    static QTreeWidget* grid(TMahnListDlg& d) { return control<QTreeWidget>(d, QStringLiteral("cxGridMahnlist")); }
    static QTreeWidgetItem* zeile(TMahnListDlg& d, int opnr)
    {
        for (QTreeWidgetItemIterator it(grid(d)); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).isValid() && (*it)->data(0, Qt::UserRole).toInt() == opnr)
                return *it;
        return nullptr;
    }
    static QString spalte(TMahnListDlg& d, QTreeWidgetItem* item, const QString& titel)
    {
        QTreeWidget* g = grid(d);
        for (int c = 0; c < g->columnCount(); ++c)
            if (g->headerItem()->text(c) == titel)
                return item->text(c);
        return QStringLiteral("<keine Spalte %1>").arg(titel);
    }
    // A right click on the item and the entry of the menu that pops up.
    static void kontextmenue(TMahnListDlg& d, QTreeWidgetItem* item, const QString& eintrag)
    {
        QTreeWidget* g = grid(d);
        g->scrollToItem(item);
        const QPoint p = g->visualItemRect(item).center();
        bool gewaehlt = false;
        QTimer::singleShot(50, [&] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(m);
            for (QAction* a : m->actions())
                if (a->text() == eintrag) {
                    m->close();
                    a->trigger();
                    gewaehlt = true;
                }
        });
        QContextMenuEvent e(QContextMenuEvent::Mouse, p, g->viewport()->mapToGlobal(p));
        QApplication::sendEvent(g->viewport(), &e);
        EXPECT_TRUE(gewaehlt) << eintrag.toStdString();
    }
    static void aktion(QWidget& w, const char* name)
    {
        QAction* a = w.findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_TRUE(a) << name;
        a->trigger();
    }
    int stufe(int opnr)
    {
        return value(QStringLiteral("select MAHNSTUFE from BUCHUNG where BNR=:B"), {{QStringLiteral("B"), opnr}}).toInt();
    }
};

TEST_F(MahnlisteFensterTest, ListThroughTheRegistryAndALevelFromTheContextMenu)
{
    registerReceivables(nullptr);
    bool gesehen = false;
    beiDialog<TMahnListDlg>([&](TMahnListDlg& d) {
        gesehen = true;
        EXPECT_EQ(control<QPushButton>(d, QStringLiteral("PrintBtn"))->text(), QStringLiteral("&Mahnliste drucken"));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("StatusBar1"))->text(), QStringLiteral(" Anzahl: 4"));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("SummeLabel"))->text(), QStringLiteral("Summe: 1.645,50 €"));
        QTreeWidgetItem* item = zeile(d, maier2);
        ASSERT_TRUE(item);
        EXPECT_EQ(spalte(d, item, QStringLiteral("Stufe")), QStringLiteral("1"));
        EXPECT_EQ(spalte(d, item, QStringLiteral("Fällig")), QStringLiteral("morgen"));
        EXPECT_EQ(spalte(d, zeile(d, maier1), QStringLiteral("Fällig")), QStringLiteral("seit 2 Tagen"));
        EXPECT_EQ(spalte(d, zeile(d, schulz), QStringLiteral("Stufe")), QStringLiteral("RA"));
        EXPECT_EQ(spalte(d, zeile(d, nk), QStringLiteral("Betrag")), QStringLiteral("125,50 €"));
        // The account groups sum their items.
        EXPECT_TRUE(zeile(d, maier1)->parent()->text(0).startsWith(QStringLiteral("Konto: B.001.00 Maier    Summe: 1.025,50 €")))
            << zeile(d, maier1)->parent()->text(0).toStdString();
        EXPECT_TRUE(zeile(d, maier1)->parent()->parent()->text(0).startsWith(QStringLiteral("Haus: 1    Summe: 1.645,50 €")));
        d.resize(1000, 680);
        bild(d, QStringLiteral("mahnliste"));

        kontextmenue(d, item, QStringLiteral("2. Mahnstufe setzen"));
        EXPECT_EQ(stufe(maier2), 2);
        QTreeWidgetItem* neu = zeile(d, maier2);
        ASSERT_TRUE(neu);
        EXPECT_EQ(grid(d)->currentItem(), neu);
        EXPECT_EQ(spalte(d, neu, QStringLiteral("Stufe")), QStringLiteral("2"));
        d.reject();
    });
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("Mahnliste1Click"), QStringLiteral("Mahnung")));
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(Vars->AktionsCode, -1);
    EXPECT_FALSE(liste().isOpen());
}

TEST_F(MahnlisteFensterTest, HouseChoiceGroupingAndCollectors)
{
    db().execute(QStringLiteral("update BUCHUNG set LBNR = 4 where BNR = :B"), {{QStringLiteral("B"), schulz}});
    db().commitRetaining();
    auto d = fenster();
    d->show();
    auto* anzahl = control<QLabel>(*d, QStringLiteral("StatusBar1"));
    EXPECT_EQ(anzahl->text(), QStringLiteral(" Anzahl: 4"));
    control<QCheckBox>(*d, QStringLiteral("AlleHausCheckBox"))->setChecked(true);
    EXPECT_EQ(anzahl->text(), QStringLiteral(" Anzahl: 5"));
    control<QCheckBox>(*d, QStringLiteral("cbSLEV"))->setChecked(false);
    EXPECT_EQ(anzahl->text(), QStringLiteral(" Anzahl: 4"));
    EXPECT_FALSE(zeile(*d, schulz));
    control<QComboBox>(*d, QStringLiteral("cxComboBoxAnzeigen"))->setCurrentIndex(3);
    EXPECT_EQ(anzahl->text(), QStringLiteral(" Anzahl: 1"));

    // Choosing a house ends "Alle Häuser".
    auto* haus = control<QComboBox>(*d, QStringLiteral("HausCBox"));
    ASSERT_EQ(haus->count(), 2);
    haus->setCurrentIndex(1);
    EXPECT_FALSE(control<QCheckBox>(*d, QStringLiteral("AlleHausCheckBox"))->isChecked());
    EXPECT_TRUE(haus->currentText().startsWith(QStringLiteral("999")));
    EXPECT_EQ(anzahl->text(), QStringLiteral(" Anzahl: 1"));

    control<QComboBox>(*d, QStringLiteral("cxComboBoxAnzeigen"))->setCurrentIndex(0);
    control<QCheckBox>(*d, QStringLiteral("AlleHausCheckBox"))->setChecked(true);
    control<QComboBox>(*d, QStringLiteral("cxBarEditItemGruppiere"))->setCurrentIndex(Mahnliste::Ungruppiert);
    QTreeWidgetItem* item = zeile(*d, maier1);
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->parent());
    EXPECT_EQ(spalte(*d, item, QStringLiteral("Haus")), QStringLiteral("1"));
    EXPECT_EQ(spalte(*d, item, QStringLiteral("Konto")), QStringLiteral("B.001.00 Maier"));
    control<QComboBox>(*d, QStringLiteral("cxBarEditItemGruppiere"))->setCurrentIndex(Mahnliste::Objekt);
    EXPECT_TRUE(zeile(*d, maier1)->parent()->text(0).startsWith(QStringLiteral("Haus: 1")));
    EXPECT_EQ(spalte(*d, zeile(*d, maier1), QStringLiteral("Konto")), QStringLiteral("B.001.00 Maier"));
    d->reject();
}

// A long list shows its first screen (groups, items, open sums) before the rest
// of it is read; once complete it is the list read whole: the same rows in the
// same order, texts, group sums, count and total, in every grouping.
TEST_F(MahnlisteFensterTest, TheFirstScreenIsShownBeforeTheRestIsRead)
{
    // 90 more items over two houses and three accounts, each date once per account.
    mieter(999, 100300, QStringLiteral("Berg"));
    for (int i = 0; i < 30; ++i) {
        op({.betrag = 10.0 + i, .datum = heute.addDays(-60 - i), .stufe = i % 3 + 1});
        op({.knr = 100200, .betrag = 20.25 + i, .datum = heute.addDays(-60 - i), .stufe = QVariant()});
        op({.onr = 999, .knr = 100300, .betrag = 5.5 + i, .datum = heute.addDays(-60 - i), .stufe = 2});
    }
    db().commitRetaining();
    // The whole list in the order the user sees it.
    QList<int> erwartet;
    double summe = 0;
    {
        Query q(db(), QStringLiteral("select OPNR, BETRAG from GET_MAHNLISTE(1, 999, 0, :D, 'J', 'N', 1) where BETRAG > 5 "
                                     "order by ONR, KNR, DATUM descending, STUFE"));
        q.bind(QStringLiteral("D"), heute);
        q.exec();
        while (q.next()) {
            erwartet << q.value(0).toInt();
            summe += q.value(1).toDouble();
        }
    }
    ASSERT_EQ(erwartet.size(), 95);

    // Every line of the grid: its depth, its texts and the item it shows.
    auto baum = [](TMahnListDlg& d) {
        QStringList out;
        for (QTreeWidgetItemIterator it(grid(d)); *it; ++it) {
            int tiefe = 0;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                ++tiefe;
            QStringList t;
            for (int c = 0; c < grid(d)->columnCount(); ++c)
                t << (*it)->text(c);
            out << QString::number(tiefe) + u'|' + t.join(u'|') + u'|' + (*it)->data(0, Qt::UserRole).toString();
        }
        return out;
    };
    auto posten = [](TMahnListDlg& d) {
        QList<int> out;
        for (QTreeWidgetItemIterator it(grid(d)); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).isValid())
                out << (*it)->data(0, Qt::UserRole).toInt();
        return out;
    };

    auto d = fenster();
    control<QCheckBox>(*d, QStringLiteral("AlleHausCheckBox"))->setChecked(true);
    auto* anzahl = control<QLabel>(*d, QStringLiteral("StatusBar1"));
    auto* summeLabel = control<QLabel>(*d, QStringLiteral("SummeLabel"));
    for (const int gruppierung : {int(Mahnliste::ObjektKonto), int(Mahnliste::Objekt), int(Mahnliste::Ungruppiert)}) {
        SCOPED_TRACE(gruppierung);
        {
            const QSignalBlocker b(control<QComboBox>(*d, QStringLiteral("cxBarEditItemGruppiere")));
            control<QComboBox>(*d, QStringLiteral("cxBarEditItemGruppiere"))->setCurrentIndex(gruppierung);
        }
        if (gruppierung == Mahnliste::ObjektKonto)
            d->show(); // the list is read as the window shows
        else
            d->ListeLaden(-1);

        // The first screen is there, the rest still to come; count and total wait for it.
        ASSERT_TRUE(liste().isFetching());
        const QList<int> erste = posten(*d);
        ASSERT_GE(erste.size(), 20);
        ASSERT_LT(erste.size(), erwartet.size());
        EXPECT_EQ(erste, erwartet.mid(0, erste.size()));
        EXPECT_EQ(grid(*d)->currentItem(), zeile(*d, erwartet.first()));
        EXPECT_TRUE(anzahl->text().isEmpty());
        if (gruppierung == Mahnliste::ObjektKonto) {
            EXPECT_TRUE(zeile(*d, erwartet.first())->parent()->parent()->text(0).startsWith(QStringLiteral("Haus: 1    Summe: ")));
        }

        // The rest arrives while the window waits for the user.
        for (int takte = 0; liste().isFetching() && takte < 100000; ++takte)
            QApplication::processEvents();
        ASSERT_FALSE(liste().isFetching());
        EXPECT_EQ(posten(*d), erwartet);
        EXPECT_EQ(anzahl->text(), QStringLiteral(" Anzahl: 95"));
        EXPECT_EQ(summeLabel->text(), QStringLiteral("Summe: ") + Mahnliste::betragText(summe, QStringLiteral("€")));
        const QStringList gestaffelt = baum(*d);
        if (gruppierung == Mahnliste::ObjektKonto) {
            QApplication::processEvents(); // the layout takes the total's width
            bild(*d, QStringLiteral("mahnliste_ganz"));
        }

        // Standing on an item reads the whole list at once: the same grid.
        d->ListeLaden(erwartet.first());
        EXPECT_FALSE(liste().isFetching());
        EXPECT_EQ(baum(*d), gestaffelt);
    }
    d->reject();
}

TEST_F(MahnlisteFensterTest, AListThatBreaksOffWhileReadIsNotShownAsComplete)
{
    mieter(999, 100300, QStringLiteral("Berg"));
    QList<int> neu;
    for (int i = 0; i < 110; ++i) {
        neu << op({.betrag = 10.0 + i, .datum = heute.addDays(-60 - i), .stufe = 1});
        neu << op({.knr = 100200, .betrag = 20.25 + i, .datum = heute.addDays(-60 - i), .stufe = 2});
        neu << op({.onr = 999, .knr = 100300, .betrag = 5.5 + i, .datum = heute.addDays(-60 - i), .stufe = 2});
    }
    db().commitRetaining();
    // The list's select fails at one item of house 999, long after the first screen.
    const QString select = liste().selectSql();
    struct Zurueck {
        Dataset& ds;
        QString sql;
        ~Zurueck() { ds.setSelectSql(sql); }
    } zurueck{liste(), select};
    const QString defekt = QStringLiteral("select * from (%1) where 1 / (OPNR - %2) is not null").arg(select).arg(neu[250]);
    const QString meldung = QStringLiteral("Die Mahnliste konnte nicht vollständig gelesen werden.");
    auto fehler = [&] {
        int n = 0;
        for (const Message& m : messages.messages)
            n += m.text.startsWith(meldung) && m.kind == MsgKind::Error ? 1 : 0;
        return n;
    };
    auto posten = [](TMahnListDlg& d) {
        int n = 0;
        for (QTreeWidgetItemIterator it(grid(d)); *it; ++it)
            n += (*it)->data(0, Qt::UserRole).isValid() ? 1 : 0;
        return n;
    };

    bool gedruckt = false;
    auto d = fenster();
    d->berichtDrucken = [&](const QString&, const report::ReportBinder&) { gedruckt = true; };
    control<QCheckBox>(*d, QStringLiteral("AlleHausCheckBox"))->setChecked(true);
    auto* anzahl = control<QLabel>(*d, QStringLiteral("StatusBar1"));
    auto* summe = control<QLabel>(*d, QStringLiteral("SummeLabel"));

    d->show();
    for (int takte = 0; liste().isFetching() && takte < 100000; ++takte)
        QApplication::processEvents();
    ASSERT_EQ(anzahl->text(), QStringLiteral(" Anzahl: 335"));

    // Broken off in the background: said once, no count and no total, the open
    // house without a sum; the rows read so far stay in the grid.
    liste().setSelectSql(defekt);
    d->ListeLaden(-1);
    ASSERT_TRUE(liste().isFetching());
    EXPECT_FALSE(liste().fetchFailed());
    for (int takte = 0; liste().isFetching() && takte < 100000; ++takte)
        QApplication::processEvents();
    ASSERT_FALSE(liste().isFetching());
    EXPECT_TRUE(liste().fetchFailed());
    EXPECT_EQ(fehler(), 1);
    EXPECT_GE(posten(*d), 60);
    EXPECT_LT(posten(*d), 335);
    EXPECT_EQ(anzahl->text(), QStringLiteral(" Liste unvollständig"));
    EXPECT_TRUE(summe->text().isEmpty());
    QTreeWidgetItem* letztesHaus = grid(*d)->topLevelItem(grid(*d)->topLevelItemCount() - 1);
    EXPECT_FALSE(letztesHaus->text(0).contains(QStringLiteral("Summe"))) << letztesHaus->text(0).toStdString();
    bild(*d, QStringLiteral("mahnliste_unvollstaendig"));
    // An action over the whole list does not act on a part of it.
    control<QPushButton>(*d, QStringLiteral("PrintBtn"))->click();
    EXPECT_FALSE(gedruckt);
    EXPECT_EQ(fehler(), 2);

    // Broken off while an action reads the rest at once: said once, nothing printed.
    d->ListeLaden(-1);
    ASSERT_TRUE(liste().isFetching());
    EXPECT_FALSE(liste().fetchFailed());
    control<QPushButton>(*d, QStringLiteral("PrintBtn"))->click();
    EXPECT_FALSE(gedruckt);
    EXPECT_EQ(fehler(), 3);
    EXPECT_EQ(anzahl->text(), QStringLiteral(" Liste unvollständig"));

    // Read whole again: the list is complete.
    liste().setSelectSql(select);
    d->ListeLaden(-1);
    for (int takte = 0; liste().isFetching() && takte < 100000; ++takte)
        QApplication::processEvents();
    EXPECT_FALSE(liste().fetchFailed());
    EXPECT_EQ(anzahl->text(), QStringLiteral(" Anzahl: 335"));
    control<QPushButton>(*d, QStringLiteral("PrintBtn"))->click();
    EXPECT_TRUE(gedruckt);
    EXPECT_EQ(fehler(), 3);
    d->reject();
}

TEST_F(MahnlisteFensterTest, AllLevelsAndDueDateThroughTheLevelDialog)
{
    auto d = fenster();
    d->show();
    beiDialog<TMahnAenDlg>([&](TMahnAenDlg& a) {
        EXPECT_EQ(a.windowTitle(), QStringLiteral("Mahnstufe ändern"));
        EXPECT_TRUE(control<QRadioButton>(a, QStringLiteral("cxRadioButtonErhoehen"))->isChecked());
        bild(a, QStringLiteral("mahnstufe_aendern_vorgabe"));
        control<QPushButton>(a, QStringLiteral("Button1"))->click();
    });
    d->Allendern1Click();
    EXPECT_TRUE(messages.contains(Mahnliste::kFrageAlleAendern));
    EXPECT_EQ(stufe(maier1), 3);
    EXPECT_EQ(stufe(maier2), 2);
    EXPECT_EQ(stufe(nk), 2);
    EXPECT_EQ(stufe(schulz), 4);

    ASSERT_TRUE(d->geheZu(maier1));
    beiDialog<TMahnAenDlg>([&](TMahnAenDlg& a) {
        EXPECT_EQ(a.windowTitle(), QStringLiteral("Fälligkeitsdatum ändern"));
        EXPECT_EQ(control<QLabel>(a, QStringLiteral("cxLabelAktZahlungsziel"))->text(),
                  heute.addDays(-2).toString(QStringLiteral("dd.MM.yyyy")));
        control<QDateEdit>(a, QStringLiteral("cxDateEdit1"))->setDate(heute.addDays(10));
        bild(a, QStringLiteral("mahnstufe_aendern_zahlungsziel"));
        control<QPushButton>(a, QStringLiteral("Button1"))->click();
    });
    d->Zahlungszielndern1Click();
    EXPECT_EQ(value(QStringLiteral("select ZZDATUM from BUCHUNG where BNR=:B"), {{QStringLiteral("B"), maier1}}).toDate(),
              heute.addDays(10));
    EXPECT_EQ(d->aktuelleOPNR(), maier1);
    EXPECT_EQ(spalte(*d, zeile(*d, maier1), QStringLiteral("Fällig")), QStringLiteral("in 10 Tagen"));

    // A group row is no item.
    grid(*d)->setCurrentItem(zeile(*d, maier1)->parent());
    messages.messages.clear();
    d->mMahnstufeAendern(3);
    EXPECT_EQ(messages.texts(), QStringList{Mahnliste::kMsgGruppenzeile});
    d->reject();
}

TEST_F(MahnlisteFensterTest, JumpsLeaveTheActionForTheMainWindow)
{
    konto(1, 100101, QStringLiteral("Vormieter"), 60);
    const int vormieter = op({.knr = 100101, .betrag = 30});
    const int ohneKonto = op({.knr = 100102, .betrag = 40});
    db().commitRetaining();
    struct Fall {
        int opnr;
        const char* aktion;
        int code, enr, knr;
    };
    const Fall faelle[] = {{maier1, "Stammdaten1", 14, 1, 100100}, {schulz, "Kontenblatt1", 3, 2, 100200},
                           {maier2, "Kontoauszug1", 2, 1, 100100}, {vormieter, "Stammdaten1", 15, 1, 100101},
                           {ohneKonto, "Stammdaten1", -1, 1, 100102}};
    for (const Fall& f : faelle) {
        auto d = fenster();
        d->show();
        Vars->AktionsCode = 0;
        ASSERT_TRUE(d->geheZu(f.opnr));
        aktion(*d, f.aktion);
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(Vars->AktionsCode, f.code) << f.aktion;
        EXPECT_EQ(Vars->AktionsONR, 1);
        EXPECT_EQ(Vars->AktionsENR, f.enr);
        EXPECT_EQ(Vars->GewaehltKNR, f.knr);
    }

    // The payment overview opens the lists window on the item's account and house.
    CommandCall gesehen;
    CommandRegistry::instance().add(QStringLiteral("ListeAnzeigen"), [&](CommandCall& c) {
        gesehen = c;
        gesehen.onr = Vars->AktONR;
    });
    Vars->AktONR = 5;
    auto d = fenster();
    d->show();
    ASSERT_TRUE(d->geheZu(schulz));
    aktion(*d, "ZahlungsuebersichtMenuItem");
    EXPECT_EQ(gesehen.gruppe, 0);
    EXPECT_EQ(gesehen.typ, 7);
    EXPECT_EQ(gesehen.knr, 100200);
    EXPECT_EQ(gesehen.onr, 1);
    EXPECT_EQ(Vars->AktONR, 5);
    d->reject();
}

TEST_F(MahnlisteFensterTest, PrintOfTheListOnTheShippedLayout)
{
    QString typ;
    report::ReportBinder binder;
    auto d = fenster();
    d->berichtDrucken = test::druckMerken(typ, binder);
    d->show();
    control<QCheckBox>(*d, QStringLiteral("AlleHausCheckBox"))->setChecked(true);
    control<QPushButton>(*d, QStringLiteral("PrintBtn"))->click();
    ASSERT_EQ(typ, QStringLiteral("TMahnlistDlg"));
    EXPECT_EQ(report::Berichtstexte.BerichtHaus, QStringLiteral("Alle Häuser"));

    const QByteArray layout = test::mitgelieferteVorlage(typ);
    ASSERT_FALSE(layout.isEmpty());
    report::ReportTexts texte = report::Berichtstexte;
    const report::ReportDocument doc = report::prepareReport(layout, binder, texte, report::ReportEnvironment());
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.writePdf(outputDir() + QStringLiteral("/receivables_mahnliste.pdf")));

    // A layout with the letters' bands prints without them.
    report::ReportLayout l = report::ReportLayout::fromJson(layout);
    for (const char* n : {"MAHNDETAILBAND", "MAHNKNRHEADERBAND"}) {
        report::ReportBand b;
        b.type = report::BandType::Child;
        b.name = QString::fromLatin1(n);
        b.parent = QStringLiteral("DetailBand");
        l.bands.push_back(b);
    }
    report::Report r(l);
    binder(r);
    EXPECT_FALSE(r.layout().band(QStringLiteral("MAHNDETAILBAND"))->visible);
    EXPECT_FALSE(r.layout().band(QStringLiteral("MAHNKNRHEADERBAND"))->visible);
    EXPECT_EQ(r.layout().element(QStringLiteral("Haus"))->text, QStringLiteral("Alle Häuser"));
    d->reject();
}

TEST_F(MahnlisteFensterTest, LettersStartOnTheFocusedAccountOrSayTheyAreNotThereYet)
{
    auto d = fenster();
    d->show();
    ASSERT_TRUE(d->geheZu(maier2));
    control<QPushButton>(*d, QStringLiteral("BewBriefBtn"))->click();
    EXPECT_EQ(messages.texts(), QStringList{funktionNichtVerfuegbarText(QStringLiteral("Mahnbriefe"))});
    EXPECT_FALSE(u2->dxMemDataMahnBewEig.isOpen());

    QVariantMap kontext;
    std::vector<Mahnbriefe::Empfaenger> empfaenger;
    int aktuell = -1;
    WindowRegistry::instance().add(QStringLiteral("TtxTvDlg"), [&](QVariantMap& f) {
        kontext = f;
        empfaenger = Mahnbriefe::ausTabelle(u2->dxMemDataMahnBewEig);
        aktuell = u2->dxMemDataMahnBewEig.currentRow();
        return true;
    });
    control<QPushButton>(*d, QStringLiteral("BewBriefBtn"))->click();
    // Schulz is with the lawyer: one recipient.
    ASSERT_EQ(empfaenger.size(), 1u);
    EXPECT_EQ(empfaenger[0].knr, 100100);
    EXPECT_DOUBLE_EQ(empfaenger[0].betrag, 1025.5);
    EXPECT_EQ(empfaenger[0].maxStufe, 2);
    EXPECT_EQ(aktuell, 0);
    EXPECT_EQ(kontext.value(QStringLiteral("ONR")).toInt(), 1);
    EXPECT_EQ(kontext.value(QStringLiteral("ENR")).toInt(), 1);
    EXPECT_EQ(kontext.value(QStringLiteral("BewKNR")).toInt(), 100100);
    EXPECT_EQ(kontext.value(QStringLiteral("EigKNR")).toInt(), 200100);
    EXPECT_EQ(kontext.value(QStringLiteral("EmpfaengerArt")).toInt(), 1);
    EXPECT_TRUE(kontext.value(QStringLiteral("Mahnmodus")).toBool());
    EXPECT_EQ(kontext.value(QStringLiteral("Mahnstufe")).toString(), QStringLiteral("Alle Mahnungen"));
    EXPECT_EQ(kontext.value(QStringLiteral("Mahnstufenfilter")).toInt(), 1);
    EXPECT_FALSE(kontext.value(QStringLiteral("AlleHaeuser")).toBool());
    EXPECT_FALSE(u2->dxMemDataMahnBewEig.isOpen());
    EXPECT_EQ(d->aktuelleOPNR(), maier2);
    d->reject();
}

TEST_F(MahnlisteFensterTest, F3RepairsAndReloads)
{
    db().execute(QStringLiteral("update BUCHUNG set OPBETRAG = 1 where BNR = :B"), {{QStringLiteral("B"), maier1}});
    db().commitRetaining();
    auto d = fenster();
    d->show();
    ASSERT_FALSE(zeile(*d, maier1)) << "an amount below the threshold is not listed";
    beiDialog<TMahnlistAktDlg>([&](TMahnlistAktDlg& a) {
        auto* jahr = control<QComboBox>(a, QStringLiteral("JahrCBox"));
        EXPECT_EQ(jahr->itemText(0), QStringLiteral("1997"));
        EXPECT_EQ(jahr->currentText(), QString::number(heute.year()));
        EXPECT_EQ(control<QComboBox>(a, QStringLiteral("MonatCBox"))->currentIndex(), heute.month() - 1);
        EXPECT_EQ(a.abDatum(), QDate(heute.year(), heute.month(), 1));
        jahr->setCurrentIndex(0);
        control<QComboBox>(a, QStringLiteral("MonatCBox"))->setCurrentIndex(0);
        EXPECT_EQ(a.abDatum(), QDate(1997, 1, 1));
        a.StartButtonClick();
        EXPECT_EQ(messages.texts().last(), MahnlisteAktualisierung::kMsgFertig);
        EXPECT_FALSE(control<QLabel>(a, QStringLiteral("StatusLabel"))->isVisible());
        bild(a, QStringLiteral("mahnliste_aktualisieren"));
        control<QPushButton>(a, QStringLiteral("OKBtn"))->click();
    });
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QApplication::sendEvent(d.get(), &f3);
    ASSERT_TRUE(zeile(*d, maier1));
    EXPECT_EQ(spalte(*d, zeile(*d, maier1), QStringLiteral("Betrag")), QStringLiteral("450,00 €"));
    d->reject();
}

TEST_F(MahnlisteFensterTest, FeeDialogChoices)
{
    IniFile ini(TVars::DomvIniFileName());
    Mahnbriefe::GebuehrenWahl{false, false, true, {}}.speichern(ini);
    {
        TMahnGebStatusDlg dlg(ini);
        auto* keine = control<QRadioButton>(dlg, QStringLiteral("RadioButton1"));
        auto* gebuehren = control<QRadioButton>(dlg, QStringLiteral("RadioButton2"));
        auto* soll = control<QCheckBox>(dlg, QStringLiteral("CheckBox1"));
        auto* fest = control<QCheckBox>(dlg, QStringLiteral("CheckBox2"));
        EXPECT_TRUE(gebuehren->isChecked());
        EXPECT_FALSE(soll->isChecked());
        EXPECT_TRUE(fest->isChecked());
        dlg.show();
        keine->click();
        EXPECT_FALSE(soll->isChecked() || fest->isChecked());
        EXPECT_FALSE(soll->isEnabled() || fest->isEnabled());
        EXPECT_FALSE(control<QDateEdit>(dlg, QStringLiteral("cxDateEdit1"))->isEnabled());
        gebuehren->click();
        EXPECT_TRUE(soll->isChecked() && fest->isChecked());
        EXPECT_TRUE(soll->isEnabled() && fest->isEnabled());
        bild(dlg, QStringLiteral("mahngebuehren"));
        soll->setChecked(false);
        fest->setChecked(false);
        control<QPushButton>(dlg, QStringLiteral("OKBtn"))->click();
        EXPECT_EQ(messages.texts(), QStringList{Mahnbriefe::kMsgKeineAuswahl});
        EXPECT_TRUE(dlg.isVisible());
        fest->setChecked(true);
        control<QPushButton>(dlg, QStringLiteral("OKBtn"))->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(Mahnbriefe::GebuehrenWahl::laden(ini).keine);
    EXPECT_FALSE(Mahnbriefe::GebuehrenWahl::laden(ini).sollstellen);

    // "Keine" stored: both boxes clear whatever was kept with them.
    Mahnbriefe::GebuehrenWahl{true, true, true, {}}.speichern(ini);
    TMahnGebStatusDlg dlg(ini);
    EXPECT_TRUE(control<QRadioButton>(dlg, QStringLiteral("RadioButton1"))->isChecked());
    EXPECT_FALSE(control<QCheckBox>(dlg, QStringLiteral("CheckBox1"))->isChecked());
    EXPECT_FALSE(control<QCheckBox>(dlg, QStringLiteral("CheckBox2"))->isChecked());
}

TEST_F(MahnlisteFensterTest, FeeStepAndRaisingThroughTheRegistry)
{
    registerReceivables(nullptr);
    auto d = fenster();
    d->show();
    const std::vector<Mahnbriefe::Empfaenger> e =
        Mahnbriefe::empfaengerBilden(Mahnliste::posten(liste()), Vars->MahnenAb, {}, heute, QStringLiteral("€"));
    Mahnbriefe::tabelleFuellen(u2->dxMemDataMahnBewEig, e);

    const auto gebuehren = [&] { return value(QStringLiteral("select count(*) from BUCHUNG where TEXT starting with 'Mahngebühr'")).toInt(); };
    // Fixed amounts without the house's fee account: "&Weiter" says so and the
    // dialog stays; cancelled, nothing is posted.
    bool bleibt = false;
    beiDialog<TMahnGebStatusDlg>([&](TMahnGebStatusDlg& g) {
        control<QRadioButton>(g, QStringLiteral("RadioButton2"))->click();
        control<QPushButton>(g, QStringLiteral("OKBtn"))->click();
        bleibt = g.isVisible();
        control<QPushButton>(g, QStringLiteral("CancelBtn"))->click();
    });
    QVariantMap f;
    EXPECT_FALSE(WindowRegistry::instance().open(QStringLiteral("TMahnGebStatusDlg"), f, QStringLiteral("Mahngebühren")));
    EXPECT_TRUE(bleibt);
    EXPECT_EQ(messages.texts().last(), Mahnbriefe::fehlendesGebuehrenkontoText(1));
    EXPECT_EQ(gebuehren(), 0);
    // A choice handed in posts nothing either without the fee account.
    QVariantMap fest{{QStringLiteral("Vorgegeben"), true}, {QStringLiteral("Keine"), false}, {QStringLiteral("Sollstellen"), true},
                     {QStringLiteral("Festbetrag"), true}, {QStringLiteral("Datum"), heute}};
    EXPECT_FALSE(WindowRegistry::instance().open(QStringLiteral("TMahnGebStatusDlg"), fest, QStringLiteral("Mahngebühren")));
    EXPECT_EQ(gebuehren(), 0);

    // In two calls: the dialog's choice alone, then the fees of that choice without
    // dialog. "Automatisch sollstellen" alone needs no fee account.
    const int meldungen = int(messages.texts().size());
    beiDialog<TMahnGebStatusDlg>([&](TMahnGebStatusDlg& g) {
        control<QRadioButton>(g, QStringLiteral("RadioButton2"))->click();
        control<QCheckBox>(g, QStringLiteral("CheckBox2"))->setChecked(false);
        control<QPushButton>(g, QStringLiteral("OKBtn"))->click();
    });
    QVariantMap wahl{{QStringLiteral("NurDialog"), true}};
    EXPECT_TRUE(WindowRegistry::instance().open(QStringLiteral("TMahnGebStatusDlg"), wahl, QStringLiteral("Mahngebühren")));
    EXPECT_FALSE(wahl.value(QStringLiteral("Keine")).toBool());
    EXPECT_FALSE(wahl.value(QStringLiteral("Festbetrag")).toBool());
    EXPECT_EQ(int(messages.texts().size()), meldungen);
    wahl.remove(QStringLiteral("NurDialog"));
    wahl.insert(QStringLiteral("Vorgegeben"), true);
    EXPECT_TRUE(WindowRegistry::instance().open(QStringLiteral("TMahnGebStatusDlg"), wahl, QStringLiteral("Mahngebühren")));
    EXPECT_EQ(gebuehren(), int(e.size()));
    EXPECT_EQ(int(messages.texts().size()), meldungen);

    messages.answers = {mrYes};
    QVariantMap k{{QStringLiteral("Konten"), QVariantList{QVariantList{1, 100100}}}};
    EXPECT_TRUE(WindowRegistry::instance().open(QStringLiteral("MahnstufeErhoehen"), k, QStringLiteral("Mahnstufe")));
    EXPECT_TRUE(messages.contains(Mahnbriefe::kFrageStufeErhoehen));
    EXPECT_EQ(stufe(maier1), 3);
    EXPECT_EQ(stufe(maier2), 2);
    EXPECT_EQ(stufe(schulz), 4);
    u2->dxMemDataMahnBewEig.close();
    d->reject();
}

}
}
