#include "crm/DavKlient.h"

#include "core/DavBibliothek.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace domv {

namespace {

bool dieserPc(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    static const QRegularExpression schleife(QStringLiteral("^127\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}$"));
    return host == u"::1" || schleife.match(host).hasMatch();
}

QString statusText(int status, const QUrl& url)
{
    switch (status) {
    case 401:
        return QStringLiteral("Der Server hat die Anmeldung abgelehnt: Benutzername oder Kennwort sind falsch.");
    case 403:
        return QStringLiteral("Der Server verweigert den Zugriff auf %1.").arg(url.toDisplayString(QUrl::RemoveUserInfo));
    case 404:
        return QStringLiteral("Die Adresse %1 gibt es auf dem Server nicht.").arg(url.toDisplayString(QUrl::RemoveUserInfo));
    case 412:
        return QStringLiteral("Der Eintrag %1 wurde inzwischen auf dem Server geändert. Bitte erneut synchronisieren.")
            .arg(url.toDisplayString(QUrl::RemoveUserInfo));
    case 301:
    case 302:
    case 307:
    case 308:
        return QStringLiteral("Der Server leitet %1 an eine andere Adresse weiter. Bitte die Adresse in den Einstellungen "
                              "prüfen.")
            .arg(url.toDisplayString(QUrl::RemoveUserInfo));
    default:
        return QStringLiteral("Der Server antwortet auf %1 mit dem Fehler %2.")
            .arg(url.toDisplayString(QUrl::RemoveUserInfo))
            .arg(status);
    }
}

QByteArray ausMitte(const QByteArray& a)
{
    return a.endsWith('/') ? a : a + '/';
}

}

DavKlient::DavKlient(const QUrl& sammlung, const QString& benutzer, const QString& kennwort)
    : m_sammlung(sammlung)
    , m_benutzer(benutzer)
    , m_kennwort(kennwort)
{
    adressePruefen(sammlung, !kennwort.isEmpty());
    // Entries are named below the collection: its path ends with "/".
    if (!m_sammlung.path().endsWith(u'/'))
        m_sammlung.setPath(m_sammlung.path() + u'/');
}

void DavKlient::adressePruefen(const QUrl& sammlung, bool mitKennwort)
{
    const QString schema = sammlung.scheme().toLower();
    if (!sammlung.isValid() || sammlung.host().isEmpty() || (schema != u"https" && schema != u"http"))
        throw DavFehler(QStringLiteral("\"%1\" ist keine Adresse eines Kalenders oder Adressbuchs (https://…).")
                            .arg(sammlung.toDisplayString(QUrl::RemoveUserInfo)));
    if (schema == u"http" && mitKennwort && !dieserPc(sammlung.host()))
        throw DavFehler(QStringLiteral("Das Kennwort wird nur verschlüsselt gesendet: bitte eine Adresse mit https:// "
                                       "angeben."));
}

QByteArray DavKlient::anfrage(const QByteArray& methode, const QUrl& url, const QByteArray& inhalt,
                              QList<std::pair<QByteArray, QByteArray>> kopf, const QList<int>& gut, QByteArray* etag)
{
    HttpAnfrage a;
    a.methode = methode;
    a.url = url;
    a.inhalt = inhalt;
    a.kopf = std::move(kopf);
    a.benutzer = m_benutzer;
    a.kennwort = m_kennwort;
    const HttpAntwort r = davBibliothek().anfrage(a);
    if (r.status == 0)
        throw DavFehler(QStringLiteral("Der Server %1 ist nicht erreichbar: %2").arg(url.host(), r.fehler));
    if (!gut.contains(r.status))
        throw DavFehler(statusText(r.status, url));
    if (etag)
        *etag = r.etag;
    return r.inhalt;
}

QList<DavKlient::Eintrag> DavKlient::mehrfachStatusLesen(const QByteArray& xml, const QUrl& basis)
{
    QList<Eintrag> r;
    QXmlStreamReader x(xml);
    Eintrag e;
    bool inAntwort = false, inPropstat = false, propOk = false;
    QByteArray etag, daten;
    while (!x.atEnd()) {
        x.readNext();
        const auto name = x.name();
        if (x.isStartElement()) {
            if (name == u"response") {
                inAntwort = true;
                e = Eintrag();
            } else if (inAntwort && name == u"href" && !inPropstat) {
                e.adresse = basis.resolved(QUrl::fromEncoded(x.readElementText().trimmed().toUtf8()));
            } else if (inAntwort && name == u"propstat") {
                inPropstat = true;
                propOk = false;
                etag.clear();
                daten.clear();
            } else if (inPropstat && name == u"getetag") {
                etag = x.readElementText().trimmed().toUtf8();
            } else if (inPropstat && (name == u"calendar-data" || name == u"address-data")) {
                daten = x.readElementText().toUtf8();
            } else if (inPropstat && name == u"status") {
                propOk = x.readElementText().contains(QLatin1String(" 200"));
            }
        } else if (x.isEndElement()) {
            if (name == u"propstat") {
                if (propOk) {
                    if (!etag.isEmpty())
                        e.etag = etag;
                    if (!daten.isEmpty())
                        e.daten = daten;
                }
                inPropstat = false;
            } else if (name == u"response") {
                if (!e.daten.isEmpty())
                    r << e;
                inAntwort = false;
            }
        }
    }
    if (x.hasError())
        throw DavFehler(QStringLiteral("Die Antwort des Servers ist nicht lesbar: %1").arg(x.errorString()));
    return r;
}

QList<DavKlient::Eintrag> DavKlient::kalenderEintraege(const QByteArray& komponente)
{
    const QByteArray abfrage = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                               "<C:calendar-query xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">"
                               "<D:prop><D:getetag/><C:calendar-data/></D:prop>"
                               "<C:filter><C:comp-filter name=\"VCALENDAR\"><C:comp-filter name=\""
                               + komponente + "\"/></C:comp-filter></C:filter></C:calendar-query>";
    return mehrfachStatusLesen(anfrage("REPORT", m_sammlung, abfrage,
                                       {{"Depth", "1"}, {"Content-Type", "application/xml; charset=utf-8"}}, {207}),
                               m_sammlung);
}

QList<DavKlient::Eintrag> DavKlient::karten()
{
    const QByteArray abfrage = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                               "<C:addressbook-query xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:carddav\">"
                               "<D:prop><D:getetag/><C:address-data/></D:prop>"
                               "<C:filter/></C:addressbook-query>";
    return mehrfachStatusLesen(anfrage("REPORT", m_sammlung, abfrage,
                                       {{"Depth", "1"}, {"Content-Type", "application/xml; charset=utf-8"}}, {207}),
                               m_sammlung);
}

QByteArray DavKlient::anlegen(const QString& name, const QByteArray& daten, const QByteArray& typ)
{
    QUrl url = m_sammlung;
    url.setPath(QString::fromUtf8(ausMitte(m_sammlung.path().toUtf8())) + name);
    QByteArray etag;
    anfrage("PUT", url, daten, {{"Content-Type", typ + "; charset=utf-8"}, {"If-None-Match", "*"}}, {200, 201, 204}, &etag);
    return etag;
}

QByteArray DavKlient::ersetzen(const Eintrag& eintrag, const QByteArray& daten, const QByteArray& typ)
{
    QList<std::pair<QByteArray, QByteArray>> kopf{{"Content-Type", typ + "; charset=utf-8"}};
    if (!eintrag.etag.isEmpty())
        kopf.append({"If-Match", eintrag.etag});
    QByteArray etag;
    anfrage("PUT", eintrag.adresse, daten, kopf, {200, 201, 204}, &etag);
    return etag;
}

}
