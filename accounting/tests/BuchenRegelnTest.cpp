/*
 * Exercises the booking rules in BuchenRegeln against a small chart of accounts held in memory. A
 * test builds a BuchenZustand with bankBuchen() or doppelt(), changes the few fields its case
 * needs, hands it to a rule and then checks the returned result, the changed state or both. Rules
 * that look up an account get the chart through the function from Konten::lesen(). Larger sets of
 * cases are tables that start each row from a fresh state, while the step-by-step tests often go
 * on with what the previous call left, so the order of their lines matters.
 */
#include "accounting/BuchenRegeln.h"
#include "core/TVars.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace domv;
namespace R = domv::BuchenRegeln;

namespace {

// A chart of accounts in memory, as the dialog's account query would read it.
class Konten {
public:
    // Returns the object itself so that calls can be chained. An empty bez becomes "Konto" plus
    // the number. A number that is already present is replaced, which lets a test give a known
    // account another class.
    Konten& add(int knr, int klasse, const QString& kbew = {}, const QString& bez = {})
    {
        Kontodaten k;
        k.KNR = knr;
        k.KKLASSE = klasse;
        k.KBEW = kbew;
        k.KBEZ = bez.isEmpty() ? QStringLiteral("Konto %1").arg(knr) : bez;
        // Class 20 accounts carry bank number 7 and the rest -1. A 7 in BankNrSoll therefore shows
        // that the number came from the chart.
        k.BANKNR = klasse == 20 ? 7 : -1;
        m_konten.insert(knr, k);
        return *this;
    }
    // The returned function holds a pointer to this object and copies nothing, so the Konten must
    // outlive it. Its first argument is ignored: the same accounts are found whatever is passed
    // there. A missing number gives nullopt.
    R::KontoLesen lesen() const
    {
        return [this](int, int knr) -> std::optional<Kontodaten> {
            if (!m_konten.contains(knr))
                return std::nullopt;
            return m_konten.value(knr);
        };
    }

private:
    QMap<int, Kontodaten> m_konten;
};

// The tests rely on these pairs of number and class. 99990 and 98000 share class 30, so a
// different outcome for them can only come from the number. 100100, 100101 and 100102 differ in
// class (60, 15, 11), so each is treated differently although they read B.001.00 to B.001.02.
Konten musterkonten()
{
    Konten k;
    k.add(4000, 1, QStringLiteral("J"))
        .add(5000, 19, QStringLiteral("J"))
        .add(1800, 20)
        .add(2400, 24)
        .add(2700, 27)
        .add(30200, 22)
        .add(99990, 30)
        .add(98000, 30)
        .add(70001, 71)
        .add(100100, 60, QStringLiteral("J"))
        .add(100101, 15, QStringLiteral("J"))
        .add(100102, 11, QStringLiteral("J"))
        .add(200100, 62, QStringLiteral("N"))
        .add(60000, 10, QStringLiteral("J"));
    return k;
}

// Leaves both account sides at the defaults of BuchenZustand. Only BankKontoNr is known here; the
// bank reaches a side once BankSeiteSetzen() is called.
BuchenZustand bankBuchen(bool einnahme = false)
{
    BuchenZustand z;
    z.AktHausNr = 1;
    z.ObjektArt = 0;
    z.Ansicht = 0;
    z.Einnahme = einnahme;
    z.BankKontoNr = 1800;
    return z;
}

// Builds on bankBuchen(), so house, ObjektArt 0, Einnahme false and bank account 1800 stay as they
// are there.
BuchenZustand doppelt()
{
    BuchenZustand z = bankBuchen();
    z.Ansicht = 1;
    z.DoppeltSeite = true;
    return z;
}

} // namespace

// From 100000 on, the last five digits are shown as three and two behind a letter: 100100 leaves
// 00100 and becomes B.001.00. 200100 and 300100 give the same text, and reading E.001.00 back
// yields 200100, so the way back is unique only below 300000.
TEST(BuchenRegeln, AccountNumbersInTheFields)
{
    EXPECT_EQ(R::KontoNrText(4000), QStringLiteral("4000"));
    EXPECT_EQ(R::KontoNrText(99999), QStringLiteral("99999"));
    EXPECT_EQ(R::KontoNrText(100100), QStringLiteral("B.001.00"));
    EXPECT_EQ(R::KontoNrText(199999), QStringLiteral("B.999.99"));
    EXPECT_EQ(R::KontoNrText(200100), QStringLiteral("E.001.00"));
    EXPECT_EQ(R::KontoNrText(300100), QStringLiteral("E.001.00")) << "every number from 200000 begins with E";

    // The editable form is plain digits: the letter form is turned back into its number, and
    // leading blanks and zeros are dropped.
    EXPECT_EQ(R::KontoZumBearbeiten(QStringLiteral("B.001.00")), QStringLiteral("100100"));
    EXPECT_EQ(R::KontoZumBearbeiten(QStringLiteral(" 0004000")), QStringLiteral("4000"));

    EXPECT_EQ(R::KontoNrLesen(QStringLiteral("E.001.00")), 200100);
    EXPECT_EQ(R::KontoNrLesen(QStringLiteral("e.001.00")), 200100);
    EXPECT_EQ(R::KontoNrLesen(QStringLiteral("b.001.00")), 100100);
    EXPECT_EQ(R::KontoNrLesen(QStringLiteral("B.001. 0")), 100100) << "blanks are zeros";
    EXPECT_EQ(R::KontoNrLesen(QStringLiteral("4000")), 4000);
    EXPECT_FALSE(R::KontoNrLesen(QStringLiteral("Miete")));
    EXPECT_FALSE(R::KontoNrLesen(QString()));
}

// Covers when a typed debit account is accepted and when the picker has to open, with or without a
// message. The table compares only the result and the message; the changes to the state are
// covered by the next test.
TEST(BuchenRegeln, TypedDebitAccountIsTakenOverOrRefused)
{
    const Konten konten = musterkonten();
    const QString kAusgabeOderLieferant = QStringLiteral("Bitte wählen Sie ein Ausgabekonto oder Lieferant (Kreditor) aus.");
    // was is printed when a row fails. An empty meldung means that the rule must stay silent, even
    // where the picker opens.
    struct Fall {
        const char* was;
        BuchenZustand z;
        QString text;
        R::Ergebnis ergebnis;
        QString meldung;
    };
    // Takes the state by value and returns the changed copy, so a row can adjust a few fields
    // inside the initializer without touching another row.
    auto mit = [](BuchenZustand z, auto aendern) {
        aendern(z);
        return z;
    };
    // E.001.00 and B.001.00 do exist in the chart as 200100 and 100100, so their rows fail on
    // ObjektArt and not on the lookup; 4711 is the one that is really missing. The wording of a
    // message follows the mode: online and split rows no longer offer a supplier, so 70001 is
    // refused there although it is accepted for a plain expense.
    const Fall faelle[] = {
        {"owner account in a rental house: picker without a message", bankBuchen(), QStringLiteral("E.001.00"),
         R::Ergebnis::Auswahl, {}},
        {"tenant account in an owners' association", mit(bankBuchen(true), [](BuchenZustand& z) { z.ObjektArt = 1; }),
         QStringLiteral("B.001.00"), R::Ergebnis::Auswahl, {}},
        {"unknown account", bankBuchen(), QStringLiteral("4711"), R::Ergebnis::Auswahl, {}},
        {"no number", bankBuchen(), QStringLiteral("Miete"), R::Ergebnis::Auswahl, {}},
        {"expense", bankBuchen(), QStringLiteral("4000"), R::Ergebnis::Uebernommen, {}},
        {"99990 of class 30 as an expense", bankBuchen(), QStringLiteral("99990"), R::Ergebnis::Uebernommen, {}},
        {"98000 is no expense", bankBuchen(), QStringLiteral("98000"), R::Ergebnis::Auswahl, kAusgabeOderLieferant},
        {"stock account is no expense", bankBuchen(), QStringLiteral("30200"), R::Ergebnis::Auswahl, kAusgabeOderLieferant},
        {"creditor online", mit(bankBuchen(), [](BuchenZustand& z) { z.OnlineModus = true; }), QStringLiteral("70001"),
         R::Ergebnis::Auswahl, QStringLiteral("Bitte wählen Sie ein Ausgabekonto aus.")},
        {"income on a split", mit(bankBuchen(true), [](BuchenZustand& z) { z.Split = true; }), QStringLiteral("2400"),
         R::Ergebnis::Auswahl, QStringLiteral("Bitte wählen Sie ein Einnahmekonto aus.")},
        {"expense on a split", mit(bankBuchen(), [](BuchenZustand& z) { z.Split = true; }), QStringLiteral("2400"),
         R::Ergebnis::Auswahl, QStringLiteral("Bitte wählen Sie ein Ausgabekonto aus.")},
        {"income: deposit account", bankBuchen(true), QStringLiteral("2400"), R::Ergebnis::Uebernommen, {}},
        {"income: stock account", bankBuchen(true), QStringLiteral("30200"), R::Ergebnis::Auswahl,
         QStringLiteral("Bitte wählen Sie ein Einnahmekonto oder Bewohner/Eigentümer aus.")},
        {"double entry takes every class", doppelt(), QStringLiteral("30200"), R::Ergebnis::Uebernommen, {}},
        {"split of a supplier item needs a cost account",
         mit(doppelt(), [](BuchenZustand& z) { z.Split = true; z.KlasseHaben = 71; }), QStringLiteral("5000"),
         R::Ergebnis::Auswahl, QStringLiteral("Sie buchen einen OP als Split. Bitte wählen Sie ein Kostenkonto aus.")},
        {"online on the page Doppelt", mit(doppelt(), [](BuchenZustand& z) { z.OnlineModus = true; }),
         QStringLiteral("4000"), R::Ergebnis::Auswahl, QStringLiteral("Bitte wählen Sie ein Bestandskonto aus.")},
        {"online on the page Doppelt: stock", mit(doppelt(), [](BuchenZustand& z) { z.OnlineModus = true; }),
         QStringLiteral("2700"), R::Ergebnis::Uebernommen, {}},
    };
    for (const Fall& f : faelle) {
        // The rule writes into the state it is given, so it works on a copy of the constant row.
        BuchenZustand z = f.z;
        const R::Uebernahme u = R::SollKontoUebernehmen(z, f.text, konten.lesen());
        EXPECT_EQ(u.ergebnis, f.ergebnis) << f.was;
        EXPECT_EQ(u.meldung, f.meldung) << f.was;
    }

    // 99990 of another class is no expense either.
    Konten anders = musterkonten();
    // Replaces the class 30 entry in this chart only. The number 99990 stays the same, so the
    // refusal below must come from class 22.
    anders.add(99990, 22);
    BuchenZustand z = bankBuchen();
    EXPECT_EQ(R::SollKontoUebernehmen(z, QStringLiteral("99990"), anders.lesen()).meldung, kAusgabeOderLieferant);
}

// Follows the two steps of a bank booking. SollKontoUebernehmen() first puts the typed account on
// the debit side and sets Einnahme from its class; BankSeiteSetzen() then reads Einnahme and
// places the bank. For income 5000 moves from debit to credit and 1800 takes its place, so the
// steps can't be swapped.
TEST(BuchenRegeln, TypedAccountSetsTheStateAndTheDirection)
{
    const Konten konten = musterkonten();
    // An income account typed while "A&usgabe" is chosen switches to "E&innahme".
    BuchenZustand z = bankBuchen(false);
    EXPECT_EQ(R::SollKontoUebernehmen(z, QStringLiteral("5000"), konten.lesen()).ergebnis, R::Ergebnis::Uebernommen);
    EXPECT_TRUE(z.Einnahme);
    EXPECT_EQ(z.KontoSoll, 5000);
    EXPECT_EQ(z.KlasseSoll, 19);
    // The bank number 3 is passed in and differs from the 7 in the chart, so the checks on
    // BankNrSoll and BankNrHaben show which source was used.
    R::BankSeiteSetzen(z, 3);
    EXPECT_EQ(z.KontoSoll, 1800) << "income: the bank is the debit side";
    EXPECT_EQ(z.KlasseSoll, 20);
    EXPECT_EQ(z.BankNrSoll, 3);
    EXPECT_EQ(z.KontoHaben, 5000);
    EXPECT_EQ(z.KlasseHaben, 19);
    EXPECT_EQ(z.BankNrHaben, -1);

    // A fresh state, now starting as income, so that the switch to expense is a real change and
    // nothing remains from the first booking.
    z = bankBuchen(true);
    EXPECT_EQ(R::SollKontoUebernehmen(z, QStringLiteral("70001"), konten.lesen()).ergebnis, R::Ergebnis::Uebernommen);
    EXPECT_FALSE(z.Einnahme) << "a creditor is paid";
    R::BankSeiteSetzen(z, 3);
    EXPECT_EQ(z.KontoSoll, 70001);
    EXPECT_EQ(z.KontoHaben, 1800);
    EXPECT_EQ(z.KlasseHaben, 20);
    EXPECT_EQ(z.BankNrHaben, 3);
    EXPECT_EQ(z.BankNrSoll, -1);

    // A deposit paid back from the bank is credited to the bank.
    z = bankBuchen(false);
    // Class 24 fits both directions and leaves Einnahme as chosen. The same account 2400 is
    // therefore run twice: as an expense the bank ends on the credit side, as income on the debit
    // side.
    R::SollKontoUebernehmen(z, QStringLiteral("2400"), konten.lesen());
    R::BankSeiteSetzen(z, 3);
    EXPECT_EQ(z.KontoHaben, 1800);
    z = bankBuchen(true);
    R::SollKontoUebernehmen(z, QStringLiteral("2400"), konten.lesen());
    R::BankSeiteSetzen(z, 3);
    EXPECT_EQ(z.KontoSoll, 1800);

    // A bank account keeps its bank number; an empty field clears the side.
    z = doppelt();
    // BankSeiteSetzen() is not called here, so the 7 can only come from the account itself.
    R::SollKontoUebernehmen(z, QStringLiteral("1800"), konten.lesen());
    EXPECT_EQ(z.BankNrSoll, 7);
    // Goes on with the state that holds 1800, class 20 and bank 7, so that clearing has something
    // to remove. A single blank counts as empty; the cleared values are -1 for account and bank
    // and 255 for the class.
    EXPECT_EQ(R::SollKontoUebernehmen(z, QStringLiteral(" "), konten.lesen()).ergebnis, R::Ergebnis::Geleert);
    EXPECT_EQ(z.KontoSoll, -1);
    EXPECT_EQ(z.KlasseSoll, 255);
    EXPECT_EQ(z.BankNrSoll, -1);
}

// Both calls run on one state, so Einnahme has to change twice: true to false for class 71, then
// back to true for class 19.
TEST(BuchenRegeln, TypedCreditAccountChoosesTheDirection)
{
    const Konten konten = musterkonten();
    BuchenZustand z = doppelt();
    z.Einnahme = true;
    EXPECT_EQ(R::HabenKontoUebernehmen(z, QStringLiteral("70001"), konten.lesen()).ergebnis, R::Ergebnis::Uebernommen);
    EXPECT_FALSE(z.Einnahme) << "class 71 checks A&usgabe";
    EXPECT_EQ(R::HabenKontoUebernehmen(z, QStringLiteral("5000"), konten.lesen()).ergebnis, R::Ergebnis::Uebernommen);
    EXPECT_TRUE(z.Einnahme) << "class 19 checks E&innahme";
    EXPECT_EQ(z.KontoHaben, 5000);

    // A debtor's open item as a split needs a tenant's prepayment account.
    z = doppelt();
    // With class 60 on the debit side of a split, the class of the credit account decides:
    // B.001.01 is 100101 with class 15 and is refused, B.001.02 is 100102 with class 11 and is
    // accepted.
    z.Split = true;
    z.KlasseSoll = 60;
    EXPECT_EQ(R::HabenKontoUebernehmen(z, QStringLiteral("B.001.01"), konten.lesen()).meldung,
              QStringLiteral("Sie buchen eine Sollstellung (OP) als Split. Bitte wählen Sie eine Bewohner-VZ aus."));
    EXPECT_EQ(R::HabenKontoUebernehmen(z, QStringLiteral("B.001.02"), konten.lesen()).ergebnis, R::Ergebnis::Uebernommen);
}

// Checks which selection type the account picker opens with, first from the whole state and then
// from the account class alone.
TEST(BuchenRegeln, PickerSelectionTypes)
{
    // setzen changes a fresh bankBuchen() state, soll tells which side asks for the picker, and
    // erwartet is the selection type.
    struct Fall {
        const char* was;
        std::function<void(BuchenZustand&)> setzen;
        bool soll;
        int erwartet;
    };
    // Some rows pin down precedence: "expense, split" also sets OnlineModus and still expects 1,
    // not the 25 of a plain online expense. In the bank view a change goes by the class opposite
    // the bank, KlasseSoll for an expense and KlasseHaben for income, even though soll is true in
    // both.
    const Fall faelle[] = {
        {"double entry", [](BuchenZustand& z) { z.Ansicht = 1; }, true, 0},
        {"double entry, change of a supplier invoice",
         [](BuchenZustand& z) { z.Ansicht = 1; z.Aenderungsmodus = true; z.KlasseHaben = 71; }, false, 14},
        {"double entry, stock split", [](BuchenZustand& z) { z.Ansicht = 1; z.Split = true; z.SplitSeite = 0; }, true, 28},
        {"double entry, split", [](BuchenZustand& z) { z.Ansicht = 1; z.Split = true; }, true, 1},
        {"double entry, split of a tenant item",
         [](BuchenZustand& z) { z.Ansicht = 1; z.Split = true; z.SollFeldFrei = false; z.KlasseSoll = 60; }, false, 10},
        {"double entry, split of another item",
         [](BuchenZustand& z) { z.Ansicht = 1; z.Split = true; z.SollFeldFrei = false; z.KlasseSoll = 62; }, false, 4},
        {"double entry, online", [](BuchenZustand& z) { z.Ansicht = 1; z.OnlineModus = true; z.DoppeltSeite = true; }, true, 28},
        {"expense", [](BuchenZustand&) {}, true, 24},
        {"expense without suppliers", [](BuchenZustand& z) { z.OhneLieferanten = true; }, true, 25},
        {"expense, split", [](BuchenZustand& z) { z.Split = true; z.OnlineModus = true; }, true, 1},
        {"expense, online", [](BuchenZustand& z) { z.OnlineModus = true; }, true, 25},
        {"expense, change", [](BuchenZustand& z) { z.Aenderungsmodus = true; z.KlasseSoll = 1; }, true, 1},
        {"expense, change of a creditor", [](BuchenZustand& z) { z.Aenderungsmodus = true; z.KlasseSoll = 71; }, true, 14},
        {"income", [](BuchenZustand& z) { z.Einnahme = true; }, true, 27},
        {"income, split", [](BuchenZustand& z) { z.Einnahme = true; z.Split = true; }, true, 26},
        {"income, change of an owner payment",
         [](BuchenZustand& z) { z.Einnahme = true; z.Aenderungsmodus = true; z.KlasseHaben = 62; }, true, 8},
        {"income, change of another class keeps the last type",
         [](BuchenZustand& z) { z.Einnahme = true; z.Aenderungsmodus = true; z.KlasseHaben = 24; }, true, 99},
    };
    for (const Fall& f : faelle) {
        BuchenZustand z = bankBuchen();
        f.setzen(z);
        // The 99 stands for the last type used. No rule yields it, so a row that expects 99 proves
        // that the passed value was handed back.
        EXPECT_EQ(R::Auswahlart(z, f.soll, 99), f.erwartet) << f.was;
    }
    // The rows for a change above agree with this mapping: 1 gives 1, 62 gives 8 and 71 gives 14.
    // Class 61 has no type of its own and gives 0.
    const std::pair<int, int> klassen[] = {{1, 1},   {11, 10}, {13, 20}, {15, 11}, {18, 21}, {19, 3},  {20, 12}, {22, 22},
                                           {24, 23}, {27, 15}, {30, 30}, {60, 7},  {62, 8},  {64, 19}, {71, 14}, {61, 0}};
    for (const auto& [klasse, art] : klassen)
        EXPECT_EQ(R::AuswahlartAusKlasse(klasse), art) << klasse;
}

// Checks what KontenSicht() derives from the classes on both sides: whether Split, the tax field
// and "Nicht umlegen" are visible, and the tax label.
TEST(BuchenRegeln, WhatThePairOfAccountsShows)
{
    // ks and kh are the classes on the debit and the credit side; the fields after them are the
    // expected view.
    struct Fall {
        const char* was;
        int ansicht, ks, kh;
        bool split, ust;
        const char* text;
        bool nichtUmlegen;
    };
    // Einnahme stays false in every row, so the label in the bank view follows the side on which
    // class 20 stands: 20 on debit gives "Umsatzsteuer", 20 on credit gives "Vorsteuer". The text
    // is compared even where the tax field is hidden, as for a tenant's payment.
    const Fall faelle[] = {
        {"supplier invoice", 1, 1, 71, true, true, "Vorsteuer", true},
        {"tenant's debit", 1, 60, 11, true, true, "", false},
        {"debtor paid to the bank", 1, 20, 60, false, false, "", false},
        {"between banks", 1, 20, 20, true, false, "", false},
        {"bank and deposit", 1, 20, 24, true, false, "", false},
        {"liability", 1, 22, 27, false, false, "", false},
        {"creditor paid", 1, 71, 20, false, false, "", false},
        {"income on a tenant", 1, 15, 19, false, true, "Umsatzsteuer", false},
        {"bank view: expense", 0, 1, 20, true, true, "Vorsteuer", true},
        {"bank view: income", 0, 20, 19, false, true, "Umsatzsteuer", false},
        {"bank view: tenant pays", 0, 20, 60, false, false, "Umsatzsteuer", false},
        {"bank view: creditor", 0, 71, 20, false, false, "Vorsteuer", false},
    };
    for (const Fall& f : faelle) {
        BuchenZustand z = bankBuchen();
        z.Ansicht = f.ansicht;
        z.KlasseSoll = f.ks;
        z.KlasseHaben = f.kh;
        const R::Kontensicht s = R::KontenSicht(z);
        EXPECT_EQ(s.splitSichtbar, f.split) << f.was;
        EXPECT_EQ(s.ustSichtbar, f.ust) << f.was;
        EXPECT_EQ(s.ustText, QString::fromUtf8(f.text)) << f.was;
        EXPECT_EQ(s.nichtUmlegenSichtbar, f.nichtUmlegen) << f.was;
    }
    // A reserve account and a change keep "Split" away; a checked split hides "Nicht umlegen".
    BuchenZustand z = bankBuchen();
    // The checks from here on share one state. Classes 1 and 20 in the bank view show both Split
    // and "Nicht umlegen" in the table, so each one disappears because of the flag set just before
    // it.
    z.KlasseSoll = 1;
    z.KlasseHaben = 20;
    z.RLPosSoll = true;
    EXPECT_FALSE(R::KontenSicht(z).splitSichtbar);
    z.RLPosSoll = false;
    z.Split = true;
    EXPECT_FALSE(R::KontenSicht(z).nichtUmlegenSichtbar);
    // The table shows Split for 20 against 20 in this view; with Aenderungsmodus set it has to go.
    z.Ansicht = 1;
    z.KlasseSoll = 20;
    z.KlasseHaben = 20;
    z.Aenderungsmodus = true;
    EXPECT_FALSE(R::KontenSicht(z).splitSichtbar);
    // Classes 1 and 71 show "Nicht umlegen" for ObjektArt 0. Split is set back to false because a
    // checked split would hide it on its own and the check would prove nothing about ObjektArt.
    z.ObjektArt = 1;
    z.KlasseSoll = 1;
    z.KlasseHaben = 71;
    z.Split = false;
    EXPECT_FALSE(R::KontenSicht(z).nichtUmlegenSichtbar) << "only for rental houses";
}

// Rates are stored as fractions but looked up as percentages, and the item is the slot number
// minus one: 7.0 matches 0.07 in slot 2 and gives item 1.
TEST(BuchenRegeln, VatItemAndLabel)
{
    // Slot 0 and slots 4 to 8 stay at zero. A search for 0.0 must skip slot 0 and stop at slot 4,
    // which is item 3.
    std::array<double, 9> saetze{};
    saetze[1] = 0.19;
    saetze[2] = 0.07;
    saetze[3] = 0.16;
    EXPECT_EQ(R::MwstItem(7.0, saetze), 1) << "an income account with USTVOR 7";
    EXPECT_EQ(R::MwstItem(19.0, saetze), 0);
    // Rates are compared with a small tolerance, since fractions such as 0.16 are not exact in a
    // double.
    EXPECT_EQ(R::MwstItem(16.00005, saetze), 2);
    EXPECT_EQ(R::MwstItem(5.5, saetze), -1) << "a rate no slot has";
    EXPECT_EQ(R::MwstItem(0.0, saetze), 3) << "the first slot without a rate";
    // Indexes just outside the nine slots, -1 and 9, give a rate of 0 and must not reach into the
    // array.
    EXPECT_DOUBLE_EQ(R::SlotSatz(-1, saetze), 0.0);
    EXPECT_DOUBLE_EQ(R::SlotSatz(9, saetze), 0.0);
    EXPECT_EQ(R::SatzText(R::SlotSatz(1, saetze)), QStringLiteral("19,00"));
    EXPECT_DOUBLE_EQ(R::SatzAusText(QStringLiteral("7,00")), 7.0);

    // The amount is gross, so the tax is taken out of it: 119 * 19 / 119 = 19,00. A missing rate
    // still gives a text with zero, whereas an amount of 0 gives no text at all.
    EXPECT_EQ(R::MwstBetragText(119.0, 19.0, 1, QStringLiteral("€")), QStringLiteral(" 19,00 €"));
    EXPECT_EQ(R::MwstBetragText(1190.0, 19.0, 2, QStringLiteral("EUR")), QStringLiteral(" 190,00 €"));
    EXPECT_EQ(R::MwstBetragText(107.7, 7.7, 3, QStringLiteral("CHF")), QStringLiteral(" 7,70 CHF"));
    EXPECT_EQ(R::MwstBetragText(119.0, std::nullopt, 1, QStringLiteral("€")), QStringLiteral(" 0.00 €"));
    EXPECT_FALSE(R::MwstBetragText(0.0, 19.0, 1, QStringLiteral("€"))) << "no amount: the label stays";
}

// Covers the values of a transfer order and the choice of who receives it.
TEST(BuchenRegeln, TransferOrderOfASupplierInvoice)
{
    const QString text = QStringLiteral("Rechnung 2010-4711 Dachrinne Hinterhaus."); // 40 characters
    // Stops the test if the length is off, because the split into 27 and 13 characters below
    // depends on it.
    ASSERT_EQ(text.size(), 40);
    const QVariantMap w = R::AuftragWerte(1, 4000, -238.0, text, 815);
    EXPECT_EQ(w.value(QStringLiteral("VZWECK1")).toString(), text.left(27));
    EXPECT_EQ(w.value(QStringLiteral("VZWECK2")).toString().size(), 13);
    EXPECT_EQ(w.value(QStringLiteral("VZWECK2")).toString(), text.mid(27));
    // The booking amount is -238, but the order carries it without the sign.
    EXPECT_DOUBLE_EQ(w.value(QStringLiteral("BETRAG")).toDouble(), 238.0);
    EXPECT_EQ(w.value(QStringLiteral("OP")).toInt(), 815);
    EXPECT_EQ(w.value(QStringLiteral("ONR")).toInt(), 1);
    // A text of exactly 27 characters fits the first line, and then the key VZWECK2 is absent, not
    // merely empty.
    EXPECT_FALSE(R::AuftragWerte(1, 4000, 10, text.left(27), 1).contains(QStringLiteral("VZWECK2")));

    // KontoHaben keeps 70001 throughout. With a cost account on the debit side this creditor is
    // the recipient; once the debit class is 62, the debit account itself takes its place, so
    // Nummer changes to 200100.
    BuchenZustand z = doppelt();
    z.KontoSoll = 4000;
    z.KlasseSoll = 1;
    z.KontoHaben = 70001;
    R::Empfaenger e = R::AuftragEmpfaenger(z);
    EXPECT_EQ(e.Art, 2);
    EXPECT_EQ(e.Nummer, 70001);
    z.KontoSoll = 200100;
    z.KlasseSoll = 62;
    e = R::AuftragEmpfaenger(z);
    EXPECT_EQ(e.Art, 1);
    EXPECT_EQ(e.Nummer, 200100);
    z.KontoSoll = 100100;
    z.KlasseSoll = 60;
    EXPECT_EQ(R::AuftragEmpfaenger(z).Art, 3);
}

// Schritt() moves by one, up for true and down for false, and jumps over 0: from 1 down it lands
// on -1, and from -1 up on 1.
TEST(BuchenRegeln, CountersAndStatementPanel)
{
    EXPECT_EQ(R::Schritt(1, false), 1) << "0 is never shown";
    EXPECT_EQ(R::Schritt(0, false), -1);
    EXPECT_EQ(R::Schritt(-1, true), 1);
    EXPECT_EQ(R::Schritt(41, true), 42);
    EXPECT_TRUE(R::KAuszugSichtbar(0, true));
    EXPECT_FALSE(R::KAuszugSichtbar(1, true)) << "cash";
    EXPECT_FALSE(R::KAuszugSichtbar(2, true)) << "investment";
    EXPECT_FALSE(R::KAuszugSichtbar(0, false));
    EXPECT_EQ(R::SaldoText(-1234.5, QStringLiteral("€")), QStringLiteral("-1.234,50 €"));
    // The colour is decided from the finished text, so the smallest negative amount visible with
    // two decimals, -0.01, must already count as red and zero must not.
    EXPECT_TRUE(R::IstRot(R::SaldoText(-0.01, QStringLiteral("€"))));
    EXPECT_FALSE(R::IstRot(R::SaldoText(0, QStringLiteral("€"))));
}

// One state runs through a swap and two clears. The swap carries account, class and bank number
// together: 1800 arrives on the debit side with class 20 and bank 7, and the credit side is left
// with 4000 and -1.
TEST(BuchenRegeln, ClearingAndSwappingSides)
{
    BuchenZustand z = doppelt();
    z.KontoSoll = 4000;
    z.KlasseSoll = 1;
    z.KontoHaben = 1800;
    z.KlasseHaben = 20;
    z.BankNrHaben = 7;
    z.RLPosHaben = true;
    z.RLPos = 2;
    z.Buchungsart = 7;
    R::KontenTauschen(z);
    EXPECT_EQ(z.KontoSoll, 1800);
    EXPECT_EQ(z.KlasseSoll, 20);
    EXPECT_EQ(z.BankNrSoll, 7);
    EXPECT_EQ(z.KontoHaben, 4000);
    EXPECT_EQ(z.BankNrHaben, -1);
    // 1 clears the debit side alone; 3 below includes the credit side, and only then is RLPos
    // reset to -1.
    R::KontoLeeren(z, 1);
    EXPECT_EQ(z.KontoSoll, -1);
    EXPECT_EQ(z.KontoHaben, 4000);
    EXPECT_EQ(z.RLPos, 2) << "the credit side keeps its reserve position";
    EXPECT_EQ(z.Buchungsart, 1);
    R::KontoLeeren(z, 3);
    EXPECT_EQ(z.KontoHaben, -1);
    EXPECT_EQ(z.KlasseHaben, 255);
    EXPECT_EQ(z.RLPos, -1);
}

TEST(BuchenRegeln, DatesOfTheOpenItemsPage)
{
    using P = R::Datumspruefung;
    // The limits are the day numbers -6571 and 73052 counted from 30.12.1899.
    EXPECT_EQ(QDate(1899, 12, 30).daysTo(QDate(1882, 1, 2)), -6571);
    EXPECT_EQ(QDate(1899, 12, 30).daysTo(QDate(2100, 1, 2)), 73052);
    // Both limits are themselves valid, so each is tested together with the day just outside it. A
    // day that does not exist and an empty input mask both count as no date, while blanks in place
    // of leading zeros are accepted.
    const std::pair<const char*, P> faelle[] = {
        {"01.01.1882", P::Ausserhalb}, {"02.01.1882", P::Gueltig}, {"02.01.2100", P::Gueltig},
        {"03.01.2100", P::Ausserhalb}, {"31.02.2010", P::KeinDatum}, {"  .  .    ", P::KeinDatum},
        {" 1. 3.2010", P::Gueltig},
    };
    for (const auto& [text, erwartet] : faelle)
        EXPECT_EQ(R::ZahlungsdatumPruefen(QString::fromLatin1(text)), erwartet) << text;
    // Only a date out of range is repeated in the message; without a readable date the short
    // request is enough.
    EXPECT_EQ(R::ZahlungsdatumMeldung(P::Ausserhalb, QStringLiteral("01.01.1882")),
              QStringLiteral("Das Datum 01.01.1882 ist kein gültiges Datum. Bitte ein gültiges Datum eingeben."));
    EXPECT_EQ(R::ZahlungsdatumMeldung(P::KeinDatum, {}), QStringLiteral("Bitte ein gültiges Datum eingeben."));

    // The search field may stay empty, unlike the payment date, for which an empty mask is
    // KeinDatum. A date without a year is refused.
    EXPECT_TRUE(R::SuchdatumGueltig(QStringLiteral("  .  .  ")));
    EXPECT_TRUE(R::SuchdatumGueltig(QStringLiteral("31.12.09")));
    EXPECT_FALSE(R::SuchdatumGueltig(QStringLiteral("32.12.09")));
    EXPECT_FALSE(R::SuchdatumGueltig(QStringLiteral("3.12.")));

    TVars vars;
    const QStringList zeit = R::Zeitraeume(ZeitraumListe);
    // Ends the test on a wrong size, as at(7) below needs eight entries.
    ASSERT_EQ(zeit.size(), 8);
    EXPECT_FALSE(zeit.contains(QStringLiteral("Eingegebenes Datum")));
    EXPECT_EQ(zeit.at(7), QStringLiteral("Gesamter Zeitraum"));
}

// The last argument selects the reason: 0 names the selected bank, 1 the missing common bank
// account. The permitted houses follow, separated by commas.
TEST(BuchenRegeln, HouseWithoutTheBankOfTheSplit)
{
    EXPECT_EQ(R::HausNichtWaehlbar(4, {1, 2, 7}, 0),
              QStringLiteral("Haus 4 kann nicht ausgewählt werden, da dieses Haus nicht der ausgewählten Bank zugeordnet ist.\r"
                             "Folgende Häuser können ausgewählt werden: 1, 2, 7"));
    EXPECT_EQ(R::HausNichtWaehlbar(4, {1}, 1),
              QStringLiteral("Haus 4 kann nicht ausgewählt werden, da kein gemeinsames Bankkonto für die spätere Zahlung "
                             "vorhanden. \rFolgenden Häuser können ausgewählt werden: 1"));
    // Every entry but one is 1, so 77 can only be found at index 1000. That index does not fit
    // into a byte (it would wrap to 232), so the search has to count with a wider type. A bank
    // that is not listed gives -1.
    std::vector<int> banken(1025, 1);
    banken[1000] = 77;
    EXPECT_EQ(R::BankItem(banken, 77), 1000) << "beyond the first 256 entries";
    EXPECT_EQ(R::BankItem(banken, 78), -1);
}
