#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace domv {

class Database;
class Dataset;

// The choice of the orders of the next transfer run: the orders of the order
// dataset split by DRUCKEN into "create now" and "not now", the choice written
// back, and the checks of a payment-file run.
namespace UeberweisungsAuswahl {

inline const QString kMsgDrucklisteLeer = QStringLiteral(
    "Die Druckliste (Liste unten) ist leer. Es können keine Überweisungen erstellt werden.");
inline const QString kMsgDTAZuordnung = QStringLiteral(
    "Sie erstellen Überweisungen auf DTA. Damit der daraus resultierende Umsatz im Bankingmodul gebucht werden kann, "
    "muss zu jeder Überweisung Objekt- und Sachkontonummer zugeordnet werden.");
inline const QString kFrageStapelLoeschen = QStringLiteral(
    "Sind Sie sicher, dass Sie alle Überweisungen aus dem unteren Stapel löschen möchten?");

// The nine columns of a list row: date, "Neu", payee, amount, currency symbol,
// purpose (with the prefix), payee account, payee bank code, ANR.
constexpr int kSpalten = 9;
QStringList spaltenTitel();
QStringList zeile(const Dataset& auftraege, int row);
// The ANR of a list row.
int anr(const QStringList& zeile);

// LoadGrids: the rows of the dataset in its order, DRUCKEN "J" to the lower list
// (create now), anything else to the upper one.
void laden(const Dataset& auftraege, QList<QStringList>& unten, QList<QStringList>& oben);

// AuswahlUebernehmen, steps 1 to 3: every order gets DRUCKEN "N", then the
// orders of the lower list "J"; returns how many were found. The caller commits.
int uebernehmen(Dataset& auftraege, const QList<int>& anrUnten);

// VollstaendigkeitPruefen: the first chosen order (DRUCKEN "J") without payer
// and payee bank code and account (with the SEPA switch: IBAN and BIC) gives
// Unvollstaendig; else the first one without an existing account gives
// OhneZuordnung with the question to go on.
struct Pruefung {
    enum Art { Ok, Unvollstaendig, OhneZuordnung } art = Ok;
    QString text;
};
Pruefung VollstaendigkeitPruefen(Dataset& auftraege, const QString& geldsymbol, bool sepa);
QString unvollstaendigText(const QString& empf, double betrag, const QString& geldsymbol);
QString ohneZuordnungFrage(const QString& empf, double betrag, const QString& geldsymbol);

// Stapel löschen: deletes the orders of the lower list. The caller commits.
void StapelLoeschen(Database& db, const QList<int>& anrUnten);

}
}
