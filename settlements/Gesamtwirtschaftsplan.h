#pragma once
#include "core/report/ReportData.h"
#include "core/report/ReportPrinter.h"

#include <QString>
#include <memory>
#include <optional>

namespace domv {

class Database;
namespace report {
class Report;
}

// The total budget plan of a house ("Gesamtwirtschaftsplan", report type
// "TGesWipl"): the old year's amounts and plan groups of the plan accounts, the
// heating account shown as one line "Heizkosten", the house money needed on
// account 60100, the printed rows and the texts of the layout's labels.
class Gesamtwirtschaftsplan {
public:
    struct Eingaben {
        bool datenAlt = false;              // the old year's actual amounts are printed
        QString neuVon, neuBis, altVon, altBis; // "dd.mm.yyyy"
        bool heizIntern = false;            // the heating line is wanted
        bool nurEigentuemer = false;        // the owners-only plan (settlement kind 4)
        bool wertstellung = false;          // the old year by value date
    };
    struct Optionen {
        bool nullWerte = false;    // "Nullwerte unterdrücken"
        bool umlZuerst = false;    // "Konten zur Umlage auf evtl. Mieter zuerst"
        int sortierung = 0;        // 0 account number, 1 account name
        bool nullWGKosten = false; // only rows whose old and new planned amounts are both 0
    };
    // The texts of the layout's labels.
    struct Kopf {
        QString kopf1, kopf2, kopf3, titel1, titel2, kostenAlt, planAlt, planNeu;
    };

    Gesamtwirtschaftsplan(Database& db, int onr, Eingaben e);
    // Gives the heating account back its name, cost kind and first key if the
    // print did not (an error, a cancelled print).
    ~Gesamtwirtschaftsplan();
    Gesamtwirtschaftsplan(const Gesamtwirtschaftsplan&) = delete;
    Gesamtwirtschaftsplan& operator=(const Gesamtwirtschaftsplan&) = delete;

    // Old-year amounts and groups, the heating line, the house-money total on
    // 60100 and the printed rows; each step commits.
    void vorbereiten(const Optionen& o);
    // The heating account as it was before the print (name, first key, cost kind 3).
    void wiederherstellen();

    const report::ReportRows& zeilen() const { return *m_zeilen; }
    // The house money of the new plan on 60100 (minus the planned total).
    double hausgeld() const { return m_hausgeld; }
    Kopf kopf(const QString& verwName, const QString& verwFirma, const QString& verwStr, const QString& verwOrt) const;
    // Fills the labels of a loaded layout and the allocation text of each row
    // (label VERTEILT of band BAND2); the binder keeps the rows it prints.
    report::ReportBinder binder(const Kopf& k) const;

    // Two or four digits of a period text's year (its characters from the seventh).
    static QString jahr(const QString& datumText, bool vierstellig);

private:
    void altesJahr();
    void heizzeileEinrichten();
    QString planSql(bool druck, const Optionen& o) const;

    Database& m_db;
    int m_onr;
    Eingaben m_e;
    struct Heizkonto {
        int knr = 0;
        QVariant kbez, kuschlnr1;
    };
    std::optional<Heizkonto> m_heizkonto; // set up for the print, not yet given back
    int m_heizKnrImPlan = -1;
    double m_hausgeld = 0.0;
    std::shared_ptr<report::ReportRows> m_zeilen = std::make_shared<report::ReportRows>();
};

}
