#pragma once
#include <QString>
#include <QUrl>

namespace domv {

// The help commands that leave the program: the maker's web pages, the PDF
// manuals below the program folder and the remote-support entry. The addresses
// are settings of the installation (domvira.ini, section [Service]): WebAdresse
// (the maker's web server, the pages' paths are appended), Fernwartung (a
// remote-support program started without arguments) and FernwartungSeite (the
// page opened when no program is set).
namespace HilfeLinks {
// The path on the maker's web server that a command opens ("/shop"); empty for
// a command that is no web link. The home page is "/".
QString pfad(const QString& befehl);
// The base address of the installation, without a final "/"; empty when none is set.
QString webAdresse();
// The full address of a path below the base; empty when the base is empty or
// is no http(s) address.
QString adresse(const QString& basis, const QString& pfad);
// Opens a path of the maker's web site in the browser; without a base address
// a message says that none is set up. False when nothing was opened.
bool seiteOeffnen(const QString& pfad);
extern const QString kKeineWebAdresse;

// The manual a command opens, relative to the program folder
// ("handbuch/domviraschnellstart.pdf"); empty for other commands.
QString handbuch(const QString& befehl);
// Hands the manual to the desktop when it is a file below the program folder;
// otherwise the help topic on missing manuals opens. True when handed over.
bool handbuchOeffnen(const QString& relativ);

// The remote-support entry: the configured program, else its page; a message
// when neither is set up or the program cannot be started.
void fernwartung();
}

}
