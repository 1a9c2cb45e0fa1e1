#include "crm/MailArchiv.h"

#include "core/DateProc.h"
#include "core/MailStore.h"
#include "core/SicherungsArchiv.h"
#include "crm/MailReorganisation.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace domv::MailArchiv {

QString archivDatei(const QString& ordner, const QDate& datum, const QString& mitarbeiter)
{
    QString name = mitarbeiter;
    name.replace(u'/', u'_').replace(u'\\', u'_');
    QString o = ordner;
    if (!o.endsWith(u'/') && !o.endsWith(u'\\'))
        o += u'/';
    return o + QStringLiteral("e-mail_archiv_domvira_crm_vor_dem_") + datum.toString(QStringLiteral("dd_MM_yyyy"))
           + QStringLiteral("_von_") + name + QStringLiteral("_.zip");
}

QString eintragsName(const QString& pfad)
{
    QString n = QDir::cleanPath(QString(pfad).replace(u'\\', u'/'));
    if (n.size() >= 2 && n[1] == u':')
        n = n.mid(2);
    while (n.startsWith(u'/'))
        n.remove(0, 1);
    return n;
}

Datumspruefung datumPruefen(const QDate& datum, const QDate& heute)
{
    if (!datum.isValid() || datum >= heute)
        return {QStringLiteral("Bitte ein Datum in der Vergangenheit eingeben."), false};
    const qint64 tage = datum.daysTo(heute);
    if (tage < 30)
        return {QStringLiteral("Sind Sie sicher, dass Sie alle E-Mails älter als ") + QString::number(tage)
                    + QStringLiteral(" Tage archivieren möchten?"),
                true};
    return {};
}

Auswahl suchen(const QString& wurzel, const QDate& datum, const Fortschritt& fortschritt)
{
    Auswahl a;
    const QDateTime grenze(datum, QTime(0, 0));
    const QList<MailStore::Ordner> baum = MailStore::ordnerBaum(wurzel);
    int position = 0;
    for (const MailStore::Ordner& o : baum) {
        ++position;
        if (fortschritt)
            fortschritt(position, int(baum.size()), QStringLiteral("Durchsuche Ordner ") + o.name + QStringLiteral("..."));
        const QDir ordner(MailStore::ordnerPfad(wurzel, o.pfad));
        for (const QFileInfo& f : ordner.entryInfoList({QStringLiteral("*.msg")}, QDir::Files | QDir::Hidden, QDir::Name))
            if (f.lastModified() < grenze) {
                a.dateien << f.absoluteFilePath();
                a.summe += f.size();
            }
    }
    return a;
}

QString Ergebnis::meldung(const QDate& datum) const
{
    switch (art) {
    case Archiviert:
        return QStringLiteral("Es wurden insgesamt ") + QString::number(anzahl) + QStringLiteral(" E-Mails in\n\n")
               + QDir::toNativeSeparators(archiv) + QStringLiteral("\n\narchiviert.");
    case Fehler:
        return QStringLiteral("E-Mails konnten nicht archiviert werden.");
    case ZuGross:
        return QStringLiteral("Es müssen insgesamt ") + QString::number(anzahl)
               + QStringLiteral(" Nachrichten mit mehr als 2 GB archiviert werden. Es können nur max. 2 GB grosse "
                                "Archivdateien erstellt werden. Bitte ein älteres Datum eingeben und die Archivierung neu starten.");
    case KeineDateien:
        break;
    }
    return QStringLiteral("Es sind keine Nachrichten vor dem ") + DateProc::DateToStr(datum)
           + QStringLiteral(" vorhanden. Keine Archivierung möglich.");
}

Ergebnis archivieren(const QString& wurzel, const QDate& datum, const QString& ordner, const QString& mitarbeiter,
                     const Fortschritt& fortschritt)
{
    const MailReorganisation::Wartung wartung;
    Ergebnis e;
    const Auswahl a = suchen(wurzel, datum, fortschritt);
    e.anzahl = int(a.dateien.size());
    e.archiv = archivDatei(ordner, datum, mitarbeiter);
    if (a.dateien.isEmpty())
        return e;
    if (a.summe >= kGrenze) {
        e.art = Ergebnis::ZuGross;
        return e;
    }
    QList<ArchivDatei> dateien;
    for (const QString& d : a.dateien)
        dateien.append({d, eintragsName(d)});
    int position = 0;
    QString letzte;
    if (fortschritt)
        fortschritt(0, e.anzahl, QStringLiteral("Archivierung läuft..."));
    const ArchivErgebnis r = SicherungsArchiv::hinzufuegen(e.archiv, dateien, [&](const QString& datei, int) {
        if (datei.isEmpty() || datei == letzte)
            return;
        letzte = datei;
        ++position;
        if (fortschritt)
            fortschritt(position, e.anzahl, QStringLiteral("Archivierung läuft..."));
    });
    if (!r.ok()) {
        e.art = Ergebnis::Fehler;
        e.fehler = r.text;
        return e;
    }
    // Only now that the archive is complete do the files leave the store.
    for (const QString& d : a.dateien)
        if (!QFile::remove(d))
            e.nichtGeloescht << d;
    e.art = Ergebnis::Archiviert;
    return e;
}

}
