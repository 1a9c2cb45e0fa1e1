// The built-in help topics, the information page's texts and the help
// commands that leave the program (web links, manuals, remote support).
#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/tests/Dateien.h"
#include "core/testing/TestSupport.h"
#include "shell/CommandCatalogue.h"
#include "shell/HilfeLinks.h"
#include "shell/Hilfethemen.h"
#include "shell/Informationsseite.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

namespace domv::test {

// Receives the links the program hands to the desktop.
class HilfeUrls : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its name as a string, so the class needs Q_OBJECT, open() has to
    // stay a slot taking one QUrl, and the moc include at the end of the file must stay. From here
    // on QDesktopServices::openUrl() with one of these four schemes ends in open() and starts no
    // browser or viewer.
    HilfeUrls()
    {
        for (const char* s : {"http", "https", "file", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(s), this, "open");
    }
    // The registration holds for the whole process, so it is taken back for the same four schemes
    // before the object goes. A scheme added to one list belongs in the other too.
    ~HilfeUrls() override
    {
        for (const char* s : {"http", "https", "file", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
    }
    // The links in the order they came. They add up until a test clears them, so a later size
    // check counts earlier steps as well.
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

namespace {

// The sentence a page shows in place of a missing text. The first test wants it absent and the
// test of context 9999 wants it present; without the second, a changed wording would let the first
// pass without checking anything.
const QString kKeinText = QStringLiteral("Zu diesem Thema ist noch kein Hilfetext vorhanden.");

// ---- Topics -------------------------------------------------------------------

TEST(Hilfethemen, EveryContextTheProgramAsksForHasAWrittenPage)
{
    // The help commands of the catalogue, the navigation bars and the windows'
    // help buttons of the shell and core.
    QList<int> kontexte = {2,  3,   12,  63,  67,  68,  74,  76,  77,  78,  79,  186, 318,
                           341, 346, 347, 441, 488, 500, 505, 509, 517, 522};
    // Catalogue commands with Ablauf::Hilfe carry their help context in modus, so a new one is
    // covered here without touching the fixed list. A context named twice is merely checked twice.
    for (const Befehl& b : CommandCatalogue::befehle())
        if (b.ablauf == Ablauf::Hilfe)
            kontexte << b.modus;
    for (int k : kontexte) {
        SCOPED_TRACE(k);
        const auto t = Hilfethemen::thema(k);
        // An assertion, because t is dereferenced below. It ends the test at the first context
        // without a topic, so later ones are not looked at in that run.
        ASSERT_TRUE(t.has_value());
        EXPECT_FALSE(t->datei.isEmpty());
        const QString seite = Hilfethemen::seite(k);
        EXPECT_FALSE(seite.contains(kKeinText));
        // The page is HTML, so the title is searched in its escaped form: a title "A & B" stands
        // there as "A &amp; B" and would not be found as it is.
        EXPECT_TRUE(seite.contains(t->titel.toHtmlEscaped())) << "a page names its topic";
    }
}

TEST(Hilfethemen, LinksBetweenTopicsLeadToTopicsOfTheIndex)
{
    // The capture stops at the next quotation mark, so two links in one line give two targets and
    // not one long one.
    static const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    int gezaehlt = 0;
    for (const Hilfethema& t : Hilfethemen::alle()) {
        auto it = link.globalMatch(Hilfethemen::seite(t.kontext));
        while (it.hasNext()) {
            const QString ziel = it.next().captured(1);
            // kontextAusLink() gives 0 for a target that is no topic link, so a web address inside
            // a topic page fails here as much as a mistyped number.
            const int k = Hilfethemen::kontextAusLink(ziel);
            EXPECT_GT(k, 0) << t.kontext << " links to " << ziel.toStdString();
            EXPECT_TRUE(Hilfethemen::thema(k).has_value()) << t.kontext << " links to " << ziel.toStdString();
            ++gezaehlt;
        }
    }
    // Keeps the loop from passing on nothing: if the pages wrote their links in a form the pattern
    // misses, no target would be checked and no expectation would fail. 41 links are the least
    // that pass.
    EXPECT_GT(gezaehlt, 40);
    // Every context appears once: a second row would hide the first.
    QSet<int> gesehen;
    for (const Hilfethema& t : Hilfethemen::alle())
        EXPECT_TRUE(Hilfethemen::thema(t.kontext).has_value() && !gesehen.contains(t.kontext)) << t.kontext;
}

TEST(Hilfethemen, AContextWithoutTextShowsItsTitleOrItsNumber)
{
    // An unknown number is no error: the caller gets a full page with the number as heading text
    // and the placeholder sentence.
    const QString unbekannt = Hilfethemen::seite(9999);
    EXPECT_TRUE(unbekannt.contains(QStringLiteral("Kontext 9999")));
    EXPECT_TRUE(unbekannt.contains(kKeinText));
    EXPECT_EQ(Hilfethemen::titel(9999), QStringLiteral("Kontext 9999"));
    // Where a title is known it wins over the "Kontext <number>" form that 9999 gets.
    EXPECT_EQ(Hilfethemen::titel(277), QStringLiteral("Aufzugskosten umlegen"));
    EXPECT_EQ(Hilfethemen::titel(318), QStringLiteral("Handbuch nicht installiert"));
}

TEST(Hilfethemen, HelpLinksNameAContextAndNothingElse)
{
    // 0 stands for "no topic link". The scheme is matched without regard to case, and the whole
    // rest must be a positive number: "hilfe:12abc" gives 0 and not 12. A "hilfe:3" further inside
    // a web address does not count, as the scheme has to stand at the start.
    const struct {
        const char* link;
        int kontext;
    } faelle[] = {{"hilfe:341", 341}, {"HILFE:12", 12}, {"hilfe:", 0}, {"hilfe:-3", 0}, {"hilfe:12abc", 0},
                  {"https://hv.example/hilfe:3", 0}, {"file:///etc/passwd", 0}};
    for (const auto& f : faelle)
        EXPECT_EQ(Hilfethemen::kontextAusLink(QString::fromLatin1(f.link)), f.kontext) << f.link;
}

TEST(Hilfethemen, TheKeywordListIsSortedAsAGermanReaderExpects)
{
    QStringList woerter;
    // The list gives pairs of keyword and context. The words alone are kept, in the order
    // delivered, since that order is what is tested.
    for (const auto& [wort, kontext] : Hilfethemen::schluesselwoerter())
        woerter << wort;
    // indexOf() returns -1 for a word that is missing, which would count as standing before all
    // others. The comparisons below therefore mean something only for words that are in the list.
    ASSERT_TRUE(woerter.contains(QStringLiteral("Aufzug")));
    // "Änderung ..." sorts with "A", "Übersicht" with "U", letter case ignored.
    const auto pos = [&woerter](const char* w) { return woerter.indexOf(QString::fromUtf8(w)); };
    // By character code "Ä" comes after "Z" and this would fail. Read as "A", the second letters
    // decide: "n" before "u".
    EXPECT_LT(pos("Änderung der Wohnfläche während des Jahres"), pos("Aufzug"));
    // The other side of the same rule: "Ab" before "Än", so the umlaut is not simply moved to the
    // front of the list.
    EXPECT_LT(pos("Abrechnungen"), pos("Änderung der Wohnfläche während des Jahres"));
    // "Ü" has to fall between "S" and "V"; this line and the next hold it from both sides.
    EXPECT_LT(pos("Überblick"), pos("Voreinstellungen"));
    EXPECT_GT(pos("Überblick"), pos("Sonderumlage"));
    EXPECT_EQ(woerter.count(QStringLiteral("Dachsanierung")), 1) << "a keyword of two topics is listed once";
}

// ---- Information page -------------------------------------------------------------

TEST(Informationsseite, LocalDataBelowTheDocumentsFolderIsShownShort)
{
    // The part below the documents folder is shown behind the fixed word "Dokumente", whatever the
    // folder is called on disk: "Documents" in the second row becomes "Dokumente" too. A final "/"
    // on either path makes no difference. With an empty documents folder nothing is shortened and
    // the full path appears.
    const struct {
        const char* pfad;
        const char* dokumente;
        const char* text;
    } faelle[] = {
        {"/home/anna/Dokumente/Domvira/Daten/", "/home/anna/Dokumente", "Lokale Daten: Dokumente/Domvira/Daten"},
        {"/home/anna/Documents/Domvira/Daten", "/home/anna/Documents/", "Lokale Daten: Dokumente/Domvira/Daten"},
        {"/srv/domvira/daten/", "/home/anna/Dokumente", "Lokale Daten: /srv/domvira/daten"},
        // A neighbour whose name only starts like the documents folder is outside it.
        {"/home/anna/Dokumente2/Domvira/Daten/", "/home/anna/Dokumente", "Lokale Daten: /home/anna/Dokumente2/Domvira/Daten"},
        {"/home/anna/Dokumente/Domvira/Daten/", "", "Lokale Daten: /home/anna/Dokumente/Domvira/Daten"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Informationsseite::lokaleDaten(QString::fromUtf8(f.pfad), QString::fromUtf8(f.dokumente)),
                  QString::fromUtf8(f.text))
            << f.pfad;
}

TEST(Informationsseite, TextsOfTheProgramAndItsDate)
{
    EXPECT_EQ(Informationsseite::versionText(), QStringLiteral("Hausverwaltungs Software (Version 9)"));
    // The final "/" is dropped, except for the root folder in the next line, where dropping it
    // would leave an empty text.
    EXPECT_EQ(Informationsseite::installationsordner(QStringLiteral("/opt/domvira/")), QStringLiteral("/opt/domvira"));
    EXPECT_EQ(Informationsseite::installationsordner(QStringLiteral("/")), QStringLiteral("/"));
    // The time of day does not show and does not push the date on: 23:59 on 4 March stays 04.03.,
    // with day and month in two digits.
    EXPECT_EQ(Informationsseite::programmDatum(QDateTime(QDate(2011, 3, 4), QTime(23, 59))),
              QStringLiteral("Programmversion vom 04.03.2011"));
    EXPECT_TRUE(Informationsseite::programmDatum(QDateTime()).isEmpty()) << "the label keeps its text";
}

TEST(Informationsseite, UpdateCheckSettingsDefaultAndRoundTrip)
{
    QTemporaryDir dir;
    // The file does not exist yet in the new folder, so lesen() has to come up with its defaults:
    // automatic, and 1 for wieOft.
    IniFile ini(dir.filePath(QStringLiteral("DOMV.INI")));
    const auto vorgabe = Informationsseite::Websuche::lesen(ini);
    EXPECT_TRUE(vorgabe.automatisch);
    EXPECT_EQ(vorgabe.wieOft, 1);
    // Both values differ from the defaults checked above, so a schreiben() that wrote nothing
    // could not pass.
    Informationsseite::Websuche w{false, 3};
    w.schreiben(ini);
    // Read back through a second object on the same path, so the result does not rest on what ini
    // still holds in memory.
    const IniFile wieder(ini.fileName());
    // The default passed is true, so false can come only from the stored entry. The next line
    // spells the section in capitals, and both spellings must find the same section.
    EXPECT_FALSE(wieder.readBool(QStringLiteral("Voreinstellungen"), QStringLiteral("WEBSUCHE"), true));
    EXPECT_EQ(wieder.readInteger(QStringLiteral("VOREINSTELLUNGEN"), QStringLiteral("WEBSUCHE_WIEOFT")), 3);
}

// ---- Web links, manuals, remote support -----------------------------------------------

class HilfeLinksTest : public ::testing::Test {
protected:
    // The global Vars points at this member during a test, so TearDown() sets it back to null
    // before the fixture is destroyed.
    TVars vars;
    HilfeUrls urls;
    // The help contexts asked for, in order. They arrive through the handler installed in SetUp().
    QList<int> hilfe;
    // Created after Vars is set and released before Vars is null again; keep this order when
    // adding to SetUp() or TearDown().
    std::unique_ptr<MessageRecorder> recorder;

    void SetUp() override
    {
        Vars = &vars;
        recorder = std::make_unique<MessageRecorder>();
        // The handler keeps a pointer to this fixture. TearDown() has to replace it with an empty
        // one, or a later help request would write into a destroyed object.
        setHelpHandler([this](int k) { hilfe << k; });
        QDir().mkpath(AppPaths::programFolder());
    }
    void TearDown() override
    {
        setHelpHandler({});
        // The installation's settings and the manuals folder outlive a single test. Clearing both
        // gives the next test a start without address, remote program or manual, which several
        // tests below rely on.
        IniFile(AppPaths::installationIni()).eraseSection(QStringLiteral("Service"));
        QDir(AppPaths::programFolder() + QStringLiteral("handbuch")).removeRecursively();
        recorder.reset();
        Vars = nullptr;
    }
    // The HilfeLinks functions get no settings passed in, so a test reaches them through the
    // installation's INI file. The IniFile here is a temporary and is gone when the statement
    // ends, before the function under test runs.
    void setzen(const QString& key, const QString& wert)
    {
        IniFile(AppPaths::installationIni()).writeString(QStringLiteral("Service"), key, wert);
    }
    // Takes both steps of a help command: pfad() turns the command's name into a page path, and
    // seiteOeffnen() joins that to the configured address and either opens it or shows a message.
    void oeffnen(const char* befehl) { HilfeLinks::seiteOeffnen(HilfeLinks::pfad(QString::fromLatin1(befehl))); }
};

TEST_F(HilfeLinksTest, PagesOfTheMakerOpenBelowTheConfiguredAddress)
{
    const struct {
        const char* befehl;
        const char* url;
    } faelle[] = {
        {"dxBarLargeButtonHilfeShopClick", "https://hv.example/shop"},
        {"dxBarButtonHilfeLinkFAQClick", "https://hv.example/service/faqs.html"},
        {"dxBarLargeButtonHilfeSchulungsangebotClick", "https://hv.example/schulungen.html"},
        {"dxBarButtonHilfeLinkNeuigkeitenClick", "https://hv.example/#NEWS_A"},
        {"dxBarLargeButtonKundenmeinungenClick", "https://hv.example/unternehmen/referenzen.html"},
        {"dxBarButtonHilfeLinkStartseiteClick", "https://hv.example/"},
        {"dxBarLargeButtonNewsletterClick", "https://hv.example/unternehmen/newsletter.html"},
        {"dxBarButtonHilfeTippsClick", "https://hv.example/index.php/service/tipps_tricks"},
    };
    // A final "/" of the setting does not double.
    for (const char* basis : {"https://hv.example", "https://hv.example/"}) {
        setzen(QStringLiteral("WebAdresse"), QString::fromLatin1(basis));
        for (const auto& f : faelle) {
            urls.urls.clear();
            oeffnen(f.befehl);
            // An assertion, because first() must not be called on an empty list.
            ASSERT_EQ(urls.urls.size(), 1) << f.befehl;
            EXPECT_EQ(urls.urls.first().toString(), QString::fromLatin1(f.url)) << basis;
        }
    }
    EXPECT_TRUE(recorder->messages.empty()) << recorder->texts().join(u'\n').toStdString();
}

TEST_F(HilfeLinksTest, WithoutAWebAddressAMessageSaysSoAndNothingOpens)
{
    // No address has been set in this test, so the entry is missing altogether.
    oeffnen("dxBarLargeButtonHilfeShopClick");
    EXPECT_TRUE(urls.urls.isEmpty());
    ASSERT_EQ(recorder->messages.size(), 1u);
    EXPECT_EQ(recorder->messages.front().text, HilfeLinks::kKeineWebAdresse);
    EXPECT_TRUE(recorder->messages.front().text.contains(QStringLiteral("keine Internetadresse des Herstellers")));
}

TEST_F(HilfeLinksTest, OnlyWebAddressesAreOpened)
{
    // The first three have a scheme other than http or https; the last has a permitted scheme but
    // no host. HilfeUrls does not listen for javascript or ftp, so for those two it is the message
    // that shows the refusal.
    for (const char* basis : {"file:///etc", "javascript:alert(1)", "ftp://hv.example", "https://"}) {
        recorder->messages.clear();
        setzen(QStringLiteral("WebAdresse"), QString::fromLatin1(basis));
        oeffnen("dxBarButtonHilfeLinkFAQClick");
        EXPECT_TRUE(urls.urls.isEmpty()) << basis;
        EXPECT_EQ(recorder->messages.size(), 1u) << basis;
    }
}

TEST_F(HilfeLinksTest, AManualOpensWhenItIsThereAndTheTopicOnMissingManualsOtherwise)
{
    const QString befehl = QStringLiteral("SchnellstartHandbuch48Seiten1Click");
    // The manuals folder does not exist yet. The call returns false and asks for topic 318, the
    // one titled "Handbuch nicht installiert".
    EXPECT_FALSE(HilfeLinks::handbuchOeffnen(HilfeLinks::handbuch(befehl)));
    EXPECT_EQ(hilfe, QList<int>{318});
    EXPECT_TRUE(urls.urls.isEmpty());

    QDir().mkpath(AppPaths::programFolder() + QStringLiteral("handbuch"));
    const QString pdf = AppPaths::programFolder() + QStringLiteral("handbuch/domviraschnellstart.pdf");
    writeFile(pdf, QByteArray("%PDF-1.4\n%%EOF\n"));
    EXPECT_TRUE(HilfeLinks::handbuchOeffnen(HilfeLinks::handbuch(befehl)));
    ASSERT_EQ(urls.urls.size(), 1);
    // The link carries the canonical path, so the expected one is resolved the same way; otherwise
    // a symbolic link in the program folder's own path would make them differ. canonicalFilePath()
    // is empty for a missing file, so this works only after the file is written.
    EXPECT_EQ(urls.urls.first(), QUrl::fromLocalFile(QFileInfo(pdf).canonicalFilePath()));
    // Still the one request from the first attempt: opening a manual asks for no help topic.
    EXPECT_EQ(hilfe.size(), 1);

    // handbuch() only maps a command to a relative path. It does so whether or not the file is
    // there, as neither of these two exists here.
    EXPECT_EQ(HilfeLinks::handbuch(QStringLiteral("WasIstNeuClick")), QStringLiteral("handbuch/wasistneu.pdf"));
    EXPECT_EQ(HilfeLinks::handbuch(QStringLiteral("Vollhandbuch235Seiten1Click")),
              QStringLiteral("handbuch/hilfe_im_handbuchformat.pdf"));
}

TEST_F(HilfeLinksTest, AManualLinkedFromOutsideTheProgramFolderIsNotHandedOn)
{
    QTemporaryDir fremd;
    const QString ausserhalb = fremd.filePath(QStringLiteral("x.pdf"));
    writeFile(ausserhalb, QByteArray("%PDF-1.4\n"));
    QDir().mkpath(AppPaths::programFolder() + QStringLiteral("handbuch"));
    // An assertion, because without the link the refusal below would only repeat the case of a
    // missing file. The name lies in the manuals folder, but its target does not.
    ASSERT_TRUE(QFile::link(ausserhalb, AppPaths::programFolder() + QStringLiteral("handbuch/wasistneu.pdf")));
    // A folder of that name is no manual either.
    QDir().mkpath(AppPaths::programFolder() + QStringLiteral("handbuch/hilfe_im_handbuchformat.pdf"));
    EXPECT_FALSE(HilfeLinks::handbuchOeffnen(QStringLiteral("handbuch/wasistneu.pdf")));
    EXPECT_FALSE(HilfeLinks::handbuchOeffnen(QStringLiteral("handbuch/hilfe_im_handbuchformat.pdf")));
    EXPECT_TRUE(urls.urls.isEmpty());
    // One request for topic 318 per refusal. The extra parentheses are needed because the
    // preprocessor would take the comma between the braces as a separator of macro arguments.
    EXPECT_EQ(hilfe, (QList<int>{318, 318}));
}

TEST_F(HilfeLinksTest, RemoteSupportStartsItsProgramElseOpensItsPage)
{
    // Nothing set up: the message says where to set it.
    HilfeLinks::fernwartung();
    ASSERT_EQ(recorder->messages.size(), 1u);
    EXPECT_TRUE(recorder->messages.front().text.contains(QStringLiteral("FernwartungSeite")));

    // With only the page set, it is opened as it stands; WebAdresse plays no part and is not set
    // here.
    setzen(QStringLiteral("FernwartungSeite"), QStringLiteral("https://hv.example/fernwartung"));
    HilfeLinks::fernwartung();
    ASSERT_EQ(urls.urls.size(), 1);
    EXPECT_EQ(urls.urls.first().toString(), QStringLiteral("https://hv.example/fernwartung"));

    // A program that is not there: an error, and the page is not opened instead.
    recorder->messages.clear();
    // Both entries are set from here on, and the program takes precedence over the page.
    setzen(QStringLiteral("Fernwartung"), AppPaths::programFolder() + QStringLiteral("fehlt.sh"));
    HilfeLinks::fernwartung();
    ASSERT_EQ(recorder->messages.size(), 1u);
    EXPECT_EQ(recorder->messages.front().kind, MsgKind::Error);
    // The one link is from the step before; urls is not cleared in this test.
    EXPECT_EQ(urls.urls.size(), 1);

    // The program is started directly: a name with shell characters stays a name.
    QTemporaryDir tmp;
    // The script creates this file, which proves that it really ran and was not merely accepted.
    const QString marke = tmp.filePath(QStringLiteral("gestartet"));
    // Handed to a shell, this name would break at the space and the semicolon, and "touch x.sh"
    // would run as a command of its own.
    const QString skript = tmp.filePath(QStringLiteral("fern wartung;touch x.sh"));
    writeFile(skript, QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marke).toUtf8());
    // The execute permission lets the script start; the read permission is needed as well, because
    // /bin/sh has to read it.
    QFile::setPermissions(skript, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setzen(QStringLiteral("Fernwartung"), skript);
    recorder->messages.clear();
    HilfeLinks::fernwartung();
    EXPECT_TRUE(recorder->messages.empty()) << recorder->texts().join(u'\n').toStdString();
    QElapsedTimer warten;
    warten.start();
    // The script runs as a process of its own, so its file may appear after fernwartung() has
    // returned. The loop looks every 20 ms and gives up after 20 seconds, so a slow machine does
    // not fail the test.
    while (!QFile::exists(marke) && warten.elapsed() < 20000)
        QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(marke));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("x.sh"))));
    EXPECT_EQ(urls.urls.size(), 1) << "the program took the place of the page";
}

} // namespace
} // namespace domv::test

#include "HilfeTest.moc"
