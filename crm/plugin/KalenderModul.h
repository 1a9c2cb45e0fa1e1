#pragma once
// Inside the calendar library only: what its files give the entry point.
#include "crm/KalenderBibliothek.h"

namespace domv::kalendermodul {

bool istSerie(const QString& text);
bool serieLesen(const QString& text, TerminSerie& serie);
QString serieSchreiben(const TerminSerie& serie);
QString ausnahmeHinzufuegen(const QString& text, const QDateTime& vorkommen);
std::optional<QList<QDateTime>> vorkommen(const QDateTime& beginn, qint64 dauerSek, const QString& serie,
                                          const QDate& von, const QDate& bis);
bool serieGueltig(const TerminSerie& serie, const QDateTime& beginn);

QString serieNormal(const QString& serie);
std::optional<KalenderEreignis> ereignisLesen(const QByteArray& ical);
QByteArray ereignisSchreiben(const KalenderEreignis& e, const QByteArray& bisher, const QDateTime& jetzt);
QList<std::pair<QString, QDate>> aufgabenLesen(const QByteArray& ical);
QByteArray aufgabeSchreiben(const KalenderAufgabe& a, const QDateTime& jetzt);

}
