/*
 * Converts between DOCX and DOC by running an external office program on files in temporary
 * folders. docSchreiben and docLesen both go through einmal, which writes the bytes to a file, has
 * umwandeln run the converter and reads the result back. umwandeln reports failure through its
 * return value and a message, while einmal turns that into a TxFehler.
 */
#include "correspondence/TxKonverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "core/FileWrite.h"
#include "correspondence/TxDokument.h"

namespace domv {

QString TxKonverter::fehlenderKonverterText()
{
    return QStringLiteral("Word-97-2003-Dokumente (.doc) können auf diesem System nicht gelesen oder geschrieben werden, "
                          "weil kein Konverter (LibreOffice) installiert ist. Bitte wählen Sie das Format .docx.");
}

// Searches the PATH on each call, with soffice preferred over libreoffice; nothing is remembered.
QString TxKonverter::programm()
{
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString pfad = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!pfad.isEmpty())
            return pfad;
    }
    return {};
}

// Success is judged by the files found in zielOrdner, not by the exit code. fehler may be null.
bool TxKonverter::umwandeln(const QStringList& dateien, const QString& zielFormat, const QString& zielOrdner,
                            QString* fehler)
{
    const QString soffice = programm();
    if (soffice.isEmpty()) {
        if (fehler)
            *fehler = fehlenderKonverterText();
        return false;
    }
    // An own profile: a converter the user has open elsewhere neither blocks nor
    // gets its settings changed.
    QTemporaryDir profil;
    // The profile has to be given as a file URL, not as a plain path. The input files follow after
    // the options.
    QStringList args{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profil.path()).toString(),
                     QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                     zielFormat, QStringLiteral("--outdir"), zielOrdner};
    args += dateien;
    // Declared after profil and therefore destroyed before it, so the profile folder goes last.
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(soffice, args);
    if (!p.waitForStarted(10'000) || !p.waitForFinished(kZeitlimitMs)) {
        // Reached after 10 seconds without a start or when kZeitlimitMs runs out. The short wait
        // lets the killed process end before its profile folder is removed.
        p.kill();
        p.waitForFinished(5'000);
        if (fehler)
            *fehler = QStringLiteral("Die Umwandlung in das Format %1 ist fehlgeschlagen (keine Antwort des Konverters).")
                          .arg(zielFormat);
        return false;
    }
    for (const QString& d : dateien) {
        // completeBaseName cuts only the last ending: "brief.v2.docx" is expected as
        // "brief.v2.doc".
        const QString ziel = QDir(zielOrdner).filePath(QFileInfo(d).completeBaseName() + u'.' + zielFormat);
        if (!QFileInfo::exists(ziel)) {
            if (fehler)
                *fehler = QStringLiteral("Die Datei %1 konnte nicht in das Format %2 umgewandelt werden.")
                              .arg(QFileInfo(d).fileName(), zielFormat);
            return false;
        }
    }
    return true;
}

namespace {
QByteArray einmal(const QByteArray& daten, const QString& von, const QString& nach)
{
    // Asked first so that no document is written to disk when there is no converter.
    if (TxKonverter::programm().isEmpty())
        throw TxFehler(TxKonverter::fehlenderKonverterText());
    QTemporaryDir ordner;
    const QString quelle = ordner.filePath(QStringLiteral("dokument.") + von);
    // A folder of its own, still empty at the start, so a file found there comes from this run.
    const QString zielOrdner = ordner.filePath(QStringLiteral("aus"));
    QString fehler;
    // The steps stop at the first failure. makePrivatePath is given no fehler, which is why an
    // empty message gets a general text.
    if (!FileWrite::replaceFile(quelle, daten, &fehler) || !FileWrite::makePrivatePath(zielOrdner)
        || !TxKonverter::umwandeln({quelle}, nach, zielOrdner, &fehler))
        throw TxFehler(fehler.isEmpty() ? QStringLiteral("Die Umwandlung ist fehlgeschlagen.") : fehler);
    QFile ziel(QDir(zielOrdner).filePath(QStringLiteral("dokument.") + nach));
    if (!ziel.open(QIODevice::ReadOnly))
        throw TxFehler(QStringLiteral("Die umgewandelte Datei kann nicht gelesen werden."));
    // The bytes must be read completely here, because ordner deletes its files on return.
    return ziel.readAll();
}
}

QByteArray TxKonverter::docSchreiben(const QByteArray& docx)
{
    return einmal(docx, QStringLiteral("docx"), QStringLiteral("doc"));
}

QByteArray TxKonverter::docLesen(const QByteArray& doc)
{
    return einmal(doc, QStringLiteral("doc"), QStringLiteral("docx"));
}

}
