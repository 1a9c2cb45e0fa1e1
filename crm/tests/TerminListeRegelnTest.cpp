#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "crm/TerminListeRegeln.h"
#include "crm/tests/CrmFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace domv {
namespace {

using R = TerminListeRegeln;

// A few appointments in two houses with owner, contact, editor, done mark, device and document.
class TerminListe : public test::CrmFixture {
protected:
    int meier = 0;
    int firma = 0;

    void SetUp() override
    {
        CrmFixture::SetUp();
        haus(1, 1);
        verwalter(2, QStringLiteral("Zweitverwalter"));
        haus(2, 0, 2);
        meier = eigentuemer(QStringLiteral("Meier"));
        firma = kontakt(QStringLiteral("Dach GmbH"));
    }
    int termin(const QDate& datum, const QString& betreff, const QVariantMap& weitere = {})
    {
        const int nr = int(db().genId(QStringLiteral("TERMINE_NR_GEN")));
        SqlParams p{{QStringLiteral("NR"), nr}, {QStringLiteral("D"), datum}, {QStringLiteral("B"), betreff}};
        QString spalten = QStringLiteral("NR, DATUM, BETREFF");
        QString werte = QStringLiteral(":NR, :D, :B");
        for (auto it = weitere.cbegin(); it != weitere.cend(); ++it) {
            spalten += u',' + it.key();
            werte += QStringLiteral(", :") + it.key();
            p.insert(it.key(), it.value());
        }
        db().execute(QStringLiteral("insert into TERMINE (") + spalten + QStringLiteral(") values (") + werte + u')', p);
        return nr;
    }
    std::set<int> liste(const TerminFilter& f)
    {
        SqlParams p;
        Dataset ds(db(), QStringLiteral("T"), R::abfrage(f, p), QStringLiteral("TERMINE"), {QStringLiteral("NR")});
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            ds.setParam(it.key(), it.value());
        ds.open();
        std::set<int> r;
        for (int i = 0; i < ds.recordCount(); ++i)
            r.insert(ds.value(i, QStringLiteral("NR")).toInt());
        return r;
    }
    static TerminFilter mai()
    {
        TerminFilter f;
        f.von = QDate(2011, 5, 1);
        f.bis = QDate(2011, 5, 31);
        return f;
    }
};

TEST_F(TerminListe, FiltersChooseTheRowsWithBoundValues)
{
    const QDate d(2011, 5, 10);
    const int haus1 = termin(d, QStringLiteral("Begehung"), {{QStringLiteral("OBJEKT"), 1}, {QStringLiteral("KNR"), 200301},
                                                             {QStringLiteral("BEARBEITER"), QStringLiteral("O'Brien")},
                                                             {QStringLiteral("ERLEDIGT"), QStringLiteral("J")}});
    const int haus2 = termin(d, QStringLiteral("Zähler"), {{QStringLiteral("OBJEKT"), 2}, {QStringLiteral("GNR"), 7},
                                                            {QStringLiteral("DOKUMENT"), QStringLiteral("/tmp/a.pdf")}});
    const int eig = termin(d, QStringLiteral("Eigentümer"), {{QStringLiteral("EIG"), meier}, {QStringLiteral("ERLEDIGT"), QStringLiteral("N")}});
    const int lief = termin(d, QStringLiteral("Dach"), {{QStringLiteral("LIEF"), firma}, {QStringLiteral("OBJEKT"), 2}});
    const int ohne = termin(d, QStringLiteral("Frei"));
    const int juni = termin(QDate(2011, 6, 1), QStringLiteral("Juni"), {{QStringLiteral("OBJEKT"), 1}});

    struct Fall {
        const char* name;
        std::function<void(TerminFilter&)> setzen;
        std::set<int> erwartet;
    };
    const std::vector<Fall> faelle{
        {"whole May, all houses", [](TerminFilter&) {}, {haus1, haus2, eig, lief, ohne}},
        {"house 1", [](TerminFilter& f) { f.objekt = 1; }, {haus1}},
        {"house 1, other unit", [](TerminFilter& f) { f.objekt = 1; f.knr = 200401; }, {}},
        {"house 1, its unit", [](TerminFilter& f) { f.objekt = 1; f.knr = 200301; }, {haus1}},
        {"owner mode <alle>", [](TerminFilter& f) { f.modus = 1; }, {eig}},
        {"owner mode Meier", [this](TerminFilter& f) { f.modus = 1; f.eig = meier; }, {eig}},
        {"contact mode <alle>", [](TerminFilter& f) { f.modus = 2; }, {lief}},
        {"contact mode, contact page house 1", [](TerminFilter& f) { f.modus = 2; f.kontaktObjekt = 1; f.objekt = 2; }, {}},
        {"editor with apostrophe", [](TerminFilter& f) { f.bearbeiter = QStringLiteral("O'Brien"); }, {haus1}},
        {"open ones", [](TerminFilter& f) { f.anzeige = 1; }, {haus2, eig, lief, ohne}},
        {"done ones", [](TerminFilter& f) { f.anzeige = 2; }, {haus1}},
        {"device 7", [](TerminFilter& f) { f.nurGeraet = true; f.geraetNr = 7; }, {haus2}},
        {"only with document", [](TerminFilter& f) { f.nurDokument = true; }, {haus2}},
        {"administrator 1 without all houses", [](TerminFilter& f) { f.alleObjekte = false; f.verwNr = 1; }, {haus1, eig, ohne}},
        {"June", [](TerminFilter& f) { f.von = f.bis = QDate(2011, 6, 1); }, {juni}},
    };
    for (const Fall& fall : faelle) {
        TerminFilter f = mai();
        fall.setzen(f);
        EXPECT_EQ(liste(f), fall.erwartet) << fall.name;
    }
}

TEST_F(TerminListe, SearchWithApostropheUpperCasesTheSubjectAndTakesTheRemarkAsTyped)
{
    const QDate d(2011, 5, 10);
    const int betreff = termin(d, QStringLiteral("Anruf bei O'Neill"));
    const int bemerkung = termin(d, QStringLiteral("Schlüssel"), {{QStringLiteral("BEMERKUNG"), QStringLiteral("bei Frau d'Angelo")}});
    termin(d, QStringLiteral("Sonstiges"), {{QStringLiteral("BEMERKUNG"), QStringLiteral("nichts")}});

    struct Fall {
        QString suche;
        std::set<int> erwartet;
    };
    for (const Fall& fall : std::vector<Fall>{{QStringLiteral("o'neill"), {betreff}},
                                              {QStringLiteral("O'NEILL"), {betreff}},
                                              {QStringLiteral("d'Angelo"), {bemerkung}},
                                              {QStringLiteral("D'ANGELO"), {}},
                                              {QStringLiteral("'"), {betreff, bemerkung}}}) {
        TerminFilter f = mai();
        f.suche = fall.suche;
        EXPECT_EQ(liste(f), fall.erwartet) << fall.suche.toStdString();
    }
    SqlParams p;
    TerminFilter f = mai();
    f.suche = QStringLiteral("x' or 1=1 --");
    f.bearbeiter = QStringLiteral("y'");
    EXPECT_FALSE(R::abfrage(f, p).contains(u'\'' + QStringLiteral("x"))) << "values never in the statement";
}

TEST_F(TerminListe, PeriodsDateCheckAndSmallRules)
{
    EXPECT_EQ(R::datumFehler(QDate(2011, 5, 2), QDate(2011, 5, 1)),
              QStringLiteral("\"Datum von\" ist größer als \"Datum bis\". Bitte Eingabe ändern."));
    EXPECT_TRUE(R::datumFehler(QDate(2011, 5, 1), QDate(2011, 5, 1)).isEmpty());

    const QStringList l = R::zeitraumListe(ZeitraumListe);
    ASSERT_EQ(l.size(), 11);
    EXPECT_EQ(l.at(R::Heute), QStringLiteral("Heute"));
    EXPECT_EQ(l.at(R::Morgen), QStringLiteral("Morgen"));
    QDate von, bis;
    ASSERT_TRUE(R::eigenerZeitraum(R::Morgen, QDate(2011, 5, 31), von, bis));
    EXPECT_EQ(von, QDate(2011, 6, 1));
    EXPECT_EQ(bis, QDate(2011, 6, 1));
    EXPECT_FALSE(R::eigenerZeitraum(0, QDate(2011, 5, 31), von, bis));

    const QStringList z = R::zeiten();
    EXPECT_EQ(z.first(), QStringLiteral("07:00"));
    EXPECT_EQ(z.last(), QStringLiteral("18:30"));
    EXPECT_EQ(z.size(), 24);

    EXPECT_EQ(R::kontoAusEintrag(QStringLiteral("E 003.01 Meier")).toInt(), 200301);
    EXPECT_TRUE(R::kontoAusEintrag(QStringLiteral("<alle>")).isNull());

    EXPECT_EQ(R::druckTitel(QDate(2011, 5, 1), QDate(2011, 5, 31)), QStringLiteral("Terminliste 01.05.2011 bis 31.05.2011"));
    EXPECT_EQ(R::druckTitel(QDate(2011, 5, 1), QDate(2011, 5, 1)), QStringLiteral("Terminliste 01.05.2011"));

    // house mode, owner account 200301: the owner preselected, tenant 100300 of unit 3
    TerminEmpfaenger e = R::empfaengerAusKonto(200301, 1);
    EXPECT_TRUE(e.eigentuemer);
    EXPECT_EQ(e.eigentuemerKonto, 200301);
    EXPECT_EQ(e.mieterKonto, 100300);
    e = R::empfaengerAusKonto(100300, 1);
    EXPECT_FALSE(e.eigentuemer);
    EXPECT_EQ(e.eigentuemerKonto, 200300);
    e = R::empfaengerAusKonto(QVariant(), 1);
    EXPECT_EQ(e.mieterKonto, -1);
    EXPECT_EQ(e.eigentuemerKonto, -1);

    EXPECT_TRUE(R::textDokument(QStringLiteral("/x/Brief.DocX")));
    EXPECT_FALSE(R::textDokument(QStringLiteral("/x/Plan.pdf")));
    EXPECT_TRUE(R::ausfuehrbar(QStringLiteral("/x/start.desktop")));
    EXPECT_TRUE(R::ausfuehrbar(QStringLiteral("/x/run.SH")));
    EXPECT_FALSE(R::ausfuehrbar(QStringLiteral("/x/Plan.pdf")));
}

TEST_F(TerminListe, ResubmissionCopiesWithNewNumberOpenMarkAndTheDocument)
{
    const int alt = termin(QDate(2011, 5, 10), QStringLiteral("Wartung"),
                           {{QStringLiteral("DOKUMENT"), QStringLiteral("/daten/w.pdf")}, {QStringLiteral("ERLEDIGT"), QStringLiteral("J")},
                            {QStringLiteral("OBJEKT"), 1}, {QStringLiteral("KNR"), 0}, {QStringLiteral("EIG"), meier}});
    Dataset ds(db(), QStringLiteral("T"), QStringLiteral("select * from TERMINE where NR = :NR"), QStringLiteral("TERMINE"), {QStringLiteral("NR")});
    ds.setParam(QStringLiteral("NR"), alt);
    ds.open();
    const int neu = R::wiedervorlageAnhaengen(ds, db());
    ds.post();
    EXPECT_NE(neu, alt);
    const SqlParams n{{QStringLiteral("N"), neu}};
    EXPECT_EQ(value(QStringLiteral("select ERLEDIGT from TERMINE where NR = :N"), n).toString(), QStringLiteral("N"));
    EXPECT_EQ(value(QStringLiteral("select DOKUMENT from TERMINE where NR = :N"), n).toString(), QStringLiteral("/daten/w.pdf"));
    EXPECT_EQ(value(QStringLiteral("select EIG from TERMINE where NR = :N"), n).toInt(), meier);
    EXPECT_TRUE(value(QStringLiteral("select KNR from TERMINE where NR = :N"), n).isNull());
    EXPECT_EQ(value(QStringLiteral("select count(*) from TERMINE")).toInt(), 2);
}

TEST_F(TerminListe, DeleteAllAndFilingAsEvidence)
{
    const QDate d(2011, 5, 10);
    const int a = termin(d, QStringLiteral("A"));
    const int b = termin(d, QStringLiteral("B"));
    const int c = termin(d, QStringLiteral("C"), {{QStringLiteral("OBJEKT"), 1}, {QStringLiteral("KNR"), 0}, {QStringLiteral("LIEF"), 0},
                                                  {QStringLiteral("DOKUMENT"), QStringLiteral("/d/c.pdf")}});
    // one row that cannot go keeps them all
    db().executeScript(QStringLiteral("create exception TEST_GESPERRT 'gesperrt';\n"
                                      "set term ^ ;\n"
                                      "create trigger TEST_TERMINE_BD for TERMINE before delete as begin "
                                      "if (old.BETREFF = 'B') then exception TEST_GESPERRT; end^\n"
                                      "set term ; ^\n"));
    EXPECT_THROW(R::alleLoeschen(db(), {a, b}), DbError);
    EXPECT_EQ(value(QStringLiteral("select count(*) from TERMINE")).toInt(), 3);
    db().execute(QStringLiteral("update TERMINE set BETREFF = 'B2' where NR = :N"), {{QStringLiteral("N"), b}});
    R::alleLoeschen(db(), {a, b});
    EXPECT_EQ(value(QStringLiteral("select count(*) from TERMINE")).toInt(), 1);

    const int nw = R::inNachweisliste(db(), c, 10010, true);
    const SqlParams n{{QStringLiteral("N"), nw}};
    EXPECT_EQ(value(QStringLiteral("select count(*) from NACHWEIS")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select ARCHIV_TREE_NR from NACHWEIS where NR = :N"), n).toInt(), 10010);
    EXPECT_EQ(value(QStringLiteral("select OBJEKT from NACHWEIS where NR = :N"), n).toInt(), 1);
    EXPECT_TRUE(value(QStringLiteral("select KNR from NACHWEIS where NR = :N"), n).isNull());
    EXPECT_TRUE(value(QStringLiteral("select LIEF from NACHWEIS where NR = :N"), n).isNull());
    EXPECT_EQ(value(QStringLiteral("select DOKUMENT from NACHWEIS where NR = :N"), n).toString(), QStringLiteral("/d/c.pdf"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from TERMINE")).toInt(), 0);

    // a vanished appointment files nothing
    EXPECT_THROW(R::inNachweisliste(db(), c, 10010, true), DbError);
    EXPECT_EQ(value(QStringLiteral("select count(*) from NACHWEIS")).toInt(), 1);
}

}
}
