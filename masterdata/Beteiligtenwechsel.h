#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace domv {

class Database;

// The change of a unit's tenant or owner: the outgoing party keeps its account,
// bookings and documents under the next free former number (current account + 1
// to + 99) and a new party takes the current number with the meter readings and
// the area shares carried over. Everything runs in the caller's unit of work, so
// that a failure anywhere, the meter step included, leaves the house as it was.
namespace Beteiligtenwechsel {

// The next former number of the current account basis (one more than the highest
// tenant or owner of the house from basis up to basis + 98), or nothing when all
// 99 are taken.
std::optional<int> fruehereNummer(Database& db, int onr, int basis);

// Moves the account with everything that hangs on it by its number (the rule
// KONTO_UMNUMMERIEREN) and the evidence records and learned statement texts.
void kontoUmnummerieren(Database& db, int onr, int alt, int neu);

// The new account's shares: area keys (kind 1) as the former account's, all others 0.
void AnteileUebernehmen(Database& db, int onr, int frueher, int neu);

// Closes the former account's reading period and starts the new account where it ended.
void ZaehlerWechseln(Database& db, int onr, int frueher, int neu, const QDate& neuerBeginn, const QDate& altesEnde,
                     const QDate& alterBeginn);

struct Bewohner {
    int onr = 0;
    int enr = 0;
    QDate beginn, ende; // the outgoing tenant's VBEGINN and VENDE
    QString strasse, ort;
};
// Steps from the former number to the meters; returns the former number. The
// caller has checked the dates and that a former number is free.
int bewohnerWechseln(Database& db, const Bewohner& b);

struct Eigentuemer {
    int onr = 0;
    int enr = 0;
    QDate beginn, ende; // the seller's EZBEGINN and EZENDE
};
// The same for the owner holding: the buyer continues the seller's agreed amounts
// of every owner payment slot in use from the day after the sale, and a
// special-property contract moves with the seller. Returns the former number.
int eigentuemerWechseln(Database& db, const Eigentuemer& e);

// One line of a side's meter keys: number, name, meters, the account's value
// (empty when the key has none), unit.
struct Zaehlerzeile {
    int nr = 0;
    QString name, zaehler, wert, einheit;
};
// The meter keys of an account without a reading: a value that is given but not above 0.
QString FehlendeZaehlerstaende(const QList<Zaehlerzeile>& zeilen);
// The meter keys of the side of the account (tenant keys 1 to 49, owner keys 50 to 99) with its values.
QList<Zaehlerzeile> zaehlerzeilen(Database& db, int onr, int knr);
QString zaehlerFrage(const QString& fehlend, bool bewohner);
QString zaehlerAbbruch(bool bewohner);

inline const QString kMsgBewNeueEinheit = QStringLiteral("Bewohnerwechsel nicht möglich. Bitte zuerst die neue Einheit speichern.");
inline const QString kMsgBewEigennutzer = QStringLiteral(
    "Bewohnerwechsel nicht möglich. Der Eigentümer ist Eigennutzer. Führen Sie bitte einen Eigentümerwechsel durch "
    "(Register Eigentümer).");
inline const QString kMsgBewDatumFehlt =
    QStringLiteral("Bitte geben Sie zuerst unter \"Vertrag/Notizen\" den Mietbeginn und das Mietende ein.");
inline const QString kMsgBewDatumFolge =
    QStringLiteral("Wechsel nicht möglich. In \"Vertrag/Notizen\" muß das Datum \"Ende\" nach \"Beginn\" liegen.");
inline const QString kMsgBewZuViele = QStringLiteral(
    "Bewohnerwechsel nicht möglich. Für diese Einheit sind bereits 99 ehemalige Bewohner gespeichert.");
inline const QString kMsgBewFertig = QStringLiteral(
    "Bewohnerwechsel wurde durchgeführt. Vervollständigen Sie bitte jetzt die Daten des neuen Bewohners.\r\r"
    "Geben Sie die neue Personenzahl ein.\r\r"
    "Überprüfen Sie den Status. Wohneinheiten mit dem Status \"Leerstand\" werden bei der autom. Sollstellung nicht mit "
    "sollgestellt.");
inline const QString kMsgWartendeUebernommen = QStringLiteral(
    "Daten des Bewohners in Wartestellung wurden übernommen. Bitte überprüfen Sie unter \"Zahlungen\" die neue Miete.");
inline const QString kMsgHausanteile = QStringLiteral("Hausanteile wurden aktualisiert.");

inline const QString kMsgEigNeueEinheit = QStringLiteral("Eigentümerwechsel nicht möglich. Bitte zuerst die neue Einheit speichern.");
inline const QString kFrageEigWechsel = QStringLiteral("Möchten Sie wirklich einen Eigentümerwechsel durchführen?");
inline const QString kMsgEigDatumFehlt =
    QStringLiteral("Bitte geben Sie zuerst unter \"Zahlungen\" das Datum des Kaufs und Verkaufs ein.");
inline const QString kMsgEigDatumFolge = QStringLiteral("Wechsel nicht möglich. Kaufdatum muß vor dem Verkaufsdatum liegen.");
inline const QString kMsgEigZuViele = QStringLiteral(
    "Eigentümerwechsel nicht möglich. Für diese Einheit sind bereits 99 ehemalige Eigentümer gespeichert.");
inline const QString kMsgEigFertigWeg =
    QStringLiteral("Eigentümerwechsel wurde durchgeführt. Wählen Sie einen neuen Eigentümer für die Wohnung aus.");
inline const QString kMsgEigFertig = QStringLiteral(
    "Eigentümerwechsel wurde durchgeführt. Geben Sie jetzt die Daten des neuen Eigentümers ein.\r\r"
    "Geben Sie im Register Anteile-Schalter Personen die neue Personenzahl ein.\r"
    "Wenn Sie eine gemeinsame Eigentümer/Bewohnerabrechnung erstellen, sollten Sie auch einen\r"
    "Bewohnerwechsel durchführen, damit der Bewohner in der Eigentümerabrechnung richtig abgerechnet werden kann.");

}
}
