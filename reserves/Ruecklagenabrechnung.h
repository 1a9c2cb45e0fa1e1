#pragma once
#include "reserves/Ruecklagenbestandskonten.h"
#include "reserves/Ruecklagenpositionen.h"

#include <QDate>
#include <QString>
#include <array>

namespace domv {

class Database;

// The figures of one reserve position for a settlement period: opening stock,
// allocations, allocations of earlier periods booked now, withdrawals, the six
// items of the interest postings and the closing stock, for the position and for
// each of its stock accounts. Allocations are positive, withdrawals negative and
// items carry the sign of their postings, so every closing stock is a plain sum.
// The printed settlement, the reserve check and the reconciliation read the
// stored rows, so every computation is stored at once.
class Ruecklagenabrechnung {
public:
    explicit Ruecklagenabrechnung(Database& db);

    Ruecklagenpositionen& positionen() { return m_positionen; }
    Ruecklagenbestandskonten& bestandskonten() { return m_konten; }
    // The loaded position row (RueckPosIBDataSet), in edit state while loaded.
    Dataset& position() { return m_positionen.RueckPosIBDataSet; }

    struct Zeitraum {
        QDate von, bis;
    };
    // The settlement period of a house (OBJEKTE.BKVON, BKBIS).
    static Zeitraum abrechnungszeitraum(Database& db, int onr);

    // House and period of the figures.
    void setZeitraum(int onr, const QDate& von, const QDate& bis);
    int onr() const { return m_onr; }
    const QDate& von() const { return m_von; }
    const QDate& bis() const { return m_bis; }

    // Opens the position, presets its key from the allocation account and computes
    // its figures. False when the position does not exist.
    bool PositionLaden(int nr);
    bool geladen() const { return m_nr >= 0; }
    int nr() const { return m_nr; }
    // Computes and stores the figures of the loaded position and its stock accounts.
    void PositionBerechnen();
    // ENDSTAND of the loaded position from the ticked items (ZUFNACHZ is already in
    // ANFSTAND); set in the row, returned.
    double EndstandBerechnen();
    // Ticks or unticks item n (1..6) and recomputes the closing stock.
    void HakenSetzen(int n, bool an);
    bool haken(int n) const;
    // Stores item n's name: an empty one as five blanks, so it stays clickable.
    void PosNameSetzen(int n, const QString& name);
    // Writes the loaded row and keeps it in edit state.
    void Speichern();
    // Writes the loaded row and closes it.
    void Schliessen();

    int kzuf() const { return m_kzuf; }
    int kentn() const { return m_kentn; }
    int knrp() const { return m_knrp; }
    int schluessel() const;
    // The advance slot n of KONTO_VZ (60110 gives 1 ... 60170 gives 7); 0 none.
    int vorauszahlungsSlot() const { return m_slot; }
    QString positionsName() const;
    // "lt. Kontoauszug (W-Datum) " + the allocation account's number and name.
    QString zufuehrungsText() const { return m_zufText; }
    // "aus früheren Abrechn., W-Datum < " + the period start + ", bereits im Anfangsstand enthalten".
    QString nachzahlungText() const;
    // The sum of the ticked items of the loaded row.
    double angehakteSumme() const;

    // The figures of a stock account (ANFSTAND, ZUF, ENTN, POS1..6, ENDSTAND).
    struct Bestand {
        double anfstand = 0, zuf = 0, entn = 0, endstand = 0;
        std::array<double, 6> posten{};
    };
    Bestand bestandskontoBerechnen(int rlbKnr);

private:
    Database& m_db;
    Ruecklagenpositionen m_positionen;
    Ruecklagenbestandskonten m_konten;
    int m_onr = 0;
    QDate m_von, m_bis;
    int m_nr = -1;
    int m_kzuf = 0, m_kentn = 0, m_knrp = 0, m_slot = 0;
    QString m_zufText;
};

inline const QString kMsgKeinePosition = QStringLiteral(
    "Keine Rücklagenabrechnung möglich. Bitte legen Sie unter Register Verwaltung -> Gruppe Haus -> Schalter Konten -> "
    "Rücklagekonten mindestens eine Rücklgenposition an.");

}
