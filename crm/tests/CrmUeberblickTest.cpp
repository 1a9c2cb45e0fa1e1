#include "crm/CrmUeberblick.h"
#include "crm/tests/CrmFixture.h"

#include <QSet>
#include <gtest/gtest.h>

namespace domv {
namespace {

// The overview's lists on a small firm; today is 10 May 2026.
class CrmUeberblickListe : public test::CrmFixture {
protected:
    const QDate heute{2026, 5, 10};
    int kollege = 0;

    void SetUp() override
    {
        CrmFixture::SetUp();
        crm->EnsureDefaults();
        kollege = staff(QStringLiteral("Kollege"), {1});
        haus(1);
        haus(2);
    }
    static QDateTime am(int tag, int stunde = 9, int monat = 5) { return QDateTime(QDate(2026, monat, tag), QTime(stunde, 0)); }

    int aufgabe(const QString& betreff, const QDateTime& beginn, const QVariant& idm1, int status = 0, const QVariant& onr = 1,
                int vorgangId = -1, const QString& notiz = {}, int vorlage = 0)
    {
        const int id = int(db().genId(QStringLiteral("AUFGABE_ID_GEN")));
        db().execute(QStringLiteral("insert into AUFGABE (ID, ONR, STATUS, PRIORITAET, BETREFF, BEGINNT_AM, ENDET_AM, IDM1, VORGANG_ID, "
                                    "NOTIZ, ISVORLAGE) values (:ID, :O, :S, 0, :B, :T, :T, :M, :V, :N, :VL)"),
                     {{QStringLiteral("ID"), id},
                      {QStringLiteral("O"), onr},
                      {QStringLiteral("S"), status},
                      {QStringLiteral("B"), betreff},
                      {QStringLiteral("T"), beginn},
                      {QStringLiteral("M"), idm1},
                      {QStringLiteral("V"), vorgangId},
                      {QStringLiteral("N"), notiz.isEmpty() ? QVariant() : QVariant(notiz)},
                      {QStringLiteral("VL"), vorlage}});
        return id;
    }
    int termin(const QString& betreff, const QDateTime& beginn, const QDateTime& ende, const QVariant& idm1, const QVariant& kknr = {})
    {
        const int nr = int(db().genId(QStringLiteral("TERMINE_CRM_ID_GEN")));
        db().execute(QStringLiteral("insert into TERMINE_CRM (NR, ONR, STATUS, BETREFF, BEGINNT_AM, ENDET_AM, IDM1, KKNR, VORGANG_ID) "
                                    "values (:NR, 1, 0, :B, :T, :E, :M, :K, -1)"),
                     {{QStringLiteral("NR"), nr},
                      {QStringLiteral("B"), betreff},
                      {QStringLiteral("T"), beginn},
                      {QStringLiteral("E"), ende},
                      {QStringLiteral("M"), idm1},
                      {QStringLiteral("K"), kknr}});
        return nr;
    }
    int anruf(const QString& betreff, const QDateTime& datum, const QVariant& idm1)
    {
        const int id = int(db().genId(QStringLiteral("ANRUF_ID_GEN")));
        db().execute(QStringLiteral("insert into ANRUF (ID, ONR, STATUS, PRIORITAET, BETREFF, DATUM, IDM1, VORGANG_ID) "
                                    "values (:ID, 2, 0, 0, :B, :T, :M, -1)"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("B"), betreff}, {QStringLiteral("T"), datum}, {QStringLiteral("M"), idm1}});
        return id;
    }
    CrmUeberblick::Filter filter() const
    {
        CrmUeberblick::Filter f;
        f.heute = heute;
        f.mitarbeiterId = -1;
        f.jahr = 2026;
        f.monat = 5;
        return f;
    }
    // The subjects the list shows, as "TYP:BETREFF".
    QSet<QString> zeilen(const CrmUeberblick::Filter& f)
    {
        const CrmUeberblick::Abfrage a = CrmUeberblick::detailAbfrage(f);
        Query q(db(), a.sql);
        q.bind(a.params);
        q.exec();
        QSet<QString> out;
        while (q.next())
            out.insert(q.value(5).toString() + u':' + q.value(1).toString());
        return out;
    }
};

TEST_F(CrmUeberblickListe, TheFourKindsUnderTheStaffAndStateFilters)
{
    aufgabe(QStringLiteral("Meine"), am(9), ich);
    aufgabe(QStringLiteral("Erledigt"), am(9), ich, 4);
    aufgabe(QStringLiteral("Seine"), am(9), kollege);
    aufgabe(QStringLiteral("Niemandes"), am(9), QVariant());
    aufgabe(QStringLiteral("Vorlage"), am(9), ich, 0, 1, -1, {}, 1);
    termin(QStringLiteral("Besichtigung"), am(11), am(11, 10), ich);
    anruf(QStringLiteral("Rückruf"), am(8), kollege);
    const int fall = vorgang(1, QStringLiteral("Dach undicht"), am(2));
    db().execute(QStringLiteral("update VORGANG set IDM1 = :M where ID = :I"), {{QStringLiteral("M"), ich}, {QStringLiteral("I"), fall}});

    CrmUeberblick::Filter f = filter();
    const QSet<QString> alle{QStringLiteral("1:Meine"), QStringLiteral("1:Seine"), QStringLiteral("1:Niemandes"),
                             QStringLiteral("16:Besichtigung"), QStringLiteral("4:Rückruf"), QStringLiteral("32:Dach undicht")};
    // the case -1 and the template never show, the done task only without the state filter
    EXPECT_EQ(zeilen(f), alle);
    f.mitarbeiterId = ich;
    EXPECT_EQ(zeilen(f), (QSet<QString>{QStringLiteral("1:Meine"), QStringLiteral("16:Besichtigung"), QStringLiteral("32:Dach undicht")}));
    f.mitarbeiterId = kollege;
    EXPECT_EQ(zeilen(f), (QSet<QString>{QStringLiteral("1:Seine"), QStringLiteral("4:Rückruf")}));

    // both state boxes or neither: running and done alike
    f.mitarbeiterId = -1;
    for (int status : {0, 3}) {
        f.status = status;
        QSet<QString> erwartet = alle;
        erwartet.insert(QStringLiteral("1:Erledigt"));
        EXPECT_EQ(zeilen(f), erwartet) << status;
    }
    f.status = 2;
    EXPECT_EQ(zeilen(f), QSet<QString>{QStringLiteral("1:Erledigt")});
}

TEST_F(CrmUeberblickListe, WithoutPeriodAnAppointmentStartingAfterTheLookAheadIsMissing)
{
    // starts on 14 May (today + 3 days is 13 May), ended long ago: not shown
    termin(QStringLiteral("Spät"), am(14), am(1, 9, 1), ich);
    termin(QStringLiteral("Grenze"), QDateTime(QDate(2026, 5, 13), QTime(0, 0)), am(13, 1), ich);
    CrmUeberblick::Filter f = filter();
    EXPECT_EQ(zeilen(f), QSet<QString>{QStringLiteral("16:Grenze")});
    // "Zeitraum" looks at the end: January of this year finds the late one
    f.zeitraumAktiv = true;
    f.zeitraum = CrmUeberblick::Monat;
    f.monat = 1;
    EXPECT_EQ(zeilen(f), QSet<QString>{QStringLiteral("16:Spät")});
    f.zeitraum = CrmUeberblick::Jahr;
    EXPECT_EQ(zeilen(f).size(), 2);
    f.zeitraum = CrmUeberblick::Letzte7;
    EXPECT_TRUE(zeilen(f).isEmpty());
}

TEST_F(CrmUeberblickListe, SearchIsBoundAndFindsApostrophesAndNotes)
{
    aufgabe(QStringLiteral("Anruf bei O'Brien"), am(9), ich);
    aufgabe(QStringLiteral("Heizung"), am(9), ich, 0, 1, -1, QStringLiteral("Dach prüfen"));
    aufgabe(QStringLiteral("100% erledigt?"), am(9), ich);
    CrmUeberblick::Filter f = filter();
    f.suche = QStringLiteral("O'Brien");
    EXPECT_EQ(zeilen(f), QSet<QString>{QStringLiteral("1:Anruf bei O'Brien")});
    f.suche = QStringLiteral("o'brien"); // the subject ignores case
    EXPECT_EQ(zeilen(f).size(), 1);
    f.suche = QStringLiteral("Dach");
    EXPECT_EQ(zeilen(f), QSet<QString>{QStringLiteral("1:Heizung")});
    f.suche = QStringLiteral("dach"); // the note is searched as written
    EXPECT_TRUE(zeilen(f).isEmpty());
    f.suche = QStringLiteral("%");
    EXPECT_EQ(zeilen(f), QSet<QString>{QStringLiteral("1:100% erledigt?")});
    EXPECT_FALSE(CrmUeberblick::detailAbfrage(f).sql.contains(QStringLiteral("%")));
}

TEST_F(CrmUeberblickListe, CompanyAndPropertyFilters)
{
    db().execute(QStringLiteral("insert into LIEFERAN (KNR, NAME) values (70001, 'Dachdecker')"));
    termin(QStringLiteral("Mit Firma"), am(9), am(9, 10), ich, 70001);
    const int a = aufgabe(QStringLiteral("Auftrag"), am(9), ich);
    db().execute(QStringLiteral("update AUFGABE set IDF3 = 70001 where ID = :I"), {{QStringLiteral("I"), a}});
    anruf(QStringLiteral("Haus zwei"), am(9), ich);
    CrmUeberblick::Filter f = filter();
    f.firmaKnr = 70001;
    EXPECT_EQ(zeilen(f), (QSet<QString>{QStringLiteral("16:Mit Firma"), QStringLiteral("1:Auftrag")}));
    f.firmaKnr = -1;
    f.onr = 2;
    EXPECT_EQ(zeilen(f), QSet<QString>{QStringLiteral("4:Haus zwei")});
}

TEST_F(CrmUeberblickListe, CountListsPutTheTotalFirstAndMeNext)
{
    listen();
    aufgabe(QStringLiteral("A"), am(9), kollege);
    aufgabe(QStringLiteral("B"), am(12), ich);
    Dataset ds(db(), QStringLiteral("IBQueryGesM"), CrmUeberblick::zaehlungSql(CrmUeberblick::Zaehlung::Mitarbeiter, 0));
    ds.addCalculatedField(QStringLiteral("BEZ"));
    const SqlParams p = CrmUeberblick::zaehlungParams(CrmUeberblick::Zaehlung::Mitarbeiter, QDate(2026, 5, 7), heute, QDate(2026, 5, 13), ich);
    EXPECT_EQ(p.value(QStringLiteral("DTBIS_ROT")).toDateTime(), QDateTime(QDate(2026, 5, 8), QTime(0, 0)));
    for (auto it = p.begin(); it != p.end(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
    CrmUeberblick::bezeichnungenSetzen(ds, CrmUeberblick::Zaehlung::Mitarbeiter, 0);
    ASSERT_GE(ds.recordCount(), 3);
    EXPECT_EQ(ds.value(0, QStringLiteral("BEZ")).toString(), QStringLiteral("gesamt"));
    EXPECT_EQ(ds.value(1, QStringLiteral("BEZ")).toString(), QStringLiteral("Ich"));
    EXPECT_EQ(ds.value(1, QStringLiteral("ANZ_GRUEN")).toInt(), 1);
    EXPECT_EQ(ds.value(0, QStringLiteral("ANZ_GELB")).toInt(), 1);
    EXPECT_EQ(ds.value(0, QStringLiteral("ANZ_GRUEN")).toInt(), 1);
}

TEST(CrmUeberblickTexte, DescriptionsCaptionsAndQuestions)
{
    using Z = CrmUeberblick::Zaehlung;
    struct Fall {
        Z art;
        int objSort;
        QVariant id;
        int issum;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {Z::Objekte, 0, 7, 0, "007, Haus, Weg 1, Ort"},   {Z::Objekte, 1, 7, 0, "Weg 1, Ort, Haus"},
        {Z::Objekte, 2, 7, 0, "Ort, Weg 1, Haus"},        {Z::Objekte, 3, 7, 0, "Haus, Weg 1, Ort"},
        {Z::Objekte, 0, QVariant(), 2, "Haus"},           {Z::Mitarbeiter, 0, 3, 1, "Ich"},
        {Z::Mitarbeiter, 0, 4, 0, "Haus, Weg 1"},         {Z::Firmen, 0, 70001, 0, "Haus, Weg 1, Ort"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(CrmUeberblick::bezeichnung(f.art, f.objSort, f.id, QStringLiteral("Haus"), QStringLiteral("Weg 1 "), QStringLiteral("Ort"),
                                             f.issum),
                  QString::fromUtf8(f.erwartet));
    // empty parts are left out
    EXPECT_EQ(CrmUeberblick::bezeichnung(Z::Firmen, 0, 1, QStringLiteral("Firma"), {}, QStringLiteral("GmbH"), 0), QStringLiteral("Firma, GmbH"));

    EXPECT_EQ(CrmUeberblick::gruppenText(17, QStringLiteral("Dach undicht")), QStringLiteral("Vorgang: Dach undicht [00017] "));
    EXPECT_EQ(CrmUeberblick::gruppenText(-1, QStringLiteral("Ohne Vorgang")), QStringLiteral("Ohne Vorgang "));
    EXPECT_EQ(CrmUeberblick::loeschFrage(16, QStringLiteral("Besuch")), QStringLiteral("Termin \"Besuch\" wirklich löschen?"));
    EXPECT_EQ(CrmUeberblick::ObjektSortierung(2), QStringLiteral("order by issum desc, name3, name2"));
}

TEST_F(CrmUeberblickListe, DeleteRemovesOneRowOfItsKind)
{
    const int nr = termin(QStringLiteral("Weg"), am(9), am(9, 10), ich);
    const int a = aufgabe(QStringLiteral("Bleibt"), am(9), ich);
    db().execute(QStringLiteral("update AUFGABE set ID = :N where ID = :A"), {{QStringLiteral("N"), nr + 1000}, {QStringLiteral("A"), a}});
    EXPECT_TRUE(CrmUeberblick::loeschen(db(), 16, nr));
    EXPECT_FALSE(CrmUeberblick::loeschen(db(), 99, nr));
    EXPECT_EQ(zeilen(filter()), QSet<QString>{QStringLiteral("1:Bleibt")});
}

}
}
