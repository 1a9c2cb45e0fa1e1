#pragma once
#include "core/Banksperren.h"
#include "core/db/Dataset.h"
#include "receivables/MT940Import.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace domv {

class Database;
class IniFile;

// One bank account that the online-banking window offers: a bank account
// (BANKEN.ART 0) of at least one house of the administrator.
struct OnlineBank {
    int nr = 0;
    QString schluessel;  // digits of BLZ, "/", digits of KONTO (NurZiffern)
    QString iban;        // IBAN without blanks, upper case; empty when none is kept
    double kstand = 0.0; // book balance: KSTAND, read again after every line the window books
    QString onlineStand; // ONLUMSBIS with the currency, empty while the bank has none
    QString kopf;        // KURZBEZ " -> Konto " KONTO ", BLZ " BLZ ", " BEZEICHNUNG
    QString kurzBez;
    bool gesucht = false; // searched during the window's life
    int kauszugBlatt = 0; // with the statement-number setting: sheet and number
    int kauszugNr = 0;
};

// A learned assignment (ONLBLERN), trimmed.
struct LernEintrag {
    QString onr, knr, lernText, buchungsText;
};

// Settings of the window in "DOMV.INI", section ONLBANKING.
struct OnlineBankingEinstellungen {
    QString verzeichnis; // folder of the statement files
    QString endung = QStringLiteral(".dat");
    bool loeschen = false; // MTDEL: delete the imported files
    // standardOrdner: the folder when none is stored (data root + "OnlBanking").
    static OnlineBankingEinstellungen laden(const IniFile& ini, const QString& standardOrdner);
    void speichern(IniFile& ini) const;
};

// The rules of the online-banking window "Banking Modul" without its widgets:
// the bank accounts it offers, the statement files of its folder, preview and
// import, the locks of the banks on the booking page, the header and the lists
// of that page and what the window leaves behind when it closes.
class OnlineBanking {
public:
    // bankListe: the shared bank list (TDM_2.BankIBDataSet); umsaetze and
    // bearbeitet: the upper and lower list of the booking page
    // (TDM_2.MT940IBDataSet, TDM_2.OnlAktBuchIBDataSet).
    OnlineBanking(Database& db, Dataset& bankListe, Dataset& umsaetze, Dataset& bearbeitet);

    // The context, from the global state.
    int verwNr = 0;
    bool alleObjekte = false;
    int land = 1;
    QString geldsymbol;
    bool kauszugNr = false; // the statement-number setting (bank sheet and number kept)
    QDate heute = QDate::currentDate();

    Database& database() const { return m_db; }
    Dataset& bankListe() const { return m_bankListe; }
    Dataset& umsaetze() const { return m_umsaetze; }
    Dataset& bearbeitet() const { return m_bearbeitet; }
    // The open-items query of the search run: "select * from OFFENE_SOLLSTELLUNGEN(...)".
    Dataset& offenePosten() { return m_offenePosten; }

    // ---- Start ------------------------------------------------------------------
    // Bank accounts of the administrator entered twice (same bank code and
    // account number, compared by their digits as the import matches them):
    // the message that keeps the window closed, empty when there are none.
    QString DoppelteBankkontenPruefen();
    // The learned texts in table order (once, at the window's creation).
    void lerntexteLaden();
    const QList<LernEintrag>& lerntexte() const { return m_lerntexte; }
    // The same for the assignment dialog, which keeps it in step with what it stores.
    QList<LernEintrag>& lerntexteBearbeiten() { return m_lerntexte; }
    // At the showing: highest booked posting number, the bank list on all bank
    // accounts of the administrator, the offered banks loaded.
    void anzeigen();
    const QList<OnlineBank>& banken() const { return m_banken; }
    // The bank's book balance in the ledger (BANKEN.KSTAND).
    double kontostand(int nr);
    OnlineBank* bank(int nr);
    QHash<QString, int> bankSchluessel() const;
    QList<int> bankNummern() const;
    int hoechsteBnr() const { return m_hoechsteBnr; }

    // ---- Files (first page) -----------------------------------------------------
    // ".dat" from "dat", "." from "", ".sta" from "xsta": a text not beginning
    // with "." gets one in place of its first character.
    static QString endungNormalisieren(const QString& text);
    // The folder with a trailing "/".
    static QString ordnerNormalisieren(const QString& text);
    struct Dateiliste {
        QStringList dateien; // offered names, sorted
        QStringList leer;    // full names of the empty ones among them (reported)
        QStringList keinAuszug; // names of the readable files that hold no statement, sorted (reported)
        // The message on the files that hold no statement; empty when there are none.
        QString keinAuszugText() const;
    };
    // Files of the folder with the ending (case-insensitive), each tested by its
    // content (Kontoauszugsdatei::pruefen).
    static Dateiliste dateienSuchen(const QString& ordner, const QString& endung);

    // The preview of the checked files (folder + name): online columns of the
    // banks, the offered banks' online balances, the bank list reopened on the
    // banks with new statements or unbooked lines. The message on unknown
    // accounts, empty when there are none.
    QString DateienVorschau(const QString& ordner, const QStringList& dateien);
    // The bank list with new statements or unbooked lines, ordered by BLZ and KONTO.
    void bankListeOeffnen();

    struct Import {
        int verarbeitet = 0;
        int importiert = 0;
        int dubletten = 0;
        QString meldung;          // the closing message
        QString fehler;           // the files that could not be imported: what and where, one paragraph each
        QStringList eingelesen;   // the files whose rows are committed
        QStringList warnungen;    // statements that do not balance or end without closing balance
        QStringList behalten;     // files read whose notifications' items found no line yet: not deleted
    };
    // Imports the checked files in list order, each its own unit of work, MT940
    // or camt as the content shows (Kontoauszugsdatei); a file that cannot be read
    // or imported (a damaged line or entry, a database error) is undone and named
    // in fehler, the others go on. fortschritt(name, line,
    // lines) for the progress display.
    Import importieren(const QString& ordner, const QStringList& dateien,
                       const std::function<void(const QString& name, int zeile, int zeilen)>& fortschritt = {});

    // ---- Booking page -----------------------------------------------------------
    int aktBank = 0;        // the bank of the line in view
    QList<int> sperrListe;  // the banks the booking page shows (and which are locked)
    QList<int> gesuchteBanken; // searched during the current visit of the page
    int letzteNr = -1;      // NR of the line handled last (-1 none)
    static QString listeText(const QList<int>& banken); // "1,11"

    // Locks the banks of the lock list; false when another workstation holds
    // one of them (none of the list is locked then).
    bool BankenSperren(const QList<int>& banken);
    // Releases those of the banks that this window locked.
    void BankenFreigeben(const QList<int>& banken);
    Banksperren& sperren() { return m_sperren; }
    // "Ein anderer Benutzer bucht gerade das von Ihnen ausgewählten Bankkonto. ..."
    static const QString kMsgGesperrt;

    // Upper list (unbooked lines of the lock list, by date and number) and lower
    // list (the lines handled in this visit); with lines the current bank becomes
    // that of the first.
    void listenOeffnen();
    // The search run of the matching, installed by it: runs over the upper list
    // with the open-items query open on the current bank.
    std::function<void(OnlineBanking&)> suchlauf;
    // Searches the current bank once per window when it has lines.
    void BankAktivieren();

    // The header of the booking page.
    struct Kopf {
        QString anzahl;    // "1 Umsatz", "3 Umsätze"
        QString bank;      // the bank's header text, or that the bank belongs to no house
        QString kstand;    // book balance (plus the set-aside lines) with the currency
        QString online;    // online balance
    };
    Kopf UmsatzKopfZeigen();
    // When the line in view belongs to another bank, that bank becomes the
    // current one; true when the header changes.
    bool ShowKontoKopf();
    Kopf AnzahlZeigen();
    // Sum of the set-aside lines of the lower list: "H" added, "S" subtracted.
    double GebuchteSumme() const;
    static const QString kKeinObjekt;

    void ListenAktualisieren();
    void ZeileWiederfinden();

    // ---- Choice of bank accounts -------------------------------------------------
    // The houses of the banks listed now: number in three digits, OBEZ,
    // OSTRASSE, ", ", OPLZORT; by number.
    QList<QPair<int, QString>> haeuserDerBanken();
    // The bank list with new statements or unbooked lines of one house, or of
    // all the window offers (haus -1).
    void bankListeFiltern(int haus);

    // ---- Closing ----------------------------------------------------------------
    // The bank list back on all banks, both lists closed, the locks released,
    // the last-20 lists of the houses with lines booked in the window written
    // (and that of all houses).
    void schliessen(const QString& letzte20Datei);
    // The last-20 list of a house (0: all houses): the postings booked in this
    // window put in front of the stored ones, newest first.
    void Letzte20Schreiben(int haus, const QString& letzte20Datei);

    // ---- Hidden maintenance -----------------------------------------------------
    void leeren();            // every statement line of every bank
    void lerndateiLoeschen(); // learned texts and the remembered fee and cash accounts
    static const QString kFrageLeeren;
    static const QString kFrageLerndatei;

    static const QString kMsgKeineUmsaetze;

    // An amount as the window shows it: "#,##0.00 " and the currency.
    QString betragText(double v) const;

private:
    // Administrator restriction of the bank selects (nothing with all houses).
    QString verwalterBedingung(SqlParams& p) const;

    Database& m_db;
    Dataset& m_bankListe;
    Dataset& m_umsaetze;
    Dataset& m_bearbeitet;
    Dataset m_offenePosten;
    Banksperren m_sperren;
    QList<OnlineBank> m_banken;
    QList<LernEintrag> m_lerntexte;
    int m_hoechsteBnr = 0;
};

// A list of bound parameters for "IN (...)": ":P0,:P1,..." with the values in p.
QString inListe(const QString& prefix, const QList<int>& werte, SqlParams& p);

}
