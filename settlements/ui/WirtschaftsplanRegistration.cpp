#include "settlements/ui/WirtschaftsplanRegistration.h"

#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TMain_DM.h"
#include "masterdata/ui/Fensterteile.h"
#include "settlements/ui/TEWiplGesDlg.h"
#include "settlements/ui/TGesWiplPrForm.h"
#include "settlements/ui/TWIPLStepDlg.h"
#include "settlements/ui/TWiplHeizDlg.h"
#include "settlements/ui/TWiplZeitDlg.h"
#include "shell/CurrentHouse.h"

#include <QApplication>
#include <QPointer>

namespace domv {

namespace {

QPointer<QWidget> g_hauptfenster;

bool bereit(bool melden = true)
{
    if (!Main_DM || !Vars)
        return false;
    if (Vars->AktONR > 0)
        return true;
    if (melden)
        MsgDlg(kKeinHaus, MsgKind::Information);
    return false;
}

QWidget* elternfenster()
{
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : g_hauptfenster.data();
}

TWiplZeitDlg* zeitDialog()
{
    if (!TWiplZeitDlg::instanz() && Main_DM)
        TWiplZeitDlg::setInstanz(new TWiplZeitDlg(Main_DM->mainDatabase, g_hauptfenster));
    if (TWiplZeitDlg* z = TWiplZeitDlg::instanz(); z && Main_DM)
        z->setDatabase(Main_DM->mainDatabase);
    return TWiplZeitDlg::instanz();
}

bool zeitraum(QVariantMap& f)
{
    const bool zeigen = f.value(QStringLiteral("Modus"), 1).toInt() == 1;
    if (!bereit(zeigen))
        return false;
    TWiplZeitDlg* dlg = zeitDialog();
    bool ok = false;
    Fensterteile::ausfuehren(g_hauptfenster, [&] { ok = dlg->Execute(zeigen); });
    for (int i = 0; i < 4; ++i)
        f.insert(QStringLiteral("cxDateEdit%1").arg(i + 1), dlg->datumText(i));
    f.insert(QStringLiteral("WiplSpitzeMonateCBox"), dlg->spitzeMonateIndex());
    f.insert(QStringLiteral("WiplSpitzeCheckBox"), dlg->spitze());
    return ok;
}

bool planbetraege(QVariantMap& f)
{
    if (!bereit())
        return false;
    TEWiplGesDlg dlg(Main_DM->mainDatabase, elternfenster());
    dlg.Wiplzeitraum = f.value(QStringLiteral("Wiplzeitraum")).toInt();
    dlg.NeuVon = f.value(QStringLiteral("NeuVon")).toString();
    dlg.NeuBis = f.value(QStringLiteral("NeuBis")).toString();
    dlg.AltVon = f.value(QStringLiteral("AltVon")).toDate();
    dlg.AltBis = f.value(QStringLiteral("AltBis")).toDate();
    dlg.NurEigentuemer = f.value(QStringLiteral("AbrAuswArt")).toInt() == 4;
    if (TWiplZeitDlg* z = zeitDialog())
        dlg.Wertstellung = !z->buchungsdatum();
    if (!dlg.AltVon.isValid() || !dlg.AltBis.isValid()) {
        MsgDlg(QStringLiteral("Der Zeitraum des alten Wirtschaftsjahres ist kein gültiges Datum. Bitte geben Sie unter \"1.\" den Zeitraum "
                              "des neuen und des alten Wirtschaftsjahres ein."),
               MsgKind::Information);
        return false;
    }
    return dlg.Execute();
}

void heizkosten()
{
    if (!bereit())
        return;
    TWiplHeizDlg dlg(Main_DM->mainDatabase, elternfenster());
    if (dlg.oeffnen())
        dlg.exec();
}

bool gesamtplan(QVariantMap& f)
{
    if (!bereit())
        return false;
    TGesWiplPrForm form(Main_DM->mainDatabase);
    form.WiDatenAlt = f.value(QStringLiteral("WiDatenAlt")).toBool();
    form.WiplVon = f.value(QStringLiteral("WiplVon")).toString();
    form.WiplBis = f.value(QStringLiteral("WiplBis")).toString();
    form.AltVon = f.value(QStringLiteral("AltVon")).toString();
    form.AltBis = f.value(QStringLiteral("AltBis")).toString();
    form.HeizIntern = f.value(QStringLiteral("HeizIntern")).toBool();
    form.NurEigentuemer = f.value(QStringLiteral("AbrAuswArt"), Vars->AbrAuswArt).toInt() == 4;
    if (TWiplZeitDlg* z = zeitDialog())
        form.Wertstellung = !z->buchungsdatum();
    bool ok = false;
    Fensterteile::ausfuehren(elternfenster(), [&] {
        form.PrintPlan(f.value(QStringLiteral("NullWerte")).toBool(), f.value(QStringLiteral("NichtUmlZuerst")).toBool(),
                       f.value(QStringLiteral("Sortierung")).toInt(), f.value(QStringLiteral("NullWGKosten")).toBool());
        ok = true;
    });
    return ok;
}

void assistent()
{
    if (!bereit())
        return;
    TWIPLStepDlg dlg(Main_DM->mainDatabase, elternfenster());
    dlg.vorbereiten();
    dlg.exec();
}

}

void registerWirtschaftsplan(QWidget* mainWindow)
{
    g_hauptfenster = mainWindow;
    WindowRegistry::instance().add(QStringLiteral("TWiplZeitDlg"), zeitraum);
    WindowRegistry::instance().add(QStringLiteral("TEWiplGesDlg"), planbetraege);
    WindowRegistry::instance().add(QStringLiteral("TGesWiplPrForm"), gesamtplan);
    CommandRegistry::instance().add(QStringLiteral("TWiplHeizDlg"), CommandRegistry::Handler(heizkosten));
    CommandRegistry::instance().add(QStringLiteral("TWIPLStepDlg"), CommandRegistry::Handler(assistent));
}

}
