#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace domv {

class Database;
class Suchlauf;

// The rules of the assignment of a statement line ("Zuordnung") without its
// widgets: typed accounts, the supplier's accounts in a house, the reserve bank
// accounts, the candidates found by bank details and the collector lists.
class Zuordnung {
public:
    explicit Zuordnung(Database& db);

    static const QString kMsgKeinEinnahmeKonto;
    static const QString kMsgKeinAusgabeKonto;
    static const QString kMsgKontonummer;
    static const QString kMsgKontoWaehlen;      // "Bitte wählen Sie ein Konto aus."
    static const QString kMsgKeineRuecklage;
    static const QString kMsgKontoZuerst;        // new contact without account
    static const QString kMsgKontoAuswaehlen;    // "Wählen Sie bitte ein Konto aus."

    struct Konto {
        int onr = 0, knr = -1, kklasse = 0;
        QString knrstr, kbez;
        bool ruecklage = false; // an account of a reserve position (RLPOS)
    };
    // "b00100" and "B.001.00" give 100100, "E..." 2..., blanks count as zeros; -1 for no number.
    static int KontoEingabe(const QString& text);
    // Classes of the expense side: expense, stock class 24 and creditors.
    static bool ausgabeseitig(int klasse) { return klasse == 1 || klasse == 24 || klasse == 71; }
    // The account in the house or in house 0.
    std::optional<Konto> KontoSuchen(int onr, int knr);

    enum Feld { EinnahmeFeld = 1, AusgabeFeld = 2, LieferantFeld = 3 };
    struct Pruefung {
        bool ok = false;
        Konto konto;     // knr -1 when refused; a creditor gets house 0
        QString meldung; // the refusal
    };
    // The expense field also takes the withdrawal account of a reserve position
    // (an expense paid from the reserve; its booking goes through the reserve
    // assistant).
    Pruefung KontoEingabePruefen(const QString& text, Feld feld, int onr);

    // A bank code of exactly eight characters with a blank after its third and sixth.
    static QString blzMitLeerzeichen(const QString& blz);

    // Records that the contact is booked to the account in the house (when
    // missing); returns the contact's creditor account.
    int LieferantKontoZuordnen(int lnr, int onr, int knr);
    QList<int> lieferantKonten(int lnr, int onr);

    struct Lieferant {
        int knr = 0;       // LIEFERAN.KNR
        int liefknr = 0;
        QString text;      // Name, Branche, Ort, Kto., BLZ
    };
    QList<Lieferant> lieferanten();
    static QString lieferantText(const QString& name, const QString& branche, const QString& ort, const QString& konto,
                                 const QString& blz);

    struct Ruecklage {
        int nr = 0;
        QString text;
    };
    QList<Ruecklage> ruecklagen(int onr);

    // Candidates of page "MehrereK": tenant and owner accounts ("house/account")
    // and creditor accounts whose bank details are the line's, in the houses given.
    struct Kandidaten {
        QStringList konten;
        QList<int> lieferanten;
        bool alleEigentuemer = false;
    };
    static Kandidaten kandidaten(const QStringList& ziele, const QList<int>& haeuser, int haus);

    // The collective transfer rows of a bank within a cent of the amount.
    static const QString kSqlSammler;
    // The special-property collectors of exactly the amount.
    static const QString kSqlSevSammler;

private:
    Database& m_db;
};

}
