// The list and editor of bank, cash and investment accounts and their ledger numbers.
#include "core/datamod/TDM_2.h"
#include "masterdata/Bestandskonten.h"
#include "masterdata/tests/BestandskontoFixture.h"
#include "masterdata/ui/TBankEdDlg.h"
#include "masterdata/ui/TBankKNRInputDlg.h"
#include "masterdata/ui/TBankListDlg.h"
#include "masterdata/tests/StammdatenFenster.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace domv {
namespace {

using test::Bestandskonto;
using test::control;

TEST_F(Bestandskonto, LedgerNumbersOfTheHouseDialog)
{
    struct Fall {
        QString text;
        bool kasse;
        QString fehler;
    } faelle[] = {
        {"1099", true, ""},
        {"1100", true, "Bitte eine Kontonummer grösser 1000 und kleiner 1099 eingeben."},
        {"1100", false, ""},
        {"1399", false, ""},
        {"1400", false, "Bitte eine Kontonummer grösser 1100 und kleiner 1399 eingeben."},
        {"12a", false, Bestandskonten::kMsgNumerisch},
        {"1210", false, Bestandskonten::kMsgKNRVergeben},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Bestandskonten::knrPruefen(f.text, f.kasse, {1210}), f.fehler) << f.text.toStdString();

    // Ten proposals in use leave the field empty; any free number can still be typed.
    QList<int> belegt;
    for (int i = 0; i < 10; ++i)
        belegt << 1200 + 10 * i;
    TBankKNRInputDlg dlg;
    dlg.BelegteKNR = belegt;
    dlg.Text = QStringLiteral("Sparkasse\t100 500 00\t4711\tGiro");
    dlg.show();
    auto* knr = control<QComboBox>(dlg, QStringLiteral("KNRComboBox"));
    EXPECT_EQ(knr->count(), 0);
    EXPECT_TRUE(knr->currentText().isEmpty());
    screenshot(dlg, QStringLiteral("bank_knr"));
    knr->setEditText(QStringLiteral("1150"));
    control<QPushButton>(dlg, QStringLiteral("OKBtn"))->click();
    EXPECT_EQ(dlg.BankKNR, 1150);

    TBankKNRInputDlg kasse;
    kasse.IstKasse = true;
    kasse.BelegteKNR = {1000};
    kasse.show();
    EXPECT_EQ(control<QComboBox>(kasse, QStringLiteral("KNRComboBox"))->currentText(), QStringLiteral("1010"));
}

TEST_F(Bestandskonto, NewAccountsGetTheirDefaults)
{
    Vars->VerwName = QStringLiteral("Verwaltung");
    Vars->VerwFirma = QStringLiteral("GmbH");
    Vars->VerwStr = QStringLiteral("Hauptstr. 1");
    Vars->VerwOrt = QStringLiteral("12345 Stadt");
    for (const int art : {Bestandskonten::Kasse, Bestandskonten::Bankkonto}) {
        test::beiDialog<TBankEdDlg>([art](TBankEdDlg& ed) {
            EXPECT_EQ(control<QLineEdit>(ed, QStringLiteral("KontoDBEdit"))->isVisible(), art == Bestandskonten::Bankkonto);
            control<QLineEdit>(ed, QStringLiteral("KurzBezDBEdit"))->setText(art == Bestandskonten::Kasse ? QStringLiteral("Kasse1") : QStringLiteral("Giro1"));
            control<QLineEdit>(ed, QStringLiteral("BezeichnungDBEdit"))->setText(QStringLiteral("Bezeichnung"));
            control<QLineEdit>(ed, QStringLiteral("KontoDBEdit"))->setText(QStringLiteral("532013000"));
            screenshot(ed, art == Bestandskonten::Kasse ? QStringLiteral("bestandskonto_kasse") : QStringLiteral("bestandskonto_bank"));
            control<QPushButton>(ed, QStringLiteral("OKBtn"))->click();
        });
        banken().open();
        TBankEdDlg ed(banken());
        EXPECT_TRUE(ed.Neu(art));
        banken().close();
    }
    Query q(db(), QStringLiteral("select KURZBEZ, BLZ, KONTO, DATEVKNR, KSTAND, INHABER, STR, PLZORT from BANKEN order by KURZBEZ"));
    q.exec();
    ASSERT_TRUE(q.next()); // Giro1
    EXPECT_EQ(q.value(3).toInt(), 1800);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("532013000"));
    ASSERT_TRUE(q.next()); // Kasse1
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("0"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("0"));
    EXPECT_EQ(q.value(3).toInt(), 1600);
    EXPECT_EQ(q.value(4).toDouble(), 0.0);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("Verwaltung GmbH"));
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("Hauptstr. 1"));
}

// Every field of the editor takes no more characters than its column holds, so
// nothing typed is cut off silently when the account is saved.
TEST_F(Bestandskonto, FieldsTakeNoMoreCharactersThanTheirColumns)
{
    const std::pair<const char*, const char*> felder[] = {
        {"KurzBezDBEdit", "KURZBEZ"}, {"BezeichnungDBEdit", "BEZEICHNUNG"}, {"KontoDBEdit", "KONTO"}, {"BLZDBEdit", "BLZ"},
        {"BICDBEdit", "BIC"},         {"IBANDBEdit", "IBAN"},               {"InhaberDBEdit", "INHABER"}, {"StrDBEdit", "STR"},
        {"PLZOrtDBEdit", "PLZORT"},
    };
    auto laenge = [this](const char* spalte) {
        return db().scalar(QStringLiteral("select F.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS R join RDB$FIELDS F "
                                          "on F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE where R.RDB$RELATION_NAME = 'BANKEN' "
                                          "and R.RDB$FIELD_NAME = :S"),
                           {{QStringLiteral("S"), QString::fromLatin1(spalte)}})
            .toInt();
    };
    QString getippt;
    test::beiDialog<TBankEdDlg>([&](TBankEdDlg& ed) {
        for (const auto& [name, spalte] : felder) {
            auto* e = control<QLineEdit>(ed, QString::fromLatin1(name));
            EXPECT_GT(laenge(spalte), 0) << spalte;
            EXPECT_EQ(e->maxLength(), laenge(spalte)) << name;
        }
        auto* kurz = control<QLineEdit>(ed, QStringLiteral("KurzBezDBEdit"));
        kurz->setFocus();
        QTest::keyClicks(kurz, QStringLiteral("Girokonto Sparkasse"));
        getippt = kurz->text();
        control<QPushButton>(ed, QStringLiteral("CancelBtn"))->click();
    });
    banken().open();
    TBankEdDlg ed(banken());
    EXPECT_FALSE(ed.Neu(Bestandskonten::Bankkonto));
    banken().close();
    EXPECT_EQ(getippt, QStringLiteral("Girokonto Spark")) << "the field stops at its column's 15 characters";
}

// A Swiss account keeps a QR-IBAN beside its IBAN for the QR-bill: a number
// outside the QR range is refused, a QR-IBAN is kept without blanks.
TEST_F(Bestandskonto, ASwissAccountTakesItsQRIBANOnlyWhenItIsOne)
{
    const int land = Land;
    Land = 3;
    bool abgelehnt = false;
    test::beiDialog<TBankEdDlg>([&](TBankEdDlg& ed) {
        auto* qr = control<QLineEdit>(ed, QStringLiteral("QRIBANDBEdit"));
        EXPECT_TRUE(qr->isVisible());
        control<QLineEdit>(ed, QStringLiteral("KurzBezDBEdit"))->setText(QStringLiteral("PostFinance"));
        control<QLineEdit>(ed, QStringLiteral("BezeichnungDBEdit"))->setText(QStringLiteral("PostFinance"));
        control<QLineEdit>(ed, QStringLiteral("KontoDBEdit"))->setText(QStringLiteral("12-345-6"));
        qr->setText(QStringLiteral("CH93 0076 2011 6238 5295 7"));
        control<QPushButton>(ed, QStringLiteral("OKBtn"))->click();
        abgelehnt = ed.isVisible() && messages->contains(QStringLiteral("ist keine QR-IBAN"));
        qr->setText(QStringLiteral("ch44 3199 9123 0008 8901 2"));
        screenshot(ed, QStringLiteral("bestandskonto_qriban"));
        control<QPushButton>(ed, QStringLiteral("OKBtn"))->click();
    });
    banken().open();
    TBankEdDlg ed(banken());
    EXPECT_TRUE(ed.Neu(Bestandskonten::Bankkonto));
    banken().close();
    Land = land;
    EXPECT_TRUE(abgelehnt) << messages->texts().join(u'\n').toStdString();
    EXPECT_EQ(value(QStringLiteral("select QRIBAN from BANKEN where KURZBEZ='PostFinance'")).toString(),
              QStringLiteral("CH4431999123000889012"));
}

TEST_F(Bestandskonto, ListPicksAndRefusesToDeleteAnAccountInUse)
{
    house(1, 1);
    const int giro = konto(QStringLiteral("Giro"), 0, QStringLiteral("Sparkasse"));
    const int tages = konto(QStringLiteral("Tagesgeld"), 0, QStringLiteral("Volksbank"));
    konto(QStringLiteral("Kasse"), 1, QStringLiteral("Kasse"));
    link(1, giro, 1100);
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, BANKNRSOLL) values (1, 1, 1, 1100, 100000, 0, :B)"), {{QStringLiteral("B"), tages}});
    db().commitRetaining();

    TBankListDlg liste(banken());
    liste.setBestaetigen(QStringLiteral("&Auswahl"), true);
    liste.BankNr = tages;
    liste.show();
    EXPECT_EQ(control<QLabel>(liste, QStringLiteral("StatusBar"))->text(), QStringLiteral("Anzahl: 2"));
    screenshot(liste, QStringLiteral("bestandskonten"));
    answer({mrYes});
    control<QPushButton>(liste, QStringLiteral("DelBtn"))->click();
    EXPECT_TRUE(said(Bestandskonten::kMsgGebucht));
    ASSERT_TRUE(banken().locate(QStringLiteral("NR"), giro));
    answer({mrYes});
    control<QPushButton>(liste, QStringLiteral("DelBtn"))->click();
    EXPECT_TRUE(said(Bestandskonten::kMsgVonHausVerwendet));
    EXPECT_EQ(count(QStringLiteral("select count(*) from BANKEN")), 3);

    control<QComboBox>(liste, QStringLiteral("ArtComboBox"))->setCurrentIndex(1);
    EXPECT_EQ(control<QLabel>(liste, QStringLiteral("StatusBar"))->text(), QStringLiteral("Anzahl: 1"));
    control<QPushButton>(liste, QStringLiteral("OKBtn"))->click();
    EXPECT_TRUE(liste.IstKasse);
    EXPECT_EQ(liste.GewaehlteKurzBez, QStringLiteral("Kasse"));
    EXPECT_EQ(liste.AnzeigeText, QStringLiteral("Kasse\t             \t             \tKasse"));
    EXPECT_EQ(banken().selectSql(), QStringLiteral("select * from BANKEN")); // given back
}

}
}
