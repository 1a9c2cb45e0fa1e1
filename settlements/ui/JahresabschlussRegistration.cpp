#include "settlements/ui/JahresabschlussRegistration.h"

#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "settlements/ui/TAntLoadDlg.h"
#include "settlements/ui/TAbrStepDlg.h"
#include "settlements/ui/TAntSaveDlg.h"
#include "settlements/ui/TWEGStepDlg.h"
#include "shell/CurrentHouse.h"

#include <QApplication>
#include <QPointer>

namespace domv {

namespace {

QPointer<QWidget> g_hauptfenster;

QWidget* elternfenster()
{
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : g_hauptfenster.data();
}

bool hausDa()
{
    if (!Main_DM || !Vars)
        return false;
    if (Vars->AktONR <= 0) {
        MsgDlg(kKeinHaus, MsgKind::Information);
        return false;
    }
    return true;
}

}

void registerJahresabschluss(QWidget* mainWindow)
{
    g_hauptfenster = mainWindow;
    CommandRegistry& r = CommandRegistry::instance();
    // The assistants of the classic menu; the command has set the settlement kind.
    r.add(QStringLiteral("TAbrStepDlg"), CommandRegistry::CallHandler([](CommandCall&) {
              if (!hausDa())
                  return;
              TAbrStepDlg dlg(Main_DM->mainDatabase, elternfenster());
              dlg.exec();
          }));
    r.add(QStringLiteral("TWEGStepDlg"), CommandRegistry::CallHandler([](CommandCall& call) {
              if (!hausDa())
                  return;
              TWEGStepDlg dlg(Main_DM->mainDatabase, elternfenster());
              dlg.setWEGAbrText(call.titel);
              dlg.exec();
          }));
    r.add(QStringLiteral("AnteileZaehlerstaendeSpeichern"), CommandRegistry::CallHandler([](CommandCall& call) {
              call.ergebnis = hausDa() && TAntSaveDlg::Ausfuehren(Main_DM->mainDatabase, Vars->AktONR, elternfenster()) ? mrOk : mrCancel;
          }));
    r.add(QStringLiteral("AnteileuZhlerstndeladen1Click"), CommandRegistry::CallHandler([](CommandCall& call) {
              if (!hausDa())
                  return;
              call.geaendert = TAntLoadDlg::Ausfuehren(Main_DM->mainDatabase, Vars->AktONR, elternfenster(), [] { Main_DM->RepairKeys(); });
          }));
}

}
