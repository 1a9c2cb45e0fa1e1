#pragma once
#include "core/db/Dataset.h"

#include <QStringList>

namespace domv {

// The datasets of special-property management that the pages of the
// special-property window share, with their display texts. All run on the
// main connection. The posting list SEVSollstellungenIBQuery stays with
// TU1_DM, since online banking reads it as well.
class SEVDaten {
public:
    explicit SEVDaten(Database& db);
    SEVDaten(const SEVDaten&) = delete;
    SEVDaten& operator=(const SEVDaten&) = delete;

    QList<Dataset*> Datasets();

    Dataset SEVIBDataSet;            // contracts (insert, update, delete by ONR, SEVKNR)
    Dataset SEVAbrMasterIBDataSet;   // contracts of a settlement period
    Dataset SEVStandardIBDataSet;    // the defaults of a new contract
    Dataset SEVSollGestIBDataSet;    // months processed per house and year
    Dataset SEVMietenIBDataSet;      // items
    Dataset SEVUebIBDataSet;         // items to transfer of one bank account
    Dataset SEVLastIBDataSet;        // items to collect of one bank account
    Dataset SEVBuchenIBDataSet;      // items to post
    Dataset SEVKAuszugIBDataSet;     // items of one contract (statement)
    Dataset SEVUebMietUeberSchussIBDataSet; // surplus payouts of one bank account
    Dataset SEVSammlerIBQuery;       // the items of one collector
    Dataset SEVAbrDetailIBQuery;     // rows of SEV_ABRECHNUNG
    Dataset SEVEigNameIBQuery;       // owner and unit of a contract
    Dataset SEVEigNameEBezIBQuery;   // owner and unit by owner person, house and unit
    Dataset SEVEigAdrIBQuery;        // the owner person of a settlement
    Dataset AbstimmGarantiemieteIBQuery;       // contracts with guaranteed rent
    Dataset AbstimmMindestmietgarantieIBQuery; // contracts with minimum rent guarantee

    // -1: the contract list is searched by its owner text; 0 or more: only
    // contracts with a surplus above this amount are listed (rent-surplus page).
    double SEVUeberschussMin = -1;
    // The contracts chosen for a settlement, each "001->S.001.00".
    QStringList SEVAbrAuswahl;

    // The owner text of a contract: "E.001.00 Müller Hans, EG links"; a
    // missing owner or unit leaves its part empty.
    QString eigentuemerText(int eigknr, int eignr, int onr, int sevknr);
    // The captions and display texts of a contract list (rows of SEVERTRAG):
    // account numbers, the owner text, blank open dates, "Monat: 03.2024".
    void vertragsTexte(Dataset& ds);

private:
    Database& m_db;
    void installHandlers();
};

}
