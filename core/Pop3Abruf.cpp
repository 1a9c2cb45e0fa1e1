#include "core/Pop3Abruf.h"

#include <curl/curl.h>
#include <mutex>

namespace domv {
namespace {

QString& zertifikatsdatei()
{
    static QString datei;
    return datei;
}

size_t schreiben(char* daten, size_t groesse, size_t anzahl, void* user)
{
    static_cast<QByteArray*>(user)->append(daten, qsizetype(groesse * anzahl));
    return groesse * anzahl;
}

// Only the server's replies are kept: what the client writes carries the login.
int protokoll(CURL*, curl_infotype art, char* daten, size_t laenge, void* user)
{
    if (art == CURLINFO_HEADER_IN) {
        const QString zeile = QString::fromUtf8(daten, qsizetype(laenge)).trimmed();
        if (zeile.startsWith(QLatin1String("-ERR")))
            *static_cast<QString*>(user) = zeile;
    }
    return 0;
}

QString fehlerText(CURLcode code, const char* puffer, const QString& antwort)
{
    QString text;
    switch (code) {
    case CURLE_USE_SSL_FAILED:
        text = QStringLiteral("Der POP3-Server bietet keine verschlüsselte Verbindung (STLS) an.");
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        text = QStringLiteral("Der POP3-Server wurde nicht gefunden.");
        break;
    case CURLE_COULDNT_CONNECT:
        text = QStringLiteral("Keine Verbindung zum POP3-Server.");
        break;
    case CURLE_LOGIN_DENIED:
        text = QStringLiteral("Die Anmeldung am POP3-Server ist fehlgeschlagen.");
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
        text = QStringLiteral("Das Zertifikat des POP3-Servers ist nicht vertrauenswürdig.");
        break;
    case CURLE_OPERATION_TIMEDOUT:
        text = QStringLiteral("Der POP3-Server antwortet nicht.");
        break;
    default:
        text = QStringLiteral("Abruf fehlgeschlagen");
        break;
    }
    const QString detail = QString::fromUtf8(puffer).trimmed();
    if (!detail.isEmpty())
        text += QStringLiteral(" (") + detail + u')';
    if (!antwort.isEmpty() && code != CURLE_LOGIN_DENIED)
        text += QStringLiteral(" Server: ") + antwort;
    return text;
}

}

struct Pop3Abruf::Impl {
    CURL* curl = nullptr;
    char fehler[CURL_ERROR_SIZE] = {};
    QString antwort;
    QByteArray basis; // scheme, host and port
    bool verbunden = false; // the first request has logged in
    ~Impl()
    {
        if (curl)
            curl_easy_cleanup(curl); // sends QUIT on the open connection
    }
};

Pop3Abruf::Pop3Abruf(Pop3Konto konto) : m_konto(std::move(konto))
{
    static std::once_flag einmal;
    std::call_once(einmal, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

Pop3Abruf::~Pop3Abruf() = default;

void Pop3Abruf::setZertifikatsdatei(const QString& pemDatei)
{
    zertifikatsdatei() = pemDatei;
}

void Pop3Abruf::trennen()
{
    m_impl.reset();
}

std::optional<QByteArray> Pop3Abruf::ausfuehren(const QString& pfad, const QByteArray& befehl, bool ohneInhalt)
{
    if (!m_impl) {
        m_impl = std::make_unique<Impl>();
        m_impl->curl = curl_easy_init();
        if (!m_impl->curl) {
            m_fehler = QStringLiteral("Abruf fehlgeschlagen");
            m_impl.reset();
            return std::nullopt;
        }
        CURL* c = m_impl->curl;
        const bool implizit = m_konto.tls == 2;
        QByteArray host = m_konto.host.trimmed().toUtf8();
        if (host.contains(':'))
            host = '[' + host + ']';
        m_impl->basis = (implizit ? QByteArrayLiteral("pop3s://") : QByteArrayLiteral("pop3://")) + host + ':'
                        + QByteArray::number(m_konto.port > 0 ? m_konto.port : (implizit ? 995 : 110));
        curl_easy_setopt(c, CURLOPT_USERNAME, m_konto.benutzer.trimmed().toUtf8().constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, m_konto.kennwort.trimmed().toUtf8().constData());
        switch (m_konto.tls) {
        case 1:
            curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
            break;
        case 3:
            curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
            break;
        default:
            curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_NONE));
            break;
        }
        // Never switched off: the chain and the host name are checked.
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!zertifikatsdatei().isEmpty())
            curl_easy_setopt(c, CURLOPT_CAINFO, zertifikatsdatei().toLocal8Bit().constData());
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 120L);
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, m_impl->fehler);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, schreiben);
        curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, protokoll);
        curl_easy_setopt(c, CURLOPT_DEBUGDATA, &m_impl->antwort);
        curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    }
    CURL* c = m_impl->curl;
    QByteArray daten;
    m_impl->fehler[0] = 0;
    m_impl->antwort.clear();
    const QByteArray url = m_impl->basis + '/' + pfad.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &daten);
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, befehl.isEmpty() ? nullptr : befehl.constData());
    curl_easy_setopt(c, CURLOPT_NOBODY, ohneInhalt ? 1L : 0L);
    const CURLcode code = curl_easy_perform(c);
    long neueVerbindungen = 0;
    curl_easy_getinfo(c, CURLINFO_NUM_CONNECTS, &neueVerbindungen);
    // libcurl opens a new session on its own after a lost connection.
    if (m_impl->verbunden && neueVerbindungen > 0)
        m_neuVerbunden = true;
    if (code != CURLE_OK) {
        m_fehler = fehlerText(code, m_impl->fehler, m_impl->antwort);
        return std::nullopt;
    }
    m_impl->verbunden = true;
    return daten;
}

std::optional<QList<qint64>> Pop3Abruf::liste()
{
    const std::optional<QByteArray> antwort = ausfuehren({}, {}, false);
    if (!antwort)
        return std::nullopt;
    QList<qint64> groessen;
    for (const QByteArray& zeile : antwort->split('\n')) {
        const QList<QByteArray> teile = zeile.trimmed().split(' ');
        if (teile.size() < 2)
            continue;
        bool ok1 = false, ok2 = false;
        const int nr = teile[0].toInt(&ok1);
        const qint64 groesse = teile[1].toLongLong(&ok2);
        if (!ok1 || !ok2 || nr < 1)
            continue;
        if (groessen.size() < nr)
            groessen.resize(nr);
        groessen[nr - 1] = groesse;
    }
    return groessen;
}

std::optional<QByteArray> Pop3Abruf::kopf(int n)
{
    return ausfuehren({}, "TOP " + QByteArray::number(n) + " 0", false);
}

std::optional<QByteArray> Pop3Abruf::nachricht(int n)
{
    return ausfuehren(QString::number(n), {}, false);
}

bool Pop3Abruf::loeschen(int n)
{
    return ausfuehren(QString::number(n), "DELE", true).has_value();
}

}
