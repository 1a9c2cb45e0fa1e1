#include "heatingcosts/ASatzLeser.h"
#include "heatingcosts/DWSatzLeser.h"
#include "heatingcosts/Kontrolllisten.h"
#include "heatingcosts/tests/ImportFixture.h"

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

using Art = DWSatzLeser::Art;

class DWSatzLeserTest : public ImportFixture {
protected:
    struct Hinweise {
        QStringList texte;
        DWSatzLeser::Hinweis f()
        {
            return [this](const QString& t, int) { texte << t; };
        }
    };
    QVariant d(const QString& spalte, const QString& id, const QString& tabelle = s("SET_D"))
    {
        return wert(s("select %1 from %2 where DOMVIRA_ID = :ID").arg(spalte, tabelle), {{s("ID"), id}});
    }
};

TEST_F(DWSatzLeserTest, EveryCheckOfEachKindAndEditionReportsItsField)
{
    struct Fall {
        const char* name;
        bool neu;
        Art art;
        std::function<QString()> zeile;
        QStringList fehler;   // the protocol's texts after the line prefix
        QStringList warnungen;
    };
    const Ergebnissatz g;
    auto mit = [&](std::function<void(Ergebnissatz&)> f) {
        Ergebnissatz e = g;
        f(e);
        return e;
    };
    const Fall faelle[] = {
        {"2.1 D of 127 characters", false, Art::D, [&] { return g.d21(127); }, {s("Falsche Satzlänge: 127")}, {}},
        {"2.1 D of 130 characters passes", false, Art::D, [&] { return g.d21(130); }, {}, {}},
        {"3.02 D of 1023 characters", true, Art::D, [&] { return g.d302(1023); }, {s("Falsche Satzlänge: 1023")}, {}},
        {"3.02 D of 1024 characters passes", true, Art::D, [&] { return g.d302(); }, {}, {}},
        {"edition mark D02.01", true, Art::D, [&] { return mit([](Ergebnissatz& e) { e.version = s("02.01"); }).d302(); },
         {s("Falsche DTA-Version: 02.01 (Schnittstellen-Version in Domvira = 03.02)")}, {}},
        {"W record in a D file", false, Art::D, [&] { return mit([](Ergebnissatz& e) { e.art = s("W"); }).d21(); },
         {s("Falsche Satzart: W")}, {}},
        {"blank customer number", false, Art::D, [&] { return mit([](Ergebnissatz& e) { e.kunde = s("       "); }).d21(); },
         {s("Keine gültige Kundennummer:        ")}, {}},
        {"letters in the Ordnungsbegriff", true, Art::D, [&] { return mit([](Ergebnissatz& e) { e.ob = s("12345ABC90005"); }).d302(); },
         {s("Kein gültiger Ordnungsbegriff: 12345ABC90005")}, {}},
        {"user number the export never sent", false, Art::D,
         [&] { return mit([](Ergebnissatz& e) { e.nutzer = s("001009.00"); }).d21(); },
         {s("Keine gültige Nutzernummer: 001009.00           .")}, {}},
        {"a date that is no date", false, Art::D, [&] { return mit([](Ergebnissatz& e) { e.datum = s("311311"); }).d21(); },
         {s("Keine gültige Nutzernummer: 31.13.11.")}, {}},
        {"another end than the occupant's", false, Art::D, [&] { return mit([](Ergebnissatz& e) { e.datum = s("311211"); }).d21(); },
         {}, {s("Kein korrektes Wohnzeitraumende: 31.12.11 für den Nutzer: 001005.00")}},
        {"gross costs with a blank", true, Art::D, [&] { return mit([](Ergebnissatz& e) { e.brutto = s("00000 2345"); }).d302(); },
         {s("Keine gültigen Gesamtkosten: 00000 2345")}, {}},
        {"VAT of letters", false, Art::D, [&] { return mit([](Ergebnissatz& e) { e.mwst = s("00000ABCD"); }).d21(); },
         {s("Keine gültige MwSt: 00000ABCD")}, {}},
        {"2.1 currency X", false, Art::D, [&] { return mit([](Ergebnissatz& e) { e.waehrung = s("X"); }).d21(); },
         {s("Keine gültige Währung: X")}, {}},
        {"2.1 currency D passes", false, Art::D, [&] { return mit([](Ergebnissatz& e) { e.waehrung = s("D"); }).d21(); }, {}, {}},
        {"3.02 currency DEM", true, Art::D, [&] { return mit([](Ergebnissatz& e) { e.waehrung302 = s("DEM"); }).d302(); },
         {s("Keine gültige Währung: DEM")}, {}},
        {"W passes", false, Art::W, [&] { return mit([](Ergebnissatz& e) { e.art = s("W"); }).w21(); }, {}, {}},
        {"W consumption blank", false, Art::W,
         [&] { return mit([](Ergebnissatz& e) { e.art = s("W"); e.verbrauch = s("         "); }).w21(); },
         {s("Kein gültiger Verbrauch:          ")}, {}},
        {"W of 127 characters, several faults", false, Art::W,
         [&] { return mit([](Ergebnissatz& e) { e.art = s("W"); e.waehrung = s("?"); e.mwst = s("12,50  "); }).w21(127); },
         {s("Falsche Satzlänge: 127"), s("Keine gültige MwSt: 12,50  "), s("Keine gültige Währung: ?")}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Vars->DveximNeuStd = f.neu;
        DWSatzLeser l(db(), f.art);
        EXPECT_EQ(l.pruefen({f.zeile()}), f.fehler.isEmpty());
        QStringList fehler, warnungen;
        for (const QString& t : f.fehler)
            fehler << s("Satznr.:  01    -    Fehlerbeschreibung:      ") + t;
        for (const QString& t : f.warnungen)
            warnungen << s("Satznr.:  01    -    Warnung:      ") + t;
        EXPECT_EQ(l.protokoll().fehler().join(u'|').toStdString(), fehler.join(u'|').toStdString());
        EXPECT_EQ(l.protokoll().warnungen().join(u'|').toStdString(), warnungen.join(u'|').toStdString());
    }
}

TEST_F(DWSatzLeserTest, AFileNameMustCarryThePartOfItsKindAndEdition)
{
    struct Fall {
        bool neu;
        Art art;
        const char* pfad;
        const char* meldung; // empty: accepted
    };
    const Fall faelle[] = {
        {false, Art::D, "/tmp/x/DTTECD", ""},
        {false, Art::D, "/tmp/x/dttecd.alt", ""},
        {false, Art::D, "/tmp/DTTECD/ergebnis.txt",
         "ergebnis.txt ist keine gültige DTTECD Datei. Wählen Sie eine Datei vom Typ DTTECD aus."},
        {true, Art::D, "/tmp/x/DTD302_201201311200.DAT", ""},
        {true, Art::D, "/tmp/x/DTTECD", "DTTECD ist keine gültige DTD302 Datei. Wählen Sie eine Datei vom Typ DTD302 aus."},
        {false, Art::W, "/tmp/x/DTTECW", ""},
        {true, Art::W, "/tmp/x/DTD302_1.DAT", "DTD302_1.DAT ist keine gültige DTTECW Datei. Wählen Sie eine Datei vom Typ DTTECW aus."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.pfad);
        Vars->DveximNeuStd = f.neu;
        QString meldung;
        EXPECT_EQ(DWSatzLeser::dateinameErlaubt(f.art, s(f.pfad), &meldung), QString::fromUtf8(f.meldung).isEmpty());
        EXPECT_EQ(meldung, s(f.meldung));
    }
}

TEST_F(DWSatzLeserTest, EmptyLinesAreDroppedAndOneErrorOutweighsFiveWarnings)
{
    Ergebnissatz e;
    e.datum = s("311211"); // differs from the end of Müller's period: a warning each
    QByteArray datei = "\r\n";
    for (int i = 0; i < 5; ++i)
        datei += e.d21().toLatin1() + "\r\n\r\n";
    e.brutto = s("0000X0000");
    datei += e.d21().toLatin1() + "\r\n";
    const QStringList zeilen = ASatzLeser::zeilen(datei);
    ASSERT_EQ(zeilen.size(), 6);
    DWSatzLeser l(db(), Art::D);
    EXPECT_FALSE(l.pruefen(zeilen));
    EXPECT_EQ(l.protokoll().warnungAnzahl(), 6);
    const Fehlerprotokoll::Texte t = l.protokoll().protokoll(u'D');
    EXPECT_EQ(t.titel, s("Fehlerprotokoll D-Satz : "));
    EXPECT_EQ(t.zeilen, QStringList{s("Satznr.:  06    -    Fehlerbeschreibung:      Keine gültigen Gesamtkosten: 0000X0000")});

    // Warnings alone: the warning protocol, and the file may be stored.
    e.brutto = s("000010000");
    DWSatzLeser w(db(), Art::D);
    EXPECT_TRUE(w.pruefen({e.d21(), e.d21()}));
    EXPECT_EQ(w.protokoll().protokoll(u'D').titel, s("Warnmeldung D-Satz : "));
    EXPECT_EQ(w.protokoll().protokoll(u'D').zeilen.size(), 2);
}

TEST_F(DWSatzLeserTest, ValuesAreReadByTheirImpliedDecimalsAndCurrencyLetters)
{
    struct Fall {
        const char* name;
        bool neu;
        Art art;
        Ergebnissatz satz;
        double gesamt, mwst;
        QVariant verbrauch;
        QString waehrung;
    };
    Ergebnissatz d21;
    d21.datum = s("300611");
    Ergebnissatz dm = d21;
    dm.waehrung = s("D");
    dm.brutto = s("000025050");
    Ergebnissatz d302;
    d302.datum = s("300611");
    d302.brutto = s("0000012345");
    d302.netto = s("0000010374");
    Ergebnissatz w = d21;
    w.art = s("W");
    w.brutto = s("00000012345");
    w.mwst = s("0001971");
    Ergebnissatz wdm = w;
    wdm.waehrung = s("D");
    const Fall faelle[] = {
        {"2.1 D in euro", false, Art::D, d21, 100.00, 15.97, {}, s("EUR")},
        {"2.1 D in marks", false, Art::D, dm, 250.50, 15.97, {}, s("DM")},
        {"3.02 D: VAT is gross minus net", true, Art::D, d302, 123.45, 19.71, {}, s("EUR")},
        {"W in euro with its consumption", false, Art::W, w, 123.45, 19.71, 12.5, s("EUR")},
        {"W in marks", false, Art::W, wdm, 123.45, 19.71, 12.5, s("DM")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Vars->DveximNeuStd = f.neu;
        const QString zeile = f.art == Art::W ? f.satz.w21() : f.neu ? f.satz.d302() : f.satz.d21();
        DWSatzLeser l(db(), f.art);
        ASSERT_TRUE(l.pruefen({zeile}));
        Hinweise h;
        EXPECT_EQ(l.speichern({zeile}, h.f()), 1);
        EXPECT_TRUE(h.texte.isEmpty()) << h.texte.join(u'\n').toStdString();
        const QString t = f.art == Art::D ? s("SET_D") : s("SET_W");
        EXPECT_NEAR(d(s("GESAMTKOSTEN"), s("1501"), t).toDouble(), f.gesamt, 1e-5);
        EXPECT_NEAR(d(s("GESAMTKOSTENSALDO"), s("1501"), t).toDouble(), f.gesamt, 1e-5);
        EXPECT_NEAR(d(s("MWST"), s("1501"), t).toDouble(), f.mwst, 1e-5); // a FLOAT column
        EXPECT_EQ(d(s("VERBRAUCH"), s("1501"), t), f.verbrauch);
        EXPECT_EQ(d(s("WAEHRUNG"), s("1501"), t).toString(), f.waehrung);
        EXPECT_EQ(d(s("ABRFIRMA_ID || '|' || ORDNUNGSBEGRIFF || '|' || KUNDENNR || '|' || ONR || '|' || ENR || '|' || EBEZ || "
                      "'|' || NAME || '|' || VNAME || '|' || ABRVON || '|' || LE_TAG_WOHN || '|' || OBEZ"),
                    s("1501"), t)
                      .toString(),
                  s("001005.00|1234567890005|4711|1|5|EG links|Müller|Hans|2011-01-01|2011-06-30|Lindenhof"));
    }
}

TEST_F(DWSatzLeserTest, SkippedRecordsAreNamedAndTheRestIsStored)
{
    // The house of a user number that the export sent no longer exists.
    db().execute(s("insert into HK_WOHN (ONR, ENR, WOHNVON, WOHNBIS, DOMVIRA_ID, ABRFIRMA_ID) "
                   "values (3, 1, '2011-01-01', '2011-12-31', '3101', '003001.00')"));
    Ergebnissatz a;
    a.datum = s("300611");
    Ergebnissatz b = a;
    b.brutto = s("000012345"); // a second record of Müller's period
    Ergebnissatz weg = a;
    weg.nutzer = s("003001.00");
    weg.datum = s("311211");
    Ergebnissatz c = a;
    c.nutzer = s("001007.00");
    c.datum = s("311211");
    const QStringList zeilen{a.d21(), b.d21(), weg.d21(), c.d21()};
    DWSatzLeser l(db(), Art::D);
    ASSERT_TRUE(l.pruefen(zeilen)) << l.protokoll().fehler().join(u'\n').toStdString();
    Hinweise h;
    EXPECT_EQ(l.speichern(zeilen, h.f()), 2);
    ASSERT_EQ(h.texte.size(), 2);
    EXPECT_EQ(h.texte[0], s("Hinweis: Daten für:\r\rHaus: 001, Wohnung: 005 Müller Hans\r\rAbrechnung von: 01.01.2011 bis 30.06.2011"
                            "\r\rAbrechnungsbetrag: 123,45 EUR\r\rkonnten nicht übernommen werden da keine Zuordnung möglich. "
                            "Bitte alle Bewohner/Eigentümer suchen und Festbetrag manuell eingeben bzw. überprüfen."));
    EXPECT_EQ(h.texte[1], s("Für das Objekt : 003 Einheit: 001 konnten in DOMVIRA keine Daten gefunden werden.\r"
                            "Die entsprechenden Daten werden nicht übernommen."));
    EXPECT_DOUBLE_EQ(d(s("GESAMTKOSTEN"), s("1501")).toDouble(), 100.0); // the first is kept
    EXPECT_EQ(wert(s("select count(*) from SET_D")).toInt(), 2);

    // A new preview empties the table first.
    DWSatzLeser neu(db(), Art::D);
    EXPECT_EQ(neu.speichern({c.d21()}, h.f()), 1);
    EXPECT_EQ(wert(s("select count(*) from SET_D")).toInt(), 1);
}

TEST_F(DWSatzLeserTest, TheRecordsOfAnOccupantMergeByTheirCostCodes)
{
    Vars->DveximNeuStd = true;
    auto satz = [](const char* nutzer, const char* code, const char* brutto, const char* netto) {
        Ergebnissatz e;
        e.nutzer = s(nutzer);
        e.datum = s(nutzer)[8] == u'0' ? s("300611") : s("311211");
        e.code = s(code);
        e.brutto = s(brutto);
        e.netto = s(netto);
        return e.d302();
    };
    struct Erwartet {
        const char* id;
        double saldo, gesamt, mwst;
    };
    struct Fall {
        const char* name;
        QStringList zeilen;
        QList<Erwartet> erwartet;
    };
    const QString a228a = satz("001005.00", "228", "0000010000", "0000008403");
    const QString a228b = satz("001005.00", "228", "0000005000", "0000004202");
    const QString a230 = satz("001005.00", "230", "0000016000", "0000013445");
    const QString b228 = satz("001005.01", "228", "0000020000", "0000016807");
    const QString b230 = satz("001005.01", "230", "0000021000", "0000017647");
    const Fall faelle[] = {
        {"details, then the total", {a228a, a228b, a230}, {{"1501", 150.00, 160.00, 25.55}}},
        {"the total first: details ignored", {a230, a228a}, {{"1501", 160.00, 160.00, 25.55}}},
        {"two occupants interleaved", {a228a, b228, a228b, a230, b230},
         {{"1501", 150.00, 160.00, 25.55}, {"1502", 200.00, 210.00, 33.53}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        DWSatzLeser l(db(), Art::D);
        ASSERT_TRUE(l.pruefen(f.zeilen)) << l.protokoll().fehler().join(u'\n').toStdString();
        Hinweise h;
        EXPECT_EQ(l.speichern(f.zeilen, h.f()), f.erwartet.size());
        EXPECT_TRUE(h.texte.isEmpty());
        for (const Erwartet& e : f.erwartet) {
            SCOPED_TRACE(e.id);
            EXPECT_NEAR(d(s("GESAMTKOSTENSALDO"), s(e.id)).toDouble(), e.saldo, 1e-5);
            EXPECT_NEAR(d(s("GESAMTKOSTEN"), s(e.id)).toDouble(), e.gesamt, 1e-5);
            EXPECT_NEAR(d(s("MWST"), s(e.id)).toDouble(), e.mwst, 1e-5);
        }
    }
}

TEST_F(DWSatzLeserTest, ThePreviewListsEachHouseWithItsSumsAndVatPercentage)
{
    Ergebnissatz a;
    a.datum = s("300611");
    Ergebnissatz b = a;
    b.nutzer = s("001005.01");
    b.datum = s("311211");
    b.brutto = s("000025050");
    b.mwst = s("000004000");
    Ergebnissatz c = b;
    c.nutzer = s("001007.00");
    c.brutto = s("000000000");
    c.mwst = s("000000000");
    DWSatzLeser l(db(), Art::D);
    Hinweise h;
    ASSERT_EQ(l.speichern({c.d21(), a.d21(), b.d21()}, h.f()), 3);
    const DWSatzLeser::Summen summen = DWSatzLeser::summen(db(), Art::D);
    EXPECT_EQ(summen.kostenText(), s("350,50 / 55,97"));
    EXPECT_EQ(summen.prozentText(), s("19,00 %"));
    auto rows = std::make_shared<report::ReportRows>(DWSatzLeser::vorschau(db(), Art::D));
    ASSERT_EQ(rows->rowCount(), 3);
    EXPECT_EQ(rows->value(0, s("BEWOHNER")).toString(), s("Müller Hans"));
    const QByteArray layout = Kontrolllisten::layout(DWSatzLeser::kTypD);
    ASSERT_FALSE(layout.isEmpty());
    const report::ReportDocument doc = report::prepareReport(layout, DWSatzLeser::binder(rows, summen), {}, {});
    QDir().mkpath(outputDir());
    const QString pdf = outputDir() + s("/TQRListForm_imp.pdf");
    ASSERT_TRUE(doc.writePdf(pdf));
    QImage seite(827, 1169, QImage::Format_RGB32);
    seite.fill(Qt::white);
    {
        QPainter maler(&seite);
        doc.paintPage(maler, 0);
    }
    EXPECT_TRUE(seite.save(outputDir() + s("/TQRListForm_imp.png")));
    QProcess p;
    p.start(s("pdftotext"), {s("-layout"), pdf, s("-")});
    p.waitForFinished();
    const QString t = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    for (const char* text : {"HK-Abrechnungsdaten vom :", "( importierter D-Satz DTTECD )", "Abrechnung für Kundennr.: 4711",
                             "1 -> Lindenhof, Lindenstraße 1, 80331 München", "005 EG links Müller Hans 100,00 EUR 30.06.2011 15,97 EUR",
                             "005 EG links Schmidt Eva 250,50 EUR 31.12.2011 40,00 EUR", "007 OG rechts Weber Karl 0,00 EUR 31.12.2011 0,00 EUR",
                             "Summe Kosten (Brutto) / Summe MwSt: 350,50 / 55,97",
                             "%-Satz der enthaltenen MwSt in Kosten (Brutto): 19,00 %", "Seite 1"})
        EXPECT_TRUE(t.contains(s(text))) << text << "\n" << t.toStdString();
    EXPECT_LT(t.indexOf(s("Müller")), t.indexOf(s("Schmidt"))); // user-number order, not file order
    EXPECT_LT(t.indexOf(s("Schmidt")), t.indexOf(s("Weber")));
}

}
}
