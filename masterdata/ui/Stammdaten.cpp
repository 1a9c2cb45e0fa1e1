#include "masterdata/ui/Stammdaten.h"
#include "core/CommandRegistry.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TMitarbeiter_DM.h"
#include "core/db/Dataset.h"
#include "core/Messages.h"
#include "core/ui/PageRegistry.h"
#include "core/ui/WindowHooks.h"
#include "core/TVars.h"
#include "masterdata/HausKopie.h"
#include "masterdata/HausLoeschen.h"
#include "masterdata/Kontakte.h"
#include "core/datamod/TU2_DM.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TAdresseAuswahlForm.h"
#include "masterdata/ui/TBankListDlg.h"
#include "masterdata/ui/TBeiratListDlg.h"
#include "masterdata/ui/TVersicherungenListDlg.h"
#include "core/datamod/TDM_3.h"
#include "masterdata/ui/TDataImport.h"
#include "masterdata/ui/TEigEditDlg.h"
#include "masterdata/ui/TFormKarte.h"
#include "masterdata/ui/TEigListDlg.h"
#include "masterdata/ui/THStammDlg.h"
#include "masterdata/ui/THausAuswDlg.h"
#include "masterdata/ui/TLiefEdDlg.h"
#include "masterdata/ui/TLiefListDlg.h"
#include "masterdata/ui/TLiegListDlg.h"
#include "masterdata/ui/TStammdatenForm.h"
#include "masterdata/ui/TVerwListDlg.h"
#include "masterdata/ui/TZensusBestandDlg.h"
#include "masterdata/ui/TcrmVerwDatenDlg.h"
#include "masterdata/ui/Wohnungsbefehle.h"
#include "masterdata/ui/Zaehlerbefehle.h"

#include <QApplication>
#include <QScopeGuard>
#include <QWidget>

namespace domv {

namespace {

QWidget* hauptfenster()
{
    QWidget* w = Fensterteile::hauptfenster();
    return w ? w : QApplication::activeWindow();
}

// "Verwalter": the administrations. The main window opens the dataset on every
// administration and acts on the answer (mrNo: the logged-in one was deleted,
// the program ends; mrYes: change of administrator).
void VerwalterClick(CommandCall& call)
{
    TVerwListDlg liste(Main_DM->VerwalterIBDataSet, *Mitarbeiter_DM, hauptfenster());
    liste.setBestaetigen(QStringLiteral("&Zurück"), false);
    call.ergebnis = liste.exec();
    call.geaendert = true;
}

// "Bestandskonten (Banken, Kassen)".
void BankkontenClick()
{
    TBankListDlg liste(DM_2->BankIBDataSet, hauptfenster());
    liste.setBestaetigen(QStringLiteral("&Zurück"), false);
    liste.exec();
}

// "Daten" / "Haus": the current house in the house dialog; the main window makes
// the house current again afterwards.
void HStammdatenClick()
{
    if (!Vars || Vars->AnzHaeuser < 1)
        return;
    Database& db = Main_DM->mainDatabase;
    Vars->LoadVZArten(Vars->AktONR, db);
    THStammDlg dlg(*Main_DM, hauptfenster());
    bool gespeichert = false, artGeaendert = false;
    dlg.Bearbeiten(gespeichert, artGeaendert);
    if (!gespeichert)
        return;
    if (artGeaendert && AktObjektArt != 0)
        TVars::RepairEigNr(db);
    if (dlg.VerwalterGewechselt && Vars->AlleObjekte == 0)
        MsgDlg(QStringLiteral("Sie haben für das aktuelle Objekt den Verwalter gewechselt. Es werden nur die Objekte des aktuellen "
                              "angemeldeten Verwalters angezeigt. Klicken Sie unten in der Statusleiste auf das Verwaltersymbol, "
                              "um den aktuell angemeldeten Verwalter zu wechseln."),
               MsgKind::Information);
    if (dlg.BKVonGeaendert) {
        // Says that it is not available when accounting did not install it.
        WindowHooks::kontostaendeAktualisieren()(db, Vars->AktONR, hauptfenster());
    }
}

// "Haus neu anlegen": the main window makes the new house current afterwards.
void HNeuClick()
{
    THStammDlg dlg(*Main_DM, hauptfenster());
    int nr = 0;
    bool ok = false;
    dlg.NeuesHaus(nr, ok);
}

// "Haus Kopieren": a new house with the data of the current one; the main window
// makes the copy current when it was saved.
void Kopieren1Click()
{
    if (!Vars || Vars->AnzHaeuser < 1) {
        MsgDlg(HausLoeschen::kMsgKeinHaus, MsgKind::Information);
        return;
    }
    if (MsgDlg(HausKopie::frage(Vars->AktHausText), MsgKind::Information, MsgButton::Yes | MsgButton::No | MsgButton::Help, 15) != mrYes)
        return;
    Database& db = Main_DM->mainDatabase;
    THStammDlg dlg(*Main_DM, hauptfenster());
    int nr = 0;
    bool ok = false;
    dlg.HausKopieren(nr, ok);
    // the balances of the copy are computed anew (and its reserve accounts linked)
    if (ok)
        WindowHooks::kontostaendeAktualisieren()(db, nr, hauptfenster());
}

// "Haus löschen": the current house with everything it holds, after the portal
// check and two questions, in one unit of work; the main window makes a
// neighbour current afterwards.
void HLoeschenClick()
{
    if (!Vars || Vars->AnzHaeuser < 1) {
        MsgDlg(HausLoeschen::kMsgKeinHaus, MsgKind::Information);
        return;
    }
    const int h = Vars->AktONR;
    if (U2_DM && U2_DM->HatWebportalDokumente(h, -1, -1))
        return;
    if (MsgDlg(HausLoeschen::hinweis(h), MsgKind::Information, MsgButton::OK | MsgButton::Cancel) != mrOk)
        return;
    if (MsgDlg(HausLoeschen::frage(h), MsgKind::Warning, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    Database& db = Main_DM->mainDatabase;
    bool eigentuemer = false;
    if (!HausLoeschen::nurHierEigentuemer(db, h).isEmpty())
        eigentuemer = MsgDlg(HausLoeschen::kFrageEigentuemer, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes;
    const QString text = Vars->AktHausText;
    HausLoeschen::loeschen(db, h, eigentuemer);
    --Vars->AnzHaeuser;
    MsgDlg(HausLoeschen::geloescht(text), MsgKind::Information);
}

// "Eigentümer": the owner list to manage the owner persons.
void Eigentmer2Click(CommandCall& call)
{
    TEigListDlg liste(Main_DM->EigAdrIBDataSet, call.onr > 0 ? call.onr : (Vars ? Vars->AktONR : 0), hauptfenster());
    liste.AuswahlEigNr = -1;
    liste.setOKCaption(QStringLiteral("&Zurück"));
    liste.exec();
}

// The import wizard: modus 1 into the owner persons, 0 into the contacts with
// the category of index typ.
void DataImport(CommandCall& call)
{
    TDataImport dlg(Main_DM->EigAdrIBDataSet, DM_2->KontakteIBDataSet, call.modus == 1, std::max(0, call.typ),
                    hauptfenster());
    call.ergebnis = dlg.exec();
}

// "Kontakte & Lieferanten", "&Kontakte", "&Lieferanten (Kreditoren)": the one
// contact list to manage the addresses, all kinds or the suppliers only.
void kontakteVerwalten(bool nurLieferanten)
{
    TLiefListDlg* liste = LiefListDlg(hauptfenster());
    if (!liste)
        return;
    liste->setOKCaption(QStringLiteral("&Zurück"));
    liste->setGruppenSichtbar(true);
    liste->VorgabeONR = -1;
    liste->KNR = -1;
    liste->LiefKNR = -1;
    liste->NurLieferanten = nurLieferanten;
    liste->Ansicht = nurLieferanten ? Kontakte::Lieferanten : Kontakte::KontakteUndLieferanten;
    liste->exec();
    liste->NurLieferanten = false;
}

// The contact list for windows of other subsystems: in VorgabeONR, Ansicht,
// NurLieferanten, KNR, LiefKNR, OKCaption ("&Auswahl" by default),
// GruppenSichtbar (false by default); out KNR, LiefKNR, AuswahlTexte.
bool kontaktWaehlen(QVariantMap& f)
{
    TLiefListDlg* liste = LiefListDlg(hauptfenster());
    if (!liste)
        return false;
    liste->VorgabeONR = f.value(QStringLiteral("VorgabeONR"), -1).toInt();
    liste->Ansicht = f.value(QStringLiteral("Ansicht"), Kontakte::KontakteUndLieferanten).toInt();
    liste->NurLieferanten = f.value(QStringLiteral("NurLieferanten"), false).toBool();
    liste->KNR = f.value(QStringLiteral("KNR"), -1).toInt();
    liste->LiefKNR = f.value(QStringLiteral("LiefKNR"), -1).toInt();
    liste->setOKCaption(f.value(QStringLiteral("OKCaption"), QStringLiteral("&Auswahl")).toString());
    liste->setGruppenSichtbar(f.value(QStringLiteral("GruppenSichtbar"), false).toBool());
    const bool ok = liste->exec() == QDialog::Accepted;
    liste->setOKCaption(QStringLiteral("&Zurück"));
    liste->setGruppenSichtbar(true);
    liste->NurLieferanten = false;
    if (ok) {
        f.insert(QStringLiteral("KNR"), liste->KNR);
        f.insert(QStringLiteral("LiefKNR"), liste->LiefKNR);
        f.insert(QStringLiteral("AuswahlTexte"), liste->AuswahlTexte);
    }
    return ok;
}

// The owner list as a picker: in AuswahlEigNr, ONR, OKCaption ("&Auswahl" by
// default), LoeschenSichtbar, OhneCommit; out AuswahlEigNr, AuswahlName.
bool eigentuemerWaehlen(QVariantMap& f)
{
    TEigListDlg liste(Main_DM->EigAdrIBDataSet, f.value(QStringLiteral("ONR"), Vars ? Vars->AktONR : 0).toInt(), hauptfenster());
    liste.AuswahlEigNr = f.value(QStringLiteral("AuswahlEigNr"), -1).toInt();
    liste.setOKCaption(f.value(QStringLiteral("OKCaption"), QStringLiteral("&Auswahl")).toString());
    liste.setLoeschenSichtbar(f.value(QStringLiteral("LoeschenSichtbar"), true).toBool());
    liste.editor().OhneCommit = f.value(QStringLiteral("OhneCommit"), false).toBool();
    const bool ok = liste.exec() == QDialog::Accepted;
    f.insert(QStringLiteral("AuswahlEigNr"), liste.AuswahlEigNr);
    f.insert(QStringLiteral("AuswahlName"), liste.AuswahlName);
    return ok;
}

// The owner editor on one owner person: EIGNR to edit one, none (or -1) for a
// new one; OhneCommit. Out: EIGNR. It works on a dataset of its own, so that a
// caller's open owner dataset keeps its row.
bool eigentuemerBearbeiten(QVariantMap& f)
{
    Dataset ds(Main_DM->mainDatabase, QStringLiteral("EigAdrIBDataSet"), QStringLiteral("select * from EIGADR where EIGNR = :IEIGNR"),
               QStringLiteral("EIGADR"));
    const int eignr = f.value(QStringLiteral("EIGNR"), -1).toInt();
    ds.setParam(QStringLiteral("IEIGNR"), eignr);
    ds.open();
    TEigEditDlg dlg(ds, hauptfenster());
    dlg.OhneCommit = f.value(QStringLiteral("OhneCommit"), false).toBool();
    if (eignr > 0 && !ds.isEmpty()) {
        ds.edit();
    } else {
        ds.append();
        ds.setValue(QStringLiteral("EIGNR"), Main_DM->mainDatabase.genId(QStringLiteral("EIGADR_EIGNR_GEN")));
        ds.setValue(QStringLiteral("FAX_JA"), QStringLiteral("N"));
        ds.setValue(QStringLiteral("EMAIL_JA"), QStringLiteral("N"));
        dlg.NeuAnlage = true;
    }
    const bool ok = dlg.exec() == QDialog::Accepted;
    if (ok)
        f.insert(QStringLiteral("EIGNR"), ds.value(QStringLiteral("EIGNR")));
    return ok;
}

// The administration dialog on one administration for windows of other
// subsystems: NR; true when the dialog saved it. The administration list is made
// as for "Verwalter" (it makes the dialogs) and stands on that row alone of the
// shared administrator dataset, which keeps its statement afterwards.
bool verwaltungBearbeiten(QVariantMap& f)
{
    if (!Main_DM || !Mitarbeiter_DM)
        return false;
    Dataset& ds = Main_DM->VerwalterIBDataSet;
    const QString vorher = ds.selectSql();
    const bool warOffen = ds.isOpen();
    const auto zurueck = qScopeGuard([&] {
        ds.close();
        ds.clearParams();
        ds.setSelectSql(vorher);
        if (warOffen)
            ds.open();
    });
    ds.close();
    ds.setSelectSql(QStringLiteral("select * from verwalter where NR=:NR"));
    ds.setParam(QStringLiteral("NR"), f.value(QStringLiteral("NR"), -1).toInt());
    ds.open();
    if (ds.isEmpty()) {
        Fensterteile::listeLeer();
        return false;
    }
    TVerwListDlg liste(ds, *Mitarbeiter_DM, hauptfenster());
    return liste.Bearbeiten();
}

// The contact editor on one contact: KNR to edit one (the role follows its
// creditor number), NeuerKontakt for a new one (Lieferant: a supplier, the
// default; OhneKontenzuordnung: without account links, the default for a new
// one; Vorgabe: column values of the new row). Out: KNR, LIEFKNR. A dataset of
// its own, as above.
bool kontaktBearbeiten(QVariantMap& f)
{
    Dataset ds(Main_DM->mainDatabase, QStringLiteral("KontakteIBDataSet"), Kontakte::kSelectEinzeln, QStringLiteral("LIEFERAN"));
    const bool neu = f.value(QStringLiteral("NeuerKontakt"), false).toBool();
    ds.setParam(QStringLiteral("INR"), neu ? -1 : f.value(QStringLiteral("KNR"), -1).toInt());
    ds.open();
    TLiefEdDlg dlg(ds, hauptfenster());
    if (neu) {
        ds.append();
        ds.setValue(QStringLiteral("KNR"), Main_DM->mainDatabase.genId(QStringLiteral("LIEFERAN_KNR_GEN")));
        dlg.Lieferant = f.value(QStringLiteral("Lieferant"), true).toBool();
        // values the caller knows already (online banking: the payer of a line)
        const QVariantMap vorgabe = f.value(QStringLiteral("Vorgabe")).toMap();
        for (auto it = vorgabe.cbegin(); it != vorgabe.cend(); ++it)
            ds.setValue(it.key(), it.value());
    } else {
        if (ds.isEmpty())
            return false;
        dlg.Lieferant = !ds.isNull(QStringLiteral("LIEFKNR"));
        ds.edit();
    }
    dlg.OhneKontenzuordnung = f.value(QStringLiteral("OhneKontenzuordnung"), neu).toBool();
    const bool ok = dlg.exec() == QDialog::Accepted;
    if (ok) {
        f.insert(QStringLiteral("KNR"), ds.value(QStringLiteral("KNR")));
        f.insert(QStringLiteral("LIEFKNR"), ds.value(QStringLiteral("LIEFKNR")));
    }
    return ok;
}

}

// The address book: in Modus (0 browse ... 7) and the presets ONR, BewKNR,
// EigKNR, LiefKNR; out, after a choice, the chosen person's ONR, BewKNR, EigKNR,
// LiefKNR, ENR, EMailAdresse, Telefon, Info and Name.
bool adresseAuswahlOeffnen(QVariantMap& f)
{
    if (!Main_DM)
        return false;
    TAdresseAuswahlForm form(Main_DM->mainDatabase, hauptfenster());
    auto zahl = [&f](const char* k) { return f.value(QString::fromLatin1(k), -1).toInt(); };
    form.Modus = f.value(QStringLiteral("Modus"), 0).toInt();
    form.ONR = zahl("ONR");
    form.BewKNR = zahl("BewKNR");
    form.EigKNR = zahl("EigKNR");
    form.LiefKNR = zahl("LiefKNR");
    const bool ok = form.exec() == QDialog::Accepted;
    if (ok) {
        f.insert(QStringLiteral("ONR"), form.ONR);
        f.insert(QStringLiteral("BewKNR"), form.BewKNR);
        f.insert(QStringLiteral("EigKNR"), form.EigKNR);
        f.insert(QStringLiteral("LiefKNR"), form.LiefKNR);
        f.insert(QStringLiteral("ENR"), form.ENR);
        f.insert(QStringLiteral("EMailAdresse"), form.EMailAdresse);
        f.insert(QStringLiteral("Telefon"), form.Telefon);
        f.insert(QStringLiteral("Info"), form.Info);
        f.insert(QStringLiteral("Name"), form.Name);
    }
    return ok;
}

namespace {

// The first start: the administration dialog on the first administration row.
int ersterStart(Database& db, int verwNr, bool mitarbeiter, QWidget* parent)
{
    Dataset& ds = Main_DM->VerwalterIBDataSet;
    const QString vorher = ds.selectSql();
    ds.close();
    ds.setSelectSql(QStringLiteral("select * from verwalter order by verwname"));
    ds.open();
    int id = -1;
    if (ds.locate(QStringLiteral("NR"), verwNr)) {
        ds.edit();
        TcrmVerwDatenDlg dlg(ds, *Mitarbeiter_DM, parent);
        dlg.ErsterStart = true;
        dlg.exec();
        id = dlg.MitarbeiterID > 0 ? dlg.MitarbeiterID : -1;
    }
    ds.close();
    ds.setSelectSql(vorher);
    db.commitRetaining();
    return mitarbeiter ? id : -1;
}

}

void StammdatenRegistrieren()
{
    CommandRegistry& r = CommandRegistry::instance();
    r.add(QStringLiteral("VerwalterClick"), VerwalterClick);
    r.add(QStringLiteral("BankkontenClick"), BankkontenClick);
    r.add(QStringLiteral("HStammdatenClick"), HStammdatenClick);
    r.add(QStringLiteral("HNeuClick"), HNeuClick);
    r.add(QStringLiteral("HLoeschenClick"), HLoeschenClick);
    r.add(QStringLiteral("Kopieren1Click"), Kopieren1Click);
    r.add(QStringLiteral("Eigentmer2Click"), Eigentmer2Click);
    r.add(QStringLiteral("TDataImport"), DataImport);
    r.add(QStringLiteral("dxBarButtonKontakteClick"), [] { kontakteVerwalten(false); });
    r.add(QStringLiteral("Kontakte1Click"), [] { kontakteVerwalten(false); });
    r.add(QStringLiteral("LieferantenKreditoren1Click"), [] { kontakteVerwalten(true); });
    // "&Geräteverwaltung": the devices of the current house.
    r.add(QStringLiteral("Gerteverwaltung1Click"), [] { TLiegListDlg::zeigen(Vars ? Vars->AktONR : -1, -1, hauptfenster()); });
    // "Versicherungen": the contracts of the current house, or of all.
    r.add(QStringLiteral("dxBarButtonVersicherungenClick"), [] {
        TVersicherungenListDlg liste(Main_DM->mainDatabase, hauptfenster());
        liste.exec();
    });
    // "Liste der Verwaltungsbeiräte".
    r.add(QStringLiteral("dxBarButtonBeiratListeClick"), [] {
        if (!DM_3)
            return;
        TBeiratListDlg liste(*DM_3, hauptfenster());
        liste.exec();
    });
    // "Zensus 2011": modus 1 stock list, 2 survey data, 3 owner list.
    r.add(QStringLiteral("TZensusBestandDlg"), [](CommandCall& call) {
        TZensusBestandDlg dlg(Main_DM->mainDatabase, call.modus, hauptfenster());
        call.ergebnis = dlg.exec();
    });
    WindowRegistry& w = WindowRegistry::instance();
    w.add(QStringLiteral("TEigListDlg"), eigentuemerWaehlen);
    w.add(QStringLiteral("TEigEditDlg"), eigentuemerBearbeiten);
    w.add(QStringLiteral("TLiefListDlg"), kontaktWaehlen);
    w.add(QStringLiteral("TLiefEdDlg"), kontaktBearbeiten);
    w.add(QStringLiteral("TcrmVerwDatenDlg"), verwaltungBearbeiten);
    w.add(QStringLiteral("TAdresseAuswahlForm"), adresseAuswahlOeffnen);
    w.add(QStringLiteral("TFormKarte"), [](QVariantMap& f) {
        TFormKarte::instanz()->zeigen({f.value(QStringLiteral("ZielStrasse")).toString(), f.value(QStringLiteral("ZielOrt")).toString(),
                                       f.value(QStringLiteral("StartStrasse")).toString(), f.value(QStringLiteral("StartOrt")).toString()});
        return true;
    });
    PageRegistry::instance().add(QStringLiteral("TStammdatenForm"), [](QWidget* owner, QWidget* host) -> QWidget* {
        return Main_DM ? new TStammdatenForm(Main_DM->mainDatabase, owner, host) : nullptr;
    });
    WohnungsbefehleRegistrieren();
    ZaehlerbefehleRegistrieren();
    WindowHooks::ersterStartDialog() = ersterStart;
    TVars::setHausPicker(HausWaehlen);
}

}
