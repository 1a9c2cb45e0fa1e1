#pragma once
#include "specialproperty/SEVMietzahlen.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>

namespace domv {

class Database;
class TMain_DM;
class TVars;

// The monthly items of the special-property contracts: per contract the rent
// credit, the differences of a rent guarantee, the administrator's fee, the
// house money for the owners' association (or what the owner must pay when the
// sub-ledger cannot carry it) and the special reserve, written into SEVMIETEN.
// A run over all contracts is one unit of work per house and marks the house's
// month in SEVSOLLGEST inside it, so a house held by another workstation fails
// as a whole and a failure keeps the houses before. Questions and messages go
// through the program's message routine. No booking of the house ledger is made.
class SEVAutomatischeSollstellung {
public:
    enum Status { KeinHaus = 0, AlleHaeuser = 1, Teilweise = 2 };
    enum class Ausgang { Abgebrochen, KeineVertraege, FlaecheFehlt, Erstellt, Fehler };

    SEVAutomatischeSollstellung(Database& db, TVars& vars, TMain_DM& dm);

    // What the tab chose.
    int Monat = 1;
    int Jahr = 2000;
    QString DatumText;            // "dd.mm.yyyy", the date of the items
    bool AlleObjekte = false;     // all houses of HausListe, else HausONR
    int HausONR = 0;
    QList<int> HausListe;
    std::function<void(int position, int maximum, const QString& text)> Fortschritt;
    // Called when the contracts are done or failed, before the closing message.
    std::function<void()> Fertig;

    // Per month (index 0 = January) of `jahr`: 1 every house of the choice
    // processed, 0 none, 2 some. A house without a row for the year gets one.
    std::array<int, 12> MonatsstatusLaden(int jahr);
    // The marks as the window keeps them; a run sets its month to 1.
    std::array<int, 12> Monatsstatus{};

    // With einzel false every contract of the month in the chosen houses (the
    // month questions first); with true exactly the contract (onr, sevknr).
    Ausgang AutomatischeSollstellung(bool einzel, int onr = 0, int sevknr = 0);
    int Anzahl() const { return m_anzahl; }

    // A percentage fee of a base: nothing without a base or a percentage; an
    // empty minimum or maximum is not set.
    static double ProzentGebuehr(double basis, double prozent, const QVariant& minimum, const QVariant& maximum);

    static const QString kMsgAndererMonat;
    static const QString kMsgErneut;
    static const QString kMsgTeilweise;
    static const QString kMsgNochNicht;
    static const QString kMsgAlleErneut;
    static const QString kMsgFehler;
    static QString KeineVertraegeText(const QDate& von, const QDate& bis);
    static QString FlaecheFehltText(int onr, int sevknr, const QString& eigentuemer);
    static QString ErgebnisText(int anzahl, bool einzel);

private:
    struct Vertrag;
    void VertragSollstellen(const Vertrag& v);
    // The house's payment kinds and house-money schedule, read when a contract
    // of the house first needs them.
    void HausLaden(int onr);
    // The house's contracts' voucher counters and their units' current tenant
    // records, read once inside the house's unit of work instead of per contract.
    void HausLesen(int onr);
    void MonatMarkieren(int onr);
    bool MonatMarkiert(int onr);
    QString eigentuemerText(const Vertrag& v);

    Database& m_db;
    TVars& m_vars;
    TMain_DM& m_dm;
    SEVMietzahlen m_zahlen;
    QDate m_datum, m_von, m_bis;
    int m_jahrMonat = 0;
    int m_beleg = 0;
    int m_anzahl = 0;
    int m_geladenesHaus = 0;
    SEVMietzahlen::Termin m_termin;
    struct Hausvertrag {
        int beleg = 0;
        std::optional<SEVMietzahlen::Bewohnersatz> bewohner;
    };
    QHash<int, Hausvertrag> m_haus; // by SEVKNR
    int m_hausStand = 0;            // Fremdgutschriften() when m_haus was read
};

}
