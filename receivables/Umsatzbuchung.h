#pragma once
#include "accounting/OffenePosten.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace domv {

class Buchungsroutinen;
class Database;
class Dataset;
struct Buchungswerte;
class TVars;

// A statement line (BAUSZUG940) as its booking reads it.
struct Umsatz {
    int NR = 0;
    int STATUS = 0;
    int ONR = 0;
    int KNR = 0;
    int GVC = 0;
    int BKONTOC = 0;
    int OPBNR = 0;
    double BETRAG = 0.0;
    QString SH;
    QDate DATUM;
    QString VZWECK1, NAMEKUNDE, TEXT, UMSINFO, KNRSTR, KBEZ, KUNDEBLZ, KUNDEKONTO;
    QVariant RUECKBKTO;
    QVariant BETRAGOPC;

    static Umsatz lesen(const Dataset& ds, int row);
    // "H" adds, "S" subtracts.
    double vorzeichenBetrag() const { return SH == QLatin1String("S") ? -BETRAG : BETRAG; }
};

// The rules of booking statement lines without widgets: which lines the batch
// takes, which open items a line pays, the collective transfer, the
// special-property collector of a line, and the other lines kept up to date
// after a booking. Values are bound; the callers end the unit of work.
class Umsatzbuchung {
public:
    Umsatzbuchung(Database& db, TVars& vars);
    ~Umsatzbuchung();

    // The batch books the green lines of these statuses.
    static bool stapelStatus(int status);
    // Booked against open items (else to an account).
    static bool opModus(int status);
    static QString stapelMeldung(int anzahl, double summe, const QString& geld);

    static const QString kMsgKeinSuchlauf;
    static const QString kMsgSLEV;
    static const QString kMsgKeineGruenen;
    static const QString kFrageStapel;
    static const QString kMsgListeLeer;
    static QString kMsgOPGebucht(const QString& zweck);
    static QString kMsgSammelKeinOP(const QString& zweck);
    static QString kMsgSammelKeinKonto(const QString& zweck);
    static QString kFrageGebuehrenkonto(const QString& konto);
    static QString kMsgKeinLieferantenOP(const QString& konto);

    // The line is still unbooked: its row is held until the caller's unit of
    // work ends, so that a second workstation booking the same line waits or
    // meets the record-in-use text (DbError); a line booked elsewhere in the
    // meantime throws std::runtime_error with bereitsGebuchtText.
    void zeileHalten(const Umsatz& u);
    static QString bereitsGebuchtText(const Umsatz& u);

    // The inputs of ONL_OFFENE_SOLLSTELLUNGEN for a line (null where unused).
    struct OPParameter {
        QVariant IBNR, IONR, KNR, BANKNR, BANKNR2, EIGNR, RBETRAG, SOLL_HABEN;
        int ISTATUS = 4;
    };
    OPParameter opParameter(const Umsatz& u, int bankNr, bool automatisch);
    QList<OffenerPosten> offenePosten(const OPParameter& p);

    // The special-property collector a line without open items pays: the
    // collective of its posting OPBNR, or a collector of its amount (then
    // neuOPBNR is what the line's OPBNR becomes). Nothing when none.
    struct SEVTreffer {
        int lbnr = 0;
        std::optional<int> neuOPBNR;
    };
    std::optional<SEVTreffer> sevSammler(const Umsatz& u);

    // A credit line the search run did not place (another code than the bank
    // usually writes for a collection) may still be the credit of a direct-debit
    // collection: the open collectors of its bank whose open amount is the
    // line's to the cent, oldest first, leaving out those another unbooked line
    // is matched to already. Nothing for a debit line.
    struct OffenerSammler {
        int lbnr = 0;
        QDate datum;
        double offen = 0.0;
        int posten = 0;     // open items the collector holds
        QString text;
    };
    QList<OffenerSammler> offeneSammler(const Umsatz& u);
    // The question offering one of them for the line.
    static QString kFrageSammler(const Umsatz& u, const OffenerSammler& s, const QString& geld);

    // The collective transfer of a line (status 3, 333): its single transfers
    // of UEBDTA are posted to the bank.
    struct SammelVorgaben {
        int bankNr = 0;
        int haus = 0;                 // the dialog's current house (its voucher counter is w.LfdBelegNr)
        bool automatisch = false;
        // The voucher prompt (with the running number); nothing on cancel.
        std::function<std::optional<int>(int vorschlag)> belegFrage;
    };
    struct SammelErgebnis {
        enum Art { Gebucht, KeineUeberweisungen, Abgelehnt, Abbruch } art = Abgelehnt;
        QStringList meldungen;        // refusals, shown in order
        QString text;                 // the booking text
        int bnr = -1;                 // the last posting
        int haus = 0;                 // the house current at the end
        int belegNr = -1;             // the line's fixed voucher number (the last used)
        QStringList nichtGebucht;     // positions that fit no rule: payee and amount
    };
    SammelErgebnis SammelUeberweisungBuchen(const Umsatz& u, const SammelVorgaben& v, Buchungsroutinen& routinen,
                                            Buchungswerte& w);

    // After a booking against open items: the other lines of the upper
    // list (gebucht's NR excluded) get their open totals and statuses anew.
    void UmsaetzeNachfuehren(Dataset& umsaetze, const Umsatz& gebucht);
    // Status after a change of BETRAGOPC: 1/111, 5/555, 6/666, 8/888.
    static int statusNachOffen(int status, bool passt);

    // The ledger account of a bank in a house (0 when none), kept for the window's life.
    int bankKonto(int onr, int bankNr);

private:
    Database& m_db;
    TVars& m_vars;
    QHash<QPair<int, int>, int> m_bankKonten;
    // The rows of the upper list by account and house, kept current by the
    // list's change signals: a batch of thousands of lines would otherwise
    // search every line after each booking.
    struct KontoZeilen;
    std::unique_ptr<KontoZeilen> m_kontoZeilen;
    QList<int> zeilenDesKontos(Dataset& umsaetze, int knr, int onr);
};

}
