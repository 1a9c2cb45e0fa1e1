// The data sheets of a unit and of a house: the texts of their labels and the
// shipped layouts printed to PDF.
#include "core/CommandRegistry.h"
#include "core/datamod/TMain_DM.h"
#include "core/report/Report.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "masterdata/Datenblaetter.h"
#include "masterdata/Einheiten.h"
#include "masterdata/tests/AdressenFixture.h"
#include "masterdata/tests/StammdatenFenster.h"
#include "masterdata/tests/Stammdatendruck.h"
#include "masterdata/ui/Stammdaten.h"
#include "masterdata/ui/TEStammDlg.h"
#include "masterdata/ui/THStammDlg.h"

#include <QCheckBox>
#include <QProcess>
#include <QPushButton>

namespace domv {
namespace {

using test::control;

TEST(DatenblaetterRegeln, NameLinesSharesAndFreeFields)
{
    Datenblaetter::Einheitsblatt b;
    b.enr = 1;
    b.ebez = QStringLiteral("EG links");
    b.hausText = QStringLiteral("005  Lindenhof, Weg 1");
    b.person.name = QStringLiteral("Müller");
    b.person.vorname = QStringLiteral("Max");
    for (int k = 1; k <= 30; ++k)
        b.anteile << Datenblaetter::Anteil{k, QStringLiteral("Schlüssel"), QStringLiteral("1,00"), QStringLiteral("10,00"), QStringLiteral("m²"), QString()};
    auto t = Datenblaetter::einheitLabels(b);
    EXPECT_EQ(t.value(QStringLiteral("Titel2")), QStringLiteral("Einheit 1 EG links im Haus 005  Lindenhof, Weg 1"));
    EXPECT_FALSE(t.value(QStringLiteral("Name")).contains(QStringLiteral(" und ")));
    EXPECT_TRUE(t.value(QStringLiteral("A24")).startsWith(QStringLiteral("24 Schlüssel      ")));
    EXPECT_FALSE(t.contains(QStringLiteral("A25")));
    EXPECT_EQ(t.value(QStringLiteral("LAST")), QStringLiteral(" "));
    b.person.name2 = QStringLiteral("Schmidt");
    b.person.vorname2 = QStringLiteral("Eva");
    EXPECT_EQ(Datenblaetter::einheitLabels(b).value(QStringLiteral("Name")), QStringLiteral("Müller Max  und Schmidt Eva  "));
    const auto h = Datenblaetter::hausLabels(QStringLiteral("005  Lindenhof"), {QStringLiteral("Baujahr"), QStringLiteral("Dach")});
    EXPECT_EQ(h.value(QStringLiteral("HAUS")), QStringLiteral("005  Lindenhof"));
    EXPECT_EQ(h.value(QStringLiteral("Frei2")), QStringLiteral("Dach"));
    EXPECT_TRUE(h.value(QStringLiteral("Frei12")).isEmpty());
}

class DatenblattDruck : public test::Adressen {
protected:
    void SetUp() override
    {
        Adressen::SetUp();
        StammdatenRegistrieren();
        haus(5, 0, 1, QStringLiteral("Lindenhof"));
        Einheiten::anlegen(db(), 5, 1);
        db().execute(QStringLiteral("update WOHNUNG set EBEZ = 'EG links' where ONR = 5 and ENR = 1"));
        db().execute(QStringLiteral("update BEWOHNER set BNAME = 'Müller', BVNAME = 'Max', BSTR = 'Weg 1', BPLZORT = '12000 Stadt' where ONR = 5 and KNR = 100100"));
        db().execute(QStringLiteral("update OBJEKTE set HFREI1 = 'Baujahr', FRINH1 = '1965' where ONR = 5"));
        // nine person counts: the first eight by position, newest first
        for (int i = 0; i < 9; ++i)
            db().execute(QStringLiteral("insert into PERSONEN (LFNR, ONR, KNR, ANZ, AB, PTNR) values (gen_id(PERSONEN_LFNR_GEN, 1), 5, 100100, :A, :D, :P)"),
                         {{QStringLiteral("A"), i + 1}, {QStringLiteral("D"), QDate(2015 + i, 1, 1)}, {QStringLiteral("P"), i < 5 ? 1 : 2}});
        db().commitRetaining();
        Vars->AktONR = 5;
        Vars->AktENR = 1;
        Vars->AnzHaeuser = 1;
        Vars->AnzWohnungen = 1;
        Vars->AktHausText = QStringLiteral("005  Lindenhof, Weg 1");
        Vars->Geldsymbol = QStringLiteral("€");
    }
    QString pdfText(const QString& typ, const report::ReportBinder& binder, const QString& name)
    {
        return test::gedruckterText(typ, binder, name);
    }
};

TEST_F(DatenblattDruck, PersonCountsShowEightByPositionNewestFirst)
{
    const QStringList p = Datenblaetter::personenZeilen(db(), 5, 100100, false);
    ASSERT_EQ(p.size(), 8);
    EXPECT_EQ(p[0], QStringLiteral("Schl. 2: 5,0 ab 01.01.2019"));
    EXPECT_EQ(p[4], QStringLiteral("Schl. 2: 1,0 ab 01.01.2015"));
    EXPECT_EQ(p[5], QStringLiteral("Schl. 48: 9,0 ab 01.01.2023"));
    EXPECT_EQ(Datenblaetter::personenZeilen(db(), 5, 100100, true)[0], QStringLiteral("Schl. 51: 5,0 ab 01.01.2019"));
}

TEST_F(DatenblattDruck, TheUnitAndHouseSheetsPrintTheirLabels)
{
    QString einheit, haus;
    QStringList gedruckt;
    test::beiDialog<TEStammDlg>([&](TEStammDlg& d) {
        // The sheet choice hands back layout numbers per row; the shipped first tenant sheet is 418.
        d.blaetterWaehlen = [](const QString& praefix, int art) {
            EXPECT_EQ(praefix, QStringLiteral("TEStammDlg"));
            EXPECT_EQ(art, 2);
            Blattwahl w;
            w.nummern = {418, 0, 0, 0};
            return std::optional<Blattwahl>(w);
        };
        d.blattDrucken = [&](int nr, const QString& typ, const report::ReportBinder& b, bool vorschau) {
            gedruckt << QStringLiteral("%1 %2").arg(nr).arg(typ);
            EXPECT_FALSE(vorschau);
            einheit = pdfText(typ, b, QStringLiteral("masterdata_datenblatt_einheit.pdf"));
        };
        control<QPushButton>(d, QStringLiteral("DruckenBtn"))->click();
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
    CommandCall call;
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("WStammdatenClick"), QStringLiteral("Daten"), call));
    for (const char* t : {"Einheit 1 EG links im Haus 005 Lindenhof, Weg 1", "Müller Max", "Weg 1, 12000 Stadt", "Schl. 2: 5,0 ab 01.01.2019"})
        EXPECT_TRUE(einheit.simplified().contains(QString::fromUtf8(t))) << t << "\n" << einheit.toStdString();
    EXPECT_FALSE(einheit.contains(QStringLiteral(" und ")));
    EXPECT_EQ(einheit.count(QStringLiteral(" ab 01.01.")), 8);

    EXPECT_EQ(gedruckt, QStringList({QStringLiteral("418 TEStammDlg1")}));
    THStammDlg dlg(*Main_DM);
    dlg.blaetterWaehlen = [](const QString& praefix, int art) {
        EXPECT_EQ(praefix, QStringLiteral("THStammDlg"));
        EXPECT_EQ(art, 1);
        Blattwahl w;
        w.nummern = {419, 296, 0, 0};
        w.vorschau = true;
        return std::optional<Blattwahl>(w);
    };
    dlg.blattDrucken = [&](int nr, const QString& typ, const report::ReportBinder& b, bool vorschau) {
        gedruckt << QStringLiteral("%1 %2").arg(nr).arg(typ);
        EXPECT_TRUE(vorschau);
        haus += pdfText(typ, b, QStringLiteral("masterdata_datenblatt_haus_%1.pdf").arg(nr));
    };
    test::beiDialog<THStammDlg>([](THStammDlg& h) {
        control<QPushButton>(h, QStringLiteral("DruckenBtn"))->click();
        control<QPushButton>(h, QStringLiteral("CancelBtn"))->click();
    });
    bool gespeichert = false, art = false;
    dlg.Bearbeiten(gespeichert, art);
    for (const char* t : {"Datenblatt Haus", "005 Lindenhof, Weg 1", "Baujahr", "1965", "Lindenhof"})
        EXPECT_TRUE(haus.simplified().contains(QString::fromUtf8(t))) << t << "\n" << haus.toStdString();
    EXPECT_EQ(haus.count(QStringLiteral("Datenblatt Haus")), 2) << "both house sheets";
    EXPECT_EQ(gedruckt, QStringList({QStringLiteral("418 TEStammDlg1"), QStringLiteral("419 THStammDlg1"), QStringLiteral("296 THStammDlg2")}));
}

}
}
