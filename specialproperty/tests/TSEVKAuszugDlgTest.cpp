// The statement window of a contract, as a user works it.
#include "accounting/tests/Bildschirmfoto.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "core/ui/TNumberEdit.h"
#include "specialproperty/SEVBerichtHooks.h"
#include "specialproperty/tests/SEVFixture.h"
#include "specialproperty/ui/TSEVAuswDlg.h"
#include "specialproperty/ui/TSEVKAuszugDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>

namespace domv::test {

class TSEVKAuszugDlgTest : public SEVTest {
protected:
    int sevknr = 0;
    const int jahr = QDate::currentDate().year();
    void SetUp() override
    {
        SEVTest::SetUp();
        sevHaus(1, QStringLiteral("Mietshaus Nord"), 2);
        unterkontenAnlegen(1);
        bank(7, 1, 1100, 0, QStringLiteral("SEV-Konto"));
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 7, 1100)"));
        einheit(1, 1, QStringLiteral("Whg 1"));
        person(7, QStringLiteral("Müller"), QStringLiteral("Hans"));
        sevknr = vertrag(1, 1, 7);
        db().execute(QStringLiteral("update SEVERTRAG set SEVBANKNR=7"));
        db().commitRetaining();
    }
    // The contract's statement of the current year ("Aktuelles Jahr"), shown.
    void imAktuellenJahrZeigen(TSEVKAuszugDlg& dlg)
    {
        dlg.AuszugONR = 1;
        dlg.AuszugSEVKNR = sevknr;
        control<QComboBox>(dlg, QStringLiteral("ZeitCBox"))->setCurrentIndex(1);
        dlg.show();
    }
    int item(int knr, double betrag, const QVariant& status, const QDate& datum, const QVariant& buchnr = {})
    {
        const int bnr = int(db().genId(QStringLiteral("SEVMIETEN_BNR_GEN")));
        db().execute(QStringLiteral("insert into SEVMIETEN (BNR, ONR, KNR, SEVKNR, DATUM, BUCHDATUM, BETRAG, TEXT, STATUS, SEVBANKNR, "
                                    "BUCHNR, BELEGNR, JAHRMONAT, MWST) values (:BNR, 1, :KNR, :S, :D, :D, :BETRAG, 'Posten', :STATUS, 7, "
                                    ":BUCHNR, 3, 202401, 0)"),
                     {{QStringLiteral("BNR"), bnr}, {QStringLiteral("KNR"), knr}, {QStringLiteral("S"), sevknr},
                      {QStringLiteral("D"), datum}, {QStringLiteral("BETRAG"), betrag}, {QStringLiteral("STATUS"), status},
                      {QStringLiteral("BUCHNR"), buchnr}});
        db().commitRetaining();
        return bnr;
    }
};

TEST_F(TSEVKAuszugDlgTest, ANewUserChangesAPostedLineAndPrints)
{
    const QDate tag(jahr, 1, 15);
    const int buchung = vertragsBuchung(1, 53, 1100, 300.0, sevknr);
    const int posten = item(53, 300.0, 10, tag, buchung);
    item(60, 500.0, QVariant(), tag);
    item(54, 40.0, 0, tag); // not posted: not on the statement
    TSEVKAuszugDlg dlg(db());
    imAktuellenJahrZeigen(dlg);
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("LabelAuswahl"))->text(), QStringLiteral("S.001.00 Müller Hans, Whg 1"));
    ASSERT_EQ(dlg.zeilen().recordCount(), 2);
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("LabelEin"))->text(), QStringLiteral("500,00 ") + Vars->Geldsymbol);
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("LabelAus"))->text(), QStringLiteral("300,00 ") + Vars->Geldsymbol);
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("LabelSaldo"))->text(), QStringLiteral("200,00 ") + Vars->Geldsymbol);

    // The posted expense gets a new amount: line, sums and booking follow.
    ASSERT_TRUE(dlg.zeilen().locate(QStringLiteral("BNR"), posten));
    QString titel;
    dlg.dialogZeigen = [&titel](QDialog& d) {
        d.show();
        titel = d.windowTitle();
        auto* betrag = control<TNumberEdit>(d, QStringLiteral("BetragNumberEdit"));
        betrag->setText(QStringLiteral("320,00"));
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
        return d.result();
    };
    control<QPushButton>(dlg, QStringLiteral("EditBitBtn"))->click();
    EXPECT_EQ(titel, QStringLiteral("Buchung ändern"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from BUCHUNG where BNR=:B"), {{QStringLiteral("B"), buchung}}).toDouble(), 320.0);
    EXPECT_EQ(value(QStringLiteral("select DATUM from BUCHUNG where BNR=:B"), {{QStringLiteral("B"), buchung}}).toDate(), tag);
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("LabelAus"))->text(), QStringLiteral("320,00 ") + Vars->Geldsymbol);
    EXPECT_EQ(dlg.zeilen().value(QStringLiteral("BNR")).toInt(), posten) << "the list stands on the changed line";
    bild(dlg, QStringLiteral("TSEVKAuszugDlg"));

    // The printed statement, once with and once without the opening balance.
    QStringList gedruckt;
    auto drucken = [&](const QString& name) {
        report::ReportBinder binder;
        dlg.berichtDrucken = [&](const QString& typ, const report::ReportBinder& b) {
            gedruckt << typ << report::Berichtstexte.BerichtTitel << report::Berichtstexte.BerichtErg4;
            binder = b;
        };
        control<QPushButton>(dlg, QStringLiteral("PrintBitBtn"))->click();
        QByteArray layout;
        for (const auto& l : report::ReportStore::shippedLayouts())
            if (l.entry.typ == QStringLiteral("TSEVKAuszugDlg") && l.entry.nr < 1000)
                layout = l.text;
        EXPECT_FALSE(layout.isEmpty());
        const QString pdf = outputDir() + u'/' + name + QStringLiteral(".pdf");
        EXPECT_TRUE(report::prepareReport(layout, binder, report::Berichtstexte, {}).writePdf(pdf));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString mit = drucken(QStringLiteral("sev_kontoauszug"));
    for (const char* erwartet : {"Kontoauszug für S.001.00 Müller Hans, Whg 1", "Zeitraum: Aktuelles Jahr von 01.01.",
                                 "Verwaltervergütung bis Konto 64", "53 Entnahmen (Miete an Eigentümer)",
                                 "320,00", "60 Mietgutschrift", "500,00", "Saldovortrag:", "0,00", "Einnahmen:", "Ausgaben:", "Neuer Saldo:",
                                 "180,00"})
        EXPECT_TRUE(mit.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << mit.toStdString();
    EXPECT_TRUE(sevDruckStand().AltSaldoDrucken);
    control<QCheckBox>(dlg, QStringLiteral("CheckBoxKeinSaldoVortrag"))->click();
    const QString ohne = drucken(QStringLiteral("sev_kontoauszug_ohne_saldovortrag"));
    EXPECT_FALSE(ohne.contains(QStringLiteral("Saldovortrag"))) << ohne.toStdString();
    EXPECT_TRUE(ohne.contains(QStringLiteral("Neuer Saldo:")));
    EXPECT_FALSE(sevDruckStand().AltSaldoDrucken) << "Kein Saldovortrag prints no carried-forward balance";
    EXPECT_EQ(gedruckt.mid(0, 3), (QStringList{QStringLiteral("TSEVKAuszugDlg"), QStringLiteral("Kontoauszug für S.001.00 Müller Hans, Whg 1"),
                                              QStringLiteral("180,00 ") + Vars->Geldsymbol}));
}

TEST_F(TSEVKAuszugDlgTest, DeletingAnUnpostedRentCreditAsksFirst)
{
    const int gutschrift = item(60, 500.0, QVariant(), QDate(jahr, 2, 1));
    TSEVKAuszugDlg dlg(db());
    imAktuellenJahrZeigen(dlg);
    ASSERT_EQ(dlg.zeilen().recordCount(), 1);
    messages.answers = {mrNo};
    control<QPushButton>(dlg, QStringLiteral("DelBitBtn"))->click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().startsWith(QStringLiteral("Buchung:"))) << messages.texts().front().toStdString();
    EXPECT_TRUE(messages.texts().front().endsWith(QStringLiteral(" wirklich löschen?")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), gutschrift}}), 1);
    messages.answers = {mrYes};
    control<QPushButton>(dlg, QStringLiteral("DelBitBtn"))->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), gutschrift}}), 0);
    EXPECT_EQ(dlg.zeilen().recordCount(), 0);
    messages.messages.clear();
    control<QPushButton>(dlg, QStringLiteral("DelBitBtn"))->click();
    EXPECT_EQ(messages.messages.size(), 1u) << "an empty statement says so";
}

TEST_F(TSEVKAuszugDlgTest, DeletingPostedAndCollectiveLinesTakesTheirPostings)
{
    einheit(1, 2, QStringLiteral("Whg 2"));
    const int zweiter = vertrag(1, 2, 7);
    const QDate tag(jahr, 3, 1);
    const int buchung = vertragsBuchung(1, 54, 1100, 119.0, sevknr);
    const int posten = item(54, 119.0, 10, tag, buchung);
    // A collective of both contracts.
    const int b1 = vertragsBuchung(1, 53, 1100, 100.0, sevknr, 900);
    const int b2 = vertragsBuchung(1, 53, 1100, 200.0, zweiter, 900);
    const int s1 = item(53, 100.0, 10, tag, b1);
    const int s2 = item(53, 200.0, 10, tag, b2);
    db().execute(QStringLiteral("update SEVMIETEN set LBNR=900 where BNR in (:A, :B)"), {{QStringLiteral("A"), s1}, {QStringLiteral("B"), s2}});
    db().execute(QStringLiteral("update SEVMIETEN set SEVKNR=:S where BNR=:B"), {{QStringLiteral("S"), zweiter}, {QStringLiteral("B"), s2}});
    db().commitRetaining();
    TSEVKAuszugDlg dlg(db());
    imAktuellenJahrZeigen(dlg);
    ASSERT_EQ(dlg.zeilen().recordCount(), 2);

    ASSERT_TRUE(dlg.zeilen().locate(QStringLiteral("BNR"), posten));
    messages.answers = {mrNo};
    control<QPushButton>(dlg, QStringLiteral("DelBitBtn"))->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), posten}}), 1) << "No keeps the item";
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BUCHUNG where BNR=:B"), {{QStringLiteral("B"), buchung}}), 1);
    messages.answers = {mrYes};
    control<QPushButton>(dlg, QStringLiteral("DelBitBtn"))->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), posten}}), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BUCHUNG where BNR=:B"), {{QStringLiteral("B"), buchung}}), 0);

    ASSERT_EQ(dlg.zeilen().recordCount(), 1);
    messages.answers = {mrNo};
    control<QPushButton>(dlg, QStringLiteral("DelBitBtn"))->click();
    EXPECT_EQ(messages.texts().last(),
              QStringLiteral("Der Sammler enthält 2 Sollstellung(en) von 2 Vertrag/Verträgen. Sammler mit allen Sollstellungen wirklich löschen?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where LBNR=900")), 2);
    messages.answers = {mrYes};
    control<QPushButton>(dlg, QStringLiteral("DelBitBtn"))->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where LBNR=900")), 0) << "every item of the collective, the other contract's too";
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BUCHUNG where LBNR=900")), 0);
    EXPECT_EQ(dlg.zeilen().recordCount(), 0);
}

TEST_F(TSEVKAuszugDlgTest, ThePeriodChoiceStaysAndTheContractChanges)
{
    einheit(1, 2, QStringLiteral("Whg 2"));
    const int zweiter = vertrag(1, 2, 7);
    item(60, 500.0, QVariant(), QDate(jahr, 1, 10));
    {
        TSEVKAuszugDlg dlg(db());
        dlg.AuszugONR = 1;
        dlg.AuszugSEVKNR = sevknr;
        dlg.show();
        control<QComboBox>(dlg, QStringLiteral("ZeitCBox"))->setCurrentIndex(8); // "Gesamter Zeitraum"
        EXPECT_FALSE(control<QLineEdit>(dlg, QStringLiteral("VonMEdit"))->isVisible());
        EXPECT_EQ(dlg.zeilen().recordCount(), 1);
        // "&Vertrag": the chooser, preset with the contract, picks the second one.
        dlg.dialogZeigen = [&](QDialog&) { return int(QDialog::Accepted); };
        control<QPushButton>(dlg, QStringLiteral("BitBtnVertragWechseln"))->click();
        EXPECT_EQ(dlg.AuszugSEVKNR, sevknr) << "the chooser kept the preset contract";
        dlg.dialogZeigen = [&](QDialog& d) {
            auto* a = dynamic_cast<TSEVAuswDlg*>(&d);
            EXPECT_NE(a, nullptr);
            if (a)
                a->AuswSEVKNR = zweiter;
            return int(QDialog::Accepted);
        };
        control<QPushButton>(dlg, QStringLiteral("BitBtnVertragWechseln"))->click();
        EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("LabelAuswahl"))->text(), QStringLiteral("S.002.00 Müller Hans, Whg 2"));
        EXPECT_EQ(dlg.zeilen().recordCount(), 0);
        control<QPushButton>(dlg, QStringLiteral("OKBtn"))->click();
    }
    TSEVKAuszugDlg wieder(db());
    EXPECT_EQ(control<QComboBox>(wieder, QStringLiteral("ZeitCBox"))->currentIndex(), 8);
}

TEST_F(TSEVKAuszugDlgTest, ARentCreditChangesInTheSubLedgerOnlyAndAbbruchChangesNothing)
{
    const QDate tag(jahr, 1, 15);
    const int buchung = vertragsBuchung(1, 1100, 60, 500.0, sevknr);
    const int gutschrift = item(60, 500.0, 10, tag, buchung);
    TSEVKAuszugDlg dlg(db());
    imAktuellenJahrZeigen(dlg);
    ASSERT_EQ(dlg.zeilen().recordCount(), 1);
    auto aendern = [&](bool ok) {
        dlg.dialogZeigen = [ok](QDialog& d) {
            d.show();
            control<TNumberEdit>(d, QStringLiteral("BetragNumberEdit"))->setText(QStringLiteral("450,00"));
            control<QPushButton>(d, ok ? QStringLiteral("OKBtn") : QStringLiteral("CancelBtn"))->click();
            return d.result();
        };
        control<QPushButton>(dlg, QStringLiteral("EditBitBtn"))->click();
    };
    aendern(false);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), gutschrift}}).toDouble(), 500.0);
    aendern(true);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), gutschrift}}).toDouble(), 450.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from BUCHUNG where BNR=:B"), {{QStringLiteral("B"), buchung}}).toDouble(), 500.0)
        << "a rent credit's posting stays as it is";
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("LabelEin"))->text(), QStringLiteral("450,00 ") + Vars->Geldsymbol);
}

}
