#include "receivables/Kontoauszugsdatei.h"
#include "core/SicherungsArchiv.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>
#include <thread>
#include <vector>

namespace domv {

namespace {

const QString kNichtsEingelesen = QStringLiteral(" Aus dieser Datei wurden keine Umsätze eingelesen.");

bool istZip(const QByteArray& b)
{
    return b.startsWith("PK\x03\x04") || b.startsWith("PK\x05\x06");
}

// The first character that is no blank (after a byte-order mark) opens a tag.
bool istXml(const QByteArray& b)
{
    qsizetype i = 0;
    if (b.startsWith("\xEF\xBB\xBF"))
        i = 3;
    else if (b.startsWith("\xFF\xFE") || b.startsWith("\xFE\xFF"))
        return true;
    while (i < b.size() && (b[i] == ' ' || b[i] == '\t' || b[i] == '\r' || b[i] == '\n'))
        ++i;
    return i < b.size() && b[i] == '<';
}

bool istCamt(const QByteArray& b)
{
    return istXml(b) && Camt::fassung(Camt::namensraum(b)).has_value();
}

}

Kontoauszugsdatei Kontoauszugsdatei::lesen(const QString& pfad, const QString& name, int land)
{
    QFile f(pfad);
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    if (!f.isOpen() || f.error() != QFileDevice::NoError)
        throw MT940Fehler(QStringLiteral("Die Datei ") + pfad
                          + QStringLiteral(" kann nicht gelesen werden. Aus ihr wurden keine Umsätze eingelesen."));
    Kontoauszugsdatei d;
    if (istXml(bytes)) {
        d.form = Form::Camt;
        d.nachrichten << Camt::lesen(bytes, name, land);
        return d;
    }
    if (!istZip(bytes)) {
        d.zeilen = MT940::zeilen(bytes);
        return d;
    }
    d.form = Form::Camt;
    QList<std::pair<QString, QByteArray>> eintraege;
    const ArchivErgebnis r = SicherungsArchiv::lesen(pfad, kHoechstens, eintraege);
    if (!r.ok())
        throw MT940Fehler(QStringLiteral("Das ZIP-Archiv %1 kann nicht gelesen werden: %2").arg(name, r.text) + kNichtsEingelesen);
    std::sort(eintraege.begin(), eintraege.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto wo = [&](qsizetype i) { return QStringLiteral("%1 (Eintrag \"%2\")").arg(name, eintraege[i].first); };
    for (qsizetype i = 0; i < eintraege.size(); ++i)
        if (!istXml(eintraege[i].second))
            throw MT940Fehler(QStringLiteral("Die Datei %1 ist keine XML-Datei und damit keine camt-Nachricht.").arg(wo(i))
                              + kNichtsEingelesen);
    // The files of an archive (a month has thirty) are read side by side; the
    // first that cannot be read, by name, is the one named.
    std::vector<std::optional<Camt::Nachricht>> gelesen(size_t(eintraege.size()));
    std::vector<std::exception_ptr> fehler(size_t(eintraege.size()));
    std::atomic<qsizetype> naechster{0};
    const auto arbeiten = [&] {
        for (qsizetype i; (i = naechster++) < eintraege.size();) {
            try {
                gelesen[size_t(i)] = Camt::lesen(eintraege[i].second, wo(i), land);
            } catch (...) {
                fehler[size_t(i)] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> helfer;
    const qsizetype kerne = std::clamp<qsizetype>(std::thread::hardware_concurrency(), 1, 8);
    for (qsizetype k = 1; k < std::min(kerne, eintraege.size()); ++k)
        helfer.emplace_back(arbeiten);
    arbeiten();
    for (std::thread& t : helfer)
        t.join();
    for (size_t i = 0; i < gelesen.size(); ++i) {
        if (fehler[i])
            std::rethrow_exception(fehler[i]);
        d.nachrichten << std::move(*gelesen[i]);
    }
    if (d.nachrichten.isEmpty())
        throw MT940Fehler(QStringLiteral("Das ZIP-Archiv %1 enthält keine camt-Nachricht.").arg(name) + kNichtsEingelesen);
    // The statements before the notifications, whose items go to their lines.
    std::stable_sort(d.nachrichten.begin(), d.nachrichten.end(), [](const Camt::Nachricht& a, const Camt::Nachricht& b) {
        return a.fassung.art != Camt::Art::Mitteilung && b.fassung.art == Camt::Art::Mitteilung;
    });
    return d;
}

MT940::Pruefung Kontoauszugsdatei::pruefen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return MT940::Pruefung::NichtLesbar;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return MT940::Pruefung::NichtLesbar;
    if (istXml(bytes))
        return istCamt(bytes) ? MT940::Pruefung::Angeboten : MT940::Pruefung::NichtAngeboten;
    if (!istZip(bytes))
        return MT940::ZeilenPruefen(MT940::zeilen(bytes));
    QList<std::pair<QString, QByteArray>> eintraege;
    if (!SicherungsArchiv::lesen(pfad, kHoechstens, eintraege).ok())
        return MT940::Pruefung::Angeboten;
    for (const auto& e : std::as_const(eintraege))
        if (istCamt(e.second))
            return MT940::Pruefung::Angeboten;
    return MT940::Pruefung::NichtAngeboten;
}

}
