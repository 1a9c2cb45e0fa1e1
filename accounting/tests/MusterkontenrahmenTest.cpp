#include "accounting/Musterkontenrahmen.h"
#include "accounting/tests/AccountingFixture.h"
#include "core/db/DbError.h"

using namespace domv;
using M = Musterkontenrahmen;

namespace {

class MusterkontenrahmenTest : public test::AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        musterhaus();
        Vars->LoadUmlageschluessel(1, false, db());
    }
    void muster(int mkrnr, const QString& name, int land = 1)
    {
        db().execute(QStringLiteral("update or insert into MUSTERKR (MKRNR, NAME, LAND) values (:M, :N, :L) matching (MKRNR)"),
                     {{QStringLiteral("M"), mkrnr}, {QStringLiteral("N"), name}, {QStringLiteral("L"), land}});
    }
    int anzahl(const QString& sql, int nr) { return value(sql, {{QStringLiteral("N"), nr}}).toInt(); }
    // A template account; kbew "J" tenants' side, "N" owners' side, null both.
    void musterkonto(int mkrnr, int knr, const QString& kbez, int klasse, const QVariant& kbew, const QVariant& schluessel = {})
    {
        db().execute(QStringLiteral("insert into STAMMKTO (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBEW, KUSCHLNR1, KBRUTTO, KBRUTTOWJ, OPBETRAG, RFREI1, INAKTIV) "
                                    "values (:M, :K, :S, :B, :KL, :BEW, :U, 0, 0, 0, 0, 'N')"),
                     {{QStringLiteral("M"), mkrnr},
                      {QStringLiteral("K"), knr},
                      {QStringLiteral("S"), TVars::KNRToStr(knr)},
                      {QStringLiteral("B"), kbez},
                      {QStringLiteral("KL"), klasse},
                      {QStringLiteral("BEW"), kbew.isValid() ? kbew : QVariant(QMetaType(QMetaType::QString))},
                      {QStringLiteral("U"), schluessel.isValid() ? schluessel : QVariant(QMetaType(QMetaType::Int))}});
    }
};

// Templates 1 to 11 keep their name and stay, with their texts; from 12 on both
// are possible, and deleting takes the template's accounts and keys along.
TEST_F(MusterkontenrahmenTest, ShippedTemplatesRefuseRenameAndDelete)
{
    M m(db());
    struct Fall {
        int mkrnr;
        bool erlaubt;
    };
    for (const Fall f : {Fall{1, false}, Fall{11, false}, Fall{12, true}}) {
        muster(f.mkrnr, QStringLiteral("Vorlage %1").arg(f.mkrnr));
        musterkonto(f.mkrnr, 4001, QStringLiteral("Hausmeister"), 1, QStringLiteral("J"));
        db().execute(QStringLiteral("insert into BUSCHLU (LFDNR, NR, MKRNR, BEZ) values (:L, 1, :M, 'Fläche')"),
                     {{QStringLiteral("L"), 9000 + f.mkrnr}, {QStringLiteral("M"), f.mkrnr}});
        db().execute(QStringLiteral("insert into EUSCHLU (LFDNR, NR, MKRNR, BEZ) values (:L, 50, :M, 'MEA')"),
                     {{QStringLiteral("L"), 9000 + f.mkrnr}, {QStringLiteral("M"), f.mkrnr}});
        db().commitRetaining();
        const QStringList tabellen{QStringLiteral("select count(*) from MUSTERKR where MKRNR=:N"),
                                   QStringLiteral("select count(*) from STAMMKTO where ONR=:N"),
                                   QStringLiteral("select count(*) from BUSCHLU where MKRNR=:N"),
                                   QStringLiteral("select count(*) from EUSCHLU where MKRNR=:N")};
        QList<int> vorher;
        for (const QString& sql : tabellen)
            vorher << anzahl(sql, f.mkrnr);
        EXPECT_EQ(M::mitgeliefert(f.mkrnr), !f.erlaubt) << f.mkrnr;
        EXPECT_EQ(m.umbenennen(f.mkrnr, QStringLiteral("Neu")), f.erlaubt) << f.mkrnr;
        EXPECT_EQ(m.name(f.mkrnr), f.erlaubt ? QStringLiteral("Neu") : QStringLiteral("Vorlage %1").arg(f.mkrnr));
        EXPECT_EQ(m.loeschen(f.mkrnr), f.erlaubt) << f.mkrnr;
        db().rollbackRetaining();
        for (int i = 0; i < tabellen.size(); ++i)
            EXPECT_EQ(anzahl(tabellen[i], f.mkrnr), f.erlaubt ? 0 : vorher[i]) << f.mkrnr << " " << tabellen[i].toStdString();
    }
    EXPECT_EQ(M::umbenennenVerweigertText(QStringLiteral("Wohnungen")),
              QStringLiteral("Der Musterkontenrahmen \"Wohnungen\" ist im Lieferumfang von Domvira vorhanden und kann nicht umbenannt werden."));
    EXPECT_EQ(M::loeschenVerweigertText(QStringLiteral("Wohnungen")),
              QStringLiteral("Der Musterkontenrahmen \"Wohnungen\" ist im Lieferumfang von Domvira vorhanden und kann nicht gelöscht werden."));
}

// Saving copies only the expense, income and stock accounts (classes 1, 19, 24,
// 27) with zero balances and active, adds the standard keys and commits as one.
TEST_F(MusterkontenrahmenTest, SavingCopiesClasses1_19_24_27WithZeroBalances)
{
    db().execute(QStringLiteral("update KONTEN set KBRUTTO=150, KBRUTTOWJ=150, OPBETRAG=20, INAKTIV='J' where ONR=1 and KNR=4100"));
    db().commitRetaining();
    M m(db());
    const int mkrnr = m.speichern(*dm2, 1, QStringLiteral("Parkhaus-Vorlage"), 1);
    db().rollbackRetaining();
    EXPECT_EQ(m.name(mkrnr), QStringLiteral("Parkhaus-Vorlage"));
    EXPECT_EQ(value(QStringLiteral("select LAND from MUSTERKR where MKRNR=:N"), {{QStringLiteral("N"), mkrnr}}).toInt(), 1);
    QStringList konten;
    Query q(db(), QStringLiteral("select KNR, KBRUTTO, KBRUTTOWJ, OPBETRAG, INAKTIV, KBEZ from STAMMKTO where ONR=:N order by KNR"));
    q.bind(QStringLiteral("N"), mkrnr);
    q.exec();
    while (q.next()) {
        konten << q.value(0).toString();
        EXPECT_EQ(q.value(1).toDouble() + q.value(2).toDouble() + q.value(3).toDouble(), 0.0) << q.value(0).toInt();
        EXPECT_EQ(q.value(4).toString(), QStringLiteral("N"));
    }
    EXPECT_EQ(konten, (QStringList{"2400", "2700", "2750", "4000", "4100", "5000"}));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BUSCHLU where MKRNR=:N"), mkrnr), 49);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EUSCHLU where MKRNR=:N"), mkrnr), 50);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MUSTERKR where LAND=:N"), 1), int(m.liste(1).size()));
}

// A name the table cannot hold fails before anything is written: no header row
// stays behind.
TEST_F(MusterkontenrahmenTest, AFailedSaveLeavesNoHalfTemplate)
{
    M m(db());
    const int vorher = anzahl(QStringLiteral("select count(*) from MUSTERKR where LAND=:N"), 1);
    EXPECT_THROW(m.speichern(*dm2, 1, QString(60, u'x'), 1), DbError);
    db().rollbackRetaining();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MUSTERKR where LAND=:N"), 1), vorher);
}

// Import takes only what the house lacks, of its side and below 100000; a key
// still "Frei" in the house takes the template's key; a second import takes nothing.
TEST_F(MusterkontenrahmenTest, ImportTakesMissingAccountsOfTheSideOnce)
{
    haus(2, QStringLiteral("Gartenhof"), 0);
    schluessel(2, 1, QStringLiteral("Wohnfläche"), QStringLiteral("qm"));
    schluessel(2, 5, QStringLiteral("Frei"), QString());
    konto(2, 4000, QStringLiteral("Hausmeister eigen"), 1);
    muster(12, QStringLiteral("Mietverwaltung"));
    musterkonto(12, 4000, QStringLiteral("Hausmeister"), 1, QStringLiteral("J"));
    musterkonto(12, 4200, QStringLiteral("Aufzug"), 1, QStringLiteral("J"), 5);
    musterkonto(12, 4300, QStringLiteral("Versicherung"), 1, QVariant());
    musterkonto(12, 4400, QStringLiteral("Verwaltervergütung WEG"), 1, QStringLiteral("N"));
    musterkonto(12, 100000, QStringLiteral("Person"), 60, QVariant());
    db().execute(QStringLiteral("insert into BUSCHLU (LFDNR, NR, MKRNR, BEZ, EINHEIT, ART, WEG, ZAEHLER, ZSUMME) "
                                "values (9005, 5, 12, 'Aufzugsanteil', 'Ant.', 3, 'N', 'N', 0)"));
    db().commitRetaining();

    M m(db());
    EXPECT_EQ(m.importieren(2, 12, 0), 2);
    db().rollbackRetaining();
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR=2 and KNR=4000")).toString(), QStringLiteral("Hausmeister eigen"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KONTEN where ONR=:N and KNR in (4200, 4300)"), 2), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KONTEN where ONR=:N and KNR in (4400, 100000)"), 2), 0);
    EXPECT_EQ(value(QStringLiteral("select BEZ from BUSCHLU where ONR=2 and NR=5")).toString(), QStringLiteral("Aufzugsanteil"));
    EXPECT_EQ(value(QStringLiteral("select ART from BUSCHLU where ONR=2 and NR=5")).toInt(), 3);
    EXPECT_EQ(value(QStringLiteral("select BEZ from BUSCHLU where ONR=2 and NR=1")).toString(), QStringLiteral("Wohnfläche"));

    const int zweites = m.importieren(2, 12, 0);
    EXPECT_EQ(zweites, 0);
    EXPECT_EQ(M::importiertText(zweites), QStringLiteral("Es wurden 0 Konten importiert."));
    EXPECT_EQ(M::importiertText(1), QStringLiteral("Es wurde 1 Konto importiert."));
    // The owners' side takes its account.
    EXPECT_EQ(m.importieren(2, 12, 1), 1);
}

}

namespace {

// The shipped templates of the three countries load with complete key sets, and
// every first key of an account names a defined key.
TEST_F(MusterkontenrahmenTest, EveryShippedTemplateLoads)
{
    QList<M::Eintrag> liste;
    for (int land = 1; land <= 3; ++land) {
        const QList<M::Eintrag> l = M(db()).liste(land);
        EXPECT_GE(l.size(), 2) << land;
        liste += l;
    }
    int mitgeliefert = 0;
    for (const M::Eintrag& e : liste) {
        if (!M::mitgeliefert(e.mkrnr))
            continue;
        ++mitgeliefert;
        SCOPED_TRACE(e.name.toStdString());
        EXPECT_NO_THROW(Vars->LoadUmlageschluessel(e.mkrnr, true, db()));
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BUSCHLU where MKRNR=:N"), e.mkrnr), 49);
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EUSCHLU where MKRNR=:N"), e.mkrnr), 50);
        EXPECT_GE(anzahl(QStringLiteral("select count(*) from STAMMKTO where ONR=:N and KKLASSE=1"), e.mkrnr), 15);
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STAMMKTO K where K.ONR=:N and K.KUSCHLNR1>0 and not exists "
                                        "(select 1 from BUSCHLU S where S.MKRNR=K.ONR and S.NR=K.KUSCHLNR1 and S.BEZ<>'Frei') "
                                        "and not exists (select 1 from EUSCHLU S where S.MKRNR=K.ONR and S.NR=K.KUSCHLNR1 and "
                                        "S.BEZ<>'Frei')"),
                         e.mkrnr),
                  0);
        for (int nr = 1; nr <= 99; ++nr)
            EXPECT_EQ(Vars->Schluessel[size_t(nr)].Bezeichnung, Vars->Schluessel[size_t(nr)].Bezeichnung.trimmed());
        EXPECT_EQ(Vars->Schluessel[1].Bezeichnung, QStringLiteral("Wohnfläche"));
        EXPECT_NE(Vars->Schluessel[50].Bezeichnung, QStringLiteral("Frei"));
    }
    EXPECT_EQ(mitgeliefert, 8);
}

// A house made from the German rental template has the 17 operating-cost kinds
// as allocable expense accounts with their keys, and takes a first booking.
TEST_F(MusterkontenrahmenTest, ANewHouseFromTheRentalTemplateTakesABooking)
{
    haus(3, QStringLiteral("Neubau"), 0);
    Vars->LoadUmlageschluessel(1, true, db());
    dm2->CreateStandardUschlu(3, false);
    EXPECT_EQ(M(db()).importieren(3, 1, 0), 26);
    bank(9, 3, 1800, 0, QStringLiteral("Giro Neubau"));
    db().commitRetaining();
    Query q(db(), QStringLiteral("select K.KNR, K.KKSTNR, S.BEZ from KONTEN K left join BUSCHLU S on S.ONR=K.ONR and S.NR=K.KUSCHLNR1 "
                                 "where K.ONR=3 and K.KNR between 4010 and 4170 order by K.KNR"));
    q.exec();
    int arten = 0;
    while (q.next()) {
        ++arten;
        EXPECT_LT(q.value(1).toInt(), 3) << q.value(0).toInt();
        EXPECT_FALSE(q.value(2).isNull()) << q.value(0).toInt();
        EXPECT_NE(q.value(2).toString(), QStringLiteral("Frei")) << q.value(0).toInt();
    }
    EXPECT_EQ(arten, 17);
    buchung(3, 4010, 3, 1800, 250.0, QDate(2010, 3, 1), QStringLiteral("Grundsteuer I/2010"));
    db().commitRetaining();
    EXPECT_EQ(value(QStringLiteral("select KBRUTTO from KONTEN where ONR=3 and KNR=4010")).toDouble(), 250.0);
}

}

namespace {

// A database made before the shipped templates gets them at the next start;
// a firm's own template keeps its number.
TEST_F(MusterkontenrahmenTest, AnOlderDatabaseGetsTheShippedTemplates)
{
    for (const char* sql : {"delete from STAMMKTO where ONR between 1 and 11", "delete from BUSCHLU where MKRNR between 1 and 11",
                            "delete from EUSCHLU where MKRNR between 1 and 11", "delete from MUSTERKR where MKRNR between 1 and 11"})
        db().execute(QString::fromLatin1(sql));
    muster(20, QStringLiteral("Eigene Vorlage"));
    db().commitRetaining();
    dm->UpgradeSchema();
    EXPECT_TRUE(dm->SchemaUpgradeFehler.isEmpty()) << dm->SchemaUpgradeFehler.toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MUSTERKR where MKRNR between 1 and :N"), 11), 8);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BUSCHLU where MKRNR = :N"), 1), 49);
    EXPECT_EQ(M(db()).name(20), QStringLiteral("Eigene Vorlage"));
    // A second start finds nothing to do.
    dm->UpgradeSchema();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BUSCHLU where MKRNR = :N"), 1), 49);
}

}
