// The reserve check dialog as a property manager meets it in a house-money
// settlement with paid advances.
#include "accounting/tests/Bildschirmfoto.h"
#include "core/WindowRegistry.h"
#include "reserves/IstVorauszahlungen.h"
#include "reserves/tests/ReservesFixture.h"
#include "reserves/ui/THinweisRLDlg.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace domv::test {
namespace {

class THinweisRLDlgTest : public ReservesTest {
protected:
    void TearDown() override
    {
        WindowRegistry::instance().remove(QStringLiteral("TRuecklUmbuchenDlg"));
        ReservesTest::TearDown();
    }
    static QString text(QWidget& w, const char* name) { return w.findChild<QLabel*>(QLatin1String(name))->text(); }
    static void klick(QWidget& w, const char* name) { w.findChild<QPushButton*>(QLatin1String(name))->click(); }
};

TEST_F(THinweisRLDlgTest, ShowsTheFiguresAndItsSixInfoButtons)
{
    THinweisRLDlg dlg;
    dlg.anzeigen(QStringLiteral("30000"), 5000, 4500, 4800.004);
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Überprüfung der Instandhaltungsrücklage "));
    EXPECT_EQ(text(dlg, "SollLabel"), QStringLiteral("5.000,00"));
    EXPECT_EQ(text(dlg, "IstLabel"), QStringLiteral("4.800,00"));
    EXPECT_EQ(text(dlg, "ZufLabel"), QStringLiteral("4.500,00"));
    EXPECT_EQ(text(dlg, "DiffLabel"), QStringLiteral("300,00"));
    EXPECT_EQ(text(dlg, "KontoLabel"), QStringLiteral("Konto 30000"));
    EXPECT_EQ(text(dlg, "ErklaerungLabel"), THinweisRLDlg::kErklaerung);
    EXPECT_EQ(dlg.zufuehren()->text(), QStringLiteral(" Differenz dem Konto 30000 zuführen"));
    EXPECT_TRUE(dlg.zufuehren()->isChecked()) << "the first action is preselected";
    EXPECT_EQ(dlg.umbuchen()->text(), QStringLiteral(" Differenz der Vorauszahlung pro Eigentümer umbuchen"));
    QList<int> hilfen;
    for (int i = 1; i <= 6; ++i) {
        auto* b = dlg.findChild<QPushButton*>(QStringLiteral("InfoBtn%1").arg(i));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QStringLiteral("Info"));
        hilfen << b->property("hilfe").toInt();
    }
    EXPECT_EQ(hilfen, (QList<int>{546, 541, 542, 543, 544, 545}));
    bild(dlg, QStringLiteral("THinweisRLDlg"));
    dlg.reject();
}

TEST_F(THinweisRLDlgTest, TheSecondActionOpensTheReBookingAndCancelBooksNothing)
{
    // Owners paid 4,800.00 of reserves, 4,500.00 are booked.
    konto(kHaus, 200100, QStringLiteral("Eigentümer Acker"), 70, {{QStringLiteral("KABRECHNEN"), 1}, {QStringLiteral("KBEW"), QStringLiteral("N")}});
    const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, ARTHABEN, DATUM, WDATUM, BETRAG, OPNR, OPBETRAG, GN, TEXT) "
                                "values (:B, 5, 200100, 5, 60110, 110, '2013-01-01', '2013-01-01', 4800, :B, 4800, 0, 'Soll')"),
                 {{QStringLiteral("B"), bnr}});
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, ARTOP, GN, TEXT) "
                                "values (:B, 5, 1800, 5, 200100, '2013-02-01', '2013-02-01', 4800, 110, 0, 'Zahlung')"),
                 {{QStringLiteral("B"), db().genId(QStringLiteral("BUCHUNG_BNR_GEN"))}});
    buchung(kHaus, 30000, kHaus, 840, 4500, QDate(2013, 3, 31), QStringLiteral("Zuführung"));
    Vars->AbrAuswArt = 2;

    int umbuchungen = 0;
    WindowRegistry::instance().add(QStringLiteral("TRuecklUmbuchenDlg"), [&umbuchungen](QVariantMap&) {
        ++umbuchungen;
        return true;
    });
    IstVorauszahlungen vz(db(), *Vars);
    bool nochOffen = false;
    vz.pruefDialog = [&](const IstVorauszahlungen::Pruefung& p) {
        THinweisRLDlg dlg;
        QTimer::singleShot(0, &dlg, [&] {
            EXPECT_EQ(text(dlg, "DiffLabel"), QStringLiteral("300,00"));
            dlg.umbuchen()->setChecked(true);
            klick(dlg, "WeiterBtn");
            nochOffen = dlg.isVisible();
            klick(dlg, "AbbruchBtn");
        });
        return dlg.Check(p);
    };
    EXPECT_FALSE(vz.LoadIstVorauszahlungen(true, QDate(2013, 1, 1), QDate(2013, 12, 31)));
    EXPECT_EQ(umbuchungen, 1) << "the re-booking window is asked for";
    EXPECT_TRUE(nochOffen) << "the check stays open after the re-booking";
    EXPECT_EQ(anzahl(QStringLiteral("BUCHUNG where TEXT = 'Restzuführung'")), 0);

    // Without the re-booking window the registry says so; "&Weiter" with the first action books.
    WindowRegistry::instance().remove(QStringLiteral("TRuecklUmbuchenDlg"));
    vz.pruefDialog = [&](const IstVorauszahlungen::Pruefung& p) {
        THinweisRLDlg dlg;
        QTimer::singleShot(0, &dlg, [&] {
            dlg.umbuchen()->setChecked(true);
            klick(dlg, "WeiterBtn");
            dlg.zufuehren()->setChecked(true);
            klick(dlg, "WeiterBtn");
        });
        return dlg.Check(p);
    };
    messages.messages.clear();
    EXPECT_TRUE(vz.LoadIstVorauszahlungen(true, QDate(2013, 1, 1), QDate(2013, 12, 31)));
    EXPECT_TRUE(messages.contains(QStringLiteral("Rücklagen umbuchen"))) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("BUCHUNG where TEXT = 'Restzuführung' and BETRAG = 300")), 1);
}

}
}
