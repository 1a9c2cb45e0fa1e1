#include "core/SmtpVersand.h"
#include "core/TVars.h"
#include "core/testing/SmtpTestServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace domv;
using domv::test::SmtpTestServer;

namespace {

struct MailVars {
    TVars vars;
    MailVars(const SmtpTestServer& server, int tls, bool anmeldung)
    {
        Vars = &vars;
        vars.SmtpHost = QStringLiteral("127.0.0.1");
        vars.SmtpPort = server.port();
        vars.SmtpTLS = tls;
        vars.SmtpAnmeldung = anmeldung;
        vars.SmtpBenutzer = QStringLiteral("benutzer");
        vars.SmtpPasswort = QStringLiteral("geheim");
        vars.VerwMail = QStringLiteral("Hausverwaltung <verwaltung@example.org>");
        SmtpVersand::setZertifikatsdatei(server.zertifikat());
    }
    ~MailVars()
    {
        Vars = nullptr;
        SmtpVersand::setZertifikatsdatei({});
    }
};

QString sha256(const QByteArray& b)
{
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

QStringList empfaengerVon(const SmtpTestServer& server)
{
    QStringList liste;
    for (const QString& eml : server.nachrichten()) {
        const QJsonArray to = server.umschlag(eml).value(QStringLiteral("to")).toArray();
        QStringList eine;
        for (const auto& a : to)
            eine << a.toString();
        liste << eine.join(u',');
    }
    return liste;
}

}

TEST(MailVersand, ThreeRecipientsGetOneMessageEachAndARefusalDoesNotStopTheRest)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.starten({SmtpTestServer::Modus::Klartext, false, {QStringLiteral("zwei@example.org")}}))
        << server.fehler().toStdString();
    MailVars v(server, 0, false);
    QStringList status;
    v.vars.SmtpStatusListe = &status;
    const bool ok = v.vars.SendEMail(QStringLiteral("Abrechnung"), QStringLiteral("Anbei"),
                                     {QStringLiteral("eins@example.org"), QStringLiteral("zwei@example.org"),
                                      QStringLiteral("Frau Drei <drei@example.org>")},
                                     {}, 1, 1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(empfaengerVon(server), (QStringList{QStringLiteral("eins@example.org"), QStringLiteral("drei@example.org")}));
    ASSERT_EQ(v.vars.MailFehlerListe.size(), 1);
    EXPECT_TRUE(v.vars.MailFehlerListe[0].startsWith(QStringLiteral("zwei@example.org: ")));
    EXPECT_TRUE(v.vars.MailFehlerListe[0].contains(QStringLiteral("Postfach nicht vorhanden"))) << v.vars.MailFehlerListe[0].toStdString();
    // The progress window's list gets the same text through the status event.
    ASSERT_EQ(status.size(), 1);
    EXPECT_TRUE(status[0].startsWith(QStringLiteral("SMTP-Status: Error: zwei@example.org")));
    // All accepted: true.
    v.vars.MailFehlerListe.clear();
    EXPECT_TRUE(v.vars.SendEMail(QStringLiteral("A"), QStringLiteral("B"), {QStringLiteral("eins@example.org")}, {}, 1, 1));
    EXPECT_TRUE(v.vars.MailFehlerListe.isEmpty());
}

TEST(MailVersand, TlsModesDeliverWithLogin)
{
    struct Fall {
        int tls;
        SmtpTestServer::Modus modus;
    } faelle[] = {{1, SmtpTestServer::Modus::StartTls}, {3, SmtpTestServer::Modus::StartTls},
                  {2, SmtpTestServer::Modus::Implizit}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tls);
        SmtpTestServer server;
        ASSERT_TRUE(server.starten({f.modus, true, {}})) << server.fehler().toStdString();
        MailVars v(server, f.tls, true);
        EXPECT_TRUE(v.vars.SendEMail(QStringLiteral("Test"), QStringLiteral("Text"), {QStringLiteral("a@example.org")}, {}, 1, 1))
            << v.vars.MailFehlerListe.join(u'\n').toStdString();
        ASSERT_EQ(server.nachrichten().size(), 1);
        const QJsonObject u = server.umschlag(server.nachrichten()[0]);
        EXPECT_TRUE(u.value(QStringLiteral("tls")).toBool());
        EXPECT_TRUE(u.value(QStringLiteral("auth")).toBool());
        EXPECT_EQ(u.value(QStringLiteral("from")).toString(), QStringLiteral("verwaltung@example.org"));
    }
}

TEST(MailVersand, NoPasswordInClearWhenTheServerOffersNoStartTls)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.starten({SmtpTestServer::Modus::Klartext, true, {}})) << server.fehler().toStdString();
    for (int tls : {1, 3}) {
        SCOPED_TRACE(tls);
        MailVars v(server, tls, true);
        EXPECT_FALSE(v.vars.SendEMail(QStringLiteral("Test"), QStringLiteral("Text"), {QStringLiteral("a@example.org")}, {}, 1, 1));
        ASSERT_EQ(v.vars.MailFehlerListe.size(), 1);
        EXPECT_TRUE(v.vars.MailFehlerListe[0].contains(QStringLiteral("STARTTLS"))) << v.vars.MailFehlerListe[0].toStdString();
    }
    EXPECT_FALSE(server.protokoll().contains(QStringLiteral("AUTH")));
    EXPECT_TRUE(server.nachrichten().isEmpty());
}

TEST(MailVersand, PlainServerWithoutLoginAndStartTlsWhenOffered)
{
    for (auto modus : {SmtpTestServer::Modus::Klartext, SmtpTestServer::Modus::StartTls}) {
        SmtpTestServer server;
        ASSERT_TRUE(server.starten({modus, false, {}})) << server.fehler().toStdString();
        for (int tls : {0, 1}) {
            MailVars v(server, tls, false);
            EXPECT_TRUE(v.vars.SendEMail(QStringLiteral("Test"), QStringLiteral("Text"), {QStringLiteral("a@example.org")}, {}, 1, 1))
                << v.vars.MailFehlerListe.join(u'\n').toStdString();
        }
        ASSERT_EQ(server.nachrichten().size(), 2);
        // Mode 1 uses STARTTLS when the server offers it.
        EXPECT_EQ(server.umschlag(server.nachrichten()[1]).value(QStringLiteral("tls")).toBool(),
                  modus == SmtpTestServer::Modus::StartTls);
    }
}

TEST(MailVersand, UntrustedCertificateAndWrongPasswordFailWithoutShowingThePassword)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.starten({SmtpTestServer::Modus::StartTls, true, {}})) << server.fehler().toStdString();
    {
        MailVars v(server, 3, true);
        SmtpVersand::setZertifikatsdatei({}); // the system's roots do not know the test certificate
        EXPECT_FALSE(v.vars.SendEMail(QStringLiteral("T"), QStringLiteral("T"), {QStringLiteral("a@example.org")}, {}, 1, 1));
        ASSERT_EQ(v.vars.MailFehlerListe.size(), 1);
        EXPECT_TRUE(v.vars.MailFehlerListe[0].contains(QStringLiteral("Zertifikat"))) << v.vars.MailFehlerListe[0].toStdString();
    }
    {
        MailVars v(server, 3, true);
        v.vars.SmtpPasswort = QStringLiteral("FalschesKennwort99");
        QStringList status;
        v.vars.SmtpStatusListe = &status;
        EXPECT_FALSE(v.vars.SendEMail(QStringLiteral("T"), QStringLiteral("T"), {QStringLiteral("a@example.org")}, {}, 1, 1));
        ASSERT_EQ(v.vars.MailFehlerListe.size(), 1);
        EXPECT_TRUE(v.vars.MailFehlerListe[0].contains(QStringLiteral("Anmeldung"))) << v.vars.MailFehlerListe[0].toStdString();
        EXPECT_FALSE(v.vars.MailFehlerListe.join(u' ').contains(QStringLiteral("FalschesKennwort99")));
        EXPECT_FALSE(status.join(u' ').contains(QStringLiteral("FalschesKennwort99")));
        EXPECT_FALSE(v.vars.MailFehlerListe.join(u' ').contains(QByteArray("\0benutzer\0FalschesKennwort99", 28).toBase64()));
    }
    EXPECT_TRUE(server.nachrichten().isEmpty());
}

TEST(MailVersand, MessageReadsBackWithSubjectBodyAndAttachment)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.starten({SmtpTestServer::Modus::Klartext, false, {}})) << server.fehler().toStdString();
    MailVars v(server, 0, false);
    QTemporaryDir dir;
    QByteArray pdf("%PDF-1.4\n");
    for (int i = 0; i < 3000; ++i)
        pdf.append(char(i * 37 % 256));
    const QString anhang = dir.filePath(QStringLiteral("mahnung 1.pdf"));
    {
        QFile f(anhang);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pdf);
    }
    const QString text = QStringLiteral("Sehr geehrter Herr Müller,\n\nbitte zahlen Sie bis zum 31.01.\nMit freundlichen Grüßen\n");
    ASSERT_TRUE(v.vars.SendEMail(QStringLiteral("Mahnung für Müller"), text, {QStringLiteral("mueller@example.org")},
                                 {anhang}, 1, 1))
        << v.vars.MailFehlerListe.join(u'\n').toStdString();
    ASSERT_EQ(server.nachrichten().size(), 1);
    const QJsonObject m = server.lesen(server.nachrichten()[0]);
    EXPECT_EQ(m.value(QStringLiteral("from")).toString(), QStringLiteral("Hausverwaltung <verwaltung@example.org>"));
    EXPECT_EQ(m.value(QStringLiteral("to")).toString(), QStringLiteral("mueller@example.org"));
    EXPECT_EQ(m.value(QStringLiteral("subject")).toString(), QStringLiteral("Mahnung für Müller"));
    EXPECT_EQ(m.value(QStringLiteral("body")).toString(), text);
    EXPECT_TRUE(m.value(QStringLiteral("date")).toBool());
    EXPECT_TRUE(m.value(QStringLiteral("messageId")).toBool());
    const QJsonArray anhaenge = m.value(QStringLiteral("anhaenge")).toArray();
    ASSERT_EQ(anhaenge.size(), 1);
    EXPECT_EQ(anhaenge[0].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("mahnung 1.pdf"));
    EXPECT_EQ(anhaenge[0].toObject().value(QStringLiteral("sha256")).toString(), sha256(pdf));
}

TEST(MailVersand, RefusedInputFailsItsMessageOnly)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.starten({SmtpTestServer::Modus::Klartext, false, {}})) << server.fehler().toStdString();
    MailVars v(server, 0, false);
    QTemporaryDir dir;
    const QString fehlt = dir.filePath(QStringLiteral("brief.pdf"));
    EXPECT_FALSE(v.vars.SendEMail(QStringLiteral("Brief"), QStringLiteral("Text"), {QStringLiteral("a@example.org")}, {fehlt}, 1, 1));
    ASSERT_EQ(v.vars.MailFehlerListe.size(), 1);
    EXPECT_EQ(v.vars.MailFehlerListe[0],
              QStringLiteral("a@example.org: Anhang nicht gefunden: ") + QDir::toNativeSeparators(fehlt));
    // A line break in the subject or an address would add header lines.
    v.vars.MailFehlerListe.clear();
    EXPECT_FALSE(v.vars.SendEMail(QStringLiteral("Brief\r\nBcc: x@example.org"), QStringLiteral("Text"),
                                  {QStringLiteral("a@example.org"), QStringLiteral("b@example.org\nBcc: y@example.org")}, {}, 1, 1));
    EXPECT_EQ(v.vars.MailFehlerListe.size(), 2);
    EXPECT_TRUE(server.nachrichten().isEmpty());
}

TEST(MailVersand, WithoutAccountTheCallSaysSo)
{
    TVars vars;
    vars.MailOutlook = true;
    EXPECT_FALSE(vars.SendEMail(QStringLiteral("T"), QStringLiteral("T"), {QStringLiteral("a@example.org")}, {}, 1, 1));
    EXPECT_EQ(vars.MailFehlerListe,
              QStringList{QStringLiteral("Es ist kein E-Mail-Konto mit SMTP-Server eingerichtet. Bitte richten Sie in den "
                                         "Mitarbeiter-Stammdaten ein E-Mail-Konto ein.")});
}

TEST(MailVersand, ServerStoppedGivesAnError)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.starten({SmtpTestServer::Modus::Klartext, false, {}})) << server.fehler().toStdString();
    MailVars v(server, 0, false);
    server.anhalten();
    EXPECT_FALSE(v.vars.SendEMail(QStringLiteral("T"), QStringLiteral("T"), {QStringLiteral("a@example.org")}, {}, 1, 1));
    ASSERT_EQ(v.vars.MailFehlerListe.size(), 1);
    EXPECT_TRUE(v.vars.MailFehlerListe[0].contains(QStringLiteral("Keine Verbindung"))) << v.vars.MailFehlerListe[0].toStdString();
}

TEST(MailDateinamen, UniqueFileName)
{
    const char* faelle[][2] = {
        {"brief.txm", "brief(1).txm"},
        {"brief(1).txm", "brief(2).txm"},
        {"brief(9).txm", "brief(10).txm"},
        {"brief(99).txm", "brief(100).txm"},
        {"brief(100).txm", "brief(101).txm"},
        {"/home/v/Daten.alt/brief(1).txm", "/home/v/Daten.alt/brief(2).txm"},
        {"C:\\Daten.alt\\brief(1).txm", "C:\\Daten.alt\\brief(2).txm"},
        {"Mahnung", "Mahnung(1)"},
        {"brief(a).txm", "brief(1)(a).txm"},
        {"archiv.tar.gz", "archiv(1).tar.gz"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TVars::UniqueFileName(QString::fromUtf8(f[0])), QString::fromUtf8(f[1])) << f[0];
}

TEST(MailDateinamen, NachweisPfadPlatzhalter)
{
    const QString alt = NachweisPfad;
    NachweisPfad = QStringLiteral("/srv/Domvira/Nachweise/");
    EXPECT_EQ(TVars::NachweisPfadPlatzhalter(QStringLiteral("/SRV/domvira/NACHWEISE/brief.pdf")),
              QStringLiteral("[Nachweispfad]\\brief.pdf"));
    EXPECT_EQ(TVars::NachweisPfadPlatzhalter(QStringLiteral("/srv/Domvira/Nachweise/2024/brief.pdf")),
              QStringLiteral("/srv/Domvira/Nachweise/2024/brief.pdf"));
    EXPECT_EQ(TVars::NachweisPfadPlatzhalter(QStringLiteral("brief.pdf")), QStringLiteral("brief.pdf"));
    NachweisPfad = QStringLiteral("C:\\Nachweise");
    EXPECT_EQ(TVars::NachweisPfadPlatzhalter(QStringLiteral("c:\\nachweise\\brief.pdf")),
              QStringLiteral("[Nachweispfad]\\brief.pdf"));
    NachweisPfad.clear();
    EXPECT_EQ(TVars::NachweisPfadPlatzhalter(QStringLiteral("/brief.pdf")), QStringLiteral("/brief.pdf"));
    NachweisPfad = alt;
    EXPECT_FALSE(TVars::GetComputerName().isEmpty());
}

// An account the user left unencrypted logs in wherever the server offers AUTH,
// with its password alone (the address as user name); the From header names the
// firm as the compose dialog shows it, the envelope carries the address.
TEST(MailVersand, AnUnencryptedAccountLogsInAndTheSenderCarriesTheFirmsName)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.starten({SmtpTestServer::Modus::Klartext, true, {}})) << server.fehler().toStdString();
    MailVars v(server, 0, SmtpVersand::mitAnmeldung(QStringLiteral("geheim")));
    v.vars.VerwName = QStringLiteral("Hausverwaltung Berger");
    v.vars.VerwFirma = QStringLiteral("GmbH & Co. KG");
    EXPECT_TRUE(v.vars.SendEMail(QStringLiteral("Test"), QStringLiteral("Text"), {QStringLiteral("a@example.org")}, {}, 1, 1))
        << v.vars.MailFehlerListe.join(u'\n').toStdString();
    ASSERT_EQ(server.nachrichten().size(), 1);
    const QJsonObject u = server.umschlag(server.nachrichten()[0]);
    EXPECT_TRUE(u.value(QStringLiteral("auth")).toBool());
    EXPECT_FALSE(u.value(QStringLiteral("tls")).toBool());
    EXPECT_EQ(u.value(QStringLiteral("from")).toString(), QStringLiteral("verwaltung@example.org"));
    EXPECT_EQ(server.lesen(server.nachrichten()[0]).value(QStringLiteral("from")).toString(),
              QStringLiteral("\"Hausverwaltung Berger GmbH & Co. KG\" <verwaltung@example.org>"));
    // No password, no login; the user name is the address when none is given.
    EXPECT_FALSE(SmtpVersand::mitAnmeldung({}));
    EXPECT_EQ(SmtpVersand::anmeldename(QStringLiteral(" "), QStringLiteral("ich@example.org")), QStringLiteral("ich@example.org"));
    EXPECT_EQ(SmtpVersand::absenderText(QStringLiteral("Berger \"Büro\""), QStringLiteral("x <b@example.org>")),
              QStringLiteral("\"Berger \\\"Büro\\\"\" <b@example.org>"));
}
