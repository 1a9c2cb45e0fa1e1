#include "correspondence/Briefstart.h"
#include "correspondence/Sendelauf.h"
#include "correspondence/TSerienBrForm.h"
#include "core/report/ReportOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cerrno>

namespace domv::Briefstart {

Konten kontenDerWohnung(int enr, int objektArt, bool kontextAktiv, int gewaehltKnr)
{
    const int mieter = 100000 + enr * 100;
    const int eigentuemer = 200000 + enr * 100;
    if (kontextAktiv) {
        if (gewaehltKnr < 200000)
            return {gewaehltKnr, eigentuemer, 1};
        return {mieter, gewaehltKnr, 2};
    }
    return {mieter, eigentuemer, objektArt == 1 ? 2 : 1};
}

QString startOrdner(const QString& gespeichert, const QString& userDatenPfad)
{
    if (!gespeichert.trimmed().isEmpty())
        return gespeichert;
    QString p = QDir::fromNativeSeparators(userDatenPfad);
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    const qsizetype schnitt = p.lastIndexOf(u'/');
    if (schnitt < 0)
        return {};
    return p.left(schnitt + 1);
}

QList<Dokument> dokumente(const QString& ordner)
{
    QList<Dokument> out;
    if (ordner.trimmed().isEmpty())
        return out;
    const QDir dir(ordner);
    if (!dir.exists())
        return out;
    const QFileInfoList dateien = dir.entryInfoList({QStringLiteral("*.doc"), QStringLiteral("*.docx"), QStringLiteral("*.dot")},
                                                    QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : dateien)
        out.append({f.fileName(), f.lastModified()});
    std::stable_sort(out.begin(), out.end(), [](const Dokument& a, const Dokument& b) { return a.geaendert > b.geaendert; });
    return out;
}

void zuletztVerwenden(QList<ZuletztDokument>& liste, const QString& pfad, const QString& name)
{
    // Entries of the same name go, so the pane and the paths stay in step.
    liste.removeIf([&](const ZuletztDokument& e) { return e.titel == name || e.ref == pfad; });
    while (liste.size() >= kZuletztMax)
        liste.removeLast();
    liste.prepend({pfad, name});
}

void zuletztVerwenden(const QString& pfad, const QString& name)
{
    HauptfensterDienste& d = hauptfensterDienste();
    if (!d.zuletztDokumente || !d.zuletztDokumenteSetzen)
        return;
    QList<ZuletztDokument> l = d.zuletztDokumente();
    zuletztVerwenden(l, pfad, name);
    d.zuletztDokumenteSetzen(l);
}

QString startFehlerText(const QString& code)
{
    return QStringLiteral("Fehlercode ") + code
        + QStringLiteral(". Textverarbeitung konnte nicht gestartet werden. Bitte überprüfen Sie den Pfad zur Textverarbeitung im "
                         "Register Verwaltung -> Gruppe Voreinstellungen -> Einstellungen -> Textverarbeitung.");
}

bool programmStarten(const QString& programm, const QString& dokument, QString& fehler)
{
    const QFileInfo p(programm.trimmed());
    if (programm.trimmed().isEmpty() || !p.exists()) {
        fehler = QString::number(ENOENT);
        return false;
    }
    if (!p.isFile() || !p.isExecutable()) {
        fehler = QString::number(EACCES);
        return false;
    }
    QProcess prozess;
    prozess.setProgram(p.absoluteFilePath());
    prozess.setArguments(dokument.isEmpty() ? QStringList() : QStringList{dokument});
    prozess.setStandardInputFile(QProcess::nullDevice());
    prozess.setStandardOutputFile(QProcess::nullDevice());
    prozess.setStandardErrorFile(QProcess::nullDevice());
    if (!prozess.startDetached()) {
        fehler = QString::number(int(prozess.error()) + 1) + QStringLiteral(" (") + prozess.errorString() + u')';
        return false;
    }
    fehler.clear();
    return true;
}

QList<report::EvidenceRecord> nachweise(int empfaengerArt, const QStringList& eintraege, const TSerienBrForm& form,
                                        const QVariantMap& werte)
{
    QList<report::EvidenceRecord> out;
    for (int i = 0; i < eintraege.size(); ++i) {
        report::EvidenceRecord r;
        r.datum = werte.value(QStringLiteral("Datum")).toDate();
        r.bearbeiter = werte.value(QStringLiteral("Bearbeiter")).toString();
        r.betreff = werte.value(QStringLiteral("Betreff")).toString();
        r.bemerkung = werte.value(QStringLiteral("Bemerkung")).toString();
        r.archivTreeNr = werte.value(QStringLiteral("OrdnerNr")).toInt();
        Sendelauf::verknuepfen(r, empfaengerArt, eintraege[i], &form, i);
        out.append(r);
    }
    return out;
}

}
