#pragma once
#include "receivables/Indexmietberechnung.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

namespace domv {

class Database;
class Dataset;
class TMain_DM;

// The index-rent adjustment list over the database: the houses with index-rent
// tenants, the evaluation of every tenant of a house for an index month, the
// adjustment of chosen rents and its completion.
//
// An adjustment writes the new rent into the tenant rows at once (the circular
// letter quotes it) and remembers the index month it was made for; the
// completion (new reference month, the new step of the graduated payments) runs
// before the next evaluation and when the window closes, with that remembered
// month, so that changing the month boxes after adjusting cannot shift it.
class Indexmietanpassung {
public:
    explicit Indexmietanpassung(TMain_DM& dm);

    struct Haus {
        int onr = 0;
        QString text; // "001 Name, Straße"
    };
    // Houses (not owners' associations) with at least one index-rent tenant:
    // of the administrator, or of all when alle.
    static QList<Haus> haeuser(Database& db, int verwNr, bool alle);

    // Completes what is pending, reopens the list for the house and evaluates
    // every row for the index month; each row is saved. One unit of work.
    void auswerten(Dataset& liste, int onr, const QDate& heute, int monat, int jahr, double listenSchwelle,
                   const Indexmietberechnung::Indexwerte& werte);

    // Adjusts the rows (indexes into liste) with IM_STATUS 1: ZA1 = the rent
    // valid heute, ZADATUM1 = the first day of the reference month, Z1 = the
    // rent raised by IM_ERHPROZ (cents half-up), ZDATUM1 = ab, DRUCKWAS 1.
    // The house's payment kinds must be loaded. One unit of work; the number of
    // rows adjusted.
    int anpassen(Dataset& liste, const QList<int>& zeilen, const QDate& heute, const QDate& ab, int indexMonat, int indexJahr);

    bool ausstehend() const { return !m_ausstehend.isEmpty(); }
    // For every row adjusted here and not yet completed: IM_MONAT/IM_JAHR = the
    // index month of its adjustment, DRUCKWAS 0, and Z1 stored as a step of
    // slot 1 from ZDATUM1. One unit of work.
    void abschliessen(Dataset* liste = nullptr);

    // The rows of the list with IM_STATUS 1.
    static QList<int> moeglich(const Dataset& liste);
    // The contract of the current row of a dataset with the index-rent columns.
    static Indexmietberechnung::Vertrag vertrag(const Dataset& ds, int row);

    static const QString kMsgKeineMarkiert;
    static QString frage(int anzahl, int monat, int jahr);
    static QString monatsname(int monat);

private:
    TMain_DM& m_dm;
    struct Offen {
        int onr = 0;
        int knr = 0;
        int monat = 0;
        int jahr = 0;
    };
    QList<Offen> m_ausstehend;
};

}
