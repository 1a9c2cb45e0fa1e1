#include "crm/MailReorganisation.h"

#include "core/MailStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace domv::MailReorganisation {

namespace {

// A CRM header as a number; the fallback when it is missing or no number.
QString zahlOder(const QByteArray& nachricht, const QString& name, const QString& sonst)
{
    bool ok = false;
    const int wert = MailStore::crmHeaderLesen(nachricht, name).toInt(&ok);
    return ok ? QString::number(wert) : sonst;
}

}

Ergebnis ordnerReorganisieren(const QString& ordner, int mitarbeiterId)
{
    Ergebnis e;
    const QString indexDatei = ordner + MailStore::kIndexDatei;
    MailStore::Index index;
    index.laden(indexDatei);

    QSet<QString> vorhanden; // ids with a row, compared exactly
    for (int z = 0; z < index.anzahl(); ++z)
        vorhanden.insert(index.wert(z, QStringLiteral("MSG_ID")));

    QSet<QString> gefunden;
    const QFileInfoList dateien = QDir(ordner).entryInfoList({QStringLiteral("*.msg")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& datei : dateien) {
        const QString id = datei.fileName().chopped(4).replace(u'\t', u' ');
        if (vorhanden.contains(id)) {
            gefunden.insert(id);
            continue;
        }
        bool ok = false;
        const QByteArray nachricht = MailStore::nachrichtLaden(datei.filePath(), &ok);
        // An empty file (a write cut short) holds no message to list.
        if (!ok || nachricht.trimmed().isEmpty())
            continue;
        const MailStore::Kopf kopf = MailStore::kopfLesen(nachricht);
        if (!kopf.gelesen)
            continue;
        const int z = index.anfuegen();
        const auto setzen = [&](const char* spalte, const QString& wert) {
            index.setzen(z, QString::fromLatin1(spalte), wert);
        };
        setzen("DATUM", MailStore::datumText(kopf.datum));
        setzen("BETREFF", kopf.betreff);
        setzen("VON", kopf.von);
        setzen("AN", kopf.an);
        setzen("GROESSE", QString::number(MailStore::groesseKB(datei.size())));
        setzen("ANHANG_ANZ", QString::number(kopf.anhaenge));
        setzen("ID_MITARBEITER", QString::number(mitarbeiterId));
        setzen("MSG_ID", id);
        setzen("STATUS", zahlOder(nachricht, QStringLiteral("STATUS"), QStringLiteral("1")));
        setzen("PRIORITAET", zahlOder(nachricht, QStringLiteral("PRIORITAET"), QStringLiteral("1")));
        setzen("KATEGORIE_ID", zahlOder(nachricht, QStringLiteral("KATEGORIE"), QString()));
        setzen("VORGANG_ID", zahlOder(nachricht, QStringLiteral("VORGANG_ID"), QString()));
        vorhanden.insert(id);
        gefunden.insert(id);
        ++e.angefuegt;
    }

    for (int z = index.anzahl() - 1; z >= 0; --z)
        if (!gefunden.contains(index.wert(z, QStringLiteral("MSG_ID")))) {
            index.entfernen(z);
            ++e.entfernt;
        }

    if (!index.speichern(indexDatei))
        e.fehler << QDir::toNativeSeparators(indexDatei);
    return e;
}

Ergebnis ReorganisiereOrdner(const QString& wurzel, int mitarbeiterId, const Fortschritt& fortschritt)
{
    Ergebnis gesamt;
    const QList<MailStore::Ordner> baum = MailStore::ordnerBaum(wurzel);
    int position = 0;
    for (const MailStore::Ordner& o : baum) {
        ++position;
        if (fortschritt)
            fortschritt(position, int(baum.size()), QStringLiteral("Reorganisiere Ordner ") + o.name + QStringLiteral("..."));
        const Ergebnis e = ordnerReorganisieren(MailStore::ordnerPfad(wurzel, o.pfad), mitarbeiterId);
        gesamt.angefuegt += e.angefuegt;
        gesamt.entfernt += e.entfernt;
        gesamt.fehler << e.fehler;
    }
    return gesamt;
}

}
