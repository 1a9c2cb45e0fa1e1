#pragma once
#include <functional>

class QWidget;

namespace domv {

class Database;
class Dataset;

// Windows of a later subsystem that an earlier one opens, installed by their
// subsystem at start. An empty hook means the window is not available.
namespace WindowHooks {

// The administration dialog of the very first start on administrator verwNr;
// returns the staff member chosen in it (-1 without staff log-in).
using ErsterStartDialog = std::function<int(Database& db, int verwNr, bool mitarbeiter, QWidget* parent)>;
ErsterStartDialog& ersterStartDialog();

// The e-mail account editor on the current row of the account dataset (already
// appended or in edit); it fills, posts or cancels the row. standardKontoZeigen
// shows its check box "Als Standard-Konto festlegen". True when saved.
using EmailKontenEditor = std::function<bool(Dataset& konten, bool standardKontoZeigen, QWidget* parent)>;
EmailKontenEditor& emailKontenEditor();

}

// True when no administrator password is set (STATUS.CPPW) or the administrator
// password prompt accepted it; a plain password of an earlier version is then
// stored in its protected form.
bool AdminKennwortPruefen(Database& db, QWidget* parent);

}
