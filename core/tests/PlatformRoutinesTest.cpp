#include "core/CommandRegistry.h"
#include "core/CoreCommands.h"
#include "core/IniFile.h"
#include "core/ShellUtils.h"
#include "core/TVars.h"
#include "core/Telephony.h"
#include "core/db/Dataset.h"
#include "core/db/Win1252.h"
#include "core/testing/FakeTelefonLeitung.h"
#include "core/testing/TestSoftphone.h"
#include "core/testing/TestSupport.h"
#include "core/tests/Dateien.h"
#include "core/tests/SchemaFixture.h"

#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QFile>
#include <QNetworkInformation>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

using namespace domv;
using domv::test::readFile;
using domv::test::writeFile;

// Receives the links the program hands to the desktop.
class UrlCapture : public QObject {
    Q_OBJECT
public:
    UrlCapture()
    {
        for (const char* s : {"mailto", "http", "https", "tel", "file", "ftp"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(s), this, "open");
    }
    ~UrlCapture() override
    {
        for (const char* s : {"mailto", "http", "https", "tel", "file", "ftp"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
    }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

namespace {

// A global state of its own for the routines that read it.
struct VarsScope {
    TVars vars;
    VarsScope() { Vars = &vars; }
    ~VarsScope() { Vars = nullptr; }
};

} // namespace

// ---- Phone numbers ------------------------------------------------------------

TEST(PhoneNumbers, NumberAndDialString)
{
    struct Case {
        const char* text;
        qint64 number;
        const char* dial;
    };
    const Case cases[] = {
        {"+49 (0)89 / 123-45", 4908912345LL, "004908912345"},
        {"0049 89 12345", 498912345LL, "00498912345"},
        {"089 123456", 89123456LL, "089123456"},
        {"(089) 12 34", 891234LL, "0891234"},
        {"12345", 12345LL, "12345"},
        {"Tel. privat", 0, ""},
        {"", 0, ""},
        {"000", 0, ""},
        // more digits than a 64-bit number holds: not convertible
        {"0049 1234567890 1234567890", 0, "004912345678901234567890"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(TVars::PhoneToNumber(text), c.number) << c.text;
        EXPECT_EQ(TVars::DialString(text), QString::fromLatin1(c.dial)) << c.text;
    }
    EXPECT_EQ(TVars::DialString(QStringLiteral("+49 (0)89 / 123-45"), 0), QStringLiteral("0004908912345"));
    EXPECT_EQ(TVars::DialString(QStringLiteral("089 123456"), 9), QStringLiteral("9089123456"));
}

// ---- Contact action -------------------------------------------------------------

TEST(DialOrOpen, OpensOnlyMailWebAndPhoneLinks)
{
    UrlCapture capture;
    test::MessageRecorder messages;
    VarsScope v;
    struct Case {
        const char* text;
        const char* url; // "" : nothing is opened
        const char* message;
    };
    const Case cases[] = {
        {"", "", "Kein Eintrag. Funktion nicht möglich."},
        {"   ", "", "Kein Eintrag. Funktion nicht möglich."},
        {"info@sommer-hv.de", "mailto:info@sommer-hv.de", ""},
        {"www.sommer-hv.de", "http://www.sommer-hv.de", ""},
        {"https://www.sommer-hv.de/kontakt", "https://www.sommer-hv.de/kontakt", ""},
        {"sommer-hv.de:8080/x", "http://sommer-hv.de:8080/x", ""},
        {"file:///home/a/x.sh", "", "keine Internetadresse"},
        {"/home/a/x.sh", "", "keine Internetadresse"},
        {"C:\\Programme\\x.exe", "", "keine Internetadresse"},
        {"ftp://sommer-hv.de/a.txt", "", "keine Internetadresse"},
        {"Tel. privat", "", "keine Internetadresse"},
        {"+49 (0)89 / 123-45", "tel:+4908912345", ""},
        {"089 123456", "tel:089123456", ""},
        {"privat", "", "keine Telefonnummer"},
    };
    for (const Case& c : cases) {
        capture.urls.clear();
        messages.messages.clear();
        v.vars.DialOrOpen(QString::fromUtf8(c.text), QStringLiteral("Sommer"));
        const QString url = QString::fromUtf8(c.url);
        if (url.isEmpty()) {
            EXPECT_TRUE(capture.urls.isEmpty()) << c.text << " opened " << capture.urls.value(0).toString().toStdString();
        } else {
            ASSERT_EQ(capture.urls.size(), 1) << c.text;
            EXPECT_EQ(capture.urls[0].toString(), url) << c.text;
        }
        const QString msg = QString::fromUtf8(c.message);
        if (msg.isEmpty())
            EXPECT_TRUE(messages.messages.empty()) << c.text;
        else
            EXPECT_TRUE(messages.contains(msg)) << c.text;
    }
}

TEST(DialOrOpen, AnAddressCannotAddMailHeaders)
{
    UrlCapture capture;
    VarsScope v;
    v.vars.DialOrOpen(QStringLiteral("info@sommer-hv.de?attach=/etc/passwd&subject=x"), {});
    ASSERT_EQ(capture.urls.size(), 1);
    EXPECT_EQ(capture.urls[0].scheme(), QStringLiteral("mailto"));
    EXPECT_FALSE(capture.urls[0].hasQuery());
    EXPECT_EQ(capture.urls[0].path(), QStringLiteral("info@sommer-hv.de?attach=/etc/passwd&subject=x"));
}

TEST(Telephony, RestartOpenDialAndStopOnTheLine)
{
    test::FakeLeitungScope scope;
    test::FakeTelefonLeitung& line = *scope.leitung;
    UrlCapture capture;
    test::MessageRecorder messages;
    VarsScope v;
    TVars& vars = v.vars;
    vars.TapiAktiv = true;
    vars.TAPITreiber = 1;

    QString fehler;
    ASSERT_TRUE(vars.TapiRestart(false, &fehler)) << fehler.toStdString();
    EXPECT_EQ(line.anwendung, QStringLiteral("Domvira 2011"));
    EXPECT_EQ(vars.TapiGeraete, 2);
    EXPECT_EQ(vars.TapiGeraeteNamen(), QStringList({QStringLiteral("Leitung A"), QStringLiteral("Leitung B")}));
    ASSERT_TRUE(vars.TapiLeitungOeffnen(&fehler)) << fehler.toStdString();
    EXPECT_EQ(OffeneTapiLeitung, 1);

    vars.DialOrOpen(QStringLiteral("+49 (0)89 / 123-45"), QStringLiteral("Sommer"));
    vars.DialOrOpen(QStringLiteral("089 123456"), QStringLiteral("Sommer"));
    vars.TAPIAmtsvorwahl = true;
    vars.TAPIAmtsvorwahlNR = 0;
    vars.DialOrOpen(QStringLiteral("+49 (0)89 / 123-45"), QStringLiteral("Sommer"));
    const std::vector<std::pair<int, QString>> expected = {
        {1, QStringLiteral("004908912345")}, {1, QStringLiteral("089123456")}, {1, QStringLiteral("0004908912345")}};
    EXPECT_EQ(line.gewaehlt, expected);
    EXPECT_TRUE(capture.urls.isEmpty());
    EXPECT_TRUE(messages.messages.empty());

    // The line's events reach the installed incoming-call handling.
    QStringList calls;
    setAnrufHook([&](const Anrufereignis& e) { calls << e.nummer; });
    ASSERT_TRUE(line.rueckruf);
    line.rueckruf({Anrufereignis::Anrufzustand, Anrufereignis::Anbieten, 7, QStringLiteral("0891234"), {}});
    setAnrufHook({});
    EXPECT_EQ(calls, QStringList{QStringLiteral("0891234")});

    // A restart closes the open line first; stop leaves the library shut down.
    line.protokoll.clear();
    ASSERT_TRUE(vars.TapiRestart(false));
    EXPECT_EQ(OffeneTapiLeitung, -1);
    ASSERT_TRUE(vars.TapiLeitungOeffnen());
    ASSERT_TRUE(vars.TapiRestart(true));
    EXPECT_EQ(line.protokoll, QStringList({QStringLiteral("close"), QStringLiteral("shutdown"), QStringLiteral("init"),
                                           QStringLiteral("open 1"), QStringLiteral("close"), QStringLiteral("shutdown")}));
    EXPECT_FALSE(line.offen());
    EXPECT_FALSE(line.gestartet);
    EXPECT_EQ(OffeneTapiLeitung, -1);

    // Dialling on a line that is not open tells the user.
    vars.DialOrOpen(QStringLiteral("089 123456"), {});
    EXPECT_EQ(line.gewaehlt.size(), 3u);
    EXPECT_TRUE(messages.contains(QStringLiteral("nicht offen")));
}

TEST(Telephony, WithoutARunningSoftphoneTheLineSaysSo)
{
    auto previous = setTelefonLeitung(telefonLeitungErzeugen());
    test::MessageRecorder messages;
    VarsScope v;
    v.vars.TapiAktiv = true;
    v.vars.TapiGeraete = 3;
    v.vars.TAPISteuerport = test::freierPort(); // nobody listens there
    QString fehler;
    EXPECT_FALSE(v.vars.TapiRestart(false, &fehler));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Das Softphone ist nicht erreichbar"))) << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(QStringLiteral("127.0.0.1:%1").arg(v.vars.TAPISteuerport)));
    EXPECT_EQ(v.vars.TapiGeraete, 0);
    EXPECT_FALSE(v.vars.TapiLeitungOeffnen(&fehler));
    EXPECT_EQ(OffeneTapiLeitung, -1);
    v.vars.DialOrOpen(QStringLiteral("089 123456"), {});
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith(QStringLiteral("Die Leitung des Softphones ist nicht offen")));
    setTelefonLeitung(std::move(previous));
}

// ---- Internet ------------------------------------------------------------------

TEST(InternetConnected, OnlyAKnownDisconnectionStopsTheRequest)
{
    using R = QNetworkInformation::Reachability;
    const std::pair<R, bool> cases[] = {
        {R::Unknown, true}, {R::Online, true}, {R::Site, true}, {R::Local, false}, {R::Disconnected, false}};
    for (const auto& [r, connected] : cases) {
        test::MessageRecorder messages;
        EXPECT_EQ(TVars::InternetConnected(int(r)), connected) << int(r);
        EXPECT_EQ(messages.contains(QStringLiteral("Keine Internetzugriff möglich.")), !connected) << int(r);
    }
}

// ---- CSV export ------------------------------------------------------------------

TEST(ExportListCSV, TypesQuotesLabelsAndEncoding)
{
    test::TempDatabase tmp;
    Dataset ds(tmp.db(), QStringLiteral("Liste"),
               QStringLiteral("select cast(:T as varchar(40)) as FIRMA, 7 as NR, cast(1234.5 as numeric(15,2)) as BETRAG, "
                              "date '2011-03-31' as DATUM, time '17:45:12' as ZEIT, timestamp '2011-03-31 17:45:00' as ZS, "
                              "3 as \"NwQueryTNR\", cast(null as integer) as LEER, cast(2.675 as double precision) as D "
                              "from rdb$database"));
    ds.setParam(QStringLiteral("T"), QStringLiteral("Bau \"Nord\" GmbH; Müller"));
    ds.open();
    ds.setCaption(QStringLiteral("FIRMA"), QStringLiteral("Firma"));
    ds.setCaption(QStringLiteral("BETRAG"), QStringLiteral("Betrag (€)"));

    QTemporaryDir dir;
    test::MessageRecorder messages;
    const QString basis = dir.path() + u'/';
    ASSERT_TRUE(TVars::ExportListCSV(ds, QStringLiteral("liste.csv"), basis));
    const QByteArray bytes = readFile(basis + QStringLiteral("liste.csv"));
    EXPECT_EQ(win1252::decode(bytes),
              QStringLiteral("Firma;NR;Betrag (€);DATUM;ZEIT;ZS;LEER;D\r\n"
                             "\"Bau  Nord  GmbH; Müller\";\"7\";\"1234,50\";\"31.03.2011\";\"17:45\";\"\";\"\";\"2,67\"\r\n"));
    EXPECT_TRUE(bytes.contains("M\xfcller")); // Windows-1252, not UTF-8
    EXPECT_TRUE(bytes.contains("\x80"));      // the euro sign
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, QStringLiteral("Die Liste wurde in die Datei ") + basis
                                             + QStringLiteral("liste.csv exportiert und kann mit anderen Programmen "
                                                              "(z.B. Outlook, Excel) weiterverarbeitet werden."));

    // Chosen fields, and a folder that cannot be written tells the user.
    ASSERT_TRUE(TVars::ExportListCSV(ds, QStringLiteral("kurz.csv"), basis,
                                     {QStringLiteral("NR"), QStringLiteral("NwQueryTNR"), QStringLiteral("ZEIT")}));
    EXPECT_EQ(readFile(basis + QStringLiteral("kurz.csv")), QByteArray("NR;ZEIT\r\n\"7\";\"17:45\"\r\n"));
    messages.messages.clear();
    EXPECT_FALSE(TVars::ExportListCSV(ds, QStringLiteral("liste.csv"), basis + QStringLiteral("fehlt/")));
    EXPECT_TRUE(messages.contains(QStringLiteral("konnte nicht in die Datei ")));
}

// ---- File utilities ----------------------------------------------------------------

TEST(ExecuteAndWait, ExitCodesStartFailureAndEventsWhileWaiting)
{
    int code = 99;
    EXPECT_TRUE(ExecuteAndWait(QStringLiteral("true"), {}, code));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ExecuteAndWait(QStringLiteral("false"), {}, code));
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(ExecuteAndWait(QStringLiteral("domvira-gibt-es-nicht"), {}, code));
    // A crash is no success.
    EXPECT_TRUE(ExecuteAndWait(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("kill -9 $$")}, code));
    EXPECT_EQ(code, -1);

    // Arguments reach the program as they are, through no shell; secrets through
    // the environment.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_PASSWORD"), QStringLiteral("geheim"));
    EXPECT_TRUE(ExecuteAndWait(QStringLiteral("sh"),
                               {QStringLiteral("-c"), QStringLiteral("test \"$ISC_PASSWORD\" = geheim && test \"$1\" = 'a b;c'"),
                                QStringLiteral("sh"), QStringLiteral("a b;c")},
                               code, env));
    EXPECT_EQ(code, 0);

    // Windows keep working while the program runs.
    int ticks = 0;
    QTimer timer;
    timer.setInterval(300);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(ExecuteAndWait(QStringLiteral("sleep"), {QStringLiteral("1")}, code));
    EXPECT_EQ(code, 0);
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_GE(ticks, 2);

    // Much output does not stop the program (the pipe is read as it fills).
    EXPECT_TRUE(ExecuteAndWait(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("head -c 2000000 /dev/zero")}, code));
    EXPECT_EQ(code, 0);
}

TEST(GbakLookup, SettingThenPathThenNothing)
{
    QTemporaryDir dir;
    const QString ini = dir.path() + QStringLiteral("/domvira.ini");
    const QString bin = dir.path() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    writeFile(bin + QStringLiteral("/gbak"), "#!/bin/sh\n");
    QFile::setPermissions(bin + QStringLiteral("/gbak"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    EXPECT_EQ(GetFirebirdInstanceDir(ini, {}), QString());
    EXPECT_EQ(GetFirebirdInstanceDir(ini, {dir.path()}), QString());
    EXPECT_EQ(GetFirebirdInstanceDir(ini, {dir.path(), bin}), bin + QStringLiteral("/gbak"));
    IniFile(ini).writeString(QStringLiteral("Datenbank"), QStringLiteral("Gbak"), QStringLiteral("/opt/fb/bin/gbak"));
    EXPECT_EQ(GetFirebirdInstanceDir(ini, {bin}), QStringLiteral("/opt/fb/bin/gbak"));
    EXPECT_EQ(GetFirebirdInstanceDir(ini, {}), QStringLiteral("/opt/fb/bin/gbak"));
}

TEST(FindWinWord, WordProcessorOnThePath)
{
    QTemporaryDir dir;
    test::MessageRecorder messages;
    QString path = QStringLiteral("alt");
    EXPECT_FALSE(TVars::FindWinWord(true, path, {}));
    EXPECT_TRUE(path.isEmpty());
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_FALSE(TVars::FindWinWord(false, path, {dir.path()}));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Es wurde keine Textverarbeitung auf diesem PC gefunden. "
                                                           "Bitte wählen Sie Ihre Textverarbeitung manuell aus.")});
    for (const char* name : {"soffice", "lowriter"}) {
        const QString f = dir.path() + u'/' + QString::fromLatin1(name);
        writeFile(f, "#!/bin/sh\n");
        QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    EXPECT_TRUE(TVars::FindWinWord(false, path, {dir.path()}));
    EXPECT_EQ(path, dir.path() + QStringLiteral("/lowriter"));
}

// ---- Per-user values ------------------------------------------------------------------

TEST(PerUserValues, DefaultsAndStoredValues)
{
    QFile::remove(TVars::DomvIniFileName());
    QFile::remove(TVars::BuchLetzt20IniFileName());
    bool intern = false;
    QString pfad = QStringLiteral("x");
    TVars::GetTextProcessor(intern, pfad);
    EXPECT_TRUE(intern);
    EXPECT_TRUE(pfad.isEmpty());
    EXPECT_EQ(TVars::LoadReportIndex(QStringLiteral("TKontoauszugForm")), 0);
    EXPECT_FALSE(TVars::MitVortrag());

    IniFile ini(TVars::DomvIniFileName());
    ini.writeBool(QStringLiteral("TEXTV"), QStringLiteral("INTERN"), false);
    ini.writeString(QStringLiteral("TEXTV"), QStringLiteral("PFAD"), QStringLiteral("/usr/bin/lowriter"));
    ini.writeBool(QStringLiteral("Mit_Vortrag"), QStringLiteral("Vortrag"), true);
    TVars::SaveReportIndex(QStringLiteral("TKontoauszugForm"), 3);
    TVars::GetTextProcessor(intern, pfad);
    EXPECT_FALSE(intern);
    EXPECT_EQ(pfad, QStringLiteral("/usr/bin/lowriter"));
    EXPECT_EQ(TVars::LoadReportIndex(QStringLiteral("TKontoauszugForm")), 3);
    EXPECT_EQ(TVars::LoadReportIndex(QStringLiteral("TSaldenlisteForm")), 0);
    EXPECT_EQ(IniFile(TVars::DomvIniFileName()).readInteger(QStringLiteral("TKontoauszugForm"), QStringLiteral("QRDIDX")), 3);
    EXPECT_TRUE(TVars::MitVortrag());

    // The last-20 list: a house without section gives twenty -1.
    VarsScope v;
    v.vars.LetzteBuchungen.fill(5);
    v.vars.LoadBuchLetzt20(12);
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(v.vars.LetzteBuchungen[i], -1) << i;
    IniFile buch(TVars::BuchLetzt20IniFileName());
    buch.writeInteger(QStringLiteral("12"), QStringLiteral("1"), 4711);
    buch.writeInteger(QStringLiteral("12"), QStringLiteral("20"), 4690);
    v.vars.LoadBuchLetzt20(12);
    EXPECT_EQ(v.vars.LetzteBuchungen[1], 4711);
    EXPECT_EQ(v.vars.LetzteBuchungen[2], -1);
    EXPECT_EQ(v.vars.LetzteBuchungen[20], 4690);
}

// ---- Booking view, mail status ------------------------------------------------------------

TEST(BuchLetzt20, WrittenWholeAndReadWithoutEmptyPlaces)
{
    QTemporaryDir d;
    const QString datei = d.path() + QStringLiteral("/BUCHLETZT20.INI");
    // 25 numbers: the first 20 are kept, the five oldest dropped.
    QList<int> lang;
    for (int i = 0; i < 25; ++i)
        lang << 1000 - i;
    TVars::SaveBuchLetzt20(datei, 7, lang);
    EXPECT_EQ(TVars::BuchLetzt20Liste(datei, 7), lang.mid(0, 20));
    // Three numbers: keys "1".."3" with them, "4".."20" with -1 (also over a longer list).
    TVars::SaveBuchLetzt20(datei, 7, {31, 30, 29});
    const IniFile ini(datei);
    EXPECT_EQ(ini.keys(QStringLiteral("7")).size(), 20);
    EXPECT_EQ(ini.readInteger(QStringLiteral("7"), QStringLiteral("3")), 29);
    for (int i = 4; i <= 20; ++i)
        EXPECT_EQ(ini.readInteger(QStringLiteral("7"), QString::number(i), 0), -1) << i;
    // All houses are section "0"; a house without section starts empty.
    TVars::SaveBuchLetzt20(datei, -1, {5});
    EXPECT_EQ(ini.readInteger(QStringLiteral("0"), QStringLiteral("1")), 5);
    EXPECT_EQ(TVars::BuchLetzt20Liste(datei, 0), QList<int>{5});
    EXPECT_TRUE(TVars::BuchLetzt20Liste(datei, 8).isEmpty());
    EXPECT_EQ(TVars::BuchLetzt20Liste(datei, 7), (QList<int>{31, 30, 29}));
}

TEST(ShowLastBookings, ReopensThroughTheViewAndSwallowsErrors)
{
    QStringList log;
    bool fail = false;
    TVars::setLastBookingsView({[&](bool shown) { log << (shown ? QStringLiteral("zeigen") : QStringLiteral("verbergen")); },
                                [&](int bnr) {
                                    log << QStringLiteral("öffnen %1 %2").arg(bnr).arg(
                                        QGuiApplication::overrideCursor() ? int(QGuiApplication::overrideCursor()->shape()) : -1);
                                    if (fail)
                                        throw DbError(QStringLiteral("lock conflict"));
                                }});
    const bool klassisch = KlassischeMenues;
    KlassischeMenues = true;
    TVars::ShowLastBookings(17, false);
    EXPECT_TRUE(log.isEmpty());
    TVars::ShowLastBookings(17, true);
    KlassischeMenues = false;
    fail = true;
    TVars::ShowLastBookings(-1, false);
    EXPECT_EQ(log, QStringList({QStringLiteral("zeigen"), QStringLiteral("öffnen 17 %1").arg(int(Qt::WaitCursor)),
                                QStringLiteral("verbergen"), QStringLiteral("zeigen"),
                                QStringLiteral("öffnen -1 %1").arg(int(Qt::WaitCursor)), QStringLiteral("verbergen")}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // A cursor set by the caller stays.
    log.clear();
    fail = false;
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    TVars::ShowLastBookings(3, false);
    EXPECT_EQ(log[1], QStringLiteral("öffnen 3 %1").arg(int(Qt::BusyCursor)));
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    QGuiApplication::restoreOverrideCursor();
    KlassischeMenues = klassisch;
    TVars::setLastBookingsView({});
    TVars::ShowLastBookings(3, true); // no view: nothing happens
}

TEST(SMTPStatus, ErrorsGoToTheListAndTheProgressLabel)
{
    VarsScope v;
    QStringList liste;
    QString label;
    v.vars.SMTPStatus(QStringLiteral("Error: no list yet")); // without list or window
    v.vars.SmtpStatusListe = &liste;
    TVars::setSmtpStatusLabel([&](const QString& t) { label = t; });
    v.vars.SMTPStatus(QStringLiteral("Connected"));
    v.vars.SMTPStatus(QStringLiteral("Socket Error # 10061"));
    TVars::setSmtpStatusLabel({});
    EXPECT_EQ(liste, QStringList{QStringLiteral("SMTP-Status: Socket Error # 10061")});
    EXPECT_EQ(label, QStringLiteral("SMTP-Status: Socket Error # 10061"));
}

// ---- Owner-number repair ----------------------------------------------------------------

TEST(RepairEigNr, HoldingsWithoutOwnerPersonGetThePlaceholderOnce)
{
    test::TemplateDatabase tmp;
    Database& db = tmp.db();
    db.execute(QStringLiteral("delete from EIGADR where EIGNR=-1"));
    db.execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME) values (5, 'Sommer')"));
    const QString holding = QStringLiteral("insert into EIGENTUEMER (ONR, KNR, EIGNR) values (:O, :K, :E)");
    db.execute(holding, {{QStringLiteral("O"), 1}, {QStringLiteral("K"), 200001}, {QStringLiteral("E"), QVariant()}});
    db.execute(holding, {{QStringLiteral("O"), 1}, {QStringLiteral("K"), 200002}, {QStringLiteral("E"), QVariant()}});
    db.execute(holding, {{QStringLiteral("O"), 1}, {QStringLiteral("K"), 200003}, {QStringLiteral("E"), 5}});
    db.commitRetaining();

    TVars::RepairEigNr(db);
    const auto eignr = [&](int knr) { return db.scalar(QStringLiteral("select EIGNR from EIGENTUEMER where KNR=:K"), {{QStringLiteral("K"), knr}}); };
    EXPECT_EQ(eignr(200001).toInt(), -1);
    EXPECT_EQ(eignr(200002).toInt(), -1);
    EXPECT_EQ(eignr(200003).toInt(), 5);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from EIGADR where EIGNR=-1")).toInt(), 1);

    // Through the command of the unit sort menu, on the registry's database.
    db.execute(holding, {{QStringLiteral("O"), 2}, {QStringLiteral("K"), 200004}, {QStringLiteral("E"), QVariant()}});
    registerCoreCommands();
    CommandRegistry::instance().setDatabase(&db);
    test::MessageRecorder messages;
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("ESortAktualisierenClick"), QStringLiteral("Aktualisieren")));
    CommandRegistry::instance().setDatabase(nullptr);
    CommandRegistry::instance().remove(QStringLiteral("ESortAktualisierenClick"));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(eignr(200004).toInt(), -1);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from EIGADR where EIGNR=-1")).toInt(), 1);
    // Committed: a rollback keeps the repair.
    db.rollbackRetaining();
    EXPECT_EQ(eignr(200004).toInt(), -1);
}

#include "PlatformRoutinesTest.moc"

// A caption in a message shows as the user reads it on the button: the shortcut's "&"
// goes, a doubled "&&" stays one "&".
TEST(CommandTexts, CaptionsLoseTheirShortcutMarkOnly)
{
    const struct {
        const char* caption;
        const char* shown;
    } faelle[] = {
        {"&Drucken", "Die Funktion \"Drucken\" steht in dieser Version noch nicht zur Verfügung."},
        {"Dokumente && Nachweise", "Die Funktion \"Dokumente & Nachweise\" steht in dieser Version noch nicht zur Verfügung."},
        {" E-&Mail\nKonto ", "Die Funktion \"E-Mail Konto\" steht in dieser Version noch nicht zur Verfügung."},
        {"&&&A", "Die Funktion \"&A\" steht in dieser Version noch nicht zur Verfügung."},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(funktionNichtVerfuegbarText(QString::fromUtf8(f.caption)), QString::fromUtf8(f.shown)) << f.caption;
    EXPECT_TRUE(befehlFehlgeschlagenText(QStringLiteral("Dokumente && Nachweise"), QStringLiteral("x"))
                    .startsWith(QStringLiteral("Die Funktion \"Dokumente & Nachweise\" wurde")));
}
