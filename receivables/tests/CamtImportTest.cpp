#include "receivables/Kontoauszugsdatei.h"
#include "receivables/MT940Import.h"
#include "receivables/tests/CamtSchreiber.h"
#include "receivables/tests/OnlineBankingFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

namespace domv::test {
namespace {

// Bank 11 of the fixture (house 1), by the IBAN of its statements.
const QString kIban = QStringLiteral("DE95870520000123456789");
const QDate kTag(2024, 6, 5);

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
    return f.readAll();
}

std::string s(const QString& t)
{
    return t.toStdString();
}

class CamtImport : public OnlineBankingTest {
protected:
    void SetUp() override
    {
        OnlineBankingTest::SetUp();
        db().execute(QStringLiteral("update BANKEN set IBAN = :I where NR = 11"), {{QStringLiteral("I"), kIban}});
        db().commitRetaining();
        ob = neu();
    }

    QString schreiben(const QString& name, const QByteArray& bytes)
    {
        const QString pfad = ordner.path() + u'/' + name;
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return pfad;
    }
    // An archive of the members; art: the kind of each (S_IFREG, S_IFLNK).
    QString archiv(const QString& name, const QList<std::tuple<QString, QByteArray, int>>& eintraege)
    {
        const QString pfad = ordner.path() + u'/' + name;
        QFile::remove(pfad);
        int code = 0;
        zip_t* za = zip_open(QFile::encodeName(pfad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        EXPECT_TRUE(za);
        std::vector<QByteArray> puffer;
        puffer.reserve(eintraege.size());
        for (const auto& [n, b, art] : eintraege) {
            puffer.push_back(b);
            zip_source_t* src = zip_source_buffer(za, puffer.back().constData(), zip_uint64_t(puffer.back().size()), 0);
            const zip_int64_t idx = zip_file_add(za, n.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
            EXPECT_GE(idx, 0) << zip_strerror(za);
            zip_file_set_external_attributes(za, zip_uint64_t(idx), 0, ZIP_OPSYS_UNIX, zip_uint32_t(art | 0644) << 16);
        }
        EXPECT_EQ(zip_close(za), 0);
        return pfad;
    }
    int posten(const QString& bedingung = QStringLiteral("1 = 1"))
    {
        return value(QStringLiteral("select count(*) from BAUSZUG940POSTEN where ") + bedingung).toInt();
    }
    QVariant spalte(const QString& col, const QString& bedingung)
    {
        return value(QStringLiteral("select %1 from BAUSZUG940 where %2").arg(col, bedingung));
    }
};

// A transfer of a tenant, as the day statement and the intraday report give it.
CamtBuchung miete(double betrag, const QString& referenz, const QString& name, const QString& zweck)
{
    CamtBuchung b;
    b.betrag = betrag;
    b.datum = kTag;
    b.referenz = referenz;
    b.code = QStringLiteral("NTRF+166+00931");
    b.buchungstext = QStringLiteral("GUTSCHR. UEBERWEISUNG");
    CamtPosten p;
    p.betrag = betrag;
    p.name = name;
    p.iban = QStringLiteral("DE21500500009876543210");
    p.bic = QStringLiteral("HELADEFFXXX");
    p.zweck = zweck;
    b.posten << p;
    return b;
}

// A collection of two debits booked as one entry; with its transactions as the
// notification of its items gives them.
CamtBuchung sammlung(bool mitPosten)
{
    CamtBuchung b;
    b.betrag = 1000.0;
    b.datum = kTag;
    b.referenz = QStringLiteral("SAMMLER-1");
    b.code = QStringLiteral("NDDT+192+00931");
    b.buchungstext = QStringLiteral("SEPA-SAMMELEINZUG");
    b.anzahl = 2;
    b.sammler = QStringLiteral("PII-7");
    if (!mitPosten)
        return b;
    for (const auto& [e2e, mandat, name, betrag] : {std::tuple{"E2E-1", "M-1", "Maier Eva", 480.0}, {"E2E-2", "M-2", "Lang Udo", 520.0}}) {
        CamtPosten p;
        p.betrag = betrag;
        p.endToEndId = QLatin1String(e2e);
        p.mandat = QLatin1String(mandat);
        p.name = QLatin1String(name);
        p.iban = QStringLiteral("DE21500500009876543210");
        p.glaeubigerId = QStringLiteral("DE98ZZZ09999999999");
        p.zweck = QStringLiteral("Miete Juni");
        b.posten << p;
    }
    return b;
}

// Every file of the shared material imported on its own: a line per booked entry
// of an amount (statements and reports), the transactions of the batch entries
// beside their lines, one warning per statement whose balances do not agree with
// its entries (as the facts check them), and of a notification no line at all,
// only a warning for each booking whose line is not read.
TEST_F(CamtImport, EveryFileOfTheMaterialGivesItsLinesItemsAndWarnings)
{
    const QDir facts(testdataDir() + QStringLiteral("/camt/facts"));
    for (const QString& json : facts.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        SCOPED_TRACE(s(json));
        const QJsonObject f = QJsonDocument::fromJson(inhalt(facts.filePath(json))).object();
        const QString name = f.value(QStringLiteral("file")).toString();
        const bool mitteilung = name.contains(QLatin1String("camt054"));
        const QString unter = name.contains(QLatin1String("camt052")) ? QStringLiteral("camt052/")
                              : mitteilung                            ? QStringLiteral("camt054/")
                                                                      : QStringLiteral("camt053/");
        QHash<QString, int> banken;
        int zeilenErwartet = 0, postenErwartet = 0, warnungenErwartet = 0;
        for (const QJsonValue& v : f.value(QStringLiteral("reports")).toArray()) {
            const QJsonObject r = v.toObject();
            banken.insert(r.value(QStringLiteral("iban")).toString().toUpper(), 30 + int(banken.size()));
            const QJsonArray eintraege = r.value(QStringLiteral("entryList")).toArray();
            if (mitteilung) {
                for (const QJsonValue& e : eintraege)
                    warnungenErwartet += e.toObject().value(QStringLiteral("txdtls")).toInt() > 0;
                continue;
            }
            for (const QJsonValue& e : eintraege)
                zeilenErwartet += e.toObject().value(QStringLiteral("amount")).toString().toDouble() != 0.0;
            for (const QJsonValue& b : r.value(QStringLiteral("batchEntries")).toArray()) {
                const QJsonObject o = b.toObject();
                if (o.value(QStringLiteral("txdtls")).toInt() > 1 || o.value(QStringLiteral("btchNbOfTxs")).toString().toInt() > 1)
                    postenErwartet += o.value(QStringLiteral("txdtls")).toInt();
            }
            warnungenErwartet += r.value(QStringLiteral("balanceCheck")).toString().endsWith(QLatin1String("MISMATCH"));
        }
        db().execute(QStringLiteral("delete from BAUSZUG940"));
        MT940Import imp(db(), banken, 1, QDate(2025, 1, 10));
        const Kontoauszugsdatei d = Kontoauszugsdatei::lesen(testdataDir() + QStringLiteral("/camt/") + unter + name, name, 1);
        imp.nachrichtenImportieren(name, d.nachrichten);
        EXPECT_EQ(imp.importiert(), zeilenErwartet);
        EXPECT_EQ(zeilen(), zeilenErwartet);
        EXPECT_EQ(posten(), postenErwartet);
        EXPECT_EQ(imp.warnungen().size(), warnungenErwartet) << s(imp.warnungen().join(u'\n'));
        EXPECT_EQ(imp.offen().size(), mitteilung && warnungenErwartet > 0 ? 1 : 0);
    }
}

// The German banks' files: the code of the ":86:" field from "NTRF+020", the
// purpose with the SEPA references as MT940 wrote them, the umlauts the bank lost
// left as it wrote them, the other party's name, BIC and IBAN, and a creditor id
// only where the file has one.
TEST_F(CamtImport, GermanFilesGiveTheCodesAndPurposesOfTheirMt940)
{
    struct Zeile {
        const char* datei;
        double betrag;
        const char* sh;
        int gvc;
        const char* umsinfo;
        const char* name;
        const char* zweck;
        const char* kundeBlz;
        const char* kundeKonto;
    };
    const Zeile erwartet[] = {
        {"camt053/viafintech_camt053.v2.de-vrbank.xml", 2.00, "S", 20, "020 Überweisungs-Gutschrift; G", "Testkonto Nummer 2",
         "EREF+EndToEndReference MREF+MandateReference CRED+CreditorIdentifier SVWZ+TEST BERWEISUNG MITTELS BLZUND "
         "KONTONUMMER - DTA",
         "DAAEDEDDXXX", "DE09 3006 0601 0012 3456 71"},
        {"camt053/viafintech_camt053.v2.de-vrbank.xml", 3.00, "S", 201, "201", "Testkonto Nummer 2",
         "SVWZ+Test+berweisung mit BIC und IBAN SEPA IBAN: DE58740618130100033626 BIC: GENODEF1PFK ABWA+keine Information "
         "vorhanden ABWE+keine Information vorhanden",
         "GENODEF1PFK", "DE58 7406 1813 0100 0336 26"},
        {"camt053/viafintech_camt053.v2.de-vrbank.xml", 1.00, "H", 51, "051", "Testkonto Nummer 2", "R CKBUCHUNG", "",
         "7406181301000336"},
        {"camt053/viafintech_camt053.v2.de-vrbank.xml", 6.00, "S", 201, "201", "", "KREF+STZV-PmInf27122013-11:02-2", "", ""},
        {"camt053/viafintech_camt053.v2.de-vrbank-no-cdtrid.xml", 2.00, "S", 20, "020 Überweisungs-Gutschrift; G",
         "Testkonto Nummer 2",
         "EREF+EndToEndReference MREF+MandateReference SVWZ+TEST BERWEISUNG MITTELS BLZUND KONTONUMMER - DTA", "DAAEDEDDXXX",
         "DE09 3006 0601 0012 3456 71"},
        {"camt052/viafintech_camt052.v2.de-vrbank.xml", 2.00, "H", 51, "051", "Testkonto Nummer 1",
         "TEST BERWEISUNG MITTELS BLZ UND KONTONUMMER - DTA", "", "7406181300000336"},
        {"camt052/viafintech_camt052.v2.de-vrbank.xml", 3.00, "H", 51, "051", "",
         "Testüberweisung mit BIC und IBAN SEPA IBAN: DE14740618130000033626 BIC: GENODEF1PFK", "", ""},
    };
    QString datei;
    for (const Zeile& z : erwartet) {
        SCOPED_TRACE(std::string(z.datei) + " " + std::to_string(z.betrag));
        if (datei != QLatin1String(z.datei)) {
            datei = QLatin1String(z.datei);
            db().execute(QStringLiteral("delete from BAUSZUG940"));
            MT940Import imp(db(), {{QStringLiteral("DE14740618130000033626"), 11}, {QStringLiteral("DE58740618130100033626"), 12}},
                            1, QDate(2014, 1, 10));
            imp.nachrichtenImportieren(datei, Kontoauszugsdatei::lesen(testdataDir() + QStringLiteral("/camt/") + datei, datei, 1).nachrichten);
        }
        const SqlParams p{{QStringLiteral("B"), z.betrag}, {QStringLiteral("SH"), QLatin1String(z.sh)}};
        Query q(db(), QStringLiteral("select GVC, UMSINFO, NAMEKUNDE, VZWECK1, KUNDEBLZ, KUNDEKONTO, VERWBLZ, VERWKONTO from "
                                     "BAUSZUG940 where BETRAG = :B and SH = :SH"));
        q.bind(p);
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), z.gvc);
        EXPECT_EQ(s(q.value(1).toString()), z.umsinfo);
        EXPECT_EQ(s(q.value(2).toString()), z.name);
        EXPECT_EQ(s(q.value(3).toString()), z.zweck);
        EXPECT_EQ(s(q.value(4).toString()), z.kundeBlz);
        EXPECT_EQ(s(q.value(5).toString()), z.kundeKonto);
        // the administered account from its IBAN, as a German ":25:" gives it
        EXPECT_EQ(s(q.value(6).toString()), "74061813");
        EXPECT_FALSE(q.value(7).toString().startsWith(u'0'));
        EXPECT_FALSE(q.next());
    }
}

// The intraday report and the day statement hold the same booking under the
// bank's reference: the statement skips it, whatever the two wrote around it,
// and counts it; two bookings alike but for their references are two lines; the
// same file again gives nothing.
TEST_F(CamtImport, TheSameBookingFromReportAndStatementIsReadOnce)
{
    const CamtBuchung eins = miete(480.0, QStringLiteral("REF-1"), QStringLiteral("Maier Eva"), QStringLiteral("Miete Juni"));
    CamtBuchung zwei = eins;
    zwei.referenz = QStringLiteral("REF-2"); // the same rent paid twice
    schreiben(QStringLiteral("mittag.xml"), camtDokument(52, kIban, QStringLiteral("1"), {eins, zwei}));
    const OnlineBanking::Import mittag = ob->importieren(ordner.path(), {QStringLiteral("mittag.xml")});
    EXPECT_TRUE(mittag.fehler.isEmpty()) << s(mittag.fehler);
    EXPECT_EQ(mittag.importiert, 2);
    EXPECT_EQ(zeilen(QStringLiteral("BANKREFERENZ in ('REF-1', 'REF-2') and BKONTOC = 11 and VERWBLZ = '87052000' "
                                    "and VERWKONTO = '123456789'")),
              2);

    CamtBuchung spaeter = eins;
    spaeter.buchungstext = QStringLiteral("SEPA-GUTSCHRIFT"); // the day statement words it otherwise
    const CamtBuchung dritte = miete(520.0, QStringLiteral("REF-3"), QStringLiteral("Hof Anna"), QStringLiteral("Miete Juni"));
    schreiben(QStringLiteral("abend.xml"),
              camtDokument(53, kIban, QStringLiteral("23"), {spaeter, zwei, dritte}, CamtSaldo{1000.0, kTag.addDays(-1)},
                           CamtSaldo{2480.0, kTag}));
    ob = neu();
    const OnlineBanking::Import abend = ob->importieren(ordner.path(), {QStringLiteral("abend.xml")});
    EXPECT_TRUE(abend.fehler.isEmpty()) << s(abend.fehler);
    EXPECT_EQ(abend.verarbeitet, 3);
    EXPECT_EQ(abend.importiert, 1);
    EXPECT_EQ(abend.dubletten, 2);
    EXPECT_EQ(s(abend.meldung), "Es wurden insgesamt 3 Umsätze gelesen. Davon wurden 1 Umsätze importiert und 2 bereits "
                                "importierte Umsätze übersprungen.");
    EXPECT_TRUE(abend.warnungen.isEmpty()) << s(abend.warnungen.join(u'\n'));
    EXPECT_EQ(zeilen(), 3);

    ob = neu();
    const OnlineBanking::Import nochmal = ob->importieren(ordner.path(), {QStringLiteral("abend.xml")});
    EXPECT_EQ(nochmal.importiert, 0);
    EXPECT_EQ(nochmal.dubletten, 3);
    EXPECT_EQ(zeilen(), 3);
}

// A collection the day statement books as one entry: one line of its sum; the
// notification of its items adds them to that line once, writes no line of its
// own and leaves the line as it was; a notification whose line is not read yet
// leaves a warning and keeps its file.
TEST_F(CamtImport, ANotificationAddsItsItemsToTheLineOfItsCollection)
{
    const CamtBuchung sammler = sammlung(false), einzeln = sammlung(true);
    schreiben(QStringLiteral("b_tag.xml"), camtDokument(53, kIban, QStringLiteral("23"), {sammler}));
    schreiben(QStringLiteral("a_einzeln.xml"), camtDokument(54, kIban, QStringLiteral("7"), {einzeln}));

    // the notification before its statement: nothing of it, a warning, the file kept
    const OnlineBanking::Import vorher = ob->importieren(ordner.path(), {QStringLiteral("a_einzeln.xml")});
    EXPECT_TRUE(vorher.fehler.isEmpty()) << s(vorher.fehler);
    EXPECT_EQ(zeilen(), 0);
    EXPECT_EQ(vorher.behalten, QStringList{QStringLiteral("a_einzeln.xml")});
    ASSERT_EQ(vorher.warnungen.size(), 1);
    EXPECT_EQ(s(vorher.warnungen[0]),
              "Die 2 Einzelposten der Buchung vom 05.06.2024 über 1.000,00 (Haben, Konto IBAN DE95 8705 2000 0123 4567 89) in "
              "der Datei a_einzeln.xml wurden keiner Kontoauszugszeile zugeordnet: der Kontoauszug mit dieser Buchung ist noch "
              "nicht eingelesen, oder sie ist nicht eindeutig. Lesen Sie die Datei erneut ein, wenn der Kontoauszug dieses "
              "Tages eingelesen ist; bis dahin wird sie nicht gelöscht.");

    ob = neu();
    const OnlineBanking::Import danach =
        ob->importieren(ordner.path(), {QStringLiteral("b_tag.xml"), QStringLiteral("a_einzeln.xml")});
    EXPECT_TRUE(danach.fehler.isEmpty()) << s(danach.fehler);
    EXPECT_TRUE(danach.behalten.isEmpty());
    EXPECT_EQ(danach.importiert, 1);
    ASSERT_EQ(zeilen(), 1);
    const int nr = spalte(QStringLiteral("NR"), QStringLiteral("1 = 1")).toInt();
    EXPECT_EQ(spalte(QStringLiteral("GVC"), QStringLiteral("1 = 1")).toInt(), 192);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("BETRAG"), QStringLiteral("1 = 1")).toDouble(), 1000.0);
    EXPECT_EQ(s(spalte(QStringLiteral("VZWECK1"), QStringLiteral("1 = 1")).toString()), "KREF+PII-7");
    EXPECT_TRUE(spalte(QStringLiteral("KUNDEKONTO"), QStringLiteral("1 = 1")).isNull());
    EXPECT_EQ(s(danach.meldung), "Es wurden insgesamt 1 Umsätze gelesen. Davon wurden 1 Umsätze importiert und 0 bereits "
                                 "importierte Umsätze übersprungen. 2 Einzelposten aus Buchungsmitteilungen wurden 1 "
                                 "Kontoauszugszeilen zugeordnet.");
    EXPECT_EQ(posten(QStringLiteral("NR = %1").arg(nr)), 2);
    EXPECT_EQ(s(value(QStringLiteral("select list(ENDTOENDID || '/' || MANDAT || '/' || NAME || '/' || BETRAG, '|') from "
                                      "(select * from BAUSZUG940POSTEN order by POS)"))
                    .toString()),
              "E2E-1/M-1/Maier Eva/480.00|E2E-2/M-2/Lang Udo/520.00");
    EXPECT_EQ(s(value(QStringLiteral("select ZWECK from BAUSZUG940POSTEN where POS = 1")).toString()),
              "EREF+E2E-1 MREF+M-1 CRED+DE98ZZZ09999999999 SVWZ+Miete Juni");

    // once only, also when the statement comes again
    ob = neu();
    const OnlineBanking::Import wieder =
        ob->importieren(ordner.path(), {QStringLiteral("b_tag.xml"), QStringLiteral("a_einzeln.xml")});
    EXPECT_EQ(wieder.importiert, 0);
    EXPECT_EQ(zeilen(), 1);
    EXPECT_EQ(posten(), 2);
    // the line's items go with it
    db().execute(QStringLiteral("delete from BAUSZUG940"));
    EXPECT_EQ(posten(), 0);
}

// What cannot be read is refused with a German message that names the file (and
// the entry), and nothing of the file is written; the files after it go on.
TEST_F(CamtImport, BadFilesAreNamedAndLeaveNothing)
{
    const QByteArray gut = inhalt(testdataDir() + QStringLiteral("/camt/camt053/viafintech_camt053.v2.de-vrbank.xml"));
    db().execute(QStringLiteral("update BANKEN set IBAN = 'DE14740618130000033626' where NR = 12"));
    db().commitRetaining();
    ob = neu();
    QByteArray leer = gut, stellen = gut, fremd = gut;
    leer.replace("<Amt Ccy=\"EUR\">3.00</Amt>", "<Amt Ccy=\"EUR\"></Amt>");
    stellen.replace("<Amt Ccy=\"EUR\">3.00</Amt>", "<Amt Ccy=\"EUR\">3.005</Amt>");
    fremd.replace("camt.053.001.02", "camt.053.001.13");
    struct Fall {
        const char* datei;
        std::function<void(const QString&)> machen;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"abgeschnitten.xml", [&](const QString& n) { schreiben(n, gut.left(gut.size() / 2)); },
         "Die Datei abgeschnitten.xml kann nicht gelesen werden: ihr XML ist in Zeile 179 unvollständig oder beschädigt. "
         "Aus dieser Datei wurden keine Umsätze eingelesen."},
        {"kein.xml", [&](const QString& n) { schreiben(n, "<html><body>Kontoauszug</body></html>"); },
         "Die Datei kein.xml ist keine camt-Nachricht, die gelesen werden kann (Namensraum \"keiner\"). Gelesen werden "
         "camt.052, camt.053 und camt.054 in den Fassungen 02, 04 und 08. Aus dieser Datei wurden keine Umsätze eingelesen."},
        {"seite.xml", [&](const QString& n) { schreiben(n, "<html>\n<body><p>Kontoauszug<br></body>\n</html>\n"); },
         "Die Datei seite.xml kann nicht gelesen werden: ihr XML ist in Zeile 4 unvollständig oder beschädigt."},
        {"fremd.xml", [&](const QString& n) { schreiben(n, fremd); },
         "Die Datei fremd.xml ist keine camt-Nachricht, die gelesen werden kann (Namensraum "
         "\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.13\")."},
        {"leer.xml", [&](const QString& n) { schreiben(n, leer); },
         "Der Betrag der Buchung 2 des Kontoauszugs 130000005 in Zeile 159 der Datei leer.xml fehlt."},
        {"stellen.xml", [&](const QString& n) { schreiben(n, stellen); },
         "Der Betrag der Buchung 2 des Kontoauszugs 130000005 in Zeile 159 der Datei stellen.xml hat mehr als zwei "
         "Nachkommastellen: \"3.005\"."},
        {"anhang.zip",
         [&](const QString& n) { archiv(n, {{QStringLiteral("tag.xml"), gut, S_IFREG}, {QStringLiteral("info.pdf"), "%PDF-1.4", S_IFREG}}); },
         "Die Datei anhang.zip (Eintrag \"info.pdf\") ist keine XML-Datei und damit keine camt-Nachricht."},
        {"oben.zip", [&](const QString& n) { archiv(n, {{QStringLiteral("../tag.xml"), gut, S_IFREG}}); },
         "Der Eintrag \"../tag.xml\" hat einen unzulässigen Namen."},
        {"link.zip",
         [&](const QString& n) {
             archiv(n, {{QStringLiteral("tag.xml"), gut, S_IFREG}, {QStringLiteral("passwd.xml"), "/etc/passwd", S_IFLNK}});
         },
         "Der Eintrag \"passwd.xml\" ist eine Verknüpfung (symbolischer Link)."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        const QString name = QLatin1String(f.datei);
        f.machen(name);
        ob = neu();
        const OnlineBanking::Import e = ob->importieren(ordner.path(), {name});
        EXPECT_TRUE(e.fehler.contains(QString::fromUtf8(f.meldung))) << s(e.fehler);
        EXPECT_TRUE(e.fehler.contains(name)) << s(e.fehler);
        EXPECT_TRUE(e.eingelesen.isEmpty());
        EXPECT_EQ(zeilen(), 0);
        EXPECT_EQ(posten(), 0);
    }
    // the good file beside them is read
    schreiben(QStringLiteral("gut.xml"), gut);
    ob = neu();
    const OnlineBanking::Import e = ob->importieren(ordner.path(), {QStringLiteral("stellen.xml"), QStringLiteral("gut.xml")});
    EXPECT_EQ(e.eingelesen, QStringList{QStringLiteral("gut.xml")});
    EXPECT_EQ(zeilen(), 4);
}

// The folder offers statements by their content, whatever their ending: MT940,
// camt as XML and archives of camt files; the preview takes a camt statement's
// opening and closing balance as MT940's, and one archive is one unit of work
// whose notification follows its statement whatever their names.
TEST_F(CamtImport, TheFolderOffersCamtFilesAndArchivesAndThePreviewTakesTheirBalances)
{
    const CamtBuchung sammler = sammlung(false), einzeln = sammlung(true);
    const QByteArray tag = camtDokument(53, kIban, QStringLiteral("23"), {sammler, miete(480.0, QStringLiteral("R2"),
                                                                                      QStringLiteral("Maier"), QStringLiteral("Miete"))},
                                        CamtSaldo{1000.0, kTag.addDays(-1)}, CamtSaldo{2480.0, kTag});
    archiv(QStringLiteral("bank.zip"), {{QStringLiteral("1_einzeln.xml"), camtDokument(54, kIban, QStringLiteral("7"), {einzeln}), S_IFREG},
                                        {QStringLiteral("2_tag.xml"), tag, S_IFREG}});
    schreiben(QStringLiteral("tag.sta"), tag);
    schreiben(QStringLiteral("fremd.xml"), "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.008.001.08\"/>");
    schreiben(QStringLiteral("leer.zip"), "PK\x05\x06" + QByteArray(18, '\0'));
    kopie(QStringLiteral("jejik_sparkasse.txt"), QStringLiteral("mt940.zip"));

    const OnlineBanking::Dateiliste zips = OnlineBanking::dateienSuchen(ordner.path(), QStringLiteral(".zip"));
    EXPECT_EQ(zips.dateien, (QStringList{QStringLiteral("bank.zip"), QStringLiteral("mt940.zip")}));
    EXPECT_EQ(zips.keinAuszug, QStringList{QStringLiteral("leer.zip")});
    EXPECT_EQ(OnlineBanking::dateienSuchen(ordner.path(), QStringLiteral(".xml")).keinAuszug, QStringList{QStringLiteral("fremd.xml")});
    EXPECT_EQ(OnlineBanking::dateienSuchen(ordner.path(), QStringLiteral(".sta")).dateien, QStringList{QStringLiteral("tag.sta")});

    EXPECT_EQ(ob->DateienVorschau(ordner.path(), {QStringLiteral("bank.zip")}), QString());
    EXPECT_EQ(s(value(QStringLiteral("select ONLNEU || ' ' || ONLVON || ' ' || ONLUMSVON || ' ' || ONLBIS || ' ' || ONLUMSBIS "
                                      "from BANKEN where NR = 11"))
                    .toString()),
              "J 2024-06-04 1000.00 2024-06-05 2480.00");

    const OnlineBanking::Import e = ob->importieren(ordner.path(), {QStringLiteral("bank.zip")});
    EXPECT_TRUE(e.fehler.isEmpty()) << s(e.fehler);
    EXPECT_TRUE(e.warnungen.isEmpty()) << s(e.warnungen.join(u'\n'));
    EXPECT_EQ(e.importiert, 2);
    EXPECT_EQ(posten(), 2);
    // the statement of the archive again, as a file of its own
    ob = neu();
    EXPECT_EQ(ob->importieren(ordner.path(), {QStringLiteral("tag.sta")}).dubletten, 2);
}

}
}
