// 100 messages with a 200 KB PDF through the program's sender to a local SMTP
// server, beside libcurl sending the same 100 prepared messages bare over one
// connection: what building the messages and the sender's own work add.
#include "core/SmtpVersand.h"
#include "core/testing/SmtpTestServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <curl/curl.h>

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

void BM_SendEMail(benchmark::State& state)
{
    SmtpVersand versand(konto());
    for (auto _ : state) {
        QStringList fehler;
        if (!versand.senden(QStringLiteral("Abrechnung 2024"), QStringLiteral("Anbei Ihre Abrechnung."),
                            umgebung->empfaenger, {umgebung->pdf}, fehler))
            state.SkipWithError(qPrintable(fehler.join(u'\n')));
    }
    state.SetItemsProcessed(state.iterations() * kNachrichten);
}
BENCHMARK(BM_SendEMail)->Unit(benchmark::kMillisecond)->Iterations(2);

struct Lesen {
    const QByteArray* daten;
    qsizetype pos = 0;
};

size_t lesen(char* puffer, size_t groesse, size_t anzahl, void* user)
{
    auto* l = static_cast<Lesen*>(user);
    const size_t n = std::min<size_t>(groesse * anzahl, size_t(l->daten->size() - l->pos));
    memcpy(puffer, l->daten->constData() + l->pos, n);
    l->pos += qsizetype(n);
    return n;
}

void BM_BareCurlPrepared(benchmark::State& state)
{
    QList<QByteArray> fertig;
    for (const QString& e : umgebung->empfaenger)
        fertig << SmtpVersand::nachricht(QStringLiteral("verwaltung@example.org"), e, QStringLiteral("Abrechnung 2024"),
                                         QStringLiteral("Anbei Ihre Abrechnung."), {umgebung->pdf}, nullptr);
    const QByteArray url = QStringLiteral("smtp://127.0.0.1:%1").arg(umgebung->server.port()).toUtf8();
    for (auto _ : state) {
        CURL* c = curl_easy_init();
        curl_easy_setopt(c, CURLOPT_URL, url.constData());
        curl_easy_setopt(c, CURLOPT_MAIL_FROM, "<verwaltung@example.org>");
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, &lesen);
        for (int i = 0; i < kNachrichten; ++i) {
            Lesen l{&fertig[i]};
            const QByteArray an = ('<' + umgebung->empfaenger[i] + '>').toUtf8();
            curl_slist* rcpt = curl_slist_append(nullptr, an.constData());
            curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
            curl_easy_setopt(c, CURLOPT_READDATA, &l);
            const CURLcode rc = curl_easy_perform(c);
            curl_slist_free_all(rcpt);
            if (rc != CURLE_OK)
                state.SkipWithError(curl_easy_strerror(rc));
        }
        curl_easy_cleanup(c);
    }
    state.SetItemsProcessed(state.iterations() * kNachrichten);
}
BENCHMARK(BM_BareCurlPrepared)->Unit(benchmark::kMillisecond)->Iterations(2);

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Umgebung u;
    umgebung = &u;
    benchmark::RunSpecifiedBenchmarks();
    umgebung = nullptr;
    benchmark::Shutdown();
    return 0;
}
