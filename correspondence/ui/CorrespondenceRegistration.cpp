#include "core/Hooks.h"
#include "correspondence/Grundvorlagen.h"
#include "correspondence/Sendelauf.h"
#include "correspondence/TSerienBrForm.h"
#include "correspondence/ui/CorrespondenceRegistration.h"
#include "correspondence/ui/SerienbrFortschrittFenster.h"
#include "correspondence/ui/TAnWenDlg.h"
#include "correspondence/ui/TEMailDatenDlg.h"
#include "correspondence/ui/TFaxDatenDlg.h"
#include "correspondence/ui/TDocPreview.h"
#include "correspondence/ui/TNWDlg.h"
#include "correspondence/ui/TNachweisExpDlg.h"
#include "correspondence/ui/TNwListDlg.h"
#include "correspondence/ui/TTVWasDlg.h"
#include "correspondence/ui/Textverarbeitung.h"
#include "correspondence/ui/TtxTvDlg.h"

#include "core/CommandRegistry.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/report/ReportPrinter.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/UpgradeHooks.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace domv {

bool nachweisExpOeffnen(QWidget* haupt, QVariantMap& f)
{
    if (!NachweisExpDlg) {
        if (!Main_DM)
            return false;
        NachweisExpDlg = new TNachweisExpDlg(Main_DM->mainDatabase, haupt);
    }
    TNachweisExpDlg& dlg = *NachweisExpDlg;
    dlg.setDateiformatSichtbar(f.value(QStringLiteral("Dateiformat"), true).toBool());
    dlg.setInternetSichtbar(f.value(QStringLiteral("Internet"), false).toBool());
    dlg.setBetreffNurLesen(f.value(QStringLiteral("NurLesen"), false).toBool());
    if (!dlg.Execute(f.value(QStringLiteral("Betreff")).toString(), f.value(QStringLiteral("Bemerkung")).toString(),
                     f.value(QStringLiteral("Anzahl")).toInt()))
        return false;
    const NachweisExpWerte& w = dlg.werte();
    f.insert(QStringLiteral("Datum"), w.datum);
    f.insert(QStringLiteral("Wotag"), w.wotag);
    f.insert(QStringLiteral("Bearbeiter"), w.bearbeiter);
    f.insert(QStringLiteral("Betreff"), w.betreff);
    f.insert(QStringLiteral("Bemerkung"), w.bemerkung);
    f.insert(QStringLiteral("OrdnerNr"), w.ordnerNr);
    f.insert(QStringLiteral("Internet"), w.internet);
    f.insert(QStringLiteral("Endung"), w.endung);
    f.insert(QStringLiteral("Dateiname"), w.dateiname);
    f.insert(QStringLiteral("Format"), w.format);
    return true;
}

bool sendToRecipientsOeffnen(QWidget* parent, const QString& dokument, int kanal, int empfaengerArt, int onr)
{
    if (!Main_DM)
        return false;
    // A merge form of its own: a letter open meanwhile keeps its rows.
    TSerienBrForm form(*Main_DM);
    TAnWenDlg dlg(*Main_DM, parent, &form);
    Briefkontext& k = dlg.kontext();
    k.empfaengerArt = empfaengerArt;
    k.ausgabeArt = kanal;
    k.einzelEmpfaenger = false;
    dlg.emailDlg().setNachweisSichtbar(true);
    dlg.faxDlg().setNachweisSichtbar(true);
    return dlg.SendToRecipients(onr, -1, -1, -1, -1, -1, dokument, false);
}

bool sendAbrechnungenOeffnen(QWidget* parent, const report::AbrechnungsVersand& v, int& gesendet)
{
    gesendet = 0;
    if (!Main_DM)
        return false;
    TSerienBrForm form(*Main_DM);
    TAnWenDlg dlg(*Main_DM, parent, &form);
    dlg.kontext().hausNr = v.onr > 0 ? v.onr : -1;
    dlg.kontext().ausgabeArt = v.channel;
    dlg.kontext().empfaengerArt = Sendelauf::kontoAusEintrag(v.empfaenger.value(0)) > 199999 ? 2 : 1;
    dlg.setAusgewaehlt(v.empfaenger);
    TVersandDlg& d = v.channel == Briefkontext::kFax ? static_cast<TVersandDlg&>(dlg.faxDlg())
                                                     : static_cast<TVersandDlg&>(dlg.emailDlg());
    d.Anhaenge = v.anhaenge;
    // The distribution window files its own evidence of every settlement.
    d.setNachweisSichtbar(false);
    if (!v.titel.isEmpty())
        d.setWindowTitle(v.titel);
    // A settlement mail starts with its subject and a covering text, unless a template was used.
    if (v.channel != Briefkontext::kFax) {
        const QString titel = v.titel.startsWith(QLatin1String("E-Mail ")) ? v.titel.mid(7).trimmed() : v.titel.trimmed();
        if (!titel.isEmpty())
            dlg.emailDlg().setVorgabe(titel, QStringLiteral("\n\nanbei erhalten Sie Ihre ") + titel
                                                 + QStringLiteral(" als PDF-Datei.\n\nMit freundlichen Grüßen\n"));
    }
    const bool ok = dlg.SendAbrechnungen(v.channel);
    gesendet = dlg.AnzGesendet;
    return ok;
}

namespace {
int zahlFeld(const QVariantMap& f, const char* name)
{
    const QVariant v = f.value(QString::fromLatin1(name));
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}
}

bool nachweislisteOeffnen(QWidget* parent, const QVariantMap& f)
{
    if (!Main_DM || !DM_2)
        return false;
    TNwListDlg liste(Main_DM->mainDatabase, *DM_2, parent);
    TNwListDlg::Vorgaben v;
    v.onr = zahlFeld(f, "ONR");
    v.knr = zahlFeld(f, "KNR");
    v.eig = zahlFeld(f, "EigNr");
    v.kontakt = zahlFeld(f, "KontaktNr");
    v.gnr = zahlFeld(f, "GNR");
    v.neu = f.value(QStringLiteral("Neu"), false).toBool();
    liste.setVorgaben(v);
    liste.ShowNachweisliste();
    return true;
}

bool nachweisBearbeitenOeffnen(QWidget* parent, const QVariantMap& f)
{
    if (!Main_DM || !DM_2)
        return false;
    // The list stays hidden; it gives the editor its choices.
    TNwListDlg liste(Main_DM->mainDatabase, *DM_2, parent);
    TNwListDlg::Vorgaben v;
    v.onr = zahlFeld(f, "OBJEKT");
    v.knr = zahlFeld(f, "KNR");
    liste.setVorgaben(v);
    liste.OpenNachweise(true);
    const int nr = zahlFeld(f, "NR");
    Dataset& ds = DM_2->NWIBDataSet;
    if (!ds.isOpen() || ds.value(QStringLiteral("NR")).toInt() != nr) {
        DM_2->NWTabelleSetzen(TDM_2::NWTabelle::Nachweis, QStringLiteral(" where NR=:INR"));
        ds.setParam(QStringLiteral("INR"), nr);
        ds.open();
    }
    return liste.editorAufSatz();
}

bool nachweisFuerDateiOeffnen(QWidget* parent, const QString& datei, int onr)
{
    if (!Main_DM || !DM_2)
        return false;
    TNwListDlg liste(Main_DM->mainDatabase, *DM_2, parent);
    TNwListDlg::Vorgaben v;
    v.onr = onr > 0 ? onr : -1;
    liste.setVorgaben(v);
    liste.OpenNachweise(true);
    return liste.editorFuerDatei(datei, onr);
}

void registerCorrespondence(QWidget* mainWindow)
{
    QPointer<QWidget> haupt(mainWindow);
    // A database that never held a template gets the ones the program brings.
    UpgradeHooks::dokumentvorlagenAnlegen() = [](Database& db) { Grundvorlagen::anlegen(db); };
    SerienbrFortschritt::setFabrik([haupt]() -> std::unique_ptr<SerienbrFortschritt> {
        return std::make_unique<SerienbrFortschrittFenster>(haupt.data());
    });
    // The preview's fax button asks for the administrator's fax server first.
    report::correspondenceHooks().faxAvailable = [] { return Vars && !Vars->FaxServer.trimmed().isEmpty(); };
    // The preview's "E-Mail" and "Fax": the recipients of the chosen kind for its
    // house, the covering message, and the PDF sent to each.
    report::correspondenceHooks().sendToRecipients = [haupt](const QString& pdf, int kanal, int empfaengerArt, int onr) {
        QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : haupt.data();
        sendToRecipientsOeffnen(parent, pdf, kanal, empfaengerArt, onr);
    };
    // The distribution window of the settlements: the e-mail or fax dialog for its
    // PDFs, one per entry, and the send loop.
    report::correspondenceHooks().sendAbrechnungen = [haupt](const report::AbrechnungsVersand& v, int& gesendet) {
        QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : haupt.data();
        return sendAbrechnungenOeffnen(parent, v, gesendet);
    };
    // The preview's export files its document as a new evidence record in the editor.
    report::correspondenceHooks().editEvidence = [haupt](const QString& datei, int onr) {
        QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : haupt.data();
        nachweisFuerDateiOeffnen(parent, datei, onr);
    };
    // The evidence list of the main window (the current house) and of the master data.
    CommandRegistry::instance().add(QStringLiteral("Nachweise1Click"), [haupt](CommandCall& c) {
        const int onr = c.onr > 0 ? c.onr : (Vars ? Vars->AktONR : -1);
        nachweislisteOeffnen(haupt.data(), {{QStringLiteral("ONR"), onr > 0 ? onr : -1}});
    });
    WindowRegistry::instance().add(QStringLiteral("TNwListDlg"), [haupt](QVariantMap& f) {
        QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : haupt.data();
        return nachweislisteOeffnen(parent, f);
    });
    // A record the global search found (the shared dataset stands on it).
    WindowRegistry::instance().add(QStringLiteral("TNWDlg"), [haupt](QVariantMap& f) {
        QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : haupt.data();
        return nachweisBearbeitenOeffnen(parent, f);
    });
    WindowRegistry::instance().add(QStringLiteral("TNachweisExpDlg"),
                                   [haupt](QVariantMap& f) { return nachweisExpOeffnen(haupt.data(), f); });
    // The document preview beside a window of another subsystem ("Aufrufer"): one
    // preview per caller, made on first use and freed with it.
    WindowRegistry::instance().add(QStringLiteral("TDocPreview"), [haupt](QVariantMap& f) {
        QWidget* aufrufer = qobject_cast<QWidget*>(f.value(QStringLiteral("Aufrufer")).value<QObject*>());
        if (!aufrufer)
            aufrufer = haupt.data();
        if (!aufrufer)
            return false;
        auto* vorschau = aufrufer->findChild<TDocPreview*>(QString(), Qt::FindDirectChildrenOnly);
        if (!vorschau)
            vorschau = new TDocPreview(aufrufer);
        TDocPreview::fuerAufrufer(*vorschau, aufrufer, f.value(QStringLiteral("Dokument")).toString());
        if (f.contains(QStringLiteral("Titel")))
            vorschau->setWindowTitle(f.value(QStringLiteral("Titel")).toString());
        return true;
    });
    // The built-in word processor: a letter for the field map's context, or the file "Datei".
    WindowRegistry::instance().add(QStringLiteral("TtxTvDlg"), [haupt](QVariantMap& f) { return txTvDlgOeffnen(haupt.data(), f); });
    // The external word processor: its document dialog, the recipients and the program.
    WindowRegistry::instance().add(QStringLiteral("TTVWasDlg"), [haupt](QVariantMap& f) { return ttvWasDlgOeffnen(haupt.data(), f); });
    // The main window's letter for the current unit (modus: the recent document's index).
    CommandRegistry::instance().add(QStringLiteral("Textverarbeitung1Click"), [](CommandCall& c) {
        TextverarbeitungAktWohnung(c.modus, c.kontoGewaehlt);
    });
    // A letter for one recipient (EinzelEmpfaenger false: a circular letter of the
    // recipients dialog), for the subsystems built before this one.
    WindowRegistry::instance().add(QStringLiteral("TextverarbeitungStarten"), [](QVariantMap& f) {
        auto zahl = [&f](const char* k) { return f.value(QString::fromLatin1(k), -1).toInt(); };
        TextverarbeitungStarten(zahl("ONR"), zahl("ENR"), zahl("BewKNR"), zahl("EigKNR"), zahl("EigNr"), zahl("KontaktNr"),
                                f.value(QStringLiteral("EmpfaengerArt"), 1).toInt(), f.value(QStringLiteral("EinzelEmpfaenger"), true).toBool());
        return true;
    });
    // The circular letter of the rent increase and the index rents: onr, knr (the
    // account of the list's line), modus 1 owners, else tenants; titel the index month.
    CommandRegistry::instance().add(QStringLiteral("ErhoehungRundschreiben"), [](CommandCall& c) {
        ErhoehungRundschreiben(c.onr, c.knr, c.modus == 1, c.titel);
    });
}

}
