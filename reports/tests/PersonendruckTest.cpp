#include "core/db/DbError.h"
#include "masterdata/Einheiten.h"
#include "masterdata/tests/HausFixture.h"
#include "reports/Personendruck.h"

using namespace domv;
namespace P = domv::Personendruck;

namespace {

QDate d(int tag, int monat, int jahr = 2000)
{
    return QDate(jahr, monat, tag);
}

struct PxTFall {
    const char* name;
    P::PxTKonto konto;
    std::vector<P::PxTPersonen> personen;
    // von, bis, persons, days of each record
    std::vector<std::tuple<QDate, QDate, double, int>> erwartet;
};

}

TEST(Personentage, PeriodsOfConstantPersonsWithinTheSettlementPeriod)
{
    const QDate von = d(1, 1), bis = d(31, 12);
    const std::vector<PxTFall> faelle = {
        {"moved in 15.03., out 10.08., 2 then 3 persons",
         {1, 100100, QStringLiteral("Maier"), d(15, 3), d(10, 8)},
         {{d(1, 1), 2}, {d(1, 6), 3}},
         {{d(15, 3), d(31, 5), 2, 78}, {d(1, 6), d(10, 8), 3, 71}}},
        {"a row starting on the clipped last day counts nothing",
         {1, 100100, QStringLiteral("Maier"), d(15, 3), d(10, 8)},
         {{d(1, 1), 2}, {d(10, 8), 4}},
         {{d(15, 3), d(9, 8), 2, 148}}},
        {"no move-out: up to the period end",
         {1, 100100, QStringLiteral("Maier"), d(1, 7), QDate()},
         {{d(1, 1, 1999), 1}},
         {{d(1, 7), d(31, 12), 1, 184}}},
        {"moved out before the period: nothing",
         {1, 100101, QStringLiteral("Alt"), d(1, 1, 1998), d(31, 12, 1999)},
         {{d(1, 1, 1998), 2}},
         {}},
        {"a share key: one record from the move-in, the share as persons",
         {2, 100200, QStringLiteral("Schulz"), d(1, 4), d(30, 9)},
         {{d(1, 4), 1.5}},
         {{d(1, 4), d(30, 9), 1.5, 183}}},
        {"the day before 1 March of a leap year is 29 February",
         {1, 100100, QStringLiteral("Maier"), d(1, 1), QDate()},
         {{d(1, 1), 1}, {d(1, 3), 2}},
         {{d(1, 1), d(29, 2), 1, 60}, {d(1, 3), d(31, 12), 2, 306}}},
    };
    for (const PxTFall& f : faelle) {
        const std::vector<P::PxTZeile> z = P::pxtZeilen(f.konto, f.personen, von, bis);
        ASSERT_EQ(z.size(), f.erwartet.size()) << f.name;
        for (size_t i = 0; i < z.size(); ++i) {
            const auto& [eVon, eBis, ePers, eTage] = f.erwartet[i];
            EXPECT_EQ(z[i].von, eVon) << f.name;
            EXPECT_EQ(z[i].bis, eBis) << f.name;
            EXPECT_DOUBLE_EQ(z[i].personen, ePers) << f.name;
            EXPECT_EQ(z[i].tage, eTage) << f.name;
            EXPECT_EQ(z[i].knr, f.konto.knr) << f.name;
        }
    }
}

TEST(Personendruck, PrintKeysOfTheChosenEntries)
{
    const std::vector<std::pair<const char*, const char*>> faelle = {
        {"H012 B.003.01 Müller", "12_100301"},
        {"H007 B.001.00 Maier", "7_100100"},
        {"H012 E.003.02 Ernst", "12_200302"},
        {"H1234 B.001.00 zu lang", ""},
        {"H0x1 B.001.00 Maier", ""},
        {"H001 B.0x1.00 Maier", ""},
        {"H001", ""},
    };
    for (const auto& [eintrag, schluessel] : faelle)
        EXPECT_EQ(P::druckSchluessel(QString::fromUtf8(eintrag)), QString::fromUtf8(schluessel)) << eintrag;
    EXPECT_EQ(P::druckSchluessel(QStringList{QStringLiteral("H001 B.001.00 A"), QStringLiteral("kaputt"), QStringLiteral("H002 E.002.00 B")}),
              QStringList({QStringLiteral("1_100100"), QStringLiteral("2_200200")}));
}

TEST(Personendruck, ShareColumnOnlyForKeysOneToNinetyNine)
{
    EXPECT_EQ(P::anteilSpalte(1), QStringLiteral("S1"));
    EXPECT_EQ(P::anteilSpalte(99), QStringLiteral("S99"));
    for (int k : {0, -1, 100, 1000})
        EXPECT_TRUE(P::anteilSpalte(k).isEmpty()) << k;
    EXPECT_FALSE(P::eurQmSql(false, 100, true).contains(QStringLiteral("S100")));
}

TEST(Personendruck, ReportTypesOfTheMasterDataLists)
{
    EXPECT_EQ(P::stammdatenTyp(2, 3, QStringLiteral("Eig.-Nr. u. Whg.-Nr."), false), QStringLiteral("TESortVorausDlg"));
    EXPECT_EQ(P::stammdatenTyp(2, 3, QStringLiteral("Name"), false), QStringLiteral("TEVorausDlg"));
    EXPECT_EQ(P::stammdatenTyp(2, 4, {}, true), QStringLiteral("TEBelegung2"));
    EXPECT_EQ(P::stammdatenTyp(2, 4, {}, false), QStringLiteral("TEBelegung"));
    EXPECT_EQ(P::stammdatenTyp(1, 7, {}, false), QStringLiteral("TBZaehler"));
    EXPECT_TRUE(P::stammdatenTyp(1, 6, {}, false).isEmpty());
}

// House 3 (both kinds) with units 1 and 2: tenants Maier (1) and Schulz (2), a
// former tenant of unit 1, one owner person holding both units.
class PersonendruckDb : public test::HausBasis {
protected:
    void SetUp() override
    {
        HausBasis::SetUp();
        haus(3, 2, 1, QStringLiteral("Lindenhof"));
        Einheiten::anlegen(db(), 3, 1);
        Einheiten::anlegen(db(), 3, 2);
        db().execute(QStringLiteral("update BEWOHNER set BNAME = 'Maier', BVNAME = 'Max', VBEGINN = '2000-03-15', VENDE = '2000-08-10' where ONR = 3 and KNR = 100100"));
        db().execute(QStringLiteral("update BEWOHNER set BNAME = 'Schulz', BVNAME = 'Sara', VBEGINN = '1990-01-01' where ONR = 3 and KNR = 100200"));
        db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KBEZ, KBRUTTOWJ, OPBETRAG, RFREI1) values (3, 100101, 'Alt', 0, 0, 0)"));
        db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, ENR, BNAME, VBEGINN, VENDE) values (3, 100101, 1, 'Alt', '1995-01-01', '1999-12-31') matching (ONR, KNR)"));
        db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME) values (7001, 'Ernst', 'Erna')"));
        db().execute(QStringLiteral("update EIGENTUEMER set EIGNR = 7001 where ONR = 3 and KNR in (200100, 200200)"));
        db().execute(QStringLiteral("update ANTEILE set S1 = 50, S2 = 2 where ONR = 3 and KNR in (200100, 200200, 100100, 100200)"));
        for (const auto& [anz, ab] : {std::pair{2, QDate(2000, 1, 1)}, std::pair{3, QDate(2000, 6, 1)}})
            db().execute(QStringLiteral("insert into PERSONEN (LFNR, ONR, KNR, ANZ, AB, PTNR) values (gen_id(PERSONEN_LFNR_GEN, 1), 3, 100100, :A, :D, 1)"),
                         {{QStringLiteral("A"), anz}, {QStringLiteral("D"), ab}});
        db().commitRetaining();
    }
    QStringList zeilen(const QString& sql, const QVariantMap& p, const QString& spalte)
    {
        Query q(db(), sql);
        for (auto it = p.begin(); it != p.end(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
        QStringList r;
        while (q.next())
            r << q.value(spalte).toString();
        return r;
    }
};

TEST_F(PersonendruckDb, SignatureListHasOneRowPerCurrentTenantOrOwnerPerson)
{
    EXPECT_EQ(zeilen(P::unterschriftSql(true), {{QStringLiteral("IONR"), 3}, {QStringLiteral("BBEW"), QStringLiteral("J")}}, QStringLiteral("NAME")),
              QStringList({QStringLiteral("Maier"), QStringLiteral("Schulz")}));
    const QVariantMap eig{{QStringLiteral("IONR"), 3}, {QStringLiteral("BBEW"), QStringLiteral("N")}};
    EXPECT_EQ(zeilen(P::unterschriftSql(false), eig, QStringLiteral("NAME")), QStringList({QStringLiteral("Ernst")}));
    EXPECT_EQ(zeilen(P::unterschriftSql(false), eig, QStringLiteral("ANZ_WHG")), QStringList({QStringLiteral("2")}));
    // The owner person's share sums its current units of the house.
    EXPECT_EQ(zeilen(P::unterschriftAnteilSql(false, 1), {{QStringLiteral("ONR"), 3}, {QStringLiteral("IEIGNR"), 7001}}, QStringLiteral("ANTEIL")).value(0).toDouble(),
              100.0);
    EXPECT_EQ(zeilen(P::unterschriftAnteilSql(true, 1), {{QStringLiteral("ONR"), 3}, {QStringLiteral("IKNR"), 100200}}, QStringLiteral("ANTEIL")).value(0).toDouble(),
              50.0);
}

TEST_F(PersonendruckDb, EveryStatementOfThePrintsRunsOnTheSchema)
{
    QStringList fehler;
    auto lauf = [&](const QString& sql, const QVariantMap& p) {
        try {
            Query q(db(), sql);
            for (auto it = p.begin(); it != p.end(); ++it)
                q.bind(it.key(), it.value());
            q.exec();
            while (q.next()) {
            }
        } catch (const DbError& e) {
            fehler << sql + QStringLiteral(": ") + e.message();
        }
    };
    const QVariantMap haus{{QStringLiteral("IONR"), 3}};
    for (bool alle : {false, true})
        for (bool name : {false, true})
            lauf(P::eurQmSql(alle, 1, name), haus);
    lauf(P::eurQmSql(false, 0, true), haus);
    lauf(P::eigentuemerWohnungenSql(51), haus);
    for (bool bew : {true, false})
        for (bool aktuell : {true, false}) {
            const P::Abfrage a = P::festbetragAbfrage(bew, 3, bew ? 1 : 51, aktuell);
            lauf(a.sql, a.parameter);
        }
    for (bool bew : {true, false})
        for (int onr : {3, -1})
            for (int sort = 0; sort < 4; ++sort)
                for (bool alleVerw : {true, false}) {
                    const P::Abfrage a = P::stammdatenAbfrage(bew, onr, sort, alleVerw, 1);
                    lauf(a.sql, a.parameter);
                }
    const P::Abfrage b = P::belegungMitBewohner(3, {true, false, true, false, false, false, false, false});
    lauf(b.sql, b.parameter);
    const P::Abfrage b0 = P::belegungMitBewohner(3, {});
    lauf(b0.sql, b0.parameter);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

TEST_F(PersonendruckDb, PersonDaysReadTheHouseAndWriteNothing)
{
    const std::vector<P::PxTZeile> z = P::personenTage(db(), 3, true, 2, QDate(2000, 1, 1), QDate(2000, 12, 31));
    // Maier by PERSONEN; Schulz has no PERSONEN rows; the former tenant left before.
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].tage, 78);
    EXPECT_EQ(z[1].tage, 71);
    EXPECT_EQ(z[1].personen, 3.0);
    // Key 1 keeps its persons as a share: one record per account living there.
    const std::vector<P::PxTZeile> s = P::personenTage(db(), 3, true, 1, QDate(2000, 1, 1), QDate(2000, 12, 31));
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].knr, 100200);
    EXPECT_EQ(s[1].von, QDate(2000, 1, 1));
    EXPECT_EQ(s[1].personen, 50.0);
    // The owners' key 51 asks the owners' accounts.
    EXPECT_TRUE(P::personenTage(db(), 3, false, 51, QDate(2000, 1, 1), QDate(2000, 12, 31)).empty());
}
