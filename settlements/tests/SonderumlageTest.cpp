// The special allocation of an owners' association: the owners' parts by a key
// and the posting of the debit positions (and, for a refund, transfer orders).
#include "settlements/tests/Sonderumlagehaus.h"

namespace domv::test {
namespace {

TEST_F(SonderumlageTest, PartsFollowTheKeyAndTheRounding)
{
    Sonderumlage s(db(), *Vars);
    const QList<Sonderumlage::Schluessel> keys = s.schluessel(1);
    QStringList texte;
    for (const auto& k : keys)
        texte << k.text();
    EXPECT_TRUE(texte.contains(QStringLiteral("52 - MEA (Ant.) ")));
    EXPECT_FALSE(texte.join(u'|').contains(QStringLiteral("54 - "))) << "a key by days is not offered";

    QList<Sonderumlage::Zeile> z = s.eigentuemer(1);
    ASSERT_EQ(z.size(), 3) << "the former owner is not listed";
    EXPECT_EQ(z[0].name, QStringLiteral("Berg Eva"));
    EXPECT_EQ(z[0].status, 60);
    EXPECT_EQ(z[1].status, 61);

    EXPECT_DOUBLE_EQ(s.berechnen(1, 52, 1000, 0, z), 1000);
    EXPECT_EQ(betraege(z), (QList<double>{333.33, 333.33, 333.33}));
    EXPECT_DOUBLE_EQ(z[2].teilAnt, 333.3334);
    s.berechnen(1, 52, 1000, 10, z);
    EXPECT_EQ(betraege(z), (QList<double>{340, 340, 340}));
    s.berechnen(1, 53, 1000, 0, z);
    EXPECT_EQ(betraege(z), (QList<double>{0, 0, 0})) << "a key total of 0";
    EXPECT_THROW(s.berechnen(1, 5, 1000, 0, z), std::invalid_argument) << "a tenants' key column is never built";
    EXPECT_EQ(Sonderumlage::statusText(2, 340), QStringLiteral("Sollg./Lastschr. erstellt"));
    EXPECT_EQ(Sonderumlage::statusText(2, -200), QStringLiteral("Sollg./Überw. erstellt"));
    EXPECT_EQ(Sonderumlage::statusText(61, 0), QStringLiteral("Nicht sollgestellt"));

    // A house of more than 20 units says which unit it computes, from unit 21 on.
    for (int e : {20, 21, 22})
        eigentuemer(200000 + 100 * e, 10 + e, QStringLiteral("Haus%1").arg(e), false, 0);
    QStringList texte2;
    s.fortschritt = [&](const QString& t) { texte2 << t; };
    z = s.eigentuemer(1);
    s.berechnen(1, 52, 1000, 0, z);
    EXPECT_EQ(texte2, (QStringList{QStringLiteral("Whg. 21"), QStringLiteral("Whg. 22")}));
}

TEST_F(SonderumlageTest, PostingWritesOneDebitPositionPerOwnerAsOneUnit)
{
    Sonderumlage s(db(), *Vars);
    QList<Sonderumlage::Zeile> z = s.eigentuemer(1);
    s.berechnen(1, 52, 1000, 0, z);
    const QDate faellig(2014, 3, 15);
    EXPECT_FALSE(s.bereitsSollgestellt(1, faellig, QStringLiteral("Dach")));
    s.sollstellen(1, faellig, QStringLiteral("Dach"), 1000, z);
    db().rollbackRetaining();
    EXPECT_EQ(z[0].status, 2);
    EXPECT_EQ(z[1].status, 1);
    const std::vector<std::string> zeilen = zeilenAlsText(db(), QStringLiteral("select KSOLL, KHABEN, iif(OPNR = BNR, 'OP=BNR', 'OP?'), DATUM, WDATUM, TEXT, OPBETRAG "
                                                         "from BUCHUNG where ONRHABEN=1 and KHABEN=60180 order by KSOLL"));
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0], "200100 | 60180 | OP=BNR | 2014-03-15 | 2014-03-15 | Sonderuml. Dach, Berg Eva | 333.33");
    EXPECT_TRUE(s.bereitsSollgestellt(1, faellig, QStringLiteral("Dach")));
    EXPECT_FALSE(s.bereitsSollgestellt(1, faellig, QStringLiteral("Fenster")));
}

TEST_F(SonderumlageTest, ARefundMakesATransferOrderPerOwner)
{
    Sonderumlage s(db(), *Vars);
    QList<Sonderumlage::Zeile> z = s.eigentuemer(1);
    s.berechnen(1, 52, -600, 0, z);
    s.sollstellen(1, QDate(2014, 3, 15), QStringLiteral("Rückzahlung"), -600, z);
    db().rollbackRetaining();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from AUFTRAG where ONR=1")).toInt(), 3);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select min(abs(BETRAG)) from AUFTRAG where ONR=1")).toDouble(), 200.00);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from AUFTRAG where ONR=1 and BETRAG = 200")).toInt(), 3) << "each order pays out +200.00";
    EXPECT_EQ(wert(QStringLiteral("select count(*) from AUFTRAG a join BUCHUNG b on b.BNR = a.OP where a.ONR=1")).toInt(), 3);
    for (const auto& r : z)
        EXPECT_EQ(r.status, 2);
}

TEST_F(SonderumlageTest, AnErrorOnTheThirdOwnerPostsNothing)
{
    Sonderumlage s(db(), *Vars);
    QList<Sonderumlage::Zeile> z = s.eigentuemer(1);
    s.berechnen(1, 52, 1000, 0, z);
    z[2].knr = 299999;
    // The database refuses the third owner's posting.
    db().execute(QStringLiteral("alter table BUCHUNG add constraint TEST_KSOLL check (KSOLL <> 299999)"));
    db().commitRetaining();
    EXPECT_ANY_THROW(s.sollstellen(1, QDate(2014, 3, 15), QStringLiteral("Dach"), 1000, z));
    db().execute(QStringLiteral("alter table BUCHUNG drop constraint TEST_KSOLL"));
    db().commitRetaining();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BUCHUNG where KHABEN=60180")).toInt(), 0);
    EXPECT_EQ(z[0].status, 60) << "the lines keep their status";
}

}
}
