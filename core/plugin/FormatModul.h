#pragma once
// Inside the format library only: what its files give the entry point.
#include "core/FormatBibliothek.h"

namespace domv::formatmodul {

ArchivErgebnis archivSchreiben(const QString& ziel, const QList<ArchivDatei>& dateien, const ArchivFortschritt& fortschritt);
ArchivErgebnis archivHinzufuegen(const QString& ziel, const QList<ArchivDatei>& dateien, const ArchivFortschritt& fortschritt);
ArchivErgebnis archivInhalt(const QString& archiv, QStringList& namen);
ArchivErgebnis archivPruefen(const QString& archiv, const QString& ordner);
ArchivErgebnis archivLesen(const QString& archiv, qint64 hoechstens, QList<std::pair<QString, QByteArray>>& inhalt);
ArchivErgebnis archivEntpacken(const QString& archiv, const QString& ordner, const ArchivFortschritt& fortschritt);

std::optional<QByteArray> zipSchreiben(const QList<std::pair<QString, QByteArray>>& eintraege);
std::unique_ptr<OffenesZip> zipOeffnen(const QByteArray& daten);

bool xlsxSchreiben(const QString& datei, const Arbeitsmappe& mappe, QString& grund);

std::optional<QRSymbol> qrSymbol(const QByteArray& daten, int mindestVersion, QString& grund);
XmlPruefung xmlSchemaPruefen(const QByteArray& dokument, const QByteArray& schema, const QStringList& pfade);
XmlDokument xmlLesen(const QByteArray& dokument, bool nurWurzel);

}
