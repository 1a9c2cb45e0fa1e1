#pragma once
#include "accounting/BuchenZustand.h"

#include <QString>
#include <functional>

namespace domv {

// The bookkeeping rules of a pair of accounts in the booking dialog: which pairs
// are refused or exchanged, the booking kind of an accepted pair, the status of
// its open item and the check of the marked open item before a payment. Pure
// functions of the dialog's state; the dialog shows what they decide.
namespace Buchungsregeln {

enum class Fokus { Keiner, Soll, Haben };

struct Pruefung {
    bool zulaessig = false;
    QString meldung;            // shown before anything else (a refusal or the exchange)
    Fokus fokus = Fokus::Keiner;
    int leeren = 0;             // the side to clear after a refusal (KontoLeeren: 1 debit, 2 credit)
    bool tauschen = false;      // the two sides are exchanged
    bool hinweisFragen = false; // the manual open-item hint is asked; accepted only on Yes
    int buchungsart = 1;
};

// vollstaendig at posting time (missing accounts reported, nothing exchanged);
// sollSeite names the field that changed.
Pruefung Pruefen(const BuchenZustand& z, bool vollstaendig, bool sollSeite);
// The booking kind of an accepted pair of classes.
int ArtAusKlassen(int s, int h);
// ISSOLL of the account's open-items list.
bool OPIstSoll(int s, int h, double betrag);

// What the payment panel shows for the marked item.
struct Zahlstatus {
    double rest = 0.0;
    bool ueberzahlung = false;  // "Überzahlung", rest caption "Neuer OP:"
    QString restCaption;        // "Rest OP:" or "Neuer OP:"
    QString status;             // "Kreditor (Lieferant)" or "Debitor (Bewohner/Eigentümer)"
};
Zahlstatus ZahlstatusBerechnen(int s, int h, double auswahl, double betrag);

// The second status text of a new open item and whether it is a liability or a
// claim that takes a transfer order.
struct OPStatus {
    bool lieferant = false;
    QString status;      // "Neuer OP" or "Neue Sollstellung (OP)"
    QString art;         // "Verbindlichkeit", "Forderung" or "Gutschrift"
    bool ueberweisung = false;
};
OPStatus NeuerOPStatus(int s, int h, double betrag);

// The check of the marked open item before a payment (kind 5 only; every other
// kind passes). frage asks a Yes/No question (true on Yes).
struct Zahlpruefung {
    bool weiter = true;
    QString meldung;     // the refusal shown
    int buchungsart = 5;
};
Zahlpruefung MarkierungPruefen(const BuchenZustand& z, bool hatZeilen, const std::function<bool(const QString&)>& frage);

// The settlement-period question, or nothing when the date lies inside (dates short).
QString AbrechnungszeitraumFrage(const QDate& datum, const QDate& von, const QDate& bis);

inline const QString kNichtZulaessig =
    QStringLiteral("Diese Buchung ist nicht zulässig. Bitte Konto (S) oder Konto (H) ändern.");

}
}
