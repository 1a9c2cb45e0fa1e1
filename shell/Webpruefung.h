#pragma once
#include <QDate>
#include <QString>
#include <functional>

namespace domv {

class IniFile;

// The check for a newer service file: automatically at closing when the interval
// chosen on the help page has passed, and on demand from "&Im Internet
// aktualisieren". The request itself is TVars::CheckServiceUpdate.
namespace Webpruefung {
// Days between two automatic checks for WEBSUCHE_WIEOFT: 0 gives 1, 1 gives 7,
// 2 gives 14, 3 gives 30; any other value is the number of days itself.
int intervallTage(int wieOft);
// Whether the automatic check runs: WEBSUCHE set, the program does not close for
// a restart, and more whole days than the interval lie between the last check and today.
bool faellig(bool websuche, int wieOft, const QDate& zuletzt, const QDate& heute, bool fuerNeustart);
// The error message of a failed check, with the error's text in its middle.
QString fehlerText(const QString& fehler);

// The automatic check at closing, on DOMV.INI's settings. hinweisZeigen shows the
// notice of a newer service file and answers whether the download page opens.
// WEBSUCHE_Zuletzt becomes today after every check that ran.
void automatisch(IniFile& ini, bool fuerNeustart, const std::function<bool()>& hinweisZeigen,
                 const QDate& heute = QDate::currentDate());
// The check on demand: asks whether the download page opens, saying whether a
// newer service file exists; a failed check shows the error message.
void aufAnfrage();
}

}
