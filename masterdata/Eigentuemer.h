#pragma once
#include <QDate>
#include <QString>
#include <optional>

namespace domv {

class Database;

// Owner persons (EIGADR): the checks of the owner editor before it stores a row,
// the texts it composes, the duplicate lookup.
namespace Eigentuemer {

inline const QString kMsgFaxNr = QStringLiteral("Fax senden erlaubt. Geben Sie bitte eine Fax-Nr. ein.");
inline const QString kMsgEMail =
    QStringLiteral("E-Mail senden erlaubt. Geben Sie bitte eine gültige E-Mail (z.B. name@beispiel.de) ein.");
inline const QString kMsgGeburtsdatum = QStringLiteral("Bitte das Geburtsdatum eingeben.");
inline const QString kMsgName = QStringLiteral("Bitte einen Namen eingeben.");
inline const QString kMsgBLZUnvollstaendig = QStringLiteral("Die Bankleitzahl ist unvollständig.");
inline const QString kMsgKeineMandatsreferenz = QStringLiteral("Noch keine Stamm-referenznr. in den Objektdaten hinterlegt.");

// What the editor holds when "&Speichern" is clicked.
struct Eingaben {
    bool faxErlaubt = false;
    QString fax;
    bool emailErlaubt = false;
    QString email;
    bool geburtstag1 = false; // the box "Geburtstag Eigentümer" is ticked
    QDate datum1;             // invalid: empty or no date
    bool geburtstag2 = false;
    QDate datum2;
    QString name;
};

struct Fehler {
    enum Feld { Fax, EMail, Geburtstag1, Geburtstag2, Name };
    QString text;
    Feld feld;
};

// The checks of saving in their order: consent (fax before e-mail), birthdays,
// name. The first that fails, none when the row may be stored.
std::optional<Fehler> speichernPruefen(const Eingaben& e);

// Another owner person whose name and first name equal the typed ones exactly
// (a first name never entered counts as empty).
bool duplikatVorhanden(Database& db, const QString& name, const QString& vorname, int ausser = -1);
QString duplikatFrage(const QString& vorname, const QString& name);

// The display name of a chosen owner: "Name, Vorname", one of them alone, or "Unbelegt".
QString anzeigeName(const QString& name, const QString& vorname);
// The header line of the bank and notes pages: name, first name, street, town.
QString kopfzeile(const QString& name, const QString& vorname, const QString& strasse, const QString& plzOrt);
// One person's address for the clipboard, lines joined by the platform's line end.
QString adresse(const QString& anrede, const QString& titel, const QString& vorname, const QString& name,
                const QString& zusatz, const QString& strasse, const QString& plzOrt);
// The account holder proposed from name and first name.
QString kontoinhaber(const QString& name, const QString& vorname);

// A German bank code (country setting other than 2 and 3) that is not empty but
// lacks one of its eight digits.
bool blzUnvollstaendig(const QString& blz, int land);

}
}
