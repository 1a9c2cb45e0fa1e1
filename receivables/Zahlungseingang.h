#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <utility>

namespace domv {

class Database;

// The rules of the payment receipt "Zahlung buchen" (TBASollEinzDlg): sums and
// remaining amount of a split item, the overpayment check, the open items of
// the several-items, offset and conversion pages, the offset preselection, and
// the statement number and sheet of a bank account. Kinds are 1 to 8 (index 0
// unused).
class Zahlungseingang {
public:
    using Betraege = std::array<double, 9>;
    using Namen = std::array<QString, 9>;

    // ---- Single item -------------------------------------------------------
    struct Summen {
        double zahlung = 0.0;       // SummeLabel
        double bleibt = 0.0;        // BleibtLabel, 0 when below 0.001
        bool rot = false;           // remaining above 0
        bool ueberzahlung = false;  // UezLabel "OP Überzahlung"
        Betraege restOP{};          // "Rest-OP" per kind
    };
    static Summen SummenBerechnen(const Betraege& zahlungen, const Betraege& offen, double opBetrag);

    // The check of "&Buchen" on the single-item page.
    struct Pruefung {
        enum Art { Ok, Abgelehnt, Bestaetigen } art = Ok;
        QString text;
    };
    static Pruefung UeberzahlungPruefen(const Betraege& zahlungen, const Betraege& offenStart, const Namen& namen,
                                        double opBetrag, bool istGN, const QString& geldsymbol);

    // ---- Lists of open items ----------------------------------------------
    struct OPZeile {
        int ONR = 0;
        int KNR = 0;
        QString KNRSTR;
        QDate DATUM;
        QString TEXT;
        double OPBETRAG = 0.0;
        int BNR = 0;
    };
    using Konten = QList<std::pair<int, int>>; // (house, account)

    // Every (house, account) of the owner person of (onr, knr) in the houses
    // that use the bank; (onr, knr) alone when the account has no owner person.
    static Konten EigentuemerKontenLaden(Database& db, int onr, int knr, int bankNr);
    // The open items of the accounts not held by a direct-debit collector, by
    // date: opArt 1 per house of the pair, opArt 2 in any house using the bank.
    // `negativ` asks for the credits, otherwise the debits.
    static QList<OPZeile> OffeneSollstellungen(Database& db, const Konten& konten, int opArt, bool negativ, int bankNr);
    // The open debits of the accounts that direct-debit collectors hold (they are
    // paid by the collection's statement line, not here): one sentence per
    // collector naming its date and sum; empty when there are none.
    static QString SammlerHinweis(Database& db, const Konten& konten, int opArt, int bankNr, const QString& geldsymbol);
    // The rows a page lists: modus 1 payments, 2 debits to offset (not the
    // credit aktBNR itself), 3 credits.
    static QList<OPZeile> ZeilenFuerModus(const QList<OPZeile>& alle, int modus, double opBetrag, bool online, int opArt,
                                          int aktBNR);
    // Offset page: the rows (indexes into `betraege`) preselected for a credit:
    // the first always, each further while the credit exceeds the sum taken.
    static QList<int> VerrechnungVorauswahl(const QList<double>& betraege, double guthaben);
    // Several-items page of a statement line: the current item and, while the
    // line's amount is not covered, the next open debits in list order, so that a
    // payment larger than one item pays the next before anything is an overpayment.
    static QList<int> ZahlungVorauswahl(const QList<double>& betraege, int aktuell, double zahlung);
    // Offset page after an amount was changed: rows from the top while credit
    // plus the rows taken so far is still negative.
    static QList<int> VerrechnungNeuWaehlen(const QList<double>& betraege, double guthaben);

    // ---- Inputs ------------------------------------------------------------
    // Voucher, statement and sheet numbers: empty is 0, otherwise a whole number.
    static std::optional<int> NummerLesen(const QString& text);
    // The up/down buttons: one step, never below 0.
    static int Schritt(int wert, int delta);

    // ---- Statement number and sheet of a bank -------------------------------
    static std::pair<int, int> KAuszugLaden(Database& db, int bankNr);
    static void KAuszugSpeichern(Database& db, int bankNr, int nr, int blatt);

    // An amount with the currency: "#,##0.00 " and the symbol.
    static QString Betrag(double wert, const QString& geldsymbol);
};

}
