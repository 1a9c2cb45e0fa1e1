#include "crm/ui/TelefonieRegistrierung.h"

#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/TelefonieHooks.h"
#include "core/Telephony.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU1_DM.h"
#include "crm/TelefonieRegeln.h"
#include "crm/Tcrm_DM.h"
#include "crm/ui/TAnrufForm.h"
#include "crm/ui/TAnrufListeForm.h"
#include "crm/ui/TTAPILASTCALLForm.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcTelefonie, "domv.crm.telefonie.start")

namespace domv {

namespace {

QPointer<QWidget>& hauptfenster()
{
    static QPointer<QWidget> w;
    return w;
}
QPointer<TAnrufForm>& anrufForm()
{
    static QPointer<TAnrufForm> w;
    return w;
}
QPointer<TAnrufListeForm>& anrufListe()
{
    static QPointer<TAnrufListeForm> w;
    return w;
}
QPointer<TTAPILASTCALLForm>& verpassteForm()
{
    static QPointer<TTAPILASTCALLForm> w;
    return w;
}

Database& telefonieDb()
{
    return crm_DM ? crm_DM->database() : Main_DM->mainDatabase;
}

TAnrufListeForm* anrufListeErzeugen(QWidget* parent)
{
    if (!anrufListe())
        anrufListe() = new TAnrufListeForm(telefonieDb(), parent);
    return anrufListe();
}

TTAPILASTCALLForm* verpassteErzeugen(QWidget* parent)
{
    if (!verpassteForm())
        verpassteForm() = new TTAPILASTCALLForm(parent);
    return verpassteForm();
}

QList<TelefonieRegeln::VerpassterAnruf> verpassteAnrufe()
{
    return U1_DM ? TelefonieRegeln::VerpassteImSpeicher(U1_DM->TAPILetzt20MemData) : QList<TelefonieRegeln::VerpassterAnruf>();
}

TAnrufForm* anrufFormErzeugen(QWidget* parent)
{
    if (anrufForm())
        return anrufForm();
    auto* f = new TAnrufForm(telefonieDb(), parent);
    anrufForm() = f;
    f->anrufListe = [] { return anrufListeErzeugen(hauptfenster()); };
    f->verpasst = [](const TelefonieRegeln::VerpassterAnruf& a) {
        if (!U1_DM)
            return;
        TelefonieRegeln::VerpassteAnhaengen(U1_DM->TAPILetzt20MemData, a);
        // An open list of missed calls shows the new one at once.
        if (TTAPILASTCALLForm* v = verpassteForm(); v && v->isVisible())
            v->setAnrufe(verpassteAnrufe());
    };
    return f;
}

}

TAnrufForm* anrufFenster()
{
    return anrufForm();
}

TAnrufListeForm* anrufListeFenster()
{
    return anrufListe();
}

TTAPILASTCALLForm* verpassteAnrufeFenster()
{
    return verpassteForm();
}

void telefonieRegistrieren(QWidget* mainWindow)
{
    hauptfenster() = mainWindow;
    // Every event of the line reaches the incoming-call window (on the UI thread).
    setAnrufHook([](const Anrufereignis& e) { anrufFormErzeugen(hauptfenster())->TapiCallback(e); });

    // "Verpasster Anruf": the missed calls of this run, placed at call.punkt.
    CommandRegistry::instance().add(QStringLiteral("TTAPILASTCALLForm"), [](CommandCall& call) {
        TTAPILASTCALLForm* fenster = verpassteErzeugen(hauptfenster());
        fenster->setAnrufe(verpassteAnrufe());
        fenster->show();
        fenster->platzieren(call.punkt);
        fenster->raise();
    });

    TelefonieHooks::telefonieStarten() = [](QWidget* haupt) {
        if (haupt)
            hauptfenster() = haupt;
        if (U1_DM) {
            try {
                TelefonieRegeln::VerpassteLaden(U1_DM->TAPILetzt20MemData,
                                                TelefonieRegeln::VerpassteLesen(IniFile(TVars::DomvIniFileName())));
            } catch (const std::exception& e) {
                qCWarning(lcTelefonie) << "missed calls not read:" << e.what();
            }
        }
        anrufFormErzeugen(hauptfenster());
        if (Vars && Vars->TapiAktiv)
            anrufListeErzeugen(hauptfenster());
        verpassteErzeugen(hauptfenster());
    };

    TelefonieHooks::telefonieBeenden() = [] {
        // The note being typed is saved before the program ends.
        if (TAnrufListeForm* l = anrufListe()) {
            l->close();
            delete l;
        }
        // Only a list that the start loaded is written back: an aborted start
        // keeps the calls of the last exit.
        if (U1_DM && U1_DM->TAPILetzt20MemData.isOpen()) {
            try {
                IniFile ini(TVars::DomvIniFileName());
                TelefonieRegeln::VerpassteSchreiben(ini, verpassteAnrufe());
            } catch (const std::exception& e) {
                qCWarning(lcTelefonie) << "missed calls not written:" << e.what();
            }
        }
        delete anrufForm().data();
        delete verpassteForm().data();
    };
}

}
