#pragma once
#include "core/db/Dataset.h"
#include "core/report/ReportData.h"
#include "heatingcosts/Heizkostenrechnung.h"
#include "masterdata/Haeuser.h"

#include <QString>
#include <array>

namespace domv {

class Database;
class IniFile;
class TDM_2;
class TVars;

// The heating-cost settlement of one house as the heating-cost window edits it:
// the heating columns of the house row (the shared house dataset, kept in edit
// mode while the window is open), the marks of the fuel-cost account and the
// house's keys of "DOMV.INI" [INTHK] and [INTHK111]. Also holds the window's
// datasets of fuel postings and cost accounts.
class HeizkostenHaus {
public:
    HeizkostenHaus(Database& db, Dataset& objekte);

    // Fuel postings of the heating period on the fuel-cost account.
    Dataset BuchBrennstIBQuery;
    // The house's accounts of the heating cost kinds 1 to 4.
    Dataset HeizNkIBQuery;
    Dataset HeizZusatzIBQuery;
    Dataset WWZUsatzIBQuery;
    Dataset KaltWasserIBQuery;

    // What the window shows after loading.
    struct Stand {
        bool extern_ = false;
        int externIndex = -1; // -1: a code outside the table leaves the selection
        Haeuser::Versorgung versorgung = Haeuser::Versorgung::OhneTank;
        int brennstoffIndex = 0;
        QString einheit;
        bool bewohnerseite = true;
        std::array<int, 5> schluesselIndizes{}; // BUSCHL1, BUSCHL2, WUSCHL1, WUSCHL2, KWUSCHL
        QChar methode = u'N';                  // HEIZPARA9: 'J' §9, 'N' percentage, 'E' read energy
        QString mwst;                           // [INTHK]
        bool mal111 = false;                    // [INTHK111]
        QString zeitraum;                       // "2. Gesamtheizkosten (01.01.2012 bis 31.12.2012)"
        int brennKostKto = 0;
    };
    // Opens the house row when it is closed or on another house, puts it into
    // edit mode and fills in the defaults of an unset house (82/18 %, the keys of
    // its side, the cold-water key, the reference indicator 185, §9, the fuel-cost
    // account proposed by brennstoffkontoVorschlag).
    Stand laden(int onr, const IniFile& ini);

    // The entries of the window when it closes.
    struct Eingaben {
        bool extern_ = false;
        int externIndex = -1;
        Haeuser::Versorgung versorgung = Haeuser::Versorgung::OhneTank;
        int brennstoffIndex = -1; // -1: no fuel chosen
        QChar methode = u'J';
        std::array<int, 5> schluesselIndizes{-1, -1, -1, -1, -1};
        QString einheit; // internal settlement
        int brennKostKto = 0;
    };
    // Writes the entries into the house row and posts it; with internal settlement
    // the fuel-cost account becomes the house's only account marked BHEIZ "J",
    // with cost centre 3, no heating cost kind and no keys. One unit of work; a
    // failure rolls it back, throws and leaves the house row in edit mode with
    // the entries.
    void speichern(const Eingaben& e);
    // The VAT of the fuel costs and the 1,11 choice for the settlement run (internal settlement).
    void einstellungenSpeichern(IniFile& ini, const QString& mwst, bool mal111) const;
    // The VAT of the fuel costs alone (the VAT box, while the window is ready).
    void mwstSpeichern(IniFile& ini, const QString& mwst) const;

    // The mode of supply writes the opening stock: without tank it is cleared.
    void versorgungSetzen(Haeuser::Versorgung v);

    // The fuel postings of the heating period on the account: reopens the
    // purchase list (the window's grid) and gives its rows in date order.
    std::vector<Heizkostenrechnung::Posten> brennstoffBuchungenLaden(int knr);

    // The sums of the cost kinds 1 to 4 by value date, gross and net.
    struct Kostensummen {
        double heiznebenkosten = 0, heizZusatzkosten = 0, wwZusatzkosten = 0, kaltwasserkosten = 0;
        double nettoBetrag = 0;     // kinds 1 to 3
        double kaltwasserNetto = 0; // kind 4
    };
    // Writes each account's gross balance of the period into KWERTBRUTTO and the
    // four sums into the house row, and commits; the house row stays in edit mode.
    Kostensummen kostenkontenLaden();

    // The lines of an annex (GET_INTERNEHEIZ_GES): heating (kinds 0 to 3) or cold water (kind 4).
    report::ReportRows anlagenzeilen(bool heizung, bool mitTank);

    // Opens the grids of the cost kinds 2, 3 and 4 (and 1 with internal settlement).
    void kostenkontenOeffnen(bool mitNebenkosten);
    void schliessen();

    int onr() const { return m_onr; }
    Dataset& objekte() { return m_objekte; }
    void bearbeiten();
    // The house's heating account for a house without fuel-cost account: the one
    // marked as such, else the first expense account of the heating costs or
    // named for heating; 0 when there is none.
    int brennstoffkontoVorschlag();
    // Reads the house row again (after the exchange module wrote it) and puts it into edit mode.
    void neuOeffnen();

private:
    Database& m_db;
    Dataset& m_objekte;
    int m_onr = 0;
    bool m_bewohnerseite = true;
};

}
