#pragma once
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <functional>
#include <memory>
#include <utility>

namespace domv {

class Abrechnungslauf;
class Database;
class IstVorauszahlungen;
class Kontensalden;
class Kostendetail;
class TMain_DM;
class TVars;

// The computation of one settlement run of the current house (TVars::AktONR,
// kind TVars::AbrAuswArt): the amounts of the cost accounts, the detail rows of
// every person (Kostendetail) and one result row per person (NKMASTER) with its
// credit or arrears (NKGUTNA) and its new advances (NKANPASS). The run has marked
// the persons (KABRECHNEN 2), recomputed the shares, summed the key totals and
// loaded the advances before; the whole computation is one unit of work.
class Abrechnungsberechnung {
public:
    // The run's options and texts as the settlement dialog holds them.
    struct Parameter {
        int PersonenArt = 7;      // 7 tenants, 8 owners, 9 both
        int KostenArt = 3;        // 1 service charges, 2 heating, 3 both
        int Runden = 0;           // step of the new advances: 10, 5, 1 or 0
        bool NullwerteUnterdruecken = false;
        bool NullPositionenUnterdruecken = false;
        bool IstVZ = false;
        bool HGBVZAddieren = false;
        bool UstAusweisen = false;
        bool OPGNVerrechnen = false;
        QDate AbrVon, AbrBis;

        QString ObjektText;       // the house text of HAUS_WOHNUNG
        QString Ort;              // place of the letter
        QDate Datum;              // date of the settlement (ERSTELLTAM)
        QStringList BEinl, BGuth, BNachz; // tenants' opening, credit and arrears texts
        QStringList EEinl, EGuth, ENachz; // owners' texts
        QStringList WEinl, WEnde;         // budget plans: opening and closing text
        bool EigBew = false;      // the owner issues the tenant's statement
        bool RechNr = false;      // invoice numbers on
        QString BankText1, BankText2; // bank line of the tenant side and the owner side
        // Budget plans.
        QDate AltBis;             // last day of the old business year
        bool WiplSpitze = false;
        int RueckwirkendMonate = 0;
        int ZahlweiseMonate = 1;  // months per instalment of the house money
        bool UmlageKontenZuerst = false; // "Konten zur Umlage auf evtl. Mieter zuerst" (visible and ticked)
        bool NurBetriebskosten() const { return KostenArt == 1; }
    };

    Abrechnungsberechnung(Database& db, TVars& vars, TMain_DM& dm, Abrechnungslauf& lauf, IstVorauszahlungen& vorauszahlungen);
    ~Abrechnungsberechnung();

    // The passes of the kind as one unit of work: an error undoes all of
    // it and goes on to the caller with its text. True when the passes ran.
    bool AbrechnungDurchfuehren(const Parameter& p);
    // The preparation of a run: the options into the run context, the
    // workstation's rent-loss risk and heating VAT, the Austrian rates, the
    // house's heating. AbrechnungDurchfuehren starts with it.
    void LaufVorbereiten(const Parameter& p);
    // One side pass: true the tenant side, false the owner side.
    bool AbrechnungBerechnen(bool seite);

    // The result row of the current person of a pass (the person row as the
    // person query gives it, keys in capitals).
    void NKMasterBerechnen(const QVariantMap& person);
    // A new advance of a current person: art 1 service charges, 2 heating, 3 house money.
    void NeueVorauszahlungSpeichern(int art, int knr, double betrag);
    // One NKANPASS row of the person of the current result row.
    void AnpassungSchreiben(int art, const QString& text, double betrag);
    // The person's NKGUTNA row: written while GESERG is not 0, else removed.
    void GutNachzSpeichern(int knr);

    // Allocation and withdrawal account of the reserve position of an advance account.
    static std::pair<int, int> RuecklagePositionKonten(Database& db, int onr, int vzKonto);

    // A German rate by the period's last day: 19 % becomes 16 % up to 31.12.2006,
    // 16 % becomes 19 % after it (fractions, 0.19).
    static double UstSatzZumStichtag(double satz, const QDate& abrBis);

    // Messages the run shows at its end (a VAT rate that found no column, costs
    // no key distributes, persons without meter row).
    const QStringList& hinweise() const { return m_hinweise; }
    // The result row being built.
    const QVariantMap& ergebnis() const { return m_master; }

    // The status panel of the main window ("" hides it); the shell's panel by default.
    std::function<void(const QString&)> statusText;

private:
    void kontenbetraege(bool seite);
    void passSummen(bool seite);
    // Names in the hints each part of a cost account that a key with total 0 leaves
    // to nobody or that its key shares leave over, and each person of the pass
    // without meter row while a meter key takes part; the figures stay as they are.
    void nichtVerteiltBenennen(bool seite);
    void personenDurchlaufen(bool seite);
    void bewohnerKombiniert();
    void personUst(const QVariantMap& person);
    void anteileLaden(int knr, bool wiplHeiz, int vonKey, int bisKey);
    void wiplRuecklagen();
    QVariantMap masterLesen(int knr);
    void masterSchreiben(const QVariantMap& m);
    void aussteller(const QVariantMap& person);
    // The reserve allocation due of each position as a line of the owner's cost
    // detail (EAR 2), so that his letter's lines add up to his share.
    void ruecklagenZeilen(int knr, const QString& kbez, const QString& knrstr, const QVariantMap& zv);
    void mieteBerechnen(int knr);
    QVariantMap personenZeile(int knr, bool seite);
    static QString personenSql(bool seite, bool einzeln);
    QList<int> personenKonten(bool seite, int einzeln = 0);
    QList<int> kostenkonten(bool seite);
    void status(const QString& text);
    bool istWipl() const;
    int art() const;

    Database& m_db;
    TVars& m_vars;
    TMain_DM& m_dm;
    Abrechnungslauf& m_lauf;
    IstVorauszahlungen& m_vz;
    std::unique_ptr<Kontensalden> m_salden;
    std::unique_ptr<Kostendetail> m_detail;
    Parameter m_p;
    QVariantMap m_master;
    // The columns of the last NKMASTER row written and its statement.
    QStringList m_masterSpalten;
    QString m_masterSql;
    QStringList m_hinweise;
    // The ABRANTEILE rows of the house by account, read at the first person of a pass.
    struct AnteilZeile {
        std::array<double, 100> s{};
        double heizk = 0.0;
        double wiplHeizk = 0.0;
    };
    QHash<int, AnteilZeile> m_anteile;
    bool m_anteileGeladen = false;
    // The reserve positions by reserve number 1..7, read at the first owner of a run.
    struct RLPosition {
        QString name;
        int kzuf = 0;
        double soll = 0.0; // the run's reserve advances due
    };
    std::array<RLPosition, 8> m_rlPositionen{};
    bool m_rlPositionenGeladen = false;
    // What a run reads once instead of once per person (the person rows of a
    // pass, the rent's advance kinds and steps, the units, a plan's reserve
    // allocations); only while AbrechnungDurchfuehren runs.
    struct Vorrat;
    std::unique_ptr<Vorrat> m_vorrat;
};

}
