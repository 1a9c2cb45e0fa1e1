#include "core/TVars.h"
#include "core/testing/EigeneVars.h"
#include "core/testing/TestSupport.h"
#include "core/tests/SchemaFixture.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace domv;

namespace {
class AccountClasses : public test::EigeneVarsTest {};
}

TEST_F(AccountClasses, GroupChangeCarriesTheChoiceOver)
{
    const struct {
        int oldGroup, newGroup, oldIndex, index;
    } cases[] = {
        {1, 0, 8, 10},  // "Alle Kontenklassen" stays
        {0, 1, 10, 8},  {0, 2, 10, 12}, {2, 0, 12, 10}, {2, 1, 12, 8}, {1, 2, 8, 12},
        {0, 1, 6, 4},   // "Bestandskonten (A)"
        {1, 2, 4, 8},   {2, 1, 8, 4},
        {0, 1, 2, 2},   // the first four are the same everywhere
        {0, 1, 4, 0},   // operating costs have no counterpart
        {2, 0, 5, 0},   {-1, 1, 7, 0},
    };
    for (const auto& c : cases) {
        QStringList items;
        if (c.oldGroup >= 0)
            items = c.oldGroup == 1 ? vars->KKlassenTexteWEG : c.oldGroup == 2 ? vars->KKlassenTexteGemischt
                                                                                : vars->KKlassenTexteMiete;
        const QString before = items.value(c.oldIndex);
        const int idx = TVars::FillKontenklassenList(c.newGroup, c.oldGroup, 0, 0, c.oldIndex, items);
        EXPECT_EQ(idx, c.index) << c.oldGroup << "->" << c.newGroup << " " << c.oldIndex;
        if (c.index > 3) {
            EXPECT_EQ(items[idx].left(8), before.left(8)) << before.toStdString();
        }
    }
    QStringList items = vars->KKlassenTexteWEG;
    EXPECT_EQ(TVars::FillKontenklassenList(1, 1, -1, 0, 5, items), 5); // unchanged group keeps the index
    EXPECT_EQ(TVars::FillKontenklassenList(1, 1, 0, 0, 40, items), 0);  // outside the list
}

TEST_F(AccountClasses, TheAccountsClassDecides)
{
    test::TemplateDatabase tmp;
    const QString sql = QStringLiteral("insert into KONTEN (ONR, KNR, KKLASSE, BUTEXT1, BUTEXT3, KBRUTTOWJ, OPBETRAG, "
                                       "RFREI1) values (1, :KNR, :KK, :T1, :T3, 0, 0, 0)");
    const struct {
        int knr, klasse, group, index;
    } cases[] = {{100, 1, 0, 0},   {4000, 19, 0, 1}, {1800, 22, 0, 6},  {1810, 22, 2, 8}, {1700, 27, 1, 5},
                 {9999, 30, 2, 12}, {2001, 61, 0, 8}, {7001, 71, 1, 7}, {5000, 5, 0, 0}};
    for (const auto& c : cases)
        tmp.db().execute(sql, {{"KNR", c.knr}, {"KK", c.klasse}, {"T1", QVariant()}, {"T3", QVariant()}});
    for (const auto& c : cases) {
        QStringList items;
        EXPECT_EQ(TVars::FillKontenklassenList(c.group, -1, c.knr, 1, 3, items, &tmp.db()), c.index) << c.knr;
    }
    EXPECT_EQ(TVars::KontenklasseAusText(QStringLiteral("Bestandskonten (P)")), 15);
    EXPECT_EQ(TVars::KontenklasseAusText(QStringLiteral("Bew./Eig. (Debitoren)")), 9);
    EXPECT_EQ(TVars::KontenklasseAusText(QStringLiteral("Alle Kontenklassen")), 0);
    EXPECT_EQ(TVars::KontenklasseAusText(QStringLiteral("Ausgabekonten")), 1);

    tmp.db().execute(sql, {{"KNR", 4100}, {"KK", 19}, {"T1", "Miete"}, {"T3", "Garage"}});
    vars->EBuTexteListe = QStringList{QStringLiteral("Einnahme")};
    vars->ABuTexteListe = QStringList{QStringLiteral("Ausgabe")};
    QComboBox combo;
    combo.addItem(QStringLiteral("alt"));
    TVars::FillBuchungstexte(&combo, 1, 4100, tmp.db());
    QStringList shown;
    for (int i = 0; i < combo.count(); ++i)
        shown << combo.itemText(i);
    EXPECT_EQ(shown, (QStringList{"Miete", "Garage", "Einnahme"}));
    EXPECT_EQ(TVars::Buchungstexte(1, 5000, tmp.db()), QStringList{QStringLiteral("Ausgabe")});
}

TEST(HausCombo, PickerPresetAndChoice)
{
    QComboBox combo;
    combo.addItems({QStringLiteral("001 Lindenweg, Lindenweg 3"), QStringLiteral("012 Am Markt, Markt 1"),
                    QStringLiteral("Alle")});
    combo.setCurrentIndex(1);
    int preset = 0;
    TVars::setHausPicker([&](int& onr) {
        preset = onr;
        onr = 1;
        return true;
    });
    EXPECT_TRUE(TVars::HausComboSelect(&combo));
    EXPECT_EQ(preset, 12);
    EXPECT_EQ(combo.currentIndex(), 0);
    combo.setCurrentIndex(2);
    TVars::setHausPicker([&](int& onr) {
        preset = onr;
        return false;
    });
    EXPECT_FALSE(TVars::HausComboSelect(&combo));
    EXPECT_EQ(preset, -1);
    EXPECT_EQ(combo.currentIndex(), 2);
    TVars::setHausPicker({});
}
