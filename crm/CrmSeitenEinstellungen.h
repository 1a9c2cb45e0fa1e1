#pragma once

namespace domv {

class IniFile;

// The per-user layout and filter keys of the CRM window's list pages (DOMV.INI
// section CRM), read when a page is first shown and written when the window goes.
struct CrmSeitenEinstellungen {
    // Width of the filter column of the overview, tasks and cases pages.
    int splitterUeberblick = 220;
    int splitterAufgaben = 220;
    int splitterVorgaenge = 220;
    // Order of the property filter lists: 0 number, 1 street, 2 town and street, 3 name.
    int objSort = 0;
    // Heights of the property and staff filter lists; -1: as designed.
    int ueberblickObjekteHoehe = -1;
    int ueberblickMitarbeiterHoehe = -1;
    int aufgabenObjekteHoehe = -1;
    int aufgabenMitarbeiterHoehe = -1;
    int vorgaengeObjekteHoehe = -1;
    int vorgaengeMitarbeiterHoehe = -1;
    // Open/done choice: 1 running, 2 done, 3 both.
    int ueberblickErlUnerl = 1;
    int aufgabenErlUnerl = 1;
    int vorgaengeErlUnerl = 1;
    bool ueberblickGruppieren = true;
    bool aufgabenGruppieren = true;
    // Cases page: 0 card view, 1 detail table.
    int vorgangAnsicht = 0;
    // Calls page: direction, open/done, own calls only, period (a stored 6 is read as 3).
    int anrufeEinAus = 0;
    int anrufeErlUnerl = 0;
    bool anrufeNurEigene = true;
    int anrufeZeitraum = 1;

    static CrmSeitenEinstellungen lesen(const IniFile& ini);
    // The overview's keys (the other pages write theirs with their frames).
    void ueberblickSchreiben(IniFile& ini) const;
    void aufgabenSchreiben(IniFile& ini) const;
    void vorgaengeSchreiben(IniFile& ini) const;
    void anrufeSchreiben(IniFile& ini) const;
};

}
