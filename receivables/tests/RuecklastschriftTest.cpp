#include "accounting/Buchungswerte.h"
#include "accounting/tests/AccountingFixture.h"
#include "accounting/ui/Begleitdialoge.h"
#include "accounting/ui/TBuchenDlg.h"
#include "core/Voreinstellungen.h"
#include "receivables/ui/Zahlungsdialoge.h"
#include "core/db/DbError.h"
#include "receivables/Ruecklastschrift.h"
#include "receivables/ui/TManSollBDlg.h"
#include "receivables/ui/TRueckLastDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace domv::test {
namespace {

// House 1 (tenants and owners) with rent (class 10), service charges (11) and
// heating (12) for tenants and house money (15) for owners; bank 1 (ledger
// 1800); fee accounts 4500 (key 1) for tenants and 4510 (no key) for owners;
// tenant 100100 and owner 200100 with their shares.
class RuecklastschriftTest : public AccountingTest {
protected:
    std::unique_ptr<Ruecklastschrift> rl;

    void SetUp() override
    {
        AccountingTest::SetUp();
        buchungswerte() = Buchungswerte{};
        haus(1, QStringLiteral("Parkhaus"), 2);
        db().execute(QStringLiteral("delete from VORAUSZ where ONR = 1"));
        art(901, QStringLiteral("Miete"), 10, 60000);
        art(902, QStringLiteral("Betriebskosten"), 11, 60010);
        art(903, QStringLiteral("Heizung"), 12, 60020);
        art(911, QStringLiteral("Hausgeld"), 15, 60100);
        bank(1, 1, 1800, 0, QStringLiteral("Sparkasse"), 1000.0);
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 1, 1800)"));
        konto(1, 4500, QStringLiteral("Bankgebühren Mieter"), 1, {{QStringLiteral("KUSCHLNR1"), 1}});
        konto(1, 4510, QStringLiteral("Bankgebühren WEG"), 1);
        db().execute(QStringLiteral("update OBJEKTE set BKTORUECKLAS = 4500, EKTORUECKLAS = 4510 where ONR = 1"));
        konto(1, 100100, QStringLiteral("Maier"), 60);
        konto(1, 200100, QStringLiteral("Ernst"), 62);
        db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, BNAME) values (1, 100100, 'Maier')"));
        for (int knr : {100100, 200100})
            db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR) values (1, :K) matching (ONR, KNR)"), {{QStringLiteral("K"), knr}});
        db().commitRetaining();
        Vars->AktVerwNr = 1;
        rl = std::make_unique<Ruecklastschrift>(db(), *Vars);
    }
    void TearDown() override
    {
        rl.reset();
        buchungswerte() = Buchungswerte{};
        AccountingTest::TearDown();
    }
    void art(int nr, const QString& bez, int klasse, int knr)
    {
        db().execute(QStringLiteral("insert into VORAUSZ (NR, ONR, BEZ, KKLASSE, SOLL, MONAT, PRIOR, KNR) values (:NR, 1, :B, :K, 1, 1, 1, :KNR)"),
                     {{QStringLiteral("NR"), nr}, {QStringLiteral("B"), bez}, {QStringLiteral("K"), klasse}, {QStringLiteral("KNR"), knr}});
    }
    // A returned rent of 500.00 + 150.00 service charges (or 400.00 house money).
    Ruecklastschrift::Eingabe eingabe(int knr = 100100, double gebuehr = 3.0)
    {
        Ruecklastschrift::Eingabe e;
        e.haus = 1;
        e.bankNr = 1;
        e.bankKontoNr = 1800;
        e.knr = knr;
        e.kontoText = knr < 200000 ? QStringLiteral("1001.00 Maier") : QStringLiteral("2001.00 Ernst");
        e.datumSoll = e.datumGebuehr = QDate(2024, 6, 5);
        e.belegNr = 33;
        e.gebuehr = gebuehr;
        if (knr < 200000) {
            e.betraege[1] = 500.0;
            e.betraege[2] = 150.0;
        } else {
            e.betraege[1] = 400.0;
        }
        for (double b : e.betraege)
            e.splitSumme += b;
        e.text = QStringLiteral("Miete 06.24 Maier");
        return e;
    }
    Ruecklastschrift::Ergebnis buchen(const Ruecklastschrift::Eingabe& e, Ruecklastschrift::Umlage u = {})
    {
        const auto gk = rl->gebuehrenkonto(e.haus, e.knr);
        EXPECT_TRUE(gk.has_value());
        return rl->buchen(e, *gk, u);
    }
    // Sum of BETRAG and of OPBETRAG of the rows with the text, the account on the credit side.
    std::pair<double, double> zeilen(const QString& text, int khaben = 0)
    {
        Query q(db(), QStringLiteral("select coalesce(sum(BETRAG), 0), coalesce(sum(OPBETRAG), 0) from BUCHUNG where TEXT = :T "
                                     "and (:K = 0 or KHABEN = :K2)"));
        q.bind(QStringLiteral("T"), text);
        q.bind(QStringLiteral("K"), khaben);
        q.bind(QStringLiteral("K2"), khaben);
        q.exec();
        q.next();
        return {q.value(0).toDouble(), q.value(1).toDouble()};
    }
    double anteil(int knr) { return value(QStringLiteral("select S1 from ANTEILE where ONR = 1 and KNR = :K"), {{QStringLiteral("K"), knr}}).toDouble(); }
    double gesamt() { return value(QStringLiteral("select GA1 from OBJEKTE where ONR = 1")).toDouble(); }
    int anzahl() { return value(QStringLiteral("select count(*) from BUCHUNG")).toInt(); }
};

const QString kText = QStringLiteral("Rücklastschrift Miete 06.24 Maier");

TEST_F(RuecklastschriftTest, AnAllocatableFeeIsBookedReversedPaidAndDebitedAgainOnTheServiceChargeKind)
{
    const auto r = buchen(eingabe());
    // Fee expense out of the bank, fixed amount on key 1.
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where KSOLL = 4500 and KHABEN = 1800 and BETRAG = 3 "
                                   "and BANKNRHABEN = 1 and BELEGNR = 33 and TEXT = 'Rücklastschriftgebühr 1001.00 Maier'"))
                  .toInt(),
              1);
    EXPECT_DOUBLE_EQ(anteil(100100), 3.0);
    EXPECT_DOUBLE_EQ(gesamt(), 3.0);
    // The reversal: negative debit position, paid at once out of the bank.
    EXPECT_EQ(value(QStringLiteral("select KSOLL from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), r.bnr}}).toInt(), 1800);
    EXPECT_EQ(value(QStringLiteral("select KHABEN from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), r.bnr}}).toInt(), 100100);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), r.bnr}}).toDouble(), -650.0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where TEXT = :T and BETRAG < 0 and OPBETRAG <> 0"),
                    {{QStringLiteral("T"), kText}})
                  .toInt(),
              0);
    // The new debit position: rent and service charges with the fee.
    EXPECT_EQ(zeilen(kText, 60000), std::make_pair(500.0 - 500.0, 500.0));
    EXPECT_EQ(zeilen(kText, 60010), std::make_pair(153.0 - 150.0, 153.0));
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where TEXT starting 'Gebühr'")).toInt(), 0);
    EXPECT_EQ(r.bericht,
              QStringLiteral("Rücklastschriftgebühr 3,00 € auf Konto \"4500 Bankgebühren Mieter\" als Ausgabe gebucht.\r\r"
                             "Rücklastschriftgebühr 3,00 € als Festbetrag für \"1001.00 Maier\" belastet\r\r"
                             "Rücklastschrift -650,00 für \"1001.00 Maier\" gebucht.\r\r"
                             "Erneute Sollstellung über 653,00 €\r\r"
                             "für \"1001.00 Maier\" durchgeführt.")
                  .replace(QStringLiteral("4500 "), value(QStringLiteral("select KNRSTR from KONTEN where KNR = 4500")).toString() + u' '));
}

TEST_F(RuecklastschriftTest, WhereTheFeeCannotBeAllocatedItIsAnArrearsDebitOfItsOwn)
{
    const auto r = buchen(eingabe(), {false, true});
    EXPECT_DOUBLE_EQ(anteil(100100), 0.0);
    EXPECT_EQ(zeilen(kText, 60010).second, 150.0);
    EXPECT_EQ(zeilen(QStringLiteral("Gebühr ") + kText, 60090), std::make_pair(3.0, 3.0));
    EXPECT_TRUE(r.bericht.contains(QStringLiteral("Sollstellung über Rücklastschriftgebühr 3,00 €")));
    EXPECT_FALSE(r.bericht.contains(QStringLiteral("Festbetrag")));
}

TEST_F(RuecklastschriftTest, AFeeAccountWithoutKeyIsReportedAndTheRestBooked)
{
    Ruecklastschrift::Eingabe e = eingabe(200100);
    e.text = QStringLiteral("Hausgeld 06.24 Ernst");
    const auto r = buchen(e);
    EXPECT_DOUBLE_EQ(anteil(200100), 0.0);
    EXPECT_DOUBLE_EQ(gesamt(), 0.0);
    EXPECT_TRUE(r.bericht.contains(QStringLiteral("!! Rücklastschriftgebühr 3,00 € konnte nicht als Festbetrag für \"2001.00 Ernst\" "
                                                  "belastet werden. Bitte wählen Sie einen Umlageschlüssel für das Konto ")));
    // An owner's allocatable fee rides on kind 1 of the new debit position.
    EXPECT_EQ(zeilen(QStringLiteral("Rücklastschrift Hausgeld 06.24 Ernst"), 60100), std::make_pair(3.0, 403.0));
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where KSOLL = 4510 and BETRAG = 3")).toInt(), 1);
}

TEST_F(RuecklastschriftTest, WithoutAShareRowTheHouseTotalStaysAndTheReportSaysSo)
{
    db().execute(QStringLiteral("delete from ANTEILE where ONR = 1 and KNR = 100100"));
    const auto r = buchen(eingabe());
    EXPECT_DOUBLE_EQ(gesamt(), 0.0);
    EXPECT_TRUE(r.bericht.contains(QStringLiteral("!! Rücklastschriftgebühr 3,00 €")));
    EXPECT_EQ(zeilen(kText, 60010).second, 153.0);
}

TEST_F(RuecklastschriftTest, ReturnedArrearsAreOneAmountAndTheFeeAPositionOfItsOwn)
{
    Ruecklastschrift::Eingabe e = eingabe();
    e.nachzahlung = true;
    e.nachzBetrag = 120.0;
    e.keineLastschrift = true;
    buchen(e);
    EXPECT_EQ(zeilen(kText, 60090), std::make_pair(-120.0, 0.0));
    EXPECT_EQ(zeilen(QStringLiteral("Miete 06.24 Maier"), 60090), std::make_pair(120.0, 120.0));
    EXPECT_EQ(zeilen(QStringLiteral("RL-Gebühr ") + kText, 60010), std::make_pair(3.0, 3.0));
    EXPECT_EQ(value(QStringLiteral("select LASTERZEUGT from BUCHUNG where TEXT = :T"), {{QStringLiteral("T"), QStringLiteral("RL-Gebühr ") + kText}})
                  .toInt(),
              1);
}

TEST_F(RuecklastschriftTest, AFailureInTheNewDebitLeavesNothing)
{
    db().executeScript(QStringLiteral("SET TERM ^ ;\n"
                                      "CREATE EXCEPTION E_TEST_RL 'Sollstellung abgelehnt'^\n"
                                      "CREATE TRIGGER T_TEST_RL FOR BUCHUNG BEFORE INSERT AS BEGIN\n"
                                      "  IF (NEW.TEXT STARTING 'Rücklastschrift' AND NEW.BETRAG > 0) THEN EXCEPTION E_TEST_RL;\n"
                                      "END^\n"
                                      "SET TERM ; ^\n"));
    db().commitRetaining();
    const int vorher = anzahl();
    const double kstand = value(QStringLiteral("select KSTAND from BANKEN where NR = 1")).toDouble();
    try {
        buchen(eingabe());
        ADD_FAILURE() << "the booking went through";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Sollstellung abgelehnt"))) << e.message().toStdString();
    }
    EXPECT_EQ(anzahl(), vorher);
    EXPECT_DOUBLE_EQ(anteil(100100), 0.0);
    EXPECT_DOUBLE_EQ(gesamt(), 0.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select KSTAND from BANKEN where NR = 1")).toDouble(), kstand);
}

TEST_F(RuecklastschriftTest, TheChecksRefuseBeforeAnythingIsWritten)
{
    const auto gk = rl->gebuehrenkonto(1, 100100);
    ASSERT_TRUE(gk);
    EXPECT_EQ(gk->knr, 4500);
    EXPECT_EQ(gk->schluessel, 1);
    EXPECT_FALSE(rl->gebuehrenkonto(2, 100100));
    struct Fall {
        const char* name;
        std::function<void(Ruecklastschrift::Eingabe&)> aendern;
        bool mitKonto;
        QString meldung;
    } faelle[] = {
        {"fine", [](auto&) {}, true, {}},
        {"no account", [](auto& e) { e.knr = -1; }, true, Ruecklastschrift::kMsgKeinKonto},
        {"no fee account", [](auto&) {}, false, Ruecklastschrift::kMsgGebuehrenkonto},
        {"fee 0, automatic", [](auto& e) { e.gebuehr = 0.0; e.festbetrag = false; }, true, Ruecklastschrift::kMsgGebuehrNull},
        {"fee 0, no fee wanted", [](auto& e) { e.gebuehr = 0.0; e.autoSoll = e.festbetrag = false; }, true, {}},
        {"no amount", [](auto& e) { e.splitSumme = 0.0; }, true, Ruecklastschrift::kMsgBetragFrage},
        {"no arrears amount", [](auto& e) { e.nachzahlung = true; }, true, Ruecklastschrift::kMsgBetrag},
        {"online, other amount", [](auto& e) { e.online = e.kontoVorgegeben = true; e.onlineBetrag = 650.0; }, true,
         QStringLiteral("Sie verbuchen einen Online-Umsatz. Die Summe Rücklastschrift muss gleich 650,00 € sein.")},
        {"online, same amount", [](auto& e) { e.online = e.kontoVorgegeben = true; e.onlineBetrag = 653.0005; }, true, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Ruecklastschrift::Eingabe e = eingabe();
        f.aendern(e);
        EXPECT_EQ(rl->pruefen(e, f.mitKonto ? gk : std::nullopt), f.meldung);
    }
    EXPECT_EQ(anzahl(), 0);
}

// ---- The window -----------------------------------------------------------------

TEST_F(RuecklastschriftTest, OnlineTheDialogBooksTheStatementAmountWithTheFee)
{
    TRueckLastDlg dlg(db());
    Ruecklastschriftwerte w;
    w.Haus = 1;
    w.HausText = QStringLiteral("001 -> Parkhaus, Lindenstraße 1, ");
    w.BankNr = 1;
    w.BankKontoNr = 1800;
    w.BankText = QStringLiteral("Sparkasse");
    w.Datum = QDate(2024, 6, 5);
    w.BelegNr = 33;
    w.Online = true;
    w.KNR = 100100;
    w.KontoText = QStringLiteral("1001.00 Maier");
    w.OnlineBetrag = 653.0;
    w.Text = QStringLiteral("RUECKLASTSCHRIFT Miete Juni");
    w.Gebuehr = 3.0;
    dlg.setzen(w);
    QString bericht;
    dlg.berichtZeigen = [&](const QString& b) { bericht = b; };
    dlg.splitDialog = [](TManSollBDlg& d) {
        for (auto [name, text] : {std::pair{"Z1Edit", "500"}, std::pair{"Z2Edit", "140"}}) {
            auto* e = control<QLineEdit>(d, QString::fromLatin1(name));
            e->setText(QString::fromLatin1(text));
            emit e->editingFinished();
        }
        d.OKBtnClick();
        return d.result() == QDialog::Accepted;
    };
    dlg.show();
    EXPECT_FALSE(control<QPushButton>(dlg, QStringLiteral("BESButton"))->isVisible());
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("OnlineBetragLabel"))->text(), QStringLiteral("Online-Betrag: 653,00 €"));
    EXPECT_TRUE(control<QLabel>(dlg, QStringLiteral("Label10"))->isVisible());
    EXPECT_FALSE(control<QCheckBox>(dlg, QStringLiteral("CheckBox2"))->isVisible());
    EXPECT_FALSE(control<QLabel>(dlg, QStringLiteral("Label6"))->text().isEmpty());

    dlg.BetragBitBtnClick();
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("SumLabel"))->text(), QStringLiteral("643,00 €"));
    EXPECT_FALSE(dlg.OKBtnClick());
    EXPECT_TRUE(messages.contains(QStringLiteral("Die Summe Rücklastschrift muss gleich 653,00 € sein.")));
    EXPECT_EQ(anzahl(), 0);

    dlg.splitDialog = [](TManSollBDlg& d) {
        auto* e = control<QLineEdit>(d, QStringLiteral("Z2Edit"));
        e->setText(QStringLiteral("150"));
        emit e->editingFinished();
        d.OKBtnClick();
        return d.result() == QDialog::Accepted;
    };
    dlg.BetragBitBtnClick();
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("SumLabel"))->text(), QStringLiteral("653,00 €"));
    bild(dlg, QStringLiteral("TRueckLastDlg"));
    ASSERT_TRUE(dlg.OKBtnClick());
    EXPECT_EQ(dlg.Buchungstext(), QStringLiteral("RUECKLASTSCHRIFT Miete Juni"));
    EXPECT_GT(dlg.BNR(), 0);
    EXPECT_TRUE(bericht.startsWith(QStringLiteral("Rücklastschriftgebühr 3,00 €")));
    EXPECT_EQ(zeilen(QStringLiteral("Rücklastschrift RUECKLASTSCHRIFT Miete Juni"), 60010).second, 153.0);
}

TEST_F(RuecklastschriftTest, TheArrearsBoxWantsAnAccountAndSwitchesThePageForTenants)
{
    TRueckLastDlg dlg(db());
    Ruecklastschriftwerte w;
    w.Haus = 1;
    w.Datum = QDate(2024, 6, 5);
    dlg.setzen(w);
    dlg.show();
    // No fee: the hint says that none is booked.
    EXPECT_TRUE(control<QLabel>(dlg, QStringLiteral("LabelRLHinweis"))->isVisible());
    control<QLineEdit>(dlg, QStringLiteral("NumberEditRLGebuehr"))->setText(QStringLiteral("3"));
    dlg.SummeAnzeigen();
    EXPECT_FALSE(control<QLabel>(dlg, QStringLiteral("LabelRLHinweis"))->isVisible());
    auto* gn = control<QCheckBox>(dlg, QStringLiteral("GNCheckBox"));
    gn->setChecked(true);
    dlg.GNCheckBoxClick();
    EXPECT_FALSE(gn->isChecked());
    EXPECT_TRUE(messages.contains(Ruecklastschrift::kMsgKontoZuerst));

    dlg.kontoPicker = [](int& knr, QString& text) {
        knr = 100100;
        text = QStringLiteral("1001.00 Maier");
        return true;
    };
    dlg.BESButtonClick();
    EXPECT_EQ(control<QLineEdit>(dlg, QStringLiteral("Edit1"))->text(), QStringLiteral("Miete 06.24 Maier"));
    gn->setChecked(true);
    dlg.GNCheckBoxClick();
    EXPECT_EQ(control<QStackedWidget>(dlg, QStringLiteral("Notebook1"))->currentIndex(), 1);
    // Unchecking "automatisch sollstellen" offers the fixed amount.
    auto* auto1 = control<QCheckBox>(dlg, QStringLiteral("CheckBox1"));
    auto1->setChecked(false);
    dlg.CheckBox1Click();
    EXPECT_TRUE(control<QCheckBox>(dlg, QStringLiteral("CheckBox2"))->isVisible());
    EXPECT_FALSE(control<QLabel>(dlg, QStringLiteral("Label10"))->isVisible());
}

TEST_F(RuecklastschriftTest, TheBookingDialogsButtonBooksWithItsBankDateAndVoucherAndAdvancesTheVoucher)
{
    registerZahlungsdialoge();
    struct Weg {
        ~Weg()
        {
            for (const char* n : {"TManSollBDlg", "TBASollEinzDlg", "TOnlSplitEdDlg", "TRueckLastDlg"})
                Begleitdialoge::instance().remove(QLatin1String(n));
            voreinstellungen() = Voreinstellungen{};
        }
    } weg;
    voreinstellungen().BuchAutoBel = true;
    Vars->AktONR = 1;
    Vars->AnzHaeuser = 1;
    TBuchenDlg buchen(*dm, *dm2);
    buchen.prepare();
    buchen.show();
    QApplication::processEvents();
    control<QLineEdit>(buchen, QStringLiteral("DatumBuchEdit"))->setText(QStringLiteral("05.06.2024"));
    control<QLineEdit>(buchen, QStringLiteral("BelegNrNumberEdit"))->setText(QStringLiteral("33"));
    bool gezeigt = false;
    QTimer::singleShot(0, &buchen, [&] {
        auto* d = qobject_cast<TRueckLastDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        gezeigt = true;
        EXPECT_EQ(control<QLabel>(*d, QStringLiteral("BankNameLabel"))->text(),
                  control<QComboBox>(buchen, QStringLiteral("BankCBox"))->currentText());
        d->kontoPicker = [](int& knr, QString& text) {
            knr = 100100;
            text = QStringLiteral("1001.00 Maier");
            return true;
        };
        d->splitDialog = [](TManSollBDlg& s) {
            auto* e = control<QLineEdit>(s, QStringLiteral("Z1Edit"));
            e->setText(QStringLiteral("500"));
            emit e->editingFinished();
            s.OKBtnClick();
            return s.result() == QDialog::Accepted;
        };
        d->berichtZeigen = [](const QString&) {};
        d->BESButtonClick();
        control<QLineEdit>(*d, QStringLiteral("NumberEditRLGebuehr"))->setText(QStringLiteral("3"));
        d->BetragBitBtnClick();
        if (!d->OKBtnClick())
            d->reject();
    });
    control<QPushButton>(buchen, QStringLiteral("BitBtn4"))->click();
    ASSERT_TRUE(gezeigt);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where KSOLL = 4500 and KHABEN = 1800 and BELEGNR = 33 "
                                   "and DATUM = '2024-06-05'"))
                  .toInt(),
              1);
    EXPECT_EQ(zeilen(kText, 60000), std::make_pair(0.0, 500.0));
    EXPECT_EQ(buchungswerte().LfdBelegNr, 34);
    EXPECT_EQ(control<QLineEdit>(buchen, QStringLiteral("BelegNrNumberEdit"))->text(), QStringLiteral("34"));
}

}
}
