#pragma once
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

namespace domv::test {

// A real CalDAV/CardDAV server for tests (Debian's radicale) on 127.0.0.1 at a
// free port, over TLS with a certificate for 127.0.0.1 (zertifikat() names it for
// the client to trust). One user "benutzer" with the password "geheim" and his
// calendar "termine" and address book "kontakte". Stopped when destroyed.
class RadicaleTestServer {
public:
    RadicaleTestServer();
    ~RadicaleTestServer();
    RadicaleTestServer(const RadicaleTestServer&) = delete;
    RadicaleTestServer& operator=(const RadicaleTestServer&) = delete;

    bool starten();
    void anhalten();
    QUrl kalender() const;
    QUrl adressbuch() const;
    QString zertifikat() const;
    QString fehler() const { return m_fehler; }
    int port() const { return m_port; }

private:
    QTemporaryDir m_dir;
    QProcess m_prozess;
    int m_port = 0;
    QString m_fehler;
};

}
