/*
 * Runs the report engine end to end with GoogleTest: bands and elements form a layout, a report
 * joins it with named row sources and handlers, and preparing it yields pages of draw items. The
 * tests read those items directly or write them as PDF, XLSX, HTML, RTF or the own page format and
 * look into the result. Smaller tests cover value formatting, expressions, report texts, preview
 * commands and file names. Sources and handlers are registered before a report is prepared, and
 * the rows are passed by pointer, so they are declared where they outlive the run. The PDF and
 * XLSX checks call the external programs pdftotext and unzip.
 */
#include "core/TVars.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportExpression.h"
#include "core/report/ReportFormat.h"
#include "core/report/ReportOutput.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "core/testing/TestSupport.h"
#include "core/tests/ReportFixtures.h"
#include "core/tests/SchemaFixture.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to be in the namespace QString
// itself lives in; the Qt macros open that namespace when Qt was built with one. It makes a failed
// comparison show the string as quoted text instead of a list of characters.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace domv;
using namespace domv::report;
using domv::test::shippedLayout;

namespace {

// Returns the standard output decoded as UTF-8. A program that can't be started or runs longer
// than 20 seconds raises no error here; the text is then empty or cut short, and the callers'
// checks for expected words fail.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The layout option keeps the columns of a line side by side, as printed, and the final dash sends
// the text to standard output, where run() collects it.
QString pdfText(const QString& path)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

// The directory is created on each call, so a test can write straight to the returned path
// whatever ran before it.
QString out(const QString& name)
{
    QDir().mkpath(test::outputDir());
    return QDir(test::outputDir()).filePath(name);
}

// Sets the expressions side by side in the order given, each 40 wide and 5 high: the third starts
// at x = 80. That order is also the order in which the tests below expect the texts. The band's
// height keeps its default.
ReportBand textBand(BandType type, const QString& name, std::vector<std::pair<QString, QString>> exprs)
{
    ReportBand b;
    b.type = type;
    b.name = name;
    double x = 0;
    for (auto& [n, e] : exprs) {
        ReportElement el;
        el.type = ElementType::Expression;
        el.name = n;
        el.expression = e;
        el.rect = QRectF(x, 0, 40, 5);
        x += 40;
        b.elements.push_back(el);
    }
    return b;
}

// Texts of all text items in print order.
QStringList texts(const ReportDocument& doc)
{
    QStringList t;
    for (const auto& p : doc.pages)
        for (const auto& i : p.items)
            if (i.kind == DrawItem::Text)
                t << i.text;
    return t;
}

} // namespace

TEST(ReportFormat, FieldValuesAsPrinted)
{
    // Masks are written with a comma for thousands and a point for decimals, but the result uses
    // the German signs.
    EXPECT_EQ(formatValue(1234.5, QStringLiteral("#,##0.00 €")), QStringLiteral("1.234,50 €"));
    // Without a mask a number keeps the decimals it has, so 42.125 isn't rounded to two places and
    // 7 in the next check gets none.
    EXPECT_EQ(formatValue(42.125, QString()), QStringLiteral("42,125"));
    EXPECT_EQ(formatValue(7, QString()), QStringLiteral("7"));
    // In these masks lower-case mm means the month; in Qt's own date formats it would be minutes.
    EXPECT_EQ(formatValue(QDate(2026, 3, 7), QStringLiteral("dd.mm.yyyy")), QStringLiteral("07.03.2026"));
    // A null value prints as nothing even under a number mask, which keeps it distinct from a zero
    // amount.
    EXPECT_EQ(formatValue(QVariant(), QStringLiteral("#,##0.00")), QString());
}

TEST(ReportExpression, EvaluatesAndRejects)
{
    const QHash<QString, QVariant> vars{{QStringLiteral("BETRAG"), 10.5}, {QStringLiteral("NAME"), QStringLiteral("Jörg")}};
    // Upper-cases the requested name before the lookup, so the keys above have to be upper case
    // for "Betrag" or "Name" to be found. An unknown name gives an invalid QVariant.
    auto names = [&](const QString& n) { return vars.value(n.toUpper()); };
    struct Case {
        const char* expr;
        QVariant expected;
    };
    // Division by zero gives 0 instead of an error. FORMAT writes German signs, while
    // FORMATNUMERIC writes a decimal point and rounds half a cent away from zero for both signs.
    // STRTONUM reads point and comma alike. Rounding before adding matters: 1/3 becomes 0.33, and
    // twice that is 0.66, where rounding the sum would give 0.67.
    const Case cases[] = {
        {"1 + 2 * 3", 7.0},
        {"(1 + 2) * 3", 9.0},
        {"Betrag * 2", 21.0},
        {"'Herr ' + Name", QStringLiteral("Herr Jörg")},
        {"IF(Betrag > 10, 'hoch', 'niedrig')", QStringLiteral("hoch")},
        {"FORMAT(Betrag * 100, '#,##0.00 €')", QStringLiteral("1.050,00 €")},
        {"NOT (Betrag = 10.5) OR Name <> 'x'", true},
        {"10 / 0", 0.0},
        {"'it''s'", QStringLiteral("it's")},
        // An owner's share rounded to cents before it is summed.
        {"FORMATNUMERIC('0.00', 2.345)", QStringLiteral("2.35")},
        {"FORMATNUMERIC('0.00', -2.345)", QStringLiteral("-2.35")},
        {"STRTONUM(FORMATNUMERIC('0.00', 1 / 3)) + STRTONUM(FORMATNUMERIC('0.00', 1 / 3))", 0.66},
        {"STRTONUM('7,5')", 7.5},
    };
    for (const auto& c : cases) {
        // The cases contain umlauts and the euro sign, so they must be decoded as UTF-8; the
        // malformed ones below are plain ASCII and can go through Latin-1.
        const QVariant v = Expression::parse(QString::fromUtf8(c.expr)).evaluate(names);
        // Compared as strings because the expected values mix numbers, texts and booleans; 7.0
        // becomes "7" and true becomes "true".
        EXPECT_EQ(v.toString(), c.expected.toString()) << c.expr;
    }
    // These have to fail while parsing, before a row is involved: a missing operand, an unknown
    // function, an open bracket, an open string, a SUM without argument and an unknown character.
    // COUNT, in contrast, takes no argument, as the next expression shows.
    for (const char* bad : {"1 +", "FOO(1)", "(1", "'open", "SUM()", "1 # 2"})
        EXPECT_THROW(Expression::parse(QString::fromLatin1(bad)), std::runtime_error) << bad;

    // Aggregates grow through accumulate(), once per row, and evaluate() only reads them. Two rows
    // of 10.5 give a sum of 21 and a count of 2, together 23; after the reset both parts are 0.
    Expression agg = Expression::parse(QStringLiteral("SUM(Betrag) + COUNT()"));
    agg.accumulate(names);
    agg.accumulate(names);
    EXPECT_DOUBLE_EQ(agg.evaluate(names).toDouble(), 23.0);
    agg.resetAggregates();
    EXPECT_DOUBLE_EQ(agg.evaluate(names).toDouble(), 0.0);
}

TEST(ReportLayout, JsonRoundTripKeepsBandsAndElements)
{
    const ReportLayout l = shippedLayout(QStringLiteral("0101_TAuftragsListe.json"));
    const ReportLayout again = ReportLayout::fromJson(l.toJson());
    ASSERT_EQ(again.bands.size(), l.bands.size());
    // Comparing the JSON of both layouts covers what the format stores without listing the fields
    // here.
    EXPECT_EQ(again.toJson(), l.toJson());
    EXPECT_EQ(again.dataSource, QStringLiteral("AUFTRAG"));
    // An unknown band type is rejected with an exception, not skipped, and so is text that isn't
    // JSON.
    EXPECT_THROW(ReportLayout::fromJson("{\"bands\":[{\"type\":\"nix\"}]}"), std::runtime_error);
    EXPECT_THROW(ReportLayout::fromJson("kein json"), std::runtime_error);
}

// The shipped transfer list: titles, German amounts, group sums and "Seite 1 von 3"
// as the PDF's text shows them; then the same pages as XLSX and HTML.
TEST(ReportEngine, TransferListToPdfXlsxHtml)
{
    const ReportRows rows = test::transferOrders();
    Report report(shippedLayout(QStringLiteral("0101_TAuftragsListe.json")));
    ReportTexts t;
    t.BerichtTitel = QStringLiteral("Überweisungsliste November");
    t.BerichtHaus = QStringLiteral("Haus: 001 Lindenhof, Lindenstraße 4");
    t.BerichtZeitraum = QStringLiteral("Zeitraum: 01.11.2026 bis 30.11.2026");
    t.BerichtErg1 = QStringLiteral("Ausgeführt durch die Hausverwaltung");
    // Has to come before prepare(), because it changes elements of the report's own layout, from
    // which the pages are then made.
    applyReportTexts(report, t, QStringLiteral("€"));
    report.setDataSource(QStringLiteral("AUFTRAG"), &rows);
    const ReportDocument doc = report.prepare();
    ASSERT_EQ(doc.pageCount(), 3);

    const QString pdf = out(QStringLiteral("ueberweisungsliste.pdf"));
    // Asserted, not just expected: the text checks that follow mean nothing without the file.
    ASSERT_TRUE(doc.writePdf(pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Überweisungsliste November"))) << text.left(500).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Haus: 001 Lindenhof, Lindenstraße 4")));
    EXPECT_TRUE(text.contains(QStringLiteral("Alle Beträge in €")));
    EXPECT_TRUE(text.contains(QStringLiteral("1.234,50 €")));
    // The sums can be checked by hand: 40 times 1.234,50 is 49.380,00, and the three group sums
    // 49.380,00, 2.999,70 and 30.000,30 add up to the 82.380,00 of the grand total.
    EXPECT_TRUE(text.contains(QStringLiteral("49.380,00 €")));
    EXPECT_TRUE(text.contains(QStringLiteral("2.999,70 €")));
    EXPECT_TRUE(text.contains(QStringLiteral("30.000,30 €")));
    EXPECT_TRUE(text.contains(QStringLiteral("82.380,00 €")));
    EXPECT_TRUE(text.contains(QStringLiteral("40 Aufträge")));
    EXPECT_TRUE(text.contains(QStringLiteral("Anzahl Aufträge: 100")));
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 1 von 3")));
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 3 von 3")));
    EXPECT_FALSE(text.contains(QStringLiteral("Seite 4")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ausgeführt durch die Hausverwaltung")));
    // the column header repeats on every page, the title band text on each page header
    EXPECT_EQ(text.count(QStringLiteral("Verwendungszweck")), 3);

    const QString xlsx = out(QStringLiteral("ueberweisungsliste.xlsx"));
    ASSERT_TRUE(doc.writeXlsx(xlsx));
    // An XLSX file is a zip archive; the -p option writes one member to standard output. Cell
    // numbers are in the sheet, texts in the shared strings and number formats in the styles, so
    // the three are fetched separately.
    const QString sheet = run(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    const QString strings = run(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/sharedStrings.xml")});
    const QString styles = run(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/styles.xml")});
    // Amounts must arrive as plain numbers with a decimal point, so that a spreadsheet can
    // calculate with them; their German look comes from the cell format.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>49380</v>"))) << sheet.left(400).toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>82380</v>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>1234.5</v>")));
    EXPECT_TRUE(strings.contains(QStringLiteral("Gesamtsumme:")));
    EXPECT_TRUE(strings.contains(QStringLiteral("Müller, Jörg 1<")));
    // The column header stands on three PDF pages, yet its text is stored once here.
    EXPECT_EQ(strings.count(QStringLiteral(">Verwendungszweck<")), 1);
    // The euro sign has to be a quoted literal in the spreadsheet's number format, and the quotes
    // appear as &quot; because the format sits in an XML attribute.
    EXPECT_TRUE(styles.contains(QStringLiteral("#,##0.00&quot; €&quot;")));

    const QString html = out(QStringLiteral("ueberweisungsliste.html"));
    ASSERT_TRUE(doc.writeHtml(html));
    QFile hf(html);
    ASSERT_TRUE(hf.open(QIODevice::ReadOnly));
    const QString h = QString::fromUtf8(hf.readAll());
    EXPECT_TRUE(h.contains(QStringLiteral("<td class=\"n b\">82.380,00 €</td>")));
    EXPECT_TRUE(h.contains(QStringLiteral("Auftraggeberkonto: Volksbank Mitte")));
    // That makes 108 table rows. HTML has no pages, so the column header counts once here, not
    // three times as in the PDF.
    EXPECT_EQ(h.count(QStringLiteral("<tr>")), 1 + 100 + 3 + 3 + 1 + 0) << "column header, rows, group header/footer, summary";

    const QString rtf = out(QStringLiteral("ueberweisungsliste.rtf"));
    ASSERT_TRUE(doc.writeRtf(rtf));
    QFile rf(rtf);
    ASSERT_TRUE(rf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(rf.readAll().contains("{\\b Gesamtsumme:}"));
}

// Rules of the printing code: a band switched off per row, a label changed before
// print, after-print counting, child bands, and linked sub-detail rows.
TEST(ReportEngine, BandRulesChildAndSubDetail)
{
    ReportRows persons({QStringLiteral("KNR"), QStringLiteral("NAME")});
    persons.append({1, QStringLiteral("Anna")});
    persons.append({2, QStringLiteral("Bernd")});
    persons.append({3, QStringLiteral("Clara")});
    ReportRows costs({QStringLiteral("KNR"), QStringLiteral("KOSTEN")});
    costs.append({1, 10.0});
    costs.append({1, 20.0});
    costs.append({3, 5.0});

    // The bands are pushed in the order in which they print for a person: detail, its child, then
    // the linked costs.
    ReportLayout l;
    l.dataSource = QStringLiteral("PERSONEN");
    l.bands.push_back(textBand(BandType::Detail, QStringLiteral("NKBAND3"), {{QStringLiteral("exName"), QStringLiteral("'Person ' + NAME")}}));
    ReportBand child = textBand(BandType::Child, QStringLiteral("KIND"), {{QStringLiteral("exKind"), QStringLiteral("'Kind von ' + NAME")}});
    child.parent = QStringLiteral("NKBAND3");
    l.bands.push_back(child);
    // An expression here can mix both sources: KOSTEN comes from the current cost row, NAME from
    // the person it belongs to. SUM runs along the rows of one person and starts again for the
    // next: 10 and 30 for Anna, 0 for Bernd, 5 for Clara.
    ReportBand sub = textBand(BandType::SubDetail, QStringLiteral("HGBAND2"),
                              {{QStringLiteral("exK"), QStringLiteral("'Kosten ' + FORMAT(KOSTEN, '0.00') + ' ' + NAME")},
                               {QStringLiteral("exS"), QStringLiteral("'lfd ' + STR(SUM(KOSTEN))")}});
    sub.source = QStringLiteral("NKDETAIL");
    // Only cost rows whose KNR equals that of the current person are listed. Person 2 has none,
    // which is the case the next setting is for.
    sub.link = {QStringLiteral("KNR")};
    // Prints the band once with empty fields when no row matches; hence "Kosten  Bernd" with two
    // spaces, where the formatted null leaves nothing between them.
    sub.printIfEmpty = true;
    l.bands.push_back(sub);
    ReportBand label;
    label.type = BandType::Summary;
    label.name = QStringLiteral("SUMME");
    ReportElement lbl;
    lbl.name = QStringLiteral("SumAnteil");
    lbl.rect = QRectF(0, 0, 50, 5);
    label.elements.push_back(lbl);
    l.bands.push_back(label);

    Report r(l);
    r.setDataSource(QStringLiteral("PERSONEN"), &persons);
    r.setDataSource(QStringLiteral("NKDETAIL"), &costs);
    // The decision holds for the row at hand: the band is off for KNR 2 and prints again for KNR
    // 3.
    r.onBeforePrint(QStringLiteral("NKBAND3"), [](BandPrint& bp) { bp.print = bp.report.value(QStringLiteral("KNR")).toInt() != 2; });
    // Both variables are captured by reference and filled while the report is prepared, so they
    // have to outlive prepare().
    double shares = 0;
    int subPrinted = 0;
    // Runs after each sub-detail band, while its row is still current, so r.value() reads that
    // row's cost. The empty print for Bernd has a null cost and adds 0.
    r.onAfterPrint(QStringLiteral("HGBAND2"), [&](ReportBand&, bool printed) {
        subPrinted += printed;
        shares += r.value(QStringLiteral("KOSTEN")).toDouble();
    });
    // The summary prints after the last sub-detail, so the handler finds the finished sum of 10 +
    // 20 + 0 + 5 = 35. Setting the text any earlier, when the layout is built, would be too soon.
    r.onBeforePrint(QStringLiteral("SUMME"), [&](BandPrint& bp) {
        // The element was created as "SumAnteil"; the lookup ignores case.
        bp.band.element(QStringLiteral("SUMANTEIL"))->text = QStringLiteral("Summe %1").arg(shares);
    });
    const QStringList t = texts(r.prepare());
    const QStringList expected = {
        QStringLiteral("Person Anna"), QStringLiteral("Kind von Anna"),
        QStringLiteral("Kosten 10,00 Anna"), QStringLiteral("lfd 10"),
        QStringLiteral("Kosten 20,00 Anna"), QStringLiteral("lfd 30"),
        // Bernd: detail switched off (so no child), sub-detail printed empty once
        QStringLiteral("Kosten  Bernd"), QStringLiteral("lfd 0"),
        QStringLiteral("Person Clara"), QStringLiteral("Kind von Clara"),
        QStringLiteral("Kosten 5,00 Clara"), QStringLiteral("lfd 5"),
        QStringLiteral("Summe 35")};
    EXPECT_EQ(t, expected);
    // Two rows for Anna, the one empty print for Bernd and one row for Clara.
    EXPECT_EQ(subPrinted, 4);
}

// A sub-detail that names a band in "parent" lists all its rows once after that
// band: after a summary heading once per report, after a detail's child once per
// person; the detail rows themselves get no copy of either list.
TEST(ReportEngine, ASubDetailWithAParentFollowsThatBand)
{
    ReportRows persons({QStringLiteral("KNR"), QStringLiteral("NAME")});
    persons.append({1, QStringLiteral("Anna")});
    persons.append({2, QStringLiteral("Bernd")});
    // This source has no KNR and the bands below set no link, so each listing goes through both
    // postings whoever the current person is.
    ReportRows postings({QStringLiteral("TEXT"), QStringLiteral("BETRAG")});
    postings.append({QStringLiteral("Zuführung"), 100.0});
    postings.append({QStringLiteral("Entnahme"), -30.0});

    ReportLayout l;
    l.dataSource = QStringLiteral("PERSONEN");
    l.bands.push_back(textBand(BandType::Detail, QStringLiteral("DETAIL"), {{QStringLiteral("exName"), QStringLiteral("'Person ' + NAME")}}));
    ReportBand kopf = textBand(BandType::Child, QStringLiteral("KOPF"), {{QStringLiteral("exKopf"), QStringLiteral("'Konto von ' + NAME")}});
    kopf.parent = QStringLiteral("DETAIL");
    l.bands.push_back(kopf);
    // The running sum shows that each listing starts afresh: 100 and then 100 - 30 = 70 for Anna,
    // and the same again for Bernd instead of 170 and 140.
    ReportBand jePerson = textBand(BandType::SubDetail, QStringLiteral("JEPERSON"),
                                   {{QStringLiteral("exP"), QStringLiteral("TEXT + ' ' + NAME + ' ' + STR(SUM(BETRAG))")}});
    jePerson.source = QStringLiteral("BUCHUNGEN");
    // The parent may itself be a child band: the list follows KOPF, which follows DETAIL, and so
    // comes once per person.
    jePerson.parent = QStringLiteral("KOPF");
    l.bands.push_back(jePerson);
    l.bands.push_back(textBand(BandType::Summary, QStringLiteral("SUMME"), {{QStringLiteral("exS"), QStringLiteral("'Buchungen'")}}));
    ReportBand einmal = textBand(BandType::SubDetail, QStringLiteral("EINMAL"), {{QStringLiteral("exE"), QStringLiteral("'Haus ' + TEXT")}});
    einmal.source = QStringLiteral("BUCHUNGEN");
    // Reads the same source as the list above, but after the summary, so it comes once for the
    // whole report. By then the earlier listings have gone through the source twice, and it still
    // starts at the first posting.
    einmal.parent = QStringLiteral("SUMME");
    l.bands.push_back(einmal);
    // Pointing at itself it has nothing to follow and never prints.
    ReportBand selbst = textBand(BandType::SubDetail, QStringLiteral("SELBST"), {{QStringLiteral("exX"), QStringLiteral("'selbst ' + TEXT")}});
    selbst.source = QStringLiteral("BUCHUNGEN");
    selbst.parent = QStringLiteral("SELBST");
    l.bands.push_back(selbst);

    Report r(l);
    r.setDataSource(QStringLiteral("PERSONEN"), &persons);
    r.setDataSource(QStringLiteral("BUCHUNGEN"), &postings);
    const QStringList expected = {
        QStringLiteral("Person Anna"), QStringLiteral("Konto von Anna"), QStringLiteral("Zuführung Anna 100"), QStringLiteral("Entnahme Anna 70"),
        QStringLiteral("Person Bernd"), QStringLiteral("Konto von Bernd"), QStringLiteral("Zuführung Bernd 100"), QStringLiteral("Entnahme Bernd 70"),
        QStringLiteral("Buchungen"), QStringLiteral("Haus Zuführung"), QStringLiteral("Haus Entnahme")};
    EXPECT_EQ(texts(r.prepare()), expected);
}

// One letter per person: a group header marked "newPage" starts each person on a
// fresh page (not the first), the page-start rules already see that person's row,
// and a source of one row (an address block) reads in every band.
TEST(ReportEngine, NewPageGroupAndOneRowSource)
{
    ReportRows persons({QStringLiteral("KNR"), QStringLiteral("NAME")});
    persons.append({1, QStringLiteral("Anna")});
    persons.append({2, QStringLiteral("Bernd")});
    // One row can be read from anywhere because there is no doubt which one is meant. The source
    // with two rows below is the counterexample.
    ReportRows firm({QStringLiteral("VERWNAME")});
    firm.append({QStringLiteral("Hausverwaltung Sommer")});
    ReportRows two({QStringLiteral("X")});
    two.append({QStringLiteral("a")});
    two.append({QStringLiteral("b")});

    ReportLayout l;
    l.dataSource = QStringLiteral("PERSONEN");
    // A field of a source other than the report's main one is addressed as source name, point,
    // field name. The brackets around ZWEI.X make an empty value visible as "[]".
    ReportBand head = textBand(BandType::GroupHeader, QStringLiteral("BRIEF"),
                               {{QStringLiteral("exVerw"), QStringLiteral("VERWALTER.VERWNAME")},
                                {QStringLiteral("exName"), QStringLiteral("NAME")},
                                {QStringLiteral("exZwei"), QStringLiteral("'[' + ZWEI.X + ']'")}});
    // A new group begins when the value of this expression changes from one row to the next, here
    // with each person.
    head.expression = QStringLiteral("KNR");
    head.newPage = true;
    l.bands.push_back(head);
    l.bands.push_back(textBand(BandType::Detail, QStringLiteral("ZEILE"), {{QStringLiteral("exZeile"), QStringLiteral("'Zeile ' + NAME")}}));
    // The report is run from the reread layout, so newPage has to survive storage for the page
    // count below to come out as 2; a band that didn't set it must still read back as false.
    const ReportLayout back = ReportLayout::fromJson(l.toJson());
    ASSERT_TRUE(back.band(QStringLiteral("BRIEF"))->newPage);
    EXPECT_FALSE(back.band(QStringLiteral("ZEILE"))->newPage);

    Report r(back);
    r.setDataSource(QStringLiteral("PERSONEN"), &persons);
    r.setDataSource(QStringLiteral("VERWALTER"), &firm);
    r.setDataSource(QStringLiteral("ZWEI"), &two);
    QStringList starts;
    // Records the page number and the row index that is current when the page begins.
    r.onStartPage([&](int page) { starts << QStringLiteral("%1:%2").arg(page).arg(r.currentRow()); });
    const ReportDocument doc = r.prepare();
    ASSERT_EQ(doc.pageCount(), 2);
    // Page 1 begins before a row has been fetched, so its index is -1. Page 2 is started by the
    // group of the second person, whose index 1 is already current; a page header can therefore
    // show the new addressee.
    EXPECT_EQ(starts, (QStringList{QStringLiteral("1:-1"), QStringLiteral("2:1")}));
    QStringList second;
    for (const auto& i : doc.pages[1].items)
        second << i.text;
    EXPECT_EQ(second, (QStringList{QStringLiteral("Hausverwaltung Sommer"), QStringLiteral("Bernd"), QStringLiteral("[]"),
                                   QStringLiteral("Zeile Bernd")}))
        << "a source of several rows outside its band stays empty";
}

TEST(ReportEngine, EmptyDataStillPrintsTitleAndSummary)
{
    ReportLayout l = shippedLayout(QStringLiteral("0101_TAuftragsListe.json"));
    // Has the same fields as the real data but no rows, so the expressions find their names and
    // only the data is missing.
    ReportRows none(test::transferOrders().fieldNames());
    Report r(l);
    r.setDataSource(QStringLiteral("AUFTRAG"), &none);
    const ReportDocument doc = r.prepare();
    // The single page comes from the bands that don't depend on a row, and the count in the
    // summary prints as 0 instead of staying blank.
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(texts(doc).contains(QStringLiteral("Anzahl Aufträge: 0")));
}

TEST(ReportOutput, CommandsAndFileNames)
{
    // fax channel: only fax, recipients, navigation and zoom
    const PreviewCommands fax = previewCommands(false, false, 44);
    EXPECT_TRUE(fax.fax && fax.recipients);
    EXPECT_FALSE(fax.exportFile || fax.print || fax.email);
    // With the same two flags, 18 instead of 44 swaps fax for e-mail; recipients stay on in both
    // cases.
    const PreviewCommands mail = previewCommands(false, false, 18);
    EXPECT_TRUE(mail.email && mail.recipients && !mail.fax && !mail.print && !mail.exportFile);
    // The second flag alone leaves just the export: sending is off although the third argument is
    // the one that gave e-mail above.
    const PreviewCommands preview = previewCommands(false, true, 18);
    EXPECT_TRUE(preview.exportFile && !preview.print && !preview.email && !preview.fax);
    // With both flags set, printing joins the export. The 44 that offered fax in the first case
    // has no effect here.
    const PreviewCommands noSend = previewCommands(true, true, 44);
    EXPECT_TRUE(noSend.print && noSend.exportFile && !noSend.email && !noSend.fax && !noSend.recipients);

    // The style suffix belongs to the report's title but not to the name of a file that is sent.
    EXPECT_EQ(sendPdfPath(QStringLiteral("Überweisungsliste (Stil 1)"), QStringLiteral("/n")),
              QStringLiteral("/n/Überweisungsliste.pdf"));
    // A repeated suffix isn't stripped completely: "(Stil 2)" and one "(Stil 1)" go, the other
    // "(Stil 1)" stays.
    EXPECT_EQ(sendPdfPath(QStringLiteral("A (Stil 2) (Stil 1) (Stil 1)"), QStringLiteral("/n")),
              QStringLiteral("/n/A (Stil 1).pdf"));
    // When no usable character is left, a fixed name takes over, so the path doesn't end in a bare
    // ".pdf".
    EXPECT_EQ(sendPdfPath(QStringLiteral("./:*?"), QStringLiteral("/n")), QStringLiteral("/n/unbenannt.pdf"));
    // Points are dropped as well as colons and slashes, so "1.2" becomes "12"; blanks stay.
    EXPECT_EQ(validFileName(QStringLiteral("Liste 1.2: a/b")), QStringLiteral("Liste 12 ab"));
}

TEST(ReportOutput, ExportByExtension)
{
    const ReportRows rows = test::transferOrders();
    Report report(shippedLayout(QStringLiteral("0102_TAuftragsListe.json")));
    report.setDataSource(QStringLiteral("AUFTRAG"), &rows);
    const ReportDocument doc = report.prepare();
    const QString dir = out(QStringLiteral("export"));
    // out() creates the output directory but not this folder inside it.
    QDir().mkpath(dir);
    // The own format is chosen both by the exact extension "QRP" and by a name without any
    // extension.
    EXPECT_EQ(exportDocument(doc, dir + QStringLiteral("/liste.QRP")), ExportResult::OwnFormat);
    EXPECT_EQ(exportDocument(doc, dir + QStringLiteral("/liste")), ExportResult::OwnFormat);
    // exact comparison: lower-case "qrp" looks for a filter and finds none
    EXPECT_EQ(exportDocument(doc, dir + QStringLiteral("/liste2.qrp")), ExportResult::NoFilter);
    // A refused extension must not leave an empty file behind.
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/liste2.qrp")));
    EXPECT_EQ(exportDocument(doc, dir + QStringLiteral("/liste.pdf")), ExportResult::Written);
    // Here the extension has a filter but the file can't be created, which is reported differently
    // from a missing filter.
    EXPECT_EQ(exportDocument(doc, QStringLiteral("/nonexistent-dir/x.pdf")), ExportResult::Failed);

    QFile own(dir + QStringLiteral("/liste.QRP"));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    // Reads the file the first export wrote. Equal page counts and equal texts in print order show
    // that the own format keeps a prepared document without the layout or the rows.
    const ReportDocument back = ReportDocument::readOwnFormat(own.readAll());
    EXPECT_EQ(back.pageCount(), doc.pageCount());
    EXPECT_EQ(texts(back), texts(doc));
}

// Rich text that stretches its band pushes the next band down; images and frames print.
TEST(ReportEngine, StretchRichTextImageAndFrame)
{
    ReportLayout l;
    l.dataSource = QStringLiteral("T");
    ReportBand detail;
    detail.type = BandType::Detail;
    detail.name = QStringLiteral("D");
    detail.height = 6;
    ReportElement rich;
    rich.type = ElementType::RichText;
    rich.name = QStringLiteral("memBGHText");
    rich.rect = QRectF(0, 0, 60, 5);
    // Lets the element grow beyond its 5 mm. The text set next is about 300 characters long, far
    // more than one line of 60 mm can take.
    rich.stretch = true;
    rich.text = QStringLiteral("<b>Hinweis</b> zur Heizkostenabrechnung: ") + QStringLiteral("Verbrauch und Kosten. ").repeated(12);
    detail.elements.push_back(rich);
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    // The buffer writes into png, and the image element takes its data only after save() has
    // filled it. The element holds the encoded file, not raw pixels.
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    ReportElement pic;
    pic.type = ElementType::Image;
    pic.rect = QRectF(100, 0, 20, 10);
    pic.image = png;
    detail.elements.push_back(pic);
    ReportElement frame;
    frame.type = ElementType::Frame;
    frame.rect = QRectF(0, 0, 175, 6);
    detail.elements.push_back(frame);
    l.bands.push_back(detail);
    ReportBand after = textBand(BandType::Summary, QStringLiteral("S"), {{QStringLiteral("exEnde"), QStringLiteral("'Ende'")}});
    l.bands.push_back(after);

    // through the stored text, as a layout comes from the database
    const ReportLayout stored = ReportLayout::fromJson(l.toJson());
    ASSERT_EQ(stored.bands[0].elements[1].image, png);
    ReportRows rows({QStringLiteral("X")});
    rows.append({1});
    Report r(stored);
    r.setDataSource(QStringLiteral("T"), &rows);
    const ReportDocument doc = r.prepare();
    const auto& items = doc.pages[0].items;
    // The items are searched by kind and by text, so the test doesn't depend on their position in
    // the page.
    auto richItem = std::find_if(items.begin(), items.end(), [](const DrawItem& i) { return i.kind == DrawItem::RichText; });
    auto endItem = std::find_if(items.begin(), items.end(), [](const DrawItem& i) { return i.text == QLatin1String("Ende"); });
    // Stops the test before an end iterator is dereferenced below.
    ASSERT_NE(richItem, items.end());
    ASSERT_NE(endItem, items.end());
    // More than 15 mm means at least three times the designed height, so the band really
    // stretched.
    EXPECT_GT(richItem->rect.height(), 15.0);
    // The summary must begin below the stretched text, not below the band's designed height of 6.
    // The hundredth of a millimetre allows for rounding of stored positions.
    EXPECT_GE(endItem->rect.top(), richItem->rect.bottom() - 0.01);

    const QString pdf = out(QStringLiteral("stretch.pdf"));
    ASSERT_TRUE(doc.writePdf(pdf));
    // Wrapped lines and column padding would break up the phrase; simplified() turns each run of
    // white space into one blank.
    const QString text = pdfText(pdf).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Hinweis zur Heizkostenabrechnung")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ende")));
    // At 24 dots per inch an A4 sheet takes about 198 by 281 pixels, which fits in here. The probe
    // at the end lies at 125 mm and 19 mm, that is pixel 118, 17, a few millimetres inside the
    // image's left and top edges.
    QImage page(200, 283, QImage::Format_RGB32);
    page.setDotsPerMeterX(int(24 / 0.0254));
    page.setDotsPerMeterY(int(24 / 0.0254));
    page.fill(Qt::white);
    QPainter p(&page);
    doc.paintPage(p, 0);
    // Painting has to be finished before the pixels are read.
    p.end();
    // the image at 120 mm (+20 mm margin) from the left, 15 mm from the top
    EXPECT_EQ(page.pixelColor(int(125 / 25.4 * 24), int(19 / 25.4 * 24)), QColor(Qt::red));
}

// The shared report texts reach the named elements of any layout.
TEST(ReportTexts, FillNamedElements)
{
    ReportLayout l;
    ReportBand b;
    b.type = BandType::Title;
    b.name = QStringLiteral("T");
    for (const char* n : {"Titel", "Haus", "ERG3", "GELD", "Expr1", "Altbetrag", "Neubetrag", "ErhDatum",
                          "dbVerbrauch", "lblDATEVKNR", "dbDATEVKNR"}) {
        ReportElement e;
        e.name = QString::fromLatin1(n);
        e.text = QStringLiteral("alt");
        // This element alone starts hidden, so finding it visible later proves that applying the
        // texts switched it on.
        e.visible = e.name != QLatin1String("dbDATEVKNR");
        b.elements.push_back(e);
    }
    l.bands.push_back(b);

    ReportTexts t;
    t.BerichtHaus = QStringLiteral("Haus: 001");
    t.BerichtErg3 = QStringLiteral("2");
    t.BerichtExpr1 = QStringLiteral("SUM(Z2)");
    Report r(l);
    applyReportTexts(r, t, QStringLiteral("CHF"), 3);
    // Looks the element up afresh in the report's own layout, not in the l it was built from. Case
    // is ignored, as "erg3" for "ERG3" shows.
    auto el = [&](const char* n) { return r.layout().element(QString::fromLatin1(n)); };
    EXPECT_EQ(el("Titel")->text, QStringLiteral("alt")) << "an empty title keeps the layout's";
    EXPECT_EQ(el("Haus")->text, QStringLiteral("Haus: 001"));
    EXPECT_EQ(el("erg3")->text, QStringLiteral("2"));
    EXPECT_EQ(el("GELD")->text, QStringLiteral("Alle Beträge in CHF"));
    // This text goes into the element's expression, not its text, so it is calculated when the
    // report prints.
    EXPECT_EQ(el("Expr1")->expression, QStringLiteral("SUM(Z2)"));
    EXPECT_TRUE(el("Altbetrag")->field.isEmpty()) << "only for the increase list";
    // The last argument sets the decimals of consumption values: 3 gives three places here, 4
    // gives four in the second call.
    EXPECT_EQ(el("dbVerbrauch")->format, QStringLiteral("#,##0.000"));
    EXPECT_EQ(el("lblDATEVKNR")->text, QStringLiteral("DATEV-Konto"));
    EXPECT_TRUE(el("dbDATEVKNR")->visible);

    t.BerichtTitel = QStringLiteral("Erhöhungen");
    // Applying texts again to the same report overwrites what the first call set. With this title
    // and 4 decimals the old and new amounts and the date now get their fields, which were empty
    // before.
    applyReportTexts(r, t, QStringLiteral("€"), 4);
    EXPECT_EQ(el("Titel")->text, QStringLiteral("Erhöhungen"));
    EXPECT_EQ(el("Altbetrag")->field, QStringLiteral("ZA2"));
    EXPECT_EQ(el("Neubetrag")->field, QStringLiteral("Z2"));
    EXPECT_EQ(el("ErhDatum")->field, QStringLiteral("ZDATUM2"));
    EXPECT_EQ(el("dbVerbrauch")->format, QStringLiteral("#,##0.0000"));
}

TEST(ReportData, RowsFromQuery)
{
    test::TemplateDatabase db;
    db.db().execute(QStringLiteral("insert into ZOZE_HISTORY (DATUM_ZEIT, PFAD, DATEN, BEMERKUNG) values (:D, :P, 1, :B)"),
                    {{QStringLiteral("D"), QDateTime(QDate(2026, 12, 1), QTime(18, 30))},
                     {QStringLiteral("P"), QStringLiteral("/sicherung/Daten.001")},
                     {QStringLiteral("B"), QStringLiteral("Sicherung Ä")}});
    Query q(db.db(), QStringLiteral("select * from ZOZE_HISTORY"));
    q.exec();
    const ReportRows rows = ReportRows::fromQuery(q);
    // The query has no condition, so one row also means that the table was empty before the
    // insert.
    ASSERT_EQ(rows.rowCount(), 1);
    // Field names are found in any case, although the column is PFAD.
    EXPECT_EQ(rows.value(0, QStringLiteral("pfad")).toString(), QStringLiteral("/sicherung/Daten.001"));
    // Without a mask a date with a time prints in German order with hours and minutes, no seconds.
    EXPECT_EQ(formatValue(rows.value(0, QStringLiteral("DATUM_ZEIT")), {}), QStringLiteral("01.12.2026 18:30"));
    // An unknown field gives an invalid value and no exception, so a layout may name a field the
    // query doesn't deliver.
    EXPECT_FALSE(rows.value(0, QStringLiteral("GIBTESNICHT")).isValid());
}

TEST(ReportEngine, PreparedInStepsLikeAtOnceWithSharedStyles)
{
    const ReportLayout layout = shippedLayout(QStringLiteral("0101_TAuftragsListe.json"));
    ReportRows rows({QStringLiteral("Datum"), QStringLiteral("AGeberBank"), QStringLiteral("AGeberIBAN"), QStringLiteral("Empf"),
                     QStringLiteral("EmpfIBAN"), QStringLiteral("VZweck1"), QStringLiteral("Betrag")});
    // Makes three banks of 200 rows each and amounts from 1 to 600, whose sum is 600 * 601 / 2 =
    // 180.300.
    for (int i = 0; i < 600; ++i)
        rows.append({QDate(2026, 1, 1).addDays(i % 30), QStringLiteral("Bank %1").arg(i / 200), QStringLiteral("DE%1").arg(i / 200),
                     QStringLiteral("Empfänger %1").arg(i), QStringLiteral("DE89%1").arg(i), QStringLiteral("Zweck"), 1.0 + i});
    Report once(layout);
    once.setDataSource(QStringLiteral("AUFTRAG"), &rows);
    const ReportDocument whole = once.prepare();

    Report stepped(layout);
    stepped.setDataSource(QStringLiteral("AUFTRAG"), &rows);
    stepped.start();
    EXPECT_TRUE(stepped.isRunning());
    // Taken before the first step, so the list begins with the 0 checked below.
    std::vector<int> progress{stepped.progress()};
    // step() returns true once the report is complete, and the loop body is skipped for that last
    // call. The final value of 100 is therefore added after the loop.
    while (!stepped.step(1))
        progress.push_back(stepped.progress());
    progress.push_back(stepped.progress());
    // Handing out the document also ends the run, as isRunning() shows afterwards.
    const ReportDocument doc = stepped.takeDocument();
    EXPECT_FALSE(stepped.isRunning());

    EXPECT_GT(progress.size(), 3u);
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 100);
    // Progress may stand still between steps but must not go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(doc.pageCount(), whole.pageCount());
    EXPECT_EQ(texts(doc), texts(whole));
    EXPECT_TRUE(texts(doc).contains(QStringLiteral("180.300,00 €"))); // the grand total

    // Items refer to a few shared styles: one per look of an element, not one per item.
    size_t items = 0;
    for (const auto& p : doc.pages)
        items += p.items.size();
    // Over 3000 items share at most 12 styles, so a style kept per item or per row would fail the
    // next check at once.
    EXPECT_GT(items, 3000u);
    EXPECT_LE(doc.styles.size(), 12u);
    const auto amount = std::find_if(doc.pages[0].items.begin(), doc.pages[0].items.end(),
                                     [](const DrawItem& i) { return i.text == QStringLiteral("1,00 €"); });
    ASSERT_NE(amount, doc.pages[0].items.end());
    EXPECT_EQ(doc.style(*amount).format, QStringLiteral("#,##0.00 €"));
    EXPECT_EQ(doc.style(*amount).align, Qt::AlignRight | Qt::AlignVCenter);
    // The item keeps the number next to its printed text; that is what lets the spreadsheet export
    // write real numbers.
    EXPECT_EQ(amount->value(), QVariant(1.0));

    // A rule that changes an element's look gives its later items a new style; the earlier keep theirs.
    Report bold(layout);
    bold.setDataSource(QStringLiteral("AUFTRAG"), &rows);
    bold.onBeforePrint(QStringLiteral("DetailBand"), [](BandPrint& bp) {
        // Set in both directions on each row, because the handler works on the one band that is
        // printed again and again, and a change stays until it is overwritten.
        bp.band.element(QStringLiteral("dbBetrag"))->font.bold = bp.report.currentRow() >= 300;
    });
    const ReportDocument mixed = bold.prepare();
    // Both weights must turn up among the amounts. If the rule altered the shared style in place,
    // the first 300 rows would read as bold too and the set would hold one value.
    QSet<bool> boldness;
    for (const auto& p : mixed.pages)
        for (const auto& i : p.items)
            if (i.valueKind == DrawItem::Number && i.bandType == BandType::Detail)
                boldness.insert(mixed.style(i).font.bold);
    EXPECT_EQ(boldness.size(), 2);
}

namespace {

// The style is an index into the document's list, not the look itself. setValue() also settles the
// item's value kind, so no separate argument is needed for it.
DrawItem drawItem(DrawItem::Kind kind, BandType band, int instance, const QRectF& rect, const QString& text,
                  const QVariant& value = {}, quint32 style = 0)
{
    DrawItem i;
    i.kind = kind;
    i.bandType = band;
    i.bandInstance = instance;
    i.rect = rect;
    i.text = text;
    i.style = style;
    i.setValue(value);
    return i;
}

// Positions get a tolerance of a ten-thousandth of a millimetre because they may be stored
// rounded; the other fields must match exactly. The trace names the item's index in each failure
// message.
void expectSameItem(const DrawItem& got, const DrawItem& want, size_t index)
{
    SCOPED_TRACE(index);
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.bandType, want.bandType);
    EXPECT_EQ(got.bandInstance, want.bandInstance);
    EXPECT_EQ(got.style, want.style);
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.valueKind, want.valueKind);
    EXPECT_EQ(got.value(), want.value());
    EXPECT_NEAR(got.rect.x(), want.rect.x(), 1e-4);
    EXPECT_NEAR(got.rect.y(), want.rect.y(), 1e-4);
    EXPECT_NEAR(got.rect.width(), want.rect.width(), 1e-4);
    EXPECT_NEAR(got.rect.height(), want.rect.height(), 1e-4);
}

// Amounts run from 1 to n, so the grand total is n * (n + 1) / 2, and the bank changes after each
// 200 rows.
ReportRows transferRows(int n)
{
    ReportRows rows({QStringLiteral("Datum"), QStringLiteral("AGeberBank"), QStringLiteral("AGeberIBAN"), QStringLiteral("Empf"),
                     QStringLiteral("EmpfIBAN"), QStringLiteral("VZweck1"), QStringLiteral("Betrag")});
    for (int i = 0; i < n; ++i)
        rows.append({QDate(2026, 1, 1).addDays(i % 30), QStringLiteral("Bank %1").arg(i / 200), QStringLiteral("DE%1").arg(i / 200),
                     QStringLiteral("Empfänger %1").arg(i), QStringLiteral("DE89%1").arg(i), QStringLiteral("Zweck"), 1.0 + i});
    return rows;
}

} // namespace

// A page gives back what was put on it, though it keeps each look and place in
// a band once and the text of a number or date as its value: positions to a
// ten-thousandth of a millimetre, texts, values and band data, for bands at
// uneven heights, items above their band's first one, an empty text with a
// value, and items read out of order.
TEST(ReportDocument, PageItemsGiveBackWhatWasPut)
{
    using K = DrawItem;
    // Marks an item whose text is to be rebuilt from its value. The text set here is what the
    // comparison expects; handIn removes it before the item goes into the page.
    auto fromValue = [](DrawItem i, const QString& shown) {
        i.textFromValue = true;
        i.text = shown; // what reading it gives; not handed in
        return i;
    };
    const QString money = QStringLiteral("#,##0.00 €");
    struct Put {
        DrawItem item;
        QString mask;
    };
    // The y values 46.123456789 and 51.123456789 have more digits than are kept and lie exactly 5
    // apart, so items of bands 2 and 3 can sit at equal places within their band. The one at 44.9
    // lies above the first item of band 2 and needs a negative offset.
    const std::vector<Put> put = {
        {drawItem(K::Text, BandType::PageHeader, 1, {20, 15, 175, 9}, QStringLiteral("Überweisungsliste"), {}, 3), {}},
        {drawItem(K::Line, BandType::PageHeader, 1, {20, 37, 175, 0}, {}), {}},
        {drawItem(K::Text, BandType::Detail, 2, {20, 46.123456789, 20, 5}, QStringLiteral("01.01.2026"), QDate(2026, 1, 1), 1), {}},
        {drawItem(K::Text, BandType::Detail, 2, {150, 46.123456789, 25, 5}, {}, 0.0, 2), {}},
        {drawItem(K::Text, BandType::Detail, 2, {40, 44.9, 45, 5.5}, QStringLiteral("Ärger über Öl, Maß 5 € 中"), {}, 1), {}},
        {fromValue(drawItem(K::Text, BandType::Detail, 2, {90, 46.123456789, 25, 5}, {}, 1234.5, 2), QStringLiteral("1.234,50 €")), money},
        {drawItem(K::Text, BandType::Detail, 3, {20, 51.123456789, 20, 5}, QStringLiteral("02.01.2026"), QDate(2026, 1, 2), 1), {}},
        {drawItem(K::Text, BandType::Detail, 3, {150, 51.123456789, 25, 5}, QStringLiteral("-1.234,56 €"), -1234.56, 2), {}},
        {fromValue(drawItem(K::Text, BandType::Detail, 3, {90, 51.123456789, 25, 5}, {}, -0.004, 2), formatValue(-0.004, money)), money},
        {fromValue(drawItem(K::Text, BandType::Detail, 3, {0, 51.123456789, 20, 5}, {}, QDate(2026, 2, 3), 1), QStringLiteral("03.02.2026")),
         QStringLiteral("dd.mm.yyyy")},
        {fromValue(drawItem(K::Text, BandType::Detail, 3, {180, 51.123456789, 9, 5}, {}, 7, 2), QStringLiteral("7")), {}},
        {drawItem(K::PageNumber, BandType::PageFooter, 4, {-5, 275, 80, 5}, QStringLiteral("Seite {PAGE} von {PAGES}")), {}},
        {drawItem(K::Text, BandType::Detail, 2, {20, 280.25, 20, 5}, QStringLiteral("wieder Band 2")), {}},
        {drawItem(K::RichText, BandType::Summary, 5, {0, 290, 60, 100}, QStringLiteral("<b>Ende</b>")), {}},
        {drawItem(K::Rect, BandType::Summary, 5, {0, 290, 175, 6}, {}), {}},
    };
    // Clears the text of such an item, so a correct text read back can only come from the value
    // and the mask.
    auto handIn = [](const Put& p) {
        DrawItem i = p.item;
        if (i.textFromValue)
            i.text.clear();
        return i;
    };
    PageItems page;
    for (const Put& p : put)
        page.push_back(handIn(p), p.mask);
    page.shrink_to_fit();
    ASSERT_EQ(page.size(), put.size());
    // Reading from the end catches an item that comes out right only after the ones before it were
    // read. The test i-- > 0 lets the unsigned index stop at 0 without wrapping.
    for (size_t i = put.size(); i-- > 0;)
        expectSameItem(page[i], put[i].item, i);
    size_t n = 0;
    for (const DrawItem& i : page)
        expectSameItem(i, put[n].item, n), ++n;
    // the second detail band prints the first one's three shapes again
    const size_t shapes = put.size() - 3;
    // 15 items make 12 shapes. In band 3 the items at x = 20, 150 and 90 with style 1, 2 and 2
    // repeat those of band 2; neither the differing texts and values nor the instance number makes
    // a new shape.
    EXPECT_EQ(page.shapeCount(), shapes);

    // The next page and a copy use the same shapes; what one adds leaves the others as they were.
    PageItems next;
    // Called while the page is still empty, before the first item is put on it.
    next.shareShapesWith(page);
    for (const Put& p : put)
        next.push_back(handIn(p), p.mask);
    // The same items add no shape when the shapes are already there from the other page.
    EXPECT_EQ(next.shapeCount(), shapes);
    PageItems copy = page;
    copy.push_back(drawItem(K::Text, BandType::Detail, 9, {33, 33, 33, 33}, QStringLiteral("neu")));
    // The copy added the shape, yet the first page counts it too: both refer to one common table,
    // which only grows. The items of the first page are unchanged, as the loop below checks.
    EXPECT_EQ(page.shapeCount(), shapes + 1);
    ASSERT_EQ(page.size(), put.size());
    for (size_t i = 0; i < put.size(); ++i) {
        expectSameItem(page[i], put[i].item, i);
        expectSameItem(next[i], put[i].item, i);
    }
    EXPECT_EQ(copy.back().text, QStringLiteral("neu"));
}

// A list of a firm's size is held as its texts and little more: every printed
// element's look and place is kept once for all pages.
TEST(ReportEngine, PreparedPagesHoldLittleBesideTheirTexts)
{
    const ReportRows rows = transferRows(2000);
    Report r(shippedLayout(QStringLiteral("0101_TAuftragsListe.json")));
    r.setDataSource(QStringLiteral("AUFTRAG"), &rows);
    const ReportDocument doc = r.prepare();
    ASSERT_GT(doc.pageCount(), 30);
    size_t bytes = 0, textBytes = 0, items = 0;
    for (const auto& p : doc.pages) {
        // Compared further down with the UTF-8 length of the texts, umlauts and euro signs counted
        // in full.
        bytes += p.items.memoryBytes();
        for (const auto& i : p.items)
            textBytes += size_t(i.text.toUtf8().size()), ++items;
        // The pages share one table of shapes, so each of them reports the same count, whatever it
        // shows itself.
        EXPECT_EQ(p.items.shapeCount(), doc.pages[0].items.shapeCount());
    }
    EXPECT_GT(items, 10000u);
    // Allows 20 bytes per item beside its text. A rectangle of four doubles alone would take 32,
    // so places can't be stored per item.
    EXPECT_LE(bytes, textBytes + 20 * items);
    EXPECT_LT(doc.pages[0].items.shapeCount(), 40u);

    const QString pdf = out(QStringLiteral("ueberweisungsliste-2000.pdf"));
    ASSERT_TRUE(doc.writePdf(pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Empfänger 1999")));
    // The number replaces both %1 marks, so this is the last page, and its total matches the
    // document's own count.
    EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von %1").arg(doc.pageCount())));
    EXPECT_TRUE(text.contains(QStringLiteral("2.001.000,00 €"))); // the grand total
}

// A rule that moves an element on every row gives it a new place each time:
// the pages keep each place and print every amount where it was put.
TEST(ReportEngine, ElementMovedByARulePrintsWhereItWasPut)
{
    const ReportRows rows = transferRows(700);
    Report r(shippedLayout(QStringLiteral("0101_TAuftragsListe.json")));
    r.setDataSource(QStringLiteral("AUFTRAG"), &rows);
    r.onBeforePrint(QStringLiteral("DetailBand"), [](BandPrint& bp) {
        // Moves the amount 0.07 mm to the right per row and keeps its width. That is far more than
        // the storage precision, so no two rows may fall together: row 0 is at 100, row 699 at
        // 148.93.
        bp.band.element(QStringLiteral("dbBetrag"))->rect.moveLeft(100 + bp.report.currentRow() * 0.07);
    });
    const ReportDocument doc = r.prepare();
    // Counts on across the pages, because the expected place and amount depend on the row in the
    // whole list.
    int row = 0;
    for (const auto& p : doc.pages)
        for (const auto& i : p.items)
            if (i.bandType == BandType::Detail && i.valueKind == DrawItem::Number) {
                SCOPED_TRACE(row);
                // The printed position includes the left margin of 20 mm, which the element's own
                // rectangle doesn't.
                EXPECT_NEAR(i.rect.x(), 20 + 100 + row * 0.07, 1e-4);
                EXPECT_EQ(i.text, formatValue(1.0 + row, QStringLiteral("#,##0.00 €")));
                ++row;
            }
    // Makes sure the loop really met an amount for each row and didn't pass by finding none.
    EXPECT_EQ(row, 700);
    // The table is common to the pages, so even the first one counts the 700 places of the amount.
    EXPECT_GE(doc.pages[0].items.shapeCount(), 700u);
}

// A struck-out font survives the stored layout and the own page format, a rule can set it per row,
// and the painted text carries a line through its middle.
TEST(ReportEngine, StruckOutText)
{
    ReportLayout l;
    l.dataSource = QStringLiteral("T");
    ReportBand detail;
    detail.type = BandType::Detail;
    detail.name = QStringLiteral("D");
    detail.height = 8;
    ReportElement f;
    f.type = ElementType::Field;
    f.name = QStringLiteral("dbX");
    f.field = QStringLiteral("X");
    f.rect = QRectF(0, 0, 80, 7);
    f.font.size = 14;
    detail.elements.push_back(f);
    l.bands.push_back(detail);

    // A copy, so the unmarked layout remains for the opposite check and for the report below,
    // where the rule alone strikes text out.
    ReportLayout marked = l;
    marked.bands[0].elements[0].font.strikeOut = true;
    EXPECT_TRUE(ReportLayout::fromJson(marked.toJson()).bands[0].elements[0].font.strikeOut);
    EXPECT_FALSE(ReportLayout::fromJson(l.toJson()).bands[0].elements[0].font.strikeOut);

    ReportRows rows({QStringLiteral("X")});
    rows.append({QStringLiteral("HHHHHHHH")});
    rows.append({QStringLiteral("HHHHHHHH")});
    Report r(ReportLayout::fromJson(l.toJson()));
    r.setDataSource(QStringLiteral("T"), &rows);
    r.onBeforePrint(QStringLiteral("D"), [](BandPrint& bp) {
        // Assigned for each row, true or false, so the second row is struck out and the first is
        // expressly not.
        bp.band.element(QStringLiteral("dbX"))->font.strikeOut = bp.report.currentRow() == 1;
    });
    const ReportDocument doc = r.prepare();
    ASSERT_EQ(doc.pages[0].items.size(), 2u);
    const DrawItem& plain = doc.pages[0].items[0];
    const DrawItem& struck = doc.pages[0].items[1];
    EXPECT_FALSE(doc.style(plain).font.strikeOut);
    EXPECT_TRUE(doc.style(struck).font.strikeOut);

    const QString own = out(QStringLiteral("strikeout")) + QStringLiteral(".QRP");
    ASSERT_TRUE(doc.writeOwnFormat(own));
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The own format has to bring the styles along with the items, since an item by itself only
    // refers to its style.
    const ReportDocument back = ReportDocument::readOwnFormat(file.readAll());
    EXPECT_FALSE(back.style(back.pages[0].items[0]).font.strikeOut);
    EXPECT_TRUE(back.style(back.pages[0].items[1]).font.strikeOut);

    // Painted at 10 pixels per millimetre: the horizontal middle of "HHHH" is blank between the
    // letters' stems unless a line runs through it.
    QImage page(int(doc.pageSizeMm.width() * 10), int(doc.pageSizeMm.height() * 10), QImage::Format_RGB32);
    // 10000 dots per metre are 10 per millimetre, so the box of an item is found by multiplying
    // its millimetres by 10.
    page.setDotsPerMeterX(10000);
    page.setDotsPerMeterY(10000);
    page.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are examined.
        QPainter p(&page);
        doc.paintPage(p, 0);
    }
    auto dunkleZeilen = [&page](const QRectF& mm) {
        // the longest run of dark pixels in any row of the item's box
        int best = 0;
        for (int y = int(mm.top() * 10); y < int(mm.bottom() * 10); ++y) {
            int run = 0;
            for (int x = int(mm.left() * 10); x < int(mm.right() * 10); ++x) {
                // A pixel darker than mid-grey lengthens the run and any lighter one sets it back
                // to 0, so gaps between letters break it.
                run = qGray(page.pixel(x, y)) < 128 ? run + 1 : 0;
                best = std::max(best, run);
            }
        }
        return best;
    };
    // 60 pixels are 6 mm. Without the strike line the longest dark stretch is about the crossbar
    // of a single H, since the letters don't touch.
    EXPECT_LT(dunkleZeilen(plain.rect), 60);
    // A line through all eight letters has no gaps and must exceed 15 mm, well apart from the
    // limit for plain text.
    EXPECT_GT(dunkleZeilen(struck.rect), 150);
}
