#include "accounting/tests/Bildschirmfoto.h"
#include "core/FormatBibliothek.h"
#include "core/Messages.h"
#include "receivables/Lastschriften.h"
#include "receivables/Ruecklastschrift.h"
#include "receivables/Sollstellungslauf.h"
#include "receivables/tests/CamtSchreiber.h"
#include "receivables/tests/MietshausFixture.h"
#include "receivables/tests/XmlSchema.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>

namespace domv::test {
namespace {

// A month of a rental house whose bank sends camt: five tenants paying by SEPA
// direct debit, one paying by his own transfer and one not paying, the debit run,
// the SEPA file, and the day statement the bank writes from that file, in a ZIP
// as banks deliver it: the collection as one entry with a transaction per debit,
// the return of one debit, the own transfer. Import, search run, batch booking,
// the return booked, the dunning list; then the notification of the collection.
class CamtMonat : public MietshausTest {
protected:
    static constexpr Mieter kMieter[] = {
        {100100, "Maier", 480.0, 1, "HELADEFFXXX", "DE21500500009876543210", "50050000", "9876543210"},
        {100200, "Schulz", 540.0, 1, "MARKDEF1100", "DE54100000000000012345", "10000000", "12345"},
        {100300, "Özdemir", 520.0, 1, "COLSDE33XXX", "DE43370501980000000999", "37050198", "999"},
        {100400, "Hof", 560.0, 1, "INGDDEFFXXX", "DE94500105170000004711", "50010517", "4711"},
        {100500, "Lang", 600.0, 1, "COBADEFFXXX", "DE89370400440532013000", "37040044", "532013000"},
        {100600, "Berger", 610.0, 1, "GENODEF1M04", "DE02701500000000594937", "70150000", "594937", false},
        {100700, "Krause", 450.0, 1, "BYLADEMM", "DE91100000000123456789", "10000000", "123456789", false},
    };
    static constexpr int kRuecklastschrift = 100300, kSelbstzahler = 100600, kNichtzahler = 100700;
    static constexpr double kGebuehr = 3.0;
    const QString kIban = QStringLiteral("DE95870520000123456789");
    const QString kGlaeubiger = QStringLiteral("DE98ZZZ09999999999");
    const QDate einzug = QDate(2024, 6, 5);

    std::vector<Mieter> mieter() const override { return {std::begin(kMieter), std::end(kMieter)}; }
    static const Mieter& mieterVon(int knr)
    {
        return *std::find_if(std::begin(kMieter), std::end(kMieter), [knr](const Mieter& m) { return m.knr == knr; });
    }
    int zeile(const char* bedingung) { return value(QStringLiteral("select NR from BAUSZUG940 where ") + QLatin1String(bedingung)).toInt(); }
};

// The debits of the SEPA file as the bank books them: what both versions of
// the direct-debit message hold, per debit its end-to-end id, mandate and amount.
struct Einzug {
    QString endToEndId, mandat;
    double betrag;
};
QList<Einzug> einzuege(const QByteArray& sepa)
{
    const auto feld = [&](const char* pfad) {
        return xpath(sepa, QString(), QStringLiteral("//*[local-name()='DrctDbtTxInf']") + QLatin1String(pfad));
    };
    const QStringList e2e = feld("/*[local-name()='PmtId']/*[local-name()='EndToEndId']");
    const QStringList mandat = feld("/*[local-name()='DrctDbtTx']/*[local-name()='MndtRltdInf']/*[local-name()='MndtId']");
    const QStringList betrag = feld("/*[local-name()='InstdAmt']");
    QList<Einzug> out;
    for (qsizetype i = 0; i < e2e.size(); ++i)
        out.append({e2e[i], mandat.value(i), betrag.value(i).toDouble()});
    return out;
}

TEST_F(CamtMonat, TheDayStatementPaysTheCollectionReopensTheReturnAndDunsTheRest)
{
    Sollstellungslauf lauf(db(), *Vars, *dm, *u1, u1->ASollMemData);
    lauf.Monat = 6;
    lauf.Jahr = 2024;
    lauf.HausNr = 1;
    ASSERT_EQ(lauf.Sollstellen(QStringLiteral("01.06.2024")), Sollstellungslauf::Ausgang::Erstellt)
        << messages.texts().join(u'|').toStdString();
    messages.answers = {mrYes, mrNo};
    const Lastschriften::Lauf sepa =
        Lastschriften::SEPALauf(db(), Lastschriften::laden(db(), einzug, QStringLiteral("87052000"), -1, true),
                                sepaOrdner.path() + u'/', einzug, einzug.toString(QStringLiteral("dd.MM.yyyy")),
                                QDateTime(einzug, QTime(9, 30)));
    ASSERT_EQ(sepa.ergebnis, Lastschriften::Ergebnis::Erstellt) << messages.texts().join(u'|').toStdString();
    ASSERT_EQ(sepa.sammler.size(), 1);
    ASSERT_EQ(sepa.dateien.size(), 1);
    QFile sepaDatei(sepa.dateien[0]);
    ASSERT_TRUE(sepaDatei.open(QIODevice::ReadOnly)) << sepa.dateien[0].toStdString();
    const QList<Einzug> debits = einzuege(sepaDatei.readAll());
    ASSERT_EQ(debits.size(), 5);

    // The bank's day statement: the collection with a transaction per debit, the
    // return of Özdemir's debit with its fee, Berger's own transfer.
    CamtBuchung sammlung;
    sammlung.datum = einzug;
    sammlung.referenz = QStringLiteral("2024060512000001");
    sammlung.code = QStringLiteral("NDDT+192+00990");
    sammlung.buchungstext = QStringLiteral("SEPA-SAMMEL-LASTSCHRIFT");
    sammlung.anzahl = int(debits.size());
    sammlung.sammler = QStringLiteral("PII-20240605-1");
    CamtBuchung ruecklastschrift;
    ruecklastschrift.haben = false;
    ruecklastschrift.datum = einzug;
    ruecklastschrift.referenz = QStringLiteral("2024060512000002");
    ruecklastschrift.code = QStringLiteral("NRTI+109+00931");
    ruecklastschrift.buchungstext = QStringLiteral("SEPA-LASTSCHRIFT RETOURE");
    for (const Einzug& d : debits) {
        const Mieter& m = mieterVon(d.mandat.mid(4).toInt());
        CamtPosten p;
        p.betrag = d.betrag;
        p.endToEndId = d.endToEndId;
        p.mandat = d.mandat;
        p.glaeubigerId = kGlaeubiger;
        p.name = QString::fromUtf8(m.name) + QStringLiteral(", Eva");
        p.iban = QLatin1String(m.iban);
        p.bic = QLatin1String(m.bic);
        p.zweck = QStringLiteral("Miete 06.24");
        p.eigenerName = QStringLiteral("WEG Parkhaus");
        p.eigeneIban = kIban;
        sammlung.betrag += d.betrag;
        sammlung.posten << p;
        if (m.knr == kRuecklastschrift) {
            p.rueckgabegrund = QStringLiteral("MD06");
            p.betrag += kGebuehr;
            ruecklastschrift.betrag = p.betrag;
            ruecklastschrift.posten << p;
        }
    }
    const Mieter& berger = mieterVon(kSelbstzahler);
    CamtBuchung ueberweisung;
    ueberweisung.betrag = berger.miete;
    ueberweisung.datum = einzug;
    ueberweisung.referenz = QStringLiteral("2024060512000003");
    ueberweisung.code = QStringLiteral("NTRF+166+00931");
    ueberweisung.buchungstext = QStringLiteral("GUTSCHR. UEBERWEISUNG");
    CamtPosten b;
    b.betrag = berger.miete;
    b.name = QStringLiteral("Berger, Eva");
    b.iban = QLatin1String(berger.iban);
    b.bic = QLatin1String(berger.bic);
    b.zweck = QStringLiteral("Miete Juni Berger");
    ueberweisung.posten << b;
    const double schluss = 1000.0 + sammlung.betrag - ruecklastschrift.betrag + berger.miete;
    const QByteArray tag = camtDokument(53, kIban, QStringLiteral("00023"), {sammlung, ruecklastschrift, ueberweisung},
                                        CamtSaldo{1000.0, einzug.addDays(-1)}, CamtSaldo{schluss, einzug});
    EXPECT_EQ(schemaFehlerNach(tag, testdataDir() + QStringLiteral("/camt/xsd/camt.053.001.08.xsd")), QStringList());
    QString grund;
    const std::optional<QByteArray> zip =
        formatBibliothek().zipSchreiben({{QStringLiteral("DE95870520000123456789_2024-06-05.xml"), tag}}, grund);
    ASSERT_TRUE(zip) << grund.toStdString();
    QFile zipDatei(ordner.path() + QStringLiteral("/camt053_20240605.zip"));
    ASSERT_TRUE(zipDatei.open(QIODevice::WriteOnly));
    zipDatei.write(*zip);
    zipDatei.close();

    // The window offers the archive among the files ending in ".zip" and imports
    // it on "Weiter": the booking page of the bank, its lines searched.
    dlg = std::make_unique<TOnlineBDlg>(db(), *DM_2);
    dlg->show();
    QApplication::processEvents();
    auto* endung = dlg->findChild<QComboBox*>(QStringLiteral("MT940EndungCBox"));
    ASSERT_TRUE(endung);
    QStringList endungen;
    for (int i = 0; i < endung->count(); ++i)
        endungen << endung->itemText(i);
    EXPECT_EQ(endungen.join(u' ').toStdString(), ".txt .dat .sta .pcc .xml .zip");
    endung->setCurrentText(QStringLiteral(".zip"));
    dlg->DateilisteLaden();
    auto* dateien = dlg->findChild<QListWidget*>(QStringLiteral("Mt940FilesCheckListBox"));
    ASSERT_TRUE(dateien && dateien->count() == 1);
    EXPECT_EQ(dateien->item(0)->text().toStdString(), "camt053_20240605.zip");
    EXPECT_EQ(dateien->item(0)->checkState(), Qt::Checked);
    bild(*dlg, QStringLiteral("Camt_Dateiseite"));
    messages.messages.clear();
    dlg->WButtonClick();
    ASSERT_EQ(dlg->seite(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("Es wurden insgesamt 3 Umsätze gelesen. Davon wurden 3 Umsätze importiert "
                                                 "und 0 bereits importierte Umsätze übersprungen.")))
        << messages.texts().join(u'|').toStdString();
    bild(*dlg, QStringLiteral("Camt_Buchungsseite"));
    const int sammelZeile = zeile("GVC = 192"), rueckZeile = zeile("GVC = 109"), eigeneZeile = zeile("GVC = 166");
    EXPECT_EQ(spalte(sammelZeile, "STATUS").toInt(), 2);
    EXPECT_EQ(spalte(sammelZeile, "OPBNR").toInt(), sepa.sammler[0]);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BAUSZUG940POSTEN where NR = :N"), {{QStringLiteral("N"), sammelZeile}}).toInt(), 5);
    EXPECT_EQ(spalte(rueckZeile, "STATUS").toInt(), 223);
    EXPECT_EQ(spalte(rueckZeile, "KNR").toInt(), kRuecklastschrift);
    EXPECT_EQ(spalte(rueckZeile, "RUECKGABEGRUND").toString().toStdString(), "MD06");
    EXPECT_EQ(spalte(eigeneZeile, "STATUS").toInt(), 1);
    EXPECT_EQ(spalte(eigeneZeile, "KNR").toInt(), kSelbstzahler);

    messages.answers = {mrYes};
    dlg->StapBuBitBtnClick();
    bild(*dlg, QStringLiteral("Camt_Tagesauszug_gebucht"));
    EXPECT_TRUE(messages.contains(QStringLiteral("im Stapel gebucht."))) << messages.texts().join(u'|').toStdString();
    for (int nr : {sammelZeile, eigeneZeile})
        EXPECT_EQ(spalte(nr, "GEBUCHT").toString().toStdString(), "J") << nr;
    for (const Mieter& m : kMieter)
        EXPECT_DOUBLE_EQ(offen(m.knr), m.knr == kNichtzahler ? m.miete : 0.0) << m.knr;
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select OPBETRAG from SLEVBUCH where LBNR = :L"), {{QStringLiteral("L"), sepa.sammler[0]}}).toDouble(),
                     0.0);
    fensterSchliessen();

    // the return, booked as the returned-debit dialog books the line: the fee an
    // expense of the house, the debit posted again with the fee where a
    // service-charge kind carries it
    Ruecklastschrift rl(db(), *Vars);
    const auto gebuehrenkonto = rl.gebuehrenkonto(1, kRuecklastschrift);
    ASSERT_TRUE(gebuehrenkonto);
    Ruecklastschrift::Eingabe e;
    e.haus = 1;
    e.bankNr = 11;
    e.bankKontoNr = 1811;
    e.knr = kRuecklastschrift;
    e.kontoText = QStringLiteral("B.003.00 Özdemir");
    e.datumSoll = e.datumGebuehr = einzug;
    e.gebuehr = kGebuehr;
    e.betraege[1] = mieterVon(kRuecklastschrift).miete;
    e.splitSumme = mieterVon(kRuecklastschrift).miete;
    e.text = QStringLiteral("Miete 06.24 Özdemir");
    e.online = e.kontoVorgegeben = true;
    e.onlineBetrag = spalte(rueckZeile, "BETRAG").toDouble();
    ASSERT_EQ(rl.pruefen(e, gebuehrenkonto).toStdString(), "");
    rl.buchen(e, *gebuehrenkonto, Ruecklastschrift::Umlage{});
    db().commitRetaining();
    for (const Mieter& m : kMieter) {
        if (m.knr != kRuecklastschrift && m.knr != kNichtzahler) {
            EXPECT_DOUBLE_EQ(offen(m.knr), 0.0) << m.knr;
        }
    }
    EXPECT_GE(offen(kRuecklastschrift), 520.0);
    EXPECT_LE(offen(kRuecklastschrift), 520.0 + kGebuehr);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select sum(BETRAG) from BUCHUNG where ONRSOLL = 1 and KSOLL = 4710")).toDouble(), kGebuehr);
    EXPECT_EQ(mahnliste(), (QList<int>{kRuecklastschrift, kNichtzahler}));
    EXPECT_DOUBLE_EQ(kontostand(), schluss);

    // The notification of the collection's items the next morning: they are its
    // line's already; no line, nothing booked twice.
    const CamtBuchung& mitteilung = sammlung;
    {
        QFile f(ordner.path() + QStringLiteral("/camt054_20240605.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(camtDokument(54, kIban, QStringLiteral("00007"), {mitteilung}));
    }
    ob = neu();
    const OnlineBanking::Import einzeln = ob->importieren(ordner.path(), {QStringLiteral("camt054_20240605.xml")});
    EXPECT_TRUE(einzeln.fehler.isEmpty()) << einzeln.fehler.toStdString();
    EXPECT_TRUE(einzeln.warnungen.isEmpty()) << einzeln.warnungen.join(u'|').toStdString();
    EXPECT_EQ(einzeln.importiert, 0);
    EXPECT_EQ(zeilen(), 3);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BAUSZUG940POSTEN")).toInt(), 5);
    EXPECT_EQ(zeilen(QStringLiteral("GEBUCHT = 'N'")), 1); // the return, booked beside the window
    EXPECT_EQ(mahnliste(), (QList<int>{kRuecklastschrift, kNichtzahler}));
}

}
}
