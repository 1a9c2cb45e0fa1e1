// Writing mail without the window: how given recipients are spread, the body of
// new mail, replies and forwards, the type-ahead search, and sending to a real
// SMTP server with the copy filed in "Gesendet".
#include "core/MailStore.h"
#include "core/SmtpVersand.h"
#include "core/testing/SmtpTestServer.h"
#include "core/testing/TestSupport.h"
#include "crm/MailEntwurf.h"
#include "crm/tests/CrmFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace domv {
namespace {

using MailEntwurf::Empfaenger;

QStringList L(std::initializer_list<const char*> t)
{
    QStringList l;
    for (const char* s : t)
        l << QString::fromUtf8(s);
    return l;
}

TEST(MailEntwurfVerteilen, GivenAddressesFillTheLinesThenTheTable)
{
    const struct {
        QStringList an, cc, bcc;
        const char* zeile1;
        const char* zeile2;
        int zeile2Art;
        QList<Empfaenger> tabelle;
        int kopf;
    } faelle[] = {
        {L({"a@x.de", "b@x.de", "c@x.de", "d@x.de"}), {}, {}, "a@x.de", "b@x.de", MailEntwurf::An,
         {{MailEntwurf::An, QStringLiteral("c@x.de")}, {MailEntwurf::An, QStringLiteral("d@x.de")}}, 184},
        {L({"a@x.de", "b@x.de"}), {}, {}, "a@x.de", "b@x.de", MailEntwurf::An, {}, 100},
        {L({"a@x.de"}), L({"c@x.de"}), {}, "a@x.de", "c@x.de", MailEntwurf::Cc, {}, 100},
        // no To: a Cc never takes the first line
        {{}, L({"c@x.de"}), L({"b@x.de"}), "", "c@x.de", MailEntwurf::Cc, {{MailEntwurf::Bcc, QStringLiteral("b@x.de")}}, 100},
        {{}, {}, L({"b@x.de"}), "", "b@x.de", MailEntwurf::Bcc, {}, 100},
        {L({"a@x.de"}), L({"c@x.de"}), L({"b@x.de"}), "a@x.de", "c@x.de", MailEntwurf::Cc,
         {{MailEntwurf::Bcc, QStringLiteral("b@x.de")}}, 184},
        {{}, {}, {}, "", "", MailEntwurf::Cc, {}, 100},
    };
    for (const auto& f : faelle) {
        const MailEntwurf::Verteilung v = MailEntwurf::verteilen(f.an, f.cc, f.bcc);
        SCOPED_TRACE((f.an.join(u',') + u'|' + f.cc.join(u',') + u'|' + f.bcc.join(u',')).toStdString());
        EXPECT_EQ(v.zeile1, QString::fromUtf8(f.zeile1));
        EXPECT_EQ(v.zeile2, QString::fromUtf8(f.zeile2));
        if (!v.zeile2.isEmpty()) {
            EXPECT_EQ(v.zeile2Art, f.zeile2Art);
        }
        EXPECT_EQ(v.tabelle, f.tabelle);
        EXPECT_EQ(v.kopfHoehe, f.kopf);
    }
}

TEST(MailEntwurfKoerper, QuotedBodyStandsOnceAndTheSignatureWhereTheOptionsSay)
{
    MailEntwurf::KoerperOptionen mit;
    mit.schrift = QStringLiteral("Arial");
    mit.signatur = QStringLiteral("Gruß<br>Ich");
    MailEntwurf::KoerperOptionen ohne = mit;
    ohne.autoSignatur = false;
    ohne.zitieren = false;
    const QString html = QStringLiteral("<p>Die Heizung <b>läuft</b>.</p>");
    const QString text = QStringLiteral("Die Heizung\nläuft <nicht>.");
    const QString antwort = QStringLiteral("Am 01.05.2026 schrieb a@x.de:");
    const QString weiter = QStringLiteral("Original-Nachricht vom 01.05.2026");
    const QString sig = QStringLiteral("<div><font face=\"Arial\">Gruß<br>Ich</font></div>");

    const struct {
        const char* name;
        QString kopf, html, text;
        MailEntwurf::KoerperOptionen o;
        QString erwartet;
    } faelle[] = {
        {"neu, Signatur", {}, {}, {}, mit, QStringLiteral("<div><font face=\"Arial\"><br><br>") + sig},
        {"neu, ohne", {}, {}, {}, ohne, QStringLiteral("<div><font face=\"Arial\">")},
        {"Antwort HTML, Signatur", antwort, html, text, mit,
         QStringLiteral("<br><br>") + sig + QStringLiteral("<br><hr>") + antwort + QStringLiteral("<br>") + html},
        {"Antwort HTML, ohne", antwort, html, text, ohne, QStringLiteral("<br><br><hr>") + antwort + QStringLiteral("<br>") + html},
        {"Weiterleitung HTML, Signatur", weiter, html, {}, mit,
         QStringLiteral("<br><br>") + sig + QStringLiteral("<br><hr>") + weiter + QStringLiteral("<br>") + html},
        {"Weiterleitung HTML, ohne", weiter, html, {}, ohne, QStringLiteral("<br><br><hr>") + weiter + QStringLiteral("<br>") + html},
        {"Antwort Text, zitiert", antwort, {}, text, mit,
         QStringLiteral("<br><br>") + sig + QStringLiteral("<br><br><br>-----") + antwort
             + QStringLiteral("-----<br><br>Die Heizung<br>läuft &lt;nicht&gt;.")},
        {"Antwort Text, ohne", antwort, {}, text, ohne, QStringLiteral("<br><br>")},
        {"Weiterleitung Text", weiter, {}, text, ohne,
         QStringLiteral("<br><br>-----") + weiter + QStringLiteral("-----<br><br>Die Heizung<br>läuft &lt;nicht&gt;.")},
        {"Weiterleitung Text, Signatur", weiter, {}, text, mit,
         QStringLiteral("<br><br>") + sig + QStringLiteral("<br>-----") + weiter + QStringLiteral("-----<br><br>Die Heizung<br>läuft &lt;nicht&gt;.")},
        {"Antwort ohne Text", antwort, {}, {}, mit, QStringLiteral("<br><br>") + sig},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString k = MailEntwurf::koerper(f.kopf, f.html, f.text, f.o);
        EXPECT_EQ(k, f.erwartet);
        if (!f.html.isEmpty() && !f.kopf.isEmpty()) {
            EXPECT_EQ(k.count(html), 1);
        }
    }
}

TEST(MailEntwurfSuche, PatternOfTheTypedText)
{
    const struct {
        QString text;
        QString muster;
    } faelle[] = {
        {QStringLiteral("mü"), QStringLiteral("MÜ%")},
        {QStringLiteral("m"), QStringLiteral("M%")},
        {QStringLiteral("üll"), QStringLiteral("%ÜLL%")},
        {QString(40, u'a'), u'%' + QString(28, u'A') + u'%'},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(MailEntwurf::suchMuster(f.text), f.muster) << f.text.toStdString();
}

class MailEntwurfDb : public test::CrmFixture {
protected:
    void SetUp() override
    {
        CrmFixture::SetUp();
        haus(1);
        einheit(1, 1, QStringLiteral("EG"), QStringLiteral("Müller"));
        einheit(1, 2, QStringLiteral("OG"), QStringLiteral("Mühlbauer"));
        einheit(1, 3, QStringLiteral("DG"), QStringLiteral("Hamüller"));
        // Hamüller has no address: a name alone is no hit
        db().execute(QStringLiteral("update BEWOHNER set BEMAIL = null where BNAME = 'Hamüller'"));
        db().execute(QStringLiteral("update BEWOHNER set BEMAIL = 'mb@example.org', BSTR = 'Weg 2' where BNAME = 'Mühlbauer'"));
        db().execute(QStringLiteral("insert into EMAIL_KONTEN (ID, MITARBEITER_ID, EMAIL, NAME) values (910, :M, 'müll@example.org', 'Ich')"),
                     {{QStringLiteral("M"), ich}});
    }
    QStringList texte(const QString& eingabe)
    {
        QStringList l;
        for (const MailEntwurf::Treffer& t : MailEntwurf::adressenSuchen(db(), eingabe))
            l << t.text + u'|' + MailEntwurf::typText(t.typ);
        return l;
    }
};

TEST_F(MailEntwurfDb, TypeAheadFindsBeginningsWithTwoLettersAndPartsWithThree)
{
    // "mü": names and addresses beginning with it; by name, so the account (no name) first
    EXPECT_EQ(texte(QStringLiteral("mü")),
              L({"<müll@example.org>|", "Eva Mühlbauer <mb@example.org>| Bew.", "Eva Müller <m@example.org>| Bew."}));
    // "üll": anywhere, also an account's address; a name without address never
    EXPECT_EQ(texte(QStringLiteral("üll")), L({"<müll@example.org>|", "Eva Müller <m@example.org>| Bew."}));
    // 40 characters: only the first 28 are searched for
    EXPECT_EQ(texte(QStringLiteral("mb@example.org") + QString(26, u'x')), QStringList());
    EXPECT_EQ(texte(QStringLiteral("b@example.org") + QString(15, u'.') + QString(12, u'x')), QStringList());
    EXPECT_EQ(texte(QStringLiteral("mb@ex") + QString(35, u'x')).size(), 0);
    EXPECT_TRUE(texte(QString()).isEmpty());
    // a quote in the text is a character of the pattern, not of the statement
    EXPECT_TRUE(texte(QStringLiteral("o'b")).isEmpty());
}

// Sending through a real server: STARTTLS with a login.
class MailSenden : public ::testing::Test {
protected:
    test::SmtpTestServer server;
    QTemporaryDir wurzel;
    QTemporaryDir dateien;

    void SetUp() override
    {
        starten({});
    }
    void TearDown() override { SmtpVersand::setZertifikatsdatei({}); }
    void starten(const QStringList& ablehnen)
    {
        server.anhalten();
        ASSERT_TRUE(server.starten({test::SmtpTestServer::Modus::StartTls, true, ablehnen})) << server.fehler().toStdString();
        SmtpVersand::setZertifikatsdatei(server.zertifikat());
    }
    MailEntwurf::Auftrag auftrag()
    {
        MailEntwurf::Auftrag a;
        a.konto.host = QStringLiteral("127.0.0.1");
        a.konto.port = server.port();
        a.konto.tls = 1;
        a.konto.anmeldung = true;
        a.konto.benutzer = QStringLiteral("benutzer");
        a.konto.passwort = QStringLiteral("geheim");
        a.absenderText = QStringLiteral("Ich Verwalter <ich@example.org>");
        a.empfaenger = {{MailEntwurf::An, QStringLiteral("Eva Müller <m@example.org>")},
                        {MailEntwurf::An, QStringLiteral("zwei@example.org")},
                        {MailEntwurf::Cc, QStringLiteral("kopie@example.org")},
                        {MailEntwurf::Bcc, QStringLiteral("blind@example.org")}};
        a.betreff = QStringLiteral("Heizung");
        a.html = QStringLiteral("<html><body><p>Die Heizung <b>läuft</b>.</p></body></html>");
        a.mailOrdner = wurzel.path() + u'/';
        a.mitarbeiterId = 7;
        return a;
    }
    QString datei(const QString& name, const QByteArray& inhalt)
    {
        const QString pfad = dateien.filePath(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }
    MailStore::Index gesendet()
    {
        MailStore::Index i;
        i.laden(MailStore::ordnerPfad(wurzel.path(), MailStore::kGesendet) + MailStore::kIndexDatei);
        return i;
    }
    QStringList msgDateien()
    {
        return QDir(MailStore::ordnerPfad(wurzel.path(), MailStore::kGesendet)).entryList({QStringLiteral("*.msg")});
    }
};

TEST_F(MailSenden, OneTransactionForAllRecipientsBccOnlyInTheEnvelopeAndFiledInGesendet)
{
    MailEntwurf::Auftrag a = auftrag();
    a.betreff = QStringLiteral("   ");
    a.anhaenge = {datei(QStringLiteral("plan.pdf"), QByteArray(3000, 'p')), datei(QStringLiteral("foto.jpg"), "jpg")};
    a.vorgangId = 42;
    // A reply: its thread and the plain text beside the HTML.
    a.text = QStringLiteral("Die Heizung läuft.");
    a.antwortAuf = QStringLiteral("frage@mieter.example.org");
    a.referenzen = {QStringLiteral("erste@mieter.example.org")};
    qint64 gesamt = -1;
    qint64 zuletzt = 0;
    MailEntwurf::Rueckmeldung r;
    r.beginn = [&](qint64 g) { gesamt = g; };
    r.fortschritt = [&](qint64 w) {
        zuletzt = std::max(zuletzt, w);
        return true;
    };
    const QDateTime jetzt(QDate(2026, 5, 10), QTime(14, 5, 33, 250));
    const MailEntwurf::Ergebnis e = MailEntwurf::senden(a, r, jetzt);
    ASSERT_TRUE(e.gesendet) << e.fehler.join(u'\n').toStdString();
    EXPECT_TRUE(e.fehler.isEmpty());

    // one message, one envelope: every To, Cc and Bcc; the sender's address only
    ASSERT_EQ(server.nachrichten().size(), 1);
    const QString eml = server.nachrichten().at(0);
    const QJsonObject u = server.umschlag(eml);
    QStringList rcpt;
    for (const auto& v : u.value(QStringLiteral("to")).toArray())
        rcpt << v.toString();
    EXPECT_EQ(rcpt, L({"m@example.org", "zwei@example.org", "kopie@example.org", "blind@example.org"}));
    EXPECT_EQ(u.value(QStringLiteral("from")).toString(), QStringLiteral("ich@example.org"));
    EXPECT_TRUE(u.value(QStringLiteral("tls")).toBool());
    EXPECT_TRUE(u.value(QStringLiteral("auth")).toBool());
    // STARTTLS came before the login
    const QString log = server.protokoll();
    ASSERT_GE(log.indexOf(QStringLiteral("STARTTLS")), 0) << log.toStdString();
    EXPECT_LT(log.indexOf(QStringLiteral("STARTTLS")), log.indexOf(QStringLiteral("AUTH")));
    EXPECT_TRUE(log.contains(QStringLiteral("AUTH LOGIN"))) << log.toStdString();

    QFile f(eml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray roh = f.readAll();
    const QByteArray kopf = roh.left(roh.indexOf("\r\n\r\n") >= 0 ? roh.indexOf("\r\n\r\n") : roh.indexOf("\n\n"));
    EXPECT_FALSE(kopf.contains("blind@example.org")) << kopf.constData();
    EXPECT_FALSE(kopf.toLower().contains("\nbcc:"));
    EXPECT_TRUE(kopf.contains("Cc: kopie@example.org"));
    EXPECT_TRUE(kopf.contains("In-Reply-To: <frage@mieter.example.org>")) << kopf.constData();
    EXPECT_TRUE(kopf.contains("References: <erste@mieter.example.org> <frage@mieter.example.org>")) << kopf.constData();
    EXPECT_TRUE(roh.contains("Content-Type: multipart/alternative"));
    EXPECT_TRUE(roh.contains("Content-Type: text/html"));
    const QJsonObject gelesen = server.lesen(eml);
    EXPECT_EQ(gelesen.value(QStringLiteral("subject")).toString(), QStringLiteral("<kein Betreff>"));
    // The sender as the sender choice shows it.
    EXPECT_EQ(gelesen.value(QStringLiteral("from")).toString(), QStringLiteral("Ich Verwalter <ich@example.org>"));
    EXPECT_EQ(gelesen.value(QStringLiteral("body")).toString().trimmed(), QStringLiteral("Die Heizung läuft."));
    QStringList namen;
    for (const auto& v : gelesen.value(QStringLiteral("anhaenge")).toArray())
        namen << v.toObject().value(QStringLiteral("name")).toString();
    EXPECT_EQ(namen, L({"plan.pdf", "foto.jpg"}));

    // the sender's copy with its index line; it keeps the Bcc
    EXPECT_EQ(e.msgId, QStringLiteral("wh7260510_140533250@crm.domvira.local"));
    ASSERT_EQ(msgDateien(), QStringList{MailStore::MsgIdToFileName(e.msgId) + QStringLiteral(".msg")});
    const QByteArray ablage = MailStore::nachrichtLaden(e.datei);
    EXPECT_TRUE(ablage.contains("blind@example.org"));
    EXPECT_EQ(gesamt, QFileInfo(e.datei).size());
    EXPECT_GT(zuletzt, 3000);
    MailStore::Index i = gesendet();
    ASSERT_EQ(i.anzahl(), 1);
    const struct {
        const char* spalte;
        QString wert;
    } spalten[] = {
        {"DATUM", QStringLiteral("10.05.2026 14:05")},
        {"STATUS", QStringLiteral("1")},
        {"BETREFF", QStringLiteral("<kein Betreff>")},
        {"VON", QStringLiteral("ich@example.org")},
        {"GROESSE", QString::number(MailStore::groesseKB(QFileInfo(e.datei).size()))},
        {"ANHANG_ANZ", QStringLiteral("2")},
        {"AN", QStringLiteral("m@example.org, zwei@example.org")},
        {"PRIORITAET", QStringLiteral("1")},
        {"ID_MITARBEITER", QStringLiteral("7")},
        {"MSG_ID", e.msgId},
        {"KATEGORIE_ID", QStringLiteral("0")},
        {"VORGANG_ID", QStringLiteral("42")},
        {"DATUM_ERLEDIGT", QString()},
        {"BKNR", QString()},
    };
    for (const auto& s : spalten)
        EXPECT_EQ(i.wert(0, QString::fromLatin1(s.spalte)), s.wert) << s.spalte;
}

TEST_F(MailSenden, WithoutCaseTheIndexLineHasNoCase)
{
    const MailEntwurf::Ergebnis e = MailEntwurf::senden(auftrag());
    ASSERT_TRUE(e.gesendet) << e.fehler.join(u'\n').toStdString();
    EXPECT_EQ(gesendet().wert(0, QStringLiteral("VORGANG_ID")), QString());
    EXPECT_EQ(gesendet().wert(0, QStringLiteral("BETREFF")), QStringLiteral("Heizung"));
}

TEST_F(MailSenden, FailuresLeaveNothingInGesendet)
{
    // a missing attachment: nothing saved or sent
    MailEntwurf::Auftrag a = auftrag();
    const QString fehlt = dateien.filePath(QStringLiteral("fehlt.pdf"));
    a.anhaenge = {fehlt};
    MailEntwurf::Ergebnis e = MailEntwurf::senden(a);
    EXPECT_FALSE(e.gesendet);
    EXPECT_EQ(e.fehler, QStringList{QStringLiteral("Der Anhang \"") + fehlt + QStringLiteral("\" ist nicht vorhanden.")});
    // no account chosen: no sender address
    a = auftrag();
    a.absenderText.clear();
    e = MailEntwurf::senden(a);
    EXPECT_EQ(e.fehler, QStringList{QStringLiteral("Die E-Mail-Adresse des Absenders ist nicht angegeben!")});
    EXPECT_TRUE(server.nachrichten().isEmpty());
    EXPECT_TRUE(msgDateien().isEmpty());

    // "Abbruch" during the transfer: after the connection's error, no file, no line
    a = auftrag();
    a.anhaenge = {datei(QStringLiteral("gross.bin"), QByteArray(400000, 'g'))};
    MailEntwurf::Rueckmeldung r;
    r.fortschritt = [](qint64 geschrieben) { return geschrieben < 1000; };
    e = MailEntwurf::senden(a, r);
    EXPECT_FALSE(e.gesendet);
    EXPECT_TRUE(e.abgebrochen);
    ASSERT_GE(e.fehler.size(), 2);
    EXPECT_EQ(e.fehler.last(), QStringLiteral("Abbruch durch Anwender."));
    EXPECT_TRUE(msgDateien().isEmpty());
    EXPECT_EQ(gesendet().anzahl(), 0);

    // a refused recipient: the server's text, nothing filed
    starten({QStringLiteral("kopie@example.org")});
    e = MailEntwurf::senden(auftrag());
    EXPECT_FALSE(e.gesendet);
    ASSERT_EQ(e.fehler.size(), 1);
    EXPECT_TRUE(e.fehler.at(0).contains(QStringLiteral("550"))) << e.fehler.at(0).toStdString();
    EXPECT_TRUE(server.nachrichten().isEmpty());
    EXPECT_TRUE(msgDateien().isEmpty());
    EXPECT_EQ(gesendet().anzahl(), 0);
}

}
}
