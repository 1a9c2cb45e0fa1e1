// The reserve settlement window as a manager uses it: from the settlements page's
// step "Rücklagen-Abrechnung" on house 5 (period 2013, two positions).
#include "accounting/tests/BerichtPdf.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "accounting/ui/Begleitdialoge.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/WindowRegistry.h"
#include "masterdata/ui/TFreiEinDlg.h"
#include "core/report/ReportStore.h"
#include "reserves/Ruecklagendruck.h"
#include "reserves/Ruecklagenpositionen.h"
#include "reserves/Zinsbuchungen.h"
#include "reserves/tests/ReservesFixture.h"
#include "reserves/ui/ReservesRegistration.h"
#include "reserves/ui/TBuchRLZinsenDlg.h"
#include "reserves/ui/TRueckBKtoDlg.h"
#include "reserves/ui/TRueckKtoEdDlg.h"
#include "reserves/ui/TRueckLDlg.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QProcess>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

namespace domv::test {
namespace {

class TRueckLDlgTest : public ReservesTest {
protected:
    int pos2 = 0;

    void SetUp() override
    {
        ReservesTest::SetUp();
        IniFile(TVars::DomvIniFileName()).eraseSection(QStringLiteral("Ruecklagen 5"));
        db().execute(QStringLiteral("update OBJEKTE set BKVON = '2013-01-01', BKBIS = '2013-12-31' where ONR = 5"));
        db().execute(QStringLiteral("update RUECKPOS set POS4CHECK = 'N' where NR = :N"), {{QStringLiteral("N"), pos1}});
        bestandskonto(pos1, 501, QStringLiteral("Festgeld"));
        buchung(kHaus, 30000, kHaus, 840, 1000, QDate(2012, 6, 30), QStringLiteral("Zuführung 2012"));
        buchung(kHaus, 30000, kHaus, 840, 4800, QDate(2013, 3, 31), QStringLiteral("Zuführung 2013"));
        Ruecklagenpositionen positionen(db());
        pos2 = positionen.anlegen(kHaus, 60120);
        db().execute(QStringLiteral("update RUECKPOS set NAME = 'Rücklage Dach', KZUF = 30010, KENTN = 30110, KNRP = 841 where NR = :N"),
                     {{QStringLiteral("N"), pos2}});
        buchung(kHaus, 30010, kHaus, 841, 600, QDate(2013, 2, 28), QStringLiteral("Zuführung Dach"));
        db().commitRetaining();
    }
    void TearDown() override
    {
        for (const char* c : {"Rcklagenkonten1Click", "BestandskontenfrRcklagen1Click", "Rcklagen1Click", "TRueckLDlg"})
            CommandRegistry::instance().remove(QLatin1String(c));
        WindowRegistry::instance().remove(QStringLiteral("TRueckBKtoDlg"));
        Begleitdialoge::instance().remove(QStringLiteral("TRueckBKtoDlg"));
        IniFile(TVars::DomvIniFileName()).eraseSection(QStringLiteral("Ruecklagen 5"));
        ReservesTest::TearDown();
    }
    void eigentuemer(int knr, int enr, const QString& name, double anteil, const QVariant& beginn = {}, const QVariant& ende = {})
    {
        db().execute(QStringLiteral("update or insert into WOHNUNG (ONR, ENR, EBEZ) values (5, :E, :B) matching (ONR, ENR)"),
                     {{QStringLiteral("E"), enr}, {QStringLiteral("B"), QStringLiteral("Wohnung %1").arg(enr)}});
        db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBEW, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                    "values (5, :K, :S, :N, 70, 'N', 0, 0, 0) matching (ONR, KNR)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("S"), TVars::KNRToStr(knr)}, {QStringLiteral("N"), name}});
        db().execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, ENR, EZBEGINN, EZENDE) values (5, :K, :E, :B, :EN) "
                                    "matching (ONR, KNR)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("E"), enr}, {QStringLiteral("B"), beginn}, {QStringLiteral("EN"), ende}});
        db().execute(QStringLiteral("update ANTEILE set S50 = :A where ONR = 5 and KNR = :K"), {{QStringLiteral("A"), anteil}, {QStringLiteral("K"), knr}});
    }
    // Prepares the shipped layout of the type with the window's data into a PDF and returns its text.
    static QString pdfText(const QString& typ, const report::ReportBinder& b)
    {
        const QByteArray layout = test::mitgelieferteVorlage(typ);
        EXPECT_FALSE(layout.isEmpty()) << typ.toStdString();
        report::ReportEnvironment env;
        env.Geldsymbol = QStringLiteral("€");
        const report::ReportDocument doc = report::prepareReport(layout, b, report::Berichtstexte, env);
        const QString pdf = QDir(outputDir()).filePath(typ + QStringLiteral(".pdf"));
        EXPECT_TRUE(doc.writePdf(pdf));
        // The first page as the preview shows it.
        const double dpi = 100.0;
        QImage seite(QSize(int(doc.pageSizeMm.width() / 25.4 * dpi), int(doc.pageSizeMm.height() / 25.4 * dpi)), QImage::Format_RGB32);
        seite.setDotsPerMeterX(int(dpi / 0.0254));
        seite.setDotsPerMeterY(int(dpi / 0.0254));
        seite.fill(Qt::white);
        {
            QPainter maler(&seite);
            if (doc.pageCount() > 0)
                doc.paintPage(maler, 0);
        }
        EXPECT_TRUE(seite.save(QDir(outputDir()).filePath(typ + QStringLiteral("_Seite1.png"))));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static QString text(QWidget& w, const char* name) { return control<QLabel>(w, QString::fromLatin1(name))->text(); }
    double pos(const char* feld, int nr)
    {
        return value(QStringLiteral("select %1 from RUECKPOS where NR = :N").arg(QLatin1String(feld)), {{QStringLiteral("N"), nr}}).toDouble();
    }
};

TEST_F(TRueckLDlgTest, AManagerSettlesTheReservesOfTheYear)
{
    IniFile(TVars::DomvIniFileName()).writeString(QStringLiteral("Ruecklagen 5"), QStringLiteral("RLAbrDatum"), QStringLiteral("15.06.2012"));
    registerReserves(nullptr);
    bool gefahren = false;
    QString vorher, nachHaken, nachZinsen, zinsPosten, dachZuf;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<TRueckLDlg*>(QApplication::activeModalWidget());
        if (!dlg) {
            ADD_FAILURE() << "the reserve settlement is not shown";
            return;
        }
        gefahren = true;
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Rücklagen Haus 005 -> Lindenhof, Lindenstraße 1"));
        EXPECT_EQ(text(*dlg, "UeberschriftLabel"), QStringLiteral("Rücklagenabrechnung für den Abrechnungszeitraum 01.01.2013 bis 31.12.2013"));
        EXPECT_EQ(text(*dlg, "AmLabel"), QStringLiteral("am 01.01.2013"));
        EXPECT_EQ(text(*dlg, "KtoLabel"), QStringLiteral("Kto. 840"));
        EXPECT_EQ(text(*dlg, "ZufTextLabel"), QStringLiteral("lt. Kontoauszug (W-Datum) 30000 Zuführung Rücklagen"));
        EXPECT_EQ(text(*dlg, "InfoLabel"), QStringLiteral("aus früheren Abrechn., W-Datum < 01.01.2013, bereits im Anfangsstand enthalten"));
        EXPECT_EQ(control<QDateEdit>(*dlg, QStringLiteral("DatumEdit"))->date(), QDate(2013, 12, 31)) << "a date before the period";
        EXPECT_EQ(text(*dlg, "AnfstandLabel"), QStringLiteral("1.000,00 €"));
        EXPECT_EQ(text(*dlg, "ZufLabel"), QStringLiteral("4.800,00 €"));
        vorher = text(*dlg, "EndstandLabel");

        dlg->zeigen = [&](QDialog& d) {
            if (auto* frei = dynamic_cast<TFreiEinDlg*>(&d))
                return bedienen(*frei, [&] {
                    EXPECT_EQ(control<QLineEdit>(*frei, QStringLiteral("NameEdit"))->text(), QStringLiteral("Frei definierbar"));
                    control<QLineEdit>(*frei, QStringLiteral("NameEdit"))->setText(QStringLiteral("Bankgebühren"));
                    control<QPushButton>(*frei, QStringLiteral("OKBtn"))->click();
                });
            auto* liste = dynamic_cast<TRueckBKtoDlg*>(&d);
            if (!liste)
                return int(QDialog::Rejected);
            return bedienen(*liste, [&] {
                EXPECT_EQ(liste->windowTitle(), QStringLiteral("Rücklagen-Bestandskonten Haus 5 (Rücklagen)"));
                TRueckKtoEdDlg& ed = liste->editor();
                ed.zeigen = [&](QDialog& e) {
                    return bedienen(e, [&] {
                        TBuchRLZinsenDlg* z = ed.zinsDialog();
                        if (!z) {
                            ADD_FAILURE() << "the editor is not in interest mode";
                            return;
                        }
                        z->zeigen = [&](QDialog& b) {
                            return bedienen(b, [&] {
                                control<QComboBox>(b, QStringLiteral("TextCBox"))->setCurrentText(QStringLiteral("Zinsen 2013"));
                                auto* zins = control<QLineEdit>(b, QStringLiteral("Pos1Edit"));
                                zins->setText(QStringLiteral("80"));
                                emit zins->editingFinished();
                                auto* steuer = control<QLineEdit>(b, QStringLiteral("Pos2Edit"));
                                steuer->setText(QStringLiteral("-20"));
                                emit steuer->editingFinished();
                                control<QPushButton>(b, QStringLiteral("OKBtn"))->click();
                            });
                        };
                        control<QPushButton>(e, QStringLiteral("ZinsNeuBtn"))->click();
                        control<QPushButton>(e, QStringLiteral("CancelBtn"))->click();
                    });
                };
                control<QPushButton>(*liste, QStringLiteral("EditBitBtn"))->click();
                control<QPushButton>(*liste, QStringLiteral("OKBtn"))->click();
            });
        };

        // Item 4 ticked: nothing booked on it yet, the closing stock stays.
        control<QCheckBox>(*dlg, QStringLiteral("DBCheckBox4"))->click();
        nachHaken = text(*dlg, "EndstandLabel");
        // Item 5 renamed by a double click on its name.
        QLabel* name5 = control<QLabel>(*dlg, QStringLiteral("DBText5"));
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), name5->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(name5, &dbl);
        EXPECT_EQ(name5->text(), QStringLiteral("Bankgebühren"));

        // The other position and back.
        auto* box = control<QComboBox>(*dlg, QStringLiteral("RCBox"));
        ASSERT_EQ(box->count(), 2);
        box->setCurrentIndex(1);
        dachZuf = text(*dlg, "ZufLabel");
        EXPECT_EQ(text(*dlg, "KtoLabel"), QStringLiteral("Kto. 841"));
        box->setCurrentIndex(0);
        EXPECT_TRUE(control<QCheckBox>(*dlg, QStringLiteral("DBCheckBox4"))->isChecked()) << "the tick was stored with the change";

        // Interest and tax on the stock account: the figures follow at once.
        control<QPushButton>(*dlg, QStringLiteral("BearbeitenBitBtn"))->click();
        zinsPosten = text(*dlg, "PosBetrag1");
        nachZinsen = text(*dlg, "EndstandLabel");
        bild(*dlg, QStringLiteral("TRueckLDlg"));
        control<QPushButton>(*dlg, QStringLiteral("dxBarLargeButtonZurueck"))->click();
    });
    CommandCall call;
    call.onr = kHaus;
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("TRueckLDlg"), QStringLiteral("Rücklagen-Abrechnung"), call));
    ASSERT_TRUE(gefahren);
    EXPECT_EQ(call.ergebnis, int(QDialog::Accepted));
    EXPECT_EQ(vorher, QStringLiteral("5.800,00 €"));
    EXPECT_EQ(nachHaken, QStringLiteral("5.800,00 €"));
    EXPECT_EQ(dachZuf, QStringLiteral("600,00 €"));
    EXPECT_EQ(zinsPosten, QStringLiteral("80,00 €"));
    EXPECT_EQ(nachZinsen, QStringLiteral("5.860,00 €"));
    // Stored as shown.
    EXPECT_EQ(pos("POS1", pos1), 80.0);
    EXPECT_EQ(pos("POS2", pos1), -20.0);
    EXPECT_EQ(pos("ENDSTAND", pos1), 5860.0);
    EXPECT_EQ(pos("ZUF", pos2), 600.0);
    EXPECT_EQ(value(QStringLiteral("select POS4CHECK || POS5NAME from RUECKPOS where NR = :N"), {{QStringLiteral("N"), pos1}}).toString(),
              QStringLiteral("JBankgebühren"));
    EXPECT_EQ(value(QStringLiteral("select ENDSTAND from RUECKBKT where KNR = 501")).toDouble(), 60.0);
    EXPECT_EQ(Vars->DatumVon, QDate(2013, 1, 1));
    EXPECT_EQ(Vars->DatumBis, QDate(2013, 12, 31));
    EXPECT_EQ(IniFile(TVars::DomvIniFileName()).readString(QStringLiteral("Ruecklagen 5"), QStringLiteral("RLAbrDatum")),
              QStringLiteral("31.12.2013"));
}

TEST_F(TRueckLDlgTest, AHouseWithoutPositionsSaysSoAndTheClassicMenuOpensTheSameWindow)
{
    MessageRecorder messages;
    registerReserves(nullptr);
    db().execute(QStringLiteral("delete from RUECKPOS where ONR = 5"));
    db().commitRetaining();
    CommandCall call;
    call.onr = kHaus;
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("Rcklagen1Click"), QStringLiteral("&Rücklagen"), call));
    EXPECT_TRUE(messages.contains(QStringLiteral("Keine Rücklagenabrechnung möglich. Bitte legen Sie unter Register Verwaltung -> Gruppe Haus "
                                                 "-> Schalter Konten -> Rücklagekonten mindestens eine Rücklgenposition an.")));
    EXPECT_EQ(call.ergebnis, int(QDialog::Rejected));
    EXPECT_FALSE(IniFile(TVars::DomvIniFileName()).sectionExists(QStringLiteral("Ruecklagen 5"))) << "no settings written";
}

// Printing marks the owners and runs the reserve check first; its cancel prints nothing.
TEST_F(TRueckLDlgTest, PrintingRunsTheReserveCheckFirst)
{
    MessageRecorder messages;
    Land = 1;
    TRueckLDlg dlg(db());
    QList<RLDruckart> gedruckt;
    QList<IstVorauszahlungen::Pruefung> gezeigt;
    bool antwort = false;
    QString zufNachher;
    dlg.pruefung().pruefDialog = [&](const IstVorauszahlungen::Pruefung& p) {
        gezeigt << p;
        return antwort;
    };
    dlg.drucken = [&](RLDruckart a) { gedruckt << a; };
    dlg.zeigen = [&](QDialog& d) {
        return bedienen(d, [&] {
            // No owner paid reserves: the 4,800.00 booked are offered to be taken back.
            control<QPushButton>(d, QStringLiteral("PrintBitBtn"))->click();
            ASSERT_EQ(gezeigt.size(), 1);
            EXPECT_DOUBLE_EQ(gezeigt.first().differenz(), -4800);
            EXPECT_TRUE(gedruckt.isEmpty());
            antwort = true;
            control<QPushButton>(d, QStringLiteral("PrintBitBtn"))->click();
            EXPECT_EQ(gedruckt, QList<RLDruckart>{RLDruckart::Abrechnung});
            zufNachher = text(d, "ZufLabel");
            // The certificate runs no check.
            gezeigt.clear();
            control<QRadioButton>(d, QStringLiteral("RadioButton2"))->click();
            control<QPushButton>(d, QStringLiteral("PrintBitBtn"))->click();
            EXPECT_TRUE(gezeigt.isEmpty());
            EXPECT_EQ(gedruckt.last(), RLDruckart::Bescheinigung);
        });
    };
    dlg.Ausfuehren();
    EXPECT_EQ(zufNachher, QStringLiteral("0,00 €"));
    EXPECT_EQ(value(QStringLiteral("select BETRAG from BUCHUNG where TEXT = 'Restzuführung'")).toDouble(), -4800.0);
    EXPECT_EQ(pos("ZUF", pos1), 0.0);
    EXPECT_EQ(pos("ZUF_SOLL", pos1), 0.0);
}

// The certificate of an owner with 100 of 1,000 shares: interest 100.00 and tax
// -25.00 ticked give him 10,00 and -2,50, together 7,50.
TEST_F(TRueckLDlgTest, TheCertificatePrintsEachOwnersShareOfTheTickedItems)
{
    MessageRecorder messages;
    Land = 1;
    db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ) values (5, 1, 'EG links')"));
    db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBEW, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                "values (5, 200100, 'E.001.00', 'Meier, Anna', 70, 'N', 0, 0, 0) matching (ONR, KNR)"));
    db().execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, ENR) values (5, 200100, 1) matching (ONR, KNR)"));
    db().execute(QStringLiteral("update ANTEILE set S50 = 100 where ONR = 5 and KNR = 200100"));
    db().execute(QStringLiteral("update OBJEKTE set GA50 = 1000 where ONR = 5"));
    Zinsbuchungen zinsen(db());
    Zinsbuchung z;
    z.Datum = z.WDatum = QDate(2013, 12, 31);
    z.Text = QStringLiteral("Zinsen 2013");
    z.Posten = {100, -25, 0, 0, 0, 0};
    zinsen.speichern(kHaus, 501, 840, z);
    db().commitRetaining();

    TRueckLDlg dlg(db());
    QStringList typen;
    QString gedruckt;
    dlg.berichtDrucken = [&](const QString& typ, const report::ReportBinder& b) {
        typen << typ;
        gedruckt = pdfText(typ, b);
    };
    dlg.zeigen = [&](QDialog& d) {
        return bedienen(d, [&] {
            control<QRadioButton>(d, QStringLiteral("RadioButton2"))->click();
            for (int n = 1; n <= 3; ++n)
                control<QCheckBox>(d, QStringLiteral("DBCheckBox%1").arg(n))->click();
            control<QPushButton>(d, QStringLiteral("PrintBitBtn"))->click();
            EXPECT_TRUE(messages.contains(kMsgKeinPostenAngehakt));
            EXPECT_TRUE(typen.isEmpty()) << "nothing printed";
            control<QCheckBox>(d, QStringLiteral("DBCheckBox1"))->click();
            control<QCheckBox>(d, QStringLiteral("DBCheckBox2"))->click();
            control<QPushButton>(d, QStringLiteral("PrintBitBtn"))->click();
        });
    };
    dlg.Ausfuehren();
    EXPECT_EQ(typen, QStringList{QStringLiteral("TEinzRueckLBeschDlg")});
    EXPECT_EQ(report::Berichtstexte.BerichtExpr1, QStringLiteral("(RueckPosIBDataSet.POS1 + RueckPosIBDataSet.POS2)"));
    for (const char* t : {"Bescheinigung für die Einkommensteuerveranlagung", "Zeitraum 01.01.2013 bis 31.12.2013", "Eigentümerkonto 200100",
                          "10,00 €", "-2,50 €", "75,00 €", "7,50 €"})
        EXPECT_TRUE(gedruckt.contains(QString::fromUtf8(t))) << t << "\n" << gedruckt.toStdString();

    // The house's settlement in Germany prints the owners' paid and due reserves; outside Germany its own type.
    typen.clear();
    Land = 2;
    dlg.zeigen = [&](QDialog& d) {
        return bedienen(d, [&] {
            control<QRadioButton>(d, QStringLiteral("RadioButton1"))->click();
            control<QPushButton>(d, QStringLiteral("PrintBitBtn"))->click();
        });
    };
    dlg.Ausfuehren();
    EXPECT_EQ(typen, QStringList{QStringLiteral("TRueckLDlg")});
    for (const char* t : {"Rücklagenposition: Rücklagen", "Abrechnung per 31.12.2013", "Anteil am Endstand", "587,50"})
        EXPECT_TRUE(gedruckt.contains(QString::fromUtf8(t))) << t << "\n" << gedruckt.toStdString();
    EXPECT_FALSE(gedruckt.contains(QStringLiteral("Entnahmen"))) << "no withdrawals, no withdrawal lines";
    Land = 1;
}

// The postings of the position's liability account in the period, with their running
// balance, in the house's settlement (once, after the owners) and on every owner's single
// statement; a posting of the year before and one of the other position stay out.
TEST_F(TRueckLDlgTest, TheSettlementsListTheReservePostingsOfThePeriod)
{
    MessageRecorder messages;
    Land = 2;
    eigentuemer(200100, 1, QStringLiteral("Meier, Anna"), 100);
    eigentuemer(200200, 2, QStringLiteral("Cramer"), 300);
    db().execute(QStringLiteral("update OBJEKTE set GA50 = 400 where ONR = 5"));
    buchung(kHaus, 840, kHaus, 30100, 300, QDate(2013, 9, 30), QStringLiteral("Dachrinne"));
    db().commitRetaining();

    TRueckLDlg dlg(db());
    QMap<QString, report::ReportBinder> binder;
    dlg.berichtDrucken = [&](const QString& typ, const report::ReportBinder& b) { binder.insert(typ, b); };
    dlg.eigentuemerWaehlen = [](QVariantMap& f) {
        f.insert(QStringLiteral("Auswahl"), QStringList{QStringLiteral("5_200100"), QStringLiteral("5_200200")});
        return true;
    };
    dlg.zeigen = [&](QDialog& d) {
        return bedienen(d, [&] {
            control<QRadioButton>(d, QStringLiteral("RadioButton1"))->click();
            control<QPushButton>(d, QStringLiteral("PrintBitBtn"))->click();
            control<QRadioButton>(d, QStringLiteral("RadioButton3"))->click();
            control<QPushButton>(d, QStringLiteral("PrintBitBtn"))->click();
        });
    };
    dlg.Ausfuehren();
    ASSERT_TRUE(binder.contains(QStringLiteral("TRueckLDlg")));
    ASSERT_TRUE(binder.contains(QStringLiteral("TEinzRueckLDlg")));

    // The German layouts read the same data; their binders are the same but for the type.
    const struct {
        const char* typ;
        const char* daten;
        int listen; // how often the list is printed
    } faelle[] = {
        {"TRueckLDlg", "TRueckLDlg", 1},
        {"TRueckLBGHNEUDlg", "TRueckLDlg", 1},
        {"TEinzRueckLDlg", "TEinzRueckLDlg", 2},
        {"TEinzRueckLBGHNEUDlg", "TEinzRueckLDlg", 2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.typ);
        const QString text = pdfText(QString::fromLatin1(f.typ), binder.value(QString::fromLatin1(f.daten)));
        EXPECT_EQ(text.count(QStringLiteral("Buchungen des Rücklagenkontos im Abrechnungszeitraum")), f.listen) << text.toStdString();
        const QRegularExpression zufuehrung(QStringLiteral("31\\.03\\.2013 +Zuführung 2013 +30000 Zuführung Rücklagen +4\\.800,00 +4\\.800,00"));
        const QRegularExpression entnahme(QStringLiteral("30\\.09\\.2013 +Dachrinne +30100 Entnahme Rücklagen +300,00 +4\\.500,00"));
        EXPECT_EQ(int(text.count(zufuehrung)), f.listen) << text.toStdString();
        EXPECT_EQ(int(text.count(entnahme)), f.listen) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Zuführung 2012"))) << "the year before";
        EXPECT_FALSE(text.contains(QStringLiteral("Zuführung Dach"))) << "the other position's account";
        if (f.listen == 1) // after the owners' table
            EXPECT_LT(text.indexOf(QStringLiteral("200200")), text.indexOf(QStringLiteral("Buchungen des Rücklagenkontos")));
    }
}

// Single statements: the owner selection offers the owners of the period; in Germany the
// check runs over every owner taking part, the statements print only the chosen ones.
TEST_F(TRueckLDlgTest, SingleStatementsForChosenOwners)
{
    MessageRecorder messages;
    Land = 1;
    eigentuemer(200100, 1, QStringLiteral("Berg"), 100, QDate(2013, 7, 1));
    eigentuemer(200101, 1, QStringLiteral("Acker"), 100, QDate(2005, 1, 1), QDate(2013, 6, 30));
    eigentuemer(200200, 2, QStringLiteral("Cramer"), 300);
    eigentuemer(200300, 3, QStringLiteral("Dorn"), 100, QDate(2001, 1, 1), QDate(2012, 12, 31));
    db().execute(QStringLiteral("update OBJEKTE set GA50 = 500 where ONR = 5"));
    for (int knr : {200101, 200200}) {
        sollstellung(knr, 110, 1200);
        zahlung(knr, 110, knr == 200101 ? 1000 : 1200);
    }
    sollstellung(200100, 110, 2400);
    zahlung(200100, 110, 2400);
    db().commitRetaining();

    // The selection dialog itself ("TBEListeDlg") is tested with the lists.
    TRueckLDlg dlg(db());
    QList<IstVorauszahlungen::Pruefung> gezeigt;
    dlg.pruefung().pruefDialog = [&](const IstVorauszahlungen::Pruefung& p) {
        gezeigt << p;
        return false;
    };
    dlg.eigentuemerWaehlen = [](QVariantMap& f) {
        EXPECT_EQ(f.value(QStringLiteral("Art")).toInt(), 20);
        f.insert(QStringLiteral("Auswahl"), QStringList{QStringLiteral("5_200101"), QStringLiteral("5_200200")});
        return true;
    };
    QString gedruckt, typ;
    dlg.berichtDrucken = [&](const QString& t, const report::ReportBinder& b) {
        typ = t;
        gedruckt = pdfText(t, b);
    };
    dlg.zeigen = [&](QDialog& d) {
        return bedienen(d, [&] {
            control<QRadioButton>(d, QStringLiteral("RadioButton3"))->click();
            // Due 4,800.00, paid 4,600.00 by all three owners, booked 4,800.00: the check offers -200.00.
            control<QPushButton>(d, QStringLiteral("PrintBitBtn"))->click();
            ASSERT_EQ(gezeigt.size(), 1);
            EXPECT_DOUBLE_EQ(gezeigt.first().soll, 4800);
            EXPECT_DOUBLE_EQ(gezeigt.first().bezahlt, 4600);
            EXPECT_TRUE(typ.isEmpty()) << "cancelled: nothing printed";
            gezeigt.clear();
            dlg.pruefung().pruefDialog = [&](const IstVorauszahlungen::Pruefung& p) {
                gezeigt << p;
                return true;
            };
            control<QPushButton>(d, QStringLiteral("PrintBitBtn"))->click();
        });
    };
    dlg.Ausfuehren();
    EXPECT_EQ(typ, QStringLiteral("TEinzRueckLBGHNEUDlg"));
    for (const char* t : {"Einzel-Rücklagenabrechnung", "Eigentümerkonto 200101", "Eigentümerkonto 200200", "Ihre gezahlte Zuführung", "1.000,00 €",
                          "200,00 €"})
        EXPECT_TRUE(gedruckt.contains(QString::fromUtf8(t))) << t << "\n" << gedruckt.toStdString();
    EXPECT_FALSE(gedruckt.contains(QStringLiteral("Eigentümerkonto 200100"))) << "not chosen";
    EXPECT_EQ(value(QStringLiteral("select IST_RL_POS from EIGENTUEMER where ONR = 5 and KNR = 200100")).toDouble(), 2400.0)
        << "the check ran over every owner taking part";
}

// Single statements with "Nachweis erzeugen": one PDF and one record per owner.
TEST_F(TRueckLDlgTest, SingleStatementsAreFiledAsEvidence)
{
    MessageRecorder messages;
    Land = 2;
    QTemporaryDir ordner;
    const QString altPfad = NachweisPfad;
    NachweisPfad = ordner.path() + u'/';
    eigentuemer(200100, 1, QStringLiteral("Meier, Anna"), 100);
    eigentuemer(200200, 2, QStringLiteral("Haus A/B: Müller"), 300);
    db().execute(QStringLiteral("update OBJEKTE set GA50 = 400 where ONR = 5"));
    db().commitRetaining();

    TRueckLDlg dlg(db());
    dlg.berichtDrucken = [](const QString&, const report::ReportBinder&) {};
    dlg.eigentuemerWaehlen = [](QVariantMap& f) {
        EXPECT_TRUE(f.value(QStringLiteral("Nachweis")).toBool()) << "the box is offered";
        f.insert(QStringLiteral("Auswahl"), QStringList{QStringLiteral("5_200100"), QStringLiteral("5_200200")});
        f.insert(QStringLiteral("NachweisErzeugen"), true);
        return true;
    };
    bool portal = false;
    dlg.nachweisDialog = [&](QVariantMap& f) {
        EXPECT_EQ(f.value(QStringLiteral("Anzahl")).toInt(), 2);
        f.insert(QStringLiteral("Datum"), QDate(2024, 5, 17));
        f.insert(QStringLiteral("Internet"), portal);
        return true;
    };
    dlg.zeigen = [&](QDialog& d) {
        return bedienen(d, [&] {
            control<QRadioButton>(d, QStringLiteral("RadioButton3"))->click();
            control<QPushButton>(d, QStringLiteral("PrintBitBtn"))->click();
            portal = true;
            control<QPushButton>(d, QStringLiteral("PrintBitBtn"))->click();
        });
    };
    dlg.Ausfuehren();
    NachweisPfad = altPfad;

    const QStringList dateien = QDir(ordner.path()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(dateien.size(), 4) << dateien.join(u' ').toStdString() << " — the second run in the same minute keeps the first files";
    EXPECT_TRUE(dateien[0].startsWith(QStringLiteral("Einzel-Rücklagenabrechnung_E00100_Meier,Anna__erstellt_am_"))) << dateien[0].toStdString();
    EXPECT_TRUE(dateien[2].startsWith(QStringLiteral("Einzel-Rücklagenabrechnung_E00200_HausABMüller__erstellt_am_"))) << dateien[2].toStdString();
    EXPECT_EQ(value(QStringLiteral("select count(*) from NACHWEIS where OBJEKT = 5")).toInt(), 4);
    EXPECT_EQ(value(QStringLiteral("select count(distinct DOKUMENT) from NACHWEIS")).toInt(), 4);
    EXPECT_EQ(value(QStringLiteral("select count(*) from NACHWEIS where BETREFF = 'Einzel-Rücklagenabrechnung E.002.00 Haus A/B: Müller' "
                                   "and KNR = 200200 and DATUM = '2024-05-17'"))
                  .toInt(),
              2);
    EXPECT_EQ(value(QStringLiteral("select count(*) from NACHWEIS where PORTALKATEGORIE is null and BEWEIG is null")).toInt(), 2)
        << "portal box off: portal columns empty";
    EXPECT_EQ(value(QStringLiteral("select count(*) from NACHWEIS where PORTALKATEGORIE = 'Rücklagenentwicklung' and BEWEIG = 2")).toInt(), 2);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QDir(ordner.path()).filePath(dateien[2]), QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Eigentümerkonto 200200"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Eigentümerkonto 200100"))) << "one owner per file";
}

// "Abbrechen" in the progress window after the second owner: two files, two records.
TEST_F(TRueckLDlgTest, CancellingTheEvidenceRunKeepsWhatWasFiled)
{
    MessageRecorder messages;
    Land = 2;
    QTemporaryDir ordner;
    const QString altPfad = NachweisPfad;
    NachweisPfad = ordner.path() + u'/';
    for (int enr = 1; enr <= 3; ++enr)
        eigentuemer(200000 + 100 * enr, enr, QStringLiteral("Eigentümer %1").arg(enr), 100);
    db().commitRetaining();
    TRueckLDlg dlg(db());
    dlg.berichtDrucken = [](const QString&, const report::ReportBinder&) {};
    dlg.eigentuemerWaehlen = [](QVariantMap& f) {
        f.insert(QStringLiteral("Auswahl"), QStringList{QStringLiteral("5_200100"), QStringLiteral("5_200200"), QStringLiteral("5_200300")});
        f.insert(QStringLiteral("NachweisErzeugen"), true);
        return true;
    };
    dlg.nachweisDialog = [](QVariantMap&) { return true; };
    int schritte = 0;
    dlg.nachweisSchritt = [&](QDialog& lauf) {
        if (++schritte == 2)
            lauf.reject();
    };
    dlg.zeigen = [&](QDialog& d) {
        return bedienen(d, [&] {
            control<QRadioButton>(d, QStringLiteral("RadioButton3"))->click();
            control<QPushButton>(d, QStringLiteral("PrintBitBtn"))->click();
        });
    };
    dlg.Ausfuehren();
    NachweisPfad = altPfad;
    EXPECT_EQ(schritte, 2);
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(value(QStringLiteral("select count(*) from NACHWEIS")).toInt(), 2);
}

}
}
