#pragma once
#include "core/db/Dataset.h"

#include <QDate>
#include <QString>

namespace domv {

class Database;

// The work tables of a settlement run of one house (NKDETAIL, NKMASTER,
// ABRANTEILE, NKGUTNA, NKANPASS, USTSAETZE) with the datasets the run, the
// printing and the control lists use. The next run of the same house replaces
// what the last one left.
class Abrechnungstabellen {
public:
    explicit Abrechnungstabellen(Database& db);

    // Detail rows of a run: "select * from NKDETAIL where ONR=:IONR", written by NR.
    Dataset NKDetailIBDataSet;
    // Results per person, located by ONR and KNR.
    Dataset NKMasterIBDataSet;
    // Pending changes of advance payments of a house, located by ONR, KNR and ART.
    Dataset NKAnpassIBDataSet;
    // The row of the six VAT columns of an owners' settlement.
    Dataset EigUStSaetzeIBDataSet;

    // Widths of the texts the run writes; longer texts are cut, never refused.
    static constexpr int kBreiteKName = 29;     // NKDETAIL.KNAME
    static constexpr int kBreiteKBBez = 25;     // NKDETAIL.KBBEZ
    static constexpr int kBreiteGutnaKBez = 25; // NKGUTNA.KBEZ
    static constexpr int kBreiteAnpassName = 30; // NKANPASS.NAME
    static constexpr int kBreiteWohnung = 36;   // NKANPASS.WOHNUNG
    // The text cut to the width of its column.
    static QString kuerzen(const QString& text, int breite) { return text.left(breite); }

    // Clears the house's rows before a run of kind art (8.104's kinds) for the
    // period von..bis: results, details and person shares of the house; credits
    // and arrears (kinds below 4) and pending advance changes whose period does
    // not lie within von..bis. Rows within the period stay and are overwritten by
    // the run. The caller's unit of work holds it.
    void vorDemLaufLeeren(int onr, const QDate& von, const QDate& bis, int art);

private:
    Database& m_db;
};

}
