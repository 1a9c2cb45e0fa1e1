#pragma once
#include "accounting/Buchungsroutinen.h"
#include "core/db/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>

namespace domv {

class Database;
class Dataset;
struct BuchenZustand;
struct Buchungswerte;

// One row of the open-items procedures (OFFENE_SOLLSTELLUNGEN, _DIREKT, _KONTO).
struct OffenerPosten {
    int BNR = 0;           // the item's first row; a collective's number for a collective
    int LBNR = -1;         // -1: not a collective direct debit
    int SPLITNR = -1;      // -1: not split over payment kinds
    int ONR = 0;
    int KNR = 0;
    int KKLASSE = 0;
    QString KNRSTR;
    QDate DATUM;
    QString TEXT;
    double MWST = 0.0;
    double OPGESBETRAG = 0.0;
    double OPBETRAG = 0.0;
    QString BEZ;
    int LASTERZEUGT = -1;
    int ISDEBITOR = 1;     // 1 debtor (tenant, owner, other debtor), 2 creditor (supplier)
    int ISGN = 0;
    int KSOLL = 0, KHABEN = 0, ARTSOLL = 0, ARTHABEN = 0;
    int LASTBANK = -1;
    int ARTOP = 0;
    int KNROP = 0;
    int GN = 0;
    QString OPKONTO;       // the cost account the item was entered against; empty when none

    // The row of a collective direct debit itself (it has no account). Its members carry
    // the collective's number too, but each is its own item: paid alone, it is paid as itself.
    bool sammler() const { return LBNR != -1 && KNR == 0; }
    bool sammlerMitglied() const { return LBNR != -1 && KNR != 0; }
    bool split() const { return SPLITNR != -1; }
};

// The payment of an item that another workstation paid or changed since the
// window read it: nothing was booked; the text names the item.
class PostenGeaendert : public std::runtime_error {
public:
    explicit PostenGeaendert(const QString& text);
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// What the open-items page lists: bank, period and the page's filters.
struct OPFilter {
    int BankNr = -1;
    QDate Von, Bis;
    int Lastschrift = 0;   // 0 "Alle", 1 "LEV", 2 "Kein LEV"
    int Sicht = 0;         // 0 "Forderungen & Verbindlichk.", 1 "Forderungen", 2 "Verbindlichkeiten"
    int Sortierung = 1;    // 1 "Datum", 2 "Haus", 3 "Betrag"
    bool Suche = false;    // the search fields count ("Gesuchte Sollstellungen")
    QString Whg, Text, Haus, Betrag, Name, Str, Ort;
    QDate Datum;
};

// A search field that cannot be read: the list stays closed.
struct OPFilterFehler {
    QString text;
};

// The open items of a bank and what is done to them: listing, deleting,
// paying (one row, its parts, a collective). Nothing here shows a window; the
// callers end the unit of work.
// A payment whose overpayment has no target is not booked.
inline QString kMsgUeberzahlungOhneZiel(const QString& betrag)
{
    return QStringLiteral("Überzahlung von ") + betrag
        + QStringLiteral(" wurde nicht gebucht. Die Zahlung wurde nicht gebucht: Wählen Sie beim Buchen, worauf die "
                         "Überzahlung gebucht wird, oder markieren Sie weitere offene Posten.");
}

class OffenePosten {
public:
    OffenePosten(Database& db, TVars& vars, Buchungsroutinen& routinen, BuchenZustand& z, Buchungswerte& w);

    // The statement and parameters of the list; OPFilterFehler for a house or
    // amount that is not a number.
    static QString abfrage(const OPFilter& f, SqlParams& params);
    QList<OffenerPosten> laden(const OPFilter& f);
    // Debtor items added, every other subtracted.
    static double summe(const QList<OffenerPosten>& liste);
    // The open items of one account (OFFENE_SOLLSTELLUNGEN_KONTO): house 0 and the
    // bank for a supplier, the side by istSoll ("J"/"N").
    QList<OffenerPosten> konto(int onr, int knr, bool istSoll, int bankNr);
    // The rows of an executed statement over one of the open-items procedures.
    static QList<OffenerPosten> zeilenLesen(Query& q);
    // Rows von to bis of a dataset over the list's statement (abfrage), as far as
    // they have been read.
    static QList<OffenerPosten> zeilenLesen(const Dataset& ds, int von, int bis);
    // The sentence naming a direct-debit collection that holds open items of an
    // account: they are paid by the collection's statement line, not one by one.
    static QString sammlerSatz(int anzahl, const QDate& datum, const QString& betrag);
    // One such sentence per collection whose members the list holds (by the
    // collection's date and sum); empty when it holds none.
    static QString sammlerHinweis(Database& db, const QList<OffenerPosten>& liste, const QString& geldsymbol);
    // One item in the list's form (OFFENE_SOLLSTELLUNGEN_DIREKT); nothing when unknown.
    std::optional<OffenerPosten> direkt(int bnr);

    // 60010/60110 -> 2 ... 60070/60170 -> 8, every other account 1.
    static int ZahlungsartSlot(int konto);
    // Per slot of the supply, what is taken from it to cover the need.
    static std::array<double, 9> ZahlungVerteilen(std::array<double, 9> vorrat, std::array<double, 9> bedarf);

    // The parts of a split item into the shared arrays; the open total (full
    // amounts in Aenderungsmodus).
    double LoadOPSplit(int splitNr, std::array<double, 9>& betraege);

    // The payment of one item into or out of bank bankNr; modus 2 sets both
    // sides from the item, modus 1 keeps those of the caller. No commit.
    struct Fortschritt {
        std::function<void(const QString& zaehler, const QString& text, int anzahl)> sammlerBeginn;
        std::function<void(int nr, int anzahl, const QString& text)> sammlerSchritt;
        std::function<void()> sammlerEnde;
    };
    // Before anything is written it holds the item's row (a collective's SLEVBUCH
    // row, a split item's SPLITBUCH row) until the caller's unit ends and refuses
    // with PostenGeaendert when its open amount is no longer satz.OPBETRAG; a row
    // that another workstation holds gives a DbError with the record-in-use text.
    bool OPZahlungBuchen(const OffenerPosten& satz, int bankNr, int& bankKontoNr, const QDate& datum, double betrag,
                         const QString& text, int anzahl, int& zaehler, int modus, const Fortschritt* fortschritt = nullptr);
    void offenenBetragPruefen(const OffenerPosten& satz);
    static QString geaendertText(const OffenerPosten& satz, const std::optional<double>& offen);

    // Deletes the item of the row, or closes a partly paid debtor item at the
    // amount paid (pruefeGesamt: only when its full amount is not 0, as the
    // single deletion asks). False when the question was declined.
    bool postenLoeschen(const OffenerPosten& satz, bool pruefeGesamt, bool ohneRueckfrage);

    // One payment over several marked items of one account (grid order).
    // ueberzahlung: for a split last item with an overpayment, the payment-kind
    // slot that takes it, asked before anything is booked (nothing: the payment is
    // not booked at all, the message says so, and the result is false); prioritaet:
    // spreads a short payment over the largest item's payment kinds.
    struct MehrereHooks {
        std::function<std::optional<int>(double ueberzahlung, const QList<int>& arten)> ueberzahlung;
        std::function<void(int haus, double offen, std::array<double, 9>& betraege, double zahlung)> prioritaet;
        std::function<void(int bnr)> gebucht;
    };
    bool MehrereOPBuchen(const QList<OffenerPosten>& markiert, int bankNr, int& bankKontoNr, const QDate& datum,
                         double zahlung, double opBetrag, double verbleiben, const QString& text, const MehrereHooks& hooks);

    // Offsets credit item g against the marked debit positions (each with the
    // amount to offset). A bank payment behind g is redistributed (its voucher
    // number kept); otherwise the credit is posted against the positions. Throws
    // OPFilterFehler when the credit side does not add up: the caller rolls the
    // whole offsetting back.
    void Verrechnen(const OffenerPosten& g, const QList<std::pair<OffenerPosten, double>>& markiert, const QDate& datum);

    // A credit turned into paid advance payments (a settlement credit) or absorbed
    // into its debit position (an overpayment). The text is "Umw. " + the row's.
    void GuthabenUmwandeln(const OffenerPosten& satz, const QDate& datum);
    // Per payment-kind slot what payment bnr paid (negated for a payment on a
    // debtor's debit side).
    void ZahlungsanteileSammeln(int bnr, std::array<double, 9>& anteile);

    // False when an owner's house money is paid through the special-property
    // management (a contract with this owner account and HGWEG other than 1,
    // whatever its dates): it is not booked here. True for accounts up to
    // 200000 and for an item whose ISGN is not 0.
    bool SEVSollstellungErlaubt(int onr, int knr, int isgn);

    // TU1_DM::SEVKontoZuEigentuemer on this connection.
    int SEVKontoZuEigentuemer(int onr, int knr, const QDate& datum);

    // The ledger account of a bank in a house (0 when none).
    int bankKonto(int onr, int bankNr);
    int belegNr(int onr);
    // Writes a house's voucher counter inside the caller's unit of work.
    void belegNrSchreiben(int onr, int nr);

private:
    void hausWechseln(int onr, int modus, int bankNr, int& bankKontoNr);
    void sammlerBuchen(const OffenerPosten& satz, int bankNr, int& bankKontoNr, const QDate& datum, double betrag,
                       int anzahl, int& zaehler, const Fortschritt* fortschritt);
    void teileSchliessen(const OffenerPosten& satz);
    // One posting of a split item's payment, without item marks (SplitStatus 1 while it is written).
    int splitZahlung(Buchungszeile& z);
    // A part paid: its BUCHZAHL row (when zahlung is not negative) and its open amount changed.
    void teilBezahlt(int zahlung, int knr, double betrag, int teilBnr, int artOp, double mwstOp, double opAenderung);
    void VerrechnungBuchen(const QVariantMap& zeile, double betrag, int hausG, const QDate& datum);
    std::array<double, 9> teile(const OffenerPosten& p, std::array<double, 9>* vz = nullptr);

    Database& m_db;
    TVars& m_vars;
    Buchungsroutinen& m_r;
    BuchenZustand& Z;
    Buchungswerte& W;
};

}
