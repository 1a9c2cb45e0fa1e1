// "Serienbriefdaten": the merge data of one letter, never shown. It holds the
// vocabulary of the 283 merge fields and one merge row per recipient, built from
// the letter context by the builders below, read by the word processor's merge,
// the send loops and, through "serienbr.doc", by an external word processor.
#pragma once
#include "correspondence/Briefkontext.h"
#include "correspondence/Serienfelder.h"
#include "core/datamod/TMain_DM.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

namespace domv {

class Database;
class Empfaengerlisten;
class Query;
class SerienbrFortschritt;

class TSerienBrForm {
public:
    // One database row by upper-case column name; a missing column reads as null.
    using Datensatz = QHash<QString, QVariant>;

    explicit TSerienBrForm(TMain_DM& dm);
    ~TSerienBrForm();
    TSerienBrForm(const TSerienBrForm&) = delete;
    TSerienBrForm& operator=(const TSerienBrForm&) = delete;

    // ---- Vocabulary: one line per position ----
    QStringList slFelderName;
    QStringList slFelderSerienFeldNr;
    QStringList slFelderInfo;
    // The position of a field number (its line in slFelderSerienFeldNr); -1 when invalid.
    int FeldPosition(int nummer) const;

    // ---- Merge table ----
    void clearRows();
    int rowCount() const { return int(m_zeilen.size()); }
    // Appends a row of null cells; builders write into the last row.
    int appendRow();
    void setCell(int row, int position, const QVariant& value);
    QVariant cell(int row, int position) const;
    // A cell as text: a date as its short date, null as empty text.
    QString cellText(int row, int position) const;
    // Sets the null cells of the row to empty text.
    void nullZellenLeeren(int row);
    int focusedRow() const { return m_fokus; }
    void setFocusedRow(int row) { m_fokus = row; }
    // The contact's or owner person's number a row was built for (the send
    // loops and evidence records read it); -1 for account rows.
    int rowKey(int row) const;

    // ---- Letter context ----
    Briefkontext kontext;
    // The recipients dialog's two lists; nullptr: entries go nowhere.
    Empfaengerlisten* empfaengerlisten = nullptr;
    // The day the letter is written (today unless a test sets it).
    void setHeute(const QDate& heute) { m_heute = heute; }
    QDate heute() const { return m_heute.isValid() ? m_heute : QDate::currentDate(); }

    // ---- House, administrator and landlord ----
    // Fills the house list (positions 163 to 252), the landlord list (104 to
    // 146, rental houses) and the house kind; -1 gives empty house values.
    void BuildObjektFelder(int onr);
    int hausArt() const { return m_hausArt; }
    int hausListeNr() const { return m_hausNr; }
    // How often the house lists were built (a letter to one house builds them once).
    int hausAufbauten() const { return m_hausAufbauten; }
    const QStringList& hausListe() const { return m_hausListe; }
    const QStringList& vermieterListe() const { return m_vermieterListe; }

    // ---- Tenant and owner accounts ----
    // Which block the alternative addressee replaces: a recipients entry names
    // it for its own side only (a tenant's contact, an owner's further owner).
    enum class Adressatseite { Beide, Bewohner, Eigentuemer };
    void BuildBewEigFelder(int onr, int enr, bool neueZeile, int adressat, int eigKnr, int bewKnr,
                           Adressatseite seite = Adressatseite::Beide);
    struct Anteilschluessel {
        std::array<int, 5> schluessel{};        // allocation key 1..99
        std::array<int, 5> personenArt{};       // PERSONEN.PTNR of a person-count key, else 0
        std::array<QString, 5> spalten;         // ANTEILE column S<key>
    };
    // The five share keys of a side from DOMV.INI, section BAntZu (tenants) or EAntZu.
    static Anteilschluessel ShareKeys(bool mieter);

    // ---- Contacts, owner persons, insurances ----
    void SetKontaktFelder(int knr);
    void SetEigAdrFelder(const Datensatz& person);
    void SetVersicherungFelder(int id);
    // A row (and, when asked, an entry) for a contact; false when the output kind
    // leaves it out (e-mail without address, fax without number).
    bool AddKontaktRow(const Datensatz& kontakt, bool mitEintrag);
    bool AddEigAdrRow(const Datensatz& person, bool mitEintrag);
    // The key number after the first 300 characters of an entry (0 when none).
    static int EntryKey(const QString& eintrag);
    // A display text padded with blanks to 300 characters, then the key.
    static QString Eintrag(const QString& anzeige, int schluessel);

    // ---- Recipients ----
    // A tenant or owner entry of the recipients dialog, read.
    struct Kontoeintrag {
        int haus = 0;
        int konto = 0;
        int einheit = 0;
        int adressat = -1;
    };
    // Throws std::invalid_argument with a German message naming the entry when
    // its house or account characters are not digits.
    static Kontoeintrag KontoeintragLesen(const QString& eintrag);
    void BuildDataForRecipients();
    // One row per chosen entry; false after a message (an unreadable entry) or
    // when cancelled. The rows built so far stay.
    bool FillRows(const QStringList& eintraege);

    // ---- Data source for an external word processor ----
    // The text of "serienbr.doc" (Windows-1252, CR LF).
    QByteArray Datenquelle() const;
    // Writes it into the folder (default: the per-user data folder); false
    // after the message when it cannot be written.
    bool WriteDatenquelle(const QString& ordner = {});

    static Datensatz lesen(const Query& q);
    // A database value as merge text: null empty, a date its short date.
    static QString alsText(const QVariant& v);

private:
    struct Zeile {
        std::array<QVariant, Serienfelder::kAnzahl> zellen;
        int schluessel = -1;
    };
    int letzte() const;
    void set(int position, const QVariant& v);
    void text(int position, const QVariant& v);
    QString betrag(double v) const;
    QVariant saldo(int onr, int knr);
    // The dunning table's row of the account; -1 when none (or no run).
    int mahnZeile(int onr, int knr) const;
    void mahnFelder(int mahnRow, bool mieter);
    void bewohnerBlock(int onr, int adressat, int bewKnr);
    void eigentuemerBlock(int onr, int adressat, int eigKnr);
    void anteile(int ab, const Datensatz& r, const Anteilschluessel& s, int onr, int knr);
    void staffelmiete(int onr, int knr);
    void einheit(const Datensatz& r);
    void hauslisteKopieren();
    void vermieterKopieren();
    Datensatz einzeln(const QString& sql, const QString& param, const QVariant& wert);
    bool eintragNoetig(const QString& email, const QString& fax) const;
    QString eintragZusatz(const QString& email, const QString& fax) const;
    QList<Datensatz> kontakteDesKontexts();
    QList<Datensatz> eigentuemerpersonenDesKontexts();

    // The person rows with unit, shares, balances and paid deposits (one
    // statement), graduated rents and advance-payment steps (another) of a
    // stretch of one house's accounts, read when
    // a loop over the recipients meets many entries of that house (a letter to
    // every tenant), instead of statement by statement per recipient. Valid while
    // FillRows runs; an account outside it is read on its own.
    struct Vorrat {
        int onr = -1;
        int von = 0;
        int bis = -1;
        QHash<int, Datensatz> personen;
        QHash<int, QVariant> salden;
        QHash<int, double> kautionen;
        QHash<int, Datensatz> staffeln;                  // tenants: graduated rent (position 1)
        QHash<int, QList<TMain_DM::VZZeile>> vzZeilen;   // the payment kinds' steps
        bool deckt(int haus, int knr) const { return haus == onr && knr >= von && knr <= bis; }
    };
    std::array<Vorrat, 2> m_vorrat; // tenants, owners
    void vorratLesen(bool mieter, int onr, int von, int bis);
    void vorratVorbereiten(const QStringList& eintraege, qsizetype ab, int haus);
    Datensatz personLesen(bool mieter, int onr, int knr);
    // GetVZAmounts of the account, from what was read ahead where it covers it.
    double vzBetraege(int onr, int knr, TMain_DM::VZArray& betraege, TMain_DM::VZDatumArray& daten);

    // The share keys of both sides, read once per loop over the recipients.
    const Anteilschluessel& schluessel(bool mieter);
    bool m_schluesselMerken = false;
    std::array<std::optional<Anteilschluessel>, 2> m_schluessel;

    TMain_DM& m_dm;
    Database& m_db;
    std::vector<Zeile> m_zeilen;
    int m_fokus = -1;
    QDate m_heute;
    QStringList m_hausListe;
    QStringList m_vermieterListe;
    int m_hausArt = 0;
    int m_hausNr = -2; // none built yet
    int m_hausAufbauten = 0;
    std::array<QString, 4> m_bMahnEinl, m_bMahnAbschl, m_eMahnEinl, m_eMahnAbschl; // level 1..3
};

// The merge data of the letter being prepared; made by the recipients dialog.
extern TSerienBrForm* SerienBrForm;

}
