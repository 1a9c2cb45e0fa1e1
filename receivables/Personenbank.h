#pragma once
#include <QString>

namespace domv {

class Database;

// The bank connection a transfer order pays to: the account holder's name,
// account number, bank code, bank name, BIC and IBAN.
struct Personenbank {
    QString inhaber;
    QString konto;
    QString blz;
    QString bank;
    QString bic;
    QString iban;
};

// Art: 1 owner (owner account nummer of house onr), 2 contact (creditor account
// nummer), 3 tenant (tenant account nummer of house onr), 4 reserve account
// (RUECKBKT.KNR nummer of house onr; "Hausverwaltung" as holder). The holder
// is the account holder, else the name. For a valid kind the values are first
// emptied and then filled from the first row found; with Art 4 and nummer -1,
// or any other Art, nothing is read and `bank` keeps what the caller put in.
void LoadPersonBank(Database& db, int Art, int ONR, int Nummer, Personenbank& bank);

}
