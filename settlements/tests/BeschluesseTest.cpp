// The resolutions collection: numbering, display texts and the transfer of a
// meeting's marked agenda items.
#include "settlements/Beschluesse.h"
#include "settlements/tests/Versammlungshaus.h"

#include "core/report/RtfText.h"

#include <QTextCursor>
#include <QTextDocument>

namespace domv::test {
namespace {

using namespace Beschluesse;

class BeschluesseTest : public VersammlungTest {
protected:
    void beschluss(int onr, int lfdnr, const QString& thema = QStringLiteral("Alt"))
    {
        db().execute(QStringLiteral("insert into BESCHLUSS (ONR, LFDNR, THEMA, ART, STATUS, OEFFNUNGSKLAUSEL) values (:O, :L, :T, 0, 0, 'N')"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("L"), lfdnr}, {QStringLiteral("T"), thema}});
    }
    QStringList sammlung(int onr = 1)
    {
        QStringList l;
        Query q(db(), QStringLiteral("select LFDNR, THEMA, coalesce(TEXT, ''), DATUM, ORT, ART, STATUS from BESCHLUSS where ONR = :O order by LFDNR"));
        q.bind(QStringLiteral("O"), onr);
        q.exec();
        while (q.next())
            l << QStringLiteral("%1 %2 [%3] %4 %5 %6/%7")
                     .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString().trimmed(),
                          q.value(3).toDate().toString(QStringLiteral("dd.MM.yyyy")), q.value(4).toString(), q.value(5).toString(),
                          q.value(6).toString());
        return l;
    }
    // Main item 1 and sub-items 1.1 and 1.2 marked for the collection; 1.1 with a formatted description.
    void markieren()
    {
        agenda(1, 1, 1, 2);
        db().execute(QStringLiteral("update VERTHEMEN set IMPBESCHL = 'J' where ONR = 1 and VERNR = 1 and UTP > 0"));
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextCharFormat fett;
        fett.setFontWeight(QFont::Bold);
        c.insertText(QStringLiteral("Angebot Dach"), fett);
        c.insertBlock();
        c.insertText(QStringLiteral("Kosten 12.000 €"));
        db().execute(QStringLiteral("update VERTHEMEN set TEXT = :T where ID = :I"),
                     {{QStringLiteral("T"), QString::fromLatin1(report::rtfSchreiben(doc))}, {QStringLiteral("I"), themaId(1, 1)}});
        db().commitRetaining();
    }
};

TEST_F(BeschluesseTest, TheNextNumberFollowsTheHighest)
{
    EXPECT_EQ(naechsteLfdNr(db(), 1), 1);
    beschluss(1, 1);
    beschluss(1, 2);
    beschluss(1, 17);
    beschluss(2, 40);
    EXPECT_EQ(naechsteLfdNr(db(), 1), 18) << "gaps are not filled";
    EXPECT_EQ(naechsteLfdNr(db(), 2), 41);
}

TEST_F(BeschluesseTest, KindsAndStatusesShowTheirTextsAndEmptyOrUnknownValuesNone)
{
    const struct {
        QVariant wert;
        const char* art;
        const char* status;
    } faelle[] = {{QVariant(), "", ""}, {0, "o. EV", "Bestandskräftig"}, {6, "Umlauf", "Ungültig"},
                  {7, "", "Zurückgestellt"}, {13, "", "Ausgeführt"}, {14, "", ""}, {-1, "", ""}};
    for (const auto& f : faelle) {
        EXPECT_EQ(artKurz(f.wert), QString::fromUtf8(f.art)) << f.wert.toString().toStdString();
        EXPECT_EQ(statusText(f.wert), QString::fromUtf8(f.status)) << f.wert.toString().toStdString();
    }
    EXPECT_EQ(artLang(2), QStringLiteral("a.o. EV   = Außerordentliche Eigentümerversammlung"));
}

// The first transfer makes the resolutions, the second renews topic and wording
// only; a deleted resolution is made anew under the next number.
TEST_F(BeschluesseTest, TheTransferMakesEachResolutionOnceAndRenewsItAfterwards)
{
    markieren();
    beschluss(1, 4);
    Uebernahme u = themenUebernehmen(db(), 1, 1);
    EXPECT_EQ(u.neu, 2);
    EXPECT_EQ(u.aktualisiert, 0);
    EXPECT_EQ(sammlung(), (QStringList{QStringLiteral("4 Alt []   0/0"),
                                       QStringLiteral("5 1.1 [Angebot Dach\nKosten 12.000 €] 05.03.2025 80331 München 0/0"),
                                       QStringLiteral("6 1.2 [] 05.03.2025 80331 München 0/0")}));
    EXPECT_EQ(wert(QStringLiteral("select list(BESCHLID) from (select BESCHLID from VERTHEMEN where ONR = 1 and VERNR = 1 "
                                  "order by HTP, UTP)"))
                  .toString(),
              QStringLiteral("5,6"));

    // the resolution was worked on in the collection; the meeting's texts change
    db().execute(QStringLiteral("update BESCHLUSS set DATUM = '2025-04-01', ORT = 'Gericht', STATUS = 2 where ONR = 1 and LFDNR = 5"));
    db().execute(QStringLiteral("update VERTHEMEN set KURZBEZ = 'Dachsanierung', TEXT = null where ID = :I"), {{QStringLiteral("I"), themaId(1, 1)}});
    db().commitRetaining();
    u = themenUebernehmen(db(), 1, 1);
    EXPECT_EQ(u.neu, 0);
    EXPECT_EQ(u.aktualisiert, 2);
    EXPECT_EQ(sammlung()[1], QStringLiteral("5 Dachsanierung [] 01.04.2025 Gericht 0/2"));
    EXPECT_EQ(sammlung().size(), 3);

    // a deleted resolution comes back under the next number
    db().execute(QStringLiteral("delete from BESCHLUSS where ONR = 1 and LFDNR = 6"));
    db().commitRetaining();
    u = themenUebernehmen(db(), 1, 1);
    EXPECT_EQ(u.neu, 1);
    EXPECT_EQ(sammlung().last(), QStringLiteral("6 1.2 [] 05.03.2025 80331 München 0/0"));
    EXPECT_EQ(wert(QStringLiteral("select BESCHLID from VERTHEMEN where ID = :I"), {{QStringLiteral("I"), themaId(1, 2)}}).toInt(), 6);
}

TEST_F(BeschluesseTest, AnItemWithoutTitleIsNamedAndLeftOut)
{
    markieren();
    db().execute(QStringLiteral("update VERTHEMEN set KURZBEZ = '  ' where ID = :I"), {{QStringLiteral("I"), themaId(1, 2)}});
    db().commitRetaining();
    const Uebernahme u = themenUebernehmen(db(), 1, 1);
    EXPECT_EQ(u.ohneThema, QStringList{QStringLiteral("1.2")});
    EXPECT_EQ(u.neu, 1);
    EXPECT_EQ(sammlung().size(), 1);
    EXPECT_TRUE(themenMarkiert(db(), 1, 1));
    EXPECT_FALSE(themenMarkiert(db(), 2, 1));
}

TEST_F(BeschluesseTest, ARunningNumberIsAboveZeroAndFreeUnlessItIsTheEntrysOwn)
{
    beschluss(1, 5);
    beschluss(2, 7);
    const struct {
        int lfdnr, bisher;
        const char* meldung;
    } faelle[] = {{0, 0, "Bitte eine Lfd. Nr. eingeben."},
                  {-2, 5, "Bitte eine Lfd. Nr. eingeben."},
                  {5, 0, "Die Lfd. 5 ist bereits vorhanden. Bitte ändern."},
                  {5, 6, "Die Lfd. 5 ist bereits vorhanden. Bitte ändern."},
                  {5, 5, ""},
                  {7, 5, ""},
                  {6, 0, ""}};
    for (const auto& f : faelle)
        EXPECT_EQ(lfdNrPruefen(db(), 1, f.lfdnr, f.bisher), QString::fromUtf8(f.meldung)) << f.lfdnr << " " << f.bisher;
}

// A renumbered resolution keeps its notes, documents and the meeting item linked to it.
TEST_F(BeschluesseTest, RenumberingTakesNotesDocumentsAndTheLinkedItemAlong)
{
    markieren();
    themenUebernehmen(db(), 1, 1);
    db().execute(QStringLiteral("insert into BESCHLUSS_V (NR, ONR, LFDNR, VERMERK) values (1, 1, 1, 'angefochten')"));
    db().execute(QStringLiteral("insert into BESCHLUSS_ANH (NR, ONR, LFDNR, PFAD) values (1, 1, 1, '/tmp/protokoll.pdf')"));
    db().commitRetaining();
    Beschluss b = lesen(db(), 1, 1);
    ASSERT_EQ(b.thema, QStringLiteral("1.1"));
    b.lfdnr = 9;
    b.stichwort = QStringLiteral("Dach");
    speichern(db(), b, 1);
    EXPECT_EQ(wert(QStringLiteral("select LFDNR from BESCHLUSS_V where NR = 1")).toInt(), 9);
    EXPECT_EQ(wert(QStringLiteral("select LFDNR from BESCHLUSS_ANH where NR = 1")).toInt(), 9);
    EXPECT_EQ(wert(QStringLiteral("select BESCHLID from VERTHEMEN where ID = :I"), {{QStringLiteral("I"), themaId(1, 1)}}).toInt(), 9);
    EXPECT_EQ(stichwoerter(db()), QStringList{QStringLiteral("Dach")});
    // the next transfer renews the renumbered entry instead of making another
    const Uebernahme u = themenUebernehmen(db(), 1, 1);
    EXPECT_EQ(u.neu, 0);
    EXPECT_EQ(sammlung().size(), 2);
    // removing the house removes resolutions, notes and documents
    db().execute(QStringLiteral("delete from OBJEKTE where ONR = 1"));
    for (const char* t : {"BESCHLUSS", "BESCHLUSS_V", "BESCHLUSS_ANH"})
        EXPECT_EQ(wert(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(t))).toInt(), 0) << t;
}

TEST_F(BeschluesseTest, ACopyTakesEveryColumnButNumberAndOrigin)
{
    db().execute(QStringLiteral("insert into BESCHLUSS (ONR, LFDNR, DATUM, ORT, ART, STATUS, THEMA, TEXT, VERMERK, OEFFNUNGSKLAUSEL, "
                                "STATUS_TEXT, THEMA_INDEX, BEARBEITER) values (1, 3, '2024-05-02', 'Saal', 2, 3, 'Dach', 'Wortlaut', "
                                "'Notiz', 'J', 'aufgehoben 2025', 'Bau', 'Sommer')"));
    db().execute(QStringLiteral("insert into BESCHLUSS_V (NR, ONR, LFDNR, VERMERK) values (1, 1, 3, 'alt')"));
    db().commitRetaining();
    const Beschluss k = neuZugehoerig(db(), 1, 3);
    EXPECT_EQ(k.lfdnr, 4);
    EXPECT_EQ(k.gehoertZu.toInt(), 3);
    speichern(db(), k, 0);
    EXPECT_EQ(wert(QStringLiteral("select list(DATUM || ORT || ART || STATUS || THEMA || TEXT || VERMERK || OEFFNUNGSKLAUSEL || STATUS_TEXT "
                                  "|| THEMA_INDEX || BEARBEITER, '|') from BESCHLUSS where ONR = 1"))
                  .toString()
                  .split(u'|')
                  .removeDuplicates(),
              1);
    EXPECT_EQ(wert(QStringLiteral("select GEHOERTZU from BESCHLUSS where ONR = 1 and LFDNR = 4")).toInt(), 3);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BESCHLUSS_V where LFDNR = 4")).toInt(), 0);
}

TEST_F(BeschluesseTest, TheListFiltersByPeriodKindKeywordAndSearch)
{
    db().execute(QStringLiteral("insert into BESCHLUSS (ONR, LFDNR, DATUM, ART, STATUS, THEMA, TEXT, THEMA_INDEX) values "
                                "(1, 1, '2024-03-01', 0, 0, 'Dach', 'Sanierung des Daches', 'Bau')"));
    db().execute(QStringLiteral("insert into BESCHLUSS (ONR, LFDNR, DATUM, ART, STATUS, THEMA, TEXT) values "
                                "(1, 2, null, 1, 0, 'Hausordnung', 'Ruhezeiten')"));
    db().execute(QStringLiteral("insert into BESCHLUSS (ONR, LFDNR, DATUM, ART, STATUS, THEMA) values (2, 1, '2024-03-01', 0, 0, 'Fremd')"));
    auto nummern = [this](const Filter& f) {
        QList<int> l;
        for (const Beschluss& b : liste(db(), f))
            l << b.lfdnr;
        return l;
    };
    Filter f;
    f.onr = 1;
    EXPECT_EQ(nummern(f), (QList<int>{1, 2})) << "the whole period lists undated entries";
    f.von = QDate(2024, 1, 1);
    f.bis = QDate(2024, 12, 31);
    EXPECT_EQ(nummern(f), QList<int>{1});
    f.von = f.bis = {};
    f.art = 1;
    EXPECT_EQ(nummern(f), QList<int>{2});
    f.art = -1;
    f.stichwort = QStringLiteral("Bau");
    EXPECT_EQ(nummern(f), QList<int>{1});
    f.stichwort.clear();
    f.suche = QStringLiteral("ruhe");
    EXPECT_EQ(nummern(f), QList<int>{2}) << "the wording is searched, whatever the case";
    f.suche = QStringLiteral("Dach");
    EXPECT_EQ(nummern(f), QList<int>{1});
    f.suche = QStringLiteral("'; delete from BESCHLUSS; --");
    EXPECT_TRUE(nummern(f).isEmpty());
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BESCHLUSS")).toInt(), 3);
}

}
}
