#pragma once
#include <QString>

namespace domv {

class Database;
class IniFile;

// Rules of the main window's own commands that need no window.

// "Service-Datei erneut aktualisieren": every service script runs again and the
// next start treats the program file as new (commits retaining).
void serviceDateiZuruecksetzen(Database& db, IniFile& domvIni);
// The restart message with the program title.
QString neustartText(const QString& programmTitel);
// The message after "Hausanteile aktualisieren".
QString hausanteileText(int onr);
// The text of the confirmation before "Alte Buchungen löschen".
QString buchungsabschlussText();
// Why the list of former tenants (mieter) or owners cannot be shown for a house
// of this kind; empty when it can.
QString fruehereVerweigert(bool mieter, int onr, int objektArt);
// The refusal of the VAT assistant while other users are attached.
QString ustAssistentVerweigertText(int verbindungen);

}
