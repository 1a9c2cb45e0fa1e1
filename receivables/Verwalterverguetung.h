#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <memory>

namespace domv {

class Buchungsroutinen;
class Database;
class Dataset;
class TMain_DM;
class TVars;

// One fee position of a house (VERWVERG) with what the calculation made of it.
struct VerwVergPosition {
    int NR = 0;
    int ONR = 0;
    QString Bezeichnung;
    int Berechnung = 1;        // 0 per key unit, 1 fixed, 2 % of the debited rent, 3 % of the received rent
    int Sollstellen = 0;       // interval code
    int MwstArt = 0;           // 1: the amount is net
    int MwstSatz = -1;         // VAT slot 0..7
    double BetragMin = 0.0;
    double BetragMax = 0.0;
    double Festbetrag = 0.0;
    double BetragUschl = 0.0;
    int UschlNr = 0;
    double ProzMiete = 0.0;
    int VZArten = 0;           // bit 1 << (k - 1) for payment kind k
    int KNR = 0;               // expense account of the house
    int LIEFKNR = 0;           // the administrator's creditor account
    int BANKNR = 0;            // the paying bank account
    QString Ueberw;            // "J": a transfer order with the posting
    QString TextBuchen;
    // The calculation's result (also written to the work columns).
    double Betrag = 0.0;       // gross
    bool Soll = false;         // due in the month
    QString Info;
};

// The administrator's monthly fees of the houses: the calculation of the month
// (kept in memory, and written to VERWVERG's work columns for the house dialog),
// the posting of each fee as a payable to the administrator's creditor account
// and the transfer orders that pay them. Questions and messages go through the
// program's message routine.
class Verwalterverguetung {
public:
    enum class Ausgang { Abgebrochen, KeineVerguetung, Erstellt, Fehler };

    // The result rows go to `ergebnis` (the memory table ASollMemData).
    Verwalterverguetung(Database& db, TVars& vars, TMain_DM& dm, Dataset& ergebnis);
    ~Verwalterverguetung();
    Verwalterverguetung(const Verwalterverguetung&) = delete;
    Verwalterverguetung& operator=(const Verwalterverguetung&) = delete;

    // What the dialog chose.
    int Monat = 1;
    int Jahr = 2000;
    bool AlleHaeuser = false;
    int HausNr = 0;
    QList<int> HausListe;      // the houses of the house list (month status of "Alle Häuser")

    // Fees fall due at the end of their period: interval 0 monthly, 1 quarterly,
    // 2 half-yearly, 3 yearly, 4 two-monthly, any other never.
    static bool VerwVergFaellig(int intervall, int monat);
    // Amount before VAT and its explanation from the base of the position's kind
    // (the rent sum for kinds 2 and 3, the key total for kind 0), bounds applied.
    struct Teilergebnis {
        double Betrag = 0.0;
        QString Text;
    };
    static Teilergebnis Berechnen(const VerwVergPosition& p, double basis, const QString& schluesselName,
                                  const QString& geldsymbol);
    // The rate of VAT slot 0..7 in percent; 0 outside.
    static double MwstProzent(int slot, const TVars& vars);
    static double VerwVergBrutto(double betrag, int mwstArt, int mwstSatz, const TVars& vars);
    // The income accounts 60000 + 10 × (k − 1) of the payment kinds in the set.
    static QList<int> Erloeskonten(int vzarten);

    bool VerwVergKontenPruefen(int onr, int knr, int liefknr, int banknr);
    double SollmieteSumme(int onr, int vzarten);
    double IstmieteSumme(int onr, int vzarten);

    // Calculates the month's fees of the selection and keeps them; false when the
    // selection has no positions (the caller shows kMsgKeinePositionen).
    bool VerwVergBerechnen();
    const QList<VerwVergPosition>& Positionen() const { return m_positionen; }
    // The positions due in the month, the list that a posting posts.
    QList<VerwVergPosition> Faellige() const;

    // The posting command on the date entered ("dd.mm.yyyy"): asks before a date
    // of another month and before a month already posted, then posts the
    // calculation held in memory as one unit of work.
    Ausgang Sollstellen(const QString& datumText);
    Ausgang VerwVergSollstellen();
    bool VerwVergUeberweisung(int onr, int knr, int liefknr, double betrag, const QString& text, int op, int banknr);

    int Anzahl() const { return m_anzahl; }
    const QDate& Buchungsdatum() const { return m_buchungsdatum; }
    void setBuchungsdatum(const QDate& d) { m_buchungsdatum = d; }
    bool Berechnet() const { return m_berechnet; }

    static const QString kMsgKeinePositionen;
    static const QString kMsgKontenFehlen;
    static const QString kMsgErneut;
    static const QString kMsgTeilweise;
    static const QString kMsgErstellt;
    static QString KeineVerguetungText(int monat, int jahr);
    static QString BerechnungsInfo(bool keine, int monat, int jahr);

private:
    int monatsStatus() const;
    void monatMarkieren(int onr);

    Database& m_db;
    TVars& m_vars;
    TMain_DM& m_dm;
    Dataset& m_ergebnis;
    std::unique_ptr<Buchungsroutinen> m_routinen;
    QList<VerwVergPosition> m_positionen;
    bool m_berechnet = false;
    int m_berechnetMonat = 0;
    int m_berechnetJahr = 0;
    QDate m_buchungsdatum;
    int m_anzahl = 0;
};

}
