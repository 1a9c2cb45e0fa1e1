#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace domv {

class Database;
class IniFile;
class TVars;

// The booking of a direct debit the bank returned: the fee as an expense of the
// house, optionally charged to the debtor as a fixed amount in the settlement,
// the returned amount reversed by a negative debit position paid at once out of
// the bank, and the amount debited again (with the fee, or the fee as a debit
// position of its own). All of it is one unit of work.
class Ruecklastschrift {
public:
    Ruecklastschrift(Database& db, TVars& vars);

    // [RLMAHNGEBUEHR] of "DOMV.INI": may fees be passed on in the settlement.
    struct Umlage {
        bool mieter = true;       // not NICHTBEWUMLAGE
        bool eigentuemer = true;  // not NICHTEIGUMLAGE
        static Umlage laden(const IniFile& ini);
        bool fuer(int knr) const { return knr >= 200000 ? eigentuemer : mieter; }
    };

    // The fee account of the house for the debtor's side (OBJEKTE.BKtoRueckLas or EKtoRueckLas).
    struct Gebuehrenkonto {
        int knr = -1;
        QString kbez, knrstr;
        int schluessel = -1;  // KUschlNr1
        QString text() const { return knrstr + u' ' + kbez; }
    };
    // knr -1 (none chosen yet) looks up the tenants' account.
    std::optional<Gebuehrenkonto> gebuehrenkonto(int haus, int knr);

    struct Eingabe {
        int haus = 0;
        int bankNr = -1;
        int bankKontoNr = 0;
        int knr = -1;
        QString kontoText;        // KontoLabel
        QDate datumSoll;          // cxDateEdit1
        QDate datumGebuehr;       // cxDateEdit2
        int belegNr = 0;
        int kauszugNr = -1;
        int kauszugBlatt = -1;
        double gebuehr = 0.0;
        bool autoSoll = true;     // "Rücklastschriftgebühr automatisch sollstellen"
        bool festbetrag = true;   // "... als Festbetrag belasten"
        bool nachzahlung = false; // "Rücklastschrift war eine Nachzahlung"
        double nachzBetrag = 0.0; // the arrears amount (page "NACHZ")
        std::array<double, 9> betraege{}; // returned amount per payment kind (page "Vorgabe")
        double splitSumme = 0.0;
        bool keineLastschrift = false; // "Erneute Sollstellung nicht per Lastschrift einziehen"
        QString text;             // booking text
        bool online = false;      // with a preset account the total must be the statement amount
        bool kontoVorgegeben = false;
        double onlineBetrag = 0.0;

        bool nachzSeite() const { return nachzahlung && knr < 200000; }
        double betrag() const { return nachzSeite() ? nachzBetrag : splitSumme; }
        double summe() const { return gebuehr + betrag(); }
    };

    // The checks before anything is written; the message of the first that
    // fails, empty when all pass. feldGebuehr: the fee should take the focus.
    QString pruefen(const Eingabe& e, const std::optional<Gebuehrenkonto>& konto, bool* feldGebuehr = nullptr) const;

    struct Ergebnis {
        int bnr = -1;      // the payment out of the bank
        QString bericht;   // the report shown at the end
    };
    // Books everything as one unit of work (a savepoint inside the caller's);
    // throws DbError or std::exception on failure, with nothing left written.
    // hinweis receives the messages shown during the booking (the missing
    // service-charge kind).
    Ergebnis buchen(const Eingabe& e, const Gebuehrenkonto& konto, const Umlage& umlage);

    static QString betragText(double v, const QString& geld); // "#,##0.00 " + currency
    static const QString kMsgKeinKonto;
    static const QString kMsgKontoZuerst;
    static const QString kMsgGebuehrenkonto;
    static const QString kMsgGebuehrNull;
    static const QString kMsgBetragFrage;
    static const QString kMsgBetrag;
    static const QString kMsgKeineBKArt;

private:
    Database& m_db;
    TVars& m_vars;
};

}
