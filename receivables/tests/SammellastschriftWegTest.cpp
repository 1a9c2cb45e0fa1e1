#include "accounting/Buchungswerte.h"
#include "accounting/ui/TBuchenDlg.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/Voreinstellungen.h"
#include "core/datamod/TU1_DM.h"
#include "masterdata/Einheiten.h"
#include "receivables/Lastschriften.h"
#include "receivables/Mahnliste.h"
#include "receivables/Ruecklastschrift.h"
#include "receivables/Sollstellungslauf.h"
#include "receivables/Suchlauf.h"
#include "receivables/Umsatzbuchung.h"
#include "receivables/tests/MietshausFixture.h"
#include "receivables/ui/TBASollEinzDlg.h"
#include "receivables/ui/TOnlineBDlg.h"
#include "receivables/tests/Bankfenster.h"
#include "accounting/tests/Bildschirmfoto.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

namespace domv::test {
namespace {

// A year of a rental house as a new user keeps it, for one month: five tenants
// paying by SEPA direct debit (two of them for the first time), the monthly
// debit run, the SEPA file, the bank's statement with one credit line per
// payment block of the file, the search run and the batch booking; then a
// debit that a tenant's bank returns.
class SammellastschriftWeg : public MietshausTest {
protected:
    static constexpr Mieter kMieter[] = {
        {100100, "Maier", 480.0, 0, "HELADEFFXXX", "DE21500500009876543210", "50050000", "9876543210"},
        {100200, "Schulz", 540.0, 0, "MARKDEF1100", "DE54100000000000012345", "10000000", "12345"},
        {100300, "Özdemir", 520.0, 1, "COLSDE33XXX", "DE43370501980000000999", "37050198", "999"},
        {100400, "Hof", 560.0, 1, "INGDDEFFXXX", "DE94500105170000004711", "50010517", "4711"},
        {100500, "Lang", 600.0, 1, "COBADEFFXXX", "DE89370400440532013000", "37040044", "532013000"},
    };
    static constexpr double kErstlastschriften = 1020.0;
    static constexpr double kWiederkehrende = 1680.0;
    const QDate einzug = QDate(2024, 6, 5);

    std::vector<Mieter> mieter() const override { return {std::begin(kMieter), std::end(kMieter)}; }

    // The monthly debit run of June and the SEPA file of the direct debits.
    Lastschriften::Lauf sollstellenUndEinziehen()
    {
        Sollstellungslauf lauf(db(), *Vars, *dm, *u1, u1->ASollMemData);
        lauf.Monat = 6;
        lauf.Jahr = 2024;
        lauf.HausNr = 1;
        EXPECT_EQ(lauf.Sollstellen(QStringLiteral("01.06.2024")), Sollstellungslauf::Ausgang::Erstellt)
            << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(lauf.Anzahl(), 5);
        messages.answers = {mrYes, mrNo}; // the date as collection date; the mandates are changed later
        return Lastschriften::SEPALauf(db(), Lastschriften::laden(db(), einzug, QStringLiteral("87052000"), -1, true),
                                       sepaOrdner.path() + u'/', einzug, einzug.toString(QStringLiteral("dd.MM.yyyy")),
                                       QDateTime(einzug, QTime(9, 30)));
    }

    // A statement of bank 11 with the given turnover lines.
    static QStringList auszug(const QString& nummer, const QString& anfang, const QStringList& umsaetze, const QString& schluss)
    {
        return QStringList{QStringLiteral(":20:STARTUMSE"), QStringLiteral(":25:87052000/123456789"),
                           QStringLiteral(":28C:") + nummer, QStringLiteral(":60F:C240604EUR") + anfang}
            + umsaetze + QStringList{QStringLiteral(":62F:C240607EUR") + schluss, QStringLiteral("-")};
    }

    // The window on bank 11 as the banking command opens it, its search run done.
    void fensterOeffnen()
    {
        ob.reset();
        dlg = test::bankfensterZeigen(db(), *DM_2);
        dlg->BankAktivieren();
    }
    // NR of the statement line of this amount.
    int zeile(double betrag)
    {
        return value(QStringLiteral("select NR from BAUSZUG940 where BETRAG = :B"), {{QStringLiteral("B"), betrag}}).toInt();
    }
};

TEST_F(SammellastschriftWeg, CollectedRentsArePaidByTheirStatementLinesAndAReturnedDebitReopensOneItem)
{
    const Lastschriften::Lauf lauf = sollstellenUndEinziehen();
    ASSERT_EQ(lauf.ergebnis, Lastschriften::Ergebnis::Erstellt) << messages.texts().join(u'|').toStdString();
    // one collector per payment block of the file: first and recurring collections
    ASSERT_EQ(lauf.sammler.size(), 2);
    QList<double> summen;
    for (int l : lauf.sammler)
        summen << value(QStringLiteral("select OPBETRAG from SLEVBUCH where LBNR = :L"), {{QStringLiteral("L"), l}}).toDouble();
    std::sort(summen.begin(), summen.end());
    EXPECT_EQ(summen, (QList<double>{kErstlastschriften, kWiederkehrende}));
    const QByteArray xml = [&] {
        const QStringList d = QDir(sepaOrdner.path()).entryList(QDir::Files);
        EXPECT_EQ(d.size(), 1);
        QFile f(sepaOrdner.path() + u'/' + d.value(0));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_TRUE(xml.contains("<CtrlSum>1020.00</CtrlSum>")) << xml.left(2000).toStdString();
    EXPECT_TRUE(xml.contains("<CtrlSum>1680.00</CtrlSum>"));
    EXPECT_EQ(mahnliste().size(), 5) << "the collected rents are not paid yet";

    // The bank credits each payment block as one line, code 192 (SEPA collection credit).
    datei(QStringLiteral("juni.sta"),
          auszug(QStringLiteral("00023/001"), QStringLiteral("1000,00"),
                 {QStringLiteral(":61:2406050605C1020,00NDDTNONREF"),
                  QStringLiteral(":86:192?00SEPA-SAMMLER-GUTSCHRIFT?20SAMMLER 2 POSTEN?21PII 24-06-05-0930/1?32WEG PARKHAUS"),
                  QStringLiteral(":61:2406050605C1680,00NDDTNONREF"),
                  QStringLiteral(":86:192?00SEPA-SAMMLER-GUTSCHRIFT?20SAMMLER 3 POSTEN?21PII 24-06-05-0930/2?32WEG PARKHAUS")},
                 QStringLiteral("3700,00")));
    const OnlineBanking::Import imp = ob->importieren(ordner.path(), {QStringLiteral("juni.sta")});
    ASSERT_EQ(imp.importiert, 2) << imp.fehler.toStdString();
    EXPECT_TRUE(imp.warnungen.isEmpty()) << imp.warnungen.join(u'|').toStdString();

    fensterOeffnen();
    const int frst = zeile(kErstlastschriften), rcur = zeile(kWiederkehrende);
    for (int nr : {frst, rcur})
        EXPECT_EQ(spalte(nr, "STATUS").toInt(), 2) << nr;
    EXPECT_TRUE(lauf.sammler.contains(spalte(frst, "OPBNR").toInt()));
    EXPECT_TRUE(lauf.sammler.contains(spalte(rcur, "OPBNR").toInt()));
    EXPECT_NE(spalte(frst, "OPBNR"), spalte(rcur, "OPBNR"));

    messages.answers = {mrYes};
    dlg->StapBuBitBtnClick();
    bild(*dlg, QStringLiteral("Sammellastschrift_gebucht"));
    for (int nr : {frst, rcur})
        EXPECT_EQ(spalte(nr, "GEBUCHT").toString(), QStringLiteral("J")) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("im Stapel gebucht.")));
    for (const Mieter& m : kMieter)
        EXPECT_DOUBLE_EQ(offen(m.knr), 0.0) << m.knr;
    for (int l : lauf.sammler)
        EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from SLEVBUCH where LBNR = :L"), {{QStringLiteral("L"), l}}).toDouble(), 0.0);
    EXPECT_TRUE(mahnliste().isEmpty());
    EXPECT_DOUBLE_EQ(kontostand(), 3700.0);
    fensterSchliessen();

    // Two days later Özdemir's bank returns his debit with its fee of 3,00.
    datei(QStringLiteral("retoure.sta"),
          auszug(QStringLiteral("00024/001"), QStringLiteral("3700,00"),
                 {QStringLiteral(":61:2406070607D523,00NRTINONREF"),
                  QStringLiteral(":86:109?00RUECKLASTSCHRIFT?20EREF+M-1-100300?21SVWZ+Miete 06.24?30COLSDE33XXX"
                                 "?31DE43370501980000000999?32Oezdemir Eva")},
                 QStringLiteral("3177,00")));
    ob = neu();
    ASSERT_EQ(ob->importieren(ordner.path(), {QStringLiteral("retoure.sta")}).importiert, 1);
    fensterOeffnen();
    const int retoure = zeile(523.0);
    EXPECT_EQ(spalte(retoure, "STATUS").toInt(), 223);
    EXPECT_EQ(spalte(retoure, "KNR").toInt(), 100300);

    // booked as the returned-debit dialog books it for the line
    Ruecklastschrift rl(db(), *Vars);
    const auto gebuehrenkonto = rl.gebuehrenkonto(1, 100300);
    ASSERT_TRUE(gebuehrenkonto);
    Ruecklastschrift::Eingabe e;
    e.haus = 1;
    e.bankNr = 11;
    e.bankKontoNr = 1811;
    e.knr = 100300;
    e.kontoText = QStringLiteral("B.003.00 Özdemir");
    e.datumSoll = e.datumGebuehr = QDate(2024, 6, 7);
    e.gebuehr = 3.0;
    e.betraege[1] = 520.0;
    e.splitSumme = 520.0;
    e.text = QStringLiteral("Miete 06.24 Özdemir");
    e.online = e.kontoVorgegeben = true;
    e.onlineBetrag = 523.0;
    ASSERT_EQ(rl.pruefen(e, gebuehrenkonto), QString());
    rl.buchen(e, *gebuehrenkonto, Ruecklastschrift::Umlage{});
    db().commitRetaining();

    for (const Mieter& m : kMieter)
        if (m.knr != 100300)
            EXPECT_DOUBLE_EQ(offen(m.knr), 0.0) << m.knr;
    // debited again, with the fee where the house has a service-charge kind to carry it
    EXPECT_GE(offen(100300), 520.0);
    EXPECT_LE(offen(100300), 523.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select sum(BETRAG) from BUCHUNG where ONRSOLL = 1 and KSOLL = 4710")).toDouble(), 3.0);
    EXPECT_EQ(mahnliste(), QList<int>{100300});
    EXPECT_DOUBLE_EQ(kontostand(), 3177.0);
}

// A bank that credits collections under a code of its own (166 here): the search
// run places neither line, and "Buchen" offers each line the open collectors of the
// bank with its amount; the one taken is paid as a found collection, its members with it.
TEST_F(SammellastschriftWeg, ACollectionCreditedUnderAnotherCodeIsOfferedItsCollectorWhenBooked)
{
    const Lastschriften::Lauf lauf = sollstellenUndEinziehen();
    ASSERT_EQ(lauf.ergebnis, Lastschriften::Ergebnis::Erstellt) << messages.texts().join(u'|').toStdString();
    datei(QStringLiteral("juni.sta"),
          auszug(QStringLiteral("00023/001"), QStringLiteral("1000,00"),
                 {QStringLiteral(":61:2406050605C1020,00NMSCNONREF"),
                  QStringLiteral(":86:166?00GUTSCHRIFT?20EINZUG 2 POSTEN?32WEG PARKHAUS"),
                  QStringLiteral(":61:2406050605C1680,00NMSCNONREF"),
                  QStringLiteral(":86:166?00GUTSCHRIFT?20EINZUG 3 POSTEN?32WEG PARKHAUS")},
                 QStringLiteral("3700,00")));
    ASSERT_EQ(ob->importieren(ordner.path(), {QStringLiteral("juni.sta")}).importiert, 2);
    fensterOeffnen();
    const int frst = zeile(kErstlastschriften), rcur = zeile(kWiederkehrende);
    ASSERT_EQ(spalte(frst, "STATUS").toInt(), 8888);
    ASSERT_EQ(spalte(rcur, "STATUS").toInt(), 8888);

    // A window the booking opens is noted and closed, so that the test never waits on it.
    QStringList fenster;
    QTimer wache;
    wache.setInterval(20);
    QObject::connect(&wache, &QTimer::timeout, [&fenster] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            fenster << QString::fromLatin1(w->metaObject()->className());
            w->close();
        }
    });
    wache.start();
    Dataset& umsaetze = DM_2->MT940IBDataSet;
    const QString frage = QStringLiteral("Die Gutschrift vom 05.06.2024 über 1.020,00 € wurde vom Suchlauf keiner Buchung "
                                         "zugeordnet. Ihr Betrag ist der offene Betrag der Sammel-Lastschrift vom 05.06.2024 "
                                         "(1.020,00 €, 2 offene Sollstellungen).\r\rSoll die Gutschrift als Zahlung dieser "
                                         "Sammel-Lastschrift gebucht werden? Damit werden alle ihre Sollstellungen bezahlt.");

    // "Abbrechen": nothing booked, nothing else asked
    ASSERT_TRUE(umsaetze.locate(QStringLiteral("NR"), frst));
    messages.messages.clear();
    messages.answers = {mrCancel};
    EXPECT_FALSE(dlg->ZeileBuchen(false));
    EXPECT_EQ(messages.texts(), QStringList{frage});
    EXPECT_EQ(spalte(frst, "GEBUCHT").toString(), QStringLiteral("N"));
    EXPECT_EQ(spalte(frst, "STATUS").toInt(), 8888);
    EXPECT_DOUBLE_EQ(offen(100100), 480.0);

    // "Ja": the line pays the collection of the first debits, without a further window
    ASSERT_TRUE(umsaetze.locate(QStringLiteral("NR"), frst));
    messages.messages.clear();
    messages.answers = {mrYes};
    EXPECT_TRUE(dlg->ZeileBuchen(false)) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(fenster.isEmpty()) << fenster.join(u',').toStdString();
    EXPECT_EQ(spalte(frst, "GEBUCHT").toString(), QStringLiteral("J"));
    EXPECT_EQ(spalte(frst, "STATUS").toInt(), 2);
    const int sammler = spalte(frst, "OPBNR").toInt();
    EXPECT_TRUE(lauf.sammler.contains(sammler));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from SLEVBUCH where LBNR = :L"), {{QStringLiteral("L"), sammler}}).toDouble(), 0.0);
    for (const Mieter& m : kMieter)
        EXPECT_DOUBLE_EQ(offen(m.knr), m.sepaArt == 0 ? 0.0 : m.miete) << m.knr;
    EXPECT_DOUBLE_EQ(kontostand(), 2020.0);

    // The paid collection is offered no more; a debit line of the amount is offered none.
    Umsatzbuchung regeln(db(), *Vars);
    ASSERT_TRUE(umsaetze.locate(QStringLiteral("NR"), rcur));
    Umsatz u = Umsatz::lesen(umsaetze, umsaetze.currentRow());
    EXPECT_EQ(regeln.offeneSammler(u).size(), 1);
    Umsatz anders = u;
    anders.BETRAG = kErstlastschriften;
    EXPECT_TRUE(regeln.offeneSammler(anders).isEmpty());
    anders = u;
    anders.SH = QStringLiteral("S");
    EXPECT_TRUE(regeln.offeneSammler(anders).isEmpty());

    // "Nein": the line goes the usual way of an unplaced line, the assignment by hand
    messages.messages.clear();
    messages.answers = {mrNo};
    EXPECT_FALSE(dlg->ZeileBuchen(false));
    EXPECT_EQ(fenster, QStringList{QStringLiteral("domv::TOnlBONRKNRZuDlg")});
    EXPECT_EQ(spalte(rcur, "GEBUCHT").toString(), QStringLiteral("N"));
    EXPECT_EQ(spalte(rcur, "STATUS").toInt(), 8888);
    EXPECT_DOUBLE_EQ(offen(100300), 520.0);
}

// A tenant's own credit found by his bank details: the booking dialog lists his items,
// the one a collection holds among them, and says which collection pays it.
TEST_F(SammellastschriftWeg, TheBookingDialogNamesTheCollectionThatHoldsATenantsItem)
{
    ASSERT_EQ(sollstellenUndEinziehen().ergebnis, Lastschriften::Ergebnis::Erstellt);
    fensterOeffnen();
    // the line as the search run leaves a credit whose payer it found by his bank details
    einfuegen(QStringLiteral("BAUSZUG940"),
              {{QStringLiteral("NR"), 900}, {QStringLiteral("STATUS"), 1}, {QStringLiteral("DATUM"), QDate(2024, 6, 3)},
               {QStringLiteral("BETRAG"), 480.0}, {QStringLiteral("SH"), QStringLiteral("H")}, {QStringLiteral("GVC"), 51},
               {QStringLiteral("VZWECK1"), QStringLiteral("Miete Juni")}, {QStringLiteral("NAMEKUNDE"), QStringLiteral("Maier")},
               {QStringLiteral("UMSINFO"), QStringLiteral("GUTSCHRIFT")}, {QStringLiteral("GEBUCHT"), QStringLiteral("N")},
               {QStringLiteral("BKONTOC"), 11}, {QStringLiteral("ONR"), 1}, {QStringLiteral("KNR"), 100100},
               {QStringLiteral("BETRAGOPC"), 480.0}});
    db().commitRetaining();
    dlg->banking().listenOeffnen();
    ASSERT_EQ(spalte(900, "STATUS").toInt(), 1);
    ASSERT_TRUE(DM_2->MT940IBDataSet.locate(QStringLiteral("NR"), 900));
    QString hinweis;
    int zeilen = -1;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* b = qobject_cast<TBuchenDlg*>(w)) {
            zeilen = int(b->opListe().size());
            auto* l = control<QLabel>(*b, QStringLiteral("LabelSammler"));
            hinweis = l->isVisible() ? l->text() : QStringLiteral("<verborgen> ") + l->text();
            bild(*b, QStringLiteral("TBuchenDlg_Sammler"));
        }
        if (w)
            w->close();
    });
    EXPECT_FALSE(dlg->ZeileBuchen(false)) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(zeilen, 1);
    EXPECT_EQ(hinweis, QStringLiteral("1 offene Sollstellung dieses Kontos ist Teil der Sammel-Lastschrift vom 05.06.2024 "
                                      "(1.020,00 €) und wird mit dem Umsatz dieser Sammel-Lastschrift auf dem "
                                      "Kontoauszug bezahlt."));
    EXPECT_EQ(spalte(900, "GEBUCHT").toString(), QStringLiteral("N"));
}

TEST_F(SammellastschriftWeg, ATenantsOwnPaymentNamesTheCollectionThatHoldsHisItem)
{
    ASSERT_EQ(sollstellenUndEinziehen().ergebnis, Lastschriften::Ergebnis::Erstellt);
    messages.messages.clear();
    TBASollEinzDlg d(db());
    d.Haus = 1;
    d.Konto = 100100;
    d.Modus = 1;
    d.OPArt = 1;
    d.Zahlung = 480.0;
    d.OPBetrag = 0.0;
    d.BankNr = 11;
    d.LastBank = 11;
    d.KontoText = QStringLiteral(", Konto B.001.00 Maier");
    d.setBanken({QStringLiteral("Spk Chemnitz")}, {11});
    d.vorbereiten();
    d.show();
    control<QTabWidget>(d, QStringLiteral("PageControl1"))->setCurrentIndex(1);
    QApplication::processEvents();
    const QString hinweis = QStringLiteral("1 offene Sollstellung dieses Kontos ist Teil der Sammel-Lastschrift vom 05.06.2024 "
                                           "(1.020,00 €) und wird mit dem Umsatz dieser Sammel-Lastschrift auf dem "
                                           "Kontoauszug bezahlt.");
    auto* label = control<QLabel>(d, QStringLiteral("LabelSammler"));
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), hinweis);
    // his payment with no item to take it: an overpayment, a positive amount with its word
    auto* zahlung = control<QLineEdit>(d, QStringLiteral("NumberEdit1"));
    zahlung->setText(QStringLiteral("480"));
    emit zahlung->editingFinished();
    EXPECT_EQ(control<QLabel>(d, QStringLiteral("Label9"))->text(), QStringLiteral("Überzahlung:"));
    EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("NumberEdit3"))->text(), QStringLiteral("480,00"));
    bild(d, QStringLiteral("TBASollEinzDlg_Sammler"));
    control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    EXPECT_NE(d.result(), int(QDialog::Accepted));
    EXPECT_TRUE(messages.contains(hinweis)) << messages.texts().join(u'|').toStdString();
    EXPECT_FALSE(messages.contains(QStringLiteral("Bitte markieren Sie mindestens eine Sollstellung")));
}

}
}
