#pragma once

class QWidget;

namespace domv {

// Called once at start after the data modules exist: registers the lists window
// of the lists and reports —
//   page "TListenForm"        the tab "Listen" of the main window (embedded; it
//                             uses the tab's list controls);
//   "TListenForm"             the stand-alone lists window for one list type,
//                             modal, with CommandCall gruppe, typ, onr (0: the
//                             current house), knr, bankNr, opNachKonten;
//   "dxBarButtonListenAuswahlClick"  "Auswählen" of the tab: a bank account or
//                             an account for the lists window shown;
//   "dxBarButtonHausAuswClick"  "Ein Haus aus erweiterter Liste auswählen": the
//                             house picker for the tab's house combo; "Alle
//                             Objekte" is cleared and the lists follow the house.
void registerReports(QWidget* mainWindow);

}
