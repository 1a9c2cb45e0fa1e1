// The dialog "Manuelle Sollstellung": items entered by hand, their refusals and questions.
#include "accounting/tests/Bildschirmfoto.h"
#include "core/WindowRegistry.h"
#include "specialproperty/tests/SEVFixture.h"
#include "specialproperty/ui/SpecialPropertyRegistration.h"
#include "specialproperty/ui/TSEVDlg.h"
#include "specialproperty/ui/TSEVManSollDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace domv::test {

class TSEVManSollDlgTest : public SEVTest {
protected:
    int sevknr = 0;
    void SetUp() override
    {
        SEVTest::SetUp();
        sevHaus(1, QStringLiteral("Mietshaus Nord"));
        sevHaus(2, QStringLiteral("Gemischtes Haus"), 2);
        einheit(1, 1, QStringLiteral("Whg 1"));
        person(7, QStringLiteral("Müller"), QStringLiteral("Hans"));
        bank(7, 1, 1100, 0, QStringLiteral("SEV-Konto"));
        bank(9, 2, 1900, 0, QStringLiteral("Fremdbank"));
        sevknr = vertrag(1, 1, 7);
        db().execute(QStringLiteral("update SEVERTRAG set SEVBANKNR=7, BELEGNR=40"));
        Vars->AktONR = 1;
        db().commitRetaining();
        WindowRegistry::instance().add(QStringLiteral("TKtoAuswDlg"), [this](QVariantMap& f) {
            auswahl = f;
            f.insert(QStringLiteral("AktKNR"), 70001);
            f.insert(QStringLiteral("KontoText"), QStringLiteral("70001 Elektro Blitz"));
            return true;
        });
    }
    void TearDown() override
    {
        WindowRegistry::instance().remove(QStringLiteral("TKtoAuswDlg"));
        SEVTest::TearDown();
    }
    QVariantMap auswahl;

    std::unique_ptr<TSEVManSollDlg> oeffnen(int haus = 1)
    {
        auto dlg = std::make_unique<TSEVManSollDlg>(db());
        dlg->HausONR = haus;
        dlg->show();
        return dlg;
    }
    static void eingeben(TSEVManSollDlg& d, int art, const QString& text, const QString& betrag)
    {
        auto* konto = control<QComboBox>(d, QStringLiteral("KtoCBox"));
        konto->setCurrentIndex(konto->findText(QString::number(art), Qt::MatchStartsWith));
        control<QLineEdit>(d, QStringLiteral("TextEdit"))->setText(text);
        auto* b = control<QLineEdit>(d, QStringLiteral("BetragNumberEdit"));
        b->setText(betrag);
        emit b->editingFinished();
    }
    static void sollstellen(TSEVManSollDlg& d) { control<QPushButton>(d, QStringLiteral("OKBtn"))->click(); }
    int anzahlPosten() { return anzahl(QStringLiteral("select count(*) from SEVMIETEN")); }
    QVariant letzter(const char* feld)
    {
        return value(QStringLiteral("select %1 from SEVMIETEN order by BNR desc rows 1").arg(QLatin1String(feld)));
    }
};

TEST_F(TSEVManSollDlgTest, ANewUserEntersARepairFromTheSpecialPropertyWindow)
{
    registerSpecialProperty(nullptr);
    TSEVDlg fenster(db());
    ASSERT_TRUE(fenster.vorbereiten());
    fenster.show();
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TSEVManSollDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        gesehen = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Manuelle Sollstellung"));
        auto* vertrag = control<QComboBox>(*d, QStringLiteral("SEVertragCBox"));
        EXPECT_TRUE(vertrag->currentText().endsWith(QStringLiteral("Müller Hans")));
        EXPECT_TRUE(control<QRadioButton>(*d, QStringLiteral("AusgRButton"))->isChecked());
        EXPECT_EQ(control<QLineEdit>(*d, QStringLiteral("DatumBuchEdit"))->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        EXPECT_EQ(control<QLineEdit>(*d, QStringLiteral("BelegNrNumberEdit"))->text(), QStringLiteral("41"));
        EXPECT_EQ(control<QComboBox>(*d, QStringLiteral("KtoCBox"))->currentText(), QStringLiteral("54 - Sonstige Ausgaben"));
        EXPECT_EQ(control<QComboBox>(*d, QStringLiteral("BMwstCBox"))->currentText(), QStringLiteral("19,00"));
        EXPECT_EQ(control<QLabel>(*d, QStringLiteral("LabelLief"))->text(), QStringLiteral("<Schalter Lieferant auswählen klicken >"));
        control<QRadioButton>(*d, QStringLiteral("AusgRButton"))->click();
        eingeben(*d, 54, QStringLiteral("Reparatur Wasserhahn"), QStringLiteral("119,00"));
        EXPECT_EQ(control<QLabel>(*d, QStringLiteral("MwstBetragLabel"))->text(), QStringLiteral(" 19,00 €"));
        bild(*d, QStringLiteral("TSEVManSollDlg"));
        messages.answers = {mrNo};
        sollstellen(*d);
    });
    control<QPushButton>(fenster, QStringLiteral("ManuelleSollstellungBitBtn"))->click();
    ASSERT_TRUE(gesehen);
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("Manuelle Sollstellung für Konto 54 - Sonstige Ausgaben erstellt.\r\r"
                                                           "Möchten Sie eine weitere Sollstellung erzeugen?")});
    // The item waits for posting: the posting list of its bank shows it.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEV_SOLLSTELLUNGEN('', 7, 0, 3, -1) where TEXT='Reparatur Wasserhahn' "
                                    "and KNR=54 and BETRAG=119 and STATUS=2 and BELEGNR=41")),
              1);
    EXPECT_EQ(value(QStringLiteral("select BELEGNR from SEVERTRAG")).toInt(), 41);
}

TEST_F(TSEVManSollDlgTest, RefusalsKeepTheEntries)
{
    auto d = oeffnen();
    eingeben(*d, 54, QString(), QStringLiteral("200,00"));
    sollstellen(*d);
    eingeben(*d, 54, QStringLiteral("Reparatur"), QStringLiteral("0"));
    sollstellen(*d);
    eingeben(*d, 54, QStringLiteral("Reparatur"), QStringLiteral("200,00"));
    control<QCheckBox>(*d, QStringLiteral("UeberweisungCBox"))->setChecked(true);
    sollstellen(*d);
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Bitte einen Text eingeben."), QStringLiteral("Bitte einen Betrag eingeben."),
                                             QStringLiteral("Sie möchten eine Überweisung erzeugen. Bitte einen Lieferanten auswählen.")}));
    EXPECT_EQ(control<QLineEdit>(*d, QStringLiteral("TextEdit"))->text(), QStringLiteral("Reparatur"));
    EXPECT_TRUE(control<QCheckBox>(*d, QStringLiteral("UeberweisungCBox"))->isChecked());
    EXPECT_EQ(anzahlPosten(), 0);

    messages.messages.clear();
    db().execute(QStringLiteral("update SEVERTRAG set SEVBANKNR=9"));
    db().commitRetaining();
    control<QComboBox>(*d, QStringLiteral("SEVertragCBox"))->setCurrentIndex(0);
    emit control<QComboBox>(*d, QStringLiteral("SEVertragCBox"))->currentIndexChanged(0);
    control<QCheckBox>(*d, QStringLiteral("UeberweisungCBox"))->setChecked(false);
    sollstellen(*d);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.texts().front().startsWith(QStringLiteral("Das eingestellte SEV-Bankkonto in den Vertragsdaten ist nicht dem "
                                                                   "Objekt zugeordnet.")));
    EXPECT_EQ(messages.messages.front().kind, MsgKind::Error);
    EXPECT_EQ(anzahlPosten(), 0);
    EXPECT_TRUE(d->isVisible());

    // The text field holds what the column holds.
    EXPECT_EQ(control<QLineEdit>(*d, QStringLiteral("TextEdit"))->maxLength(), 70);
}

TEST_F(TSEVManSollDlgTest, AHouseWithoutContractsCannotCreateItems)
{
    auto d = oeffnen(2);
    EXPECT_EQ(control<QComboBox>(*d, QStringLiteral("SEVertragCBox"))->currentText(),
              QStringLiteral("<Für dieses Haus sind keine SE-Verträge angelegt>"));
    EXPECT_FALSE(control<QPushButton>(*d, QStringLiteral("OKBtn"))->isEnabled());
}

TEST_F(TSEVManSollDlgTest, ARepairByTransferToASupplierAndOutOfTheReserve)
{
    auto d = oeffnen();
    eingeben(*d, 54, QStringLiteral("Reparatur"), QStringLiteral("200,00"));
    control<QPushButton>(*d, QStringLiteral("BitBtnLieferant"))->click();
    EXPECT_EQ(auswahl.value(QStringLiteral("Auswahlart")).toInt(), 14);
    EXPECT_EQ(control<QLabel>(*d, QStringLiteral("LabelLief"))->text(), QStringLiteral("70001 Elektro Blitz"));
    EXPECT_TRUE(control<QCheckBox>(*d, QStringLiteral("UeberweisungCBox"))->isChecked());
    messages.answers = {mrYes};
    sollstellen(*d);
    EXPECT_EQ(letzter("STATUS").toInt(), 0);
    EXPECT_EQ(letzter("LIEFKNR").toInt(), 70001);
    EXPECT_EQ(control<QLabel>(*d, QStringLiteral("LabelLief"))->text(), QStringLiteral("<Schalter Lieferant auswählen klicken >"));
    EXPECT_EQ(control<QLineEdit>(*d, QStringLiteral("BelegNrNumberEdit"))->text(), QStringLiteral("42"));

    // A reserve of 150,00 cannot carry 200,00.
    posten(1, sevknr, 52, 150.0, {}, 10);
    db().commitRetaining();
    const int vorher = anzahlPosten();
    messages.messages.clear();
    eingeben(*d, 54, QStringLiteral("Reparatur"), QStringLiteral("200,00"));
    control<QPushButton>(*d, QStringLiteral("BitBtnLieferant"))->click();
    control<QCheckBox>(*d, QStringLiteral("CheckBoxSRL"))->setChecked(true);
    sollstellen(*d);
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("Der Stand des Sonderrücklage-Kontos beträgt 150,00 €\r\rBetrag kann "
                                                           "nicht aus der Sonderrücklage entnommen werden.")});
    EXPECT_FALSE(control<QCheckBox>(*d, QStringLiteral("CheckBoxSRL"))->isChecked());
    EXPECT_EQ(anzahlPosten(), vorher);

    posten(1, sevknr, 52, 50.0, {}, 10);
    db().commitRetaining();
    control<QCheckBox>(*d, QStringLiteral("CheckBoxSRL"))->setChecked(true);
    messages.answers = {mrNo};
    sollstellen(*d);
    EXPECT_EQ(letzter("STATUS").toInt(), 1);
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

TEST_F(TSEVManSollDlgTest, ItemsPostedAtOnceAndTheOwnersDirectDebit)
{
    auto d = oeffnen();
    eingeben(*d, 52, QStringLiteral("Zuführung"), QStringLiteral("100,00"));
    EXPECT_FALSE(control<QCheckBox>(*d, QStringLiteral("CheckBoxSRL"))->isVisibleTo(d.get()));
    messages.answers = {mrYes};
    sollstellen(*d);
    EXPECT_EQ(messages.texts().back(), QStringLiteral("Buchung für Konto \"52 - Zuführung Sonderrücklage\" erstellt. Keine "
                                                      "Sollstellung erforderlich.\r\rMöchten Sie eine weitere Sollstellung erzeugen?"));
    EXPECT_EQ(letzter("STATUS").toInt(), 10);
    EXPECT_EQ(letzter("BUCHDATUM").toDate(), QDate::currentDate());

    control<QRadioButton>(*d, QStringLiteral("EinRButton"))->click();
    EXPECT_EQ(control<QComboBox>(*d, QStringLiteral("KtoCBox"))->currentText(), QStringLiteral("64 - Sonstige Einnahmen"));
    EXPECT_FALSE(control<QWidget>(*d, QStringLiteral("PanelUeb"))->isVisibleTo(d.get()));
    for (int antwort : {mrYes, mrNo}) {
        messages.messages.clear();
        messages.answers = {antwort, mrYes};
        eingeben(*d, 64, QStringLiteral("Erstattung"), QStringLiteral("-20,00"));
        sollstellen(*d);
        ASSERT_EQ(messages.messages.size(), 2u);
        EXPECT_EQ(messages.texts().front(), QStringLiteral("Möchten Sie die Einnahme von dem Eigentümer per Lastschrift einziehen?"));
        EXPECT_EQ(letzter("STATUS").toInt(), antwort == mrYes ? 0 : 2);
        EXPECT_DOUBLE_EQ(letzter("BETRAG").toDouble(), -20.0);
    }
    messages.messages.clear();
    messages.answers = {mrYes};
    eingeben(*d, 61, QStringLiteral("Mehrerlös"), QStringLiteral("30,00"));
    sollstellen(*d);
    EXPECT_TRUE(messages.texts().back().startsWith(QStringLiteral("Buchung für \"61 - Mehrerlös (Garantiemiete)\" erstellt.")));
    EXPECT_EQ(letzter("STATUS").toInt(), 10);
}

TEST_F(TSEVManSollDlgTest, ThreeItemsThenCancelKeepsThemAndTheVoucherCounterFollows)
{
    auto d = oeffnen();
    messages.answers = {mrYes, mrYes, mrYes};
    for (int i = 1; i <= 3; ++i) {
        eingeben(*d, 50, QStringLiteral("Vergütung %1").arg(i), QStringLiteral("10,00"));
        sollstellen(*d);
    }
    control<QPushButton>(*d, QStringLiteral("CancelBtn"))->click();
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where KNR=50 and STATUS=2")), 3);
    EXPECT_EQ(value(QStringLiteral("select BELEGNR from SEVERTRAG")).toInt(), 43);
    EXPECT_EQ(d->NeueBNR, letzter("BNR").toInt());

    // Voucher number 0 leaves the counter; the arrows never stop at 0.
    auto e = oeffnen();
    auto* beleg = control<QLineEdit>(*e, QStringLiteral("BelegNrNumberEdit"));
    beleg->setText(QStringLiteral("0"));
    messages.answers = {mrYes};
    eingeben(*e, 50, QStringLiteral("Ohne Beleg"), QStringLiteral("5,00"));
    sollstellen(*e);
    EXPECT_EQ(value(QStringLiteral("select BELEGNR from SEVERTRAG")).toInt(), 43);
    beleg->setText(QStringLiteral("-1"));
    auto pfeile = control<QWidget>(*e, QStringLiteral("UpDown2"))->findChildren<QToolButton*>();
    ASSERT_EQ(pfeile.size(), 2);
    pfeile[0]->click();
    EXPECT_EQ(beleg->text(), QStringLiteral("1"));
}

TEST_F(TSEVManSollDlgTest, TheDateIsChecked)
{
    auto d = oeffnen();
    auto* datum = control<QLineEdit>(*d, QStringLiteral("DatumBuchEdit"));
    datum->setText(QStringLiteral("31.02.2024"));
    emit datum->editingFinished();
    datum->setText(QStringLiteral("01.01.1882"));
    emit datum->editingFinished();
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Bitte geben Sie ein gültiges Datum in der Form \"TT.MM.JJJJ\" ein."),
                                             QStringLiteral("Das Datum 01.01.1882 ist kein gültiges Datum. Bitte ein gültiges Datum "
                                                            "eingeben.")}));
    datum->setText(QStringLiteral("15.03.2024"));
    emit datum->editingFinished();
    messages.answers = {mrNo};
    eingeben(*d, 53, QStringLiteral("Miete an Eigentümer"), QStringLiteral("500,00"));
    sollstellen(*d);
    EXPECT_EQ(letzter("DATUM").toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(letzter("JAHRMONAT").toInt(), 202403);
    EXPECT_EQ(letzter("STATUS").toInt(), 0);
}

}
