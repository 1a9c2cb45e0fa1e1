#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace domv {

class Database;
class Dataset;

// Bank, cash and investment accounts (BANKEN) and their use by houses (OBJBANKEN).
namespace Bestandskonten {

enum Art { Bankkonto = 0, Kasse = 1, Anlagekonto = 2 };

// "Bankkonto", "Kasse" or "Anlagekonto": the caption of the editor's group.
QString gruppenTitel(int art);

// The values of a new row of the kind on the bank dataset just appended: the
// number, balance 0, bank code and account "0" for cash, the holder's name,
// street and town from the administration, the DATEV number 1800 for a bank
// account and 1600 for any other kind.
struct Inhaber {
    QString name, firma, str, ort;
};
void neueWerte(Dataset& banken, int art, int nr, const Inhaber& inhaber);

// No other row has exactly this short name (the edited row nr excluded; -1 for a new one).
bool KurzBezEindeutig(Database& db, const QString& kurzBez, int nr);

struct Eingaben {
    int art = Bankkonto;
    int nr = -1;
    QString kurzBez, bezeichnung, konto, iban;
    QString qrIban; // Swiss accounts: the QR-IBAN of the QR-bill, may stay empty
};
// A failed save check: instruction and content of the task dialog, the field to focus.
struct Fehler {
    enum Feld { KurzBez, Konto, IBAN, QRIBAN, Liste };
    QString anweisung;
    QString inhalt;
    Feld feld = KurzBez;
};
// The save checks in their order; Liste means: the bank directory opens at once.
std::optional<Fehler> speichernPruefen(const Eingaben& e, bool sepa, Database& db);

// The select of the list: the kind, optionally one bank code, a search text in
// short name, name, bank code, account or holder, and the house filter
// (house -1: the accounts of the administrator's houses and of no house; 0: no
// filter). The pieces are fixed texts; every value is a parameter.
struct Filter {
    int art = Bankkonto;
    bool nurBLZ = false;
    QString filterBLZ;
    QString suche;
    int haus = 0;
    int verwNr = 0;
};
QString listenSelect(const Filter& f);
void listenParameter(Dataset& banken, const Filter& f);

// The texts a picker hands back.
QString anzeigeText(int art, const QString& bezeichnung, const QString& blz, const QString& konto, const QString& kurzBez);
QString bankText(const QString& bezeichnung, const QString& blz, const QString& konto, const QString& kurzBez);

enum class Loeschen { Geloescht, VonHausVerwendet, Gebucht };
// Refuses while a house uses the account or a booking refers to it; otherwise
// deletes it and commits.
Loeschen loeschen(Database& db, int nr);
QString loeschenFrage(const QString& bezeichnung);

inline const QString kMsgVonHausVerwendet = QStringLiteral(
    "Das Bestandskonto kann nicht gelöscht werden, da es für mindestens ein Objekt (siehe Register Listen -> Bereich "
    "Buchhaltung -> Finanzstatus) ausgewählt wurde.");
inline const QString kMsgGebucht = QStringLiteral(
    "Das Bestandskonto kann nicht gelöscht werden, da es für mindestens ein bestehendes Haus (siehe Register Listen -> "
    "Bereich Buchhaltung -> Finanzstatus) ausgewählt oder noch Buchungen vorhanden sind.");

// Ledger numbers of a house's cash (1000 to 1099) and bank accounts (1100 to 1399).
int knrVon(bool kasse);
int knrBis(bool kasse);
// The ledger numbers the house's accounts use already.
QList<int> belegteKNR(Database& db, int onr);
// Ten proposals (cash 1000, 1010 … 1090; banks 1200, 1210 … 1290) less those in use.
QStringList vorschlaege(bool kasse, const QList<int>& belegt);
// Empty when the text is an acceptable ledger number; else the message.
QString knrPruefen(const QString& text, bool kasse, const QList<int>& belegt);

inline const QString kMsgNumerisch = QStringLiteral("Bitte einen numerischen Wert eingeben.");
inline const QString kMsgKNRVergeben = QStringLiteral(
    "Die eingegebene Kontonummer ist bereits für eine andere Bank/Kasse vergeben. Bitte eine andere Kontonummer eingeben.");

}
}
