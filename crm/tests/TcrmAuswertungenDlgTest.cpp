/*
 * Opens the evaluations dialog on a small CRM database and checks its two prints, the activity
 * list and the effort comparison, by what ends up in a real PDF. The dialog hands a finished
 * report to the callback berichtAusfuehren, and the tests put their own function there: it
 * prepares the shipped layout, writes the PDF and reads it back with pdftotext or pdftoppm. Both
 * programs have to be installed, since without them the text and the picture stay empty and the
 * checks fail. Refused prints are recognised by their recorded messages and by the callback not
 * running.
 */
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "core/testing/TestSupport.h"
#include "crm/tests/CrmFixture.h"
#include "crm/ui/TcrmAuswertungenDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace domv {
namespace {

// Gives the text of the first shipped layout of this type, or an empty array if there is none.
QByteArray layout(const QString& typ)
{
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (s.entry.typ == typ)
            return s.text;
    return {};
}

// The final "-" sends the text to standard output, and "-layout" keeps a label and its value on
// one line, which checks such as "Objekt: [alle]" rely on. If the program does not start, the
// result is an empty string and the text checks fail.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class TcrmAuswertungenDlgTest : public test::CrmFixture {
protected:
    void SetUp() override
    {
        CrmFixture::SetUp();
        crm->EnsureDefaults();
        // Houses 1 and 3 get a case each and house 2 gets none, so the effort print also has a
        // house with nothing to count.
        haus(1, 0, 1, QStringLiteral("Lindenhof"));
        haus(2, 0, 1, QStringLiteral("Leerbau"));
        haus(3, 0, 1, QStringLiteral("Eckhaus"));
        einheit(1, 1, QStringLiteral("EG"));
        einheit(1, 2, QStringLiteral("OG"));
        einheit(3, 1, QStringLiteral("EG"));
        // An update does not create the row: category 5 has to exist by now, or "Schaden" would be
        // missing from the printed list.
        db().execute(QStringLiteral("update KATEGORIE_CRM set BEZEICHNUNG = 'Schaden' where ID = 5"));
        const int fall = vorgang(1, QStringLiteral("Heizung"), QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
        vorgang(3, QStringLiteral("Dach"), QDateTime(QDate(2025, 3, 11), QTime(9, 0)));
        // The appointment belongs to the case "Heizung" and begins and ends at the same moment, as
        // :T is bound once and used twice. No staff member is entered here.
        db().execute(QStringLiteral("insert into TERMINE_CRM (NR, ONR, VORGANG_ID, STATUS, BETREFF, BEGINNT_AM, ENDET_AM, KATEGORIE_ID) "
                                    "values (2001, 1, :V, 0, 'Begehung', :T, :T, 5)"),
                     {{QStringLiteral("T"), QDateTime(QDate(2025, 3, 20), QTime(8, 0))}, {QStringLiteral("V"), fall}});
        db().commitRetaining();
        listen();
    }
};

TEST_F(TcrmAuswertungenDlgTest, ListPrintsTheHeaderTextsOfTheChoice)
{
    TcrmAuswertungenDlg d(db());
    QStringList zeiten;
    for (int i = 0; i < d.zeitWahl()->count(); ++i)
        zeiten << d.zeitWahl()->itemText(i);
    // The tests choose the whole period by its index 7, so a new entry before it breaks them here
    // first.
    EXPECT_EQ(zeiten.size(), 8);
    EXPECT_FALSE(zeiten.contains(QStringLiteral("Eingegebenes Datum")));
    EXPECT_EQ(zeiten.value(7), QStringLiteral("Gesamter Zeitraum"));
    d.show();
    d.zeitWahl()->setCurrentIndex(7);
    EXPECT_TRUE(d.zeitraum().gesamt());
    EXPECT_TRUE(d.grab().save(QDir(test::outputDir()).filePath(QStringLiteral("crm_auswertungen_liste.png"))));

    QString typ, text;
    int aufrufe = 0;
    // Stands in for the print. typ and text are overwritten by each run, so the checks after a
    // click read the newest PDF.
    d.berichtAusfuehren = [&](const QString& t, const report::ReportBinder& b) {
        ++aufrufe;
        typ = t;
        const report::ReportDocument doc = report::prepareReport(layout(t), b, report::Berichtstexte, {});
        const QString pdf = QDir(test::outputDir()).filePath(QStringLiteral("crm_liste_aktivitaeten.pdf"));
        EXPECT_TRUE(doc.writePdf(pdf));
        text = pdfText(pdf);
        return int(mrCancel);
    };
    test::MessageRecorder m;
    // Two refused prints: first no category, then all categories but none of the four kinds of
    // activity. Each click ends with its own message, and the callback is not reached.
    d.alleKategorien(false);
    d.dxBarLargeButtonDruckenClick();
    d.alleKategorien(true);
    for (int n = 0; n < 4; ++n)
        d.art(n)->setChecked(false);
    d.dxBarLargeButtonDruckenClick();
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("Bitte mindestens eine Kategorie anklicken."),
                                      QStringLiteral("Bitte mindestens eine Aktivität anklicken.")}));
    EXPECT_EQ(aufrufe, 0);

    d.art(1)->setChecked(true); // "Termine" alone
    d.alleMitarbeiter()->setChecked(true);
    d.dxBarLargeButtonDruckenClick();
    EXPECT_EQ(typ, QStringLiteral("TCRMListeAktivitaeten"));
    for (const char* t : {"Liste Aktivitäten", "Objekt: [alle]", "Zeitraum: Gesamter Zeitraum", "Aktivitäten: Termine", "Status: Alle",
                          "Mitarbeiter: Alle", "Begehung", "Schaden", "Anzahl Aktivitäten: 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    // The appointment counts, but the case it hangs on is another kind of activity and must not
    // appear, although both belong to the same house.
    EXPECT_FALSE(text.contains(QStringLiteral("Heizung")));

    // The chosen staff member and "Unerledigt"; a typed date restricts the period.
    d.alleMitarbeiter()->setChecked(false);
    d.findChild<QRadioButton*>(QStringLiteral("cxRadioButtonMitarbeiter"))->setChecked(true);
    d.status(0)->setChecked(true);
    d.von()->setFocus();
    // Setting the date by code is not enough here; the key press makes it a typed one. 01.03. plus
    // one day gives the 02.03.2025 expected in the printed header.
    d.von()->setDate(QDate(2025, 3, 1));
    QTest::keyClick(d.von(), Qt::Key_Up); // as typed: the day goes up by one
    // Index -1 means that no entry of the list applies any more, because the typed date has
    // replaced "Gesamter Zeitraum".
    EXPECT_EQ(d.zeitWahl()->currentIndex(), -1);
    EXPECT_FALSE(d.zeitraum().gesamt());
    d.bis()->setDate(QDate(2025, 3, 31));
    d.dxBarLargeButtonDruckenClick();
    // The entries of the combo box and MitarbeiterIDs run in parallel, so an index in one finds
    // the ID in the other. Without a choice by the test it stands on the signed-in user.
    EXPECT_EQ(crmVars().MitarbeiterIDs.value(d.mitarbeiter()->currentIndex()).toInt(), ich);
    for (const QString& t : {QStringLiteral("Zeitraum von 02.03.2025 bis 31.03.2025"), QStringLiteral("Status: Unerledigt"),
                             QStringLiteral("Mitarbeiter: ") + d.mitarbeiter()->currentText(), QStringLiteral("Anzahl Aktivitäten: 0")})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    // The choices must be kept by this point, before the second dialog is built, even though the
    // first one is rejected and not accepted.
    d.reject();

    // The choices come back in the next dialog.
    TcrmAuswertungenDlg wieder(db());
    wieder.show();
    EXPECT_FALSE(wieder.art(0)->isChecked());
    EXPECT_TRUE(wieder.art(1)->isChecked());
    EXPECT_TRUE(wieder.status(0)->isChecked());
    EXPECT_FALSE(wieder.alleMitarbeiter()->isChecked());
}

TEST_F(TcrmAuswertungenDlgTest, EffortPrintShowsTheChart)
{
    TcrmAuswertungenDlg d(db());
    d.show();
    // The same print button serves both pages; the page in front decides which checks and which
    // report apply.
    d.seiten()->setCurrentIndex(1);
    d.zeitWahl()->setCurrentIndex(7);
    test::MessageRecorder m;
    d.dxBarLargeButtonDruckenClick();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Bitte wählen Sie mindestens 1 Objekt (zum Vergleichen mehrere Objekte) aus.")});

    // ">>" then "<" of the first: the left list stays sorted, the right keeps its order.
    d.rechts(true);
    EXPECT_EQ(d.nichtAusgewaehlt()->count(), 0);
    ASSERT_EQ(d.ausgewaehlt()->count(), 3);
    d.ausgewaehlt()->item(0)->setSelected(true);
    d.links(false);
    EXPECT_EQ(d.nichtAusgewaehlt()->count(), 1);
    EXPECT_TRUE(d.nichtAusgewaehlt()->item(0)->text().startsWith(QStringLiteral("001")));
    // The entry that moves up into the freed place is selected, so a further "<" would take the
    // next house.
    EXPECT_TRUE(d.ausgewaehlt()->item(0)->isSelected());
    d.nichtAusgewaehlt()->item(0)->setSelected(true);
    d.rechts(false);
    ASSERT_EQ(d.ausgewaehlt()->count(), 3);
    // Traced: the right list is 001, 002, 003; taking out the first leaves 002, 003; bringing it
    // back appends it, giving 002, 003, 001.
    EXPECT_TRUE(d.ausgewaehlt()->item(2)->text().startsWith(QStringLiteral("001")));
    EXPECT_TRUE(d.grab().save(QDir(test::outputDir()).filePath(QStringLiteral("crm_auswertungen_aufwand.png"))));

    QString typ, text;
    QImage seite;
    d.berichtAusfuehren = [&](const QString& t, const report::ReportBinder& b) {
        typ = t;
        // The data set is open just for the time of the callback, with one row for each chosen
        // house. The report therefore has to be prepared in here; after the click the set is
        // closed again.
        EXPECT_TRUE(crm->dxMemDataAufwand.isOpen());
        EXPECT_EQ(crm->dxMemDataAufwand.rowCount(), 3);
        const report::ReportDocument doc = report::prepareReport(layout(t), b, report::Berichtstexte, {});
        const QString pdf = QDir(test::outputDir()).filePath(QStringLiteral("crm_aufwand.pdf"));
        EXPECT_TRUE(doc.writePdf(pdf));
        text = pdfText(pdf);
        const QString png = QDir(test::outputDir()).filePath(QStringLiteral("crm_aufwand"));
        QProcess p;
        // With "-singlefile" pdftoppm adds ".png" to the given name and no page number, so the
        // picture can be loaded under a known name.
        p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                             QStringLiteral("-singlefile"), pdf, png});
        p.waitForFinished(30000);
        seite.load(png + QStringLiteral(".png"));
        return int(mrCancel);
    };
    d.dxBarLargeButtonDruckenClick();
    EXPECT_EQ(typ, QStringLiteral("TCRMListeAufwand"));
    EXPECT_FALSE(crm->dxMemDataAufwand.isOpen());
    for (const char* t : {"Aufwand / Rentabilität Objekte", "Zeitraum: Gesamter Zeitraum", "Lindenhof", "Leerbau", "1,000", "0,000"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    // Stops before the pixel loop if no picture was made, for instance because pdftoppm did not
    // run.
    ASSERT_FALSE(seite.isNull());
    // The chart's dark "Aufgaben" colour is not used, so look for the case colour and the light ones.
    int farbig = 0;
    for (int y = 0; y < seite.height(); ++y)
        for (int x = 0; x < seite.width(); ++x) {
            const QColor c(seite.pixel(x, y));
            // Accepts up to 11 steps either way per channel, so red 90 to 112, green 115 to 137
            // and blue 218 to 240. Small shifts from drawing and scaling still count.
            if (std::abs(c.red() - 101) < 12 && std::abs(c.green() - 126) < 12 && std::abs(c.blue() - 229) < 12)
                ++farbig;
        }
    // More than 50 pixels means a filled area of the chart and not a few stray dots.
    EXPECT_GT(farbig, 50);
}

}
}
