#pragma once
#include <QString>

#include "correspondence/TxRoutinen.h"

namespace domv {

class Dataset;
class TX;

// The routines of the text control that the windows call: they work on the
// control and show the program's dialogs and messages.
namespace TxDialoge {
// The image files the control takes.
QString ImageFilters();

// Loads the blob field into the control; a damaged blob is told and leaves the
// control as it was (false).
bool TxLoadFieldDocument(TX& tx, const QString& field, const Dataset& ds, int format = TxFormat::Eigen);
// Stores the control's document in the blob field (null: the blob stays).
bool TxSaveFieldDocument(TX* tx, const QString& field, Dataset& ds);
// The export with TVars.SaveTxDialog.
bool TxExportDocument(TX& tx, const QString& field, const Dataset& ds, bool editor, int format);
// Asks for an image file and inserts it at the input position.
void TxInsertImageDlg(TX& tx);
// Inserts the image file; a file the control cannot take is told and changes nothing.
bool bildEinfuegen(TX& tx, const QString& datei);
// OLE objects do not exist on this system: told, nothing changes.
void TxInsertObject(TX& tx);
// An empty text frame of 2880 × 2880 twips at the input position.
void TxInsertTextFrame(TX& tx);
}

}
