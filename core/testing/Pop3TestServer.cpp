#include "core/testing/Pop3TestServer.h"

#include "core/testing/TestZertifikat.h"

#include <QDir>
#include <QFile>

namespace domv::test {
namespace {

const char* const kServer = R"PY(
import os, re, socketserver, ssl, sys
verz, modus, cert, key = sys.argv[1:5]
ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.load_cert_chain(cert, key)
log = open(os.path.join(verz, 'server.log'), 'a', buffering=1)

def konten():
    k = {}
    with open(os.path.join(verz, 'konten.txt'), encoding='utf-8') as f:
        for z in f:
            z = z.rstrip('\n')
            if ':' in z:
                u, p = z.split(':', 1)
                k[u] = p
    return k

def stopfen(daten):
    daten = daten.replace(b'\r\n', b'\n').replace(b'\n', b'\r\n')
    if not daten.endswith(b'\r\n'):
        daten += b'\r\n'
    return re.sub(rb'(?m)^\.', b'..', daten)

class H(socketserver.StreamRequestHandler):
    def setup(self):
        if modus == 'implicit':
            self.request = ctx.wrap_socket(self.request, server_side=True)
        super().setup()

    def send(self, s):
        self.wfile.write(s if isinstance(s, bytes) else s.encode())
        self.wfile.flush()

    def handle(self):
        self.send('+OK POP3 bereit\r\n')
        user = None
        box = None
        liste = []
        weg = set()
        tls = modus == 'implicit'
        def pfad(n):
            return os.path.join(box, liste[n - 1])
        def daten(n):
            with open(pfad(n), 'rb') as f:
                return stopfen(f.read())
        while True:
            zeile = self.rfile.readline()
            if not zeile:
                return
            z = zeile.decode('utf-8', 'replace').rstrip('\r\n')
            teile = z.split(' ')
            cmd = teile[0].upper()
            log.write(('PASS ***' if cmd == 'PASS' else z) + (' [TLS]' if tls else '') + '\n')
            try:
                n = int(teile[1]) if len(teile) > 1 and teile[1].isdigit() else 0
                if cmd == 'CAPA':
                    caps = ['USER', 'TOP', 'UIDL']
                    if modus == 'starttls' and not tls:
                        caps.append('STLS')
                    self.send('+OK\r\n' + ''.join(c + '\r\n' for c in caps) + '.\r\n')
                elif cmd == 'STLS' and modus == 'starttls' and not tls:
                    self.send('+OK Beginne TLS\r\n')
                    self.request = ctx.wrap_socket(self.request, server_side=True)
                    self.connection = self.request
                    self.rfile = self.request.makefile('rb')
                    self.wfile = self.request.makefile('wb')
                    tls = True
                elif cmd == 'USER':
                    user = z[5:]
                    self.send('+OK\r\n')
                elif cmd == 'PASS':
                    if user is not None and konten().get(user) == z[5:]:
                        box = os.path.join(verz, 'box', user)
                        os.makedirs(box, exist_ok=True)
                        liste = sorted(x for x in os.listdir(box) if x.endswith('.eml'))
                        self.send('+OK angemeldet\r\n')
                    else:
                        self.send('-ERR [AUTH] Anmeldung fehlgeschlagen\r\n')
                elif cmd == 'QUIT':
                    for i in sorted(weg):
                        os.remove(pfad(i))
                    self.send('+OK Tschuess\r\n')
                    return
                elif box is None:
                    self.send('-ERR nicht angemeldet\r\n')
                elif n and (n > len(liste) or n in weg):
                    self.send('-ERR keine solche Nachricht\r\n')
                elif cmd == 'STAT':
                    da = [i for i in range(1, len(liste) + 1) if i not in weg]
                    self.send('+OK %d %d\r\n' % (len(da), sum(len(daten(i)) - daten(i).count(b'\r\n..') for i in da)))
                elif cmd == 'LIST' and n:
                    self.send('+OK %d %d\r\n' % (n, os.path.getsize(pfad(n))))
                elif cmd == 'LIST':
                    self.send('+OK\r\n' + ''.join('%d %d\r\n' % (i, os.path.getsize(pfad(i)))
                                                  for i in range(1, len(liste) + 1) if i not in weg) + '.\r\n')
                elif cmd == 'UIDL':
                    self.send('+OK\r\n' + ''.join('%d %s\r\n' % (i, liste[i - 1])
                                                  for i in range(1, len(liste) + 1) if i not in weg) + '.\r\n')
                elif cmd == 'TOP' and n:
                    kopf = daten(n).split(b'\r\n\r\n', 1)[0] + b'\r\n\r\n'
                    self.send(b'+OK\r\n' + kopf + b'.\r\n')
                elif cmd == 'RETR' and n:
                    if os.path.exists(pfad(n) + '.abbruch'):
                        with open(pfad(n) + '.abbruch') as f:
                            anderer = f.read().strip()
                        # Another client took a message meanwhile.
                        if anderer and os.path.exists(os.path.join(box, anderer + '.eml')):
                            os.remove(os.path.join(box, anderer + '.eml'))
                        return
                    if os.path.exists(pfad(n) + '.fehler'):
                        self.send('-ERR [SYS/TEMP] Nachricht kann nicht gelesen werden\r\n')
                    else:
                        self.send(b'+OK\r\n' + daten(n) + b'.\r\n')
                elif cmd == 'DELE' and n:
                    weg.add(n)
                    self.send('+OK geloescht\r\n')
                elif cmd == 'NOOP':
                    self.send('+OK\r\n')
                else:
                    self.send('-ERR unbekannt\r\n')
            except (ValueError, OSError) as e:
                self.send('-ERR %s\r\n' % e)

class S(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

server = S(('127.0.0.1', 0), H)
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

bool schreiben(const QString& pfad, const QByteArray& inhalt, QIODevice::OpenMode modus = QIODevice::WriteOnly)
{
    QFile f(pfad);
    return f.open(modus) && f.write(inhalt) == inhalt.size();
}

}

Pop3TestServer::Pop3TestServer()
{
    schreiben(m_dir.filePath(QStringLiteral("server.py")), kServer);
    schreiben(m_dir.filePath(QStringLiteral("konten.txt")), {});
}

Pop3TestServer::~Pop3TestServer()
{
    anhalten();
}

QString Pop3TestServer::zertifikat() const
{
    return m_dir.filePath(QStringLiteral("cert.pem"));
}

bool Pop3TestServer::starten(Modus modus)
{
    anhalten();
    if (!testZertifikatErzeugen(zertifikat(), m_fehler))
        return false;
    const char* art = modus == Modus::StartTls ? "starttls" : modus == Modus::Implizit ? "implicit" : "plain";
    m_prozess.setProcessChannelMode(QProcess::SeparateChannels);
    m_prozess.start(QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3"),
                    {m_dir.filePath(QStringLiteral("server.py")), m_dir.path(), QString::fromLatin1(art), zertifikat(),
                     m_dir.filePath(QStringLiteral("key.pem"))});
    while (m_prozess.state() != QProcess::NotRunning && !m_prozess.canReadLine())
        m_prozess.waitForReadyRead(1000);
    m_port = QString::fromLatin1(m_prozess.readLine()).trimmed().toInt();
    if (m_port <= 0) {
        m_fehler = QStringLiteral("POP3-Testserver startet nicht: ") + QString::fromLocal8Bit(m_prozess.readAllStandardError());
        return false;
    }
    return true;
}

void Pop3TestServer::anhalten()
{
    if (m_prozess.state() != QProcess::NotRunning) {
        m_prozess.kill();
        m_prozess.waitForFinished(30000);
    }
}

void Pop3TestServer::konto(const QString& benutzer, const QString& kennwort)
{
    schreiben(m_dir.filePath(QStringLiteral("konten.txt")), (benutzer + u':' + kennwort + u'\n').toUtf8(),
              QIODevice::WriteOnly | QIODevice::Append);
    QDir().mkpath(m_dir.filePath(QStringLiteral("box/") + benutzer));
}

void Pop3TestServer::ablegen(const QString& benutzer, const QString& name, const QByteArray& nachricht)
{
    QDir().mkpath(m_dir.filePath(QStringLiteral("box/") + benutzer));
    QByteArray crlf = nachricht;
    crlf.replace("\r\n", "\n").replace("\n", "\r\n");
    schreiben(m_dir.filePath(QStringLiteral("box/%1/%2.eml").arg(benutzer, name)), crlf);
}

void Pop3TestServer::lieferfehler(const QString& benutzer, const QString& name, bool an)
{
    const QString f = m_dir.filePath(QStringLiteral("box/%1/%2.eml.fehler").arg(benutzer, name));
    if (an)
        schreiben(f, {});
    else
        QFile::remove(f);
}

void Pop3TestServer::verbindungsabbruch(const QString& benutzer, const QString& name, bool an, const QString& entfernen)
{
    const QString f = m_dir.filePath(QStringLiteral("box/%1/%2.eml.abbruch").arg(benutzer, name));
    if (an)
        schreiben(f, entfernen.toUtf8());
    else
        QFile::remove(f);
}

QStringList Pop3TestServer::postfach(const QString& benutzer) const
{
    QStringList namen;
    for (const QString& n : QDir(m_dir.filePath(QStringLiteral("box/") + benutzer)).entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name))
        namen << n.chopped(4);
    return namen;
}

QString Pop3TestServer::protokoll() const
{
    QFile f(m_dir.filePath(QStringLiteral("server.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}
