#include "correspondence/ui/TxDialoge.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "correspondence/TxFormate.h"
#include "correspondence/ui/TX.h"

namespace domv {

QString TxDialoge::ImageFilters()
{
    return QStringLiteral("Alle Grafiken (*.png *.jpg *.jpeg *.bmp *.gif);;PNG (*.png);;JPEG (*.jpg *.jpeg);;"
                          "Bitmap (*.bmp);;GIF (*.gif)");
}

bool TxDialoge::TxLoadFieldDocument(TX& tx, const QString& field, const Dataset& ds, int format)
{
    try {
        TxRoutinen::TxLoadFieldDocument(tx.dokument(), field, ds, format);
    } catch (const TxFehler& e) {
        MsgDlg(e.text(), MsgKind::Error);
        return false;
    }
    tx.Refresh();
    return true;
}

bool TxDialoge::TxSaveFieldDocument(TX* tx, const QString& field, Dataset& ds)
{
    try {
        TxRoutinen::TxSaveFieldDocument(tx ? &tx->dokument() : nullptr, field, ds);
    } catch (const TxFehler& e) {
        MsgDlg(e.text(), MsgKind::Error);
        return false;
    }
    return tx != nullptr;
}

bool TxDialoge::TxExportDocument(TX& tx, const QString& field, const Dataset& ds, bool editor, int format)
{
    const bool ok = TxRoutinen::TxExportDocument(
        tx.dokument(), field, ds,
        [&tx](QString& datei, int& filter) {
            return TVars::SaveTxDialog(datei, filter, TxRoutinen::exportFilter(), &tx);
        },
        editor, format);
    tx.Refresh();
    return ok;
}

bool TxDialoge::bildEinfuegen(TX& tx, const QString& datei)
{
    if (tx.ImageInsert(datei))
        return true;
    MsgDlg(QStringLiteral("Cannot insert image: ") + datei + u'.', MsgKind::Error);
    return false;
}

void TxDialoge::TxInsertImageDlg(TX& tx)
{
    QString datei;
    int filter = 1;
    if (!TVars::OpenFileDlg(datei, filter, ImageFilters(), QStringLiteral("Insert Image"), &tx))
        return;
    bildEinfuegen(tx, datei);
}

void TxDialoge::TxInsertObject(TX&)
{
    MsgDlg(QStringLiteral("Objekte (OLE) können auf diesem System nicht eingefügt werden."), MsgKind::Information);
}

void TxDialoge::TxInsertTextFrame(TX& tx)
{
    tx.TextFrameInsert(2880, 2880);
}

}
