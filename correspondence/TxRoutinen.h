#pragma once
#include <QString>
#include <functional>

#include "correspondence/TxDokument.h"

namespace domv {

class Dataset;

// The small library every window with a text control uses: documents between
// the control and a blob field, export, page measures and file names.
namespace TxRoutinen {

// The page dialog's unit: 1 inches (1440 twips), 2 centimetres (567 twips).
int& TxDlgUnit();

QString Twips2DlgString(int twips);
int DlgString2Twips(const QString& text);
// The text as a number as far as it is one ("," counts as "."); 0 when it does
// not start with one.
double DlgString2Float(const QString& text);
// Whether the whole text is one number ("," or "." as decimal sign) as the
// dialogs take it.
bool istDlgZahl(const QString& text);
QString ValidFileName(const QString& text);

// Replaces `doc` by the document in the blob `field` of the dataset's current
// row, read in `format` (callers pass 3). Empty or NULL gives an empty
// document. A damaged blob throws TxFehler and leaves `doc` as it was.
void TxLoadFieldDocument(TxDokument& doc, const QString& field, const Dataset& ds, int format = TxFormat::Eigen);
// The stored form of `doc` (zlib level 9 of the own format); the blob stays as it
// was when `doc` is null or cannot be written (TxFehler).
void TxSaveFieldDocument(const TxDokument* doc, const QString& field, Dataset& ds);
QByteArray gespeichert(const TxDokument& doc);
void ausGespeichertem(TxDokument& doc, const QByteArray& blob);

// The save dialog's filter, its entries' endings and the preselection by code.
QString exportFilter();
QString filterEndung(int filterIndex); // 1-based; ".DOC" … ".TXM"
int filterZuFormat(int format);        // 1-based entry, 0 for an unknown code

// The save dialog of an export: in the preset name and 1-based filter, out the
// chosen name and filter; false when cancelled.
using SpeicherDialog = std::function<bool(QString& dateiName, int& filterIndex)>;

// TxExportDocument: asks for a file and writes the document in the format that
// its ending names. `ausBlob` (editor flag false): the row's DATEI is loaded
// into `doc` first. True when a file was written; every outcome is told.
bool TxExportDocument(TxDokument& doc, const QString& field, const Dataset& ds, const SpeicherDialog& dialog,
                      bool editor, int format);

// The chosen name and the format it writes, or 0 with the message in *fehler.
int exportFormat(QString& dateiName, int filterIndex, QString* fehler);

}

}
