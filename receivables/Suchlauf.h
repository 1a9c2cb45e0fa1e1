#pragma once
#include "receivables/OnlineBanking.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace domv {

class Database;
class Dataset;

// What the search run reads of one statement line (BAUSZUG940).
struct SuchZeile {
    int nr = 0;
    double betrag = 0.0;
    QString sh;        // "S" or "H"
    int gvc = 0;       // transaction code
    QString kundeBlz, kundeKonto, nameKunde, vzweck, umsinfo;
};

// What the search run found for a line; written back into the line.
struct SuchErgebnis {
    int status = 8888;
    std::optional<int> onr;     // house, none when not found
    std::optional<int> knr;     // account, none when not found
    QString kbez;               // the account name found
    QString text;               // posting text proposed by a learned entry
    int art = 0;                // account class
    double betragOp = 0.0;      // amount found
    std::optional<int> opbnr;   // open item or collector
    std::optional<int> rueckbkto; // reserve bank account (status 990)
};

// The matching of statement lines: each unbooked line of a bank is placed by
// the bank details of the other party, the collectors of the program's own
// payment files, the transaction code, a "//" reference in the purpose and
// the learned texts; the status decides how the line is booked.
class Suchlauf {
public:
    Suchlauf(Database& db, int land);

    // "Bareinzahlungen nicht automatisch auf Kasse buchen".
    bool barEinAus = false;
    // The learned texts the search uses (the window's in-memory copy).
    const QList<LernEintrag>* lerntexte = nullptr;

    // The bank-connection index of tenants, owners, contacts and reserve bank
    // accounts, the creditor assignments and the heating-cost accounts; read
    // once per window. fortschritt(position, anzahl).
    void BankverbindungenLaden(const std::function<void(int, int)>& fortschritt = {});
    bool geladen() const { return m_geladen; }
    // Forgets the index, so the next run reads it again (bank details stored).
    void neuLaden() { m_geladen = false; }

    // The bank whose lines are searched: its houses (verwFilter as GET_HAUSLIST
    // takes it, -1 all), its fee and cash accounts and (mitOffenenPosten) its open items.
    void bankSetzen(int bank, int verwFilter, bool mitOffenenPosten = true);
    // The open items from the open-items query of the window when it is open.
    void offenePostenUebernehmen(Dataset& offenePosten);
    // An open item as the search compares it: house, account, item (a
    // collective's LBNR) and the amount still open.
    struct OP {
        int onr, knr, bnr;
        double betrag;
    };
    const QList<OP>& offenePosten() const { return m_op; }

    // The whole run over the upper list of the window: every line of the current
    // bank searched and written, then committed (retaining). fortschritt(label,
    // position, anzahl).
    void lauf(OnlineBanking& ob, int verwFilter,
              const std::function<void(const QString&, int, int)>& fortschritt = {});

    // One line; nothing written.
    SuchErgebnis pruefen(const SuchZeile& z);
    // The status of a line assigned by hand to a house and account, by the
    // rules of the purpose path (open items, reserve, ledger account).
    SuchErgebnis zugeordnet(const SuchZeile& z, int onr, int knr);
    // Writes a line's result.
    void schreiben(int nr, const SuchErgebnis& e);

    // The targets of the bank connections stored under key (bank code or BIC,
    // "/", account or IBAN): an IBAN is found by itself, the BIC before it may be
    // empty or another form of the bank's.
    QStringList BankverbindungSuchen(const QString& key) const;
    bool HausErlaubt(int onr, int knr) const;
    // 100100 gives "B.001.00", 300100 "E.001.00", 4711 "4711".
    static QString KNRText(int knr);
    // A key part as the index keeps it: without blanks.
    static QString schluesselTeil(const QString& s);
    // The account part as an IBAN (without blanks, upper case); empty when it is none.
    static QString ibanTeil(const QString& konto);

private:
    struct Ziel {
        QChar art; // B, E, L, R
        int onr = 0, knr = 0, rueck = 0;
    };
    static std::optional<Ziel> BankverbindungZerlegen(const QString& ziel);
    int bankdatenPfad(const SuchZeile& z, const QString& key, SuchErgebnis& e);
    int codePfad(const SuchZeile& z, const QString& zahlerKey, SuchErgebnis& e);
    int SammlerSuchen(const SuchZeile& z, SuchErgebnis& e);
    // 0 when nothing is found.
    int VerwendungszweckSuchen(const SuchZeile& z, SuchErgebnis& e);
    int OPPruefen(const SuchZeile& z, QChar art, SuchErgebnis& e);
    int kasse(bool auszahlung, SuchErgebnis& e);
    struct Konto {
        QString kbez;
        int klasse = 0;
        bool ruecklage = false;
    };
    std::optional<Konto> KontoLesen(int onr, int knr);
    bool HeizkontoPruefen(int onr, int knr) const;
    void eintrag(const QString& blz, const QString& konto, const QString& ziel, bool ziffern);
    void ibanEintrag(const QString& konto, const QString& ziel);

    Database& m_db;
    int m_land;
    bool m_geladen = false;
    QHash<QString, QStringList> m_index;          // key → targets
    QHash<int, QList<QPair<int, int>>> m_zuordnungen; // creditor → (house, account)
    QSet<qint64> m_heizkonten;                    // house * 1000000 + account
    bool m_sev = false;                           // special-property table present

    int m_bank = 0;
    QSet<int> m_haeuser;
    std::optional<int> m_gebOnr, m_gebKnr, m_kasse;
    QList<OP> m_op;
    QHash<int, QList<int>> m_opNachKonto; // account → positions in m_op
    void opIndex();
    // accounts read during the run (house * 1000000 + account)
    QHash<qint64, std::optional<Konto>> m_konten;
};

}
