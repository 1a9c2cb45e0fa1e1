#include "reports/ui/ReportsRegistration.h"
#include "core/CommandRegistry.h"
#include "core/Hooks.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/WindowRegistry.h"
#include "core/ui/PageRegistry.h"
#include "reports/Listenwahl.h"
#include "reports/Zahlungsuebersichtsdaten.h"
#include "reports/ui/Buchhaltungslisten.h"
#include "reports/ui/Journallisten.h"
#include "reports/ui/Listendrucke.h"
#include "reports/ui/Personenkontenlisten.h"
#include "reports/ui/Personendrucke.h"
#include "reports/ui/Personenlistenlader.h"
#include "reports/ui/TBEListeDlg.h"
#include "reports/ui/TBankLiPrForm.h"
#include "reports/ui/TPrWas3Dlg.h"
#include "reports/ui/TListenForm.h"
#include "reports/ui/ZweiListenAuswahl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <memory>

namespace domv {

void registerReports(QWidget* mainWindow)
{
    // The payment overview of the report chooser and the dunning run reads the
    // same procedure as the list 0/7.
    zahlungsuebersichtEinrichten([]() -> Database* { return Main_DM ? &Main_DM->mainDatabase : nullptr; });
    buchhaltungslistenEinrichten();
    journallistenEinrichten();
    personenkontenlistenEinrichten();
    personenlistenEinrichten();
    listendruckeEinrichten();
    personendruckeEinrichten();
    PageRegistry::instance().add(QStringLiteral("TListenForm"), [](QWidget* owner, QWidget* host) -> QWidget* {
        return Main_DM ? TListenForm::CreateEmbedded(Main_DM->mainDatabase, owner, host) : nullptr;
    });

    CommandRegistry& c = CommandRegistry::instance();
    c.add(QStringLiteral("TListenForm"), [mainWindow](CommandCall& call) {
        if (!Main_DM)
            return;
        std::unique_ptr<TListenForm> f(TListenForm::Create(Main_DM->mainDatabase, mainWindow));
        f->hide();
        f->ListGroup = std::max(0, call.gruppe);
        f->ListType = std::max(0, call.typ);
        f->HouseNr = call.onr > 0 ? call.onr : (Vars ? Vars->AktONR : 0);
        f->AccountNr = call.knr;
        f->VorgabeBank = call.bankNr;
        f->OpNachKonten = call.opNachKonten;
        f->ShowSuppressed = false;
        call.ergebnis = f->exec();
    });

    // "Hausliste drucken" of the house header: the list of houses; the payment
    // kinds of the current house are loaded again afterwards.
    c.add(QStringLiteral("HauslisteDrucken"), [mainWindow](CommandCall& call) {
        if (!Main_DM)
            return;
        TBankLiPrForm f(Main_DM->mainDatabase, mainWindow);
        f.Modus = call.modus >= 0 ? call.modus : 20;
        f.ListeDrucken();
        if (Vars)
            Vars->LoadVZArten(Vars->AktONR, Main_DM->mainDatabase);
    });

    // "Seriendruck": the tenants or owners of a serial print or a selection.
    // In: Eigentuemer (default true), Modus (or Art; default 20), Titel, HausNr (or
    // ONR), HausFest, PeriodeVon/PeriodeBis (or Von/Bis), ListeLinks/ListeRechts,
    // OKText, Nachweis (shows "Nachweis erzeugen"), Fenstertitel (instead of Titel), and false for SortierungZeigen,
    // AuswahlZeigen, AlleHaeuserZeigen, HausZeigen to hide those controls (a
    // caller with a period hides sort, selection and "A&lle Häuser" unless it says
    // otherwise). Out after OK: Auswahl ("<house>_<account>"), NachweisErzeugen,
    // MitBewohner, SortierungText.
    WindowRegistry::instance().add(QStringLiteral("TBEListeDlg"), [mainWindow](QVariantMap& f) {
        if (!Main_DM)
            return false;
        QWidget* eltern = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : mainWindow;
        TBEListeDlg dlg(Main_DM->mainDatabase, eltern);
        const bool periode = f.contains(QStringLiteral("Von")) || f.contains(QStringLiteral("PeriodeVon"));
        dlg.Eigentuemer = f.value(QStringLiteral("Eigentuemer"), true).toBool();
        dlg.Modus = f.value(QStringLiteral("Modus"), f.value(QStringLiteral("Art"), 20)).toInt();
        // an owners' meeting names its participant choice "Versammlungsteilnehmer" as the whole title
        dlg.Titel = f.value(QStringLiteral("Fenstertitel"), f.value(QStringLiteral("Titel"))).toString();
        dlg.HausNr = f.value(QStringLiteral("HausNr"), f.value(QStringLiteral("ONR"), -1)).toInt();
        dlg.HausFest = f.value(QStringLiteral("HausFest"), false).toBool();
        dlg.PeriodeVon = f.value(QStringLiteral("PeriodeVon"), f.value(QStringLiteral("Von"))).toDate();
        dlg.PeriodeBis = f.value(QStringLiteral("PeriodeBis"), f.value(QStringLiteral("Bis"))).toDate();
        if (f.contains(QStringLiteral("ListeLinks")))
            dlg.listen()->setTitel(f.value(QStringLiteral("ListeLinks")).toString(), f.value(QStringLiteral("ListeRechts")).toString());
        if (f.contains(QStringLiteral("OKText")))
            dlg.okKnopf()->setText(f.value(QStringLiteral("OKText")).toString());
        dlg.nachweis()->setVisible(f.value(QStringLiteral("Nachweis"), false).toBool());
        const bool sortierung = f.value(QStringLiteral("SortierungZeigen"), !periode).toBool();
        const bool auswahl = f.value(QStringLiteral("AuswahlZeigen"), !periode).toBool();
        const bool alle = f.value(QStringLiteral("AlleHaeuserZeigen"), !periode).toBool();
        const bool haus = f.value(QStringLiteral("HausZeigen"), true).toBool();
        dlg.sortLabel()->setVisible(sortierung);
        dlg.sortierung()->setVisible(sortierung);
        dlg.auswahlLabel()->setVisible(auswahl);
        dlg.auswahl()->setVisible(auswahl);
        dlg.alleHaeuser()->setVisible(alle && haus);
        for (QWidget* w : std::initializer_list<QWidget*>{dlg.haeuser(), dlg.einHaus(), dlg.hausWahl()})
            w->setVisible(haus);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        f.insert(QStringLiteral("Auswahl"), dlg.AuswahlListe);
        f.insert(QStringLiteral("NachweisErzeugen"), !dlg.nachweis()->isHidden() && dlg.nachweis()->isChecked());
        f.insert(QStringLiteral("MitBewohner"), dlg.mitBewohner()->isChecked());
        f.insert(QStringLiteral("SortierungText"), dlg.sortierung()->currentText());
        return true;
    });

    // The data sheets of the house and unit dialogs' "&Drucken". In: Praefix
    // ("THStammDlg", "TEStammDlg"), Art (1 house, 2 unit; a unit's rows by the
    // management kind of the current house). Out: Ergebnis (mrYes print, mrOk
    // preview, mrCancel), Nummern (per row the chosen layout of a checked row, else 0).
    WindowRegistry::instance().add(QStringLiteral("TPrWas3Dlg"), [mainWindow](QVariantMap& f) {
        if (!Main_DM || !Main_DM->berichte().isConnected())
            return false;
        QWidget* eltern = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : mainWindow;
        TPrWas3Dlg dlg(Main_DM->berichte(), eltern);
        const int art = f.value(QStringLiteral("Art"), 2).toInt();
        const int verwaltung = art == 2 && Vars ? TVars::GetObjektArt(Vars->AktONR, Main_DM->mainDatabase) : 0;
        const int ergebnis = dlg.Ausfuehren(f.value(QStringLiteral("Praefix")).toString(), art, verwaltung);
        QVariantList nummern;
        for (const QString& n : dlg.Nummern)
            nummern << (ergebnis == mrCancel ? 0 : n.toInt());
        f.insert(QStringLiteral("Ergebnis"), ergebnis);
        f.insert(QStringLiteral("Nummern"), nummern);
        return ergebnis != mrCancel;
    });

    c.add(QStringLiteral("dxBarButtonListenAuswahlClick"), [] {
        if (TListenForm* f = TListenForm::aktuell())
            f->Auswaehlen();
    });

    c.add(QStringLiteral("dxBarButtonHausAuswClick"), [mainWindow] {
        auto* combo = mainWindow->findChild<QComboBox*>(QStringLiteral("dxBarCBoxListenHausAuswahl"));
        if (!combo)
            return;
        bool gewaehlt = false;
        {
            // The combo follows the picker without reporting its change; the
            // lists window is told once below.
            const QSignalBlocker b(combo);
            gewaehlt = TVars::HausComboSelect(combo);
        }
        if (!gewaehlt)
            return;
        if (auto* alle = mainWindow->findChild<QCheckBox*>(QStringLiteral("cxBarCBoxListenAlleObjekte"))) {
            const QSignalBlocker b(alle);
            alle->setChecked(false);
        }
        TListenForm* f = TListenForm::aktuell();
        if (!f)
            return;
        f->AllHouses = false;
        f->HouseChanged(Listenwahl::hausAusEintrag(combo->currentText()));
    });
}

}
