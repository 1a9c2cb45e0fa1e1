// The budget plan's rules: the business years and their checks, the planned
// amounts, the planned heating costs and the total plan with its print.
#include "masterdata/tests/Stammdatendruck.h"
#include "settlements/Gesamtwirtschaftsplan.h"
#include "settlements/Planbetraege.h"
#include "settlements/Planheizkosten.h"
#include "settlements/Wirtschaftsplanzeitraum.h"
#include "settlements/tests/SettlementsFixture.h"

#include "core/IniFile.h"
#include "core/report/Report.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

namespace domv::test {
namespace {

class WirtschaftsplanTest : public AktuellesHausTest<1> {
protected:
    void SetUp() override
    {
        AktuellesHausTest<1>::SetUp();
        if (HasFatalFailure())
            return;
        db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBEW, KKSTNR, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                    "values (1, 60100, '60100', 'Hausgeld', 15, 'N', 3, 0, 0, 0) matching (ONR, KNR)"));
        db().commitRetaining();
    }
    // A cost (klasse 1) or income (19) account of a side.
    void kostenkonto(int knr, const QString& name, int klasse, bool eigentuemer, QVariant geplant = {}, int kkst = 1, int key = 1)
    {
        db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBEW, KKSTNR, KUSCHLNR1, KWBRUTTO, "
                                    "KBRUTTOWJ, OPBETRAG, RFREI1) values (1, :K, :KS, :N, :KL, :B, :KK, :S, :W, 0, 0, 0) matching (ONR, KNR)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("KS"), QString::number(knr)}, {QStringLiteral("N"), name},
                      {QStringLiteral("KL"), klasse}, {QStringLiteral("B"), eigentuemer ? QStringLiteral("N") : QStringLiteral("J")},
                      {QStringLiteral("KK"), kkst}, {QStringLiteral("S"), key},
                      {QStringLiteral("W"), geplant.isValid() ? geplant : QVariant(QMetaType(QMetaType::Double))}});
    }
    void buchung(int soll, int haben, double betrag, const QDate& datum, int gn = 0)
    {
        const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, GN, TEXT, MWST) "
                                    "values (:BNR, 1, :S, 1, :H, :D, :D, :B, :GN, 'Rechnung', 0)"),
                     {{QStringLiteral("BNR"), bnr}, {QStringLiteral("S"), soll}, {QStringLiteral("H"), haben}, {QStringLiteral("D"), datum},
                      {QStringLiteral("B"), betrag}, {QStringLiteral("GN"), gn}});
    }
    QVariant konto(int knr, const char* spalte)
    {
        return wert(QStringLiteral("select %1 from KONTEN where ONR=1 and KNR=:K").arg(QLatin1String(spalte)), {{QStringLiteral("K"), knr}});
    }
    void intervalle(std::initializer_list<int> soll)
    {
        db().execute(QStringLiteral("delete from VORAUSZ where ONR=1"));
        int nr = 9000;
        for (int s : soll)
            db().execute(QStringLiteral("insert into VORAUSZ (NR, ONR, BEZ, KKLASSE, SOLL, KNR) values (:NR, 1, 'Hausgeld', 15, :S, 60100)"),
                         {{QStringLiteral("NR"), nr++}, {QStringLiteral("S"), s}});
    }
};

QDate d(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

TEST_F(WirtschaftsplanTest, AHouseWithoutPeriodsGetsNextYearAndThisYear)
{
    const Wirtschaftsplanzeitraum::Zeitraum z = Wirtschaftsplanzeitraum::laden(db(), 1, 2026);
    EXPECT_EQ(z.neuVon, QDate(2027, 1, 1));
    EXPECT_EQ(z.neuBis, QDate(2027, 12, 31));
    EXPECT_EQ(z.altVon, QDate(2026, 1, 1));
    EXPECT_EQ(z.altBis, QDate(2026, 12, 31));
    EXPECT_TRUE(z.buchungsdatum);
    db().rollbackRetaining();
    EXPECT_EQ(wert(QStringLiteral("select WIBEGIN from OBJEKTE where ONR=1")).toDate(), QDate(2027, 1, 1)) << "the defaults are stored";
    EXPECT_EQ(Wirtschaftsplanzeitraum::laden(db(), 1, 2030).neuVon, QDate(2027, 1, 1)) << "a stored date stays";
}

TEST_F(WirtschaftsplanTest, PeriodChecksFollowTheDebitIntervals)
{
    struct Fall {
        const char* name;
        const char* von;
        const char* bis;
        std::initializer_list<int> soll;
        const char* meldung; // nullptr: passes; else a part of the message
    };
    const QString jaehrlich = QStringLiteral(
        "Sie haben ein Wirtschaftsjahr über 6 Monate gewählt, Ihre Vorauszahlungen sind allerdings jährlich. Ein Wirtschaftsplan ist nicht möglich!");
    const Fall faelle[] = {
        {"12 months from February, no interval looked at", "01.02.2027", "31.01.2028", {}, nullptr},
        {"6 months, monthly", "01.01.2027", "30.06.2027", {1}, nullptr},
        {"6 months, quarterly", "01.01.2027", "30.06.2027", {2}, nullptr},
        {"6 months, half-yearly", "01.01.2027", "30.06.2027", {3}, nullptr},
        {"6 months, yearly", "01.01.2027", "30.06.2027", {4}, "jährlich. Ein Wirtschaftsplan ist nicht möglich!"},
        {"5 months, monthly", "01.01.2027", "31.05.2027", {1}, nullptr},
        {"5 months, quarterly", "01.01.2027", "31.05.2027", {2}, "über 5 Monate gewählt, Ihre Vorauszahlungen sind allerdings vierteljährlich."},
        {"5 months, half-yearly", "01.01.2027", "31.05.2027", {3}, "halbjährlich"},
        {"5 months, every two months", "01.01.2027", "31.05.2027", {5}, "zweimonatlich"},
        {"11 months, monthly", "01.01.2027", "30.11.2027", {1}, nullptr},
        {"11 months, quarterly", "01.01.2027", "30.11.2027", {2}, "vierteljährlich"},
        {"6 months, monthly and yearly kinds", "01.01.2027", "30.06.2027", {1, 4}, "jährlich"},
        {"13 months counted, not whole months", "15.01.2027", "14.01.2028", {1}, Wirtschaftsplanzeitraum::kMsgGanzeMonate},
        {"ends before it begins", "01.01.2027", "31.12.2026", {1}, Wirtschaftsplanzeitraum::kMsgEndeVorBeginn},
        {"6 months without any interval", "01.01.2027", "30.06.2027", {}, "kein Zahlungsintervall"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        intervalle(f.soll);
        Wirtschaftsplanzeitraum::Zeitraum z{d(f.von), d(f.bis), d("01.01.2026"), d("31.12.2026"), true, false};
        const auto p = Wirtschaftsplanzeitraum::pruefen(db(), 1, z, {});
        if (!f.meldung)
            EXPECT_TRUE(p.meldung.isEmpty()) << p.meldung.toStdString();
        else
            EXPECT_TRUE(p.meldung.contains(QString::fromUtf8(f.meldung))) << p.meldung.toStdString();
    }
    intervalle({4});
    EXPECT_EQ(Wirtschaftsplanzeitraum::pruefen(db(), 1, {d("01.01.2027"), d("30.06.2027"), d("01.01.2026"), d("31.12.2026")}, {}).meldung,
              jaehrlich);

    // The old year counts only when it is shown.
    intervalle({1});
    Wirtschaftsplanzeitraum::Zeitraum ueberlappt{d("01.01.2027"), d("31.12.2027"), d("01.03.2026"), d("28.02.2027"), true, false};
    EXPECT_TRUE(Wirtschaftsplanzeitraum::pruefen(db(), 1, ueberlappt, {}).meldung.isEmpty());
    ueberlappt.datenAlt = true;
    EXPECT_EQ(Wirtschaftsplanzeitraum::pruefen(db(), 1, ueberlappt, {}).meldung, QString::fromUtf8(Wirtschaftsplanzeitraum::kMsgAltVorNeu));
    ueberlappt.altBis = d("01.01.2027");
    EXPECT_TRUE(Wirtschaftsplanzeitraum::pruefen(db(), 1, ueberlappt, {}).meldung.isEmpty()) << "a new begin on the old end passes";

    // The peak settlement needs its months.
    const auto spitze = Wirtschaftsplanzeitraum::pruefen(db(), 1, ueberlappt, {true, -1});
    EXPECT_EQ(spitze.meldung, QString::fromUtf8(Wirtschaftsplanzeitraum::kMsgSpitzeOhneMonate));
    EXPECT_EQ(spitze.feld, Wirtschaftsplanzeitraum::Feld::Monate);
    EXPECT_TRUE(Wirtschaftsplanzeitraum::pruefen(db(), 1, ueberlappt, {true, 0}).meldung.isEmpty());
}

TEST_F(WirtschaftsplanTest, SavingStoresTheBasisTheDatesAndTheOldDataSwitch)
{
    Wirtschaftsplanzeitraum::speichern(db(), 1, {d("01.07.2027"), d("30.06.2028"), d("01.07.2026"), d("30.06.2027"), false, true});
    db().rollbackRetaining();
    const Wirtschaftsplanzeitraum::Zeitraum z = Wirtschaftsplanzeitraum::laden(db(), 1);
    EXPECT_EQ(z.neuVon, QDate(2027, 7, 1));
    EXPECT_EQ(z.altBis, QDate(2027, 6, 30));
    EXPECT_FALSE(z.buchungsdatum);
    EXPECT_TRUE(z.datenAlt);
    EXPECT_EQ(wert(QStringLiteral("select WIBDATUM from OBJEKTE where ONR=1")).toString(), QStringLiteral("N"));

    IniFile ini(TVars::DomvIniFileName());
    Wirtschaftsplanzeitraum::spitzeSchreiben(ini, 1, {true, 0});
    EXPECT_EQ(ini.readInteger(QStringLiteral("WIPL"), QStringLiteral("SPITZEMONATE1"), -5), 0) << "\"1\" month is list position 0";
    EXPECT_TRUE(Wirtschaftsplanzeitraum::spitzeLesen(ini, 1).an);
    EXPECT_EQ(Wirtschaftsplanzeitraum::spitzeLesen(ini, 2).monateIndex, -1);
}

TEST(Planbetraege, ProposalsAndRaises)
{
    struct Vorschlag {
        double a, p;
    };
    for (const Vorschlag& v : {Vorschlag{1234.30, 1235}, {1234.70, 1236}, {1234.50, 1235}, {-1234.56, -1234}, {1234.0, 1234}, {0.0, 0.0},
                               {2.5, 3}, {-0.5, 1}})
        EXPECT_EQ(Planbetraege::vorschlag(v.a), v.p) << v.a;
    struct Erhoehung {
        double betrag, prozent, neu;
    };
    // 100 x 1.13 and 1500 x 1.15 fall just below the whole number in binary.
    for (const Erhoehung& e : {Erhoehung{1000, 3, 1030}, {99.99, 3, 102}, {1234.56, 0, 1234}, {-500.70, 3, -515}, {0, 10, 0}, {100, 13, 113},
                               {1500, 15, 1725}})
        EXPECT_EQ(Planbetraege::erhoeht(e.betrag, e.prozent), e.neu) << e.betrag << " " << e.prozent;
}

TEST_F(WirtschaftsplanTest, RecomputingFillsTheOldYearAndProposesWhatIsNotPlanned)
{
    kostenkonto(40000, QStringLiteral("Verwaltung"), 1, true);
    kostenkonto(40010, QStringLiteral("Versicherung"), 1, true, 0.0);
    kostenkonto(40020, QStringLiteral("Reparaturen"), 1, true);
    kostenkonto(40030, QStringLiteral("Zinserträge"), 19, true);
    kostenkonto(4000, QStringLiteral("Grundsteuer"), 1, false);
    kostenkonto(40040, QStringLiteral("Heizung Eigentümer"), 1, true, {}, 3);
    buchung(40000, 1800, 1000.00, QDate(2026, 3, 1));
    buchung(40000, 1800, 234.30, QDate(2026, 9, 1));
    buchung(40000, 1800, 99.00, QDate(2027, 1, 2)); // the new year
    buchung(40010, 1800, 321.45, QDate(2026, 5, 1));
    buchung(1800, 40030, 500.00, QDate(2026, 6, 30));
    buchung(4000, 1800, 1234.70, QDate(2026, 2, 1));
    db().commitRetaining();

    Planbetraege p(db());
    p.neuBerechnen(1, QDate(2026, 1, 1), QDate(2026, 12, 31), false);
    db().rollbackRetaining();
    EXPECT_DOUBLE_EQ(konto(40000, "RFREI1").toDouble(), 1234.30);
    EXPECT_DOUBLE_EQ(konto(40000, "KWBRUTTO").toDouble(), 1235);
    EXPECT_DOUBLE_EQ(konto(40010, "KWBRUTTO").toDouble(), 0.0) << "a planned 0 stays";
    EXPECT_DOUBLE_EQ(konto(40020, "RFREI1").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(konto(40020, "KWBRUTTO").toDouble(), 0.0);
    EXPECT_FALSE(konto(40020, "KWBRUTTO").isNull());
    EXPECT_DOUBLE_EQ(konto(40030, "RFREI1").toDouble(), 500.00) << "income with its sign reversed";
    EXPECT_DOUBLE_EQ(konto(4000, "KWBRUTTO").toDouble(), 1236) << "the tenant side too";
    EXPECT_TRUE(konto(40040, "KWBRUTTO").isNull()) << "cost kind 3 is not planned here";

    const QList<Planbetraege::Zeile> eig = p.zeilen(1, true);
    ASSERT_EQ(eig.size(), 4);
    EXPECT_EQ(eig[0].knr, 40000);
    EXPECT_EQ(p.zeilen(1, false).size(), 1);

    p.erhoehen(1, {40000, 40020}, 3);
    p.setzen(1, 40010, std::nullopt);
    db().rollbackRetaining();
    EXPECT_DOUBLE_EQ(konto(40000, "KWBRUTTO").toDouble(), 1272); // 1235 * 1.03 = 1272.05
    EXPECT_TRUE(konto(40010, "KWBRUTTO").isNull());
}

class PlanheizkostenTest : public WirtschaftsplanTest {
protected:
    void SetUp() override
    {
        WirtschaftsplanTest::SetUp();
        if (HasFatalFailure())
            return;
        db().execute(QStringLiteral("update OBJEKTE set WIALTBEGIN='2026-01-01', WIALTENDE='2026-12-31', GESHEIZANLK=1400 where ONR=1"));
        kostenkonto(40080, QStringLiteral("Gas"), 1, true, {}, 3);
        db().execute(QStringLiteral("update KONTEN set BHEIZ='J' where ONR=1 and KNR=40080"));
        for (int e = 1; e <= 3; ++e)
            db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (1, :E, :B, 'Wohnung')"),
                         {{QStringLiteral("E"), e}, {QStringLiteral("B"), QStringLiteral("Whg %1").arg(e)}});
        // Unit 1 sold on 01.03.2027: the former owner had the old year's costs.
        eigentuemer(200100, 1, QStringLiteral("Neumann"), QDate(2027, 3, 1), {}, 50);
        eigentuemer(200101, 2, QStringLiteral("Altmann"), QDate(2000, 1, 1), QDate(2027, 2, 28), 400);
        eigentuemer(200200, 3, QStringLiteral("Berg"), QDate(2000, 1, 1), {}, 300);
        // Unit 3: nobody in the old year.
        eigentuemer(200300, 4, QStringLiteral("Claus"), QDate(2027, 1, 1), {}, 0);
        eigentuemer(200301, 5, QStringLiteral("Frueh"), QDate(2000, 1, 1), QDate(2025, 12, 31), 900);
        db().commitRetaining();
    }
    void eigentuemer(int knr, int eignr, const QString& name, QDate von, QDate bis, double heizk)
    {
        db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, ENR, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                    "values (1, :K, :KS, :N, 'N', :E, 0, 0, 0) matching (ONR, KNR)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("KS"), TVars::KNRToStr(knr)}, {QStringLiteral("N"), name},
                      {QStringLiteral("E"), (knr - 200000) / 100}});
        db().execute(QStringLiteral("update or insert into EIGADR (EIGNR, ENAME, EVNAME) values (:G, :N, 'Eva') matching (EIGNR)"),
                     {{QStringLiteral("G"), eignr}, {QStringLiteral("N"), name}});
        db().execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, ENR, ID, EIGNR, EZBEGINN, EZENDE) values (1, :K, :E, :K, :G, :V, :B) "
                                    "matching (ONR, KNR)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("E"), (knr - 200000) / 100}, {QStringLiteral("G"), eignr}, {QStringLiteral("V"), von},
                      {QStringLiteral("B"), bis.isValid() ? QVariant(bis) : QVariant(QMetaType(QMetaType::QDate))}});
        db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR, HEIZK) values (1, :K, :H) matching (ONR, KNR)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("H"), heizk}});
    }
    QVariant anteil(int knr, const char* spalte)
    {
        return wert(QStringLiteral("select %1 from ANTEILE where ONR=1 and KNR=:K").arg(QLatin1String(spalte)), {{QStringLiteral("K"), knr}});
    }
};

TEST_F(PlanheizkostenTest, LastCostsComeFromThePersonsOfTheOldYearAndTheTotalIsSpreadByThem)
{
    Planheizkosten h(db());
    const Planheizkosten::Stand s = h.oeffnen(1);
    EXPECT_FALSE(s.bewohner);
    EXPECT_DOUBLE_EQ(s.geplantGesamt, 1400) << "the plant's last total costs as default";
    db().rollbackRetaining();
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select WIPLHEIZK from OBJEKTE where ONR=1")).toDouble(), 1400);
    EXPECT_DOUBLE_EQ(anteil(200100, "HEIZKWHG").toDouble(), 400) << "bought after the old year: only the former owner's costs";
    EXPECT_DOUBLE_EQ(anteil(200200, "HEIZKWHG").toDouble(), 300);
    EXPECT_DOUBLE_EQ(anteil(200300, "HEIZKWHG").toDouble(), 0) << "nobody in the old year";

    const QList<Planheizkosten::Zeile> z = h.zeilen(1, false);
    ASSERT_EQ(z.size(), 3);
    EXPECT_EQ(z[0].name, QStringLiteral("Neumann Eva"));
    EXPECT_EQ(z[0].bezeichnung, QStringLiteral("Whg 1"));

    h.umlegen(1, false, 1400);
    db().rollbackRetaining();
    EXPECT_DOUBLE_EQ(anteil(200100, "WIPLHEIZK").toDouble(), 800);
    EXPECT_DOUBLE_EQ(anteil(200200, "WIPLHEIZK").toDouble(), 600);
    EXPECT_DOUBLE_EQ(anteil(200300, "WIPLHEIZK").toDouble(), 0);

    // No last costs at all: every planned amount 0, whatever the total.
    db().execute(QStringLiteral("update ANTEILE set HEIZK=0 where ONR=1"));
    db().commitRetaining();
    h.oeffnen(1);
    h.umlegen(1, false, 5000);
    db().rollbackRetaining();
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select sum(WIPLHEIZK) from ANTEILE where ONR=1")).toDouble(), 0);

    // Closing stores only the total.
    h.aendern(1, 200200, 350);
    h.schliessen(1, 1450);
    db().rollbackRetaining();
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select WIPLHEIZK from OBJEKTE where ONR=1")).toDouble(), 1450);
    EXPECT_DOUBLE_EQ(anteil(200200, "WIPLHEIZK").toDouble(), 350);
    EXPECT_DOUBLE_EQ(anteil(200100, "WIPLHEIZK").toDouble(), 0);
}

// A former owner who left on the old year's first day still had part of its costs.
TEST_F(PlanheizkostenTest, AFormerPersonLeavingOnTheOldYearsFirstDayCounts)
{
    eigentuemer(200201, 6, QStringLiteral("Grenz"), QDate(2000, 1, 1), QDate(2026, 1, 1), 10);
    db().commitRetaining();
    Planheizkosten(db()).oeffnen(1);
    db().rollbackRetaining();
    EXPECT_DOUBLE_EQ(anteil(200200, "HEIZKWHG").toDouble(), 310);
}

class GesamtplanTest : public WirtschaftsplanTest {
protected:
    void SetUp() override
    {
        WirtschaftsplanTest::SetUp();
        if (HasFatalFailure())
            return;
        db().execute(QStringLiteral("update BUSCHLU set BEZ='Wohnfläche' where ONR=1 and NR=1"));
        db().execute(QStringLiteral("update EUSCHLU set BEZ='MEA' where ONR=1 and NR=50"));
        db().execute(QStringLiteral("update OBJEKTE set GESHEIZK=3000, GESWWK=500, GESKWKOSTEN=100, WIPLHEIZK=4000 where ONR=1"));
        kostenkonto(40000, QStringLiteral("Verwaltung"), 1, true, 6000.0, 1, 50);
        kostenkonto(40010, QStringLiteral("Versicherung"), 1, true, 0.0, 1, 50);
        kostenkonto(4000, QStringLiteral("Grundsteuer"), 1, false, 4000.0, 1, 1);
        kostenkonto(40030, QStringLiteral("Zinserträge"), 19, true, -500.0, 1, 50);
        kostenkonto(40080, QStringLiteral("Gas"), 1, true, {}, 3, 5);
        db().execute(QStringLiteral("update KONTEN set BHEIZ='J', KVERTEILUNG='N' where ONR=1 and KNR=40080"));
        buchung(40000, 1800, 5800.00, QDate(2012, 10, 1));
        buchung(4000, 1800, 3900.00, QDate(2013, 2, 1));
        buchung(1800, 60100, 9000.00, QDate(2013, 1, 5));
        buchung(60100, 1800, 100.00, QDate(2013, 3, 5));
        buchung(1800, 60110, 999.00, QDate(2013, 3, 5), 1); // GN 1: not counted
        db().commitRetaining();
    }
    Gesamtwirtschaftsplan::Eingaben eingaben(bool heizung = false, bool nurEig = false)
    {
        Gesamtwirtschaftsplan::Eingaben e;
        e.datenAlt = true;
        e.neuVon = QStringLiteral("01.07.2013");
        e.neuBis = QStringLiteral("30.06.2014");
        e.altVon = QStringLiteral("01.07.2012");
        e.altBis = QStringLiteral("30.06.2013");
        e.heizIntern = heizung;
        e.nurEigentuemer = nurEig;
        return e;
    }
    QStringList knrs(const Gesamtwirtschaftsplan& p)
    {
        QStringList l;
        for (int i = 0; i < p.zeilen().rowCount(); ++i)
            l << p.zeilen().value(i, QStringLiteral("KNR")).toString();
        return l;
    }
    QString pdfText(const Gesamtwirtschaftsplan& plan, const QString& name)
    {
        QByteArray layout;
        for (const auto& s : report::ReportStore::shippedLayouts())
            if (s.entry.typ == QLatin1String("TGesWipl"))
                layout = s.text;
        EXPECT_FALSE(layout.isEmpty());
        const auto kopf = plan.kopf(QStringLiteral("Max Sommer"), QStringLiteral("Hausverwaltung Sommer"), QStringLiteral("Hauptstr. 1"),
                                    QStringLiteral("80331 München"));
        return dokumentText(report::prepareReport(layout, plan.binder(kopf), report::ReportTexts{}, {}), name + QStringLiteral(".pdf"));
    }
};

TEST_F(GesamtplanTest, TheHouseMoneyIsThePlannedTotalAndThePrintShowsIt)
{
    {
        Gesamtwirtschaftsplan plan(db(), 1, eingaben());
        plan.vorbereiten({});
        EXPECT_DOUBLE_EQ(plan.hausgeld(), -9500.00) << "6000 + 4000 + 0 - 500";
        db().rollbackRetaining();
        EXPECT_DOUBLE_EQ(konto(60100, "KWBRUTTO").toDouble(), -9500.00);
        EXPECT_EQ(konto(60100, "IFREI2").toInt(), 3);
        EXPECT_DOUBLE_EQ(konto(40000, "RFREI1").toDouble(), 5800.00);
        EXPECT_EQ(konto(40000, "IFREI2").toInt(), 1);
        EXPECT_EQ(konto(40030, "IFREI2").toInt(), 3);
        EXPECT_DOUBLE_EQ(konto(60100, "RFREI1").toDouble(), -8900.00) << "paid house money of the old year";
        EXPECT_TRUE(knrs(plan).contains(QStringLiteral("40010")));

        const QString text = pdfText(plan, QStringLiteral("gesamtwirtschaftsplan"));
        EXPECT_TRUE(text.contains(QStringLiteral("-9.500,00"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("WIRTSCHAFTSPLAN für den Zeitraum 01.07.2013 bis 30.06.2014"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("2012/2013"))) << "the old period over two years";
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Grundsteuer +Wohn")))) << text.toStdString(); // pdftotext writes "fl" as a ligature
        EXPECT_TRUE(text.contains(QStringLiteral("MEA")));
        EXPECT_TRUE(text.contains(QStringLiteral("Max Sommer Hausverwaltung Sommer")));
    }
    // Zero values suppressed: 40010 drops out and the total stays.
    Gesamtwirtschaftsplan plan(db(), 1, eingaben());
    plan.vorbereiten({true, false, 1, false});
    EXPECT_FALSE(knrs(plan).contains(QStringLiteral("40010")));
    EXPECT_DOUBLE_EQ(plan.hausgeld(), -9500.00);
}

TEST_F(GesamtplanTest, HeadsOfTheYears)
{
    Gesamtwirtschaftsplan a(db(), 1, eingaben());
    const auto k = a.kopf({}, {}, {}, {});
    EXPECT_EQ(k.kostenAlt, QStringLiteral("2012/2013"));
    EXPECT_EQ(k.planAlt, QStringLiteral("2012/2013"));
    EXPECT_EQ(k.planNeu, QStringLiteral("2013/2014"));
    Gesamtwirtschaftsplan::Eingaben e;
    e.neuVon = QStringLiteral("01.01.2014");
    e.neuBis = QStringLiteral("31.12.2014");
    e.altVon = QStringLiteral("01.01.2013");
    e.altBis = QStringLiteral("31.12.2013");
    const auto j = Gesamtwirtschaftsplan(db(), 1, e).kopf({}, {}, {}, {});
    EXPECT_EQ(j.kostenAlt, QStringLiteral("2013"));
    EXPECT_EQ(j.planAlt, QStringLiteral("2013"));
    EXPECT_EQ(j.planNeu, QStringLiteral("2014"));
    EXPECT_EQ(Gesamtwirtschaftsplan::jahr(QStringLiteral("01.01.14"), false), QStringLiteral("14"));
}

TEST_F(GesamtplanTest, TheHeatingAccountIsPrintedAsHeatingCostsAndGivenBackAlsoAfterAnError)
{
    {
        Gesamtwirtschaftsplan plan(db(), 1, eingaben(true));
        plan.vorbereiten({});
        EXPECT_EQ(konto(40080, "KBEZ").toString(), QStringLiteral("Heizkosten"));
        EXPECT_DOUBLE_EQ(plan.hausgeld(), -13500.00) << "with the planned heating costs";
        EXPECT_DOUBLE_EQ(konto(40080, "RFREI1").toDouble(), 3600.00);
        const QString text = pdfText(plan, QStringLiteral("gesamtwirtschaftsplan_heizung"));
        EXPECT_TRUE(text.contains(QStringLiteral("Heizkosten"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("s. Heizk.-Abr."))) << text.toStdString();
        plan.wiederherstellen();
    }
    EXPECT_EQ(konto(40080, "KBEZ").toString(), QStringLiteral("Gas"));
    EXPECT_EQ(konto(40080, "KUSCHLNR1").toInt(), 5);
    EXPECT_EQ(konto(40080, "KKSTNR").toInt(), 3);

    // A print that fails: the account is given back all the same.
    try {
        Gesamtwirtschaftsplan plan(db(), 1, eingaben(true));
        plan.vorbereiten({});
        throw std::runtime_error("Druckfehler");
    } catch (const std::runtime_error&) {
    }
    db().rollbackRetaining();
    EXPECT_EQ(konto(40080, "KBEZ").toString(), QStringLiteral("Gas"));
    EXPECT_EQ(konto(40080, "KUSCHLNR1").toInt(), 5);
    EXPECT_EQ(konto(40080, "KKSTNR").toInt(), 3);
}

TEST_F(GesamtplanTest, TheOwnersOnlyPlanLeavesTheTenantAccountsAlone)
{
    db().execute(QStringLiteral("update KONTEN set RFREI1=77 where ONR=1 and KNR=4000"));
    db().commitRetaining();
    Gesamtwirtschaftsplan plan(db(), 1, eingaben(false, true));
    plan.vorbereiten({});
    db().rollbackRetaining();
    EXPECT_DOUBLE_EQ(konto(4000, "RFREI1").toDouble(), 77);
    EXPECT_FALSE(knrs(plan).contains(QStringLiteral("4000")));
    EXPECT_DOUBLE_EQ(plan.hausgeld(), -5500.00);

    // The heating row with its planned 4000.00 only when the heating account is on the owner side.
    for (const auto& [kbew, drin, hausgeld] : {std::tuple{"N", true, -9500.0}, std::tuple{"J", false, -5500.0}}) {
        db().execute(QStringLiteral("update KONTEN set KBEW=:B where ONR=1 and KNR=40080"), {{QStringLiteral("B"), QString::fromLatin1(kbew)}});
        db().commitRetaining();
        Gesamtwirtschaftsplan heizung(db(), 1, eingaben(true, true));
        heizung.vorbereiten({});
        EXPECT_EQ(knrs(heizung).contains(QStringLiteral("40080")), drin) << kbew;
        EXPECT_DOUBLE_EQ(heizung.hausgeld(), hausgeld) << kbew;
    }
}

}
}
