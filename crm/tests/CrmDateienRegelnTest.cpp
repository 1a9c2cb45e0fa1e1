#include "crm/CrmDateienRegeln.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace domv {
namespace {

void datei(const QString& pfad, const QByteArray& inhalt = "x")
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

QStringList namen(const CrmDateienRegeln::Ergebnis& e)
{
    QStringList l;
    for (const auto& t : e.treffer)
        l << t.name;
    l.sort();
    return l;
}

TEST(CrmDateienRegeln, SearchTermsNeedThreeCharacters)
{
    struct Fall {
        const char* text;
        bool ok;
        const char* meldung;
    } const faelle[] = {{"", false, ""}, {"ab", false, "Bitte mindestens 3 Zeichen als Suchbegriff eingeben."}, {"ab*", true, ""}, {"angebot", true, ""}};
    for (const Fall& c : faelle) {
        bool ok = !c.ok;
        EXPECT_EQ(CrmDateienRegeln::suchbegriffPruefen(QString::fromUtf8(c.text), ok), QString::fromUtf8(c.meldung)) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(CrmDateienRegeln, SearchFindsPlainFilesBelowTheFolderAndStopsAfterFifty)
{
    QTemporaryDir d;
    datei(d.filePath(QStringLiteral("Angebot Dach.txt")));
    datei(d.filePath(QStringLiteral("Unter/angebot fenster.doc")));
    datei(d.filePath(QStringLiteral(".angebot versteckt.txt")));
    datei(d.filePath(QStringLiteral("Angebot schreibgeschuetzt.txt")));
    QFile::setPermissions(d.filePath(QStringLiteral("Angebot schreibgeschuetzt.txt")), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    datei(d.filePath(QStringLiteral("Rechnung.txt")));
    QDir().mkpath(d.filePath(QStringLiteral("angebot ordner")));
    QStringList gesehen;
    const auto e = CrmDateienRegeln::suchen(d.path(), QStringLiteral("*ngebot*"), [&](const QString& o) { gesehen << o; });
    EXPECT_EQ(namen(e), (QStringList{QStringLiteral("Angebot Dach.txt"), QStringLiteral("angebot fenster.doc")}));
    EXPECT_FALSE(e.zuViele);
    EXPECT_EQ(gesehen.size(), 3); // the root, "angebot ordner" and "Unter"
    EXPECT_EQ(CrmDateienRegeln::infoText(e), QStringLiteral("Gefundene Dateien: 2"));

    QTemporaryDir viele;
    for (int n = 0; n < 60; ++n)
        datei(viele.filePath(QStringLiteral("brief%1.txt").arg(n, 2, 10, QLatin1Char('0'))));
    const auto v = CrmDateienRegeln::suchen(viele.path(), QStringLiteral("bri*"));
    EXPECT_EQ(v.treffer.size(), 51);
    EXPECT_TRUE(v.zuViele);
    EXPECT_EQ(CrmDateienRegeln::infoText(v), QStringLiteral("Gefundene Dateien: 51\n\nEs wurden mehr als 50 Dateien gefunden. Bitte einen "
                                                            "genaueren Suchbegriff eingeben."));
    int gefragt = 0;
    const auto abgebrochen = CrmDateienRegeln::suchen(viele.path(), QStringLiteral("bri*"), {}, [&] { return ++gefragt > 3; });
    EXPECT_TRUE(abgebrochen.abgebrochen);
    EXPECT_EQ(abgebrochen.treffer.size(), 3);
}

TEST(CrmDateienRegeln, SizesAndPaths)
{
    struct Fall {
        qint64 bytes;
        const char* text;
    } const faelle[] = {{0, ""}, {1, "0,0 KB"}, {1500, "1,5 KB"}, {999999, "1.000,0 KB"}, {2500000, "2,5 MB"}, {1999000000, "2,0 GB"}};
    for (const Fall& c : faelle)
        EXPECT_EQ(CrmDateienRegeln::groesseText(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
    EXPECT_EQ(CrmDateienRegeln::pfadText(QStringLiteral("/home/anna/Angebote/")), QStringLiteral("Angebote (/home/anna)"));
    EXPECT_EQ(CrmDateienRegeln::pfadText(QStringLiteral("C:\\Daten\\Briefe\\")), QStringLiteral("Briefe (C:\\Daten)"));
    EXPECT_EQ(CrmDateienRegeln::pfadText(QStringLiteral("Briefe")), QStringLiteral("Briefe"));
}

TEST(CrmDateienRegeln, CopyNeverOverwrites)
{
    QTemporaryDir quelle, ziel;
    datei(quelle.filePath(QStringLiteral("Angebot.pdf")), "neu");
    datei(ziel.filePath(QStringLiteral("Angebot.pdf")), "alt");
    const QString kopie = CrmDateienRegeln::kopieren(quelle.filePath(QStringLiteral("Angebot.pdf")), ziel.path());
    EXPECT_EQ(QFileInfo(kopie).fileName(), QStringLiteral("Angebot(1).pdf"));
    QFile alt(ziel.filePath(QStringLiteral("Angebot.pdf")));
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), QByteArray("alt"));
    EXPECT_EQ(QFileInfo(CrmDateienRegeln::kopieren(quelle.filePath(QStringLiteral("Angebot.pdf")), ziel.path())).fileName(),
              QStringLiteral("Angebot(2).pdf"));
    EXPECT_TRUE(CrmDateienRegeln::kopieren(quelle.filePath(QStringLiteral("fehlt.pdf")), ziel.path()).isEmpty());
}

}
}
