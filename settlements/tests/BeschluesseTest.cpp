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

}
}
