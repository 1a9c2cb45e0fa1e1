// Index rents: the price-index files, the evaluation of a clause, the adjustment
// and its completion, and the download of the consumer price index.
#include "core/db/UnitOfWork.h"
#include "receivables/Indexdateien.h"
#include "receivables/Indexmietanpassung.h"
#include "receivables/Indexmietberechnung.h"
#include "receivables/VPIDownload.h"
#include "receivables/tests/IndexmieteFixture.h"


namespace domv::test {
namespace {

namespace I = Indexmietberechnung;

// ---- Loading the files ---------------------------------------------------------------

TEST_F(IndexmieteTest, TheTestFileLoadsAllMonthsAndItsHeaderLineMakesTheResultFalse)
{
    int jahr = -1, monat = -1;
    dateienMitVPI(vpi2015(true));
    EXPECT_FALSE(u2->LoadIndexTables(jahr, monat, ordner.path()));
    EXPECT_EQ(u2->Index_VPI_dxMemData.recordCount(), 204);
    EXPECT_EQ(jahr, 2022);
    EXPECT_EQ(monat, 12);

    dateienMitVPI(vpi2015(false));
    EXPECT_TRUE(u2->LoadIndexTables(jahr, monat, ordner.path()));
    EXPECT_EQ(u2->Index_VPI_dxMemData.recordCount(), 204);
    // Loading again empties the tables first.
    EXPECT_TRUE(u2->LoadIndexTables(jahr, monat, ordner.path()));
    EXPECT_EQ(u2->Index_VPI_dxMemData.recordCount(), 204);
    const auto w = I::Indexwerte::aus(*u2);
    EXPECT_DOUBLE_EQ(w.vpi.value(202101), 106.3);
    EXPECT_DOUBLE_EQ(w.vpi.value(202210), 122.2);
}

TEST_F(IndexmieteTest, FieldRulesOfTheThreeFiles)
{
    struct Fall {
        const char* vpi;
        const char* alt;
        const char* basis;
        bool ergebnis;
        int jahr, monat, vpiZeilen, altZeilen, basisZeilen;
    };
    const Fall faelle[] = {
        // The latest month is the greatest month of the greatest year, not the last line.
        {"2012;12;104,0\n2013;01;104,4\n2010;12;101,5\n", "", "", true, 2013, 1, 3, 0, 0},
        // A value that is no number: the line is skipped, the others load.
        {"2013;04;105,1\n2013;05;abc\n2013;06;105,6\n", "", "", false, 2013, 6, 2, 0, 0},
        // Decimal point as well as comma; CR LF line ends; a blank last line.
        {"2013;01;104.4\r\n2013;02;104,8\r\n\r\n", "", "", true, 2013, 2, 2, 0, 0},
        // A month outside 1..12 and a year that is no number.
        {"2013;13;104,0\nabcd;01;104,0\n2013;01;104,0\n", "", "", false, 2013, 1, 1, 0, 0},
        // The former indices carry at most eight values, the base years nine.
        {"", "2000;01;1;2;3;4;5;6;7;8;9\n2000;02;1;2;3;4;5;6;7;8\n", "1995;1;2;3;4;5;6;7;8;9\n2000;1;2;3;4;5;6;7;8;9;10\n", false, 0, 0, 0, 1, 1},
        // Nothing in the files: no month.
        {"", "", "", true, 0, 0, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.vpi);
        datei(TU2_DM::kIndexVPI, f.vpi);
        datei(TU2_DM::kIndexAlt, f.alt);
        datei(TU2_DM::kIndexBasis, f.basis);
        int jahr = -1, monat = -1;
        EXPECT_EQ(u2->LoadIndexTables(jahr, monat, ordner.path()), f.ergebnis);
        EXPECT_EQ(jahr, f.jahr);
        EXPECT_EQ(monat, f.monat);
        EXPECT_EQ(u2->Index_VPI_dxMemData.recordCount(), f.vpiZeilen);
        EXPECT_EQ(u2->Index_Alt_dxMemData.recordCount(), f.altZeilen);
        EXPECT_EQ(u2->Index_Basis_dxMemData.recordCount(), f.basisZeilen);
    }
}

TEST_F(IndexmieteTest, FormerIndexLineFillsTheFirstColumnsAndTheLastValueGoesToTheEighth)
{
    dateienMitVPI("2013;01;104,4\n");
    datei(TU2_DM::kIndexAlt, "2000;01;1;2;3\n");
    datei(TU2_DM::kIndexBasis, "1995;1,5;2\n");
    int jahr = 0, monat = 0;
    ASSERT_TRUE(u2->LoadIndexTables(jahr, monat, ordner.path()));
    const Dataset& alt = u2->Index_Alt_dxMemData;
    ASSERT_EQ(alt.recordCount(), 1);
    EXPECT_EQ(alt.value(0, QStringLiteral("JAHR")).toInt(), 2000);
    EXPECT_EQ(alt.value(0, QStringLiteral("MONAT")).toInt(), 1);
    const double erwartet[] = {1, 2, 0, 0, 0, 0, 0, 3};
    for (int k = 1; k <= 8; ++k)
        EXPECT_DOUBLE_EQ(alt.value(0, QStringLiteral("WERT%1").arg(k)).toDouble(), erwartet[k - 1]) << k;
    const Dataset& basis = u2->Index_Basis_dxMemData;
    EXPECT_DOUBLE_EQ(basis.value(0, QStringLiteral("WERT1")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(basis.value(0, QStringLiteral("WERT2")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(basis.value(0, QStringLiteral("VPI")).toDouble(), 2.0);
}

TEST_F(IndexmieteTest, AMissingFileEndsTheLoadAndTheTablesBeforeKeepTheirRows)
{
    datei(TU2_DM::kIndexBasis, "1995;1;2\n");
    datei(TU2_DM::kIndexVPI, "2013;01;104,4\n");
    int jahr = -1, monat = -1;
    EXPECT_FALSE(u2->LoadIndexTables(jahr, monat, ordner.path())); // no former indices
    EXPECT_EQ(u2->Index_Basis_dxMemData.recordCount(), 1);
    EXPECT_EQ(u2->Index_VPI_dxMemData.recordCount(), 0);
    EXPECT_EQ(jahr, 0);

    // The program's fixed files are put in place, the figures of the folder are kept.
    Indexdateien::festeDateienAnlegen(ordner.path());
    EXPECT_TRUE(QFile::exists(pfad(TU2_DM::kIndexAlt)));
    EXPECT_EQ(QFile::permissions(pfad(TU2_DM::kIndexAlt)) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions{});
    EXPECT_TRUE(u2->LoadIndexTables(jahr, monat, ordner.path()));
    EXPECT_EQ(u2->Index_Basis_dxMemData.recordCount(), 1);
    EXPECT_EQ(jahr, 2013);
}

TEST_F(IndexmieteTest, SeriesOnOlderBasesLoadBesideTheFilesAndTheirBadLinesLeaveTheResultAlone)
{
    dateienMitVPI("2023;01;114,3\n");
    datei(TU2_DM::indexVPIDatei(2015), "2021;01;106,3\n2021;02;abc\n2022;01;111,5\n");
    datei(QStringLiteral("INDEXMIETEN_VPI_alt.csv"), "2021;01;1,0\n");
    int jahr = 0, monat = 0;
    EXPECT_TRUE(u2->LoadIndexTables(jahr, monat, ordner.path()));
    EXPECT_EQ(jahr * 100 + monat, 202301);
    auto w = I::Indexwerte::aus(*u2);
    EXPECT_EQ(w.vpiBasis.keys(), QList<int>{2015});
    EXPECT_EQ(w.vpiBasis[2015], (QMap<int, double>{{202101, 106.3}, {202201, 111.5}}));
    EXPECT_EQ(w.vpi.size(), 1);
    // Loading again empties the series first; without one, none is left.
    QFile::remove(pfad(TU2_DM::indexVPIDatei(2015)));
    EXPECT_TRUE(u2->LoadIndexTables(jahr, monat, ordner.path()));
    EXPECT_TRUE(I::Indexwerte::aus(*u2).vpiBasis.isEmpty());
}

// ---- Evaluation ------------------------------------------------------------------------

I::Vertrag rate(int m, int j, int index = 0)
{
    I::Vertrag v;
    v.index = index;
    v.monat = m;
    v.jahr = j;
    return v;
}

I::Vertrag schwelle(int m, int j, bool prozent, double d, bool erreichen, int basisjahr = 2005, int index = 0)
{
    I::Vertrag v = rate(m, j, index);
    v.veraenderungsrate = false;
    v.prozent = prozent;
    v.diff = d;
    v.erreichen = erreichen;
    v.basisjahr = basisjahr;
    return v;
}

TEST_F(IndexmieteTest, EvaluationOnTheConsumerPriceIndexOfTheTestFile)
{
    dateienMitVPI();
    int jahr = 0, monat = 0;
    ASSERT_TRUE(u2->LoadIndexTables(jahr, monat, ordner.path()));
    const auto w = I::Indexwerte::aus(*u2);
    struct Fall {
        I::Vertrag v;
        int tm, ty;
        double t;
        int status;
        double p;
        const char* urteil;
    };
    const Fall faelle[] = {
        {rate(1, 2021), 1, 2022, 1, 1, 4.9, "Anpassung möglich. Letzte Anpassung 1/2021."},
        {rate(1, 2021), 12, 2021, 1, 0, 4.5,
         "Anpassung noch nicht möglich. Miete muss mindestens 1 Jahr unverändert bleiben (letzte Anpassung 1/2021)."},
        {rate(1, 2021), 1, 2022, 5, 0, 4.9, "Nicht anpassen, da prozentuale Veränderung kleiner als 5,0%"},
        {schwelle(1, 2021, true, 10, true), 10, 2022, 1, 1, 15.0, "Anpassung möglich. Oberer Schwellenwert erreicht."},
        {schwelle(1, 2021, true, 10, false), 10, 2022, 1, 1, 15.0, "Anpassung möglich. Oberer Schwellenwert überschritten."},
        {schwelle(1, 2021, true, 10, true), 1, 2022, 1, 0, 4.9, "Anpassung nicht möglich. Noch kein Schwellenwert erreicht."},
        // A month the file does not have.
        {rate(1, 2021), 1, 2023, 1, -1, 0.0, "Index für 1/2023 nicht vorhanden. Bitte Indexdatenbank aktualisieren."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.urteil);
        const I::Ergebnis e = I::berechnen(f.v, f.tm, f.ty, f.t, w);
        EXPECT_EQ(e.status, f.status);
        EXPECT_DOUBLE_EQ(e.prozent, f.p);
        EXPECT_TRUE(e.info.split(u'\r').contains(QString::fromUtf8(f.urteil)) || e.info.startsWith(QString::fromUtf8(f.urteil))) << e.info.toStdString();
    }
    EXPECT_DOUBLE_EQ(I::berechnen(rate(1, 2021), 1, 2022, 1, w).vpiAkt, 111.5);
}

I::Indexwerte kleineTabellen()
{
    I::Indexwerte w;
    w.vpi = {{201201, 100.0}, {201212, 101.5}, {201301, 102.0}, {201302, 94.9}, {201303, 105.0}, {201304, 111.0}, {201305, 95.0}, {200501, 101.09}};
    std::array<double, 9> a{};
    a[1] = 90.0;
    w.alt.insert(199501, a);
    a[1] = 99.0;
    w.alt.insert(199912, a);
    return w;
}

TEST(Indexmietberechnung, CasesOnSmallTables)
{
    const auto w = kleineTabellen();
    struct Fall {
        const char* name;
        I::Vertrag v;
        int tm, ty;
        int status;
        double p;
        QString erwartet; // a line of the explanation, or its whole text on failure
    };
    const Fall faelle[] = {
        {"rate", rate(1, 2012), 1, 2013, 1, 2.0, QStringLiteral("Anpassung möglich. Letzte Anpassung 1/2012.")},
        {"rate, 11 months", rate(1, 2012), 12, 2012, 0, 1.5,
         QStringLiteral("Anpassung noch nicht möglich. Miete muss mindestens 1 Jahr unverändert bleiben (letzte Anpassung 1/2012).")},
        {"percent reached", schwelle(1, 2012, true, 10, true), 4, 2013, 1, 11.0, QStringLiteral("Anpassung möglich. Oberer Schwellenwert erreicht.")},
        {"percent not reached", schwelle(1, 2012, true, 10, true), 3, 2013, 0, 5.0,
         QStringLiteral("Anpassung nicht möglich. Noch kein Schwellenwert erreicht.")},
        {"points, lower bound", schwelle(1, 2012, false, 5, true), 2, 2013, 1, -5.1, QStringLiteral("Anpassung möglich. Unterer Schwellenwert erreicht.")},
        {"points, upper bound", schwelle(1, 2012, false, 5, true), 2, 2013, 1, -5.1, QStringLiteral("Oberer Schwellenwert:        105,0  100,0 + 5,0")},
        {"points, lower bound line", schwelle(1, 2012, false, 5, true), 2, 2013, 1, -5.1, QStringLiteral("Unterer Schwellenwert:        95,0  100,0 - 5,0")},
        {"points exceeded", schwelle(1, 2012, false, 5, false), 2, 2013, 1, -5.1, QStringLiteral("Anpassung möglich. Unterer Schwellenwert unterschritten.")},
        // Landing exactly on a threshold (105.0 and 95.0 from 100.0) reaches it but does not exceed it.
        {"percent, exactly on the upper threshold", schwelle(1, 2012, true, 5, true), 3, 2013, 1, 5.0,
         QStringLiteral("Anpassung möglich. Oberer Schwellenwert erreicht.")},
        {"points, exactly on the upper threshold", schwelle(1, 2012, false, 5, true), 3, 2013, 1, 5.0,
         QStringLiteral("Anpassung möglich. Oberer Schwellenwert erreicht.")},
        {"points, exactly on the lower threshold", schwelle(1, 2012, false, 5, true), 5, 2013, 1, -5.0,
         QStringLiteral("Anpassung möglich. Unterer Schwellenwert erreicht.")},
        {"points to exceed, exactly on the upper threshold", schwelle(1, 2012, false, 5, false), 3, 2013, 0, 5.0,
         QStringLiteral("Anpassung nicht möglich. Noch kein Schwellenwert erreicht.")},
        {"percent to exceed, exactly on the lower threshold", schwelle(1, 2012, true, 5, false), 5, 2013, 0, -5.0,
         QStringLiteral("Anpassung nicht möglich. Noch kein Schwellenwert erreicht.")},
        // A former index is chained to the consumer price index at 12/1999 (91.9):
        // +10.0 % up to 12/99 and +10.0 % after it make 21.0 %.
        {"former index, chained", rate(1, 1995, 1), 1, 2005, 1, 21.0, QStringLiteral("Proz. Veränd. (gesamt):      21,0%  ((10,0/100)+1) x ((10,0/100)+1) x 100) - 100")},
        {"former index from 12/1999", rate(12, 1999, 1), 1, 2013, -1, 0.0, I::fehlendText(12, 1999)},
        {"consumer price index before 1991", rate(1, 1990), 1, 2013, -1, 0.0, I::kMsgVor1991},
        // Points on a base before 2005 need the base-year table.
        {"points without base years", schwelle(1, 2012, false, 5, true, 1995), 2, 2013, -1, 0.0,
         QStringLiteral("Umbasierung nicht möglich. ") + I::fehlendText(1, 2012)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const I::Ergebnis e = I::berechnen(f.v, f.tm, f.ty, 1.0, w);
        EXPECT_EQ(e.status, f.status);
        EXPECT_DOUBLE_EQ(e.prozent, f.p);
        if (f.status < 0)
            EXPECT_EQ(e.info, f.erwartet);
        else
            EXPECT_TRUE(e.info.split(u'\r').contains(f.erwartet)) << e.info.toStdString();
    }
}

TEST(Indexmietberechnung, ExplanationLineByLine)
{
    const I::Ergebnis e = I::berechnen(rate(1, 2012), 1, 2013, 1.0, kleineTabellen());
    const QStringList erwartet{
        QStringLiteral("Index alt (VPI 1/2012):      100,0"),
        QStringLiteral("Index neu (VPI 1/2013):      102,0"),
        QStringLiteral("Anpassung möglich. Letzte Anpassung 1/2012."),
        QStringLiteral("Prozentuale Veränderung:      2,0%  ((102,0 / 100,0) x 100) - 100"),
    };
    EXPECT_EQ(e.info.split(u'\r'), erwartet);
    // The list-threshold verdict replaces the change line.
    const I::Ergebnis klein = I::berechnen(rate(1, 2012), 1, 2013, 3.0, kleineTabellen());
    EXPECT_EQ(klein.status, 0);
    EXPECT_EQ(klein.info.split(u'\r').last(), QStringLiteral("Nicht anpassen, da prozentuale Veränderung kleiner als 3,0%"));
}

TEST(Indexmietberechnung, PointsOnAnOlderBaseAreConvertedWithTheBaseYearTable)
{
    auto w = kleineTabellen();
    std::array<double, 9> b{};
    b[0] = 80.0;
    w.basis.insert(1995, b);
    b[0] = 100.0;
    w.basis.insert(2005, b);
    // 4 points on base 1995 are 5 points on base 2005: 100.0 ± 5.0.
    const I::Ergebnis e = I::berechnen(schwelle(1, 2012, false, 4, true, 1995), 2, 2013, 1.0, w);
    EXPECT_EQ(e.status, 1);
    EXPECT_TRUE(e.info.split(u'\r').contains(QStringLiteral("Umbasierung der Punktezahl auf 2005:    5,0  [4,0 x 100,0 / 80,0]"))) << e.info.toStdString();
    EXPECT_TRUE(e.info.split(u'\r').contains(QStringLiteral("Unterer Schwellenwert:        95,0  100,0 - 5,0"))) << e.info.toStdString();
}

// ---- Adjustment and completion ------------------------------------------------------

TEST_F(IndexmieteTest, AdjustmentWritesTheNewRentAndClosingStoresItsStepWithTheMonthOfTheRun)
{
    dateienMitVPI();
    int jahr = 0, monat = 0;
    ASSERT_TRUE(u2->LoadIndexTables(jahr, monat, ordner.path()));
    const auto w = I::Indexwerte::aus(*u2);
    Dataset& liste = u2->IBDataSetBewIndexmiete;
    Indexmietanpassung anp(*dm);
    const QDate heute(2022, 3, 10);
    anp.auswerten(liste, 2, heute, 1, 2022, 1.0, w);
    ASSERT_EQ(liste.recordCount(), 1);
    EXPECT_EQ(value(QStringLiteral("select IM_STATUS from BEWOHNER where ONR=2 and KNR=100100")).toInt(), 1);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select IM_ERHPROZ from BEWOHNER where ONR=2 and KNR=100100")).toDouble(), 4.9);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select IM_VPI_AKT from BEWOHNER where ONR=2 and KNR=100100")).toDouble(), 111.5);
    EXPECT_EQ(Indexmietanpassung::moeglich(liste), QList<int>{0});

    EXPECT_EQ(anp.anpassen(liste, {0}, heute, QDate(2022, 4, 1), 1, 2022), 1);
    EXPECT_TRUE(anp.ausstehend());
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select Z1 from BEWOHNER where ONR=2 and KNR=100100")).toDouble(), 524.5);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select ZA1 from BEWOHNER where ONR=2 and KNR=100100")).toDouble(), 500.0);
    EXPECT_EQ(value(QStringLiteral("select ZADATUM1 from BEWOHNER where ONR=2 and KNR=100100")).toDate(), QDate(2021, 1, 1));
    EXPECT_EQ(value(QStringLiteral("select ZDATUM1 from BEWOHNER where ONR=2 and KNR=100100")).toDate(), QDate(2022, 4, 1));
    EXPECT_EQ(value(QStringLiteral("select DRUCKWAS from BEWOHNER where ONR=2 and KNR=100100")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from STAFFELVZ where ONR=2 and KNR=100100 and DATUM2 is not null")).toInt(), 0);

    // The month box changed after adjusting: the completion keeps the run's month.
    anp.auswerten(liste, 2, heute, 6, 2022, 1.0, w);
    EXPECT_FALSE(anp.ausstehend());
    EXPECT_EQ(value(QStringLiteral("select IM_MONAT from BEWOHNER where ONR=2 and KNR=100100")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select IM_JAHR from BEWOHNER where ONR=2 and KNR=100100")).toInt(), 2022);
    EXPECT_EQ(value(QStringLiteral("select DRUCKWAS from BEWOHNER where ONR=2 and KNR=100100")).toInt(), 0);
    TMain_DM::VZArray b;
    TMain_DM::VZDatumArray d;
    dm->GetVZAmounts(2, 100100, b, d, QDate(2022, 4, 1));
    EXPECT_DOUBLE_EQ(b[1], 524.5);
    dm->GetVZAmounts(2, 100100, b, d, QDate(2022, 3, 31));
    EXPECT_DOUBLE_EQ(b[1], 500.0);
    // Re-evaluated from the new reference month 1/2022: not a year yet.
    EXPECT_EQ(liste.value(0, QStringLiteral("IM_STATUS")).toInt(), 0);
    anp.abschliessen(); // nothing pending: nothing stored twice
    EXPECT_EQ(value(QStringLiteral("select count(*) from STAFFELVZ where ONR=2 and KNR=100100 and DATUM3 is not null")).toInt(), 0);
}

TEST_F(IndexmieteTest, AdjustingTwiceUsesTheLastEvaluationAndClosingCompletesOnce)
{
    dateienMitVPI();
    int jahr = 0, monat = 0;
    ASSERT_TRUE(u2->LoadIndexTables(jahr, monat, ordner.path()));
    Dataset& liste = u2->IBDataSetBewIndexmiete;
    Indexmietanpassung anp(*dm);
    const QDate heute(2022, 3, 10);
    anp.auswerten(liste, 2, heute, 1, 2022, 1.0, I::Indexwerte::aus(*u2));
    anp.anpassen(liste, {0}, heute, QDate(2022, 4, 1), 1, 2022);
    anp.anpassen(liste, {0}, heute, QDate(2022, 4, 1), 1, 2022);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select Z1 from BEWOHNER where ONR=2 and KNR=100100")).toDouble(), 524.5);
    anp.abschliessen();
    anp.abschliessen();
    EXPECT_EQ(value(QStringLiteral("select count(*) from STAFFELVZ where ONR=2 and KNR=100100 and DATUM2='2022-04-01' and BETRAG2=524.5")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from STAFFELVZ where ONR=2 and KNR=100100 and DATUM3 is not null")).toInt(), 0);
    // A row that is not possible is not adjusted.
    anp.auswerten(liste, 2, heute, 6, 2022, 1.0, I::Indexwerte::aus(*u2));
    EXPECT_EQ(anp.anpassen(liste, {0}, heute, QDate(2022, 9, 1), 6, 2022), 0);
    EXPECT_FALSE(anp.ausstehend());
}

TEST_F(IndexmieteTest, EndedContractsAndOtherTenantsAreNotListed)
{
    einheit(2, 2, QStringLiteral("OG"));
    einheit(2, 3, QStringLiteral("DG"));
    mieterDaten(2, 100200, {{QStringLiteral("IM_ISINDEXMIETE"), QStringLiteral("J")}, {QStringLiteral("VENDE"), QDate(2022, 3, 9)}});
    mieterDaten(2, 100300, {{QStringLiteral("IM_ISINDEXMIETE"), QStringLiteral("N")}});
    Vars->AktVerwNr = 1;
    db().execute(QStringLiteral("update OBJEKTE set VERWNR=1 where ONR=2"));
    dateienMitVPI();
    int jahr = 0, monat = 0;
    ASSERT_TRUE(u2->LoadIndexTables(jahr, monat, ordner.path()));
    Indexmietanpassung anp(*dm);
    anp.auswerten(u2->IBDataSetBewIndexmiete, 2, QDate(2022, 3, 10), 1, 2022, 1.0, I::Indexwerte::aus(*u2));
    ASSERT_EQ(u2->IBDataSetBewIndexmiete.recordCount(), 1);
    EXPECT_EQ(u2->IBDataSetBewIndexmiete.value(0, QStringLiteral("KNR")).toInt(), 100100);
    const auto haeuser = Indexmietanpassung::haeuser(db(), 1, false);
    ASSERT_EQ(haeuser.size(), 1);
    EXPECT_TRUE(haeuser[0].text.startsWith(QStringLiteral("002 Haus 2, "))) << haeuser[0].text.toStdString();
    EXPECT_TRUE(Indexmietanpassung::haeuser(db(), 7, false).isEmpty());
}

// ---- Download -------------------------------------------------------------------------

TEST_F(IndexmieteTest, DownloadReplacesTheFileOnlyWithReadableIndexLines)
{
    const QByteArray alt = "2012;12;104,0\n";
    struct Fall {
        const char* name;
        int status;
        QByteArray body;
        bool ok;
    };
    const Fall faelle[] = {
        {"valid", 200, "2022;11;121,6\n2022;12;120,6\n", true},
        {"garbage", 200, "<html><body>Wartungsarbeiten</body></html>", false},
        {"header line", 200, "year;month;index\n2022;12;120,6\n", false},
        {"empty body", 200, "", false},
        {"not found", 404, "", false},
    };
    VPIServer server;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        datei(TU2_DM::kIndexVPI, alt);
        server.status = f.status;
        server.body = f.body;
        int jahr = 0, monat = 0;
        const QString fehler = VPIDownload::laden(server.url(), ordner.path(), jahr, monat, 10000);
        QFile datei(pfad(TU2_DM::kIndexVPI));
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        if (f.ok) {
            EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
            EXPECT_EQ(datei.readAll(), f.body);
            EXPECT_EQ(jahr, 2022);
            EXPECT_EQ(monat, 12);
            EXPECT_EQ(datei.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions{});
        } else {
            EXPECT_FALSE(fehler.isEmpty());
            EXPECT_EQ(datei.readAll(), alt);
        }
    }
    EXPECT_TRUE(VPIDownload::fehlerText(QStringLiteral("X")).startsWith(
        QStringLiteral("VPI-Daten konnten nicht aktualisiert werden. Folgender Fehler ist aufgetreten:\r\rX")));
}


// A first start finds the consumer price index the program ships; an index rent
// between two of its months changes by what the statistics office published for
// them (Destatis, change on the month a year before: +2,9 % January 2024, +2,2 %
// April 2024, +2,0 % October 2024, +6,1 % August 2023 and May 2023 on base 2020;
// +4,9 % January 2022 on base 2015, where a points clause on that base looks).
TEST_F(IndexmieteTest, AFirstStartHasTheShippedIndexAndItsChangesAreThePublishedOnes)
{
    Indexdateien::festeDateienAnlegen(ordner.path());
    int jahr = 0, monat = 0;
    ASSERT_TRUE(u2->LoadIndexTables(jahr, monat, ordner.path()));
    EXPECT_EQ(jahr * 100 + monat, 202410);
    EXPECT_EQ(QFile::permissions(pfad(TU2_DM::kIndexVPI)) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions{});
    const auto w = I::Indexwerte::aus(*u2);
    struct Fall {
        I::Vertrag v;
        int tm, ty;
        double p;
    };
    const Fall faelle[] = {
        {rate(1, 2023), 1, 2024, 2.9},
        {rate(10, 2023), 10, 2024, 2.0},
        {rate(4, 2023), 4, 2024, 2.2},
        {rate(8, 2022), 8, 2023, 6.1},
        {rate(5, 2022), 5, 2023, 6.1},
        {schwelle(1, 2021, false, 4, true, 2015), 1, 2022, 4.9},
    };
    for (const Fall& f : faelle) {
        const I::Ergebnis e = I::berechnen(f.v, f.tm, f.ty, 0.0, w);
        EXPECT_EQ(e.status, 1) << f.v.monat << "/" << f.v.jahr << ": " << e.info.toStdString();
        EXPECT_DOUBLE_EQ(e.prozent, f.p) << f.v.monat << "/" << f.v.jahr;
    }
    // A month the shipped series lack asks for the download.
    EXPECT_EQ(I::berechnen(rate(12, 2021), 12, 2022, 0.0, w).status, -1);

    // A file cut off by a failed transfer, or a table an earlier release left
    // empty, gets the shipped figures; one with figures stays.
    datei(TU2_DM::kIndexVPI, "");
    datei(TU2_DM::kIndexBasis, "\n");
    Indexdateien::festeDateienAnlegen(ordner.path());
    EXPECT_EQ(Indexdateien::letzterMonat(pfad(TU2_DM::kIndexVPI)), 202410);
    ASSERT_TRUE(u2->LoadIndexTables(jahr, monat, ordner.path()));
    EXPECT_EQ(I::Indexwerte::aus(*u2).basisVPI(), 2020);
    datei(TU2_DM::kIndexVPI, "2012;12;104,0\n");
    datei(TU2_DM::kIndexBasis, "2005;100,0\n");
    Indexdateien::festeDateienAnlegen(ordner.path());
    EXPECT_EQ(Indexdateien::letzterMonat(pfad(TU2_DM::kIndexVPI)), 201212);
    ASSERT_TRUE(u2->LoadIndexTables(jahr, monat, ordner.path()));
    EXPECT_EQ(I::Indexwerte::aus(*u2).basisVPI(), 2005);
}

// Points are a distance on one base. A clause on base 2015 compares two months of
// the 2015 series while it has them; after it ends (12/2022) its points are
// converted to the base of the shipped index, 2020 (base-year figures 100,0 and
// 94,5: the year 2015 on either base). 6 points from 113,5 (10/2022 on base 2020)
// are 5,7 there: April 2024 (119,2) reaches the converted threshold 119,2, not
// 119,5. A clause on base 2020 takes its points as they stand; one on a base the
// table lacks is not converted by guesswork.
TEST_F(IndexmieteTest, APointsClauseComparesMonthsOfItsOwnBaseOrConvertsItsPoints)
{
    Indexdateien::festeDateienAnlegen(ordner.path());
    int jahr = 0, monat = 0;
    ASSERT_TRUE(u2->LoadIndexTables(jahr, monat, ordner.path()));
    const auto w = I::Indexwerte::aus(*u2);
    struct Fall {
        const char* name;
        I::Vertrag v;
        int tm, ty;
        int status;
        double p;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {"base 2015, both months in its series", schwelle(8, 2021, false, 10, true, 2015), 10, 2022, 1, 11.0,
         {QStringLiteral("Indexreihe: VPI (2015=100)"), QStringLiteral("Index alt (VPI 8/2021):      110,1"),
          QStringLiteral("Oberer Schwellenwert:        120,1  110,1 + 10,0"), QStringLiteral("Index neu (VPI 10/2022):     122,2")}},
        {"base 2015 after its series", schwelle(10, 2022, false, 6, true, 2015), 4, 2024, 1, 5.0,
         {QStringLiteral("Umbasierung der Punktezahl auf 2020:    5,7  [6,0 x 94,5 / 100,0]"), QStringLiteral("Index alt (VPI 10/2022):     113,5"),
          QStringLiteral("Oberer Schwellenwert:        119,2  113,5 + 5,7"), QStringLiteral("Anpassung möglich. Oberer Schwellenwert erreicht.")}},
        {"base 2020", schwelle(10, 2022, false, 6, true, 2020), 4, 2024, 0, 5.0,
         {QStringLiteral("Oberer Schwellenwert:        119,5  113,5 + 6,0"), QStringLiteral("Anpassung nicht möglich. Noch kein Schwellenwert erreicht.")}},
        {"base 2005, not in the table", schwelle(10, 2022, false, 6, true, 2005), 4, 2024, -1, 0.0,
         {QStringLiteral("Umbasierung nicht möglich. ") + I::fehlendText(10, 2022)}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const I::Ergebnis e = I::berechnen(f.v, f.tm, f.ty, 1.0, w);
        EXPECT_EQ(e.status, f.status) << e.info.toStdString();
        EXPECT_DOUBLE_EQ(e.prozent, f.p);
        const QStringList info = e.status < 0 ? QStringList{e.info} : e.info.split(u'\r');
        for (const QString& z : f.zeilen)
            EXPECT_TRUE(info.contains(z)) << z.toStdString() << "\n" << e.info.toStdString();
    }
}

// Where the maker's address is not reachable, the download takes the statistics
// office's open data (its flat table) and says so; where neither is, it says
// that of both and keeps the file.
TEST_F(IndexmieteTest, TheDownloadFallsBackToTheStatisticsOfficeAndSaysWhenNeitherAnswers)
{
    const QByteArray tabelle =
        "statistics_code;statistics_label;time_code;time;1_variable_code;1_variable_attribute_code;1_variable_attribute_label;"
        "value;value_unit;value_variable_code;value_variable_label\n"
        "61111;Verbraucherpreisindex;JAHR;2024;MONAT;MONAT02;Februar;118,1;2020=100;PREIS1;Verbraucherpreisindex\n"
        "61111;Verbraucherpreisindex;JAHR;2024;MONAT;MONAT01;Januar;117,6;2020=100;PREIS1;Verbraucherpreisindex\n"
        "61111;Verbraucherpreisindex;JAHR;2024;MONAT;MONAT01;Januar;2,9;Prozent;PREIS2;Veränderung zum Vorjahresmonat\n"
        "61111;Verbraucherpreisindex;JAHR;2024;MONAT;MONAT03;März;...;2020=100;PREIS1;Verbraucherpreisindex\n";
    EXPECT_EQ(VPIDownload::ausStatistik(tabelle), QByteArray("2024;01;117,6\r\n2024;02;118,1\r\n"));

    VPIServer hersteller, statistik;
    hersteller.status = 404;
    statistik.body = tabelle;
    statistikSetzen(QStringLiteral("http://127.0.0.1:%1/genesis?name=61111-0002").arg(statistik.server.serverPort()));
    datei(TU2_DM::kIndexVPI, "2012;12;104,0\n");
    int jahr = 0, monat = 0;
    QString hinweis;
    EXPECT_TRUE(VPIDownload::aktualisieren(ordner.path(), jahr, monat, &hinweis, hersteller.url(), 10000).isEmpty());
    EXPECT_EQ(hinweis, VPIDownload::kQuelleStatistik);
    EXPECT_EQ(jahr * 100 + monat, 202402);
    EXPECT_EQ(Indexdateien::letzterMonat(pfad(TU2_DM::kIndexVPI)), 202402);

    // The maker's file, when it answers, is taken as it is and nothing is said of the office.
    hersteller.status = 200;
    hersteller.body = "2024;10;120,2\n";
    EXPECT_TRUE(VPIDownload::aktualisieren(ordner.path(), jahr, monat, &hinweis, hersteller.url(), 10000).isEmpty());
    EXPECT_TRUE(hinweis.isEmpty());

    hersteller.status = 404;
    statistik.status = 404;
    const QString fehler = VPIDownload::aktualisieren(ordner.path(), jahr, monat, &hinweis, hersteller.url(), 10000);
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Die Internetadresse des Herstellers ist nicht erreichbar: "))) << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(QStringLiteral("\rDie offenen Daten des Statistischen Bundesamts (Destatis) sind ebenfalls nicht erreichbar: ")));
    EXPECT_EQ(Indexdateien::letzterMonat(pfad(TU2_DM::kIndexVPI)), 202410);
}

}
}
