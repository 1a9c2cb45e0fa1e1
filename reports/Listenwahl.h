#pragma once
#include "reports/Listenkatalog.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace domv {

struct TUmlageschluessel;

// How the account combos of a list type are filled.
enum class Kontenfuellung {
    Keine,
    Combo, // TDM_2::FillKontenCombo for the selected account class
    Liste, // TDM_2::FillKontenList of kontenArt for kontenHaus
};

// What the lists window shows for one list type: page, grid view, option
// pages, which list controls are visible, what the account combos offer.
struct Listenansicht {
    int seite = 0;
    QString gridAnsicht;   // view of the grid on page 0
    int hilfe = 0;
    int optionenSeite = -1; // page of NotebookOptionen; -1 hidden
    int saldoSeite = -1;    // page of NotebookSaldo; -1 hidden
    bool buchungsKnoepfe = false;
    bool optionenOben = false; // PanelOptionenTop

    // list controls
    bool hausBar = false;
    bool alleObjekte = false;
    bool alleObjekteNurLieferant = false; // shown only for a class beginning "Lieferant"
    bool ansicht = false;
    QStringList ansichtEintraege;
    int ansichtIndex = -1; // -1: leave the combo as it is
    bool kontenBar = false;
    QString kontenBarCaption;
    bool klasse = false;
    bool klasseDrittletzte = false; // class combo set to its third entry from the end
    bool kontoVon = false;
    bool kontoBis = false;
    bool bank = false;
    bool zeitraumBar = false;
    bool auswaehlen = false;

    Kontenfuellung fuellung = Kontenfuellung::Keine;
    int kontenArt = -1;
    int kontenHaus = 0;
    bool bisGleichVon = false; // the to-account shows the from-account's entry, else the last
    bool vonErster = false;    // a range from the first entry: the from-account is not preselected
    int bewEigIndex = -1;      // "Bewohner"/"Eigentümer" of the single statement; -1 hidden
    QString summeSaldoText;    // LabelSummeSaldo
    bool laden = false;        // RefreshList afterwards
};

// What SelectList depends on besides the list type.
struct Listenkontext {
    int hausNr = 0;
    int hausArt = 0; // BSONST: 0 rental, 1 owners' association, 2 both
    int kontoNr = -1;
    int opAnsichtIndex = 0; // "Ansicht:" of the open-items list as it stands
    // kontoNr is the account the window was opened for; a range list (journal,
    // open items) narrows to it alone. An account shown by another list of the
    // window never narrows one: the range stays the whole one the user sees.
    bool kontoVorgegeben = false;
};

// Rules of the lists window that need no window: list-type switching, the
// house kind's groups, the account entries of the combos, the opening-balance
// text, the key combos and the person-days page.
class Listenwahl {
public:
    static Listenansicht ansicht(int gruppe, int typ, const Listenkontext& k);

    // "Ansicht:" of the open-items list for a handed-over account: 0
    // "Forderungen", 1 "Verbindlichkeiten"; bisher for 0 and -2 (leave it).
    static int opAnsicht(int kontoNr, int bisher);

    // Whether a house of this kind may show a group; the refusal otherwise.
    static bool gruppeErlaubt(int gruppe, int hausArt);
    static QString gruppeAbgelehntText(int gruppe);

    // The list type after the shown house changed to a house of hausArt: the
    // tenant group of an owners' association becomes the owner group (type
    // above 8: 0), the owner group of a rental house the tenant group; the
    // birthday lists follow each other.
    static void hausartAnpassen(int& gruppe, int& typ, int hausArt);

    // The account number of a combo entry: the first 8 (single account) or 9
    // (account range) characters without display letters, dots and blanks;
    // -1 when they hold no account number.
    static int kontoAusEintrag(const QString& eintrag, int zeichen = 8);
    // The first entry that begins with the number text, padded with "0" to
    // five characters; -1 when none does.
    static int findKontoEntry(const QStringList& eintraege, const QString& nummerText);
    // The house number of a house combo entry (its first three characters); -1 without.
    static int hausAusEintrag(const QString& eintrag);

    // The opening balance: whether it is read at all (else "0,00 " and the
    // currency), and its label text (side mark for the payment overview).
    static bool saldoAltAuswerten(bool ganzerZeitraum, bool saldoAltAus, bool negZeitraumSichtbar, bool negZeitraumAn);
    static QString saldoAltText(double saldo, bool mitSeite, const QString& geldsymbol);
    static QString betragText(double betrag, const QString& geldsymbol);

    // The whole period of the tenant lists and of the journal.
    static QDate ganzVon(bool journal) { return journal ? QDate(1, 1, 1) : QDate(1900, 1, 1); }
    static QDate ganzBis(bool journal) { return journal ? QDate(9999, 12, 31) : QDate(2900, 12, 31); }

    // Entries of the key combo of a key page (1/0, 1/1, 2/0, 1/10, 2/8) from the
    // keys 1-99 of the house; nummern receives the key of each entry.
    static QStringList schluesselEintraege(int gruppe, int typ, const std::array<TUmlageschluessel, 100>& keys,
                                           std::vector<int>* nummern = nullptr);
    static QString schluesselEintrag(const TUmlageschluessel& key);
    // The distribution kind of key nr; 0 when the house has no such key.
    static int schluesselArt(const std::array<TUmlageschluessel, 100>& keys, int nr);
    // The key number of a key-combo entry (its first two characters).
    static int schluesselAusEintrag(const QString& eintrag);

    // The person-days page: its period entries and keys of kind 2.
    static QStringList pxtZeitraeume(int gruppe, const QDate& bkVon, const QDate& bkBis, const QDate& hkVon, const QDate& hkBis);
    static QStringList pxtSchluessel(int gruppe, const std::array<TUmlageschluessel, 100>& keys);

    // The 41 years of the account sheet around the year given.
    static QStringList jahre(int jahr);
    static QStringList monate();
};

}
