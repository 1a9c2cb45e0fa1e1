#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace domv {

class Database;
class TVars;

// Re-books each owner's reserve share of one reserve position from the house
// money he paid to the paid reserve advances of the position: the planned share
// for the settlement period against the reserve part he paid, and per owner a
// pair of debit positions (house money -X, reserve +X) paid at once from the
// house's owner-side direct-debit bank at the period end.
class Ruecklagenumbuchung {
public:
    Ruecklagenumbuchung(Database& db, TVars& vars);

    static const QString kMsgBetragUngueltig;
    static const QString kMsgNichtUmlagefaehig;
    static const QString kMsgZweiSchluessel;
    static const QString kUmbuchungsText;

    // One owner holding of the grid.
    struct Zeile {
        int KNR = 0;
        QString Eigentuemer;
        double Anteil = 0.0;
        double BezHausgeld = 0.0;  // paid house money of the period
        double DavonRL = 0.0;      // paid reserve advances of the position
        double SollRuecklage = 0.0;
        double Differenz = 0.0;    // what "Umbuchen" re-books
    };

    struct Ergebnis {
        QString fehler;            // a refusal: nothing was computed
        QList<Zeile> zeilen;
        bool umbuchbar = false;    // at least one difference is covered by paid house money
        QDate von, bis;            // settlement period
        int bank = -1;             // LEVBANKNR2
    };

    // The houses other than rental management only, as the house box lists them.
    QStringList haeuser();
    // The reserve kinds (VORAUSZ.KKLASSE > 100) of a house as "KONTO_VZ - BEZ".
    QStringList ruecklagen(int onr);

    // The grid for one position (its advance account kontoVz) and the planned reserve.
    Ergebnis berechnen(int onr, int kontoVz, double geplant);

    // Re-books every row whose Differenz is not 0, each owner in a unit of work of
    // his own: a failure passes on and leaves the owners before re-booked and
    // that owner untouched. nachZeile is told each re-booked account.
    int umbuchen(int onr, int kontoVz, const QList<Zeile>& zeilen, const QDate& bis, int bank,
                 const std::function<void(int knr)>& nachZeile = {});

private:
    void paar(int onr, int knr, int slot, double betrag, const QDate& bis, int bank);

    Database& m_db;
    TVars& m_vars;
};

}
