#pragma once
#include "receivables/Ueberweisungsformulare.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

namespace domv {

class Database;
class Dataset;

// Paying and collecting the items of the special-property sub-ledgers: who the
// counterparty of an item is, the DTAUS and SEPA file runs over a list of items
// (SEVMIETEN rows) and the run on printed forms, with the collector numbers and
// the statuses the runs leave behind.
//
// A file run is one unit of work: its file is written complete under a
// temporary name (receivables' Zahlungsdatei) and takes its name only after the
// items' collector numbers and statuses are committed; a failure undoes both and
// leaves no file.
namespace SEVZahlungslauf {

// The counterparty of an item: kind 1 administrator, 2 owners' association,
// 3 owner, 4 supplier, 5 guarantor; 0 for a kind without one (52, 60-62).
struct Gegenpartei {
    int art = 0;
    int partnerNr = 0; // number of the master record the data came from
    QString inhaber, blz, konto, bank, iban, bic;
    QString mandatNr;  // the owner's direct-debit mandate
    QDate mandatDatum;
    QString creditorId; // OBJEKTE.SEPA_CI of the item's house
    int eigKnr = 0;     // the contract's owner account (the debtor whose mandate a SEPA debit uses)
};
// TSEVDlg.GetBankverbindungen: the counterparty of an item of house onr,
// contract sevknr and kind knr (liefknr: the item's supplier).
Gegenpartei GetBankverbindungen(Database& db, int onr, int sevknr, int knr, const QVariant& liefknr);

// The program's bank account of an item (BANKEN by SEVBANKNR), every value trimmed.
struct Zahlerbank {
    QString bezeichnung, inhaber, konto, blz, str, plzort, iban, bic;
};
Zahlerbank zahlerbank(Database& db, int bankNr);

// The status an item gets from a run: kind 53 5, status 1 3, any other 2.
int statusNachLauf(int knr, const QVariant& status);
// The two DTAUS purpose lines of an item's text: converted, 27 and 27
// characters, the rest dropped.
std::pair<QString, QString> zweckzeilen(const QString& text);
// Names and purposes for a DTAUS record: converted and cut to 27 characters.
QString dtaText(const QString& text);
// The DTAUS text key of direct debits by the preferences' key (0: "04000").
QString lastschriftTextschluessel(int lastschKey);
// "DTAUS1_" + suffix + the date as yyyy_MM_dd.
QString dateiName(const QString& zusatz, const QDate& heute);
// The folder of the payment files when none is set: the per-user folder + "Export/".
QString standardOrdner();

inline const QString kFrageBegleitzettel = QStringLiteral(
    "Wenn Sie die DTA-Diskette bei der Bank abgeben, benötigen Sie einen Begleitzettel.\rWollen Sie nach dem Erstellen der "
    "DTA-Diskette einen Begleitzettel ausdrucken?");
inline const QString kMsgAbgebrochen = QStringLiteral(
    "Vorgang abgebrochen. Klicken Sie den Schalter \"Ziel\" und wählen Sie einen anderen Ordner aus.");
inline const QString kFrageStatus = QStringLiteral(
    "Bestätigen Sie mit \"Ja\" wenn die Ausdrucke korrekt sind. Der Status wird auf \"erstellt\" geändert.");
QString vorhandenFrage(const QString& datei, const QString& ordner);
QString nichtAngelegtText(const QString& ordner);
// "Die SEPA-Datei kann nicht mit allen ausgewählten Umsätzen erzeugt werden. (Anzahl ...: n)" ...
QString sepaFehlerText(int anzahl);
// The same for DTAUS rows whose counterparty lacks an account or bank code.
QString dtausFehlerText(int anzahl);
QString sepaErstelltText(const QString& ordner);
// One line of the mandate changes, empty for a kind that needs none.
QString mandatAenderungText(int onr, int knr, int art);
QString formularFrage(bool ueberweisung);

// What a run asks of its window.
struct Aufrufe {
    // The accompanying sheet of one bank group of a DTAUS file.
    std::function<void(const Ueberweisungsformulare::Begleitzettel&)> begleitzettel;
    // The list question and, on "Ja", the print of the list.
    std::function<void(bool ueberweisung)> liste;
    // The forms of the list (form run).
    std::function<void(bool ueberweisung)> formulare;
};

struct Optionen {
    QString ordner;                                 // folder of the file; empty: standardOrdner()
    QString lastschriftSchluessel = QStringLiteral("05000"); // TSEVDlg.LSTextschluessel
    QDate heute;                                    // invalid: today
    QDateTime jetzt;                                // invalid: now (SEPA creation time)
};

struct Ergebnis {
    bool erstellt = false; // a file is in place and the items are marked
    QString datei;         // the file (DTAUS) or the folder (SEPA)
    int hausONR = 0;       // house of the last bank group (-1: several houses in it); 0 when none
    int fehlerhaft = 0;    // rows left out
    int markiert = 0;      // rows marked
};

// TSEVDlg.DTADateiErstellen: the file run over every row of the list in its
// order, DTAUS or SEPA as SEPAFormat says. The list is an open dataset of
// SEVMIETEN rows; its rows are changed in place (LBNR, STATUS, SLEVDATUM).
Ergebnis DTADateiErstellen(Database& db, Dataset& liste, bool ueberweisung, const QString& zusatz, const QDate& ausfuehrung,
                           const Optionen& optionen, const Aufrufe& aufrufe);
Ergebnis DTAUSLauf(Database& db, Dataset& liste, bool ueberweisung, const QString& zusatz, const QDate& ausfuehrung,
                   const Optionen& optionen, const Aufrufe& aufrufe);
Ergebnis SEPALauf(Database& db, Dataset& liste, bool ueberweisung, const QDate& ausfuehrung, const Optionen& optionen,
                  const Aufrufe& aufrufe);
// TSEVDlg.FormulareDrucken: prints the forms, offers the list and on "Ja" to
// the closing question marks every row. Always false.
bool FormulareDrucken(Database& db, Dataset& liste, bool ueberweisung, const Aufrufe& aufrufe);

}
}
