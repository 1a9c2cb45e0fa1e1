#pragma once
#include <QString>

namespace domv {

// The consumer price index file from the maker's web server. The body goes to a
// temporary file beside the old one and replaces it only when every line reads
// as an index line, so that a failed or garbled transfer keeps the figures that
// rents are raised by.
namespace VPIDownload {
// The file's address on the maker's server ([Service] WebAdresse); empty when none is set.
QString adresse();
// Fetches url into ordner's "INDEXMIETEN_VPI.csv"; empty on success, else the
// error's text. jahr/monat: the month of the file's last line.
QString laden(const QString& url, const QString& ordner, int& jahr, int& monat, int timeoutMs = 60000);
// Whether a body is a consumer price index file (at least one line, every line an index line).
bool lesbar(const QByteArray& body, int* jahr = nullptr, int* monat = nullptr);

extern const QString kMsgErfolg;
// "VPI-Daten konnten nicht aktualisiert werden. …" with two line breaks and the error.
QString fehlerText(const QString& fehler);
}

}
