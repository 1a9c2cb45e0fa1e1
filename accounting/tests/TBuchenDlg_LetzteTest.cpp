#include "accounting/Buchungswerte.h"
#include "accounting/LetzteBuchungen.h"
#include "accounting/tests/AccountingFixture.h"
#include "accounting/tests/Kontenauswahl.h"
#include "accounting/ui/TBuchenDlg.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "core/IniFile.h"
#include "core/ui/TNumberEdit.h"
#include "accounting/tests/Bildschirmfoto.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace domv;
using test::control;

namespace {

class LetzteBuchungenTest : public test::AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        QFile::remove(TVars::BuchLetzt20IniFileName());
        musterhaus();
        haus(2, QStringLiteral("Rosenhof"));
        konto(2, 4000, QStringLiteral("Hausmeister"), 1);
        bank(3, 2, 1810, 0, QStringLiteral("Volksbank"), 500);
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 1, 1800)"));
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (2, 3, 1810)"));
        db().commitRetaining();
        test::zweiHaeuserMitKontenauswahl(*dm2);
    }
    void TearDown() override
    {
        dlg.reset();
        test::kontenauswahlEntfernen();
        QFile::remove(TVars::BuchLetzt20IniFileName());
        AccountingTest::TearDown();
    }
    void oeffnen()
    {
        dlg = std::make_unique<TBuchenDlg>(*dm, *dm2);
        dlg->kontoPicker = [](TKtoAuswDlg&, int) { return false; };
        dlg->prepare();
        dlg->show();
        QApplication::processEvents();
    }
    QStringList texte()
    {
        QStringList t;
        auto* m = control<QTableView>(*dlg, QStringLiteral("Akt20Grid"))->model();
        for (int r = 0; r < m->rowCount(); ++r)
            t << m->index(r, 7).data().toString();
        return t;
    }
    std::unique_ptr<TBuchenDlg> dlg;
};

TEST_F(LetzteBuchungenTest, ListsPerHouseAndForAllHousesSurviveTheDialog)
{
    const int a = buchung(1, 4000, 1, 1800, 10, QDate::currentDate(), QStringLiteral("Eins"));
    const int b = buchung(2, 4000, 2, 1810, 20, QDate::currentDate(), QStringLiteral("Zwei"));
    db().commitRetaining();
    TVars::SaveBuchLetzt20(TVars::BuchLetzt20IniFileName(), 1, {a});
    TVars::SaveBuchLetzt20(TVars::BuchLetzt20IniFileName(), 0, {b, a});
    Vars->BuchAnsichtEinHaus = true;
    oeffnen();
    EXPECT_EQ(texte(), QStringList{QStringLiteral("Eins")});

    // The all-houses button of the entry page presses the open-items page's as well.
    control<QPushButton>(*dlg, QStringLiteral("Letzte20AlleBtn"))->click();
    EXPECT_FALSE(Vars->BuchAnsichtEinHaus);
    EXPECT_TRUE(control<QPushButton>(*dlg, QStringLiteral("Letzte20AlleBtn2"))->isChecked());
    EXPECT_FALSE(control<QPushButton>(*dlg, QStringLiteral("Letzte20HausBtn2"))->isChecked());
    EXPECT_EQ(texte(), (QStringList{QStringLiteral("Zwei"), QStringLiteral("Eins")}));
    test::bild(*dlg, QStringLiteral("buchen_letzte_buchungen"));

    // A new posting of another house: the house list of house 1 is kept, house 2's takes it.
    const int c = buchung(2, 4000, 2, 1810, 30, QDate::currentDate(), QStringLiteral("Drei"));
    db().commitRetaining();
    dlg->Letzte20Eintragen(c, 2);
    dlg->Letzte20Anzeigen();
    EXPECT_EQ(texte().first(), QStringLiteral("Drei"));
    dlg->done(QDialog::Accepted);
    const QString datei = TVars::BuchLetzt20IniFileName();
    EXPECT_EQ(TVars::BuchLetzt20Liste(datei, 0), (QList<int>{c, b, a}));
    EXPECT_EQ(TVars::BuchLetzt20Liste(datei, 2), QList<int>{c});
    EXPECT_EQ(TVars::BuchLetzt20Liste(datei, 1), QList<int>{a});
    EXPECT_EQ(IniFile(datei).readInteger(QStringLiteral("2"), QStringLiteral("20"), 0), -1);
}

// Online banking in "Bank buchen": the statement line sets direction and sign.
TEST_F(LetzteBuchungenTest, StatementLineSetsDirectionAndSign)
{
    buchungswerte().OnlineModus = true;
    oeffnen();
    dlg->NeueBuchungModus(0);
    struct Fall {
        Umsatzzeile zeile;
        bool einnahme;
        double betrag;
    };
    const Fall faelle[] = {
        {{80.0, QStringLiteral("S"), 4000, 1}, false, 80.0},   // an invoice paid: a positive expense
        {{120.0, QStringLiteral("H"), 5000, 19}, true, 120.0}, // income received
        {{50.0, QStringLiteral("H"), 4100, 1}, false, -50.0},  // a refund of an expense
    };
    for (const Fall& f : faelle) {
        dlg->MT940UmsatzUebernehmen(f.zeile);
        EXPECT_EQ(control<QRadioButton>(*dlg, QStringLiteral("EinRButton"))->isChecked(), f.einnahme) << f.zeile.KNR;
        EXPECT_EQ(dlg->Z.Einnahme, f.einnahme) << f.zeile.KNR;
        EXPECT_DOUBLE_EQ(control<TNumberEdit>(*dlg, QStringLiteral("BetragNumberEdit"))->Value(), f.betrag) << f.zeile.SH.toStdString();
        EXPECT_TRUE(dlg->Z.TextlisteAktiv);
    }
    buchungswerte().OnlineModus = false;
}

TEST_F(LetzteBuchungenTest, BookingDateBounds)
{
    oeffnen();
    auto* datum = control<QLineEdit>(*dlg, QStringLiteral("DatumBuchEdit"));
    for (const char* gut : {"31.12.2099", "02.01.1882", "02.01.2100"}) {
        datum->setText(QString::fromLatin1(gut));
        EXPECT_TRUE(dlg->DatumBuchEditExit()) << gut;
        EXPECT_EQ(dlg->Z.WertDatum, QDate::fromString(QString::fromLatin1(gut), QStringLiteral("dd.MM.yyyy"))) << gut;
        EXPECT_EQ(dlg->Z.BuchDatum, dlg->Z.WertDatum);
    }
    datum->setText(QStringLiteral("01.01.1881"));
    EXPECT_FALSE(dlg->DatumBuchEditExit());
    EXPECT_EQ(messages.texts().last(),
              QStringLiteral("Das Datum 01.01.1881 ist kein gültiges Datum. Bitte ein gültiges Datum eingeben."));
    EXPECT_EQ(datum->selectionStart(), 0);
    EXPECT_EQ(datum->selectedText().size(), 1);
    // A click with nothing selected selects the first character.
    datum->setText(QStringLiteral("01.03.2024"));
    datum->deselect();
    QTest::mouseClick(datum, Qt::LeftButton, {}, QPoint(40, datum->height() / 2));
    EXPECT_EQ(datum->selectedText(), QStringLiteral("0"));
    datum->setText(QStringLiteral("31.02.2024"));
    EXPECT_FALSE(dlg->DatumBuchEditExit());
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Bitte geben Sie ein gültiges Datum in der Form \"TT.MM.JJJJ\" ein."));
}

}
