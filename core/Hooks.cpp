#include "core/Hooks.h"

#include "core/CommandRegistry.h"
#include "core/Messages.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHooks, "domv.hooks")

namespace domv {

namespace {

using V = HookVorgabe;

std::vector<HookBeschreibung> katalog()
{
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    // One row per hook, grouped by the subsystem that installs it, in the order of building.
    return {
        // master data
        {s("ersterStartDialog"), s("int(Database& db, int verwNr, bool mitarbeiter, QWidget* parent)"), s("masterdata"),
         V::Weiter, s("Die Oberfläche fragt mit ihrem eigenen Verwalterdialog nach Verwalter und Mitarbeiter."),
         {s("Programmstart")}},
        // accounting
        {s("musterkontenrahmenListe"), s("int(QWidget* parent)"), s("accounting"), V::Weiter,
         s("Ein neues Haus wird ohne die Fragen nach einem Musterkontenrahmen angelegt und übernimmt die "
           "Umlageschlüssel des vorigen Hauses."),
         {s("HNeuClick")}},
        {s("kontostaendeAktualisieren"), s("void(Database& db, int onr, QWidget* parent)"), s("accounting"),
         V::NichtVerfuegbar, s("Kontostände aktualisieren"), {s("HStammdatenClick"), s("TAltPListDlg")}},
        {s("sammelbuchungenLoeschen"), s("void(Database& db, int onr)"), s("accounting"), V::Weiter,
         s("Nur die Zeilen des Hauses gehen mit dem Haus; die Zeilen anderer Häuser in seinen Sammelbuchungen bleiben."),
         {s("HLoeschenClick")}},
        // receivables and payment orders
        {s("zahlungsartEditor"), s("bool(const ZahlungsartAufruf& aufruf, QWidget* parent)"), s("receivables"),
         V::NichtVerfuegbar, s("Zahlung"), {s("HStammdatenClick")}},
        {s("sammlerLoeschenBestaetigen"), s("bool(int lbnr)"), s("receivables"), V::Weiter,
         s("Eine Ja/Nein-Frage bestätigt das Löschen des Sammlers, ohne ihn zu zeigen."),
         {s("BuchAnsichtBuchungLoeschenClick")}},
        // reserves
        {s("ruecklagenAssistent"), s("bool(Ruecklagenbuchungswerte& w)"), s("reserves"), V::NichtVerfuegbar,
         s("Rücklagen-Assistent"), {s("BankingModul1Click")}},
        // heating costs
        {s("brennstoffmenge"), s("std::optional<double>(const QString& einheit, const QString& betragText, std::optional<double> vorgabe)"),
         s("heatingcosts"), V::Weiter,
         s("Eine Buchung auf ein Brennstoffkonto speichert die Menge 0, wie wenn die Frage übersprungen wird."),
         {s("BEinAusClick"), s("BuchAnsichtBuchAndernClick")}},
        // the distribution dialog of the settlements for the heating costs (kind 10) and the consumption analysis (kind 11)
        {s("heizkostenErgebnis"), s("QVariantMap(int onr, int knr)"), s("heatingcosts"), V::NichtVerfuegbar,
         s("Heizkostenabrechnung senden"), {s("TAbrEMailFaxDruckenDlg")}},
        {s("heizkostenDokument"), s("report::ReportDocument(int layoutNr, int onr, int knr)"), s("heatingcosts"),
         V::NichtVerfuegbar, s("Heizkostenabrechnung senden"), {s("TAbrEMailFaxDruckenDlg")}},
        {s("heizkostenBerichtWaehlen"), s("bool(int art, int& layoutNr, QString& name)"), s("heatingcosts"),
         V::NichtVerfuegbar, s("Bericht der Heizkostenabrechnung wählen"), {s("TAbrEMailFaxDruckenDlg")}},
        {s("heizkostenVorschau"), s("void(int art, int layoutNr)"), s("heatingcosts"), V::NichtVerfuegbar,
         s("Vorschau der Heizkostenabrechnung"), {s("TAbrEMailFaxDruckenDlg")}},
        {s("verbrauchsanalyseAusgabe"), s("int(int kanal, int layoutNr, bool portal, int archiv)"), s("heatingcosts"),
         V::NichtVerfuegbar, s("Verbrauchsanalyse senden"), {s("TAbrEMailFaxDruckenDlg")}},
        // special-property management
        {s("sevSollstellungBuchen"), s("bool(int lbnr, int bankNr, QDate datum)"), s("specialproperty"), V::NichtVerfuegbar,
         s("SE-Verwaltung"), {s("BankingModul1Click")}},
        // lists and reports (the chooser's payment overview says it is not set up while they are missing)
        {s("zahlungsuebersichtObjekt"), s("QString(int onr)"), s("reports"), V::NichtVerfuegbar, s("Zahlungsübersicht"),
         {s("Zahlungsbersicht1Click")}},
        {s("zahlungsuebersichtKonto"), s("QString(int onr, int knr)"), s("reports"), V::NichtVerfuegbar,
         s("Zahlungsübersicht"), {s("Zahlungsbersicht1Click")}},
        {s("zahlungsuebersichtDaten"), s("PaymentOverviewSource(int onr, int knr)"), s("reports"), V::NichtVerfuegbar,
         s("Zahlungsübersicht"), {s("Zahlungsbersicht1Click")}},
        // correspondence and documents (the preview says in its own words that sending or the
        // evidence record is not set up yet, and names the PDF file it kept)
        {s("berichtSenden"), s("void(const QString& pdf, int channel, int empfaengerArt, int onr)"),
         s("correspondence"), V::NichtVerfuegbar,
         s("E-Mail/Fax senden"),
         {s("Vorschau")}},
        {s("faxVerfuegbar"), s("bool()"), s("correspondence"), V::Weiter,
         s("Die Vorschau prüft keinen Fax-Server; das Senden selbst sagt, dass es fehlt."), {s("Vorschau")}},
        {s("nachweisErfassen"), s("void(const QString& file, int onr)"), s("correspondence"), V::NichtVerfuegbar,
         s("Dokumentennachweis"),
         {s("Vorschau")}},
        // the distribution dialog of the settlements says that sending is not set up and keeps the PDFs
        {s("abrechnungenSenden"), s("bool(const AbrechnungsVersand& versand, int& gesendet)"), s("correspondence"),
         V::NichtVerfuegbar, s("Abrechnungen per E-Mail/Fax senden"), {s("TAbrEMailFaxDruckenDlg")}},
        // CRM, e-mail, calendar, telephony
        // the telephony's start and close steps of the main window (core/TelefonieHooks)
        {s("telefonieStarten"), s("void(QWidget* hauptfenster)"), s("crm"), V::Weiter,
         s("Ohne CRM führt das Programm keine Liste verpasster Anrufe; ankommende Anrufe werden nur protokolliert."),
         {s("Programmstart")}},
        {s("telefonieBeenden"), s("void()"), s("crm"), V::Weiter,
         s("Ohne CRM schreibt das Programmende keine verpassten Anrufe; DOMV.INI behält die des letzten Endes."),
         {s("Programmstart")}},
        {s("emailKontenEditor"), s("bool(Dataset& konten, bool standardKontoZeigen, QWidget* parent)"), s("crm"),
         V::NichtVerfuegbar, s("E-Mail Konto"), {s("VerwalterClick")}},
        {s("termineUebernehmen"), s("void(Database& db)"), s("crm"), V::Weiter,
         s("Die Übernahme der älteren Termine bleibt vorgemerkt und läuft beim nächsten Start mit CRM."),
         {s("Programmstart")}},
        {s("dokumentvorlagenAnlegen"), s("void(Database& db)"), s("correspondence"), V::Weiter,
         s("Eine Datenbank, die noch nie Dokumentvorlagen hatte, bekommt die mitgelieferten beim nächsten Start mit der "
           "Textverarbeitung."),
         {s("Programmstart")}},
        {s("nachweisTerminEintragen"), s("int(Database& db, const NachweisTermin& termin)"), s("crm"), V::Weiter,
         s("Der Termin wird mit den Spalten des Nachweises direkt in TERMINE_CRM eingetragen."),
         {s("TNwListDlg")}},
        {s("chatStarten"), s("void(QWidget* hauptfenster)"), s("crm"), V::Weiter,
         s("Ohne CRM startet kein Chat: der Mitarbeiter bleibt offline, der Chat-Knopf verborgen."), {s("Programmstart")}},
        {s("chatBeenden"), s("void()"), s("crm"), V::Weiter,
         s("Ohne gestarteten Chat meldet sich beim Beenden niemand ab."), {s("Programmstart")}},
        {s("crmAktiv"), s("bool()"), s("crm"), V::Weiter,
         s("Das CRM gilt als geschlossen: das Hauptfenster zählt Termine und Zahlungen selbst und aktualisiert "
           "nach Änderungen seine eigenen Listen."),
         {s("Programmstart")}},
        {s("crmMailHolenLaeuft"), s("bool()"), s("crm"), V::Weiter,
         s("Ohne CRM läuft kein E-Mail-Abruf: das Hauptfenster schließt ohne diese Prüfung."),
         {s("Programmstart")}},
    };
}

}

const std::vector<HookBeschreibung>& hookKatalog()
{
    static const std::vector<HookBeschreibung> k = katalog();
    return k;
}

const HookBeschreibung* hookBeschreibung(const QString& name)
{
    for (const HookBeschreibung& b : hookKatalog())
        if (b.name == name)
            return &b;
    return nullptr;
}

HookRegistry& HookRegistry::instance()
{
    static HookRegistry r;
    return r;
}

bool HookRegistry::installiert(const QString& name) const
{
    return m_installiert.contains(name);
}

void HookRegistry::setInstalliert(const QString& name, bool installiert)
{
    m_installiert.removeAll(name);
    if (installiert)
        m_installiert << name;
}

void HookRegistry::subsystemRegistriert(const QString& folder)
{
    if (!m_subsysteme.contains(folder))
        m_subsysteme << folder;
}

void HookRegistry::nochNichtGebaut(const QStringList& namen)
{
    for (const QString& n : namen)
        if (!m_nichtGebaut.contains(n))
            m_nichtGebaut << n;
}

bool HookRegistry::subsystemIstRegistriert(const QString& folder) const
{
    return m_subsysteme.contains(folder);
}

HookBasis::HookBasis(const char* name)
    : m_beschreibung(hookBeschreibung(QString::fromLatin1(name)))
{
    // A hook outside the catalogue would be missing from the hook test's table.
    if (!m_beschreibung)
        qFatal("Hook %s is not in the hook catalogue (core/Hooks.cpp)", name);
}

void HookBasis::zustand(bool installiert) const
{
    HookRegistry::instance().setInstalliert(m_beschreibung->name, installiert);
}

void HookBasis::fehlt() const
{
    if (m_beschreibung->vorgabe == HookVorgabe::NichtVerfuegbar) {
        MsgDlg(funktionNichtVerfuegbarText(m_beschreibung->vorgabeText), MsgKind::Information);
        return;
    }
    qCInfo(lcHooks).noquote() << "not installed:" << m_beschreibung->name << "-" << m_beschreibung->vorgabeText;
}

}
