// The check for a newer service file against a small HTTP server of the test.
#include "core/AppPaths.h"
#include "core/DateProc.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/testing/TestSupport.h"
#include "shell/Webpruefung.h"

#include <QDesktopServices>
#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace domv::test {

// Answers every GET with one page and counts the requests.
class Downloadseite : public QObject {
    Q_OBJECT
public:
    QByteArray seite;
    int status = 200;
    int anfragen = 0;
    QByteArray letzterPfad;

    Downloadseite()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] {
                    m_puffer[s] += s->readAll();
                    if (!m_puffer[s].contains("\r\n\r\n"))
                        return;
                    ++anfragen;
                    letzterPfad = m_puffer[s].split(' ').value(1);
                    const QByteArray kopf = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Not Found")
                        + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + QByteArray::number(seite.size())
                        + "\r\nConnection: close\r\n\r\n";
                    s->write(kopf + seite);
                    s->disconnectFromHost();
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString adresse() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_puffer;
};

class WebUrls : public QObject {
    Q_OBJECT
public:
    WebUrls()
    {
        for (const char* s : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(s), this, "open");
    }
    ~WebUrls() override
    {
        for (const char* s : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
    }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

namespace {

QByteArray seiteMit(const char* zeile)
{
    return QByteArray("<html><body>\n<h1>Service</h1>\n<p>") + zeile + "</p>\n<p>Domvira 2011 Version vom 01.01.2001</p>\n</body></html>\n";
}

class WebpruefungTest : public ::testing::Test {
protected:
    TVars vars;
    Downloadseite server;
    WebUrls urls;
    QTemporaryDir dir;
    std::unique_ptr<IniFile> ini;

    void SetUp() override
    {
        Vars = &vars;
        vars.ProgrammDatum = QDateTime(QDate(2011, 3, 14), QTime(10, 0));
        QDir().mkpath(AppPaths::programFolder());
        IniFile(AppPaths::installationIni()).writeString(QStringLiteral("Service"), QStringLiteral("WebAdresse"), server.adresse());
        ini = std::make_unique<IniFile>(dir.filePath(QStringLiteral("DOMV.INI")));
    }
    void TearDown() override
    {
        IniFile(AppPaths::installationIni()).eraseSection(QStringLiteral("Service"));
        Vars = nullptr;
    }
    QString zuletzt() const { return ini->readString(QStringLiteral("Voreinstellungen"), QStringLiteral("WEBSUCHE_Zuletzt")); }
};

TEST_F(WebpruefungTest, TheDownloadPageIsComparedWithTheProgramsDate)
{
    const struct {
        const char* zeile;
        int status;
        const char* ergebnis; // nullptr: an error text
    } faelle[] = {
        {"Domvira 2011 Version vom 15.03.2011 (Service 3)", 200, "Ja"},
        {"Domvira 2011 Version vom 14.03.2011", 200, "Nein"},
        {"Domvira 2011 Version vom 13.03.2011", 200, "Nein"},
        {"Domvira 2010 Version vom 15.03.2011", 200, "Ja"}, // the first marker line is the later one
        {"Domvira 2011 Version vom 3.15.2011", 200, nullptr},
        {"Domvira 2011 Version vom 15.03.2011", 404, nullptr},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeile);
        server.seite = seiteMit(f.zeile);
        if (QByteArray(f.zeile).startsWith("Domvira 2010"))
            server.seite = "Domvira 2010 Version vom 20.12.2010\nDomvira 2011 Version vom 15.03.2011\n";
        server.status = f.status;
        const QString ergebnis = vars.CheckServiceUpdate();
        if (f.ergebnis)
            EXPECT_EQ(ergebnis, QString::fromLatin1(f.ergebnis));
        else
            EXPECT_TRUE(ergebnis != u"Ja" && ergebnis != u"Nein" && !ergebnis.isEmpty()) << ergebnis.toStdString();
    }
    EXPECT_EQ(server.letzterPfad, QByteArray("/download/domvira/domvira-2011-service.html"));

    server.status = 200;
    server.seite = "<html><body>Keine Angabe</body></html>";
    EXPECT_EQ(vars.CheckServiceUpdate(), QStringLiteral("Nein")) << "a page without the marker";
    server.seite = seiteMit("Domvira 2011 Version vom 15.03.2011");
    vars.CheckServiceUpdate();
    EXPECT_EQ(vars.WebDatum, QDate(2011, 3, 15));
}

TEST(Webpruefungsintervall, DaysBetweenAutomaticChecks)
{
    const QDate heute(2011, 5, 20);
    const struct {
        bool websuche;
        int wieOft;
        int tageHer;
        bool neustart;
        bool faellig;
    } faelle[] = {
        {true, 1, 7, false, false}, {true, 1, 8, false, true},   {true, 0, 1, false, false}, {true, 0, 2, false, true},
        {true, 2, 14, false, false}, {true, 2, 15, false, true}, {true, 3, 30, false, false}, {true, 3, 31, false, true},
        {true, 5, 5, false, false}, {true, 5, 6, false, true},   {false, 0, 400, false, false}, {true, 0, 400, true, false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Webpruefung::faellig(f.websuche, f.wieOft, heute.addDays(-f.tageHer), heute, f.neustart), f.faellig)
            << f.wieOft << " " << f.tageHer;
    EXPECT_TRUE(Webpruefung::faellig(true, 1, QDate(), heute, false)) << "an unreadable date counts as long ago";
}

TEST_F(WebpruefungTest, AutomaticCheckAtClosingAsksOnlyWhenDue)
{
    const QDate heute = QDate::currentDate();
    server.seite = seiteMit("Domvira 2011 Version vom 14.03.2011");
    ini->writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("WEBSUCHE_Zuletzt"), DateProc::DateToStr(heute.addDays(-7)));
    Webpruefung::automatisch(*ini, false, {});
    EXPECT_EQ(server.anfragen, 0);
    ini->writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("WEBSUCHE_Zuletzt"), DateProc::DateToStr(heute.addDays(-8)));
    Webpruefung::automatisch(*ini, true, {});
    EXPECT_EQ(server.anfragen, 0) << "closing for a restart";
    Webpruefung::automatisch(*ini, false, {});
    EXPECT_EQ(server.anfragen, 1);
    EXPECT_EQ(zuletzt(), DateProc::DateToStr(heute));

    ini->writeInteger(QStringLiteral("Voreinstellungen"), QStringLiteral("WEBSUCHE_WIEOFT"), 5);
    ini->writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("WEBSUCHE_Zuletzt"), DateProc::DateToStr(heute.addDays(-5)));
    Webpruefung::automatisch(*ini, false, {});
    EXPECT_EQ(server.anfragen, 1);
    ini->writeBool(QStringLiteral("Voreinstellungen"), QStringLiteral("WEBSUCHE"), false);
    ini->writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("WEBSUCHE_Zuletzt"), QStringLiteral("01.01.2010"));
    Webpruefung::automatisch(*ini, false, {});
    EXPECT_EQ(server.anfragen, 1);
}

TEST_F(WebpruefungTest, TheThreeOutcomesOfTheAutomaticCheck)
{
    MessageRecorder messages;
    int hinweise = 0;
    bool antwort = true;
    auto hinweis = [&] {
        ++hinweise;
        return antwort;
    };
    // A newer service file: the notice, and "Ja" opens the download page.
    server.seite = seiteMit("Domvira 2011 Version vom 15.03.2011");
    Webpruefung::automatisch(*ini, false, hinweis);
    EXPECT_EQ(hinweise, 1);
    ASSERT_EQ(urls.urls.size(), 1);
    EXPECT_EQ(urls.urls.first().toString(), server.adresse() + QStringLiteral("/download/domvira/domvira-2011-service.html"));
    EXPECT_EQ(zuletzt(), DateProc::DateToStr(QDate::currentDate()));
    antwort = false;
    ini->deleteKey(QStringLiteral("Voreinstellungen"), QStringLiteral("WEBSUCHE_Zuletzt"));
    Webpruefung::automatisch(*ini, false, hinweis);
    EXPECT_EQ(hinweise, 2);
    EXPECT_EQ(urls.urls.size(), 1);

    // None newer: nothing to say.
    ini->deleteKey(QStringLiteral("Voreinstellungen"), QStringLiteral("WEBSUCHE_Zuletzt"));
    server.seite = seiteMit("Domvira 2011 Version vom 14.03.2011");
    Webpruefung::automatisch(*ini, false, hinweis);
    EXPECT_EQ(hinweise, 2);
    EXPECT_TRUE(messages.messages.empty());

    // A refused connection: the error message with both sentences.
    ini->deleteKey(QStringLiteral("Voreinstellungen"), QStringLiteral("WEBSUCHE_Zuletzt"));
    quint16 frei = 0;
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost);
        frei = s.serverPort();
    }
    IniFile(AppPaths::installationIni())
        .writeString(QStringLiteral("Service"), QStringLiteral("WebAdresse"), QStringLiteral("http://127.0.0.1:%1").arg(frei));
    Webpruefung::automatisch(*ini, false, hinweis);
    ASSERT_EQ(messages.messages.size(), 1u);
    const Message& m = messages.messages.front();
    EXPECT_EQ(m.kind, MsgKind::Error);
    EXPECT_TRUE(m.text.startsWith(QStringLiteral(
        "Bei der Prüfung einer neuen Service-Datei für Domvira 2011 ist folgender Fehler aufgetreten: \r\r")));
    EXPECT_TRUE(m.text.endsWith(QStringLiteral("dass eine Prüfung durchgeführt werden kann.")));
    EXPECT_GT(m.text.size(), Webpruefung::fehlerText({}).size()) << "the error's own text stands between";
    EXPECT_EQ(zuletzt(), DateProc::DateToStr(QDate::currentDate()));

    // Without the maker's address nothing happens at all.
    ini->deleteKey(QStringLiteral("Voreinstellungen"), QStringLiteral("WEBSUCHE_Zuletzt"));
    IniFile(AppPaths::installationIni()).eraseSection(QStringLiteral("Service"));
    Webpruefung::automatisch(*ini, false, hinweis);
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(zuletzt().isEmpty());
}

TEST_F(WebpruefungTest, TheCheckOnDemandAsksWhetherTheDownloadPageOpens)
{
    MessageRecorder messages;
    server.seite = seiteMit("Domvira 2011 Version vom 15.03.2011");
    messages.answers = {mrYes};
    Webpruefung::aufAnfrage();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.messages[0].text.startsWith(QStringLiteral("Es gibt eine neuere Servicedatei vom \r\r15.03.2011\r\r")));
    EXPECT_TRUE(messages.messages[0].text.endsWith(QStringLiteral("schließen Sie Domvira. Fortfahren?")));
    EXPECT_EQ(urls.urls.size(), 1);

    server.seite = seiteMit("Domvira 2011 Version vom 01.03.2011");
    messages.answers = {mrNo};
    Webpruefung::aufAnfrage();
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_TRUE(messages.messages[1].text.startsWith(QStringLiteral("Ihre Programmversion ist aktuell.")));
    EXPECT_EQ(urls.urls.size(), 1);

    IniFile(AppPaths::installationIni()).eraseSection(QStringLiteral("Service"));
    Webpruefung::aufAnfrage();
    ASSERT_EQ(messages.messages.size(), 3u);
    EXPECT_TRUE(messages.messages[2].text.contains(QStringLiteral("keine Internetadresse des Herstellers")));
    EXPECT_EQ(server.anfragen, 2);
}

} // namespace
} // namespace domv::test

#include "WebpruefungTest.moc"
