// The entry point of the calendar library (libdomv_dav): HTTP with libcurl.
#include "core/DavBibliothek.h"

#include <curl/curl.h>

#include <mutex>

namespace domv::davmodul {
namespace {

size_t empfangen(char* daten, size_t groesse, size_t anzahl, void* ziel)
{
    static_cast<QByteArray*>(ziel)->append(daten, qsizetype(groesse * anzahl));
    return groesse * anzahl;
}

size_t kopfzeile(char* daten, size_t groesse, size_t anzahl, void* ziel)
{
    const QByteArray zeile = QByteArray(daten, qsizetype(groesse * anzahl)).trimmed();
    if (zeile.toLower().startsWith("etag:"))
        *static_cast<QByteArray*>(ziel) = zeile.mid(5).trimmed();
    return groesse * anzahl;
}

class Modul : public DavBibliothek {
public:
    HttpAntwort anfrage(const HttpAnfrage& a) override
    {
        static std::once_flag einmal;
        std::call_once(einmal, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        HttpAntwort r;
        CURL* c = curl_easy_init();
        if (!c) {
            r.fehler = QStringLiteral("libcurl startet nicht");
            return r;
        }
        char fehlerText[CURL_ERROR_SIZE] = {};
        const QByteArray url = a.url.toEncoded();
        const QByteArray benutzer = a.benutzer.toUtf8();
        QByteArray kennwort = a.kennwort.toUtf8();
        const QByteArray ca = m_zertifikate.toLocal8Bit();
        curl_slist* kopf = nullptr;
        for (const auto& [name, wert] : a.kopf)
            kopf = curl_slist_append(kopf, (name + ": " + wert).constData());
        // No "Expect: 100-continue" round trip for the small bodies of calendar entries.
        kopf = curl_slist_append(kopf, "Expect:");
        curl_easy_setopt(c, CURLOPT_URL, url.constData());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, a.methode.constData());
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, kopf);
        if (!a.inhalt.isEmpty() || a.methode == "PUT") {
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, a.inhalt.constData());
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(a.inhalt.size()));
        } else if (a.methode == "GET") {
            curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
        }
        if (!a.benutzer.isEmpty()) {
            curl_easy_setopt(c, CURLOPT_USERNAME, benutzer.constData());
            curl_easy_setopt(c, CURLOPT_PASSWORD, kennwort.constData());
            curl_easy_setopt(c, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC | CURLAUTH_DIGEST));
        }
        // A redirect could carry the log-in elsewhere: none is followed.
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!ca.isEmpty())
            curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(std::min(a.timeoutMs, 10000)));
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(a.timeoutMs));
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, fehlerText);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &empfangen);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.inhalt);
        curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &kopfzeile);
        curl_easy_setopt(c, CURLOPT_HEADERDATA, &r.etag);
        const CURLcode e = curl_easy_perform(c);
        if (e == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
            r.status = int(status);
        } else {
            r.fehler = QString::fromUtf8(fehlerText[0] ? fehlerText : curl_easy_strerror(e));
        }
        kennwort.fill('\0');
        curl_slist_free_all(kopf);
        curl_easy_cleanup(c);
        return r;
    }
    void setZertifikatsdatei(const QString& pemDatei) override { m_zertifikate = pemDatei; }

private:
    QString m_zertifikate;
};

}
}

extern "C" Q_DECL_EXPORT domv::DavBibliothek* domvDavBibliothek()
{
    static domv::davmodul::Modul modul;
    return &modul;
}
