#pragma once

class QWidget;

namespace domv {

// Called once at start after the data modules exist: registers the commands and
// windows of settlements, budget plans and owners' meetings —
//   "Umlageschlssel1Click"  the allocation keys of the current house ("Umlageschlüssel"
//                           of the "Konten" menus): the tenants' keys of a rental
//                           house, the owners' keys of an owners' association, both
//                           with tabs for a house of kind 2; after a change the
//                           repair of the allocation data (TMain_DM::RepairKeys) with
//                           "Aktualisiere Zählerstände..." in the status panel;
//   "MietNKButtonClick"     "&1." of the service-charge sheet: the settlement dialog
//                           "Auswahl-Dialog" of kind 1 (modus), AbrTitel from titel;
//   "WEGAbrButtonClick"     "&1." of the owners' sheet: the same with kind 2 or 3;
//   window "TUschluDlg"     the key list for the account editor (in: AusKontoEditor,
//                           Seite "J"/"N", AktNr, Nummer, Vorlage, OKCaption; out:
//                           AktNr the chosen key, Geaendert).
void registerSettlements(QWidget* mainWindow);

}
