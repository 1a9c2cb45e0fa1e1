#pragma once

class QWidget;

namespace domv {

// The budget plan's windows and commands, installed by registerSettlements:
//   window "TWiplZeitDlg"   the period dialog, one instance from start (in: Modus
//                           0 load without showing, 1 show; out: cxDateEdit1 to
//                           cxDateEdit4 as "dd.mm.yyyy", WiplSpitzeMonateCBox list
//                           position or -1, WiplSpitzeCheckBox); OK when saved;
//   window "TEWiplGesDlg"   the planned amounts (in: Wiplzeitraum, NeuVon, NeuBis
//                           texts, AltVon, AltBis dates, AbrAuswArt where known);
//   command "TWiplHeizDlg"  the planned heating costs of the current house;
//   window "TGesWiplPrForm" the total plan's print (in: WiDatenAlt, WiplVon, WiplBis,
//                           AltVon, AltBis texts, HeizIntern, NullWerte,
//                           NichtUmlZuerst, NullWGKosten, Sortierung, AbrAuswArt);
//   command "TWIPLStepDlg"  the assistant "Wirtschaftsplan erstellen" of the kind set before.
void registerWirtschaftsplan(QWidget* mainWindow);

}
