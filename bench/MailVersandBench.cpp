// 100 messages with a 200 KB PDF through the program's sender to a local SMTP
// server, beside the same 100 messages built by GMime directly and sent by
// libcurl over one connection: what the sender's own layers add; interleaved
// rounds, what the server received compared once.
#include "bench/support/BenchMain.h"
#include "core/SmtpVersand.h"
#include "core/testing/SmtpTestServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <curl/curl.h>
// GLib's headers name struct members "signals", which Qt defines as a macro.
#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

using namespace domv;

namespace {

constexpr int kNachrichten = 100;

struct Umgebung {
    test::SmtpTestServer server;
    QTemporaryDir dir;
    QString pdf;
    QStringList empfaenger;
    Umgebung()
    {
        if (!server.starten({}))
            qFatal("%s", qPrintable(server.fehler()));
        pdf = dir.filePath(QStringLiteral("abrechnung 2024.pdf"));
        QByteArray bytes("%PDF-1.4\n");
        bytes.resize(200 * 1024);
        QRandomGenerator zufall(7);
        for (qsizetype i = 9; i < bytes.size(); ++i)
            bytes[i] = char(zufall.bounded(256));
        QFile f(pdf);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write the PDF");
        for (int i = 0; i < kNachrichten; ++i)
            empfaenger << QStringLiteral("mieter%1@example.org").arg(i);
    }
};
Umgebung* umgebung = nullptr;

SmtpKonto konto()
{
    SmtpKonto k;
    k.host = QStringLiteral("127.0.0.1");
    k.port = umgebung->server.port();
    k.absender = QStringLiteral("verwaltung@example.org");
    return k;
}

struct Lesen {
    QByteArray daten;
    qsizetype pos = 0;
};

size_t lesen(char* puffer, size_t groesse, size_t anzahl, void* user)
{
    auto* l = static_cast<Lesen*>(user);
    const size_t n = std::min<size_t>(groesse * anzahl, size_t(l->daten.size() - l->pos));
    memcpy(puffer, l->daten.constData() + l->pos, n);
    l->pos += qsizetype(n);
    return n;
}

// One message built by GMime directly: From, To, Subject, Date, Message-ID, a
// quoted-printable UTF-8 text part and the PDF read from its file and
// base64-encoded, written with CR LF.
QByteArray plainNachricht(const QString& absender, const QString& an, const QString& betreff, const QString& text, const QString& pdf)
{
    GMimeMessage* msg = g_mime_message_new(TRUE);
    g_mime_message_add_mailbox(msg, GMIME_ADDRESS_TYPE_FROM, nullptr, absender.toUtf8().constData());
    g_mime_message_add_mailbox(msg, GMIME_ADDRESS_TYPE_TO, nullptr, an.toUtf8().constData());
    g_mime_message_set_subject(msg, betreff.toUtf8().constData(), "utf-8");
    GDateTime* jetzt = g_date_time_new_now_local();
    g_mime_message_set_date(msg, jetzt);
    g_date_time_unref(jetzt);
    char* id = g_mime_utils_generate_message_id("example.org");
    g_mime_message_set_message_id(msg, id);
    g_free(id);

    GMimeMultipart* teile = g_mime_multipart_new_with_subtype("mixed");
    GMimeTextPart* textTeil = g_mime_text_part_new_with_subtype("plain");
    const QByteArray utf8 = text.toUtf8();
    GMimeStream* ts = g_mime_stream_mem_new_with_buffer(utf8.constData(), size_t(utf8.size()));
    GMimeDataWrapper* th = g_mime_data_wrapper_new_with_stream(ts, GMIME_CONTENT_ENCODING_DEFAULT);
    g_mime_part_set_content(GMIME_PART(textTeil), th);
    g_mime_text_part_set_charset(textTeil, "utf-8");
    g_mime_part_set_content_encoding(GMIME_PART(textTeil), GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);
    g_mime_multipart_add(teile, GMIME_OBJECT(textTeil));

    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly))
        bench::verschiedeneErgebnisse(QStringLiteral("the reference cannot read the PDF"));
    const QByteArray bytes = f.readAll();
    GMimePart* teil = g_mime_part_new_with_type("application", "pdf");
    GMimeStream* as = g_mime_stream_mem_new_with_buffer(bytes.constData(), size_t(bytes.size()));
    GMimeDataWrapper* ah = g_mime_data_wrapper_new_with_stream(as, GMIME_CONTENT_ENCODING_DEFAULT);
    g_mime_part_set_content(teil, ah);
    g_mime_part_set_filename(teil, QFileInfo(pdf).fileName().toUtf8().constData());
    g_mime_part_set_content_encoding(teil, GMIME_CONTENT_ENCODING_BASE64);
    g_mime_multipart_add(teile, GMIME_OBJECT(teil));
    g_mime_message_set_mime_part(msg, GMIME_OBJECT(teile));

    GMimeFormatOptions* format = g_mime_format_options_new();
    g_mime_format_options_set_newline_format(format, GMIME_NEWLINE_FORMAT_DOS);
    GMimeStream* aus = g_mime_stream_mem_new();
    g_mime_object_write_to_stream(GMIME_OBJECT(msg), format, aus);
    g_mime_format_options_free(format);
    GByteArray* roh = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(aus));
    QByteArray ergebnis(reinterpret_cast<const char*>(roh->data), qsizetype(roh->len));
    for (void* o : {(void*)aus, (void*)ah, (void*)as, (void*)teil, (void*)th, (void*)ts, (void*)textTeil, (void*)teile, (void*)msg})
        g_object_unref(o);
    return ergebnis;
}

// What the server kept of the last n messages: envelope, headers, text and
// attachments (names and SHA-256), Date and Message-ID as present.
QStringList empfangen(int n)
{
    const QStringList alle = umgebung->server.nachrichten();
    QStringList out;
    for (qsizetype i = std::max<qsizetype>(0, alle.size() - n); i < alle.size(); ++i) {
        const QJsonObject o = umgebung->server.lesen(alle[i]);
        out << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact))
                + QString::fromUtf8(QJsonDocument(umgebung->server.umschlag(alle[i])).toJson(QJsonDocument::Compact));
    }
    return out;
}

// The sender's 100 messages beside the same messages built by GMime directly and
// sent by libcurl over one connection; what the server received compared once.
void BM_SendenImWechsel(benchmark::State& state)
{
    const QString betreff = QStringLiteral("Abrechnung 2024"), text = QStringLiteral("Anbei Ihre Abrechnung.");
    const QString absender = QStringLiteral("verwaltung@example.org");
    SmtpVersand versand(konto());
    auto programm = [&] {
        QStringList fehler;
        if (!versand.senden(betreff, text, umgebung->empfaenger, {umgebung->pdf}, fehler))
            bench::verschiedeneErgebnisse(fehler.join(u'\n'));
    };
    const QByteArray url = QStringLiteral("smtp://127.0.0.1:%1").arg(umgebung->server.port()).toUtf8();
    auto referenz = [&] {
        CURL* c = curl_easy_init();
        curl_easy_setopt(c, CURLOPT_URL, url.constData());
        curl_easy_setopt(c, CURLOPT_MAIL_FROM, "<verwaltung@example.org>");
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, &lesen);
        for (const QString& e : umgebung->empfaenger) {
            Lesen l{plainNachricht(absender, e, betreff, text, umgebung->pdf)};
            const QByteArray an = ('<' + e + '>').toUtf8();
            curl_slist* rcpt = curl_slist_append(nullptr, an.constData());
            curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
            curl_easy_setopt(c, CURLOPT_READDATA, &l);
            curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(l.daten.size()));
            const CURLcode rc = curl_easy_perform(c);
            curl_slist_free_all(rcpt);
            if (rc != CURLE_OK)
                bench::verschiedeneErgebnisse(QString::fromUtf8(curl_easy_strerror(rc)));
        }
        curl_easy_cleanup(c);
    };
    programm();
    const QStringList vomProgramm = empfangen(kNachrichten);
    referenz();
    const QStringList vonReferenz = empfangen(kNachrichten);
    if (vomProgramm.size() != kNachrichten)
        bench::verschiedeneErgebnisse(QStringLiteral("the server kept %1 messages").arg(vomProgramm.size()));
    if (const QString u = bench::ersterUnterschied(vomProgramm, vonReferenz); !u.isEmpty())
        bench::verschiedeneErgebnisse(QStringLiteral("messages: ") + u);
    bench::imWechsel(state, "100 messages with a 200 KB PDF sent", programm, referenz, 1.2);
    state.SetItemsProcessed(state.iterations() * kNachrichten);
}
BENCHMARK(BM_SendenImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    g_mime_init();
    Umgebung u;
    umgebung = &u;
    const int rc = bench::runBenchmarks(argc, argv);
    umgebung = nullptr;
    return rc;
}
