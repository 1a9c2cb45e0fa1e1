#include "accounting/tests/Bildschirmfoto.h"
#include "core/CommandRegistry.h"
#include "receivables/tests/ManuelleSollstellungFixture.h"
#include "receivables/ui/TManSollBDlg.h"
#include "receivables/ui/TManSollDlg.h"
#include "receivables/ui/ReceivablesRegistration.h"
#include "receivables/ui/TUebDlg.h"
#include "core/WindowRegistry.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QComboBox>

namespace domv::test {
namespace {

// The manual debit window on the house of both kinds.
class TManSollDlgTest : public ManuelleSollstellungTest {
protected:
    // The account picker answers with the account and its text as the picker words it.
    static auto picker(int knr)
    {
        return [knr](int onr, int& k, QString& text) {
            EXPECT_EQ(onr, 1);
            k = knr;
            text = knr < 200000 ? QStringLiteral("B.001.00 Maier") : QStringLiteral("E.001.00 Ernst");
            return true;
        };
    }
    // The split dialog takes the amounts of the first kinds.
    static auto split(std::vector<const char*> betraege)
    {
        return [betraege](TManSollBDlg& d) {
            int k = 1;
            for (const char* b : betraege) {
                auto* e = control<QLineEdit>(d, QStringLiteral("Z%1Edit").arg(k++));
                e->setText(QString::fromLatin1(b));
                emit e->editingFinished();
            }
            d.OKBtnClick();
            return d.result() == QDialog::Accepted;
        };
    }
    static QString text(TManSollDlg& dlg, const char* name) { return control<QLabel>(dlg, QString::fromLatin1(name))->text(); }
    static void klick(TManSollDlg& dlg, const char* name) { control<QPushButton>(dlg, QString::fromLatin1(name))->click(); }
};

TEST_F(TManSollDlgTest, ARegularDebitThroughKAndTheSplitBecomesOneOpenItem)
{
    TManSollDlg dlg(db());
    dlg.kontoPicker = picker(100100);
    dlg.splitDialog = split({"400", "50"});
    dlg.show();
    QApplication::processEvents();
    EXPECT_TRUE(control<QRadioButton>(dlg, QStringLiteral("RadioButtonManSoll"))->isChecked());
    EXPECT_EQ(control<QTabWidget>(dlg, QStringLiteral("cxPageControl1"))->tabText(0), QStringLiteral("Sollstellung für einen Bewohner oder Eigentümer"));
    EXPECT_EQ(text(dlg, "Label2"), QStringLiteral("Betrag (€):"));
    EXPECT_FALSE(control<QLineEdit>(dlg, QStringLiteral("BetragNumberEdit"))->isVisible());
    EXPECT_EQ(Vars->AktionsCode, -1);

    klick(dlg, "BESButton");
    EXPECT_EQ(text(dlg, "KontoLabel"), QStringLiteral("B.001.00 Maier"));
    EXPECT_EQ(control<QLineEdit>(dlg, QStringLiteral("EnterEdit1"))->text(), QStringLiteral("Miete Maier"));
    EXPECT_FALSE(control<QLabel>(dlg, QStringLiteral("LabelSEVertrag"))->isVisible());
    klick(dlg, "BetragBitBtn");
    EXPECT_EQ(text(dlg, "BetragLabel"), QStringLiteral("450,00 "));
    EXPECT_FALSE(control<QPushButton>(dlg, QStringLiteral("UebBitBtn"))->isEnabled());
    bild(dlg, QStringLiteral("TManSollDlg"));

    messages.answers = {mrNo};
    klick(dlg, "BitBtnSollstellen");
    EXPECT_TRUE(messages.contains(ManuelleSollstellung::kFrageWeitere));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    ASSERT_GT(dlg.BuchungNr, 0);
    db().rollbackRetaining();
    EXPECT_EQ(anzahl(QStringLiteral("KSOLL = 100100 and TEXT = 'Miete Maier'")), 2);
    EXPECT_EQ(value(QStringLiteral("select count(distinct OPNR) from BUCHUNG where KSOLL = 100100")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select min(OPNR) from BUCHUNG")).toInt(), dlg.BuchungNr);
    EXPECT_EQ(value(QStringLiteral("select DATUM from BUCHUNG where KHABEN = 60000")).toDate(),
              control<QDateEdit>(dlg, QStringLiteral("DateTimePicker1"))->date());
}

TEST_F(TManSollDlgTest, ATenantsGNCreditIsOneRowOn60090AndItsSavedOrderGetsTheItem)
{
    TManSollDlg dlg(db());
    dlg.GNModus = true;
    dlg.Vorgabekonto = 100100;
    QVariantMap editor;
    int anr = -1;
    dlg.ueberweisungEditor = [&](QVariantMap& f) {
        editor = f;
        anr = auftrag(120.0);
        f.insert(QStringLiteral("GespeicherteANR"), anr);
        return true;
    };
    dlg.show();
    QApplication::processEvents();
    EXPECT_TRUE(control<QRadioButton>(dlg, QStringLiteral("RadioButtonGN"))->isChecked());
    EXPECT_EQ(control<QTabWidget>(dlg, QStringLiteral("cxPageControl1"))->tabText(0), QStringLiteral("Guthaben/Nachzahlung für einen Bew./Eig."));
    EXPECT_EQ(text(dlg, "Label2"), QStringLiteral("Guthaben(-)/Nachzahlung:"));
    EXPECT_EQ(text(dlg, "KontoLabel"), QStringLiteral("B.001.00 Maier"));
    EXPECT_EQ(control<QLineEdit>(dlg, QStringLiteral("EnterEdit1"))->text(), QStringLiteral("G/N Maier"));
    auto* betrag = control<QLineEdit>(dlg, QStringLiteral("BetragNumberEdit"));
    EXPECT_TRUE(betrag->isVisible());
    EXPECT_FALSE(control<QPushButton>(dlg, QStringLiteral("BetragBitBtn"))->isVisible());
    auto* ueb = control<QPushButton>(dlg, QStringLiteral("UebBitBtn"));

    // A positive amount is refused for a payout.
    betrag->setText(QStringLiteral("10"));
    emit betrag->editingFinished();
    EXPECT_FALSE(ueb->isEnabled());
    dlg.UebBitBtnClick();
    EXPECT_TRUE(messages.contains(ManuelleSollstellung::kMsgNurGuthaben));
    EXPECT_TRUE(editor.isEmpty());

    betrag->setText(QStringLiteral("-120"));
    emit betrag->editingFinished();
    EXPECT_TRUE(ueb->isEnabled());
    bild(dlg, QStringLiteral("TManSollDlg_GN"));
    ueb->click();
    ASSERT_GT(anr, 0);
    EXPECT_EQ(editor.value(QStringLiteral("Modus")).toInt(), 4);
    EXPECT_EQ(editor.value(QStringLiteral("BankNr")).toInt(), 1);
    EXPECT_EQ(editor.value(QStringLiteral("Empfaenger")).toMap().value(QStringLiteral("Art")).toInt(), 3);
    EXPECT_DOUBLE_EQ(editor.value(QStringLiteral("Werte")).toMap().value(QStringLiteral("BETRAG")).toDouble(), 120.0);
    EXPECT_EQ(dlg.Auftrag(), anr);

    messages.answers = {mrNo};
    klick(dlg, "BitBtnSollstellen");
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    db().rollbackRetaining();
    EXPECT_EQ(anzahl(QStringLiteral("KSOLL = 100100")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("KSOLL = 100100 and KHABEN = 60090 and BETRAG = -120")), 1);
    EXPECT_EQ(value(QStringLiteral("select OP from AUFTRAG where ANR = :A"), {{QStringLiteral("A"), anr}}).toInt(), dlg.BuchungNr);
}

TEST_F(TManSollDlgTest, AnOwnerUnderASpecialPropertyContractShowsItAndPostsWithThatAccount)
{
    seVertrag();
    TManSollDlg dlg(db());
    dlg.kontoPicker = picker(200100);
    dlg.splitDialog = split({"250"});
    dlg.show();
    QApplication::processEvents();
    klick(dlg, "BESButton");
    EXPECT_TRUE(control<QLabel>(dlg, QStringLiteral("LabelSEVertrag"))->isVisible());
    EXPECT_EQ(text(dlg, "LabelSEVertrag"), QStringLiteral("SE-Vertrag"));
    EXPECT_EQ(control<QLineEdit>(dlg, QStringLiteral("EnterEdit1"))->text(), QStringLiteral("Hausgeld Ernst"));
    klick(dlg, "BetragBitBtn");
    messages.answers = {mrNo};
    klick(dlg, "BitBtnSollstellen");
    EXPECT_EQ(value(QStringLiteral("select SEVKNR from BUCHUNG where KSOLL = 200100 and KHABEN = 60100")).toInt(), 300100);
}

TEST_F(TManSollDlgTest, YesToAFurtherDebitKeepsHouseDateAndTextAndClearsAccountAndAmount)
{
    TManSollDlg dlg(db());
    dlg.kontoPicker = picker(100100);
    dlg.splitDialog = split({"400", "50"});
    dlg.show();
    QApplication::processEvents();
    // Refusals first: no account, then no amount.
    klick(dlg, "BitBtnSollstellen");
    EXPECT_TRUE(messages.contains(ManuelleSollstellung::kMsgKontoWaehlen));
    klick(dlg, "BESButton");
    klick(dlg, "BitBtnSollstellen");
    EXPECT_TRUE(messages.contains(ManuelleSollstellung::kMsgBetrag));
    EXPECT_EQ(anzahl(), 0);

    auto* datum = control<QDateEdit>(dlg, QStringLiteral("DateTimePicker1"));
    datum->setDate(QDate(2024, 6, 5));
    auto* buchungstext = control<QLineEdit>(dlg, QStringLiteral("EnterEdit1"));
    buchungstext->setText(QStringLiteral("Schlüsselersatz"));
    const QString haus = control<QComboBox>(dlg, QStringLiteral("HausListCBox"))->currentText();
    klick(dlg, "BetragBitBtn");
    messages.answers = {mrYes};
    klick(dlg, "BitBtnSollstellen");
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(anzahl(QStringLiteral("TEXT = 'Schlüsselersatz'")), 2);
    EXPECT_EQ(control<QComboBox>(dlg, QStringLiteral("HausListCBox"))->currentText(), haus);
    EXPECT_EQ(datum->date(), QDate(2024, 6, 5));
    EXPECT_EQ(buchungstext->text(), QStringLiteral("Schlüsselersatz"));
    EXPECT_EQ(dlg.Konto(), -1);
    EXPECT_TRUE(text(dlg, "KontoLabel").isEmpty());
    EXPECT_TRUE(text(dlg, "BetragLabel").isEmpty());
    // The next debit needs an account again.
    messages.messages.clear();
    klick(dlg, "BitBtnSollstellen");
    EXPECT_TRUE(messages.contains(ManuelleSollstellung::kMsgKontoWaehlen));
}

TEST_F(TManSollDlgTest, AFailingDebitIsUndoneAndReportedAndTheWindowStaysOpen)
{
    fehlerBeiText(QStringLiteral("Miete Maier"));
    TManSollDlg dlg(db());
    dlg.kontoPicker = picker(100100);
    dlg.splitDialog = split({"400", "50"});
    dlg.show();
    QApplication::processEvents();
    klick(dlg, "BESButton");
    klick(dlg, "BetragBitBtn");
    klick(dlg, "BitBtnSollstellen");
    ASSERT_FALSE(messages.messages.empty());
    const Message& m = messages.messages.back();
    EXPECT_TRUE(m.taskDialog);
    EXPECT_EQ(m.instruction, QStringLiteral("Ein Fehler ist aufgetreten."));
    EXPECT_EQ(m.title, QStringLiteral("Informationen"));
    EXPECT_TRUE(m.text.startsWith(ManuelleSollstellung::kMsgNichtGebucht));
    EXPECT_TRUE(m.text.contains(QStringLiteral("Sollstellung abgelehnt")));
    EXPECT_FALSE(messages.contains(ManuelleSollstellung::kFrageWeitere));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.BuchungNr, -1);
    db().commitRetaining();
    EXPECT_EQ(anzahl(), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from SPLITBUCH")).toInt(), 0);
}

TEST_F(TManSollDlgTest, AFollowUpViewNamesTheAccountHouseAndUnit)
{
    TManSollDlg dlg(db());
    dlg.kontoPicker = picker(200100);
    dlg.show();
    QApplication::processEvents();
    // Without a chosen account: the current unit's tenant account.
    dlg.Folgeansicht(2);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Vars->AktionsCode, 2);
    EXPECT_EQ(Vars->GewaehltKNR, 100100);
    EXPECT_EQ(Vars->AktionsONR, 1);
    EXPECT_EQ(Vars->AktionsENR, 1);

    TManSollDlg zweiter(db());
    zweiter.kontoPicker = picker(200100);
    zweiter.show();
    QApplication::processEvents();
    klick(zweiter, "BESButton");
    zweiter.Folgeansicht(14);
    EXPECT_EQ(Vars->AktionsCode, 14);
    EXPECT_EQ(Vars->GewaehltKNR, 200100);
}

TEST_F(TManSollDlgTest, TheMainWindowsCommandOpensTheModeWithThePresetAccountAndReadsTheFollowUp)
{
    bool gezeigt = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TManSollDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        gezeigt = true;
        EXPECT_TRUE(control<QRadioButton>(*d, QStringLiteral("RadioButtonGN"))->isChecked());
        EXPECT_EQ(control<QLabel>(*d, QStringLiteral("KontoLabel"))->text(), QStringLiteral("E.001.00 Ernst"));
        EXPECT_EQ(control<QLineEdit>(*d, QStringLiteral("EnterEdit1"))->text(), QStringLiteral("G/N Ernst"));
        // An owner's G/N amount goes through the split of the kinds.
        EXPECT_TRUE(control<QPushButton>(*d, QStringLiteral("BetragBitBtn"))->isVisible());
        d->Folgeansicht(3);
    });
    CommandCall call;
    call.knr = 200100;
    call.modus = 1;
    TManSollDlg::Befehl(nullptr, call);
    ASSERT_TRUE(gezeigt);
    EXPECT_EQ(call.ergebnis, QDialog::Accepted);
    EXPECT_EQ(call.buchungNr, -1);
    EXPECT_EQ(Vars->AktionsCode, 3);
    EXPECT_EQ(Vars->GewaehltKNR, 200100);
}

TEST_F(TManSollDlgTest, TheTransferEditorPaysTheCreditFromTheHousesBankToTheTenantAndTheOrderGetsTheItem)
{
    registerReceivables(nullptr);
    struct Weg {
        ~Weg()
        {
            WindowRegistry::instance().remove(QStringLiteral("TUebDlg"));
            CommandRegistry::instance().remove(QStringLiteral("TManSollDlg"));
            SEPAFormat = false;
        }
    } weg;
    SEPAFormat = true;
    db().execute(QStringLiteral("update BANKEN set INHABER = 'WEG Parkhaus', BEZEICHNUNG = 'Sparkasse', "
                                "IBAN = 'DE12500105170648489890', BIC = 'INGDDEFFXXX' where NR = 1"));
    db().commitRetaining();
    TManSollDlg dlg(db());
    dlg.GNModus = true;
    dlg.Vorgabekonto = 100100;
    dlg.show();
    QApplication::processEvents();
    auto* betrag = control<QLineEdit>(dlg, QStringLiteral("BetragNumberEdit"));
    betrag->setText(QStringLiteral("-120"));
    emit betrag->editingFinished();
    bool gezeigt = false;
    QTimer::singleShot(0, [&] {
        auto* u = qobject_cast<TUebDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(u);
        gezeigt = true;
        EXPECT_EQ(control<QLineEdit>(*u, QStringLiteral("DBEdit1"))->text(), QStringLiteral("Maier"));
        control<QPushButton>(*u, QStringLiteral("OKBtn"))->click();
        if (u->isVisible())
            u->reject();
    });
    klick(dlg, "UebBitBtn");
    ASSERT_TRUE(gezeigt);
    ASSERT_GT(dlg.Auftrag(), 0) << messages.texts().join(u'|').toStdString();
    const SqlParams anr{{QStringLiteral("A"), dlg.Auftrag()}};
    EXPECT_EQ(value(QStringLiteral("select BANKNR from AUFTRAG where ANR = :A"), anr).toInt(), 1);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from AUFTRAG where ANR = :A"), anr).toDouble(), 120.0);
    EXPECT_EQ(value(QStringLiteral("select EMPFIBAN from AUFTRAG where ANR = :A"), anr).toString().remove(u' '),
              QStringLiteral("DE89370400440532013000"));
    EXPECT_TRUE(value(QStringLiteral("select OP from AUFTRAG where ANR = :A"), anr).isNull()) << "not before the posting";

    messages.answers = {mrNo};
    klick(dlg, "BitBtnSollstellen");
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(value(QStringLiteral("select OP from AUFTRAG where ANR = :A"), anr).toInt(), dlg.BuchungNr);
}

}
}
