#include "receivables/Kontoauszugsdatei.h"
#include "core/SicherungsArchiv.h"

#include <QFile>
#include <algorithm>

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
    for (const auto& [eintrag, inhalt] : std::as_const(eintraege)) {
        const QString wo = QStringLiteral("%1 (Eintrag \"%2\")").arg(name, eintrag);
        if (!istXml(inhalt))
            throw MT940Fehler(QStringLiteral("Die Datei %1 ist keine XML-Datei und damit keine camt-Nachricht.").arg(wo)
                              + kNichtsEingelesen);
        d.nachrichten << Camt::lesen(inhalt, wo, land);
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
