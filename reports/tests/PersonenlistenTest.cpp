#include "accounting/tests/AccountingFixture.h"
#include "core/db/Dataset.h"
#include "reports/Listendaten.h"
#include "reports/Personenlisten.h"

using namespace domv;
using namespace domv::test;

namespace P = Personenlisten;

// House 1 and 2 with tenants and owner persons and their birthdays.
class PersonenlistenTest : public AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        musterhaus();
        haus(2, QStringLiteral("Rosenhof"));
    }
    void bewohner(int onr, int knr, const SqlParams& werte)
    {
        QString cols = QStringLiteral("ONR, KNR"), vals = QStringLiteral(":ONR, :KNR");
        SqlParams p = werte;
        p.insert(QStringLiteral("ONR"), onr);
        p.insert(QStringLiteral("KNR"), knr);
        for (auto it = werte.cbegin(); it != werte.cend(); ++it) {
            cols += u',' + it.key();
            vals += QStringLiteral(",:") + it.key();
        }
        db().execute(QStringLiteral("update or insert into BEWOHNER (%1) values (%2) matching (ONR, KNR)").arg(cols, vals), p);
    }
};

TEST_F(PersonenlistenTest, GeburtstageImZeitraumUnd29Februar)
{
    const QDate von(2027, 3, 1), bis(2027, 3, 31);
    struct Fall {
        QDate g1, g2;
        int jahr, marke;
    };
    for (const Fall& f : {Fall{QDate(1960, 3, 5), QDate(1962, 3, 20), 2027, 3}, Fall{QDate(1960, 3, 5), QDate(), 2027, 1},
                          Fall{QDate(), QDate(1962, 3, 20), 2027, 2}, Fall{QDate(1960, 4, 1), QDate(1962, 2, 28), 2027, 0}}) {
        EXPECT_EQ(P::geburtstagImZeitraum(f.g1, f.g2, f.jahr, von, bis), f.marke);
    }
    // A record with a person born on 29 February is never listed, in a leap year
    // as well, and takes the other person with it.
    for (int jahr : {2027, 2028}) {
        const QDate februar(jahr, 2, 1), ende(jahr, 3, 31);
        EXPECT_EQ(P::geburtstagImZeitraum(QDate(1964, 2, 29), QDate(), jahr, februar, ende), 0) << jahr;
        EXPECT_EQ(P::geburtstagImZeitraum(QDate(1960, 3, 5), QDate(1964, 2, 29), jahr, februar, ende), 0) << jahr;
        EXPECT_EQ(P::geburtstagImZeitraum(QDate(1960, 3, 5), QDate(1964, 2, 28), jahr, februar, ende), 3) << jahr;
    }
    EXPECT_EQ(P::geburtstagsPruefung(P::ganzVon(), P::ganzBis(), 2027),
              QStringLiteral("Die Geburtstagsliste ist nur für das aktuelle Jahr 2027 sinnvoll. Bitte wählen Sie einen Zeitraum "
                             "innerhalb des aktuellen Jahres aus!"));
    EXPECT_EQ(P::geburtstagsPruefung(QDate(2027, 1, 1), QDate(2027, 12, 31), 2027), QString());
}

TEST_F(PersonenlistenTest, GeburtstagslisteBewohnerMarkiertUndListetPersonen)
{
    const int jahr = QDate::currentDate().year();
    const QDate von(jahr, 3, 1), bis(jahr, 3, 31);
    // Both persons in March: two rows with the same telephone text.
    bewohner(1, 100100, {{QStringLiteral("BNAME"), QStringLiteral("Maier")}, {QStringLiteral("BVNAME"), QStringLiteral("Anna")},
                         {QStringLiteral("BNAME2"), QStringLiteral("Maier")}, {QStringLiteral("BVNAME2"), QStringLiteral("Bernd")},
                         {QStringLiteral("GEBURTSDATUM"), QDate(1960, 3, 20)}, {QStringLiteral("GEBURTSDATUM2"), QDate(1962, 3, 5)},
                         {QStringLiteral("BTEL"), QStringLiteral("0711 1")}, {QStringLiteral("BHANDY"), QStringLiteral("0170 2")}});
    // Moved out before the period: not marked. Moving out within it: marked.
    bewohner(1, 100101, {{QStringLiteral("BNAME"), QStringLiteral("Alt")}, {QStringLiteral("GEBURTSDATUM"), QDate(1950, 3, 10)},
                         {QStringLiteral("VENDE"), QDate(jahr, 2, 28)}});
    bewohner(1, 100200, {{QStringLiteral("BNAME"), QStringLiteral("Berg")}, {QStringLiteral("GEBURTSDATUM"), QDate(1970, 3, 11)},
                         {QStringLiteral("VENDE"), QDate(jahr, 3, 15)}});
    bewohner(2, 100100, {{QStringLiteral("BNAME"), QStringLiteral("Zweithaus")}, {QStringLiteral("GEBURTSDATUM"), QDate(1980, 3, 2)}});
    db().commitRetaining();
    Listendaten l(db());
    Dataset& ds = l.IBQueryGeburtstagsListe;

    P::geburtstagslisteBew(db(), ds, 1, von, bis);
    ASSERT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.value(0, QStringLiteral("NAME")).toString(), QStringLiteral("Maier Bernd"));
    EXPECT_EQ(ds.value(0, QStringLiteral("GEBURTSTAG_AM")).toDate(), QDate(jahr, 3, 5));
    EXPECT_EQ(ds.value(1, QStringLiteral("NAME")).toString(), QStringLiteral("Berg"));
    EXPECT_EQ(ds.value(2, QStringLiteral("NAME")).toString(), QStringLiteral("Maier Anna"));
    EXPECT_EQ(ds.value(0, QStringLiteral("TEL")).toString(), QStringLiteral("0711 1 o. 0170 2"));
    EXPECT_EQ(ds.value(2, QStringLiteral("TEL")).toString(), ds.value(0, QStringLiteral("TEL")).toString());
    EXPECT_EQ(ds.value(2, QStringLiteral("ALTER")).toString(), QString::number(jahr - 1960));
    EXPECT_EQ(ds.value(0, QStringLiteral("KNRSTR")).toString(), QStringLiteral("B.001.00"));
    // The marks are written (in their own unit of work).
    EXPECT_EQ(db().scalar(QStringLiteral("select DRUCKWAS from BEWOHNER where ONR=1 and KNR=100100")).toInt(), 3);
    EXPECT_TRUE(db().scalar(QStringLiteral("select DRUCKWAS from BEWOHNER where ONR=1 and KNR=100101")).isNull());
    EXPECT_EQ(db().scalar(QStringLiteral("select DRUCKWAS from BEWOHNER where ONR=1 and KNR=100200")).toInt(), 1);
    // All houses.
    P::geburtstagslisteBew(db(), ds, -1, von, bis);
    EXPECT_EQ(ds.recordCount(), 4);
}

TEST_F(PersonenlistenTest, GeburtstagslisteEigentuemerJeHausUndEigentumsende)
{
    const int jahr = QDate::currentDate().year();
    db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME, GEBURTSDATUM, ETEL1) values (7, 'Ernst', 'Eva', :G, '0711 7')"),
                 {{QStringLiteral("G"), QDate(1955, 6, 2)}});
    konto(2, 200100, QStringLiteral("Eigentümer Ernst"), 62);
    for (const auto& [onr, ende] : {std::pair{1, QDate()}, std::pair{2, QDate(jahr, 12, 31)}})
        db().execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, EIGNR, EZENDE) values (:O, 200100, 7, :E) matching (ONR, KNR)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("E"), ende}});
    db().commitRetaining();
    Listendaten l(db());
    Dataset& ds = l.IBQueryGeburtstagsListe;
    for (int onr : {1, 2}) {
        P::geburtstagslisteEig(db(), ds, onr, QDate(jahr, 6, 1), QDate(jahr, 6, 30));
        ASSERT_EQ(ds.recordCount(), 1) << onr;
        EXPECT_EQ(ds.value(0, QStringLiteral("ONR")).toInt(), onr);
        EXPECT_EQ(ds.value(0, QStringLiteral("NAME")).toString(), QStringLiteral("Ernst Eva"));
    }
    // All houses: once per distinct end of ownership.
    P::geburtstagslisteEig(db(), ds, -1, QDate(jahr, 6, 1), QDate(jahr, 6, 30));
    EXPECT_EQ(ds.recordCount(), 2);
}

TEST_F(PersonenlistenTest, GekuendigteUndEinAuszugGebunden)
{
    bewohner(1, 100100, {{QStringLiteral("BNAME"), QStringLiteral("Maier")}, {QStringLiteral("GEKDATUM"), QDate(2026, 5, 2)},
                         {QStringLiteral("VBEGINN"), QDate(2020, 1, 1)}});
    bewohner(2, 100100, {{QStringLiteral("BNAME"), QStringLiteral("Zweithaus")}, {QStringLiteral("GEKDATUM"), QDate(2026, 5, 3)},
                         {QStringLiteral("VENDE"), QDate(2026, 8, 31)}});
    db().commitRetaining();
    Listendaten l(db());
    Dataset& ds = l.BEAusEinzugQuery;
    P::ladeGekuendigte(ds, 1, QDate(2026, 1, 1), QDate(2026, 12, 31));
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.param(QStringLiteral("IONR")).toInt(), 1);
    EXPECT_FALSE(ds.selectSql().contains(QStringLiteral("ONR=1")));
    P::ladeGekuendigte(ds, -1, P::ganzVon(), P::ganzBis());
    EXPECT_EQ(ds.recordCount(), 2);
    // Moves out of the whole period: the tenancy ending in August.
    P::ladeEinAuszug(ds, -1, P::ganzVon(), P::ganzBis(), true, 2);
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.value(0, QStringLiteral("ONR")).toInt(), 2);
    P::ladeStaffelmieten(l.StaffMietIBQuery, -1, P::ganzVon(), P::ganzBis());
    EXPECT_EQ(l.StaffMietIBQuery.param(QStringLiteral("DTBIS")).toDate(), QDate(2900, 12, 31));
}

TEST_F(PersonenlistenTest, SerienbriefSchreibtStaffelmietenUndEintraege)
{
    bewohner(1, 100100, {{QStringLiteral("BNAME"), QStringLiteral("Maier")}});
    db().commitRetaining();
    // The list as the graduated-rent query gives it; the tenant is listed twice.
    Dataset liste(db(), QStringLiteral("Staffelmieten"),
                  QStringLiteral("select 1 as ONR, 100100 as KNR, 'Maier' as BEWSTR, cast(500.00 as numeric(18,2)) as STAFFMIET,\n"
                                 "cast(450.00 as numeric(18,2)) as STAFFMIETALT, date '2026-01-01' as SDATUM, date '2025-01-01' as SDATUMALT\n"
                                 "from RDB$DATABASE union all\n"
                                 "select 1, 100100, 'Maier', 550.00, 500.00, date '2027-01-01', date '2026-01-01' from RDB$DATABASE"));
    liste.open();
    ASSERT_EQ(liste.recordCount(), 2);
    P::staffelmietenSchreiben(db(), liste);
    // Committed: a rollback of the shared transaction keeps them.
    db().rollbackRetaining();
    Query q(db(), QStringLiteral("select Z1, ZA1, ZDATUM1, ZDATUM2 from BEWOHNER where ONR=1 and KNR=100100"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 550.0);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 500.0);
    EXPECT_EQ(q.value(2).toDate(), QDate(2027, 1, 1));
    EXPECT_EQ(q.value(3).toDate(), QDate(2026, 1, 1));
    EXPECT_EQ(P::empfaengerEintraege(liste, QStringLiteral("BEWSTR")),
              (QStringList{QStringLiteral("H001 B.001.00 Maier"), QStringLiteral("H001 B.001.00 Maier")}));
    EXPECT_EQ(P::empfaengerEintrag(12, 200305, QStringLiteral(" Ernst ")), QStringLiteral("H012 E.003.05 Ernst"));
}
