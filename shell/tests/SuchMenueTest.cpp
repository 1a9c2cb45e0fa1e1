/*
 * Checks two pure lookups without a window: the context menu offered for a search hit, and the
 * meaning of a key press in the ribbon or the classic layout. Hits are built by hand and the
 * resulting menu is flattened into strings, so one comparison covers tags, captions, order and
 * separators. The current house, the current unit and the management kind are passed in as
 * arguments, so the cases share no state and can run in any order.
 */
#include "shell/SuchMenue.h"
#include "shell/Tastenbelegung.h"

#include <QKeySequence>
#include <gtest/gtest.h>

using namespace domv;

namespace {

// Flattens a menu for comparison. An entry whose tag is 0 counts as a separator and becomes "-",
// whatever its caption; any other gives its tag, a blank and the caption, as in "16 Journal".
QStringList captions(const QList<SuchMenueEintrag>& e)
{
    QStringList r;
    for (const SuchMenueEintrag& x : e)
        r << (x.tag ? QStringLiteral("%1 %2").arg(x.tag).arg(x.caption) : QStringLiteral("-"));
    return r;
}

// Builds a hit from its kind label and numbers. A number left at 0 means the hit has none, so a
// house hit has no unit and a unit hit no account.
SuchTreffer treffer(const char* art, int onr, int enr = 0, int knr = 0)
{
    SuchTreffer t;
    t.datenbank = QString::fromUtf8(art);
    t.onr = onr;
    t.enr = enr;
    t.knr = knr;
    return t;
}

TEST(SuchMenue, ChangeEntryOnlyForAnotherHouseOrUnit)
{
    // A hit of the current house without a unit: nothing to change to.
    EXPECT_EQ(captions(SuchMenue::eintraege(treffer("Objekt->", 7), 7, 1, 0)).first(), "2 Stammdaten Objekt->");
    // A unit of the current house, not the current unit.
    EXPECT_EQ(captions(SuchMenue::eintraege(treffer("Wohnung->", 7, 3), 7, 1, 0)),
              QStringList({"1 Wechseln zu Haus 007 Whg. 003", "-", "2 Stammdaten Wohnung->"}));
    // The hit is exactly the current house and unit, so the change entry goes, and its separator
    // with it.
    EXPECT_EQ(captions(SuchMenue::eintraege(treffer("Wohnung->", 7, 3), 7, 3, 0)), QStringList({"2 Stammdaten Wohnung->"}));
    // Another house, and the hit has no unit: the caption stops after the house, whose number is
    // padded to three digits (12 becomes 012).
    EXPECT_EQ(captions(SuchMenue::eintraege(treffer("Objekt->", 12), 7, 1, 0)).first(), "1 Wechseln zu Haus 012");
    // Contacts, appointments and evidence records have no house.
    EXPECT_EQ(captions(SuchMenue::eintraege(treffer("Lieferant->", 0), 7, 1, 0)), QStringList({"2 Stammdaten Lieferant->"}));
}

TEST(SuchMenue, HouseListsFollowTheManagementKind)
{
    // The part of a house menu that does not depend on the management kind. Only the balance lists
    // after the last separator differ: 31 for kind 0, 32 for kind 1, both for kind 2.
    const QStringList vorne = {"2 Stammdaten Objekt->", "-", "17 Übersicht Bankkonto", "16 Journal", "30 Offene Posten Übersicht",
                               "5 Mahnliste", "-"};
    // The same for the current house and for another one.
    for (int aktONR : {7, 2}) {
        auto liste = [&](int art) {
            QStringList r = captions(SuchMenue::eintraege(treffer("Objekt->", 7), aktONR, 1, art));
            // With house 2 current, the hit on house 7 starts with two more rows. Cutting them
            // lets both passes compare against the same lists.
            if (aktONR != 7)
                r = r.mid(2); // "Wechseln zu Haus 007" and its separator
            return r;
        };
        EXPECT_EQ(liste(0), vorne + QStringList({"31 Saldenliste (Bew.)"}));
        EXPECT_EQ(liste(1), vorne + QStringList({"32 Saldenliste (Eig.)"}));
        EXPECT_EQ(liste(2), vorne + QStringList({"31 Saldenliste (Bew.)", "32 Saldenliste (Eig.)"}));
    }
}

TEST(SuchMenue, PersonsGetTheirSingleAccountStatement)
{
    // Owner and tenant statements share a caption and differ only by tag: 35 for account 200100,
    // 34 for account 100100.
    const QStringList eigentuemer = captions(SuchMenue::eintraege(treffer("Eigentümer->", 7, 1, 200100), 7, 1, 1));
    EXPECT_EQ(eigentuemer, QStringList({"2 Stammdaten Eigentümer->", "-", "8 Kontoauszug", "30 Offene Posten Übersicht",
                                        "33 Zahlungsübersicht", "-", "35 Einzelkontoauszug"}));
    EXPECT_EQ(captions(SuchMenue::eintraege(treffer("Bewohner->", 7, 1, 100100), 7, 1, 0)).last(), "34 Einzelkontoauszug");
}

TEST(SuchMenue, KindsAndTheAccountOfMasterData)
{
    // The order matters: the position in this array plus 1 is the expected kind, so "Objekt->" is
    // 1 and "Buchung->" is 8.
    const char* labels[] = {"Objekt->", "Wohnung->", "Bewohner->", "Eigentümer->", "Kontakt->", "Termine->", "Nachweis->", "Buchung->"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(SuchMenue::SuchArtAusText(QString::fromUtf8(labels[i])), i + 1);
    EXPECT_EQ(SuchMenue::SuchArtAusText(QStringLiteral("Lieferant->")), 9);
    // A text that matches no label is not an error. It falls into kind 9, the same as a supplier.
    EXPECT_EQ(SuchMenue::SuchArtAusText(QStringLiteral("irgendwas")), 9);

    // A unit: the owner account in a pure owners' association, else the tenant account.
    EXPECT_EQ(SuchMenue::stammdatenKonto(treffer("Wohnung->", 7, 3), 1), 200300);
    // The tenant account of unit 3 is 100000 + 3 * 100 = 100300; the owner account above starts
    // from 200000 instead. Kind 2 also takes the tenant account.
    EXPECT_EQ(SuchMenue::stammdatenKonto(treffer("Wohnung->", 7, 3), 0), 100300);
    EXPECT_EQ(SuchMenue::stammdatenKonto(treffer("Wohnung->", 7, 3), 2), 100300);
    // A hit that brings its own account keeps it: 200301 comes back unchanged, although the unit
    // alone would give 100300 for this kind.
    EXPECT_EQ(SuchMenue::stammdatenKonto(treffer("Eigentümer->", 7, 3, 200301), 2), 200301);
}

// Each key has one place: where the catalogue binds a key in a layout, the key
// table gives nothing for it there.
TEST(Tastenbelegung, OnePlacePerKey)
{
    // One key press in one layout and the three result fields expected for it. A wert of -1 stands
    // for no value, since 0 is a real one: F5 selects tab 0.
    struct Fall {
        int key;
        Qt::KeyboardModifiers mods;
        bool klassisch;
        TastenWirkung wirkung;
        const char* befehl;
        int wert;
    };
    using W = TastenWirkung;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, ohne = Qt::NoModifier;
    // Several keys appear once per layout because their meaning changes: Ctrl+E does nothing in
    // the ribbon layout but runs a command in the classic one. The rows with Alt held show that an
    // otherwise bound key loses its effect.
    const Fall faelle[] = {
        {Qt::Key_T, ctrl, false, W::Befehl, "dxBarButtonTermineHeuteClick", -1},
        {Qt::Key_W, ctrl, false, W::Befehl, "WStammdatenClick", -1},
        {Qt::Key_L, ctrl, false, W::Befehl, "Kontakte1Click", -1},
        {Qt::Key_E, ctrl, false, W::Keine, "", -1}, // the catalogue's "Manuell oder G/N"
        {Qt::Key_H, ctrl, false, W::Keine, "", -1}, // the catalogue's "Haus wechseln"
        {Qt::Key_B, ctrl, false, W::Keine, "", -1},
        {Qt::Key_E, ctrl, true, W::Befehl, "dxBarButtonSEVClick", -1},
        {Qt::Key_H, ctrl, true, W::Befehl, "HStammdatenClick", -1},
        {Qt::Key_N, ctrl, true, W::Befehl, "Nachweise1Click", -1},
        {Qt::Key_G, ctrl, true, W::Befehl, "Gerteverwaltung1Click", -1},
        {Qt::Key_T, ctrl, true, W::Keine, "", -1}, // the catalogue's "&Termine"
        {Qt::Key_Q, ctrl, true, W::Keine, "", -1},
        {Qt::Key_F2, ohne, false, W::Keine, "", -1}, // the quick-access button's key
        {Qt::Key_F2, ohne, true, W::Befehl, "Textverarbeitung1Click", -1},
        {Qt::Key_F3, ohne, false, W::Keine, "", -1},
        {Qt::Key_F3, ohne, true, W::Befehl, "AnsichtMainSButtonClick", -1},
        {Qt::Key_F4, ohne, false, W::Suchfeld, "", -1},
        {Qt::Key_F5, ohne, false, W::Tab, "", 0},
        {Qt::Key_F7, ohne, false, W::Tab, "", 2},
        {Qt::Key_F8, ohne, false, W::Tab, "", 3},
        {Qt::Key_F8, ohne, true, W::Keine, "", -1},
        {Qt::Key_F6, ohne, true, W::BuchansichtArt, "", 1},
        {Qt::Key_Left, ohne, false, W::TabZurueck, "", -1},
        {Qt::Key_Left, ohne, true, W::Keine, "", -1},
        {Qt::Key_Left, Qt::AltModifier, false, W::Keine, "", -1},
        {Qt::Key_F5, Qt::AltModifier, false, W::Keine, "", -1},
        {Qt::Key_Down, ohne, false, W::ListenComboVor, "", -1},
        {Qt::Key_Down, ohne, true, W::Keine, "", -1},
    };
    for (const Fall& f : faelle) {
        const Tastenbefehl b = Tastenbelegung::fuer(f.key, f.mods, f.klassisch);
        // All rows go through the same three checks, so the trace names the key and layout of the
        // row that failed.
        SCOPED_TRACE(QKeySequence(QKeyCombination(f.mods, Qt::Key(f.key))).toString().toStdString() + (f.klassisch ? " classic" : " ribbon"));
        EXPECT_EQ(b.wirkung, f.wirkung);
        EXPECT_EQ(b.befehl, QString::fromLatin1(f.befehl));
        EXPECT_EQ(b.wert, f.wert);
    }
}

}
