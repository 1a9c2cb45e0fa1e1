#pragma once
#include "core/report/ReportData.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace domv {

class Database;

// The control lists of a settlement: which lists the window offers, how it
// recognises the chosen one, and the rows of the lists it prints itself (the
// balances, the allocation control list, the VAT statement of commercial owners).
// Everything here reads the result tables of the house's last run; nothing writes.
namespace Kontrolllisten {

// The entries of the list box in their order; entry 8 only for a house of kind
// 1 or 2 in Germany.
QStringList eintraege(int objektArt, bool deutschland);
// The number (1 to 8) of an entry text, tested in the order 1, 2, 4, 5, 6, 7, 3, 8;
// 0 when the text is none of them.
int eintragNummer(const QString& text);

// The panel "Ausdruck für:" (house kind 2 only, hidden for entries 2, 4, 5, 8)
// and its third choice "Bewohner && Eigentümer" (entry 1 only).
bool panelSichtbar(int objektArt, int eintrag);
bool beideSichtbar(int eintrag);

// The choice of the panel: 0 "Bewohner", 1 "Eigentümer", 2 both.
// IART of the balances list: the choice in a house of kind 2, else the house kind.
int saldenArt(int objektArt, int wahl);

// Group and list of the lists window for entries 2, 3, 6 and 7; false for the others.
bool listenZiel(int eintrag, bool bewohner, int& gruppe, int& typ);

inline const QString kMsgKeineListe = QStringLiteral("Keine Liste ausgewählt. Bitte gewünschte Liste anklicken.");
inline const QString kMsgKeineSalden = QStringLiteral("Ausdruck nicht möglich. Führen Sie bitte zuerst eine Abrechnung durch.");
inline const QString kFrageJournal = QStringLiteral(
    "Das Journal mit allen umlagefähigen Buchungen nach Konten sortiert wird aufgerufen. Sie können das Journal in diesem Fenster "
    "ausdrucken. Weiter?");
inline const QString kMsgUmlKontrolleLeer =
    QStringLiteral("Die Umlagekontroll-Liste ist leer. Führen Sie bitte zuerst eine Nebenkosten- oder WEG-Abrechnung durch.");
inline const QString kUmlKontrolleLeer = QStringLiteral("Die Umlagekontroll-Liste ist leer.");
inline const QString kUmlKontrolleLeerText = QStringLiteral("Führen Sie bitte zuerst eine Nebenkosten- oder WEG-Abrechnung durch.");
inline const QString kMsgKeineGewerblichen = QStringLiteral(
    "Es wurde noch keine Abrechnung für gewerbliche Eigentümer durchgeführt. Bitte zuerst WEG-Abrechnung erstellen mit der Option "
    "\"Ust. Ausweisen\" in Abrechnungsdaten.");
inline const QString kHeizzeile = QStringLiteral("Heizkosten siehe Heizk.-Abr.");

// The balances of the last run (ABRECHNUNGS_SALDENLISTE); no row: no run.
std::shared_ptr<report::ReportRows> saldenliste(Database& db, int onr, int iart);

// The allocation control list of a house: every cost position of the last run
// with each person's share.
class Umlagekontrolle {
public:
    // mitHeizzeile: the window's list, which keeps the heating line that has no
    // person account; the main window's button leaves it out.
    Umlagekontrolle(Database& db, int onr, bool mitHeizzeile);

    bool leer() const { return m_zeilen->rowCount() == 0; }
    // The distinct positions (KNAME) in the order of their first row.
    const QStringList& positionen() const { return m_positionen; }
    // Limits the rows to one position (empty: all positions).
    void positionWaehlen(const QString& position);
    const QString& position() const { return m_position; }

    std::shared_ptr<report::ReportRows> zeilen() const { return m_zeilen; }
    // ERG1: the cost total (each position once), ERG2: the distributed shares
    // less that total; both over the chosen position only when one is chosen.
    double kostenSumme() const { return m_erg1; }
    double differenz() const { return m_erg2; }
    // The report type: "TUmlKontroll1" for one position, "TUmlKontroll" for all.
    QString berichtTyp() const;

private:
    void laden();

    Database& m_db;
    int m_onr;
    bool m_mitHeizzeile;
    QString m_position;
    QStringList m_positionen;
    std::shared_ptr<report::ReportRows> m_zeilen;
    double m_erg1 = 0;
    double m_erg2 = 0;
};

// "#,##0.00 " plus the currency text.
QString summenText(double v, const QString& geldsymbol);

// The commercial owners of the last run (VAT shown): "KNRSTR KBEZ" per owner.
QStringList gewerblicheEigentuemer(Database& db, int onr);
// The account of an owner entry: its first 8 characters as account digits.
int eigentuemerKonto(const QString& eintrag);

// The rows of the VAT statement for one owner (knr) or all commercial owners (-1).
struct UstAusweis {
    std::shared_ptr<report::ReportRows> master; // NKMASTER
    std::shared_ptr<report::ReportRows> detail; // NKDETAIL with net amounts
    std::shared_ptr<report::ReportRows> saetze; // USTSAETZE
};
UstAusweis ustAusweis(Database& db, int onr, int knr);

}
}
