#pragma once
#include <QString>
#include <optional>

namespace domv {

class Database;

// The directory of bank places (BANKORT): banks with bank code and BIC, cash
// boxes and investment accounts by name.
namespace BankOrte {

enum Art { Bank = 0, Kasse = 1, Anlagekonto = 2 };

// Window caption of the list, caption and name label of the editor by kind.
QString listenTitel(int art);
QString editorTitel(int art);
QString namensLabel(int art);

// The input mask of the bank code: three digits, blank, three digits, blank, two
// digits for Germany; free text (empty mask) for Austria (2) and Switzerland (3).
QString blzMaske(int land);
// A masked bank code as the field hands it over: only the blanks of an empty mask become empty.
QString blzText(const QString& masked);

struct Eintrag {
    QString bank;
    QString blz;
    QString bic;
};

// A failed save check: its message and the field that gets the focus.
struct Fehler {
    enum Feld { Name, BLZ, BIC };
    QString text;
    Feld feld = Name;
};

// The save checks in their order: name, bank code (banks), BIC (banks, SEPA
// switch on), and for a new entry a bank code that no entry has yet.
std::optional<Fehler> speichernPruefen(const Eintrag& e, int art, bool neu, bool sepa, Database& db);
// No entry of any kind has this bank code; an empty code is always free (so a
// second cash box or investment account can be saved).
bool BLZFrei(const QString& blz, Database& db);

// A bank that the list does not hold yet, from the bank-code directory
// (ONLBBLZ) by its code: name, code (a German one in groups "370 400 44") and
// BIC. Nothing when the directory does not know the code.
std::optional<Eintrag> ausVerzeichnis(const QString& blz, Database& db);
// "Die BLZ ... ist im Bankleitzahlenverzeichnis nicht enthalten. ..."
QString nichtImVerzeichnisText(const QString& blz);

inline const QString kMsgKreditinstitut = QStringLiteral("Bitte geben Sie das Kreditinstitut ein.");
inline const QString kMsgBLZ = QStringLiteral("Bitte geben Sie eine BLZ ein.");
inline const QString kMsgBIC = QStringLiteral(
    "Bitte geben Sie eine BIC ein. Die BIC steht auf Ihren Kontoauszügen oder kann bei Ihrer Bank erfragt werden.");
inline const QString kMsgBLZVorhanden = QStringLiteral(
    "Die BLZ ist im System schon vorhanden und muss nicht mehr angelegt werden.\rBitte wählen Sie diese aus, oder geben "
    "Sie eine andere ein.");

}
}
