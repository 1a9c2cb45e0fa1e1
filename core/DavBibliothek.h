#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <memory>
#include <utility>

namespace domv {

// One HTTP request of a calendar or address book (WebDAV: PROPFIND, REPORT, PUT,
// GET, DELETE).
struct HttpAnfrage {
    QByteArray methode;
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> kopf;
    QByteArray inhalt;
    QString benutzer;
    QString kennwort; // plain only for the request
    int timeoutMs = 30000;
};

struct HttpAntwort {
    int status = 0;     // 0: no answer (fehler says why)
    QByteArray inhalt;
    QByteArray etag;    // the ETag header, as sent
    QString fehler;
};

// HTTP for the calendar and address book with libcurl (certificate and host name
// always checked, no redirects, Basic or Digest log-in), loaded with the module
// libdomv_dav (core/plugin) on the first request, not at every start.
class DavBibliothek {
public:
    virtual ~DavBibliothek() = default;
    virtual HttpAntwort anfrage(const HttpAnfrage& a) = 0;
    // A PEM file of certificates trusted besides the system's (tests).
    virtual void setZertifikatsdatei(const QString& pemDatei) = 0;
};

// The module, loaded on the first call. When it cannot be loaded, every request
// fails with the reason ("Die Kalender-Bibliothek kann nicht geladen werden: …").
DavBibliothek& davBibliothek();

}

extern "C" domv::DavBibliothek* domvDavBibliothek();
