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

// The consumer price index as open data of the federal statistics office
// (Destatis, GENESIS table 61111-0002, base 2020 = 100, from January 1991):
// [Service] VPIStatistik of domvira.ini, else the office's own address.
QString statistikAdresse();
// The file's lines ("year;month;value", ascending) from a table of the
// statistics office: its flat CSV (one row per month with the month's code
// "MONATnn" and the index figure "PREIS1"), or lines of the file itself.
// Empty when the body holds no monthly figure.
QByteArray ausStatistik(const QByteArray& body);
// The download of the adjustment list and of the index-rent command: from the
// maker's address; where it cannot be reached, from the statistics office's
// open data. Empty on success (hinweis then names the statistics office when
// the figures came from it), else the text of both failures.
QString aktualisieren(const QString& ordner, int& jahr, int& monat, QString* hinweis = nullptr, const QString& herstellerUrl = adresse(),
                      int timeoutMs = 60000);

extern const QString kMsgErfolg;
extern const QString kQuelleStatistik;
// "VPI-Daten konnten nicht aktualisiert werden. …" with two line breaks and the error.
QString fehlerText(const QString& fehler);
}

}
