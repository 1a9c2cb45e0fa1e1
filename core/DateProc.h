#pragma once
#include <QDate>
#include <QString>

namespace domv {

// The date-text library: dates as "dd.mm.yyyy" (also "d.m.yyyy" and "dd.mm.yy")
// through Julian day numbers. Inputs are texts the program formatted itself; a
// text that is no date gives a meaningless result, never a crash.
namespace DateProc {

qint64 DatumZuJulianischerTag(int day, int month, int year);
void JulianischerTagZuDatum(qint64 jdn, int& day, int& month, int& year);

QString IncDatumStr(const QString& date, int days);
QString IncMonatStr(const QString& date, int months);
QString IncJahrStr(const QString& date, int years);
qint64 TageZwischenStr(const QString& a, const QString& b);
int TageImMonatStr(const QString& date);
bool IstSchaltjahrStr(const QString& date);
bool IstSchaltjahr(int year);
bool IstSchaltjahrZahl(int year);
int MonateImZeitraum(const QString& later, const QString& earlier);
int TagImJahrStr(const QString& date);
void DatumZerlegen(const QString& date, int& day, int& month, int& year);
QString DatumZusammensetzen(int day, int month, int year);
int Jahrhundert(int yy);
int TagAusDatumStr(const QString& date);
int MonatAusDatumStr(const QString& date);
int JahrAusDatumStr(const QString& date);
QString JahrTextAusDatumStr(const QString& date);

// The short date format of the program in both directions: "dd.mm.yyyy" out;
// in, one- or two-digit day and month and a two- or four-digit year. An
// impossible date gives an invalid QDate.
QString DateToStr(const QDate& date);
QDate StrToDate(const QString& text);

}
}
