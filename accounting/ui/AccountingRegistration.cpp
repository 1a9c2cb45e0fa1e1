#include "accounting/ui/AccountingRegistration.h"
#include "accounting/ui/Begleitdialoge.h"
#include "accounting/ui/DatevRegistration.h"
#include "accounting/ui/TBelNrDlg.h"
#include "accounting/ui/TBilanzSchweizDlg.h"
#include "accounting/ui/THausAbrDlg.h"
#include "accounting/ui/TJournalEinAusDlg.h"
#include "accounting/ui/TRAPListDlg.h"
#include "accounting/ui/TBuchenDlg.h"
#include "accounting/ui/TBuchhaltungForm.h"
#include "accounting/ui/TJAbschlDlg.h"
#include "accounting/KontostaendeAktualisieren.h"
#include "core/ui/TLaufBForm.h"
#include "core/ui/WindowHooks.h"
#include <QApplication>
#include "accounting/ui/THDBetragEditDlg.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "accounting/ui/TMKrListDlg.h"
#include "accounting/ui/TSpezKontenDlg.h"
#include "accounting/ui/TUstneuStepDlg.h"
#include "accounting/ui/TBuVorlagDlg.h"
#include "accounting/ui/TUmbuchDlg.h"
#include "accounting/ui/TWDatumDlg.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"
#include "accounting/Buchungsroutinen.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/ui/PageRegistry.h"
#include "masterdata/HausLoeschen.h"

#include <stdexcept>

namespace domv {

namespace {

// "Kontostände aktualisieren" of all houses (-1) or one: the repairs and the
// recomputation with the progress window, then the routine's message.
void kontostaendeAktualisieren(Database& db, int onr, QWidget* parent)
{
    KontostaendeAktualisieren routine(db, Main_DM ? &Main_DM->berichte() : nullptr, Land);
    KontostaendeAktualisieren::Ergebnis e;
    {
        TLaufBForm lauf(parent);
        lauf.setWindowTitle(QStringLiteral("Kontostände aktualisieren"));
        lauf.show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        e = routine.ausfuehren(onr, [&lauf](int schritt) {
            lauf.setText(schritt > KontostaendeAktualisieren::kAnzahlReparaturen
                             ? QStringLiteral("Kontostände werden neu berechnet")
                             : QStringLiteral("Datenreparatur ") + QString::number(schritt) + QStringLiteral(" von ")
                                 + QString::number(KontostaendeAktualisieren::kAnzahlReparaturen));
            lauf.setPosition(100.0 * (schritt - 1) / (KontostaendeAktualisieren::kAnzahlReparaturen + 1));
            lauf.repaint();
        });
        QApplication::restoreOverrideCursor();
    }
    MsgDlg(e.meldung, e.ok ? MsgKind::Information : MsgKind::Error);
}

const QString kZurueck = QStringLiteral("&Zurück");
const QString kAuswahl = QStringLiteral("&Auswahl");

// The chart of accounts of the current house in management mode.
void kontenVerwalten(int auswahlart, bool anfangsbestand)
{
    if (!KtoAuswDlg || !Vars)
        return;
    TKtoAuswDlg& d = *KtoAuswDlg;
    d.Auswahlart = auswahlart;
    d.AktONR = Vars->AktONR;
    d.AktKNR = -1;
    d.setOKCaption(kZurueck);
    d.setAnfangsbestandSichtbar(anfangsbestand);
    struct Zuruecksetzen {
        TKtoAuswDlg& d;
        ~Zuruecksetzen()
        {
            d.setOKCaption(kAuswahl);
            d.setAnfangsbestandSichtbar(false);
            d.Auswahlart = 0;
        }
    } z{d};
    d.Auswahl(AktObjektArt);
}

// The picker for windows of other subsystems: the caller's settings in, the
// chosen account's data out; the settings are reset afterwards.
bool kontoWaehlen(QVariantMap& f)
{
    if (!KtoAuswDlg)
        return false;
    TKtoAuswDlg& d = *KtoAuswDlg;
    d.Auswahlart = f.value(QStringLiteral("Auswahlart"), 0).toInt();
    d.AktONR = f.value(QStringLiteral("AktONR"), Vars ? Vars->AktONR : 0).toInt();
    d.AktKNR = f.value(QStringLiteral("AktKNR"), -1).toInt();
    d.ObjektFest = f.value(QStringLiteral("ObjektFest"), false).toBool();
    if (f.contains(QStringLiteral("OKCaption")))
        d.setOKCaption(f.value(QStringLiteral("OKCaption")).toString());
    if (f.contains(QStringLiteral("Baumansicht")))
        d.setBaumansicht(f.value(QStringLiteral("Baumansicht")).toBool());
    d.setBearbeitenSichtbar(f.value(QStringLiteral("BearbeitenSichtbar"), true).toBool());
    d.setAlleLieferantenSichtbar(f.value(QStringLiteral("AlleLieferantenSichtbar"), false).toBool());
    const QString altCaption = d.windowTitle();
    if (f.contains(QStringLiteral("Caption")))
        d.setWindowTitle(f.value(QStringLiteral("Caption")).toString());
    const bool ok = d.Auswahl(f.value(QStringLiteral("Seite"), 2).toInt());
    const bool alleLieferanten = d.alleLieferanten();
    d.ObjektFest = false;
    d.setOKCaption(kAuswahl);
    d.setBearbeitenSichtbar(true);
    d.setAlleLieferantenSichtbar(false);
    if (f.contains(QStringLiteral("Caption")))
        d.setWindowTitle(altCaption);
    if (!ok)
        return false;
    f.insert(QStringLiteral("AktKNR"), d.AktKNR);
    f.insert(QStringLiteral("AktONR"), d.AktONR);
    f.insert(QStringLiteral("KontoNrStr"), d.KontoNrStr);
    f.insert(QStringLiteral("KontoBez"), d.KontoBez);
    f.insert(QStringLiteral("KontoText"), d.KontoText);
    f.insert(QStringLiteral("SaldoText"), d.SaldoText);
    f.insert(QStringLiteral("KontoKlasse"), d.KontoKlasse);
    f.insert(QStringLiteral("BankNr"), d.BankNr);
    f.insert(QStringLiteral("RLPos"), d.RLPos);
    f.insert(QStringLiteral("SEVKNR"), d.SEVKNR);
    f.insert(QStringLiteral("Buchungstexte"), d.Buchungstexte);
    f.insert(QStringLiteral("UstVor"), d.UstVor);
    f.insert(QStringLiteral("BewohnerSeite"), d.BewohnerSeite);
    f.insert(QStringLiteral("HDMoeglich"), d.HDMoeglich);
    f.insert(QStringLiteral("AlleLieferanten"), alleLieferanten);
    return true;
}

// The picker for one special account: expense accounts (type 1) of the house on
// one side; the chosen account number, 0 when cancelled.
int aufwandskontoWaehlen(int onr, int seite)
{
    QVariantMap f{{QStringLiteral("Auswahlart"), 1}, {QStringLiteral("AktONR"), onr}, {QStringLiteral("ObjektFest"), true},
                  {QStringLiteral("Seite"), seite}};
    return kontoWaehlen(f) ? f.value(QStringLiteral("AktKNR")).toInt() : 0;
}

// The marker with which the booking dialog asks to be reopened on a posting of
// its history for change.
constexpr int kBuchungAendern = 8888;

// The booking dialog from the main window: made when the global is empty,
// prepared and shown; reopened on a posting to change while the dialog asks for
// it (not from the quick-access bar, which also starts with a fresh dialog);
// released at the end.
void buchenAusfuehren(QWidget* parent, bool sollstModus, bool schnell)
{
    if (!Main_DM || !DM_2 || !Vars)
        return;
    if (schnell && BuchenDlg) {
        delete BuchenDlg;
        BuchenDlg = nullptr;
    }
    if (!BuchenDlg)
        BuchenDlg = new TBuchenDlg(*Main_DM, *DM_2, parent);
    struct Freigabe {
        ~Freigabe()
        {
            delete BuchenDlg;
            BuchenDlg = nullptr;
        }
    } freigabe;
    BuchenDlg->Z.SollstModus = sollstModus;
    BuchenDlg->Z.KontoSoll = -1;
    BuchenDlg->Init();
    while (!schnell && BuchenDlg && Vars->AktionsCode == kBuchungAendern) {
        const int ansicht = BuchenDlg->ansicht();
        const bool opSeite = BuchenDlg->seite() == 1;
        BuchenDlg->BuchungBearbeiten(BuchenDlg->Z.LetzteBNR);
        BuchenDlg->HDSperren();
        Vars->AktionsCode = 0;
        BuchenDlg->NeueBuchungModus(ansicht);
        BuchenDlg->Z.SollstModus = opSeite;
        BuchenDlg->Init();
    }
}

// "Buchung ändern" of the main window's booking view (also a double click and
// the search panel): the booking dialog in change mode on the handed posting;
// the view follows the saved one, which may have a new number.
void buchungAendern(QWidget* parent, CommandCall& call)
{
    if (!Main_DM || !DM_2 || !Vars)
        return;
    if (call.buchungNr < 0) {
        MsgDlg(Vars->MsgListeLeer, MsgKind::Information);
        return;
    }
    const bool eigener = !BuchenDlg;
    if (eigener)
        BuchenDlg = new TBuchenDlg(*Main_DM, *DM_2, parent);
    struct Freigabe {
        bool eigener;
        ~Freigabe()
        {
            if (!eigener)
                return;
            delete BuchenDlg;
            BuchenDlg = nullptr;
        }
    } freigabe{eigener};
    const int neu = BuchenDlg->BuchungBearbeiten(call.buchungNr);
    if (neu == -1)
        return;
    call.buchungNr = neu;
    call.geaendert = true;
    TVarsRoutines::ShowLastBookings(neu, true);
}

// "Buchung löschen" of the booking view: a member of a collective deletes its
// collective; the question comes from the deletion itself.
void buchungLoeschen(CommandCall& call)
{
    if (!Main_DM || !Vars)
        return;
    Database& db = Main_DM->mainDatabase;
    Query q(db, QStringLiteral("select LBNR, BETRAG from BUCHUNG where BNR=:BNR"));
    q.bind(QStringLiteral("BNR"), call.buchungNr);
    q.exec();
    if (!q.next()) {
        MsgDlg(Vars->MsgListeLeer, MsgKind::Information);
        return;
    }
    const bool sammler = !q.value(0).isNull();
    const int nr = sammler ? q.value(0).toInt() : call.buchungNr;
    const double betrag = q.value(1).toDouble();
    q.close();
    Buchungsroutinen r(db, *Vars);
    if (!r.BuchungLoeschen(nr, sammler, betrag, false, false))
        return;
    call.geaendert = true;
    TVarsRoutines::ShowLastBookings(-1, true);
}

// The statements of the main window: refused without a house, otherwise the
// dialog with its collective flag and kind.
void hausabrechnung(QWidget* parent, bool sammel, int art)
{
    if (!Vars || !Main_DM)
        return;
    if (Vars->AnzHaeuser < 1) {
        MsgDlg(QStringLiteral("Noch kein Haus angelegt."), MsgKind::Information);
        return;
    }
    THausAbrDlg dlg(Main_DM->mainDatabase, parent);
    dlg.Sammel = sammel;
    dlg.AbrArt = art;
    dlg.Execute();
}

// The accruals list for the reconciliation of an owners' association: the
// bookings in ("BNR", a list of numbers), whether one was changed out ("Geaendert").
bool rapListe(QWidget* parent, QVariantMap& f)
{
    if (!Main_DM)
        return false;
    QList<int> bnr;
    for (const QVariant& v : f.value(QStringLiteral("BNR")).toList())
        bnr << v.toInt();
    TRAPListDlg dlg(Main_DM->mainDatabase, parent);
    dlg.laden(bnr);
    dlg.exec();
    f.insert(QStringLiteral("Geaendert"), dlg.Geaendert);
    return true;
}
}

void registerAccounting(QWidget* mainWindow)
{
    if (!DM_2 || !Main_DM)
        return;
    // The account picker is made when it is first needed, as a window of the main
    // window; with the main window it goes, as a picker made at once would.
    if (!KtoAuswDlg.existing()) {
        static int registrierung = 0;
        const int nr = ++registrierung;
        KtoAuswDlg.setFactory([mainWindow]() -> TKtoAuswDlg* { return DM_2 ? new TKtoAuswDlg(*DM_2, mainWindow) : nullptr; });
        if (mainWindow)
            QObject::connect(mainWindow, &QObject::destroyed, [nr] {
                if (nr == registrierung)
                    KtoAuswDlg.setFactory({});
            });
    }
    if (!WDatumDlg)
        WDatumDlg = new TWDatumDlg(Main_DM->mainDatabase, mainWindow);
    QObject::connect(WDatumDlg, &QObject::destroyed, [] { WDatumDlg = nullptr; });

    CommandRegistry& c = CommandRegistry::instance();
    c.add(QStringLiteral("KontenClick"), [] { kontenVerwalten(0, false); });
    c.add(QStringLiteral("AnfangsbestandSaldovortrag1Click"), [] { kontenVerwalten(18, true); });
    c.add(QStringLiteral("LetzteBelNr1Click"), [mainWindow] {
        if (!Vars || !Main_DM)
            return;
        if (Vars->AnzHaeuser < 1) {
            MsgDlg(QStringLiteral("Noch kein Haus angelegt."), MsgKind::Information);
            return;
        }
        TBelNrDlg dlg(Main_DM->mainDatabase, mainWindow);
        dlg.HausNr = Vars->AktONR;
        dlg.Execute();
    });
    WindowRegistry::instance().add(QStringLiteral("TKtoAuswDlg"), kontoWaehlen);
    // The template list: choose mode for the new house, management mode from the
    // main window with the picker's state and bounds.
    WindowHooks::musterkontenrahmenListe() = [](QWidget* parent) {
        if (!Main_DM)
            return -1;
        TMKrListDlg d(Main_DM->mainDatabase, KtoAuswDlg.get(), parent);
        d.Verwalten = false;
        return d.Execute() ? d.GewaehltMKRNR : -1;
    };
    c.add(QStringLiteral("Stammkonten1Click"), [mainWindow] {
        if (!Main_DM)
            return;
        TMKrListDlg d(Main_DM->mainDatabase, KtoAuswDlg.get(), mainWindow);
        d.Verwalten = true;
        if (KtoAuswDlg) {
            if (KtoAuswDlg->isMaximized())
                d.setWindowState(Qt::WindowMaximized);
            else if (KtoAuswDlg->width() >= d.minimumWidth() && KtoAuswDlg->height() >= d.minimumHeight())
                d.setGeometry(KtoAuswDlg->geometry());
        }
        d.Execute();
        if (Vars && Vars->AktONR > 0)
            Vars->LoadUmlageschluessel(Vars->AktONR, false, Main_DM->mainDatabase);
    });
    // The main window refused before while other users are attached.
    c.add(QStringLiteral("USTAssistentfr20071Click"), [mainWindow] {
        if (!Main_DM)
            return;
        TUstneuStepDlg dlg(Main_DM->mainDatabase, {}, mainWindow);
        dlg.exec();
    });
    c.add(QStringLiteral("SpezielleKontenzuordnen1Click"), [mainWindow] {
        if (!Vars || !Main_DM)
            return;
        TSpezKontenDlg dlg(Main_DM->mainDatabase, mainWindow);
        dlg.HausNr = Vars->AktONR;
        dlg.kontoWaehlen = aufwandskontoWaehlen;
        dlg.Execute();
    });
    c.add(QStringLiteral("Kontostndeaktualisieren1Click"), [mainWindow] {
        if (Main_DM)
            kontostaendeAktualisieren(Main_DM->mainDatabase, -1, mainWindow);
    });
    WindowHooks::kontostaendeAktualisieren() = kontostaendeAktualisieren;
    // The house delete takes the house's collective postings as a whole.
    HausLoeschen::sammelbuchungenLoeschen() = [](Database& db, int onr) {
        if (!Vars)
            throw std::runtime_error("Die Sammelbuchungen können ohne Programmzustand nicht gelöscht werden.");
        Buchungsroutinen(db, *Vars).SammelbuchungenDesHausesLoeschen(onr);
    };
    // The main window asked "Buchungsabschluß durchführen?" before.
    c.add(QStringLiteral("Jahresabschlu1Click"), [mainWindow] {
        if (!Main_DM)
            return;
        TJAbschlDlg dlg(Main_DM->mainDatabase, mainWindow);
        dlg.Execute();
    });

    c.add(QStringLiteral("Hausabechnung1Click"), [mainWindow] { hausabrechnung(mainWindow, false, 0); });
    c.add(QStringLiteral("Einnahmeberschurechnung1Click"), [mainWindow] { hausabrechnung(mainWindow, false, 1); });
    c.add(QStringLiteral("USTListe1Click"), [mainWindow] { hausabrechnung(mainWindow, false, 2); });
    c.add(QStringLiteral("SammelHausabrechnung1Click"), [mainWindow] { hausabrechnung(mainWindow, true, 0); });
    c.add(QStringLiteral("SammelEinnahmeberschurechnung1Click"), [mainWindow] { hausabrechnung(mainWindow, true, 1); });
    c.add(QStringLiteral("SammelUSTListe1Click"), [mainWindow] { hausabrechnung(mainWindow, true, 2); });
    c.add(QStringLiteral("JournalEinAus1Click"), [mainWindow] {
        if (!Vars || !Main_DM || !DM_2)
            return;
        TJournalEinAusDlg dlg(Main_DM->mainDatabase, *DM_2, mainWindow);
        dlg.Haus = Vars->AktONR;
        dlg.exec();
    });
    c.add(QStringLiteral("Bilanz1Click"), [mainWindow] {
        if (!Main_DM || !DM_2)
            return;
        TBilanzSchweizDlg dlg(Main_DM->mainDatabase, *DM_2, mainWindow);
        dlg.exec();
    });
    WindowRegistry::instance().add(QStringLiteral("TRAPListDlg"), [mainWindow](QVariantMap& f) { return rapListe(mainWindow, f); });
    c.add(QStringLiteral("BEinAusClick"), [mainWindow](CommandCall& call) { buchenAusfuehren(mainWindow, false, call.modus == 1); });
    c.add(QStringLiteral("ASollstBuchenClick"), [mainWindow] { buchenAusfuehren(mainWindow, true, false); });
    c.add(QStringLiteral("BuchAnsichtBuchAndernClick"), [mainWindow](CommandCall& call) { buchungAendern(mainWindow, call); });
    c.add(QStringLiteral("BuchAnsichtBuchungLoeschenClick"), [](CommandCall& call) { buchungLoeschen(call); });
    Begleitdialoge::instance().add(QStringLiteral("TUmbuchDlg"),
                                   [](QWidget* parent) -> QDialog* { return DM_2 ? new TUmbuchDlg(DM_2->BuchIBDataSet, parent) : nullptr; });
    PageRegistry::instance().add(QStringLiteral("TBuchhaltungForm"), [](QWidget* owner, QWidget* host) -> QWidget* {
        return Main_DM ? new TBuchhaltungForm(Main_DM->mainDatabase, owner, host) : nullptr;
    });
    registerDatev(mainWindow);
    Begleitdialoge::instance().add(QStringLiteral("TBuVorlagDlg"), [](QWidget* parent) -> QDialog* {
        return Main_DM && DM_2 ? new TBuVorlagDlg(Main_DM->BuchVorlIBDataSet, *DM_2, parent) : nullptr;
    });
    Begleitdialoge::instance().add(QStringLiteral("THDBetragEditDlg"), [](QWidget* parent) -> QDialog* {
        return Main_DM ? new THDBetragEditDlg(Main_DM->mainDatabase, parent) : nullptr;
    });
}

}
