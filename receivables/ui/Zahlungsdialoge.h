#pragma once

namespace domv {

// Registers the payment dialogs of the receivables as companions of the booking
// dialog (accounting's Begleitdialoge): "TManSollBDlg" (payment kinds),
// "TBASollEinzDlg" (payment receipt; its booking dialog also asks the
// overpayment of several items through TFragUEZSplitDlg) and "TOnlSplitEdDlg"
// (split line); "TRueckLastDlg" (returned direct debit, made per use).
void registerZahlungsdialoge();

}
