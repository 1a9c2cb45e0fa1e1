#include "masterdata/ui/Wohnungsbefehle.h"
#include "core/CommandRegistry.h"
#include "core/HauptfensterDienste.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU2_DM.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/WindowHooks.h"
#include "masterdata/Einheiten.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TAltPListDlg.h"
#include "masterdata/ui/TEStammDlg.h"

#include <QApplication>
#include <QGuiApplication>

namespace domv {

namespace {

using Fensterteile::hauptfenster;

// The count of units in the status bar; a sample house's units are not counted.
void einheitenZaehlen(Database& db, int onr, int veraenderung)
{
    if (Vars->AnzEinheiten < 0)
        Vars->AnzEinheiten = Einheiten::anzahlOhneMusterhaeuser(db);
    else if (!Einheiten::musterhaus(onr))
        Vars->AnzEinheiten = std::max(0, Vars->AnzEinheiten + veraenderung);
    if (const auto& anzeigen = hauptfensterDienste().einheitenAnzeigen)
        anzeigen();
}

// "Wohnung neu anlegen": the main window makes the new unit current afterwards.
void WNeuanlegenClick(CommandCall&)
{
    if (!Vars || Vars->AnzHaeuser < 1) {
        MsgDlg(Einheiten::kMsgKeinHaus, MsgKind::Information);
        return;
    }
    Database& db = Main_DM->mainDatabase;
    const int onr = Vars->AktONR;
    int nr = Einheiten::vorschlag(db, onr);
    bool angelegt = false;
    {
        TEStammDlg dlg(*Main_DM, hauptfenster());
        dlg.Modus = AktObjektArt;
        angelegt = dlg.NeueEinheit(nr);
    }
    if (angelegt) {
        Vars->AktENR = nr;
        einheitenZaehlen(db, onr, +1);
    }
    if (Vars->AktionsCode > 0)
        CommandRegistry::instance().run(QStringLiteral("KontextAktion"), QStringLiteral("Wohnung neu anlegen"));
}

// "Daten": the current unit, or the unit and side of the person account the
// dispatcher hands over in TVars.GewaehltKNR. The current unit stays the one it was.
void WStammdatenClick(CommandCall& call)
{
    Database& db = Main_DM->mainDatabase;
    const int gemerkt = Vars->AktENR;
    const int knr = Vars->GewaehltKNR;
    const bool personenkonto = knr >= 100000 && knr < 300000;
    TEStammDlg dlg(*Main_DM, hauptfenster());
    if (Vars->AktionsCode == 22) {
        dlg.StartSeite = TEStammDlg::SeiteBewohner;
        dlg.StartBewSeite = TEStammDlg::BewVertrag;
    }
    if (personenkonto) {
        dlg.Modus = TVars::GetObjektArt(Vars->AktONR, db);
        if (knr >= 200000) {
            dlg.Einheit = (knr - 200000) / 100;
            dlg.EigKonto = knr;
            dlg.BewKonto = knr - 100000;
            dlg.StartSeite = TEStammDlg::SeiteEigentuemer;
        } else {
            dlg.Einheit = (knr - 100000) / 100;
            dlg.BewKonto = knr;
            dlg.EigKonto = knr + 100000;
            dlg.StartSeite = TEStammDlg::SeiteBewohner;
        }
        dlg.FruehererBeteiligter = knr % 100 != 0;
    } else {
        if (Vars->AnzWohnungen < 1) {
            MsgDlg(Einheiten::kMsgKeineWohnung, MsgKind::Information);
            return;
        }
        dlg.Modus = AktObjektArt;
        dlg.Einheit = Vars->AktENR;
        dlg.BewKonto = Einheiten::bewohnerKonto(Vars->AktENR);
        dlg.EigKonto = Einheiten::eigentuemerKonto(Vars->AktENR);
    }
    bool gespeichert = false;
    dlg.Bearbeiten(gespeichert);
    Vars->AktENR = gemerkt;
    call.geaendert = gespeichert;
}

// "Wohnung löschen": refused while collective postings or portal documents exist;
// asked twice; the database takes everything that hangs on the unit with it.
void WLschenClick(CommandCall&)
{
    Database& db = Main_DM->mainDatabase;
    if (Vars->AnzWohnungen < 1) {
        MsgDlg(Einheiten::kMsgKeineWohnung, MsgKind::Information);
        return;
    }
    const int onr = Vars->AktONR;
    const int enr = Vars->AktENR;
    if (Einheiten::sammler(db, onr, enr) > 0) {
        MsgDlg(Einheiten::kMsgSammler, MsgKind::Information);
        return;
    }
    if (U2_DM && U2_DM->HatWebportalDokumente(onr, enr, -1))
        return;
    if (MsgDlg(Einheiten::kMsgLoeschenHinweis, MsgKind::Information, MsgButton::OK | MsgButton::Cancel | MsgButton::Help, 32) != mrOk)
        return;
    if (MsgDlg(Einheiten::loeschenFrage(enr), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No | MsgButton::Help, 32) != mrYes)
        return;

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        UnitOfWork uow(db);
        Einheiten::loeschen(db, onr, enr);
        uow.commit();
    } catch (const DbError& e) {
        // Nothing of the unit is gone: the unit of work went back as a whole.
        QGuiApplication::restoreOverrideCursor();
        qCWarning(lcCommand) << "unit" << enr << "of house" << onr << "not deleted:" << e.message();
        MsgDlg(Vars->MsgDatensatzGesperrt.isEmpty() ? kMsgDatensatzGesperrt : Vars->MsgDatensatzGesperrt, MsgKind::Information);
        return;
    }
    Main_DM->RepairKeys();
    Vars->AktENR = std::max(0, Einheiten::nachbar(db, onr, enr));
    --Vars->AnzWohnungen;
    einheitenZaehlen(db, onr, -1);
    QGuiApplication::restoreOverrideCursor();
    // The bank balances follow the bookings that went with the unit.
    // Says that it is not available when accounting did not install it.
    WindowHooks::kontostaendeAktualisieren()(db, onr, hauptfenster());
}

}

void WohnungsbefehleRegistrieren()
{
    CommandRegistry& r = CommandRegistry::instance();
    r.add(QStringLiteral("WNeuanlegenClick"), WNeuanlegenClick);
    r.add(QStringLiteral("WStammdatenClick"), WStammdatenClick);
    r.add(QStringLiteral("WLschenClick"), WLschenClick);
    // Former tenants (modus 1) or owners (0) of the current house, and one of them alone.
    r.add(QStringLiteral("TAltPListDlg"), [](CommandCall& call) {
        TAltPListDlg dlg(*Main_DM, call.modus == 1, hauptfenster());
        dlg.exec();
    });
    r.add(QStringLiteral("TAltPListDlg.PersonBearbeiten"), [](CommandCall& call) {
        QList<int> navigation;
        Dataset& q = Main_DM->AltPIBQuery;
        if (q.isOpen())
            for (int i = 0; i < q.recordCount(); ++i)
                navigation << q.value(i, QStringLiteral("KNR")).toInt();
        int knr = call.knr;
        call.geaendert = TAltPListDlg::PersonBearbeiten(*Main_DM, knr, call.modus == 1, navigation, hauptfenster());
        call.knr = knr;
    });
}

}
