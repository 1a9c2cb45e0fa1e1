#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace domv {

// Word 97-2003 documents (".DOC") through an installed office converter
// (soffice --headless --convert-to), to and from our DOCX. The converter runs
// with an argument list (no shell), its own profile folder and a time limit.
namespace TxKonverter {
inline constexpr int kZeitlimitMs = 120'000;
// The converter's path; empty when none is installed.
QString programm();
// Converts each file into `zielFormat` ("doc", "docx") in `zielOrdner` in one
// run; false with the German message in *fehler.
bool umwandeln(const QStringList& dateien, const QString& zielFormat, const QString& zielOrdner, QString* fehler);
// The DOC bytes of a DOCX, and the DOCX of DOC bytes; TxFehler when the
// converter is missing or fails.
QByteArray docSchreiben(const QByteArray& docx);
QByteArray docLesen(const QByteArray& doc);
// The message when no converter is installed.
QString fehlenderKonverterText();
}

}
