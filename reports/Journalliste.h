#pragma once
#include <QDate>
#include <QList>
#include <QString>

namespace domv {

class Dataset;

// The journal (0/2) and the bookings by accounts (0/3) of the lists window: the
// class code handed to the procedure JOURNAL, the statement with its account,
// date and remark conditions and sort line, and the sums and texts of the
// footer "Summe (S)", "Summe (H)", "Saldo" by "Netto:", "Ust.:", "Brutto:".
namespace Journalliste {

// The class code of an entry of the account-class combo (0 to 12) for list type
// 2 or 3 and the house kind (0 rental, 1 owners' association, 2 both); an entry
// beyond the table gives the code of "Alle Kontenklassen".
int klasse(int listType, int hausArt, int eintrag);
// Debtors and creditors: debit positions and payments in the two amount columns.
bool debitorKreditor(int listType, int klasse);
// Classes whose balance is credit minus debit.
bool habenSaldo(int listType, int klasse);

struct Abfrage {
    int listType = 2;
    bool alleKlassen = false;
    QList<int> konten;          // the accounts of the range (numbers only)
    bool wDatum = false;         // " &W-Datum": sort by the value date
    bool wUngleichB = false;     // " W-Datum<>B-Datum"
    bool ohneSollstellungen = false; // debtors without " &Sollstellungen (OP) anzeigen"
};
// The select on JOURNAL with its conditions and sort line, one piece per line.
QString sql(const Abfrage& a);

struct Summen {
    double s = 0, h = 0, us = 0, uh = 0;
};
// Sums over every row of the open dataset (the rest is read first). The simple
// view has one amount: its sums are in s and us.
Summen summen(Dataset& ds, bool doppelt);

// The nine cells of the footer in the money format.
struct Fuss {
    QString sumS, sumSMwst, sumSBrutto;
    QString sumH, sumHMwst, sumHBrutto;
    QString saldoNetto, saldoUst, saldoBrutto;
    double saldo = 0; // the gross balance (the simple view's one sum)
};
Fuss fuss(const Summen& s, bool doppelt, bool habenSaldo, const QString& geldsymbol);

// The period the list reads: the whole period, or from/to.
QDate von(bool ganzerZeitraum, const QDate& von);
QDate bis(bool ganzerZeitraum, const QDate& bis);

}

}
