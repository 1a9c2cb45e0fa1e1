// Reading messages of the mail store with GMime, in the mail library.
#include "core/plugin/MailModul.h"

#include <mutex>

// GLib's headers name struct members "signals", which Qt defines as a macro.
#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

namespace domv::mailmodul {
using namespace MailStore;
namespace {

void gmimeStarten()
{
    static std::once_flag einmal;
    std::call_once(einmal, [] { g_mime_init(); });
}

QString utf8(const char* s)
{
    return s ? QString::fromUtf8(s) : QString();
}

// Attachment files: parts with a file name or an "attachment" disposition.
void anhaengeZaehlen(GMimeObject* parent, GMimeObject* teil, gpointer daten)
{
    Q_UNUSED(parent);
    if (!GMIME_IS_PART(teil))
        return;
    GMimePart* p = GMIME_PART(teil);
    if (g_mime_part_is_attachment(p) || g_mime_part_get_filename(p))
        ++*static_cast<int*>(daten);
}

QString adressText(InternetAddressList* liste)
{
    if (!liste || internet_address_list_length(liste) == 0)
        return {};
    char* text = internet_address_list_to_string(liste, nullptr, FALSE);
    const QString t = utf8(text);
    g_free(text);
    return t;
}

QStringList adressListe(InternetAddressList* liste)
{
    QStringList l;
    if (!liste)
        return l;
    for (int i = 0; i < internet_address_list_length(liste); ++i) {
        char* text = internet_address_to_string(internet_address_list_get_address(liste, i), nullptr, FALSE);
        l << utf8(text);
        g_free(text);
    }
    return l;
}

QByteArray dekodiert(GMimePart* teil)
{
    GMimeDataWrapper* huelle = g_mime_part_get_content(teil);
    if (!huelle)
        return {};
    GMimeStream* aus = g_mime_stream_mem_new();
    g_mime_data_wrapper_write_to_stream(huelle, aus);
    GByteArray* roh = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(aus));
    const QByteArray d(reinterpret_cast<const char*>(roh->data), qsizetype(roh->len));
    g_object_unref(aus);
    return d;
}

void teilLesen(GMimeObject* parent, GMimeObject* teil, gpointer daten)
{
    Q_UNUSED(parent);
    if (!GMIME_IS_PART(teil))
        return;
    auto* inhalt = static_cast<Inhalt*>(daten);
    GMimePart* p = GMIME_PART(teil);
    if (g_mime_part_is_attachment(p) || g_mime_part_get_filename(p)) {
        inhalt->anhaenge << Anhang{utf8(g_mime_part_get_filename(p)), dekodiert(p)};
        return;
    }
    if (!GMIME_IS_TEXT_PART(teil))
        return;
    GMimeContentType* typ = g_mime_object_get_content_type(teil);
    char* text = g_mime_text_part_get_text(GMIME_TEXT_PART(teil));
    const QString t = utf8(text);
    g_free(text);
    if (g_mime_content_type_is_type(typ, "text", "html")) {
        if (inhalt->html.isEmpty())
            inhalt->html = t;
    } else if (g_mime_content_type_is_type(typ, "text", "plain") && inhalt->text.isEmpty()) {
        inhalt->text = t;
    }
}

}

// The message parsed; null when the bytes hold none.
static GMimeMessage* nachrichtParsen(const QByteArray& nachricht)
{
    gmimeStarten();
    GMimeStream* strom = g_mime_stream_mem_new_with_buffer(nachricht.constData(), size_t(nachricht.size()));
    GMimeParser* parser = g_mime_parser_new_with_stream(strom);
    g_object_unref(strom);
    GMimeMessage* msg = g_mime_parser_construct_message(parser, nullptr);
    g_object_unref(parser);
    return msg;
}

Inhalt inhaltLesen(const QByteArray& nachricht)
{
    Inhalt n;
    GMimeMessage* msg = nachrichtParsen(nachricht);
    if (!msg)
        return n;
    n.gelesen = true;
    n.betreff = utf8(g_mime_message_get_subject(msg));
    n.von = adressText(g_mime_message_get_from(msg));
    n.an = adressText(g_mime_message_get_to(msg));
    n.cc = adressText(g_mime_message_get_cc(msg));
    n.bcc = adressText(g_mime_message_get_bcc(msg));
    n.vonListe = adressListe(g_mime_message_get_from(msg));
    n.anListe = adressListe(g_mime_message_get_to(msg));
    n.ccListe = adressListe(g_mime_message_get_cc(msg));
    n.bccListe = adressListe(g_mime_message_get_bcc(msg));
    if (InternetAddressList* von = g_mime_message_get_from(msg); von && internet_address_list_length(von) > 0)
        n.vonName = utf8(internet_address_get_name(internet_address_list_get_address(von, 0)));
    if (GDateTime* d = g_mime_message_get_date(msg))
        n.datum = QDateTime::fromSecsSinceEpoch(g_date_time_to_unix(d)).toLocalTime();
    n.messageId = utf8(g_mime_message_get_message_id(msg));
    if (const char* refs = g_mime_object_get_header(GMIME_OBJECT(msg), "References")) {
        if (GMimeReferences* r = g_mime_references_parse(nullptr, refs)) {
            for (int i = 0; i < g_mime_references_length(r); ++i)
                n.referenzen << utf8(g_mime_references_get_message_id(r, i));
            g_mime_references_free(r);
        }
    }
    g_mime_message_foreach(msg, teilLesen, &n);
    g_object_unref(msg);
    return n;
}

Kopf kopfLesen(const QByteArray& nachricht)
{
    Kopf k;
    GMimeMessage* msg = nachrichtParsen(nachricht);
    if (!msg)
        return k;
    k.gelesen = true;
    k.betreff = utf8(g_mime_message_get_subject(msg));
    if (InternetAddressList* von = g_mime_message_get_from(msg)) {
        char* text = internet_address_list_to_string(von, nullptr, FALSE);
        k.von = utf8(text);
        g_free(text);
        if (internet_address_list_length(von) > 0) {
            InternetAddress* a = internet_address_list_get_address(von, 0);
            if (INTERNET_ADDRESS_IS_MAILBOX(a))
                k.vonAdresse = utf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(a)));
        }
    }
    if (InternetAddressList* an = g_mime_message_get_to(msg)) {
        QStringList adressen;
        for (int i = 0; i < internet_address_list_length(an); ++i) {
            InternetAddress* a = internet_address_list_get_address(an, i);
            if (INTERNET_ADDRESS_IS_MAILBOX(a))
                adressen << utf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(a)));
            else if (INTERNET_ADDRESS_IS_GROUP(a)) {
                InternetAddressList* g = internet_address_group_get_members(INTERNET_ADDRESS_GROUP(a));
                for (int j = 0; j < internet_address_list_length(g); ++j) {
                    InternetAddress* m = internet_address_list_get_address(g, j);
                    if (INTERNET_ADDRESS_IS_MAILBOX(m))
                        adressen << utf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(m)));
                }
            }
        }
        k.an = adressen.join(QStringLiteral(", "));
    }
    k.messageId = utf8(g_mime_message_get_message_id(msg));
    if (GDateTime* d = g_mime_message_get_date(msg)) {
        // The index shows the sender's wall-clock time in local time.
        k.datum = QDateTime::fromSecsSinceEpoch(g_date_time_to_unix(d)).toLocalTime();
    }
    g_mime_message_foreach(msg, anhaengeZaehlen, &k.anhaenge);
    g_object_unref(msg);
    return k;
}

}
