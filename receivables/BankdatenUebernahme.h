#pragma once
#include <QString>

namespace domv {

class Database;

// Bank details transmitted with a statement line compared with those of the
// contact, tenant or owner person in the master data, and stored there on
// request, so that later lines of that person are found by them.
class BankdatenUebernahme {
public:
    BankdatenUebernahme(Database& db, bool sepa);

    static const QString kMsgNichtGefunden;

    // What the dialog shows.
    struct Anzeige {
        bool gefunden = false; // the master record exists
        QString art;           // "Lieferant", "Bewohner", "Eigentümer"
        QString name, bank, konto, code;          // stored
        QString neuBank, neuKonto, neuCode;       // transmitted (code with blanks when it is a bank code of 8)
        QString kontoLabel, codeLabel;            // "IBAN"/"BIC" or "Konto"/"BLZ"
        bool gleich = false;   // nothing to take over (empty transmitted values offer nothing)
    };
    // modus 'L': the contact lnr; 'B': the tenant or owner account knr of house onr.
    Anzeige laden(QChar modus, int lnr, int onr, int knr, const QString& konto, const QString& code);
    // Stores the transmitted details into the record laden() found; a column
    // whose transmitted value is empty keeps its stored one.
    void uebernehmen();

private:
    Database& m_db;
    bool m_sepa;
    QChar m_modus;
    int m_lnr = 0, m_onr = 0, m_knr = 0, m_eignr = 0;
    Anzeige m_a;
};

}
