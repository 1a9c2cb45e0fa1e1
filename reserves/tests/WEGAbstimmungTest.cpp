// The reconciliation of reserves and assets on a small owners' association:
// investments, reserves, assets with the settlement's result, rounding and
// accruals, the distribution over the units and the print.
#include "accounting/tests/BerichtPdf.h"
#include "reserves/WEGAbstimmung.h"
#include "reserves/ui/TWEGAbstimmungDlg.h"
#include "reserves/tests/WEGAbstimmunghaus.h"

#include "core/datamod/TU1_DM.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "core/WindowRegistry.h"
#include "masterdata/Einheiten.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeView>

#include <QProcess>
#include <QRegularExpression>

namespace domv::test {
namespace {

using Zeile = WEGAbstimmung::Zeile;

QByteArray layoutVon(const QString& typ)
{
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (s.entry.typ == typ)
            return s.text;
    ADD_FAILURE() << "no shipped layout " << typ.toStdString();
    return {};
}

TEST_F(WEGAbstimmungTest, InvestmentsReservesAndAssetsOfTheLastRun)
{
    const WEGAbstimmung a = berechnet();
    EXPECT_FALSE(a.ohneLauf);
    EXPECT_EQ(a.caption(), QStringLiteral("WEG Abstimmung Rücklagen / Vermögen lt. Abrechnung vom 01.01.2013 bis 31.12.2013"));
    // The empty stock account of "Dach" is left out; an item without a name too.
    EXPECT_EQ(zeilenText(a.geldanlagen), QStringLiteral("Kontostand am 01.01.2013 = 1000.00|Zuführung = 500.00|Entnahme = -200.00|Zinsen = 10.00|"
                                                        "Kontostand am 31.12.2013 = 1312.00"));
    EXPECT_EQ(a.geldanlagen.front().grouptitel, QStringLiteral("Festgeld Sparkasse"));
    EXPECT_DOUBLE_EQ(a.summeGeldanlagen, 1312.0);
    // "Dach" counts in the reserves; unnamed items are "Position n".
    EXPECT_EQ(zeilenText(a.ruecklagen), QStringLiteral("Stand Rücklagen 01.01.2013 = 1300.00|Zuführung = 500.00|Entnahme = -200.00|"
                                                       "Zinsen = 10.00|Position 2 = -3.00|Position 3 = 5.00"));
    EXPECT_DOUBLE_EQ(a.summeRuecklagen, 1612.0);
    EXPECT_EQ(a.ruecklagen.front().groupfooter, QStringLiteral("Stand Rücklagen 31.12.2013"));

    EXPECT_EQ(zeilenText(a.vermoegen), QStringLiteral("Stand Festgeld = 1312.00|Stand Girokonto = 1300.00|Stand Rücklage Dach = -100.00"));
    EXPECT_EQ(zeilenText(a.abgrenzungen), QStringLiteral("Verbindlichkeit (Guthaben aus Abrechnung 2013) ohne Rückl. = -30.00|"
                                                         "Rundungsdifferenz aus Abrechnung = 0.01|Verbindlichkeit (Heizöl) = -500.00"));
    EXPECT_EQ(a.abgrenzungsBuchungen(), (QList<int>{abgrenzung}));
    EXPECT_DOUBLE_EQ(a.summeVermoegen, 1982.01);
    for (const auto* t : {&a.vermoegen, &a.abgrenzungen})
        for (const Zeile& z : *t) {
            EXPECT_DOUBLE_EQ(z.betragfooter, 1982.01);
            EXPECT_EQ(z.groupfooter, QStringLiteral("Abgestimmtes Vermögen"));
        }
    EXPECT_DOUBLE_EQ(a.abrechnungsergebnis, 30.0);
    EXPECT_EQ(a.ergebnisText(), QStringLiteral("Guthaben aus Abrechnung"));
    EXPECT_DOUBLE_EQ(a.kosten, 1300.0);
    EXPECT_DOUBLE_EQ(a.vorauszahlungen, 1400.0);

    // The print table: the four tables in order, then the two settlement rows.
    const report::ReportRows& d = *a.dxMemDataWEGVermoegen;
    ASSERT_EQ(d.rowCount(), int(a.geldanlagen.size() + a.ruecklagen.size() + a.vermoegen.size() + a.abgrenzungen.size()) + 2);
    EXPECT_EQ(d.value(d.rowCount() - 1, QStringLiteral("TEXT")).toString(), QStringLiteral("Vorauszahlungen der Eigentümer"));
    EXPECT_DOUBLE_EQ(d.value(d.rowCount() - 1, QStringLiteral("BETRAG")).toDouble(), -1400.0);
    EXPECT_EQ(d.value(d.rowCount() - 1, QStringLiteral("GROUP")).toInt(), 4);
    EXPECT_DOUBLE_EQ(d.value(d.rowCount() - 2, QStringLiteral("BETRAGFOOTER")).toDouble(), -100.0);

    // One row per position and unit; key 52 for the default position, 53 for "Dach".
    const report::ReportRows& v = *a.dxMemDataRLEinzeln;
    QStringList whg;
    for (int i = 0; i < v.rowCount(); ++i)
        whg << v.value(i, QStringLiteral("WHG")).toString();
    EXPECT_EQ(whg, (QStringList{QStringLiteral("WE 1 875/1000stel"), QStringLiteral("WE 7 125/1000stel"), QStringLiteral("WE 1 1,00/1,50stel"),
                                QStringLiteral("WE 7 0,50/1,50stel")}));
    EXPECT_EQ(v.value(0, QStringLiteral("POS1_NAME")).toString(), QStringLiteral("Zinsen"));
    EXPECT_DOUBLE_EQ(v.value(0, QStringLiteral("RUECKL")).toDouble(), 1312.0);
}

TEST_F(WEGAbstimmungTest, LabelsTextsAndEdgeCases)
{
    const struct {
        int enr;
        double anteil, gesamt;
        const char* text;
    } wohnungen[] = {{7, 125, 1000, "WE 7 125/1000stel"}, {7, 125.5, 1000, "WE 7 125,50/1.000,00stel"}, {3, 0, 0, "WE 3 0/0stel"},
                     {12, 12, 1000.5, "WE 12 12,00/1.000,50stel"}};
    for (const auto& w : wohnungen)
        EXPECT_EQ(WEGAbstimmung::wohnungText(w.enr, w.anteil, w.gesamt), QString::fromUtf8(w.text)) << w.text;

    // Switzerland shows "sFr" in every amount label.
    const WEGAbstimmung schweiz = berechnet(kHaus, 3);
    EXPECT_EQ(schweiz.betragText(1234.5), QStringLiteral("1.234,50 sFr"));
    EXPECT_EQ(berechnet().betragText(-3), QStringLiteral("-3,00 €"));

    // A settlement result of 0 adds no line and counts as a credit of 0.
    db().execute(QStringLiteral("update NKGUTNA set GESERG = 0 where ONR = 5"));
    const WEGAbstimmung null = berechnet();
    EXPECT_FALSE(zeilenText(null.abgrenzungen).contains(QStringLiteral("Abrechnung 2013")));
    EXPECT_DOUBLE_EQ(null.abrechnungsergebnis, 0.0);
    EXPECT_EQ(null.ergebnisText(), QStringLiteral("Guthaben aus Abrechnung"));

    // An open arrear of an older settlement.
    const int alt = buchung(kHaus, 200100, kHaus, 60100, 80, QDate(2012, 3, 1), QStringLiteral("Nachzahlung 2011"));
    db().execute(QStringLiteral("update BUCHUNG set GN = 1, OPBETRAG = 80 where BNR = :B"), {{QStringLiteral("B"), alt}});
    EXPECT_TRUE(zeilenText(berechnet().abgrenzungen).contains(QStringLiteral("Forderung (Nachz. aus älteren Abrechnungen) ohne Rückl. = 80.00")));

    // The opening-balance value of the year before and the transit account.
    buchung(kHaus, 98000, kHaus, 4000, 250, QDate(2012, 6, 1), QStringLiteral("EB"));
    buchung(kHaus, 98000, kHaus, 4000, 1000, QDate(2011, 6, 1), QStringLiteral("EB alt"));
    buchung(kHaus, 99990, kHaus, 4000, 40, QDate(2013, 4, 1), QStringLiteral("Durchlauf"));
    const QString vermoegen = zeilenText(berechnet().vermoegen);
    EXPECT_TRUE(vermoegen.endsWith(QStringLiteral("|Stand Anfangsbestand (EB-Wert) = 250.00|Stand Durchlaufkonto = 40.00"))) << vermoegen.toStdString();

    // A house without a run: the zero date, and every balance taken for it.
    haus(6, QStringLiteral("Ohne Lauf"), 1);
    const WEGAbstimmung ohne = berechnet(6);
    EXPECT_TRUE(ohne.ohneLauf);
    EXPECT_EQ(ohne.abrBis, WEGAbstimmung::nullDatum());
    EXPECT_EQ(ohne.zeitraumText(), QStringLiteral("Abrechnungszeitraum 30.12.1899 - 30.12.1899"));
    EXPECT_TRUE(ohne.vermoegen.empty());
    EXPECT_DOUBLE_EQ(ohne.kosten, 0.0);
}

TEST_F(WEGAbstimmungTest, PrintShowsReconciledAssetsAndReserves)
{
    const WEGAbstimmung a = berechnet();
    report::ReportTexts texte;
    texte.BerichtTitel = QStringLiteral("Abstimmung Rücklagen / Vermögen der WEG zum 31.12.2013");
    texte.BerichtHaus = QStringLiteral("WEG 005 -> Lindenhof");
    texte.BerichtErg1 = a.ruecklagenvermoegenText();
    texte.BerichtErg2 = a.betragText(a.summeRuecklagen);
    auto zeilen = a.dxMemDataWEGVermoegen;
    const QString text = dokumentText(report::prepareReport(layoutVon(QStringLiteral("TWEGVermoegen")),
                                                       [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("dxMemDataWEGVermoegen"), zeilen.get()); },
                                                       texte, {}),
                                 QStringLiteral("TWEGVermoegen.pdf"));
    for (const char* t : {"Abstimmung Rücklagen / Vermögen der WEG zum 31.12.2013", "Festgeld Sparkasse", "Abgestimmtes Vermögen", "1.982,01",
                          "Rücklagenvermögen per 31.12.2013", "1.612,00 €", "Verbindlichkeit (Heizöl)", "Kosten im Abrechnungszeitraum"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();

    auto verteilung = a.dxMemDataRLEinzeln;
    texte.BerichtTitel = QStringLiteral("Rücklagenverteilung auf Wohneinheiten zum 31.12.2013");
    const QString eig = dokumentText(report::prepareReport(layoutVon(QStringLiteral("TWEGVermoegenEig")),
                                                      [verteilung](report::Report& r) { r.setDataSource(QStringLiteral("dxMemDataRLEinzeln"), verteilung.get()); },
                                                      texte, {}),
                                QStringLiteral("TWEGVermoegenEig.pdf"));
    // 125 of 1000 of 1312.00 and 0.5 of 1.5 of 300.00; each unit's part of the
    // ticked items beside it, an unnamed one under "Position n", and their sums.
    for (const char* t : {"Instandhaltung", "WE 7 125/1000stel", "164,00", "1.148,00", "Dach", "100,00", "200,00"})
        EXPECT_TRUE(eig.contains(QString::fromUtf8(t))) << t << "\n" << eig.toStdString();
    const QRegularExpression we7(QStringLiteral("WE 7 125/1000stel +1,25 +-0,38 +0,63 +0,00 +164,00"));
    const QRegularExpression summe(QStringLiteral("Summe +10,00 +-3,00 +5,00 +0,00 +1\\.312,00"));
    EXPECT_TRUE(eig.contains(we7)) << eig.toStdString();
    EXPECT_TRUE(eig.contains(summe)) << eig.toStdString();
    EXPECT_TRUE(eig.contains(QRegularExpression(QStringLiteral("Zinsen +Position 2 +Position 3 +Kapitalertragssteuer")))) << eig.toStdString();
    EXPECT_EQ(a.dxMemDataRLEinzeln->value(0, QStringLiteral("POS2_NAME")).toString(), QStringLiteral("Position 2"));
    EXPECT_TRUE(a.dxMemDataRLEinzeln->value(0, QStringLiteral("POS5_NAME")).isNull()) << "not ticked";
}

// The window as the manager sees it: the investments grouped by stock account,
// each group closed by its stock, the totals, the accruals list with the postings
// of the accrual lines, a new computation after a change there, and both prints.
TEST_F(WEGAbstimmungTest, WindowShowsTheReconciliationAndRecomputesAfterTheAccrualsList)
{
    // "Dach" keeps its 300.00 in a second stock account.
    db().execute(QStringLiteral("update RUECKBKT set BEZ2='Volksbank', ANFSTAND=300, ENDSTAND=300 where ONR=5 and KNR=22002"));
    db().commitRetaining();
    TWEGAbstimmungDlg dlg(db(), *dm2, u1->RAPIBQuery);
    std::vector<QString> drucke;
    dlg.berichtDrucken = [&](const QString& typ, const report::ReportBinder&) { drucke.push_back(typ); };
    dlg.show();
    auto text = [&dlg](const char* name) { return control<QLabel>(dlg, QString::fromLatin1(name))->text(); };
    EXPECT_EQ(text("lblSummeVermoegen"), QStringLiteral("2.282,01 €"));
    EXPECT_EQ(text("lblRLVermoegenText"), QStringLiteral("Rücklagenvermögen per 31.12.2013"));
    EXPECT_EQ(text("lblRLVermoegen"), QStringLiteral("1.612,00 €"));
    EXPECT_EQ(text("lblSummeGeld"), QStringLiteral("1.612,00 €"));
    EXPECT_EQ(text("lblZeitraum"), QStringLiteral("Abrechnungszeitraum 01.01.2013 - 31.12.2013"));
    EXPECT_EQ(text("lblErgebnisText"), QStringLiteral("Guthaben aus Abrechnung"));
    EXPECT_EQ(text("lblErgebnis"), QStringLiteral("30,00 €"));
    EXPECT_EQ(text("HausLabel"), QStringLiteral("Objekt 005 -> Lindenhof, Lindenstraße 1"));
    EXPECT_EQ(text("StatusBar"), QString::fromUtf8(WEGAbstimmung::kStatusText));
    EXPECT_EQ(control<QTableWidget>(dlg, QStringLiteral("cxGridRAP"))->rowCount(), 3);
    {
        const QAbstractItemModel* m = control<QTreeView>(dlg, QStringLiteral("cxGridGeld"))->model();
        ASSERT_EQ(m->rowCount(), 2);
        const struct {
            const char* titel;
            int zeilen;
            const char* stand;
        } gruppen[] = {{"Festgeld Sparkasse", 5, "1.312,00 €"}, {"Tagesgeld Volksbank", 2, "300,00 €"}};
        for (int g = 0; g < 2; ++g) {
            SCOPED_TRACE(gruppen[g].titel);
            const QModelIndex gruppe = m->index(g, 0);
            EXPECT_EQ(gruppe.data().toString(), QString::fromUtf8(gruppen[g].titel));
            ASSERT_EQ(m->rowCount(gruppe), gruppen[g].zeilen + 1);
            const int fuss = gruppen[g].zeilen;
            EXPECT_EQ(m->index(fuss, 0, gruppe).data().toString(), QStringLiteral("Stand 31.12.2013"));
            EXPECT_EQ(m->index(fuss, 1, gruppe).data().toString(), QString::fromUtf8(gruppen[g].stand));
            EXPECT_EQ(m->index(fuss - 1, 1, gruppe).data().toString(), QString::fromUtf8(gruppen[g].stand)) << "the closing stock";
        }
    }
    bild(dlg, QStringLiteral("TWEGAbstimmungDlg"));

    QVariantList gezeigt;
    WindowRegistry::instance().add(QStringLiteral("TRAPListDlg"), [&](QVariantMap& f) {
        gezeigt = f.value(QStringLiteral("BNR")).toList();
        // The manager corrects the value date of the accrual posting in the list.
        db().execute(QStringLiteral("update BUCHUNG set WDATUM = DATUM where BNR = :B"), {{QStringLiteral("B"), gezeigt.value(0)}});
        f.insert(QStringLiteral("Geaendert"), true);
        return true;
    });
    control<QPushButton>(dlg, QStringLiteral("cxButtonRAP"))->click();
    WindowRegistry::instance().remove(QStringLiteral("TRAPListDlg"));
    EXPECT_EQ(gezeigt, (QVariantList{abgrenzung}));
    EXPECT_EQ(control<QTableWidget>(dlg, QStringLiteral("cxGridRAP"))->rowCount(), 2);
    EXPECT_EQ(text("lblSummeVermoegen"), QStringLiteral("2.782,01 €"));

    dlg.findChild<QAction*>(QStringLiteral("dxBarButtonDruck"))->trigger();
    EXPECT_EQ(report::Berichtstexte.BerichtTitel, QStringLiteral("Abstimmung Rücklagen / Vermögen der WEG zum 31.12.2013"));
    EXPECT_EQ(report::Berichtstexte.BerichtHaus, QStringLiteral("WEG 005 -> Lindenhof, Lindenstraße 1"));
    dlg.findChild<QAction*>(QStringLiteral("dxBarButtonRLEigDruck"))->trigger();
    EXPECT_EQ(report::Berichtstexte.BerichtTitel, QStringLiteral("Rücklagenverteilung auf Wohneinheiten zum 31.12.2013"));
    EXPECT_EQ(drucke, (std::vector<QString>{QStringLiteral("TWEGVermoegen"), QStringLiteral("TWEGVermoegenEig")}));
}

}
}
