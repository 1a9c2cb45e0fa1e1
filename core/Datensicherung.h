#pragma once
#include "core/AppPaths.h"
#include "core/Gbak.h"
#include "core/SicherungsArchiv.h"
#include "core/db/Database.h"

#include <QDateTime>
#include <QFileInfoList>
#include <QString>
#include <functional>

namespace domv {

inline const QString kAlteGbakDatei = QStringLiteral("domvira_alt2011.fdg");
inline const QString kBerichteGbakDatei = QStringLiteral("berichte.fdg");

// What a backup, restore or reorganisation shows while it runs; any handler may
// be left empty.
struct SicherungsAnzeige {
    // The status text in place of the start button; empty: the button is back.
    std::function<void(const QString&)> status;
    // The text over the history grid ("Sicherung läuft..."); empty: none.
    std::function<void(const QString&)> historieText;
    // The file label and the progress bar.
    ArchivFortschritt fortschritt;
    std::function<void(bool)> sanduhr;
};

// Everything the operations work with, handed in by the caller.
struct SicherungsUmgebung {
    Database* haupt = nullptr;    // main database connection
    Database* berichte = nullptr; // report database connection (may be null)
    QString datenbankPfad;        // connection path of the main database (TVars.DatenbankPfad)
    QString datenPfad;            // the program's database folder (TVars.DatenPfad)
    ConnectOptions anmeldung;     // database account, also of gbak
    QString userDatenPfad;        // per-user data folder, trailing "/"
    QString nachweisPfad;         // evidence folder
    QString programmTitel;
    QString gbak;                 // the backup tool; empty: not installed
    QString tempPfad;             // scratch folder of a workstation's test restore
    QString serverVerbindungsDatei;
    std::function<QDateTime()> jetzt;
    // Data-module work: rows with empty keys removed before a data backup
    // (TMain_DM.DeleteNullKeyRows), schema of a restored database brought up to
    // date (TMain_DM.UpgradeSchema; the texts of the steps that failed, empty
    // when all succeeded).
    std::function<void()> nullSchluesselEntfernen;
    std::function<QString()> schemaAktualisieren;
    SicherungsAnzeige anzeige;

    // The program's own: paths of the global state, the account of the main
    // connection, the installed gbak, the system's temporary folder, the clock.
    static SicherungsUmgebung programm(Database* haupt, Database* berichte);
};

// A copy that may take the place of a damaged main database: the safety copy
// of the last restore or the newest data backup of the backup folder.
struct Ersatzsicherung {
    QString datei; // empty: there is none
    bool archiv = false;
    QDateTime stand;
};

// Backup and restore of the data (main database with the per-user settings
// files), the report layouts (report database) and the evidence documents, each
// into or from one archive ".001", and the reorganisation of the main database.
// The databases pass through gbak with both connections closed; messages go
// through the program's message routine. After an exception the connections
// are opened again before it leaves.
class Datensicherung {
public:
    enum Art { Daten = 0, Berichte = 1, Nachweise = 2 };
    enum class Ergebnis {
        Abgebrochen, // refused or declined; nothing changed
        Fehler,      // failed; the databases are connected again
        Erfolgreich,
        Beenden, // the program ends (programmBeenden was asked)
    };

    explicit Datensicherung(SicherungsUmgebung umgebung);
    ~Datensicherung();
    Datensicherung(const Datensicherung&) = delete;
    Datensicherung& operator=(const Datensicherung&) = delete;

    // The backup of a kind into `zielordner`, with the description of the
    // history row.
    Ergebnis sichern(int art, const QString& zielordner, const QString& beschreibung);
    // The restore of a kind from an archive ".001", after the user's confirmation;
    // without an archive `waehlen` asks for one (empty: cancelled).
    Ergebnis wiederherstellen(int art, const QString& archiv, const std::function<QString()>& waehlen = {});
    // Writes the main database out with gbak and reads it back into a new file,
    // which replaces the database once it opens.
    Ergebnis reorganisieren();
    // The same rewrite at the start, without a question and without ending the
    // program: the connections are opened again afterwards. Abgebrochen (and
    // nothing done) while another workstation is connected.
    Ergebnis neuSchreiben();

    // The archive of the last backup.
    const QString& archiv() const { return m_archiv; }

    // "DOMVIRA2011vom11-03-31_Zeit_1745", "BerichteDOMVIRAvom…", "DOMVIRA2011NACHWEISEvom…".
    static QString archivBasisName(int art, const QDateTime& zeit);
    // The key of "DOMV.INI" [BACKUP] that keeps a kind's folder: NACH, BNACH, NNACH.
    static QString iniSchluessel(int art);
    // "Daten", "Berichte", "Nachweise".
    static QString artWort(int art);
    // This PC holds the database: "domvira2011.fdb" lies in its database folder.
    static bool datenbankLokal(const QString& datenPfad);
    // The folder can be entered and written; false after the message.
    static bool zielordnerPruefen(const QString& ordner);
    // The archive fits the kind by its name and content; false after the message.
    bool archivPruefen(int art, const QString& archiv) const;
    // The new file beside the database that a restore of this PC reads the
    // backup into before it takes the database's place.
    static QString wiederherstellungsDatei(const QString& datenPfad, int art);
    // Removes what a restore or reorganisation cut off by a crash left in the
    // database folder and, with the per-user folder, the temporary files of
    // archives, documents and unpackings older than kUnfertigAlterSekunden in the
    // program's folders, the backup folders and the evidence folder; the paths removed.
    static QStringList unfertigeDateienEntfernen(const QString& datenPfad, const QString& userDatenPfad = {});
    static constexpr int kUnfertigAlterSekunden = 3600;

    // Why an opened main database is no database of this program that may be
    // used or upgraded (base tables or the settings row missing); empty when it is one.
    static QString grundtabellenPruefen(Database& db);
    // Something stands under the database's name: a file, or a link even when it
    // points nowhere, a folder (never taken for a missing database and replaced).
    static bool eintragVorhanden(const QString& datei);
    // The page size and the pages the engine's page inventory counts as in use.
    struct Seitenbelegung {
        qint64 seitenGroesse = 0;
        qint64 seitenBenutzt = 0;
    };
    static Seitenbelegung seitenbelegung(Database& db);
    // Reads every page of the tables' data and indexes of the database at `pfad`
    // through the engine's validation service (online: other attachments may
    // stay). The lines of the service's report that name errors; empty when the
    // database is sound. Throws DbError when the service cannot run.
    static QStringList validieren(const QString& pfad, const ConnectOptions& anmeldung);
    // Why the file `datei` of an opened main database of this PC is damaged: fewer
    // bytes than the pages the engine counts as in use, or pages that the engine's
    // validation finds broken (a file above kVollpruefungBytes, or one unchanged
    // since this workstation closed it (schema::closedFileUnchanged): its last
    // pages read instead; `ganz`: validated whatever its size); empty when it is
    // sound. The engine's texts go to the log only.
    static QString dateiPruefen(Database& db, const QString& datei, bool unveraendert = false, bool ganz = false);
    static constexpr qint64 kVollpruefungBytes = qint64(2) << 30;
    // Why the database path of this PC cannot be opened at all, before the engine
    // tries: a link pointing nowhere, a folder or anything but a regular file;
    // empty when it is a file (or nothing is there).
    static QString pfadPruefen(const QString& datei);
    // The German reason for a main database of this PC that the engine refused to
    // open (never its own text, which is logged).
    static QString oeffnenFehler(const DbError& e);
    // The newer of the safety copy "…vor_restore" in the per-user folder and the
    // newest data backup in the folder of the last backup ("DOMV.INI" [BACKUP] NACH).
    static Ersatzsicherung neuesteSicherung(const QString& userDatenPfad);
    // Puts the copy in place of the main database of `datenPfad` once it opened
    // as a database of this program; the damaged file is kept beside it under
    // the name given back in *beiseite. Empty on success, else the reason; the
    // database folder is then as it was.
    static QString ersatzEinsetzen(const Ersatzsicherung& ersatz, const QString& datenPfad, const QString& praefix,
                                   const QString& gbak, const ConnectOptions& anmeldung, QString* beiseite = nullptr);

    // The report backups ("BerichteDOMVIRAvom*.001") of the folder of the last
    // report backup ("DOMV.INI" [BACKUP] BNACH), the newest first.
    static QFileInfoList berichtsSicherungen(const QString& userDatenPfad);
    // A report database of this PC built anew in place of a damaged or missing one.
    struct BerichteNeuaufbau {
        QString beiseite;  // the name the damaged file is kept under; empty: there was none
        QString sicherung; // the report backup the firm's own layouts came from; empty: none held any
        QDateTime stand;
        int eigene = 0; // the firm's own layouts (numbers from 1000) taken from it
    };
    // The damaged file `datei` kept as "….defekt", a new one built with the
    // shipped layouts, and the firm's own layouts taken from the newest report
    // backup that holds any (each read back by gbak into a scratch file first).
    // Throws DbError naming the file when it cannot be built.
    static BerichteNeuaufbau berichteNeuAufbauen(const QString& datei, const DatabaseSettings& settings,
                                                 const QString& userDatenPfad, const QString& gbak);

private:
    struct Wiederverbindung;
    int andereBenutzer() const;
    void trennen();
    void verbinden();
    void anzeigen(const QString& status);
    void historie(const QString& text);
    void sanduhr(bool an);
    Ergebnis beenden(bool statusNichtSpeichern);
    QString sicherungsDatei(int art) const;
    QString lokalerPfad(int art) const;
    QList<ArchivDatei> archivDateien(int art) const;

    // gbak writes the database out into the kind's backup file; false after the
    // connections were opened again and the message shown.
    bool datenbankSichern(const QString& quelle, const QString& datei, const QString& vorgang, const QString& was);
    // A gbak run that reads a backup file back could not be started.
    Ergebnis nichtGestartet(const QString& vorgang);
    Ergebnis umschreiben(bool beendenDanach);
    Ergebnis nachweiseWiederherstellen(const QString& archiv);
    Ergebnis datenbankWiederherstellen(int art, const QString& archiv);
    QString verbindungsPraefix(int art) const;
    // Opens the restored file and checks it (settings row, schema upgrade);
    // empty when it may take the database's place, else the reason.
    QString wiederhergestelltePruefen(int art, const QString& pfad);
    // Puts the file `neu` in place of `ziel`; empty on success, else the reason.
    // With nurEigentuemer (the embedded engine's files) it is its owner's alone first.
    static QString dateiErsetzen(const QString& neu, const QString& ziel, bool nurEigentuemer);

    SicherungsUmgebung m_u;
    QString m_archiv;
    // Connections closed by this object, with the paths and accounts to reopen them.
    bool m_getrennt = false;
    bool m_hauptWarOffen = false;
    bool m_berichteWarOffen = false;
    QString m_hauptPfad, m_berichtePfad;
    ConnectOptions m_hauptOptionen, m_berichteOptionen;
    int m_sanduhr = 0;
};

}
