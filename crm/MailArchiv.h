#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace domv {

// Archiving old mail: every message file of the staff member's mail store last
// written before a date goes into one zip file beside the store's folders, and
// is deleted from the store only after the zip was written completely.
namespace MailArchiv {

// One archive run must stay below this total (the zip format's 2 GB, with room).
constexpr qint64 kGrenze = 1999000000;

// "<ordner>e-mail_archiv_domvira_crm_vor_dem_dd_mm_yyyy_von_<name>_.zip"; the
// folder ends with a separator. Separators in the staff name become "_".
QString archivDatei(const QString& ordner, const QDate& datum, const QString& mitarbeiter);

// The name of a file inside the archive: its full path without drive letter or
// leading separator, "/" between folders.
QString eintragsName(const QString& pfad);

// What the archive dialog says about a date: empty when it may be used without
// asking; otherwise the refusal (frage false) or the question to confirm (frage true).
struct Datumspruefung {
    QString text;
    bool frage = false;
};
Datumspruefung datumPruefen(const QDate& datum, const QDate& heute = QDate::currentDate());

// The message files of every folder of the tree below `wurzel`, in tree order,
// whose last write lies before `datum` 00:00, and their total size.
struct Auswahl {
    QStringList dateien;
    qint64 summe = 0;
};
using Fortschritt = std::function<void(int position, int maximum, const QString& text)>;
Auswahl suchen(const QString& wurzel, const QDate& datum, const Fortschritt& fortschritt = {});

struct Ergebnis {
    enum Art { KeineDateien, ZuGross, Fehler, Archiviert } art = KeineDateien;
    int anzahl = 0;
    QString archiv;
    QString fehler;
    // Files that were archived but could not be deleted (they stay in the store).
    QStringList nichtGeloescht;
    // Whether the reorganisation must follow (files were archived or tried).
    bool reorganisieren() const { return art == Fehler || art == Archiviert; }
    // The closing message of the run.
    QString meldung(const QDate& datum) const;
};

// The whole run: search, the size limit, the zip (added to one that exists),
// then the deletions. The progress gets the search's folders first, then the files.
Ergebnis archivieren(const QString& wurzel, const QDate& datum, const QString& ordner, const QString& mitarbeiter,
                     const Fortschritt& fortschritt = {});

}
}
