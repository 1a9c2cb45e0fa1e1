// The month of a property manager from the empty database to the restart: house,
// units, debit run, SEPA file, bank statement, matching and booking, dunning
// list with its PDF, backup, and the voucher numbers after the restart.
#include "accounting/BuchenDaten.h"
#include "accounting/Buchungswerte.h"
#include "accounting/ui/Begleitdialoge.h"
#include "accounting/ui/TBuchenDlg.h"
#include "core/Datensicherung.h"
#include "core/IniFile.h"
#include "core/Voreinstellungen.h"
#include "core/datamod/TU1_DM.h"
#include "core/datamod/TU2_DM.h"
#include "core/report/ReportStore.h"
#include "core/schema/SchemaScripts.h"
#include "core/ui/Berichtsumgebung.h"
#include "core/ui/TPreviewForm.h"
#include "core/ui/TQRDPrWasDlg.h"
#include "masterdata/Einheiten.h"
#include "masterdata/HausBankkonten.h"
#include "receivables/tests/Bankfenster.h"
#include "receivables/Lastschriften.h"
#include "receivables/Mahnliste.h"
#include "receivables/SEPAXML.h"
#include "receivables/Sollstellungslauf.h"
#include "receivables/Umsatzbuchung.h"
#include "receivables/tests/ReceivablesFixture.h"
#include "receivables/tests/XmlSchema.h"
#include "receivables/ui/TBASollEinzDlg.h"
#include "receivables/ui/TMahnListDlg.h"
#include "receivables/ui/TOnlineBDlg.h"
#include "receivables/ui/Zahlungsdialoge.h"
#include "accounting/tests/Bildschirmfoto.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

namespace domv::test {

namespace {

const QString kGlaeubigerBlz = QStringLiteral("37040044");
const QString kGlaeubigerKonto = QStringLiteral("532013000");

class Monat : public ReceivablesTest {
protected:
    QTemporaryDir ablage; // SEPA files, statements, backups
    std::unique_ptr<TU1_DM> u1;
    std::unique_ptr<TU2_DM> u2;
    Voreinstellungen altVoreinstellungen;
    const QDate heute = QDate::currentDate();
    const QDate monatsErster = QDate(heute.year(), heute.month(), 1);

    void SetUp() override
    {
        ReceivablesTest::SetUp();
        for (const char* d : {"/sepa", "/auszuege", "/sicherung"})
            QDir().mkpath(ablage.path() + QLatin1String(d));
        u1 = std::make_unique<TU1_DM>(db());
        U1_DM = u1.get();
        u2 = std::make_unique<TU2_DM>(db());
        U2_DM = u2.get();
        altVoreinstellungen = voreinstellungen();
        Vars->AktVerwNr = 1;
        Vars->AlleObjekte = 0;
        Vars->AktONR = 1;
        Vars->MahnTage1 = 14;
        Vars->MahnenAb = 5;
        Vars->BasisPfad = userDir.path() + u'/';
        IniFile ini(TVars::DomvIniFileName());
        ini.writeString(QStringLiteral("ONLBANKING"), QStringLiteral("Verzeichnis"), ordner(QStringLiteral("auszuege")));
        ini.writeString(QStringLiteral("ONLBANKING"), QStringLiteral("EXT"), QStringLiteral(".sta"));
        // The report database as the program connects it, with the shipped layouts.
        const QString berichte = dir.path() + QStringLiteral("/berichte.fdb");
        Database::create(berichte);
        dm->reportDatabase.open(berichte);
        schema::upgradeReportDatabase(dm->reportDatabase);
        report::ReportStore(dm->reportDatabase).installShipped();
        Berichtsumgebung = report::ReportEnvironment();
        Berichtsumgebung.NachweisPfad = ablage.path();
    }
    void TearDown() override
    {
        delete BuchenDlg;
        BuchenDlg = nullptr;
        test::zahlungsdialogeEntfernen();
        buchungswerte() = Buchungswerte{};
        voreinstellungen() = altVoreinstellungen;
        Berichtsumgebung = report::ReportEnvironment();
        if (dm->reportDatabase.isConnected())
            dm->reportDatabase.close();
        U1_DM = nullptr;
        U2_DM = nullptr;
        u1.reset();
        u2.reset();
        ReceivablesTest::TearDown();
    }

    QString ordner(const QString& name) const { return ablage.path() + u'/' + name + u'/'; }

    // A unit with its tenant paying 500,00 rent and 150,00 service charges, by
    // direct debit under a recurring mandate or by transfer.
    void einheit(int enr, const QString& ebez, const QString& name, const QString& vorname, const QString& blz,
                 const QString& konto, const QString& iban, const QString& bic, bool lastschrift)
    {
        Einheiten::anlegen(db(), 1, enr);
        const int knr = 100000 + 100 * enr;
        db().execute(QStringLiteral("update WOHNUNG set EBEZ=:B where ONR=1 and ENR=:E"),
                     {{QStringLiteral("B"), ebez}, {QStringLiteral("E"), enr}});
        db().execute(QStringLiteral("update BEWOHNER set BNAME=:N, BVNAME=:V, BLASTJA=:LS, BBLZ=:BLZ, BKONTO=:KTO, BIBAN=:IBAN, "
                                    "BBIC=:BIC, BBANK='Bank', SEPA_MAN_NR=:M, SEPA_MAN_DAT=:MD, SEPA_MAN_ART=:MA, "
                                    "VBEGINN=:VB, BEWSTATUS=0, SOLLTAG=null where ONR=1 and KNR=:K"),
                     {{QStringLiteral("N"), name}, {QStringLiteral("V"), vorname}, {QStringLiteral("BLZ"), blz},
                      {QStringLiteral("KTO"), konto}, {QStringLiteral("IBAN"), iban}, {QStringLiteral("BIC"), bic},
                      {QStringLiteral("LS"), lastschrift ? QStringLiteral("J") : QStringLiteral("N")},
                      {QStringLiteral("M"), lastschrift ? QVariant(QStringLiteral("M-1-%1").arg(knr)) : QVariant()},
                      {QStringLiteral("MD"), lastschrift ? QVariant(QDate(2013, 10, 1)) : QVariant()},
                      {QStringLiteral("MA"), lastschrift ? QVariant(1) : QVariant()},
                      {QStringLiteral("VB"), QDate(2010, 1, 1)}, {QStringLiteral("K"), knr}});
        for (const auto& [zpos, betrag] : {std::pair{1, 500.0}, std::pair{3, 150.0}})
            db().execute(QStringLiteral("update or insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1) values (1, :K, :Z, :D, :B) "
                                        "matching (ONR, KNR, ZPOS)"),
                         {{QStringLiteral("K"), knr}, {QStringLiteral("Z"), zpos}, {QStringLiteral("D"), QDate(2010, 1, 1)},
                          {QStringLiteral("B"), betrag}});
        db().commitRetaining();
    }

    // A bank statement of the house's account in the statement folder.
    void kontoauszug(const QString& datei, const QStringList& umsaetze, double anfang, double schluss)
    {
        const QString tag = heute.toString(QStringLiteral("yyMMdd"));
        auto betrag = [](double b) { return QString::number(b, 'f', 2).replace(u'.', u','); };
        QStringList zeilen{QStringLiteral(":20:STARTUMSE"), QStringLiteral(":25:") + kGlaeubigerBlz + u'/' + kGlaeubigerKonto,
                           QStringLiteral(":28C:00001/001"), QStringLiteral(":60F:C") + tag + QStringLiteral("EUR") + betrag(anfang)};
        zeilen << umsaetze;
        zeilen << QStringLiteral(":62F:C") + tag + QStringLiteral("EUR") + betrag(schluss) << QStringLiteral("-");
        QFile f(ordner(QStringLiteral("auszuege")) + datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(win1252::encode(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
    QStringList gutschrift(double betrag, const QString& zweck, const QString& blz, const QString& konto, const QString& name) const
    {
        const QString tag = heute.toString(QStringLiteral("yyMMdd")) + heute.toString(QStringLiteral("MMdd"));
        return {QStringLiteral(":61:") + tag + u'C' + QString::number(betrag, 'f', 2).replace(u'.', u',') + QStringLiteral("NTRFNONREF"),
                QStringLiteral(":86:166?00GUTSCHRIFT?20") + zweck + QStringLiteral("?30") + blz + QStringLiteral("?31") + konto
                    + QStringLiteral("?32") + name};
    }

    double offen(int bnr)
    {
        return value(QStringLiteral("select OPBETRAG from BUCHUNG where BNR=:B"), {{QStringLiteral("B"), bnr}}).toDouble();
    }
    // The parts of a tenant's debit position this month: (income account, open amount).
    QList<QPair<int, double>> teile(int knr)
    {
        QList<QPair<int, double>> out;
        Query q(db(), QStringLiteral("select KHABEN, OPBETRAG from BUCHUNG where ONRSOLL=1 and KSOLL=:K and DATUM>=:D "
                                     "and KHABEN between 60000 and 60099 order by KHABEN"));
        q.bind(QStringLiteral("K"), knr);
        q.bind(QStringLiteral("D"), monatsErster);
        q.exec();
        while (q.next())
            out << qMakePair(q.value(0).toInt(), q.value(1).toDouble());
        return out;
    }
};

// Answers the modal windows of a booking as the user would: the booking dialog
// books, the payment dialog confirms; anything else is reported and closed.
class ModaleAntworten {
public:
    ModaleAntworten()
    {
        QObject::connect(&m_takt, &QTimer::timeout, [this] { antworten(); });
        m_takt.start(20);
    }
    QStringList gesehen;

private:
    void antworten()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            return;
        // a window that stays after its answer is closed, the test says so
        if (w == m_zuletzt && ++m_wieder > 100) {
            ADD_FAILURE() << "window does not close: " << w->metaObject()->className();
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            return;
        }
        if (w == m_zuletzt)
            return;
        m_zuletzt = w;
        m_wieder = 0;
        gesehen << QString::fromLatin1(w->metaObject()->className());
        // Clicked from the event loop: the window the click opens runs its own
        // loop, in which this timer answers it.
        if (auto* b = qobject_cast<TBuchenDlg*>(w)) {
            klickenSolangeAktiv(w, control<QPushButton>(*b, QStringLiteral("StapelBitBtn")));
        } else if (auto* ok = w->findChild<QPushButton*>(QStringLiteral("OKBtn"))) {
            klickenSolangeAktiv(w, ok);
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            ADD_FAILURE() << "unexpected window " << w->metaObject()->className();
            d->reject();
        }
    }
    // A window seen while it was closing must not get the click later, when it
    // is hidden and the test has moved on: the click is given only while the
    // window is still the one waiting for an answer.
    static void klickenSolangeAktiv(QWidget* fenster, QPushButton* knopf)
    {
        QTimer::singleShot(0, knopf, [fenster = QPointer<QWidget>(fenster), knopf] {
            if (fenster && QApplication::activeModalWidget() == fenster)
                knopf->click();
        });
    }
    QTimer m_takt;
    QPointer<QWidget> m_zuletzt;
    int m_wieder = 0;
};

TEST_F(Monat, FromTheEmptyDatabaseToTheRestart)
{
    // ---- The database as the first start leaves it: no house, no posting.
    EXPECT_EQ(value(QStringLiteral("select count(*) from OBJEKTE where ONR>0")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG")).toInt(), 0);

    // ---- House 1 with its bank account, the collecting account of its direct debits.
    haus(1, QStringLiteral("Lindenhof"));
    zahlerBank(1, QStringLiteral("Hausverwaltung Lindenhof"), QStringLiteral("Commerzbank Köln"), kGlaeubigerBlz, kGlaeubigerKonto,
               QStringLiteral("COBADEFFXXX"), QStringLiteral("DE89370400440532013000"));
    db().commitRetaining();
    ASSERT_EQ(HausBankkonten::zuordnen(db(), 1, 1800, false, QStringLiteral("Commerzbank"), 1), HausBankkonten::Zuordnung::Zugeordnet);
    db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR=1, SEPA_CI='DE98ZZZ09999999999' where ONR=1"));
    db().commitRetaining();
    const int belnrStart = BuchenDaten(db()).GetBelegNr(1);

    // ---- Two units, 500,00 rent and 150,00 service charges each; Maier pays by
    // direct debit under his SEPA mandate, Schulz by transfer.
    einheit(1, QStringLiteral("EG links"), QStringLiteral("Maier"), QStringLiteral("Jörg"), QStringLiteral("50050000"),
            QStringLiteral("9876543210"), QStringLiteral("DE21500500009876543210"), QStringLiteral("HELADEFFXXX"), true);
    einheit(2, QStringLiteral("EG rechts"), QStringLiteral("Schulz"), QStringLiteral("Anna"), QStringLiteral("10000000"),
            QStringLiteral("12345"), QStringLiteral("DE54100000000000012345"), QStringLiteral("MARKDEF1100"), false);

    // ---- The monthly debit run: one split item of 650,00 per tenant.
    {
        Sollstellungslauf lauf(db(), *Vars, *dm, *u1, u1->ASollMemData);
        lauf.Monat = heute.month();
        lauf.Jahr = heute.year();
        lauf.HausNr = 1;
        ASSERT_EQ(lauf.Sollstellen(heute.toString(QStringLiteral("dd.MM.yyyy"))), Sollstellungslauf::Ausgang::Erstellt)
            << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(lauf.Anzahl(), 2);
    }
    EXPECT_EQ(teile(100100), (QList<QPair<int, double>>{{60000, 500.0}, {60020, 150.0}}));
    EXPECT_EQ(teile(100200), (QList<QPair<int, double>>{{60000, 500.0}, {60020, 150.0}}));

    // ---- The SEPA direct-debit file with Maier's 650,00, valid pain.008.001.08.
    {
        messages.answers = {mrYes};
        const QDate ausfuehrung = heute.addDays(5);
        const auto zeilen = Lastschriften::laden(db(), heute, kGlaeubigerBlz, -1, true);
        ASSERT_EQ(zeilen.size(), 1u);
        const QDateTime jetzt(heute, QTime(9, 30));
        const auto lauf = Lastschriften::SEPALauf(db(), zeilen, ordner(QStringLiteral("sepa")), ausfuehrung,
                                                  ausfuehrung.toString(QStringLiteral("dd.MM.yyyy")), jetzt);
        ASSERT_EQ(lauf.ergebnis, Lastschriften::Ergebnis::Erstellt) << messages.texts().join(u'|').toStdString();
        EXPECT_TRUE(lauf.sammler.isEmpty()) << "a single debit needs no collector";
        QFile f(ordner(QStringLiteral("sepa")) + SEPAXML::dateiName(false, jetzt));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QByteArray xml = f.readAll();
        EXPECT_EQ(schemaFehler(xml, QStringLiteral("pain.008.001.08.xsd")), QStringList());
        const auto x = [&](const char* pfad) { return xpath(xml, SEPAXML::kNamespaceLastschrift, QString::fromLatin1(pfad)); };
        EXPECT_EQ(x("//p:DrctDbtTxInf/p:InstdAmt"), QStringList{QStringLiteral("650.00")});
        EXPECT_EQ(x("//p:DrctDbtTxInf/p:DbtrAcct/p:Id/p:IBAN"), QStringList{QStringLiteral("DE21500500009876543210")});
        messages.messages.clear();
    }

    // ---- The bank statement: Maier's direct debit of 650,00, Schulz's transfer of 600,00, short by 50,00.
    kontoauszug(QStringLiteral("auszug.sta"),
                gutschrift(650.0, QStringLiteral("Miete Maier"), QStringLiteral("50050000"), QStringLiteral("9876543210"),
                           QStringLiteral("Maier Joerg"))
                    + gutschrift(600.0, QStringLiteral("Miete Schulz"), QStringLiteral("10000000"), QStringLiteral("12345"),
                                 QStringLiteral("Schulz Anna")),
                0.0, 1250.0);

    // ---- The banking window: import, matching, booking.
    registerZahlungsdialoge();
    voreinstellungen().BuchAutoBel = true;
    buchungswerte() = Buchungswerte{};
    buchungswerte().OnlineModus = true;
    BuchenDlg = new TBuchenDlg(*dm, *dm2);
    BuchenDlg->Z.BelegNrHausNr = -1;
    {
        TOnlineBDlg bank(db(), *DM_2);
        bank.show();
        QApplication::processEvents();
        control<QPushButton>(bank, QStringLiteral("WButton"))->click();
        EXPECT_TRUE(messages.contains(QStringLiteral("Es wurden insgesamt 2 Umsätze gelesen. Davon wurden 2 Umsätze importiert")))
            << messages.texts().join(u'|').toStdString();
        ASSERT_EQ(bank.seite(), 1);
        Dataset& umsaetze = DM_2->MT940IBDataSet;
        ASSERT_EQ(umsaetze.recordCount(), 2);
        // matched on the payers' bank data, each to its tenant
        QMap<double, int> konten, status;
        for (int r = 0; r < 2; ++r) {
            konten[umsaetze.value(r, QStringLiteral("BETRAG")).toDouble()] = umsaetze.value(r, QStringLiteral("KNR")).toInt();
            status[umsaetze.value(r, QStringLiteral("BETRAG")).toDouble()] = umsaetze.value(r, QStringLiteral("STATUS")).toInt();
        }
        EXPECT_EQ(konten.value(650.0), 100100);
        EXPECT_EQ(konten.value(600.0), 100200);
        bild(bank, QStringLiteral("Monat_Bankingmodul_Zuordnung"));

        ModaleAntworten antworten;
        for (double betrag : {650.0, 600.0}) {
            int nr = -1;
            for (int r = 0; r < umsaetze.recordCount(); ++r)
                if (umsaetze.value(r, QStringLiteral("BETRAG")).toDouble() == betrag)
                    nr = umsaetze.value(r, QStringLiteral("NR")).toInt();
            ASSERT_TRUE(umsaetze.locate(QStringLiteral("NR"), nr)) << betrag;
            EXPECT_TRUE(bank.ZeileBuchen(false)) << betrag << " status " << status.value(betrag) << " "
                                                 << messages.texts().join(u'|').toStdString() << " "
                                                 << antworten.gesehen.join(u'|').toStdString();
        }
        EXPECT_EQ(value(QStringLiteral("select count(*) from BAUSZUG940 where GEBUCHT='J'")).toInt(), 2);
        EXPECT_EQ(control<QLabel>(bank, QStringLiteral("AnzUmsLabel"))->text(), QStringLiteral("0 Umsätze"));
        bild(bank, QStringLiteral("Monat_Bankingmodul_Gebucht"));
        bank.accept();
    }
    // Maier paid in full; Schulz's 600,00 pay the rent (500,00) and 100,00 of the service charges.
    EXPECT_EQ(teile(100100), (QList<QPair<int, double>>{{60000, 0.0}, {60020, 0.0}}));
    EXPECT_EQ(teile(100200), (QList<QPair<int, double>>{{60000, 0.0}, {60020, 50.0}}));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select KSTAND from BANKEN where NR=1")).toDouble(), 1250.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select KBRUTTOWJ from KONTEN where ONR=1 and KNR=1800")).toDouble(), 1250.0);

    // ---- The dunning list: Schulz with 50,00 open; its PDF through the chooser and the preview.
    {
        TMahnListDlg mahnliste(db(), u1->MahnlistIBQuery, u2->dxMemDataMahnBewEig);
        mahnliste.show();
        QApplication::processEvents();
        const std::vector<Mahnliste::Posten> posten = Mahnliste::posten(u1->MahnlistIBQuery);
        ASSERT_EQ(posten.size(), 1u);
        EXPECT_EQ(posten[0].knr, 100200);
        EXPECT_DOUBLE_EQ(posten[0].betrag, 50.0);
        bild(mahnliste, QStringLiteral("Monat_Mahnliste"));

        const QString pdf = ablage.path() + QStringLiteral("/Mahnliste.pdf");
        int auswahl = 0, takte = 0;
        bool exportiert = false;
        QTimer takt;
        QObject::connect(&takt, &QTimer::timeout, [&] {
            if (++takte > 1000) {
                ADD_FAILURE() << "the chooser or the preview does not answer";
                if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    d->reject();
                else if (QWidget* w = QApplication::activeModalWidget())
                    w->close();
                return;
            }
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<TPreviewForm*>(w); p && p->isVisible() && !p->isPreparing()) {
                    if (!exportiert) {
                        exportiert = true;
                        p->OhneNachweis = true;
                        p->exportTo(pdf);
                        p->close();
                    }
                    return;
                }
            auto* chooser = qobject_cast<TQRDPrWasDlg*>(QApplication::activeModalWidget());
            if (!chooser)
                return;
            if (++auswahl == 1)
                chooser->previewClick();
            else if (exportiert)
                chooser->reject();
        });
        takt.start(20);
        control<QPushButton>(mahnliste, QStringLiteral("PrintBtn"))->click();
        takt.stop();
        EXPECT_TRUE(exportiert) << messages.texts().join(u'|').toStdString();
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().startsWith("%PDF"));
        mahnliste.reject();
    }

    // ---- Backup of the month's data.
    const int belnrVorher = BuchenDaten(db()).GetBelegNr(1);
    EXPECT_EQ(belnrVorher, belnrStart + 2) << "two statement lines, two voucher numbers";
    {
        const QString gbak = QStandardPaths::findExecutable(QStringLiteral("gbak"));
        if (gbak.isEmpty())
            GTEST_SKIP() << "gbak is not installed";
        SicherungsUmgebung u;
        u.haupt = &dm->mainDatabase;
        u.berichte = &dm->reportDatabase;
        u.datenbankPfad = db().path();
        u.datenPfad = QFileInfo(db().path()).absolutePath() + u'/';
        u.userDatenPfad = UserDatenPfad;
        u.nachweisPfad = ablage.path() + u'/';
        u.programmTitel = QStringLiteral("Domvira 2011");
        u.gbak = gbak;
        u.tempPfad = ablage.path() + u'/';
        u.jetzt = [this] { return QDateTime(heute, QTime(18, 0)); };
        u.nullSchluesselEntfernen = [this] { dm->DeleteNullKeyRows(); };
        Datensicherung sicherung(u);
        ASSERT_EQ(sicherung.sichern(Datensicherung::Daten, ordner(QStringLiteral("sicherung")), QStringLiteral("Monatsende")),
                  Datensicherung::Ergebnis::Erfolgreich)
            << messages.texts().join(u'|').toStdString();
        EXPECT_TRUE(QFileInfo::exists(sicherung.archiv()));
    }

    // ---- Restart: the database opened anew; the voucher numbers go on where they stopped.
    const QString pfad = db().path();
    DM_2->MT940IBDataSet.close();
    db().close();
    db().open(pfad);
    ASSERT_TRUE(db().isConnected());
    const int naechste = BuchenDaten(db()).GetBelegNr(1);
    EXPECT_EQ(naechste, belnrVorher);
    // the two payments carry two numbers of the series, both below the next one
    QList<int> belege;
    Query q(db(), QStringLiteral("select distinct BELEGNR from BUCHUNG where ONRSOLL=1 and KSOLL=1800 order by BELEGNR"));
    q.exec();
    while (q.next())
        belege << q.value(0).toInt();
    q.close();
    EXPECT_EQ(belege, (QList<int>{belnrStart, belnrStart + 1}));
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where BELEGNR=:N"), {{QStringLiteral("N"), naechste}}).toInt(), 0)
        << "the next number is still free";
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select sum(OPBETRAG) from BUCHUNG where ONRSOLL=1 and KSOLL between 100000 and 199999 "
                                          "and KHABEN between 60000 and 60099")).toDouble(),
                     50.0);
}

}

}
