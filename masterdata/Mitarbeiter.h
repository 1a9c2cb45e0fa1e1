#pragma once
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace domv {

class Database;

// Staff members (MITARBEITER), their assignment to administrations
// (VERW_MITARBEITER) and the removal of a staff member with its links.
namespace Mitarbeiter {

// Texts a new row carries until the editor has the real names (never saved as such).
inline const QString kPlatzhalterName = QStringLiteral("(neu)");

// A new row: next id of MITARBEITER_ID_GEN, access 2, placeholder names and the
// default mail folder userDatenPfad + "EMail/" + id + "/"; its id.
int neu(Database& db, const QString& userDatenPfad);
// The mail folder a staff member gets when none is set: "EMail/<ID>/" in the
// per-user data folder.
QString standardMailOrdner(const QString& userDatenPfad, int id);
// The folder as typed, with "/" and a final "/"; made when it does not exist.
// Empty with the reason in *fehler when it cannot be made.
QString mailOrdnerAnlegen(const QString& eingabe, QString* fehler);

// The CRM tables that link staff members through IDM1 to IDM12, in the order of the question.
inline const std::array<const char*, 4> kCRMTabellen = {"TERMINE_CRM", "AUFGABE", "VORGANG", "ANRUF"};
// Per table the rows in which any of IDM1 to IDM12 is the staff member.
std::array<int, 4> CRMVerweiseZaehlen(Database& db, int id);

struct LoeschPruefung {
    enum Ergebnis { Erlaubt, Angemeldet, EinzigerMitarbeiter };
    Ergebnis ergebnis = Erlaubt;
    QString name;                // a double quote, NAME, a blank, VORNAME and a double quote
    QString verwaltung;          // "VERWNAME VERWFIRMA" of the administration he alone serves
    QString emailPfad;           // mail root
    int nachrichten = 0;         // messages in "Posteingang" and "Gesendet"
    std::array<int, 4> verweise{}; // CRM rows per table of kCRMTabellen
};
LoeschPruefung loeschenPruefen(Database& db, int id, int angemeldeteId);
// The refusal or the questions of a deletion, in the order they are shown.
QString angemeldetText(const LoeschPruefung& p);
QString einzigerText(const LoeschPruefung& p);
QString postfachFrage(const LoeschPruefung& p);
// Empty when no CRM row links to the staff member.
QString verweiseFrage(const LoeschPruefung& p);

// Clears the staff member from every IDM column and deletes the row (its mail
// accounts and assignments go with it) in one unit of work; only then is the
// mail folder moved to the trash. Throws DbError with everything left as it was.
void loeschen(Database& db, int id, const QString& emailPfad);

// Assigns a staff member to an administration and commits; false (nothing
// done) when he is assigned already.
bool zuordnen(Database& db, int verwId, int mitarbeiterId);
// Removes the assignment and commits; false when the administration would be left without staff.
bool zuordnungAufheben(Database& db, int verwId, int mitarbeiterId);

inline const QString kMsgMindestensEiner = QStringLiteral(
    "Jeder Verwaltung muss mindestens ein Mitarbeiter zugeordnet sein. Funktion nicht möglich.");
inline const QString kMsgKeinMitarbeiter = QStringLiteral(
    "Jede Verwaltung benötigt mindestens einen Mitarbeiter. Klicken Sie jetzt auf \"Mitarbeiter zuordnen\" und ordnen "
    "Sie der Verwaltung einen Mitarbeiter zu.");
inline const QString kMsgGeloescht = QStringLiteral("Mitarbeiter wurde gelöscht.");

// The save checks of the staff editor, in their order.
struct Eingaben {
    QString loginName;
    bool kennwortJa = false;
    bool kennwortGesetzt = false;
    bool outlook = false;
    QString email;
};
struct Fehler {
    enum Feld { Namenskuerzel, KennwortButton, EMail };
    QString text;
    Feld feld = Namenskuerzel;
};
std::optional<Fehler> speichernPruefen(const Eingaben& e);

inline const QString kMsgNamenskuerzel = QStringLiteral(
    "Geben Sie bitte ein Namenskürzel ein (z.B. die Anfangsbuchstaben vom Vornamen und Nachnamen).");
inline const QString kMsgKennwortEingeben = QStringLiteral(
    "Sie möchten den Start von Domvira durch ein Kennwort schützen. Bitte klicken Sie den Schalter \"Kennwort eingeben\".");
inline const QString kMsgOutlookEMail = QStringLiteral(
    "Sie möchten E-Mails über Outlook versenden. Bitte geben Sie dazu Ihre eigene E-Mail Adresse ein.");
inline const QString kMsgChat = QStringLiteral(
    "Um Textnachrichten an andere Benutzer im Netzwerk senden zu können, wird ein Port freigegeben. Wenn Ihre "
    "Windows-Firewall Sie beim Start von Domvira fragt, ob der Zugriff auf den Port erlaubt sein soll, klicken Sie auf "
    "\"Zulassen\".\r\rDamit dieser Mitarbeiter im Chat aktiviert wird, muss Domvira neu gestartet werden.");
QString ordnerHinweis(const QString& alt, const QString& neu);

// The start password of a staff member behind the radio buttons "Ja"/"Nein" and
// the button "Kennwort eingeben/ändern". The column holds a verifier
// (Kennwort::schuetzen) or nothing. The prompts are the password dialogs; the
// window installs them.
class StartKennwort {
public:
    // The old-password prompt against the stored value (TPasswordDlg.Abfrage).
    std::function<bool(const QString& gespeichert)> altesKennwortPruefen;
    // The new password twice (TNewPasswordDlg); nothing when cancelled.
    std::function<std::optional<QString>()> neuesKennwortAbfragen;

    // The row's value as it is stored; a blank text counts as none.
    void anzeigen(const QString& gespeichert);
    bool ja() const { return m_ja; }
    bool gesetzt() const { return !m_wert.isEmpty(); }
    // The value to save.
    QString wert() const { return m_wert; }

    void jaWaehlen() { m_ja = true; }
    // "Nein": a set password goes only after it was given; false when it was
    // refused (the choice stays "Ja").
    bool neinWaehlen();
    // "Kennwort eingeben/ändern": true when a new password was taken.
    bool aendern();

private:
    bool altesBestaetigen();
    QString m_wert;
    bool m_ja = false;
};

inline const QString kMsgAltesKennwort = QStringLiteral(
    "Geben Sie jetzt bitte zuerst das alte Kennwort ein. Sie erhalten danach die Berechtigung, das Kennwort zu ändern.");

}
}
