#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/Login.h"
#include "core/Passwords.h"
#include "core/Pbkdf2.h"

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

// Verifiers stored by earlier versions (and by any other PBKDF2-HMAC-SHA256)
// keep their meaning: the derivation gives the standard's bytes.
TEST(Passwords, AStoredVerifierAndTheStandardsVectorStillMatch)
{
    const QString gespeichert = QStringLiteral("pbkdf2-sha256$60000$AQIDBAUGBwgJCgsMDQ4PEA==$gdGaUMwnm9PP86wMn1Dy2/1qL6Fv0a82zNfGfDkbVOw=");
    EXPECT_TRUE(Kennwort::stimmt(QStringLiteral("Geheim1"), gespeichert));
    EXPECT_FALSE(Kennwort::stimmt(QStringLiteral("Geheim2"), gespeichert));
    // RFC 7914, section 11: P = "passwd", S = "salt", c = 1, dkLen = 64.
    EXPECT_EQ(pbkdf2Sha256("passwd", "salt", 1, 64).toHex(),
              QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"));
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
