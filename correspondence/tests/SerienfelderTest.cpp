#include "correspondence/Serienfelder.h"

#include <QSet>
#include <gtest/gtest.h>

namespace domv {
namespace {

TEST(Serienfelder, NumbersLeadToTheirPositionAndName)
{
    struct Fall {
        int nummer;
        int position;
        const char* name;
    };
    const Fall faelle[] = {
        {1, 0, "«B-Anrede1»"},
        {247, 18, "«B-Strasse2»"},
        {283, 146, "«E-UST-ID»"},
        {23, 24, "«Mahngebühr»"},
        {97, 126, "«Mahngebühr»"},
        {222, 282, "«Vers-Kuend»"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nummer);
        EXPECT_EQ(Serienfelder::positionVonNummer(f.nummer), f.position);
        EXPECT_EQ(Serienfelder::name(f.position), QString::fromUtf8(f.name));
    }
    for (int ungueltig : {0, 284, -1})
        EXPECT_EQ(Serienfelder::positionVonNummer(ungueltig), -1) << ungueltig;
}

TEST(Serienfelder, EveryNumberOnceEveryPositionInOrderEveryFieldDescribed)
{
    QSet<int> nummern;
    int mahngebuehr = 0;
    for (int p = 0; p < Serienfelder::kAnzahl; ++p) {
        const Serienfeld& f = Serienfelder::alle()[size_t(p)];
        EXPECT_EQ(f.position, p);
        EXPECT_GE(f.nummer, 1);
        EXPECT_LE(f.nummer, 283);
        nummern.insert(f.nummer);
        const QString name = QString::fromUtf16(f.name);
        EXPECT_TRUE(name.startsWith(u'«') && name.endsWith(u'»')) << p;
        EXPECT_FALSE(Serienfelder::beschreibung(p).isEmpty()) << p;
        if (name == QStringLiteral("«Mahngebühr»"))
            ++mahngebuehr;
    }
    EXPECT_EQ(nummern.size(), 283);
    EXPECT_EQ(mahngebuehr, 2);
    EXPECT_EQ(Serienfelder::beschreibung(26), QStringLiteral("Miete Bewohner (Position 1)"));
    EXPECT_EQ(Serienfelder::beschreibung(73), QStringLiteral("01 - Wohnfläche"));
    EXPECT_EQ(Serienfelder::beschreibung(253), QStringLiteral("Nummer des Kontakts in der Datenbank"));
}

}
}
