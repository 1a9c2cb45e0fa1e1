// Reserve positions of an owners' association house: numbering of the advance-payment
// kinds, the save checks, the marks on the accounts, deleting and cancelling.
#include "reserves/IstVorauszahlungen.h"
#include "reserves/Ruecklagenbuchung.h"
#include "reserves/Ruecklagenpositionen.h"
#include "reserves/tests/ReservesFixture.h"

namespace domv::test {
namespace {

class RuecklagenpositionenTest : public ReservesTest {
protected:
    std::unique_ptr<Ruecklagenpositionen> pos;
    void SetUp() override
    {
        ReservesTest::SetUp();
        pos = std::make_unique<Ruecklagenpositionen>(db());
    }
};

TEST_F(RuecklagenpositionenTest, ANewPositionTakesTheLowestFreeKindAndThereAreAtMostSeven)
{
    EXPECT_EQ(pos->freieVorauszahlungsart(kHaus), 60120);
    QList<int> nummern{pos1};
    for (int i = 0; i < 6; ++i)
        nummern << pos->anlegen(kHaus, *pos->freieVorauszahlungsart(kHaus));
    QList<int> arten;
    for (const Ruecklagenpositionen::Eintrag& e : pos->liste(kHaus))
        arten << e.kontoVZ;
    EXPECT_EQ(arten, (QList<int>{60110, 60120, 60130, 60140, 60150, 60160, 60170}));
    EXPECT_FALSE(pos->freieVorauszahlungsart(kHaus).has_value());
    // After a deletion the gap is taken again instead of a number still in use.
    pos->loeschen(kHaus, nummern[2]);
    EXPECT_EQ(pos->freieVorauszahlungsart(kHaus), 60130);
    // Another house counts for itself.
    EXPECT_EQ(pos->freieVorauszahlungsart(77), 60110);
    // The defaults of a new row.
    const int nr = nummern[1];
    EXPECT_EQ(value(QStringLiteral("select POS1NAME || '|' || POS3NAME || '|' || POS6NAME || '|' || POS1CHECK || POS3CHECK || POS4CHECK "
                                   "|| '|' || ANFSTAND || '|' || ZUFNACHZ from RUECKPOS where NR = :N"),
                    {{QStringLiteral("N"), nr}})
                  .toString(),
              QStringLiteral("Zinsen|Solidaritätszuschlag|Frei definierbar|JJN|0.00|0.00"));
}

TEST_F(RuecklagenpositionenTest, SavingANewPositionMarksItsAccountsAndAddsItsAdvanceKind)
{
    db().execute(QStringLiteral("delete from VORAUSZ where ONR = 5 and KNR = 60130"));
    const int nr = pos->anlegen(kHaus, 60130);
    pos->markieren(kHaus, nr, {}, {30010, 30110, 841});
    pos->vorauszahlungsartAnlegen(kHaus, QStringLiteral("Instandhaltungsrücklage Dach"), 60130);
    for (int knr : {30010, 30110, 841})
        EXPECT_EQ(rlpos(knr), nr) << knr;
    EXPECT_EQ(rlpos(30000), pos1);
    EXPECT_EQ(value(QStringLiteral("select BEZ || '|' || KKLASSE || '|' || SOLL || '|' || MONAT || '|' || PRIOR from VORAUSZ "
                                   "where ONR = 5 and KNR = 60130"))
                  .toString(),
              QStringLiteral("Instandhaltungs|130|1|1|4"));
    EXPECT_EQ(anzahl(QStringLiteral("VORAUSZ where ONR = 5 and KNR = 60130")), 1);
    // Its advance account comes with the kind.
    EXPECT_EQ(value(QStringLiteral("select KKLASSE from KONTEN where ONR = 5 and KNR = 60130")).toInt(), 130);

    // A change moves all three marks; an unchanged save leaves them alone.
    pos->markieren(kHaus, nr, {30010, 30110, 841}, {4000, 30110, 841});
    EXPECT_EQ(rlpos(30010), -1);
    EXPECT_EQ(rlpos(4000), nr);
    EXPECT_EQ(rlpos(841), nr);
    db().execute(QStringLiteral("update KONTEN set RLPOS = null where ONR = 5 and KNR = 841"));
    pos->markieren(kHaus, nr, {4000, 30110, 841}, {4000, 30110, 841});
    EXPECT_EQ(rlpos(841), -1);
}

TEST_F(RuecklagenpositionenTest, SaveChecksComeInTheirOrder)
{
    const int nr = pos->anlegen(kHaus, 60120);
    const QString nichtGespeichert = QStringLiteral("\nRücklagenposition kann nicht gespeichert werden.");
    using E = Ruecklagenpositionen::Eingabe;
    using F = Ruecklagenpositionen::Fehler;
    struct Fall {
        E eingabe;
        bool bestandskonto;
        F fehler;
        QString meldung;
    };
    const E gut{QStringLiteral("Dach"), 3, 2, 30010, 30110, 841};
    const Fall faelle[] = {
        {{QStringLiteral("  "), 0, 0, -1, -1, std::nullopt}, false, F::Name, QStringLiteral("Bitte geben Sie eine Bezeichnung ein.")},
        {{QStringLiteral("Dach"), 0, 2, -1, 30110, 841}, true, F::Konten,
         QStringLiteral("Sie müssen zuerst ein neues Sachkonto für Zuführungen (Art: K) und Entnahmen (Art: E) unter "
                        "Haus-Kontenrahmen-Konten anlegen.")
             + nichtGespeichert},
        {{QStringLiteral("Dach"), 3, 2, 30010, -1, 841}, true, F::Auswahl,
         QStringLiteral("Wählen Sie bitte ein Konto für Zuführungen und Entnahmen aus. ") + nichtGespeichert},
        {{QStringLiteral("Dach"), 3, 2, 30010, 30110, std::nullopt}, false, F::Bestandskonto,
         QStringLiteral("Bitte geben Sie mindestens ein Rücklagenbestandskonto ein. (Schalter \"Rücklagen-Bestandskonten (Aktiv) "
                        "z.B. Festgeld, Sparbuch etc.\" anklicken)")},
        {{QStringLiteral("Dach"), 3, 2, 30010, 30110, std::nullopt}, true, F::Passivkonto,
         QStringLiteral("Bitte zuerst ein Rücklagen-Bestandskonto (Passiv) anlegen.")},
        {gut, true, F::Keiner, QString()},
    };
    for (const Fall& f : faelle) {
        db().execute(QStringLiteral("delete from RUECKBKT"));
        if (f.bestandskonto)
            bestandskonto(nr, 501, QStringLiteral("Festgeld"));
        const Ruecklagenpositionen::Pruefung p = pos->speichernPruefen(kHaus, nr, f.eingabe);
        EXPECT_EQ(p.fehler, f.fehler) << f.meldung.toStdString();
        EXPECT_EQ(p.meldung, f.meldung);
    }
}

TEST_F(RuecklagenpositionenTest, AccountListsLeaveOutTheAccountsOfOtherPositions)
{
    const int nr = pos->anlegen(kHaus, 60120);
    auto nummern = [](const QList<Ruecklagenpositionen::Konto>& l) {
        QList<int> out;
        for (const auto& k : l)
            out << k.knr;
        return out;
    };
    EXPECT_EQ(nummern(pos->zufuehrungskonten(kHaus, nr)), (QList<int>{4000, 30010}));
    EXPECT_EQ(nummern(pos->entnahmekonten(kHaus, nr)), (QList<int>{30110}));
    // The position's own accounts are offered.
    EXPECT_EQ(nummern(pos->zufuehrungskonten(kHaus, pos1)), (QList<int>{4000, 30000, 30010}));
    EXPECT_EQ(pos->zufuehrungskonten(kHaus, pos1)[0].text, QStringLiteral("04000 Hausmeister"));
    EXPECT_EQ(Ruecklagenpositionen::kontoAusText(QStringLiteral("30010 Zuführung")), 30010);
    EXPECT_EQ(Ruecklagenpositionen::kontoAusText(QString()), -1);

    // The liability account of another position is refused, the own one and a free one accepted.
    EXPECT_EQ(Ruecklagenpositionen::passivkontoPruefen(nr, 840, pos1),
              QStringLiteral("Das Konto 840 wurde bereits einer anderen Rücklagenposition vergeben. Wählen Sie bitte ein anderes "
                             "Konto aus."));
    EXPECT_TRUE(Ruecklagenpositionen::passivkontoPruefen(pos1, 840, pos1).isEmpty());
    EXPECT_TRUE(Ruecklagenpositionen::passivkontoPruefen(nr, 841, -1).isEmpty());
}

TEST_F(RuecklagenpositionenTest, DeletingIsRefusedForTheOnlyPositionAndOneWithPostings)
{
    EXPECT_EQ(pos->loeschenPruefen(kHaus, pos1, 1),
              QStringLiteral("Die WEG-Verwaltung muß mindestens eine Rücklagenposition enthalten. Löschen nicht möglich."));
    const QString gebucht = QStringLiteral("Für diese Rücklagenposition wurden bereits Buchungen eingegeben (Konten 30000, 30100 "
                                           "oder 60110).\nLöschen nicht möglich. Löschen Sie zuerst die Buchungen auf den Konten "
                                           "der Rücklagenposition.");
    // A posting on any of the four accounts, on either side, refuses it.
    struct Fall {
        int soll, haben;
    };
    for (const Fall f : {Fall{1800, 60110}, Fall{60110, 1800}, Fall{30000, 1800}, Fall{1800, 30100}, Fall{840, 1800}}) {
        const int bnr = buchung(kHaus, f.soll, kHaus, f.haben, 100.0, QDate(2024, 3, 1));
        EXPECT_EQ(pos->loeschenPruefen(kHaus, pos1, 2), gebucht) << f.soll << "/" << f.haben;
        db().execute(QStringLiteral("delete from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), bnr}});
    }
    // A posting of another house on the same numbers does not count.
    haus(6, QStringLiteral("Andere"), 1);
    buchung(6, 60110, 6, 1800, 50.0, QDate(2024, 3, 1));
    EXPECT_TRUE(pos->loeschenPruefen(kHaus, pos1, 2).isEmpty());
    // A stock account with postings goes with the position, so it refuses as well.
    bestandskonto(pos1, 501, QStringLiteral("Festgeld"));
    buchung(kHaus, 501, kHaus, 1800, 1000.0, QDate(2024, 3, 1));
    EXPECT_EQ(pos->loeschenPruefen(kHaus, pos1, 2),
              QStringLiteral("Für diese Rücklagenposition wurden bereits Buchungen eingegeben (Bestandskonto 501).\nLöschen nicht "
                             "möglich. Löschen Sie zuerst die Buchungen auf den Konten der Rücklagenposition."));
    EXPECT_EQ(Ruecklagenpositionen::loeschenFrage(QStringLiteral("Rücklagen ")), QStringLiteral("Die Rücklagenposition \"Rücklagen\" wirklich löschen?"));
}

TEST_F(RuecklagenpositionenTest, DeletingTakesTheKindTheMarksAndTheUnpostedStockAccounts)
{
    const int nr = pos->anlegen(kHaus, 60120);
    pos->markieren(kHaus, nr, {}, {30010, 30110, 841});
    pos->vorauszahlungsartAnlegen(kHaus, QStringLiteral("Dach"), 60120);
    bestandskonto(nr, 501, QStringLiteral("Festgeld Dach"));
    bestandskonto(pos1, 502, QStringLiteral("Sparbuch"));
    ASSERT_EQ(rlpos(501), nr);
    ASSERT_TRUE(pos->loeschenPruefen(kHaus, nr, 2).isEmpty());
    pos->loeschen(kHaus, nr);
    EXPECT_EQ(anzahl(QStringLiteral("RUECKPOS where ONR = 5")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("VORAUSZ where ONR = 5 and KNR = 60120")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("RUECKBKT where ONR = 5")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("KONTEN where ONR = 5 and KNR = 501")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("KONTEN where ONR = 5 and RLPOS = ") + QString::number(nr)), 0);
    // The chart accounts themselves stay, without a mark; the other position keeps its own.
    EXPECT_EQ(rlpos(30010), -1);
    EXPECT_EQ(anzahl(QStringLiteral("KONTEN where ONR = 5 and KNR = 841")), 1);
    EXPECT_EQ(rlpos(840), pos1);
    EXPECT_EQ(rlpos(502), pos1);
}

TEST_F(RuecklagenpositionenTest, ACancelledNewPositionLeavesNothingBehind)
{
    const int vorausz = anzahl(QStringLiteral("VORAUSZ"));
    const int konten = anzahl(QStringLiteral("KONTEN"));
    const int nr = pos->anlegen(kHaus, 60120);
    bestandskonto(nr, 501, QStringLiteral("Festgeld"));
    pos->verwerfen(kHaus, nr);
    EXPECT_EQ(anzahl(QStringLiteral("RUECKPOS where NR = ") + QString::number(nr)), 0);
    EXPECT_EQ(anzahl(QStringLiteral("RUECKBKT")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("VORAUSZ")), vorausz);
    EXPECT_EQ(anzahl(QStringLiteral("KONTEN")), konten);
    EXPECT_EQ(anzahl(QStringLiteral("KONTEN where RLPOS = ") + QString::number(nr)), 0);
}

// The owners' paid reserve advances of the default position in 2013 against the
// allocation booked; each owner owes 2,400.00. The reserve check of a settlement
// counts of each owner at most what was due, so one owner's overpayment covers no
// other's shortfall; the booking assistant's info box takes the payments as they
// are and says "Noch zuführen" only while more was paid than allocated.
TEST_F(RuecklagenpositionenTest, ThePaidReserveAdvancesAgainstTheAllocationBooked)
{
    for (int knr : {200100, 200200}) {
        konto(kHaus, knr, QStringLiteral("Eigentümer %1").arg(knr), 70, {{QStringLiteral("KABRECHNEN"), 1}, {QStringLiteral("KBEW"), QStringLiteral("N")}});
        db().execute(QStringLiteral("insert into EIGENTUEMER (ONR, KNR, EZBEGINN) values (5, :K, '2005-01-01')"), {{QStringLiteral("K"), knr}});
    }
    Vars->AbrAuswArt = 3;
    const QDate von(2013, 1, 1), bis(2013, 12, 31);
    struct Fall {
        const char* was;
        double acker, berg;   // paid by the two owners
        double zugefuehrt;    // allocation booked
        double geprueft;      // paid as the settlement's check counts it
        double differenz;     // the info box: |paid - allocated|
        bool nochZufuehren;   // "Noch zuführen:" rather than "Zuviel zugeführt:"
    };
    const Fall faelle[] = {
        {"paid as due and allocated", 2400, 2400, 4800, 4800, 0, false},
        {"one owner 600.00 more, the other 600.00 less", 3000, 1800, 4800, 4200, 0, false},
        {"paid more than allocated", 2400, 2400, 4000, 4800, 800, true},
        {"allocated more than paid", 2400, 1800, 4500, 4200, 300, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        db().execute(QStringLiteral("delete from BUCHUNG where ONRSOLL = 5"));
        sollstellung(200100, 110, 2400);
        sollstellung(200200, 110, 2400);
        zahlung(200100, 110, f.acker);
        zahlung(200200, 110, f.berg);
        buchung(kHaus, 30000, kHaus, 840, f.zugefuehrt, QDate(2013, 3, 31), QStringLiteral("Zuführung"));

        IstVorauszahlungen vz(db(), *Vars);
        QList<IstVorauszahlungen::Pruefung> gezeigt;
        vz.pruefDialog = [&gezeigt](const IstVorauszahlungen::Pruefung& p) {
            gezeigt << p;
            return false;
        };
        vz.oeffnen();
        EXPECT_EQ(vz.LoadIstVorauszahlungen(true, von, bis), f.geprueft == f.zugefuehrt);
        if (f.geprueft == f.zugefuehrt) {
            EXPECT_TRUE(gezeigt.isEmpty());
        } else {
            ASSERT_EQ(gezeigt.size(), 1);
            EXPECT_DOUBLE_EQ(gezeigt.first().soll, 4800);
            EXPECT_DOUBLE_EQ(gezeigt.first().bezahlt, f.geprueft);
            EXPECT_DOUBLE_EQ(gezeigt.first().gebucht, f.zugefuehrt);
            EXPECT_DOUBLE_EQ(gezeigt.first().differenz(), f.geprueft - f.zugefuehrt);
        }

        Ruecklagenbuchung r(db(), *Vars);
        const Ruecklagenbuchung::Info i = r.info(kHaus, *r.position(pos1), von, bis);
        EXPECT_DOUBLE_EQ(i.vorauszahlungen, f.acker + f.berg);
        EXPECT_DOUBLE_EQ(i.zugefuehrt, f.zugefuehrt);
        EXPECT_DOUBLE_EQ(i.differenz, f.differenz);
        EXPECT_EQ(i.nochZufuehren, f.nochZufuehren);
    }
}

TEST_F(RuecklagenpositionenTest, TheBalanceTextShowsTheLiabilityAccountsStoredBalance)
{
    db().execute(QStringLiteral("update KONTEN set KBRUTTO = 12345.5 where ONR = 5 and KNR = 840"));
    EXPECT_EQ(pos->kontostandText(kHaus, 840, QStringLiteral("€")), QStringLiteral("12.345,50 €"));
    EXPECT_EQ(pos->kontostandText(kHaus, std::nullopt, QStringLiteral("€")), QStringLiteral("0,00 €"));
}

}
}
