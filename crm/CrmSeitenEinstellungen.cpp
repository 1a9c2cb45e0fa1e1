#include "crm/CrmSeitenEinstellungen.h"
#include "core/IniFile.h"

namespace domv {

namespace {
const QString kCrm = QStringLiteral("CRM");
}

CrmSeitenEinstellungen CrmSeitenEinstellungen::lesen(const IniFile& ini)
{
    CrmSeitenEinstellungen e;
    const auto zahl = [&ini](const char* key, int vorgabe) { return ini.readInteger(kCrm, QString::fromLatin1(key), vorgabe); };
    e.splitterUeberblick = zahl("iSplitterUeberblickBaumWidth", 220);
    e.splitterAufgaben = zahl("iSplitterAufgabenBaumWidth", 220);
    e.splitterVorgaenge = zahl("iSplitterVorgaengeBaumWidth", 220);
    e.objSort = zahl("iObjSort", 0);
    e.ueberblickObjekteHoehe = zahl("aCRMUeberblickFrame_PanelDetailBaumO", -1);
    e.ueberblickMitarbeiterHoehe = zahl("aCRMUeberblickFrame_PanelBaumM", -1);
    e.aufgabenObjekteHoehe = zahl("aCRMAufgabenFrame_PanelDetailBaumO", -1);
    e.aufgabenMitarbeiterHoehe = zahl("aCRMAufgabenFrame_PanelBaumM", -1);
    e.vorgaengeObjekteHoehe = zahl("aCRMVorgaengeFrame_PanelDetailBaumO", -1);
    e.vorgaengeMitarbeiterHoehe = zahl("aCRMVorgaengeFrame_PanelBaumM", -1);
    e.ueberblickErlUnerl = zahl("UEBERBLICK_ERL_UNERL", 1);
    e.aufgabenErlUnerl = zahl("Aufgaben_ERL_UNERL", 1);
    e.vorgaengeErlUnerl = zahl("Vorgaenge_ERL_UNERL", 1);
    e.ueberblickGruppieren = ini.readBool(kCrm, QStringLiteral("UEBERBLICK_GRUPPIEREN"), true);
    e.aufgabenGruppieren = ini.readBool(kCrm, QStringLiteral("Aufgaben_GRUPPIEREN"), true);
    e.vorgangAnsicht = zahl("aCRVorgangFrame_Index", 0);
    e.anrufeEinAus = zahl("ANRUFE_EIN_AUS", 0);
    e.anrufeErlUnerl = zahl("ANRUFE_ERL_UNERL", 0);
    e.anrufeNurEigene = ini.readBool(kCrm, QStringLiteral("ANRUFE_NUR_EIGENE"), true);
    e.anrufeZeitraum = zahl("ANRUFE_ZEITRAUM", 1);
    // The former choice 6 is gone; its place is 3.
    if (e.anrufeZeitraum == 6)
        e.anrufeZeitraum = 3;
    return e;
}

void CrmSeitenEinstellungen::ueberblickSchreiben(IniFile& ini) const
{
    ini.writeInteger(kCrm, QStringLiteral("iSplitterUeberblickBaumWidth"), splitterUeberblick);
    if (ueberblickObjekteHoehe >= 0)
        ini.writeInteger(kCrm, QStringLiteral("aCRMUeberblickFrame_PanelDetailBaumO"), ueberblickObjekteHoehe);
    if (ueberblickMitarbeiterHoehe >= 0)
        ini.writeInteger(kCrm, QStringLiteral("aCRMUeberblickFrame_PanelBaumM"), ueberblickMitarbeiterHoehe);
    ini.writeInteger(kCrm, QStringLiteral("UEBERBLICK_ERL_UNERL"), ueberblickErlUnerl);
    ini.writeBool(kCrm, QStringLiteral("UEBERBLICK_GRUPPIEREN"), ueberblickGruppieren);
}

void CrmSeitenEinstellungen::aufgabenSchreiben(IniFile& ini) const
{
    ini.writeInteger(kCrm, QStringLiteral("iSplitterAufgabenBaumWidth"), splitterAufgaben);
    if (aufgabenObjekteHoehe >= 0)
        ini.writeInteger(kCrm, QStringLiteral("aCRMAufgabenFrame_PanelDetailBaumO"), aufgabenObjekteHoehe);
    if (aufgabenMitarbeiterHoehe >= 0)
        ini.writeInteger(kCrm, QStringLiteral("aCRMAufgabenFrame_PanelBaumM"), aufgabenMitarbeiterHoehe);
    ini.writeInteger(kCrm, QStringLiteral("Aufgaben_ERL_UNERL"), aufgabenErlUnerl);
    ini.writeBool(kCrm, QStringLiteral("Aufgaben_GRUPPIEREN"), aufgabenGruppieren);
}

void CrmSeitenEinstellungen::vorgaengeSchreiben(IniFile& ini) const
{
    ini.writeInteger(kCrm, QStringLiteral("iSplitterVorgaengeBaumWidth"), splitterVorgaenge);
    if (vorgaengeObjekteHoehe >= 0)
        ini.writeInteger(kCrm, QStringLiteral("aCRMVorgaengeFrame_PanelDetailBaumO"), vorgaengeObjekteHoehe);
    if (vorgaengeMitarbeiterHoehe >= 0)
        ini.writeInteger(kCrm, QStringLiteral("aCRMVorgaengeFrame_PanelBaumM"), vorgaengeMitarbeiterHoehe);
    ini.writeInteger(kCrm, QStringLiteral("Vorgaenge_ERL_UNERL"), vorgaengeErlUnerl);
    ini.writeInteger(kCrm, QStringLiteral("aCRVorgangFrame_Index"), vorgangAnsicht);
}

void CrmSeitenEinstellungen::anrufeSchreiben(IniFile& ini) const
{
    ini.writeInteger(kCrm, QStringLiteral("ANRUFE_EIN_AUS"), anrufeEinAus);
    ini.writeInteger(kCrm, QStringLiteral("ANRUFE_ERL_UNERL"), anrufeErlUnerl);
    ini.writeBool(kCrm, QStringLiteral("ANRUFE_NUR_EIGENE"), anrufeNurEigene);
    ini.writeInteger(kCrm, QStringLiteral("ANRUFE_ZEITRAUM"), anrufeZeitraum);
}

}
