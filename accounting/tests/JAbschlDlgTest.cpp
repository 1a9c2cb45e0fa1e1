#include "accounting/Jahresabschluss.h"
#include "accounting/tests/AccountingFixture.h"
#include "accounting/tests/AccountingRegistrierung.h"
#include "accounting/tests/Hauptfenster.h"
#include "accounting/ui/AccountingRegistration.h"
#include "accounting/ui/Begleitdialoge.h"
#include "accounting/ui/TJAbschlDlg.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "accounting/ui/TWDatumDlg.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TU2_DM.h"
#include "core/ui/PageRegistry.h"
#include "core/ui/WindowHooks.h"
#include "shell/CommandCatalogue.h"
#include "shell/ui/TMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

using namespace domv;
using test::bild;
using test::control;

namespace {

class JAbschlDlgTest : public test::AccountingTest {
protected:
    int jahr = QDate::currentDate().year() - 7;

    void SetUp() override
    {
        AccountingTest::SetUp();
        musterhaus();
        db().execute(QStringLiteral("update OBJEKTE set BKVON = :V, BKBIS = :B where ONR = 1"),
                     {{QStringLiteral("V"), QDate(jahr + 1, 1, 1)}, {QStringLiteral("B"), QDate(jahr + 1, 12, 31)}});
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 1, 1800)"));
        db().commitRetaining();
        Vars->AktONR = 1;
        Vars->AnzHaeuser = 1;
    }
    void TearDown() override
    {
        delete KtoAuswDlg;
        KtoAuswDlg = nullptr;
        delete WDatumDlg;
        test::accountingRegistrierungEntfernen({"Kontostndeaktualisieren1Click", "Jahresabschlu1Click"});
        WindowHooks::kontostaendeAktualisieren() = {};
        AccountingTest::TearDown();
    }
};

// As a new user would: "Alte Buchungen löschen", Yes, the year, "&Weiter".
TEST_F(JAbschlDlgTest, ClosingFromTheMainWindow)
{
    buchung(1, 1800, 1, 5000, 400, QDate(jahr, 6, 1), QStringLiteral("Einnahme"));
    buchung(1, 4000, 1, 1800, 150, QDate(jahr, 7, 1), QStringLiteral("Hausmeister"));
    buchung(1, 1800, 1, 5000, 20, QDate(jahr + 1, 2, 1), QStringLiteral("Einnahme neu"));
    db().commitRetaining();
    TU2_DM u2(db());
    U2_DM = &u2;
    registerAccounting(nullptr);
    auto haupt = test::gestartetesHauptfenster();
    haupt->AktObjektSetzen(1, 0, true);
    Vars->AnzHaeuser = 1;
    messages.answers = {mrYes};
    bool gezeigt = false, fortschrittGesehen = false;
    QString erstesJahr;
    int haeuser = -1;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TJAbschlDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        gezeigt = d->isVisible();
        auto* jahrBox = control<QComboBox>(*d, QStringLiteral("JahrCBox"));
        erstesJahr = jahrBox->currentText();
        haeuser = control<QTableWidget>(*d, QStringLiteral("cxGridJAbschl"))->rowCount();
        jahrBox->setCurrentText(QString::number(jahr));
        bild(*d, QStringLiteral("jahresabschluss_abschluss"));
        QObject::connect(d, &TJAbschlDlg::fortschrittGezeigt, d, [&, d](const QString& status) {
            if (status != QStringLiteral("Buche EB-Werte"))
                return;
            fortschrittGesehen = control<QTabWidget>(*d, QStringLiteral("pgAbschluss"))->currentWidget()->objectName()
                == QStringLiteral("tsFortschritt");
            bild(*d, QStringLiteral("jahresabschluss_fortschritt"));
        });
        control<QPushButton>(*d, QStringLiteral("OKBtn"))->click();
    });
    haupt->BefehlAusfuehren(QStringLiteral("Jahresabschlu1Click"), CommandCatalogue::caption(QStringLiteral("Jahresabschlu1Click")));
    EXPECT_TRUE(gezeigt);
    EXPECT_TRUE(fortschrittGesehen);
    EXPECT_EQ(erstesJahr, QString::number(QDate::currentDate().year() - 1));
    EXPECT_EQ(haeuser, 1);
    ASSERT_GE(messages.messages.size(), 3u) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.messages[0].instruction, QStringLiteral("Buchungsabschluß durchführen?"));
    EXPECT_TRUE(messages.texts().last().startsWith(QStringLiteral("Alte Buchungen bis einschliesslich %1 wurden gelöscht.").arg(jahr)))
        << messages.texts().join(u'|').toStdString();
    // The bank's year is one opening balance now; the following year stays.
    EXPECT_EQ(value(QStringLiteral("select list(TEXT || ' ' || BETRAG, '|') from (select TEXT, BETRAG from BUCHUNG order by DATUM)"))
                  .toString(),
              QStringLiteral("EB-Wert 250.00|Einnahme neu 20.00"));
    haupt.reset();
    U2_DM = nullptr;
}

// Without the carry-forward account the dialog does not open.
TEST_F(JAbschlDlgTest, RefusedWithoutTheCarryForwardAccount)
{
    db().execute(QStringLiteral("delete from KONTEN where ONR = 0 and KNR = 98000"));
    db().commitRetaining();
    bool geoeffnet = false;
    QTimer::singleShot(0, [&] {
        if (auto* w = QApplication::activeModalWidget()) {
            geoeffnet = true;
            w->close();
        }
    });
    TJAbschlDlg d(db());
    EXPECT_FALSE(d.Execute());
    QApplication::processEvents();
    EXPECT_FALSE(geoeffnet);
    EXPECT_EQ(messages.texts(), QStringList{Jahresabschluss::kOhneSaldovortragskonto});
}

// "Kontostände aktualisieren" of the menu repairs and recomputes all houses;
// master data reaches the same routine for one house through its hook.
TEST_F(JAbschlDlgTest, BalanceUpdateFromTheMenuAndTheHook)
{
    registerAccounting(nullptr);
    ASSERT_TRUE(CommandRegistry::instance().has(QStringLiteral("Kontostndeaktualisieren1Click")));
    ASSERT_TRUE(WindowHooks::kontostaendeAktualisieren());
    CommandRegistry::instance().run(QStringLiteral("Kontostndeaktualisieren1Click"), QStringLiteral("Kontostände aktualisieren"));
    WindowHooks::kontostaendeAktualisieren()(db(), 1, nullptr);
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Die Kontostände aller Häuser und Banken wurden aktualisiert"),
                                             QStringLiteral("Die Kontostände des Hauses \"1\" und der zugeordneten Banken wurden aktualisiert")}));
    EXPECT_FALSE(QApplication::overrideCursor());
}

}
