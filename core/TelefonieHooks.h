#pragma once
#include "core/Hooks.h"

class QWidget;

namespace domv {

// The telephony's part of the main window's start and close, installed by the
// CRM (catalogue: core/Hooks.cpp). While nobody installed them the start keeps
// no list of missed calls and the close writes none.
namespace TelefonieHooks {

// At start, after the line was opened: the missed calls kept in DOMV.INI into
// TU1_DM.TAPILetzt20MemData, and the incoming-call, own-calls and missed-calls
// windows made (hidden) beside the main window.
using Starten = Hook<void(QWidget* hauptfenster)>;
Starten& telefonieStarten();

// At close, before the line is shut down: the own calls window saves the note
// being typed and closes, and the 20 newest missed calls go into DOMV.INI.
using Beenden = Hook<void()>;
Beenden& telefonieBeenden();

}
}
