// Fetching new mail from POP3 accounts into the staff member's inbox, against a
// local POP3 server started by the test.
#include "core/MailKennwort.h"
#include "core/MailStore.h"
#include "core/Pop3Abruf.h"
#include "core/testing/Pop3TestServer.h"
#include "crm/HoleMails.h"
#include "crm/MailHolen.h"
#include "masterdata/tests/StammdatenFixture.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

namespace domv {
namespace {

const QDate kHeute(2026, 5, 20);

QByteArray mail(const QString& id, const QString& von = QStringLiteral("fremd@example.org"), const QDate& datum = kHeute,
                const QByteArray& extra = {})
{
    QByteArray m = "From: " + von.toUtf8() + "\nTo: ich@verwaltung.de\nSubject: Betreff " + id.toUtf8() + "\nDate: "
                   + QLocale::c().toString(QDateTime(datum, QTime(12, 0)), QStringLiteral("ddd, d MMM yyyy HH:mm:ss")).toUtf8()
                   + " +0000\n";
    if (!id.isEmpty())
        m += "Message-ID: <" + id.toUtf8() + ">\n";
    return m + extra + "\nHallo.\n";
}

class MailAbruf : public test::Stammdaten {
protected:
    test::Pop3TestServer server;
    QTemporaryDir wurzel;
    QStringList status;

    void SetUp() override
    {
        Stammdaten::SetUp();
        MailStore::standardOrdnerAnlegen(wurzel.path());
    }
    void TearDown() override
    {
        Pop3Abruf::setZertifikatsdatei({});
        Stammdaten::TearDown();
    }
    bool starten(test::Pop3TestServer::Modus modus = test::Pop3TestServer::Modus::Klartext)
    {
        const bool ok = server.starten(modus);
        EXPECT_TRUE(ok) << server.fehler().toStdString();
        Pop3Abruf::setZertifikatsdatei(server.zertifikat());
        return ok;
    }
    MailKontoKopie konto(const QString& benutzer, int tls = 0, const QString& belassen = QStringLiteral("J"), int tage = 0)
    {
        MailKontoKopie k;
        k.ispop3 = QStringLiteral("J");
        k.email = benutzer + QStringLiteral("@verwaltung.de");
        k.host = QStringLiteral(" 127.0.0.1 ");
        k.port = server.port();
        k.benutzer = benutzer;
        k.kennwortGespeichert = MailKennwort::schuetzen(QStringLiteral("geheim-") + benutzer, QStringLiteral("schluessel"));
        k.tls = tls;
        k.belassen = belassen;
        k.tage = tage;
        return k;
    }
    HoleMails holen(const QList<MailKontoKopie>& konten)
    {
        status.clear();
        HoleMails h(7, wurzel.path() + u'/', konten, HoleMails::absenderLesen(db()), QStringLiteral("schluessel"), kHeute);
        h.status = [this](const QString& s) { status << s; };
        h.Execute();
        return h;
    }
    QString eingang(const QString& datei = {}) const { return wurzel.path() + QStringLiteral("/Posteingang/") + datei; }
    QStringList msgDateien() const { return QDir(eingang()).entryList({QStringLiteral("*.msg")}, QDir::Files, QDir::Name); }
    QStringList gesIds() const { return MailStore::gesIndexLaden(eingang(MailStore::kGesIndexDatei)); }
    static QString wert(const QStringList& zeile, const char* spalte)
    {
        return zeile.value(MailStore::Index::spalten().indexOf(QString::fromLatin1(spalte)));
    }
};

TEST_F(MailAbruf, TlsModesConnectOrFailAsSet)
{
    using M = test::Pop3TestServer::Modus;
    const struct {
        M server;
        int tls;
        bool zertifikat; // the test's CA is trusted
        bool geholt;
        const char* fehler;
        bool tlsImProtokoll;
    } faelle[] = {
        {M::Klartext, 0, true, true, "", false},
        {M::StartTls, 1, true, true, "", true},
        {M::Klartext, 1, true, true, "", false}, // STLS not offered: goes on in plain
        {M::Implizit, 2, true, true, "", true},
        {M::StartTls, 3, true, true, "", true},
        {M::Klartext, 3, true, false, "keine verschlüsselte Verbindung (STLS)", false},
        {M::Implizit, 2, false, false, "Zertifikat des POP3-Servers", false}, // never switched off
        {M::StartTls, 7, true, true, "", false},                            // an unknown mode counts as plain
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << "server " << int(f.server) << " USETLS " << f.tls);
        QTemporaryDir leer;
        test::Pop3TestServer s;
        ASSERT_TRUE(s.starten(f.server)) << s.fehler().toStdString();
        s.konto(QStringLiteral("a"), QStringLiteral("geheim-a"));
        s.ablegen(QStringLiteral("a"), QStringLiteral("1"), mail(QStringLiteral("m1@x")));
        Pop3Abruf::setZertifikatsdatei(f.zertifikat ? s.zertifikat() : QString());
        MailKontoKopie k = konto(QStringLiteral("a"), f.tls);
        k.port = s.port();
        MailStore::standardOrdnerAnlegen(leer.path());
        HoleMails h(7, leer.path(), {k}, {}, QStringLiteral("schluessel"), kHeute);
        h.Execute();
        EXPECT_EQ(h.AnzNeu, f.geholt ? 1 : 0);
        EXPECT_EQ(QFileInfo::exists(leer.filePath(QStringLiteral("Posteingang/m1@x.msg"))), f.geholt);
        if (*f.fehler) {
            EXPECT_TRUE(h.FehlerText.contains(QString::fromUtf8(f.fehler))) << h.FehlerText.toStdString();
        } else {
            EXPECT_EQ(h.FehlerText, QString());
        }
        if (f.geholt) {
            EXPECT_EQ(s.protokoll().contains(QStringLiteral("PASS *** [TLS]")), f.tlsImProtokoll) << s.protokoll().toStdString();
        }
        EXPECT_FALSE(s.protokoll().contains(QStringLiteral("geheim")));
        EXPECT_FALSE(h.FehlerText.contains(QStringLiteral("geheim")));
    }
}

TEST_F(MailAbruf, CountsOverAccountsSkipsNonPop3AndKnownIdsInOtherCase)
{
    ASSERT_TRUE(starten());
    server.konto(QStringLiteral("a"), QStringLiteral("geheim-a"));
    server.konto(QStringLiteral("b"), QStringLiteral("geheim-b"));
    server.konto(QStringLiteral("c"), QStringLiteral("geheim-c"));
    for (const char* n : {"1", "2", "3"})
        server.ablegen(QStringLiteral("a"), QString::fromLatin1(n), mail(QStringLiteral("a%1@x").arg(QString::fromLatin1(n))));
    server.ablegen(QStringLiteral("b"), QStringLiteral("1"), mail(QStringLiteral("Alt@X.example")));
    server.ablegen(QStringLiteral("c"), QStringLiteral("1"), mail(QStringLiteral("c1@x")));
    ASSERT_TRUE(MailStore::gesIndexSpeichern(eingang(MailStore::kGesIndexDatei), {QStringLiteral("alt@x.EXAMPLE")}));
    MailKontoKopie c = konto(QStringLiteral("c"));
    c.ispop3 = QStringLiteral("N");

    const HoleMails h = holen({konto(QStringLiteral("a")), konto(QStringLiteral("b")), c});
    EXPECT_EQ(h.AnzNeu, 3);
    EXPECT_EQ(h.FehlerText, QString());
    EXPECT_EQ(h.schlussText, QStringLiteral("Sie haben 3 neue Nachrichten."));
    EXPECT_EQ(status.last(), h.schlussText);
    EXPECT_TRUE(status.contains(QStringLiteral("Nachrichten für <a@verwaltung.de> werden vom Server abgeholt...")));
    EXPECT_FALSE(status.contains(QStringLiteral("Nachrichten für <c@verwaltung.de> werden vom Server abgeholt...")));
    EXPECT_EQ(msgDateien(), (QStringList{"a1@x.msg", "a2@x.msg", "a3@x.msg"}));
    EXPECT_EQ(gesIds(), (QStringList{"alt@x.EXAMPLE", "a1@x", "a2@x", "a3@x"}));
    ASSERT_EQ(h.zeilen.size(), 3);
    EXPECT_EQ(wert(h.zeilen[0], "BETREFF"), QStringLiteral("Betreff a1@x"));
    EXPECT_EQ(wert(h.zeilen[0], "STATUS"), QStringLiteral("0"));
    EXPECT_EQ(wert(h.zeilen[0], "PRIORITAET"), QStringLiteral("0"));
    EXPECT_EQ(wert(h.zeilen[0], "ID_MITARBEITER"), QStringLiteral("7"));
    EXPECT_EQ(wert(h.zeilen[0], "AN"), QStringLiteral("ich@verwaltung.de"));
    EXPECT_EQ(wert(h.zeilen[0], "GROESSE"), QStringLiteral("0"));
    EXPECT_EQ(server.protokoll().count(QStringLiteral("RETR")), 3); // the known one and the skipped account are not fetched

    // A second run finds nothing new; the list is not rewritten.
    const HoleMails zweiter = holen({konto(QStringLiteral("a")), konto(QStringLiteral("b")), c});
    EXPECT_EQ(zweiter.AnzNeu, 0);
    EXPECT_EQ(zweiter.schlussText, QStringLiteral("Keine neuen Nachrichten auf dem Server."));
}

TEST_F(MailAbruf, LeaveOnServerRuleAndFailedDeliveries)
{
    ASSERT_TRUE(starten());
    server.konto(QStringLiteral("a"), QStringLiteral("geheim-a"));
    server.ablegen(QStringLiteral("a"), QStringLiteral("1"), mail(QStringLiteral("alt15@x"), {}, kHeute.addDays(-15)));
    server.ablegen(QStringLiteral("a"), QStringLiteral("2"), mail(QStringLiteral("alt13@x"), {}, kHeute.addDays(-13)));
    server.ablegen(QStringLiteral("a"), QStringLiteral("3"), mail(QStringLiteral("neu16@x"), {}, kHeute.addDays(-16)));
    server.lieferfehler(QStringLiteral("a"), QStringLiteral("3"), true);
    // Both old ones were fetched in an earlier run.
    ASSERT_TRUE(MailStore::gesIndexSpeichern(eingang(MailStore::kGesIndexDatei), {QStringLiteral("alt15@x"), QStringLiteral("alt13@x")}));

    HoleMails h = holen({konto(QStringLiteral("a"), 0, QStringLiteral("J"), 14)});
    // The 15-day-old goes; the 13-day-old stays; the one the server failed to deliver stays too.
    EXPECT_EQ(server.postfach(QStringLiteral("a")), (QStringList{"2", "3"}));
    EXPECT_EQ(h.AnzNeu, 1);
    EXPECT_TRUE(h.zeilen.isEmpty());
    EXPECT_EQ(msgDateien(), QStringList{});
    EXPECT_FALSE(gesIds().contains(QStringLiteral("neu16@x")));

    // "N": everything goes at the end of the run, except what failed to arrive.
    server.ablegen(QStringLiteral("a"), QStringLiteral("4"), mail(QStringLiteral("neu4@x")));
    h = holen({konto(QStringLiteral("a"), 0, QStringLiteral("N"))});
    EXPECT_EQ(server.postfach(QStringLiteral("a")), QStringList{"3"});
    EXPECT_EQ(msgDateien(), QStringList{"neu4@x.msg"});

    // Next run the server delivers it.
    server.lieferfehler(QStringLiteral("a"), QStringLiteral("3"), false);
    h = holen({konto(QStringLiteral("a"), 0, QStringLiteral("N"))});
    EXPECT_EQ(h.AnzNeu, 1);
    EXPECT_EQ(msgDateien(), (QStringList{"neu16@x.msg", "neu4@x.msg"}));
    EXPECT_EQ(server.postfach(QStringLiteral("a")), QStringList{});
    EXPECT_EQ(gesIds(), (QStringList{"alt15@x", "alt13@x", "neu4@x", "neu16@x"}));
}

TEST_F(MailAbruf, ALostConnectionGoesOnInANewSessionAndDeletesOnlyCheckedMessages)
{
    ASSERT_TRUE(starten());
    server.konto(QStringLiteral("a"), QStringLiteral("geheim-a"));
    server.ablegen(QStringLiteral("a"), QStringLiteral("1"), mail(QStringLiteral("v1@x")));
    server.ablegen(QStringLiteral("a"), QStringLiteral("2"), mail(QStringLiteral("v2@x")));
    server.ablegen(QStringLiteral("a"), QStringLiteral("3"), mail(QStringLiteral("v3@x")));
    server.verbindungsabbruch(QStringLiteral("a"), QStringLiteral("2"), true);
    HoleMails h = holen({konto(QStringLiteral("a"), 0, QStringLiteral("N"))});
    // The one the break hit stays on the server; the others were checked in the new session and go.
    EXPECT_EQ(msgDateien(), (QStringList{"v1@x.msg", "v3@x.msg"}));
    EXPECT_EQ(server.postfach(QStringLiteral("a")), QStringList{"2"});
    EXPECT_EQ(h.FehlerText, QString());
    // Next time it arrives.
    server.verbindungsabbruch(QStringLiteral("a"), QStringLiteral("2"), false);
    h = holen({konto(QStringLiteral("a"), 0, QStringLiteral("N"))});
    EXPECT_EQ(h.FehlerText, QString());
    EXPECT_EQ(msgDateien(), (QStringList{"v1@x.msg", "v2@x.msg", "v3@x.msg"}));
    EXPECT_EQ(server.postfach(QStringLiteral("a")), QStringList{});
}

TEST_F(MailAbruf, AfterANewSessionOnAChangedMailboxNoOtherMessageIsDeleted)
{
    ASSERT_TRUE(starten());
    server.konto(QStringLiteral("a"), QStringLiteral("geheim-a"));
    server.ablegen(QStringLiteral("a"), QStringLiteral("1"), mail(QStringLiteral("w1@x")));
    server.ablegen(QStringLiteral("a"), QStringLiteral("2"), mail(QStringLiteral("w2@x")));
    server.ablegen(QStringLiteral("a"), QStringLiteral("3"), mail(QStringLiteral("w3@x")));
    // The break comes while another client takes message 1: in the new session "1" is w2.
    server.verbindungsabbruch(QStringLiteral("a"), QStringLiteral("2"), true, QStringLiteral("1"));
    const HoleMails h = holen({konto(QStringLiteral("a"), 0, QStringLiteral("N"))});
    EXPECT_EQ(msgDateien(), QStringList{"w1@x.msg"});
    // w2 and w3 were never fetched and stay.
    EXPECT_EQ(server.postfach(QStringLiteral("a")), (QStringList{"2", "3"}));
    EXPECT_FALSE(gesIds().contains(QStringLiteral("w2@x")));
}

TEST_F(MailAbruf, AWrongPasswordStopsOnlyItsAccount)
{
    ASSERT_TRUE(starten());
    server.konto(QStringLiteral("a"), QStringLiteral("anders"));
    server.konto(QStringLiteral("b"), QStringLiteral("geheim-b"));
    server.ablegen(QStringLiteral("a"), QStringLiteral("1"), mail(QStringLiteral("a1@x")));
    server.ablegen(QStringLiteral("b"), QStringLiteral("1"), mail(QStringLiteral("b1@x")));
    const HoleMails h = holen({konto(QStringLiteral("a")), konto(QStringLiteral("b"))});
    EXPECT_EQ(h.AnzNeu, 1);
    EXPECT_EQ(msgDateien(), QStringList{"b1@x.msg"});
    EXPECT_TRUE(h.FehlerText.startsWith(QStringLiteral("Die Anmeldung am POP3-Server ist fehlgeschlagen."))) << h.FehlerText.toStdString();
    EXPECT_TRUE(h.FehlerText.endsWith(QStringLiteral(" (Konto: a@verwaltung.de)"))) << h.FehlerText.toStdString();
    EXPECT_FALSE(h.FehlerText.contains(QStringLiteral("geheim")));
    for (const QString& s : status)
        EXPECT_FALSE(s.contains(QStringLiteral("geheim")));
    EXPECT_EQ(h.schlussText, QStringLiteral("Sie haben 1 neue Nachricht."));
}

TEST_F(MailAbruf, SendersAreLinkedForgedCrmHeadersGoAndIdlessMailsGetTheirOwnFiles)
{
    db().execute(QStringLiteral("insert into LIEFERAN (KNR, NAME, EMAIL) values (70001, 'Handwerk', 'Info@Handwerk.example')"));
    ASSERT_TRUE(starten());
    server.konto(QStringLiteral("a"), QStringLiteral("geheim-a"));
    server.ablegen(QStringLiteral("a"), QStringLiteral("1"),
                   mail(QStringLiteral("k1@x"), QStringLiteral("Handwerk <info@handwerk.example>"), kHeute,
                        "X-DOMVIRA-CRM-STATUS: 4\nX-Domvira-Crm-Vorgang_ID: 12\n"));
    server.ablegen(QStringLiteral("a"), QStringLiteral("2"), mail(QStringLiteral("k2@x")));
    server.ablegen(QStringLiteral("a"), QStringLiteral("3"), mail({}, QStringLiteral("ohne@x.example")));
    server.ablegen(QStringLiteral("a"), QStringLiteral("4"), mail({}, QStringLiteral("ohne2@x.example")));
    const HoleMails h = holen({konto(QStringLiteral("a"))});
    EXPECT_EQ(h.AnzNeu, 4);
    ASSERT_EQ(h.zeilen.size(), 4);
    EXPECT_EQ(wert(h.zeilen[0], "KKNR"), QStringLiteral("70001"));
    EXPECT_EQ(wert(h.zeilen[0], "ONR"), QStringLiteral("0"));
    EXPECT_EQ(wert(h.zeilen[0], "BKNR"), QStringLiteral("0"));
    EXPECT_EQ(wert(h.zeilen[0], "EKNR"), QStringLiteral("0"));
    EXPECT_EQ(wert(h.zeilen[0], "VON"), QStringLiteral("Handwerk <info@handwerk.example>"));
    for (const char* s : {"ONR", "BKNR", "EKNR", "KKNR"})
        EXPECT_EQ(wert(h.zeilen[1], s), QString()) << s;
    const QByteArray datei = MailStore::nachrichtLaden(eingang(QStringLiteral("k1@x.msg")));
    EXPECT_EQ(MailStore::crmHeaderLesen(datei, QStringLiteral("KKNR")), QStringLiteral("70001"));
    EXPECT_EQ(MailStore::crmHeaderLesen(datei, QStringLiteral("STATUS")), QString());
    EXPECT_EQ(MailStore::crmHeaderLesen(datei, QStringLiteral("VORGANG_ID")), QString());

    // Two mails without Message-ID: two files of their own, ids in the list.
    const QString id3 = wert(h.zeilen[2], "MSG_ID");
    const QString id4 = wert(h.zeilen[3], "MSG_ID");
    EXPECT_FALSE(id3.isEmpty());
    EXPECT_NE(id3, id4);
    EXPECT_TRUE(QFileInfo::exists(eingang(id3 + QStringLiteral(".msg"))));
    EXPECT_TRUE(QFileInfo::exists(eingang(id4 + QStringLiteral(".msg"))));
    EXPECT_TRUE(gesIds().contains(id3));
    // They are not fetched again.
    EXPECT_EQ(holen({konto(QStringLiteral("a"))}).AnzNeu, 0);
}

TEST_F(MailAbruf, LargeMessagesShowTheirSize)
{
    const struct {
        qint64 bytes;
        const char* text;
    } faelle[] = {{1048576, "Hole Nachricht 1 von 1 (1.024 KB)"}, {1023999, "Hole Nachricht 1 von 1"}};
    ASSERT_TRUE(starten());
    server.konto(QStringLiteral("a"), QStringLiteral("geheim-a"));
    int nr = 0;
    for (const auto& f : faelle) {
        ++nr;
        QByteArray m = mail(QStringLiteral("gross%1@x").arg(nr));
        m.replace("\n", "\r\n");
        const qint64 rest = f.bytes - m.size();
        ASSERT_GT(rest, 0);
        // Lines of 78 characters plus CR LF fill the body to the exact size.
        QByteArray fuell;
        while (fuell.size() + 80 <= rest - 2)
            fuell += QByteArray(78, 'x') + "\r\n";
        fuell += QByteArray(rest - fuell.size() - 2, 'y') + "\r\n";
        m += fuell;
        ASSERT_EQ(m.size(), f.bytes);
        server.ablegen(QStringLiteral("a"), QStringLiteral("%1").arg(nr), m);
        const HoleMails h = holen({konto(QStringLiteral("a"))});
        EXPECT_EQ(h.AnzNeu, 1);
        EXPECT_TRUE(status.contains(QString::fromLatin1(f.text))) << status.join(u'|').toStdString();
        if (f.bytes < 1024000) {
            for (const QString& s : status)
                EXPECT_FALSE(s.contains(QStringLiteral("KB")));
        }
    }
}

TEST_F(MailAbruf, TheWorkerThreadHandsStatusAndResultToTheStartingThread)
{
    ASSERT_TRUE(starten());
    server.konto(QStringLiteral("a"), QStringLiteral("geheim-a"));
    server.ablegen(QStringLiteral("a"), QStringLiteral("1"), mail(QStringLiteral("t1@x")));
    HoleMailsThread t(HoleMails(7, wurzel.path(), {konto(QStringLiteral("a"))}, {}, QStringLiteral("schluessel"), kHeute));
    QStringList texte;
    QObject::connect(&t, &HoleMailsThread::statusText, &t, [&](const QString& s) {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        texte << s;
    });
    QEventLoop schleife;
    QObject::connect(&t, &QThread::finished, &schleife, &QEventLoop::quit);
    t.start();
    schleife.exec();
    QCoreApplication::processEvents();
    EXPECT_EQ(t.ergebnis().AnzNeu, 1);
    EXPECT_EQ(texte.last(), QStringLiteral("Sie haben 1 neue Nachricht."));
}

TEST_F(MailAbruf, StartChecksAndTheCompletionFillTheInboxIndex)
{
    MailHolen holen;
    // No account: the text in the status, a message box only when asked by the user.
    EXPECT_FALSE(holen.StartMailHolen(db(), 1, wurzel.path(), true));
    EXPECT_EQ(holen.statusText(), MailHolen::kKeinKonto);
    EXPECT_TRUE(messages->messages.empty());
    EXPECT_FALSE(holen.StartMailHolen(db(), 1, wurzel.path(), false));
    EXPECT_TRUE(said(MailHolen::kKeinKonto));

    ASSERT_TRUE(starten());
    server.konto(QStringLiteral("a"), QStringLiteral("geheim-a"));
    server.ablegen(QStringLiteral("a"), QStringLiteral("1"), mail(QStringLiteral("s1@x")));
    server.ablegen(QStringLiteral("a"), QStringLiteral("2"), mail(QStringLiteral("s2@x")));
    for (const auto& [id, benutzer, kennwort] : {std::tuple{40, "a", "geheim-a"}, std::tuple{41, "b", "falsch"}})
        db().execute(QStringLiteral("insert into EMAIL_KONTEN (ID, MITARBEITER_ID, ISPOP3, EMAIL, HOST, PORT, USERNAME, PASS, USETLS, "
                                    "AUF_SERVER_BELASSEN, AUF_SERVER_BELASSEN_TAGE) values (:ID, 1, 'J', :E, '127.0.0.1', :P, :U, :K, 0, 'J', 0)"),
                     {{QStringLiteral("ID"), id},
                      {QStringLiteral("E"), QString::fromLatin1(benutzer) + QStringLiteral("@verwaltung.de")},
                      {QStringLiteral("P"), server.port()},
                      {QStringLiteral("U"), QString::fromLatin1(benutzer)},
                      {QStringLiteral("K"), MailKennwort::schuetzen(QString::fromLatin1(kennwort))}});
    db().commitRetaining();

    // A mail root that is gone: nothing starts.
    messages->messages.clear();
    EXPECT_FALSE(holen.StartMailHolen(db(), 1, wurzel.path() + QStringLiteral("/fehlt/"), false));
    EXPECT_TRUE(said(QStringLiteral("Es ist kein Zugriff auf den eingestellten E-Mail Ordner:")));

    // The index already holds a row of its own.
    ASSERT_TRUE(MailStore::IndexZeilenAnfuegen(eingang(MailStore::kIndexDatei), {MailStore::indexZeile({{}, QStringLiteral("1")})}));
    int vorher = 0;
    holen.vorDemAbruf = [&] { ++vorher; };
    QSignalSpy fertig(&holen, &MailHolen::fertig);
    messages->messages.clear();
    ASSERT_TRUE(holen.StartMailHolen(db(), 1, wurzel.path(), false));
    EXPECT_TRUE(holen.HolenLaeuft());
    EXPECT_EQ(vorher, 1);
    EXPECT_FALSE(holen.StartMailHolen(db(), 1, wurzel.path(), false));
    EXPECT_TRUE(said(MailHolen::kLaeuftSchon));
    holen.warten();
    EXPECT_FALSE(holen.HolenLaeuft());
    ASSERT_EQ(fertig.size(), 1);
    EXPECT_EQ(fertig[0][0].toInt(), 2);
    EXPECT_EQ(holen.AnzUngelesen, 2);
    EXPECT_TRUE(holen.statusText().startsWith(QStringLiteral("Fehler: Die Anmeldung am POP3-Server ist fehlgeschlagen.")))
        << holen.statusText().toStdString();
    EXPECT_TRUE(holen.statusText().endsWith(QStringLiteral("(Konto: b@verwaltung.de)")));
    MailStore::Index index;
    index.laden(eingang(MailStore::kIndexDatei));
    ASSERT_EQ(index.anzahl(), 3);
    EXPECT_EQ(index.wert(1, QStringLiteral("MSG_ID")), QStringLiteral("s1@x"));
    EXPECT_EQ(index.wert(2, QStringLiteral("MSG_ID")), QStringLiteral("s2@x"));
    EXPECT_EQ(index.wert(2, QStringLiteral("ID_MITARBEITER")), QStringLiteral("1"));

    // When the e-mail page holds the inbox it takes the rows; the file stays.
    server.ablegen(QStringLiteral("a"), QStringLiteral("3"), mail(QStringLiteral("s3@x")));
    QList<QStringList> genommen;
    holen.zeilenUebernehmen = [&](const QList<QStringList>& z) {
        genommen = z;
        return true;
    };
    ASSERT_TRUE(holen.StartMailHolen(db(), 1, wurzel.path(), true));
    holen.warten();
    ASSERT_EQ(genommen.size(), 1);
    index.laden(eingang(MailStore::kIndexDatei));
    EXPECT_EQ(index.anzahl(), 3);
    EXPECT_EQ(holen.AnzUngelesen, 3);
}

}
}
