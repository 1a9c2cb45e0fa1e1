#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace domv {

class Database;

// What a long run of the bank directory reports to its progress window.
struct Fortschritt {
    // Heading and the number of steps to come.
    std::function<void(const QString& ueberschrift, int gesamt)> beginnen;
    // One line or row done; the window repaints.
    std::function<void()> schritt;
    // Also called after an error.
    std::function<void()> beenden;
};

// The bank-code directory ONLBBLZ (bank code, country, BIC and bank name of
// German, Austrian and Swiss banks), loaded from the file "d_a_ch_blz_bic.csv",
// and the completion of BIC and IBAN of every stored bank connection from it.
namespace Bankverzeichnis {

inline const QString kDateiName = QStringLiteral("d_a_ch_blz_bic.csv");
// The directory that ships with the program (a resource; scripts/bankverzeichnis-erzeugen.py).
inline const QString kMitgeliefert = QStringLiteral(":/bankverzeichnis/d_a_ch_blz_bic.csv");
// The file the directory is loaded from: a service file in the per-user data
// folder when there is one, else the directory that ships with the program.
QString datei(const QString& userDatenPfad);
inline const QString kUeberschriftImport = QStringLiteral("Bankleitzahlen/BIC/IBAN-Verzeichnis für D, A u. CH wird aktualisiert");
inline const QString kUeberschriftErgaenzen = QStringLiteral("Alle Bankverbindungen werden um BIC und IBAN aktualisiert");
inline const QString kMsgErgaenzt = QStringLiteral(
    "Die BIC wurde für alle bekannten BLZ aus dem BLZ-Nachschlageverzeichnis eingefügt. Die IBAN für deutsche und "
    "österreichische Bankverbindungen wurde berechnet, wenn BLZ und Konto vorhanden war.");
inline const QString kMsgNichtAktuell = QStringLiteral(
    "Das BLZ- und BIC-Nachschlageverzeichnis ist nicht aktuell. Sie benötigen eine Service-Datei, die ein aktuelles "
    "BLZ- und BIC-Nachschlageverzeichnis enthält. Bitte wenden Sie sich an den Domvira-Service.");
inline const QString kFrageErgaenzen = QStringLiteral(
    "Bankverbindungen der Bewohner, Eigentümer, Lieferanten werden aktualisiert. Fehlende BIC wird für bekannte BLZ aus "
    "dem Bankleitzahlenverzeichnis ermittelt. Fehlende IBAN  wird aus der vorhandenen BLZ und Konto-Nr. für deutsche und "
    "österreichische Bankverbindungen berechnet. Aktualisierung jetzt starten?");

// Width of ONLBBLZ.BANK; longer names are cut.
constexpr int kBankBreite = 27;
// Rows inserted between two commits of the load.
constexpr int kCommitBlock = 2002;

// One line of the file: bank code; country (1, 2 or 3); BIC; bank name (the
// rest of the line, semicolons included).
struct Eintrag {
    QString blz;
    int land = 0;
    QString bic;
    QString bank;
};
// False when the line has fewer than four fields or its country is no number.
bool zeileLesen(const QString& zeile, Eintrag& e);
// A line the directory takes: country 1 to 3, bank code and BIC given.
bool ladbar(const Eintrag& e);
// The lines of the file (UTF-8, else WIN1252); false when it cannot be read.
bool dateiLesen(const QString& datei, QStringList& zeilen);
// The rows the lines give: loadable lines, the first of each country and bank code.
int ladbareZeilen(const QStringList& zeilen);
// The directory is current when ONLBBLZ holds as many rows as the file gives.
// Without the file it counts as current once it holds any row.
bool aktuell(Database& db, const QString& datei);

// Reloads ONLBBLZ from the file unless it is current (see aktuell) or the file is
// missing; widens ONLBBLZ.BANK to 27 characters first when it is narrower. Lines
// that cannot be read or loaded are skipped. Commits after the delete, after every
// kCommitBlock rows and at the end; logs the number of banks loaded. True when the
// directory was loaded. (A fixed count of rows says nothing about a directory's
// age; the file given is the measure.)
bool ImportBankDirectory(Database& db, const QString& datei, const Fortschritt& f = {});

// The work estimate of one table: rows with a bank code plus rows with an account.
int BankverbindungenZaehlen(Database& db, const QString& tabelle, const QString& blzSpalte, const QString& kontoSpalte);

// Fills the empty BIC of every bank connection (BANKEN, BEWOHNER, EIGADR,
// LIEFERAN, payee and payer of AUFTRAG, VERWALTER, BANKORT) whose bank code the
// directory knows, and the empty IBAN of every German or Austrian one with bank
// code and account. A stored BIC or IBAN is never replaced. Commits after each
// table; an error ends the run with the tables before it committed.
void CompleteIBANBIC(Database& db, const Fortschritt& f = {});

}
}
