#include "crm/ui/CrmRegistration.h"
#include "core/CommandRegistry.h"
#include "core/HauptfensterDienste.h"
#include "core/Hooks.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/db/DbError.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TMitarbeiter_DM.h"
#include "core/datamod/UpgradeHooks.h"
#include "crm/CrmVars.h"
#include "crm/MailHolen.h"
#include "crm/Tcrm_DM.h"
#include "correspondence/NachweisTermin.h"
#include "core/ui/WindowHooks.h"
#include "core/CommandRegistry.h"
#include "core/WindowRegistry.h"
#include "crm/ui/TEmailKontenEdDlg.h"
#include "crm/ui/TTerminListeDlg.h"
#include "crm/ui/TelefonieRegistrierung.h"
#include "crm/ui/TcrmChatForm.h"
#include "core/datamod/TU1_DM.h"
#include "crm/ui/TFrameMail.h"
#include "crm/ui/TcrmFormMain.h"
#include "crm/ui/TcrmFrameAnrufe.h"
#include "crm/ui/TcrmFrameAufgaben.h"
#include "crm/ui/TcrmFrameUeberblick.h"
#include "crm/ui/TFormOutlook_Contacts_sync.h"
#include "crm/ui/TFrameScheduler.h"
#include "crm/ui/TFrameTermine.h"
#include "crm/ui/TcrmFrameVorgaenge.h"

#include <QApplication>
#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <memory>

namespace domv {

namespace {

// Holds the data module for the life of its parent.
class CrmModul : public QObject {
public:
    CrmModul(QObject* parent, Database& db)
        : QObject(parent)
        , m_dm(std::make_unique<Tcrm_DM>(db, Mitarbeiter_DM))
    {
        crm_DM = m_dm.get();
    }
    ~CrmModul() override
    {
        if (crm_DM == m_dm.get())
            crm_DM = nullptr;
    }

private:
    std::unique_ptr<Tcrm_DM> m_dm;
};

// The one CRM window of the run.
QPointer<TcrmFormMain>& crmFenster()
{
    static QPointer<TcrmFormMain> fenster;
    return fenster;
}

}

TcrmFormMain* crmFormMain()
{
    return crmFenster().data();
}

void crmMailSeiteRegistrieren()
{
    // The "E-Mail" page: made on its first show over the staff member's mail folder.
    TcrmFormMain::seiteRegistrieren(TcrmFormMain::EMail,
                                    {[](TcrmFormMain& crm, QWidget* seite) -> QWidget* {
                                         return new TFrameMail(&crm, crm_DM ? crm_DM->database() : Main_DM->mainDatabase, EMailPfad, seite);
                                     },
                                     [](QWidget* frame, bool erstesMal) {
                                         auto* mail = static_cast<TFrameMail*>(frame);
                                         if (erstesMal) {
                                             mail->mitarbeiterFuellen();
                                             mail->RefreshMailListe();
                                             mail->RefreshTerminListe(Vars->AktMitarbeiterID);
                                         } else if (crmVars().SeitenlisteNeuLaden) {
                                             mail->RefreshTerminListe(Vars->AktMitarbeiterID);
                                         }
                                         return true;
                                     },
                                     [](QWidget* frame) {
                                         auto* mail = static_cast<TFrameMail*>(frame);
                                         if (const int z = mail->fokusZeile(); z >= 0)
                                             mail->FokusMsgID = mail->index().wert(z, QStringLiteral("MSG_ID"));
                                         mail->RefreshMailListe();
                                     },
                                     [](QWidget* frame, int art, int id) { static_cast<TFrameMail*>(frame)->seitenlisteEintragZeigen(art, id); }});
}

void crmListenSeitenRegistrieren()
{
    // The list pages of cases, tasks and calls: each made on its first show over
    // the data module's dataset and rebuilt when shown while out of date.
    const auto crmDb = [](TcrmFormMain&) -> Database& { return crm_DM ? crm_DM->database() : Main_DM->mainDatabase; };
    // The "Termine" page: the appointments of the chosen days, reloaded on every show.
    // Its side list is rebuilt at every show too: the mark of out-of-date side lists is the mail page's.
    TcrmFormMain::seiteRegistrieren(TcrmFormMain::Termine,
                                    {[crmDb](TcrmFormMain& crm, QWidget* seite) -> QWidget* { return new TFrameTermine(crmDb(crm), seite); },
                                     [](QWidget* frame, bool erstesMal) {
                                         auto* t = static_cast<TFrameTermine*>(frame);
                                         t->RefreshTermine();
                                         if (!erstesMal)
                                             t->scheduler()->RefreshListe(t->scheduler()->gewaehlterMitarbeiter());
                                         return true;
                                     },
                                     [](QWidget* frame) { static_cast<TFrameTermine*>(frame)->RefreshTermine(); },
                                     [](QWidget* frame, int art, int id) {
                                         auto* t = static_cast<TFrameTermine*>(frame);
                                         if (art == CrmVars::Termin)
                                             t->RefreshTermine();
                                         else
                                             t->scheduler()->eintragZeigen(art, id);
                                     }});
    TcrmFormMain::seiteRegistrieren(TcrmFormMain::Vorgang,
                                    {[crmDb](TcrmFormMain& crm, QWidget* seite) -> QWidget* { return new TcrmFrameVorgaenge(crm, crmDb(crm), seite); },
                                     [](QWidget* frame, bool erstesMal) {
                                         auto* v = static_cast<TcrmFrameVorgaenge*>(frame);
                                         if (erstesMal)
                                             v->einrichten();
                                         else if (crmVars().VorgaengeNeuLaden || !v->liste().isOpen())
                                             v->RefreshListe(-1, -1);
                                         crmVars().VorgaengeNeuLaden = false;
                                         return true;
                                     },
                                     [](QWidget* frame) { static_cast<TcrmFrameVorgaenge*>(frame)->RefreshListe(-1, -1); },
                                     [](QWidget* frame, int art, int id) {
                                         if (art == CrmVars::Vorgang)
                                             static_cast<TcrmFrameVorgaenge*>(frame)->RefreshListe(art, id);
                                     }});
    TcrmFormMain::seitenListeRegistrieren(TcrmFormMain::Vorgang,
                                          {[](QWidget* frame) -> Dataset* { return &static_cast<TcrmFrameVorgaenge*>(frame)->liste(); },
                                           [](QWidget* frame) { static_cast<TcrmFrameVorgaenge*>(frame)->bearbeiten(); },
                                           [](QWidget* frame) { static_cast<TcrmFrameVorgaenge*>(frame)->loeschen(); },
                                           {}});
    TcrmFormMain::seiteRegistrieren(TcrmFormMain::Aufgaben,
                                    {[crmDb](TcrmFormMain& crm, QWidget* seite) -> QWidget* { return new TcrmFrameAufgaben(crm, crmDb(crm), seite); },
                                     [](QWidget* frame, bool erstesMal) {
                                         auto* a = static_cast<TcrmFrameAufgaben*>(frame);
                                         if (erstesMal)
                                             a->einrichten();
                                         else if (crmVars().AufgabenNeuLaden || !a->liste().isOpen())
                                             a->RefreshListe(-1, -1);
                                         return true;
                                     },
                                     [](QWidget* frame) { static_cast<TcrmFrameAufgaben*>(frame)->RefreshListe(-1, -1); },
                                     [](QWidget* frame, int art, int id) {
                                         if (art == CrmVars::Aufgabe)
                                             static_cast<TcrmFrameAufgaben*>(frame)->RefreshListe(art, id);
                                     }});
    TcrmFormMain::seitenListeRegistrieren(TcrmFormMain::Aufgaben,
                                          {[](QWidget* frame) -> Dataset* { return &static_cast<TcrmFrameAufgaben*>(frame)->liste(); },
                                           [](QWidget* frame) { static_cast<TcrmFrameAufgaben*>(frame)->bearbeiten(); },
                                           [](QWidget* frame) { static_cast<TcrmFrameAufgaben*>(frame)->loeschen(); },
                                           {}});
    TcrmFormMain::seiteRegistrieren(TcrmFormMain::Anrufe,
                                    {[crmDb](TcrmFormMain& crm, QWidget* seite) -> QWidget* { return new TcrmFrameAnrufe(crm, crmDb(crm), seite); },
                                     [](QWidget* frame, bool erstesMal) {
                                         auto* a = static_cast<TcrmFrameAnrufe*>(frame);
                                         if (erstesMal)
                                             a->einrichten();
                                         else if (crmVars().AnrufeNeuLaden || !a->liste().isOpen())
                                             a->RefreshListe(-1);
                                         return true;
                                     },
                                     [](QWidget* frame) { static_cast<TcrmFrameAnrufe*>(frame)->RefreshListe(-1); },
                                     [](QWidget* frame, int art, int id) {
                                         if (art == CrmVars::Anruf)
                                             static_cast<TcrmFrameAnrufe*>(frame)->RefreshListe(id);
                                     }});
    TcrmFormMain::seitenListeRegistrieren(TcrmFormMain::Anrufe,
                                          {[](QWidget* frame) -> Dataset* { return &static_cast<TcrmFrameAnrufe*>(frame)->liste(); },
                                           [](QWidget* frame) { static_cast<TcrmFrameAnrufe*>(frame)->bearbeiten(); },
                                           [](QWidget* frame) { static_cast<TcrmFrameAnrufe*>(frame)->loeschen(); },
                                           [](QWidget* frame, int art) {
                                               auto* a = static_cast<TcrmFrameAnrufe*>(frame);
                                               if (art == CrmVars::Aufgabe)
                                                   a->inAufgabe();
                                               else
                                                   a->inTermin();
                                           }});
}

void registerCrm(QWidget* mainWindow)
{
    if (Main_DM)
        new CrmModul(mainWindow ? static_cast<QObject*>(mainWindow) : QCoreApplication::instance(), Main_DM->mainDatabase);
    crmVars().LoadAmpelOptionen(IniFile(UserDatenPfad + QStringLiteral("DOMV.INI")));
    UpgradeHooks::termineUebernehmen() = [](Database& db) {
        Tcrm_DM dm(db);
        dm.ConvertTermine();
    };

    NachweisTerminHooks::terminEintragen() = [](Database& db, const NachweisTermin& t) {
        if (crm_DM && &crm_DM->database() == &db)
            return crm_DM->TerminAusNachweis(t);
        Tcrm_DM dm(db);
        return dm.TerminAusNachweis(t);
    };

    HauptfensterDienste& dienste = hauptfensterDienste();
    dienste.crmFensterErzeugen = [](QWidget* haupt, bool nurCrm) -> QDialog* {
        auto* fenster = new TcrmFormMain(haupt, nurCrm);
        crmFenster() = fenster;
        if (!nurCrm) {
            fenster->hide();
            fenster->InitCRM();
        }
        return fenster;
    };
    dienste.crmAktiv = [] { return !crmFenster().isNull(); };
    dienste.crmMailHolenLaeuft = [] {
        const TcrmFormMain* f = crmFenster().data();
        return f && f->mailHolen() && f->mailHolen()->HolenLaeuft();
    };
    dienste.crmAbfrageAbwarten = [] {
        if (TcrmFormMain* f = crmFenster().data())
            f->ErinnerungAbwarten();
    };
    dienste.crmTimerSetzen = [](bool ein) {
        if (TcrmFormMain* f = crmFenster().data())
            f->SetTimersEnabled(ein);
    };
    // The main window's reminder button: the CRM window's reminder list.
    CommandRegistry::instance().add(QStringLiteral("dxBarButtonErinnerungenClick"), [](CommandCall&) {
        if (TcrmFormMain* f = crmFenster().data())
            f->dxBarLargeButtonErinnerungenClick();
    });
    // "Termine" and "E-Mail" of the main window (modus 1: on the e-mail page).
    CommandRegistry::instance().add(QStringLiteral("TcrmFormMain"), [mainWindow](CommandCall& call) {
        TcrmFormMain* f = crmFenster().data();
        if (!f) {
            f = new TcrmFormMain(mainWindow, false);
            crmFenster() = f;
            f->ErsteAnzeige = true;
        }
        const bool mitEMail = call.modus == 1;
        const bool ersteAnzeige = f->ErsteAnzeige;
        f->MitEMailOeffnen = mitEMail;
        if (f->isMinimized())
            f->showNormal();
        else
            f->show();
        f->raise();
        f->activateWindow();
        if (mitEMail) {
            if (!ersteAnzeige && f->aktiveSeite() != TcrmFormMain::EMail)
                f->SeiteWechseln(TcrmFormMain::EMail);
            // The e-mail page refused: the window goes back.
            if (f->aktiveSeite() != TcrmFormMain::EMail)
                f->hide();
        }
        f->MitEMailOeffnen = false;
    });
    crmMailSeiteRegistrieren();
    crmListenSeitenRegistrieren();
    // The simple appointment list: from the main window (onr the house, -1 all;
    // modus the period choice, -1 the stored one) and from other windows by name.
    CommandRegistry::instance().add(QStringLiteral("TTerminListeDlg"), [mainWindow](CommandCall& call) {
        TTerminListeDlg liste(Main_DM->mainDatabase, mainWindow);
        liste.ObjektNr = call.onr > 0 ? call.onr : -1;
        liste.ZeitraumWahl = call.modus;
        liste.ShowTerminliste();
    });
    WindowRegistry::instance().add(QStringLiteral("TTerminListeDlg"), [mainWindow](QVariantMap& f) {
        auto zahl = [&f](const char* k, int vorgabe) { return f.value(QString::fromLatin1(k), vorgabe).toInt(); };
        TTerminListeDlg liste(Main_DM->mainDatabase, mainWindow);
        liste.ObjektNr = zahl("ONR", -1) > 0 ? zahl("ONR", -1) : -1;
        liste.KontoNr = zahl("KNR", -1);
        liste.EigNr = zahl("EigNr", -1);
        liste.KontaktNr = zahl("KontaktNr", -1);
        liste.GeraetNr = zahl("GNR", -1);
        liste.NurGeraet = liste.GeraetNr > 0;
        liste.ZeitraumWahl = zahl("Zeitraum", -1);
        liste.SofortNeu = f.value(QStringLiteral("Neu")).toBool();
        liste.ShowTerminliste();
        f.insert(QStringLiteral("NR"), liste.NeueNr);
        f.insert(QStringLiteral("NeueNr"), liste.NeueNr);
        return liste.NeueNr > 0 || liste.result() == QDialog::Accepted;
    });
    // "Termine" of the master data (house, unit, contact, insurance): a new CRM
    // appointment for the handed-over house, unit, tenant, owner and contact.
    // The address picker's "Adressbuch": contacts from the staff member's address book or a vCard file.
    WindowRegistry::instance().add(QStringLiteral("TFormOutlook_Contacts_sync"), [mainWindow](QVariantMap&) {
        if (!crm_DM && !Main_DM)
            return false;
        TFormOutlook_Contacts_sync dlg(crm_DM ? crm_DM->database() : Main_DM->mainDatabase, QApplication::activeWindow() ? QApplication::activeWindow() : mainWindow);
        return dlg.exec() == QDialog::Accepted;
    });
    WindowRegistry::instance().add(QStringLiteral("TFrameTermine"), [](QVariantMap& f) {
        if (!TFrameTermine::AusStammdaten(f))
            return false;
        if (TcrmFormMain* crm = crmFenster())
            crm->termineNeuLaden();
        return true;
    });
    // The main window's search: one found appointment in its dialog.
    WindowRegistry::instance().add(QStringLiteral("TTerminDlg"), [mainWindow](QVariantMap& f) {
        auto zahl = [&f](const char* k) { return f.value(QString::fromLatin1(k), -1).toInt(); };
        TTerminListeDlg liste(Main_DM->mainDatabase, mainWindow);
        liste.ObjektNr = zahl("OBJEKT") > 0 ? zahl("OBJEKT") : -1;
        liste.KontoNr = zahl("KNR");
        liste.EigNr = zahl("EIG") > 0 ? zahl("EIG") : -1;
        liste.KontaktNr = zahl("LIEF") > 0 ? zahl("LIEF") : -1;
        liste.OpenTermine();
        return liste.EinenTerminBearbeiten(zahl("NR"));
    });
    // Incoming calls, own calls, missed calls and their start and close steps.
    telefonieRegistrieren(mainWindow);
    // The staff chat: started after the CRM window, ended before it closes.
    dienste.chatStarten = [](QWidget* haupt) {
        if (!Main_DM || Vars->ChatAktiv)
            return;
        // a window the "Chat" command made before the start gives way to the started one
        delete TcrmChatForm::fenster().data();
        try {
            TcrmChatForm::fenster() = TcrmChatForm::Starten(Main_DM->mainDatabase, Vars->AktMitarbeiterID, haupt);
        } catch (const DbError& e) {
            qWarning().noquote() << "chat not started:" << e.message();
        }
        Vars->ChatAktiv = !TcrmChatForm::fenster().isNull();
    };
    dienste.chatBeenden = [] {
        Vars->ChatAktiv = false;
        if (TcrmChatForm* f = TcrmChatForm::fenster().data()) {
            f->Beenden();
            f->Freigeben = true;
            f->close();
            // Later: a send may still wait in its connection loop.
            f->deleteLater();
        }
    };
    // "Chat" of the main and the CRM window: back the number of colleagues; the
    // window shows itself when there is one.
    CommandRegistry::instance().add(QStringLiteral("TcrmChatForm"), [mainWindow](CommandCall& call) {
        if (!TcrmChatForm::fenster()) {
            if (!Main_DM)
                return;
            TcrmChatForm::fenster() = new TcrmChatForm(Main_DM->mainDatabase, Vars->AktMitarbeiterID, mainWindow);
        }
        TcrmChatForm* f = TcrmChatForm::fenster().data();
        call.ergebnis = f->anzahlKollegen();
        if (call.ergebnis == 0)
            return;
        if (f->isMinimized())
            f->showNormal();
        else
            f->show();
        f->raise();
        f->activateWindow();
    });
    WindowHooks::emailKontenEditor() = [](Dataset& konten, bool standardKontoZeigen, QWidget* parent) {
        TEmailKontenEdDlg dlg(konten, standardKontoZeigen, parent);
        return dlg.exec() == QDialog::Accepted;
    };
}

}
