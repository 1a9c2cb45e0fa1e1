#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

namespace domv {

class Buchungsroutinen;
class Database;
class Dataset;
class Query;
class TMain_DM;
class TU1_DM;
class TVars;

// The month marks a status list reads: the debits (SOLLGEST), the fees
// (SOLLGEST_VERWGEB), the items of the special-property contracts (SEVSOLLGEST).
enum class SollMerkliste : int { Sollstellung, Verwaltergebuehr, Sondereigentum };

// The monthly run that turns the agreed payments of tenants and owners into open
// items: per house one debit position per person over the payment kinds due in
// the month, with the month flags of SOLLGEST guarding against a second run. Each
// house is its own unit of work, so a failure undoes only the house at hand.
// The questions and the error go through the program's message routine.
class Sollstellungslauf {
public:
    // Month status of a selection of houses.
    enum Status { NichtGebucht = 0, Gebucht = 1, Teilweise = 2 };
    enum class Ausgang { Abgebrochen, KeineZahlungen, Erstellt, Fehler };

    // The result rows go to `ergebnis` (the memory table ASollMemData).
    Sollstellungslauf(Database& db, TVars& vars, TMain_DM& dm, TU1_DM& u1, Dataset& ergebnis);
    ~Sollstellungslauf();
    Sollstellungslauf(const Sollstellungslauf&) = delete;
    Sollstellungslauf& operator=(const Sollstellungslauf&) = delete;

    // What the dialog chose.
    int Monat = 1;
    int Jahr = 2000;
    bool AlleHaeuser = false;
    int HausNr = 0;
    QList<int> HausListe;            // the houses of the house list (status of "Alle Häuser")
    bool MitDatum = false;           // every debit on the date entered (RadioButtonDatum)
    QString BSollText = QStringLiteral("Miete");
    QString ESollText = QStringLiteral("Hausgeld");
    bool Verwaltergebuehr = false;   // the month flags of the fees (SOLLGEST_VERWGEB)
    std::function<void(const QString&)> Fortschritt; // progress text (StatusLabel)

    // The interval rule: true when a kind with interval code `soll` and month
    // `monat` within its interval is due in posting month `buchMonat`.
    static bool ZahlungFaellig(int soll, int monat, int buchMonat);
    // The share of the month [erster, letzter] that a contract from beginn to ende
    // covers (an invalid date: no bound); not rounded.
    static double MonatsAnteil(const QDate& beginn, const QDate& ende, const QDate& erster, const QDate& letzter);
    // The date of a person's debit from the due day.
    QDate FaelligkeitsDatum(int solltag) const;

    // The twelve statuses (index 0 = January) of the chosen year for the current
    // selection; a missing flag row of a house is created (not for the fees).
    std::array<int, 12> MonatsStatusLaden();

    // The posting command: the date entered (`datumText`, "dd.mm.yyyy") counts with
    // MitDatum; asks before a date of another month, then runs.
    Ausgang Sollstellen(const QString& datumText);
    // The run over the houses with the posting date already set.
    Ausgang SollstellungenErzeugen();

    // One house: marks its month and finds the due kinds; -1 nothing, 0 tenants,
    // 1 owners, 2 both.
    int HausPruefen(int onr, int bsonst);

    // "Ja" or "Nein" per house: whether month `monat` of `jahr` is posted (a house
    // without a flag row: "Nein").
    static QStringList GebuchtListe(Database& db, bool verwaltergebuehr, const QList<int>& haeuser, int jahr, int monat);
    static QStringList GebuchtListe(Database& db, SollMerkliste liste, const QList<int>& haeuser, int jahr, int monat);

    int Anzahl() const { return m_anzahl; }
    const QDate& Buchungsdatum() const { return m_buchungsdatum; }
    void setBuchungsdatum(const QDate& d) { m_buchungsdatum = d; }

    static QString MonatsName(int monat);
    // Empties the result table and gives it its columns; `lsTitel` heads column LS.
    static void ErgebnisOeffnen(Dataset& ergebnis, const QString& lsTitel = QStringLiteral("Lastschrift"));
    static const QString kMsgErneut;
    static const QString kMsgTeilweise;
    static const QString kMsgAlleErneut;
    static const QString kMsgAndererMonat;
    static const QString kMsgErstellt;
    static QString FehlerText(int onr);
    // A house (onr > 0) or the month marks held by another workstation's run.
    static QString BelegtText(int onr);
    static QString KeineZahlungenText(int monat, int jahr);

private:
    struct Haus {
        int onr = 0;
        int bsonst = 0;
        int levBank = -1;
        int levBank2 = -1;
    };
    QString flagTabelle() const;
    void PersonSollstellen(bool bewohner, const Haus& haus, const Query& person);
    void ergebnisLeeren();

    Database& m_db;
    TVars& m_vars;
    TMain_DM& m_dm;
    TU1_DM& m_u1;
    Dataset& m_ergebnis;
    std::unique_ptr<Buchungsroutinen> m_routinen;
    QDate m_buchungsdatum;
    QDate m_erster, m_letzter;
    bool m_alleErneut = true;
    int m_anzahl = 0;
};

}
