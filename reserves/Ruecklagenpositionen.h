#pragma once
#include "core/db/Dataset.h"

#include <QList>
#include <QString>
#include <optional>

namespace domv {

class Database;

// The reserve positions of an owners' association house (RUECKPOS): each ties an
// allocation account (class 1), a withdrawal account (class 19), a liability account
// (class 27) and an advance-payment kind of the owners (60110 ... 60170) together;
// its stock accounts are in Ruecklagenbestandskonten. The accounts of a position carry its
// number in KONTEN.RLPOS. The routines write in the caller's unit of work.
class Ruecklagenpositionen {
public:
    explicit Ruecklagenpositionen(Database& db);

    // One position by NR (parameter INR), editable; amounts shown "#,##0.00 EUR".
    Dataset RueckPosIBDataSet;

    static constexpr int kMaximal = 7;
    static constexpr int kErsteVorauszahlungsart = 60110;

    struct Eintrag {
        int nr = 0;
        QString name;
        int kontoVZ = 0;
    };
    // The positions of a house in the order they were made.
    QList<Eintrag> liste(int onr);

    // The lowest advance-payment kind of 60110 ... 60170 that no position of the
    // house uses; nothing when the house has seven positions.
    std::optional<int> freieVorauszahlungsart(int onr);
    // A new position with its defaults (items "Zinsen" ... of which the first three
    // in use, figures 0); returns its NR.
    int anlegen(int onr, int kontoVZ);

    // An entry of the account lists: "00000 name".
    struct Konto {
        int knr = 0;
        QString text;
    };
    // Allocation (class 1) and withdrawal (class 19) accounts of the house that no
    // other position of it uses.
    QList<Konto> zufuehrungskonten(int onr, int nr);
    QList<Konto> entnahmekonten(int onr, int nr);
    static QString kontoText(int knr, const QString& kbez);
    // The account number of a list entry (its first five characters), -1 for none.
    static int kontoAusText(const QString& text);

    bool hatBestandskonto(int onr, int nr);

    // What the editor holds when "&Speichern" is clicked.
    struct Eingabe {
        QString name;
        int zufuehrungen = 0; // entries of the allocation list
        int entnahmen = 0;
        int kzuf = -1;        // selected account, -1 none
        int kentn = -1;
        std::optional<int> knrp;
    };
    enum class Fehler { Keiner, Name, Konten, Auswahl, Bestandskonto, Passivkonto };
    struct Pruefung {
        Fehler fehler = Fehler::Keiner;
        QString meldung;
    };
    // The checks of a save in their order; the first failing one.
    Pruefung speichernPruefen(int onr, int nr, const Eingabe& e);

    // Choosing a liability account: empty when accepted, else the refusal. rlposDesKontos
    // is the account's mark (-1 none).
    static QString passivkontoPruefen(int nr, int knr, int rlposDesKontos);

    struct Konten {
        std::optional<int> kzuf, kentn, knrp;
        bool operator==(const Konten&) const = default;
    };
    Konten konten(int nr);
    // The marks after a save: the previous accounts lose theirs, the current ones get NR.
    void markieren(int onr, int nr, const Konten& vorher, const Konten& jetzt);
    // The advance-payment kind of a new position (VORAUSZ, class KONTO_VZ - 60000,
    // monthly, slot (KONTO_VZ - 60100) / 10 + 1) with its account.
    void vorauszahlungsartAnlegen(int onr, const QString& name, int kontoVZ);

    // A new position whose editor was cancelled goes with everything entered for it
    // meanwhile: its stock accounts and their unposted chart accounts, its marks.
    void verwerfen(int onr, int nr);

    // Deleting: empty when allowed, else the refusal. anzahl is the number of positions of the house.
    QString loeschenPruefen(int onr, int nr, int anzahl);
    static QString loeschenFrage(const QString& name);
    // Removes the position with its advance-payment kind, its stock accounts (with
    // their chart accounts) and its marks.
    void loeschen(int onr, int nr);

    // The stored balance of the liability account: "#,##0.00 " and the currency.
    QString kontostandText(int onr, std::optional<int> knrp, const QString& geldsymbol);

private:
    QList<Konto> kontenliste(int onr, int nr, int klasse, const char* spalte);
    void bestandskontenEntfernen(int onr, int nr);
    Database& m_db;
};

inline const QString kMsgMaximalPositionen = QStringLiteral("Pro Objekt können maximal 7 Rücklagenposition eingegeben werden.");
inline const QString kMsgPassivkontoFehlt = QStringLiteral("Bitte zuerst ein Rücklagen-Bestandskonto (Passiv) anlegen.");

}
