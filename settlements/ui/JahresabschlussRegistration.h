#pragma once

class QWidget;

namespace domv {

// Registers the year-end work of settlements (called by registerSettlements):
//   "TAbrStepDlg"   the tenants' settlement assistant "Abrechnungsassistent"
//                   (the command sets TVars.AbrAuswArt 1 before);
//   "TWEGStepDlg"   the owners' assistant "WEG-Abrechnungen erstellen" (kind 2
//                   or 3 set before; CommandCall::titel the label of step 1);
//   "AnteileZaehlerstaendeSpeichern"  the snapshot of shares and readings of the
//                   current house (CommandCall::ergebnis mrOk when saved);
//   "AnteileuZhlerstndeladen1Click"   loading or deleting a snapshot, then the
//                   repair of the allocation data.
void registerJahresabschluss(QWidget* mainWindow);

}
