/*
 * Carries out the meter commands and the new fiscal year for the current house and registers them
 * under the names by which they are called. The two meter commands go into the command registry,
 * the fiscal year into the window registry, which hands its parameters over in a map. The dialogs
 * for meter names and fiscal year both work on the shared ObjekteIBDataset.
 */
#include "masterdata/ui/Zaehlerbefehle.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/Zaehlerstaende.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TNeuesWSDLG.h"
#include "masterdata/ui/TZNamenDlg.h"

#include <QApplication>

namespace domv {

namespace {

// May still return null when there is neither a main window nor an active one; the dialogs then
// open without a parent.
QWidget* zaehlerFenster()
{
    QWidget* w = Fensterteile::hauptfenster();
    return w ? w : QApplication::activeWindow();
}

// The shell holds ObjekteIBDataset on the current house in edit state and commits after a save.
void zaehlernamen(CommandCall& call)
{
    TZNamenDlg dlg(Main_DM->ObjekteIBDataset, zaehlerFenster());
    call.ergebnis = dlg.Bearbeiten() ? 1 : 0;
}

void vortragen()
{
    if (MsgDlg(QString::fromUtf8(kFrageVortragen1), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    if (MsgDlg(QString::fromUtf8(kFrageVortragen2), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Restores the cursor on each way out of the block, also by an exception. Declared before
        // the unit of work, it is destroyed after it, so the wait cursor covers its end too. The
        // closing message stands outside the block and shows the normal cursor.
        struct Cursor {
            ~Cursor() { QApplication::restoreOverrideCursor(); }
        } cursor;
        Database& db = Main_DM->mainDatabase;
        UnitOfWork uow(db);
        Zaehlerstaende::ZaehlerstaendeVortragen(db, Vars->AktONR, Zaehlerstaende::anfangUndEnde(Vars->AktONR));
        Main_DM->RepairKeys();
        uow.commit();
    }
    MsgDlg(QString::fromUtf8(kMsgVorgetragen), MsgKind::Information);
}

// The new fiscal year of the current house for callers without a house row of
// their own: the row is opened in edit state, posted after "&Speichern" and
// committed. Out: ergebnis true when saved.
bool neuesWirtschaftsjahr(QVariantMap& f)
{
    Dataset& ds = Main_DM->ObjekteIBDataset;
    ds.close();
    ds.setParam(QStringLiteral("IONR"), Vars->AktONR);
    ds.open();
    // No row for the house: the function returns without setting "ergebnis" in the map.
    if (ds.isEmpty()) {
        ds.close();
        return false;
    }
    ds.edit();
    // A null date column becomes an invalid QDate.
    auto datum = [&ds](const char* spalte) {
        const QVariant v = ds.value(QString::fromLatin1(spalte));
        return v.isNull() ? QDate() : v.toDate();
    };
    TNeuesWSDLG dlg(*Main_DM, zaehlerFenster());
    bool ok = false;
    try {
        ok = dlg.Ausfuehren(Vars->AktONR, AktObjektArt, datum("BKVON"), datum("BKBIS"), datum("HKVON"), datum("HKBIS"), ds);
        if (ok) {
            UnitOfWork uow(Main_DM->mainDatabase);
            ds.post();
            uow.commit();
        } else {
            ds.cancel();
        }
    } catch (...) {
        // If post() fails, the row can still be in edit state and has to be cancelled; if only the
        // commit fails, it may have left that state already. The dataset is closed either way
        // before the exception goes on.
        if (ds.isEditing())
            ds.cancel();
        ds.close();
        throw;
    }
    ds.close();
    f.insert(QStringLiteral("ergebnis"), ok);
    return ok;
}

}

void ZaehlerbefehleRegistrieren()
{
    CommandRegistry& r = CommandRegistry::instance();
    r.add(QStringLiteral("Zhlernamen1Click"), zaehlernamen);
    r.add(QStringLiteral("Zhlerstndevortragen1Click"), vortragen);
    WindowRegistry::instance().add(QStringLiteral("TNeuesWSDLG"), neuesWirtschaftsjahr);
}

}
