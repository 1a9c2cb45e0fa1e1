// The map and route pages: the marked lines take the view's size and the
// addresses (escaped as script strings), the file is UTF-8 and owner-only, and a
// page without the marks stays as it is.
#include "masterdata/Kartenseite.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace domv {
namespace {

namespace K = Kartenseite;

const K::Adressen kAdresse{QStringLiteral("Schloßallee 1"), QStringLiteral("80331 München"), QStringLiteral("Büroweg 2"),
                           QStringLiteral("10115 Berlin")};

QString lesen(const QString& pfad)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

QString zeileMit(const QString& text, const QString& teil)
{
    for (const QString& z : text.split(u'\n'))
        if (z.contains(teil))
            return z;
    return {};
}

TEST(Kartenseite, SizeLinesCarryTheViewLessFortyAndLessFortyOrOneHundredNinety)
{
    QTemporaryDir dir;
    for (const bool route : {false, true}) {
        const QString pfad = K::erstellen(dir.path(), route, QSize(800, 600), kAdresse, K::land(1));
        EXPECT_EQ(zeileMit(lesen(pfad), QStringLiteral("id='myMap'")),
                  route ? QStringLiteral("<div id='myMap' style=\"position:relative; width:760px; height:410px;\"></div>")
                        : QStringLiteral("<div id='myMap' style=\"position:relative; width:760px; height:560px;\"></div>"));
        // A second build after the window grew finds its marks again.
        K::erstellen(dir.path(), route, QSize(1000, 700), kAdresse, K::land(1));
        EXPECT_TRUE(zeileMit(lesen(pfad), QStringLiteral("id='myMap'")).contains(QStringLiteral("width:960px")));
    }
}

TEST(Kartenseite, AddressesWithoutSharpSAndWithTheCountry)
{
    const K::Adressen a = K::ohneSz(kAdresse);
    EXPECT_EQ(a.zielStrasse, QStringLiteral("Schlossallee 1"));
    EXPECT_EQ(a.zielOrt, QStringLiteral("80331 München"));
    struct Fall {
        int land;
        const char* name;
    };
    for (const Fall f : {Fall{1, "Germany"}, Fall{2, "Austria"}, Fall{3, "Switzerland"}, Fall{0, "Germany"}})
        EXPECT_EQ(K::land(f.land), QString::fromLatin1(f.name));
    const QStringList karte = K::ersetzen(K::vorlage(false), false, QSize(500, 400), a, K::land(2));
    EXPECT_TRUE(karte.contains(QStringLiteral("StartGeocoding(\"Schlossallee 1, 80331 München, Austria\")")));
    const QStringList route = K::ersetzen(K::vorlage(true), true, QSize(500, 400), a, K::land(2));
    EXPECT_TRUE(route.contains(QStringLiteral(
        "map.GetDirections([\"Büroweg 2, 10115 Berlin, Austria\", \"Schlossallee 1, 80331 München, Austria\"],options);")));
}

TEST(Kartenseite, AStreetCannotEndTheScriptString)
{
    QTemporaryDir dir;
    K::Adressen a = kAdresse;
    a.zielStrasse = QStringLiteral("Weg \"1\\\" </script><script>alert(1)</script>");
    const QString vorher = K::vorlage(false).join(u'\n');
    const QString text = lesen(K::erstellen(dir.path(), false, QSize(600, 500), a, K::land(1)));
    EXPECT_EQ(text.count(QStringLiteral("</script>")), vorher.count(QStringLiteral("</script>")));
    const QString zeile = zeileMit(text, QStringLiteral("StartGeocoding(\""));
    // One string literal: only escaped quotes inside it.
    static const QRegularExpression einString(QStringLiteral("^StartGeocoding\\(\"(?:[^\"\\\\]|\\\\.)*\"\\)$"));
    EXPECT_TRUE(einString.match(zeile).hasMatch()) << zeile.toStdString();
    EXPECT_FALSE(zeile.contains(u'<'));
}

TEST(Kartenseite, TheFileIsUtf8AndOwnerOnly)
{
    QTemporaryDir dir;
    const QString pfad = K::erstellen(dir.path(), false, QSize(600, 500), kAdresse, K::land(1));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    EXPECT_FALSE(utf8.hasError());
    EXPECT_TRUE(text.contains(QStringLiteral("München")));
    EXPECT_TRUE(text.contains(QStringLiteral("charset=utf-8")));
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST(Kartenseite, AnExistingPageWithoutMarksStaysUnchanged)
{
    QTemporaryDir dir;
    const QByteArray eigen = "<html><body>Eigene Seite \xc3\xa4</body></html>\r\n";
    {
        QFile f(dir.filePath(QStringLiteral("maps.html")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(eigen);
    }
    K::erstellen(dir.path(), false, QSize(600, 500), kAdresse, K::land(1));
    QFile f(dir.filePath(QStringLiteral("maps.html")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), eigen);
}

}
}
