#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace domv {

class Buchungsroutinen;
class Database;
class OffenePosten;
class TVars;
struct BuchenZustand;
struct Buchungswerte;

// The change stopped without a message of its own (the posting routine that
// was to write the new entry showed why): everything of it is rolled back.
struct AenderungAbgebrochen {};

// One posted BUCHUNG row as the change reads it (nulls as nothing).
struct Aenderungssatz {
    int BNR = 0;
    std::optional<int> LBNR, SEVKNR, OPNR, SPLITNR, ARTOP, BANKNRSOLL, BANKNRHABEN, LASTBANK, BELEGNR, KAUSZUGNR,
        KAUSZUGBLATT;
    std::optional<double> OPBETRAG;
    int KSOLL = 0, KHABEN = 0, ARTSOLL = 0, ARTHABEN = 0, ONRSOLL = 0, ONRHABEN = 0, KNROP = 0, GN = 0;
    double BETRAG = 0.0, MWST = 0.0;
    QDate DATUM, WDATUM;
    QString TEXT;
    bool NICHTUMLEGEN = false;

    bool sollstellung() const { return OPNR && OPBETRAG; }
    bool splitSollstellung() const { return sollstellung() && SPLITNR; }
    bool zahlung() const { return ARTOP && *ARTOP >= 0 && OPNR; }
    bool verrechnung() const { return OPNR && !OPBETRAG && !BANKNRSOLL && !BANKNRHABEN; }
    bool kreditorZahlung() const { return zahlung() && (ARTSOLL == 71 || ARTHABEN == 71); }
};

// A part of another split posting for the dialog's split grid.
struct Splitteil {
    int BNR = 0;
    int Haus = 0;
    int Konto = 0;
    int BelegNr = 0;
    QString Text;
    double Mwst = 0.0;
    double Betrag = 0.0;
};

// Changing a posted booking in the booking dialog: what may be changed and how
// the fields are set up (laden), and writing the change back (speichern) as one
// unit of work. The dialog keeps one instance between the two; nothing here
// shows a window.
class BuchungAendern {
public:
    BuchungAendern(Database& db, TVars& vars, Buchungsroutinen& r, OffenePosten& op, BuchenZustand& z, Buchungswerte& w);

    enum class Ergebnis { Abgelehnt, Sammler, Bearbeiten };
    // Edit kinds (AendernArt).
    static constexpr int kSplitBezahlt = 1, kZahlung = 2, kSplitOffen = 3, kSollBezahlt = 4, kSollOffen = 5;

    struct Ansicht {
        Ergebnis ergebnis = Ergebnis::Abgelehnt;
        QString meldung;            // the refusal
        Aenderungssatz satz;
        int haus = 0;               // AktHausNr
        bool bankBuchung = false;   // single-entry bank posting: view "Einfach"
        bool einnahme = false;      // its direction
        QString gruppe;             // "Buchung ändern:", "Zahlung ändern:", "Sollstellung ändern:"
        bool hinweis = false;       // LabelOPZahl and BezahltLabel shown
        QString hinweisText;
        bool opLabels = false;      // OPBetragLabel shown
        QString opBetragText, bezahltText;
        bool betragSchreibbar = true;
        bool kontoKnoepfe = true;   // "&K" and "&H" enabled
        bool fragezeichen = false;  // "?"
        bool waehrung = true;       // the currency label
        bool anderSplit = false;    // a split posting of other accounts: the split grid
        bool habenGesperrt = false; // "&H" and the credit field (a debtor's split)
        bool wertDatumKnopf = false;
        bool kauszugVersteckt = false;
        // The payment dialog for edit kind 2: 1 debtor, 2 creditor; its totals.
        int zahlungsModus = 0;
        double opGesamt = 0.0;
        double zahlungGesamt = 0.0;
        bool einzelArt = false;     // ARTOP 13 or 19
    };

    // Reads the row and decides. Sets Z.Aenderungsmodus, Z.AendernBNR, the
    // accounts and classes of both sides, and for debit positions and payments
    // the edit kind and the amounts per kind (W.Split.VZBetraege, W.OPTeilBetrag).
    Ansicht laden(int bnr);

    static bool IstBankBuchung(int artSoll, int artHaben);

    // The parts of one payment by payment-kind slot; their total.
    static double ZahlungTeileLaden(Database& db, int bnr, std::array<double, 9>& betraege);
    // The parts of every payment of an open item by slot, offsets subtracted; the total.
    static double OPZahlungenSummieren(Database& db, int opnr, std::array<double, 9>& bezahlt);
    // The parts of another split posting, by counter account.
    static QList<Splitteil> SplitTeileLaden(Database& db, int splitNr);

    // The "?" button's amounts: an edit-kind-3 debit changes by the change of its
    // open amounts (summeVorher: the open total before the dialog).
    double betragNachZahlungsarten(double betrag, double summeVorher, double summeNachher) const;
    // Which amounts of the payment-kind dialog may change: for edit kind 1 all
    // while nothing is paid, for kind 3 those with an open amount.
    std::array<bool, 9> felderFrei(bool hinweisSichtbar) const;
    // "OP-Betrag: ..." and "Soll: ... Bezahlt: ..." for an amount.
    void labelsSetzen(Ansicht& a, double betrag) const;

    // What the dialog's fields hold at "&Speichern".
    struct Eingabe {
        QString text;
        bool split = false;
        double betrag = 0.0;
        bool betragFrei = true;         // the amount field is enabled (else "Split hinzufügen")
        bool betragSchreibbar = true;   // ... and writable
        std::optional<int> belegNr;
        double mwst = 0.0;
        bool kauszug = false;           // statement numbers on and their panel shown
        int kauszugNr = 0, kauszugBlatt = 0;
        bool nichtUmlegen = false;
        int bankNr = -1;                // the bank of the selected bank entry
        QString gewerblichMwst;         // the selected VAT text for a debtor's split
    };
    // The two checks; the message when the entry is refused (fokusText: the text
    // box, else the amount).
    struct Pruefung {
        QString meldung;
        bool fokusText = false;
    };
    static std::optional<Pruefung> pruefen(const Eingabe& e);

    // Writes the change in one unit of work and returns the saved booking's
    // number (Z.LetzteBNR). A failure rolls all of it back and passes on.
    int speichern(const Eingabe& e);

    // The loaded row and the edit state.
    const Aenderungssatz& satz() const { return m_satz; }
    bool hinweis() const { return m_hinweis; }
    int AendernArt = 0;
    double BezahltSumme = 0.0;
    std::array<double, 9> BezahltJeArt{};

    // Hooks of the dialog: the §35a shares of the row; the posting of another
    // split from the dialog's fields (the new first number, -1 when nothing was
    // posted); the heating question (false when cancelled).
    std::function<void(int bnr)> hdSpeichern;
    std::function<int()> neuBuchen;
    std::function<bool(int onr, int bnr, double& menge)> heizung;

private:
    std::optional<Aenderungssatz> lesen(int bnr);
    void sollstellungEinrichten(Ansicht& a);
    void zahlungEinrichten(Ansicht& a);
    void splitEinrichten(Ansicht& a);
    void mwstFolgen(double neu);
    void pfadA(const Eingabe& e);
    void pfadB1(const Eingabe& e);
    void pfadB2(const Eingabe& e);
    void pfadB3(const Eingabe& e);

    Database& m_db;
    TVars& m_vars;
    Buchungsroutinen& m_r;
    OffenePosten& m_op;
    BuchenZustand& Z;
    Buchungswerte& W;
    Aenderungssatz m_satz;
    bool m_hinweis = false;
};

}
