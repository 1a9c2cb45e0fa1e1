#include "correspondence/Briefkontext.h"

#include <QVariantList>
#include <gtest/gtest.h>

namespace domv {
namespace {

TEST(Briefkontext, TheFieldsOfTheLetterCommandsAreReadByTheirNames)
{
    // As the unit dialog hands a tenant letter over.
    Briefkontext k = Briefkontext::ausFeldern({{"ONR", 3}, {"ENR", 2}, {"Vorlage", -1}, {"EigKNR", 200200}, {"BewKNR", 100200},
                                               {"EinzelEmpfaenger", true}, {"EmpfaengerArt", 1}});
    EXPECT_EQ(k.hausNr, 3);
    EXPECT_EQ(k.whgNr, 2);
    EXPECT_EQ(k.bewKnr, 100200);
    EXPECT_EQ(k.eigKnr, 200200);
    EXPECT_EQ(k.kontaktNr, -1);
    EXPECT_EQ(k.versicherungNr, -1);
    EXPECT_EQ(k.ausgabeArt, Briefkontext::kDruck);
    EXPECT_TRUE(k.einzelEmpfaenger);
    EXPECT_FALSE(k.einzelEigentuemerperson());
    EXPECT_FALSE(k.mahnlauf);

    // The dunning list: the level as the combo's text.
    k = Briefkontext::ausFeldern({{"ONR", 1}, {"EmpfaengerArt", 2}, {"Briefkontext", 12}, {"Mahnmodus", true},
                                  {"Mahnstufe", "2. Mahnung"}, {"AlleHaeuser", true}});
    EXPECT_TRUE(k.mahnlauf);
    EXPECT_TRUE(k.mahnAlleHaeuser);
    EXPECT_EQ(k.mahnstufe, 2);
    EXPECT_EQ(k.empfaengerArt, 2);

    // The contacts list: the chosen contacts in its order; the owner editor: one person.
    k = Briefkontext::ausFeldern({{"KontaktNr", 22}, {"EmpfaengerArt", 3}, {"Empfaenger", QVariantList{22, 20, 21}}});
    EXPECT_EQ(k.empfaenger, (QList<int>{22, 20, 21}));
    EXPECT_EQ(k.kontaktNr, 22);
    k = Briefkontext::ausFeldern({{"EigNr", 7}, {"EmpfaengerArt", 5}, {"EinzelEmpfaenger", true}, {"AusgabeArt", 18}});
    EXPECT_TRUE(k.einzelEigentuemerperson());
    EXPECT_EQ(k.eigNr, 7);
    EXPECT_EQ(k.ausgabeArt, Briefkontext::kEMail);
    k = Briefkontext::ausFeldern({{"KontaktNr", 9}, {"AusKontakteditor", true}, {"EmpfaengerArt", 3}, {"ONR", QVariant()}});
    EXPECT_TRUE(k.ausKontakteditor);
    EXPECT_EQ(k.hausNr, -1);
}

}
}
