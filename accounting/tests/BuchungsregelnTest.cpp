/*
 * Checks the posting rules of Buchungsregeln on BuchenZustand values built in memory, with no
 * database behind them. paar turns two account classes into a state, which the tests adjust field
 * by field and pass to Pruefen or MarkierungPruefen. Pruefen is used in two ways: with false as
 * second argument while accounts are still being entered, and with true as the complete check at
 * posting. The third argument names the side changed last, true for debit. The remaining tests
 * cover the side and rest of an open item, the check of a marked item and the question about the
 * settlement period.
 */
#include "accounting/Buchungsregeln.h"

#include <gtest/gtest.h>

using namespace domv;
namespace B = domv::Buchungsregeln;

namespace {

// An account number of 0 means "derive it from the class". The endings 1 and 2 keep the two
// accounts apart even when the classes are equal: 71/71 gives 71001 and 71002, so the pair is
// judged by its classes and not caught by the check for equal accounts.
BuchenZustand paar(int s, int h, int ansicht = 1, int knrS = 0, int knrH = 0)
{
    BuchenZustand z;
    z.Ansicht = ansicht;
    z.KlasseSoll = s;
    z.KlasseHaben = h;
    z.KontoSoll = knrS ? knrS : s * 1000 + 1;
    z.KontoHaben = knrH ? knrH : h * 1000 + 2;
    return z;
}

}

// Runs each pair twice, once per changed side, because the verdict must not depend on that side
// while leeren must follow it: 1 empties the debit account, 2 the credit account.
TEST(Buchungsregeln, RefusedPairsClearTheChangedSide)
{
    const int verboten[][2] = {{10, 1}, {19, 71}, {71, 71}, {71, 60}, {71, 24}, {71, 30}, {60, 64},
                               {62, 1}, {60, 27}, {64, 30}, {60, 71}, {30, 62}, {24, 71}, {27, 71}};
    for (const auto& [s, h] : verboten) {
        for (bool soll : {true, false}) {
            const B::Pruefung p = B::Pruefen(paar(s, h), false, soll);
            EXPECT_FALSE(p.zulaessig) << s << "/" << h;
            EXPECT_EQ(p.meldung, B::kNichtZulaessig);
            EXPECT_EQ(p.leeren, soll ? 1 : 2);
        }
    }
}

// Uses the complete check, where no exchange of sides may be proposed. Kind 1 appears only in the
// rows without a person class, such as 1/20 or 22/20; the same person class can give 5 or 7
// depending on its partner, as 71/20 gives 5 and 1/71 gives 7.
TEST(Buchungsregeln, KindOfEveryAcceptedPair)
{
    const int faelle[][3] = {{1, 60, 5},  {5, 62, 7},  {22, 60, 5}, {1, 71, 7},  {20, 71, 5}, {60, 2, 7},
                             {64, 19, 7}, {71, 20, 5}, {60, 20, 5}, {1, 20, 1},  {20, 19, 1}, {22, 20, 1}};
    for (const auto& [s, h, art] : faelle) {
        const B::Pruefung p = B::Pruefen(paar(s, h), true, true);
        EXPECT_TRUE(p.zulaessig) << s << "/" << h;
        EXPECT_EQ(p.buchungsart, art) << s << "/" << h;
        EXPECT_FALSE(p.tauschen);
    }
}

// Pruefen only reports that the sides need exchanging. The caller has to carry it out, which is
// why the second call passes the pair already turned round. The kind is 7 in both calls, so the
// first result already describes the exchanged pair.
TEST(Buchungsregeln, ExpenseAgainstCreditorIsSwappedOnEntryButNotAtPosting)
{
    B::Pruefung p = B::Pruefen(paar(71, 1), false, true);
    EXPECT_TRUE(p.zulaessig);
    EXPECT_TRUE(p.tauschen);
    EXPECT_TRUE(p.meldung.contains(QStringLiteral("Sachkonto Kosten -> Kreditor")));
    EXPECT_EQ(p.buchungsart, 7);
    // After the exchange the complete check sees 1 against 71.
    p = B::Pruefen(paar(1, 71), true, true);
    EXPECT_TRUE(p.zulaessig);
    EXPECT_FALSE(p.tauschen);
    EXPECT_TRUE(p.meldung.isEmpty());
    EXPECT_EQ(p.buchungsart, 7);

    // Income against a debtor becomes debtor -> income, and asks the hint.
    p = B::Pruefen(paar(10, 60), false, false);
    EXPECT_TRUE(p.tauschen);
    EXPECT_TRUE(p.meldung.contains(QStringLiteral("Debitor -> Sachkonto Ertrag")));
    EXPECT_EQ(p.buchungsart, 7);
    EXPECT_TRUE(p.hinweisFragen);
}

TEST(Buchungsregeln, ManualOpenItemHintOncePerPosting)
{
    BuchenZustand z = paar(60, 10);
    B::Pruefung p = B::Pruefen(z, false, true);
    EXPECT_EQ(p.buchungsart, 7);
    EXPECT_TRUE(p.hinweisFragen);
    z.OPHinweisGezeigt = true;
    EXPECT_FALSE(B::Pruefen(z, false, true).hinweisFragen);
    // Set back so that only the second argument, the posting-time check, can be what suppresses
    // the hint here. The change mode below is likewise tested with this flag still false.
    z.OPHinweisGezeigt = false;
    EXPECT_FALSE(B::Pruefen(z, true, true).hinweisFragen) << "not at posting time";
    z.Aenderungsmodus = true;
    EXPECT_FALSE(B::Pruefen(z, false, true).hinweisFragen);
}

TEST(Buchungsregeln, MissingAndFixedAccountsAndTheBankView)
{
    BuchenZustand z = paar(1, 20);
    // The class stays at 1 and only the number is missing, so during entry the pair can still be
    // judged by its classes.
    z.KontoSoll = BuchenZustand::kKeinKonto;
    EXPECT_TRUE(B::Pruefen(z, false, true).zulaessig) << "missing accounts are reported only at posting";
    B::Pruefung p = B::Pruefen(z, true, true);
    EXPECT_EQ(p.meldung, QStringLiteral("Kontonummer nicht eingegeben. Bitte eingeben oder auswählen."));
    EXPECT_EQ(p.fokus, B::Fokus::Soll);
    z = paar(1, 20);
    z.KontoHaben = BuchenZustand::kKeinKonto;
    p = B::Pruefen(z, true, true);
    EXPECT_EQ(p.fokus, B::Fokus::Haben);
    EXPECT_TRUE(p.meldung.startsWith(QStringLiteral("Kontonummer für Haben-Konto")));
    // 98000 is refused on either side. The explicit numbers replace the ones paar would derive,
    // while the classes stay 30 and 1 in both rounds.
    for (const auto& [s, h] : {std::pair{98000, 4000}, std::pair{4000, 98000}}) {
        p = B::Pruefen(paar(30, 1, 1, s, h), true, true);
        EXPECT_FALSE(p.zulaessig);
        EXPECT_TRUE(p.meldung.startsWith(QStringLiteral("Kontonummer 98000 ist zum Buchen des EB-Wert")));
    }
    // Equal accounts are refused already during entry. The credit side was changed last, so leeren
    // is 2.
    p = B::Pruefen(paar(1, 1, 1, 4000, 4000), false, false);
    EXPECT_FALSE(p.zulaessig);
    EXPECT_EQ(p.leeren, 2);
    EXPECT_TRUE(p.meldung.startsWith(QStringLiteral("Konto-Soll und Konto-Haben sind gleich.")));

    // "Bank buchen": a creditor paid or a debtor paying is a payment; nothing is refused.
    EXPECT_EQ(B::Pruefen(paar(20, 60, 0), true, true).buchungsart, 5);
    EXPECT_EQ(B::Pruefen(paar(71, 20, 0), true, true).buchungsart, 5);
    EXPECT_EQ(B::Pruefen(paar(1, 20, 0), true, true).buchungsart, 1);
    EXPECT_TRUE(B::Pruefen(paar(60, 60, 0), true, true).zulaessig);
}

// With ObjektArt 2, class 60 may not meet 15 or 18, and 62 may not meet 10 or 13, whichever side
// each stands on. With ObjektArt 0 the test only demands that this text is absent; it does not say
// that the pair is accepted.
TEST(Buchungsregeln, HouseOfTenantsAndOwnersKeepsTheirSidesApart)
{
    const QString bewohner = QStringLiteral(
        "Sie buchen einen Bewohner-Debitor und Eigentümer-Vorauszahlungen. Diese Buchung ist nicht zulässig.");
    const QString eigentuemer = QStringLiteral(
        "Sie buchen einen Eigentümer-Debitor und Bewohner-Vorauszahlungen. Diese Buchung ist nicht zulässig.");
    for (const auto& [s, h, text] : {std::tuple{60, 15, bewohner}, std::tuple{18, 60, bewohner},
                                     std::tuple{62, 10, eigentuemer}, std::tuple{13, 62, eigentuemer}}) {
        BuchenZustand z = paar(s, h);
        z.ObjektArt = 2;
        EXPECT_EQ(B::Pruefen(z, false, true).meldung, text);
        EXPECT_FALSE(B::Pruefen(z, false, true).zulaessig);
        z.ObjektArt = 0;
        EXPECT_NE(B::Pruefen(z, false, true).meldung, text);
    }
}

// With 20 on debit and 60 on credit the sign of the amount decides: 10.00 gives true, -10.00 gives
// false. With the person class on the debit side the result is true even for 0.00 and -1.00.
TEST(Buchungsregeln, OpenItemSideStatusAndRest)
{
    EXPECT_TRUE(B::OPIstSoll(20, 60, 10.0));
    EXPECT_FALSE(B::OPIstSoll(20, 60, -10.0));
    EXPECT_TRUE(B::OPIstSoll(71, 20, 0.0));
    EXPECT_TRUE(B::OPIstSoll(60, 20, -1.0));
    EXPECT_FALSE(B::OPIstSoll(20, 71, 5.0));

    // 100.00 paid against a marked 80.00 of a debtor on the credit side.
    B::Zahlstatus z = B::ZahlstatusBerechnen(20, 60, 80.0, 100.0);
    EXPECT_DOUBLE_EQ(z.rest, -20.0);
    EXPECT_TRUE(z.ueberzahlung);
    EXPECT_EQ(z.restCaption, QStringLiteral("Neuer OP:"));
    EXPECT_EQ(z.status, QStringLiteral("Debitor (Bewohner/Eigentümer)"));
    // The comparison is exact on purpose: the tiny difference has to be set to zero, not merely be
    // small.
    z = B::ZahlstatusBerechnen(20, 60, 80.0, 79.9995);
    EXPECT_EQ(z.rest, 0.0) << "a rest of 0.0005 is none";
    EXPECT_EQ(z.restCaption, QStringLiteral("Rest OP:"));
    // Nothing is marked here, so the 30.00 open a new item, yet there is no item they could
    // overpay.
    z = B::ZahlstatusBerechnen(71, 20, 0.0, 30.0);
    EXPECT_EQ(z.restCaption, QStringLiteral("Neuer OP:"));
    EXPECT_EQ(z.status, QStringLiteral("Kreditor (Lieferant)"));
    EXPECT_FALSE(z.ueberzahlung);

    // The sign swaps the roles. A transfer is expected where money is owed to the other party,
    // that is for a creditor with 10.00 and for a debtor with -10.00.
    EXPECT_EQ(B::NeuerOPStatus(1, 71, 10.0).art, QStringLiteral("Verbindlichkeit"));
    EXPECT_TRUE(B::NeuerOPStatus(1, 71, 10.0).ueberweisung);
    EXPECT_EQ(B::NeuerOPStatus(1, 71, -10.0).art, QStringLiteral("Gutschrift"));
    EXPECT_EQ(B::NeuerOPStatus(60, 10, 10.0).art, QStringLiteral("Forderung"));
    EXPECT_FALSE(B::NeuerOPStatus(60, 10, 10.0).ueberweisung);
    EXPECT_TRUE(B::NeuerOPStatus(60, 10, -10.0).ueberweisung);
    EXPECT_EQ(B::NeuerOPStatus(60, 10, 1.0).status, QStringLiteral("Neue Sollstellung (OP)"));
}

TEST(Buchungsregeln, MarkedOpenItemCheck)
{
    // One row of the table: the view, the two classes, whether the item list has rows and whether
    // one is marked, the answers given in order, and the expected outcome. meldung is a fragment
    // of the expected message; an empty one means that there must be no message at all.
    struct Fall {
        int ansicht, s, h;
        bool zeilen, markiert;
        std::vector<bool> antworten;
        bool weiter;
        int art;
        const char* meldung;
    };
    // Every row starts with kind 5, so an art of 5 means the kind was left alone. In view 1 a yes
    // to the first question stops the posting, and after a no the second question decides: 20/60
    // with {false, true} goes on as kind 2, 20/64 as kind 7. In view 0 there is a single question,
    // and there a yes goes on.
    const Fall faelle[] = {
        {1, 20, 60, true, true, {}, true, 5, ""},
        {1, 1, 71, false, false, {}, true, 7, ""},
        {1, 20, 60, false, false, {}, true, 2, ""},
        {1, 22, 60, false, false, {}, false, 5, "Buchung Bewohner/Eigentümer auf sonstiges Bestandskonto kann nicht gebucht werden, da kein OP vorhanden."},
        {1, 71, 20, true, false, {}, false, 5, "Sie müssen einen OP auswählen"},
        {1, 20, 60, true, false, {true}, false, 5, ""},
        {1, 24, 60, true, false, {false}, false, 5, "da kein OP markiert bzw. vorhanden."},
        {1, 20, 60, true, false, {false, false}, false, 5, ""},
        {1, 20, 60, true, false, {false, true}, true, 2, ""},
        {1, 20, 64, true, false, {false, true}, true, 7, ""},
        {0, 71, 20, false, false, {}, false, 1, "(Taste F6, Schalter \"OP-Lieferant\")."},
        {0, 20, 64, false, false, {}, false, 5, "Kein OP vorhanden."},
        {0, 20, 60, false, false, {}, true, 2, ""},
        {0, 20, 60, true, true, {}, true, 5, ""},
        {0, 20, 64, true, false, {}, false, 5, "Bitte markieren Sie zuerst einen OP"},
        {0, 71, 20, true, false, {}, false, 1, "vorhanden bzw. ausgewählt ist."},
        {0, 20, 60, true, false, {true}, true, 2, ""},
        {0, 20, 60, true, false, {false}, false, 5, "Markieren Sie einen OP in der OP-Liste"},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        BuchenZustand z = paar(f.s, f.h, f.ansicht);
        z.Buchungsart = 5;
        // Whether an item is marked is told by the amount alone; 0.0 stands for none.
        z.OPAuswahlBetrag = f.markiert ? 80.0 : 0.0;
        size_t gefragt = 0;
        // at() throws as soon as more questions are asked than the row has answers. The comparison
        // of gefragt with the number of answers below catches the opposite case, a question that
        // was not asked.
        const B::Zahlpruefung p = B::MarkierungPruefen(z, f.zeilen, [&](const QString&) { return f.antworten.at(gefragt++); });
        EXPECT_EQ(p.weiter, f.weiter) << "case " << nr;
        EXPECT_EQ(p.buchungsart, f.art) << "case " << nr;
        EXPECT_EQ(gefragt, f.antworten.size()) << "case " << nr;
        // An empty fragment needs its own branch, since contains would find it in any message and
        // an unexpected one would pass.
        EXPECT_TRUE(QString::fromUtf8(f.meldung).isEmpty() ? p.meldung.isEmpty() : p.meldung.contains(QString::fromUtf8(f.meldung)))
            << "case " << nr << ": " << p.meldung.toStdString();
        ++nr;
    }
    // No callback is passed, so this path has to reach its result without asking anything.
    BuchenZustand z = paar(1, 20);
    EXPECT_TRUE(B::MarkierungPruefen(z, false, {}).weiter) << "other kinds pass";
}

TEST(Buchungsregeln, SettlementPeriodQuestion)
{
    // An empty string means there is nothing to ask. The second date lies just one day after the
    // end of the period, which pins the upper limit.
    const QDate von(2010, 1, 1), bis(2010, 12, 31);
    EXPECT_TRUE(B::AbrechnungszeitraumFrage(QDate(2010, 6, 1), von, bis).isEmpty());
    const QString f = B::AbrechnungszeitraumFrage(QDate(2011, 1, 1), von, bis);
    EXPECT_TRUE(f.startsWith(QStringLiteral("Das Buchungsdatum 01.01.2011 liegt ausserhalb des aktuell eingestellten "
                                            "Abrechnungszeitraums 01.01.2010 - 31.12.2010.\n\nTrotzdem buchen?")));
}
