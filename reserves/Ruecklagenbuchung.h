#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace domv {

class Database;
class TVars;

// The rules of the reserve booking assistant without its window: the positions
// and stock accounts it offers, the position an account belongs to, the
// allocations still due against the owners' paid reserve advances, the checks of
// a booking, and the two postings (reserve posting and money transfer), made
// through the posting routines and committed together.
class Ruecklagenbuchung {
public:
    Ruecklagenbuchung(Database& db, TVars& vars);

    struct Position {
        int NR = -1;
        QString Name;
        int KZUF = 0;
        int KENTN = 0;
        int KNRP = 0;
        int KONTO_VZ = 0;
    };
    QList<Position> positionen(int onr);
    std::optional<Position> position(int nr);

    struct Bestandskonto {
        int NR = -1;
        int KNR = -1;
        int RueckPos = -1;
        QString BEZ, BEZ2;
        double ENDSTAND = 0.0;
    };
    QList<Bestandskonto> bestandskonten(int onr, int rueckpos);
    std::optional<Bestandskonto> bestandskontoNr(int nr);
    // A stock account of the house by its chart account, with its own position.
    std::optional<Bestandskonto> bestandskontoKnr(int onr, int knr);

    // An account of the house (or house 0): "number  name" and its stored balance
    // of the business year (KBRUTTOWJ) or in total (KBRUTTO).
    struct Konto {
        bool gefunden = false;
        QString text;
        double saldo = 0.0;
    };
    Konto konto(int onr, int knr, bool wirtschaftsjahr);
    QStringList texte(int onr, int knr);

    struct Bank {
        double KSTAND = 0.0;
        int KAUSZUGNR = 0;
        int KAUSZUGBLATT = 0;
    };
    Bank bank(int nr);
    // The cost account an expense paid from the reserve is proposed on: the
    // house's first expense account named for maintenance (0 when none).
    int kostenkontoVorschlag(int onr);
    int bankKonto(int onr, int bankNr);

    // The position of the normal mode for the account being booked: the last one
    // whose KZUF (or KENTN) equals it, every one for -1 (-2); nothing when none
    // matches. zufuehrung receives the direction of a match.
    static std::optional<int> positionWaehlen(const QList<Position>& liste, int konto, bool& zufuehrung);

    // Allocated so far against the owners' paid reserve advances of the position in the year.
    struct Info {
        double zugefuehrt = 0.0;
        double vorauszahlungen = 0.0;
        double differenz = 0.0;    // |advances - allocated|
        bool nochZufuehren = false; // advances - allocated > 0
    };
    Info info(int onr, const Position& p, const QDate& von, const QDate& bis);

    struct Eingabe {
        int Haus = 0;
        bool Online = false;
        bool Zufuehrung = true;
        bool Buchung1 = true;
        bool Buchung2 = true;
        // A withdrawal that pays an invoice: posting 2 debits the cost account
        // RlbKnr and credits the bank (online, the money left the bank).
        bool Ausgabe = false;
        QString Buchung2Text;     // the caption of posting 2, for check 1
        Position Pos;
        QString Text;
        double Betrag = 0.0;
        QDate Datum;
        double BankBetrag = 0.0;
        QDate BankDatum;
        QDate WDatum;
        int RlbKnr = -1;
        int BankNr = -1;
        int BankKnr = 0;
        int BelegNr = 0;
        int KAuszugNr = -1;
        int KAuszugBlatt = -1;
        bool KAuszugAktiv = false;
    };
    enum class Feld { Keins, Buchung2, Text, Betrag, BankBetrag, Rlb, Keine, Anlagefrage, Konten };
    struct Pruefung {
        Feld feld = Feld::Keins;
        QString meldung; // for Anlagefrage the question
    };
    // The checks of "&Buchen" in their order; Anlagefrage is a Yes/No question.
    static Pruefung pruefen(const Eingabe& e);
    // The accounts posting 1 and 2 need that are missing, named; empty when none.
    static QString kontenFehlen(const Eingabe& e);
    // Makes the ticked postings in one unit of work; the number of posting 2, -1 without.
    int buchen(const Eingabe& e);

    static const QString kAnlagefrage;

private:
    Database& m_db;
    TVars& m_vars;
};

}
