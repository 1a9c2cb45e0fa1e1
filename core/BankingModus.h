#pragma once
#include <functional>

class QWidget;

namespace domv {

// The online-banking mode that the main window's banking command switches on
// for the life of the online-banking window. While it is on, the booking
// dialog and the payment dialogs are made in this mode (bank, date and amount
// come from the statement line being booked) and their statement-number fields
// are off.
struct BankingModus {
    bool online = false;        // the booking dialog's OnlineModus
    bool kauszugNrAktiv = true; // the booking dialog's KAuszugNrAktiv
    // The shared booking dialog for the window's life, installed by the
    // booking dialog's subsystem: made when none exists (no house whose running
    // voucher number is pending, its voucher-number panel shown) and released
    // afterwards; the running voucher number saved for a house when the window
    // closes. Without them the window opens the dialog line by line.
    std::function<void(QWidget* parent)> buchenDialogAnlegen;
    std::function<void()> buchenDialogFreigeben;
    std::function<void(int onr)> belegNrSpeichern;
};
BankingModus& bankingModus();

}
