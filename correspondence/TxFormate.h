#pragma once
#include <QByteArray>
#include <QString>

#include "correspondence/TxDokument.h"

namespace domv {

// The stored form of a document in a blob field: one zlib stream (level 9,
// window 15, memory level 8) of the document in the own format.
namespace TxSpeicher {
// The most an inflated document may grow to; a larger one counts as damaged.
inline constexpr qsizetype kHoechstGroesse = 256 * 1024 * 1024;
QByteArray TxCompressStream(const QByteArray& daten);
// Inflates a whole zlib stream in pieces of 16 KiB; empty gives empty. A stream
// that is damaged, incomplete or larger than `hoechstens` throws TxFehler.
QByteArray TxDecompressStream(const QByteArray& zlib, qsizetype hoechstens = kHoechstGroesse);
}

// Reading and writing a document in one of the format codes (TxFormat). Every
// load goes into a new document first, so that a file that cannot be read
// throws TxFehler and leaves `doc` as it was.
namespace TxFormate {
QByteArray speichern(TxDokument& doc, int format);
void laden(TxDokument& doc, const QByteArray& daten, int format);

// The format that a file ending names (".TXM", "DOCX", any case), 0 when none.
int formatZuEndung(const QString& endung);

// The own format (".TXM"): a versioned container of page, fields and parts.
QByteArray eigenformatSchreiben(const TxDokument& doc);
void eigenformatLesen(TxDokument& doc, const QByteArray& daten);
// Plain text: written UTF-8; read as UTF-8, else as Windows-1252.
QByteArray textSchreiben(const TxDokument& doc);
void textLesen(TxDokument& doc, const QByteArray& daten);
QByteArray htmlSchreiben(const TxDokument& doc);
void htmlLesen(TxDokument& doc, const QByteArray& daten);
QByteArray rtfSchreiben(const TxDokument& doc);
void rtfLesen(TxDokument& doc, const QByteArray& daten);
QByteArray docxSchreiben(const TxDokument& doc);
void docxLesen(TxDokument& doc, const QByteArray& daten);
QByteArray pdfSchreiben(TxDokument& doc);
}

}
