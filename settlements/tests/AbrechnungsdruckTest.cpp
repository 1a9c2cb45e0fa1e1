#include "core/TVars.h"
#include "core/report/Report.h"
#include "core/report/ReportStore.h"
#include "core/testing/TestSupport.h"
#include "settlements/Abrechnungsdruck.h"
#include "settlements/Abrechnungsdurchlauf.h"
#include "settlements/tests/Abrechnungshaus.h"

#include <QDir>
#include <QSet>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>

using namespace domv;
using namespace domv::test;

namespace {

QByteArray geliefertesLayout(const QString& typ)
{
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (s.entry.typ == typ)
            return s.text;
    ADD_FAILURE() << "no shipped layout " << typ.toStdString();
    return {};
}

// The text of each page as pdftotext reads it from the written PDF.
QStringList pdfSeiten(const report::ReportDocument& doc, const QString& name)
{
    QDir().mkpath(outputDir());
    const QString pdf = outputDir() + QStringLiteral("/") + name + QStringLiteral(".pdf");
    EXPECT_TRUE(doc.writePdf(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    QStringList seiten = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (!seiten.isEmpty() && seiten.last().trimmed().isEmpty())
        seiten.removeLast();
    return seiten;
}

// The texts of each prepared page, for checks that need no PDF.
QStringList seitenTexte(const report::ReportDocument& doc)
{
    QStringList out;
    for (const auto& page : doc.pages) {
        QStringList t;
        for (const auto& item : page.items)
            t << item.text;
        out << t.join(u'\n');
    }
    return out;
}

QString geld(double v)
{
    return QLocale(QLocale::German).toString(v, 'f', 2) + QStringLiteral(" €");
}

}

class AbrechnungsdruckTest : public AbrechnungshausTest {
protected:
    Abrechnungsdruck::Optionen optionen()
    {
        Abrechnungsdruck::Optionen o;
        o.onr = kHaus;
        o.art = 1;
        o.kostenArt = 3;
        o.istVZ = true;
        o.objektArtText = QStringLiteral("Mietshaus");
        o.bankText1 = QStringLiteral("Stadtsparkasse, IBAN DE02 7015 0000 0000 1234 56, BIC SSKMDEMMXXX Hausverwaltung Sommer");
        return o;
    }
    void rechnen()
    {
        abrechnungshausAnlegen();
        laufVorbereiten();
        ASSERT_TRUE(berechnung->AbrechnungDurchfuehren(parameter));
    }
    struct Ergebnis {
        int knr;
        QString name;
        double geserg;
    };
    std::vector<Ergebnis> ergebnisse()
    {
        std::vector<Ergebnis> out;
        Query q(db(), QStringLiteral("select KNR, NAME, GESERG from NKMASTER where ONR=1 order by KNR"));
        q.exec();
        while (q.next())
            out.push_back({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toDouble()});
        return out;
    }
    report::ReportDocument drucken(const Abrechnungsdruck& druck)
    {
        return report::prepareReport(geliefertesLayout(QStringLiteral("TBewAbrPr")), druck.binder(), {}, {});
    }
};

// Every tenant's letter begins on a page of its own and shows his name and result
// as the run stored them; the cost detail is read once per person.
TEST_F(AbrechnungsdruckTest, EachTenantGetsHisOwnPagesWithTheStoredResult)
{
    rechnen();
    const auto erg = ergebnisse();
    ASSERT_GE(erg.size(), 3u);
    const Abrechnungsdruck druck(db(), optionen());
    const report::ReportDocument doc = drucken(druck);
    ASSERT_EQ(doc.pageCount(), int(erg.size())) << "one page per tenant of the fixture house";
    const QStringList seiten = pdfSeiten(doc, QStringLiteral("nk_abrechnung_bewohner"));
    ASSERT_EQ(seiten.size(), int(erg.size()));
    for (size_t i = 0; i < erg.size(); ++i) {
        SCOPED_TRACE(erg[i].name.toStdString());
        EXPECT_TRUE(seiten[int(i)].contains(erg[i].name));
        EXPECT_TRUE(seiten[int(i)].contains(geld(std::fabs(erg[i].geserg)))) << seiten[int(i)].toStdString();
        EXPECT_FALSE(seiten[int(i)].contains(QStringLiteral("- Seite")));
        // Each person's cost lines are his own: the amounts of his detail rows are on his page.
        Query q(db(), QStringLiteral("select KANTEIL from NKDETAIL where ONR=1 and KNR=:K and KANTEIL is not null"));
        q.bind(QStringLiteral("K"), erg[i].knr);
        q.exec();
        while (q.next())
            EXPECT_TRUE(seiten[int(i)].contains(geld(q.value(0).toDouble())));
    }
    EXPECT_EQ(druck.detailLadungen(), int(erg.size()));
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Hausverwaltung Sommer")));
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("IBAN DE02 7015")));
    // the days of the person's period with their word
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Ihr Nutzungszeitraum:\\s+01\\.01\\.2013\\s+bis\\s+31\\.12\\.2013\\s+365 Tage"))
                    .match(seiten[0])
                    .hasMatch())
        << seiten[0].toStdString();
}

// A person over three pages gets the page header from his second page on; the
// next person starts again without; the detail is still read once per person.
TEST_F(AbrechnungsdruckTest, PageHeaderFromTheSecondPageOfAPerson)
{
    rechnen();
    const auto erg = ergebnisse();
    ASSERT_GE(erg.size(), 2u);
    // 95 cost lines: 30 on the first page, 51 on the second, the rest and the totals on the third.
    const int vorhanden = wert(QStringLiteral("select count(*) from NKDETAIL where ONR=1 and KNR=:K"), {{QStringLiteral("K"), erg[0].knr}}).toInt();
    ASSERT_LT(vorhanden, 95);
    for (int i = vorhanden; i < 95; ++i)
        db().execute(QStringLiteral("insert into NKDETAIL (NR, ONR, KNR, KNAME, KANTEIL, KGESAMT, EAR, ABRNR, KKST, KANRS) "
                                    "values (next value for NKDETAIL_NR_GEN, 1, :K, :N, 1, 10, 1, 1, 1, '9000')"),
                     {{QStringLiteral("K"), erg[0].knr}, {QStringLiteral("N"), QStringLiteral("Zusatzposten %1").arg(i)}});
    const Abrechnungsdruck druck(db(), optionen());
    const QStringList seiten = seitenTexte(drucken(druck));
    ASSERT_EQ(seiten.size(), int(erg.size()) + 2);
    EXPECT_FALSE(seiten[0].contains(QStringLiteral("- Seite")));
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("- Seite 2 -")));
    EXPECT_TRUE(seiten[2].contains(QStringLiteral("- Seite 3 -")));
    EXPECT_TRUE(seiten[3].contains(erg[1].name));
    EXPECT_FALSE(seiten[3].contains(QStringLiteral("- Seite")));
    EXPECT_EQ(druck.detailLadungen(), int(erg.size()));
}

// Captions and bands that follow the run's options and the person's row.
TEST_F(AbrechnungsdruckTest, CaptionsAndBandsFollowTheOptions)
{
    rechnen();
    db().execute(QStringLiteral("update NKMASTER set NKANTUST=0 where ONR=1"));
    const auto erg = ergebnisse();
    // The first tenant is a former one for this check.
    db().execute(QStringLiteral("update NKMASTER set ALT='J' where ONR=1 and KNR=:K"), {{QStringLiteral("K"), erg[0].knr}});
    const QString neueVZ = QStringLiteral("Ihre neuen monatlichen Vorauszahlungen:");
    struct Fall {
        const char* name;
        bool istVZ;
        int kostenArt;
        QStringList enthalten, fehlt;
    } faelle[] = {
        {"ordered advances", false, 3,
         {QStringLiteral("Geforderte Betriebskosten-Vorauszahlungen für den Abrechnungszeitraum:"),
          QStringLiteral("Geforderte Heizkosten-Vorauszahlungen für den Abrechnungszeitraum:")},
         {QStringLiteral("Ihre Betriebskosten-Vorauszahlungen")}},
        {"paid advances", true, 3, {QStringLiteral("Ihre Betriebskosten-Vorauszahlungen für den Abrechnungszeitraum:")}, {}},
        {"only service charges", true, 1, {QStringLiteral("Betriebskostenabrechnung")},
         {QStringLiteral("Heizkosten-Vorauszahlungen"), QStringLiteral("Ihr Anteil an den Heizkosten:")}},
        {"only heating", true, 2, {QStringLiteral("Heizkostenabrechnung")}, {QStringLiteral("Betriebskosten-Vorauszahlungen")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Abrechnungsdruck::Optionen o = optionen();
        o.istVZ = f.istVZ;
        o.kostenArt = f.kostenArt;
        o.neueVZAusweisen = true;
        const QStringList seiten = seitenTexte(drucken(Abrechnungsdruck(db(), o)));
        ASSERT_EQ(seiten.size(), int(erg.size()));
        for (const QString& s : f.enthalten)
            EXPECT_TRUE(seiten[1].contains(s)) << s.toStdString();
        for (const QString& s : f.fehlt)
            for (const QString& seite : seiten)
                EXPECT_FALSE(seite.contains(s)) << s.toStdString();
        EXPECT_FALSE(seiten[0].contains(neueVZ)) << "a former tenant gets no new advances";
        EXPECT_TRUE(seiten[1].contains(neueVZ));
    }
}

// The components a loaded layout gets, on a small layout that has them all.
TEST_F(AbrechnungsdruckTest, ComponentsSetAfterLoading)
{
    rechnen();
    report::ReportLayout l;
    l.dataSource = QStringLiteral("NKMASTER");
    report::ReportBand b;
    b.name = QStringLiteral("NKBAND1");
    for (const char* n : {"GESKLABEL", "GESKFELD", "GK1", "BK1", "HK1", "HGVZLabel", "lblHGAlt", "expEinnahme", "dbSAnteil"}) {
        report::ReportElement e;
        e.name = QLatin1String(n);
        e.type = QLatin1String(n) == QLatin1String("expEinnahme") ? report::ElementType::Expression : report::ElementType::Label;
        e.expression = QStringLiteral("1");
        b.elements.push_back(e);
    }
    l.bands.push_back(b);
    const QByteArray text = l.toJson();

    Abrechnungsdruck::Optionen o = optionen();
    o.nullwerteUnterdruecken = true;
    o.gesamtsummeHaus = false;
    o.zahlweiseMonate = 3;
    o.nachkommastellen = 3;
    auto r = report::loadReport(text, Abrechnungsdruck(db(), o).binder(), {}, {});
    EXPECT_EQ(r->layout().element(QStringLiteral("GESKLABEL"))->text, QString());
    for (const char* n : {"GESKFELD", "GK1", "BK1", "HK1"})
        EXPECT_FALSE(r->layout().element(QLatin1String(n))->visible) << n;
    EXPECT_EQ(r->layout().element(QStringLiteral("HGVZLabel"))->text, QStringLiteral("Ihre neue vierteljährliche Hausgeldvorauszahlung (gerundet):"));
    EXPECT_EQ(r->layout().element(QStringLiteral("lblHGAlt"))->text, QStringLiteral("Ihre alte vierteljährliche Hausgeldvorauszahlung (gerundet):"));
    EXPECT_EQ(r->layout().element(QStringLiteral("expEinnahme"))->expression, QStringLiteral("((NKMASTER.HGNEUVZ)/3)*12"));
    EXPECT_EQ(r->layout().element(QStringLiteral("dbSAnteil"))->format, QStringLiteral("#,##0.000"));

    o.gesamtsummeHaus = true;
    o.nichtRunden = true;
    r = report::loadReport(text, Abrechnungsdruck(db(), o).binder(), {}, {});
    EXPECT_EQ(r->layout().element(QStringLiteral("GESKLABEL"))->text, QStringLiteral("Gesamtkosten Mietshaus:"));
    EXPECT_TRUE(r->layout().element(QStringLiteral("GESKFELD"))->visible);
    EXPECT_EQ(r->layout().element(QStringLiteral("HGVZLabel"))->text, QStringLiteral("Ihre neue vierteljährliche Hausgeldvorauszahlung:"));
}

TEST(Abrechnungsdruck, MonthsOfThePeriodCountedInclusively)
{
    struct {
        QDate von, bis;
        int monate;
    } faelle[] = {
        {{2014, 1, 1}, {2014, 12, 31}, 12},
        {{2013, 7, 1}, {2014, 6, 30}, 12},
        {{2014, 3, 15}, {2014, 12, 31}, 10},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Abrechnungsdruck::monate(f.von, f.bis), f.monate) << f.von.toString().toStdString();
    EXPECT_EQ(Abrechnungsdruck::intervallWort(3), QStringLiteral("vierteljährliche"));
    EXPECT_EQ(Abrechnungsdruck::intervallAdverb(6), QStringLiteral("halbjährlich"));
    EXPECT_EQ(Abrechnungsdruck::intervallWort(4), QString());
}

// Every layout type a run prints is shipped and gives each person his own letter.
TEST_F(AbrechnungsdruckTest, EveryLayoutTypeOfARunIsShippedAndPrintsEachPerson)
{
    rechnen();
    const auto erg = ergebnisse();
    for (int art = 1; art <= 5; ++art)
        for (int objektArt : {0, 1, 2})
            for (const QString& typ : Abrechnungsdurchlauf::Berichtstypen(art, objektArt)) {
                SCOPED_TRACE(typ.toStdString() + " kind " + std::to_string(art));
                EXPECT_TRUE(Abrechnungsdruck::gebauteTypen().contains(typ));
                Abrechnungsdruck::Optionen o = optionen();
                o.art = art;
                o.objektArt = objektArt;
                o.zahlweiseMonate = 1;
                const QStringList seiten = seitenTexte(
                    report::prepareReport(geliefertesLayout(typ), Abrechnungsdruck(db(), o).binder(), {}, {}));
                ASSERT_EQ(seiten.size(), int(erg.size()));
                for (size_t i = 0; i < erg.size(); ++i)
                    EXPECT_TRUE(seiten[int(i)].contains(erg[i].name));
            }
}

// Owners' association of an owners-only house: when every cost line is of the first
// group, the group lines and the share-sum line stay out; a second group brings them.
TEST_F(AbrechnungsdruckTest, SingleGroupOfAnOwnersOnlyHousePrintsNoGroupLines)
{
    rechnen();
    report::ReportLayout l;
    l.dataSource = QStringLiteral("NKMASTER");
    report::ReportBand kopf;
    kopf.type = report::BandType::Detail;
    kopf.name = QStringLiteral("HGBAND1");
    l.bands.push_back(kopf);
    for (const char* n : {"BAND3", "HGBAND9", "HGBAND10"}) {
        report::ReportBand b;
        b.type = report::BandType::SubDetail;
        b.name = QLatin1String(n);
        b.source = QStringLiteral("NKDETAIL");
        b.link = {QStringLiteral("ONR"), QStringLiteral("KNR")};
        report::ReportElement e;
        e.type = report::ElementType::Label;
        e.name = QLatin1String(n) + QStringLiteral("Text");
        e.text = QLatin1String(n);
        e.rect = QRectF(0, 0, 40, 4);
        b.elements.push_back(e);
        l.bands.push_back(b);
    }
    const QByteArray text = l.toJson();
    auto gedruckt = [&](int art) {
        Abrechnungsdruck::Optionen o = optionen();
        o.art = art;
        o.objektArt = 1;
        QSet<QString> baender;
        for (const QString& t : seitenTexte(report::prepareReport(text, Abrechnungsdruck(db(), o).binder(), {}, {})))
            for (const QString& zeile : t.split(u'\n'))
                if (!zeile.isEmpty())
                    baender.insert(zeile);
        return baender;
    };
    db().execute(QStringLiteral("update NKDETAIL set ABRNR=1 where ONR=1"));
    EXPECT_TRUE(gedruckt(3).isEmpty());
    // A budget plan binds no rule to HGBAND9 (its layouts have none); the others stay out.
    const QSet<QString> plan = gedruckt(4);
    EXPECT_FALSE(plan.contains(QStringLiteral("BAND3")));
    EXPECT_FALSE(plan.contains(QStringLiteral("HGBAND10")));
    db().execute(QStringLiteral("update NKDETAIL set ABRNR=2 where ONR=1 and KANRS=(select min(KANRS) from NKDETAIL where ONR=1)"));
    EXPECT_TRUE(gedruckt(3).contains(QStringLiteral("BAND3")));
    EXPECT_TRUE(gedruckt(3).contains(QStringLiteral("HGBAND9")));
}

// With VAT on the house money the captions give net and VAT of the new advance
// (its VAT from the adjustment row of kind 18) and of the old one.
TEST_F(AbrechnungsdruckTest, HouseMoneyCaptionsWithVat)
{
    rechnen();
    const auto erg = ergebnisse();
    const int knr = erg[0].knr;
    // as a budget plan leaves them
    db().execute(QStringLiteral("update NKMASTER set HGNEUVZ=100 where ONR=1"));
    db().execute(QStringLiteral("update NKMASTER set MWSTAUS=19, HGNEUVZ=119, HGALT=238 where ONR=1 and KNR=:K"), {{QStringLiteral("K"), knr}});
    db().execute(QStringLiteral("delete from NKANPASS where ONR=1 and KNR=:K and ART=18"), {{QStringLiteral("K"), knr}});
    db().execute(QStringLiteral("insert into NKANPASS (ONR, KNR, ART, BETRAG) values (1, :K, 18, 119)"), {{QStringLiteral("K"), knr}});
    report::ReportLayout l;
    l.dataSource = QStringLiteral("NKMASTER");
    report::ReportBand b;
    b.name = QStringLiteral("HGBAND5");
    for (const char* n : {"HGVZLabel", "lblHGAlt"}) {
        report::ReportElement e;
        e.name = QLatin1String(n);
        e.rect = QRectF(0, 0, 150, 5);
        b.elements.push_back(e);
    }
    l.bands.push_back(b);
    Abrechnungsdruck::Optionen o = optionen();
    o.zahlweiseMonate = 3;
    o.widatenAlt = true;
    o.altesHausgeld = [](int, int) { return 238.0; };
    const QStringList seiten = seitenTexte(report::prepareReport(l.toJson(), Abrechnungsdruck(db(), o).binder(), {}, {}));
    ASSERT_FALSE(seiten.isEmpty());
    const QStringList zeilen = seiten[0].split(u'\n');
    ASSERT_GE(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0], QStringLiteral("Ihre neue gerundete vierteljährliche Hausgeldzahlung (Netto: 100,00 € zzgl. Ust. 19,00 €):"));
    EXPECT_EQ(zeilen[1], QStringLiteral("Ihre alte gerundete vierteljährliche Hausgeldzahlung (Netto: 200,00 € zzgl. Ust. 38,00 €):"));
    // Without VAT the captions stay those set on loading.
    EXPECT_EQ(seiten[0].split(u'\n').mid(2, 1), QStringList{QStringLiteral("Ihre neue vierteljährliche Hausgeldvorauszahlung (gerundet):")});
    // A former person pays no new house money: his row has the old one only.
    const int aktuelle = wert(QStringLiteral("select count(*) from NKMASTER where ONR=1 and ALT='N'")).toInt();
    ASSERT_LT(aktuelle, int(erg.size())) << "the house has former persons";
    EXPECT_EQ(seiten.join(u'\n').count(QStringLiteral("Ihre neue")), aktuelle);
    EXPECT_EQ(seiten.join(u'\n').count(QStringLiteral("Ihre alte")), int(erg.size()));
}

// An owners' association settlement lists each bank of the house with its balance
// at the period start and the day after its end; a bank without any balance is left
// out, the SEPA switch shows BIC and IBAN, and the band prints only when asked.
TEST_F(AbrechnungsdruckTest, TheOwnersSettlementListsTheBankBalancesOfTheHouse)
{
    rechnen();
    db().execute(QStringLiteral("insert into BANKEN (NR, KURZBEZ, BEZEICHNUNG, KONTO, BLZ, INHABER, IBAN, BIC) values "
                                "(7, 'Spk', 'Stadtsparkasse München', '1234567', '70150000', 'WEG', 'DE89701500000001234567', 'SSKMDEMMXXX')"));
    db().execute(QStringLiteral("insert into BANKEN (NR, KURZBEZ, BEZEICHNUNG, KONTO, BLZ, INHABER) values (8, 'Leer', 'Ohne Umsätze', '99', '1', 'WEG')"));
    // The fixture's postings take 1800 for the bank; the bank's own ledger account does not matter here.
    const int konto = wert(QStringLiteral("select min(KNR) from KONTEN where ONR=1")).toInt();
    const int konto2 = wert(QStringLiteral("select min(KNR) from KONTEN where ONR=1 and KNR>:K"), {{QStringLiteral("K"), konto}}).toInt();
    db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 7, :K)"), {{QStringLiteral("K"), konto}});
    db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 8, :K)"), {{QStringLiteral("K"), konto2}});
    db().execute(QStringLiteral("update BUCHUNG set BANKNRSOLL=7 where ONRSOLL=1 and KSOLL=1800"));
    db().execute(QStringLiteral("update BUCHUNG set BANKNRHABEN=7 where ONRHABEN=1 and KHABEN=1800"));
    const QDate von = wert(QStringLiteral("select min(ABRVON) from NKMASTER where ONR=1")).toDate();
    const QDate bis = wert(QStringLiteral("select min(ABRBIS) from NKMASTER where ONR=1")).toDate();
    ASSERT_TRUE(von.isValid() && bis.isValid());
    auto erwartet = [&](const QDate& vor) {
        return wert(QStringLiteral("select coalesce(sum(case when BANKNRSOLL=7 then BETRAG else 0 end), 0) - "
                                   "coalesce(sum(case when BANKNRHABEN=7 then BETRAG else 0 end), 0) from BUCHUNG where DATUM < :D"),
                    {{QStringLiteral("D"), vor}})
            .toDouble();
    };
    const double alt = erwartet(von), neu = erwartet(bis.addDays(1));
    ASSERT_NE(neu, alt) << "the fixture has bank movements in the period";

    const report::ReportRows ohneSepa = Abrechnungsdruck::bankSalden(db(), 1, von, bis, false);
    ASSERT_EQ(ohneSepa.rowCount(), 1) << "the bank without balance is left out";
    EXPECT_EQ(ohneSepa.value(0, QStringLiteral("NR")).toInt(), 7);
    EXPECT_DOUBLE_EQ(ohneSepa.value(0, QStringLiteral("KSTANDALT")).toDouble(), alt);
    EXPECT_DOUBLE_EQ(ohneSepa.value(0, QStringLiteral("KSTAND")).toDouble(), neu);
    EXPECT_EQ(ohneSepa.value(0, QStringLiteral("BLZ")).toString(), QStringLiteral("70150000"));
    EXPECT_EQ(ohneSepa.value(0, QStringLiteral("KONTO")).toString(), QStringLiteral("1234567"));
    const report::ReportRows mitSepa = Abrechnungsdruck::bankSalden(db(), 1, von, bis, true);
    EXPECT_EQ(mitSepa.value(0, QStringLiteral("BLZ")).toString(), QStringLiteral("SSKMDEMMXXX"));
    EXPECT_EQ(mitSepa.value(0, QStringLiteral("KONTO")).toString(), QStringLiteral("DE89701500000001234567"));

    for (const bool anzeigen : {true, false}) {
        SCOPED_TRACE(anzeigen);
        Abrechnungsdruck::Optionen o = optionen();
        o.art = 3;
        o.bankkontenAnzeigen = anzeigen;
        const QString text = seitenTexte(report::prepareReport(geliefertesLayout(QStringLiteral("TEigAbrPr")), Abrechnungsdruck(db(), o).binder(), {}, {}))
                                 .join(u'\n');
        EXPECT_EQ(text.contains(QStringLiteral("Stadtsparkasse München")), anzeigen);
        EXPECT_EQ(text.contains(geld(neu)), anzeigen) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Ohne Umsätze")));
    }
}

// The single settlements of a run (layout and bank table read once) print as a
// report of the account alone does; the account's own row is read at its turn,
// and a layout that cannot be read fails at the settlement being put out.
TEST_F(AbrechnungsdruckTest, SingleSettlementsOfARunPrintAsEachAccountAlone)
{
    rechnen();
    db().execute(QStringLiteral("insert into BANKEN (NR, KURZBEZ, BEZEICHNUNG, KONTO, BLZ, INHABER) values (7, 'Spk', 'Stadtsparkasse München', '1234567', '70150000', 'WEG')"));
    const int konto = wert(QStringLiteral("select min(KNR) from KONTEN where ONR=1")).toInt();
    db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 7, :K)"), {{QStringLiteral("K"), konto}});
    db().execute(QStringLiteral("update BUCHUNG set BANKNRSOLL=7 where ONRSOLL=1 and KSOLL=1800"));
    db().execute(QStringLiteral("update BUCHUNG set BANKNRHABEN=7 where ONRHABEN=1 and KHABEN=1800"));
    Abrechnungsdruck::Optionen o = optionen();
    o.art = 3;
    o.bankkontenAnzeigen = true;
    const QByteArray layout = geliefertesLayout(QStringLiteral("TEigAbrPr"));
    const auto einzeln = Abrechnungsdruck::einzeln(db(), o, layout, {}, {});
    const auto alle = ergebnisse();
    ASSERT_GE(alle.size(), 2u);
    for (const Ergebnis& e : alle) {
        SCOPED_TRACE(e.knr);
        Abrechnungsdruck::Optionen allein = o;
        allein.knr = e.knr;
        const QStringList seiten = seitenTexte(einzeln(e.knr));
        EXPECT_EQ(seiten, seitenTexte(report::prepareReport(layout, Abrechnungsdruck(db(), allein).binder(), {}, {})));
        EXPECT_TRUE(seiten.join(u'\n').contains(e.name));
        EXPECT_TRUE(seiten.join(u'\n').contains(QStringLiteral("Stadtsparkasse München")));
    }

    db().execute(QStringLiteral("update NKMASTER set NAME='Zweitadresse Huber' where ONR=1 and KNR=:K"), {{QStringLiteral("K"), alle.front().knr}});
    EXPECT_TRUE(seitenTexte(einzeln(alle.front().knr)).join(u'\n').contains(QStringLiteral("Zweitadresse Huber")));

    const auto kaputt = Abrechnungsdruck::einzeln(db(), o, QByteArrayLiteral("kein Layout"), {}, {});
    EXPECT_THROW(kaputt(alle.front().knr), std::runtime_error);
}

// Credit, arrear and a result of 0, computed by a run, on the tenants' letter, the
// owners' letters (separate and together) and the budget plan: the caption and the
// closing text follow one rule, the amount stands without sign beside the caption,
// and a budget plan has no such caption.
TEST_F(AbrechnungsdruckTest, CreditArrearAndZeroGetCaptionAmountAndClosingTextOfOneRule)
{
    rechnen();
    auto erg = ergebnisse();
    auto finde = [&](auto bedingung, int ausser) {
        for (const Ergebnis& e : erg)
            if (bedingung(e.geserg) && e.knr != ausser)
                return e.knr;
        return 0;
    };
    const int guthaben = finde([](double g) { return g > 0.005; }, 0);
    const int nachzahlung = finde([](double g) { return g < -0.005; }, 0);
    ASSERT_TRUE(guthaben && nachzahlung) << "the fixture house has both";
    // A third person pays (or gets back) exactly his result: the run gives him 0.
    int null = 0;
    for (const Ergebnis& e : erg)
        if (e.knr != guthaben && e.knr != nachzahlung && e.knr % 100 == 0 && e.geserg != 0)
            null = e.knr;
    ASSERT_NE(null, 0);
    const double ausgleich = -wert(QStringLiteral("select GESERG from NKMASTER where ONR=1 and KNR=:K"), {{QStringLiteral("K"), null}}).toDouble();
    const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, ARTOP, GN, TEXT) "
                                "values (:BNR, 1, 1800, 1, :K, '2013-12-01', '2013-12-01', :B, 11, 0, 'Ausgleich')"),
                 {{QStringLiteral("BNR"), bnr}, {QStringLiteral("K"), null}, {QStringLiteral("B"), ausgleich}});
    Abrechnungstabellen(db()).vorDemLaufLeeren(kHaus, kVon, kBis, 1);
    db().execute(QStringLiteral("update KONTEN set KABRECHNEN=1 where ONR=1 and KABRECHNEN=2")); // as the dialog marks the period
    laufVorbereiten();
    ASSERT_TRUE(berechnung->AbrechnungDurchfuehren(parameter));
    erg = ergebnisse();
    ASSERT_DOUBLE_EQ(wert(QStringLiteral("select GESERG from NKMASTER where ONR=1 and KNR=:K"), {{QStringLiteral("K"), null}}).toDouble(), 0.0);

    struct Brief {
        const char* typ;
        int art, objektArt;
        bool plan;
    } briefe[] = {
        {"TBewAbrPr", 1, 0, false}, {"TEBGetrennt", 2, 2, false}, {"TEBGemeinsam", 3, 2, false},
        {"TEigAbrPr", 3, 1, false}, {"TWiplNurEig", 4, 1, true},
    };
    const QString guthabenText = parameter.BGuth[0], nachzahlungText = parameter.BNachz[0];
    for (const Brief& b : briefe) {
        SCOPED_TRACE(b.typ);
        Abrechnungsdruck::Optionen o = optionen();
        o.art = b.art;
        o.objektArt = b.objektArt;
        o.zahlweiseMonate = 1;
        const QStringList seiten = pdfSeiten(
            report::prepareReport(geliefertesLayout(QLatin1String(b.typ)), Abrechnungsdruck(db(), o).binder(), {}, {}),
            QStringLiteral("ergebnis_") + QLatin1String(b.typ));
        ASSERT_EQ(seiten.size(), int(erg.size()));
        for (size_t i = 0; i < erg.size(); ++i) {
            const Ergebnis& e = erg[i];
            if (e.knr != guthaben && e.knr != nachzahlung && e.knr != null)
                continue;
            SCOPED_TRACE(e.name.toStdString());
            const QString& seite = seiten[int(i)];
            const bool gut = e.knr != nachzahlung;
            const QString abschluss = gut ? guthabenText : nachzahlungText;
            EXPECT_TRUE(seite.contains(abschluss)) << seite.toStdString();
            EXPECT_FALSE(seite.contains(gut ? nachzahlungText : guthabenText));
            if (b.plan) {
                EXPECT_FALSE(seite.contains(QStringLiteral("Ihr Guthaben:")));
                EXPECT_FALSE(seite.contains(QStringLiteral("Ihre Nachzahlung:")));
                continue;
            }
            const QString ueberschrift = gut ? QStringLiteral("Ihr Guthaben:") : QStringLiteral("Ihre Nachzahlung:");
            const QRegularExpression zeile(QRegularExpression::escape(ueberschrift) + QStringLiteral("\\s+")
                                           + QRegularExpression::escape(geld(std::fabs(e.geserg))));
            EXPECT_TRUE(zeile.match(seite).hasMatch()) << seite.toStdString();
            EXPECT_FALSE(seite.contains(gut ? QStringLiteral("Ihre Nachzahlung:") : QStringLiteral("Ihr Guthaben:")));
            EXPECT_FALSE(seite.contains(QStringLiteral("-") + geld(std::fabs(e.geserg)))) << "no sign beside the caption";
        }
    }
}

// The house-money captions with VAT name the rhythm as a letter prints it.
TEST_F(AbrechnungsdruckTest, HouseMoneyVatCaptionsNameTheRhythm)
{
    rechnen();
    const int knr = ergebnisse()[0].knr;
    db().execute(QStringLiteral("update NKMASTER set MWSTAUS=19, HGNEUVZ=119, HGALT=238 where ONR=1 and KNR=:K"), {{QStringLiteral("K"), knr}});
    db().execute(QStringLiteral("update or insert into NKANPASS (ONR, KNR, ART, BETRAG) values (1, :K, 18, 119) matching (ONR, KNR, ART)"),
                 {{QStringLiteral("K"), knr}});
    report::ReportLayout l;
    l.dataSource = QStringLiteral("NKMASTER");
    report::ReportBand b;
    b.name = QStringLiteral("HGBAND5");
    b.height = 12;
    for (const char* n : {"HGVZLabel", "lblHGAlt"}) {
        report::ReportElement e;
        e.name = QLatin1String(n);
        e.rect = QRectF(0, QLatin1String(n) == QLatin1String("HGVZLabel") ? 0 : 6, 170, 5);
        b.elements.push_back(e);
    }
    l.bands.push_back(b);
    const struct {
        int monate;
        const char* wort;
    } faelle[] = {{1, "mtl."}, {2, "zweimtl."}, {3, "vierteljährliche"}, {6, "halbjährliche"}, {12, "jährliche"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.monate);
        // The last case as a settlement leaves it: no adjustment row, the VAT from the whole new amount.
        if (f.monate == 12)
            db().execute(QStringLiteral("delete from NKANPASS where ONR=1 and KNR=:K and ART=18"), {{QStringLiteral("K"), knr}});
        EXPECT_EQ(Abrechnungsdruck::rhythmusWort(f.monate), QString::fromUtf8(f.wort));
        Abrechnungsdruck::Optionen o = optionen();
        o.zahlweiseMonate = f.monate;
        o.widatenAlt = true;
        o.altesHausgeld = [](int, int) { return 238.0; };
        const QString text = pdfSeiten(report::prepareReport(l.toJson(), Abrechnungsdruck(db(), o).binder(), {}, {}),
                                       QStringLiteral("hausgeld_ust_%1").arg(f.monate))
                                 .value(0);
        EXPECT_TRUE(text.contains(QStringLiteral("Ihre neue gerundete ") + QString::fromUtf8(f.wort)
                                  + QStringLiteral(" Hausgeldzahlung (Netto: 100,00 € zzgl. Ust. 19,00 €):")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Ihre alte gerundete ") + QString::fromUtf8(f.wort)
                                  + QStringLiteral(" Hausgeldzahlung (Netto: 200,00 € zzgl. Ust. 38,00 €):")))
            << text.toStdString();
    }
}

// An owner's letter: the reserve allocation due of each position is a line of its
// own, so that the lines add up to "Ihr Anteil"; new house money is the budget
// plan's, so the settlement letter names none.
TEST_F(AbrechnungsdruckTest, AnOwnersLinesAddUpToHisShareAndNoNewHouseMoneyStands)
{
    haus(kHaus, 1);
    aktuellesHaus(kHaus);
    Vars->AbrAuswArt = 3;
    db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (1, 1, 'EG links', 'Wohnung')"));
    // The house's default position (60110) and a second one.
    db().execute(QStringLiteral("update RUECKPOS set NAME='Instandhaltung', KZUF=4900 where ONR=1 and KONTO_VZ=60110"));
    db().execute(QStringLiteral("insert into RUECKPOS (NR, ONR, NAME, KZUF, KENTN, KNRP, KONTO_VZ) "
                                "values (gen_id(RUECKPOS_NR_GEN, 1), 1, 'Aufzug', 4920, 4930, 2710, 60120)"));
    // The owner's cost lines as the pass wrote them: 1,800.00 in all.
    const struct {
        const char* konto;
        const char* name;
        double anteil;
    } kosten[] = {{"4000", "Grundsteuer", 1000.00}, {"4010", "Versicherung", 650.00}, {"4020", "Verwaltung", 150.00}};
    for (const auto& k : kosten)
        db().execute(QStringLiteral("insert into NKDETAIL (NR, ONR, KNR, KNAME, KGESAMT, KANTEIL, EAR, ABRNR, KKST, KANRS) "
                                    "values (next value for NKDETAIL_NR_GEN, 1, 200100, :N, :A, :A, 1, 1, 1, :K)"),
                     {{QStringLiteral("N"), QString::fromUtf8(k.name)}, {QStringLiteral("A"), k.anteil}, {QStringLiteral("K"), QLatin1String(k.konto)}});
    vz = std::make_unique<IstVorauszahlungen>(db(), *Vars);
    vz->oeffnen();
    Dataset& t = vz->dxMemDataVZ;
    t.append();
    t.setValue(QStringLiteral("KNR"), 200100);
    t.setValue(QStringLiteral("Hausgeld"), 3000.0);
    t.setValue(QStringLiteral("RL1"), 600.0);
    t.setValue(QStringLiteral("RL1_SOLL"), 600.0);
    t.setValue(QStringLiteral("RL2"), 0.0);
    t.setValue(QStringLiteral("RL2_SOLL"), 120.0);
    t.post();
    berechnung = std::make_unique<Abrechnungsberechnung>(db(), *Vars, *dm, lauf, *vz);
    parameter = {};
    parameter.AbrVon = kVon;
    parameter.AbrBis = kBis;
    parameter.Datum = QDate(2014, 2, 1);
    parameter.ZahlweiseMonate = 1;
    parameter.EGuth = {QStringLiteral("Das Guthaben verrechnen wir.")};
    parameter.ENachz = {QStringLiteral("Bitte gleichen Sie den Betrag aus.")};
    berechnung->LaufVorbereiten(parameter);
    lauf.kontext.Seite = false;
    lauf.kontext.PersonTage = 365;
    lauf.kontext.SumBrutto = 1800;
    berechnung->NKMasterBerechnen({{QStringLiteral("KNR"), 200100}, {QStringLiteral("KNRSTR"), TVars::KNRToStr(200100)}, {QStringLiteral("ENR"), 1},
                                   {QStringLiteral("KBEZ"), QStringLiteral("Berg")}, {QStringLiteral("NAME"), QStringLiteral("Berg")},
                                   {QStringLiteral("IHRABRVON"), kVon}, {QStringLiteral("IHRABRBIS"), kBis}});
    const double anteil = wert(QStringLiteral("select HAUSGANT from NKMASTER where ONR=1 and KNR=200100")).toDouble();
    ASSERT_DOUBLE_EQ(anteil, 2520.00);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select sum(KANTEIL) from NKDETAIL where ONR=1 and KNR=200100")).toDouble(), anteil);
    EXPECT_TRUE(wert(QStringLiteral("select HGNEUVZ from NKMASTER where ONR=1 and KNR=200100")).isNull());

    for (const char* typ : {"TEigAbrPr", "TEBGetrennt", "TEBGemeinsam"}) {
        SCOPED_TRACE(typ);
        Abrechnungsdruck::Optionen o = optionen();
        o.art = QLatin1String(typ) == QLatin1String("TEBGetrennt") ? 2 : 3;
        o.objektArt = QLatin1String(typ) == QLatin1String("TEBGemeinsam") ? 2 : 1;
        o.zahlweiseMonate = 1;
        const QStringList seiten = pdfSeiten(report::prepareReport(geliefertesLayout(QLatin1String(typ)), Abrechnungsdruck(db(), o).binder(), {}, {}),
                                             QStringLiteral("eigentuemer_ruecklage_") + QLatin1String(typ));
        ASSERT_EQ(seiten.size(), 1);
        const QString& seite = seiten[0];
        auto zeile = [&seite](const QString& anfang, double betrag) {
            return QRegularExpression(QRegularExpression::escape(anfang) + QStringLiteral("[^\\n]*\\s") + QRegularExpression::escape(geld(betrag)) + u'$',
                                      QRegularExpression::MultilineOption)
                .match(seite)
                .hasMatch();
        };
        for (const auto& k : kosten)
            EXPECT_TRUE(zeile(QString::fromUtf8(k.name), k.anteil)) << k.name << "\n" << seite.toStdString();
        EXPECT_TRUE(zeile(QStringLiteral("Zuführung Instandhaltung"), 600.00)) << seite.toStdString();
        EXPECT_TRUE(zeile(QStringLiteral("Zuführung Aufzug"), 120.00)) << seite.toStdString();
        EXPECT_TRUE(zeile(QStringLiteral("Ihr Anteil:"), anteil)) << seite.toStdString();
        EXPECT_FALSE(seite.contains(QStringLiteral("Ihre neue"))) << seite.toStdString();
        // 3,600.00 paid against 2,520.00: a credit of 1,080.00.
        EXPECT_TRUE(zeile(QStringLiteral("Ihr Guthaben:"), 1080.00)) << seite.toStdString();
        EXPECT_TRUE(seite.contains(QStringLiteral("Das Guthaben verrechnen wir.")));
    }
}

// An owners' house settled in Germany (kind 3) with an account that no key takes a
// share of and that still holds 999.99 from an earlier run: the house total is the
// period's costs with its 456.78, the run names that amount, and the letters of a
// seller (to 30.06.) and of the buyer print the total and no new house money.
TEST_F(AbrechnungsdruckTest, AnOwnersHouseTotalHoldsEveryCostAndNamesWhatNoKeyDistributes)
{
    haus(kHaus, 1, QStringLiteral("Lindenhof"));
    aktuellesHaus(kHaus);
    Vars->AbrAuswArt = 3;
    db().execute(QStringLiteral("update EUSCHLU set BEZ='MEA', EINHEIT='MEA', ART=1 where ONR=1 and NR=50"));
    for (int e = 1; e <= 2; ++e)
        db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (1, :E, :B, 'Wohnung')"),
                     {{QStringLiteral("E"), e}, {QStringLiteral("B"), QStringLiteral("Whg %1").arg(e)}});
    const QDate verkauf(2013, 6, 30);
    const struct {
        int knr;
        const char* name;
        QDate von, bis;
        double mea, hausgeld; // monthly
    } eigentuemer[] = {{200101, "Altmann", QDate(2005, 1, 1), verkauf, 400, 100},
                       {200100, "Neumann", verkauf.addDays(1), {}, 400, 120},
                       {200200, "Berg", QDate(2005, 1, 1), {}, 600, 150}};
    int eignr = 1;
    for (const auto& p : eigentuemer) {
        const int enr = (p.knr - 200000) / 100;
        const QDate von = std::max(p.von, kVon), bis = p.bis.isValid() ? p.bis : kBis;
        db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, ENR, KABRECHNEN, IHRABRVON, IHRABRBIS, "
                                    "KBRUTTOWJ, OPBETRAG, RFREI1) values (1, :K, :KS, :N, 'N', 70, :E, 2, :V, :B, 0, 0, 0) matching (ONR, KNR)"),
                     {{QStringLiteral("K"), p.knr}, {QStringLiteral("KS"), TVars::KNRToStr(p.knr)}, {QStringLiteral("N"), QString::fromUtf8(p.name)},
                      {QStringLiteral("E"), enr}, {QStringLiteral("V"), von}, {QStringLiteral("B"), bis}});
        db().execute(QStringLiteral("update or insert into EIGADR (EIGNR, ENAME, EVNAME, ESTR, EPLZORT) values (:G, :N, 'Eva', 'Lindenweg 1', "
                                    "'80331 München') matching (EIGNR)"),
                     {{QStringLiteral("G"), eignr}, {QStringLiteral("N"), QString::fromUtf8(p.name)}});
        db().execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, ENR, ID, EIGNR, EZBEGINN, EZENDE) values (1, :K, :E, :K, :G, :V, :B) "
                                    "matching (ONR, KNR)"),
                     {{QStringLiteral("K"), p.knr}, {QStringLiteral("E"), enr}, {QStringLiteral("G"), eignr++}, {QStringLiteral("V"), p.von},
                      {QStringLiteral("B"), p.bis.isValid() ? QVariant(p.bis) : QVariant(QMetaType(QMetaType::QDate))}});
        db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR, S50) values (1, :K, :S) matching (ONR, KNR)"),
                     {{QStringLiteral("K"), p.knr}, {QStringLiteral("S"), p.mea}});
        for (QDate m = von; m <= bis; m = m.addMonths(1))
            zahlung(p.knr, 15, p.hausgeld, m);
    }
    for (const auto& [knr, name, p1, betrag] : {std::tuple{5000, "Verwaltung", 10000, 1200.00}, std::tuple{5010, "Reparaturen", 0, 456.78}}) {
        db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, KKSTNR, KUSCHLNR1, KUSCHLPROZ1, KUSCHLNR2, "
                                    "KUSCHLPROZ2, KBRUTTOWJ, OPBETRAG, MAW, RFREI1, FESTBPROZ) values (1, :K, :KS, :N, 'N', 1, 1, 50, :P, 0, 0, 0, 0, 0, 0, 0) "
                                    "matching (ONR, KNR)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("KS"), QString::number(knr)}, {QStringLiteral("N"), QString::fromUtf8(name)},
                      {QStringLiteral("P"), p1}});
        buchung(knr, 1800, betrag, QDate(2013, 4, 1));
    }
    // What an earlier run left in the account without a key share.
    db().execute(QStringLiteral("update KONTEN set OPBETRAG=999.99, MAW=999.99 where ONR=1 and KNR=5010"));
    db().commitRetaining();

    laufVorbereiten(true, 8);
    parameter.KostenArt = 1;
    parameter.ZahlweiseMonate = 1;
    parameter.ObjektText = QStringLiteral("Lindenhof");
    parameter.EGuth = {QStringLiteral("Das Guthaben verrechnen wir.")};
    parameter.ENachz = {QStringLiteral("Bitte gleichen Sie den Betrag aus.")};
    ASSERT_TRUE(berechnung->AbrechnungDurchfuehren(parameter));

    const double haus = 1200.00 + 456.78;
    for (const auto& p : eigentuemer) {
        SCOPED_TRACE(p.name);
        EXPECT_DOUBLE_EQ(ergebnis(p.knr, QStringLiteral("HAUSGGES")).toDouble(), haus);
        EXPECT_TRUE(ergebnis(p.knr, QStringLiteral("HGNEUVZ")).isNull());
    }
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select OPBETRAG from KONTEN where ONR=1 and KNR=5010")).toDouble(), 456.78) << "the period's amount";
    // Only the keyed account reaches the owners.
    EXPECT_NEAR(wert(QStringLiteral("select sum(HAUSGANT) from NKMASTER where ONR=1")).toDouble(), 1200.00, 0.015);
    const QStringList& h = berechnung->hinweise();
    EXPECT_TRUE(h.contains(QStringLiteral("Nicht verteilt: 456,78 € des Kontos 5010 Reparaturen, dessen Umlageschlüssel zusammen 0 % des Betrags "
                                          "verteilen. Dieser Betrag ist in keiner Abrechnung enthalten.")))
        << h.join(u'|').toStdString();
    EXPECT_EQ(h.size(), 1) << h.join(u'|').toStdString();

    Abrechnungsdruck::Optionen o = optionen();
    o.art = 3;
    o.objektArt = 1;
    o.zahlweiseMonate = 1;
    o.objektArtText = QStringLiteral("WEG");
    const QStringList seiten =
        pdfSeiten(report::prepareReport(geliefertesLayout(QStringLiteral("TEigAbrPr")), Abrechnungsdruck(db(), o).binder(), {}, {}),
                  QStringLiteral("weg_hausgesamt_verkauf"));
    ASSERT_EQ(seiten.size(), 3);
    for (const QString& seite : seiten) {
        EXPECT_TRUE(seite.contains(geld(haus))) << seite.toStdString();
        EXPECT_FALSE(seite.contains(geld(999.99))) << seite.toStdString();
        EXPECT_FALSE(seite.contains(QStringLiteral("Ihre neue"))) << seite.toStdString();
    }
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Neumann")) && seiten[1].contains(QStringLiteral("Altmann")));
}
