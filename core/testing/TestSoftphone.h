#pragma once
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace domv::test {

// A real SIP softphone for tests (Debian's baresip with its TCP control module) on
// 127.0.0.1: one account "sip:<nummer>@127.0.0.1" that takes calls on sipPort()
// and sends the calls it dials to the port given to starten (the other phone
// of the test, standing in for the exchange); no sound device (silence from a
// file, nothing played). Free ports are taken when it is made. Stopped when
// destroyed.
class TestSoftphone {
public:
    explicit TestSoftphone(QString nummer);
    ~TestSoftphone();
    TestSoftphone(const TestSoftphone&) = delete;
    TestSoftphone& operator=(const TestSoftphone&) = delete;

    // False with the reason in fehler() when it does not come up.
    bool starten(int weiterleitungsPort);
    void anhalten();

    int sipPort() const { return m_sipPort; }
    int steuerport() const { return m_steuerport; }
    // The address another phone dials to reach this one.
    QString adresse() const;
    QString konto() const;
    QString fehler() const { return m_fehler; }
    QString protokoll() const;

private:
    QString m_nummer;
    QTemporaryDir m_dir;
    QProcess m_prozess;
    int m_sipPort = 0;
    int m_steuerport = 0;
    QString m_fehler;
};

// A TCP port of 127.0.0.1 that is free now, together with the next `folgende` ports
// (TCP and UDP).
int freierPort(int folgende = 0);

}
