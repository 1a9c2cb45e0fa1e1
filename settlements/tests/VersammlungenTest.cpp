// Owners' meetings: copying and deleting, participants with their shares, the
// agenda's numbering and the ballot rows.
#include "settlements/tests/Versammlungshaus.h"

namespace domv::test {
namespace {

using namespace Versammlungen;

TEST_F(VersammlungTest, NumbersAreWholeNumbersAboveZeroThatFitTheColumn)
{
    const struct {
        const char* text;
        int erwartet;
    } faelle[] = {{"4", 4}, {" 12 ", 12}, {"0", 0}, {"", 0}, {"x", 0}, {"-3", 0}, {"2.5", 0}, {"32767", 32767}, {"32768", 0}};
    for (const auto& f : faelle)
        EXPECT_EQ(nummer(QString::fromUtf8(f.text)), f.erwartet) << f.text;
    // one number per house, the same in another house
    EXPECT_FALSE(nummerFrei(db(), 1, 1));
    EXPECT_FALSE(nummerFrei(db(), 2, 1));
    EXPECT_TRUE(nummerFrei(db(), 1, 2));
}

TEST_F(VersammlungTest, TitleAndStatusLinesNameOnlyWhatIsSet)
{
    Kopf k = lesen(db(), 1, 1);
    EXPECT_EQ(titelzeile(k), QStringLiteral("1. ordentliche, Gasthof Post, 80331 München, am 05.03.2025 um 18:30"));
    EXPECT_EQ(statuszeile(k), QStringLiteral("1. Eigentümersammlung, Gasthof Post in 80331 München, am 05.03.2025 um 18:30"));
    k.verstr.clear();
    k.verdat = {};
    EXPECT_EQ(titelzeile(k), QStringLiteral("1. ordentliche, 80331 München um 18:30"));
    EXPECT_EQ(statuszeile(k), QStringLiteral("1. Eigentümersammlung in 80331 München um 18:30"));
}

// A copy has the source's agenda and nothing of its participants, ballots or
// resolution numbers; the source keeps everything.
TEST_F(VersammlungTest, CopyTakesTheAgendaOnly)
{
    versammlung(1, 3, QStringLiteral("außerordentliche"));
    agenda(1, 3, 2, 2);
    db().execute(QStringLiteral("update VERTHEMEN set ABSTIMMUNG = 'J', DOPPQUAL = 'J', IMPBESCHL = 'J', BESCHLID = 7, "
                                "TEXT = '{\\rtf1 Dach}' where ONR = 1 and VERNR = 3 and HTP = 2 and UTP = 0"));
    teilnehmen(1, 3, {200100, 200300});
    stimmzettelAbgleichen(db(), 1, 3);

    kopieren(db(), 1, 3, 1, 4);

    auto spalten = [this](int vernr) {
        QStringList l;
        Query q(db(), QStringLiteral("select HTP, UTP, KURZBEZ, TEXT, ABSTIMMUNG, IMPBESCHL, DOPPQUAL, BESCHLID from VERTHEMEN "
                                     "where ONR = 1 and VERNR = :V order by HTP, UTP"));
        q.bind(QStringLiteral("V"), vernr);
        q.exec();
        while (q.next())
            l << QStringLiteral("%1.%2 %3 %4 %5%6%7").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                         q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                                                         q.value(6).toString());
        return l;
    };
    EXPECT_EQ(spalten(4), spalten(3));
    EXPECT_EQ(spalten(4).size(), 6);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from VERTHEMEN where ONR = 1 and VERNR = 4 and BESCHLID is not null")).toInt(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("VEREIG"), 1, 4), 0);
    EXPECT_EQ(anzahl(QStringLiteral("VERERG"), 1, 4), 0);
    EXPECT_EQ(anzahl(QStringLiteral("VEREIG"), 1, 3), 2);
    EXPECT_EQ(anzahl(QStringLiteral("VERERG"), 1, 3), 2);
    EXPECT_EQ(lesen(db(), 1, 4).verart, QStringLiteral("außerordentliche"));
    EXPECT_EQ(wert(QStringLiteral("select USCHL from VERSAMMLUNG where ONR = 1 and VERNR = 4")).toInt(), 52);

    // to another house, under a number that house already has elsewhere
    kopieren(db(), 1, 3, 2, 3);
    EXPECT_EQ(anzahl(QStringLiteral("VERTHEMEN"), 2, 3), 6);
    EXPECT_EQ(anzahl(QStringLiteral("VERTHEMEN"), 2, 1), 2);
    // a taken number is refused by the key and leaves nothing half made
    EXPECT_THROW(kopieren(db(), 1, 3, 2, 3), DbError);
    EXPECT_EQ(anzahl(QStringLiteral("VERTHEMEN"), 2, 3), 6);
}

TEST_F(VersammlungTest, DeletingAMeetingTakesItsRowsSoANewOneUnderItsNumberStartsEmpty)
{
    agenda(1, 1, 3, 1);
    db().execute(QStringLiteral("update VERTHEMEN set ABSTIMMUNG = 'J' where ONR = 1 and VERNR = 1"));
    teilnehmen(1, 1, {200100, 200300});
    stimmzettelAbgleichen(db(), 1, 1);
    ASSERT_GT(anzahl(QStringLiteral("VERERG")), 0);

    loeschen(db(), 1, 1);
    for (const char* t : {"VERSAMMLUNG", "VERTHEMEN", "VEREIG", "VERERG"})
        EXPECT_EQ(anzahl(QString::fromLatin1(t)), 0) << t;
    EXPECT_EQ(anzahl(QStringLiteral("VERTHEMEN"), 2, 1), 2) << "the other house's meeting 1 stays";

    versammlung(1, 1);
    db().commitRetaining();
    EXPECT_EQ(gliederung(), (QStringList{QStringLiteral("1. Tagesordnungspunkt 1"), QStringLiteral("1.1 Tagesordnungsunterpunkt 1")}));
    EXPECT_EQ(anzahl(QStringLiteral("VEREIG")), 0);
}

// One participant row per owner person, with the key's share summed over the
// person's chosen accounts only.
TEST_F(VersammlungTest, ParticipantsSumTheSharesOfTheirChosenAccounts)
{
    const struct {
        QList<int> konten;
        int schluessel;
        QStringList erwartet;
    } faelle[] = {
        {{200100, 200200, 200300}, 52, {QStringLiteral("Berg 500"), QStringLiteral("Lenz 250")}},
        {{200100, 200300}, 52, {QStringLiteral("Berg 200"), QStringLiteral("Lenz 250")}},
        {{200200, 200400}, 53, {QStringLiteral("Berg 20"), QStringLiteral("Mohr 40")}},
        {{}, 52, {}},
    };
    for (const auto& f : faelle) {
        QStringList l;
        for (const Teilnehmer& t : teilnehmerAnteile(db(), 1, f.konten, f.schluessel))
            l << t.name + u' ' + QString::number(t.anteil);
        EXPECT_EQ(l, f.erwartet) << f.schluessel;
    }
    // a person already taking part is not written twice
    EXPECT_EQ(teilnehmerEintragen(db(), 1, 1, teilnehmerAnteile(db(), 1, {200100, 200200}, 52)), 1);
    EXPECT_EQ(teilnehmerEintragen(db(), 1, 1, teilnehmerAnteile(db(), 1, {200100, 200300}, 52)), 1);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select EIGANTEIL from VEREIG where ONR = 1 and VERNR = 1 and EIGNR = 1")).toDouble(), 500);
    EXPECT_EQ(teilnehmerListe(db(), 1, 1).size(), 2);
    EXPECT_EQ(teilnehmerListe(db(), 1, 1)[0].text, QStringLiteral("Berg, Eva"));
}

// ---- agenda ----------------------------------------------------------------

TEST_F(VersammlungTest, AMeetingWithoutItemsGetsTheTwoDefaultsOnce)
{
    db().execute(QStringLiteral("delete from VERTHEMEN where ONR = 1 and VERNR = 1"));
    EXPECT_TRUE(standardThemenFallsLeer(db(), 1, 1));
    EXPECT_FALSE(standardThemenFallsLeer(db(), 1, 1));
    EXPECT_EQ(gliederung(), (QStringList{QStringLiteral("1. Tagesordnungspunkt 1"), QStringLiteral("1.1 Tagesordnungsunterpunkt 1")}));
}

TEST_F(VersammlungTest, AddingItemsNumbersOnFromTheHighest)
{
    agenda(1, 1, 2, 3);
    EXPECT_EQ(unterpunktHinzufuegen(db(), 1, 1, 1), 4);
    EXPECT_EQ(hauptpunktHinzufuegen(db(), 1, 1), 3);
    const QStringList g = gliederung();
    EXPECT_EQ(g.mid(4, 1), QStringList{QStringLiteral("1.4 Neuer Tagesordnungsunterpunkt")});
    EXPECT_EQ(g.mid(g.size() - 2),
              (QStringList{QStringLiteral("3. Neuer Tagesordnungspunkt"), QStringLiteral("3.1 Neuer Tagesordnungsunterpunkt")}));
}

// Deleting closes the gap; moving swaps with the neighbour, a main item with its
// sub-items. Each case starts from main items 1 to 4 with sub-items 1 to 4.
TEST_F(VersammlungTest, DeletingAndMovingKeepTheNumberingWithoutGaps)
{
    struct Fall {
        const char* name;
        std::function<bool()> aktion;
        bool ergebnis;
        QStringList erwartet; // the titles in agenda order after the action, for main items 1 to 3 only
    };
    auto titel = [](std::initializer_list<const char*> l) {
        QStringList s;
        for (const char* t : l)
            s << QString::fromLatin1(t);
        return s;
    };
    const Fall faelle[] = {
        {"delete sub-item 1.2", [this] { return themaLoeschen(db(), 1, 1, themaId(1, 2)); }, true,
         titel({"1. 1", "1.1 1.1", "1.2 1.3", "1.3 1.4", "2. 2", "2.1 2.1", "2.2 2.2", "2.3 2.3", "2.4 2.4"})},
        {"delete main item 2", [this] { return themaLoeschen(db(), 1, 1, themaId(2, 0)); }, true,
         titel({"1. 1", "1.1 1.1", "1.2 1.2", "1.3 1.3", "1.4 1.4", "2. 3", "2.1 3.1", "2.2 3.2", "2.3 3.3", "2.4 3.4"})},
        {"move main item 3 up", [this] { return verschieben(db(), 1, 1, themaId(3, 0), -1); }, true,
         titel({"1. 1", "1.1 1.1", "1.2 1.2", "1.3 1.3", "1.4 1.4", "2. 3", "2.1 3.1", "2.2 3.2", "2.3 3.3", "2.4 3.4"})},
        {"move sub-item 2.1 down", [this] { return verschieben(db(), 1, 1, themaId(2, 1), 1); }, true,
         titel({"1. 1", "1.1 1.1", "1.2 1.2", "1.3 1.3", "1.4 1.4", "2. 2", "2.1 2.2", "2.2 2.1", "2.3 2.3", "2.4 2.4"})},
        {"move main item 1 up", [this] { return verschieben(db(), 1, 1, themaId(1, 0), -1); }, false,
         titel({"1. 1", "1.1 1.1", "1.2 1.2", "1.3 1.3", "1.4 1.4", "2. 2", "2.1 2.1", "2.2 2.2", "2.3 2.3", "2.4 2.4"})},
        {"move sub-item 1.4 down", [this] { return verschieben(db(), 1, 1, themaId(1, 4), 1); }, false,
         titel({"1. 1", "1.1 1.1", "1.2 1.2", "1.3 1.3", "1.4 1.4", "2. 2", "2.1 2.1", "2.2 2.2", "2.3 2.3", "2.4 2.4"})},
    };
    for (const Fall& f : faelle) {
        agenda(1, 1, 4, 4);
        EXPECT_EQ(f.aktion(), f.ergebnis) << f.name;
        QStringList bis3;
        for (const QString& s : gliederung())
            if (s.section(u'.', 0, 0).toInt() <= 2)
                bis3 << s;
        EXPECT_EQ(bis3, f.erwartet) << f.name;
        // every group numbered 1..n without gaps or doubles
        QMap<int, QList<int>> gruppen;
        for (const Thema& t : themen(db(), 1, 1))
            gruppen[t.htp] << t.utp;
        int h = 0;
        for (auto it = gruppen.begin(); it != gruppen.end(); ++it) {
            EXPECT_EQ(it.key(), ++h) << f.name;
            for (int u = 0; u < it.value().size(); ++u)
                EXPECT_EQ(it.value()[u], u) << f.name << " group " << it.key();
        }
    }
    // moving main item 3 down takes its sub-items along
    agenda(1, 1, 4, 2);
    EXPECT_TRUE(verschieben(db(), 1, 1, themaId(3, 0), 1));
    EXPECT_EQ(gliederung().mid(6), titel({"3. 4", "3.1 4.1", "3.2 4.2", "4. 3", "4.1 3.1", "4.2 3.2"}));
    EXPECT_FALSE(verschieben(db(), 1, 1, themaId(4, 0), 1)) << "the last main item has no neighbour below";
}

TEST_F(VersammlungTest, TheOnlyMainItemIsNotDeleted)
{
    EXPECT_FALSE(themaLoeschen(db(), 1, 1, themaId(1, 0)));
    EXPECT_EQ(gliederung().size(), 2);
    // its last sub-item may go
    EXPECT_TRUE(themaLoeschen(db(), 1, 1, themaId(1, 1)));
    EXPECT_EQ(gliederung(), QStringList{QStringLiteral("1. Tagesordnungspunkt 1")});
}

TEST_F(VersammlungTest, SavingAnItemRenamesItsBallotsAndClearsDoubleQualificationWithoutVote)
{
    Thema t = thema(db(), themaId(1, 1));
    t.abstimmung = true;
    t.doppqual = true;
    themaSpeichern(db(), t);
    teilnehmen(1, 1, {200100, 200300});
    stimmzettelAbgleichen(db(), 1, 1);
    ASSERT_EQ(anzahl(QStringLiteral("VERERG")), 2);

    t = thema(db(), t.id);
    EXPECT_TRUE(t.doppqual);
    t.kurzbez = QStringLiteral("Dach d'Ecke \"Nord\"; --");
    t.abstimmung = false;
    t.text = QStringLiteral("   ");
    themaSpeichern(db(), t);
    const Thema gespeichert = thema(db(), t.id);
    EXPECT_FALSE(gespeichert.doppqual);
    EXPECT_FALSE(gespeichert.abstimmung);
    EXPECT_TRUE(wert(QStringLiteral("select TEXT from VERTHEMEN where ID = :I"), {{QStringLiteral("I"), t.id}}).isNull());
    EXPECT_EQ(wert(QStringLiteral("select list(distinct NAME) from VERERG where THEMAID = :I"), {{QStringLiteral("I"), t.id}}).toString(),
              t.kurzbez);
}

TEST_F(VersammlungTest, DeletingAnItemTakesItsBallots)
{
    agenda(1, 1, 2, 1);
    db().execute(QStringLiteral("update VERTHEMEN set ABSTIMMUNG = 'J' where ONR = 1 and VERNR = 1"));
    teilnehmen(1, 1, {200100, 200300});
    stimmzettelAbgleichen(db(), 1, 1);
    ASSERT_EQ(anzahl(QStringLiteral("VERERG")), 8);
    ASSERT_TRUE(themaLoeschen(db(), 1, 1, themaId(2, 0)));
    EXPECT_EQ(anzahl(QStringLiteral("VERERG")), 4);
}

// ---- ballots ---------------------------------------------------------------

TEST_F(VersammlungTest, BallotRowsFollowTheAgendaAndTheParticipants)
{
    agenda(1, 1, 2, 1);
    db().execute(QStringLiteral("update VERTHEMEN set ABSTIMMUNG = 'J' where ONR = 1 and VERNR = 1 and UTP = 1"));
    teilnehmen(1, 1, {200100});
    stimmzettelAbgleichen(db(), 1, 1);
    const int berg = teilnehmerListe(db(), 1, 1)[0].nr;
    QList<Antwort> a = antworten(db(), 1, 1, berg);
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0].name, QStringLiteral("1.1"));
    EXPECT_TRUE(a[0].ja && !a[0].nein && !a[0].enthaltung && !a[0].nichtAnwesend);
    klicken(a[0], Feld::Nein);
    antwortenSpeichern(db(), a);
    db().commitRetaining();

    // item 2.1 no longer voted, item 1 now voted, a new participant
    db().execute(QStringLiteral("update VERTHEMEN set ABSTIMMUNG = 'N' where ONR = 1 and VERNR = 1 and HTP = 2"));
    db().execute(QStringLiteral("update VERTHEMEN set ABSTIMMUNG = 'J' where ONR = 1 and VERNR = 1 and HTP = 1 and UTP = 0"));
    teilnehmen(1, 1, {200300});
    stimmzettelAbgleichen(db(), 1, 1);
    a = antworten(db(), 1, 1, berg);
    QStringList l;
    for (const Antwort& x : a)
        l << x.name + (x.ja ? QStringLiteral(" Ja") : x.nein ? QStringLiteral(" Nein") : QStringLiteral(" ?"));
    EXPECT_EQ(l, (QStringList{QStringLiteral("1 Ja"), QStringLiteral("1.1 Nein")})) << "the entered answer stays";
    const int lenz = teilnehmerListe(db(), 1, 1)[1].nr;
    EXPECT_EQ(antworten(db(), 1, 1, lenz).size(), 2);
    EXPECT_TRUE(antworten(db(), 1, 1, lenz)[1].ja);
    EXPECT_EQ(anzahl(QStringLiteral("VERERG")), 4);
}

TEST_F(VersammlungTest, OneOfFourAnswersIsTickedAfterEveryClick)
{
    const struct {
        std::initializer_list<Feld> klicks;
        const char* erwartet; // Ja Nein Enthaltung nicht anwesend
    } faelle[] = {
        {{Feld::Nein}, "0100"},
        {{Feld::Nein, Feld::Nein}, "0100"},
        {{Feld::Ja}, "1000"},
        {{Feld::Enthaltung, Feld::NichtAnwesend}, "0001"},
        {{Feld::NichtAnwesend, Feld::NichtAnwesend}, "0001"},
        {{Feld::NichtAnwesend, Feld::Ja}, "1000"},
    };
    for (const auto& f : faelle) {
        Antwort a;
        a.ja = true;
        for (Feld k : f.klicks)
            klicken(a, k);
        const QString s = QStringLiteral("%1%2%3%4").arg(int(a.ja)).arg(int(a.nein)).arg(int(a.enthaltung)).arg(int(a.nichtAnwesend));
        EXPECT_EQ(s, QString::fromLatin1(f.erwartet));
    }
}

// The evaluation counts by heads and by the shares of the voting key; a simple
// majority needs more yes than no votes, a double-qualified one more than two
// thirds of the votes cast and yes voters holding more than half of all shares.
TEST_F(VersammlungTest, TheEvaluationCountsAndDecides)
{
    eigentuemer(200500, 4, QStringLiteral("Ney"), 0, 0);
    agenda(1, 1, 1, 5);
    db().execute(QStringLiteral("update VERTHEMEN set ABSTIMMUNG = 'J' where ONR = 1 and VERNR = 1 and UTP > 0"));
    db().execute(QStringLiteral("update VERTHEMEN set DOPPQUAL = 'J' where ONR = 1 and VERNR = 1 and UTP in (4, 5)"));
    // Berg 500, Lenz 250, Mohr 250, Ney 0
    teilnehmen(1, 1, {200100, 200200, 200300, 200400, 200500});
    stimmzettelAbgleichen(db(), 1, 1);
    // answers per item: Berg, Lenz, Mohr, Ney (J yes, N no, E abstention, A absent)
    const QMap<int, QString> stimmen{{1, QStringLiteral("JNNJ")}, {2, QStringLiteral("NJEA")}, {3, QStringLiteral("JNEA")},
                                     {4, QStringLiteral("JJJN")}, {5, QStringLiteral("NJJJ")}};
    QMap<QString, int> nr;
    for (const TeilnehmerEintrag& t : teilnehmerListe(db(), 1, 1))
        nr[t.text.section(u',', 0, 0)] = t.nr;
    const QStringList namen{QStringLiteral("Berg"), QStringLiteral("Lenz"), QStringLiteral("Mohr"), QStringLiteral("Ney")};
    for (int i = 0; i < namen.size(); ++i) {
        QList<Antwort> a = antworten(db(), 1, 1, nr[namen[i]]);
        ASSERT_EQ(a.size(), 5);
        for (int u = 1; u <= 5; ++u) {
            const QChar c = stimmen[u][i];
            klicken(a[u - 1], c == u'J' ? Feld::Ja : c == u'N' ? Feld::Nein : c == u'E' ? Feld::Enthaltung : Feld::NichtAnwesend);
        }
        antwortenSpeichern(db(), a);
    }
    db().commitRetaining();

    Query q(db(), QStringLiteral("select UTP, ABSTIMMUNG, TEILNEHMER, JA_KOEPFE, NEIN_KOEPFE, ENTHALTUNG_KOEPFE, NICHTANWESEND_KOEPFE, "
                                 "JA_ANTEILE, NEIN_ANTEILE, ANTEILE_GESAMT, ANGENOMMEN, ERGEBNIS from VERSAMMLUNG_ERG(1, 1)"));
    q.exec();
    QStringList zeilen;
    while (q.next()) {
        QStringList z;
        for (int i = 0; i < q.columnCount(); ++i)
            z << (q.isNull(i) ? QStringLiteral("-") : q.value(i).toString().trimmed());
        zeilen << z.join(u' ');
    }
    // 1: 2 yes, 2 no: a tie is no majority. 2: 1:1 by heads. 3: 1 yes : 1 no.
    // 4: 3 yes of 4 cast, 1000 of 1000 shares. 5: 3 yes of 4 cast (> 2/3) but 500 of 1000 shares (not more than half).
    ASSERT_EQ(zeilen.size(), 6);
    EXPECT_TRUE(zeilen[0].startsWith(QStringLiteral("0 N 4 - - - - - - 1000 - "))) << zeilen[0].toStdString();
    const QStringList erwartet{
        QStringLiteral("1 J 4 2 2 0 0 500 500 1000 N abgelehnt"), QStringLiteral("2 J 4 1 1 1 1 250 500 1000 N abgelehnt"),
        QStringLiteral("3 J 4 1 1 1 1 500 250 1000 N abgelehnt"), QStringLiteral("4 J 4 3 1 0 0 1000 0 1000 J angenommen"),
        QStringLiteral("5 J 4 3 1 0 0 500 500 1000 N abgelehnt")};
    for (int i = 0; i < erwartet.size(); ++i)
        EXPECT_EQ(zeilen[i + 1], erwartet[i]);

    // a simple majority by heads decides, whatever the shares
    db().execute(QStringLiteral("update VERERG set SJA = 'J', SNEIN = 'N', SENTHALTUNG = 'N', SNOTAVA = 'N' "
                                "where EIGID = :E and THEMAID = :T"),
                 {{QStringLiteral("E"), nr[QStringLiteral("Ney")]}, {QStringLiteral("T"), themaId(1, 3)}});
    EXPECT_EQ(wert(QStringLiteral("select ERGEBNIS from VERSAMMLUNG_ERG(1, 1) where UTP = 3")).toString(), QStringLiteral("angenommen"));
}

}
}
