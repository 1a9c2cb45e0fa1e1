#include "correspondence/Textregeln.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace domv;
namespace T = domv::Textregeln;

TEST(Seiteneinrichtung, LimitsOfPageAndMargins)
{
    const struct {
        const char* name;
        int l, o, r, u, b, h;
        bool gueltig;
    } faelle[] = {
        {"A4 with 2 cm margins", 1134, 1134, 1134, 1134, 11906, 16837, true},
        {"width 16383", 1134, 1134, 1134, 1134, 16383, 16837, true},
        {"width 16384", 1134, 1134, 1134, 1134, 16384, 16837, false},
        {"height 32767", 1134, 1134, 1134, 1134, 11906, 32767, true},
        {"height 32768", 1134, 1134, 1134, 1134, 11906, 32768, false},
        {"left margin 0", 0, 1134, 1134, 1134, 11906, 16837, false},
        {"bottom margin 0", 1134, 1134, 1134, 0, 11906, 16837, false},
        {"right margin beyond the width", 1134, 1134, 12000, 1134, 11906, 16837, false},
        {"top margin as high as the page", 1134, 16837, 1134, 1134, 11906, 16837, true},
        {"no width", 1, 1, 1, 1, 0, 16837, false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(T::seiteGueltig(f.l, f.o, f.r, f.u, f.b, f.h), f.gueltig) << f.name;
    const std::vector<T::Papier>& p = T::papiere();
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[1].name, QStringLiteral("A5"));
    EXPECT_EQ(p[1].breite, 8418);
    EXPECT_EQ(p[0].hoehe, 16837);
    EXPECT_EQ(p.back().name, QStringLiteral("User Defined"));
}

TEST(Hyperlink, TextAndLinkChecks)
{
    EXPECT_EQ(T::linkPruefen(QString(), QStringLiteral("www.x.de")), QStringLiteral("Bitte einen Text eingeben."));
    EXPECT_FALSE(T::linkPruefen(QStringLiteral("X"), QStringLiteral("http://www.x.de")).isEmpty());
    EXPECT_FALSE(T::linkPruefen(QStringLiteral("X"), QStringLiteral("www.")).isEmpty());
    EXPECT_TRUE(T::linkPruefen(QStringLiteral("X"), QStringLiteral("www.x.de")).isEmpty());
    EXPECT_TRUE(T::linkPruefen(QStringLiteral("X"), QStringLiteral("WWW.X.DE")).isEmpty());
}

TEST(EigenesWoerterbuch, FileInWindows1252OneWordPerLine)
{
    QTemporaryDir dir;
    const QString datei = dir.path() + QStringLiteral("/EIGENES_WOERTERBUCH.DCT");
    EXPECT_TRUE(T::woerterLaden(datei).isEmpty());
    EXPECT_FALSE(QFile::exists(datei));
    ASSERT_TRUE(T::woerterSpeichern(datei, {QStringLiteral("Grüße"), QStringLiteral("Hausgeld")}));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Gr\xFC\xDF" "e\r\nHausgeld\r\n"));
    EXPECT_EQ(T::woerterLaden(datei), QStringList({QStringLiteral("Grüße"), QStringLiteral("Hausgeld")}));
    EXPECT_EQ(T::wortPruefen(QStringLiteral("a")), QStringLiteral("Bitte ein Wort mit mindestens 2 Zeichen Länge eingeben."));
    EXPECT_TRUE(T::wortPruefen(QStringLiteral("ab")).isEmpty());
}
