#pragma once

class QWidget;

namespace domv {

class TAnrufForm;
class TAnrufListeForm;
class TTAPILASTCALLForm;

// The telephony's part of the CRM's registration: the line's events go to the
// incoming-call window, "Verpasster Anruf" shows the missed calls (command
// "TTAPILASTCALLForm"), and the main window's start and close steps
// (TelefonieHooks) load and keep the missed calls.
void telefonieRegistrieren(QWidget* mainWindow);

// The telephony's windows of the run; null until the start or their first use made them.
TAnrufForm* anrufFenster();
TAnrufListeForm* anrufListeFenster();
TTAPILASTCALLForm* verpassteAnrufeFenster();

}
