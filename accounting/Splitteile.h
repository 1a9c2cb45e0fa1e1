#pragma once
#include <QDate>
#include <QList>
#include <QString>

namespace domv {

class Buchungsroutinen;
class Database;

// The parts of a split posting made in the booking dialog: the rows whose
// ARTOP is the split's first BNR.
namespace Splitteile {

struct Teil {
    int BNR = 0;
    QDate Datum;
    int Haus = 0;
    QString Konto;
    QString GKonto;
    int BelegNr = 0;
    QString Text;
    double Mwst = 0.0;
    double Betrag = 0.0;
};

QList<Teil> laden(Database& db, int splitBnr);
double summe(const QList<Teil>& teile);
// "Anzahl: " and the count.
QString anzahlText(const QList<Teil>& teile);
// The VAT column: "#.##%" unless it is 0.
QString mwstText(double mwst);
// Deletes every part without a question, all or none; true when done.
bool loeschen(Database& db, Buchungsroutinen& r, int splitBnr);

}

}
