// The settlements page of the main window: its steps, its house and the
// settlement assistants of the classic menu "&Abrechnungen".
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TMain_DM.h"
#include "shell/CommandCatalogue.h"
#include "shell/CurrentHouse.h"
#include "shell/ui/AbrechnungenPage.h"
#include "shell/ui/MainCommands.h"
#include "shell/ui/RibbonPages.h"
#include "shell/ui/Sammellistendruck.h"
#include "shell/ui/TMain.h"

#include <QComboBox>

namespace domv {

namespace {

// Binds the steps of the settlements page and the settlement assistants to their routines, each
// kept under its command ID. A step reads the current house from Vars and the period and options
// from the page when it runs, not when it is registered. It then hands over to a run of the page,
// to a window opened through one of the two registries, or to sammelliste() for a collective list.
// hausWechseln() changes Vars->AktONR, the house number these steps share, and reloads what
// depends on it.
CommandRegistry& registry() { return CommandRegistry::instance(); }
Database& db() { return Main_DM->mainDatabase; }

// Needs both a house in the database and a current one; otherwise it tells the user itself, so
// callers just return on false.
bool hausDa()
{
    if (Vars->AnzHaeuser > 0 && Vars->AktONR > 0)
        return true;
    MsgDlg(kKeinHaus, MsgKind::Information);
    return false;
}

// A window of another subsystem on the current house; while nobody registered it
// the registry names it as not available.
void fensterOeffnen(const char* fenster, const QString& caption, int modus = -1)
{
    CommandCall call;
    call.modus = modus;
    call.onr = Vars->AktONR;
    call.enr = Vars->AktENR;
    // The result of run() is dropped here. A step that depends on how the window ended has to call
    // the registry itself and keep its CommandCall, as the meter reading step does.
    registry().run(QString::fromLatin1(fenster), caption, call);
}

}

void MainCommands::registerAbrechnungen()
{
    // A lambda rather than a stored reference, so the page is fetched anew at each run of a step.
    const auto seite = [this] { return &m_main.abrechnungen(); };
    // A step of the page: the routine with the step's caption.
    const auto schritt = [this](const char* id, std::function<void(const QString& caption)> f) {
        // The routine is moved into the stored lambda, which then owns it beyond this function.
        // False is returned because no window was run through fenster(), which reports true when
        // it ran one.
        own(id, [f = std::move(f)](const Befehl&, CommandCall& call) {
            f(call.caption);
            return false;
        });
    };

    // "Nebenkostenabrechnung"
    schritt("MietNKButtonClick", [seite](const QString&) { seite()->abrechnungStarten(false); });
    schritt("MietNKSammelClick", [this, seite](const QString&) {
        if (hausDa())
            sammelliste(Abrechnungsschritte::mieterSammelliste(db(), Vars->AktONR, seite()->bkVon(), seite()->bkBis()));
    });
    schritt("MietUmlKontrollButtonClick", [](const QString& caption) { fensterOeffnen("TUmKonWasForm", caption); });
    // The same window serves the WEG control step further down; modus tells them apart, 3 here and
    // the default -1 there.
    schritt("MietKontrollButtonClick", [](const QString& caption) { fensterOeffnen("TKontrollDlg", caption, 3); });
    schritt("MietAnzZaehlerstaendeSpeichernButtonClick", [](const QString& caption) {
        if (!hausDa())
            return;
        // The snapshot first: the new year changes the readings. Without a saved
        // snapshot the new year is not entered.
        CommandCall call;
        call.onr = Vars->AktONR;
        // Both tests are needed: run() tells whether the window ran at all, ergebnis how it was
        // closed. A snapshot the user cancels therefore stops the step too.
        if (!registry().run(QStringLiteral("AnteileZaehlerstaendeSpeichern"), caption, call) || call.ergebnis != mrOk)
            return;
        // The house row is opened, posted or cancelled and committed by the new-year window itself.
        QVariantMap f;
        WindowRegistry::instance().open(QStringLiteral("TNeuesWSDLG"), f, caption);
    });
    schritt("cxButtonHDBewClick", [seite](const QString&) { seite()->bescheinigung(true); });

    // "WEG-Abrechnung"
    schritt("WEGAbrButtonClick", [seite](const QString&) { seite()->abrechnungStarten(true); });
    schritt("WEGRuecklagenButtonClick", [seite](const QString& caption) {
        // The inner lambda holds caption by reference, so it must be run before
        // verborgenAusfuehren() returns and may not be stored for later.
        seite()->verborgenAusfuehren([&caption] { fensterOeffnen("TRueckLDlg", caption); });
    });
    schritt("WEGGeldButtonClick", [this, seite](const QString&) {
        if (hausDa())
            sammelliste(Abrechnungsschritte::bankkontenEntwicklung(db(), Vars->AktONR, seite()->bkVon(), seite()->bkBis(), Vars->AktHausText));
    });
    schritt("WEGSammelListButtonClick", [this, seite](const QString&) {
        if (!hausDa())
            return;
        const int iart = Abrechnungsschritte::wegSammelArt(AktObjektArt, seite()->wegGemeinsam());
        sammelliste(Abrechnungsschritte::wegSammelliste(db(), Vars->AktONR, iart, seite()->bkVon(), seite()->bkBis()));
    });
    schritt("WEGKontrollListButtonClick", [](const QString& caption) { fensterOeffnen("TKontrollDlg", caption); });
    schritt("WEGAntZaehlerstaendeSpeichernClick", [](const QString& caption) { fensterOeffnen("AnteileZaehlerstaendeSpeichern", caption); });
    schritt("cxButtonHDClick", [seite](const QString&) { seite()->bescheinigung(false); });
    schritt("cxButtonRLVermoegenClick", [](const QString& caption) { fensterOeffnen("TWEGAbstimmungDlg", caption); });
    // The certificate run of bescheinigung(): the settlement dialog with kind 60.
    registry().add(QStringLiteral("cxButtonHDBewClick"), [seite] {
        seite()->abrechnungslauf(60, seite()->titelNK(), QStringLiteral("Bescheinigung §35a"), {{QStringLiteral("HDBasisArt"), 1}});
    });
    registry().add(QStringLiteral("cxButtonHDClick"), [seite] {
        // The owners' certificate: owners only in an owners-only house or with "E/B gemeinsam".
        const int basis = AktObjektArt == 1 || seite()->wegGemeinsam() ? 3 : 2;
        seite()->abrechnungslauf(60, seite()->titelWEG(), QStringLiteral("Bescheinigung §35a"), {{QStringLiteral("HDBasisArt"), basis}});
    });

    // "Wirtschaftsplan"
    schritt("WiplNeuesJahrButtonClick", [seite](const QString& caption) {
        QVariantMap f{{QStringLiteral("Modus"), 1}};
        // The map works in both directions: Modus goes in, and the two date fields are read back
        // from it afterwards. The year text is therefore only changed when open() succeeded.
        if (WindowRegistry::instance().open(QStringLiteral("TWiplZeitDlg"), f, caption))
            seite()->setWiplJahrText(QStringLiteral("Jahr eingeben, eingestellt ist ") + f.value(QStringLiteral("cxDateEdit1")).toString()
                                     + QStringLiteral(" - ") + f.value(QStringLiteral("cxDateEdit2")).toString());
    });
    schritt("WiplGelanteKostenButtonClick", [this](const QString& caption) {
        if (!hausDa())
            return;
        const Abrechnungsschritte::WiplZeitraum z = m_main.abrechnungen().wiplZeitraum();
        // This window gets the old period as QDate values, while the overall plan below gets the
        // same fields unconverted. "01.01.2023" becomes 1 January 2023; text that doesn't fit the
        // pattern, such as an empty one, becomes an invalid QDate.
        QVariantMap f{{QStringLiteral("Wiplzeitraum"), m_main.abrechnungen().wiplJahr()},
                      {QStringLiteral("NeuVon"), z.neuVon},
                      {QStringLiteral("NeuBis"), z.neuBis},
                      {QStringLiteral("AltVon"), QDate::fromString(z.altVon, QStringLiteral("dd.MM.yyyy"))},
                      {QStringLiteral("AltBis"), QDate::fromString(z.altBis, QStringLiteral("dd.MM.yyyy"))},
                      {QStringLiteral("AbrAuswArt"), Abrechnungsschritte::wiplArt(AktObjektArt, m_main.abrechnungen().wiplGemeinsam())}};
        WindowRegistry::instance().open(QStringLiteral("TEWiplGesDlg"), f, caption);
    });
    schritt("cxButton2aClick", [](const QString& caption) { fensterOeffnen("TWiplHeizDlg", caption); });
    schritt("WiplGesButtonClick", [this, seite](const QString& caption) {
        if (!hausDa())
            return;
        const QString form = QStringLiteral("TGesWiplPrForm");
        // Asked before anything is collected, because a false from open() further down ends the
        // step without a message. A window that isn't registered has to be reported here.
        if (!WindowRegistry::instance().has(form)) {
            MsgDlg(funktionNichtVerfuegbarText(caption), MsgKind::Information);
            return;
        }
        const Abrechnungsschritte::WiplZeitraum z = m_main.abrechnungen().wiplZeitraum();
        const OpeningSequence::WiplOptionen o = seite()->wiplOptionen();
        QVariantMap f{{QStringLiteral("WiDatenAlt"), Abrechnungsschritte::altePlanzahlen(db(), Vars->AktONR)},
                      {QStringLiteral("WiplVon"), z.neuVon},
                      {QStringLiteral("WiplBis"), z.neuBis},
                      {QStringLiteral("AltVon"), z.altVon},
                      {QStringLiteral("AltBis"), z.altBis},
                      {QStringLiteral("HeizIntern"), seite()->heizkostenIntern()},
                      {QStringLiteral("NullWerte"), o.nullw},
                      {QStringLiteral("NichtUmlZuerst"), o.numlZuerst},
                      {QStringLiteral("NullWGKosten"), o.nullWGKosten},
                      {QStringLiteral("Sortierung"), seite()->sortierung()},
                      {QStringLiteral("AbrAuswArt"), Abrechnungsschritte::wiplArt(AktObjektArt, seite()->wiplGemeinsam())}};
        // After a failed print there is no new plan to take over.
        if (!WindowRegistry::instance().open(form, f, caption))
            return;
        // Only an explicit Yes takes the figures over; any other way of leaving the question keeps
        // the plan data as it is.
        if (MsgDlg(QString::fromUtf8(Abrechnungsschritte::kPlanzahlenFrage), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes)
            Abrechnungsschritte::planzahlenUebernehmen(db(), Vars->AktONR);
    });
    schritt("WiplEinzelnButtonClick", [this, seite](const QString& caption) {
        if (!hausDa())
            return;
        const Abrechnungsschritte::WiplZeitraum z = m_main.abrechnungen().wiplZeitraum();
        // A non-empty text is the reason the period can't be used; it is shown and the run doesn't
        // start.
        if (const QString fehler = Abrechnungsschritte::wiplZeitraumFehler(z); !fehler.isEmpty()) {
            MsgDlg(fehler, MsgKind::Information);
            return;
        }
        const QVariantMap werte = Abrechnungsschritte::wiplUebergabe(z, m_main.abrechnungen().wiplJahr());
        seite()->abrechnungslauf(Abrechnungsschritte::wiplArt(AktObjektArt, seite()->wiplGemeinsam()), seite()->titelWIPL(), caption, werte);
    });

    // "Haus wechseln"
    own("dxBarButtonAbrHausWechselnClick", [this](const Befehl&, CommandCall&) {
        hausWechseln();
        return false;
    });

    // The settlement assistants of the classic menu: the kind, then the window of
    // the catalogue row.
    const auto assistent = [this](std::function<int()> art, bool wegText) {
        // The kind comes from a function so that it is worked out at the click. It is put into
        // both call.modus and Vars->AbrAuswArt before fenster() opens the window, so either source
        // gives the same value there.
        return [this, art = std::move(art), wegText](const Befehl& b, CommandCall& call) {
            call.modus = art();
            Vars->AbrAuswArt = call.modus;
            if (wegText)
                call.titel = Abrechnungsschritte::wegAssistentText(call.caption);
            return fenster(b, call);
        };
    };
    own("NKAbrechnungBewohnerClick", assistent([] { return 1; }, false));
    own("WEGAbrechnunggetrenntClick", assistent([] { return 2; }, true));
    own("WEGAbrechnungEBgemeinsamClick", assistent([] { return 3; }, true));
    own("WIPLgetrenntClick", assistent([] { return 4; }, false));
    // The one assistant whose kind isn't a constant: it follows the object kind, which can change
    // with the house between registration and click.
    own("WIPLgemeinsamClick", assistent([] { return Abrechnungsschritte::wiplGemeinsamArt(AktObjektArt); }, false));
}

// The replaceable print only gets lists whose fehlt is empty. A list with something in fehlt goes
// to Sammellistendruck even when a replacement is set, and so does every list when none is set,
// since calling an empty std::function would throw.
void MainCommands::sammelliste(const Abrechnungsschritte::Sammelliste& liste)
{
    if (liste.fehlt.isEmpty() && sammellisteDrucken) {
        sammellisteDrucken(liste);
        return;
    }
    Sammellistendruck::drucken(liste);
}

void MainCommands::hausWechseln()
{
    if (!TVarsMessages::hasHausPicker()) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Haus wechseln")), MsgKind::Information);
        return;
    }
    // The picker works on a copy, so a cancelled choice or a number of 0 or below leaves the
    // current house untouched.
    int onr = Vars->AktONR;
    if (!TVarsMessages::pickHaus(onr) || onr <= 0)
        return;
    // Must be set before the steps below, which select and load by the current house.
    Vars->AktONR = onr;
    {
        // The combo follows without running its own change handler.
        const bool bereit = m_main.AnsichtBereit();
        // The earlier state is put back afterwards rather than plain true, so a view that wasn't
        // ready before the change isn't marked ready by it.
        m_main.setAnsichtBereit(false);
        m_main.m_pages->selectCurrentHouse(m_main.m_pages->hausAbrechnung());
        m_main.setAnsichtBereit(bereit);
    }
    m_main.HausDatenLaden();
    m_main.AbrechnungenAnzeigen();
    // The allocation keys belong to a house, so they are loaded again for the new number.
    Vars->LoadUmlageschluessel(Vars->AktONR, false, db());
}

}
