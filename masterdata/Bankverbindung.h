#pragma once
#include <QString>

namespace domv {

class Database;

// The bank fields of a record (bank code, bank name, account number, BIC, IBAN)
// and what happens when the user leaves one of them; shared by every window of
// the master data that edits a bank connection.
struct Bankverbindung {
    QString blz;
    QString bank;
    QString konto;
    QString bic;
    QString iban;

    // What the window does with the focus after a field was left.
    enum class Fokus { Weiter, Zurueck };

    // BIC and bank name from the bank directory by the bank code.
    void blzVerlassen(Database& db);
    // The IBAN of a German or Austrian account from bank code and account
    // number: it fills an empty IBAN, replaces an invalid one and replaces a
    // valid typed one only after asking.
    void kontoVerlassen(Database& db);
    // An empty BIC passes; a BIC of the ISO 9362 form (8 or 11 characters, a
    // known country) is completed from the bank directory; any other input is
    // questioned: "Ja" keeps the focus in the field, "Nein" empties it.
    Fokus bicVerlassen(Database& db);
    // An empty IBAN passes; a valid one is grouped in fours and, for a German or
    // Austrian IBAN, fills bank code and account number and from the bank directory
    // BIC and bank name; an invalid one is questioned: "Ja" rebuilds it from bank
    // code and account number when both are there (else the focus stays), "Nein"
    // empties it (the focus stays).
    Fokus ibanVerlassen(Database& db);
    // Bank code and account number of a German or Austrian IBAN, BIC and bank name from the directory.
    void ibanBankdaten(Database& db);
};

inline const QString kMsgBICLaenge = QStringLiteral("Die BIC muss 11 Stellen lang sein. Eingabe berichtigen?");
inline const QString kMsgIBANUngueltig = QStringLiteral("Die IBAN ist ungültig (Prüfsummencheck). Eingabe berichtigen?");
// The question before a typed valid IBAN gives way to the one derived from bank code and account number.
QString ibanErsetzenFrage(const QString& alt, const QString& neu);

}
