#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace domv {

class Database;

// An account as the booking dialog reads it (GetKontoIBQuery): the row of the
// house or of house 0.
struct Kontodaten {
    int KNR = 0;
    QString KNRSTR;
    int KKLASSE = 0;
    QString KBEZ;
    double KBRUTTOWJ = 0.0;
    double KBRUTTO = 0.0;
    int BANKNR = -1;         // -1 when empty
    double USTVOR = 0.0;
    QStringList BUTEXT;      // BUTEXT1 to BUTEXT5
    QString KBEW;
    std::optional<int> RLPOS;
    QString BFREI1;
    QString BHEIZ;
    int IHEIZK = 0;
};

// The house data the dialog loads (HausDatenLaden).
struct Hausdaten {
    bool gefunden = false;
    QDate BKVON, BKBIS;
    int BSONST = 0;
    int BELNR = 0;
    int LEVBANKNR = -1;
    int LEVBANKNR2 = -1;
};

// A bank or cash account (BANKEN).
struct Bankdaten {
    bool gefunden = false;
    int ART = 0;             // 0 bank account, 1 cash, 2 investment
    double KSTAND = 0.0;
    int KAUSZUGNR = 0;
    int KAUSZUGBLATT = 0;
    QString KURZBEZ;
};

// The reads and writes of the booking dialog on the main database. Values are
// bound parameters; nothing here commits except SaveBelegNr (the counter's own
// unit of work) and KAuszugSchreiben.
class BuchenDaten {
public:
    explicit BuchenDaten(Database& db);

    Database& database() { return m_db; }

    std::optional<Kontodaten> konto(int onr, int knr);
    Hausdaten haus(int onr);
    Bankdaten bank(int banknr);

    // The voucher counter OBJEKTE.BELNR of a house (0 when empty or unknown).
    int GetBelegNr(int onr);
    // Writes the counter and commits; a house number below 1 writes nothing.
    void SaveBelegNr(int onr, int belegNr);
    // Writes a bank's running statement number and sheet back and commits.
    void KAuszugSchreiben(int banknr, int nr, int blatt);

    // Houses attached to a bank (OBJBANKEN), ascending.
    QList<int> haeuserDerBank(int banknr);
    // The house whose direct-debit bank it is, else the first house attached to
    // it; -1 when none.
    int hausDerBank(int banknr);
    // LEVBANKNR and LEVBANKNR2 of a house (-1 when empty).
    std::pair<int, int> levBanken(int onr);
    // The VAT slot of a debtor account (SOLLBUCH_GET_ART_MWST); -1 when none.
    int artMwstSlot(int onr, int knr);

private:
    Database& m_db;
};

}
