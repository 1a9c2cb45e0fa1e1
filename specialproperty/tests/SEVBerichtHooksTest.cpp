// The hooks that fill the layouts of the special-property window: switches of
// the window, the settlement's header band, the contract data.
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportTexts.h"
#include "specialproperty/SEVBerichtHooks.h"

#include <QFile>
#include <gtest/gtest.h>

namespace domv::test {

using namespace report;

namespace {

ReportElement label(const QString& name, const QString& text = {}, double y = 0)
{
    ReportElement e;
    e.type = ElementType::Label;
    e.name = name;
    e.text = text;
    e.rect = QRectF(0, y, 100, 5);
    return e;
}

ReportBand band(BandType type, const QString& name, double height, std::vector<ReportElement> elements)
{
    ReportBand b;
    b.type = type;
    b.name = name;
    b.height = height;
    b.elements = std::move(elements);
    return b;
}

int vorkommen(const ReportDocument& doc, const QString& text, int* seite = nullptr)
{
    int n = 0;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const DrawItem& i : doc.pages[size_t(p)].items)
            if (i.text == text) {
                ++n;
                if (seite)
                    *seite = p + 1;
            }
    return n;
}

ReportLayout vertragsdatenLayout()
{
    QFile f(QStringLiteral(":/reportlayouts/0300_SEVVertragsdaten.json"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return ReportLayout::fromJson(f.readAll());
}

bool sichtbar(Report& r, const QString& name)
{
    ReportElement* e = r.layout().element(name);
    EXPECT_NE(e, nullptr) << name.toStdString();
    return e && e->visible;
}

QString text(Report& r, const QString& name)
{
    ReportElement* e = r.layout().element(name);
    EXPECT_NE(e, nullptr) << name.toStdString();
    return e ? e->text : QString();
}

}

TEST(SEVBerichtHooks, HeaderBandPrintsOnTheSecondPageOfAContractOnly)
{
    // Content 267 mm: a 7 mm header and ten rows of 26 mm fill a page exactly.
    ReportLayout l;
    l.dataSource = QStringLiteral("SEVABR");
    l.bands.push_back(band(BandType::ColumnHeader, QStringLiteral("HEADERBAND"), 7,
                           {label(QStringLiteral("Kopf"), QStringLiteral("Kopfzeile")), label(QStringLiteral("SeiteLabel"))}));
    ReportBand detail = band(BandType::Detail, QStringLiteral("DetailBand"), 26, {});
    ReportElement feld;
    feld.type = ElementType::Field;
    feld.field = QStringLiteral("SEVKNR");
    feld.rect = QRectF(0, 0, 40, 5);
    detail.elements.push_back(feld);
    l.bands.push_back(detail);

    ReportRows rows({QStringLiteral("ONR"), QStringLiteral("SEVKNR")});
    for (int i = 0; i < 10; ++i)
        rows.append({1, 300100});
    for (int i = 0; i < 15; ++i)
        rows.append({1, 300200});
    for (int i = 0; i < 3; ++i)
        rows.append({1, 300300});

    SEVDruckStand stand;
    stand.KopfONR = 1; // left over from an earlier run
    stand.KopfSEVKNR = 300100;
    Report r(l);
    r.setDataSource(QStringLiteral("SEVABR"), &rows);
    sevBerichtAnwenden(r, stand);
    const ReportDocument doc = r.prepare();
    ASSERT_EQ(doc.pageCount(), 3);
    int seite = 0;
    EXPECT_EQ(vorkommen(doc, QStringLiteral("Kopfzeile"), &seite), 1);
    EXPECT_EQ(seite, 3) << "the second page of the second contract";
    EXPECT_EQ(vorkommen(doc, QStringLiteral("- Seite 2 -"), &seite), 1);
    EXPECT_EQ(seite, 3);
}

TEST(SEVBerichtHooks, WindowSwitchesAndReportTexts)
{
    ReportLayout l;
    l.bands.push_back(band(BandType::Title, QStringLiteral("TitleBand"), 30,
                           {label(QStringLiteral("AltSaldo"), QStringLiteral("Saldovortrag")), label(QStringLiteral("Erg1")),
                            label(QStringLiteral("Erg2")), label(QStringLiteral("ORT_DATUM"))}));
    l.bands.push_back(band(BandType::Summary, QStringLiteral("HGBAND10"), 5, {}));
    Berichtstexte.BerichtErg1 = QStringLiteral("Vortrag 100,00");
    Berichtstexte.BerichtErg2 = QStringLiteral("Zwei");

    SEVDruckStand stand;
    stand.NurEinKonto = true;
    stand.AltSaldoDrucken = false;
    stand.Ort = QStringLiteral("Musterstadt");
    stand.Heute = QDate(2024, 3, 5);
    Report r(l);
    sevBerichtAnwenden(r, stand);
    EXPECT_FALSE(r.layout().band(QStringLiteral("HGBAND10"))->visible);
    EXPECT_FALSE(sichtbar(r, QStringLiteral("AltSaldo")));
    EXPECT_FALSE(sichtbar(r, QStringLiteral("Erg1")));
    EXPECT_EQ(text(r, QStringLiteral("Erg2")), QStringLiteral("Zwei"));
    EXPECT_EQ(text(r, QStringLiteral("ORT_DATUM")), QStringLiteral("Musterstadt, den 05.03.2024"));

    stand.NurEinKonto = false;
    stand.AltSaldoDrucken = true;
    Report r2(l);
    sevBerichtAnwenden(r2, stand);
    EXPECT_TRUE(r2.layout().band(QStringLiteral("HGBAND10"))->visible);
    EXPECT_TRUE(sichtbar(r2, QStringLiteral("AltSaldo")));
    EXPECT_EQ(text(r2, QStringLiteral("Erg1")), QStringLiteral("Vortrag 100,00"));
}

TEST(SEVBerichtHooks, ContractDataPaymentKindsAndFixedAmount)
{
    SEVDruckStand stand;
    stand.Mietgutschrift = 0;
    for (int i = 0; i < 4; ++i)
        stand.MietZahlungsarten[size_t(i)] = {true, i == 0 || i == 2, QStringLiteral("Miete %1 (Konto 6010%2)").arg(i + 1).arg(i)};
    stand.VerwZahlungsarten = stand.MietZahlungsarten;
    stand.GarantieArt = 2;
    stand.MieteQm = QStringLiteral("15,00");
    stand.GeldLabel = QStringLiteral("€/m²");
    stand.Umlageschluessel = QStringLiteral("01 Wohnfläche (m²)");
    stand.Garantiegeber = QStringLiteral("Bürge GmbH");
    stand.MwstBerechnen = true;
    stand.MwstSatz = QStringLiteral("19,00");
    stand.LblObjektText = QStringLiteral("Objekt: 001 - Mietshaus");

    Report r(vertragsdatenLayout());
    sevBerichtAnwenden(r, stand);
    EXPECT_EQ(text(r, QStringLiteral("lblVZ1Kreuz")), QStringLiteral("x"));
    EXPECT_TRUE(sichtbar(r, QStringLiteral("lblVZ1Kreuz")));
    EXPECT_FALSE(sichtbar(r, QStringLiteral("lblVZ2Kreuz"))) << "visible but not ticked";
    EXPECT_TRUE(sichtbar(r, QStringLiteral("lblVZ2")));
    EXPECT_TRUE(sichtbar(r, QStringLiteral("lblVZ3Kreuz")));
    EXPECT_FALSE(sichtbar(r, QStringLiteral("lblVZ5"))) << "a slot not in use";
    EXPECT_EQ(text(r, QStringLiteral("lblVZ3")), QStringLiteral("Miete 3 (Konto 60102)"));
    EXPECT_FALSE(sichtbar(r, QStringLiteral("lblFestbetrag")));
    EXPECT_EQ(text(r, QStringLiteral("lblGMQM")), QStringLiteral("Garantiemiete: 15,00 €/m²"));
    EXPECT_EQ(text(r, QStringLiteral("lblUml")), QStringLiteral("Fläche holen aus: 01 Wohnfläche (m²)"));
    EXPECT_EQ(text(r, QStringLiteral("lblGarantiegeber")), QStringLiteral("Garantiegeber: Bürge GmbH"));
    EXPECT_EQ(text(r, QStringLiteral("lblVerwMwst")), QStringLiteral("MwSt.: 19,00 % auf Verwaltervergütung berechnen."));
    EXPECT_EQ(text(r, QStringLiteral("lblObjekt")), QStringLiteral("Objekt: 001 - Mietshaus"));

    stand.Mietgutschrift = 2; // "Festbetrag"
    stand.GarantieArt = 0;
    Report fest(vertragsdatenLayout());
    sevBerichtAnwenden(fest, stand);
    EXPECT_TRUE(sichtbar(fest, QStringLiteral("lblFestbetrag")));
    EXPECT_TRUE(sichtbar(fest, QStringLiteral("dbFestbetrag")));
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        for (const QString& name : {QStringLiteral("lblVZ%1"), QStringLiteral("lblVZ%1Kreuz"), QStringLiteral("lblVWVZ%1"),
                                    QStringLiteral("lblVWVZ%1Kreuz")})
            EXPECT_FALSE(sichtbar(fest, name.arg(n)));
    }
    EXPECT_FALSE(sichtbar(fest, QStringLiteral("lblGMQM")));
    EXPECT_FALSE(sichtbar(fest, QStringLiteral("lblGarantiegeber")));
}

TEST(SEVBerichtHooks, PaymentListBandShowsTheCounterpartyOfEachItem)
{
    ReportLayout l;
    l.dataSource = QStringLiteral("SEVUEB");
    l.bands.push_back(band(BandType::Detail, QStringLiteral("LASTUEBBAND"), 10,
                           {label(QStringLiteral("lblEP")), label(QStringLiteral("lblEPBank"), {}, 5)}));
    ReportRows rows({QStringLiteral("BNR")});
    rows.append({1});
    rows.append({2});
    SEVDruckStand stand;
    stand.Gegenpartei = [](Report& r) {
        const int bnr = r.value(QStringLiteral("BNR")).toInt();
        return std::array<QString, 4>{QStringLiteral("Inhaber %1").arg(bnr), QStringLiteral("Bank %1").arg(bnr), {}, {}};
    };
    Report r(l);
    r.setDataSource(QStringLiteral("SEVUEB"), &rows);
    sevBerichtAnwenden(r, stand);
    const ReportDocument doc = r.prepare();
    EXPECT_EQ(vorkommen(doc, QStringLiteral("Inhaber 1")), 1);
    EXPECT_EQ(vorkommen(doc, QStringLiteral("Inhaber 2")), 1);
    EXPECT_EQ(vorkommen(doc, QStringLiteral("Bank 2")), 1);
}

TEST(SEVBerichtHooks, MissingLabelsAndBandsAreSkipped)
{
    ReportLayout l;
    l.bands.push_back(band(BandType::Title, QStringLiteral("TitleBand"), 10, {label(QStringLiteral("Anderes"), QStringLiteral("bleibt"))}));
    SEVDruckStand stand;
    Report r(l);
    sevBerichtAnwenden(r, stand);
    EXPECT_EQ(text(r, QStringLiteral("Anderes")), QStringLiteral("bleibt"));
    EXPECT_EQ(r.prepare().pageCount(), 1);
}

}
