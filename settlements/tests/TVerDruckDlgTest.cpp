// The meeting's printouts: agenda, attendance list and ballot paper with their
// options, checked in the printed text.
#include "settlements/tests/Versammlungshaus.h"
#include "settlements/ui/TVerDruckDlg.h"

#include "accounting/tests/Bildschirmfoto.h"
#include "core/report/Report.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"

#include <QCheckBox>
#include <QDir>
#include <QProcess>
#include <QPushButton>

namespace domv::test {
namespace {

class TVerDruckDlgTest : public VersammlungTest {
protected:
    void SetUp() override
    {
        VersammlungTest::SetUp();
        if (HasFatalFailure())
            return;
        // 1 "Begrüßung" not voted with its voted sub-item 1.1 "Protokoll"; 2 "Dach" voted,
        // described, with 2.1 "Angebote" not voted, described
        agenda(1, 1, 2, 1);
        auto setzen = [this](int h, int u, const char* titel, const char* abst, const char* text) {
            db().execute(QStringLiteral("update VERTHEMEN set KURZBEZ = :K, ABSTIMMUNG = :A, TEXT = :T where ID = :I"),
                         {{QStringLiteral("K"), QString::fromUtf8(titel)}, {QStringLiteral("A"), QString::fromLatin1(abst)},
                          {QStringLiteral("T"), text ? QVariant(QString::fromUtf8(text)) : QVariant()}, {QStringLiteral("I"), themaId(h, u)}});
        };
        setzen(1, 0, "Begrüßung", "N", nullptr);
        setzen(1, 1, "Protokoll", "J", nullptr);
        setzen(2, 0, "Dach", "J", "Sanierung nach Gutachten");
        setzen(2, 1, "Angebote", "N", "Drei Angebote liegen vor");
        teilnehmen(1, 1, {200100, 200300});
        AktuelleVersammlung& a = AktuelleVersammlung::instanz();
        a = {};
        a.onr = 1;
        a.vernr = 1;
        a.titelzeile = Versammlungen::titelzeile(Versammlungen::lesen(db(), 1, 1));
    }
    // Prints through the shipped layout of the type and returns the text of the PDF.
    QString drucken(TVerDruckDlg& d, const char* knopf)
    {
        QString text;
        d.berichtDrucken = [&](const QString& typ, const report::ReportBinder& binder) {
            QByteArray layout;
            for (const auto& l : report::ReportStore::shippedLayouts())
                if (l.entry.typ == typ)
                    layout = l.text;
            ASSERT_FALSE(layout.isEmpty()) << typ.toStdString();
            const report::ReportDocument doc = report::prepareReport(layout, binder, report::Berichtstexte, {});
            QDir().mkpath(outputDir());
            const QString pdf = outputDir() + u'/' + typ + QStringLiteral(".pdf");
            ASSERT_TRUE(doc.writePdf(pdf));
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            p.waitForFinished();
            text = QString::fromUtf8(p.readAllStandardOutput());
        };
        control<QPushButton>(d, QString::fromLatin1(knopf))->click();
        return text;
    }
    static int anzahl(const QString& text, const QString& teil) { return int(text.count(teil)); }
};

TEST_F(TVerDruckDlgTest, TheAgendaFollowsItsOptions)
{
    TVerDruckDlg d(db());
    bild(d, QStringLiteral("TVerDruckDlg"));
    QString t = drucken(d, "btnTagOrd");
    EXPECT_EQ(AktuelleVersammlung::instanz().druckmodus, 1);
    EXPECT_TRUE(t.contains(QStringLiteral("Tagesordnung")));
    EXPECT_TRUE(t.contains(QStringLiteral("1. ordentliche, Gasthof Post"))) << t.toStdString();
    for (const char* s : {"Begrüßung", "Protokoll", "Dach", "Angebote"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(t.contains(QStringLiteral("Sanierung nach Gutachten"))) << "descriptions only when asked for";

    control<QCheckBox>(d, QStringLiteral("cbBeschreibung"))->setChecked(true);
    t = drucken(d, "btnTagOrd");
    EXPECT_TRUE(t.contains(QStringLiteral("Sanierung nach Gutachten")));
    EXPECT_TRUE(t.contains(QStringLiteral("Drei Angebote liegen vor")));

    // only voted items: the voted sub-item without its main item
    control<QCheckBox>(d, QStringLiteral("cbNurAbstimmung"))->setChecked(true);
    t = drucken(d, "btnTagOrd");
    EXPECT_FALSE(t.contains(QStringLiteral("Begrüßung")));
    EXPECT_TRUE(t.contains(QStringLiteral("Protokoll")));
    EXPECT_TRUE(t.contains(QStringLiteral("Sanierung nach Gutachten")));
    EXPECT_FALSE(t.contains(QStringLiteral("Angebote")));
}

TEST_F(TVerDruckDlgTest, TheBallotPaperHasBoxesOnlyBesideVotedItemsAndAllDescriptions)
{
    TVerDruckDlg d(db());
    const QString t = drucken(d, "btnStiZet");
    EXPECT_EQ(AktuelleVersammlung::instanz().druckmodus, 3);
    EXPECT_TRUE(t.contains(QStringLiteral("Stimmzettel")));
    EXPECT_TRUE(t.contains(QStringLiteral("Sanierung nach Gutachten"))) << "without the description option";
    EXPECT_TRUE(t.contains(QStringLiteral("Drei Angebote liegen vor")));
    auto zeile = [&t](const QString& teil) {
        for (const QString& z : t.split(u'\n'))
            if (z.contains(teil))
                return z.simplified();
        return QString();
    };
    EXPECT_EQ(zeile(QStringLiteral("Protokoll")), QStringLiteral("1.1 Protokoll Ja Nein Enth."));
    EXPECT_EQ(zeile(QStringLiteral("Dach")), QStringLiteral("2. Dach Ja Nein Enth."));
    EXPECT_EQ(zeile(QStringLiteral("Begrüßung")), QStringLiteral("1. Begrüßung"));
    EXPECT_EQ(zeile(QStringLiteral("Angebote")).left(12), QStringLiteral("2.1 Angebote"));
    EXPECT_FALSE(zeile(QStringLiteral("2.1 Angebote")).contains(QStringLiteral("Ja")));
}

TEST_F(TVerDruckDlgTest, TheAttendanceListNamesTheParticipants)
{
    TVerDruckDlg d(db());
    const QString t = drucken(d, "btnAnwLis");
    EXPECT_TRUE(t.contains(QStringLiteral("Anwesenheitsliste")));
    EXPECT_LT(t.indexOf(QStringLiteral("Berg")), t.indexOf(QStringLiteral("Lenz")));
    // the shares of the chosen accounts: Berg's unit 1, Lenz's unit 3
    EXPECT_TRUE(t.contains(QStringLiteral("200"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("250"))) << t.toStdString();
    EXPECT_EQ(anzahl(t, QStringLiteral("Eva")), 2);
}

}
}
