#include "receivables/ui/ReceivablesRegistration.h"
#include "accounting/Buchungsroutinen.h"
#include "accounting/Buchungswerte.h"
#include "accounting/ui/TBuchenDlg.h"
#include "core/CommandRegistry.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU1_DM.h"
#include "core/datamod/TU2_DM.h"
#include "core/db/Dataset.h"
#include "core/ui/WindowHooks.h"
#include "core/ui/TLaufBForm.h"
#include "receivables/Bankverzeichnis.h"
#include "receivables/Mahnbriefe.h"
#include "receivables/Personenbank.h"
#include "receivables/SEPAHinweis.h"
#include "receivables/Zahlungsdatei.h"
#include "receivables/Sammleransicht.h"
#include "core/ui/HinweisMitCheckbox.h"
#include "receivables/ui/TMahnGebStatusDlg.h"
#include "receivables/ui/TASollstDlg.h"
#include "receivables/ui/THZartenDlg.h"
#include "receivables/ui/TLastSchrDlg.h"
#include "receivables/ui/TManSollDlg.h"
#include "receivables/ui/TNKGUTNzDlg.h"
#include "receivables/ui/TMahnListDlg.h"
#include "receivables/ui/TBuKautListDlg.h"
#include "receivables/ui/TKautListDlg.h"
#include "receivables/ui/TSLEVZeigForm.h"
#include "receivables/ui/TOnlLernListDlg.h"
#include "receivables/ui/TOnlineBDlg.h"
#include "receivables/ui/TUListeDlg.h"
#include "receivables/ui/TGeldAnpDlg.h"
#include "receivables/Indexdateien.h"
#include "receivables/ui/TIndexMietDatenDlg.h"
#include "receivables/ui/TIndexMieteListForm.h"
#include "receivables/ui/TMietErhDlg.h"
#include "receivables/ui/TTermListDlg.h"
#include "receivables/ui/TUebDlg.h"
#include "receivables/ui/Zahlungsdialoge.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QPointer>
#include <memory>

namespace domv {

namespace {

// The progress window of the bank directory's long runs, with the hourglass;
// the window repaints every few milliseconds while the run goes on.
class Fortschrittsfenster {
public:
    explicit Fortschrittsfenster(QWidget* parent)
        : m_parent(parent)
    {
        f.beginnen = [this](const QString& ueberschrift, int gesamt) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            m_cursor = true;
            m_form = new TLaufBForm(m_parent);
            m_form->setText(ueberschrift + QStringLiteral("\nBitte warten\nvon ") + QString::number(gesamt));
            m_form->setPosition(0);
            m_form->setStep(gesamt > 0 ? 100.0 / gesamt : 0.0);
            m_form->show();
            m_uhr.start();
            QCoreApplication::processEvents();
        };
        f.schritt = [this] {
            if (!m_form)
                return;
            m_form->StepIt();
            if (m_uhr.elapsed() >= 30) {
                QCoreApplication::processEvents();
                m_uhr.restart();
            }
        };
        f.beenden = [this] { schliessen(); };
    }
    ~Fortschrittsfenster() { schliessen(); }
    Fortschritt f;

private:
    void schliessen()
    {
        if (m_cursor) {
            QApplication::restoreOverrideCursor();
            m_cursor = false;
        }
        delete m_form.data();
    }
    QWidget* m_parent;
    QPointer<TLaufBForm> m_form;
    QElapsedTimer m_uhr;
    bool m_cursor = false;
};

QString verzeichnisDatei()
{
    return Bankverzeichnis::datei(UserDatenPfad);
}

// The first start of a new firm: the directory that ships with the program (or
// a service file) is loaded before the first bank connection is typed in. A few
// thousand rows: the wait cursor, no window of its own.
void verzeichnisErstladen()
{
    if (!Main_DM)
        return;
    Database& db = Main_DM->mainDatabase;
    if (db.scalar(QStringLiteral("select count(*) from ONLBBLZ")).toInt() > 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        Bankverzeichnis::ImportBankDirectory(db, verzeichnisDatei());
    } catch (const DbError& e) {
        QApplication::restoreOverrideCursor();
        MsgDlg(e.message(), MsgKind::Error);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void verzeichnisLaden(QWidget* parent)
{
    if (!Main_DM)
        return;
    Fortschrittsfenster fenster(parent);
    Bankverzeichnis::ImportBankDirectory(Main_DM->mainDatabase, verzeichnisDatei(), fenster.f);
}

void bicIbanVorbelegen(QWidget* parent)
{
    if (!Main_DM)
        return;
    Database& db = Main_DM->mainDatabase;
    if (!Bankverzeichnis::aktuell(db, verzeichnisDatei())) {
        MsgDlg(Bankverzeichnis::kMsgNichtAktuell, MsgKind::Information);
        return;
    }
    if (MsgDlg(Bankverzeichnis::kFrageErgaenzen, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    try {
        Fortschrittsfenster fenster(parent);
        Bankverzeichnis::CompleteIBANBIC(db, fenster.f);
    } catch (...) {
        // The tables completed before the error stay; the error follows the message.
        MsgDlg(Bankverzeichnis::kMsgErgaenzt, MsgKind::Information);
        throw;
    }
    MsgDlg(Bankverzeichnis::kMsgErgaenzt, MsgKind::Information);
}

// The transfer editor for other subsystems' windows.
bool ueberweisungBearbeiten(QWidget* parent, QVariantMap& f)
{
    if (!DM_2)
        return false;
    Dataset& ds = DM_2->AuftrIBDataSet;
    const int modus = f.value(QStringLiteral("Modus"), 4).toInt();
    if (f.contains(QStringLiteral("BankNr")) && Vars)
        Vars->AktBankNr = f.value(QStringLiteral("BankNr")).toInt();
    const bool neu = f.value(QStringLiteral("Neu"), true).toBool();
    const QVariantMap werte = f.value(QStringLiteral("Werte")).toMap();
    const QString alteAuswahl = ds.selectSql();
    const bool eigeneZeile = neu && modus == 4 && !werte.isEmpty();
    struct Zurueck {
        Dataset& ds;
        const QString& sql;
        bool aktiv;
        ~Zurueck()
        {
            if (!aktiv)
                return;
            ds.close();
            ds.setSelectSql(sql);
        }
    } zurueck{ds, alteAuswahl, eigeneZeile};
    if (eigeneZeile) {
        ds.close();
        ds.setSelectSql(QStringLiteral("select * from AUFTRAG where ANR = -1"));
        ds.open();
        ds.append();
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            ds.setValue(it.key(), it.value());
        // Empfaenger {Art, ONR, Nummer}: the payee's bank connection from the master data.
        if (f.contains(QStringLiteral("Empfaenger"))) {
            const QVariantMap e = f.value(QStringLiteral("Empfaenger")).toMap();
            Personenbank bank;
            LoadPersonBank(ds.database(), e.value(QStringLiteral("Art")).toInt(), e.value(QStringLiteral("ONR")).toInt(),
                           e.value(QStringLiteral("Nummer")).toInt(), bank);
            ds.setValue(QStringLiteral("EMPF"), bank.inhaber);
            ds.setValue(QStringLiteral("EMPFBANK"), bank.bank);
            ds.setValue(QStringLiteral("EMPFKONTO"), bank.konto);
            ds.setValue(QStringLiteral("EMPFBLZ"), bank.blz);
            ds.setValue(QStringLiteral("EMPFBIC"), bank.bic);
            ds.setValue(QStringLiteral("EMPFIBAN"), bank.iban);
        }
    }
    TUebDlg dlg(ds, parent);
    dlg.Modus = modus;
    dlg.setAuswahlVerborgen(f.value(QStringLiteral("AuswahlVerborgen"), modus == 4).toBool());
    const bool ok = neu ? dlg.ExecuteNew() : dlg.ExecuteEdit();
    f.insert(QStringLiteral("GespeicherteANR"), dlg.GespeicherteANR);
    return ok;
}

// The transfer list in the mode of the command (0 forms, 1 a file per account,
// 2 QIF, 3 a file per bank code).
void ueberweisungsliste(QWidget* parent, const CommandCall& call)
{
    if (!DM_2)
        return;
    TUListeDlg dlg(DM_2->AuftrIBDataSet, parent);
    dlg.Modus = call.modus >= 0 && call.modus <= 3 ? call.modus : 0;
    dlg.Execute();
}

void sepaHinweis(QWidget* parent, const QString& schluessel)
{
    SEPAHinweis::SEPAHint(
        schluessel,
        [parent](const QString& text, const QString& titel, bool& nichtMehr) {
            return HinweisMitCheckbox(text, titel, nichtMehr, parent);
        },
        [](const QUrl& url) {
            if (!QDesktopServices::openUrl(url))
                MsgDlg(QStringLiteral("Die Seite %1 konnte nicht im Browser geöffnet werden.").arg(url.toString()),
                       MsgKind::Information);
        });
}

// The direct-debit list in the mode of the command (0 forms, 1 a file per
// account, 11 a file per bank code, 2 QIF).
void lastschriftliste(QWidget* parent, const CommandCall& call)
{
    if (!Main_DM)
        return;
    TLastSchrDlg dlg(Main_DM->mainDatabase, parent);
    dlg.setModusWert(call.modus);
    dlg.exec();
}

// The collector viewer for other subsystems' windows: "LBNR", "OPNR" (the
// position to show, -1 none), "Modus" ("buchen": about to be booked, back
// "BelegNr", "KAuszugNr", "KAuszugBlatt"; "loeschen": the button "&Löschen",
// back "Loeschen" true when the opener is to delete; "bearbeiten"; "anpassen":
// back "Anpassungen").
bool sammlerZeigen(QWidget* parent, QVariantMap& f)
{
    if (!Main_DM)
        return false;
    const QString modus = f.value(QStringLiteral("Modus")).toString();
    TSLEVZeigForm dlg(Main_DM->mainDatabase, parent);
    dlg.LBNR = f.value(QStringLiteral("LBNR")).toInt();
    dlg.BNR = f.value(QStringLiteral("OPNR"), -1).toInt();
    dlg.BuchModus = modus == QLatin1String("buchen");
    dlg.Online = buchungswerte().OnlineModus;
    dlg.LoeschenErlaubt = modus == QLatin1String("loeschen") || f.value(QStringLiteral("Loeschen")).toBool();
    dlg.BearbeitenZeigen = modus == QLatin1String("bearbeiten") || f.value(QStringLiteral("Bearbeiten")).toBool();
    dlg.AnpassenZeigen = modus == QLatin1String("anpassen");
    dlg.KAuszugZeigen = voreinstellungen().KauszugNr;
    dlg.KAuszugNr = f.value(QStringLiteral("KAuszugNr"), 1).toInt();
    dlg.KAuszugBlatt = f.value(QStringLiteral("KAuszugBlatt"), 1).toInt();
    const int r = dlg.exec();
    f.insert(QStringLiteral("Loeschen"), r == mrYes);
    f.insert(QStringLiteral("Anpassungen"), dlg.Anpassungen);
    if (r == QDialog::Accepted && dlg.BuchModus) {
        f.insert(QStringLiteral("BelegNr"), dlg.BelegNr);
        f.insert(QStringLiteral("KAuszugNr"), dlg.KAuszugNr);
        f.insert(QStringLiteral("KAuszugBlatt"), dlg.KAuszugBlatt);
        if (!dlg.Online)
            buchungswerte().LfdBelegNr = dlg.BelegNr;
    }
    return r == QDialog::Accepted || r == mrYes;
}

// The booking view shows the collector of a posting.
void sammlerDerBuchungZeigen(QWidget* parent, CommandCall& call)
{
    if (!Main_DM || call.buchungNr < 0)
        return;
    QVariantMap f{{QStringLiteral("LBNR"), Sammleransicht::sammlerDerBuchung(Main_DM->mainDatabase, call.buchungNr)},
                  {QStringLiteral("OPNR"), call.buchungNr}};
    call.ergebnis = sammlerZeigen(parent, f) ? mrOk : mrCancel;
}

// The dunning list; a second start while it is open does nothing.
// The deposit ledger of a tenant: "ONR", "KNR"; "SelbstBearbeiten" true reads and
// saves the tenant row itself, otherwise the unit dialog's row of
// TMain_DM.BewohnerIBDataSet (in edit state) takes the deposit columns.
bool kautionBearbeiten(QWidget* parent, QVariantMap& f)
{
    if (!Main_DM)
        return false;
    QWidget* eltern = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : parent;
    TBuKautListDlg dlg(Main_DM->mainDatabase, Main_DM->BuKautIBDataSet, eltern);
    dlg.ONR = f.value(QStringLiteral("ONR")).toInt();
    dlg.KNR = f.value(QStringLiteral("KNR")).toInt();
    dlg.SelbstBearbeiten = f.value(QStringLiteral("SelbstBearbeiten")).toBool();
    if (!dlg.SelbstBearbeiten)
        dlg.Bewohner = &Main_DM->BewohnerIBDataSet;
    return dlg.exec() == QDialog::Accepted;
}

void kautionslisteZeigen(QWidget* parent)
{
    if (!Main_DM || !DM_2)
        return;
    TKautListDlg dlg(*Main_DM, *DM_2, parent);
    dlg.exec();
}

void mahnlisteZeigen(QWidget* parent)
{
    static bool offen = false;
    if (offen || !Main_DM || !U1_DM || !U2_DM)
        return;
    offen = true;
    struct Zu {
        ~Zu() { offen = false; }
    } zu;
    TMahnListDlg dlg(Main_DM->mainDatabase, U1_DM->MahnlistIBQuery, U2_DM->dxMemDataMahnBewEig, parent);
    dlg.ShowList();
}

// The accounts of the letter run ("Konten": pairs of house and account), else
// every recipient of the table.
std::vector<Mahnbriefe::Empfaenger> gewaehlteEmpfaenger(const QVariantMap& f)
{
    std::vector<Mahnbriefe::Empfaenger> alle = U2_DM ? Mahnbriefe::ausTabelle(U2_DM->dxMemDataMahnBewEig)
                                                     : std::vector<Mahnbriefe::Empfaenger>{};
    if (!f.contains(QStringLiteral("Konten")))
        return alle;
    std::vector<Mahnbriefe::Empfaenger> out;
    for (const QVariant& k : f.value(QStringLiteral("Konten")).toList()) {
        const QVariantList paar = k.toList();
        for (const Mahnbriefe::Empfaenger& e : alle)
            if (paar.size() == 2 && e.onr == paar[0].toInt() && e.knr == paar[1].toInt())
                out.push_back(e);
    }
    return out;
}

// The fee step of the letter run: the dialog, then for "Mahngebühren" the fee of
// each chosen recipient. False when cancelled or when a house lacks its fee account.
bool mahngebuehren(QWidget* parent, QVariantMap& f)
{
    if (!Main_DM || !Vars)
        return false;
    const std::vector<Mahnbriefe::Empfaenger> empfaenger = gewaehlteEmpfaenger(f);
    IniFile ini(TVars::DomvIniFileName());
    const bool umlageB = Mahnbriefe::umlagefaehig(ini, false);
    const bool umlageE = Mahnbriefe::umlagefaehig(ini, true);
    bool umlage = false;
    for (const Mahnbriefe::Empfaenger& e : empfaenger)
        umlage = umlage || (e.knr > 199999 ? umlageE : umlageB);
    Mahnbriefe::GebuehrenWahl wahl;
    if (f.value(QStringLiteral("Vorgegeben")).toBool()) {
        // The choice of an earlier call with "NurDialog", now posted.
        wahl.keine = f.value(QStringLiteral("Keine")).toBool();
        wahl.sollstellen = f.value(QStringLiteral("Sollstellen")).toBool();
        wahl.festbetrag = f.value(QStringLiteral("Festbetrag")).toBool();
        wahl.datum = f.value(QStringLiteral("Datum")).toDate();
    } else {
        TMahnGebStatusDlg dlg(ini, parent);
        if (!umlage)
            dlg.festbetragVerbergen();
        // Missing fees and fee accounts are named before any letter goes out.
        Mahnbriefe::Gebuehren gebuehren;
        gebuehren.je = {0.0, Vars->MahnGeb1, Vars->MahnGeb2, Vars->MahnGeb3};
        dlg.pruefen = [&](const Mahnbriefe::GebuehrenWahl& w) {
            return Mahnbriefe::gebuehrenPruefen(Main_DM->mainDatabase, empfaenger, w, gebuehren, umlageB, umlageE);
        };
        if (dlg.exec() != QDialog::Accepted)
            return false;
        wahl = dlg.wahl();
    }
    f.insert(QStringLiteral("Keine"), wahl.keine);
    f.insert(QStringLiteral("Sollstellen"), wahl.sollstellen);
    f.insert(QStringLiteral("Festbetrag"), wahl.festbetrag);
    f.insert(QStringLiteral("Datum"), wahl.datum);
    // The caller checks the fee accounts its own way before anything is posted.
    if (f.value(QStringLiteral("NurDialog")).toBool())
        return true;
    Buchungsroutinen routinen(Main_DM->mainDatabase, *Vars);
    const QString fehlt = Mahnbriefe::gebuehrenSollstellen(Main_DM->mainDatabase, routinen, empfaenger, wahl, umlageB, umlageE);
    if (!fehlt.isEmpty()) {
        MsgDlg(fehlt, MsgKind::Information);
        return false;
    }
    return true;
}

// After the letters: the question, then the next level for the chosen recipients'
// items of the dunning list.
bool mahnstufeErhoehen(QVariantMap& f)
{
    if (!Main_DM || !Vars || !U1_DM || !U1_DM->MahnlistIBQuery.isOpen())
        return false;
    if (MsgDlg(Mahnbriefe::kFrageStufeErhoehen, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return false;
    std::vector<std::pair<int, int>> konten;
    for (const Mahnbriefe::Empfaenger& e : gewaehlteEmpfaenger(f))
        konten.emplace_back(e.onr, e.knr);
    U1_DM->MahnlistIBQuery.fetchAll(); // the list's items still to come
    Mahnbriefe::MahnstufeErhoehen(Main_DM->mainDatabase, Mahnliste::posten(U1_DM->MahnlistIBQuery), konten,
                                  QDate::currentDate(), Vars->MahnTage1, Vars->MahnTage2, Vars->MahnTage3);
    return true;
}

// The banking command: the online-banking mode (statement-number fields off)
// and the shared booking dialog for the life of the online-banking window, both
// restored however it ends; a second start while it runs does nothing.
void bankingModul(QWidget* parent)
{
    static bool laeuft = false;
    if (laeuft || !Main_DM || !DM_2)
        return;
    Buchungswerte& w = buchungswerte();
    struct Zurueck {
        Buchungswerte& w;
        bool online, kauszugNr;
        ~Zurueck()
        {
            delete BuchenDlg;
            BuchenDlg = nullptr;
            w.OnlineModus = online;
            w.KAuszugNrAktiv = kauszugNr;
            laeuft = false;
        }
    } zurueck{w, w.OnlineModus, w.KAuszugNrAktiv};
    laeuft = true;
    w.OnlineModus = true;
    w.KAuszugNrAktiv = false;
    if (!BuchenDlg)
        BuchenDlg = new TBuchenDlg(*Main_DM, *DM_2, parent);
    BuchenDlg->Z.BelegNrHausNr = -1; // no house's voucher number pending
    TOnlineBDlg dlg(Main_DM->mainDatabase, *DM_2, parent);
    dlg.Execute();
}

// The payment planner; it answers 2 when payment dates changed, so that the
// main window recounts its due payments.
void zahlungsplaner(QWidget* parent, CommandCall& call)
{
    if (!Main_DM || !DM_2)
        return;
    TTermListDlg dlg(Main_DM->mainDatabase, *DM_2, parent);
    dlg.Modus = call.modus;
    dlg.exec();
    call.ergebnis = dlg.Geaendert ? 2 : 0;
    call.geaendert = dlg.Geaendert;
}

// The automatic debit postings (modus 0) and the administrator fees (modus 1).
void sollstellungen(QWidget* parent, CommandCall& call)
{
    TASollstDlg dlg(Main_DM->mainDatabase, parent);
    dlg.Verwaltergebuehr = call.modus == 1;
    call.ergebnis = dlg.Execute() ? 1 : 0;
    call.geaendert = true;
}

}

void registerReceivables(QWidget* mainWindow)
{
    CommandRegistry& c = CommandRegistry::instance();
    c.add(QStringLiteral("ImportBankDirectory"), [mainWindow] { verzeichnisLaden(mainWindow); });
    c.add(QStringLiteral("BankverzeichnisErststart"), [] { verzeichnisErstladen(); });
    c.add(QStringLiteral("cxButtonBICIBANClick"), [mainWindow] { bicIbanVorbelegen(mainWindow); });
    c.add(QStringLiteral("BankingModul1Click"), [mainWindow] { bankingModul(mainWindow); });
    // the booking dialog's "Lerndatei bearbeiten"
    WindowRegistry::instance().add(QStringLiteral("TOnlLernListDlg"), [mainWindow](QVariantMap&) {
        if (!Main_DM)
            return false;
        TOnlLernListDlg dlg(Main_DM->mainDatabase, QApplication::activeWindow() ? QApplication::activeWindow() : mainWindow);
        dlg.exec();
        return true;
    });
    WindowRegistry::instance().add(QStringLiteral("TUebDlg"),
                                   [mainWindow](QVariantMap& f) { return ueberweisungBearbeiten(mainWindow, f); });
    // The catalogue's transfer commands open the transfer list under this name with their mode.
    c.add(QStringLiteral("TUListeDlg"), [mainWindow](CommandCall& call) { ueberweisungsliste(mainWindow, call); });
    // The hint stands over the window that asks for it (a modal one), else the main window.
    voreinstellungenDienste().sepaHinweis = [mainWindow](const QString& schluessel) {
        sepaHinweis(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : mainWindow, schluessel);
    };
    // Payment files of runs cut off after their rows were committed are put in place.
    hauptfensterDienste().unterbrocheneLaeufeAbschliessen = [] {
        if (Main_DM)
            Zahlungsdatei::aufraeumenUndMelden(Main_DM->mainDatabase);
    };
    c.add(QStringLiteral("TLastSchrDlg"), [mainWindow](CommandCall& call) { lastschriftliste(mainWindow, call); });
    WindowRegistry::instance().add(QStringLiteral("TSLEVZeigForm"),
                                   [mainWindow](QVariantMap& f) { return sammlerZeigen(mainWindow, f); });
    c.add(QStringLiteral("TSLEVZeigForm"), [mainWindow](CommandCall& call) { sammlerDerBuchungZeigen(mainWindow, call); });
    // Deleting a collective shows it with "&Löschen"; only that button deletes.
    Buchungsroutinen::sammlerLoeschenStandard() = [mainWindow](int lbnr) {
        QVariantMap f{{QStringLiteral("LBNR"), lbnr}, {QStringLiteral("OPNR"), -1}, {QStringLiteral("Modus"), QStringLiteral("loeschen")}};
        QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : mainWindow;
        sammlerZeigen(parent, f);
        return f.value(QStringLiteral("Loeschen")).toBool();
    };
    c.add(QStringLiteral("Mahnliste1Click"), [mainWindow] { mahnlisteZeigen(mainWindow); });
    c.add(QStringLiteral("KautionslisteAbrechnung1Click"), [mainWindow] { kautionslisteZeigen(mainWindow); });
    WindowRegistry::instance().add(QStringLiteral("TBuKautListDlg"), [mainWindow](QVariantMap& f) { return kautionBearbeiten(mainWindow, f); });
    WindowRegistry::instance().add(QStringLiteral("TMahnGebStatusDlg"),
                                   [mainWindow](QVariantMap& f) { return mahngebuehren(mainWindow, f); });
    WindowRegistry::instance().add(QStringLiteral("MahnstufeErhoehen"), [](QVariantMap& f) { return mahnstufeErhoehen(f); });
    c.add(QStringLiteral("TASollstDlg"), [mainWindow](CommandCall& call) { sollstellungen(mainWindow, call); });
    c.add(QStringLiteral("TTermListDlg"), [mainWindow](CommandCall& call) { zahlungsplaner(mainWindow, call); });
    // New advances: the menu command with its mode, the tenants' settlement step
    // (mode 1) and the budget plan's step (mode 3, after its question).
    auto geldAnpassen = [mainWindow](int modus) {
        if (!Main_DM || !DM_2)
            return;
        TGeldAnpDlg dlg(*Main_DM, *DM_2, mainWindow);
        dlg.Modus = modus;
        dlg.exec();
    };
    c.add(QStringLiteral("TGeldAnpDlg"), [geldAnpassen](CommandCall& call) { geldAnpassen(call.modus == 3 ? 3 : 1); });
    c.add(QStringLiteral("MietNeueVZButtonClick"), [geldAnpassen] { geldAnpassen(1); });
    c.add(QStringLiteral("WiplNeuHausgeldButtonClick"), [geldAnpassen] {
        if (MsgDlg(QStringLiteral("Sie sollten die Hausgelder erst dann automatisch anpassen, wenn der Wirtschaftsplan genehmigt wurde. "
                                  "Fortfahren?"),
                   MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
            == mrYes)
            geldAnpassen(3);
    });
    // "Erhöhungen (Miete, Hausgeld, BK, HK)"; the main window has loaded the payment kinds of the current house.
    c.add(QStringLiteral("Mieterhhung1Click"), [mainWindow](CommandCall& call) {
        if (!Main_DM || !DM_2)
            return;
        TMietErhDlg dlg(*Main_DM, *DM_2, mainWindow);
        dlg.exec();
        call.geaendert = true;
    });
    // Index rents: the adjustment list, and the unit dialog's "Details" of an index-rent contract.
    c.add(QStringLiteral("dxBarButtonIndexMietErhoehungClick"), [mainWindow] { TIndexMieteListForm::Befehl(mainWindow); });
    WindowRegistry::instance().add(QStringLiteral("TIndexMietDatenDlg"), [mainWindow](QVariantMap& f) {
        if (!U2_DM)
            return false;
        if (!U2_DM->Index_Basis_dxMemData.isOpen() && Vars) {
            Indexdateien::festeDateienAnlegen(Vars->DatenPfad);
            int j = 0, m = 0;
            U2_DM->LoadIndexTables(j, m);
        }
        TIndexMietDatenDlg dlg(f, U2_DM->Index_Basis_dxMemData, QApplication::activeWindow() ? QApplication::activeWindow() : mainWindow);
        return dlg.exec() == QDialog::Accepted;
    });
    WindowHooks::zahlungsartEditor() = [](const WindowHooks::ZahlungsartAufruf& a, QWidget* parent) {
        THZartenDlg dlg(a.vorausz->database(), parent);
        dlg.setzen(*a.vorausz, a.bewohner);
        return a.nr < 0 ? dlg.NewZahlungsart(a.haus, a.anzahl) : dlg.EditZahlungsart(a.anzahl);
    };
    registerZahlungsdialoge();
    // The main window's manual debit (regular and G/N) runs the window under its name.
    c.add(QStringLiteral("TManSollDlg"), [mainWindow](CommandCall& call) { TManSollDlg::Befehl(mainWindow, call); });
    // Settlement credits and arrears: the menu command and the steps of the settlements page
    // (the owners' one prints the costs with the reserves).
    for (const char* id : {"GuthabenNachzahlungen1Click", "MietGNButtonClick", "WEGGNButtonClick"})
        c.add(QLatin1String(id), [mainWindow, weg = qstrcmp(id, "WEGGNButtonClick") == 0](CommandCall& call) {
            TNKGUTNzDlg::Befehl(mainWindow, call, weg || AktObjektArt == 1);
        });
}

}
