#include "shell/CommandCatalogue.h"
#include "core/TVars.h"

#include <QHash>

namespace domv {

namespace {
using A = Ablauf;
using V = Vorbedingung;
using K = ListenKonto;

// ---- Commands ------------------------------------------------------------------
// id, how it runs, precondition, steps, mode (list: group), list type, list account, window.
// A window registered in core's CommandRegistry under the "fenster" name (or the
// id) gets a CommandCall with onr/enr of the current house and unit and modus.
//
// What the windows are handed besides, and what the main window reads back:
//   HStammdatenClick, HNeuClick, Kopieren1Click, HLoeschenClick, WNeuanlegenClick,
//   WLschenClick, WStammdatenClick
//                      afterwards TVars.AktONR/AktENR are made current again (a
//                      deleted house or unit gives way to its neighbour)
//   WStammdatenClick   from the dispatcher: TVars.GewaehltKNR names unit and side
//                      (TMain.AktionsKontoGesetzt); AktionsCode 22: tenancy-document page
//   BEinAusClick       modus 0 the entry page; 1 from the quick-access bar (no reopening
//                      on 8888); TVars.AktionsCode is 0 before
//   ASollstBuchenClick the booking dialog on its open-items page; AktionsCode 0 before
//   TASollstDlg        modus 0 agreed payments, 1 administrator fees
//   TManSollDlg        knr the account, modus 0 one-off debit, 1 credit/arrear;
//                      back: buchungNr (-1 none); follow-up by AktionsCode/AktionsONR/ENR
//   TAltPListDlg       modus 1 former tenants, 0 former owners; follow-up when code > 0
//   TAltPListDlg.PersonBearbeiten  knr the former person, modus 1 tenant; Main_DM.AltPIBQuery
//                      is open on that person
//   TListenForm        gruppe, typ, onr, knr, bankNr (-1 none), opEinesKontos, opNachKonten
//   TLastSchrDlg       modus 0 DIN A4, 1 a file per account, 2 QIF, 11 a file per bank code
//   TUListeDlg         modus 0 DIN A4, 1 a file per account, 2 QIF, 3 a file per bank code
//   TTermListDlg       modus the filter (-1 none, 11 due); back: ergebnis 1 appointments
//                      changed, 2 payments changed (both: 3)
//   TTerminListeDlg    onr the house (-1 all), modus the period filter (-1 none, 9 today)
//   KontenClick        modus the house's management kind; back: geaendert = allocation data
//                      changed; code 14 with AktionsONR/ENR makes that unit current
//   VerwalterClick     VerwalterIBDataSet is open; back: ergebnis mrNo ends the program,
//                      mrYes changes the administrator (log-in), mrOk with geaendert reloads
//   Zhlernamen1Click   Main_DM.ObjekteIBDataset is open on the house in edit mode; back:
//                      ergebnis 1 saved (the main window commits)
//   Voreinstellungen2Click  modus the page to open on, typ its tab (-1: as left); back:
//                      ergebnis 1 saved; geaendert = the layout changed (KlassischeMenues set)
//   dxBarButtonPortalRegClick  back: ergebnis 1 the upload program was started
//   TDataImport        modus 1 into the owner list, 0 into the contact list
//   TZensusBestandDlg, DatensicherungOeffnen  modus as in the table
//   TcrmFormMain       modus 1 opened from the e-mail button
//   TcrmChatForm       back: ergebnis the number of staff members in its list (it shows
//                      itself when there is one)
//   TTAPILASTCALLForm  punkt: where its bottom-right corner goes
//   Kontakte1Click     the shared contact list with "&Zurück", all four bars, all contact
//                      kinds: onr -1 (the list restores its stored house), modus 0 (not
//                      only suppliers)
const std::vector<Befehl> kBefehle = {
    // Verwaltung: house
    {"HStammdatenClick", A::Fenster, V::HausStill, VZArten | AktObjekt},
    {"HNeuClick", A::Fenster, V::Keine, AktObjekt},
    {"Kopieren1Click", A::Fenster, V::Haus, AktObjekt},
    {"HLoeschenClick", A::Fenster, V::Haus, AktObjekt | Buchungen},
    {"dxBarButtonWeitereFunktionenClick", A::Eigen},
    {"dxBarLargeButtonKontenClick", A::Eigen},
    // "Weitere Funktionen"
    {"Mieterhhung1Click", A::Fenster, V::Keine, VZArten},
    {"dxBarButtonIndexMietErhoehungClick", A::Fenster},
    {"KautionslisteAbrechnung1Click", A::Fenster},
    {"dxBarButtonVersicherungenClick", A::Fenster},
    {"LetzteBelNr1Click", A::Fenster, V::Haus},
    {"Zhlernamen1Click", A::Eigen, V::Haus},
    {"Nachweise1Click", A::Fenster},
    {"Termine1Click", A::Eigen},
    {"SonderumlageWEG1Click", A::Fenster},
    {"Beschlusssammlung1Click", A::Fenster},
    {"dxBarButtonBeiratListeClick", A::Fenster},
    {"dxBarButtonSEVClick", A::Eigen},
    {"Gerteverwaltung1Click", A::Fenster},
    {"AnteileZhlerstndespeichern1Click", A::Fenster, V::Keine, KeinSchritt, -1, -1, K::Keins, "AnteileZaehlerstaendeSpeichern"},
    {"AnteileuZhlerstndeladen1Click", A::Fenster},
    {"dxBarButtonHausgeldBGHTrennenClick", A::Fenster},
    {"dxBarButton16Click", A::Fenster},
    {"btnZen11BestandClick", A::Fenster, V::Keine, KeinSchritt, 1, -1, K::Keins, "TZensusBestandDlg"},
    {"btnZen11ErhebungClick", A::Fenster, V::Keine, KeinSchritt, 2, -1, K::Keins, "TZensusBestandDlg"},
    {"btnZen11EigentuemerClick", A::Fenster, V::Keine, KeinSchritt, 3, -1, K::Keins, "TZensusBestandDlg"},
    {"btnServiceNeuClick", A::Eigen},
    // Accounts menu
    {"KontenClick", A::Eigen, V::Haus, Folgeaktion},
    {"Umlageschlssel1Click", A::Fenster},
    {"BankkontenClick", A::Fenster},
    {"Rcklagenkonten1Click", A::Eigen, V::Haus},
    {"BestandskontenfrRcklagen1Click", A::Fenster, V::Haus},
    {"SpezielleKontenzuordnen1Click", A::Fenster},
    {"AnfangsbestandSaldovortrag1Click", A::Fenster, V::Haus, Buchungen},
    {"Kontostndeaktualisieren1Click", A::Fenster},
    {"Gesamtanteileaddieren1Click", A::Eigen, V::Haus},
    {"Jahresabschlu1Click", A::Eigen, V::Haus, Buchungen},
    // Verwaltung: unit, addresses, settings
    {"WStammdatenClick", A::Fenster, V::Wohnung, AktObjekt | Folgeaktion},
    {"WNeuanlegenClick", A::Fenster, V::Haus, AktObjekt},
    {"WLschenClick", A::Fenster, V::Wohnung, AktObjekt | Buchungen},
    {"AlterBewohner1Click", A::Eigen, V::Wohnung, Buchungen | Folgeaktion, 1, -1, K::Keins, "TAltPListDlg"},
    {"AlterEigentmer1Click", A::Eigen, V::Wohnung, Buchungen | Folgeaktion, 0, -1, K::Keins, "TAltPListDlg"},
    {"Eigentmer2Click", A::Fenster},
    {"VerwalterClick", A::Eigen},
    {"dxBarButtonKontakteClick", A::Fenster},
    {"Kontakte1Click", A::Eigen},
    {"LieferantenKreditoren1Click", A::Fenster},
    {"Stammkonten1Click", A::Fenster},
    {"Voreinstellungen2Click", A::Eigen},
    // Buchhaltung
    {"BEinAusClick", A::Eigen, V::Haus, BuchenAktiv | Buchungen, 0},
    {"dxBarButtonQuickBuchenClick", A::Eigen, V::Haus, BuchenAktiv | Buchungen | Listenseite, 1, -1, K::Keins, "BEinAusClick"},
    {"AutomatischeSollstellungClick", A::Fenster, V::Haus, Buchungen, 0, -1, K::Keins, "TASollstDlg"},
    {"dxBarButtonQuickAutomatischeSollstellungClick", A::Fenster, V::Haus, Buchungen | Listenseite, 0, -1, K::Keins, "TASollstDlg"},
    {"dxBarLargeButtonSollstVerwVergClick", A::Fenster, V::Haus, Buchungen, 1, -1, K::Keins, "TASollstDlg"},
    {"NormaleVorauszahlung1Click", A::Eigen, V::Wohnung, KeinSchritt, 0},
    {"GuthabenNachzahlung1Click", A::Eigen, V::Wohnung, KeinSchritt, 1},
    {"ASollstBuchenClick", A::Eigen, V::Haus, BuchenAktiv | Buchungen},
    {"dxBarButtonQuickSollstellungenBuchenClick", A::Eigen, V::Haus, BuchenAktiv | Buchungen | Listenseite, -1, -1, K::Keins, "ASollstBuchenClick"},
    {"dxBarLargeButtonLastschriftenClick", A::Lastschriften, V::Keine, KeinSchritt, 11},
    {"LastDTADisketteClick", A::Lastschriften, V::Keine, KeinSchritt, 11},
    {"DTADiskette1DisketteproKonto1Click", A::Lastschriften, V::Keine, KeinSchritt, 1},
    {"LastDINA4FormularClick", A::Lastschriften, V::Keine, KeinSchritt, 0},
    {"ExportOnlineBankingQIFFormat1Click", A::Lastschriften, V::Keine, KeinSchritt, 2},
    {"DINA4Formular2Click", A::Lastschriften, V::Keine, KeinSchritt, 0},
    {"UebDTADisketteClick", A::Ueberweisungen, V::Keine, KeinSchritt, 3},
    {"DTADiskette1DisketteproKonto2Click", A::Ueberweisungen, V::Keine, KeinSchritt, 1},
    {"UebDINA4FormularClick", A::Ueberweisungen, V::Keine, KeinSchritt, 0},
    {"ExportfrOnlineBankingQIFFormat1Click", A::Ueberweisungen, V::Keine, KeinSchritt, 2},
    {"Mahnliste1Click", A::Fenster, V::Keine, BuchenAktiv | Folgeaktion},
    {"BankingModul1Click", A::Eigen, V::Keine, BuchenAktiv | Buchungen},
    {"Zahlungstermine1Click", A::Zahlungsplaner, V::Keine, Buchungen, -1},
    {"ZahlLabelClick", A::Zahlungsplaner, V::Keine, KeinSchritt, 11},
    {"DATEVSchnittstelle1Click", A::Fenster},
    {"JournalEinAus1Click", A::Fenster},
    // Listen tab
    {"dxBarLargeButtonListenDruckenClick", A::Eigen},
    {"dxBarButtonListenAuswahlClick", A::Fenster},
    {"dxBarButtonHausAuswClick", A::Fenster},
    // Abrechnungen tab and classic menu
    {"dxBarButtonAbrHausWechselnClick", A::Eigen},
    {"dxBarLargeButton6Click", A::Fenster},
    {"dxBarLargeButton5Click", A::Fenster},
    {"Bilanz1Click", A::Fenster},
    {"WEGVersammlung1Click", A::Fenster},
    {"dxBarLargeButtonHilfeClick", A::Hilfe, V::Keine, KeinSchritt, 3},
    {"Hausabechnung1Click", A::Fenster},
    {"Einnahmeberschurechnung1Click", A::Fenster},
    {"USTListe1Click", A::Fenster},
    {"SammelHausabrechnung1Click", A::Fenster},
    {"SammelEinnahmeberschurechnung1Click", A::Fenster},
    {"SammelUSTListe1Click", A::Fenster},
    // The settlement assistants: TVars.AbrAuswArt and modus the kind; the owners'
    // assistant gets its label in titel.
    {"NKAbrechnungBewohnerClick", A::Eigen, V::Keine, KeinSchritt, 1, -1, K::Keins, "TAbrStepDlg"},
    {"WEGAbrechnunggetrenntClick", A::Eigen, V::Keine, KeinSchritt, 2, -1, K::Keins, "TWEGStepDlg"},
    {"WEGAbrechnungEBgemeinsamClick", A::Eigen, V::Keine, KeinSchritt, 3, -1, K::Keins, "TWEGStepDlg"},
    {"WIPLgetrenntClick", A::Eigen, V::Keine, KeinSchritt, 4, -1, K::Keins, "TWIPLStepDlg"},
    {"WIPLgemeinsamClick", A::Eigen, V::Keine, KeinSchritt, -1, -1, K::Keins, "TWIPLStepDlg"},
    {"NeueVorauszahlungen1Click", A::Fenster, V::Haus, KeinSchritt, 1, -1, K::Keins, "TGeldAnpDlg"},
    {"Rcklagen1Click", A::Fenster},
    {"Heizkostenabrechnung1Click", A::Fenster, V::Haus},
    {"GuthabenNachzahlungen1Click", A::Fenster},
    {"KontrollListen1Click", A::Fenster},
    {"Zhlerstndevortragen1Click", A::Fenster},
    // Sonstiges
    {"Kennwortndern1Click", A::Eigen},
    {"DatenbankReorganisation1Click", A::Fenster},
    {"Netzwerk1Click", A::Eigen},
    {"DatenimportausfrherenVersionen1Click", A::Fenster},
    {"DAtenimportindieEigentmerliste1Click", A::Eigen, V::Keine, KeinSchritt, -1, -1, K::Keins, "TDataImport"},
    {"AktNamenSuchenClick", A::Eigen},
    {"Datensicherung1Click", A::Fenster, V::Keine, KeinSchritt, 0, -1, K::Keins, "DatensicherungOeffnen"},
    {"Wiederherstellung1Click", A::Fenster, V::Keine, KeinSchritt, 2, -1, K::Keins, "DatensicherungOeffnen"},
    {"Berichtesichern1Click", A::Fenster, V::Keine, KeinSchritt, 1, -1, K::Keins, "DatensicherungOeffnen"},
    {"Berichtewiederherstellen1Click", A::Fenster, V::Keine, KeinSchritt, 3, -1, K::Keins, "DatensicherungOeffnen"},
    {"SammlerprfennachImportausDomvira61Click", A::Fenster},
    {"BuchhaltungprfennachImportausDomvira61Click", A::Fenster},
    {"USTAssistentfr20071Click", A::Eigen},
    {"dxBarButtonDatensicherungClick", A::Eigen},
    {"dxBarButtonPortalRegClick", A::Eigen},
    {"Druckereinrichten1Click", A::Eigen},
    {"Beenden1Click", A::Eigen},
    {"Textverarbeitung1Click", A::Fenster},
    {"HauslisteDrucken", A::Fenster, V::Keine, KeinSchritt, 20},
    // Hilfe
    {"Inhalt1Click", A::Hilfe, V::Keine, KeinSchritt, 2},
    {"Hilfeverwenden1Click", A::Hilfe, V::Keine, KeinSchritt, 74},
    {"SucheberSchlsselwort1Click", A::Fenster},
    {"bersichtDomvira1Click", A::Hilfe, V::Keine, KeinSchritt, 341},
    {"HilfezudenDomviraModulen1Click", A::Hilfe, V::Keine, KeinSchritt, 346},
    {"BankingModul3Click", A::Hilfe, V::Keine, KeinSchritt, 364},
    {"Berichtsgenerator1Click", A::Hilfe, V::Keine, KeinSchritt, 73},
    {"DATEVModul2Click", A::Hilfe, V::Keine, KeinSchritt, 310},
    {"DVEXIMModul2Click", A::Hilfe, V::Keine, KeinSchritt, 344},
    {"LernprogrammTutorial1Click", A::Hilfe, V::Keine, KeinSchritt, 77},
    {"ErsteSchritte1Click", A::Hilfe, V::Keine, KeinSchritt, 76},
    {"HufigeBuchungsflle1Click", A::Hilfe, V::Keine, KeinSchritt, 78},
    {"WiefunktioniertdieBuchhaltunginDomvira1Click", A::Hilfe, V::Keine, KeinSchritt, 441},
    {"HeizkostennachZhlerundWohnflcheumlegen1Click", A::Hilfe, V::Keine, KeinSchritt, 143},
    {"MllgebhrennachFestbetragundWohnflcheumlegen1Click", A::Hilfe, V::Keine, KeinSchritt, 273},
    {"ExterneHeizkostenabrechnung1Click", A::Hilfe, V::Keine, KeinSchritt, 275},
    {"KostenaufprivategewerblicheMieterumlegen1Click", A::Hilfe, V::Keine, KeinSchritt, 276},
    {"Aufzugskostenumlegen1Click", A::Hilfe, V::Keine, KeinSchritt, 277},
    {"Mietausfallwagnisverbuchen1Click", A::Hilfe, V::Keine, KeinSchritt, 278},
    {"NchGesamtwasserverbrauchKaltuWarmwasserumlegen1Click", A::Hilfe, V::Keine, KeinSchritt, 279},
    {"Kautionszahlungenverbuchen1Click", A::Hilfe, V::Keine, KeinSchritt, 280},
    {"Rcklastschriftenverbuchen1Click", A::Hilfe, V::Keine, KeinSchritt, 281},
    {"BankMahngebhenverbuchenundumlegen1Click", A::Hilfe, V::Keine, KeinSchritt, 282},
    {"NachtrglicherBewohnerEigentmerwechsel1Click", A::Hilfe, V::Keine, KeinSchritt, 304},
    {"nderungderWohnflchewhrenddesJahres1Click", A::Hilfe, V::Keine, KeinSchritt, 305},
    {"HauptlasttrgtNebenlast1Click", A::Hilfe, V::Keine, KeinSchritt, 306},
    {"WieermittleichdenGewerbeanteil1Click", A::Hilfe, V::Keine, KeinSchritt, 307},
    {"ZufhrungvonRcklagenbuchenWEG1Click", A::Hilfe, V::Keine, KeinSchritt, 88},
    {"DachsanierungausRcklagennurWEG1Click", A::Hilfe, V::Keine, KeinSchritt, 283},
    {"DachsanierungperSonderumlageWEG1Click", A::Hilfe, V::Keine, KeinSchritt, 284},
    {"SchnellstartHandbuch48Seiten1Click", A::Fenster},
    {"Vollhandbuch235Seiten1Click", A::Fenster},
    {"WasIstNeuClick", A::Fenster},
    {"AktuellsteServiceDateiausdemInternetladen1Click", A::Fenster},
    {"Wasistneu1Click", A::Fenster},
    {"Info1Click", A::Eigen},
    {"dxBarLargeButtonNewsletterClick", A::Fenster},
    {"dxBarLargeButtonHilfeSchulungsangebotClick", A::Fenster},
    {"dxBarLargeButtonHilfeShopClick", A::Fenster},
    {"dxBarButtonHilfeTippsClick", A::Fenster},
    {"dxBarButtonHilfeLinkFAQClick", A::Fenster},
    {"dxBarButtonHilfeLinkStartseiteClick", A::Fenster},
    {"dxBarButtonHilfeLinkNeuigkeitenClick", A::Fenster},
    {"dxBarLargeButtonKundenmeinungenClick", A::Fenster},
    {"dxBarButtonHilfeLinkNewsletterClick", A::Fenster},
    {"dxBarButtonHilfeBlogClick", A::Fenster},
    // Status bar
    {"dxBarButtonVerwalterLoginClick", A::Eigen},
    {"dxBarButtonTermineHeuteClick", A::Eigen},
    {"dxBarButtonErinnerungenClick", A::Fenster},
    {"dxBarButtonChatClick", A::Eigen},
    {"AnsichtMainSButtonClick", A::Eigen},
    {"btnLastCallMainClick", A::Eigen, V::Keine, KeinSchritt, -1, -1, K::Keins, "TTAPILASTCALLForm"},
    {"dxBarButtonStilBlauClick", A::Eigen},
    {"dxBarButtonOberflaecheAltNeuClick", A::Eigen},
    // List commands: group, type and account of TMain.ListeAnzeigen.
    {"BankkontoListClick", A::Liste, V::Keine, KeinSchritt, 0, 0, K::Bank},
    {"Kontoauszug1Click", A::Liste, V::Keine, KeinSchritt, 0, 1, K::Aktion},
    {"Journal1Click", A::Liste, V::Keine, KeinSchritt, 0, 2, K::Aktion},
    {"BuchungsbersichtnachKonten1Click", A::Liste, V::Keine, KeinSchritt, 0, 3},
    {"OffenePostenbersicht2Click", A::Liste, V::Keine, KeinSchritt, 0, 5, K::Aktion},
    {"OffenePostenbersichtnachKonten1Click", A::Liste, V::Keine, KeinSchritt, 4, 5},
    {"Finanzstatus1Click", A::Liste, V::Keine, KeinSchritt, 0, 6},
    {"Zahlungsbersicht1Click", A::Liste, V::Keine, KeinSchritt, 0, 7, K::Aktion},
    {"dxBarButtonKontenblattClick", A::Liste, V::Keine, KeinSchritt, 0, 8, K::Aktion},
    {"MieteinnahmenClick", A::Liste, V::Keine, KeinSchritt, 0, 9, K::Aktion},
    {"Saldenliste1Click", A::Liste, V::Keine, KeinSchritt, 0, 10},
    {"ESaldenlisteClick", A::Liste, V::Keine, KeinSchritt, 0, 10},
    {"Mietkontrolle1Click", A::Liste, V::Keine, KeinSchritt, 0, 10},
    {"Einzelkontoauszug1Click", A::Liste, V::Keine, KeinSchritt, 0, 11, K::Aktion},
    {"EEinzelkontoauszugClick", A::Liste, V::Keine, KeinSchritt, 0, 11, K::Aktion},
    {"DMm1Click", A::Liste, V::Keine, KeinSchritt, 1, 0},
    {"Unterschriftenliste2Click", A::Liste, V::Keine, KeinSchritt, 1, 1},
    {"Bankverbindungen3Click", A::Liste, V::Keine, KeinSchritt, 1, 2},
    {"Bankverbindungen1Click", A::Liste, V::Keine, KeinSchritt, 1, 2},
    {"AdresslisteTeluBankverbindungen1Click", A::Liste, V::Keine, KeinSchritt, 1, 3},
    {"ListederVorauszahlungen1Click", A::Liste, V::Keine, KeinSchritt, 1, 4},
    {"BelegungslisteBewohnerClick", A::Liste, V::Keine, KeinSchritt, 1, 5},
    {"PxTListe1Click", A::Liste, V::Keine, KeinSchritt, 1, 6},
    {"ListederZhlerstnde1Click", A::Liste, V::Keine, KeinSchritt, 1, 7},
    {"Staffelmieterhhungsliste1Click", A::Liste, V::Keine, KeinSchritt, 1, 8},
    {"EinundAuszugslisteClick", A::Liste, V::Keine, KeinSchritt, 1, 9},
    {"ListederFestbetrgeAnteile1Click", A::Liste, V::Keine, KeinSchritt, 1, 10},
    {"ListedergekndigtenWohnungen1Click", A::Liste, V::Keine, KeinSchritt, 1, 11},
    {"dxBarButtonGeburtstagslisteBewClick", A::Liste, V::Keine, KeinSchritt, 1, 12},
    {"Unterschriftenliste3Click", A::Liste, V::Keine, KeinSchritt, 2, 0},
    {"Bankverbindungen2Click", A::Liste, V::Keine, KeinSchritt, 2, 1},
    {"AdresslisteTeluBankverbindungen2Click", A::Liste, V::Keine, KeinSchritt, 2, 2},
    {"ListederVorauszahlungen2Click", A::Liste, V::Keine, KeinSchritt, 2, 3},
    {"BelegungslisteEigentuemerClick", A::Liste, V::Keine, KeinSchritt, 2, 4},
    {"PxTListe2Click", A::Liste, V::Keine, KeinSchritt, 2, 5},
    {"ListederZhlerstnde2Click", A::Liste, V::Keine, KeinSchritt, 2, 6},
    {"EinundAuszugsliste2Click", A::Liste, V::Keine, KeinSchritt, 2, 7},
    {"ListederFestbetrgeAnteile2Click", A::Liste, V::Keine, KeinSchritt, 2, 8},
    {"dxBarButtonGeburtstagslisteEigClick", A::Liste, V::Keine, KeinSchritt, 2, 9},
};

using F = Form;
using W = Arten;

// Object names of the bars.
constexpr const char QUICK[] = "dxBarRibbonQuickAccess";
constexpr const char OBEN[] = "dxBarClassicIconsOben";
constexpr const char UNTEN[] = "dxBarClassicIconsUnten";
constexpr const char STATUS[] = "dxRibbonStatusBar1";
constexpr const char KOPF[] = "PanelHausWhg";

// ---- Places ----------------------------------------------------------------------
// ort, form, caption, command, icon, key, drop-down menu, object name, shown for, enabled for, captions by kind.
const std::vector<Platz> kPlaetze = {
    // ---- Quick-access bar and application menu ----
    {QUICK, F::Knopf, "Domvira", "", "go-home", "", "ApplicationMenu", "dxBarApplicationButton"},
    {QUICK, F::Knopf, "Textverarbeitung", "Textverarbeitung1Click", "accessories-text-editor", "F2"},
    {QUICK, F::Knopf, "Dokumente && Nachweise", "Nachweise1Click", "folder", "Ctrl+N"},
    {QUICK, F::Knopf, "Buchen", "dxBarButtonQuickBuchenClick", "accessories-calculator", "", "", "dxBarButtonQuickBuchen"},
    {QUICK, F::Knopf, "Automatische Sollstellung", "dxBarButtonQuickAutomatischeSollstellungClick", "view-refresh", "", "",
     "dxBarButtonQuickAutomatischeSollstellung"},
    {QUICK, F::Knopf, "Sollstellungen buchen", "dxBarButtonQuickSollstellungenBuchenClick", "document-save", "", "",
     "dxBarButtonQuickSollstellungenBuchen"},
    {QUICK, F::Knopf, "Lastschriften", "dxBarLargeButtonLastschriftenClick", "go-previous", "", "dxLastschrMenu", "dxBarButtonQuickLastschriften"},
    {QUICK, F::Knopf, "Überweisungen", "UebDTADisketteClick", "go-next", "", "dxUebMenu", "dxBarButtonQuickUeberweisungen"},
    {QUICK, F::Knopf, "Mahnungen", "Mahnliste1Click", "dialog-warning", "", "", "dxBarButtonQuickMahnen"},
    {QUICK, F::Knopf, "Bankingmodul", "BankingModul1Click", "network-transmit-receive", "", "", "dxBarButtonQuickBanking"},
    {QUICK, F::Knopf, "Datensicherung starten", "dxBarButtonDatensicherungClick", "media-floppy", "", "", "dxBarButtonDatensicherung"},
    {QUICK, F::Knopf, "Zur Veröffenlichung im Internet freigegebene Dokumente auf das Internet-Portal übertragen",
     "dxBarButtonPortalRegClick", "internet-web-browser", "", "", "dxBarButtonInternetPortal"},

    {"ApplicationMenu", F::Eintrag, "Textverarbeitung starten", "Textverarbeitung1Click", "accessories-text-editor"},
    {"ApplicationMenu", F::Eintrag, "Dokumente und Nachweise", "Nachweise1Click", "folder"},
    // The CRM window in the menu of either layout, not only behind the status bar.
    {"ApplicationMenu", F::Eintrag, "CRM-Modul (Aktivitäten und E-Mail)", "dxBarButtonTermineHeuteClick", "x-office-calendar", "", "",
     "dxBarButtonAppMenuCRM"},
    {"ApplicationMenu", F::Eintrag, "Zahlungstermine", "ZahlLabelClick", "x-office-calendar"},
    {"ApplicationMenu", F::Eintrag, "Datensicherung", "dxBarButtonDatensicherungClick", "media-floppy"},
    {"ApplicationMenu", F::Trenner, "", ""},
    {"ApplicationMenu", F::Eintrag, "Domvira schließen", "Beenden1Click", "system-log-out", "", "", "dxBarButtonAppMenuClose"},

    // ---- Ribbon tab "Verwaltung" ----
    {"Ribbon>Verwaltung", F::Gruppe, "Haus", ""},
    {"Ribbon>Verwaltung>Haus", F::Gross, "Daten", "HStammdatenClick", "go-home", "", "dxRibbonPopupMenuHaus"},
    {"Ribbon>Verwaltung>Haus", F::Klein, "Haus neu anlegen", "HNeuClick", "document-new"},
    {"Ribbon>Verwaltung>Haus", F::Klein, "Haus Kopieren", "Kopieren1Click", "edit-copy"},
    {"Ribbon>Verwaltung>Haus", F::Klein, "Haus löschen", "HLoeschenClick", "edit-delete"},
    {"Ribbon>Verwaltung>Haus", F::Klein, "Weitere Funktionen", "dxBarButtonWeitereFunktionenClick", "list-add", "", "dxRibbonPopupMenuHaus",
     "dxBarButtonWeitereFunktionen"},
    {"Ribbon>Verwaltung>Haus", F::Gross, "Konten", "dxBarLargeButtonKontenClick", "x-office-address-book", "", "dxRibbonPopupMenuKonten",
     "dxBarLargeButtonKonten"},
    {"Ribbon>Verwaltung", F::Gruppe, "Wohnung", ""},
    {"Ribbon>Verwaltung>Wohnung", F::Gross, "Daten", "WStammdatenClick", "user-home"},
    {"Ribbon>Verwaltung>Wohnung", F::Klein, "Wohnung neu anlegen", "WNeuanlegenClick", "document-new"},
    {"Ribbon>Verwaltung>Wohnung", F::Klein, "Wohnung löschen", "WLschenClick", "edit-delete"},
    {"Ribbon>Verwaltung>Wohnung", F::Klein, "Ausgezogene Bew.", "AlterBewohner1Click", "go-previous", "", "", "dxBarButtonAlterBewohner"},
    {"Ribbon>Verwaltung>Wohnung", F::Klein, "Frühere Eig.", "AlterEigentmer1Click", "go-previous", "", "", "dxBarButtonAlterEigentuemer"},
    {"Ribbon>Verwaltung", F::Gruppe, "Adressen", ""},
    {"Ribbon>Verwaltung>Adressen", F::Gross, "Eigentümer", "Eigentmer2Click", "system-users"},
    {"Ribbon>Verwaltung>Adressen", F::Gross, "Verwalter", "VerwalterClick", "contact-new"},
    {"Ribbon>Verwaltung>Adressen", F::Gross, "Kontakte && \nLieferanten ", "dxBarButtonKontakteClick", "x-office-address-book", "Ctrl+K"},
    {"Ribbon>Verwaltung>Adressen", F::Klein, "Musterkonten", "Stammkonten1Click", "x-office-document-template"},
    {"Ribbon>Verwaltung", F::Gruppe, "Voreinstellungen", ""},
    {"Ribbon>Verwaltung>Voreinstellungen", F::Gross, "Einstellungen", "Voreinstellungen2Click", "preferences-system"},

    {"dxRibbonPopupMenuHaus", F::Eintrag, "Erhöhungen (Miete, Hausgeld, BK, HK)", "Mieterhhung1Click", "go-up", "", "", "dxBarButtonMieterhoehung"},
    {"dxRibbonPopupMenuHaus", F::Eintrag, "Anpassungen (Indexmieten)", "dxBarButtonIndexMietErhoehungClick"},
    {"dxRibbonPopupMenuHaus", F::Eintrag, "Kautionsverwaltung", "KautionslisteAbrechnung1Click", "", "", "", "dxBarButtonKautionen"},
    {"dxRibbonPopupMenuHaus", F::Eintrag, "Versicherungen", "dxBarButtonVersicherungenClick"},
    {"dxRibbonPopupMenuHaus", F::Eintrag, "Laufende Beleg-Nr.", "LetzteBelNr1Click"},
    {"dxRibbonPopupMenuHaus", F::Eintrag, "Zählernamen", "Zhlernamen1Click"},
    {"dxRibbonPopupMenuHaus", F::Eintrag, "Dokumente/&Nachweise", "Nachweise1Click", "folder", "", "", "dxBarButton17"},
    {"dxRibbonPopupMenuHaus", F::Eintrag, "Termine", "Termine1Click", "x-office-calendar", "", "", "dxBarButton18"},
    {"dxRibbonPopupMenuHaus", F::Trenner, "", ""},
    {"dxRibbonPopupMenuHaus", F::Eintrag, "Sonderumlage (WEG)", "SonderumlageWEG1Click", "", "", "", "dxRibbonBarButtonSonderumlage", W::WEG},
    {"dxRibbonPopupMenuHaus", F::Eintrag, "Beschlusssammlung (WEG)", "Beschlusssammlung1Click", "", "", "", "dxBarButtonBeschlusssammlung", W::WEG},
    {"dxRibbonPopupMenuHaus", F::Eintrag, "Liste der Verwaltungsbeiräte", "dxBarButtonBeiratListeClick", "", "", "", "dxBarButtonBeiratListe", W::WEG},
    {"dxRibbonPopupMenuHaus", F::Trenner, "", ""},
    {"dxRibbonPopupMenuHaus", F::Eintrag, "Sondereigentumsverwaltung", "dxBarButtonSEVClick", "", "Ctrl+Alt+S", "", "dxBarButtonSEV"},
    {"dxRibbonPopupMenuHaus", F::Eintrag, "&Geräteverwaltung", "Gerteverwaltung1Click", "", "Ctrl+G"},
    {"dxRibbonPopupMenuHaus", F::Eintrag, "Anteile und Zählerstände speichern", "AnteileZhlerstndespeichern1Click"},
    {"dxRibbonPopupMenuHaus", F::Eintrag, "Anteile und Zählerstände laden", "AnteileuZhlerstndeladen1Click"},
    {"dxRibbonPopupMenuHaus", F::Menue, "Für Kunden früherer Versionen", "", "", "", "", "dxBarSubItemFruehereVersionen"},
    {"dxRibbonPopupMenuHaus>Für Kunden früherer Versionen", F::Eintrag, "Hausgeld in Hausgeld und Rücklagen trennen (BGH Urteil)",
     "dxBarButtonHausgeldBGHTrennenClick"},
    {"dxRibbonPopupMenuHaus>Für Kunden früherer Versionen", F::Eintrag, "Rücklagen umbuchen", "dxBarButton16Click", "", "", "", "dxBarButton16",
     W::Verborgen},
    {"dxRibbonPopupMenuHaus", F::Menue, "Zensus 2011", "", "", "", "", "dxBarSubItemZensus"},
    {"dxRibbonPopupMenuHaus>Zensus 2011", F::Eintrag, "Bestandsliste exportieren", "btnZen11BestandClick"},
    {"dxRibbonPopupMenuHaus>Zensus 2011", F::Eintrag, "Erhebungsdaten exportieren", "btnZen11ErhebungClick"},
    {"dxRibbonPopupMenuHaus>Zensus 2011", F::Eintrag, "Eigentümerliste exportieren", "btnZen11EigentuemerClick"},
    {"dxRibbonPopupMenuHaus", F::Eintrag, "Service-Datei erneut aktualisieren", "btnServiceNeuClick"},

    {"dxRibbonPopupMenuKonten", F::Eintrag, "Konten", "KontenClick", "x-office-address-book"},
    {"dxRibbonPopupMenuKonten", F::Eintrag, "Umlageschlüssel", "Umlageschlssel1Click", "", "", "", "dxBarButton4"},
    {"dxRibbonPopupMenuKonten", F::Eintrag, "Bestandskonten (Banken, Kassen)", "BankkontenClick"},
    {"dxRibbonPopupMenuKonten", F::Eintrag, "Rücklagekonten", "Rcklagenkonten1Click"},
    {"dxRibbonPopupMenuKonten", F::Eintrag, "Spezielle Konten zuordnen", "SpezielleKontenzuordnen1Click"},
    {"dxRibbonPopupMenuKonten", F::Eintrag, "Anfangsbestand (EB-Wert)", "AnfangsbestandSaldovortrag1Click"},
    {"dxRibbonPopupMenuKonten", F::Menue, "Sonstiges", "", "", "", "", "dxBarSubItemKontenSonstiges"},
    {"dxRibbonPopupMenuKonten>Sonstiges", F::Eintrag, "Kontostände aktualisieren", "Kontostndeaktualisieren1Click"},
    {"dxRibbonPopupMenuKonten>Sonstiges", F::Eintrag, "Hausanteile aktualisieren", "Gesamtanteileaddieren1Click"},
    {"dxRibbonPopupMenuKonten>Sonstiges", F::Eintrag, "Alte Buchungen löschen", "Jahresabschlu1Click"},

    // ---- Ribbon tab "Buchhaltung" ----
    {"Ribbon>Buchhaltung", F::Gruppe, "Buchen", ""},
    {"Ribbon>Buchhaltung>Buchen", F::Gross, "&Buchen", "BEinAusClick", "accessories-calculator", "Ctrl+B"},
    {"Ribbon>Buchhaltung", F::Gruppe, "Sollstellungen", ""},
    {"Ribbon>Buchhaltung>Sollstellungen", F::Gross, "&Automatische \nSollstellung", "AutomatischeSollstellungClick", "view-refresh", "Ctrl+A"},
    {"Ribbon>Buchhaltung>Sollstellungen", F::Klein, "Manuell oder G/N", "NormaleVorauszahlung1Click", "document-properties", "Ctrl+E"},
    {"Ribbon>Buchhaltung>Sollstellungen", F::Klein, "G/N", "GuthabenNachzahlung1Click", "document-properties", "", "", "", W::Verborgen},
    {"Ribbon>Buchhaltung>Sollstellungen", F::Klein, "Verwaltervergütung", "dxBarLargeButtonSollstVerwVergClick", "contact-new"},
    {"Ribbon>Buchhaltung>Sollstellungen", F::Klein, "&Sollstellungen buchen", "ASollstBuchenClick", "document-save", "Ctrl+S"},
    {"Ribbon>Buchhaltung", F::Gruppe, "Zahlungsverkehr", ""},
    {"Ribbon>Buchhaltung>Zahlungsverkehr", F::Gross, "Lastschriften", "dxBarLargeButtonLastschriftenClick", "go-previous", "", "dxLastschrMenu"},
    {"Ribbon>Buchhaltung>Zahlungsverkehr", F::Gross, "Überw.", "UebDTADisketteClick", "go-next", "", "dxUebMenu", "dxBarLargeButtonUeberweisungen"},
    {"Ribbon>Buchhaltung", F::Gruppe, "Mahnliste", ""},
    {"Ribbon>Buchhaltung>Mahnliste", F::Gross, "&Mahnen", "Mahnliste1Click", "dialog-warning", "Ctrl+M", "", "dxMahnlisteBtn"},
    {"Ribbon>Buchhaltung", F::Gruppe, "Modul", ""},
    {"Ribbon>Buchhaltung>Modul", F::Gross, "Bankingm&odul", "BankingModul1Click", "network-transmit-receive", "Ctrl+O"},
    {"Ribbon>Buchhaltung", F::Gruppe, "Zahlungsplaner", ""},
    {"Ribbon>Buchhaltung>Zahlungsplaner", F::Gross, "&Zahlungstermin", "Zahlungstermine1Click", "x-office-calendar", "Ctrl+Z"},
    {"Ribbon>Buchhaltung", F::Gruppe, " Konten", ""},
    {"Ribbon>Buchhaltung> Konten", F::Gross, "Konten", "", "x-office-address-book", "", "dxRibbonPopupMenuKonten2", "dxBarSubItemKonten"},
    {"Ribbon>Buchhaltung> Konten", F::Gross, "DATEV", "DATEVSchnittstelle1Click", "document-save-as"},

    {"dxRibbonPopupMenuKonten2", F::Eintrag, "Konten", "KontenClick"},
    {"dxRibbonPopupMenuKonten2", F::Eintrag, "Umlageschlüssel", "Umlageschlssel1Click", "", "", "", "dxBarButton5"},
    {"dxRibbonPopupMenuKonten2", F::Eintrag, "Zählernamen", "Zhlernamen1Click", "", "", "", "dxBarButton15"},
    {"dxRibbonPopupMenuKonten2", F::Eintrag, "Bestandskonten (Banken, Kassen)", "BankkontenClick"},
    {"dxRibbonPopupMenuKonten2", F::Eintrag, "Rücklagekonten", "Rcklagenkonten1Click"},
    {"dxRibbonPopupMenuKonten2", F::Eintrag, "Spezielle Konten zuordnen", "SpezielleKontenzuordnen1Click"},
    {"dxRibbonPopupMenuKonten2", F::Eintrag, "Anfangsbestand (EB-Wert)", "AnfangsbestandSaldovortrag1Click"},
    {"dxRibbonPopupMenuKonten2", F::Eintrag, "Kontostände aktualisieren", "Kontostndeaktualisieren1Click"},
    {"dxRibbonPopupMenuKonten2", F::Eintrag, "Hausanteile aktualisieren", "Gesamtanteileaddieren1Click"},

    // The two file entries take their captions from the payment-file format when the menu opens.
    {"dxLastschrMenu", F::Eintrag, "BLZ-DTAUS (eine Datei pro BLZ)", "LastDTADisketteClick"},
    {"dxLastschrMenu", F::Eintrag, "Konto-DTAUS (eine Datei pro Konto)", "DTADiskette1DisketteproKonto1Click"},
    {"dxLastschrMenu", F::Eintrag, "DIN A4 Formular", "LastDINA4FormularClick"},
    {"dxLastschrMenu", F::Eintrag, "Export im QIF-Format", "ExportOnlineBankingQIFFormat1Click"},
    {"dxUebMenu", F::Eintrag, "BLZ-DTAUS (eine Datei pro BLZ)", "UebDTADisketteClick"},
    {"dxUebMenu", F::Eintrag, "Konto-DTAUS (eine Datei pro Konto)", "DTADiskette1DisketteproKonto2Click"},
    {"dxUebMenu", F::Eintrag, "DIN A4 Formular", "UebDINA4FormularClick"},
    {"dxUebMenu", F::Eintrag, "Export im QIF-Format", "ExportfrOnlineBankingQIFFormat1Click"},

    // ---- Ribbon tab "Listen" (the controls belong to RibbonPages) ----
    {"Ribbon>Listen", F::Gruppe, "Liste", ""},
    {"Ribbon>Listen>Liste", F::Gross, "&Drucken", "dxBarLargeButtonListenDruckenClick", "document-print"},
    {"Ribbon>Listen", F::Gruppe, "Kontenbereich auswählen", "", "", "", "", "dxBarManager1BarListen1"},
    {"Ribbon>Listen>Kontenbereich auswählen", F::Steuer, "Klasse:", "dxCBoxListenKontenklassenChange", "", "", "", "dxCBoxListenKontenklassen"},
    {"Ribbon>Listen>Kontenbereich auswählen", F::Steuer, "Ansicht:", "dxCBoxListenAnsichtChange", "", "", "", "dxCBoxListenAnsicht"},
    {"Ribbon>Listen>Kontenbereich auswählen", F::Steuer, "Konto:", "dxCBoxListenKontoVonChange", "", "", "", "dxCBoxListenKontoVon"},
    {"Ribbon>Listen>Kontenbereich auswählen", F::Steuer, "bis", "dxCBoxListenKontoVonChange", "", "", "", "dxCBoxListenKontoBis"},
    {"Ribbon>Listen>Kontenbereich auswählen", F::Steuer, "Bank:", "dxCBoxListenKontoVonChange", "", "", "", "dxCBoxListenBanken"},
    {"Ribbon>Listen>Kontenbereich auswählen", F::Klein, "Auswahl", "dxBarButtonListenAuswahlClick", "edit-find"},
    {"Ribbon>Listen", F::Gruppe, "Zeitraum der Auswertung", "", "", "", "", "dxBarZeitraum"},
    {"Ribbon>Listen>Zeitraum der Auswertung", F::Steuer, "", "ZeitCBoxChange", "", "", "", "ZeitCBox"},
    {"Ribbon>Listen>Zeitraum der Auswertung", F::Steuer, "von", "cxBardtVonPropertiesEditValueChanged", "", "", "", "cxBardtVon"},
    {"Ribbon>Listen>Zeitraum der Auswertung", F::Steuer, "bis", "cxBardtBisPropertiesEditValueChanged", "", "", "", "cxBardtBis"},
    {"Ribbon>Listen", F::Gruppe, "Objekt", "", "", "", "", "dxBarListenHausAuswahl"},
    {"Ribbon>Listen>Objekt", F::Steuer, "", "dxBarCBoxListenHausAuswahlChange", "", "", "", "dxBarCBoxListenHausAuswahl"},
    {"Ribbon>Listen>Objekt", F::Steuer, "", "cxBarCBoxListenAlleObjektePropertiesEditValueChanged", "", "", "", "cxBarCBoxListenAlleObjekte"},
    {"Ribbon>Listen>Objekt", F::Klein, "Ein Haus aus erweiterter Liste auswählen", "dxBarButtonHausAuswClick", "edit-find"},

    // ---- Ribbon tab "Abrechnungen" ----
    {"Ribbon>Abrechnungen", F::Gruppe, "Aktuelles Objekt", ""},
    {"Ribbon>Abrechnungen>Aktuelles Objekt", F::Steuer, "Objekt:", "dxComboHausBoxAbrChange", "", "", "", "dxComboHausBoxAbr"},
    {"Ribbon>Abrechnungen>Aktuelles Objekt", F::Klein, "Haus wechseln", "dxBarButtonAbrHausWechselnClick", "go-jump", "Ctrl+H"},
    {"Ribbon>Abrechnungen>Aktuelles Objekt", F::Gross, "Daten", "HStammdatenClick", "go-home", "", "", "dxBarLargeButtonAbrDaten"},
    {"Ribbon>Abrechnungen>Aktuelles Objekt", F::Gross, "Anteile", "dxBarLargeButton6Click", "x-office-spreadsheet"},
    {"Ribbon>Abrechnungen>Aktuelles Objekt", F::Gross, "Zählerstände", "dxBarLargeButton5Click", "utilities-system-monitor"},
    {"Ribbon>Abrechnungen>Aktuelles Objekt", F::Gross, "Bilanz \n(Schweiz)", "Bilanz1Click", "x-office-presentation", "", "", "dxBarLargeButtonBilanz",
     W::Alle, W::Alle, "", Bedingung::Schweiz},
    {"Ribbon>Abrechnungen", F::Gruppe, "WEG", "", "", "", "", "dxBarManager1Bar8"},
    {"Ribbon>Abrechnungen>WEG", F::Gross, "Versammlung", "WEGVersammlung1Click", "system-users"},
    {"Ribbon>Abrechnungen", F::Gruppe, "Hilfe", ""},
    {"Ribbon>Abrechnungen>Hilfe", F::Gross, "Hilfe", "dxBarLargeButtonHilfeClick", "help-browser"},

    // ---- Ribbon tab "Sonstiges" ----
    {"Ribbon>Sonstiges", F::Gruppe, "Datenbank Einstellungen", ""},
    {"Ribbon>Sonstiges>Datenbank Einstellungen", F::Gross, "Administrator\nkennwort", "Kennwortndern1Click", "system-lock-screen"},
    {"Ribbon>Sonstiges>Datenbank Einstellungen", F::Gross, "Datenbank\nreorganisation", "DatenbankReorganisation1Click", "drive-harddisk", "", "",
     "dxBarButtonDatenbankReorg"},
    {"Ribbon>Sonstiges>Datenbank Einstellungen", F::Gross, "Netzwerkeinstellungen", "Netzwerk1Click", "network-wired", "", "", "dxBarButtonNetzwerk",
     W::Alle, W::Alle, "", Bedingung::Netzarbeitsplatz},
    // The year-end work, also here where a user looks for it (its place in the
    // accounts menu stays).
    {"Ribbon>Sonstiges", F::Gruppe, "Jahresabschluss", ""},
    {"Ribbon>Sonstiges>Jahresabschluss", F::Gross, "Kontostände\naktualisieren", "Kontostndeaktualisieren1Click", "view-refresh"},
    {"Ribbon>Sonstiges>Jahresabschluss", F::Gross, "Alte Buchungen\nlöschen", "Jahresabschlu1Click", "edit-clear"},
    {"Ribbon>Sonstiges", F::Gruppe, "Datenimport", ""},
    {"Ribbon>Sonstiges>Datenimport", F::Gross, "Aus früheren \nDomvira Versionen", "DatenimportausfrherenVersionen1Click", "document-open"},
    {"Ribbon>Sonstiges>Datenimport", F::Gross, "Aus \nFremddaten", "DAtenimportindieEigentmerliste1Click", "x-office-spreadsheet", "", "",
     "dxBarButtonFremddaten"},

    // ---- Ribbon tab "Hilfe" ----
    {"Ribbon>Hilfe", F::Gruppe, "Online Hilfe", ""},
    {"Ribbon>Hilfe>Online Hilfe", F::Gross, "Hilfe", "Inhalt1Click", "help-browser", "F1"},
    {"Ribbon>Hilfe>Online Hilfe", F::Gross, "Übersicht \nDomvira", "bersichtDomvira1Click", "x-office-document"},
    {"Ribbon>Hilfe>Online Hilfe", F::Gross, "Module \nHilfe", "HilfezudenDomviraModulen1Click", "x-office-document-template"},
    {"Ribbon>Hilfe", F::Gruppe, "Links", ""},
    {"Ribbon>Hilfe>Links", F::Gross, "Service", "dxBarLargeButtonNewsletterClick", "internet-web-browser"},
    {"Ribbon>Hilfe>Links", F::Gross, "Schulungs\ntermine", "dxBarLargeButtonHilfeSchulungsangebotClick", "x-office-calendar"},
    {"Ribbon>Hilfe>Links", F::Gross, "Onlineshop", "dxBarLargeButtonHilfeShopClick", "emblem-favorite"},
    {"Ribbon>Hilfe>Links", F::Klein, "Tipps && Tricks", "dxBarButtonHilfeTippsClick", "dialog-information"},
    {"Ribbon>Hilfe>Links", F::Klein, "FAQ", "dxBarButtonHilfeLinkFAQClick", "help-browser"},
    {"Ribbon>Hilfe>Links", F::Klein, "Homepage", "dxBarButtonHilfeLinkStartseiteClick", "go-home"},
    {"Ribbon>Hilfe>Links", F::Klein, "Neuigkeiten", "dxBarButtonHilfeLinkNeuigkeitenClick", "software-update-available"},
    {"Ribbon>Hilfe>Links", F::Klein, "Kundenmeinungen", "dxBarLargeButtonKundenmeinungenClick", "face-smile"},
    {"Ribbon>Hilfe>Links", F::Klein, "Newsletter", "dxBarButtonHilfeLinkNewsletterClick", "mail-message-new"},
    {"Ribbon>Hilfe>Links", F::Klein, "Fernwartung", "dxBarButtonHilfeBlogClick", "applications-internet"},

    // ---- Status bar (the style button stands at the right end) ----
    {STATUS, F::Knopf, "Verwalter", "dxBarButtonVerwalterLoginClick", "contact-new", "", "", "dxBarButtonVerwalterLogin"},
    {STATUS, F::Knopf, "Keine Termine heute", "dxBarButtonTermineHeuteClick", "x-office-calendar", "", "", "dxBarButtonTermineHeute"},
    {STATUS, F::Knopf, "E-Mail", "dxBarButtonTermineHeuteClick", "mail-message-new", "", "", "dxBarButtonEMail"},
    {STATUS, F::Knopf, "Erinnerungen", "dxBarButtonErinnerungenClick", "appointment-soon", "", "", "dxBarButtonErinnerungen"},
    {STATUS, F::Knopf, "Chat", "dxBarButtonChatClick", "internet-group-chat", "", "", "dxBarButtonChat", W::Verborgen},
    {STATUS, F::Knopf, "Keine fällige Zahlung", "ZahlLabelClick", "appointment", "", "", "dxBarButtonFaelligeZahlungen"},
    {STATUS, F::Knopf, "F3", "AnsichtMainSButtonClick", "view-refresh", "", "", "dxStatusBarButtonAnsicht"},
    {STATUS, F::Knopf, "Verpasster Anruf", "btnLastCallMainClick", "call-stop", "", "", "btnLastCallMain", W::Verborgen},
    {STATUS, F::Knopf, "Stil", "dxBarButtonStilBlauClick", "preferences-desktop-theme", "", "StilMenu", "dxBarButtonStil"},
    {"StilMenu", F::Eintrag, "Anderen Stil wählen (Farbe und Layout)", "dxBarButtonStilBlauClick", "preferences-desktop-theme"},
    {"StilMenu", F::Eintrag, "Zwischen neuer und klassischer Oberfläche umschalten", "dxBarButtonOberflaecheAltNeuClick", "preferences-system-windows"},

    // ---- Classic menu bar ----
    {"dxBarMainMenu", F::Menue, "&Stammdaten", "", "", "", "", "Stammdaten1"},
    {"dxBarMainMenu>&Stammdaten", F::Eintrag, "&Kontakte", "Kontakte1Click", "x-office-address-book", "Ctrl+K"},
    {"dxBarMainMenu>&Stammdaten", F::Eintrag, "&Lieferanten (Kreditoren)", "LieferantenKreditoren1Click", "", "Ctrl+L"},
    {"dxBarMainMenu>&Stammdaten", F::Eintrag, "Eigentümer", "Eigentmer2Click", "system-users"},
    {"dxBarMainMenu>&Stammdaten", F::Eintrag, "Verwalter", "VerwalterClick", "contact-new"},
    {"dxBarMainMenu>&Stammdaten", F::Eintrag, "Musterkonten", "Stammkonten1Click"},
    {"dxBarMainMenu>&Stammdaten", F::Eintrag, "&Termine", "Termine1Click", "x-office-calendar", "Ctrl+T"},
    {"dxBarMainMenu>&Stammdaten", F::Eintrag, "&CRM-Modul (Aktivitäten und E-Mail)", "dxBarButtonTermineHeuteClick", "x-office-calendar", "", "",
     "CRMModul1"},
    {"dxBarMainMenu>&Stammdaten", F::Trenner, "", ""},
    {"dxBarMainMenu>&Stammdaten", F::Eintrag, "Einstellungen", "Voreinstellungen2Click", "preferences-system"},
    {"dxBarMainMenu>&Stammdaten", F::Eintrag, "&Drucker einrichten", "Druckereinrichten1Click", "printer"},
    {"dxBarMainMenu>&Stammdaten", F::Trenner, "", ""},
    {"dxBarMainMenu>&Stammdaten", F::Eintrag, "&Beenden", "Beenden1Click", "system-log-out"},

    {"dxBarMainMenu", F::Menue, "&Haus", "", "", "", "", "Haus1"},
    {"dxBarMainMenu>&Haus", F::Eintrag, "Haus neu anlegen", "HNeuClick", "document-new"},
    {"dxBarMainMenu>&Haus", F::Eintrag, "Daten", "HStammdatenClick", "go-home"},
    {"dxBarMainMenu>&Haus", F::Eintrag, "Haus Kopieren", "Kopieren1Click", "edit-copy"},
    {"dxBarMainMenu>&Haus", F::Eintrag, "Haus löschen", "HLoeschenClick", "edit-delete"},
    {"dxBarMainMenu>&Haus", F::Trenner, "", ""},
    {"dxBarMainMenu>&Haus", F::Eintrag, "Wohnung neu anlegen", "WNeuanlegenClick", "document-new"},
    {"dxBarMainMenu>&Haus", F::Eintrag, "Wohnung Daten", "WStammdatenClick", "user-home"},
    {"dxBarMainMenu>&Haus", F::Eintrag, "Wohnung löschen", "WLschenClick", "edit-delete"},
    {"dxBarMainMenu>&Haus", F::Eintrag, "Ausgezogene &Bewohner", "AlterBewohner1Click", "", "", "", "AlterBewohner1", W::Miete},
    {"dxBarMainMenu>&Haus", F::Eintrag, "Frühere &Eigentümer", "AlterEigentmer1Click", "", "", "", "AlterEigentmer1", W::WEG},
    {"dxBarMainMenu>&Haus", F::Trenner, "", ""},
    {"dxBarMainMenu>&Haus", F::Eintrag, "Konten", "KontenClick", "x-office-address-book"},
    {"dxBarMainMenu>&Haus", F::Eintrag, "Umlageschlüssel", "Umlageschlssel1Click", "", "", "", "Umlageschlssel1"},
    {"dxBarMainMenu>&Haus", F::Eintrag, "Bestandskonten (Banken, Kassen)", "BankkontenClick"},
    {"dxBarMainMenu>&Haus", F::Eintrag, "&Rücklagekonten", "Rcklagenkonten1Click", "", "", "", "Rcklagenkonten1", W::WEG},
    {"dxBarMainMenu>&Haus", F::Eintrag, "Bestandskonten für Rücklagen", "BestandskontenfrRcklagen1Click", "", "", "",
     "BestandskontenfrRcklagen1", W::WEG},
    {"dxBarMainMenu>&Haus", F::Eintrag, "Spezielle Konten zuordnen", "SpezielleKontenzuordnen1Click"},
    {"dxBarMainMenu>&Haus", F::Eintrag, "Zählernamen", "Zhlernamen1Click"},
    {"dxBarMainMenu>&Haus", F::Trenner, "", ""},
    {"dxBarMainMenu>&Haus", F::Eintrag, "&Erhöhungen (z.B. Miete)", "Mieterhhung1Click", "go-up", "", "", "Mieterhhung1", W::Alle, W::Alle,
     "&Erhöhungen (z.B. Miete)|&Erhöhung (z.B. Hausgeld)|&Erhöhungen (z.B. Miete)"},
    {"dxBarMainMenu>&Haus", F::Eintrag, "Kautionsverwaltung", "KautionslisteAbrechnung1Click", "", "", "", "KautionslisteAbrechnung1", W::Miete},
    {"dxBarMainMenu>&Haus", F::Eintrag, "Sonderumlage (&WEG)", "SonderumlageWEG1Click", "", "", "", "SonderumlageWEG1", W::WEG},
    {"dxBarMainMenu>&Haus", F::Eintrag, "Beschlusssammlung", "Beschlusssammlung1Click", "", "", "", "Beschlusssammlung1", W::WEG},
    {"dxBarMainMenu>&Haus", F::Eintrag, "Versicherungen", "dxBarButtonVersicherungenClick"},
    {"dxBarMainMenu>&Haus", F::Eintrag, "&Geräteverwaltung", "Gerteverwaltung1Click"},

    {"dxBarMainMenu", F::Menue, "&Buchhaltung", "", "", "", "", "Buchhaltung1"},
    {"dxBarMainMenu>&Buchhaltung", F::Eintrag, "&Buchen", "BEinAusClick", "accessories-calculator", "Ctrl+B"},
    {"dxBarMainMenu>&Buchhaltung", F::Eintrag, "&Automatische Sollstellung", "AutomatischeSollstellungClick", "view-refresh", "Ctrl+A"},
    {"dxBarMainMenu>&Buchhaltung", F::Menue, "Manuelle &Sollstellung", "", "", "", "", "ManuelleSollstellung1"},
    {"dxBarMainMenu>&Buchhaltung>Manuelle &Sollstellung", F::Eintrag, "&Sondersollstellung für Einmalzahlungen", "NormaleVorauszahlung1Click"},
    {"dxBarMainMenu>&Buchhaltung>Manuelle &Sollstellung", F::Eintrag, "&Guthaben/Nachzahlung aus Fremdabrechnungen", "GuthabenNachzahlung1Click"},
    {"dxBarMainMenu>&Buchhaltung", F::Eintrag, "&Sollstellungen buchen (Zahlungen)", "ASollstBuchenClick", "document-save", "Ctrl+S"},
    {"dxBarMainMenu>&Buchhaltung", F::Trenner, "", ""},
    {"dxBarMainMenu>&Buchhaltung", F::Eintrag, "Laufende Bel.-Nr.", "LetzteBelNr1Click"},
    {"dxBarMainMenu>&Buchhaltung", F::Eintrag, "&Anfangsbestand (EB-Wert)", "AnfangsbestandSaldovortrag1Click"},
    {"dxBarMainMenu>&Buchhaltung", F::Eintrag, "K&ontostände aktualisieren", "Kontostndeaktualisieren1Click"},
    {"dxBarMainMenu>&Buchhaltung", F::Eintrag, "Alte Buchungen löschen (Jahresabschluss)", "Jahresabschlu1Click"},
    {"dxBarMainMenu>&Buchhaltung", F::Trenner, "", ""},
    {"dxBarMainMenu>&Buchhaltung", F::Menue, "Lastschriften", "", "", "", "", "Lastschriften1", W::Alle, W::Alle, "", Bedingung::NichtSchweiz},
    {"dxBarMainMenu>&Buchhaltung>Lastschriften", F::Eintrag, "BLZ-DTAUS (eine Datei pro BLZ)", "LastDTADisketteClick"},
    {"dxBarMainMenu>&Buchhaltung>Lastschriften", F::Eintrag, "Konto-DTAUS (eine Datei pro Konto)", "DTADiskette1DisketteproKonto1Click"},
    {"dxBarMainMenu>&Buchhaltung>Lastschriften", F::Eintrag, "DIN A4 Formular", "LastDINA4FormularClick"},
    {"dxBarMainMenu>&Buchhaltung>Lastschriften", F::Eintrag, "Export im QIF-Format", "ExportOnlineBankingQIFFormat1Click"},
    {"dxBarMainMenu>&Buchhaltung", F::Menue, "Überweisungen", "", "", "", "", "Ueberweisungen1", W::Alle, W::Alle, "", Bedingung::NichtSchweiz},
    {"dxBarMainMenu>&Buchhaltung>Überweisungen", F::Eintrag, "BLZ-DTAUS (eine Datei pro BLZ)", "UebDTADisketteClick"},
    {"dxBarMainMenu>&Buchhaltung>Überweisungen", F::Eintrag, "Konto-DTAUS (eine Datei pro Konto)", "DTADiskette1DisketteproKonto2Click"},
    {"dxBarMainMenu>&Buchhaltung>Überweisungen", F::Eintrag, "DIN A4 Formular", "UebDINA4FormularClick"},
    {"dxBarMainMenu>&Buchhaltung>Überweisungen", F::Eintrag, "Export im QIF-Format", "ExportfrOnlineBankingQIFFormat1Click"},
    {"dxBarMainMenu>&Buchhaltung", F::Menue, "Bankeinzahlungsschein (BESR) drucken", "", "", "", "", "BESR1", W::Alle, W::Alle, "",
     Bedingung::Schweiz},
    {"dxBarMainMenu>&Buchhaltung>Bankeinzahlungsschein (BESR) drucken", F::Eintrag, "DIN &A4 Formular", "DINA4Formular2Click"},
    {"dxBarMainMenu>&Buchhaltung", F::Trenner, "", ""},
    {"dxBarMainMenu>&Buchhaltung", F::Eintrag, "&Mahnen", "Mahnliste1Click", "dialog-warning", "Ctrl+M", "", "dxMahnlisteBtn1"},
    {"dxBarMainMenu>&Buchhaltung", F::Eintrag, "&Zahlungstermin", "Zahlungstermine1Click", "x-office-calendar", "Ctrl+Z"},

    {"dxBarMainMenu", F::Menue, "B&rief", "", "", "", "", "Brief1"},
    {"dxBarMainMenu>B&rief", F::Eintrag, "&Textverarbeitung starten ", "Textverarbeitung1Click", "accessories-text-editor"},

    {"dxBarMainMenu", F::Menue, "&Listen", "", "", "", "", "Listen1"},
    {"dxBarMainMenu>&Listen", F::Eintrag, "&Übersicht Bankkonto", "BankkontoListClick"},
    {"dxBarMainMenu>&Listen", F::Eintrag, "&Kontoauszug", "Kontoauszug1Click"},
    {"dxBarMainMenu>&Listen", F::Eintrag, "&Journal (alle Kontenklassen)", "Journal1Click"},
    {"dxBarMainMenu>&Listen", F::Eintrag, "Buchungsübersicht nach Konten", "BuchungsbersichtnachKonten1Click"},
    {"dxBarMainMenu>&Listen", F::Eintrag, "Journal Einnahmen und Ausgaben (Ist-Buchhaltung)", "JournalEinAus1Click"},
    {"dxBarMainMenu>&Listen", F::Menue, "Offene Posten Übersicht", "", "", "", "", "OffenePostenbersicht1"},
    {"dxBarMainMenu>&Listen>Offene Posten Übersicht", F::Eintrag, "Offene Posten Übersicht", "OffenePostenbersicht2Click"},
    {"dxBarMainMenu>&Listen>Offene Posten Übersicht", F::Eintrag, "Offene Posten Übersicht nach Konten", "OffenePostenbersichtnachKonten1Click"},
    {"dxBarMainMenu>&Listen", F::Eintrag, "Finanzstatus", "Finanzstatus1Click"},
    {"dxBarMainMenu>&Listen", F::Eintrag, "&Zahlungsübersicht", "Zahlungsbersicht1Click"},
    {"dxBarMainMenu>&Listen", F::Eintrag, "K&ontenblatt", "dxBarButtonKontenblattClick"},
    {"dxBarMainMenu>&Listen", F::Eintrag, "&Mieteinnahmen", "MieteinnahmenClick", "", "", "", "Mieteinnahmen", W::Alle, W::Alle,
     "&Einnahmen|&Einnahmen|&Einnahmen"},
    {"dxBarMainMenu>&Listen", F::Eintrag, "M&ahnliste", "Mahnliste1Click"},
    {"dxBarMainMenu>&Listen", F::Menue, "&Bewohner", "", "", "", "", "Mieten1", W::Miete},
    {"dxBarMainMenu>&Listen>&Bewohner", F::Eintrag, "&Saldenliste", "Saldenliste1Click"},
    {"dxBarMainMenu>&Listen>&Bewohner", F::Eintrag, "Monatliche Mietkontrolle", "Mietkontrolle1Click"},
    {"dxBarMainMenu>&Listen>&Bewohner", F::Eintrag, "&Einzelkontoauszug", "Einzelkontoauszug1Click"},
    {"dxBarMainMenu>&Listen>&Bewohner", F::Eintrag, "{Geldsymbol}/m² Liste", "DMm1Click"},
    {"dxBarMainMenu>&Listen>&Bewohner", F::Eintrag, "&Unterschriftenliste", "Unterschriftenliste2Click"},
    {"dxBarMainMenu>&Listen>&Bewohner", F::Eintrag, "&Bankverbindungen", "Bankverbindungen3Click"},
    {"dxBarMainMenu>&Listen>&Bewohner", F::Eintrag, "&Adressliste (Tel. u. Bankverbindungen)", "AdresslisteTeluBankverbindungen1Click"},
    {"dxBarMainMenu>&Listen>&Bewohner", F::Eintrag, "&Liste der vereinbarten Zahlungen", "ListederVorauszahlungen1Click"},
    {"dxBarMainMenu>&Listen>&Bewohner", F::Eintrag, "Bele&gungsliste", "BelegungslisteBewohnerClick"},
    {"dxBarMainMenu>&Listen>&Bewohner", F::Eintrag, "&PxT Liste", "PxTListe1Click"},
    {"dxBarMainMenu>&Listen>&Bewohner", F::Eintrag, "Liste der &Zählerstände", "ListederZhlerstnde1Click"},
    {"dxBarMainMenu>&Listen>&Bewohner", F::Eintrag, "Staffelmieterhöhungsliste", "Staffelmieterhhungsliste1Click"},
    {"dxBarMainMenu>&Listen>&Bewohner", F::Eintrag, "Ein- und Auszugsliste", "EinundAuszugslisteClick"},
    {"dxBarMainMenu>&Listen>&Bewohner", F::Eintrag, "Liste der Festbeträge/Anteile", "ListederFestbetrgeAnteile1Click"},
    {"dxBarMainMenu>&Listen>&Bewohner", F::Eintrag, "Liste der gekündigten Wohnungen", "ListedergekndigtenWohnungen1Click"},
    {"dxBarMainMenu>&Listen>&Bewohner", F::Eintrag, "Geburtstagsliste", "dxBarButtonGeburtstagslisteBewClick"},
    {"dxBarMainMenu>&Listen", F::Menue, "&Eigentümer", "", "", "", "", "Eigentmer1", W::WEG},
    {"dxBarMainMenu>&Listen>&Eigentümer", F::Eintrag, "&Saldenliste", "ESaldenlisteClick"},
    {"dxBarMainMenu>&Listen>&Eigentümer", F::Eintrag, "&Einzelkontoauszug", "EEinzelkontoauszugClick"},
    {"dxBarMainMenu>&Listen>&Eigentümer", F::Eintrag, "&Unterschriftenliste", "Unterschriftenliste3Click"},
    {"dxBarMainMenu>&Listen>&Eigentümer", F::Eintrag, "&Bankverbindungen", "Bankverbindungen2Click"},
    {"dxBarMainMenu>&Listen>&Eigentümer", F::Eintrag, "&Adressliste (Tel. u. Bankverbindungen)", "AdresslisteTeluBankverbindungen2Click"},
    {"dxBarMainMenu>&Listen>&Eigentümer", F::Eintrag, "&Liste der vereinbarten Hausgeldzahlungen", "ListederVorauszahlungen2Click"},
    {"dxBarMainMenu>&Listen>&Eigentümer", F::Eintrag, "Bele&gungsliste", "BelegungslisteEigentuemerClick"},
    {"dxBarMainMenu>&Listen>&Eigentümer", F::Eintrag, "&PxT Liste", "PxTListe2Click"},
    {"dxBarMainMenu>&Listen>&Eigentümer", F::Eintrag, "Liste der &Zählerstände", "ListederZhlerstnde2Click"},
    {"dxBarMainMenu>&Listen>&Eigentümer", F::Eintrag, "Ein- und Auszugsliste", "EinundAuszugsliste2Click"},
    {"dxBarMainMenu>&Listen>&Eigentümer", F::Eintrag, "Liste der Festbeträge/Anteile", "ListederFestbetrgeAnteile2Click"},
    {"dxBarMainMenu>&Listen>&Eigentümer", F::Eintrag, "Geburtstagsliste", "dxBarButtonGeburtstagslisteEigClick"},

    {"dxBarMainMenu", F::Menue, "&Abrechnungen", "", "", "", "", "Abrechnungen1"},
    {"dxBarMainMenu>&Abrechnungen", F::Eintrag, "&Hausabrechnung", "Hausabechnung1Click"},
    {"dxBarMainMenu>&Abrechnungen", F::Eintrag, "&Einnahme/Überschußrechnung", "Einnahmeberschurechnung1Click"},
    {"dxBarMainMenu>&Abrechnungen", F::Eintrag, "&UST-Liste", "USTListe1Click"},
    {"dxBarMainMenu>&Abrechnungen", F::Menue, "&Sammelabrechnungen", "", "", "", "", "Sammelabrechnungen1"},
    {"dxBarMainMenu>&Abrechnungen>&Sammelabrechnungen", F::Eintrag, "Sammel &Hausabrechnung", "SammelHausabrechnung1Click"},
    {"dxBarMainMenu>&Abrechnungen>&Sammelabrechnungen", F::Eintrag, "Sammel &Einnahme/Überschußrechnung", "SammelEinnahmeberschurechnung1Click"},
    {"dxBarMainMenu>&Abrechnungen>&Sammelabrechnungen", F::Eintrag, "Sammel &UST-Liste", "SammelUSTListe1Click"},
    {"dxBarMainMenu>&Abrechnungen", F::Trenner, "", ""},
    {"dxBarMainMenu>&Abrechnungen", F::Eintrag, "&Nebenkostenabrechnung Bewohner", "NKAbrechnungBewohnerClick", "", "", "", "NKAbrechnungBewohner",
     W::Miete},
    {"dxBarMainMenu>&Abrechnungen", F::Eintrag, "WEG-Abrechnung (E/B getrennt)", "WEGAbrechnunggetrenntClick", "", "", "", "WEGAbrechnunggetrennt",
     W::Beide},
    {"dxBarMainMenu>&Abrechnungen", F::Eintrag, "W&irtschaftsplan (Eigentümer)", "WIPLgetrenntClick", "", "", "", "WIPLgetrennt", W::Beide},
    {"dxBarMainMenu>&Abrechnungen", F::Eintrag, "WEG-Abrechnung (E/B gemeinsam)", "WEGAbrechnungEBgemeinsamClick", "", "", "",
     "WEGAbrechnungEBgemeinsam", W::WEG, W::Alle, "|&WEG-Abrechnung|&WEG-Abrechnung (E/B gemeinsam)"},
    {"dxBarMainMenu>&Abrechnungen", F::Eintrag, "Wir&tschaftsplan (E/B gemeinsam)", "WIPLgemeinsamClick", "", "", "", "WIPLgemeinsam", W::WEG,
     W::Alle, "|&Wirtschaftsplan|&Wirtschaftsplan (E/B gemeinsam)"},
    {"dxBarMainMenu>&Abrechnungen", F::Trenner, "", ""},
    {"dxBarMainMenu>&Abrechnungen", F::Eintrag, "Neue &Vorauszahlungen", "NeueVorauszahlungen1Click", "", "", "", "NeueVorauszahlungen1", W::Miete},
    {"dxBarMainMenu>&Abrechnungen", F::Eintrag, "&Rücklagen", "Rcklagen1Click", "", "", "", "Rcklagen1", W::WEG},
    {"dxBarMainMenu>&Abrechnungen", F::Eintrag, "Heizkostenabrechnung", "Heizkostenabrechnung1Click"},
    {"dxBarMainMenu>&Abrechnungen", F::Eintrag, "&Guthaben/Nachzahlungen", "GuthabenNachzahlungen1Click"},
    {"dxBarMainMenu>&Abrechnungen", F::Eintrag, "&Kontroll-Listen", "KontrollListen1Click"},
    {"dxBarMainMenu>&Abrechnungen", F::Eintrag, "Zählerstände vortragen", "Zhlerstndevortragen1Click"},
    {"dxBarMainMenu>&Abrechnungen", F::Eintrag, "WEG - Versammlung", "WEGVersammlung1Click", "", "", "", "WEGVersammlung1", W::WEG},
    {"dxBarMainMenu>&Abrechnungen", F::Eintrag, "Bilanz", "Bilanz1Click", "", "", "", "Bilanz1", W::Alle, W::Alle, "", Bedingung::Schweiz},

    {"dxBarMainMenu", F::Menue, "&Module", "", "", "", "", "Module1"},
    {"dxBarMainMenu>&Module", F::Eintrag, "DATEV-Modul", "DATEVSchnittstelle1Click"},
    {"dxBarMainMenu>&Module", F::Eintrag, "Dokumente im Internet veröffentlichen", "dxBarButtonPortalRegClick", "internet-web-browser", "", "",
     "dxBarButtonPortalReg"},
    {"dxBarMainMenu>&Module", F::Eintrag, "SE-Verwaltung (Sondereigentumsverwaltung)", "dxBarButtonSEVClick", "", "Ctrl+Alt+E", "",
     "SEVerwaltungSondereigentumsverwaltung1"},
    {"dxBarMainMenu>&Module", F::Eintrag, "&Banking-Modul", "BankingModul1Click", "network-transmit-receive", "Ctrl+O"},

    {"dxBarMainMenu", F::Menue, "S&onstiges", "", "", "", "", "Sonstiges1"},
    {"dxBarMainMenu>S&onstiges", F::Eintrag, "&Namen suchen", "AktNamenSuchenClick", "edit-find", "Ctrl+F"},
    {"dxBarMainMenu>S&onstiges", F::Eintrag, "&Datensicherung", "Datensicherung1Click", "media-floppy"},
    {"dxBarMainMenu>S&onstiges", F::Eintrag, "&Wiederherstellung", "Wiederherstellung1Click"},
    {"dxBarMainMenu>S&onstiges", F::Eintrag, "&Berichte sichern", "Berichtesichern1Click"},
    {"dxBarMainMenu>S&onstiges", F::Eintrag, "Be&richte wiederherstellen", "Berichtewiederherstellen1Click"},
    {"dxBarMainMenu>S&onstiges", F::Trenner, "", ""},
    {"dxBarMainMenu>S&onstiges", F::Eintrag, "Daten einer älteren &Version laden", "DatenimportausfrherenVersionen1Click"},
    {"dxBarMainMenu>S&onstiges", F::Menue, "Datenimport aus Fremddatenbanken", "", "", "", "", "DatenimportausFremddatenbanken1"},
    {"dxBarMainMenu>S&onstiges>Datenimport aus Fremddatenbanken", F::Eintrag, "in die Eigentümerliste", "DAtenimportindieEigentmerliste1Click", "",
     "", "", "DAtenimportindieEigentmerliste1"},
    {"dxBarMainMenu>S&onstiges>Datenimport aus Fremddatenbanken", F::Eintrag, "in die Kontaktliste", "DAtenimportindieEigentmerliste1Click", "",
     "", "", "DatenimportindieKontaktliste1"},
    {"dxBarMainMenu>S&onstiges", F::Eintrag, "Datenbank Reorganisation", "DatenbankReorganisation1Click"},
    {"dxBarMainMenu>S&onstiges", F::Menue, "&Einstellungen", "", "", "", "", "Einstellungen1"},
    {"dxBarMainMenu>S&onstiges>&Einstellungen", F::Eintrag, "&Netzwerk", "Netzwerk1Click"},
    {"dxBarMainMenu>S&onstiges", F::Eintrag, "&Kennwort ändern", "Kennwortndern1Click"},
    {"dxBarMainMenu>S&onstiges", F::Eintrag, "Sammler prüfen (nach Import aus Domvira 6)", "SammlerprfennachImportausDomvira61Click"},
    {"dxBarMainMenu>S&onstiges", F::Eintrag, "Buchhaltung prüfen (nach Import aus Domvira 6)", "BuchhaltungprfennachImportausDomvira61Click"},
    {"dxBarMainMenu>S&onstiges", F::Eintrag, "Service-Datei erneut aktualisieren", "btnServiceNeuClick"},
    {"dxBarMainMenu>S&onstiges", F::Eintrag, "UST-Umstellung auf 19% für 2007", "USTAssistentfr20071Click"},
    {"dxBarMainMenu>S&onstiges", F::Menue, "Für Kunden früherer Versionen", "", "", "", "", "FuerKundenfruehererVersionen1"},
    {"dxBarMainMenu>S&onstiges>Für Kunden früherer Versionen", F::Eintrag, "Hausgeld in Hausgeld und Rücklagen trennen (BGH Urteil)",
     "dxBarButtonHausgeldBGHTrennenClick"},

    {"dxBarMainMenu", F::Menue, "&Hilfe", "", "", "", "", "Hilfe1"},
    {"dxBarMainMenu>&Hilfe", F::Eintrag, "Domvira Hilfe starten", "Inhalt1Click", "help-browser", "F1"},
    {"dxBarMainMenu>&Hilfe", F::Eintrag, "&Hilfe verwenden", "Hilfeverwenden1Click"},
    {"dxBarMainMenu>&Hilfe", F::Eintrag, "&Suche über Schlüsselwort", "SucheberSchlsselwort1Click"},
    {"dxBarMainMenu>&Hilfe", F::Eintrag, "Übersicht Domvira", "bersichtDomvira1Click"},
    {"dxBarMainMenu>&Hilfe", F::Eintrag, "Hilfe zu den Domvira Modulen", "HilfezudenDomviraModulen1Click"},
    {"dxBarMainMenu>&Hilfe", F::Eintrag, "     Banking Modul", "BankingModul3Click"},
    {"dxBarMainMenu>&Hilfe", F::Eintrag, "     Berichtsdesigner Modul", "Berichtsgenerator1Click"},
    {"dxBarMainMenu>&Hilfe", F::Eintrag, "     DATEV Modul", "DATEVModul2Click"},
    {"dxBarMainMenu>&Hilfe", F::Eintrag, "     DVEXIM Modul", "DVEXIMModul2Click"},
    {"dxBarMainMenu>&Hilfe", F::Eintrag, "&Lernprogramm/Tutorial", "LernprogrammTutorial1Click"},
    {"dxBarMainMenu>&Hilfe", F::Eintrag, "     Erste Schritte", "ErsteSchritte1Click"},
    {"dxBarMainMenu>&Hilfe", F::Eintrag, "     Häufige Buchungsfälle", "HufigeBuchungsflle1Click"},
    {"dxBarMainMenu>&Hilfe", F::Eintrag, "     Wie funktioniert die Buchhaltung in Domvira?", "WiefunktioniertdieBuchhaltunginDomvira1Click"},
    {"dxBarMainMenu>&Hilfe", F::Menue, "     Besondere Buchungsfälle u. Umlageverfahren", "", "", "", "", "BesondereBuchungsfaelle1"},
    {"dxBarMainMenu>&Hilfe>     Besondere Buchungsfälle u. Umlageverfahren", F::Eintrag, "Heizkosten nach Zähler und Wohnfläche umlegen",
     "HeizkostennachZhlerundWohnflcheumlegen1Click"},
    {"dxBarMainMenu>&Hilfe>     Besondere Buchungsfälle u. Umlageverfahren", F::Eintrag, "Müllgebühren nach Festbetrag und Wohnfläche umlegen",
     "MllgebhrennachFestbetragundWohnflcheumlegen1Click"},
    {"dxBarMainMenu>&Hilfe>     Besondere Buchungsfälle u. Umlageverfahren", F::Eintrag, "Externe Heizkostenabrechnung",
     "ExterneHeizkostenabrechnung1Click"},
    {"dxBarMainMenu>&Hilfe>     Besondere Buchungsfälle u. Umlageverfahren", F::Eintrag, "Kosten auf private/gewerbliche Mieter umlegen",
     "KostenaufprivategewerblicheMieterumlegen1Click"},
    {"dxBarMainMenu>&Hilfe>     Besondere Buchungsfälle u. Umlageverfahren", F::Eintrag, "Aufzugskosten umlegen", "Aufzugskostenumlegen1Click"},
    {"dxBarMainMenu>&Hilfe>     Besondere Buchungsfälle u. Umlageverfahren", F::Eintrag, "Umlageausfallwagnis verbuchen",
     "Mietausfallwagnisverbuchen1Click"},
    {"dxBarMainMenu>&Hilfe>     Besondere Buchungsfälle u. Umlageverfahren", F::Eintrag, "Gesamtwasserverbrauch (Kalt- u. Warmwasser) umlegen",
     "NchGesamtwasserverbrauchKaltuWarmwasserumlegen1Click"},
    {"dxBarMainMenu>&Hilfe>     Besondere Buchungsfälle u. Umlageverfahren", F::Eintrag, "Kautionszahlungen verbuchen",
     "Kautionszahlungenverbuchen1Click"},
    {"dxBarMainMenu>&Hilfe>     Besondere Buchungsfälle u. Umlageverfahren", F::Eintrag, "Verbuchte Lastschriften stornieren",
     "Rcklastschriftenverbuchen1Click"},
    {"dxBarMainMenu>&Hilfe>     Besondere Buchungsfälle u. Umlageverfahren", F::Eintrag, "Mahngebühren verbuchen",
     "BankMahngebhenverbuchenundumlegen1Click"},
    {"dxBarMainMenu>&Hilfe>     Besondere Buchungsfälle u. Umlageverfahren", F::Eintrag, "Nachträglicher Bewohner- / Eigentümerwechsel",
     "NachtrglicherBewohnerEigentmerwechsel1Click"},
    {"dxBarMainMenu>&Hilfe>     Besondere Buchungsfälle u. Umlageverfahren", F::Eintrag, "Änderung der Wohnfläche während des Jahres",
     "nderungderWohnflchewhrenddesJahres1Click"},
    {"dxBarMainMenu>&Hilfe>     Besondere Buchungsfälle u. Umlageverfahren", F::Eintrag, "Hauptlast trägt Nebenlast", "HauptlasttrgtNebenlast1Click"},
    {"dxBarMainMenu>&Hilfe>     Besondere Buchungsfälle u. Umlageverfahren", F::Eintrag, "Wie ermittle ich den Gewerbeanteil?",
     "WieermittleichdenGewerbeanteil1Click"},
    {"dxBarMainMenu>&Hilfe>     Besondere Buchungsfälle u. Umlageverfahren", F::Eintrag, "Zuführung von Rücklagen buchen (WEG)",
     "ZufhrungvonRcklagenbuchenWEG1Click"},
    {"dxBarMainMenu>&Hilfe>     Besondere Buchungsfälle u. Umlageverfahren", F::Eintrag, "Dachsanierung aus Rücklagen (nur WEG)",
     "DachsanierungausRcklagennurWEG1Click"},
    {"dxBarMainMenu>&Hilfe>     Besondere Buchungsfälle u. Umlageverfahren", F::Eintrag, "Dachsanierung per Sonderumlage (WEG)",
     "DachsanierungperSonderumlageWEG1Click"},
    {"dxBarMainMenu>&Hilfe", F::Trenner, "", ""},
    {"dxBarMainMenu>&Hilfe", F::Eintrag, "Schnellstart-Handbuch", "SchnellstartHandbuch48Seiten1Click"},
    {"dxBarMainMenu>&Hilfe", F::Eintrag, "Vollhandbuch", "Vollhandbuch235Seiten1Click"},
    {"dxBarMainMenu>&Hilfe", F::Eintrag, "Was ist neu in Version 2011?", "WasIstNeuClick"},
    {"dxBarMainMenu>&Hilfe", F::Trenner, "", ""},
    {"dxBarMainMenu>&Hilfe", F::Eintrag, "     Aktuelle Service-Datei und aktuelle Informationen", "AktuellsteServiceDateiausdemInternetladen1Click"},
    {"dxBarMainMenu>&Hilfe", F::Eintrag, "Domvira Internet Service-Center", "AktuellsteServiceDateiausdemInternetladen1Click", "", "", "",
     "DomviraInternetServiceCenter1"},
    {"dxBarMainMenu>&Hilfe", F::Eintrag, "     Kostenloser EMail Newsletter", "dxBarButtonHilfeLinkNewsletterClick", "", "", "", "Newsletter1"},
    {"dxBarMainMenu>&Hilfe", F::Eintrag, "     Was ist neu?", "Wasistneu1Click"},
    {"dxBarMainMenu>&Hilfe", F::Trenner, "", ""},
    {"dxBarMainMenu>&Hilfe", F::Eintrag, "&Info...", "Info1Click", "dialog-information"},

    // ---- Classic icon bars ----
    {OBEN, F::Knopf, "Haus", "HStammdatenClick", "go-home", "", "", "HStammdatenClickTool"},
    {OBEN, F::Knopf, "Wohnung", "WStammdatenClick", "user-home", "", "", "WStammdatenClickTool"},
    {OBEN, F::Knopf, "Buchen", "BEinAusClick", "accessories-calculator", "", "", "BEinAusClickTool"},
    {OBEN, F::Knopf, "Sollstellen", "AutomatischeSollstellungClick", "view-refresh", "", "", "AutomatischeSollstellungClickTool"},
    {OBEN, F::Knopf, "Soll.Buchen", "ASollstBuchenClick", "document-save", "", "", "ASollstBuchenClickTool"},
    {OBEN, F::Knopf, "Lastschrift", "LastDTADisketteClick", "go-previous", "", "", "LastDTADisketteClickTool"},
    {OBEN, F::Knopf, "Überweisung", "UebDTADisketteClick", "go-next", "", "", "UebDTADisketteClickTool"},
    {OBEN, F::Knopf, "Sichern", "Datensicherung1Click", "media-floppy", "", "", "Datensicherung1ClickTool"},
    {OBEN, F::Knopf, "Suchen", "AktNamenSuchenClick", "edit-find", "", "", "AktNamenSuchenClickTool"},
    {OBEN, F::Knopf, "Brief", "Textverarbeitung1Click", "accessories-text-editor", "", "", "Textverarbeitung1ClickTool"},
    {OBEN, F::Knopf, "Internet", "AktuellsteServiceDateiausdemInternetladen1Click", "internet-web-browser", "", "", "InternetTool"},
    {UNTEN, F::Knopf, "Konten", "KontenClick", "x-office-address-book", "", "", "KontenClickTool"},
    {UNTEN, F::Knopf, "Kontoauszug", "Kontoauszug1Click", "x-office-document", "", "", "Kontoauszug1ClickTool"},
    {UNTEN, F::Knopf, "Z-Übersicht", "Zahlungsbersicht1Click", "x-office-spreadsheet", "", "", "Zahlungsbersicht1ClickTool"},
    {UNTEN, F::Knopf, "Journal", "Journal1Click", "text-x-generic", "", "", "Journal1ClickTool"},
    {UNTEN, F::Knopf, "Bank", "BankkontoListClick", "network-server", "", "", "BankkontoListClickTool"},
    {UNTEN, F::Knopf, "Finanzstatus", "Finanzstatus1Click", "x-office-presentation", "", "", "Finanzstatus1ClickTool"},
    {UNTEN, F::Knopf, "Dokumente", "Nachweise1Click", "folder", "", "", "Nachweise1ClickTool"},
    {UNTEN, F::Knopf, "Zahl-Planer", "Zahlungstermine1Click", "x-office-calendar", "", "", "Zahlungstermine1ClickTool"},
    {UNTEN, F::Knopf, "Mahnung", "Mahnliste1Click", "dialog-warning", "", "", "Mahnliste1ClickTool"},
    {UNTEN, F::Knopf, "Bankingmodul", "BankingModul1Click", "network-transmit-receive", "", "", "BankingModul1ClickTool"},
    {UNTEN, F::Knopf, "Beenden", "Beenden1Click", "system-log-out", "", "", "Beenden1ClickTool"},

    // ---- Classic header beside the house and unit fields ----
    {KOPF, F::Knopf, "Objekt:", "HStammdatenClick", "", "", "", "HStammdatenClickObj"},
    {KOPF, F::Knopf, "Wohnung:", "WStammdatenClick", "", "", "", "WStammdatenClickObj"},
    {KOPF, F::Knopf, "Schnellsuche nach Objekt", "AktNamenSuchenClick", "edit-find", "", "", "SchnellsucheObjekt"},
    {KOPF, F::Knopf, "Schnellsuche nach Wohnung", "AktNamenSuchenClick", "edit-find", "", "", "SchnellsucheWohnung"},
    {KOPF, F::Knopf, "Hausliste drucken", "HauslisteDrucken", "document-print", "", "", "HauslisteDrucken"},
    {KOPF, F::Knopf, "Bewohner oder Eigentümerlisten drucken", "", "document-print", "", "PopupMenu1", "BewEigListenDrucken"},

    // ---- List print popup: the classic lists, but its address list is the bank list ----
    {"PopupMenu1", F::Menue, "&Bewohner", "", "", "", "", "Bewohner1", W::Alle, W::Miete},
    {"PopupMenu1>&Bewohner", F::Eintrag, "&Saldenliste", "Saldenliste1Click"},
    {"PopupMenu1>&Bewohner", F::Eintrag, "Monatliche Mietkontrolle", "Mietkontrolle1Click"},
    {"PopupMenu1>&Bewohner", F::Eintrag, "&Einzelkontoauszug", "Einzelkontoauszug1Click"},
    {"PopupMenu1>&Bewohner", F::Eintrag, "{Geldsymbol}/m² Liste", "DMm1Click"},
    {"PopupMenu1>&Bewohner", F::Eintrag, "&Unterschriftenliste", "Unterschriftenliste2Click"},
    {"PopupMenu1>&Bewohner", F::Eintrag, "&Bankverbindungen", "Bankverbindungen3Click"},
    {"PopupMenu1>&Bewohner", F::Eintrag, "&Adressliste (Tel. u. Bankverbindungen)", "Bankverbindungen1Click"},
    {"PopupMenu1>&Bewohner", F::Eintrag, "&Liste der vereinbarten Zahlungen", "ListederVorauszahlungen1Click"},
    {"PopupMenu1>&Bewohner", F::Eintrag, "Bele&gungsliste", "BelegungslisteBewohnerClick"},
    {"PopupMenu1>&Bewohner", F::Eintrag, "&PxT Liste", "PxTListe1Click"},
    {"PopupMenu1>&Bewohner", F::Eintrag, "Liste der &Zählerstände", "ListederZhlerstnde1Click"},
    {"PopupMenu1>&Bewohner", F::Eintrag, "Staffelmieterhöhungsliste", "Staffelmieterhhungsliste1Click"},
    {"PopupMenu1>&Bewohner", F::Eintrag, "Ein- und Auszugsliste", "EinundAuszugslisteClick"},
    {"PopupMenu1>&Bewohner", F::Eintrag, "Liste der Festbeträge/Anteile", "ListederFestbetrgeAnteile1Click"},
    {"PopupMenu1>&Bewohner", F::Eintrag, "Liste der gekündigten Wohnungen", "ListedergekndigtenWohnungen1Click"},
    {"PopupMenu1>&Bewohner", F::Eintrag, "Geburtstagsliste", "dxBarButtonGeburtstagslisteBewClick"},
    {"PopupMenu1", F::Menue, "&Eigentümer", "", "", "", "", "Eigentmer3", W::Alle, W::WEG},
    {"PopupMenu1>&Eigentümer", F::Eintrag, "&Saldenliste", "ESaldenlisteClick"},
    {"PopupMenu1>&Eigentümer", F::Eintrag, "&Einzelkontoauszug", "EEinzelkontoauszugClick"},
    {"PopupMenu1>&Eigentümer", F::Eintrag, "&Unterschriftenliste", "Unterschriftenliste3Click"},
    {"PopupMenu1>&Eigentümer", F::Eintrag, "&Bankverbindungen", "Bankverbindungen2Click"},
    {"PopupMenu1>&Eigentümer", F::Eintrag, "&Adressliste (Tel. u. Bankverbindungen)", "AdresslisteTeluBankverbindungen2Click"},
    {"PopupMenu1>&Eigentümer", F::Eintrag, "&Liste der vereinbarten Hausgeldzahlungen", "ListederVorauszahlungen2Click"},
    {"PopupMenu1>&Eigentümer", F::Eintrag, "Bele&gungsliste", "BelegungslisteEigentuemerClick"},
    {"PopupMenu1>&Eigentümer", F::Eintrag, "&PxT Liste", "PxTListe2Click"},
    {"PopupMenu1>&Eigentümer", F::Eintrag, "Liste der &Zählerstände", "ListederZhlerstnde2Click"},
    {"PopupMenu1>&Eigentümer", F::Eintrag, "Ein- und Auszugsliste", "EinundAuszugsliste2Click"},
    {"PopupMenu1>&Eigentümer", F::Eintrag, "Liste der Festbeträge/Anteile", "ListederFestbetrgeAnteile2Click"},
    {"PopupMenu1>&Eigentümer", F::Eintrag, "Geburtstagsliste", "dxBarButtonGeburtstagslisteEigClick"},
};

QString ohneKuerzel(const char* caption)
{
    QString c = QString::fromUtf8(caption);
    c.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    c.remove(u'&');
    c.replace(u'\x01', u'&');
    c.replace(u'\n', u' ');
    return c.simplified();
}
}

const std::vector<Befehl>& CommandCatalogue::befehle()
{
    return kBefehle;
}

const std::vector<Platz>& CommandCatalogue::plaetze()
{
    return kPlaetze;
}

const Befehl* CommandCatalogue::befehl(const QString& id)
{
    static const QHash<QString, const Befehl*> index = [] {
        QHash<QString, const Befehl*> h;
        for (const Befehl& b : kBefehle)
            h.insert(QString::fromLatin1(b.id), &b);
        return h;
    }();
    return index.value(id);
}

QString CommandCatalogue::fenster(const Befehl& b)
{
    return QString::fromLatin1(*b.fenster ? b.fenster : b.id);
}

QString CommandCatalogue::caption(const QString& id)
{
    for (const Platz& p : kPlaetze)
        if (p.form != Form::Steuer && id == QLatin1String(p.befehl))
            return ohneKuerzel(p.caption).replace(QLatin1String(kGeldsymbolPlatzhalter), Vars ? Vars->Geldsymbol : QString());
    return id;
}

const QStringList& CommandCatalogue::alteNamen()
{
    // Names under which one command was known in several places; each now runs
    // under the catalogue's single ID.
    static const QStringList namen = {
        QStringLiteral("Rcklagenkonten1"),          QStringLiteral("SonderumlageWEG1"),
        QStringLiteral("dxRibbonBarButtonSonderumlage"), QStringLiteral("AlterBewohner1"),
        QStringLiteral("AlterEigentmer1"),          QStringLiteral("Mieteinnahmen"),
        QStringLiteral("dxBarButtonBeiratListe"),   QStringLiteral("dxBarButtonBeschlusssammlung"),
        QStringLiteral("Beschlusssammlung1"),       QStringLiteral("Mieterhhung1"),
        QStringLiteral("KautionslisteAbrechnung1"), QStringLiteral("NKAbrechnungBewohner"),
        QStringLiteral("WEGAbrechnunggetrennt"),    QStringLiteral("WEGAbrechnungEBgemeinsam"),
        QStringLiteral("WIPLgetrennt"),             QStringLiteral("WIPLgemeinsam"),
        QStringLiteral("NeueVorauszahlungen1"),     QStringLiteral("Rcklagen1"),
        QStringLiteral("WEGVersammlung1"),          QStringLiteral("dxBarButton4Click"),
        QStringLiteral("dxBarButton5Click"),        QStringLiteral("dxBarButton15Click"),
        QStringLiteral("dxBarButton17Click"),       QStringLiteral("dxBarButton18Click"),
        QStringLiteral("dxMahnlisteBtnClick"),      QStringLiteral("dxBarButtonQuickMahnen"),
        QStringLiteral("SEVerwaltungSondereigentumsverwaltung1Click"), QStringLiteral("dxBarButtonInternetPortalClick"),
        QStringLiteral("dxBarButtonAppMenuCloseClick"), QStringLiteral("dxBarButtonDatenbankReorgClick"),
        QStringLiteral("dxBarButtonBeschlusssammlungClick"), QStringLiteral("dxBarButtonHilfeLinkKundenmeinungenClick"),
        QStringLiteral("DatenimportindieKontaktliste1Click"), QStringLiteral("Sammlerpruefen1Click"),
        QStringLiteral("Buchhaltungpruefen1Click"), QStringLiteral("ServiceInfo1Click"),
        QStringLiteral("Newsletter1Click"),         QStringLiteral("dxBarLargeButtonKonten2Click"),
        QStringLiteral("TBuchenDlg"),
    };
    return namen;
}

Oberflaeche CommandCatalogue::oberflaeche(const Platz& p)
{
    const QString ort = QString::fromLatin1(p.ort).section(u'>', 0, 0);
    static const QStringList klassisch = {QStringLiteral("dxBarMainMenu"), QStringLiteral("dxBarClassicIconsOben"),
                                          QStringLiteral("dxBarClassicIconsUnten"), QStringLiteral("PanelHausWhg"),
                                          QStringLiteral("PopupMenu1")};
    static const QStringList beide = {QStringLiteral("dxRibbonStatusBar1"), QStringLiteral("StilMenu")};
    if (klassisch.contains(ort))
        return Oberflaeche::Klassisch;
    if (beide.contains(ort))
        return Oberflaeche::Beide;
    return Oberflaeche::Ribbon;
}

bool CommandCatalogue::passt(Arten arten, int objektArt)
{
    switch (arten) {
    case Arten::Alle:
        return true;
    case Arten::Miete:
        return objektArt != 1;
    case Arten::WEG:
        return objektArt != 0;
    case Arten::Beide:
        return objektArt == 2;
    case Arten::Verborgen:
        return false;
    }
    return true;
}

QString CommandCatalogue::hinweis(const Platz& p)
{
    // The icon bar's "Suchen" starts the global search, not a name search.
    static const QHash<QString, QString> hinweise = {
        {QStringLiteral("AktNamenSuchenClickTool"), QStringLiteral("Globale Suche starten")},
    };
    return hinweise.value(QString::fromLatin1(p.name));
}

QString CommandCatalogue::captionFuer(const Platz& p, int objektArt, const QString& geldsymbol)
{
    QString c = QString::fromUtf8(p.caption);
    if (*p.jeArt) {
        const QString je = QString::fromUtf8(p.jeArt).section(u'|', objektArt, objektArt);
        if (!je.isEmpty())
            c = je;
    }
    c.replace(QLatin1String(kGeldsymbolPlatzhalter), geldsymbol);
    return c;
}

bool CommandCatalogue::erfuellt(Bedingung bedingung, int land, bool datenbankLokal)
{
    switch (bedingung) {
    case Bedingung::Immer:
        return true;
    case Bedingung::Schweiz:
        return land == 3;
    case Bedingung::NichtSchweiz:
        return land != 3;
    case Bedingung::Netzarbeitsplatz:
        return !datenbankLokal;
    }
    return true;
}

ListenAufruf CommandCatalogue::listenAufruf(const Befehl& b, bool aktionsKontoGesetzt, int gewaehltKNR, int aktONR)
{
    ListenAufruf l;
    l.gruppe = b.modus;
    l.typ = b.typ;
    // Every list opens on the current house, the journal from the dispatcher as well.
    l.onr = aktONR;
    switch (b.konto) {
    case ListenKonto::Keins:
        break;
    case ListenKonto::Aktion:
        l.knr = aktionsKontoGesetzt ? gewaehltKNR : -1;
        break;
    case ListenKonto::Bank:
        l.bankNr = aktionsKontoGesetzt ? -1 : gewaehltKNR;
        break;
    }
    return l;
}

QStringList CommandCatalogue::kontextAktion(int code)
{
    switch (code) {
    case 1:
    case 7:
        return {QStringLiteral("NormaleVorauszahlung1Click")};
    case 2:
    case 8:
        return {QStringLiteral("Kontoauszug1Click")};
    case 3:
    case 9:
        return {QStringLiteral("dxBarButtonKontenblattClick")};
    case 4:
    case 10:
        return {QStringLiteral("MieteinnahmenClick")};
    case 5:
    case 11:
        return {QStringLiteral("Mahnliste1Click")};
    case 12:
        return {QStringLiteral("Textverarbeitung1Click")};
    case 13:
        return {QStringLiteral("AktNamenSuchenClick")};
    case 14:
    case 15:
        return {QStringLiteral("WStammdatenClick")};
    case 16:
        return {QStringLiteral("Journal1Click")};
    case 17:
        return {QStringLiteral("BankkontoListClick")};
    case 18:
        return {QStringLiteral("KontenClick")};
    case 19:
        return {QStringLiteral("Umlageschlssel1Click")};
    case 20:
    case 21:
    case 22:
        // The letter first, then back to the unit dialog (22: on its tenancy-document page).
        return {QStringLiteral("Textverarbeitung1Click"), QStringLiteral("WStammdatenClick")};
    case 30:
        return {QStringLiteral("OffenePostenbersicht2Click")};
    case 31:
        return {QStringLiteral("Saldenliste1Click")};
    case 32:
        return {QStringLiteral("ESaldenlisteClick")};
    case 33:
        return {QStringLiteral("Zahlungsbersicht1Click")};
    case 34:
        return {QStringLiteral("Einzelkontoauszug1Click")};
    case 35:
        return {QStringLiteral("EEinzelkontoauszugClick")};
    default:
        return {};
    }
}

bool CommandCatalogue::fruehererPerson(int knr)
{
    return knr >= 100000 && knr % 100 != 0;
}

QString CommandCatalogue::dateiEintragProBank(bool sepa)
{
    return sepa ? QStringLiteral("BIC-SEPA (eine Datei pro BIC)") : QStringLiteral("BLZ-DTAUS (eine Datei pro BLZ)");
}

QString CommandCatalogue::dateiEintragProKonto(bool sepa)
{
    return sepa ? QStringLiteral("IBAN-SEPA (eine Datei pro IBAN)") : QStringLiteral("Konto-DTAUS (eine Datei pro Konto)");
}

bool CommandCatalogue::istDateiEintragProBank(const QString& id)
{
    return id == QLatin1String("LastDTADisketteClick") || id == QLatin1String("UebDTADisketteClick");
}

bool CommandCatalogue::istDateiEintragProKonto(const QString& id)
{
    return id == QLatin1String("DTADiskette1DisketteproKonto1Click") || id == QLatin1String("DTADiskette1DisketteproKonto2Click");
}

}
