#include "accounting/Buchungswerte.h"
#include "core/IniFile.h"
#include "core/Voreinstellungen.h"
#include "receivables/Kassenbuchung.h"
#include "receivables/tests/OnlineBankingFixture.h"
#include "receivables/ui/TOnlBankKasseDlg.h"
#include "accounting/tests/Bildschirmfoto.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace domv::test {
namespace {

// Bank 11 (ledger 1811) of houses 1 and 2; cash accounts 1001 (ledger 1001) and
// 1002 (ledger 1002) of house 1; one unbooked statement line of bank 11.
class KasseTest : public OnlineBankingTest {
protected:
    void SetUp() override
    {
        OnlineBankingTest::SetUp();
        buchungswerte() = Buchungswerte{};
        voreinstellungen().BuchAutoBel = true;
        Vars->AktVerwNr = 1;
        kasse(1001, QStringLiteral("Kasse"));
        kasse(1002, QStringLiteral("Portokasse"));
        konto(2, 1811, QStringLiteral("Spk Chemnitz"), 20, {{QStringLiteral("BANKNR"), 11}});
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (2, 11, 1811)"));
        db().execute(QStringLiteral("update OBJEKTE set BELNR = 40 where ONR = 2"));
        db().commitRetaining();
        buchungswerte().LfdBelegNr = 17;
    }
    void TearDown() override
    {
        dlg.reset();
        buchungswerte() = Buchungswerte{};
        voreinstellungen() = Voreinstellungen{};
        OnlineBankingTest::TearDown();
    }
    void kasse(int nr, const QString& kurz)
    {
        bank(nr, 1, nr, 1, kurz);
        db().execute(QStringLiteral("update BANKEN set BEZEICHNUNG = 'Bar' where NR = :N"), {{QStringLiteral("N"), nr}});
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, :B, :B)"), {{QStringLiteral("B"), nr}});
    }
    // The line, the upper list open on it and the dialog preset for it.
    void zeile(const QString& zweck, const QString& sh = QStringLiteral("S"), double betrag = 250.0)
    {
        db().execute(QStringLiteral("insert into BAUSZUG940 (NR, STATUS, DATUM, BETRAG, SH, VZWECK1, UMSINFO, BKONTOC, ONR, GEBUCHT) "
                                    "values (1, 5, '2024-06-03', :B, :SH, :Z, '083 Auszahlung', 11, 1, 'N')"),
                     {{QStringLiteral("B"), betrag}, {QStringLiteral("SH"), sh}, {QStringLiteral("Z"), zweck}});
        db().commitRetaining();
        ob->sperrListe = {11};
        ob->listenOeffnen();
        ob->umsaetze().first();
        dlg = std::make_unique<TOnlBankKasseDlg>(*ob, *DM_2);
        dlg->vorbelegen(QStringLiteral("083 Auszahlung"), zweck, QStringLiteral("Spk Chemnitz -> Konto 123456789"),
                        QStringLiteral("1.000,00 €"));
        dlg->setHaus(1);
    }
    QVariant posten(const char* spalte)
    {
        return value(QStringLiteral("select %1 from BUCHUNG where BNR = :B").arg(QLatin1String(spalte)),
                     {{QStringLiteral("B"), dlg->BNR()}});
    }
    QVariant umsatz(const char* spalte)
    {
        return value(QStringLiteral("select %1 from BAUSZUG940 where NR = 1").arg(QLatin1String(spalte)));
    }
    template <class T>
    T* c(const char* name) { return control<T>(*dlg, QString::fromLatin1(name)); }

    std::unique_ptr<TOnlBankKasseDlg> dlg;
};

TEST_F(KasseTest, TheBatchBooksIntoTheRememberedCashWithThePurposeOrUmbuchung)
{
    struct Fall {
        const char* name;
        TOnlBankKasseDlg::Richtung richtung;
        QString zweck;
        int soll, haben;
        QString text;
    } faelle[] = {
        {"payout", TOnlBankKasseDlg::Richtung::Auszahlung, QStringLiteral("Barabhebung Hausmeister"), 1001, 1811,
         QStringLiteral("Barabhebung Hausmeister")},
        {"deposit", TOnlBankKasseDlg::Richtung::Einzahlung, QStringLiteral("Bareinzahlung"), 1811, 1001,
         QStringLiteral("Bareinzahlung")},
        {"empty text", TOnlBankKasseDlg::Richtung::Auszahlung, QStringLiteral("   "), 1001, 1811, QStringLiteral("Umbuchung")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db().execute(QStringLiteral("delete from BAUSZUG940"));
        db().execute(QStringLiteral("update BANKEN set ONLKASSE = 1001 where NR = 11"));
        buchungswerte().LfdBelegNr = 17;
        zeile(f.zweck);
        dlg->setRichtung(f.richtung);
        ASSERT_TRUE(dlg->Execute(true));
        EXPECT_EQ(posten("KSOLL").toInt(), f.soll);
        EXPECT_EQ(posten("KHABEN").toInt(), f.haben);
        EXPECT_EQ(posten("BANKNRSOLL").toInt(), f.soll == 1001 ? 1001 : 11);
        EXPECT_EQ(posten("BANKNRHABEN").toInt(), f.haben == 1001 ? 1001 : 11);
        EXPECT_EQ(posten("TEXT").toString(), f.text);
        EXPECT_DOUBLE_EQ(posten("BETRAG").toDouble(), 250.0);
        EXPECT_EQ(posten("BELEGNR").toInt(), 17);
        EXPECT_TRUE(posten("KAUSZUGNR").isNull());
        EXPECT_EQ(umsatz("GEBUCHT").toString(), QStringLiteral("J"));
        EXPECT_EQ(umsatz("KNR").toInt(), 1001);
        EXPECT_EQ(umsatz("BNR").toInt(), dlg->BNR());
        EXPECT_EQ(umsatz("ART").toInt(), 20);
        EXPECT_EQ(umsatz("TEXT").toString(), f.text);
        EXPECT_EQ(buchungswerte().LfdBelegNr, 18);
        EXPECT_EQ(ob->letzteNr, 1);
    }
}

TEST_F(KasseTest, WithoutARememberedCashTheBatchBooksNothing)
{
    zeile(QStringLiteral("Barabhebung"));
    EXPECT_FALSE(dlg->Execute(true));
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG")).toInt(), 0);
    EXPECT_EQ(umsatz("GEBUCHT").toString(), QStringLiteral("N"));
}

TEST_F(KasseTest, AnotherCashAndYesIsRememberedForTheBankOnly)
{
    struct Fall {
        const char* name;
        int antwort;
        int gemerkt;
    } faelle[] = {{"yes", mrYes, 1002}, {"no", mrNo, 1001}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db().execute(QStringLiteral("delete from BAUSZUG940"));
        db().execute(QStringLiteral("update BANKEN set ONLKASSE = 1001 where NR = 11"));
        zeile(QStringLiteral("Porto"));
        messages.messages.clear();
        messages.answers = {f.antwort};
        dlg->anzeigen = [&](TOnlBankKasseDlg& d) {
            auto* box = c<QComboBox>("AufBankCBox");
            ASSERT_EQ(box->count(), 2);
            EXPECT_EQ(box->currentText(), QStringLiteral("Kasse Bar"));
            d.setKasseIndex(1);
            EXPECT_TRUE(d.OKBtnClick());
        };
        ASSERT_TRUE(dlg->Execute(false));
        EXPECT_EQ(posten("KSOLL").toInt(), 1002);
        EXPECT_EQ(posten("TEXT").toString(), QStringLiteral("Porto"));
        EXPECT_TRUE(messages.contains(QStringLiteral("Sie haben das Bankkonto Spk Chemnitz und die Kasse \r\rPortokasse Bar")));
        EXPECT_EQ(value(QStringLiteral("select ONLKASSE from BANKEN where NR = 11")).toInt(), f.gemerkt);
        EXPECT_TRUE(value(QStringLiteral("select ONLKASSE from BANKEN where NR = 1002")).isNull());
    }
}

TEST_F(KasseTest, SwitchingTheHouseSavesAndLoadsTheVoucherNumbers)
{
    zeile(QStringLiteral("Porto"));
    dlg->anzeigen = [&](TOnlBankKasseDlg& d) {
        EXPECT_EQ(c<QLineEdit>("BBelDBEdit")->text(), QStringLiteral("17"));
        d.UpDown2Click(true);
        EXPECT_EQ(c<QLineEdit>("BBelDBEdit")->text(), QStringLiteral("18"));
        auto* haeuser = c<QComboBox>("HausListCBox");
        ASSERT_EQ(haeuser->count(), 2);
        haeuser->setCurrentIndex(1);
        EXPECT_EQ(c<QLineEdit>("BBelDBEdit")->text(), QStringLiteral("40"));
        EXPECT_EQ(buchungswerte().LfdBelegNr, 40);
        // House 2 has no cash account: OK is refused and the dialog stays open.
        EXPECT_EQ(c<QComboBox>("AufBankCBox")->count(), 0);
        EXPECT_FALSE(d.OKBtnClick());
        EXPECT_TRUE(messages.contains(domv::Kassenbuchung::kMsgKeineKasse));
        haeuser->setCurrentIndex(0);
        EXPECT_EQ(c<QLineEdit>("BBelDBEdit")->text(), QStringLiteral("18"));
        d.reject();
    };
    EXPECT_FALSE(dlg->Execute(false));
    EXPECT_EQ(value(QStringLiteral("select BELNR from OBJEKTE where ONR = 1")).toInt(), 18);
    EXPECT_EQ(value(QStringLiteral("select BELNR from OBJEKTE where ONR = 2")).toInt(), 40);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG")).toInt(), 0);
}

TEST_F(KasseTest, TheStatementNumberIsShownAndPostedOnlyWithTheSetting)
{
    for (bool an : {false, true}) {
        SCOPED_TRACE(an);
        IniFile(TVars::DomvIniFileName()).writeBool(QStringLiteral("Voreinstellungen"), QStringLiteral("KauszugNr"), an);
        db().execute(QStringLiteral("delete from BAUSZUG940"));
        db().execute(QStringLiteral("update BANKEN set ONLKASSE = 1001 where NR = 11"));
        zeile(QStringLiteral("Barabhebung"));
        ob->bank(11)->kauszugNr = 4;
        ob->bank(11)->kauszugBlatt = 2;
        dlg->setRichtung(TOnlBankKasseDlg::Richtung::Auszahlung);
        dlg->anzeigen = [&](TOnlBankKasseDlg& d) {
            EXPECT_EQ(c<QWidget>("KAuszugPanel")->isVisibleTo(&d), an);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Online-Umsatz buchen: Auszahlung (Bank an Kasse)"));
            EXPECT_EQ(c<QLabel>("GVCLabel")->text(), QStringLiteral("Auszahlung"));
            EXPECT_EQ(c<QLabel>("SHLabel")->text(), QStringLiteral("S"));
            d.show();
            EXPECT_EQ(c<QComboBox>("BTextCBox")->currentText(), QStringLiteral("Barabhebung"));
            if (an) {
                d.UpDown1Click(true);
                EXPECT_EQ(c<QLineEdit>("DBEdit1")->text(), QStringLiteral("5"));
                EXPECT_EQ(c<QLineEdit>("DBEdit2")->text(), QStringLiteral("1"));
                bild(d, QStringLiteral("TOnlBankKasseDlg"));
            }
            EXPECT_TRUE(d.OKBtnClick());
        };
        ASSERT_TRUE(dlg->Execute(false));
        EXPECT_EQ(posten("KAUSZUGNR").isNull(), !an);
        if (an) {
            EXPECT_EQ(posten("KAUSZUGNR").toInt(), 5);
            EXPECT_EQ(posten("KAUSZUGBLATT").toInt(), 1);
        }
    }
}

}
}
