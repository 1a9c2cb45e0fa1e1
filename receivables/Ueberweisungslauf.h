#pragma once
#include "receivables/SEPAXML.h"
#include "receivables/Ueberweisungsformulare.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace domv {

class Database;
class Dataset;

// The runs of the transfer list that turn the chosen orders into a payment file:
// DTAUS (one logical file per paying account), SEPA XML credit transfers and the
// QIF export; the rows of the written transfers and of one collector per paying
// account in UEBDTA, which online banking matches with the collective debit.
//
// A file run is one unit of work: its file is written complete under a temporary
// name in the target folder (Zahlungsdatei) and takes its name only after its
// UEBDTA rows and the marks of its orders (DRUCKEN "N") are committed; a failure
// rolls them back and removes the file.
namespace Ueberweisungslauf {

inline const QString kMsgSEPAOhneDatum = QStringLiteral("SEPA-Datei kann nicht erstellt werden. Bitte ein Datum eingeben.");
inline const QString kMsgDTAUSOhneDatum = QStringLiteral("DTAUS-Datei kann nicht erstellt werden. Bitte ein Datum eingeben.");
inline const QString kFrageBegleitzettel = QStringLiteral(
    "Wenn Sie die DTA-Datei bei der Bank abgeben, benötigen Sie einen Begleitzettel.\r\rWollen Sie nach dem Erstellen der "
    "Überweisungen auf Diskette einen Begleitzettel ausdrucken?");
inline const QString kMsgDTAUSAbgebrochen = QStringLiteral(
    "Vorgang abgebrochen. Klicken Sie den Schalter \"Ziel\" und wählen Sie einen anderen Ordner aus.");
QString fehlendeBankdatenText(int anzahl);
QString sepaErstelltText(const QString& ordner);
QString dtausVorhandenFrage(const QString& ordner);
QString dtausNichtAngelegtText(const QString& ordner);

// One order as the runs read it (a row of AUFTRAG), values trimmed.
struct Auftrag {
    int anr = 0;
    int bankNr = 0;
    double betrag = 0.0;
    QString ageber, ageberBank, ageberBlz, ageberKonto, ageberBic, ageberIban, ageberStr, ageberOrt;
    QString empf, empfBank, empfBlz, empfKonto, empfBic, empfIban;
    QString vzweck1, vzweck2;
    QVariant onr, knr, op; // null when empty
    // The bank fields a SEPA file needs: both IBANs and the BICs the message
    // version needs (SEPAXML::bicFehlt).
    bool sepaVollstaendig(SEPAXML::Version version = SEPAXML::Version::Dk2009) const;
};
// The rows of the order dataset in their order.
std::vector<Auftrag> auftraege(const Dataset& ds);

// The purpose prefix of an order ("O" + house + "W" + unit + " "); empty when the
// account is no tenant or owner account of a unit, or it cannot be told.
QString ZweckPraefix(const QVariant& onr, const QVariant& knr);

// Draws a run number from UEBDTA_LBNR_GEN.
int LaufNummer(Database& db);
// The row of one written transfer (ART 9 tenant or owner account, 62 with an open
// item, else 50) and the collector row of a group (ART 3). Do not commit.
void UebDTASchreiben(Database& db, const Auftrag& a, int laufNr);
void SammlerSchreiben(Database& db, int bankNr, int anzahl, double summe, int laufNr, const QDate& heute);
// "Sammel-UEB vom dd.mm.yyyy (Anzahl: n)".
QString sammlerText(const QDate& heute, int anzahl);

enum class Ergebnis {
    Erstellt,    // the file is in place and its rows are committed
    Abgebrochen, // refused or cancelled; told the user; nothing written
    DatumFehlt,  // the date is empty (told the user); the window puts the focus there
};
struct Lauf {
    Ergebnis ergebnis = Ergebnis::Abgebrochen;
    QString datei;             // the file written
    QList<int> geschrieben;    // ANR of the orders in the file
    QList<int> laufNummern;    // run numbers of its collectors
};

// The SEPA run. Orders without payer and payee BIC and IBAN are left out at once
// (DRUCKEN "N", committed) and counted in a message; the others are written by
// the SEPA writer (SEPAXML::schreiben, as WriteSEPAXML over its staging table)
// with one run number; then the transfer rows and one collector per run of
// orders with the same own IBAN and BIC (the payment blocks of the file).
Lauf SEPALauf(Database& db, const std::vector<Auftrag>& auftraege, const QString& zielordner, const QDate& datum,
              const QDate& heute = QDate::currentDate(), const QDateTime& jetzt = {});

// The accompanying slip of one logical file, printed by the window.
using ZettelDrucken = std::function<void(const Ueberweisungsformulare::Begleitzettel&)>;
// The DTAUS run into zielordner + "DTAUS1": asks for the slip, refuses amounts
// of 0 or less (naming the payee), asks before replacing an existing file; one
// logical file and one collector with its own run number per run of orders with
// the same payer account. The slips follow once the file is in place.
Lauf DTAUSLauf(Database& db, const std::vector<Auftrag>& auftraege, const QString& zielordner, const QDate& datum,
               const ZettelDrucken& zettel, const QDate& heute = QDate::currentDate());

// The QIF file of the orders ("NÜOnl", the negative amount, payee also in "A").
QByteArray QIFDatei(const std::vector<Auftrag>& auftraege, const QDate& datum);
// "UOnl_Kto_" + account + "_vom_" + ddmmyy + "_" + hhmm + ".qif".
QString QIFDateiName(const QString& konto, const QDateTime& jetzt);

}
}
