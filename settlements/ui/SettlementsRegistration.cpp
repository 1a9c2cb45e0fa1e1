#include "settlements/ui/SettlementsRegistration.h"

#include "core/CommandRegistry.h"
#include "core/HauptfensterDienste.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "settlements/ui/TAbrAnteileKontDlg.h"
#include "settlements/ui/JahresabschlussRegistration.h"
#include "settlements/ui/TAbrAuswDlg.h"
#include "settlements/ui/TSonUmlDlg.h"
#include "settlements/ui/TKontrollDlg.h"
#include "settlements/ui/TUmKonWasForm.h"
#include "settlements/ui/TUschluDlg.h"
#include "settlements/ui/TBeschlussListDlg.h"
#include "settlements/ui/TVersStepDlg.h"
#include "settlements/ui/WirtschaftsplanRegistration.h"
#include "shell/CurrentHouse.h"

#include <QApplication>
#include <QPointer>

namespace domv {

namespace {

QPointer<QWidget> g_hauptfenster;
// "Kontroll-Listen" keeps its chosen entry for the whole run.
QPointer<TKontrollDlg> g_kontrollDlg;

void kontrollListen(CommandCall& call)
{
    if (!Main_DM || !Vars)
        return;
    if (Vars->AktONR <= 0) {
        MsgDlg(kKeinHaus, MsgKind::Information);
        return;
    }
    if (!g_kontrollDlg)
        g_kontrollDlg = new TKontrollDlg(Main_DM->mainDatabase, g_hauptfenster);
    // The tenants' step "&4." opens on the credits and arrears.
    if (call.modus == 3)
        g_kontrollDlg->EintragIndex = 3;
    g_kontrollDlg->Execute();
}

// The main window's allocation control list: person rows only.
void umlageKontrollListe()
{
    if (!Main_DM || !Vars)
        return;
    if (Vars->AktONR <= 0) {
        MsgDlg(kKeinHaus, MsgKind::Information);
        return;
    }
    TUmKonWasForm::Drucken(Main_DM->mainDatabase, Vars->AktONR, Vars->AktHausText, false, g_hauptfenster);
}

// "Anteile" and "Zählerstände": the page is the command's mode when given, else
// the owners' association's page for a house with owners.
void anteileUebersicht(CommandCall& call, bool zaehler)
{
    const int seite = call.modus >= 1 && call.modus <= 3 ? call.modus : AktObjektArt == 0 ? 1 : 2;
    TAbrAnteileKontDlg::Befehl(g_hauptfenster, zaehler, seite);
}

// The repair of the allocation data after the keys changed, with the wait text
// in the main window's status panel.
void zaehlerstaendeAktualisieren()
{
    HauptfensterDienste& d = hauptfensterDienste();
    if (d.statusTextSetzen)
        d.statusTextSetzen(QStringLiteral("Aktualisiere Zählerstände..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Ende {
        ~Ende()
        {
            QApplication::restoreOverrideCursor();
            if (hauptfensterDienste().statusTextSetzen)
                hauptfensterDienste().statusTextSetzen({});
        }
    } ende;
    Main_DM->RepairKeys();
}

void umlageschluessel(CommandCall& call)
{
    if (!Main_DM || !DM_2 || !Vars)
        return;
    const int onr = call.onr > 0 ? call.onr : Vars->AktONR;
    if (onr <= 0) {
        MsgDlg(kKeinHaus, MsgKind::Information);
        return;
    }
    bool geaendert = false;
    {
        TUschluDlg dlg(Main_DM->mainDatabase, *DM_2, g_hauptfenster);
        dlg.Nummer = onr;
        dlg.Vorlage = false;
        dlg.TabsErlaubt = true;
        dlg.Seite = TVars::GetObjektArt(onr, Main_DM->mainDatabase) == 1 ? QStringLiteral("N") : QStringLiteral("J");
        dlg.Ausfuehren();
        geaendert = dlg.geaendert();
    }
    call.geaendert = geaendert;
    if (geaendert)
        zaehlerstaendeAktualisieren();
}

bool schluesselliste(QVariantMap& f)
{
    if (!Main_DM || !DM_2)
        return false;
    TUschluDlg dlg(Main_DM->mainDatabase, *DM_2, QApplication::activeModalWidget() ? QApplication::activeModalWidget() : g_hauptfenster.data());
    dlg.AusKontoEditor = f.value(QStringLiteral("AusKontoEditor")).toBool();
    dlg.Seite = f.value(QStringLiteral("Seite"), QStringLiteral("J")).toString();
    dlg.AktNr = f.value(QStringLiteral("AktNr"), 1).toInt();
    dlg.Nummer = f.value(QStringLiteral("Nummer")).toInt();
    dlg.Vorlage = f.value(QStringLiteral("Vorlage")).toBool();
    dlg.OKCaption = f.value(QStringLiteral("OKCaption"), QStringLiteral("&Zurück")).toString();
    const bool ok = dlg.Ausfuehren();
    f.insert(QStringLiteral("Geaendert"), dlg.geaendert());
    if (ok)
        f.insert(QStringLiteral("AktNr"), dlg.AktNr);
    return ok;
}

// A settlement run of the settlements page: the settlement dialog of the kind
// handed over, on the current house, released however the run ends.
bool abrechnungslauf(QVariantMap& f)
{
    if (!Main_DM || !Vars)
        return false;
    if (Vars->AktONR <= 0) {
        MsgDlg(kKeinHaus, MsgKind::Information);
        return false;
    }
    Vars->AbrAuswArt = f.value(QStringLiteral("AbrAuswArt"), Vars->AbrAuswArt).toInt();
    if (!AbrAuswDlg)
        AbrAuswDlg = new TAbrAuswDlg(Main_DM->mainDatabase, g_hauptfenster);
    struct Freigeben {
        ~Freigeben() { delete AbrAuswDlg.data(); }
    } freigeben;
    AbrAuswDlg->AbrTitel = f.value(QStringLiteral("AbrTitel")).toString();
    // The budget-plan values the page handed over; the others keep the dialog's defaults.
    for (const auto& [name, feld] : {std::pair{"WiplVon", &TAbrAuswDlg::WiplVon}, std::pair{"WiplBis", &TAbrAuswDlg::WiplBis},
                                     std::pair{"AltVon", &TAbrAuswDlg::AltVon}, std::pair{"AltBis", &TAbrAuswDlg::AltBis}})
        if (f.contains(QLatin1String(name)))
            AbrAuswDlg.data()->*feld = f.value(QLatin1String(name)).toDate();
    if (f.contains(QStringLiteral("RueckwirkendMonate")))
        AbrAuswDlg->RueckwirkendMonate = f.value(QStringLiteral("RueckwirkendMonate")).toInt();
    if (f.contains(QStringLiteral("HDBasisArt")))
        AbrAuswDlg->HDBasisArt = f.value(QStringLiteral("HDBasisArt")).toInt();
    if (f.contains(QStringLiteral("WiplSpitze")))
        AbrAuswDlg->WiplSpitze = f.value(QStringLiteral("WiplSpitze")).toString();
    return AbrAuswDlg->RunSettlement();
}

}

void registerSettlements(QWidget* mainWindow)
{
    g_hauptfenster = mainWindow;
    CommandRegistry::instance().add(QStringLiteral("Umlageschlssel1Click"), CommandRegistry::CallHandler(umlageschluessel));
    WindowRegistry::instance().add(QStringLiteral("TUschluDlg"), schluesselliste);
    WindowRegistry::instance().add(QStringLiteral("TAbrAuswDlg"), abrechnungslauf);
    registerWirtschaftsplan(mainWindow);
    registerJahresabschluss(mainWindow);
    CommandRegistry::instance().add(QStringLiteral("SonderumlageWEG1Click"), CommandRegistry::Handler([] {
        if (!Main_DM || !Vars)
            return;
        if (Vars->AktONR <= 0) {
            MsgDlg(kKeinHaus, MsgKind::Information);
            return;
        }
        TSonUmlDlg dlg(Main_DM->mainDatabase, QApplication::activeModalWidget() ? QApplication::activeModalWidget() : g_hauptfenster.data());
        dlg.vorbereiten();
        dlg.exec();
    }));
    // "Versammlung" / "WEG - Versammlung": the meeting assistant of the current house.
    CommandRegistry::instance().add(QStringLiteral("WEGVersammlung1Click"), CommandRegistry::Handler([] {
        if (!Main_DM || !Vars)
            return;
        if (Vars->AktONR <= 0) {
            MsgDlg(kKeinHaus, MsgKind::Information);
            return;
        }
        TVersStepDlg dlg(Main_DM->mainDatabase, Vars->AktONR,
                         QApplication::activeModalWidget() ? QApplication::activeModalWidget() : g_hauptfenster.data());
        dlg.exec();
    }));
    // "Beschlusssammlung (WEG)" / "Beschlusssammlung": the resolutions of the current house.
    CommandRegistry::instance().add(QStringLiteral("Beschlusssammlung1Click"), CommandRegistry::Handler([] {
        if (!Main_DM || !Vars)
            return;
        TBeschlussListDlg dlg(Main_DM->mainDatabase, Vars->AktONR,
                              QApplication::activeModalWidget() ? QApplication::activeModalWidget() : g_hauptfenster.data());
        dlg.Ausfuehren();
    }));
    CommandRegistry::instance().add(QStringLiteral("TKontrollDlg"), CommandRegistry::CallHandler(kontrollListen));
    CommandRegistry::instance().add(QStringLiteral("KontrollListen1Click"), CommandRegistry::CallHandler(kontrollListen));
    CommandRegistry::instance().add(QStringLiteral("TUmKonWasForm"), CommandRegistry::Handler(umlageKontrollListe));
    CommandRegistry::instance().add(QStringLiteral("dxBarLargeButton6Click"),
                                    CommandRegistry::CallHandler([](CommandCall& c) { anteileUebersicht(c, false); }));
    CommandRegistry::instance().add(QStringLiteral("dxBarLargeButton5Click"),
                                    CommandRegistry::CallHandler([](CommandCall& c) { anteileUebersicht(c, true); }));
}

}
