#include "crm/MailOrdnerAktionen.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace domv::MailOrdnerAktionen {

namespace {
const QString kStatus = QStringLiteral("STATUS");
const QString kPrioritaet = QStringLiteral("PRIORITAET");
const QString kMsgId = QStringLiteral("MSG_ID");

bool istNeu(const MailStore::Index& index, int zeile)
{
    return index.wert(zeile, kStatus).trimmed().toInt() == 0;
}

// An id not taken by a file of the folder: the id with "_2", "_3", ...
QString freieId(const QString& ordnerPfad, const QString& id)
{
    for (int n = 2;; ++n) {
        const QString kandidat = id + QStringLiteral("_%1").arg(n);
        if (!QFile::exists(ordnerPfad + kandidat + QStringLiteral(".msg")))
            return kandidat;
    }
}
}

bool AlsGelesen(MailStore::Index& index, int zeile)
{
    if (zeile < 0 || zeile >= index.anzahl() || !istNeu(index, zeile))
        return false;
    index.setzen(zeile, kStatus, QStringLiteral("1"));
    index.setzen(zeile, kPrioritaet, QStringLiteral("1"));
    return true;
}

bool FlagKlick(MailStore::Index& index, int zeile)
{
    if (zeile < 0 || zeile >= index.anzahl() || istNeu(index, zeile))
        return false;
    const int p = index.wert(zeile, kPrioritaet).trimmed().toInt();
    index.setzen(zeile, kPrioritaet, p == 1 ? QStringLiteral("2") : QStringLiteral("1"));
    return true;
}

LoeschErgebnis Loeschen(const QString& wurzel, const QString& ordner, MailStore::Index& index, QList<int> zeilen,
                        bool imPapierkorb, bool istPosteingang)
{
    LoeschErgebnis e;
    const QString hier = MailStore::ordnerPfad(wurzel, ordner);
    const QString papierkorb = MailStore::ordnerPfad(wurzel, MailStore::kPapierkorb);
    std::sort(zeilen.begin(), zeilen.end(), std::greater<int>());
    zeilen.erase(std::unique(zeilen.begin(), zeilen.end()), zeilen.end());
    QStringList behalten;
    for (int z : zeilen) {
        if (z < 0 || z >= index.anzahl())
            continue;
        const QString id = index.wert(z, kMsgId);
        const QString datei = hier + id + QStringLiteral(".msg");
        if (imPapierkorb) {
            if (QFile::exists(datei) && !QFile::remove(datei)) {
                ++e.uebersprungen;
                continue;
            }
            index.entfernen(z);
            ++e.entfernt;
            continue;
        }
        if (!QFile::exists(datei)) {
            ++e.uebersprungen;
            continue;
        }
        QString neueId = id;
        if (QFile::exists(papierkorb + id + QStringLiteral(".msg")))
            neueId = freieId(papierkorb, id);
        const QString ziel = papierkorb + neueId + QStringLiteral(".msg");
        if (!QFile::copy(datei, ziel)) {
            ++e.uebersprungen;
            continue;
        }
        QFile::setPermissions(ziel, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (!QFile::remove(datei)) {
            // The message stays where it was; no second copy in the trash.
            QFile::remove(ziel);
            ++e.uebersprungen;
            continue;
        }
        MailStore::Index zeile;
        const int n = zeile.anfuegen();
        for (const QString& spalte : MailStore::Index::spalten())
            zeile.setzen(n, spalte, index.wert(z, spalte));
        zeile.setzen(n, kMsgId, neueId);
        behalten.prepend(zeile.zeilenText(n));
        if (istPosteingang && istNeu(index, z))
            ++e.ungeleseneWeniger;
        index.entfernen(z);
        ++e.entfernt;
    }
    if (!behalten.isEmpty())
        MailStore::IndexZeilenAnfuegen(papierkorb + MailStore::kIndexDatei, behalten);
    return e;
}

QString PapierkorbBeschriftung(const QString& wurzel)
{
    const int n = int(QDir(MailStore::ordnerPfad(wurzel, MailStore::kPapierkorb))
                          .entryList({QStringLiteral("*.msg")}, QDir::Files)
                          .size());
    return n > 0 ? QStringLiteral("Papierkorb (%1)").arg(n) : QStringLiteral("Papierkorb");
}

Ungelesen UngeleseneTexte(int anzahl)
{
    if (anzahl <= 0)
        return {QStringLiteral("Posteingang"), QStringLiteral("&E-Mail"), QStringLiteral("Keine neuen Nachrichten.")};
    return {QStringLiteral("Posteingang (%1)").arg(anzahl), QStringLiteral("&E-Mail (%1)").arg(anzahl),
            anzahl == 1 ? QStringLiteral("Sie haben eine ungelesene Nachricht")
                        : QStringLiteral("Sie haben %1 ungelesene Nachrichten").arg(anzahl)};
}

}
