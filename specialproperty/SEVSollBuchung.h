#pragma once
#include "core/report/ReportData.h"
#include "core/report/ReportPrinter.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace domv {

class Database;
class TDM_2;
class TVars;
class SEVVerbuchung;

// A row of the posting list: one item, or one collector (LBNR ≥ 0).
struct SEVSollBuZeile {
    int BNR = 0;
    int ONR = 0;
    int KNR = 0;
    int SEVKNR = 0;
    QDate DATUM;
    int BELEGNR = 0;
    double BETRAG = 0.0;
    QString TEXT;
    int STATUS = 0;
    int SEVBANKNR = -1;
    int LBNR = -1;
    QString VZ;
    bool istSammler() const { return LBNR >= 0; }
};

// An entry of the bank choice: a bank account, or a bank code with its accounts.
struct SEVBankEintrag {
    QString text;
    int bankNr = -1;  // per bank account
    QString blz;      // per bank code
};

// What the confirmation dialog hands over for an item.
struct SEVSollBuchenEingabe {
    QDate datum;
    QString text;
    double betrag = 0.0;
    double belegNr = 0.0;
    bool srlSichtbar = false; // the reserve box shows for status 1 and 3 only
    bool srl = false;
    double mwst = 0.0;        // the chosen rate; 0 keeps the item's own
};

struct SEVStapelErgebnis {
    int gebucht = 0;
    QStringList abgelehnt; // the refusal message of each row whose bank is not its house's
    QString fehler;        // a database error that ended the batch
};

// The rules of the page that posts special-property items into the house
// ledger: its bank choice and list, the confirmation of an item, single and
// batch posting, collectors and deletion. Every posting is its own unit of
// work, so what was reported as posted stays booked and a failure leaves the
// books as they were before it.
class SEVSollBuchung {
public:
    static const QString kMsgKeineSollstellungen;
    static const QString kMsgText;
    static const QString kMsgBetrag;
    static const QString kMsgDatumForm;

    SEVSollBuchung(Database& db, TVars& vars, TDM_2& dm2);
    ~SEVSollBuchung();

    // mietueberschuss: the banks of the surplus payouts (kind 53, status 4 or 5) instead of the open items.
    QList<SEVBankEintrag> SollBuBankenLaden(bool proKonto, bool mietueberschuss = false);
    // blz empty: the items of the bank account; lbnr ≥ 0: just that collector;
    // statuses 0-3 the open items, 4-5 the surplus payouts.
    QList<SEVSollBuZeile> SollBuListeLaden(const QString& blz, int bankNr, int lbnr = -1, int statusVon = 0, int statusBis = 3);

    // Checks of the confirmation dialog, in its order; empty when it may post.
    QString eingabePruefen(int bnr, const SEVSollBuchenEingabe& e);
    // Writes the dialog's values into the item (inside the caller's unit of work).
    void SollstellungAendern(int bnr, const SEVSollBuchenEingabe& e);
    // Change and posting of one item in one unit of work; returns the booking's BNR.
    int SollstellungBuchen(int bnr, const SEVSollBuchenEingabe& e);
    // A collector in one unit of work; false, with nothing written, when the bank
    // of one of its items is not assigned to its house.
    bool SammlerBuchen(int lbnr, int bankNr, const QDate& buchDatum);

    // Posts every row, each in its own unit of work, with buchDatum as posting
    // date and the item's own date as value date. status(i, text) reports each row.
    SEVStapelErgebnis StapelBuchen(const QList<SEVSollBuZeile>& zeilen, const QDate& buchDatum,
                                   const std::function<void(int, const QString&)>& status = {});
    // "Gebucht: " + house + "-" + contract + text + amount as the batch shows it.
    QString statusText(const SEVSollBuZeile& z);
    static QString stapelBankMeldung(const QString& statusText);
    static QString stapelFrage(int anzahl);
    static QString stapelErgebnisText(int anzahl);

    QString loeschFrage(const SEVSollBuZeile& z);
    QString sammlerLoeschFrage(int lbnr);
    void SollstellungLoeschen(int bnr);
    void SammlerLoeschen(int lbnr);

    // The window's date check: empty when the text is a date it accepts.
    static QString DatumPruefen(const QString& text);
    static int jahrMonat(const QDate& d) { return d.year() * 100 + d.month(); }
    QString betragText(double betrag) const;

    SEVVerbuchung& verbuchung() { return *m_verbuchung; }

    // The list print "SEVSollBuPrint": the rows of SEV_SOLLSTELLUNGEN as the
    // list shows them (source "SEVSOLLSTELLUNGEN", VERTRAG the contract's text,
    // BETRAG without its sign, VZ "+" or "-"); then the print hooks.
    inline static const QString kListenTyp = QStringLiteral("SEVSollBuPrint");
    inline static const QString kListenQuelle = QStringLiteral("SEVSOLLSTELLUNGEN");
    static std::shared_ptr<report::ReportRows> druckzeilen(Database& db, const QList<SEVSollBuZeile>& zeilen);
    static report::ReportBinder listenBinder(std::shared_ptr<const report::ReportRows> zeilen);

private:
    Database& m_db;
    TVars& m_vars;
    TDM_2& m_dm2;
    std::unique_ptr<SEVVerbuchung> m_verbuchung;
};

}
