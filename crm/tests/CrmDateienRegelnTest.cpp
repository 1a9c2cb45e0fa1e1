#include "crm/CrmDateienRegeln.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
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

// A typed path: the folder to show, the file to select, or why not.
TEST(CrmDateienRegeln, ATypedPathNamesTheFolderAndFileOrSaysWhatIsWrong)
{
    QTemporaryDir t;
    const QString w = t.path();
    datei(w + QStringLiteral("/Briefe 2026/Angebot Dach.pdf"));
    const QString briefe = w + QStringLiteral("/Briefe 2026");
    const QString fehlt =
        QStringLiteral("Der Pfad \"%1\" ist nicht vorhanden.\n\nBitte einen vorhandenen Ordner oder eine vorhandene Datei eingeben.");
    struct Fall {
        QString eingabe;
        QString ordner;
        QString datei;
        QString meldung;
    } const faelle[] = {
        {briefe, briefe, {}, {}},
        {QStringLiteral("  \"") + briefe + QStringLiteral("/\"  "), briefe, {}, {}}, // quoted, final separator
        {briefe + QStringLiteral("/Angebot Dach.pdf"), briefe, QStringLiteral("Angebot Dach.pdf"), {}},
        {QUrl::fromLocalFile(briefe + QStringLiteral("/Angebot Dach.pdf")).toString(), briefe, QStringLiteral("Angebot Dach.pdf"), {}},
        {QStringLiteral("Briefe 2026"), briefe, {}, {}}, // below the folder shown
        {QStringLiteral("Briefe 2026/.."), w, {}, {}},
        {QStringLiteral("~"), QDir::homePath(), {}, {}},
        {QStringLiteral(""), w, {}, {}}, // stays where it is
        {w + QStringLiteral("/Briefe 2025"), {}, {}, fehlt.arg(w + QStringLiteral("/Briefe 2025"))},
        {QStringLiteral("Rechnungen/Mai.pdf"), {}, {}, fehlt.arg(w + QStringLiteral("/Rechnungen/Mai.pdf"))},
    };
    for (const Fall& c : faelle) {
        const CrmDateienRegeln::PfadZiel z = CrmDateienRegeln::pfadAuswerten(c.eingabe, w);
        EXPECT_EQ(z.ordner, c.ordner) << c.eingabe.toStdString();
        EXPECT_EQ(z.datei, c.datei) << c.eingabe.toStdString();
        EXPECT_EQ(z.meldung, c.meldung) << c.eingabe.toStdString();
    }
    // A folder closed to the user (root reads every folder: nothing to see then).
    const QString zu = w + QStringLiteral("/Gesperrt");
    QDir().mkpath(zu);
    QFile::setPermissions(zu, QFileDevice::Permissions());
    if (!QFileInfo(zu).isReadable())
        EXPECT_EQ(CrmDateienRegeln::pfadAuswerten(zu, w).meldung, QStringLiteral("Auf den Pfad \"%1\" kann nicht zugegriffen werden!").arg(zu));
    QFile::setPermissions(zu, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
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
