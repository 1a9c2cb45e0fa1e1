#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace domv {

class Database;
class Dataset;
class TDM_2;
namespace report {
class ReportRows;
}

// The reconciliation of reserves and assets of an owners' association as at
// the end of its last settlement period: the money in the reserve stock
// accounts, the development of the reserves and the assets of the association,
// with the print table and the distribution of each reserve over the units.
// It reads the figures the reserve settlement stored and writes nothing.
class WEGAbstimmung {
public:
    // One line of a table (GROUP 1 investments, 2 reserves, 3 assets, 4 settlement).
    struct Zeile {
        int group = 0;
        int ugroup = 0;
        QString text;
        double betrag = 0;
        QString grouptitel;
        QString groupfooter;
        double betragfooter = 0; // the block's total: a stock account's closing stock, else the table's
        int bnr = 0; // accruals only: the posting
    };

    // rap: the accruals query (TU1_DM::RAPIBQuery).
    WEGAbstimmung(Database& db, TDM_2& dm2, Dataset& rap);

    // Builds all tables and labels for house onr; land 3 shows "sFr".
    void Berechnen(int onr, int land);

    // The period of the house's last run; without a run both are the zero date.
    QDate abrVon, abrBis;
    bool ohneLauf = true;
    QString waehrung;

    std::vector<Zeile> geldanlagen;  // first grid, group 1
    std::vector<Zeile> ruecklagen;   // second grid, group 2
    std::vector<Zeile> vermoegen;    // third grid, group 3
    std::vector<Zeile> abgrenzungen; // fourth grid, group 3: settlement, older settlements, rounding, accruals
    double summeGeldanlagen = 0, summeRuecklagen = 0, summeVermoegen = 0;
    double abrechnungsergebnis = 0; // G - R, 0 without a result
    double kosten = 0, vorauszahlungen = 0;

    // The print table: the four tables in order and the two settlement rows (group 4).
    std::shared_ptr<report::ReportRows> dxMemDataWEGVermoegen;
    // One row per reserve position and unit.
    std::shared_ptr<report::ReportRows> dxMemDataRLEinzeln;

    // "#,##0.00 " and the currency.
    QString betragText(double betrag) const;
    QString caption() const;
    QString standText() const;           // "Stand " + ABRBIS
    QString standRuecklagenText() const; // "Stand Rücklagen " + ABRBIS
    QString zeitraumText() const;        // "Abrechnungszeitraum " + ABRVON + " - " + ABRBIS
    QString ergebnisText() const;        // "Guthaben aus Abrechnung" or "Nachzahlung aus Abrechnung"
    QString ruecklagenvermoegenText() const; // "Rücklagenvermögen per " + ABRBIS
    // The postings of the accrual lines.
    QList<int> abgrenzungsBuchungen() const;

    // "WE 7 125/1000stel"; with a fraction in share or total both as "#,##0.00".
    static QString wohnungText(int enr, double anteil, double gesamt);
    static QDate nullDatum() { return QDate(1899, 12, 30); }

    static constexpr const char* kStatusText =
        " Bitte zuerst die WEG-Abrechnung für alle Eigentümer durchführen und die Rücklagenabrechnung aufrufen (Zinsen, ZASt. etc. buchen).  "
        "Rechnungsabrezungsposten buchen!  (Siehe Hilfe)";

private:
    void geldanlagenBerechnen(int onr, int& block);
    void ruecklagenBerechnen(int onr, int& block);
    void vermoegenBerechnen(int onr, int block);
    void abrechnungBerechnen(int onr, int& block);
    void verteilungBerechnen(int onr);
    double kontoSaldo(int onr, int knr, const QDate& bis, bool eigeneRichtung);

    Database& m_db;
    TDM_2& m_dm2;
    Dataset& m_rap;
};

}
