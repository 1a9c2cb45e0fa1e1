#include "crm/ui/CrmListenAktionen.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/TVarsRoutines.h"
#include "core/WindowRegistry.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "crm/CrmListenBefehle.h"
#include "crm/CrmUeberblick.h"
#include "crm/CrmVars.h"
#include "crm/Tcrm_DM.h"
#include "crm/ui/TcrmAnrufEditForm.h"
#include "crm/ui/TcrmAufgabeEditForm.h"
#include "crm/ui/TcrmFormMain.h"
#include "crm/ui/TcrmVorgangEditForm.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace domv {

const QString CrmListenAktionen::kMsgKontaktOffen = QStringLiteral(
    "Kontakt-Datenten werden gerade in Domvira bearbeitet. Bitte schließen Sie zuerst das Fenster Kontakt-Daten oder die Kontaktliste in Domvira.");
const QString CrmListenAktionen::kMsgEigentuemerOffen = QStringLiteral(
    "Eigentümer-Daten werden gerade in Domvira bearbeitet. Bitte schließen Sie zuerst das Fenster Eigentümer-Daten oder die "
    "Eigentümerliste in Domvira.");
const QString CrmListenAktionen::kMsgBewohnerOffen =
    QStringLiteral("Bewohner-Daten werden gerade in Domvira bearbeitet. Bitte schließen Sie zuerst das Fenster Wohnung-Daten in Domvira.");

namespace {

// The focused row of a union list, or the message of an empty list and -1.
int zeileOderMeldung(const CrmListe& liste)
{
    const int z = liste.zeile();
    if (z < 0)
        MsgDlg(CrmUeberblick::kMsgKeinEintrag, MsgKind::Information);
    return z;
}

int wert(const CrmListe& liste, int z, const char* feld)
{
    const QString f = QString::fromLatin1(feld);
    return liste.ds->hasField(f) ? liste.ds->value(z, f).toInt() : 0;
}

// A change of the focused row by its kind and key in one unit of work; then the
// marks of its kind and, with neuOeffnen, the list again on the row.
void zeileAendern(const CrmListe& liste, const std::function<void(Database&, int typ, int id)>& aendern, bool neuOeffnen = true)
{
    const int z = zeileOderMeldung(liste);
    if (z < 0)
        return;
    const int typ = wert(liste, z, "TYP");
    const int id = wert(liste, z, "ID");
    Database& db = liste.ds->database();
    UnitOfWork uow(db);
    aendern(db, typ, id);
    uow.commit();
    crmVars().ListeNeuLaden(typ);
    if (neuOeffnen)
        liste.oeffnen(typ, id, z);
}

// A visible window of the program with that object name.
bool fensterOffen(std::initializer_list<const char*> namen)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        for (const char* n : namen)
            if (w->isVisible() && w->objectName() == QLatin1String(n))
                return true;
    return false;
}

// Reopens a list on the row whose fields hold the values.
void listeAufSchluessel(const CrmListe* liste, const QString& felder, const QVariantList& werte)
{
    if (!liste || !liste->ds)
        return;
    liste->ds->close();
    liste->ds->open();
    if (liste->ds->locate(felder, werte))
        liste->fokusAufZeile(liste->ds->currentRow());
}

}

bool CrmListenAktionen::OpenCRMEntry(const CrmListe& liste, bool kopie, QWidget* parent)
{
    const int z = zeileOderMeldung(liste);
    if (z < 0)
        return false;
    const int typ = wert(liste, z, "TYP");
    const int id = wert(liste, z, "ID");
    Database& db = liste.ds->database();

    int ziel = id;
    bool kopiert = false;
    if (kopie && (typ == CrmVars::Aufgabe || typ == CrmVars::Termin || typ == CrmVars::Vorgang)) {
        UnitOfWork uow(db);
        const int neu = CrmListenBefehle::kopieren(db, typ, id, QDateTime::currentDateTime());
        uow.commit();
        if (neu > 0) {
            ziel = neu;
            kopiert = true;
        }
    }
    const auto kopieEntfernen = [&] {
        if (!kopiert)
            return;
        UnitOfWork uow(db);
        CrmListenBefehle::loeschen(db, typ, ziel);
        uow.commit();
    };

    bool ok = false;
    switch (typ) {
    case CrmVars::Aufgabe:
        ok = TcrmAufgabeEditForm::EditAufgabe(ziel, parent);
        if (!ok)
            kopieEntfernen();
        break;
    case CrmVars::Anruf:
        ok = TcrmAnrufEditForm::EditAnruf(id, parent);
        break;
    case CrmVars::Termin:
        // The appointment editor stores through the calendar; a copy is never taken back.
        if (TcrmFormMain* crm = TcrmFormMain::instanz())
            crm->ShowTermin(ziel);
        ok = true;
        break;
    case CrmVars::Vorgang:
        ok = TcrmVorgangEditForm::EditVorgang(ziel, parent);
        if (!ok)
            kopieEntfernen();
        break;
    default:
        return false;
    }
    if (!ok)
        return false;
    crmVars().ListeNeuLaden(typ);
    liste.oeffnen(typ, ziel, z);
    return true;
}

void CrmListenAktionen::ListeEintragLoeschen(const CrmListe& liste)
{
    const int z = zeileOderMeldung(liste);
    if (z < 0)
        return;
    const int typ = wert(liste, z, "TYP");
    const int id = wert(liste, z, "ID");
    const int anzDoc = wert(liste, z, "ANZ_DOC");
    const QString betreff = liste.ds->value(z, QStringLiteral("BETREFF")).toString();
    if (MsgDlg(CrmListenBefehle::loeschFrage(typ, anzDoc, betreff), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    const int naechste = liste.nachbarZeile();
    const int nextId = naechste >= 0 ? wert(liste, naechste, "ID") : -1;
    const int nextTyp = naechste >= 0 ? wert(liste, naechste, "TYP") : 0;
    if (!EintragLoeschen(liste.ds->database(), typ, id))
        return;
    crmVars().ListeNeuLaden(typ);
    liste.oeffnen(nextTyp, nextId, naechste > z ? naechste - 1 : naechste);
    crmVars().UeberblickNeuLaden = true;
    crmVars().SeitenlisteNeuLaden = true;
}

void CrmListenAktionen::ListeErledigtUmschalten(const CrmListe& liste, bool erinnerungsFenster)
{
    zeileAendern(liste, [](Database& db, int typ, int id) { CrmListenBefehle::erledigtUmschalten(db, typ, id); }, !erinnerungsFenster);
}

void CrmListenAktionen::ListePrioritaetUmschalten(const CrmListe& liste, int prioritaet)
{
    zeileAendern(liste, [prioritaet](Database& db, int typ, int id) { CrmListenBefehle::prioritaetSetzen(db, typ, id, prioritaet); });
}

void CrmListenAktionen::ListeKategorieSetzen(const CrmListe& liste, int kategorieId)
{
    zeileAendern(liste, [kategorieId](Database& db, int typ, int id) { CrmListenBefehle::kategorieSetzen(db, typ, id, kategorieId); });
}

bool CrmListenAktionen::CRMDokumentOrdnerLoeschen(int typ, int id)
{
    return TVarsRoutines::DeleteToRecycleBin(CrmListenBefehle::dokumentOrdner(NachweisPfad, typ, id));
}

bool CrmListenAktionen::EintragLoeschen(Database& db, int typ, int id)
{
    const QStringList ordner = CrmListenBefehle::dokumentOrdnerMit(db, NachweisPfad, typ, id);
    {
        // A case's tasks, calls and appointments go with it (foreign keys).
        UnitOfWork uow(db);
        if (!CrmListenBefehle::loeschen(db, typ, id))
            return false;
        uow.commit();
    }
    // The folders go only once the rows are gone for good.
    DokumentOrdnerWegraeumen(ordner);
    return true;
}

void CrmListenAktionen::DokumentOrdnerWegraeumen(const QStringList& ordner)
{
    if (NachweisPfad.isEmpty())
        return;
    for (const QString& o : ordner)
        if (QFileInfo::exists(QDir::cleanPath(o)))
            TVarsRoutines::DeleteToRecycleBin(o);
}

void CrmListenAktionen::DatensatzErledigtUmschalten(Dataset& ds)
{
    if (!ds.isOpen() || ds.isEmpty())
        return;
    UnitOfWork uow(ds.database());
    ds.edit();
    ds.setValue(QStringLiteral("STATUS"), ds.value(QStringLiteral("STATUS")).toInt() == CrmVars::kErledigt ? 0 : CrmVars::kErledigt);
    ds.post();
    uow.commit();
}

void CrmListenAktionen::DatensatzPrioritaetUmschalten(Dataset& ds)
{
    if (!ds.isOpen() || ds.isEmpty())
        return;
    UnitOfWork uow(ds.database());
    ds.edit();
    ds.setValue(QStringLiteral("PRIORITAET"), ds.value(QStringLiteral("PRIORITAET")).toInt() == 0 ? 1 : 0);
    ds.post();
    uow.commit();
}

void CrmListenAktionen::DatensatzKategorieSetzen(Dataset& ds, int kategorieId)
{
    if (!ds.isOpen() || ds.isEmpty())
        return;
    UnitOfWork uow(ds.database());
    ds.edit();
    ds.setValue(QStringLiteral("KATEGORIE_ID"), kategorieId);
    ds.post();
    uow.commit();
}

int CrmListenAktionen::DatensatzKopieren(Dataset& ds, int typ)
{
    if (!ds.isOpen() || ds.isEmpty())
        return -1;
    Database& db = ds.database();
    UnitOfWork uow(db);
    const int neu = CrmListenBefehle::kopieren(db, typ, ds.value(QStringLiteral("ID")).toInt(), QDateTime::currentDateTime());
    uow.commit();
    if (neu > 0) {
        ds.close();
        ds.open();
        ds.locate(QStringLiteral("ID"), neu);
    }
    return neu;
}

void CrmListenAktionen::OpenSupplierEditor(const CrmListe* liste, int knr)
{
    if (liste) {
        const int z = zeileOderMeldung(*liste);
        if (z < 0)
            return;
        knr = wert(*liste, z, "KNR");
    }
    if (fensterOffen({"LiefEdDlg", "LiefListDlg"})) {
        TVarsMessages::MsgDlg(kMsgKontaktOffen, MsgKind::Information);
        return;
    }
    QVariantMap f{{QStringLiteral("KNR"), knr}};
    if (WindowRegistry::instance().open(QStringLiteral("TLiefEdDlg"), f, QStringLiteral("Stammdaten bearbeiten")))
        listeAufSchluessel(liste, QStringLiteral("KNR"), {knr});
}

void CrmListenAktionen::OpenOwnerEditor(const CrmListe* liste, int eigNr, int onr, int knr)
{
    Database* db = liste && liste->ds ? &liste->ds->database() : (crm_DM ? &crm_DM->database() : nullptr);
    if (!db)
        return;
    if (liste) {
        const int z = zeileOderMeldung(*liste);
        if (z < 0)
            return;
        eigNr = wert(*liste, z, "EIGNR");
    } else if (knr != -1) {
        const QVariant e = db->scalar(QStringLiteral("select EIGNR from EIGENTUEMER where ONR = :O and KNR = :K"),
                                      {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}});
        if (e.isNull())
            return;
        eigNr = e.toInt();
    }
    if (fensterOffen({"EigEditDlg", "EigListDlg"})) {
        TVarsMessages::MsgDlg(kMsgEigentuemerOffen, MsgKind::Information);
        return;
    }
    // Only a person that exists: the editor would otherwise start a new one.
    if (eigNr <= 0 || db->scalar(QStringLiteral("select count(*) from EIGADR where EIGNR = :E"), {{QStringLiteral("E"), eigNr}}).toInt() == 0)
        return;
    QVariantMap f{{QStringLiteral("EIGNR"), eigNr}};
    if (WindowRegistry::instance().open(QStringLiteral("TEigEditDlg"), f, QStringLiteral("Stammdaten bearbeiten")))
        listeAufSchluessel(liste, QStringLiteral("EIGNR"), {eigNr});
}

void CrmListenAktionen::OpenTenantEditor(const CrmListe* liste, int onr, int knr)
{
    if (liste) {
        const int z = zeileOderMeldung(*liste);
        if (z < 0)
            return;
        onr = wert(*liste, z, "ONR");
        knr = wert(*liste, z, "KNR");
    }
    if (fensterOffen({"EStammDlg"})) {
        TVarsMessages::MsgDlg(kMsgBewohnerOffen, MsgKind::Information);
        return;
    }
    if (!Vars)
        return;
    // The unit dialog opens on the house and tenant account named here, once.
    const int gemerktONR = Vars->AktONR;
    Vars->AktONR = onr;
    Vars->GewaehltKNR = knr;
    CommandCall call;
    call.onr = onr;
    call.knr = knr;
    call.enr = (knr - 100000) / 100;
    CommandRegistry::instance().run(QStringLiteral("WStammdatenClick"), QStringLiteral("Stammdaten bearbeiten"), call);
    Vars->GewaehltKNR = 0;
    Vars->AktONR = gemerktONR;
    listeAufSchluessel(liste, QStringLiteral("ONR;KNR"), {onr, knr});
}

}
