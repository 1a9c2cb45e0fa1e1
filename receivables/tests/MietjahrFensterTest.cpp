// A rental house's month as a property manager does it: the monthly debit run,
// the SEPA file of the direct debits, the bank statement with the collection and
// the tenants' own transfers (one pays part, one nothing) booked from the banking
// window, and the dunning list.
#include "accounting/Buchungswerte.h"
#include "accounting/ui/Begleitdialoge.h"
#include "accounting/ui/TBuchenDlg.h"
#include "core/IniFile.h"
#include "core/Money.h"
#include "core/Voreinstellungen.h"
#include "core/datamod/TU1_DM.h"
#include "masterdata/Einheiten.h"
#include "receivables/Lastschriften.h"
#include "receivables/Mahnliste.h"
#include "receivables/Sollstellungslauf.h"
#include "receivables/tests/OnlineBankingFixture.h"
#include "receivables/ui/TBASollEinzDlg.h"
#include "receivables/ui/TOnlineBDlg.h"
#include "receivables/tests/Bankfenster.h"
#include "receivables/ui/Zahlungsdialoge.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>

namespace domv::test {
namespace {

class MietjahrFenster : public OnlineBankingTest {
protected:
    std::unique_ptr<TU1_DM> u1;
    std::unique_ptr<TOnlineBDlg> dlg;
    QTemporaryDir sepaOrdner;
    Voreinstellungen alt;
    const QDate heute = QDate::currentDate();
    const QDate monatsErster = QDate(heute.year(), heute.month(), 1);

    struct Mieter {
        int enr;
        const char* name;
        double miete, nk;
        bool lastschrift;
        const char* iban;
        const char* bic;
    };
    const std::vector<Mieter> mieter{
        {1, "Acker", 500, 100, true, "DE89370400440532013000", "COBADEFFXXX"},
        {2, "Berg", 700, 150, true, "DE02120300000000202051", "BYLADEM1001"},
        {3, "Cramer", 550, 100, false, "DE12500105170648489890", ""},
        {4, "Dorn", 720, 150, false, "DE61760501010012345678", ""},
        {5, "Engel", 800, 100, false, "AT611904300234573201", ""},
    };

    void SetUp() override
    {
        OnlineBankingTest::SetUp();
        mietmodulAnlegen(u1, alt);
        buchungswerte() = Buchungswerte{};
        buchungswerte().OnlineModus = true; // as the banking command opens its booking dialog
        Vars->AktVerwNr = 1;
        Vars->AktONR = 1;
        Vars->AlleObjekte = 0;
        Vars->MahnTage1 = 10;
        Vars->BasisPfad = userDir.path() + u'/';
        IniFile ini(TVars::DomvIniFileName());
        ini.writeString(QStringLiteral("ONLBANKING"), QStringLiteral("Verzeichnis"), ordner.path());
        registerZahlungsdialoge();
        BuchenDlg = new TBuchenDlg(*dm, *dm2);
        BuchenDlg->Z.BelegNrHausNr = -1;

        // Bank 11 collects the house's direct debits.
        db().execute(QStringLiteral("update BANKEN set BIC='CHEKDE81XXX', IBAN='DE12 8705 2000 0123 4567 89', INHABER='Hausverwaltung Sommer', "
                                    "KSTAND=0 where NR=11"));
        db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR=11, SEPA_CI='DE98ZZZ09999999999' where ONR=1"));
        for (const Mieter& m : mieter) {
            Einheiten::anlegen(db(), 1, m.enr);
            const int knr = 100000 + 100 * m.enr;
            db().execute(QStringLiteral("update BEWOHNER set BNAME=:N, BVNAME='Eva', BANREDE='Frau', SOLLTAG=1, VBEGINN='2020-01-01', "
                                        "BEWSTATUS=0, BLASTJA=:L, BIBAN=:I, BBIC=:B, BBANK='Bank', SEPA_MAN_NR=:M, SEPA_MAN_DAT='2020-01-01', "
                                        "SEPA_MAN_ART=1 where ONR=1 and KNR=:K"),
                         {{QStringLiteral("N"), QLatin1String(m.name)}, {QStringLiteral("L"), m.lastschrift ? QStringLiteral("J") : QStringLiteral("N")},
                          {QStringLiteral("I"), QLatin1String(m.iban)},
                          {QStringLiteral("B"), *m.bic ? QVariant(QLatin1String(m.bic)) : QVariant()},
                          {QStringLiteral("M"), QStringLiteral("M-%1").arg(knr)}, {QStringLiteral("K"), knr}});
            for (const auto& [zpos, betrag] : {std::pair{1, m.miete}, std::pair{3, m.nk}})
                db().execute(QStringLiteral("update or insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1) values (1, :K, :Z, '2020-01-01', :B) "
                                            "matching (ONR, KNR, ZPOS)"),
                             {{QStringLiteral("K"), knr}, {QStringLiteral("Z"), zpos}, {QStringLiteral("B"), betrag}});
        }
        db().commitRetaining();
    }
    void TearDown() override
    {
        test::bankfensterSchliessen(dlg);
        delete BuchenDlg;
        BuchenDlg = nullptr;
        test::zahlungsdialogeEntfernen();
        buchungswerte() = Buchungswerte{};
        voreinstellungen() = alt;
        U1_DM = nullptr;
        u1.reset();
        OnlineBankingTest::TearDown();
    }
    static QString betrag(double b) { return QString::number(b, 'f', 2).replace(u'.', u','); }
};

TEST_F(MietjahrFenster, DebitRunsSEPAFileAndStatementLeaveTheDunningListTheUnpaidAndTheLedgerTheStatement)
{
    // 1. The monthly debit run: one split item of rent and service charges per tenant.
    Sollstellungslauf lauf(db(), *Vars, *dm, *u1, u1->ASollMemData);
    lauf.Monat = heute.month();
    lauf.Jahr = heute.year();
    lauf.HausNr = 1;
    ASSERT_EQ(lauf.Sollstellen(QString()), Sollstellungslauf::Ausgang::Erstellt) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(lauf.Anzahl(), 5);

    // 2. The SEPA file of the two direct debits and their collector.
    messages.answers = {mrYes, mrNo}; // the date as it is; the mandates as they are
    const QDate einzug = heute.addDays(5);
    const auto sepa = Lastschriften::SEPALauf(db(), Lastschriften::laden(db(), heute, QStringLiteral("87052000"), -1, true),
                                              sepaOrdner.path() + u'/', einzug, einzug.toString(QStringLiteral("dd.MM.yyyy")));
    ASSERT_EQ(sepa.ergebnis, Lastschriften::Ergebnis::Erstellt) << messages.texts().join(u'|').toStdString();
    const QStringList dateien = QDir(sepaOrdner.path()).entryList(QDir::Files);
    ASSERT_EQ(dateien.size(), 1);
    QFile xml(sepaOrdner.filePath(dateien.first()));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray inhalt = xml.readAll();
    EXPECT_TRUE(inhalt.contains("<NbOfTxs>2</NbOfTxs>")) << inhalt.left(600).toStdString();
    EXPECT_TRUE(inhalt.contains("<CtrlSum>1450.00</CtrlSum>"));

    // 3. The statement: the collection as one line, Cramer pays in full, Dorn
    // 500,00 of his 870,00, Engel nothing; all by IBAN alone.
    const QString tag = heute.toString(QStringLiteral("yyMMdd")) + heute.toString(QStringLiteral("MMdd"));
    const QStringList zeilen{QStringLiteral(":20:STARTUMSE"), QStringLiteral(":25:87052000/123456789"), QStringLiteral(":28C:00012/001"),
                             QStringLiteral(":60F:C") + heute.toString(QStringLiteral("yyMMdd")) + QStringLiteral("EUR0,00"),
                             QStringLiteral(":61:") + tag + QStringLiteral("C1450,00NDDTNONREF"),
                             QStringLiteral(":86:192?00SAMMEL-LS-EINZUG?20Lastschrifteinzug?32Hausverwaltung Sommer"),
                             QStringLiteral(":61:") + tag + QStringLiteral("C650,00NTRFNONREF"),
                             QStringLiteral(":86:166?00GUTSCHRIFT?20Miete?31DE12500105170648489890?32Cramer"),
                             QStringLiteral(":61:") + tag + QStringLiteral("C500,00NTRFNONREF"),
                             QStringLiteral(":86:166?00GUTSCHRIFT?20Miete Teilzahlung?31DE61760501010012345678?32Dorn"),
                             QStringLiteral(":62F:C") + heute.toString(QStringLiteral("yyMMdd")) + QStringLiteral("EUR2600,00"),
                             QStringLiteral("-")};
    datei(QStringLiteral("auszug.sta"), zeilen);
    const OnlineBanking::Import imp = ob->importieren(ordner.path(), {QStringLiteral("auszug.sta")});
    ASSERT_EQ(imp.importiert, 3) << imp.fehler.toStdString();
    const double ledgerVorher = value(QStringLiteral("select KSTAND from BANKEN where NR=11")).toDouble();

    // 4. The banking window: the search run, the batch of the green lines, Dorn's part payment.
    dlg = test::bankfensterZeigen(db(), *DM_2);
    dlg->BankAktivieren();
    const auto status = [&](double b) {
        return value(QStringLiteral("select STATUS from BAUSZUG940 where BETRAG=:B"), {{QStringLiteral("B"), b}}).toInt();
    };
    EXPECT_EQ(status(1450), 2);
    EXPECT_EQ(status(650), 1);
    EXPECT_EQ(status(500), 111);
    dlg->StapBuBitBtnClick();
    Dataset& oben = DM_2->MT940IBDataSet;
    ASSERT_EQ(oben.recordCount(), 1) << messages.texts().join(u'|').toStdString();
    QTimer::singleShot(0, [&] {
        auto* b = qobject_cast<TBuchenDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(b);
        QTimer::singleShot(0, [&] {
            auto* p = qobject_cast<TBASollEinzDlg*>(QApplication::activeModalWidget());
            if (!p && QApplication::activeModalWidget()) {
                ADD_FAILURE() << QApplication::activeModalWidget()->metaObject()->className() << " "
                              << QApplication::activeModalWidget()->windowTitle().toStdString() << " | " << messages.texts().join(u'|').toStdString();
                QApplication::activeModalWidget()->close();
                return;
            }
            ASSERT_TRUE(p);
            control<QPushButton>(*p, QStringLiteral("OKBtn"))->click();
        });
        control<QPushButton>(*b, QStringLiteral("StapelBitBtn"))->click();
        if (b->isVisible())
            b->reject();
    });
    EXPECT_TRUE(dlg->ZeileBuchen(false)) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(value(QStringLiteral("select count(*) from BAUSZUG940 where GEBUCHT='N'")).toInt(), 0);

    // 5. The bank ledger moved by the statement's sum.
    const double ledger = value(QStringLiteral("select KSTAND from BANKEN where NR=11")).toDouble();
    EXPECT_DOUBLE_EQ(Money::Round2(ledger - ledgerVorher), 2600.00);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select sum(iif(SH='H', BETRAG, -BETRAG)) from BAUSZUG940")).toDouble(), 2600.00);

    // 6. The dunning list: exactly what is unpaid.
    Dataset& liste = u1->MahnlistIBQuery;
    Mahnliste::Auswahl a;
    a.abDatum = heute;
    a.verwNr = Vars->AktVerwNr;
    a.mahnenAb = Vars->MahnenAb;
    Mahnliste::anzeigeEinrichten(liste, Vars->Geldsymbol);
    Mahnliste::parameterSetzen(liste, a);
    liste.open();
    liste.fetchAll();
    QStringList offen;
    for (int r = 0; r < liste.recordCount(); ++r)
        offen << liste.value(r, QStringLiteral("KNR")).toString() + u' ' + betrag(liste.value(r, QStringLiteral("BETRAG")).toDouble());
    offen.sort();
    EXPECT_EQ(offen, (QStringList{QStringLiteral("100400 370,00"), QStringLiteral("100500 900,00")}));
    liste.close();
}

}
}
