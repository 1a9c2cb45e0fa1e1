#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/Login.h"
#include "core/Passwords.h"

#include <gtest/gtest.h>

namespace domv {
namespace {

TEST(Passwords, VerifierIsSaltedAndChecksExactly)
{
    const QString a = Kennwort::schuetzen(QStringLiteral("Geheim1"));
    const QString b = Kennwort::schuetzen(QStringLiteral("Geheim1"));
    EXPECT_NE(a, b); // salted
    EXPECT_TRUE(Kennwort::istGeschuetzt(a));
    EXPECT_FALSE(a.contains(QStringLiteral("Geheim1")));
    EXPECT_LE(a.size(), 128); // fits the CPPW columns
    EXPECT_TRUE(Kennwort::stimmt(QStringLiteral("Geheim1"), a));
    EXPECT_FALSE(Kennwort::stimmt(QStringLiteral("geheim1"), a));
    EXPECT_FALSE(Kennwort::stimmt(QString(), a));
    // A damaged verifier never passes.
    EXPECT_FALSE(Kennwort::stimmt(QStringLiteral("Geheim1"), QStringLiteral("pbkdf2-sha256$x$y$z")));
}

TEST(Passwords, PlainValueOfAnEarlierVersionIsComparedDirectly)
{
    EXPECT_TRUE(Kennwort::pruefen(QStringLiteral("alt12"), QStringLiteral("alt12")));
    EXPECT_FALSE(Kennwort::pruefen(QStringLiteral("ALT12"), QStringLiteral("alt12")));
    EXPECT_TRUE(Kennwort::pruefen(QStringLiteral("egal"), QString())); // nothing stored
}

TEST(Passwords, MasterPasswordPassesInAnyCaseOnlyWhenSet)
{
    const QString stored = Kennwort::schuetzen(QStringLiteral("Benutzer1"));
    Kennwort::masterSetzen({});
    EXPECT_FALSE(Kennwort::masterGesetzt());
    EXPECT_FALSE(Kennwort::pruefen(QStringLiteral("service"), stored));
    Kennwort::masterSetzen(QStringLiteral("Service"));
    EXPECT_TRUE(Kennwort::masterGesetzt());
    EXPECT_TRUE(Kennwort::pruefen(QStringLiteral("sErViCe"), stored));
    EXPECT_TRUE(Kennwort::pruefen(QStringLiteral("Benutzer1"), stored));
    EXPECT_FALSE(Kennwort::pruefen(QStringLiteral("benutzer1"), stored));
    // Kept as a verifier, never in the clear.
    EXPECT_FALSE(IniFile(AppPaths::installationIni())
                     .readString(QStringLiteral("SERVICE"), QStringLiteral("MASTERKENNWORT"))
                     .contains(QStringLiteral("SERVICE")));
    Kennwort::masterSetzen({});
    EXPECT_FALSE(Kennwort::pruefen(QStringLiteral("service"), stored));
}

TEST(Passwords, TryCounterEndsAtItsLimitAndRestarts)
{
    Login::Versuche v(5);
    const QString stored = QStringLiteral("richtig");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(v.pruefen(QStringLiteral("x"), stored), Login::Versuche::Falsch);
    EXPECT_EQ(v.pruefen(QStringLiteral("x"), stored), Login::Versuche::Abbruch);
    v.zuruecksetzen(); // another entry chosen: five more tries
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(v.pruefen(QStringLiteral("x"), stored), Login::Versuche::Falsch);
    EXPECT_EQ(v.pruefen(QStringLiteral("richtig"), stored), Login::Versuche::Angenommen);
}

TEST(Passwords, NewPasswordLengthAndRepetition)
{
    struct Fall {
        QString a, b;
        Login::NeuesKennwort erwartet;
    };
    const Fall faelle[] = {
        {QStringLiteral("abc"), QStringLiteral("abc"), Login::NeuesKennwort::Laenge},
        {QStringLiteral("abcd"), QStringLiteral("abcd"), Login::NeuesKennwort::Ok},
        {QString(25, u'x'), QString(25, u'x'), Login::NeuesKennwort::Ok},
        {QString(26, u'x'), QString(26, u'x'), Login::NeuesKennwort::Laenge},
        {QStringLiteral("abcd"), QStringLiteral("abce"), Login::NeuesKennwort::Ungleich},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Login::neuesKennwortPruefen(f.a, f.b), f.erwartet) << f.a.toStdString();
}

}
}
