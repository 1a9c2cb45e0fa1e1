// An owners' association's year as the settlement dialog runs it: the reserve
// check finds less allocated than the owners paid and books the rest, the run goes
// on, and a repair paid from the reserve reaches the owners' letters as their cost
// share and their share of the withdrawal, so that it charges none of them.
#include "settlements/tests/Abrechnungshaus.h"
#include "settlements/tests/Berichtsdatenbank.h"
#include "settlements/ui/TAbrAuswDlg.h"
#include "settlements/ui/TAbrEMailFaxDruckenDlg.h"
#include "settlements/ui/TFestBEdDlg.h"

#include "core/Money.h"
#include "core/report/Report.h"
#include "core/report/ReportStore.h"
#include "core/schema/SchemaScripts.h"
#include "core/testing/TestSupport.h"
#include "reserves/ui/THinweisRLDlg.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

namespace domv::test {
namespace {

class WEGJahrTest : public AbrechnungshausTest {
protected:
    int position = 0;
    QStringList seiten; // the owners' letters of the run as pdftotext reads them, one text per owner

    void SetUp() override
    {
        AbrechnungshausTest::SetUp();
        if (HasFatalFailure())
            return;
        auswahlVorgabenLoeschen();
        haus(kHaus, 1, QStringLiteral("Lindenhof"));
        aktuellesHaus(kHaus);
        db().execute(QStringLiteral("update OBJEKTE set BKVON='2013-01-01', BKBIS='2013-12-31' where ONR=1"));
        db().execute(QStringLiteral("update EUSCHLU set BEZ='MEA', EINHEIT='MEA', ART=1 where ONR=1 and NR=50"));
        position = wert(QStringLiteral("select NR from RUECKPOS where ONR=1 and KONTO_VZ=60110")).toInt();
        // The reserve position's accounts as a new house gets them, and the costs.
        const struct {
            int knr;
            const char* name;
            int klasse;
            bool ruecklage;
        } konten[] = {{30000, "Zuführung Rücklagen", 1, true},
                      {30100, "Entnahme Rücklagen", 19, true},
                      {840, "Rücklagen Lindenhof", 27, true},
                      {4600, "Verwaltervergütung", 1, false},
                      {4610, "Instandhaltung Gemeinschaftseigentum", 1, false}};
        for (const auto& k : konten)
            db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, KKSTNR, KUSCHLNR1, KUSCHLPROZ1, "
                                        "KUSCHLNR2, KUSCHLPROZ2, RLPOS, KBRUTTOWJ, OPBETRAG, MAW, RFREI1, FESTBPROZ) values (1, :K, :KS, :N, 'N', "
                                        ":KL, :KK, :S, :P, 0, 0, :R, 0, 0, 0, 0, 0) matching (ONR, KNR)"),
                         {{QStringLiteral("K"), k.knr}, {QStringLiteral("KS"), QString::number(k.knr)}, {QStringLiteral("N"), QString::fromUtf8(k.name)},
                          {QStringLiteral("KL"), k.klasse}, {QStringLiteral("KK"), k.klasse == 27 ? 3 : 1},
                          {QStringLiteral("S"), k.klasse == 27 ? QVariant() : QVariant(50)},
                          {QStringLiteral("P"), k.klasse == 27 ? QVariant() : QVariant(10000)},
                          {QStringLiteral("R"), k.ruecklage ? QVariant(position) : QVariant()}});
        for (int e = 1; e <= 2; ++e)
            db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (1, :E, :B, 'Wohnung')"),
                         {{QStringLiteral("E"), e}, {QStringLiteral("B"), QStringLiteral("Whg %1").arg(e)}});
        const struct {
            int knr;
            const char* name;
            double mea, hausgeld, ruecklage; // monthly, due and paid
        } eigentuemer[] = {{200100, "Acker", 600, 100, 50}, {200200, "Berg", 400, 80, 40}};
        int eignr = 1;
        for (const auto& p : eigentuemer) {
            const int enr = (p.knr - 200000) / 100;
            db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, ENR, KABRECHNEN, IHRABRVON, "
                                        "IHRABRBIS, KBRUTTOWJ, OPBETRAG, RFREI1) values (1, :K, :KS, :N, 'N', 70, :E, 2, :V, :B, 0, 0, 0) "
                                        "matching (ONR, KNR)"),
                         {{QStringLiteral("K"), p.knr}, {QStringLiteral("KS"), TVars::KNRToStr(p.knr)}, {QStringLiteral("N"), QString::fromUtf8(p.name)},
                          {QStringLiteral("E"), enr}, {QStringLiteral("V"), kVon}, {QStringLiteral("B"), kBis}});
            db().execute(QStringLiteral("update or insert into EIGADR (EIGNR, ENAME, EVNAME, EANREDE, ESTR, EPLZORT) values (:G, :N, 'Eva', "
                                        "'Frau', 'Lindenweg 1', '80331 München') matching (EIGNR)"),
                         {{QStringLiteral("G"), eignr}, {QStringLiteral("N"), QString::fromUtf8(p.name)}});
            db().execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, ENR, ID, EIGNR, EZBEGINN) values (1, :K, :E, :K, :G, "
                                        "'2005-01-01') matching (ONR, KNR)"),
                         {{QStringLiteral("K"), p.knr}, {QStringLiteral("E"), enr}, {QStringLiteral("G"), eignr++}});
            db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR, S50) values (1, :K, :S) matching (ONR, KNR)"),
                         {{QStringLiteral("K"), p.knr}, {QStringLiteral("S"), p.mea}});
            for (int m = 1; m <= 12; ++m) {
                const QDate am(2013, m, 1);
                sollstellung(p.knr, 15, 60100, p.hausgeld, am);
                sollstellung(p.knr, 110, 60110, p.ruecklage, am);
                zahlung(p.knr, 15, p.hausgeld, am);
                zahlung(p.knr, 110, p.ruecklage, am);
            }
        }
        buchung(4600, 1800, 1000.00, QDate(2013, 4, 1));
        // 1,080.00 of reserve advances paid, 780.00 allocated so far.
        buchung(30000, 840, 780.00, QDate(2013, 6, 30));
        db().commitRetaining();
    }
    void sollstellung(int knr, int art, int ertrag, double betrag, const QDate& d)
    {
        const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, ARTHABEN, DATUM, WDATUM, BETRAG, OPNR, OPBETRAG, "
                                    "GN, TEXT) values (:B, 1, :K, 1, :KH, :A, :D, :D, :BT, :B, 0, 0, 'Sollstellung')"),
                     {{QStringLiteral("B"), bnr}, {QStringLiteral("K"), knr}, {QStringLiteral("KH"), ertrag}, {QStringLiteral("A"), art},
                      {QStringLiteral("D"), d}, {QStringLiteral("BT"), betrag}});
    }
    // The send dialog of the run writes the letters as PDF into the build folder.
    void briefe(TAbrAuswDlg& d, const QString& name)
    {
        d.sendeDialogAusfuehren = [this, &d, name](TAbrEMailFaxDruckenDlg& s) {
            QByteArray layout;
            for (const auto& l : report::ReportStore::shippedLayouts())
                if (l.entry.typ == s.Berichtstyp)
                    layout = l.text;
            QDir().mkpath(outputDir());
            const QString pdf = outputDir() + u'/' + name + QStringLiteral(".pdf");
            EXPECT_TRUE(report::prepareReport(layout, d.druckBinder(), {}, {}).writePdf(pdf));
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            p.waitForFinished(60000);
            seiten = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
            return int(mrOk);
        };
    }
    // A line beginning with the pattern anfang and ending in the amount.
    static bool zeile(const QString& seite, const QString& anfang, double betrag)
    {
        const QString geld = QLocale(QLocale::German).toString(betrag, 'f', 2) + QStringLiteral(" €");
        return QRegularExpression(anfang + QStringLiteral("[^\\n]*\\s") + QRegularExpression::escape(geld) + u'$',
                                  QRegularExpression::MultilineOption)
            .match(seite)
            .hasMatch();
    }
};

TEST_F(WEGJahrTest, TheRunGoesOnAfterTheReserveCheckAndARepairFromTheReserveChargesNoOwner)
{
    // The roof repair of 2,000.00, paid from the bank and withdrawn from the reserve
    // as the reserve assistant books it from the statement.
    buchung(4610, 1800, 2000.00, QDate(2013, 9, 15));
    buchung(840, 30100, 2000.00, QDate(2013, 9, 15));
    db().commitRetaining();
    berichtsdatenbankOeffnen(dm->reportDatabase, dir.path(), false);

    Vars->AbrAuswArt = 3;
    TAbrAuswDlg d(db());
    d.show();
    d.IncAllBtnClick();
    control<QRadioButton>(d, QStringLiteral("RadioButton4"))->setChecked(true); // " nicht runden"
    control<QRadioButton>(d, QStringLiteral("IstVZRadioButton"))->setChecked(true);
    QString differenz;
    QTimer::singleShot(0, [&] {
        auto* h = qobject_cast<THinweisRLDlg*>(QApplication::activeModalWidget());
        if (!h)
            return;
        differenz = control<QLabel>(*h, QStringLiteral("DiffLabel"))->text();
        QTimer::singleShot(0, [] {
            if (auto* f = qobject_cast<TFestBEdDlg*>(QApplication::activeModalWidget()))
                control<QPushButton>(*f, QStringLiteral("dxBarButtonWeiter"))->click();
        });
        control<QPushButton>(*h, QStringLiteral("WeiterBtn"))->click();
    });
    MessageRecorder m;
    briefe(d, QStringLiteral("weg_jahr_reparatur_aus_ruecklage"));
    ASSERT_TRUE(d.AbrechnungAusfuehren()) << m.texts().join(u'|').toStdString();
    EXPECT_EQ(differenz, QStringLiteral("300,00"));
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select BETRAG from BUCHUNG where KSOLL=30000 and KHABEN=840 and TEXT='Restzuführung'")).toDouble(), 300);
    ASSERT_EQ(seiten.size(), 2) << m.texts().join(u'|').toStdString();

    // Acker (600 MEA): 600.00 administration, 1,200.00 of the repair, 600.00 of
    // reserve due; 1,200.00 of the withdrawal; 1,800.00 paid: a credit of 600.00,
    // as it would be without the repair. Berg (400 MEA): 1,440.00 paid against
    // 400.00 + 480.00, a credit of 560.00.
    const struct {
        const char* name;
        double reparatur, entnahme, guthaben;
    } erwartet[] = {{"Acker", 1200, 1200, 600}, {"Berg", 800, 800, 560}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(erwartet[i].name);
        const QString& s = seiten[i];
        EXPECT_TRUE(s.contains(QStringLiteral("Sehr geehrte Frau ") + QLatin1String(erwartet[i].name) + u',')) << s.toStdString();
        // the cost name as the result row keeps it, in 29 characters, beside its key
        EXPECT_TRUE(zeile(s, QStringLiteral("Instandhaltung Gemeinschaftse\\s{2,}MEA\\s"), erwartet[i].reparatur)) << s.toStdString();
        EXPECT_TRUE(zeile(s, QStringLiteral("Ihr Anteil an der Entnahme aus der Rücklage:"), erwartet[i].entnahme)) << s.toStdString();
        EXPECT_TRUE(zeile(s, QStringLiteral("Ihr Guthaben:"), erwartet[i].guthaben)) << s.toStdString();
    }
}

}
}
