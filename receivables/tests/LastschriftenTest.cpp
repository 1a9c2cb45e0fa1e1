#include "receivables/tests/LastschriftFixture.h"
#include "core/datamod/TU1_DM.h"
#include "receivables/tests/XmlSchema.h"
#include "accounting/Buchungsroutinen.h"
#include "core/db/DbError.h"
#include "core/testing/TestSupport.h"
#include "accounting/tests/Prozedurregeln.h"
#include "receivables/DTAUS.h"
#include "receivables/SEPAXML.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <string>
#include <vector>

namespace domv::test {

namespace {
QList<int> bnrListe(const std::vector<Lastschriften::Lastschrift>& zeilen)
{
    QList<int> out;
    for (const auto& l : zeilen)
        out << l.bnr;
    return out;
}
}

TEST_F(LastschriftTest, TheProcedureListsOpenDirectDebitsOncePerPositionInTheListOrder)
{
    const int maier = lastschrift(1, 100100, {500.0, 120.0, 30.5}, monatsErster, QStringLiteral("Miete"));
    const int hof = lastschrift(2, 100100, {400.0}, monatsErster, QStringLiteral("Miete"));
    const int schulz = lastschrift(1, 100200, {300.0}, monatsErster.addDays(-40), QStringLiteral("Miete alt"));
    const int erstellt = lastschrift(1, 100300, {90.0}, monatsErster, QStringLiteral("Miete"), 1);
    const int morgen = lastschrift(1, 200100, {250.0}, heute.addDays(1), QStringLiteral("Hausgeld"));
    // Not listed: no direct-debit flag, paid, far in the future.
    lastschrift(1, 100200, {77.0}, monatsErster, QStringLiteral("Überweiser"), QVariant());
    const int bezahlt = lastschrift(1, 100200, {66.0}, monatsErster, QStringLiteral("bezahlt"));
    db().execute(QStringLiteral("update BUCHUNG set OPBETRAG = 0 where BNR=:B"), {{QStringLiteral("B"), bezahlt}});
    lastschrift(1, 100200, {55.0}, monatsErster.addMonths(3), QStringLiteral("später"));
    db().commitRetaining();

    const auto zeilen = alle(QStringLiteral("370 400 44"));
    // Bank code, bank account, date, house, account.
    EXPECT_EQ(bnrListe(zeilen), (QList<int>{schulz, maier, erstellt, morgen, hof}));
    const auto& m = zeilen[1];
    EXPECT_DOUBLE_EQ(m.betrag, 650.5); // the split position once, with its open total
    EXPECT_EQ(m.splitNr, maier);
    EXPECT_EQ(m.kstrHaben, QStringLiteral("B.001.00"));
    EXPECT_EQ(m.bankNr, 1);
    EXPECT_EQ(m.empf, QStringLiteral("Jörg Maier"));
    EXPECT_EQ(m.ageber, QStringLiteral("WEG Lindenhof"));
    EXPECT_EQ(m.ageberBlz, QStringLiteral("370 400 44"));
    EXPECT_EQ(m.sepaCi, QStringLiteral("DE98ZZZ09999999999"));
    EXPECT_TRUE(m.sepaVollstaendig());
    EXPECT_EQ(zeilen[3].empf, QStringLiteral("Erna Ernst"));
    EXPECT_EQ(zeilen[3].kstrHaben, QStringLiteral("E.001.00"));
    EXPECT_EQ(zeilen[2].lastErzeugt, 1);

    // One account, or the other; the counts of the bank choice.
    EXPECT_EQ(bnrListe(Lastschriften::laden(db(), heute, {}, 2, true)), QList<int>{hof});
    EXPECT_EQ(Lastschriften::anzahl(db(), QStringLiteral("37040044"), -1, true), 5);
    EXPECT_EQ(Lastschriften::anzahl(db(), {}, 1, true), 4);
    EXPECT_EQ(Lastschriften::anzahl(db(), {}, 3, true), 0);

    // A position in a collector is left out of the file runs, not of the forms.
    db().execute(QStringLiteral("update BUCHUNG set LBNR = 99 where SPLITNR=:B"), {{QStringLiteral("B"), maier}});
    EXPECT_FALSE(bnrListe(alle()).contains(maier));
    EXPECT_TRUE(bnrListe(Lastschriften::laden(db(), heute, QStringLiteral("37040044"), -1, false)).contains(maier));

    // Where rows start: due and not created below; tomorrow and created above.
    EXPECT_TRUE(Lastschriften::zuErstellen(zeilen[0], heute));
    EXPECT_FALSE(Lastschriften::zuErstellen(zeilen[2], heute));
    EXPECT_FALSE(Lastschriften::zuErstellen(zeilen[3], heute));
}

TEST_F(LastschriftTest, OwnersUnderSpecialPropertyManagementAreNotListed)
{
    const int e = lastschrift(1, 200100, {250.0}, monatsErster, QStringLiteral("Hausgeld"));
    db().commitRetaining();
    ASSERT_TRUE(bnrListe(alle()).contains(e));
    konto(1, 200100, QStringLiteral("Ernst"), 62);
    db().execute(QStringLiteral("insert into SEVERTRAG (ONR, SEVKNR, EIGKNR, EIGNR, DATUMVON, DATUMBIS, HGWEG) "
                                "values (1, 300100, 200100, 7, :V, :B, :H)"),
                 {{QStringLiteral("V"), heute.addYears(-1)}, {QStringLiteral("B"), heute.addYears(1)}, {QStringLiteral("H"), 1}});
    EXPECT_TRUE(bnrListe(alle()).contains(e)); // house money still collected here
    db().execute(QStringLiteral("update SEVERTRAG set HGWEG = 0"));
    EXPECT_FALSE(bnrListe(alle()).contains(e));
    EXPECT_EQ(TU1_DM::SEVKontoZuEigentuemer(db(), 1, 200100, heute), 300100);
    EXPECT_EQ(TU1_DM::SEVKontoZuEigentuemer(db(), 1, 200100, heute.addYears(2)), 0);
}

TEST_F(LastschriftTest, PurposePrefixAndExtensionLine)
{
    const std::pair<const char*, const char*> praefixe[] = {
        {"B.001.00", "O12W1 "}, {"B.001.03", "O12W1.03 "}, {"E.120.00", "O12W120 "}, {"B.", ""}, {"", ""}};
    for (const auto& [kstr, erwartet] : praefixe)
        EXPECT_EQ(Lastschriften::VZweckPraefix(12, QString::fromLatin1(kstr)), QString::fromLatin1(erwartet)) << kstr;

    std::array<double, 9> saetze{};
    saetze[1] = 0.19;
    saetze[2] = 0.07;
    Lastschriften::Lastschrift l;
    l.betrag = 119.0;
    l.mwstSatz = 1;
    EXPECT_EQ(Lastschriften::erweiterungsZeile(l, saetze, QStringLiteral("€")), QStringLiteral(" Netto 100,00 19p Ust.  19,"));
    l.betrag = 10.70;
    l.mwstSatz = 2;
    EXPECT_EQ(Lastschriften::erweiterungsZeile(l, saetze, QStringLiteral("€")), QStringLiteral(" Netto 10,00 7p Ust.  0,70 "));
    l.mwstSatz = -1;
    EXPECT_EQ(Lastschriften::erweiterungsZeile(l, saetze, QStringLiteral("€")), QStringLiteral("."));
    EXPECT_EQ(Lastschriften::textschluessel(0), QStringLiteral("04000"));
    EXPECT_EQ(Lastschriften::textschluessel(1), QStringLiteral("05000"));
    EXPECT_EQ(Lastschriften::textschluessel(2), QStringLiteral("05000"));
}

TEST_F(LastschriftTest, SEPARunWritesACollectorPerAccountAndMarksThePositions)
{
    const int a = lastschrift(1, 100100, {500.0, 120.0}, monatsErster, QStringLiteral("Miete"));
    const int b = lastschrift(1, 100200, {300.0}, monatsErster, QStringLiteral("Miete"));
    const int c = lastschrift(1, 100300, {90.0}, monatsErster, QStringLiteral("Miete"));
    const int einzel = lastschrift(2, 100100, {400.0}, monatsErster, QStringLiteral("Miete"));
    db().commitRetaining();
    messages.answers = {mrYes};
    const QDate datum = heute.addDays(5);
    const QString datumText = datum.toString(QStringLiteral("dd.MM.yyyy"));
    const QDateTime jetzt(heute, QTime(10, 23, 45));
    const auto lauf = Lastschriften::SEPALauf(db(), alle(), ordner(), datum, datumText, jetzt);
    ASSERT_EQ(lauf.ergebnis, Lastschriften::Ergebnis::Erstellt) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("angegebene Datum als \"Ausführungsdatum\"")));

    // One collector: the three positions of the first account; the single debit is only marked.
    ASSERT_EQ(lauf.sammler.size(), 1);
    const int l = lauf.sammler[0];
    Query q(db(), QStringLiteral("select LBNR, OPNR, BETRAG, OPBETRAG, TEXT, BANKNR, ONR, DATUM from SLEVBUCH"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), l);
    EXPECT_EQ(q.value(1).toInt(), l);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 1010.0);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 1010.0);
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("Soll Sammel-LEV ") + datumText);
    EXPECT_EQ(q.value(5).toInt(), 1);
    EXPECT_EQ(q.value(6).toInt(), 1);
    EXPECT_EQ(q.value(7).toDate(), datum);
    EXPECT_FALSE(q.next());
    q.close();
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where LBNR=:L and LASTERZEUGT=1"), {{QStringLiteral("L"), l}}).toInt(), 4);
    for (int bnr : {a, b, c})
        EXPECT_EQ(feld(bnr, "LBNR").toInt(), l);
    EXPECT_TRUE(feld(einzel, "LBNR").isNull());
    EXPECT_EQ(feld(einzel, "LASTERZEUGT").toInt(), 1);

    const QString name = SEPAXML::dateiName(false, jetzt);
    EXPECT_EQ(dateien(), QStringList{name});
    const QByteArray xml = lesen(name);
    EXPECT_EQ(schemaFehler(xml, QStringLiteral("pain.008.001.08.xsd")), QStringList());
    auto x = [&](const char* pfad) { return xpath(xml, SEPAXML::kNamespaceLastschrift, QString::fromLatin1(pfad)); };
    EXPECT_EQ(x("//p:DrctDbtTxInf").size(), 4);
    EXPECT_EQ(x("//p:ReqdColltnDt").value(0), datum.toString(Qt::ISODate));
    // Recurring mandates only: no follow-up question.
    EXPECT_TRUE(messages.contains(Lastschriften::mandateText(ordner(), {})));
    EXPECT_FALSE(messages.contains(Lastschriften::kFrageMandate));
    // Collected positions leave the file runs' list; the single one stays, created.
    EXPECT_EQ(bnrListe(alle()), QList<int>{einzel});
}

TEST_F(LastschriftTest, SEPARunLeavesIncompleteDebitsAndRefusesWithoutDate)
{
    for (int k : {100100, 100200, 100300})
        lastschrift(1, k, {100.0}, monatsErster, QStringLiteral("Miete"));
    const int ohneIban = lastschrift(2, 100100, {100.0}, monatsErster, QStringLiteral("Miete"));
    const int ohneMandat = lastschrift(1, 200100, {100.0}, monatsErster, QStringLiteral("Hausgeld"));
    db().execute(QStringLiteral("update BEWOHNER set BIBAN='DE94' where ONR=2"));
    db().execute(QStringLiteral("update EIGADR set SEPA_MAN_NR=null"));
    db().commitRetaining();

    EXPECT_EQ(Lastschriften::SEPALauf(db(), alle(), ordner(), {}, {}).ergebnis, Lastschriften::Ergebnis::DatumFehlt);
    messages.answers = {mrNo};
    EXPECT_EQ(Lastschriften::SEPALauf(db(), alle(), ordner(), heute, {}).ergebnis, Lastschriften::Ergebnis::Abgebrochen);
    EXPECT_TRUE(dateien().isEmpty());

    messages.answers = {mrYes};
    const auto lauf = Lastschriften::SEPALauf(db(), alle(), ordner(), heute.addDays(5), QStringLiteral("x"));
    ASSERT_EQ(lauf.ergebnis, Lastschriften::Ergebnis::Erstellt);
    EXPECT_EQ(lauf.unvollstaendig, 2);
    EXPECT_TRUE(messages.contains(QStringLiteral("(Anzahl der fehlerhaften Umsätze: 2)")));
    ASSERT_EQ(dateien().size(), 1);
    EXPECT_EQ(xpath(lesen(dateien()[0]), SEPAXML::kNamespaceLastschrift, QStringLiteral("//p:DrctDbtTxInf")).size(), 3);
    EXPECT_EQ(bnrListe(alle()), (QList<int>{ohneMandat, ohneIban}));
    EXPECT_EQ(feld(ohneIban, "LASTERZEUGT").toInt(), 0);
}

TEST_F(LastschriftTest, MandateFollowUpOnYesOnly)
{
    db().execute(QStringLiteral("update BEWOHNER set SEPA_MAN_ART=0 where ONR=1 and KNR=100100"));
    db().execute(QStringLiteral("update EIGADR set SEPA_MAN_ART=3 where EIGNR=7"));
    lastschrift(1, 100100, {100.0}, monatsErster, QStringLiteral("Miete"));
    lastschrift(1, 200100, {200.0}, monatsErster, QStringLiteral("Hausgeld"));
    db().commitRetaining();
    auto status = [&] {
        return value(QStringLiteral("select SEPA_MAN_ART from BEWOHNER where ONR=1 and KNR=100100")).toString() + u'/'
            + value(QStringLiteral("select SEPA_MAN_ART || BLASTJA from BEWOHNER where ONR=1 and KNR=100100")).toString() + u'/'
            + value(QStringLiteral("select SEPA_MAN_ART from EIGADR where EIGNR=7")).toString() + u'/'
            + value(QStringLiteral("select ELASTJA from EIGENTUEMER where ONR=1 and KNR=200100")).toString();
    };
    const auto zeilen = alle();

    messages.answers = {mrYes, mrNo};
    ASSERT_EQ(Lastschriften::SEPALauf(db(), zeilen, ordner(), heute.addDays(5), QStringLiteral("x")).ergebnis,
              Lastschriften::Ergebnis::Erstellt);
    const QString text = messages.texts().last();
    EXPECT_TRUE(text.contains(QStringLiteral(" Objekt: 001, Konto: B.001.00 -> die erste Lastschrift"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" Objekt: 001, Konto: E.001.00 -> die einmalige Lastschrift")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\rSoll Domvira diese Änderungen durchführen?")));
    EXPECT_EQ(status(), QStringLiteral("0/0J/3/J"));

    for (const QString& e : {QStringLiteral("1;100100;0"), QStringLiteral("1;200100;3")})
        Lastschriften::mandatAendern(db(), e);
    db().rollbackRetaining(); // each entry is committed on its own
    EXPECT_EQ(status(), QStringLiteral("1/1J/0/N"));
    Lastschriften::mandatAendern(db(), QStringLiteral("1;100100;2"));
    EXPECT_EQ(status(), QStringLiteral("0/0N/0/N"));
}

TEST_F(LastschriftTest, DTAUSRunWritesALogicalFileAndACollectorPerAccount)
{
    db().execute(QStringLiteral("update BEWOHNER set BMWSTAUSW='J', BMWSTSATZ=1 where ONR=1 and KNR=100100"));
    lastschrift(1, 100100, {100.0, 19.0}, monatsErster, QStringLiteral("Miete Laden"));
    lastschrift(1, 100200, {300.0}, monatsErster, QStringLiteral("Miete"));
    lastschrift(2, 100100, {400.0}, monatsErster, QStringLiteral("Miete"));
    lastschrift(1, 200100, {50.0}, heute, QStringLiteral("Hausgeld"));
    db().commitRetaining();
    std::array<double, 9> saetze{};
    saetze[1] = 0.19;
    std::vector<Ueberweisungsformulare::Begleitzettel> zettel;
    const auto zeilen = alle();
    const auto lauf = Lastschriften::DTAUSLauf(db(), zeilen, ordner(), heute, QStringLiteral("heute"), QStringLiteral("05000"),
                                               saetze, QStringLiteral("€"), true, [&](const auto& z) { zettel.push_back(z); });
    ASSERT_EQ(lauf.ergebnis, Lastschriften::Ergebnis::Erstellt) << messages.texts().join(u'\n').toStdString();
    const QByteArray d = lesen(DTAUS::kDateiName);
    // A (128) C C C (256 each) E (128), then A C E.
    ASSERT_EQ(d.size(), 128 + 3 * 256 + 128 + 128 + 256 + 128);
    EXPECT_EQ(d.mid(4, 3), QByteArray("ALK"));
    EXPECT_EQ(d.mid(128 + 3 * 256 + 128 + 4, 3), QByteArray("ALK"));
    const QByteArray c1 = d.mid(128, 256);
    EXPECT_EQ(c1.mid(44, 5), QByteArray("05000"));
    // Purpose: prefix and text, then the extension line with the VAT.
    EXPECT_TRUE(c1.contains("O1W1  MIETE LADEN")) << c1.constData();
    EXPECT_TRUE(c1.contains(" NETTO 100,00 19P UST.  19,")) << c1.constData();
    // Each E record counts its own C records.
    EXPECT_EQ(d.mid(128 + 3 * 256 + 10, 7), QByteArray("0000003"));
    EXPECT_EQ(d.mid(128 + 3 * 256 + 128 + 128 + 256 + 10, 7), QByteArray("0000001"));
    // Their euro sums are those of their own debits: 119 + 300 + 50, then 400.
    EXPECT_EQ(d.mid(128 + 3 * 256 + 64, 13), QByteArray("0000000046900"));
    EXPECT_EQ(d.mid(128 + 3 * 256 + 128 + 128 + 256 + 64, 13), QByteArray("0000000040000"));
    ASSERT_EQ(zettel.size(), 2u);
    EXPECT_EQ(zettel[0].anzahl, 3);
    EXPECT_DOUBLE_EQ(zettel[0].summe, 469.0);
    EXPECT_EQ(zettel[0].anzahlText, QStringLiteral("Anzahl der Lastschriften:"));
    // Two collectors? The second account holds one debit: only the first is kept,
    // with the house of its rows.
    ASSERT_EQ(lauf.sammler.size(), 1);
    EXPECT_EQ(value(QStringLiteral("select ONR from SLEVBUCH")).toInt(), 1);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from SLEVBUCH")).toDouble(), 469.0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where LASTERZEUGT=1")).toInt(), 5);

    // A second run asks before replacing the file; No keeps it.
    messages.answers = {mrNo};
    EXPECT_EQ(Lastschriften::DTAUSLauf(db(), zeilen, ordner(), heute, QStringLiteral("heute"), QStringLiteral("04000"), saetze,
                                       QStringLiteral("€"), false, {})
                  .ergebnis,
              Lastschriften::Ergebnis::Abgebrochen);
    EXPECT_TRUE(messages.contains(Ueberweisungslauf::kMsgDTAUSAbgebrochen));
    EXPECT_EQ(lesen(DTAUS::kDateiName), d);
}

TEST_F(LastschriftTest, DTAUSWithHousesMixedLeavesTheCollectorsHouseEmptyAndKey04)
{
    db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR=1 where ONR=2"));
    lastschrift(1, 100100, {100.0}, monatsErster, QStringLiteral("Miete"));
    lastschrift(2, 100100, {400.0}, monatsErster, QStringLiteral("Miete"));
    db().commitRetaining();
    const auto lauf = Lastschriften::DTAUSLauf(db(), alle(), ordner(), heute, QStringLiteral("heute"), QStringLiteral("04000"),
                                               {}, QStringLiteral("€"), false, {});
    ASSERT_EQ(lauf.sammler.size(), 1);
    EXPECT_TRUE(value(QStringLiteral("select ONR from SLEVBUCH")).isNull());
    EXPECT_EQ(lesen(DTAUS::kDateiName).mid(128 + 44, 5), QByteArray("04000"));
}

TEST_F(LastschriftTest, QIFRunWritesAFilePerAccountWithoutCollector)
{
    const int a = lastschrift(1, 100100, {100.0, 20.0}, monatsErster, QStringLiteral("Miete"));
    lastschrift(1, 100200, {300.0}, monatsErster, QStringLiteral("Miete"));
    lastschrift(2, 100100, {400.0}, monatsErster, QStringLiteral("Miete"));
    db().commitRetaining();
    const QDate datum(2024, 3, 7);
    const auto lauf = Lastschriften::QIFLauf(db(), alle(), ordner(), datum, heute);
    ASSERT_EQ(lauf.ergebnis, Lastschriften::Ergebnis::Erstellt);
    const QString tag = heute.toString(QStringLiteral("dd_MM_yy"));
    EXPECT_EQ(dateien(), (QStringList{QStringLiteral("LOnl_Kto_532013000_vom_") + tag + QStringLiteral(".qif"),
                                      QStringLiteral("LOnl_Kto_532013001_vom_") + tag + QStringLiteral(".qif")}));
    const QString erste = QString::fromLatin1(lesen(dateien()[0]));
    EXPECT_TRUE(erste.startsWith(QStringLiteral("!Type:Bank\r\nD03.07.24\r\nU120.00\r\nT120.00\r\nNLOnl\r\nPJörg Maier\r\nMMiete\r\nLMiete\r\n^")))
        << erste.toStdString();
    EXPECT_EQ(value(QStringLiteral("select count(*) from SLEVBUCH")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where LASTERZEUGT=1 and LBNR is null")).toInt(), 4);
    EXPECT_EQ(feld(a, "LASTERZEUGT").toInt(), 1);
}

TEST_F(LastschriftTest, AFailingRunLeavesNoFileNoCollectorAndNoMark)
{
    lastschrift(1, 100100, {100.0}, monatsErster, QStringLiteral("Miete"));
    lastschrift(1, 100200, {300.0}, monatsErster, QStringLiteral("Miete"));
    db().commitRetaining();
    const auto zeilen = alle();
    // The collector cannot take its total.
    db().executeScript(QStringLiteral("CREATE EXCEPTION E_TEST 'Sammler gesperrt';\n"
                                      "SET TERM ^ ;\n"
                                      "CREATE TRIGGER T_TEST FOR SLEVBUCH BEFORE UPDATE AS BEGIN EXCEPTION E_TEST; END^\n"
                                      "SET TERM ; ^\n"));
    messages.answers = {mrYes};
    EXPECT_THROW(Lastschriften::SEPALauf(db(), zeilen, ordner(), heute.addDays(5), QStringLiteral("x")), DbError);
    EXPECT_THROW(Lastschriften::DTAUSLauf(db(), zeilen, ordner(), heute, QStringLiteral("x"), QStringLiteral("05000"), {},
                                          QStringLiteral("€"), false, {}),
                 DbError);
    EXPECT_EQ(dateien(), QStringList());
    EXPECT_EQ(value(QStringLiteral("select count(*) from SLEVBUCH")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where LASTERZEUGT=1")).toInt(), 0);
}

TEST_F(LastschriftTest, DebitPostingsOfDirectDebitPayersAreListed)
{
    // The payment kinds rent and service charges.
    TVorauszArten arten;
    for (int i : {1, 2}) {
        arten.Belegt[size_t(i)] = 1;
        arten.Konto[size_t(i)] = 60000 + 10 * (i - 1);
        arten.Klasse[size_t(i)] = 9 + i;
    }
    db().execute(QStringLiteral("update BEWOHNER set BLASTJA='N' where ONR=1 and KNR=100300"));
    db().commitRetaining();
    Buchungsroutinen routinen(db(), *Vars);
    auto soll = [&](int knr, double miete, double nk) {
        Sollstellung s;
        s.ONR = 1;
        s.KNR = knr;
        s.Datum = monatsErster;
        s.Text = QStringLiteral("Miete");
        s.VZArten = arten;
        s.Betraege[1] = miete;
        s.Betraege[2] = nk;
        s.Total = miete + nk;
        return routinen.SollstellungBuchen(s);
    };
    const int split = soll(100100, 500.0, 120.0);
    const int einzeln = soll(100200, 300.0, 0.0);
    soll(100300, 200.0, 0.0); // pays by transfer
    const int eigentuemer = soll(200100, 250.0, 0.0);
    db().commitRetaining();
    const auto zeilen = alle();
    EXPECT_EQ(bnrListe(zeilen), (QList<int>{split, einzeln, eigentuemer}));
    EXPECT_DOUBLE_EQ(zeilen[0].betrag, 620.0);
    EXPECT_EQ(zeilen[0].splitNr, split);
    for (const auto& l : zeilen) {
        EXPECT_EQ(l.bankNr, 1);
        EXPECT_TRUE(Lastschriften::zuErstellen(l, heute));
    }
}

// The direct-debit list's rule written out over the tables' rows: the positions a
// choice of the window lists, each under its collecting account, with its open
// amount, collector and creditor identifier.
namespace {
using Lastschriftzeile = std::tuple<int, int, qint64, QString, int>; // BNR, bank, cents, SEPA_CI, LBNR (-1: none)

std::vector<Lastschriftzeile> lastschriftRegel(Database& db, const QDate& d, const QVariant& blz, const QVariant& konto,
                                               const QVariant& dta)
{
    const auto cent = [](const QVariant& v) { return qint64(std::llround(v.toDouble() * 100)); };
    const auto ohneLeer = [](const QVariant& v) { return sqlTrim(v).remove(u' '); };
    const QDate bis = QDate(d.year(), d.month(), 1).addMonths(2);
    const QString gesucht = ohneLeer(blz);
    std::map<int, QString> banken; // NR, bank code without blanks
    zeilenLesen(db, "select NR, BLZ from BANKEN", [&](const QVariantList& r) { banken[r[0].toInt()] = ohneLeer(r[1]); });
    std::map<int, QString> verwalter;
    zeilenLesen(db, "select NR, SEPA_CI from VERWALTER", [&](const QVariantList& r) { verwalter[r[0].toInt()] = r[1].toString(); });
    struct Haus {
        QVariant bank, bankEigentuemer;
        QString ci;
    };
    std::map<int, Haus> haeuser;
    zeilenLesen(db, "select ONR, LEVBANKNR, LEVBANKNR2, SEPA_CI, VERWNR from OBJEKTE", [&](const QVariantList& r) {
        const QString eigene = sqlTrim(r[3]);
        haeuser[r[0].toInt()] = {r[1], r[2].isNull() ? r[1] : r[2],
                                 eigene.isEmpty() ? verwalter[r[4].toInt()] : eigene};
    });
    std::vector<Lastschriftzeile> out;
    zeilenLesen(db,
                "select B.BNR, B.ONRSOLL, B.KSOLL, B.DATUM, B.LBNR, B.LASTBANK, B.LASTERZEUGT, B.OPNR, B.OPBETRAG, B.SPLITNR, "
                "S.OPBETRAG from BUCHUNG B left join SPLITBUCH S on S.BNR = B.SPLITNR",
                [&](const QVariantList& r) {
                    const int knr = r[2].toInt();
                    const QVariant offen = r[9].isNull() ? r[8] : r[10];
                    const auto haus = haeuser.find(r[1].toInt());
                    if (r[6].isNull() || knr < 100000 || knr > 299999 || r[7] != r[0] || r[8].isNull()
                        || r[3].toDate() >= bis || (dta.toString() == QStringLiteral("J") && !r[4].isNull())
                        || offen.isNull() || offen.toDouble() <= 0 || haus == haeuser.end())
                        return;
                    const QVariant bank = !r[5].isNull() && r[5].toInt() != -1 ? r[5]
                                          : knr < 200000                      ? haus->second.bank
                                                                              : haus->second.bankEigentuemer;
                    const auto b = bank.isNull() ? banken.end() : banken.find(bank.toInt());
                    if (b == banken.end() || (!gesucht.isEmpty() ? b->second != gesucht : !konto.isNull() && b->first != konto.toInt()))
                        return;
                    out.emplace_back(r[0].toInt(), b->first, cent(offen), haus->second.ci, r[4].isNull() ? -1 : r[4].toInt());
                });
    std::sort(out.begin(), out.end());
    return out;
}
}

TEST_F(LastschriftTest, TheProcedureGivesTheRowsOfItsRuleForEveryChoiceOfTheWindow)
{
    lastschrift(1, 100100, {500.0, 120.0, 30.5}, monatsErster, QStringLiteral("Miete"));
    lastschrift(2, 100100, {400.0}, monatsErster, QStringLiteral("Miete"));
    lastschrift(1, 100200, {300.0}, monatsErster.addDays(-40), QStringLiteral("Miete alt"));
    lastschrift(1, 100300, {90.0}, monatsErster, QStringLiteral("Miete"), 1);
    lastschrift(1, 200100, {250.0}, heute.addDays(1), QStringLiteral("Hausgeld"));
    lastschrift(1, 100200, {77.0}, monatsErster, QStringLiteral("Überweiser"), QVariant());
    lastschrift(1, 100200, {55.0}, monatsErster.addMonths(3), QStringLiteral("später"));
    const int sammler = lastschrift(2, 100100, {44.0, 6.0}, monatsErster, QStringLiteral("im Sammler"));
    db().execute(QStringLiteral("update BUCHUNG set LBNR = 99 where SPLITNR = :B"), {{QStringLiteral("B"), sammler}});
    const int andereBank = lastschrift(1, 100100, {33.0}, monatsErster, QStringLiteral("andere Bank"));
    db().execute(QStringLiteral("update BUCHUNG set LASTBANK = 2 where BNR = :B"), {{QStringLiteral("B"), andereBank}});
    const int keineBank = lastschrift(1, 100200, {22.0}, monatsErster, QStringLiteral("Bank -1"));
    db().execute(QStringLiteral("update BUCHUNG set LASTBANK = -1 where BNR = :B"), {{QStringLiteral("B"), keineBank}});
    // House 2's owners pay into account 1 (LEVBANKNR2), its tenants into account 2.
    eigentuemer(2, 200100, 8, {{QStringLiteral("ENAME"), QStringLiteral("Berg")}, {QStringLiteral("EIBAN"), QStringLiteral("DE16370501980000001000")}});
    db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR2 = 1 where ONR = 2"));
    lastschrift(2, 200100, {120.0}, monatsErster, QStringLiteral("Hausgeld"));
    lastschrift(2, 200100, {80.0, 20.0}, monatsErster.addDays(-3), QStringLiteral("Hausgeld alt"));
    // House 2 without its own creditor identifier takes the administrator's; house 1 keeps a blank one.
    db().execute(QStringLiteral("update OBJEKTE set SEPA_CI = null where ONR = 2"));
    db().execute(QStringLiteral("update OBJEKTE set SEPA_CI = '  ' where ONR = 1"));
    db().execute(QStringLiteral("update VERWALTER set SEPA_CI = 'DE11ZZZ00000000001'"));
    db().commitRetaining();

    auto zeilen = [&](const SqlParams& p) {
        std::vector<Lastschriftzeile> out;
        Query q(db(), QStringLiteral("select BNR, BANKNR, BETRAG, SEPA_CI, LBNR from GET_LASTSCHRIFTEN(:D, :BLZ, :K, :DTA)"));
        q.bind(p);
        q.exec();
        while (q.next())
            out.emplace_back(q.value(0).toInt(), q.value(1).toInt(), qint64(std::llround(q.value(2).toDouble() * 100)),
                             q.value(3).toString(), q.value(4).isNull() ? -1 : q.value(4).toInt());
        std::sort(out.begin(), out.end());
        return out;
    };
    int gelistet = 0;
    for (const QDate& d : {heute, monatsErster.addMonths(-2), monatsErster.addMonths(3)})
        for (const QVariant& blz : {QVariant(QStringLiteral("37040044")), QVariant(QStringLiteral(" 370 400 44")), QVariant()})
            for (const QVariant& k : {QVariant(), QVariant(1), QVariant(2), QVariant(3)})
                for (const QVariant& dta : {QVariant(QStringLiteral("J")), QVariant(QStringLiteral("N")), QVariant()}) {
                    const SqlParams p{{QStringLiteral("D"), d}, {QStringLiteral("BLZ"), blz}, {QStringLiteral("K"), k},
                                      {QStringLiteral("DTA"), dta}};
                    const auto neu = zeilen(p);
                    ASSERT_EQ(neu, lastschriftRegel(db(), d, blz, k, dta))
                        << d.toString(Qt::ISODate).toStdString() << " " << blz.toString().toStdString() << " "
                        << k.toString().toStdString() << " " << dta.toString().toStdString();
                    gelistet += int(neu.size());
                }
    EXPECT_GT(gelistet, 100);
}

// The window reads the procedure without ORDER BY, so that its first rows come
// before the rest: the procedure itself gives the list's order (bank code,
// collecting account, date, house, account), whichever way a position finds its
// account (its LASTBANK, the house's account, the owners' account of the house).
TEST_F(LastschriftTest, TheRowsComeInTheListsOrderWithoutSorting)
{
    zahlerBank(3, QStringLiteral("WEG Lindenhof Rücklage"), QStringLiteral("Commerzbank Köln"), QStringLiteral("37040044"),
               QStringLiteral("532013002"), QStringLiteral("COBADEFFXXX"), QStringLiteral("DE35370400440532013002"));
    zahlerBank(4, QStringLiteral("WEG Birkenweg"), QStringLiteral("Sparkasse"), QStringLiteral("10020030"),
               QStringLiteral("4711"), QStringLiteral("SPKADE11XXX"), QStringLiteral("DE35100200300000004711"));
    eigentuemer(2, 200100, 8, {{QStringLiteral("ENAME"), QStringLiteral("Berg")}});
    db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR2 = 1 where ONR = 2"));
    struct Position {
        int onr, knr, tage;   // days from the first of the month
        QVariant lastBank;    // null: the house's account
        std::vector<double> teile;
    };
    const Position positionen[] = {
        {1, 100100, 0, {}, {500.0}},          // account 1 (house)
        {1, 100200, -40, {}, {300.0}},        // account 1, earlier
        {2, 200100, -10, {}, {250.0}},        // account 1: house 2's owners
        {2, 100100, -20, 1, {400.0}},         // account 1 by its LASTBANK
        {1, 100300, 0, 3, {90.0}},            // account 3 by its LASTBANK
        {2, 100100, 0, {}, {410.0}},          // account 2 (house)
        {1, 100200, -5, -1, {77.0}},          // account 1: LASTBANK -1 is the house's
        {1, 200100, 1, {}, {120.0}},          // account 1: house 1's owners have no account of their own
        {2, 100100, -30, 4, {60.0}},          // account 4, another bank code
        {1, 100100, -3, 3, {10.0, 5.0}},      // account 3, split
    };
    std::vector<int> bnr;
    for (const Position& p : positionen) {
        bnr.push_back(lastschrift(p.onr, p.knr, p.teile, monatsErster.addDays(p.tage), QStringLiteral("Miete")));
        db().execute(QStringLiteral("update BUCHUNG set LASTBANK = :L where OPNR = :B"),
                     {{QStringLiteral("L"), p.lastBank}, {QStringLiteral("B"), bnr.back()}});
    }
    db().commitRetaining();
    auto nr = [&](std::initializer_list<int> i) {
        QList<int> out;
        for (int k : i)
            out << bnr[size_t(k)];
        return out;
    };
    // "10020030" < "370 400 44" < "37040044"; then the account, date, house, account.
    const QList<int> konto1 = nr({1, 3, 2, 6, 0, 7});
    struct Fall {
        const char* name;
        QString blz;
        int konto;
        QList<int> erwartet;
    };
    const Fall faelle[] = {
        {"one bank code", QStringLiteral("37040044"), -1, konto1 + nr({5, 9, 4})},
        {"one account", {}, 1, konto1},
        {"an account by LASTBANK only", {}, 3, nr({9, 4})},
        {"another bank code", QStringLiteral("100 200 30"), -1, nr({8})},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(bnrListe(Lastschriften::laden(db(), heute, f.blz, f.konto, true)), f.erwartet) << f.name;
        EXPECT_EQ(Lastschriften::anzahl(db(), f.blz, f.konto, true), f.erwartet.size()) << f.name;
        // read in slices as the window does
        Lastschriften::Leser leser(db(), heute, f.blz, f.konto, true);
        auto zeilen = leser.weitere(2);
        EXPECT_EQ(int(zeilen.size()), std::min<qsizetype>(2, f.erwartet.size())) << f.name;
        for (auto& l : leser.weitere(0))
            zeilen.push_back(std::move(l));
        EXPECT_TRUE(leser.fertig());
        EXPECT_EQ(bnrListe(zeilen), f.erwartet) << f.name;
    }
    // Every account: the procedure's own order is the order the list asks for.
    auto liste = [&](const char* ordnung) {
        QList<int> out;
        Query q(db(), QStringLiteral("select BNR from GET_LASTSCHRIFTEN(:D, null, null, 'N') %1").arg(QLatin1String(ordnung)));
        q.bind(QStringLiteral("D"), heute);
        q.exec();
        while (q.next())
            out << q.value(0).toInt();
        return out;
    };
    EXPECT_EQ(liste(""), nr({8}) + konto1 + nr({5, 9, 4}));
    EXPECT_EQ(liste(""), liste("order by AGEBERBLZ, BANKNR, DATUM, ONR, KHABEN"));
}

}
