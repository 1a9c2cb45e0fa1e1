#pragma once
#include "crm/CrmErinnerungen.h"
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

namespace domv {

class Database;
class Dataset;
class IniFile;

// What every CRM window shares: the staff, contact and category lists loaded when
// the CRM starts, the traffic-light dates and colours, the filters and refresh
// marks of the list pages, and the small text and date routines of the lists and
// editors. One instance for the program (crmVars()); UI thread only.
class CrmVars {
public:
    // Item kinds as bit values.
    enum Art { Aufgabe = 1, Anruf = 4, EMail = 8, Termin = 16, Vorgang = 32 };
    static constexpr int kErledigt = 4;

    // ---- Lists (LoadCRMListen) ---------------------------------------------
    // Display names of the staff: the logged-in member as "Ich" first, the others
    // as "NAME VORNAME" ordered by NAME; MitarbeiterIDs holds their IDs as text at
    // the same positions, MitarbeiterTerminAuswahl one "J"/"N" each.
    QStringList MitarbeiterNamen;
    QStringList MitarbeiterIDs;
    QStringList MitarbeiterTerminAuswahl;
    // Every contact (LIEFERAN.KNR as text, NAME) ordered by NAME.
    QStringList KontaktKNRs;
    QStringList KontaktNamen;
    // The named categories among the first 26 rows of KATEGORIE_CRM, by ID.
    struct Kategorie {
        int ID = 0;
        QString BEZEICHNUNG;
        int LabelIndex = 0; // the label colour of the appointments (its row count)
    };
    QList<Kategorie> CRMKategorien;
    // The reminders due at the last reminder run (the worker's or the count at the
    // reminder window's close); the reminder window shows them.
    CrmErinnerungListe Erinnerungen;
    // The staff member the lists were loaded for (TVars.AktMitarbeiterID).
    int AktMitarbeiterID = 0;
    int Jahr = 0;

    // ---- Traffic light ------------------------------------------------------
    // Days from today (DOMV.INI [CRM] TAGEROT, TAGEGELB, TAGEGRUEN).
    int TageRot = -3;
    int TageGelb = 0;
    int TageGruen = 3;
    // Colours 0x00BBGGRR (FARBEROT, FARBEGELB, FARBEGRUEN).
    int FarbeRot = 0x0000FF;
    int FarbeGelb = 0x3A99FF;
    int FarbeGruen = 0x66AD3A;
    // Today at midnight plus the days above; fixed when the lists are loaded and
    // when the CRM settings are saved, not moved at midnight.
    QDateTime DatumRot, DatumGelb, DatumGruen;
    // Indexed by traffic-light class: 0 dark green, 1 red, 2 yellow, 3 green.
    std::array<int, 4> AmpelFarben{0x008000, 0x0000FF, 0x3A99FF, 0x66AD3A};

    // ---- Mail options (DOMV.INI [CRM] EMAILFONT, EMAILAUTOSIGNATUR, EMAILREPLYAUTOTEXT)
    QString EMailFont = QStringLiteral("Calibri");
    bool EMailAutoSignatur = true;
    bool EMailReplyAutoText = true;
    void LoadMailOptionen(const IniFile& ini);

    // ---- Filters and marks of the list pages ---------------------------------
    int CRMFilterONR = -1;
    int CRMFilterMitarbeiterID = 0;
    int CRMFilterFirmaKNR = -1;
    // Unit and person (tenant account up to 200000, owner account above) of the
    // tasks list; a house chosen on a list page clears both.
    int CRMFilterEinheitNr = -1;
    int CRMFilterPersonKNR = -1;
    // The company filter of the overview, cases and tasks pages: the three lists
    // hold these entries in this order, "[alle]" (KNR -1) first.
    struct FirmaFilter {
        QString name;
        int knr = -1;
    };
    QList<FirmaFilter> FirmenFilter{{QStringLiteral("[alle]"), -1}};
    bool UeberblickNeuLaden = false;
    bool AufgabenNeuLaden = false;
    bool AnrufeNeuLaden = false;
    bool VorgaengeNeuLaden = false;
    bool SeitenlisteNeuLaden = false;
    // Marks the page of an item kind (task, call, case) to be reloaded; the other kinds have none.
    void ListeNeuLaden(int art);
    // The case editor is showing: new items belong to its case.
    bool VorgangEditOffen = false;
    // A CRM list is being rebuilt.
    bool ListeLaedt = false;
    // The appointment posted last (its NR).
    int NeueTerminNR = 0;

    // ---- Loading --------------------------------------------------------------
    // The traffic-light days and colours of DOMV.INI section CRM.
    void LoadAmpelOptionen(const IniFile& ini);
    // DatumRot/Gelb/Gruen from today and the days; AmpelFarben from the colours.
    void AmpelDatenSetzen(const QDate& heute);
    // The lists above from the database, for the logged-in staff member; sets
    // the traffic-light dates and the staff filter. True.
    bool LoadCRMListen(Database& db, int aktMitarbeiterID, const QDate& heute = QDate::currentDate());

    // ---- Routines ---------------------------------------------------------------
    // a and b joined by sep, leaving out an empty part and the separator.
    static QString JoinNonEmpty(const QString& a, const QString& b, const QString& sep);
    // 1 overdue (up to DatumRot), 2 due (up to DatumGelb), 3 soon due (up to
    // DatumGruen), 0 later.
    int DateTrafficLight(const QDateTime& faellig) const;
    // The class of a due date's day, as the lists colour it: an item due at any
    // time of today is due, not soon due. 0 for an empty date.
    int AmpelDesTages(const QVariant& faellig) const;
    // A colour as the CRM stores it (0x00BBGGRR: the settings, AmpelFarben, LABELCOLOR).
    static QColor FarbeAusBgr(int bgr);
    // The due time less the lead time of choice 0..23 (5 minutes ... 2 weeks);
    // hours as minutes, days as calendar days. Another choice changes nothing.
    static QDateTime ErinnerungsZeit(int auswahl, const QDateTime& faellig);
    // The time of t rounded up to the next half hour (a full half hour stays);
    // after 23:30 midnight of the next day. The date part is that of t.
    static QDateTime DateTimeOf(const QDateTime& t);
    // "Letzte Änderung: <name> am <date>    Erfasst: <name> am <date>"; a part
    // whose time is empty is left out, an ID not in the list gives no name.
    QString EditInfoText(const QVariant& geaendertVon, const QVariant& erfasstVon, const QDateTime& geaendertAm,
                         const QDateTime& erfasstAm) const;
    // The staff of IDM1..IDM12 of the current row, one mark per position of MitarbeiterIDs.
    QList<bool> LoadMitarbeiterChecks(const Dataset& ds) const;
    // Writes the ticked staff (positions of MitarbeiterIDs) into IDM1, IDM2, ...
    // of the row in edit; the others are cleared, ticks beyond the twelfth are not stored.
    void StoreMitarbeiterChecks(const QList<bool>& ticks, Dataset& ds) const;
    // "dd.mm.yyyy", with " - hh:nn" when the value has a time of day.
    static QString CRMDateText(const QDateTime& d);
    // The state column text (" Offen", " Erledigt", ...); empty for other values.
    static QString CRMStatusText(int status, int art);
    // Hint and filter text of a row's kind icon 11..21.
    static QString CRMTypeText(int icon);
    QString KategorieBezeichnung(int id) const;
    int KategorieID(const QString& name) const;
    // Name of a staff member by ID ("Ich" for the logged-in one); empty when unknown.
    QString MitarbeiterNameVonID(const QVariant& id) const;
    // Name of a contact by KNR; empty when unknown.
    QString KontaktNameVonKNR(const QVariant& knr) const;
    // Adds the company chosen in the address picker unless an entry has its name;
    // the position of the entry with that name, which the pages select.
    int FirmaFilterHinzufuegen(const QString& name, int knr);
    // Removes the selected entry (-1: none selected) from the company filter;
    // false with the reason said when there is nothing to remove or it may not be.
    bool RemoveFilterItem(int ausgewaehlt);
    static const QString kMsgEintragMarkieren;
    static const QString kMsgAlleBleibt;
    // Status texts of the worker threads go nowhere.
    static void DummyMsg(const QString&) {}
};

CrmVars& crmVars();

}
