#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <stdexcept>

namespace domv {

class Database;
class Dataset;
class TVars;

// A cash account of a house (BANKEN row with ART 1 attached in OBJBANKEN).
struct Kasse {
    int nr = 0;
    QString text; // KURZBEZ, a blank, BEZEICHNUNG
};

// The posting of a statement line between its bank and a cash account of the
// house: a payout debits the cash and credits the bank, a deposit the reverse.
// Also what the bank remembers (BANKEN.ONLKASSE) for later lines.
class Kassenbuchung {
public:
    Kassenbuchung(Database& db, TVars& vars);

    // A posting that cannot be made; its text is the German message.
    struct Fehler : std::runtime_error {
        explicit Fehler(const QString& text) : std::runtime_error(text.toStdString()), meldung(text) {}
        QString meldung;
    };

    struct Eingabe {
        bool auszahlung = true;
        int haus = 0;
        int bank = 0;         // the statement's bank (BANKEN.NR)
        int kasse = 0;        // the cash account (BANKEN.NR)
        QDate datum;
        double betrag = 0.0;
        QString text;
        int belegNr = 0;
        int kauszugNr = -1;   // written only with the statement-number setting
        int kauszugBlatt = -1;
    };
    struct Ergebnis {
        int bnr = -1;
        int kasseKonto = 0;   // ledger accounts in the house
        int bankKonto = 0;
        QString text;
        QString kstrKasse;    // display strings of the stored posting
        QString kstrBank;
        double mwst = 0.0;
    };

    // The cash account remembered for a bank; -1 when none.
    int onlKasse(int bank);
    void kasseMerken(int bank, int kasse);
    QString kurzBez(int bank);
    QList<Kasse> kassen(int haus);
    // The item to select: the last one that is the remembered cash, else the first.
    static int vorauswahl(const QList<Kasse>& kassen, int onlKasse);
    int bankKonto(int haus, int bank);

    // Appends the posting (no commit; the caller's unit of work ends it). Fehler
    // when the bank or the cash account has no ledger account in the house.
    Ergebnis buchen(const Eingabe& e);
    // The statement line (current record of the upper list) marked as booked and posted.
    static void zeileAktualisieren(Dataset& zeile, const Eingabe& e, const Ergebnis& r);

    // "Sie haben das Bankkonto ... zugeordnet werden?"
    static QString merkFrage(const QString& bankKurz, const QString& kassenText);
    static const QString kMsgKasseWaehlen;
    static const QString kMsgKeineKasse;
    static const QString kUmbuchung;

private:
    Database& m_db;
    TVars& m_vars;
};

}
