#include "core/TVars.h"
#include "reports/tests/Listenfenster.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "core/testing/TestSupport.h"
#include "masterdata/Einheiten.h"
#include "masterdata/tests/HausFixture.h"
#include "reports/Listendaten.h"
#include "reports/ui/Listenlader.h"
#include "reports/ui/Personendrucke.h"
#include "reports/ui/Personenlistenlader.h"
#include "reports/ui/TListenForm.h"
#include "reports/ui/ZweiListenAuswahl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRadioButton>

using namespace domv;
using namespace domv::test;

namespace {


}

// House 3 managed as both kinds, units 1 and 2 with tenants Maier and Schulz, a
// former tenant of unit 1 and the owner person Ernst of both units; keys 1
// "Wohnfläche" (kind 1) and 2 "Personen" (kind 2). Every print is caught at the
// chooser and prepared on its shipped layout.
class PersonendruckeFenster : public HausBasis {
protected:
    void SetUp() override
    {
        HausBasis::SetUp();
        Vars->AlleObjekte = 1;
        Vars->Geldsymbol = QStringLiteral("EUR");
        haus(3, 2, 1, QStringLiteral("Lindenhof"));
        Einheiten::anlegen(db(), 3, 1);
        Einheiten::anlegen(db(), 3, 2);
        db().execute(QStringLiteral("update BEWOHNER set BNAME = 'Maier', BVNAME = 'Max', VBEGINN = '2000-03-15', VENDE = '2000-08-10', "
                                    "Z1 = 500, Z2 = 100, Z3 = 50 where ONR = 3 and KNR = 100100"));
        db().execute(QStringLiteral("update BEWOHNER set BNAME = 'Schulz', BVNAME = 'Sara', VBEGINN = '1990-01-01', Z1 = 400 where ONR = 3 and KNR = 100200"));
        db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KBEZ, KBRUTTOWJ, OPBETRAG, RFREI1) values (3, 100101, 'Alt Anton', 0, 0, 0)"));
        db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, ENR, BNAME, BVNAME, VBEGINN, VENDE) "
                                    "values (3, 100101, 1, 'Alt', 'Anton', '1995-01-01', '1999-12-31') matching (ONR, KNR)"));
        db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR, S1) values (3, 100101, 70) matching (ONR, KNR)"));
        db().execute(QStringLiteral("update KONTEN set KBEZ = 'Maier Max' where ONR = 3 and KNR = 100100"));
        db().execute(QStringLiteral("update KONTEN set KBEZ = 'Schulz Sara' where ONR = 3 and KNR = 100200"));
        db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME) values (7001, 'Ernst', 'Erna')"));
        db().execute(QStringLiteral("update EIGENTUEMER set EIGNR = 7001 where ONR = 3 and KNR in (200100, 200200)"));
        db().execute(QStringLiteral("update ANTEILE set S1 = 50, S2 = 2 where ONR = 3 and KNR in (200100, 200200, 100100, 100200)"));
        db().execute(QStringLiteral("delete from BUSCHLU where ONR = 3"));
        db().execute(QStringLiteral("insert into BUSCHLU (LFDNR, NR, ONR, BEZ, EINHEIT, ART) values (gen_id(BUSCHLU_LFDNR_GEN, 1), 1, 3, 'Wohnfläche', 'qm', 1)"));
        db().execute(QStringLiteral("insert into BUSCHLU (LFDNR, NR, ONR, BEZ, EINHEIT, ART) values (gen_id(BUSCHLU_LFDNR_GEN, 1), 2, 3, 'Personen', 'Pers', 2)"));
        db().execute(QStringLiteral("update OBJEKTE set BKVON = '2000-01-01', BKBIS = '2000-12-31', HKVON = '2000-01-01', HKBIS = '2000-12-31' where ONR = 3"));
        for (const auto& [anz, ab] : {std::pair{2, QDate(2000, 1, 1)}, std::pair{3, QDate(2000, 6, 1)}})
            db().execute(QStringLiteral("insert into PERSONEN (LFNR, ONR, KNR, ANZ, AB, PTNR) values (gen_id(PERSONEN_LFNR_GEN, 1), 3, 100100, :A, :D, 1)"),
                         {{QStringLiteral("A"), anz}, {QStringLiteral("D"), ab}});
        // The agreed payments as the print brings them up to date: by their steps.
        for (const auto& [knr, pos, betrag] : {std::tuple{100100, 1, 500.0}, std::tuple{100100, 2, 100.0}, std::tuple{100100, 3, 50.0},
                                               std::tuple{100200, 1, 400.0}})
            Main_DM->SaveStaffelVZ(3, knr, betrag, QDate(2000, 1, 1), pos);
        db().commitRetaining();
        Vars->AktONR = 3;
        Vars->LoadUmlageschluessel(3, false, db());
        Vars->LoadVZArten(3, db());
        report::Berichtstexte = report::ReportTexts();
        personenlistenEinrichten();
        personendruckeEinrichten();
    }
    void TearDown() override
    {
        report::Berichtstexte = report::ReportTexts();
        HausBasis::TearDown();
    }

    std::unique_ptr<TListenForm> oeffnen(int gruppe, int typ)
    {
        auto f = listenfenster(db(), gruppe, typ, 3);
        f->show();
        auswahlFangen(*f, typen, binder, [] { return int(mrCancel); });
        druckFangen(*f, typen, binder);
        return f;
    }
    // The caught print on its shipped layout: its words, a PDF and a PNG of page 1.
    QString drucktext(const QString& name)
    {
        if (typen.isEmpty())
            return {};
        const report::ReportDocument doc = report::prepareReport(geliefertesLayout(typen.last()), binder, report::Berichtstexte, {});
        QDir().mkpath(outputDir());
        const QString pdf = outputDir() + u'/' + name + QStringLiteral(".pdf");
        EXPECT_TRUE(doc.writePdf(pdf));
        const double dpi = 100;
        QImage seite(int(doc.pageSizeMm.width() / 25.4 * dpi), int(doc.pageSizeMm.height() / 25.4 * dpi), QImage::Format_RGB32);
        seite.setDotsPerMeterX(int(dpi / 0.0254));
        seite.setDotsPerMeterY(int(dpi / 0.0254));
        seite.fill(Qt::white);
        {
            QPainter p(&seite);
            doc.paintPage(p, 0);
        }
        EXPECT_TRUE(seite.save(outputDir() + u'/' + name + QStringLiteral(".png")));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    void schluesselWaehlen(TListenForm& f, int nr)
    {
        QComboBox* c = f.schluessel();
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).trimmed().startsWith(QString::number(nr) + u' ')) {
                c->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << "kein Schlüssel " << nr;
    }

    QStringList typen;
    report::ReportBinder binder;
};

TEST_F(PersonendruckeFenster, EurPerSquareMetreWithAllAdvancePaymentsIsTheWarmRent)
{
    auto f = oeffnen(1, 0);
    control<QCheckBox>(*f, "cbVZAlle")->setChecked(true);
    report::Berichtstexte.BerichtHaus.clear();
    f->PrintList();
    ASSERT_EQ(typen, QStringList({QStringLiteral("TDMQMDlg")}));
    EXPECT_TRUE(report::Berichtstexte.BerichtHaus.endsWith(QStringLiteral(" (Warmmiete)"))) << report::Berichtstexte.BerichtHaus.toStdString();
    EXPECT_EQ(report::Berichtstexte.BerichtErg3, QStringLiteral("Alle Beträge in EUR."));
    const QString text = drucktext(QStringLiteral("TDMQMDlg")).simplified();
    // Maier: 500 + 100 + 50 over 50 m²; the former tenant is not listed.
    EXPECT_TRUE(text.contains(QStringLiteral("Maier Max 650,00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Schulz Sara 400,00"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Alt")));
    EXPECT_FALSE(f->daten().EURQMQuery.isOpen());

    typen.clear();
    control<QCheckBox>(*f, "cbVZAlle")->setChecked(false);
    f->PrintList();
    EXPECT_TRUE(drucktext(QStringLiteral("TDMQMDlg_Kaltmiete")).simplified().contains(QStringLiteral("Maier Max 500,00")));
}

TEST_F(PersonendruckeFenster, SignatureListsOfTenantsAndOwners)
{
    auto f = oeffnen(1, 1);
    f->schluessel()->setCurrentIndex(0); // "Keine Anteile ausweisen"
    control<QRadioButton>(*f, "rbSortName")->setChecked(true);
    f->PrintList();
    ASSERT_EQ(typen, QStringList({QStringLiteral("TBewUnterschForm")}));
    EXPECT_EQ(report::Berichtstexte.BerichtErg1, QStringLiteral(" "));
    EXPECT_EQ(report::Berichtstexte.BerichtTitel, QStringLiteral("Unterschriften-Liste"));
    QString text = drucktext(QStringLiteral("TBewUnterschForm")).simplified();
    EXPECT_LT(text.indexOf(QStringLiteral("Maier")), text.indexOf(QStringLiteral("Schulz"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("50,00"))) << "no shares without a key";

    typen.clear();
    auto e = oeffnen(2, 0);
    e->schluessel()->setCurrentIndex(0);
    control<QCheckBox>(*e, "cbDatumUschl")->setChecked(true);
    // Owners' key 51 does not exist in this house: the list prints without shares.
    e->PrintList();
    ASSERT_EQ(typen, QStringList({QStringLiteral("TEigUnterschForm")}));
    EXPECT_FALSE(report::Berichtstexte.BerichtZeitraum.isEmpty());
    text = drucktext(QStringLiteral("TEigUnterschForm")).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("2 Ernst Erna"))) << text.toStdString();
}

TEST_F(PersonendruckeFenster, SignatureListWithAKeyShowsEachTenantsShare)
{
    auto f = oeffnen(1, 1);
    schluesselWaehlen(*f, 1);
    f->PrintList();
    ASSERT_EQ(typen.size(), 1);
    EXPECT_EQ(report::Berichtstexte.BerichtErg1, QStringLiteral("qm"));
    const QString text = drucktext(QStringLiteral("TBewUnterschForm_Anteile")).simplified();
    EXPECT_EQ(text.count(QStringLiteral("50,00")), 2) << text.toStdString();
}

TEST_F(PersonendruckeFenster, MasterDataListPrintsTheChosenEntriesOnly)
{
    auto f = oeffnen(1, 7);
    ZweiListenAuswahl* a = f->druckauswahl();
    a->setListen({}, {});
    f->PrintList();
    EXPECT_TRUE(gesagt(QStringLiteral("Die Druckliste ist leer. Ausdruck nicht möglich.")));
    EXPECT_TRUE(typen.isEmpty());

    a->setListen({QStringLiteral("H003 B.001.00 Maier Max")}, {QStringLiteral("H003 B.002.00 Schulz Sara"), QStringLiteral("H0x3 B.001.01 kaputt")});
    f->PrintList();
    ASSERT_EQ(typen, QStringList({QStringLiteral("TBZaehler")}));
    EXPECT_EQ(f->PrintKeys, QStringList({QStringLiteral("3_100200")}));
    const QString text = drucktext(QStringLiteral("TBZaehler_Auswahl")).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Schulz"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Maier")));
    // The account as the lists show it, never its digits.
    EXPECT_TRUE(text.contains(QStringLiteral("B.002.00"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("100200")));
    EXPECT_FALSE(f->daten().ListenIBQuery.isOpen());
}

TEST_F(PersonendruckeFenster, OwnersAgreedPaymentsSortedByOwnerNumberUseTheirOwnLayout)
{
    auto f = oeffnen(2, 3);
    f->druckauswahl()->setListen({}, {QStringLiteral("H003 E.001.00 Ernst Erna")});
    QComboBox* sort = control<QComboBox>(*f, "SortBECBox");
    const int i = sort->findText(QStringLiteral("Eig.-Nr. u. Whg.-Nr."));
    if (i < 0) {
        sort->addItem(QStringLiteral("Eig.-Nr. u. Whg.-Nr."));
    }
    {
        const QSignalBlocker b(sort);
        sort->setCurrentIndex(sort->findText(QStringLiteral("Eig.-Nr. u. Whg.-Nr.")));
    }
    f->PrintList();
    ASSERT_EQ(typen, QStringList({QStringLiteral("TESortVorausDlg")}));
    EXPECT_TRUE(drucktext(QStringLiteral("TESortVorausDlg")).contains(QStringLiteral("Ernst")));
}

TEST_F(PersonendruckeFenster, PersonDaysPrintThePeriodsOfTheHouse)
{
    auto f = oeffnen(1, 6);
    QComboBox* schl = f->pxtSchluessel();
    ASSERT_GT(schl->count(), 0);
    schl->setCurrentIndex(0);
    ASSERT_TRUE(schl->currentText().startsWith(QStringLiteral("02 ")));
    f->PrintList();
    ASSERT_EQ(typen, QStringList({QStringLiteral("TPMALTDlg")}));
    EXPECT_TRUE(report::Berichtstexte.BerichtErg1.startsWith(QStringLiteral("Schlüssel ")));
    const QString text = drucktext(QStringLiteral("TPMALTDlg")).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("15.03.2000 31.05.2000 2 78"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("01.06.2000 10.08.2000 3 71"))) << text.toStdString();
}

TEST_F(PersonendruckeFenster, FixedAmountsOfAProportionalKeyLeaveFormerTenantsOut)
{
    auto f = oeffnen(1, 10);
    schluesselWaehlen(*f, 1);
    control<QCheckBox>(*f, "cbAltPers")->setChecked(false);
    f->PrintList();
    ASSERT_EQ(typen, QStringList({QStringLiteral("TFestAntDlg")}));
    EXPECT_EQ(report::Berichtstexte.BerichtZeitraum, QStringLiteral("Zeitraum: Gesamter Zeitraum"));
    const QString text = drucktext(QStringLiteral("TFestAntDlg")).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Maier"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Alt Anton"))) << text.toStdString();
}

TEST_F(PersonendruckeFenster, EveryNewLayoutRendersFromTheFixture)
{
    // The lists loaded on screen print through their own layouts.
    const std::vector<std::tuple<int, int, const char*>> faelle = {
        {1, 9, "TBEAusEinzugDlg"}, {2, 7, "TBEAusEinzugDlg"}, {1, 11, "TBGekWohnung"}, {1, 8, "TStaffMietErhListDlg"}};
    for (const auto& [gruppe, typ, layout] : faelle) {
        typen.clear();
        auto f = oeffnen(gruppe, typ);
        f->PrintList();
        ASSERT_EQ(typen, QStringList({QString::fromLatin1(layout)})) << gruppe << "/" << typ;
        drucktext(QStringLiteral("%1_%2_%3").arg(QString::fromLatin1(layout)).arg(gruppe).arg(typ));
    }
    typen.clear();
    auto m = oeffnen(1, 9);
    // The whole period.
    auto* z = control<QComboBox>(*m, "ZeitCBox");
    z->setCurrentIndex(0);
    z->setCurrentIndex(8);
    m->RefreshList();
    EXPECT_GT(m->daten().BEAusEinzugQuery.recordCount(), 0);
    m->PrintList();
    EXPECT_TRUE(drucktext(QStringLiteral("TBEAusEinzugDlg_Bewohner")).contains(QStringLiteral("Maier")));
}
