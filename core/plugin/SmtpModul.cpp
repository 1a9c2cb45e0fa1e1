// Building and sending mail with GMime and libcurl, in the mail library.
#include "core/plugin/MailModul.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QMimeDatabase>

#include <algorithm>
#include <cstring>
#include <curl/curl.h>
#include <mutex>

// GLib's headers name struct members "signals", which Qt defines as a macro.
#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

namespace domv {
namespace {

QString& zertifikatsdatei()
{
    static QString datei;
    return datei;
}

void bibliothekenStarten()
{
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        g_mime_init();
    });
}

bool hatZeilenumbruch(const QString& s)
{
    return s.contains(u'\n') || s.contains(u'\r');
}

// Owns a GObject reference for the length of a block.
template<class T>
struct GRef {
    T* p;
    explicit GRef(T* o) : p(o) {}
    ~GRef()
    {
        if (p)
            g_object_unref(p);
    }
    GRef(const GRef&) = delete;
    GRef& operator=(const GRef&) = delete;
};

struct Uebertragung {
    QByteArray daten;
    qsizetype pos = 0;
    QString letzteAntwort; // the server's first refusal
    std::function<bool(qint64)> fortschritt;
};

size_t lesen(char* puffer, size_t groesse, size_t anzahl, void* user)
{
    auto* u = static_cast<Uebertragung*>(user);
    const size_t n = std::min<size_t>(groesse * anzahl, size_t(u->daten.size() - u->pos));
    memcpy(puffer, u->daten.constData() + u->pos, n);
    u->pos += qsizetype(n);
    return n;
}

// Only the server's replies are kept: what the client writes carries the login.
int protokoll(CURL*, curl_infotype art, char* daten, size_t laenge, void* user)
{
    if (art == CURLINFO_HEADER_IN) {
        const QString zeile = QString::fromUtf8(daten, qsizetype(laenge)).trimmed();
        auto* u = static_cast<Uebertragung*>(user);
        // The first refusal (4xx, 5xx) is the reason; a later "221 Bye" is not.
        if (!zeile.isEmpty() && u->letzteAntwort.isEmpty() && (zeile.startsWith(u'4') || zeile.startsWith(u'5')))
            u->letzteAntwort = zeile;
    }
    return 0;
}

QString fehlerText(CURLcode code, const char* puffer, const QString& antwort, bool anmeldung)
{
    QString text;
    switch (code) {
    case CURLE_USE_SSL_FAILED:
        text = anmeldung ? QStringLiteral("Der Server bietet keine verschlüsselte Verbindung (STARTTLS) an; das Kennwort "
                                          "wird nicht unverschlüsselt gesendet.")
                         : QStringLiteral("Der Server bietet keine verschlüsselte Verbindung (STARTTLS) an.");
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        text = QStringLiteral("Der SMTP-Server wurde nicht gefunden.");
        break;
    case CURLE_COULDNT_CONNECT:
        text = QStringLiteral("Keine Verbindung zum SMTP-Server.");
        break;
    case CURLE_LOGIN_DENIED:
        text = QStringLiteral("Die Anmeldung am SMTP-Server ist fehlgeschlagen.");
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
        text = QStringLiteral("Das Zertifikat des SMTP-Servers ist nicht vertrauenswürdig.");
        break;
    default:
        text = QStringLiteral("Senden fehlgeschlagen");
        break;
    }
    const QString detail = QString::fromUtf8(puffer).trimmed();
    if (!detail.isEmpty())
        text += QStringLiteral(" (") + detail + u')';
    if (!antwort.isEmpty() && code != CURLE_COULDNT_CONNECT)
        text += QStringLiteral(" Server: ") + antwort;
    return text;
}


// The bare addresses of a list of entries separated by ",".
QStringList adressenLesen(const QString& liste)
{
    QStringList gefunden;
    GRef<InternetAddressList> an(internet_address_list_parse(nullptr, liste.toUtf8().constData()));
    if (an.p) {
        for (int i = 0; i < internet_address_list_length(an.p); ++i) {
            InternetAddress* a = internet_address_list_get_address(an.p, i);
            if (INTERNET_ADDRESS_IS_MAILBOX(a))
                gefunden << QString::fromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(a)));
        }
    }
    return gefunden;
}

// The sender as From: its mailbox with the display name when the text carries
// one ("Name" <address>), else the bare address.
void absenderSetzen(GMimeMessage* msg, const QString& absender)
{
    GRef<InternetAddressList> liste(internet_address_list_parse(nullptr, absender.trimmed().toUtf8().constData()));
    if (liste.p && internet_address_list_length(liste.p) > 0
        && INTERNET_ADDRESS_IS_MAILBOX(internet_address_list_get_address(liste.p, 0))) {
        internet_address_list_add(g_mime_message_get_from(msg), internet_address_list_get_address(liste.p, 0));
        return;
    }
    g_mime_message_add_mailbox(msg, GMIME_ADDRESS_TYPE_FROM, nullptr, absender.trimmed().toUtf8().constData());
}

void textSetzen(GMimeTextPart* teil, const QString& text)
{
    QString inhalt = text;
    inhalt.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The text goes in as UTF-8 bytes; setting it as text would convert it to
    // another character set.
    const QByteArray utf8 = inhalt.toUtf8();
    GRef<GMimeStream> strom(g_mime_stream_mem_new_with_buffer(utf8.constData(), size_t(utf8.size())));
    GRef<GMimeDataWrapper> huelle(g_mime_data_wrapper_new_with_stream(strom.p, GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(GMIME_PART(teil), huelle.p);
    g_mime_text_part_set_charset(teil, "utf-8");
    g_mime_part_set_content_encoding(GMIME_PART(teil), GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);
}

bool anhaengeAnfuegen(GMimeMultipart* teile, const QStringList& anhaenge, QString& grund)
{
    QMimeDatabase typen;
    for (const QString& pfad : anhaenge) {
        if (pfad.trimmed().isEmpty())
            continue;
        QFile f(pfad);
        if (!f.exists()) {
            grund = QStringLiteral("Anhang nicht gefunden: ") + QDir::toNativeSeparators(pfad);
            return false;
        }
        if (!f.open(QIODevice::ReadOnly)) {
            grund = QStringLiteral("Anhang kann nicht gelesen werden: ") + QDir::toNativeSeparators(pfad);
            return false;
        }
        const QByteArray bytes = f.readAll();
        const QStringList typ = typen.mimeTypeForFile(pfad, QMimeDatabase::MatchExtension).name().split(u'/');
        GRef<GMimePart> teil(g_mime_part_new_with_type(typ.value(0, QStringLiteral("application")).toUtf8().constData(),
                                                       typ.value(1, QStringLiteral("octet-stream")).toUtf8().constData()));
        GRef<GMimeStream> strom(g_mime_stream_mem_new_with_buffer(bytes.constData(), size_t(bytes.size())));
        GRef<GMimeDataWrapper> huelle(g_mime_data_wrapper_new_with_stream(strom.p, GMIME_CONTENT_ENCODING_DEFAULT));
        g_mime_part_set_content(teil.p, huelle.p);
        g_mime_part_set_filename(teil.p, QFileInfo(pfad).fileName().toUtf8().constData());
        g_mime_part_set_content_encoding(teil.p, GMIME_CONTENT_ENCODING_BASE64);
        g_mime_multipart_add(teile, GMIME_OBJECT(teil.p));
    }
    return true;
}

QByteArray alsText(GMimeObject* msg)
{
    GMimeFormatOptions* format = g_mime_format_options_new();
    g_mime_format_options_set_newline_format(format, GMIME_NEWLINE_FORMAT_DOS);
    GRef<GMimeStream> aus(g_mime_stream_mem_new());
    g_mime_object_write_to_stream(msg, format, aus.p);
    g_mime_format_options_free(format);
    GByteArray* roh = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(aus.p));
    return QByteArray(reinterpret_cast<const char*>(roh->data), qsizetype(roh->len));
}

int fortschrittMelden(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t geschrieben)
{
    auto* u = static_cast<Uebertragung*>(user);
    // Non-zero breaks the transfer off (CURLE_ABORTED_BY_CALLBACK).
    return u->fortschritt && !u->fortschritt(qint64(geschrieben)) ? 1 : 0;
}

// A handle set up for the account: server, TLS mode, certificate, login and
// envelope sender; null with the reason in grund. libcurl keeps its own copies
// of the texts, so the opened password lives only in this call.
CURL* verbindung(const SmtpKonto& konto, const QString& umschlagAbsender, Uebertragung& u, char* puffer, QString& grund)
{
    const QString host = konto.host.trimmed();
    if (host.isEmpty() || hatZeilenumbruch(host) || host.contains(u'/') || host.contains(u' ')) {
        grund = QStringLiteral("Es ist kein gültiger SMTP-Server eingerichtet.");
        return nullptr;
    }
    const int modus = (konto.tls >= 0 && konto.tls <= 3) ? konto.tls : 0;
    const bool implizit = modus == 2 || konto.port == 465;
    const int port = konto.port > 0 ? konto.port : (implizit ? 465 : 25);

    CURL* c = curl_easy_init();
    if (!c) {
        grund = QStringLiteral("Die SMTP-Verbindung kann nicht angelegt werden.");
        return nullptr;
    }
    const QByteArray url = (QString::fromLatin1(implizit ? "smtps://" : "smtp://") + host + u':' + QString::number(port)).toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, puffer);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &lesen);
    curl_easy_setopt(c, CURLOPT_READDATA, &u);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &protokoll);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &u);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &fortschrittMelden);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &u);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    // Mode 1 with a login needs TLS all the same: the password is never sent in clear.
    long tls = CURLUSESSL_NONE;
    if (implizit || modus == 3 || (modus == 1 && konto.anmeldung))
        tls = CURLUSESSL_ALL;
    else if (modus == 1)
        tls = CURLUSESSL_TRY;
    curl_easy_setopt(c, CURLOPT_USE_SSL, tls);
    const QByteArray ca = zertifikatsdatei().toLocal8Bit();
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    if (konto.anmeldung) {
        const QByteArray benutzer = konto.benutzer.toUtf8();
        QByteArray kennwort = konto.passwort.toUtf8();
        curl_easy_setopt(c, CURLOPT_USERNAME, benutzer.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, kennwort.constData());
        kennwort.fill('\0');
    }
    const QByteArray von = (u'<' + umschlagAbsender + u'>').toUtf8();
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, von.constData());
    return c;
}

// One transaction of u.daten to the addresses; false with the reason in grund.
bool uebertragen(CURL* c, Uebertragung& u, const QStringList& adressen, char* puffer, bool anmeldung, QString& grund)
{
    u.pos = 0;
    u.letzteAntwort.clear();
    curl_slist* rcpt = nullptr;
    for (const QString& a : adressen)
        rcpt = curl_slist_append(rcpt, (u'<' + a + u'>').toUtf8().constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(u.daten.size()));
    puffer[0] = 0;
    const CURLcode ergebnis = curl_easy_perform(c);
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, nullptr);
    curl_slist_free_all(rcpt);
    if (ergebnis == CURLE_OK)
        return true;
    grund = fehlerText(ergebnis, puffer, u.letzteAntwort, anmeldung);
    return false;
}

}

namespace mailmodul {

void smtpZertifikatsdatei(const QString& pemDatei)
{
    zertifikatsdatei() = pemDatei;
}

QByteArray smtpNachricht(const QString& absender, const QString& empfaenger, const QString& betreff, const QString& text,
                         const QStringList& anhaenge, QString* fehler, QStringList* adressen)
{
    bibliothekenStarten();
    auto scheitern = [&](const QString& grund) {
        if (fehler)
            *fehler = grund;
        return QByteArray();
    };
    if (hatZeilenumbruch(betreff) || hatZeilenumbruch(empfaenger) || hatZeilenumbruch(absender))
        return scheitern(QStringLiteral("Betreff oder Adresse enthält einen Zeilenumbruch."));

    GRef<GMimeMessage> msg(g_mime_message_new(TRUE));
    absenderSetzen(msg.p, absender);

    QString liste = empfaenger;
    liste.replace(u';', u',');
    const QStringList gefunden = adressenLesen(liste);
    if (gefunden.isEmpty())
        return scheitern(QStringLiteral("Keine gültige Empfängeradresse: ") + empfaenger);
    GRef<InternetAddressList> an(internet_address_list_parse(nullptr, liste.toUtf8().constData()));
    internet_address_list_append(g_mime_message_get_addresses(msg.p, GMIME_ADDRESS_TYPE_TO), an.p);
    g_mime_message_set_subject(msg.p, betreff.toUtf8().constData(), "utf-8");

    GDateTime* jetzt = g_date_time_new_now_local();
    g_mime_message_set_date(msg.p, jetzt);
    g_date_time_unref(jetzt);
    const int at = absender.lastIndexOf(u'@');
    QString domain = at >= 0 ? absender.mid(at + 1).trimmed().remove(u'>').remove(u'"') : QString();
    if (domain.isEmpty())
        domain = QHostInfo::localHostName();
    char* id = g_mime_utils_generate_message_id(domain.toUtf8().constData());
    g_mime_message_set_message_id(msg.p, id);
    g_free(id);

    GRef<GMimeMultipart> teile(g_mime_multipart_new_with_subtype("mixed"));
    GRef<GMimeTextPart> textTeil(g_mime_text_part_new_with_subtype("plain"));
    textSetzen(textTeil.p, text);
    g_mime_multipart_add(teile.p, GMIME_OBJECT(textTeil.p));
    QString grund;
    if (!anhaengeAnfuegen(teile.p, anhaenge, grund))
        return scheitern(grund);
    g_mime_message_set_mime_part(msg.p, GMIME_OBJECT(teile.p));

    if (adressen)
        *adressen = gefunden;
    return alsText(GMIME_OBJECT(msg.p));
}

bool smtpSenden(const SmtpKonto& konto, const QString& umschlagAbsender, const QString& betreff, const QString& text,
                const QStringList& empfaenger, const QStringList& anhaenge, QStringList& fehler,
                const std::function<void(const QString&)>& status)
{
    bibliothekenStarten();
    auto melden = [&](const QString& eintrag, const QString& grund) {
        const QString zeile = eintrag.isEmpty() ? grund : eintrag + QStringLiteral(": ") + grund;
        fehler << zeile;
        if (status)
            status(zeile);
    };
    char puffer[CURL_ERROR_SIZE];
    Uebertragung u;
    QString grund;
    CURL* c = verbindung(konto, umschlagAbsender, u, puffer, grund);
    if (!c) {
        melden({}, grund);
        return false;
    }

    bool alleGesendet = true;
    for (const QString& eintrag : empfaenger) {
        QStringList adressen;
        u.daten = smtpNachricht(konto.absender, eintrag, betreff, text, anhaenge, &grund, &adressen);
        if (u.daten.isEmpty()) {
            melden(eintrag, grund);
            alleGesendet = false;
            continue;
        }
        if (!uebertragen(c, u, adressen, puffer, konto.anmeldung, grund)) {
            melden(eintrag, grund);
            alleGesendet = false;
        }
    }
    curl_easy_cleanup(c);
    return alleGesendet;
}

QStringList smtpUmschlagAdressen(const SmtpNachricht& n)
{
    QStringList alle;
    for (const QStringList* liste : {&n.an, &n.cc, &n.bcc})
        for (const QString& a : adressenLesen(liste->join(u',')))
            if (!alle.contains(a, Qt::CaseInsensitive))
                alle << a;
    return alle;
}

QByteArray smtpNachricht(const SmtpNachricht& n, bool mitBcc, QString* fehler)
{
    bibliothekenStarten();
    auto scheitern = [&](const QString& grund) {
        if (fehler)
            *fehler = grund;
        return QByteArray();
    };
    for (const QStringList* liste : {&n.an, &n.cc, &n.bcc})
        for (const QString& a : *liste)
            if (hatZeilenumbruch(a))
                return scheitern(QStringLiteral("Betreff oder Adresse enthält einen Zeilenumbruch."));
    bool umbruch = hatZeilenumbruch(n.betreff) || hatZeilenumbruch(n.absender) || hatZeilenumbruch(n.messageId)
                   || hatZeilenumbruch(n.antwortAuf);
    for (const QString& r : n.referenzen)
        umbruch = umbruch || hatZeilenumbruch(r);
    if (umbruch)
        return scheitern(QStringLiteral("Betreff oder Adresse enthält einen Zeilenumbruch."));
    if (smtpUmschlagAdressen(n).isEmpty())
        return scheitern(QStringLiteral("Keine gültige Empfängeradresse."));

    GRef<GMimeMessage> msg(g_mime_message_new(TRUE));
    absenderSetzen(msg.p, n.absender);
    const std::pair<const QStringList*, GMimeAddressType> listen[] = {
        {&n.an, GMIME_ADDRESS_TYPE_TO}, {&n.cc, GMIME_ADDRESS_TYPE_CC}, {&n.bcc, GMIME_ADDRESS_TYPE_BCC}};
    for (const auto& [liste, art] : listen) {
        if (liste->isEmpty() || (art == GMIME_ADDRESS_TYPE_BCC && !mitBcc))
            continue;
        GRef<InternetAddressList> a(internet_address_list_parse(nullptr, liste->join(u',').toUtf8().constData()));
        if (a.p)
            internet_address_list_append(g_mime_message_get_addresses(msg.p, art), a.p);
    }
    g_mime_message_set_subject(msg.p, n.betreff.toUtf8().constData(), "utf-8");
    GDateTime* jetzt = g_date_time_new_now_local();
    g_mime_message_set_date(msg.p, jetzt);
    g_date_time_unref(jetzt);
    if (!n.messageId.isEmpty()) {
        g_mime_message_set_message_id(msg.p, n.messageId.toUtf8().constData());
    } else {
        char* id = g_mime_utils_generate_message_id(QHostInfo::localHostName().toUtf8().constData());
        g_mime_message_set_message_id(msg.p, id);
        g_free(id);
    }

    // A reply names the message it answers, so that mail programs thread it.
    const auto id = [](const QString& i) { return u'<' + i.trimmed() + u'>'; };
    if (!n.antwortAuf.trimmed().isEmpty()) {
        QStringList kette;
        for (const QString& r : n.referenzen)
            if (!r.trimmed().isEmpty())
                kette << id(r);
        kette << id(n.antwortAuf);
        g_mime_object_set_header(GMIME_OBJECT(msg.p), "In-Reply-To", id(n.antwortAuf).toUtf8().constData(), nullptr);
        g_mime_object_set_header(GMIME_OBJECT(msg.p), "References", kette.join(u' ').toUtf8().constData(), nullptr);
    }

    GRef<GMimeMultipart> teile(g_mime_multipart_new_with_subtype("mixed"));
    GRef<GMimeTextPart> htmlTeil(g_mime_text_part_new_with_subtype("html"));
    textSetzen(htmlTeil.p, n.html);
    if (n.text.isEmpty()) {
        g_mime_multipart_add(teile.p, GMIME_OBJECT(htmlTeil.p));
    } else {
        // The plain text first, for readers that show no HTML.
        GRef<GMimeMultipart> alternativ(g_mime_multipart_new_with_subtype("alternative"));
        GRef<GMimeTextPart> textTeil(g_mime_text_part_new_with_subtype("plain"));
        textSetzen(textTeil.p, n.text);
        g_mime_multipart_add(alternativ.p, GMIME_OBJECT(textTeil.p));
        g_mime_multipart_add(alternativ.p, GMIME_OBJECT(htmlTeil.p));
        g_mime_multipart_add(teile.p, GMIME_OBJECT(alternativ.p));
    }
    QString grund;
    if (!anhaengeAnfuegen(teile.p, n.anhaenge, grund))
        return scheitern(grund);
    g_mime_message_set_mime_part(msg.p, GMIME_OBJECT(teile.p));
    return alsText(GMIME_OBJECT(msg.p));
}

bool smtpEinmalSenden(const SmtpKonto& kontoDesVersands, const QString& umschlagAbsender, const SmtpNachricht& n,
                      const QByteArray& daten, QStringList& fehler, const std::function<bool(qint64)>& fortschritt)
{
    bibliothekenStarten();
    char puffer[CURL_ERROR_SIZE];
    Uebertragung u;
    QString grund;
    SmtpKonto konto = kontoDesVersands;
    konto.absender = n.absender;
    CURL* c = verbindung(konto, umschlagAbsender, u, puffer, grund);
    if (!c) {
        fehler << grund;
        return false;
    }
    // The CRM's mail window logs in by AUTH LOGIN.
    if (konto.anmeldung)
        curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    u.daten = daten;
    u.fortschritt = fortschritt;
    const bool ok = uebertragen(c, u, smtpUmschlagAdressen(n), puffer, konto.anmeldung, grund);
    curl_easy_cleanup(c);
    if (!ok)
        fehler << grund;
    return ok;
}

}

}
