#include "receivables/tests/LastschriftFixture.h"
#include "core/WindowRegistry.h"
#include "accounting/Buchungsroutinen.h"
#include "accounting/Buchungswerte.h"
#include "masterdata/ui/Datumsfeld.h"
#include "receivables/ui/ReceivablesRegistration.h"
#include "receivables/Sammleransicht.h"
#include "receivables/ui/TSLEVEditDlg.h"
#include "receivables/ui/TSLEVZeigForm.h"
#include "accounting/tests/Bildschirmfoto.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QApplication>
#include <QTableView>
#include <QTimer>

namespace domv::test {

// A debit collector of three positions (one split) written by a SEPA run, and
// a payment collector that booked it.
class TSLEVZeigFormTest : public LastschriftTest {
protected:
    int debit = 0, zahlung = 0, a = 0;
    std::unique_ptr<TSLEVZeigForm> form;

    void SetUp() override
    {
        LastschriftTest::SetUp();
        a = lastschrift(1, 100100, {500.0, 120.0}, monatsErster, QStringLiteral("Miete"));
        lastschrift(1, 100200, {300.0}, monatsErster, QStringLiteral("Miete"));
        lastschrift(1, 100300, {90.0}, monatsErster, QStringLiteral("Miete"));
        db().commitRetaining();
        messages.answers = {mrYes};
        const auto lauf = Lastschriften::SEPALauf(db(), alle(), ordner(), heute.addDays(5), QStringLiteral("x"));
        ASSERT_EQ(lauf.sammler.size(), 1);
        debit = lauf.sammler[0];
        // The payment collector that booked it: two payments.
        zahlung = int(db().genId(QStringLiteral("BUCHUNG_LBNR_GEN")));
        db().execute(QStringLiteral("insert into SLEVBUCH (LBNR, OPNR, DATUM, TEXT, BELEGNR, BANKNR, BETRAG, ONR) "
                                    "values (:L, :O, :D, 'Sammel-LEV x', 4, 1, 800, 1)"),
                     {{QStringLiteral("L"), zahlung}, {QStringLiteral("O"), debit}, {QStringLiteral("D"), heute}});
        for (double b : {500.0, 300.0}) {
            const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
            db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, BETRAG, TEXT, "
                                        "BELEGNR, LBNR) values (:B, 1, 1, 1800, 100100, :D, :BT, 'Zahlung', 4, :L)"),
                         {{QStringLiteral("B"), bnr}, {QStringLiteral("D"), heute}, {QStringLiteral("BT"), b},
                          {QStringLiteral("L"), zahlung}});
        }
        db().commitRetaining();
        messages.answers.clear();
    }
    void TearDown() override
    {
        form.reset();
        LastschriftTest::TearDown();
    }
    void zeigen(int lbnr)
    {
        form = std::make_unique<TSLEVZeigForm>(db());
        form->LBNR = lbnr;
        form->show();
    }
    template <class T>
    T* c(const char* name)
    {
        return control<T>(*form, QString::fromLatin1(name));
    }
};

TEST_F(TSLEVZeigFormTest, ShowsTheOpenPositionsOfADebitCollectorAndBooksIt)
{
    form = std::make_unique<TSLEVZeigForm>(db());
    form->LBNR = debit;
    form->BNR = a;
    form->BuchModus = true;
    form->KAuszugZeigen = true;
    form->KAuszugNr = 12;
    form->show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Sammel-Lastschrift (DTA)"));
    EXPECT_EQ(c<QPushButton>("OKBtn")->text(), QStringLiteral("&Buchen"));
    EXPECT_FALSE(c<QPushButton>("DelBitBtn")->isVisible());
    EXPECT_FALSE(c<QLabel>("HinweisLabel1")->isVisible());
    EXPECT_TRUE(c<QLabel>("KontrolleLabel")->isVisible());
    ASSERT_EQ(form->zeilen().size(), 3u);
    EXPECT_DOUBLE_EQ(form->zeilen()[0].betrag + form->zeilen()[1].betrag + form->zeilen()[2].betrag, 1010.0);
    EXPECT_EQ(c<QLabel>("SummeLabel")->text(), QStringLiteral("1.010,00 €"));
    EXPECT_EQ(c<QLabel>("AnzahlLabel")->text(), QStringLiteral("Anzahl: 3"));
    EXPECT_EQ(c<QTableView>("cxGridSLEV")->currentIndex().row(), 0);
    EXPECT_EQ(form->Haus(), 1);
    EXPECT_EQ(c<QSpinBox>("BelegEdit")->value(), 17); // the house's running voucher number
    bild(*form, QStringLiteral("TSLEVZeigForm"));
    // A statement number step starts its first sheet; an arrow never reaches 0.
    c<QSpinBox>("BlattEdit")->setValue(3);
    c<QSpinBox>("KAuszugEdit")->stepUp();
    EXPECT_EQ(c<QSpinBox>("BlattEdit")->value(), 1);
    c<QSpinBox>("BelegEdit")->setValue(1);
    c<QSpinBox>("BelegEdit")->stepDown();
    EXPECT_EQ(c<QSpinBox>("BelegEdit")->value(), 1);
    c<QSpinBox>("BelegEdit")->setValue(20);
    c<QPushButton>("OKBtn")->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->BelegNr, 20);
    EXPECT_EQ(form->KAuszugNr, 13);
    EXPECT_EQ(value(QStringLiteral("select BELNR from OBJEKTE where ONR=1")).toInt(), 20);
}

TEST_F(TSLEVZeigFormTest, PaymentCollectorCorrectionAndAdjustment)
{
    zeigen(zahlung);
    EXPECT_EQ(form->zeilen().size(), 2u);
    EXPECT_EQ(c<QPushButton>("OKBtn")->text(), QStringLiteral("&Zurück"));
    EXPECT_TRUE(c<QLabel>("HinweisLabel1")->isVisible());
    EXPECT_FALSE(c<QPushButton>("EditBitBtn")->isVisible());

    // Unchanged values write nothing; a new date reaches every row of the collector.
    TSLEVEditDlg* editor = nullptr;
    form->editorZeigen = [&](TSLEVEditDlg& d) {
        editor = &d;
        return true;
    };
    c<QPushButton>("EditBitBtn")->click();
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where LBNR=:L and DATUM=:D"),
                    {{QStringLiteral("L"), zahlung}, {QStringLiteral("D"), heute}}).toInt(), 2);
    const QDate neu = heute.addDays(-3);
    form->editorZeigen = [&](TSLEVEditDlg& d) {
        d.setWerte(neu, 9);
        d.show();
        bild(d, QStringLiteral("TSLEVEditDlg"));
        return true;
    };
    c<QPushButton>("EditBitBtn")->click();
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where LBNR=:L and DATUM=:D and BELEGNR=9"),
                    {{QStringLiteral("L"), zahlung}, {QStringLiteral("D"), neu}}).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select BELEGNR from SLEVBUCH where LBNR=:L"), {{QStringLiteral("L"), zahlung}}).toInt(), 9);
    db().rollbackRetaining(); // committed
    EXPECT_EQ(form->zeilen()[0].datum, neu);

    // "Anpassen" takes the shown sum.
    db().execute(QStringLiteral("update SLEVBUCH set BETRAG = 1 where LBNR=:L"), {{QStringLiteral("L"), zahlung}});
    db().commitRetaining();
    c<QPushButton>("AnpassButton")->click();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from SLEVBUCH where LBNR=:L"), {{QStringLiteral("L"), zahlung}}).toDouble(),
                     800.0);
    EXPECT_EQ(form->Anpassungen, 1);
}

TEST_F(TSLEVZeigFormTest, NegativeCollectorSpeaksOfTransfersAndDeletionAsks)
{
    db().execute(QStringLiteral("update SLEVBUCH set BETRAG = -800 where LBNR=:L"), {{QStringLiteral("L"), zahlung}});
    db().commitRetaining();
    form = std::make_unique<TSLEVZeigForm>(db());
    form->LBNR = zahlung;
    form->LoeschenErlaubt = true;
    form->show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Sammel-Überweisung (DTA)"));
    EXPECT_EQ(c<QLabel>("InhaltLabel")->text(), QStringLiteral("Darin enthaltene Überweisungen:"));
    EXPECT_TRUE(c<QLabel>("HinweisLabel2")->text().isEmpty());
    messages.answers = {mrNo};
    c<QPushButton>("DelBitBtn")->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(messages.contains(QStringLiteral("Wollen Sie den Sammler über -800,00 € und alle darin enthaltenen Buchungen")));
    messages.answers = {mrYes};
    c<QPushButton>("DelBitBtn")->click();
    EXPECT_EQ(form->result(), int(mrYes));
    EXPECT_EQ(Sammleransicht::sammlerDerBuchung(db(), a), debit);
    EXPECT_EQ(Sammleransicht::mwstText(19.0), QStringLiteral("19%"));
    EXPECT_EQ(Sammleransicht::mwstText(7.5), QStringLiteral("7,5%"));
    EXPECT_EQ(Sammleransicht::mwstText(0.0), QString());
}

TEST_F(TSLEVZeigFormTest, TheBookingDialogOpensTheViewerByItsName)
{
    registerReceivables(nullptr);
    ASSERT_TRUE(WindowRegistry::instance().has(QStringLiteral("TSLEVZeigForm")));
    QVariantMap f{{QStringLiteral("LBNR"), debit}, {QStringLiteral("OPNR"), -1}, {QStringLiteral("Modus"), QStringLiteral("buchen")},
                  {QStringLiteral("KAuszugNr"), 7}, {QStringLiteral("KAuszugBlatt"), 2}};
    QString titel;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* viewer = qobject_cast<TSLEVZeigForm*>(w); viewer && viewer->isVisible()) {
                titel = viewer->windowTitle();
                control<QSpinBox>(*viewer, QStringLiteral("BelegEdit"))->setValue(31);
                control<QPushButton>(*viewer, QStringLiteral("OKBtn"))->click();
            }
    });
    EXPECT_TRUE(WindowRegistry::instance().open(QStringLiteral("TSLEVZeigForm"), f, QStringLiteral("Sammler")));
    EXPECT_EQ(titel, QStringLiteral("Sammel-Lastschrift (DTA)"));
    EXPECT_EQ(f.value(QStringLiteral("BelegNr")).toInt(), 31);
    EXPECT_EQ(f.value(QStringLiteral("KAuszugNr")).toInt(), 7);
    EXPECT_EQ(f.value(QStringLiteral("KAuszugBlatt")).toInt(), 2);
    EXPECT_FALSE(f.value(QStringLiteral("Loeschen")).toBool());
    EXPECT_EQ(buchungswerte().LfdBelegNr, 31);
    buchungswerte().LfdBelegNr = 0;
    WindowRegistry::instance().remove(QStringLiteral("TSLEVZeigForm"));
}

// The program's registration installs the viewer as the confirmation of deleting a
// collective: it opens in its delete mode, and only its "&Löschen" deletes.
TEST_F(TSLEVZeigFormTest, DeletingACollectiveIsConfirmedInTheViewer)
{
    registerReceivables(nullptr);
    struct Abmelden {
        ~Abmelden()
        {
            Buchungsroutinen::sammlerLoeschenStandard() = {};
            WindowRegistry::instance().remove(QStringLiteral("TSLEVZeigForm"));
        }
    } abmelden;
    ASSERT_TRUE(bool(Buchungsroutinen::sammlerLoeschenStandard()));
    Buchungsroutinen r(db(), *Vars);
    auto viewer = [](const char* knopf, bool& loeschenSichtbar) {
        QTimer::singleShot(0, [knopf, &loeschenSichtbar] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* v = qobject_cast<TSLEVZeigForm*>(w); v && v->isVisible()) {
                    loeschenSichtbar = control<QPushButton>(*v, QStringLiteral("DelBitBtn"))->isVisible();
                    control<QPushButton>(*v, QString::fromLatin1(knopf))->click();
                }
        });
    };
    const auto anzahl = [this] {
        return value(QStringLiteral("select count(*) from SLEVBUCH where LBNR = :L"), {{QStringLiteral("L"), zahlung}}).toInt();
    };

    bool sichtbar = false;
    viewer("CancelBtn", sichtbar);
    EXPECT_FALSE(r.BuchungLoeschen(zahlung, true, 800.0, false, false));
    EXPECT_TRUE(sichtbar) << "the viewer is shown with its delete button";
    EXPECT_EQ(anzahl(), 1) << "closing the viewer deletes nothing";

    sichtbar = false;
    messages.answers = {mrYes};
    viewer("DelBitBtn", sichtbar);
    EXPECT_TRUE(r.BuchungLoeschen(zahlung, true, 800.0, false, false)) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(sichtbar);
    EXPECT_EQ(anzahl(), 0);
}

}
