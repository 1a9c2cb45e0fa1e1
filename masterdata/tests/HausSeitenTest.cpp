// The photos of houses and units, the care data of a resident, the insurance
// contracts and the advisory board, driven as a user would.
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_3.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/report/Report.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "masterdata/Beirat.h"
#include "masterdata/Betreuung.h"
#include "masterdata/Einheiten.h"
#include "masterdata/Versicherungen.h"
#include "masterdata/tests/AdressenFixture.h"
#include "masterdata/tests/Hausdialog.h"
#include "masterdata/tests/StammdatenFenster.h"
#include "masterdata/tests/Stammdatendruck.h"
#include "masterdata/ui/Eingaben.h"
#include "masterdata/ui/Stammdaten.h"
#include "masterdata/ui/TBeiratListDlg.h"
#include "masterdata/ui/TBetreutForm.h"
#include "masterdata/ui/THStammDlg.h"
#include "masterdata/ui/TVersicherungenEdDlg.h"
#include "masterdata/ui/TVersicherungenListDlg.h"
#include "masterdata/ui/TViewForm.h"

#include <QComboBox>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace domv {
namespace {

using test::control;

TEST(BeiratRegeln, ANewMemberTakesTheFirstFreeSeat)
{
    struct Fall {
        Beirat::Sitze sitze;
        int frei;
    } faelle[] = {
        {{0, 0, 0}, 0},
        {{7, 0, 9}, 1},  // seats 1 and 3 taken: seat 2
        {{0, 8, 9}, 0},  // seat 1 holding 0: seat 1
        {{7, 8, 9}, -1}, // a fourth member
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Beirat::freierSitz(f.sitze), f.frei);
    EXPECT_EQ(Beirat::sitze(QVariant(), QVariant(0), QVariant(5)), (Beirat::Sitze{0, 0, 5}));
    EXPECT_EQ(Beirat::sitzVon({5, 6, 5}, 5), 0);
    EXPECT_EQ(Beirat::sitzVon({5, 6, 5}, 0), -1);
    EXPECT_EQ(Beirat::mitglieder({5, 0, 7}), (QVariantList{5, 7}));
}

TEST(BetreuungRegeln, TheCareRecordIsKeyedByTheResidentsAccount)
{
    EXPECT_EQ(Betreuung::konto(3, 1), 200300); // owners' association only
    EXPECT_EQ(Betreuung::konto(3, 0), 100300); // rental house
    EXPECT_EQ(Betreuung::konto(3, 2), 100300); // both kinds
}

TEST(VersicherungenRegeln, TheInsurerIsCheckedBeforeTheKind)
{
    EXPECT_EQ(Versicherungen::pruefen(QVariant(), QString()), Versicherungen::kMsgVersichererFehlt);
    EXPECT_EQ(Versicherungen::pruefen(QVariant(0), QStringLiteral("Haftpflicht")), Versicherungen::kMsgVersichererFehlt);
    EXPECT_EQ(Versicherungen::pruefen(QVariant(12), QStringLiteral("  ")), Versicherungen::kMsgArtFehlt);
    EXPECT_TRUE(Versicherungen::pruefen(QVariant(12), QStringLiteral("Haftpflicht")).isEmpty());
    EXPECT_EQ(Versicherungen::versichererText(QStringLiteral("Allgemeine"), QString(), QStringLiteral("0711"), QString()),
              QStringLiteral("Allgemeine ,, Tel. 0711, Fax "));
}

class HausSeiten : public test::Adressen {
protected:
    std::unique_ptr<TDM_3> dm3;
    std::unique_ptr<TU1_DM> u1;
    QTemporaryDir bilder;
    Eingaben::Dateiwahl dateiWahlVorher;
    QString gewaehlt;

    void SetUp() override
    {
        Adressen::SetUp();
        dm3 = std::make_unique<TDM_3>(db());
        DM_3 = dm3.get();
        u1 = std::make_unique<TU1_DM>(db());
        U1_DM = u1.get();
        StammdatenRegistrieren();
        dateiWahlVorher = Eingaben::dateiWahl();
        Eingaben::dateiWahl() = [this](QWidget*, const QString&, const QString&, const QString&) { return gewaehlt; };
    }
    void TearDown() override
    {
        Eingaben::dateiWahl() = dateiWahlVorher;
        U1_DM = nullptr;
        u1.reset();
        DM_3 = nullptr;
        dm3.reset();
        Adressen::TearDown();
    }
    // A house ready to be saved in the house dialog, current.
    void fertigesHaus(int onr, int art, const QString& obez = QStringLiteral("Haus"))
    {
        bereitesHaus(onr, art, obez);
        Vars->AktONR = onr;
        Vars->AnzHaeuser = std::max(Vars->AnzHaeuser, 1);
        Vars->AktHausText = QStringLiteral("%1  %2, Weg 1").arg(onr, 3, 10, QLatin1Char('0')).arg(obez);
    }
    bool hausDialog(const std::function<void(THStammDlg&)>& aktion) { return test::hausDialogBearbeiten(aktion); }
    static void seite(THStammDlg& h, int s) { control<QTabWidget>(h, QStringLiteral("cxPageControl1"))->setCurrentIndex(s); }
    static void klick(QWidget& w, const char* name) { control<QPushButton>(w, QString::fromLatin1(name))->click(); }
    // The last message shown, empty when none was.
    QString letzte() const { return texts().isEmpty() ? QString() : texts().last(); }
    void bild(const QString& name, QSize groesse)
    {
        QImage b(groesse, QImage::Format_RGB32);
        b.fill(Qt::darkGreen);
        ASSERT_TRUE(b.save(bilder.filePath(name)));
    }
    static void beschreibung(const QString& text)
    {
        test::beiDialog<QInputDialog>([text](QInputDialog& e) {
            e.setTextValue(text);
            e.accept();
        });
    }
    QString pdfText(const QString& typ, const report::ReportBinder& binder, const QString& name)
    {
        return test::gedruckterText(typ, binder, name);
    }
};

// ---- Photos --------------------------------------------------------------------------

TEST_F(HausSeiten, HousePhotosAreKeptByPathAndStoredAtOnce)
{
    fertigesHaus(5, 0);
    Einheiten::anlegen(db(), 5, 3);
    db().execute(QStringLiteral("insert into FOTOS (ID, ONR, ENR, PFAD, BESCHR) values (gen_id(FOTOS_ID_GEN, 1), 5, 3, '/nirgends/x.png', 'Küche')"));
    db().commitRetaining();
    bild(QStringLiteral("haus.png"), QSize(2000, 1000));
    bild(QStringLiteral("klein.png"), QSize(100, 80));
    gewaehlt = bilder.filePath(QStringLiteral("haus.png"));
    EXPECT_FALSE(hausDialog([&](THStammDlg& h) {
        seite(h, THStammDlg::SeiteFotos);
        // the unit's photo is not the house's
        EXPECT_EQ(control<QTableView>(h, QStringLiteral("FotoGrid"))->model()->rowCount(), 0);
        klick(h, "FotoEdBitBtn");
        EXPECT_EQ(letzte(), QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."));
        klick(h, "OrigBitBtn");
        EXPECT_EQ(letzte(), QStringLiteral("Sie haben noch kein Bild mit \"Neu\" hinzugefügt bzw. das Bild ist nicht mehr a.a. Ort."));
        beschreibung(QStringLiteral("Ansicht"));
        klick(h, "FotoAddBitBtn");
        auto* flaeche = control<QLabel>(h, QStringLiteral("FotoImage"));
        ASSERT_FALSE(flaeche->pixmap().isNull());
        EXPECT_EQ(flaeche->pixmap().width(), flaeche->width());
        EXPECT_EQ(flaeche->pixmap().height(), flaeche->width() / 2);
        EXPECT_TRUE(control<QLabel>(h, QStringLiteral("VerschobenLabel"))->isHidden());
        EXPECT_FALSE(control<QLabel>(h, QStringLiteral("FotoOrt"))->isHidden());
        // a smaller picture keeps its size
        gewaehlt = bilder.filePath(QStringLiteral("klein.png"));
        beschreibung(QStringLiteral("Eingang"));
        klick(h, "FotoAddBitBtn");
        EXPECT_EQ(flaeche->pixmap().size(), QSize(100, 80));
        h.grab().save(test::outputDir() + QStringLiteral("/masterdata_haus_fotos.png"));
        klick(h, "CancelBtn");
    }));
    // stored at once: the dialog's "&Abbruch" does not take them back
    db().rollbackRetaining();
    EXPECT_EQ(count(QStringLiteral("select count(*) from FOTOS where ONR = 5 and ENR is null")), 2);

    // the picture moved away: "Verschoben/gelöscht", no picture, and removing leaves the file on disk
    QFile::rename(bilder.filePath(QStringLiteral("haus.png")), bilder.filePath(QStringLiteral("weg.png")));
    hausDialog([&](THStammDlg& h) {
        seite(h, THStammDlg::SeiteFotos);
        ASSERT_TRUE(U1_DM->FotosIBDataSet.locate(QStringLiteral("BESCHR"), QStringLiteral("Ansicht")));
        EXPECT_FALSE(control<QLabel>(h, QStringLiteral("VerschobenLabel"))->isHidden());
        EXPECT_TRUE(control<QLabel>(h, QStringLiteral("FotoImage"))->pixmap().isNull());
        EXPECT_TRUE(control<QLabel>(h, QStringLiteral("FotoOrt"))->isHidden());
        klick(h, "OrigBitBtn");
        EXPECT_TRUE(letzte().startsWith(QStringLiteral("Sie haben noch kein Bild")));
        h.grab().save(test::outputDir() + QStringLiteral("/masterdata_haus_fotos_verschoben.png"));
        klick(h, "FotoDelBitBtn");
        klick(h, "CancelBtn");
    });
    EXPECT_EQ(count(QStringLiteral("select count(*) from FOTOS where ONR = 5 and ENR is null")), 1);
    EXPECT_TRUE(QFile::exists(bilder.filePath(QStringLiteral("weg.png"))));
    EXPECT_EQ(count(QStringLiteral("select count(*) from FOTOS where ONR = 5 and ENR = 3")), 1);
}

// ---- The unit dialog's pages -----------------------------------------------------------

TEST_F(HausSeiten, TheUnitDialogShowsItsOwnPhotosDevicesAndCareData)
{
    haus(5, 0);
    haus(7, 1);
    for (int onr : {5, 7})
        for (int enr : {3, 4})
            Einheiten::anlegen(db(), onr, enr);
    db().execute(QStringLiteral("update BEWOHNER set BNAME = 'Mieter', BVNAME = 'Max' where ONR = 5 and KNR = 100300"));
    const int eigner = eigentuemer(QStringLiteral("Eigner"), QStringLiteral("Eva"));
    db().execute(QStringLiteral("update EIGENTUEMER set EIGNR = :N where ONR = 7 and KNR = 200300"), {{QStringLiteral("N"), eigner}});
    for (const char* zeile : {"5, null, 'Haus'", "5, 3, 'Bad'", "5, 4, 'Flur'"})
        db().execute(QStringLiteral("insert into FOTOS (ID, ONR, ENR, BESCHR, PFAD) values (gen_id(FOTOS_ID_GEN, 1), %1, '/nirgends/x.png')")
                         .arg(QString::fromLatin1(zeile)));
    db().commitRetaining();
    auto einheit = [&](int onr, const std::function<void(QDialog&)>& aktion) {
        Vars->AktONR = onr;
        Vars->AktENR = 3;
        Vars->AnzHaeuser = 2;
        Vars->AnzWohnungen = 2;
        AktObjektArt = onr == 7 ? 1 : 0;
        Vars->AktHausText = QStringLiteral("%1  Haus Weg 1").arg(onr, 3, 10, QLatin1Char('0'));
        test::beiDialog<QDialog>([aktion](QDialog& d) { aktion(d); });
        CommandCall call;
        EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("WStammdatenClick"), QStringLiteral("Daten"), call));
    };
    auto wohnungSeite = [](QDialog& d, int unter) {
        control<QTabWidget>(d, QStringLiteral("PageControlStammDlg"))->setCurrentIndex(2);
        control<QTabWidget>(d, QStringLiteral("WhgNotebook"))->setCurrentIndex(unter);
    };
    einheit(5, [&](QDialog& d) {
        // only the unit's own photo, shown as moved
        wohnungSeite(d, 2);
        auto* grid = control<QTableView>(d, QStringLiteral("FotoGrid"));
        ASSERT_EQ(grid->model()->rowCount(), 1);
        EXPECT_EQ(U1_DM->FotosIBDataSet.value(QStringLiteral("BESCHR")).toString(), QStringLiteral("Bad"));
        EXPECT_FALSE(control<QLabel>(d, QStringLiteral("VerschobenLabel"))->isHidden());
        klick(d, "OrigBtn");
        EXPECT_EQ(letzte(), QStringLiteral("Sie haben noch kein Bild mit \"Neu\" hinzugefügt bzw. das Bild ist nicht mehr a.a.Ort."));
        d.grab().save(test::outputDir() + QStringLiteral("/masterdata_einheit_fotos.png"));
        // the devices of this unit
        wohnungSeite(d, 3);
        test::beiDialog<QDialog>([](QDialog& l) {
            EXPECT_EQ(l.windowTitle(), QStringLiteral("Geräteverwaltung"));
            EXPECT_TRUE(control<QComboBox>(l, QStringLiteral("ObjektCombo"))->currentText().startsWith(QStringLiteral("005")));
            EXPECT_TRUE(control<QComboBox>(l, QStringLiteral("EinheitCombo"))->currentText().startsWith(QStringLiteral("003")));
            l.accept();
        });
        klick(d, "GeraeteVerwBtn");
        // the tenant's care record in a rental house
        wohnungSeite(d, 4);
        test::beiDialog<TBetreutForm>([](TBetreutForm& f) {
            EXPECT_EQ(f.KNR, 100300);
            EXPECT_EQ(control<QLabel>(f, QStringLiteral("NameLabel"))->text(), QStringLiteral("Mieter"));
            klick(f, "OKBtn");
        });
        klick(d, "BetreutesWohnenBtn");
        klick(d, "CancelBtn");
    });
    EXPECT_EQ(count(QStringLiteral("select count(*) from BETREUT where ONR = 5 and KNR = 100300")), 1);
    // an owners' association only: the owner's account and the owner person's name
    einheit(7, [&](QDialog& d) {
        wohnungSeite(d, 4);
        test::beiDialog<TBetreutForm>([](TBetreutForm& f) {
            EXPECT_EQ(f.KNR, 200300);
            EXPECT_EQ(control<QLabel>(f, QStringLiteral("NameLabel"))->text(), QStringLiteral("Eigner"));
            EXPECT_EQ(control<QLabel>(f, QStringLiteral("VornameLabel"))->text(), QStringLiteral("Eva"));
            klick(f, "CancelBtn");
        });
        klick(d, "BetreutesWohnenBtn");
        klick(d, "CancelBtn");
    });
    EXPECT_EQ(count(QStringLiteral("select count(*) from BETREUT where ONR = 7")), 0);
}

// ---- Care data -----------------------------------------------------------------------

TEST_F(HausSeiten, CareDataAreStoredOnlyWhenKeptOrPrinted)
{
    haus(7, 1);
    const int arzt = kontakt(QStringLiteral("Dr. Heil"), 0, QStringLiteral("Arzt"));
    db().execute(QStringLiteral("update LIEFERAN set VORNAME = 'Hanna', STRASSE = 'Praxisweg 1', PLZ = '70000', ORT = 'Stadt', TEL2 = '0711 5' "
                                "where KNR = :K"),
                 {{QStringLiteral("K"), arzt}});
    db().commitRetaining();
    Vars->KategorListe = {QStringLiteral("Angehörige"), QStringLiteral("Arzt")};
    // "&Abbruch" on a new record stores none
    test::beiDialog<TBetreutForm>([&](TBetreutForm& f) {
        EXPECT_EQ(control<QLabel>(f, QStringLiteral("NameLabel"))->text(), QStringLiteral("Eigner"));
        EXPECT_EQ(control<QComboBox>(f, QStringLiteral("FAMILIENSTAND"))->currentText(), QStringLiteral("ledig"));
        EXPECT_EQ(control<QComboBox>(f, QStringLiteral("PFLEGESTUFE"))->currentText(), QStringLiteral("1"));
        control<QLineEdit>(f, QStringLiteral("GEBURTSORT"))->setText(QStringLiteral("Ulm"));
        klick(f, "CancelBtn");
    });
    TBetreutForm::zeigen(7, 200300, QStringLiteral("Eigner"), QStringLiteral("Eva"), nullptr);
    EXPECT_EQ(count(QStringLiteral("select count(*) from BETREUT")), 0);

    // printing once stores the row; the doctor chosen, the contact list cancelled once
    int kategorie = -1;
    bool waehlen = false;
    WindowRegistry::instance().add(QStringLiteral("TLiefListDlg"), [&](QVariantMap& f) {
        kategorie = IniFile(TVars::DomvIniFileName()).readInteger(QStringLiteral("Kontakte"), QStringLiteral("Kategorie"), -1);
        if (!waehlen)
            return false;
        f.insert(QStringLiteral("KNR"), arzt);
        return true;
    });
    QString text;
    test::beiDialog<TBetreutForm>([&](TBetreutForm& f) {
        klick(f, "Arzt1_Btn");
        EXPECT_EQ(kategorie, 2);
        EXPECT_EQ(control<QLabel>(f, QStringLiteral("HAUSAID_Name"))->text(), QStringLiteral(" "));
        waehlen = true;
        klick(f, "Arzt1_Btn");
        EXPECT_EQ(control<QLabel>(f, QStringLiteral("HAUSAID_Name"))->text(), QStringLiteral("Dr. Heil Hanna"));
        EXPECT_EQ(control<QLabel>(f, QStringLiteral("HAUSAID_Adresse"))->text(), QStringLiteral("Praxisweg 1,  70000 Stadt"));
        EXPECT_EQ(control<QLabel>(f, QStringLiteral("HAUSAID_Tel"))->text(), QStringLiteral("0711 5"));
        control<QComboBox>(f, QStringLiteral("PFLEGESTUFE"))->setCurrentText(QStringLiteral("3"));
        f.berichtDrucken = [&](const QString& typ, const report::ReportBinder& b) {
            EXPECT_EQ(typ, QStringLiteral("TBetreutDlg"));
            text = pdfText(typ, b, QStringLiteral("masterdata_betreutes_wohnen.pdf"));
        };
        klick(f, "PrintBtn");
        auto* seiten = f.findChild<QTabWidget*>(QStringLiteral("cxPageControl1"));
        for (int i = 0; i < seiten->count(); ++i) {
            seiten->setCurrentIndex(i);
            f.grab().save(test::outputDir() + QStringLiteral("/masterdata_betreutes_wohnen_%1.png").arg(i + 1));
        }
        klick(f, "CancelBtn");
    });
    TBetreutForm::zeigen(7, 200300, QStringLiteral("Eigner"), QStringLiteral("Eva"), nullptr);
    db().rollbackRetaining();
    EXPECT_EQ(value(QStringLiteral("select PVER || BVER || VV || '/' || PFLEGESTUFE || '/' || HAUSAID from BETREUT where ONR = 7 and KNR = 200300"))
                  .toString(),
              QStringLiteral("NNN/3/%1").arg(arzt));
    for (const char* t : {"Betreutes Wohnen", "Eigner", "Dr. Heil Hanna", "Bewohnerdaten", "Vorsorge-Vollmacht:            nein"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();

    // shown again; removing the doctor empties the role
    test::beiDialog<TBetreutForm>([&](TBetreutForm& f) {
        EXPECT_EQ(control<QComboBox>(f, QStringLiteral("PFLEGESTUFE"))->currentText(), QStringLiteral("3"));
        answer({mrYes});
        klick(f, "rm_Arzt1_Btn");
        EXPECT_TRUE(control<QLabel>(f, QStringLiteral("HAUSAID_Adresse"))->text().isEmpty());
        klick(f, "OKBtn");
    });
    TBetreutForm::zeigen(7, 200300, QStringLiteral("Eigner"), QStringLiteral("Eva"), nullptr);
    EXPECT_EQ(value(QStringLiteral("select HAUSAID from BETREUT where ONR = 7 and KNR = 200300")).toInt(), 0);
}

// ---- Insurance contracts -------------------------------------------------------------

TEST_F(HausSeiten, InsuranceContractsFromTheListAndTheHousePage)
{
    fertigesHaus(5, 0, QStringLiteral("Lindenhof"));
    haus(6, 0, 1, QStringLiteral("Eichenhof"));
    const int versicherer = kontakt(QStringLiteral("Allgemeine"), 0, QStringLiteral("Versicherung"));
    db().execute(QStringLiteral("update STATUS set VERSICHERUNGEN = 'Wohngebäude' || ASCII_CHAR(13) || 'Haftpflicht'"));
    db().commitRetaining();
    WindowRegistry::instance().add(QStringLiteral("TLiefListDlg"), [&](QVariantMap& f) {
        f.insert(QStringLiteral("KNR"), versicherer);
        return true;
    });
    // the house page: a new contract with an empty premium, checked insurer first, then kind
    hausDialog([&](THStammDlg& h) {
        seite(h, THStammDlg::SeiteVersicherungen);
        EXPECT_EQ(control<QLabel>(h, QStringLiteral("VersAnzahl"))->text(), QStringLiteral("Versicherungen: 0"));
        test::beiDialog<TVersicherungenEdDlg>([&](TVersicherungenEdDlg& e) {
            control<QLineEdit>(e, QStringLiteral("BeitragEdit"))->clear();
            klick(e, "OKBtn");
            EXPECT_EQ(letzte(), Versicherungen::kMsgVersichererFehlt);
            EXPECT_EQ(int(texts().count(Versicherungen::kMsgArtFehlt)), 0);
            klick(e, "VersichererBtn");
            EXPECT_TRUE(control<QLineEdit>(e, QStringLiteral("VersichererEdit"))->text().startsWith(QStringLiteral("Allgemeine ,")));
            klick(e, "OKBtn");
            EXPECT_EQ(letzte(), Versicherungen::kMsgArtFehlt);
            EXPECT_EQ(control<QComboBox>(e, QStringLiteral("ArtComboBox"))->count(), 2);
            control<QComboBox>(e, QStringLiteral("ArtComboBox"))->setCurrentText(QStringLiteral("Wohngebäude"));
            control<QLineEdit>(e, QStringLiteral("VersNrEdit"))->setText(QStringLiteral("W-1"));
            e.grab().save(test::outputDir() + QStringLiteral("/masterdata_versicherung.png"));
            klick(e, "OKBtn");
        });
        klick(h, "VersNeuBtn");
        EXPECT_EQ(control<QLabel>(h, QStringLiteral("VersAnzahl"))->text(), QStringLiteral("Versicherungen: 1"));
        // a cancelled editor leaves no row
        test::beiDialog<TVersicherungenEdDlg>([](TVersicherungenEdDlg& e) { klick(e, "CancelBtn"); });
        klick(h, "VersNeuBtn");
        EXPECT_EQ(control<QLabel>(h, QStringLiteral("VersAnzahl"))->text(), QStringLiteral("Versicherungen: 1"));
        h.grab().save(test::outputDir() + QStringLiteral("/masterdata_haus_versicherungen.png"));
        klick(h, "CancelBtn");
    });
    db().rollbackRetaining();
    EXPECT_EQ(value(QStringLiteral("select VERSBEITRAG from VERSICHERUNG where VERS_ONR = 5")).toDouble(), 0.0);
    EXPECT_EQ(value(QStringLiteral("select VERSBEZ || '/' || VERSNR || '/' || KONTAKT_NR from VERSICHERUNG where VERS_ONR = 5")).toString(),
              QStringLiteral("Wohngebäude/W-1/%1").arg(versicherer));

    // the list: "<alle>" refuses "Neu"; a contract of house 6 added there, the contact menu filled
    db().execute(QStringLiteral("update LIEFERAN set TEL1 = '0711 9' where KNR = :K"), {{QStringLiteral("K"), versicherer}});
    db().commitRetaining();
    test::beiDialog<TVersicherungenListDlg>([&](TVersicherungenListDlg& l) {
        auto* haeuser = control<QComboBox>(l, QStringLiteral("HausComboBox"));
        EXPECT_TRUE(haeuser->currentText().startsWith(QStringLiteral("005")));
        haeuser->setCurrentIndex(0);
        EXPECT_EQ(control<QLabel>(l, QStringLiteral("VersAnzahl"))->text(), QStringLiteral("Versicherungen: 1"));
        klick(l, "VersNeuBtn");
        EXPECT_EQ(letzte(), Versicherungen::kMsgObjektWaehlen);
        auto* menu = control<QMenu>(l, QStringLiteral("VersKontaktMenu"));
        emit menu->aboutToShow();
        ASSERT_EQ(menu->actions().size(), 4);
        EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Tel.: 0711 9"));
        EXPECT_EQ(menu->actions()[2]->text(), QStringLiteral("Mobil: "));
        l.grab().save(test::outputDir() + QStringLiteral("/masterdata_versicherungsliste.png"));
        answer({mrYes});
        klick(l, "VersDelBtn");
        EXPECT_EQ(letzte(), QStringLiteral("Wohngebäude W-1 wirklich löschen?"));
        EXPECT_EQ(control<QLabel>(l, QStringLiteral("VersAnzahl"))->text(), QStringLiteral("Versicherungen: 0"));
        klick(l, "OKBtn");
    });
    ASSERT_TRUE(CommandRegistry::instance().run(QStringLiteral("dxBarButtonVersicherungenClick"), QStringLiteral("Versicherungen")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from VERSICHERUNG")), 0);

    // a contact that insures a contract cannot be deleted; deleting the house deletes its contracts
    db().execute(QStringLiteral("insert into VERSICHERUNG (ID, VERS_ONR, VERSBEZ, KONTAKT_NR, VERSBEITRAG) values (1, 6, 'Haftpflicht', :K, 120)"),
                 {{QStringLiteral("K"), versicherer}});
    db().commitRetaining();
    EXPECT_THROW(db().execute(QStringLiteral("delete from LIEFERAN where KNR = :K"), {{QStringLiteral("K"), versicherer}}), DbError);
    db().rollbackRetaining();
    db().execute(QStringLiteral("delete from OBJEKTE where ONR = 6"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from VERSICHERUNG")), 0);
}

// ---- Advisory board ------------------------------------------------------------------

TEST_F(HausSeiten, TheBoardTakesFreeSeatsAndFollowsTheHouseDialog)
{
    fertigesHaus(5, 1, QStringLiteral("Lindenhof"));
    haus(8, 2, 1, QStringLiteral("Eichenhof"));
    const int anna = eigentuemer(QStringLiteral("Arndt"), QStringLiteral("Anna"));
    const int bert = eigentuemer(QStringLiteral("Brandt"), QStringLiteral("Bert"));
    const int carl = eigentuemer(QStringLiteral("Conrad"), QStringLiteral("Carl"));
    const int dora = eigentuemer(QStringLiteral("Dorn"), QStringLiteral("Dora"));
    db().execute(QStringLiteral("update OBJEKTE set VBR_NR1 = :A, VBR_NR2 = null, VBR_NR3 = :C where ONR = 5"),
                 {{QStringLiteral("A"), anna}, {QStringLiteral("C"), carl}});
    db().execute(QStringLiteral("update OBJEKTE set VBR_NR1 = 0, VBR_NR2 = :A, VBR_NR3 = :B where ONR = 8"),
                 {{QStringLiteral("A"), anna}, {QStringLiteral("B"), bert}});
    db().commitRetaining();
    int waehle = bert;
    WindowRegistry::instance().add(QStringLiteral("TEigListDlg"), [&](QVariantMap& f) {
        f.insert(QStringLiteral("AuswahlEigNr"), waehle);
        return true;
    });
    Dataset& haus = Main_DM->ObjekteIBDataset;
    // seats 1 and 3 taken: seat 2; a fourth member refused; cancelling keeps the old seats
    EXPECT_FALSE(hausDialog([&](THStammDlg& h) {
        seite(h, THStammDlg::SeiteVBR);
        EXPECT_EQ(control<QTableView>(h, QStringLiteral("cxGridVBR"))->model()->rowCount(), 2);
        klick(h, "cxButtonVBRAusw");
        EXPECT_EQ(haus.value(QStringLiteral("VBR_NR2")).toInt(), bert);
        EXPECT_EQ(control<QTableView>(h, QStringLiteral("cxGridVBR"))->model()->rowCount(), 3);
        waehle = dora;
        klick(h, "cxButtonVBRAusw");
        EXPECT_EQ(letzte(), Beirat::kMsgVoll);
        h.grab().save(test::outputDir() + QStringLiteral("/masterdata_haus_vbr.png"));
        klick(h, "CancelBtn");
    }));
    EXPECT_TRUE(value(QStringLiteral("select VBR_NR2 from OBJEKTE where ONR = 5")).isNull());

    // removing seat 1's member and saving
    EXPECT_TRUE(hausDialog([&](THStammDlg& h) {
        seite(h, THStammDlg::SeiteVBR);
        ASSERT_TRUE(DM_3 != nullptr);
        klick(h, "cxButtonVBREntfernen"); // the first row: Arndt, seat 1
        EXPECT_TRUE(haus.value(QStringLiteral("VBR_NR1")).isNull());
        EXPECT_EQ(haus.value(QStringLiteral("VBR_NR3")).toInt(), carl);
        waehle = dora;
        klick(h, "cxButtonVBRAusw");
        EXPECT_EQ(haus.value(QStringLiteral("VBR_NR1")).toInt(), dora);
        klick(h, "OKBtn");
    }));
    EXPECT_EQ(value(QStringLiteral("select VBR_NR1 from OBJEKTE where ONR = 5")).toInt(), dora);

    // house 8 (seat 1 holding 0) through the board list: "<Alle>" lists Arndt on house 8 only now
    test::beiDialog<TBeiratListDlg>([&](TBeiratListDlg& l) {
        Dataset& ds = DM_3->IBQueryVBRList;
        QStringList zeilen;
        for (int r = 0; r < ds.recordCount(); ++r)
            zeilen << ds.value(r, QStringLiteral("ONR")).toString() + u' ' + ds.value(r, QStringLiteral("ENAME")).toString();
        QStringList sortiert = zeilen;
        sortiert.sort();
        EXPECT_EQ(sortiert, (QStringList{QStringLiteral("5 Conrad"), QStringLiteral("5 Dorn"), QStringLiteral("8 Arndt"), QStringLiteral("8 Brandt")}))
            << zeilen.join(u',').toStdString();
        EXPECT_TRUE(zeilen[0].startsWith(u'5') && zeilen[3].startsWith(u'8'));
        auto* art = control<QComboBox>(l, QStringLiteral("cxComboBoxArt"));
        EXPECT_TRUE(control<QComboBox>(l, QStringLiteral("cxComboBoxHaus"))->isHidden());
        art->setCurrentIndex(1);
        EXPECT_FALSE(control<QComboBox>(l, QStringLiteral("cxComboBoxHaus"))->isHidden());
        EXPECT_EQ(ds.recordCount(), 2); // the current house 5
        l.grab().save(test::outputDir() + QStringLiteral("/masterdata_beiratsliste.png"));
        art->setCurrentIndex(0);
        l.berichtDrucken = [&](const QString& typ, const report::ReportBinder& b) {
            const QString text = pdfText(typ, b, QStringLiteral("masterdata_beiratsliste.pdf"));
            for (const char* t : {"Verwaltungsbeiräte", "Dorn", "Brandt", "Anzahl Beiräte: 4"})
                EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
        };
        klick(l, "DruckenBtn");
        klick(l, "OKBtn");
    });
    ASSERT_TRUE(CommandRegistry::instance().run(QStringLiteral("dxBarButtonBeiratListeClick"), QStringLiteral("Liste der Verwaltungsbeiräte")));

    // a person on two boards is listed twice, by house
    db().execute(QStringLiteral("update OBJEKTE set VBR_NR1 = :A where ONR = 5"), {{QStringLiteral("A"), anna}});
    db().commitRetaining();
    test::beiDialog<TBeiratListDlg>([&](TBeiratListDlg& l) {
        Dataset& ds = DM_3->IBQueryVBRList;
        QList<int> haeuser;
        for (int r = 0; r < ds.recordCount(); ++r)
            if (ds.value(r, QStringLiteral("EIGNR")).toInt() == anna)
                haeuser << ds.value(r, QStringLiteral("ONR")).toInt();
        EXPECT_EQ(haeuser, (QList<int>{5, 8}));
        klick(l, "OKBtn");
    });
    ASSERT_TRUE(CommandRegistry::instance().run(QStringLiteral("dxBarButtonBeiratListeClick"), QStringLiteral("Liste der Verwaltungsbeiräte")));
}

}
}
