#include "masterdata/ui/Stammdaten.h"
#include "core/CommandRegistry.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/Tcrm_DM.h"
#include "core/db/Dataset.h"
#include "core/Messages.h"
#include "core/ui/WindowHooks.h"
#include "masterdata/ui/TBankListDlg.h"
#include "masterdata/ui/TVerwListDlg.h"
#include "masterdata/ui/TcrmVerwDatenDlg.h"

#include <QApplication>
#include <QWidget>

namespace domv {

namespace {

QWidget* hauptfenster()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Main"))
            return w;
    return QApplication::activeWindow();
}

// "Verwalter": the administrations. The main window opens the dataset on every
// administration and acts on the answer (mrNo: the logged-in one was deleted,
// the program ends; mrYes: change of administrator).
void VerwalterClick(CommandCall& call)
{
    TVerwListDlg liste(Main_DM->VerwalterIBDataSet, *crm_DM, hauptfenster());
    liste.setBestaetigen(QStringLiteral("&Zurück"), false);
    call.ergebnis = liste.exec();
    call.geaendert = true;
}

// "Bestandskonten (Banken, Kassen)".
void BankkontenClick()
{
    TBankListDlg liste(DM_2->BankIBDataSet, hauptfenster());
    liste.setBestaetigen(QStringLiteral("&Zurück"), false);
    liste.exec();
}

// The first start: the administration dialog on the first administration row.
int ersterStart(Database& db, int verwNr, bool mitarbeiter, QWidget* parent)
{
    Dataset& ds = Main_DM->VerwalterIBDataSet;
    const QString vorher = ds.selectSql();
    ds.close();
    ds.setSelectSql(QStringLiteral("select * from verwalter order by verwname"));
    ds.open();
    int id = -1;
    if (ds.locate(QStringLiteral("NR"), verwNr)) {
        ds.edit();
        TcrmVerwDatenDlg dlg(ds, *crm_DM, parent);
        dlg.ErsterStart = true;
        dlg.exec();
        id = dlg.MitarbeiterID > 0 ? dlg.MitarbeiterID : -1;
    }
    ds.close();
    ds.setSelectSql(vorher);
    db.commitRetaining();
    return mitarbeiter ? id : -1;
}

}

void StammdatenRegistrieren()
{
    CommandRegistry& r = CommandRegistry::instance();
    r.add(QStringLiteral("VerwalterClick"), VerwalterClick);
    r.add(QStringLiteral("BankkontenClick"), BankkontenClick);
    WindowHooks::ersterStartDialog() = ersterStart;
}

}
