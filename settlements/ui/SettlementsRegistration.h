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
//   window "TAbrAuswDlg"    a settlement run of the settlements page: the dialog
//                           "Auswahl-Dialog" (one global reference, released after
//                           the run) with AbrAuswArt, AbrTitel and, where handed
//                           over, WiplVon, WiplBis, AltVon, AltBis (dates),
//                           RueckwirkendMonate, WiplSpitze ("J"/"N"); OK when run;
//   window "TUschluDlg"     the key list for the account editor (in: AusKontoEditor,
//                           Seite "J"/"N", AktNr, Nummer, Vorlage, OKCaption; out:
//                           AktNr the chosen key, Geaendert);
//   "SonderumlageWEG1Click" the special allocation of the current house (TSonUmlDlg);
//   "WEGVersammlung1Click"  the owners' meeting assistant of the current house (TVersStepDlg);
//   "Beschlusssammlung1Click" the resolutions collection of the current house (TBeschlussListDlg);
//   and the budget plan's windows and commands (WirtschaftsplanRegistration.h).
void registerSettlements(QWidget* mainWindow);

}
