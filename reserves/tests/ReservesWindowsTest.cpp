// The windows of the reserves: the position list and editor, the stock-account list
// and its editor, reached the way a user reaches them.
#include "core/testing/ModalerDialog.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "accounting/ui/Begleitdialoge.h"
#include "accounting/ui/TAnfangsbDlg.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/WindowRegistry.h"
#include "core/db/Dataset.h"
#include "masterdata/ui/TBankOrtDlg.h"
#include "reserves/Ruecklagenbestandskonten.h"
#include "reserves/tests/ReservesFixture.h"
#include "reserves/ui/ReservesRegistration.h"
#include "reserves/ui/TRueckBKtoDlg.h"
#include "reserves/ui/TRueckEdDlg.h"
#include "reserves/ui/TRueckKtoEdDlg.h"
#include "reserves/ui/TRueckLisDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

namespace domv::test {
namespace {

class ReservesWindowsTest : public ReservesTest {
protected:
    void TearDown() override
    {
        for (const char* c : {"Rcklagenkonten1Click", "BestandskontenfrRcklagen1Click"})
            CommandRegistry::instance().remove(QLatin1String(c));
        Begleitdialoge::instance().remove(QStringLiteral("TRueckBKtoDlg"));
        WindowRegistry::instance().remove(QStringLiteral("TRueckBKtoDlg"));
        ReservesTest::TearDown();
    }
    static void waehlen(QComboBox* box, int knr)
    {
        for (int i = 0; i < box->count(); ++i)
            if (box->itemData(i).toInt() == knr)
                box->setCurrentIndex(i);
    }
    static void tippen(QLineEdit* e, const QString& text)
    {
        e->setText(text);
        emit e->editingFinished();
    }
    QList<int> arten()
    {
        QList<int> out;
        Query q(db(), QStringLiteral("select KONTO_VZ from RUECKPOS where ONR = 5 order by KONTO_VZ"));
        q.exec();
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
    int letztePosition() { return value(QStringLiteral("select max(NR) from RUECKPOS where ONR = 5")).toInt(); }
};

TEST_F(ReservesWindowsTest, ANewUserCreatesAReservePositionFromTheAccountsMenu)
{
    db().execute(QStringLiteral("insert into BANKORT (BANK, BLZ, ART, BIC) values ('Commerzbank Köln', '370 400 44', 0, 'COBADEFFXXX')"));
    db().execute(QStringLiteral("insert into ONLBBLZ (LAND, BLZ, BIC, BANK) values (1, '37040044', 'COBADEFFXXX', 'Commerzbank')"));
    db().commitRetaining();
    registerReserves(nullptr);
    bool gefahren = false;
    QTimer::singleShot(0, [&] {
        auto* lis = qobject_cast<TRueckLisDlg*>(QApplication::activeModalWidget());
        if (!lis) {
            ADD_FAILURE() << "the position list is not shown";
            return;
        }
        gefahren = true;
        EXPECT_EQ(lis->windowTitle(), QStringLiteral("Rücklagen Haus 005 -> Lindenhof, Lindenstraße 1"));
        EXPECT_EQ(lis->namen(), QStringList{QStringLiteral("Rücklagen")});
        bild(*lis, QStringLiteral("TRueckLisDlg"));
        TRueckEdDlg& ed = lis->editor();
        ed.passivkontoWaehlen = [](int onr, std::optional<int>, int& knr, int& rl, QString& text) {
            EXPECT_EQ(onr, 5);
            knr = 841;
            rl = -1;
            text = QStringLiteral("841 Rücklage Dach");
            return true;
        };
        ed.zeigen = [&](QDialog& d) {
            if (auto* bk = dynamic_cast<TRueckBKtoDlg*>(&d)) {
                TRueckKtoEdDlg& ked = bk->editor();
                ked.zeigen = [&](QDialog& e) {
                    if (auto* orte = dynamic_cast<TBankOrtDlg*>(&e))
                        return bedienen(*orte, [&] {
                            control<QTableView>(*orte, QStringLiteral("cxGridBankOrt"))->selectRow(0);
                            control<QPushButton>(*orte, QStringLiteral("OKBtn"))->click();
                        });
                    return bedienen(e, [&] {
                        tippen(control<QLineEdit>(e, QStringLiteral("BezEdit")), QStringLiteral("Festgeld Commerzbank"));
                        tippen(control<QLineEdit>(e, QStringLiteral("KNREdit")), QStringLiteral("501"));
                        control<QPushButton>(e, QStringLiteral("BankBtn"))->click();
                        tippen(control<QLineEdit>(e, QStringLiteral("KontoEdit")), QStringLiteral("0532 0130 00"));
                        EXPECT_EQ(control<QLineEdit>(e, QStringLiteral("KontoEdit"))->text(), QStringLiteral("0532013000"));
                        EXPECT_EQ(control<QLineEdit>(e, QStringLiteral("BICEdit"))->text(), QStringLiteral("COBADEFFXXX"));
                        EXPECT_EQ(control<QLineEdit>(e, QStringLiteral("IBANEdit"))->text(), QStringLiteral("DE89 3704 0044 0532 0130 00"));
                        bild(e, QStringLiteral("TRueckKtoEdDlg"));
                        control<QPushButton>(e, QStringLiteral("OKBtn"))->click();
                    });
                };
                return bedienen(*bk, [&] {
                    EXPECT_EQ(bk->windowTitle(), QStringLiteral("Rücklagen-Bestandskonten für Haus 5 (Instandhaltung Dach)"));
                    EXPECT_EQ(control<QLabel>(*bk, QStringLiteral("StatusBar1"))->text(), QStringLiteral(" Anzahl: 0"));
                    control<QPushButton>(*bk, QStringLiteral("NeuBitBtn"))->click();
                    EXPECT_EQ(control<QLabel>(*bk, QStringLiteral("StatusBar1"))->text(), QStringLiteral(" Anzahl: 1"));
                    bild(*bk, QStringLiteral("TRueckBKtoDlg"));
                    control<QPushButton>(*bk, QStringLiteral("OKBtn"))->click();
                });
            }
            return bedienen(d, [&] {
                EXPECT_EQ(d.windowTitle(), QStringLiteral("Haus 005 -> Lindenhof, Lindenstraße 1"));
                tippen(control<QLineEdit>(d, QStringLiteral("NameEdit")), QStringLiteral("Instandhaltung Dach"));
                auto* zuf = control<QComboBox>(d, QStringLiteral("ZufComboBox"));
                auto* entn = control<QComboBox>(d, QStringLiteral("EntnComboBox"));
                // The accounts of the default position are not offered.
                EXPECT_EQ(zuf->findData(30000), -1);
                EXPECT_EQ(entn->count(), 1);
                waehlen(zuf, 30010);
                EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("KontoVZEdit"))->text(), QStringLiteral("60120"));
                // Saving without stock account or liability account is refused in this order.
                control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
                EXPECT_TRUE(messages.contains(QStringLiteral("Bitte geben Sie mindestens ein Rücklagenbestandskonto ein.")));
                control<QPushButton>(d, QStringLiteral("RLBKontenBitBtn"))->click();
                control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
                EXPECT_TRUE(messages.contains(QStringLiteral("Bitte zuerst ein Rücklagen-Bestandskonto (Passiv) anlegen.")));
                EXPECT_TRUE(d.isVisible());
                control<QToolButton>(d, QStringLiteral("RLPSpeedButton"))->click();
                EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("KNRPEdit"))->text(), QStringLiteral("841"));
                EXPECT_EQ(control<QLabel>(d, QStringLiteral("KontostandLabel"))->text(), QStringLiteral("0,00 €"));
                bild(d, QStringLiteral("TRueckEdDlg"));
                control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
            });
        };
        control<QPushButton>(*lis, QStringLiteral("BNeuKtoBtn"))->click();
        EXPECT_EQ(lis->namen(), (QStringList{QStringLiteral("Rücklagen"), QStringLiteral("Instandhaltung Dach")}));
        EXPECT_EQ(control<QListWidget>(*lis, QStringLiteral("RueckPosListBox"))->currentRow(), 1);
        control<QPushButton>(*lis, QStringLiteral("OKBtn"))->click();
    });
    CommandCall call;
    call.onr = 5;
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("Rcklagenkonten1Click"), QStringLiteral("Rücklagekonten"), call));
    ASSERT_TRUE(gefahren);
    const int nr = letztePosition();
    EXPECT_EQ(value(QStringLiteral("select NAME || '|' || KZUF || '|' || KENTN || '|' || KNRP || '|' || KONTO_VZ from RUECKPOS where NR = :N"),
                    {{QStringLiteral("N"), nr}})
                  .toString(),
              QStringLiteral("Instandhaltung Dach|30010|30110|841|60120"));
    // The marks on the four accounts of the new position.
    for (int knr : {30010, 30110, 841, 501})
        EXPECT_EQ(rlpos(knr), nr) << knr;
    EXPECT_EQ(value(QStringLiteral("select KKLASSE from KONTEN where ONR = 5 and KNR = 501")).toInt(), 22);
    EXPECT_EQ(value(QStringLiteral("select BANK || '|' || BLZ || '|' || KONTO || '|' || BIC || '|' || IBAN from RUECKBKT where KNR = 501"))
                  .toString(),
              QStringLiteral("Commerzbank Köln|370 400 44|0532013000|COBADEFFXXX|DE89 3704 0044 0532 0130 00"));
    EXPECT_EQ(anzahl(QStringLiteral("VORAUSZ where ONR = 5 and KNR = 60120 and KKLASSE = 120 and PRIOR = 3")), 1);
}

// The editor saves with a stock account of its own and the next free class-1 and class-19 accounts.
class PositionenFensterTest : public ReservesWindowsTest {
protected:
    std::unique_ptr<TRueckLisDlg> lis;
    QString naechsterName;
    bool abbrechen = false;
    void SetUp() override
    {
        ReservesWindowsTest::SetUp();
        for (int i = 0; i < 8; ++i) {
            konto(kHaus, 31000 + i, QStringLiteral("Zuführung %1").arg(i), 1);
            konto(kHaus, 32000 + i, QStringLiteral("Entnahme %1").arg(i), 19);
        }
        db().commitRetaining();
        lis = std::make_unique<TRueckLisDlg>(db());
        lis->setHaus(kHaus, Vars->AktHausText);
        TRueckEdDlg& ed = lis->editor();
        ed.passivkontoWaehlen = [](int, std::optional<int>, int& knr, int& rl, QString& text) {
            knr = 900;
            rl = -1;
            text = QStringLiteral("900");
            return true;
        };
        ed.zeigen = [this](QDialog& d) {
            return bedienen(d, [&] {
                tippen(control<QLineEdit>(d, QStringLiteral("NameEdit")), naechsterName);
                bestandskonto(letztePosition(), 500 + letztePosition() % 400, QStringLiteral("Sparbuch"));
                control<QToolButton>(d, QStringLiteral("RLPSpeedButton"))->click();
                control<QPushButton>(d, abbrechen ? QStringLiteral("CancelBtn") : QStringLiteral("OKBtn"))->click();
            });
        };
    }
    void TearDown() override
    {
        lis.reset();
        ReservesWindowsTest::TearDown();
    }
    void neu(const QString& name)
    {
        naechsterName = name;
        control<QPushButton>(*lis, QStringLiteral("BNeuKtoBtn"))->click();
    }
};

TEST_F(PositionenFensterTest, SevenPositionsGetTheirKindsInOrderAndADeletedOnesKindIsTakenAgain)
{
    // Start without positions, as in a house whose only position was removed outside the program.
    db().execute(QStringLiteral("delete from RUECKPOS where ONR = 5"));
    db().execute(QStringLiteral("delete from VORAUSZ where ONR = 5 and KNR > 60100"));
    lis->setHaus(kHaus, Vars->AktHausText);
    for (int i = 1; i <= 7; ++i)
        neu(QStringLiteral("Rücklage %1").arg(i));
    EXPECT_EQ(arten(), (QList<int>{60110, 60120, 60130, 60140, 60150, 60160, 60170}));
    EXPECT_EQ(lis->namen().size(), 7);
    messages.messages.clear();
    neu(QStringLiteral("Rücklage 8"));
    EXPECT_TRUE(messages.contains(QStringLiteral("Pro Objekt können maximal 7 Rücklagenposition eingegeben werden.")));
    EXPECT_EQ(arten().size(), 7);

    // "&Löschen" on the third (60130), answered "Ja".
    control<QListWidget>(*lis, QStringLiteral("RueckPosListBox"))->setCurrentRow(2);
    messages.answers = {mrYes};
    control<QPushButton>(*lis, QStringLiteral("BDelBtn"))->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Die Rücklagenposition \"Rücklage 3\" wirklich löschen?")));
    EXPECT_EQ(arten(), (QList<int>{60110, 60120, 60140, 60150, 60160, 60170}));
    EXPECT_EQ(anzahl(QStringLiteral("VORAUSZ where ONR = 5 and KNR = 60130")), 0);

    neu(QStringLiteral("Instandhaltungsrücklage Aufzug"));
    EXPECT_EQ(arten(), (QList<int>{60110, 60120, 60130, 60140, 60150, 60160, 60170}));
    EXPECT_EQ(value(QStringLiteral("select BEZ || '|' || KKLASSE || '|' || SOLL || '|' || MONAT || '|' || PRIOR || '|' || KNR "
                                   "from VORAUSZ where ONR = 5 and KNR = 60130"))
                  .toString(),
              QStringLiteral("Instandhaltungs|130|1|1|4|60130"));
}

TEST_F(PositionenFensterTest, DeletingTheOnlyOrAPostedPositionIsRefused)
{
    messages.messages.clear();
    control<QPushButton>(*lis, QStringLiteral("BDelBtn"))->click();
    EXPECT_TRUE(messages.contains(
        QStringLiteral("Die WEG-Verwaltung muß mindestens eine Rücklagenposition enthalten. Löschen nicht möglich.")));
    neu(QStringLiteral("Dach"));
    control<QListWidget>(*lis, QStringLiteral("RueckPosListBox"))->setCurrentRow(0);
    for (bool soll : {true, false}) {
        const int bnr = soll ? buchung(kHaus, 60110, kHaus, 1800, 20.0, QDate(2024, 4, 1))
                             : buchung(kHaus, 1800, kHaus, 60110, 20.0, QDate(2024, 4, 1));
        messages.messages.clear();
        control<QPushButton>(*lis, QStringLiteral("BDelBtn"))->click();
        EXPECT_TRUE(messages.contains(
            QStringLiteral("Für diese Rücklagenposition wurden bereits Buchungen eingegeben (Konten 30000, 30100 oder 60110).")));
        db().execute(QStringLiteral("delete from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), bnr}});
    }
    EXPECT_EQ(lis->namen().size(), 2);
}

TEST_F(PositionenFensterTest, ACancelledNewPositionLeavesNoRowsAndNoMarks)
{
    const int vorausz = anzahl(QStringLiteral("VORAUSZ"));
    const int konten = anzahl(QStringLiteral("KONTEN"));
    abbrechen = true;
    neu(QStringLiteral("Verworfen"));
    EXPECT_EQ(anzahl(QStringLiteral("RUECKPOS")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("RUECKBKT")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("VORAUSZ")), vorausz);
    EXPECT_EQ(anzahl(QStringLiteral("KONTEN")), konten);
    EXPECT_EQ(anzahl(QStringLiteral("KONTEN where RLPOS is not null and RLPOS <> ") + QString::number(pos1)), 0);
    EXPECT_EQ(lis->namen(), QStringList{QStringLiteral("Rücklagen")});
}

TEST_F(PositionenFensterTest, TheLiabilityAccountOfAnotherPositionIsRefusedItsOwnAccepted)
{
    TRueckEdDlg& ed = lis->editor();
    int angeboten = 840;
    ed.passivkontoWaehlen = [&](int, std::optional<int>, int& knr, int& rl, QString& text) {
        knr = angeboten;
        rl = rlpos(angeboten);
        text = QString::number(angeboten);
        return true;
    };
    QString knrp;
    int anfangsbestand = 0;
    ed.zeigen = [&](QDialog& d) {
        if (dynamic_cast<TAnfangsbDlg*>(&d)) {
            ++anfangsbestand;
            return int(QDialog::Rejected);
        }
        return bedienen(d, [&] {
            messages.messages.clear();
            control<QToolButton>(d, QStringLiteral("RLPSpeedButton"))->click();
            knrp = control<QLineEdit>(d, QStringLiteral("KNRPEdit"))->text();
            control<QPushButton>(d, QStringLiteral("AnfBestandSpeedButton"))->click();
        });
    };
    neu(QStringLiteral("Dach"));
    EXPECT_TRUE(messages.contains(QStringLiteral("Das Konto 840 wurde bereits einer anderen Rücklagenposition vergeben. Wählen "
                                                 "Sie bitte ein anderes Konto aus.")));
    EXPECT_TRUE(knrp.isEmpty());
    // Without a liability account there is no opening balance to enter.
    EXPECT_TRUE(messages.contains(QStringLiteral("Bitte zuerst ein Rücklagen-Bestandskonto (Passiv) anlegen.")));
    EXPECT_EQ(anfangsbestand, 0);
    // The default position takes its own account again and opens the opening balance on it.
    control<QListWidget>(*lis, QStringLiteral("RueckPosListBox"))->setCurrentRow(0);
    control<QPushButton>(*lis, QStringLiteral("BEditBtn"))->click();
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(knrp, QStringLiteral("840"));
    EXPECT_EQ(anfangsbestand, 1);
}

TEST_F(ReservesWindowsTest, TheStockAccountListInItsThreeModes)
{
    TRueckBKtoDlg dlg(db());
    dlg.setWindowTitle(QStringLiteral("Rücklagen-Bestandskonten Haus 5 (Rücklagen)"));
    dlg.ONR = kHaus;
    dlg.RueckPos = pos1;
    dlg.AuswahlModus = true;
    dlg.show();
    EXPECT_EQ(dlg.minimumSize(), QSize(640, 482));
    EXPECT_EQ(dlg.maximumSize(), QSize(2048, 2048));
    EXPECT_EQ(control<QPushButton>(dlg, QStringLiteral("OKBtn"))->text(), QStringLiteral("&Auswahl"));
    EXPECT_TRUE(control<QPushButton>(dlg, QStringLiteral("CancelBtn"))->isVisible());
    EXPECT_FALSE(control<QPushButton>(dlg, QStringLiteral("NeuBitBtn"))->isVisible());
    EXPECT_FALSE(control<QPushButton>(dlg, QStringLiteral("DelBitBtn"))->isVisible());
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("StatusBar1"))->text(),
              QStringLiteral(" Sie buchen Rücklagen. Bitte wählen Sie das verwendete Rücklagen-Bestandskonto (Festgeld, Sparbuch etc.) aus."));
    // An empty list cannot be closed with "&Auswahl".
    control<QPushButton>(dlg, QStringLiteral("OKBtn"))->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Funktion nicht möglich. Legen Sie mindestens ein Rücklagen-Bestandskonto an.")));
    EXPECT_TRUE(dlg.isVisible());
    control<QPushButton>(dlg, QStringLiteral("CancelBtn"))->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);

    bestandskonto(pos1, 501, QStringLiteral("Festgeld"));
    db().execute(QStringLiteral("update RUECKBKT set BANK = 'Sparkasse', KONTO = '123456', BLZ = '370 501 98', BIC = 'COLSDE33XXX', "
                                "IBAN = 'DE12 3705 0198 0000 1234 56' where KNR = 501"));
    db().commitRetaining();
    dlg.show();
    control<QPushButton>(dlg, QStringLiteral("OKBtn"))->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.KNR, 501);
    EXPECT_EQ(dlg.BANK, QStringLiteral("Sparkasse"));
    EXPECT_EQ(dlg.KONTO, QStringLiteral("123456"));
    EXPECT_EQ(dlg.IBAN, QStringLiteral("DE12 3705 0198 0000 1234 56"));
    EXPECT_GT(dlg.NR, 0);

    dlg.AuswahlModus = false;
    dlg.ZinsModus = true;
    dlg.show();
    EXPECT_EQ(control<QPushButton>(dlg, QStringLiteral("OKBtn"))->text(), QStringLiteral("&Zurück"));
    EXPECT_FALSE(control<QPushButton>(dlg, QStringLiteral("CancelBtn"))->isVisible());
    EXPECT_TRUE(control<QPushButton>(dlg, QStringLiteral("NeuBitBtn"))->isVisible());
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("StatusBar1"))->text(),
              QStringLiteral(" Klicken Sie auf den Schalter Bearbeiten, um Zinsen, ZASt, Solidaritätszuschlag etc. einzugeben."));
    // "&Bearbeiten" keeps the account number fixed and opens the tab "Abrechnen" only in interest mode.
    bool nurLesen = false;
    int tab = -1;
    QTabWidget* tabs = nullptr;
    dlg.editor().zeigen = [&](QDialog& e) {
        return bedienen(e, [&] {
            nurLesen = control<QLineEdit>(e, QStringLiteral("KNREdit"))->isReadOnly();
            tabs = control<QTabWidget>(e, QStringLiteral("PageControl1"));
            tab = tabs->currentIndex();
            tippen(control<QLineEdit>(e, QStringLiteral("Bez2Edit")), QStringLiteral("Laufzeit 12 Monate"));
            control<QPushButton>(e, QStringLiteral("OKBtn"))->click();
        });
    };
    control<QPushButton>(dlg, QStringLiteral("EditBitBtn"))->click();
    EXPECT_TRUE(nurLesen);
    EXPECT_EQ(tab, 1);
    EXPECT_TRUE(tabs->isTabEnabled(1));
    EXPECT_EQ(value(QStringLiteral("select BEZ2 || '|' || KNR from RUECKBKT")).toString(), QStringLiteral("Laufzeit 12 Monate|501"));

    QString typ;
    dlg.berichtDrucken = [&](const QString& t, const report::ReportBinder&) { typ = t; };
    EXPECT_TRUE(dlg.datumszeile().isEmpty());
    control<QPushButton>(dlg, QStringLiteral("PrintBitBtn"))->click();
    EXPECT_EQ(typ, QStringLiteral("TRueckBktoBuch"));
    EXPECT_TRUE(dlg.datumszeile().startsWith(QStringLiteral("Abgerechnet am ")));
    // The last stock account stays.
    messages.messages.clear();
    control<QPushButton>(dlg, QStringLiteral("DelBitBtn"))->click();
    EXPECT_TRUE(messages.contains(
        QStringLiteral("Konto kann nicht gelöscht werden, da pro Rücklage mindestens ein Bestandskonto vorhanden sein muss.")));
    EXPECT_EQ(anzahl(QStringLiteral("RUECKBKT")), 1);
    dlg.ZinsModus = false;
    dlg.hide();
    dlg.show();
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("StatusBar1"))->text(), QStringLiteral(" Anzahl: 1"));
    control<QPushButton>(dlg, QStringLiteral("PrintBitBtn"))->click();
    EXPECT_EQ(typ, QStringLiteral("TRueckBKto"));
    dlg.accept();
}

TEST_F(ReservesWindowsTest, TheStockAccountEditorChecksTheIbanAndCleansTheAccountNumber)
{
    Ruecklagenbestandskonten konten(db());
    konten.oeffnen(kHaus, pos1);
    TRueckKtoEdDlg ed(konten);
    ed.ONR = kHaus;
    ed.RueckPos = pos1;
    int geprueft = 0;
    ed.zeigen = [&](QDialog& d) {
        return bedienen(d, [&] {
            auto* konto = control<QLineEdit>(d, QStringLiteral("KontoEdit"));
            tippen(konto, QStringLiteral("12 34 56"));
            EXPECT_EQ(konto->text(), QStringLiteral("123456"));
            auto* iban = control<QLineEdit>(d, QStringLiteral("IBANEdit"));
            QFile f(testdataDir() + QStringLiteral("/iban-bic-blz/ibans_schwifty.csv"));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
            QTextStream in(&f);
            in.readLine();
            while (!in.atEnd()) {
                const QStringList teile = in.readLine().split(u',');
                if (teile.size() < 3)
                    continue;
                const bool gueltig = teile[1] == QLatin1String("valid");
                messages.messages.clear();
                messages.answers = {mrNo};
                tippen(iban, teile[0]);
                if (gueltig) {
                    EXPECT_TRUE(messages.messages.empty()) << teile[0].toStdString();
                    EXPECT_EQ(iban->text().remove(u' '), QString(teile[0]).remove(u' ').toUpper()) << teile[0].toStdString();
                } else {
                    EXPECT_TRUE(messages.contains(QStringLiteral("Die IBAN ist ungültig (Prüfsummencheck). Eingabe berichtigen?")))
                        << teile[0].toStdString();
                    EXPECT_TRUE(iban->text().isEmpty()) << teile[0].toStdString(); // "Nein" empties the field
                }
                ++geprueft;
            }
            // "Zurücksetzen" clears bank code and bank name.
            control<QLineEdit>(d, QStringLiteral("BLZEdit"))->setText(QStringLiteral("370 400 44"));
            control<QLineEdit>(d, QStringLiteral("BankEdit"))->setText(QStringLiteral("Commerzbank"));
            control<QPushButton>(d, QStringLiteral("ResetBtn"))->click();
            EXPECT_TRUE(control<QLineEdit>(d, QStringLiteral("BLZEdit"))->text().isEmpty());
            EXPECT_TRUE(control<QLineEdit>(d, QStringLiteral("BankEdit"))->text().isEmpty());
            // A number already in the chart is refused, the editor stays open.
            tippen(control<QLineEdit>(d, QStringLiteral("BezEdit")), QStringLiteral("Sparbuch"));
            tippen(control<QLineEdit>(d, QStringLiteral("KNREdit")), QStringLiteral("840"));
            messages.messages.clear();
            control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
            EXPECT_TRUE(messages.contains(QStringLiteral("Konto 840 ist bereits vorhanden. Bitte geben Sie eine neue Konto-Nr. ein.")));
            EXPECT_TRUE(d.isVisible());
        });
    };
    EXPECT_FALSE(ed.ExecuteNew());
    EXPECT_EQ(geprueft, 92);
    EXPECT_EQ(anzahl(QStringLiteral("RUECKBKT")), 0);
}

TEST_F(ReservesWindowsTest, TheBookingDialogsCompanionAndTheCommandOfTheStockAccounts)
{
    registerReserves(nullptr);
    ASSERT_TRUE(Begleitdialoge::instance().has(QStringLiteral("TRueckBKtoDlg")));
    std::unique_ptr<QDialog> begleiter(Begleitdialoge::instance().erzeugen(QStringLiteral("TRueckBKtoDlg"), nullptr));
    auto* bk = qobject_cast<TRueckBKtoDlg*>(begleiter.get());
    ASSERT_NE(bk, nullptr);
    EXPECT_TRUE(bk->AuswahlModus);
    EXPECT_TRUE(WindowRegistry::instance().has(QStringLiteral("TRueckBKtoDlg")));

    bestandskonto(pos1, 501, QStringLiteral("Festgeld"));
    db().commitRetaining();
    QString titel, status;
    test::amModalenDialog<TRueckBKtoDlg>("the stock-account list is not shown", [&](TRueckBKtoDlg& d) {
        titel = d.windowTitle();
        status = control<QLabel>(d, QStringLiteral("StatusBar1"))->text();
        d.accept();
    });
    CommandCall call;
    call.onr = 5;
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("BestandskontenfrRcklagen1Click"),
                                                QStringLiteral("Bestandskonten für Rücklagen"), call));
    EXPECT_EQ(titel, QStringLiteral("Rücklagen-Bestandskonten für Haus 5 (Rücklagen)"));
    EXPECT_EQ(status, QStringLiteral(" Anzahl: 1"));
    // The payment-date dialog chooses a stock account through the window registry.
    db().execute(QStringLiteral("update RUECKBKT set BANK = 'Sparkasse', IBAN = 'DE12 3705 0198 0000 1234 56' where KNR = 501"));
    db().commitRetaining();
    test::amModalenDialog<TRueckBKtoDlg>("the stock-account list is not shown for the payment-date dialog", [&](TRueckBKtoDlg& d) {
        titel = d.windowTitle();
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    QVariantMap felder{{QStringLiteral("ONR"), 5}};
    EXPECT_TRUE(WindowRegistry::instance().open(QStringLiteral("TRueckBKtoDlg"), felder, QStringLiteral("Rücklagen")));
    EXPECT_EQ(titel, QStringLiteral("Rücklagen-Bestandskonten Haus 5"));
    EXPECT_EQ(felder.value(QStringLiteral("KNR")).toInt(), 501);
    EXPECT_EQ(felder.value(QStringLiteral("BANK")).toString(), QStringLiteral("Sparkasse"));
    EXPECT_EQ(felder.value(QStringLiteral("IBAN")).toString(), QStringLiteral("DE12 3705 0198 0000 1234 56"));

    // A rental house has no reserves.
    haus(8, QStringLiteral("Mietshaus"), 0);
    call.onr = 8;
    CommandRegistry::instance().run(QStringLiteral("BestandskontenfrRcklagen1Click"), QStringLiteral("Bestandskonten für Rücklagen"), call);
    EXPECT_TRUE(messages.contains(QStringLiteral("Das aktuelle Haus ist ein Mietshaus. Es werden keine Rücklagekonten benötigt.")));
}

// With several reserve positions the command asks which one, so every position's
// stock accounts can be reached; "&Abbruch" there opens nothing.
TEST_F(ReservesWindowsTest, TheStockAccountsCommandReachesEveryPositionOfTheHouse)
{
    registerReserves(nullptr);
    db().execute(QStringLiteral("insert into RUECKPOS (NR, ONR, NAME, KZUF, KENTN, KNRP, KONTO_VZ) "
                                "values (gen_id(RUECKPOS_NR_GEN, 1), 5, 'Instandhaltung Dach', 30010, 30110, 841, 60120)"));
    const int pos2 = value(QStringLiteral("select NR from RUECKPOS where ONR = 5 and KONTO_VZ = 60120")).toInt();
    bestandskonto(pos1, 501, QStringLiteral("Festgeld"));
    bestandskonto(pos2, 502, QStringLiteral("Sparbuch Dach"));
    db().commitRetaining();
    const QString name1 = value(QStringLiteral("select NAME from RUECKPOS where NR = :N"), {{QStringLiteral("N"), pos1}}).toString().trimmed();
    struct Fall {
        QString wahl; // empty: "&Abbruch"
        QString titel;
        int anzahl;
    } const faelle[] = {
        {name1, QStringLiteral("Rücklagen-Bestandskonten für Haus 5 (") + name1 + u')', 1},
        {QStringLiteral("Instandhaltung Dach"), QStringLiteral("Rücklagen-Bestandskonten für Haus 5 (Instandhaltung Dach)"), 1},
        {QString(), QString(), -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wahl.toStdString());
        QStringList angeboten;
        QString titel;
        int anzahl = -1;
        QString konto;
        QTimer::singleShot(0, [&] {
            auto* frage = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!frage) {
                ADD_FAILURE() << "no choice of the position";
                return;
            }
            EXPECT_EQ(frage->objectName(), QStringLiteral("RueckPosAuswahl"));
            angeboten = frage->comboBoxItems();
            if (f.wahl == name1)
                bild(*frage, QStringLiteral("reserves_bestandskonten_position"));
            if (f.wahl.isEmpty()) {
                frage->reject();
                return;
            }
            frage->setTextValue(f.wahl);
            test::amModalenDialog<TRueckBKtoDlg>("the stock-account list is not shown", [&](TRueckBKtoDlg& d) {
                titel = d.windowTitle();
                anzahl = d.anzahl();
                konto = d.konten().RueckKontIBDataSet.value(QStringLiteral("BEZ")).toString().trimmed();
                d.reject();
            });
            frage->accept();
        });
        CommandCall call;
        call.onr = 5;
        EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("BestandskontenfrRcklagen1Click"), QStringLiteral("Bestandskonten für Rücklagen"), call));
        EXPECT_EQ(angeboten, (QStringList{name1, QStringLiteral("Instandhaltung Dach")}));
        EXPECT_EQ(titel, f.titel);
        EXPECT_EQ(anzahl, f.anzahl);
        if (f.anzahl > 0)
            EXPECT_EQ(konto, f.wahl == name1 ? QStringLiteral("Festgeld") : QStringLiteral("Sparbuch Dach"));
    }
}

}
}
