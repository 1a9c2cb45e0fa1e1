#include "accounting/Buchungswerte.h"
#include "accounting/ui/TBuchenDlg.h"
#include "core/IniFile.h"
#include "core/report/Report.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "masterdata/tests/StammdatenFixture.h"
#include "receivables/tests/Bankfenster.h"
#include "receivables/Umsatzzeilen.h"
#include "receivables/tests/OnlineBankingFixture.h"
#include "receivables/ui/TOnlBONRKNRZuDlg.h"
#include "receivables/ui/TOnlineBDlg.h"
#include "accounting/tests/BerichtPdf.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "masterdata/tests/StammdatenFenster.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTableView>

namespace domv::test {

namespace {

// The booking page of the window on bank 13 (book balance 1,000.00) with three
// unbooked lines and one collective direct debit booked earlier in the visit.
class Zeilenaktionen : public OnlineBankingTest {
protected:
    std::unique_ptr<TOnlineBDlg> dlg;
    QString gedruckt;
    report::ReportBinder binder;

    void SetUp() override
    {
        OnlineBankingTest::SetUp();
        ob.reset();
        Vars->AktVerwNr = 1;
        Vars->BasisPfad = userDir.path() + u'/';
        IniFile ini(TVars::DomvIniFileName());
        ini.writeString(QStringLiteral("ONLBANKING"), QStringLiteral("Verzeichnis"), ordner.path());
        ini.writeString(QStringLiteral("ONLBANKING"), QStringLiteral("EXT"), QStringLiteral(".sta"));
        konto(2, 100100, QStringLiteral("Maier, Eva"), 10);
        zeile(1, 1, 650.0, "H", "Miete Mai Maier", "N");
        zeile(2, 8888, 80.25, "S", "Stadtwerke Abschlag", "N");
        zeile(3, 1, 12.0, "H", "Nebenkosten", "N");
        zeile(4, 2, 1300.0, "H", "SLEV Mai", "J");
        db().execute(QStringLiteral("update BAUSZUG940 set GKTOAKT = 13, GVC = 171, BNR = 900 where NR = 4"));
        db().commitRetaining();
        dlg = std::make_unique<TOnlineBDlg>(db(), *DM_2);
        dlg->berichtDrucken = [this](const QString& typ, const report::ReportBinder& b) {
            gedruckt = typ;
            binder = b;
        };
        dlg->show();
        QApplication::processEvents();
        c<QPushButton>("WButton")->click();
        ASSERT_EQ(dlg->seite(), 1);
        dlg->resize(1100, 700);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        test::bankfensterSchliessen(dlg);
        OnlineBankingTest::TearDown();
    }
    void zeile(int nr, int status, double betrag, const char* sh, const char* zweck, const char* gebucht)
    {
        db().execute(QStringLiteral("insert into BAUSZUG940 (NR, STATUS, DATUM, BETRAG, SH, GEBUCHT, BKONTOC, VZWECK1, UMSINFO, "
                                    "NAMEKUNDE) values (:NR, :S, :D, :B, :SH, :G, 13, :Z, 'GUTSCHRIFT', 'Maier')"),
                     {{QStringLiteral("NR"), nr}, {QStringLiteral("S"), status}, {QStringLiteral("D"), QDate(2024, 5, nr)},
                      {QStringLiteral("B"), betrag}, {QStringLiteral("SH"), QLatin1String(sh)},
                      {QStringLiteral("G"), QLatin1String(gebucht)}, {QStringLiteral("Z"), QLatin1String(zweck)}});
    }
    template <class T>
    T* c(const char* name) { return control<T>(*dlg, QString::fromLatin1(name)); }
    Dataset& oben() { return DM_2->MT940IBDataSet; }
    Dataset& unten() { return DM_2->OnlAktBuchIBDataSet; }
    QString kstand() { return c<QLabel>("KStandDomvLabel")->text(); }
    int status(int nr) { return value(QStringLiteral("select STATUS from BAUSZUG940 where NR = :N"), {{QStringLiteral("N"), nr}}).toInt(); }
};

TEST_F(Zeilenaktionen, SetAsideAndBackMovesTheLineAndTheBalanceAndCollectivesAreNotChanged)
{
    EXPECT_EQ(c<QLabel>("AnzUmsLabel")->text(), QStringLiteral("3 Umsätze"));
    EXPECT_EQ(kstand(), QStringLiteral("1.000,00 €"));
    ASSERT_TRUE(oben().locate(QStringLiteral("NR"), 2));
    c<QPushButton>("SpaeterBitBtn")->click();
    EXPECT_EQ(status(2), 18888);
    EXPECT_EQ(oben().recordCount(), 2);
    EXPECT_EQ(unten().recordCount(), 2);
    EXPECT_EQ(c<QLabel>("AnzUmsLabel")->text(), QStringLiteral("2 Umsätze"));
    EXPECT_EQ(kstand(), QStringLiteral("919,75 €"));
    EXPECT_EQ(oben().value(QStringLiteral("NR")).toInt(), 3); // on to the next line
    QApplication::processEvents();
    bild(*dlg, QStringLiteral("TOnlineBDlg_Zurueckgestellt"));

    // a double click on the collective direct debit refuses the change
    auto* grid = c<QTableView>("cxGrid2DBTableView1");
    ASSERT_TRUE(unten().locate(QStringLiteral("NR"), 4));
    emit grid->doubleClicked(grid->model()->index(unten().currentRow(), 1));
    EXPECT_EQ(messages.texts().value(0), Umsatzzeilen::kMsgSammelLastschrift);

    // "Buchung ändern" on the set-aside line: No keeps it, Yes brings it back
    ASSERT_TRUE(unten().locate(QStringLiteral("NR"), 2));
    messages.answers = {mrNo};
    c<QPushButton>("BuchEdBitBtn")->click();
    EXPECT_EQ(status(2), 18888);
    ASSERT_TRUE(unten().locate(QStringLiteral("NR"), 2));
    messages.answers = {mrYes};
    c<QPushButton>("BuchEdBitBtn")->click();
    EXPECT_EQ(status(2), 8888);
    EXPECT_EQ(oben().recordCount(), 3);
    EXPECT_EQ(unten().recordCount(), 1);
    EXPECT_EQ(c<QLabel>("AnzUmsLabel")->text(), QStringLiteral("3 Umsätze"));
    EXPECT_EQ(kstand(), QStringLiteral("1.000,00 €"));
}

TEST_F(Zeilenaktionen, ChangingThePostingOfAHandledLineTakesTheSavedTextAndVoucher)
{
    konto(2, 5000, QStringLiteral("Strom"), 1);
    const int bnr = buchung(2, 5000, 2, 1813, 80.25, QDate(2024, 5, 2), QStringLiteral("Stadtwerke Abschlag"));
    db().execute(QStringLiteral("update BUCHUNG set ARTSOLL = 1, ARTHABEN = 20, BANKNRHABEN = 13 where BNR = :B"),
                 {{QStringLiteral("B"), bnr}});
    db().execute(QStringLiteral("update BAUSZUG940 set GEBUCHT = 'J', GKTOAKT = 13, ONR = 2, KNR = 5000, KNRSTR = '5000', "
                                "BNR = :B, GVC = 5, BELNR = 3 where NR = 2"),
                 {{QStringLiteral("B"), bnr}});
    db().commitRetaining();
    unten().refresh();
    ASSERT_TRUE(unten().locate(QStringLiteral("NR"), 2));

    BuchenDlg = new TBuchenDlg(*dm, *dm2);
    struct Weg {
        ~Weg()
        {
            delete BuchenDlg;
            BuchenDlg = nullptr;
        }
    } weg;
    const int ansicht = BuchenDlg->ansicht();
    bool gesehen = false;
    beiDialog<TBuchenDlg>([&](TBuchenDlg& d) {
        gesehen = true;
        EXPECT_TRUE(d.Z.Aenderungsmodus);
        control<QComboBox>(d, QStringLiteral("BTextCBox"))->setEditText(QStringLiteral("Abschlag Juni"));
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    c<QPushButton>("BuchEdBitBtn")->click();
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(value(QStringLiteral("select TEXT from BAUSZUG940 where NR = 2")).toString(), QStringLiteral("Abschlag Juni"));
    EXPECT_EQ(value(QStringLiteral("select BNR from BAUSZUG940 where NR = 2")).toInt(), bnr);
    EXPECT_EQ(value(QStringLiteral("select BELNR from BAUSZUG940 where NR = 2")).toInt(), buchungswerte().LfdBelegNr);
    EXPECT_EQ(value(QStringLiteral("select KNRSTR from BAUSZUG940 where NR = 2")).toString(), QStringLiteral("5000"));
    EXPECT_EQ(unten().value(QStringLiteral("TEXT")).toString(), QStringLiteral("Abschlag Juni"));
    // back in the layout for new postings
    EXPECT_FALSE(BuchenDlg->Z.Aenderungsmodus);
    EXPECT_EQ(BuchenDlg->ansicht(), ansicht);
    EXPECT_EQ(control<QPushButton>(*BuchenDlg, QStringLiteral("OKBtn"))->text(), QStringLiteral("&Buchen"));
}

TEST_F(Zeilenaktionen, DeleteAsksAndRemovesTheCurrentUnbookedLine)
{
    EXPECT_EQ(c<QPushButton>("DelUmsatzSButton")->toolTip(), QStringLiteral("Umsatz aus Liste oben löschen"));
    ASSERT_TRUE(oben().locate(QStringLiteral("NR"), 2));
    messages.answers = {mrNo};
    c<QPushButton>("DelUmsatzSButton")->click();
    EXPECT_EQ(messages.texts().value(0),
              QStringLiteral("Wollen Sie den noch nicht gebuchten Umsatz\r\r80,25 €\r\rStadtwerke Abschlag\r\rwirklich löschen?"));
    EXPECT_EQ(zeilen(), 4);
    messages.answers = {mrYes};
    c<QPushButton>("DelUmsatzSButton")->click();
    EXPECT_EQ(zeilen(QStringLiteral("NR = 2")), 0);
    EXPECT_EQ(zeilen(), 3);
    EXPECT_EQ(c<QLabel>("AnzUmsLabel")->text(), QStringLiteral("2 Umsätze"));
}

TEST_F(Zeilenaktionen, PrintOfTheHandledLinesOnTheShippedLayoutWithTheSignedSum)
{
    // nothing handled yet
    db().execute(QStringLiteral("update BAUSZUG940 set GKTOAKT = null where NR = 4"));
    db().commitRetaining();
    unten().refresh();
    c<QPushButton>("PrintBtn")->click();
    EXPECT_EQ(messages.texts().value(0), QStringLiteral("Noch keine Umsätze gebucht. Ausdruck kann nicht gestartet werden"));
    EXPECT_TRUE(gedruckt.isEmpty());

    db().execute(QStringLiteral("update BAUSZUG940 set GKTOAKT = 13 where NR = 4"));
    db().commitRetaining();
    ASSERT_TRUE(oben().locate(QStringLiteral("NR"), 2));
    c<QPushButton>("SpaeterBitBtn")->click();
    c<QPushButton>("PrintBtn")->click();
    ASSERT_EQ(gedruckt, QStringLiteral("TOnlBDlg"));

    const QByteArray layout = test::mitgelieferteVorlage(gedruckt);
    ASSERT_FALSE(layout.isEmpty());
    report::Report r(report::ReportLayout::fromJson(layout));
    binder(r);
    EXPECT_EQ(r.layout().element(QStringLiteral("Summe"))->text, QStringLiteral("1.219,75 €"));
    EXPECT_EQ(r.layout().element(QStringLiteral("KSTAND"))->text, QStringLiteral("919,75 €"));

    const report::ReportDocument doc = report::prepareReport(layout, binder, report::Berichtstexte, report::ReportEnvironment());
    ASSERT_EQ(doc.pageCount(), 1);
    QStringList texte;
    for (const auto& item : doc.pages[0].items)
        texte << item.text;
    EXPECT_TRUE(texte.contains(QStringLiteral("1.219,75 €"))) << texte.join(u'|').toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("SLEV Mai")) || texte.contains(QStringLiteral("Stadtwerke Abschlag")))
        << texte.join(u'|').toStdString();
    // the preview page as a picture
    const double dpi = 100;
    QImage bildSeite(int(doc.pageSizeMm.width() / 25.4 * dpi), int(doc.pageSizeMm.height() / 25.4 * dpi), QImage::Format_RGB32);
    bildSeite.setDotsPerMeterX(int(dpi / 0.0254));
    bildSeite.setDotsPerMeterY(int(dpi / 0.0254));
    bildSeite.fill(Qt::white);
    {
        QPainter p(&bildSeite);
        doc.paintPage(p, 0);
    }
    QDir().mkpath(outputDir());
    EXPECT_TRUE(bildSeite.save(outputDir() + QStringLiteral("/TOnlineBDlg_Druck.png")));
}

TEST_F(Zeilenaktionen, LearningFromTheBookingDialogNeedsBothAccountsAndTakesTheCounterAccount)
{
    TBuchenDlg buchen(*dm, *dm2);
    buchen.Z.OnlineUmsatzNr = 1;
    buchen.Z.AktHausNr = 2;
    buchen.Z.KontoSoll = 1813;
    buchen.Z.KontoHaben = BuchenZustand::kKeinKonto;
    control<QPushButton>(buchen, QStringLiteral("LernNeuBitBtn"))->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Bitte ordnen Sie diesem Umsatz zuerst eine Kontonummer zu.")});
    EXPECT_EQ(value(QStringLiteral("select KNR from BAUSZUG940 where NR = 1")), QVariant());

    struct Fall {
        int ansicht, soll, klasseSoll, haben, klasseHaben, erwartet;
    };
    // "Doppelte Buchführung": the credit side unless it is the bank; "Bank buchen": the side that is not the bank
    for (const Fall& f : {Fall{1, 1813, 20, 100100, 10, 100100}, Fall{1, 4000, 1, 1813, 20, 4000},
                          Fall{0, 1813, 20, 100100, 10, 100100}, Fall{0, 4000, 1, 1813, 20, 4000}}) {
        SCOPED_TRACE(f.erwartet);
        buchen.Z.Ansicht = f.ansicht;
        buchen.Z.KontoSoll = f.soll;
        buchen.Z.KlasseSoll = f.klasseSoll;
        buchen.Z.KontoHaben = f.haben;
        buchen.Z.KlasseHaben = f.klasseHaben;
        buchen.Z.OnlineLernen = false;
        int seite = -1;
        beiDialog<TOnlBONRKNRZuDlg>([&](TOnlBONRKNRZuDlg& d) {
            seite = d.seite();
            control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
        });
        control<QPushButton>(buchen, QStringLiteral("LernNeuBitBtn"))->click();
        EXPECT_EQ(seite, int(TOnlBONRKNRZuDlg::Lernprog));
        EXPECT_TRUE(buchen.Z.OnlineLernen); // not learned
        EXPECT_EQ(value(QStringLiteral("select ONR from BAUSZUG940 where NR = 1")).toInt(), 2);
        EXPECT_EQ(value(QStringLiteral("select KNR from BAUSZUG940 where NR = 1")).toInt(), f.erwartet);
        EXPECT_EQ(value(QStringLiteral("select KNRSTR from BAUSZUG940 where NR = 1")).toString(), TVars::KNRToStr(f.erwartet));
    }
    EXPECT_EQ(oben().value(QStringLiteral("KNR")).toInt(), 4000); // the upper list follows

    // without a line handed over the current line of the upper list is learned on
    buchen.Z.OnlineUmsatzNr = -1;
    ASSERT_TRUE(oben().locate(QStringLiteral("NR"), 3));
    beiDialog<TOnlBONRKNRZuDlg>([&](TOnlBONRKNRZuDlg& d) { control<QPushButton>(d, QStringLiteral("CancelBtn"))->click(); });
    control<QPushButton>(buchen, QStringLiteral("LernNeuBitBtn"))->click();
    EXPECT_EQ(value(QStringLiteral("select KNR from BAUSZUG940 where NR = 3")).toInt(), 4000);
}

}

}
