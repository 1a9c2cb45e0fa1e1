#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace domv {

class Database;

// The rules of the exchange module's start and export list without widgets: the
// start state in "INITSTAT.INI", the houses that may be exported, their items and
// finished marks kept in "liDst.vmo"/"liDst.cek".
namespace Exportliste {

struct Eintrag {
    QString text;
    bool fertig = false;
};

// "INITSTAT.INI" in the per-user folder.
QString initstatDatei();
// [INITSTAT] IST: "NEU" shows the welcome form; missing reads "ERROR".
QString initstat();
void initstatGelesen(); // writes "OLD"
QString datastat();
void setDatastat(const QString& wert);

// True when SET_A holds any row (export and import are possible).
bool hatASaetze(Database& db);

// "001 -> Name  Strasse   PLZ Ort".
QString eintragText(int onr, const QString& obez, const QString& ostrasse, const QString& oplzort);
// The heading of a house in windows and lists: "1 -> Name, Strasse, PLZ Ort".
QString kopfzeile(int onr, const QString& obez, const QString& ostrasse, const QString& oplzort);
// The house number of an item (its text up to the first blank).
int hausNr(const QString& text);
// Items of the houses that have A records and that the logged-in user may see, by number.
QStringList haeuser(Database& db);
// The house's settlement period as the export takes it; nothing when none is set.
std::optional<std::pair<QDate, QDate>> abrechnungszeitraum(Database& db, int onr);
// Finished: the house's stored fuel stock is for exactly its present period.
bool fertigFuerZeitraum(Database& db, int onr);

// The saved list (a missing or unreadable file is empty) and its writing.
QList<Eintrag> gespeichert(const QString& ordner);
bool speichern(const QString& ordner, const QList<Eintrag>& liste, QString* fehler = nullptr);

// Start of the export page: saved items still listed keep their place, the others
// are dropped; a finished mark holds only for the house's present period.
// `quelle` keeps the houses not in the list.
QList<Eintrag> wiederherstellen(Database& db, QStringList& quelle, const QList<Eintrag>& gespeichert);

}
}
