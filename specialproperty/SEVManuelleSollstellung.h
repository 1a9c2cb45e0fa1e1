#pragma once
#include <QDate>
#include <QList>
#include <QString>

namespace domv {

class Database;

// What the dialog "Manuelle Sollstellung" creates: single items of a contract
// entered by hand, written into SEVMIETEN with the status that routes them on
// (transfer, direct debit, posting, or posted at once). The caller ends the
// unit of work; nothing here shows a window.
class SEVManuelleSollstellung {
public:
    explicit SEVManuelleSollstellung(Database& db);

    struct Vertrag {
        int SEVKNR = 0;
        QString Text;       // "S.001.00 Müller Hans"
    };
    QList<Vertrag> VertraegeLaden(int onr);

    // The contract's bank account and its next voucher number (BELEGNR + 1).
    struct Vertragsdaten {
        int SEVBANKNR = -1;
        int BelegNr = 1;
    };
    Vertragsdaten vertragLesen(int onr, int sevknr);

    // The balance of the contract's special reserve (items of kind 52).
    double Sonderruecklage(int onr, int sevknr);

    // The status of a new item. The boxes count for expenses only; eigentuemerLastschrift
    // is the answer to the question of income 64. Kinds 52 and 60-62 are posted at once (10).
    static int Status(int knr, bool ueberweisung, bool sonderruecklage, bool eigentuemerLastschrift);
    static bool SofortGebucht(int knr) { return knr == 52 || (knr >= 60 && knr <= 62); }

    struct Posten {
        int ONR = 0;
        int SEVKNR = 0;
        int KNR = 0;
        int SEVBANKNR = -1;
        QDate DATUM;
        double BETRAG = 0.0;
        int BELEGNR = 0;
        QString TEXT;
        int STATUS = 0;
        int LIEFKNR = -1;   // -1: none
        double MWST = 0.0;
    };
    // Writes the item (BUCHDATUM for an item posted at once) and, for a voucher
    // number above 0, makes it the contract's counter; returns the new BNR.
    int Anlegen(const Posten& p);

    // The question after an item was created, by kind.
    static QString Frage(int knr, const QString& kontoEintrag);
    static const QString kMsgKeinText;
    static const QString kMsgKeinBetrag;
    static const QString kMsgKeinLieferant;
    static const QString kMsgKeinKonto;
    static const QString kMsgBankNichtImObjekt;
    static const QString kMsgKeineVertraege;
    static const QString kFrageLastschrift;
    static QString SonderruecklageText(double stand, const QString& geldsymbol);

private:
    Database& m_db;
};

}
