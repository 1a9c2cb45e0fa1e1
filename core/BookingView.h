#pragma once
#include <QDate>
#include <QString>
#include <array>

namespace domv {

class Dataset;
class Database;

// The settings of the booking view that pick its rows from GET_LAST_BUCHUNG.
struct BookingViewChoice {
    bool einHaus = true; // TVars.BuchAnsichtEinHaus
    int aktONR = 0;
    int anzeige = 0;     // 0 "Bankbuchungen", 1 "Alle Buchungen", 2 "Alle Buchungen (Split)"
    int zeitraum = 0;    // 0 last 20, 1..4 last 7, 14, 30, 90 days
};

// The parameters of one load.
struct BookingViewParams {
    int aktHaus = -1;
    QDate abDatum;
    int anzeige = 0;
    int letzt20 = 0;
    std::array<int, 20> b{}; // B1..B20; only meaningful for the last-20 list
    bool mitListe = false;   // B1..B20 are set (else they stay empty)
};

// iniFileName: the last-20 list (TVars::BuchLetzt20IniFileName()).
BookingViewParams bookingViewParams(const BookingViewChoice& c, const QString& iniFileName, const QDate& today);
// Rows read when the view opens; the rest follow in the background.
constexpr int kBookingViewFirstRows = 100;
// Sets the dataset's parameters (the select text is set anew, which clears them
// first) and lets it read its rows in pages.
void applyBookingViewParams(Dataset& ds, const BookingViewParams& p);
// Grid captions of the two account columns.
QString kontoCaption(int anzeige, bool haben);

// An account column's text ("100100 Müller") with the account in its display
// form ("B.001.00 Müller"); texts that do not begin with an account number stay.
QString kontoAnzeige(const QString& spalte);
// The columns both booking lists show alike: the two account columns (captions by
// the view, accounts in their display form), the date and the amount in the currency.
void gemeinsameSpaltenSetzen(Dataset& ds, int anzeige, const QString& geldsymbol);

// Captions of the grid popup for one row.
struct BookingPopupCaptions {
    QString aendern, loeschen, konto, gegenkonto, offenePosten, zahlungen;
};
BookingPopupCaptions bookingPopupCaptions(const QString& ksollstr, const QString& khabenstr, const QString& bemerkung);

// Action code and account handed to the dispatcher by the account entries of the
// popup (entry 4, 5, 7 or 9). code 0: nothing (a collective without account:
// the collective is shown instead).
struct BookingAction {
    int code = 0;
    int knr = 0;
};
BookingAction bookingAccountAction(Database& db, int bnr, int entry, const QString& columnText, bool collective);

}
