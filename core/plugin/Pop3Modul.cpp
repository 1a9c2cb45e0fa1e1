// POP3 sessions with libcurl, in the mail library.
#include "core/plugin/MailModul.h"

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

namespace mailmodul {

namespace {
class Pop3Curl : public Pop3Sitzung {
public:
    Pop3Curl(const Pop3Konto& konto, CURL* c) : m_konto(konto), curl(c) {}
    ~Pop3Curl() override
    {
        if (curl)
            curl_easy_cleanup(curl); // sends QUIT on the open connection
    }
    std::optional<QByteArray> ausfuehren(const QString& pfad, const QByteArray& befehl, bool ohneInhalt, QString& m_fehler,
                                         bool& m_neuVerbunden) override;
    void einrichten();

private:
    Pop3Konto m_konto;
    CURL* curl = nullptr;
    char fehler[CURL_ERROR_SIZE] = {};
    QString antwort;
    QByteArray basis; // scheme, host and port
    bool verbunden = false; // the first request has logged in
};

void Pop3Curl::einrichten()
{
    CURL* c = curl;
    const bool implizit = m_konto.tls == 2;
    QByteArray host = m_konto.host.trimmed().toUtf8();
    if (host.contains(':'))
        host = '[' + host + ']';
    basis = (implizit ? QByteArrayLiteral("pop3s://") : QByteArrayLiteral("pop3://")) + host + ':'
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
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, fehler);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, schreiben);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, protokoll);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &antwort);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
}

std::optional<QByteArray> Pop3Curl::ausfuehren(const QString& pfad, const QByteArray& befehl, bool ohneInhalt, QString& m_fehler,
                                               bool& m_neuVerbunden)
{
    CURL* c = curl;
    QByteArray daten;
    fehler[0] = 0;
    antwort.clear();
    const QByteArray url = basis + '/' + pfad.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &daten);
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, befehl.isEmpty() ? nullptr : befehl.constData());
    curl_easy_setopt(c, CURLOPT_NOBODY, ohneInhalt ? 1L : 0L);
    const CURLcode code = curl_easy_perform(c);
    long neueVerbindungen = 0;
    curl_easy_getinfo(c, CURLINFO_NUM_CONNECTS, &neueVerbindungen);
    // libcurl opens a new session on its own after a lost connection.
    if (verbunden && neueVerbindungen > 0)
        m_neuVerbunden = true;
    if (code != CURLE_OK) {
        m_fehler = fehlerText(code, fehler, antwort);
        return std::nullopt;
    }
    verbunden = true;
    return daten;
}
}

void pop3Zertifikatsdatei(const QString& pemDatei)
{
    zertifikatsdatei() = pemDatei;
}

std::unique_ptr<Pop3Sitzung> pop3Sitzung(const Pop3Konto& konto, QString& fehler)
{
    static std::once_flag einmal;
    std::call_once(einmal, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* c = curl_easy_init();
    if (!c) {
        fehler = QStringLiteral("Abruf fehlgeschlagen");
        return nullptr;
    }
    auto s = std::make_unique<Pop3Curl>(konto, c);
    s->einrichten();
    return s;
}

}

}
