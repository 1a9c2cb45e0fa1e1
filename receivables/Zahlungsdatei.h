#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace domv {

class Database;

// A payment file (SEPA XML, DTAUS, QIF) that exists only together with the
// database rows of its run. The run
//   1. vorbereiten(): notes the file in ZAHLDATEI (committed on its own) and
//      writes it complete, owner-only, under "<target>.<NR>.tmp";
//   2. vermerken(): inside the unit of work that writes its rows, so that the
//      run and the mark are committed together;
//   3. inKraftSetzen(): after that commit, renames the file over its target and
//      removes the note.
// A file not put in place (failure, destruction) is removed with its note.
// After a crash aufraeumen() finishes what the note tells: a committed run gets
// its file, an uncommitted one leaves nothing behind.
class Zahlungsdatei {
public:
    explicit Zahlungsdatei(Database& db);
    ~Zahlungsdatei();
    Zahlungsdatei(const Zahlungsdatei&) = delete;
    Zahlungsdatei& operator=(const Zahlungsdatei&) = delete;

    // False with the German message in *fehler when the file cannot be written.
    bool vorbereiten(const QString& ziel, const QByteArray& daten, QString* fehler = nullptr);
    // Marks the run as committed with the caller's unit of work. Does not commit.
    void vermerken();
    // After the commit: the file takes its name. False with the message in *fehler.
    bool inKraftSetzen(QString* fehler = nullptr);
    // Removes the temporary file and the note (its own unit of work, or part of
    // the caller's).
    void verwerfen();
    // A committed run taken back: the note goes in the caller's unit of work
    // that removes the run's rows; verwerfen() after its commit removes the file.
    void notizZuruecknehmen();

    bool vorbereitet() const { return m_nr != 0; }
    int nummer() const { return m_nr; }
    const QString& ziel() const { return m_ziel; }
    const QString& tempDatei() const { return m_temp; }

    // "<target>.<nr>.tmp".
    static QString tempName(const QString& ziel, int nr);
    // The notes of this computer left by runs that ended without finishing: a
    // file whose run was committed is put in place, any other temporary file
    // removed; notes of runs still going on in another process stay. Returns
    // the files put in place.
    static QStringList aufraeumen(Database& db);
    // aufraeumen() and, when it put files in place, tells the user where.
    static void aufraeumenUndMelden(Database& db);
    // The start of a run that writes a file for a date: aufraeumenUndMelden(), then
    // false with fehltText shown when the date is missing.
    static bool laufBeginnen(Database& db, const QDate& datum, const QString& fehltText);
    // "Die Zahlungsdatei eines unterbrochenen Laufs wurde fertiggestellt: ..."
    static QString fertiggestelltText(const QStringList& dateien);

private:
    void notizLoeschen();
    Database& m_db;
    int m_nr = 0;
    QString m_ziel;
    QString m_temp;
};

}
