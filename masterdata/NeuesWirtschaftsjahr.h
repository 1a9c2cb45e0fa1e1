#pragma once
#include <QDate>
#include <QString>

namespace domv {

class Database;

// The move of a house into its next fiscal year: new periods and, as chosen, a
// snapshot of the old year, the clearing of readings of parties who left and the
// carry-forward of the readings.
namespace NeuesWirtschaftsjahr {

inline const QString kMsgDatum = QStringLiteral("Bitte ein gültiges Datum eingeben.");
inline const QString kMsgText = QStringLiteral("Bitte einen Text eingeben.");
inline const QString kMsgZeitraum = QStringLiteral("Ungültiger Zeitraum eingegeben (\"Vom:\" größer als \"Bis zum:\").");
inline const QString kMsgGespeichert = QStringLiteral("Daten erfolgreich gespeichert.");

// The same day and month a year later as typed text ("29.02.2013" stays as it
// is and fails the date check); empty for an empty date.
QString vorbelegung(const QDate& alt);
// "Jahr " and the year of the old start.
QString speichername(const QDate& bkVon);

struct Eingabe {
    int onr = 0;
    int art = 0; // management kind: 1 owners' association only
    QDate bkVon, bkBis, hkVon, hkBis;
    bool sichern = true, nullen = true, vortragen = true;
    QString name;
    bool anfangUndEnde = true; // entry mode of the house's readings
    // The user agreed to replace the snapshot of the same name.
    bool ueberschreiben = false;
};

// Which field a failed check names, in the order of the checks.
enum class Feld { Keins, BkVon, BkBis, HkVon, HkBis, Name };
struct Fehler {
    Feld feld = Feld::Keins;
    QString text;
};
Fehler pruefen(const Eingabe& e);

// The heating period an owners' association takes: its settlement period.
void heizperiodeAngleichen(Eingabe& e);
// Readings of parties who left before this day are cleared.
QDate stichtag(const Eingabe& e);
// The name the snapshot is stored under.
QString sicherungsName(const Eingabe& e);
inline const QString kFrageUeberschreiben = QStringLiteral("Sicherung überschreiben?");
inline const QString kTitelUeberschreiben = QStringLiteral("Eine Sicherung mit dieser Bezeichnung ist bereits vorhanden.");

// Periods and the chosen steps, in the caller's unit of work; a snapshot of the
// same name is replaced only with ueberschreiben (else both copies would stand
// under one name). True when a step changed readings, so that the key totals are
// to be recomputed once.
bool ausfuehren(Database& db, const Eingabe& e);

}
}
