/*
 * Finds the data of an earlier Domvira version and words the messages around their import. The
 * search starts with the folders noted in the settings and turns to a folder dialog supplied by
 * the caller when none of them is accepted. Both the noted folders and a typed path go through the
 * same lookup, which ignores letter case, so databases copied from another system are found too.
 * Nothing is imported or changed here: the result is a version number and the path of a database,
 * and the caller decides by the number what happens next.
 */
#include "shell/FruehereVersionen.h"

#include "core/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace domv::FruehereVersionen {

namespace {

// Shared by the texts for version 6 and for older versions, so both name the same contact.
const QString kSupport = QStringLiteral("Bitte wenden Sie sich an den technischen Support von Domvira.");

// Gives folders one form, with forward slashes and a final "/", before they are stored or
// compared. An empty string would come back as "/", so callers test for empty input first.
QString mitTrenner(QString s)
{
    s = QDir::fromNativeSeparators(s);
    if (!s.endsWith(u'/'))
        s += u'/';
    return s;
}

// The entry of the folder whose name matches in any letter case.
QString finden(const QString& ordner, const QString& name)
{
    const QDir dir(ordner);
    if (!dir.exists())
        return {};
    // Files and folders are both listed, because this search also has to find the "daten" folder.
    // Where two names differ only in letter case, the first one listed wins.
    for (const QString& e : dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return {};
}

// A database or its backup file: "<stamm>.fdb", "<stamm>.fbk" or "<stamm>.fdg".
QString datenbankOderSicherung(const QString& ordner, const QString& stamm)
{
    // The order is a preference: a live ".fdb" is taken before either backup form when several lie
    // side by side.
    for (const char* endung : {".fdb", ".fbk", ".fdg"}) {
        const QString d = finden(ordner, stamm + QString::fromLatin1(endung));
        // The name search also returns folders, so a folder that happens to be called "domv70.fdb"
        // is passed over here.
        if (!d.isEmpty() && QFileInfo(d).isFile())
            return d;
    }
    return {};
}

}

QList<Kandidat> kandidaten(const IniFile& ini)
{
    QList<Kandidat> out;
    const QString sektion = QStringLiteral("FruehereVersionen");
    for (const int jahr : {2010, 2009}) {
        // For 2010 the key is "DOMVIRA2010PFAD" and the database looked for is "domvira2010.fdb".
        // An installation without an entry is skipped.
        const QString wert = ini.readString(sektion, QStringLiteral("DOMVIRA%1PFAD").arg(jahr));
        if (wert.isEmpty())
            continue;
        const QString ordner = mitTrenner(wert);
        const QString datei = finden(finden(ordner, QStringLiteral("daten")), QStringLiteral("domvira%1.fdb").arg(jahr));
        if (!datei.isEmpty())
            out << Kandidat{jahr, ordner, datei};
    }
    // Version 7 does not follow the year pattern: its key is "DOMV7PFAD" and its file
    // "domv70.fdb", hence the separate block after the loop.
    const QString wert7 = ini.readString(sektion, QStringLiteral("DOMV7PFAD"));
    if (!wert7.isEmpty()) {
        const QString ordner = mitTrenner(wert7);
        const QString datei = finden(finden(ordner, QStringLiteral("daten")), QStringLiteral("domv70.fdb"));
        if (!datei.isEmpty())
            out << Kandidat{7, ordner, datei};
    }
    return out;
}

// Every refusal returns with `fehler` set and version -1; every hit leaves `fehler` empty. Callers
// can therefore tell the two apart by either field.
Fund erkennen(const QString& eingabe)
{
    Fund f;
    const QString e = eingabe.trimmed();
    if (e.isEmpty()) {
        f.fehler = QStringLiteral("Kein Pfad eingegeben. Bitte geben Sie einen Pfad ein.");
        return f;
    }
    if (!QFileInfo(e).isDir()) {
        f.fehler = QStringLiteral("Der Pfad ist ungültig. Bitte ändern Sie den Pfad.");
        return f;
    }
    const QString ordner = mitTrenner(e);
    const QString daten = finden(ordner, QStringLiteral("daten"));
    struct Art {
        int version;
        QString stamm;
    };
    // The order decides when one folder holds several databases: with "domv70.fdb" and
    // "domvira2010.fdb" side by side the answer is 7. For each version the folder itself is
    // searched before its "daten" folder, and both before the next version.
    for (const Art& a : {Art{7, QStringLiteral("domv70")}, Art{2010, QStringLiteral("domvira2010")},
                         Art{2009, QStringLiteral("domvira2009")}}) {
        if (const QString d = datenbankOderSicherung(ordner, a.stamm); !d.isEmpty())
            return Fund{a.version, ordner, d, {}};
        if (!daten.isEmpty())
            if (const QString d = datenbankOderSicherung(daten, a.stamm); !d.isEmpty())
                return Fund{a.version, mitTrenner(daten), d, {}};
    }
    // Reached only when no database of version 7 or later was found. `datei` stays empty on this
    // path, so the version number and the folder are the whole result.
    if (!finden(ordner, QStringLiteral("BUSCHLU.DB")).isEmpty()) {
        QString version = QStringLiteral("4");
        const QString lst = finden(ordner, QStringLiteral("CPSTATUS.LST"));
        if (!lst.isEmpty())
            version = IniFile(lst).readString(QStringLiteral("STATVER"), QStringLiteral("Version"), QStringLiteral("4"));
        // Only the first character counts: "5.20" gives 5. A missing status file or an empty entry
        // gives 4.
        f.version = version.isEmpty() ? 4 : version.left(1).toInt();
        f.ordner = ordner;
        return f;
    }
    f.fehler = QStringLiteral("Es wurden keine Domvira Datendateien gefunden. Bitte ändern Sie den Pfad.");
    return f;
}

// The path is inserted last, so a "%1" inside a folder name is not taken for a placeholder.
QString frage(int version, const QString& ordner)
{
    return QStringLiteral("Daten einer früheren:\r\rDomvira Version %1\r\rwurden in \"%2\" gefunden. Möchten Sie jetzt diese Daten "
                          "importieren?")
        .arg(version)
        .arg(QDir::toNativeSeparators(ordner));
}

// `ja` puts a question to the user and returns the answer; `ordnerDialog` returns nothing when it
// was cancelled. `datei` is written only after a yes, so it keeps the caller's value on all other
// ways out.
int suchen(const IniFile& installation, const std::function<bool(const QString&)>& ja,
           const std::function<std::optional<Fund>()>& ordnerDialog, QString& datei)
{
    for (const Kandidat& k : kandidaten(installation))
        if (ja(frage(k.jahr, k.ordner))) {
            datei = k.datei;
            // An accepted 2010 installation returns 2009 while `datei` names the 2010 database;
            // the number selects the import path, not the file.
            return k.jahr == 7 ? 7 : 2009;
        }
    const std::optional<Fund> f = ordnerDialog();
    if (!f)
        return -1;
    // This also catches the -1 of a refused folder, so neither case reaches the question below.
    if (f->version < 7)
        return f->version; // the oldest versions are refused by the caller
    // A no ends the search with -1; the dialog is not shown a second time.
    if (!ja(frage(f->version, f->ordner)))
        return -1;
    datei = f->datei;
    return f->version;
}

QString neuereVersionText(int version)
{
    return QStringLiteral("Daten einer neueren Domvira Version %1 können nicht in die Domvira Version 2011 importiert werden.").arg(version);
}

// The first part ends in a space because the support sentence is joined directly to it.
QString version6Text()
{
    return QStringLiteral("Daten einer früheren Domvira Version 6 können nicht direkt importiert werden. Ein Zwischenupdate der "
                          "Version Domvira 2009 ist erforderlich. ")
        + kSupport;
}

// Here the support sentence stands in the middle, so the last part brings its own leading space.
QString aelterAls6Text(int version)
{
    return QStringLiteral("Daten einer früheren Domvira Version %1 können nicht direkt importiert werden. ").arg(version) + kSupport
        + QStringLiteral(" Ein Zwischenupdate ist erforderlich.");
}

QString netzArbeitsplatzText()
{
    return QStringLiteral("Daten aus einer früheren Version können nicht vom Netz-Arbeitsplatz übernommen werden. Schliessen Sie "
                          "bitte alle Netz-Arbeitsplätze und starten Sie die Server-Version, um die Daten einer früheren Version "
                          "zu übernehmen.");
}

QString ersetztDatenFrage()
{
    return QStringLiteral("Der Datenimport aus einer früheren Version ersetzt Ihre aktuellen Daten. Wollen Sie fortfahren?");
}

// `weitere` counts the other users without the one who reads the message.
QString andereBenutzerText(int weitere)
{
    return QStringLiteral("Der Import kann im Moment nicht durchgeführt werden.\r\rEs sind außer Ihnen zusätzlich noch %1 Benutzer "
                          "an die Domvira Datenbank angeschlossen.\rStellen Sie sicher, dass alle anderen Benutzer Domvira "
                          "geschlossen haben.\r\rStarten Sie den Import erneut, wenn alle anderen Benutzer Domvira geschlossen "
                          "haben.")
        .arg(weitere);
}

QString mehrereVerwalterText()
{
    return QStringLiteral(
        "Der Datenimport wurde erfolgreich beendet.\r\rWichtiger Hinweis!\r\rEs sind mehrere Verwalter angelegt. Beim nächsten "
        "Start von Domvira können Sie einen Verwalter zur Anmeldung auswählen.\r\rUnter Einstellungen-Optionen-Anzeige Objekt "
        "können Sie einstellen, dass nur die dem angemeldeten Verwalter zugeordneten Objekte angezeigt werden.\r\rUm den "
        "angemeldeten Verwalter zu wechseln, klicken Sie auf das Verwaltersymbol unten in der Statusleiste.\r\rUm die Zuordnung "
        "der Objekte zu einem Verwalter zu ändern, gehen Sie in Register Verwaltung, Schalter Haus-Daten, Register Verwalter und "
        "wählen Sie den gewünschten Verwalter aus.");
}

QString erfolgText()
{
    return QStringLiteral("Datenimport erfolgreich durchgeführt. Ein Neustart ist erforderlich. Domvira wird jetzt geschlossen.");
}

}
