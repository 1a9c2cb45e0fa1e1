#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <stdexcept>

namespace domv {

// A failure of the calendar or address book server, as the user reads it.
class DavFehler : public std::runtime_error {
public:
    explicit DavFehler(const QString& text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    {
    }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// A collection of a CalDAV or CardDAV server (a calendar or an address book of the
// staff member) over the calendar library's HTTP. Every failure throws DavFehler
// with a German text; nothing is deleted on the server.
class DavKlient {
public:
    struct Eintrag {
        QUrl adresse;
        QByteArray etag;
        QByteArray daten; // the iCalendar or vCard text
    };

    // sammlung: the collection's address; a password is sent only over https or to
    // this PC itself.
    DavKlient(const QUrl& sammlung, const QString& benutzer, const QString& kennwort);

    // The calendar's entries of one kind ("VEVENT", "VTODO"): calendar-query.
    QList<Eintrag> kalenderEintraege(const QByteArray& komponente);
    // Every card of the address book: addressbook-query.
    QList<Eintrag> karten();
    // A new entry under <sammlung>/<name> (never over another one); its ETag.
    QByteArray anlegen(const QString& name, const QByteArray& daten, const QByteArray& typ);
    // Replaces an entry as long as it is the version read (its ETag); the new ETag.
    QByteArray ersetzen(const Eintrag& eintrag, const QByteArray& daten, const QByteArray& typ);

    // The parts of a multistatus answer (href, getetag, calendar-data/address-data)
    // whose properties came with status 200.
    static QList<Eintrag> mehrfachStatusLesen(const QByteArray& xml, const QUrl& basis);
    // Refuses a collection address the program cannot use (scheme, host, plain
    // http with a password to another host).
    static void adressePruefen(const QUrl& sammlung, bool mitKennwort);

private:
    QByteArray anfrage(const QByteArray& methode, const QUrl& url, const QByteArray& inhalt,
                       QList<std::pair<QByteArray, QByteArray>> kopf, const QList<int>& gut, QByteArray* etag = nullptr);

    QUrl m_sammlung;
    QString m_benutzer;
    QString m_kennwort;
};

}
