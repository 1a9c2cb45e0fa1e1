#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace domv {

class Database;
namespace report {
class Report;
class ReportRows;
}

// The resolutions collection of an owners' association (BESCHLUSS with its notes
// BESCHLUSS_V and documents BESCHLUSS_ANH, which follow a renumbering and go with
// the resolution).
namespace Beschluesse {

// The kinds 0 to 6 ("o. EV" …) and statuses 0 to 13 ("Bestandskräftig" …); an
// empty value or one outside the tables gives an empty text.
QString artKurz(const QVariant& art);
QString artLang(int art);
inline constexpr int kArten = 7;
QString statusText(const QVariant& status);

// The highest running number of the house plus one; 1 for a house without resolutions.
int naechsteLfdNr(Database& db, int onr);

// The plain text of a stored description (RTF, or plain text as it stands); empty for none.
QString klartext(const QString& beschreibung);

// One resolution (BESCHLUSS row).
struct Beschluss {
    int onr = 0;
    int lfdnr = 0;
    QDate datum, datumBearbeitet;
    QString ort, thema, stichwort, text, vermerk, bearbeiter, statusText;
    int art = 0;
    QVariant status = 0;
    QVariant gehoertZu;
    bool oeffnungsklausel = false;
};
Beschluss lesen(Database& db, int onr, int lfdnr);
// A new entry of the house: the next number, kind and status 0, dated today.
Beschluss neu(Database& db, int onr);
// A new entry with every column of the resolution lfdnr but the next number and
// GEHOERTZU = lfdnr.
Beschluss neuZugehoerig(Database& db, int onr, int lfdnr);

// The check of a running number: empty when it passes; `bisher` is the number the
// entry had when its editor opened (0 for a new entry).
QString lfdNrPruefen(Database& db, int onr, int lfdnr, int bisher);
// Stores the entry, new (bisher 0) or under its former number `bisher`; a changed
// number takes the entry's notes and documents along and the meeting items linked
// to it. One unit of work.
void speichern(Database& db, const Beschluss& b, int bisher);
void loeschen(Database& db, int onr, int lfdnr);

// The list of the collection: the house's entries by number, filtered.
struct Filter {
    int onr = 0;
    int art = -1;    // -1 all
    QDate von, bis;  // both invalid: the whole period
    QString bearbeiter; // empty: all
    QString stichwort;  // empty: all
    QString suche;      // in topic or wording
};
QList<Beschluss> liste(Database& db, const Filter& f);
// The keywords of all houses' resolutions.
QStringList stichwoerter(Database& db);

// The dated notes of a resolution, by date.
struct Vermerk {
    int nr = 0; // 0: not stored yet
    QDate datum;
    QString bearbeiter, text;
};
QList<Vermerk> vermerke(Database& db, int onr, int lfdnr);
void vermerkSpeichern(Database& db, int onr, int lfdnr, const Vermerk& v);
void vermerkLoeschen(Database& db, int nr);

// The documents of a resolution: paths only, the files stay where they are.
struct Dokument {
    int nr = 0;
    QString pfad;
};
QList<Dokument> dokumente(Database& db, int onr, int lfdnr);
void dokumentHinzufuegen(Database& db, int onr, int lfdnr, const QString& pfad);
void dokumentEntfernen(Database& db, int nr);
// Whether a stored document may be opened: empty when it may; otherwise the message
// (a missing file; anything but a document or picture, above all programs and scripts).
QString dokumentPruefen(const QString& pfad, bool vorschau);

struct Uebernahme {
    int neu = 0;
    int aktualisiert = 0;
    QStringList ohneThema; // items left out: "1.2" for an item without short description
};
// Carries the items of the meeting marked for the collection into it, in agenda
// order: an item without a resolution (or whose resolution no longer exists) gets
// a new one with the next number, dated and placed as the meeting, kind 0, status
// 0; a linked one gets its topic and wording renewed. One unit of work.
Uebernahme themenUebernehmen(Database& db, int onr, int vernr);
// True when the meeting has items marked for the collection.
bool themenMarkiert(Database& db, int onr, int vernr);

// The print of the collection: the listed entries in their order under the report
// type "TBeschlussDlg"; the band "BAND3" strikes out a repealed or deleted entry.
inline const QString kBerichtTyp = QStringLiteral("TBeschlussDlg");
inline const QString kQuelle = QStringLiteral("BeschlussIBDataSet");
report::ReportRows berichtZeilen(const QList<Beschluss>& zeilen);
void bandregel(report::Report& r);

}

}
