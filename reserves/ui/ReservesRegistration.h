#pragma once

class QWidget;

namespace domv {

// Called once at start after the data modules exist: registers the windows of the
// reserves —
//   "Rcklagenkonten1Click"   the reserve positions of the current house (TRueckLisDlg);
//                            the main window has refused a rental house before;
//   "BestandskontenfrRcklagen1Click"  the stock accounts of a position of the current
//                            house in the plain list mode; with several positions the
//                            user chooses one first ("RueckPosAuswahl");
//   companion "TRueckBKtoDlg" of the booking dialog: the stock-account list in its
//                            choice mode (TRueckBKtoDlg: ONR, RueckPos set by the caller);
//   companion "TRLBuchenDlg" of the booking dialog: the reserve booking assistant
//                            (Ruecklagenbuchungseingabe), and the hook ruecklagenAssistent
//                            that online banking calls for a line with a reserve bank account;
//   "Rcklagen1Click", "TRueckLDlg"  the reserve settlement of the current house (TRueckLDlg);
//   "TWEGAbstimmungDlg"      the reconciliation of reserves and assets of the current house;
//   window "TRueckBKtoDlg"   the same list for the payment-date dialog (in: ONR,
//                            RueckPos, Caption, AuswahlModus (default true), ZinsModus,
//                            WDatum; out after OK: NR, KNR, BANK, KONTO, BLZ, BIC, IBAN).
void registerReserves(QWidget* mainWindow);

}
