#pragma once
#include "core/report/ReportData.h"
#include "core/report/ReportPrinter.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace domv {

class Database;

// What a settlement layout is given when it is printed: the results of the run
// ("NKMASTER"), the cost detail of the person being printed ("NKDETAIL", loaded
// once per person), the administrator block ("Verwalter"), the captions set after
// loading and the rules that decide band by band what prints.
class Abrechnungsdruck {
public:
    struct Optionen {
        int onr = 0;
        int art = 1;          // settlement kind 1..5
        int objektArt = 0;    // management kind of the house (1 owners only, 2 both)
        int kostenArt = 3;    // 1 only service charges, 2 only heating, 3 both
        enum class Seite { Alle, Eigentuemer, Bewohner } seite = Seite::Alle; // whose results print
        int knr = 0;          // only this account's result (single settlements); 0 every result of the side
        bool istVZ = true;    // "Ist VZ" (advances paid) rather than "Ist VZ und OP"
        bool nichtRunden = false;
        bool nullwerteUnterdruecken = false;
        bool gesamtsummeHaus = false;
        bool neueVZAusweisen = false;   // new advances in the settlements of current tenants
        bool imAuftragEig = false;      // tenants settled on behalf of the owner
        bool bankkontenAnzeigen = false;
        bool bghSeite = false, bghAn = false;
        QStringList bghText;
        bool umlageKontenZuerst = false;
        int zahlweiseMonate = 0;
        bool wiplSpitze = false;
        bool widatenAlt = false;
        QString objektArtText;
        QString bankText1, bankText2; // tenants' and owners' bank line
        // Household-services certificates: which HDDETAIL lines stand in "NKDETAIL"
        // (0 none: the cost detail; 1 the person's own lines; 2 a letting owner's
        // lines passed on to tenants; 3 an owners-only house's owner lines), and
        // whether the tenants' certificates print ("Anteil Mieter").
        int hdRegel = 0;
        bool hdFuerBewohner = false;
        int land = 1;                 // 1 Germany, 2 Austria, 3 Switzerland
        bool sepa = false;
        int nachkommastellen = 2;
        QString geldsymbol = QStringLiteral("€");
        double atUstBK = 0.0, atUstHK = 0.0; // commercial VAT rates (fractions)
        // The owner's gross house-money advance valid at the end of the old plan
        // (unset: the old house money keeps its caption from loading).
        std::function<double(int onr, int knr)> altesHausgeld;
    };

    Abrechnungsdruck(Database& db, Optionen o);
    ~Abrechnungsdruck();

    // Hands the run's data to a loaded layout and binds its rules; the binder keeps
    // what it hands over alive as long as the report.
    report::ReportBinder binder() const;

    // How often a person's cost detail was read (once per person and report).
    int detailLadungen() const;

    // The single settlements of a run, one account at a time, as the output puts
    // them out: the layout is read once and the house's bank table once per
    // period; the account's own rows are read at its turn, so a co-owner's address
    // written into them just before is printed. Throws as prepareReport does.
    static std::function<report::ReportDocument(int knr)> einzeln(Database& db, Optionen basis, QByteArray layout,
                                                                  report::ReportTexts texts, report::ReportEnvironment env);

    // The layout types that are shipped and printed through this class.
    static QStringList gebauteTypen();
    // Interval word and adverb of the house-money rhythm in months.
    static QString intervallWort(int monate);
    static QString intervallAdverb(int monate);
    // The rhythm word of the house-money captions with VAT: "mtl.", "zweimtl.",
    // else the interval word.
    static QString rhythmusWort(int monate);
    // The months of a period counted inclusively (15.03.–31.12. gives 10).
    static int monate(const QDate& von, const QDate& bis);
    // The select of the administrator block: the firm's, or for a tenant settled on
    // behalf of the owner that owner's (every part joined so that an empty one stays empty).
    static QString verwalterSql(bool eigentuemer, bool sepaOderSchweiz);
    // The bank-balance table of an owners' association settlement: each bank or cash
    // account of the house with its balance at the period start and the day after its
    // end, where either is not 0; with the SEPA switch the BIC stands in BLZ and the
    // IBAN in KONTO.
    static report::ReportRows bankSalden(Database& db, int onr, const QDate& von, const QDate& bis, bool sepa);

    struct Zustand;

private:
    explicit Abrechnungsdruck(std::shared_ptr<Zustand> z);
    std::shared_ptr<Zustand> m_z;
};

}
