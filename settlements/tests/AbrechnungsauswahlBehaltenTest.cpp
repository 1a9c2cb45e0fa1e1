// A new " Senden an:  " item builds the lists anew; the recipients chosen stay chosen.
#include "settlements/Abrechnungsauswahl.h"

#include <gtest/gtest.h>

namespace domv {
namespace {

TEST(AbrechnungsauswahlBehalten, TheChosenPersonsStayInTheTargetWithTheirNewSuffix)
{
    // The lists as built for "E-Mail, Drucker": nobody in the target, the suffixes of the new item.
    QStringList quelle = {QStringLiteral("B.001.00 Berger <berger@example.org>"), QStringLiteral("B.002.00 Maier"),
                          QStringLiteral("E.003.00 Huber\t\t17"), QStringLiteral("E.003.00 Huber, Anna\t\t18"),
                          QStringLiteral("B.004.00 Wagner <wagner@example.org>")};
    QStringList ziel;
    // Chosen before under "Drucker": Wagner, the co-owner 18 and Berger, in this order.
    const QStringList vorher = {QStringLiteral("B.004.00 Wagner"), QStringLiteral("E.003.00 Huber, Anna\t\t18"),
                                QStringLiteral("B.001.00 Berger")};
    Abrechnungsauswahl::auswahlBehalten(quelle, ziel, vorher);
    EXPECT_EQ(ziel, (QStringList{QStringLiteral("B.004.00 Wagner <wagner@example.org>"), QStringLiteral("E.003.00 Huber, Anna\t\t18"),
                                 QStringLiteral("B.001.00 Berger <berger@example.org>")}));
    EXPECT_EQ(quelle, (QStringList{QStringLiteral("B.002.00 Maier"), QStringLiteral("E.003.00 Huber\t\t17")}));
    const Abrechnungsauswahl::Zaehler z = Abrechnungsauswahl::zaehlen(ziel);
    EXPECT_EQ(z.email, 2);
    EXPECT_EQ(z.drucken, 1);

    // A person the new lists no longer hold is simply not there; nothing chosen keeps the target empty.
    QStringList q2 = {QStringLiteral("B.002.00 Maier")};
    QStringList z2 = {QStringLiteral("B.001.00 Berger")};
    Abrechnungsauswahl::auswahlBehalten(q2, z2, {});
    EXPECT_TRUE(z2.isEmpty());
    EXPECT_EQ(q2, (QStringList{QStringLiteral("B.001.00 Berger"), QStringLiteral("B.002.00 Maier")}));
}

}
}
