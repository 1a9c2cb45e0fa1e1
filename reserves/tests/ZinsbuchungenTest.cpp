// Interest and tax postings of a reserve stock account: the posting with its items,
// the checks, editing and deleting, the closing stock, and the tab "Abrechnen"
// with the posting dialog as the reserve settlement opens them.
#include "accounting/tests/Bildschirmfoto.h"
#include "core/Messages.h"
#include "core/db/Dataset.h"
#include "reserves/Ruecklagenbestandskonten.h"
#include "reserves/Zinsbuchungen.h"
#include "reserves/tests/ReservesFixture.h"
#include "reserves/ui/TBuchRLZinsenDlg.h"
#include "reserves/ui/TRueckKtoEdDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace domv::test {
namespace {

class ZinsbuchungenTest : public ReservesTest {
protected:
    static constexpr int kRlb = 501;
    void SetUp() override
    {
        ReservesTest::SetUp();
        bestandskonto(pos1, kRlb, QStringLiteral("Festgeld"));
        db().execute(QStringLiteral("update RUECKBKT set BANK = 'Sparkasse', BLZ = '37050198', KONTO = '123456', "
                                    "ANFSTAND = 1000, ZUF = 500, ENTN = -200 where KNR = 501"));
        db().execute(QStringLiteral("update KONTEN set BUTEXT1 = 'Zinsen 2010', BUTEXT3 = 'Zinsgutschrift' where ONR = 5 and KNR = 840"));
        db().commitRetaining();
        Vars->DatumVon = QDate(2010, 1, 1);
        Vars->DatumBis = QDate(2010, 12, 31);
        Vars->Geldsymbol = QStringLiteral("EUR");
    }
    Zinsbuchung zinsen(const QDate& datum, std::array<double, 6> posten, const QString& text = QStringLiteral("Zinsen 2010"))
    {
        Zinsbuchung b;
        b.Datum = datum;
        b.WDatum = datum;
        b.Text = text;
        b.Posten = posten;
        return b;
    }
    QList<int> posten(int bnr)
    {
        QList<int> out;
        Query q(db(), QStringLiteral("select ARTOP from BUCHZAHL where BNR = :B order by ARTOP"));
        q.bind(QStringLiteral("B"), bnr);
        q.exec();
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
};

TEST_F(ZinsbuchungenTest, AnInterestPostingCarriesItsNonZeroItemsAndTheirSum)
{
    Zinsbuchungen z(db());
    Zinsbuchung b = zinsen(QDate(2010, 12, 31), {100.00, -25.00, -1.37, 0, 0, 0});
    EXPECT_EQ(Zinsbuchungen::pruefen(b).feld, Zinsbuchungen::Feld::Keins);
    z.speichern(kHaus, kRlb, 840, b);
    ASSERT_GT(b.BNR, 0);
    EXPECT_EQ(value(QStringLiteral("select BETRAG from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), b.BNR}}).toDouble(), 73.63);
    EXPECT_EQ(value(QStringLiteral("select KSOLL || '/' || ARTSOLL || '/' || KHABEN || '/' || ARTHABEN || '/' || ARTOP || '/' || "
                                   "KNROP || '/' || GN || '/' || ONRSOLL || '/' || ONRHABEN from BUCHUNG where BNR = :B"),
                    {{QStringLiteral("B"), b.BNR}})
                  .toString(),
              QStringLiteral("501/22/840/27/0/0/0/5/5"));
    EXPECT_EQ(posten(b.BNR), (QList<int>{1, 2, 3}));
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHZAHL where BNR = :B and KNR = 501 and OPNR = 5"),
                    {{QStringLiteral("B"), b.BNR}})
                  .toInt(),
              3);
    EXPECT_EQ(value(QStringLiteral("select BETRAG from BUCHZAHL where BNR = :B and ARTOP = 3"), {{QStringLiteral("B"), b.BNR}})
                  .toDouble(),
              -1.37);

    // Item 2 set to 0 and item 4 to -5.00: exactly the rows 1, 3 and 4 remain.
    Zinsbuchung e = z.laden(b.BNR);
    EXPECT_EQ(e.Posten[1], -25.00);
    e.Posten[1] = 0;
    e.Posten[3] = -5.00;
    z.speichern(kHaus, kRlb, 840, e);
    EXPECT_EQ(e.BNR, b.BNR);
    EXPECT_EQ(posten(b.BNR), (QList<int>{1, 3, 4}));
    EXPECT_EQ(value(QStringLiteral("select BETRAG from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), b.BNR}}).toDouble(), 93.63);
    EXPECT_EQ(anzahl(QStringLiteral("BUCHUNG")), 1);

    z.loeschen(b.BNR);
    EXPECT_EQ(anzahl(QStringLiteral("BUCHUNG")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("BUCHZAHL")), 0);
}

TEST_F(ZinsbuchungenTest, APostingWithoutTextOrWithItemsThatCancelOutIsRefused)
{
    struct Fall {
        QString text;
        std::array<double, 6> posten;
        Zinsbuchungen::Feld feld;
        QString meldung;
    } faelle[] = {
        {QString(), {100, 0, 0, 0, 0, 0}, Zinsbuchungen::Feld::Text, QStringLiteral("Bitte einen Text eingeben.")},
        {QStringLiteral("  "), {100, 0, 0, 0, 0, 0}, Zinsbuchungen::Feld::Text, QStringLiteral("Bitte einen Text eingeben.")},
        {QStringLiteral("Zinsen"), {25, -25, 0, 0, 0, 0}, Zinsbuchungen::Feld::Betrag,
         QStringLiteral("Bitte einen Betrag eingeben (\"B\" klicken).")},
        {QStringLiteral("Zinsen"), {0, 0, 0, 0, 0, 0}, Zinsbuchungen::Feld::Betrag,
         QStringLiteral("Bitte einen Betrag eingeben (\"B\" klicken).")},
        {QStringLiteral("Gebühr"), {0, 0, 0, 0, 0, -3.5}, Zinsbuchungen::Feld::Keins, QString()},
    };
    for (const Fall& f : faelle) {
        const Zinsbuchungen::Pruefung p = Zinsbuchungen::pruefen(zinsen(QDate(2010, 6, 30), f.posten, f.text));
        EXPECT_EQ(p.feld, f.feld) << f.text.toStdString();
        EXPECT_EQ(p.meldung, f.meldung) << f.text.toStdString();
    }
}

TEST_F(ZinsbuchungenTest, TheListTakesThePeriodByPostingOrValueDateAndGivesTheClosingStock)
{
    Zinsbuchungen z(db());
    Zinsbuchung innen = zinsen(QDate(2010, 12, 31), {80, -20, 0, 0, 0, 0});
    Zinsbuchung aussen = zinsen(QDate(2011, 1, 2), {10, 0, 0, 0, 0, 0});
    aussen.WDatum = QDate(2010, 12, 31); // booked in January, valued in the period
    z.speichern(kHaus, kRlb, 840, innen);
    z.speichern(kHaus, kRlb, 840, aussen);
    // An ordinary posting of the stock account is no interest posting.
    buchung(kHaus, kRlb, kHaus, 1800, 300, QDate(2010, 5, 1));

    z.oeffnen(kHaus, kRlb, 840, QDate(2010, 1, 1), QDate(2010, 12, 31), false);
    EXPECT_EQ(z.BuchungenIBDataSet.recordCount(), 1);
    EXPECT_EQ(z.summe(), 60.0);
    z.oeffnen(kHaus, kRlb, 840, QDate(2010, 1, 1), QDate(2010, 12, 31), true);
    EXPECT_EQ(z.BuchungenIBDataSet.recordCount(), 2);
    EXPECT_EQ(z.summe(), 70.0);
    EXPECT_EQ(Zinsbuchungen::endstand(1000, 500, -200, z.summe()), 1370.0);

    EXPECT_EQ(z.texte(kHaus, 840), (QStringList{QStringLiteral("Zinsen 2010"), QStringLiteral("Zinsgutschrift")}));
    const QStringList namen = z.postenNamen(pos1);
    ASSERT_EQ(namen.size(), 6);
    EXPECT_EQ(namen.at(0), QStringLiteral("Zinsen"));
    EXPECT_EQ(Zinsbuchungen::loeschenFrage(73.63, QStringLiteral("Zinsen 2010")), QStringLiteral("73,63 Zinsen 2010\n\nwirklich löschen"));
}

// The reserve settlement opens the stock account's editor in interest mode: a
// property manager books the year's interest, corrects it and deletes a wrong one.
class ZinsFensterTest : public ZinsbuchungenTest {
protected:
    static void posten(QDialog& d, int nr, const QString& text)
    {
        auto* e = control<QLineEdit>(d, QStringLiteral("Pos%1Edit").arg(nr));
        e->setText(text);
        emit e->editingFinished();
    }
};

TEST_F(ZinsFensterTest, AManagerBooksCorrectsAndDeletesInterestOnTheTabAbrechnen)
{
    MessageRecorder messages;
    Ruecklagenbestandskonten konten(db());
    konten.oeffnen(kHaus, pos1);
    ASSERT_FALSE(konten.RueckKontIBDataSet.isEmpty());
    TRueckKtoEdDlg ed(konten);
    ed.ONR = kHaus;
    ed.RueckPos = pos1;
    ed.WDatum = true;
    ed.setAbrechnenAktiv(true, true);

    QDate ersterTag, zweiterTag;
    QString endstand, summe, betrag;
    ed.zeigen = [&](QDialog& e) {
        return bedienen(e, [&] {
            EXPECT_FALSE(ed.Geaendert);
            TBuchRLZinsenDlg* z = ed.zinsDialog();
            ASSERT_NE(z, nullptr);
            EXPECT_TRUE(control<QTabWidget>(e, QStringLiteral("PageControl1"))->isTabEnabled(1));
            EXPECT_EQ(control<QLabel>(e, QStringLiteral("ZeitraumLabel"))->text(), QStringLiteral("Abrechnungszeitraum: 01.01.10 bis 31.12.10"));

            // First posting: dated at the period's end; no text first, then items that cancel out.
            z->zeigen = [&](QDialog& d) {
                return bedienen(d, [&] {
                    ersterTag = control<QDateEdit>(d, QStringLiteral("DatumEdit"))->date();
                    EXPECT_EQ(control<QLabel>(d, QStringLiteral("Pos1Label"))->text(), QStringLiteral("Zinsen:"));
                    EXPECT_EQ(control<QComboBox>(d, QStringLiteral("TextCBox"))->count(), 2);
                    control<QComboBox>(d, QStringLiteral("TextCBox"))->setCurrentText(QString());
                    posten(d, 1, QStringLiteral("100"));
                    posten(d, 2, QStringLiteral("-25"));
                    posten(d, 3, QStringLiteral("-1,37"));
                    betrag = control<QLabel>(d, QStringLiteral("BetragLabel"))->text();
                    bild(d, QStringLiteral("TBuchRLZinsenDlg"));
                    control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
                    EXPECT_TRUE(messages.contains(QStringLiteral("Bitte einen Text eingeben.")));
                    control<QComboBox>(d, QStringLiteral("TextCBox"))->setCurrentText(QStringLiteral("Zinsen 2010"));
                    posten(d, 4, QStringLiteral("-73,63"));
                    control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
                    EXPECT_TRUE(messages.contains(QStringLiteral("Bitte einen Betrag eingeben (\"B\" klicken).")));
                    EXPECT_TRUE(d.isVisible());
                    posten(d, 4, QStringLiteral("0"));
                    control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
                });
            };
            control<QPushButton>(e, QStringLiteral("ZinsNeuBtn"))->click();
            EXPECT_TRUE(ed.Geaendert);

            // Second posting: takes the first one's date; moved out of the period it is saved but not listed later.
            z->zeigen = [&](QDialog& d) {
                return bedienen(d, [&] {
                    zweiterTag = control<QDateEdit>(d, QStringLiteral("DatumEdit"))->date();
                    EXPECT_EQ(control<QPushButton>(d, QStringLiteral("OKBtn"))->text(), QStringLiteral("&Buchen"));
                    control<QDateEdit>(d, QStringLiteral("DatumEdit"))->setDate(QDate(2011, 1, 5));
                    EXPECT_EQ(control<QLabel>(d, QStringLiteral("WDatumLabel"))->text(), QStringLiteral("05.01.2011"));
                    EXPECT_TRUE(control<QComboBox>(d, QStringLiteral("TextCBox"))->currentText().isEmpty());
                    control<QComboBox>(d, QStringLiteral("TextCBox"))->setCurrentIndex(1);
                    posten(d, 1, QStringLiteral("12"));
                    control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
                });
            };
            control<QPushButton>(e, QStringLiteral("ZinsNeuBtn"))->click();

            // Editing the first: item 2 to 0, item 4 to -5.00.
            z->zeigen = [&](QDialog& d) {
                return bedienen(d, [&] {
                    EXPECT_EQ(control<QPushButton>(d, QStringLiteral("OKBtn"))->text(), QStringLiteral("&Speichern"));
                    EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("Pos2Edit"))->text(), QStringLiteral("-25,00"));
                    posten(d, 2, QStringLiteral("0"));
                    posten(d, 4, QStringLiteral("-5"));
                    control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
                });
            };
            control<QPushButton>(e, QStringLiteral("ZinsEditBtn"))->click();
            endstand = control<QLabel>(e, QStringLiteral("EndStandLabel"))->text();
            summe = control<QLabel>(e, QStringLiteral("ZinsenLabel"))->text();
            bild(e, QStringLiteral("TRueckKtoEdDlg_Abrechnen"));
            control<QPushButton>(e, QStringLiteral("CancelBtn"))->click();
        });
    };
    ed.ExecuteEdit();
    EXPECT_EQ(ersterTag, QDate(2010, 12, 31));
    EXPECT_EQ(zweiterTag, QDate(2010, 12, 31));
    EXPECT_EQ(betrag, QStringLiteral("73,63 "));
    EXPECT_EQ(anzahl(QStringLiteral("BUCHUNG")), 2);
    const int bnr = value(QStringLiteral("select BNR from BUCHUNG where DATUM = '2010-12-31'")).toInt();
    EXPECT_EQ(value(QStringLiteral("select BETRAG from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), bnr}}).toDouble(), 93.63);
    EXPECT_EQ(ZinsbuchungenTest::posten(bnr), (QList<int>{1, 3, 4}));
    // Endstand = 1000 + 500 - 200 + 93.63 (the January posting is not listed).
    EXPECT_EQ(summe, QStringLiteral("93,63 EUR"));
    EXPECT_EQ(endstand, QStringLiteral("1.393,63 EUR"));
    EXPECT_TRUE(ed.Geaendert);
    EXPECT_EQ(ed.zinsDialog(), nullptr);

    // Reopened: only the posting of the period is listed; deleting it takes its items along.
    konten.RueckKontIBDataSet.first();
    int gelistet = -1;
    ed.zeigen = [&](QDialog& e) {
        return bedienen(e, [&] {
            gelistet = ed.zinsbuchungen().BuchungenIBDataSet.recordCount();
            messages.answers = {mrYes};
            control<QPushButton>(e, QStringLiteral("ZinsDelBtn"))->click();
            EXPECT_TRUE(messages.contains(QStringLiteral("93,63 Zinsen 2010\n\nwirklich löschen")));
            endstand = control<QLabel>(e, QStringLiteral("EndStandLabel"))->text();
            messages.messages.clear();
            control<QPushButton>(e, QStringLiteral("ZinsEditBtn"))->click();
            EXPECT_TRUE(messages.contains(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.")));
        });
    };
    ed.ExecuteEdit();
    EXPECT_EQ(gelistet, 1);
    EXPECT_EQ(endstand, QStringLiteral("1.300,00 EUR"));
    EXPECT_EQ(anzahl(QStringLiteral("BUCHZAHL where BNR = ") + QString::number(bnr)), 0);
    EXPECT_EQ(anzahl(QStringLiteral("BUCHUNG")), 1);
}

}
}
