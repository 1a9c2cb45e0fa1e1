// The online-banking mode of the booking dialog: the current statement line of
// the online-banking window is taken into TBuchenDlg, booked against its open
// items, as a free posting, as a collective transfer or collector, and the
// results are left here for the window. The rules are Umsatzbuchung; this class
// drives the dialog through its public online methods.
#pragma once
#include "core/Hooks.h"
#include "accounting/ui/Ruecklagenbuchungseingabe.h"
#include "accounting/ui/TBuchenDlg.h"
#include "receivables/Umsatzbuchung.h"

#include <QObject>
#include <functional>
#include <optional>

namespace domv {

class Database;
class Dataset;

class OnlineBuchungsmodus {
public:
    OnlineBuchungsmodus(TBuchenDlg& dlg, Database& db, Dataset& umsaetze);

    // ---- Inputs ----
    bool OPModus = true;       // book against open items (else a free posting)
    OnlineBankVorgabe Bank;    // the window's bank; its Konto is looked up per house
    int FesteBelegNr = -1;     // a voucher number fixed for the line (-1 none); the caller clears it

    // ---- Results after a yes ----
    QString Text;
    int Gegenkonto = 0;
    int Haus = 0;
    int BNR = -1;
    double Mwst = 0.0;
    QStringList NichtGebucht;  // collective positions that fit no rule (payee and amount)

    bool OnlineUmsatzBuchen(bool automatisch, int status);
    bool OnlineOPBuchen(bool automatisch, int status);
    bool OnlineOPAutomatischBuchen(const QDate& datum);
    bool OnlineSammelUeberweisungBuchen(bool automatisch);
    bool OnlineSEVSammlerBuchen(int lbnr, int bankNr);
    bool OnlineRuecklastschriftBuchen();
    void OnlineUmsaetzeNachfuehren();

    // The dialogs of other work, each given the line in hand; when one is not
    // set, the line is not booked and the user is told.
    std::function<bool(bool einzahlung, int haus)> bankKasse;          // statuses 4/444 (true) and 5/555
    std::function<bool()> ruecklastschrift;                            // status 223
    std::function<bool(const Umsatz& u)> ruecklagenAssistent;         // a line with a reserve bank
    // The special-property collector, posted with the statement line's date.
    std::function<bool(int lbnr, int bankNr, const QDate& datum)> sevSollstellungBuchen;
    // What every window uses without a dialog of its own: reserves and the
    // special-property management install them at start.
    // The reserve assistant gets the line as its presets (online mode).
    using RuecklagenAssistent = Hook<bool(Ruecklagenbuchungswerte& w)>;
    using SEVSollstellungBuchen = Hook<bool(int lbnr, int bankNr, const QDate& datum)>;
    static RuecklagenAssistent& ruecklagenAssistentStandard();
    static SEVSollstellungBuchen& sevSollstellungBuchenStandard();
    // The voucher prompt of a collective transfer (default: TInputBetragDlg).
    std::function<std::optional<int>(int vorschlag)> belegFrage;

    Umsatzbuchung& regeln() { return m_regeln; }
    TBuchenDlg& dialog() { return m_dlg; }

    // The current statement line. A booking asks for it at each of its steps;
    // it is read once and kept until the cursor moves or the list or one of its
    // rows (the edit buffer too) changes.
    Umsatz zeile() const;

private:
    Ruecklagenbuchungswerte ruecklagenWerte(const Umsatz& u) const;
    OnlineUmsatz fuerDialog(const Umsatz& u) const;
    void ergebnisLesen(int gegenkonto);
    bool nichtVerfuegbar(const QString& was);

    TBuchenDlg& m_dlg;
    Database& m_db;
    Dataset& m_umsaetze;
    mutable std::optional<Umsatz> m_zeile;
    mutable int m_zeileReihe = -1;
    // the list's signals that drop the kept line end with this object
    QObject m_wache;
    Umsatzbuchung m_regeln;
    QList<OffenerPosten> m_liste;
};

}
