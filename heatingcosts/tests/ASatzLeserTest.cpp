#include "heatingcosts/ASatzLeser.h"
#include "heatingcosts/Kontrolllisten.h"

#include "core/TVars.h"
#include "core/testing/TestSupport.h"
#include "heatingcosts/tests/AustauschFixture.h"

#include "core/report/ReportDocument.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <gtest/gtest.h>

namespace domv::test {
namespace {

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

// An A record built field by field from the record table of each edition.
QString aSatz(bool neu, const QString& kunde, const QString& ob, const QString& nutzer, const QString& art = s("0"),
              int laenge = 128)
{
    QString z(laenge, u' ');
    z[0] = u'A';
    const auto setze = [&z](int von, const QString& f) { z.replace(von - 1, f.size(), f); };
    if (neu) {
        setze(2, s("03.02"));
        setze(7, kunde.rightJustified(10, u'0'));
        setze(19, ob);
        setze(32, nutzer.leftJustified(20));
    } else {
        setze(2, kunde.rightJustified(7, u'0'));
        setze(9, ob);
        setze(22, nutzer.leftJustified(20));
        setze(42, art);
    }
    return z;
}

// House 1 with units 5 and 7, house 2 with unit 1.
class ASatzLeserTest : public AustauschMitMietshausTest {
protected:
    void SetUp() override
    {
        AustauschMitMietshausTest::SetUp();
        if (HasFatalFailure())
            return;
        haus(2, 0, s("Birkenhof"));
        for (auto [o, e] : {std::pair{1, 5}, {1, 7}, {2, 1}})
            db().execute(s("insert into WOHNUNG (ONR, ENR, EBEZ) values (:O, :E, :B)"),
                         {{s("O"), o}, {s("E"), e}, {s("B"), QStringLiteral("Whg %1").arg(e)}});
        db().commitRetaining();
    }
    int setA(const QString& where)
    {
        return db().scalar(s("select count(*) from SET_A where ") + where).toInt();
    }
};

TEST_F(ASatzLeserTest, EveryCheckOfBothEditionsInItsOrder)
{
    struct Fall {
        bool neu;
        QString zeile;
        QStringList fehler; // the check texts, in order
    };
    const QString ob = s("1234567890005");
    const QList<Fall> faelle = {
        {true, aSatz(true, s("1234"), ob, s("001005")), {}},
        {false, aSatz(false, s("1234"), ob, s("001005"), s("0")), {}},
        {false, aSatz(false, s("1234"), ob, s("001005"), s("1")), {}},
        {false, aSatz(false, s("1234"), ob, s("001005"), s("2")), {s("Falsche Abrechnungsart: 2")}},
        {true, aSatz(true, s("1234"), ob, s("001005"), {}, 127), {s("Falsche Satzlänge: 127")}},
        {false, s("B") + aSatz(false, s("1234"), ob, s("001005")).mid(1), {s("Falsche Satzart: B")}},
        {true, aSatz(true, s("1234"), ob, s("001005")).replace(1, 5, s("03.00")),
         {s("Ungültige DTA-Version: 03.00; Schnittstellen-Version in Domvira: 03.02")}},
        {false, aSatz(false, s("12a4"), ob, s("001005")), {s("Keine gültige Kundennummer: 00012a4")}},
        {false, aSatz(false, s("1234"), s("12345678900X5"), s("001005")), {s("Kein gültiger Ordnungsbegriff: 12345678900X5")}},
        {false, aSatz(false, s("1234"), ob, s("001006")), {s("Keine gültige Nutzernummer: 001006              .")}},
        {false, aSatz(false, s("1234"), ob, s("009001")), {s("Keine gültige Nutzernummer: 009001              .")}},
        // Three faults of one record, each its own line, in the order of the checks.
        {false, aSatz(false, s("x"), s("y"), s("001005"), s("5")),
         {s("Keine gültige Kundennummer: 000000x"), s("Kein gültiger Ordnungsbegriff: y            "),
          s("Falsche Abrechnungsart: 5")}},
    };
    for (const Fall& f : faelle) {
        Vars->DveximNeuStd = f.neu;
        ASatzLeser l(db());
        EXPECT_EQ(l.pruefen({f.zeile}), f.fehler.isEmpty()) << f.zeile.toStdString();
        QStringList erwartet;
        for (const QString& t : f.fehler)
            erwartet << s("Satznr.:  01    -    Fehlerbeschreibung:      ") + t;
        EXPECT_EQ(l.protokoll().fehler(), erwartet) << f.zeile.toStdString();
        EXPECT_EQ(l.gueltig(), QList<bool>{f.fehler.isEmpty()});
    }
}

TEST_F(ASatzLeserTest, OneUnknownUnitAsksForTheValidRecordAndReadsOnlyIt)
{
    Vars->DveximNeuStd = false;
    const QStringList zeilen = {aSatz(false, s("1234"), s("1234567890005"), s("001005"), s("1")),
                                aSatz(false, s("1234"), s("1234567890009"), s("001009"))};
    ASatzLeser l(db());
    EXPECT_FALSE(l.pruefen(zeilen));
    EXPECT_EQ(l.protokoll().fehler(),
              QStringList{s("Satznr.:  02    -    Fehlerbeschreibung:      Keine gültige Nutzernummer: 001009              .")});
    ASSERT_EQ(l.gueltigeAnzahl(), 1);
    EXPECT_EQ(ASatzLeser::frageGueltige(l.gueltigeAnzahl()),
              s("Sollen die gültigen A-Sätze (Anzahl: 1) trotzdem eingelesen werden?"));
    EXPECT_EQ(l.einlesen(zeilen, {}), 1);
    EXPECT_EQ(l.kundenNr(), s("1234"));
    EXPECT_EQ(db().scalar(s("select count(*) from TMP_A")).toInt(), 1);
    EXPECT_EQ(db().scalar(s("select EBEZ from TMP_A where ORDNUNGSBEGRIFF = '1234567890005'")).toString(), s("Whg 5"));

    ASSERT_TRUE(l.uebernehmen(1, [](const QString&) { return ASatzLeser::Antwort::Nein; }));
    EXPECT_EQ(setA(s("ORDNUNGSBEGRIFF = '1234567890005' and ONR = 1 and ENR = 5 and NUTZERNR = '001005' and "
                     "ABRECHNUNGSART = 0 and KUNDENNR = 1234")),
              1);
    EXPECT_EQ(db().scalar(s("select count(*) from UMLAGE where ONR = 1")).toInt(), 1);
}

TEST_F(ASatzLeserTest, EveryRecordFaultyLeavesNothingValid)
{
    Vars->DveximNeuStd = true;
    ASatzLeser l(db());
    EXPECT_FALSE(l.pruefen({s("A03.02"), aSatz(true, s("1"), s("1"), s("003001"))}));
    EXPECT_EQ(l.gueltigeAnzahl(), 0);
    const Fehlerprotokoll::Texte t = l.protokoll().protokoll(u'A');
    EXPECT_EQ(t.titel, s("Fehlerprotokoll A-Satz : "));
    EXPECT_TRUE(t.zeilen.first().startsWith(s("Satznr.:  01    -    Fehlerbeschreibung:      Falsche Satzlänge: 6")));
    EXPECT_TRUE(t.zeilen.last().startsWith(s("Satznr.:  02    -    Fehlerbeschreibung:      Keine gültige Nutzernummer: ")));
}

TEST_F(ASatzLeserTest, FileNamesAndLinesOfBothEditions)
{
    Vars->DveximNeuStd = false;
    QString m;
    EXPECT_TRUE(ASatzLeser::dateinameErlaubt(s("/tmp/x/dtteca.txt")));
    EXPECT_FALSE(ASatzLeser::dateinameErlaubt(s("/tmp/x/DTA302_201201011200.DAT"), &m));
    EXPECT_EQ(m, s("DTA302_201201011200.DAT ist keine gültige DTTECA Datei. Wählen Sie eine Datei vom Typ DTTECA aus."));
    Vars->DveximNeuStd = true;
    EXPECT_TRUE(ASatzLeser::dateinameErlaubt(s("/tmp/x/DTA302_201201011200.DAT")));
    EXPECT_TRUE(ASatzLeser::dateinameErlaubt(s("/tmp/x/firma.txt")));
    EXPECT_EQ(ASatzLeser::zeilen(QByteArray("A1\r\n\r\nA2\n\nA\xe4\r\n")), (QStringList{s("A1"), s("A2"), s("Aä")}));
}

TEST_F(ASatzLeserTest, TakeOverMovesReplacesAndAsks)
{
    Vars->DveximNeuStd = true;
    // Unit 7 holds the Ordnungsbegriff that now arrives for unit 5; unit 1 of house 2
    // holds X and receives Y.
    db().execute(s("insert into SET_A (ORDNUNGSBEGRIFF, KUNDENNR, ONR, ENR, NUTZERNR) values ('1000000000007', 1, 1, 7, '001007')"));
    db().execute(s("insert into SET_A (ORDNUNGSBEGRIFF, KUNDENNR, ONR, ENR, NUTZERNR) values ('2000000000001', 1, 2, 1, '002001')"));
    db().commitRetaining();
    const QStringList zeilen = {aSatz(true, s("77"), s("1000000000007"), s("001005")),
                                aSatz(true, s("77"), s("2000000000009"), s("002001"))};
    ASatzLeser l(db());
    ASSERT_TRUE(l.pruefen(zeilen));
    ASSERT_EQ(l.einlesen(zeilen, {}), 2);
    QStringList fragen;
    ASSERT_TRUE(l.uebernehmen(2, [&](const QString& f) {
        fragen << f;
        return ASatzLeser::Antwort::Ja;
    }));
    ASSERT_EQ(fragen.size(), 1);
    EXPECT_EQ(fragen[0], s("Ordnungsbegriff : 1000000000007 für Objekt : 001 Einheit : 005\r"
                           "bereits vorhanden für Objekt : 001 Einheit : 007.\rErsetzen ?"));
    EXPECT_EQ(setA(s("ORDNUNGSBEGRIFF = '1000000000007' and ONR = 1 and ENR = 5 and NUTZERNR = '001005' and KUNDENNR = 77")), 1);
    EXPECT_EQ(setA(s("ONR = 2 and ENR = 1")), 1);
    EXPECT_EQ(setA(s("ORDNUNGSBEGRIFF = '2000000000009' and NUTZERNR = '002001'")), 1);
}

TEST_F(ASatzLeserTest, NoGoesOnAndCancelStopsWithoutTheRest)
{
    Vars->DveximNeuStd = true;
    // The three Ordnungsbegriffe are held by units 8, 9 and 10, which the file does not name.
    for (auto [ob, e] : {std::pair{"1000000000001", 8}, {"1000000000002", 9}, {"1000000000003", 10}})
        db().execute(s("insert into SET_A (ORDNUNGSBEGRIFF, KUNDENNR, ONR, ENR) values (:OB, 1, 1, :E)"),
                     {{s("OB"), s(ob)}, {s("E"), e}});
    db().commitRetaining();
    const QStringList zeilen = {aSatz(true, s("9"), s("1000000000001"), s("001005")),
                                aSatz(true, s("9"), s("1000000000002"), s("001007")),
                                aSatz(true, s("9"), s("1000000000003"), s("002001"))};
    ASatzLeser l(db());
    ASSERT_TRUE(l.pruefen(zeilen));
    ASSERT_EQ(l.einlesen(zeilen, {}), 3);
    db().commitRetaining(); // the reading commits; each take-over runs on the rows read
    int n = 0;
    EXPECT_TRUE(l.uebernehmen(3, [&](const QString&) {
        return ++n == 1 ? ASatzLeser::Antwort::Nein : ASatzLeser::Antwort::Ja;
    }));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(setA(s("ORDNUNGSBEGRIFF = '1000000000001' and ONR = 1 and ENR = 8")), 1);
    EXPECT_EQ(setA(s("ORDNUNGSBEGRIFF = '1000000000002' and ONR = 1 and ENR = 7")), 1);
    EXPECT_EQ(setA(s("ORDNUNGSBEGRIFF = '1000000000003' and ONR = 2 and ENR = 1")), 1);

    db().rollbackRetaining();
    n = 0;
    EXPECT_FALSE(l.uebernehmen(3, [&](const QString&) {
        ++n;
        return ASatzLeser::Antwort::Abbrechen;
    }));
    EXPECT_EQ(n, 1);
    db().rollbackRetaining();
    EXPECT_EQ(setA(s("ORDNUNGSBEGRIFF = '1000000000002' and ONR = 1 and ENR = 9")), 1);
    EXPECT_EQ(setA(s("ONR = 1 and ENR = 7")), 0);
}

TEST(FehlerprotokollTest, LinesLegendsAndPrecedence)
{
    Fehlerprotokoll p;
    p.AddFehler(9, s("x"));
    EXPECT_EQ(p.fehler().first(), s("Satznr.:  10    -    Fehlerbeschreibung:      x"));
    EXPECT_EQ(Fehlerprotokoll::legende(u'A').size(), 9);
    EXPECT_EQ(Fehlerprotokoll::legende(u'D').size(), 11);
    EXPECT_EQ(Fehlerprotokoll::legende(u'W').size(), 12);
    EXPECT_TRUE(Fehlerprotokoll::legende(u'A')[7].endsWith(s("enthält nur diese            ")));
    const auto f = Fehlerprotokoll::SetFehlerprotokoll(Fehlerprotokoll::Fehler, u'A');
    EXPECT_EQ(f.einleitung.size(), 6);
    EXPECT_EQ(f.legende.size(), 12);
    EXPECT_EQ(f.legende[1], s("  Fehlerlegende:"));

    Fehlerprotokoll d;
    for (int i = 0; i < 5; ++i)
        d.AddWarnung(i, s("w"));
    EXPECT_EQ(d.protokoll(u'D').titel, s("Warnmeldung D-Satz : "));
    EXPECT_EQ(d.protokoll(u'D').legende.size(), 2);
    EXPECT_TRUE(d.protokoll(u'A').titel.isEmpty()); // an A file never warns
    d.AddFehler(2, s("f"));
    EXPECT_EQ(d.protokoll(u'D').titel, s("Fehlerprotokoll D-Satz : "));
    EXPECT_EQ(d.protokoll(u'D').zeilen, QStringList{s("Satznr.:  03    -    Fehlerbeschreibung:      f")});
}

// The printed protocol of an A file with faults in records 1 and 10.
TEST_F(ASatzLeserTest, TheErrorProtocolPrintsItsLinesAndTheLegendOfA)
{
    Vars->DveximNeuStd = false;
    QStringList zeilen;
    for (int i = 0; i < 10; ++i)
        zeilen << aSatz(false, s("1234"), s("1234567890005"), s("001005"));
    zeilen[0] = aSatz(false, s("x"), s("y"), s("001005"), s("5"));
    zeilen[9] = aSatz(false, s("1234"), s("1234567890005"), s("001009"));
    ASatzLeser l(db());
    ASSERT_FALSE(l.pruefen(zeilen));
    EXPECT_EQ(l.gueltigeAnzahl(), 8);
    auto rows = std::make_shared<report::ReportRows>(Fehlerprotokoll::berichtZeilen(l.protokoll().protokoll(u'A')));
    const QByteArray layout = Kontrolllisten::layout(Fehlerprotokoll::kTyp);
    ASSERT_FALSE(layout.isEmpty());
    const report::ReportDocument doc = report::prepareReport(layout, Fehlerprotokoll::binder(rows), {}, {});
    QDir().mkpath(outputDir());
    const QString pdf = outputDir() + s("/TQRListForm_Fehler.pdf");
    ASSERT_TRUE(doc.writePdf(pdf));
    const double dpi = 100;
    QImage seite(int(doc.pageSizeMm.width() / 25.4 * dpi), int(doc.pageSizeMm.height() / 25.4 * dpi), QImage::Format_RGB32);
    seite.fill(Qt::white);
    {
        QPainter maler(&seite);
        doc.paintPage(maler, 0);
    }
    EXPECT_TRUE(seite.save(outputDir() + s("/TQRListForm_Fehler.png")));
    QProcess p;
    p.start(s("pdftotext"), {s("-layout"), pdf, s("-")});
    p.waitForFinished();
    const QString t = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    EXPECT_TRUE(t.contains(s("Fehlerprotokoll A-Satz :"))) << t.toStdString();
    EXPECT_TRUE(t.contains(s("Folgende Fehler wurden erkannt:")));
    EXPECT_EQ(t.count(s("Satznr.: 01 - Fehlerbeschreibung:")), 3);
    EXPECT_EQ(t.count(s("Satznr.: 10 - Fehlerbeschreibung: Keine gültige Nutzernummer: 001009 .")), 1);
    EXPECT_TRUE(t.contains(s("Fehlerlegende:")));
    EXPECT_TRUE(t.contains(s("kann von Domvira verarbeitet werden.")));
    EXPECT_TRUE(t.contains(s("Seite 1")));
}

}
}
