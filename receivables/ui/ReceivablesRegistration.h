#pragma once

class QWidget;

namespace domv {

// Called once at start after the data modules exist: registers the commands
// and windows of receivables and payment orders —
//   "ImportBankDirectory"   reloads the bank-code directory from its file in the
//                           per-user data folder, else the one shipped with the
//                           program (the opening sequence runs it after a new
//                           program file);
//   "BankverzeichnisErststart"  the first start of a firm: loads that directory
//                           into an empty bank-code table, without a window;
//   "cxButtonBICIBANClick"  the settings button "BIC und IBAN aus BLZ und
//                           Konto-Nr. vorbelegen": directory check, question, run;
//   "BankingModul1Click"    the online-banking window "Banking Modul" in the
//                           online-banking mode (Buchungswerte::OnlineModus), with the
//                           shared booking dialog for its life;
//   window "TUebDlg"        the transfer editor on DM_2.AuftrIBDataSet (values in:
//                           Modus (default 4), Neu (default true), BankNr (the
//                           paying bank), AuswahlVerborgen, Werte (column -> value:
//                           the editor appends the row on an empty selection and
//                           fills it); out: GespeicherteANR);
//   "TUListeDlg"            the transfer list of the catalogue's transfer commands
//                           in CommandCall.modus (0 DIN A4 forms, 1 a payment file
//                           per account, 2 QIF, 3 a payment file per bank code);
//   voreinstellungenDienste().sepaHinweis   TVars.SEPAHint with its key;
//   "Mahnliste1Click"       the dunning list (also the quick-access button); the
//                           follow-up action it leaves in TVars runs afterwards;
//   "KautionslisteAbrechnung1Click"  the deposit list "Kautionsliste Bewohner";
//   window "TBuKautListDlg" a tenant's deposit ledger (in: ONR, KNR,
//                           SelbstBearbeiten: false edits the deposit columns of
//                           TMain_DM.BewohnerIBDataSet, which the opener saves);
//                           true after "&Speichern";
//   window "TMahnGebStatusDlg"  the fee step of the dunning letters: the fee
//                           dialog, then the fees of the recipients in
//                           TU2_DM.dxMemDataMahnBewEig (in: Konten, a list of
//                           [house, account] pairs, default all; out: Keine,
//                           Sollstellen, Festbetrag, Datum); false when cancelled
//                           or a house lacks its fee account (said); with
//                           NurDialog only the dialog's choice, with Vorgegeben
//                           (and the four values) no dialog, only the fees;
//   window "MahnstufeErhoehen"  after the letters: asks, then raises the levels
//                           of those recipients' items in the open dunning list
//                           (in: Konten as above);
//   the booking dialog's payment dialogs (registerZahlungsdialoge).
void registerReceivables(QWidget* mainWindow);

}
