#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <array>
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

    // One owner's re-booking pair in one unit of work: a debit position of hausgeld
    // (negative) on the house money and one of the reserve amounts (payment kinds
    // 2 to 8 of the owner side, index = kind), each paid at once from the bank at
    // the date. A side whose amount is 0 is left out.
    void Umbuchungspaar(int onr, int knr, double hausgeld, const std::array<double, 9>& ruecklagen, const QDate& datum, int bank,
                        const QString& text = kUmbuchungsText);

private:
    void posten(int onr, int knr, const std::array<double, 9>& betraege, const QDate& datum, int bank, const QString& text);

    Database& m_db;
    TVars& m_vars;
};

}
