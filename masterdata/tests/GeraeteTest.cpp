// Equipment: the rules of the list and editor, and both windows driven as a
// new user would.
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_3.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "masterdata/Einheiten.h"
#include "masterdata/Geraete.h"
#include "masterdata/tests/AdressenFixture.h"
#include "masterdata/tests/StammdatenFenster.h"
#include "masterdata/tests/Stammdatendruck.h"
#include "masterdata/ui/Eingaben.h"
#include "masterdata/ui/Stammdaten.h"
#include "masterdata/ui/TLiegEdDlg.h"
#include "masterdata/ui/TLiegListDlg.h"
#include "masterdata/ui/TViewForm.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace domv {
namespace {

using test::control;

// ---- Rules ---------------------------------------------------------------------------

TEST(GeraeteRegeln, BuildYearsAreReadAsTheFirstOfJanuary)
{
    const int jahrhundert = QDate::currentDate().year() / 100 * 100;
    struct Fall {
        const char* text;
        bool ok;
        QDate datum;
    } faelle[] = {
        {"1995", true, QDate(1995, 1, 1)},
        {"", true, {}},
        {"0", true, {}},
        {"995", true, QDate(995, 1, 1)},
        {"7", true, QDate(jahrhundert + 7, 1, 1)},
        {"99", true, QDate(jahrhundert + 99 > QDate::currentDate().year() + 50 ? jahrhundert - 1 : jahrhundert + 99, 1, 1)},
        {"19x5", false, {}},
        {"-195", false, {}},
        {"12345", false, {}},
    };
    for (const Fall& f : faelle) {
        bool ok = false;
        const auto d = Geraete::baujahr(QString::fromLatin1(f.text), &ok);
        EXPECT_EQ(ok, f.ok) << f.text;
        EXPECT_EQ(d.value_or(QDate()), f.datum) << f.text;
    }
}

TEST(GeraeteRegeln, TheBuildYearMessageNeedsAnEarlierPurchaseDate)
{
    EXPECT_TRUE(Geraete::baujahrNachKauf(QDate(1995, 1, 1), QDate(1994, 3, 15)));
    EXPECT_FALSE(Geraete::baujahrNachKauf(QDate(1995, 1, 1), QDate(1995, 1, 1)));
    EXPECT_FALSE(Geraete::baujahrNachKauf(QDate(1995, 1, 1), QDate(1996, 3, 15)));
    // an empty purchase date says nothing against the build year
    EXPECT_FALSE(Geraete::baujahrNachKauf(QDate(1995, 1, 1), QDate()));
}

TEST(GeraeteRegeln, BoxEntriesAccountsAndPictureSizes)
{
    EXPECT_EQ(Geraete::eintrag(5, QStringLiteral(" EG links ")), QStringLiteral("005 EG links"));
    EXPECT_EQ(Geraete::nrAusComboText(QStringLiteral("012 Haus, Weg 1")), 12);
    EXPECT_EQ(Geraete::nrAusComboText(QStringLiteral("<alle>")), -1);
    EXPECT_EQ(Geraete::nrAusComboText(QString()), -1);

    EXPECT_EQ(Geraete::terminKonto(4, 0), 100400);
    EXPECT_EQ(Geraete::terminKonto(4, 1), 200400);
    EXPECT_EQ(Geraete::terminKonto(4, 2), 200400);
    EXPECT_EQ(Geraete::terminKonto(0, 1), -1);
    EXPECT_EQ(Geraete::terminKonto(-1, 0), -1);

    EXPECT_EQ(Geraete::kategorieIndex({QStringLiteral("Arzt"), QStringLiteral("Hersteller")}, QStringLiteral("Hersteller")), 2);
    EXPECT_EQ(Geraete::kategorieIndex({QStringLiteral("Arzt")}, QStringLiteral("Hersteller")), 0);

    // smaller pictures keep their size, larger ones shrink into the frame with their proportions
    EXPECT_EQ(Geraete::anzeigeGroesse(QSize(200, 100), QSize(360, 270)), QSize(200, 100));
    EXPECT_EQ(Geraete::anzeigeGroesse(QSize(1440, 540), QSize(360, 270)), QSize(360, 135));
    EXPECT_EQ(Geraete::anzeigeGroesse(QSize(300, 1080), QSize(360, 270)), QSize(75, 270));
}

// ---- Windows -------------------------------------------------------------------------

class GeraeteTest : public test::Adressen {
protected:
    std::unique_ptr<TDM_3> dm3;
    QTemporaryDir bilder;
    Eingaben::Dateiwahl dateiWahlVorher;

    void SetUp() override
    {
        Adressen::SetUp();
        dateiWahlVorher = Eingaben::dateiWahl();
        dm3 = std::make_unique<TDM_3>(db());
        DM_3 = dm3.get();
        StammdatenRegistrieren();
        Vars->KategorListe = {QStringLiteral("Arzt"), QStringLiteral("Handwerker"), QStringLiteral("Hersteller"), QStringLiteral("Lieferant")};
        haus(12, 0, 1, QStringLiteral("Lindenhof"));
        haus(14, 1, 1, QStringLiteral("Eichenhof"));
        for (int enr : {4, 5})
            Einheiten::anlegen(db(), 12, enr);
        Einheiten::anlegen(db(), 14, 4);
        db().commitRetaining();
        Vars->AktONR = 12;
        Vars->AnzHaeuser = 2;
    }
    void TearDown() override
    {
        Eingaben::dateiWahl() = dateiWahlVorher;
        DM_3 = nullptr;
        dm3.reset();
        Adressen::TearDown();
    }
    int geraet(int onr, int enr, const QString& bez, const QString& kategorie = QStringLiteral("EDV"))
    {
        const int nr = int(db().genId(QStringLiteral("LIEGEN_ID_GEN")));
        db().execute(QStringLiteral("insert into LIEGEN (NR, ONR, ENR, GERAETENAME, BEZEICHNUNG) values (:N, :O, :E, :K, :B)"),
                     {{QStringLiteral("N"), nr}, {QStringLiteral("O"), onr}, {QStringLiteral("E"), enr},
                      {QStringLiteral("K"), kategorie}, {QStringLiteral("B"), bez}});
        db().execute(QStringLiteral("insert into TECHDATA (ID, NR, FREITEXT3) values (gen_id(TECHDATA_ID_GEN, 1), :N, 'Spannung')"),
                     {{QStringLiteral("N"), nr}});
        db().commitRetaining();
        return nr;
    }
    // The list as the main window's command opens it on the current house.
    void liste(const std::function<void(TLiegListDlg&)>& aktion)
    {
        test::beiDialog<TLiegListDlg>(aktion);
        ASSERT_TRUE(CommandRegistry::instance().run(QStringLiteral("Gerteverwaltung1Click"), QStringLiteral("&Geräteverwaltung")));
    }
    // The editor that a click in the list opens.
    static void editor(TLiegListDlg& l, const char* knopf, const std::function<void(TLiegEdDlg&)>& aktion)
    {
        test::beiDialog<TLiegEdDlg>(aktion);
        klick(l, knopf);
    }
    static void klick(QWidget& w, const char* name) { control<QPushButton>(w, QString::fromLatin1(name))->click(); }
    // The last message shown, empty when none was.
    QString letzte() const { return texts().isEmpty() ? QString() : texts().last(); }
    static void tippen(QWidget& w, const char* name, const QString& t)
    {
        auto* e = control<QLineEdit>(w, QString::fromLatin1(name));
        e->setText(t);
        emit e->editingFinished();
    }
    static void waehlen(QWidget& w, const char* name, int nr)
    {
        auto* c = control<QComboBox>(w, QString::fromLatin1(name));
        TLiegEdDlg::SelectComboByNr(c, nr);
    }
    QList<int> gelistet()
    {
        QList<int> nr;
        Dataset& ds = DM_3->LiegenIBDataSet;
        for (int r = 0; r < ds.recordCount(); ++r)
            nr << ds.value(r, QStringLiteral("NR")).toInt();
        std::sort(nr.begin(), nr.end());
        return nr;
    }
    int geraete() { return count(QStringLiteral("select count(*) from LIEGEN")); }
    void bild(const QString& name, QSize groesse)
    {
        QImage b(groesse, QImage::Format_RGB32);
        b.fill(Qt::darkCyan);
        ASSERT_TRUE(b.save(bilder.filePath(name)));
    }
};

TEST_F(GeraeteTest, ANewDeviceIsSavedWithItsTechnicalDataOrLeavesNothing)
{
    const int alt = geraet(12, 5, QStringLiteral("Router"));
    liste([&](TLiegListDlg& l) {
        // "&Neu", typed and assigned to house 12, saved
        editor(l, "NeuBtn", [&](TLiegEdDlg& d) {
            EXPECT_EQ(control<QComboBox>(d, QStringLiteral("KategorieCombo"))->currentText(), QStringLiteral("<alle>"));
            EXPECT_EQ(control<QComboBox>(d, QStringLiteral("StatusCombo"))->currentText(), QStringLiteral("Aktiv"));
            control<QComboBox>(d, QStringLiteral("KategorieCombo"))->setCurrentText(QStringLiteral("Haustechnik"));
            tippen(d, "BezeichnungEdit", QStringLiteral("Heizungspumpe"));
            // the list's house is preset; without a house it is not saved
            EXPECT_TRUE(control<QComboBox>(d, QStringLiteral("ObjektCombo"))->currentText().startsWith(QStringLiteral("012 ")));
            control<QComboBox>(d, QStringLiteral("ObjektCombo"))->setCurrentIndex(0);
            klick(d, "OKBtn");
            EXPECT_EQ(letzte(), Geraete::kMsgObjektFehlt);
            waehlen(d, "ObjektCombo", 12);
            d.grab().save(test::outputDir() + QStringLiteral("/masterdata_geraet_neu.png"));
            klick(d, "OKBtn");
        });
        const int neu = value(QStringLiteral("select max(NR) from LIEGEN")).toInt();
        EXPECT_EQ(DM_3->LiegenIBDataSet.value(QStringLiteral("NR")).toInt(), neu);
        EXPECT_EQ(count(QStringLiteral("select count(*) from TECHDATA where NR = :N"), {{QStringLiteral("N"), neu}}), 1);
        EXPECT_EQ(value(QStringLiteral("select GERAETENAME || '/' || BEZEICHNUNG || '/' || ONR || '/' || ENR from LIEGEN where NR = :N"),
                        {{QStringLiteral("N"), neu}})
                      .toString(),
                  QStringLiteral("Haustechnik/Heizungspumpe/12/0"));
        // reopened, the unit box shows "<alle>"
        ASSERT_TRUE(DM_3->LiegenIBDataSet.locate(QStringLiteral("NR"), neu));
        editor(l, "EditBtn", [&](TLiegEdDlg& d) {
            EXPECT_EQ(control<QComboBox>(d, QStringLiteral("EinheitCombo"))->currentText(), QStringLiteral("<alle>"));
            EXPECT_TRUE(control<QComboBox>(d, QStringLiteral("ObjektCombo"))->currentText().startsWith(QStringLiteral("012 Lindenhof")));
            klick(d, "CancelBtn");
        });

        // "&Neu" and "&Abbruch", "&Neu" and the close box answered "Nein": nothing stays
        editor(l, "NeuBtn", [&](TLiegEdDlg& d) {
            EXPECT_EQ(geraete(), 3);
            klick(d, "CancelBtn");
        });
        EXPECT_EQ(geraete(), 2);
        editor(l, "NeuBtn", [&](TLiegEdDlg& d) {
            tippen(d, "BezeichnungEdit", QStringLiteral("Verworfen"));
            answer({mrNo});
            d.close();
        });
        EXPECT_TRUE(said(QStringLiteral("Änderungen speichern?")));
        EXPECT_EQ(geraete(), 2);
        EXPECT_EQ(count(QStringLiteral("select count(*) from TECHDATA")), 2);

        // "&Bearbeiten" and "&Abbruch" of another device deletes nothing
        ASSERT_TRUE(DM_3->LiegenIBDataSet.locate(QStringLiteral("NR"), alt));
        editor(l, "EditBtn", [&](TLiegEdDlg& d) {
            tippen(d, "BezeichnungEdit", QStringLiteral("geändert"));
            klick(d, "CancelBtn");
        });
        klick(l, "OKBtn");
    });
    EXPECT_EQ(geraete(), 2);
    EXPECT_EQ(value(QStringLiteral("select BEZEICHNUNG from LIEGEN where NR = :N"), {{QStringLiteral("N"), alt}}).toString(),
              QStringLiteral("Router"));
}

TEST_F(GeraeteTest, BuildYearCaptionsAndContactRoles)
{
    const int hersteller = kontakt(QStringLiteral("Pumpenwerk"), 0, QStringLiteral("Hersteller"));
    const int lieferant = kontakt(QStringLiteral("Handel Süd"), 70001, QStringLiteral("Lieferant"));
    db().commitRetaining();
    const int nr = geraet(12, 4, QStringLiteral("Pumpe"));
    db().execute(QStringLiteral("update LIEGEN set HID = :H, LID = :L where NR = :N"),
                 {{QStringLiteral("H"), hersteller}, {QStringLiteral("L"), lieferant}, {QStringLiteral("N"), nr}});
    db().commitRetaining();
    QList<QVariantMap> uebergeben;
    int kategorie = -1;
    WindowRegistry::instance().add(QStringLiteral("TLiefListDlg"), [&](QVariantMap& f) {
        uebergeben << f;
        kategorie = IniFile(TVars::DomvIniFileName()).readInteger(QStringLiteral("Kontakte"), QStringLiteral("Kategorie"), -1);
        return false; // "&Abbruch" of the contact list
    });
    liste([&](TLiegListDlg& l) {
        editor(l, "EditBtn", [&](TLiegEdDlg& d) {
            // build year 1995 after a purchase in 1994
            control<QLineEdit>(d, QStringLiteral("KaufdatumEdit"))->setText(QStringLiteral("15.03.1994"));
            tippen(d, "BaujahrEdit", QStringLiteral("1995"));
            EXPECT_EQ(letzte(), Geraete::kMsgBaujahrNachKauf);
            // caption 3 confirmed empty becomes "Frei"
            EXPECT_EQ(control<QLabel>(d, QStringLiteral("DBText3"))->text(), QStringLiteral("Spannung"));
            test::beiDialog<QInputDialog>([](QInputDialog& e) {
                EXPECT_EQ(e.windowTitle(), QStringLiteral("Name des Feldes ändern"));
                e.setTextValue(QString());
                e.accept();
            });
            QTest::mouseDClick(control<QLabel>(d, QStringLiteral("DBText3")), Qt::LeftButton);
            EXPECT_EQ(control<QLabel>(d, QStringLiteral("DBText3"))->text(), QStringLiteral("Frei"));
            // the manufacturer's list cancelled: the role keeps its contact
            d.findChild<QTabWidget*>(QStringLiteral("cxPageControl1"))->setCurrentIndex(TLiegEdDlg::SeiteService);
            EXPECT_EQ(control<QLabel>(d, QStringLiteral("KontaktText1"))->text(), QStringLiteral("Pumpenwerk "));
            klick(d, "BitBtn1");
            EXPECT_EQ(kategorie, 0);
            // an empty role opens the list on its category
            klick(d, "BitBtn2");
            EXPECT_EQ(kategorie, 0); // "Kundendienst" is no category here
            // removing the supplier empties the role and keeps the contact
            answer({mrYes});
            klick(d, "BitBtn9");
            EXPECT_TRUE(control<QLabel>(d, QStringLiteral("KontaktText3"))->text().isEmpty());
            d.grab().save(test::outputDir() + QStringLiteral("/masterdata_geraet_service.png"));
            auto* seiten = d.findChild<QTabWidget*>(QStringLiteral("cxPageControl1"));
            for (int i : {int(TLiegEdDlg::SeiteTechnik), int(TLiegEdDlg::SeiteDokumente), int(TLiegEdDlg::SeiteTermine)}) {
                seiten->setCurrentIndex(i);
                d.grab().save(test::outputDir() + QStringLiteral("/masterdata_geraet_seite%1.png").arg(i + 1));
            }
            klick(d, "OKBtn");
        });
        klick(l, "OKBtn");
    });
    ASSERT_EQ(uebergeben.size(), 2);
    EXPECT_EQ(uebergeben[0].value(QStringLiteral("KNR")).toInt(), hersteller);
    EXPECT_EQ(uebergeben[0].value(QStringLiteral("VorgabeONR")).toInt(), 12);
    EXPECT_EQ(uebergeben[0].value(QStringLiteral("OKCaption")).toString(), QStringLiteral("Auswählen"));
    EXPECT_EQ(uebergeben[1].value(QStringLiteral("KNR")).toInt(), -1);
    const SqlParams n{{QStringLiteral("N"), nr}};
    EXPECT_EQ(value(QStringLiteral("select BAUJAHR from LIEGEN where NR = :N"), n).toDate(), QDate(1995, 1, 1));
    EXPECT_EQ(value(QStringLiteral("select HID from LIEGEN where NR = :N"), n).toInt(), hersteller);
    EXPECT_EQ(value(QStringLiteral("select LID from LIEGEN where NR = :N"), n).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select FREITEXT3 from TECHDATA where NR = :N"), n).toString(), QStringLiteral("Frei"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from LIEFERAN where KNR = :K"), {{QStringLiteral("K"), lieferant}}), 1);

    // an empty build-year field stores an empty year; a confirmed contact becomes the role's
    WindowRegistry::instance().add(QStringLiteral("TLiefListDlg"), [&](QVariantMap& f) {
        kategorie = IniFile(TVars::DomvIniFileName()).readInteger(QStringLiteral("Kontakte"), QStringLiteral("Kategorie"), -1);
        uebergeben << f;
        f.insert(QStringLiteral("KNR"), lieferant);
        return true;
    });
    liste([&](TLiegListDlg& l) {
        ASSERT_TRUE(DM_3->LiegenIBDataSet.locate(QStringLiteral("NR"), nr));
        editor(l, "EditBtn", [&](TLiegEdDlg& d) {
            EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("BaujahrEdit"))->text(), QStringLiteral("1995"));
            tippen(d, "BaujahrEdit", QString());
            klick(d, "BitBtn3");
            EXPECT_EQ(kategorie, 4); // "Lieferant", the fourth category
            EXPECT_TRUE(uebergeben.last().value(QStringLiteral("NurLieferanten")).toBool());
            EXPECT_EQ(control<QLabel>(d, QStringLiteral("KontaktText3"))->text(), QStringLiteral("Handel Süd "));
            klick(d, "OKBtn");
        });
        klick(l, "OKBtn");
    });
    EXPECT_TRUE(value(QStringLiteral("select BAUJAHR from LIEGEN where NR = :N"), n).isNull());
    EXPECT_EQ(value(QStringLiteral("select LID from LIEGEN where NR = :N"), n).toInt(), lieferant);
}

TEST_F(GeraeteTest, TheListFiltersByHouseUnitCategoryAndSearch)
{
    const int a = geraet(12, 5, QStringLiteral("Router"));
    const int b = geraet(12, 4, QStringLiteral("Pumpe O'NEIL"), QStringLiteral("Haustechnik"));
    const int c = geraet(14, 4, QStringLiteral("Aufzug"), QStringLiteral("Haustechnik"));
    const int d = geraet(99, 0, QStringLiteral("Fremdes Haus"));
    test::beiDialog<TLiegListDlg>([&](TLiegListDlg& l) {
        // opened from unit 5 of house 12
        EXPECT_TRUE(control<QComboBox>(l, QStringLiteral("ObjektCombo"))->currentText().startsWith(QStringLiteral("012 ")));
        EXPECT_TRUE(control<QComboBox>(l, QStringLiteral("EinheitCombo"))->currentText().startsWith(QStringLiteral("005")));
        EXPECT_EQ(gelistet(), QList<int>{a});
        klick(l, "AlleBtn");
        EXPECT_EQ(gelistet(), (QList<int>{a, b}));
        // a search with an apostrophe is bound as typed
        tippen(l, "SuchEdit", QStringLiteral("o'neil"));
        EXPECT_EQ(gelistet(), QList<int>{b});
        EXPECT_FALSE(DM_3->LiegenIBDataSet.selectSql().contains(QStringLiteral("NEIL"), Qt::CaseInsensitive));
        klick(l, "AlleBtn");
        // every house, filtered by category only
        control<QComboBox>(l, QStringLiteral("ObjektCombo"))->setCurrentIndex(0);
        EXPECT_EQ(control<QComboBox>(l, QStringLiteral("EinheitCombo"))->count(), 1);
        EXPECT_EQ(gelistet(), (QList<int>{a, b, c, d}));
        control<QComboBox>(l, QStringLiteral("KategorieCombo"))->setCurrentText(QStringLiteral("Haustechnik"));
        EXPECT_EQ(gelistet(), (QList<int>{b, c}));
        l.grab().save(test::outputDir() + QStringLiteral("/masterdata_geraeteliste.png"));
        // deleting asks and takes the technical data along
        ASSERT_TRUE(DM_3->LiegenIBDataSet.locate(QStringLiteral("NR"), c));
        answer({mrYes});
        klick(l, "DelBtn");
        EXPECT_EQ(letzte(), QStringLiteral("Möchten Sie den Eintrag Aufzug wirklich löschen?"));
        klick(l, "OKBtn");
    });
    TLiegListDlg::zeigen(12, 5, nullptr);
    EXPECT_EQ(count(QStringLiteral("select count(*) from LIEGEN where NR = :N"), {{QStringLiteral("N"), c}}), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TECHDATA where NR = :N"), {{QStringLiteral("N"), c}}), 0);

    // an empty list says so for edit and delete
    test::beiDialog<TLiegListDlg>([&](TLiegListDlg& l) {
        EXPECT_TRUE(gelistet().isEmpty());
        klick(l, "EditBtn");
        EXPECT_EQ(letzte(), QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."));
        klick(l, "OKBtn");
    });
    TLiegListDlg::zeigen(14, 7, nullptr);
}

// The devices of every house: the list shows its first screen at once and reads
// the rest on the event loop; a printout started before that takes every device.
TEST_F(GeraeteTest, TheListOfEveryHouseShowsItsFirstScreenAndPrintsEveryDevice)
{
    db().execute(QStringLiteral("execute block as declare i integer = 1; begin while (i <= 150) do begin "
                                "insert into LIEGEN (NR, ONR, ENR, GERAETENAME, BEZEICHNUNG) values "
                                "(gen_id(LIEGEN_ID_GEN, 1), 12, 4, 'EDV', 'Gerät ' || lpad(:i, 3, '0')); i = i + 1; end end"));
    db().commitRetaining();
    Dataset& ds = DM_3->LiegenIBDataSet;
    int gedruckt = -1;
    test::beiDialog<TLiegListDlg>([&](TLiegListDlg& l) {
        l.berichtDrucken = [&](const QString&, const report::ReportBinder&) { gedruckt = ds.recordCount(); };
        control<QComboBox>(l, QStringLiteral("ObjektCombo"))->setCurrentIndex(0); // every house
        EXPECT_EQ(ds.recordCount(), 60);
        ASSERT_TRUE(ds.isFetching());
        klick(l, "DruckenBtn");
        EXPECT_EQ(gedruckt, 150);
        l.ListeLaden();
        for (int i = 0; i < 1000 && ds.isFetching(); ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(ds.recordCount(), 150);
        EXPECT_EQ(ds.value(149, QStringLiteral("BEZEICHNUNG")).toString(), QStringLiteral("Gerät 150"));
        klick(l, "OKBtn");
    });
    TLiegListDlg::zeigen(12, -1, nullptr);
    // The shared dataset reads whole again for its other users.
    EXPECT_EQ(ds.fetchInPages(), 0);
}

TEST_F(GeraeteTest, AppointmentsOfAUnitDeviceGoUnderTheTenantOrOwnerAccount)
{
    geraet(12, 4, QStringLiteral("Mieterpumpe"));
    geraet(14, 4, QStringLiteral("Eigentümerpumpe"));
    QList<QVariantMap> termine, nachweise;
    WindowRegistry::instance().add(QStringLiteral("TTerminListeDlg"), [&](QVariantMap& f) {
        termine << f;
        return true;
    });
    WindowRegistry::instance().add(QStringLiteral("TNwListDlg"), [&](QVariantMap& f) {
        nachweise << f;
        return true;
    });
    for (int onr : {12, 14}) {
        test::beiDialog<TLiegListDlg>([&](TLiegListDlg& l) {
            editor(l, "EditBtn", [&](TLiegEdDlg& d) {
                d.findChild<QTabWidget*>(QStringLiteral("cxPageControl1"))->setCurrentIndex(TLiegEdDlg::SeiteTermine);
                klick(d, "TerminListeBitBtn");
                klick(d, "NWNeuBitBtn");
                klick(d, "CancelBtn");
            });
            klick(l, "OKBtn");
        });
        TLiegListDlg::zeigen(onr, -1, nullptr);
    }
    ASSERT_EQ(termine.size(), 2);
    EXPECT_EQ(termine[0].value(QStringLiteral("KNR")).toInt(), 100400);
    EXPECT_EQ(termine[1].value(QStringLiteral("KNR")).toInt(), 200400);
    EXPECT_EQ(termine[0].value(QStringLiteral("GNR")).toInt(), -1);
    ASSERT_EQ(nachweise.size(), 2);
    EXPECT_TRUE(nachweise[1].value(QStringLiteral("Neu")).toBool());
    EXPECT_GT(nachweise[1].value(QStringLiteral("GNR")).toInt(), 0);
    StammdatenRegistrieren();
}

TEST_F(GeraeteTest, PhotosAndDocumentsAreKeptByPathOnly)
{
    const int nr = geraet(12, 0, QStringLiteral("Kessel"));
    bild(QStringLiteral("gross.png"), QSize(1440, 540));
    QString gewaehlt = bilder.filePath(QStringLiteral("gross.png"));
    Eingaben::dateiWahl() = [&](QWidget*, const QString&, const QString&, const QString&) { return gewaehlt; };
    liste([&](TLiegListDlg& l) {
        editor(l, "EditBtn", [&](TLiegEdDlg& d) {
            auto* seiten = d.findChild<QTabWidget*>(QStringLiteral("cxPageControl1"));
            seiten->setCurrentIndex(TLiegEdDlg::SeiteFotos);
            // commands on an empty list
            klick(d, "FotoEdBtn");
            EXPECT_EQ(letzte(), QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."));
            klick(d, "OrigBtn");
            EXPECT_EQ(letzte(), Geraete::kMsgKeinBild);
            test::beiDialog<QInputDialog>([](QInputDialog& e) {
                EXPECT_EQ(e.windowTitle(), QStringLiteral("Foto"));
                e.setTextValue(QStringLiteral("Kessel von vorn"));
                e.accept();
            });
            klick(d, "FotoAddBtn");
            // the larger picture is scaled into its frame with its proportions
            auto* flaeche = control<QLabel>(d, QStringLiteral("FotoImage"));
            ASSERT_FALSE(flaeche->pixmap().isNull());
            EXPECT_EQ(flaeche->pixmap().size(), QSize(flaeche->width(), flaeche->width() * 540 / 1440));
            d.grab().save(test::outputDir() + QStringLiteral("/masterdata_geraet_fotos.png"));
            test::beiDialog<TViewForm>([](TViewForm& v) {
                v.grab().save(test::outputDir() + QStringLiteral("/masterdata_viewform.png"));
                EXPECT_EQ(v.windowTitle(), QStringLiteral("Kessel von vorn"));
                EXPECT_EQ(v.bild().size(), QSize(1440, 540));
                v.accept();
            });
            klick(d, "OrigBtn");
            // a document is stored at once
            seiten->setCurrentIndex(TLiegEdDlg::SeiteDokumente);
            gewaehlt = bilder.filePath(QStringLiteral("anleitung.pdf"));
            test::beiDialog<QInputDialog>([](QInputDialog& e) {
                e.setTextValue(QStringLiteral("Anleitung"));
                e.accept();
            });
            klick(d, "DokNeuBtn");
            EXPECT_EQ(control<QLabel>(d, QStringLiteral("DokOrt"))->text(), gewaehlt);
            klick(d, "VorschauBtn");
            EXPECT_EQ(letzte(), Geraete::kMsgKeinDokument);
            klick(d, "OKBtn");
        });
        klick(l, "OKBtn");
    });
    const SqlParams n{{QStringLiteral("N"), nr}};
    EXPECT_EQ(value(QStringLiteral("select BESCHR from LFOTOS where LIEGNR = :N"), n).toString(), QStringLiteral("Kessel von vorn"));
    EXPECT_EQ(value(QStringLiteral("select BESCHR from LDOKUMENTE where LIEGNR = :N"), n).toString(), QStringLiteral("Anleitung"));

    // the file moved away: no picture, and deleting the row leaves the file alone
    QFile::rename(bilder.filePath(QStringLiteral("gross.png")), bilder.filePath(QStringLiteral("weg.png")));
    liste([&](TLiegListDlg& l) {
        editor(l, "EditBtn", [&](TLiegEdDlg& d) {
            d.findChild<QTabWidget*>(QStringLiteral("cxPageControl1"))->setCurrentIndex(TLiegEdDlg::SeiteFotos);
            EXPECT_TRUE(control<QLabel>(d, QStringLiteral("FotoImage"))->pixmap().isNull());
            klick(d, "OrigBtn");
            EXPECT_EQ(letzte(), Geraete::kMsgKeinBild);
            gewaehlt = bilder.filePath(QStringLiteral("weg.png"));
            klick(d, "FotoPfadBtn");
            EXPECT_FALSE(control<QLabel>(d, QStringLiteral("FotoImage"))->pixmap().isNull());
            klick(d, "FotoDelBtn");
            klick(d, "OKBtn");
        });
        klick(l, "OKBtn");
    });
    EXPECT_EQ(count(QStringLiteral("select count(*) from LFOTOS where LIEGNR = :N"), n), 0);
    EXPECT_TRUE(QFile::exists(bilder.filePath(QStringLiteral("weg.png"))));
}

// The data sheet and the list printed through their shipped layouts.
TEST_F(GeraeteTest, DataSheetAndListPrint)
{
    const int k = kontakt(QStringLiteral("Pumpenwerk"), 0, QStringLiteral("Hersteller"));
    const int nr = geraet(12, 5, QStringLiteral("Heizungspumpe"), QStringLiteral("Haustechnik"));
    db().execute(QStringLiteral("update LIEGEN set HID = :H, MODELL = 'HP 300' where NR = :N"), {{QStringLiteral("H"), k}, {QStringLiteral("N"), nr}});
    db().execute(QStringLiteral("update TECHDATA set FREIWERT3 = '230 V' where NR = :N"), {{QStringLiteral("N"), nr}});
    geraet(14, 4, QStringLiteral("Aufzug"), QStringLiteral("Haustechnik"));
    db().commitRetaining();
    const auto pdfText = &test::gedruckterText;
    QString blatt, liste;
    test::beiDialog<TLiegListDlg>([&](TLiegListDlg& l) {
        l.berichtDrucken = [&](const QString& typ, const report::ReportBinder& b) {
            EXPECT_EQ(typ, QStringLiteral("TGeraeteList"));
            liste = pdfText(typ, b, QStringLiteral("masterdata_geraeteliste.pdf"));
        };
        control<QComboBox>(l, QStringLiteral("ObjektCombo"))->setCurrentIndex(0);
        klick(l, "DruckenBtn");
        ASSERT_TRUE(DM_3->LiegenIBDataSet.locate(QStringLiteral("NR"), nr));
        editor(l, "EditBtn", [&](TLiegEdDlg& d) {
            d.berichtDrucken = [&](const QString& typ, const report::ReportBinder& b) {
                EXPECT_EQ(typ, QStringLiteral("TGeraetStamm"));
                blatt = pdfText(typ, b, QStringLiteral("masterdata_geraetedatenblatt.pdf"));
            };
            klick(d, "PrintBtn");
            klick(d, "CancelBtn");
        });
        klick(l, "OKBtn");
    });
    TLiegListDlg::zeigen(12, 5, nullptr);
    for (const char* t : {"Gerätedaten", "Heizungspumpe", "HP 300", "012 Lindenhof", "005", "Pumpenwerk", "Spannung", "230 V"})
        EXPECT_TRUE(blatt.contains(QString::fromUtf8(t))) << t << "\n" << blatt.toStdString();
    for (const char* t : {"Geräteliste", "Heizungspumpe", "Aufzug", "Anzahl Geräte: 2"})
        EXPECT_TRUE(liste.contains(QString::fromUtf8(t))) << t << "\n" << liste.toStdString();
}

}
}
