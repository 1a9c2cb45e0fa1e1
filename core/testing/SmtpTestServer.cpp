#include "core/testing/SmtpTestServer.h"

#include "core/testing/TestZertifikat.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace domv::test {
namespace {

const char* const kServer = R"PY(
import asyncio, json, os, ssl, sys
from aiosmtpd.smtp import SMTP, AuthResult

verz, modus, cert, key, anmeldung = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5] == '1'
ablehnen = sys.argv[6:]
log = open(os.path.join(verz, 'server.log'), 'a', buffering=1)
zaehler = [0]

class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        log.write('RCPT %s\n' % address)
        if address in ablehnen:
            return '550 5.1.1 Postfach nicht vorhanden: ' + address
        envelope.rcpt_tos.append(address)
        return '250 OK'

    async def handle_DATA(self, server, session, envelope):
        zaehler[0] += 1
        name = os.path.join(verz, 'msg-%03d' % zaehler[0])
        with open(name + '.json', 'w') as f:
            json.dump({'from': envelope.mail_from, 'to': envelope.rcpt_tos,
                       'tls': getattr(session, 'ssl', None) is not None
                              or server.transport.get_extra_info('ssl_object') is not None,
                       'auth': getattr(server, 'domv_angemeldet', False)}, f)
        with open(name + '.eml', 'wb') as f:
            f.write(envelope.original_content)
        return '250 Message accepted'

def pruefen(server, session, envelope, mechanism, auth_data):
    log.write('AUTH %s\n' % mechanism)
    ok = auth_data.login == b'benutzer' and auth_data.password == b'geheim'
    if ok:
        server.domv_angemeldet = True
    # A bare True would leave the session unauthenticated for MAIL.
    return AuthResult(success=ok, handled=False)

ctx = None
if modus != 'plain':
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(cert, key)

class Protokoll(SMTP):
    # The log shows where the connection became encrypted among RCPT and AUTH.
    async def smtp_STARTTLS(self, arg):
        log.write('STARTTLS\n')
        return await super().smtp_STARTTLS(arg)

def fabrik():
    return Protokoll(Handler(), hostname='localhost', tls_context=ctx if modus == 'starttls' else None,
                authenticator=pruefen if anmeldung else None,
                # aiosmtpd 1.4 forgets a login made on a TLS connection;
                # "auth" in the envelope file tells whether the client logged in.
                auth_required=anmeldung and modus == 'plain',
                auth_require_tls=False, require_starttls=False)

loop = asyncio.new_event_loop()
server = loop.run_until_complete(loop.create_server(fabrik, '127.0.0.1', 0,
                                                   ssl=ctx if modus == 'implicit' else None))
print(server.sockets[0].getsockname()[1], flush=True)
loop.run_forever()
)PY";

const char* const kLeser = R"PY(
import email, hashlib, json, sys
from email import policy
with open(sys.argv[1], 'rb') as f:
    m = email.message_from_binary_file(f, policy=policy.default)
teil = m.get_body(('plain',))
print(json.dumps({'from': str(m['From']), 'to': str(m['To']), 'subject': str(m['Subject']),
                  'body': teil.get_content() if teil is not None else None,
                  'date': m['Date'] is not None, 'messageId': m['Message-ID'] is not None,
                  'anhaenge': [{'name': a.get_filename(),
                                'sha256': hashlib.sha256(a.get_payload(decode=True)).hexdigest()}
                               for a in m.iter_attachments()]}))
)PY";

// Debian's interpreter, which has the packaged aiosmtpd, before any other on the path.
QString python()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

bool schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
}

}

SmtpTestServer::SmtpTestServer()
{
    schreiben(m_dir.filePath(QStringLiteral("server.py")), kServer);
    schreiben(m_dir.filePath(QStringLiteral("leser.py")), kLeser);
}

SmtpTestServer::~SmtpTestServer()
{
    anhalten();
}

QString SmtpTestServer::zertifikat() const
{
    return m_dir.filePath(QStringLiteral("cert.pem"));
}

bool SmtpTestServer::starten(const Optionen& optionen)
{
    anhalten();
    if (!testZertifikatErzeugen(zertifikat(), m_fehler))
        return false;
    const char* modus = optionen.modus == Modus::StartTls   ? "starttls"
                        : optionen.modus == Modus::Implizit ? "implicit"
                                                            : "plain";
    QStringList args{m_dir.filePath(QStringLiteral("server.py")), m_dir.path(), QString::fromLatin1(modus), zertifikat(),
                     m_dir.filePath(QStringLiteral("key.pem")),
                     optionen.anmeldung ? QStringLiteral("1") : QStringLiteral("0")};
    args << optionen.ablehnen;
    m_prozess.setProcessChannelMode(QProcess::SeparateChannels);
    m_prozess.start(python(), args);
    while (m_prozess.state() != QProcess::NotRunning && !m_prozess.canReadLine())
        m_prozess.waitForReadyRead(1000);
    m_port = QString::fromLatin1(m_prozess.readLine()).trimmed().toInt();
    if (m_port <= 0) {
        m_fehler = QStringLiteral("python3-aiosmtpd startet nicht: ") +
                   QString::fromLocal8Bit(m_prozess.readAllStandardError());
        return false;
    }
    return true;
}

void SmtpTestServer::anhalten()
{
    if (m_prozess.state() != QProcess::NotRunning) {
        m_prozess.kill();
        m_prozess.waitForFinished(30000);
    }
}

QStringList SmtpTestServer::nachrichten() const
{
    QStringList liste;
    const QDir d(m_dir.path());
    for (const QString& n : d.entryList({QStringLiteral("msg-*.eml")}, QDir::Files, QDir::Name))
        liste << d.filePath(n);
    return liste;
}

QJsonObject SmtpTestServer::umschlag(const QString& eml) const
{
    QFile f(eml.left(eml.size() - 4) + QStringLiteral(".json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

QString SmtpTestServer::protokoll() const
{
    QFile f(m_dir.filePath(QStringLiteral("server.log")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QJsonObject SmtpTestServer::lesen(const QString& eml) const
{
    QProcess p;
    p.start(python(), {m_dir.filePath(QStringLiteral("leser.py")), eml});
    p.waitForFinished(60000);
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

}
