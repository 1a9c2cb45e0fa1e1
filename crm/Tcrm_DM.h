#pragma once
#include "core/db/Dataset.h"
#include "crm/TOBEInfo.h"

#include <QStringList>
#include <array>

namespace domv {

class TMitarbeiter_DM;
struct NachweisTermin;

// The data module of the CRM: one instance (crm_DM) for the whole run. It holds
// the datasets over cases, tasks, calls and appointments, the effort table of the
// analyses, the property context of the open editors and the routines that
// describe an item (its house, unit, tenant, owner, staff and companies), compute
// the columns of the CRM lists and seed the defaults. Everything works on the
// main connection and its one transaction; nothing here commits except
// EnsureDefaults and ConvertTermine, which are units of work of their own.
// The staff, their e-mail accounts and the staff of an administration are the
// master data's (TMitarbeiter_DM), reached here under the names the CRM uses.
class Tcrm_DM {
public:
    explicit Tcrm_DM(Database& db, TMitarbeiter_DM* mitarbeiter = nullptr);
    ~Tcrm_DM();
    Tcrm_DM(const Tcrm_DM&) = delete;
    Tcrm_DM& operator=(const Tcrm_DM&) = delete;

    Database& database() const { return m_db; }

    // ---- Datasets ---------------------------------------------------------------
    Dataset AufgabeIBDataSet;  // AUFGABE; calculated TYP 1 and the list columns by ENDET_AM
    Dataset AnrufeIBDataSet;   // ANRUF; the call columns
    Dataset TermineIBDataSet;  // TERMINE_CRM without templates; the appointment rules before each post
    Dataset VorgangIBDataSet;  // VORGANG; calculated TYP 32 and the list columns by ENDDATUM
    Dataset IBQueryListeDetailInVorgangEdit; // tasks, appointments and calls of case :VORGANG_ID by DATUM
    Dataset IBQueryBeteiligteFirmen;         // the companies :KNR1..:KNR5
    Dataset IBQueryErinnerung;               // the reminders of staff member :IDM due at :TD
    Dataset IBQueryVorgangBetreff;
    Dataset IBQueryVorgangBez;
    Dataset IBQueryEMailZuordnen;            // known e-mail addresses of tenants, contacts and owners
    Dataset TempIBQuery;
    Dataset Temp2IBQuery;
    // Effort per house for the analyses: ONR, OBJINFO, WE, ANZ_VORGANG,
    // ANZ_AUFGABE, ANZ_ANRUF, ANZ_TERMIN and the calculated ANZ_PRO_WE.
    Dataset dxMemDataAufwand;
    // The e-mail accounts of the logged-in staff member with the columns of
    // EMAIL_KONTEN; the passwords are held here opened, in memory only.
    Dataset dxMemDataEmailKonten;
    // Fills dxMemDataEmailKonten with the accounts of the staff member; their number.
    int LoadEmailKonten(int mitarbeiterId);

    // The master data's staff datasets (null without them).
    Dataset* IBDataSetMitarbeiter = nullptr;
    Dataset* IBDataSetEMailKonten = nullptr;
    Dataset* IBQueryMitarbeiterVerwaltung = nullptr;

    // The context of the case editor and of the task, call and appointment editors.
    TOBEInfo OBEInfoVorgang;
    TOBEInfo OBEInfoEintrag;
    // True while appointments are taken over from Outlook: each gets the
    // logged-in staff member in IDM1.
    bool OutlookImportAktiv = false;

    // ---- Label colours ------------------------------------------------------------
    // The 26 appointment label colours by category ID, as stored in LABELCOLOR
    // (red in the lowest byte, green, blue).
    static constexpr int kAnzahlLabel = 26;
    static const std::array<int, kAnzahlLabel>& LabelFarben();
    // The category of a label colour; -1 when the colour is not in the table.
    static int LabelIndex(int farbe);

    // ---- Property context -----------------------------------------------------------
    // Fills info and returns the short text stored in OBJ_INFO ("007 Street, Owner/Tenant").
    // caseId -1: the given ONR, ENR, EKNR, BKNR; else those of the case. enr -1: no unit.
    QString LoadOBEInfo(int onr, int enr, TOBEInfo& info, int caseId, int eknr, int bknr);
    // The lines describing info in the editors.
    static QString OBEInfoText(const TOBEInfo& info);
    // The phone and e-mail choices of an editor for info and which of its buttons show.
    struct KontaktAuswahl {
        QStringList telefone; // "Kein Tel." alone when there is none
        QStringList emails;   // "Keine E-Mail" alone when there is none
        bool telefonSichtbar = false; // the phone choice and its dial button
        bool mailSichtbar = false;    // the e-mail choice and its mail button
        bool personSichtbar = false;
        bool umschaltenSichtbar = false; // tenant and owner both present
        QString umschaltenText;          // "Bew." or "Eig."
    };
    static KontaktAuswahl FillKontaktCombos(const TOBEInfo& info);

    // ---- List columns ------------------------------------------------------------------
    // The calculated icon and name columns of the current row of a CRM list (inside
    // its calculation); due names the due-date column.
    void CalcListIcons(Dataset& ds, const QString& due);
    // A union list of the pages (TYP and ISVORGANG from its select) gets those
    // columns, computed on every row read.
    void ListenSpaltenRechnen(Dataset& ds, const QString& due);
    // "Ich, Name, ..." of IDM1..IDM12 of the row; IDs not loaded add nothing.
    QString MitarbeiterText(const Dataset& ds) const;
    QString MitarbeiterText(const QVariantList& ids) const;
    // The company names of IDF1..IDF5 of the row.
    QString FirmenText(const Dataset& ds) const;
    QString FirmenText(const QVariantList& knrs) const;
    QString VorgangBetreff(int caseId);

    // ---- Companies of an item ------------------------------------------------------------
    // Opens IBQueryBeteiligteFirmen on IDF1..IDF5 of the row of ds; moves to locateKnr unless -1.
    void LoadBeteiligteFirmen(Dataset& ds, int locateKnr);
    // Puts the company into the first free IDF slot of the row in edit; false when
    // it is linked already, or (with the message) when all five are taken.
    bool AddFirma(Dataset& ds, int knr);
    // Clears the slots holding the company on which IBQueryBeteiligteFirmen stands.
    void RemoveFirma(Dataset& ds);
    // The phone and e-mail choices of the company on which query stands; empty
    // (and the company buttons off) when it is empty.
    struct FirmaKontakt {
        bool firmaVorhanden = false;
        QStringList telefone;
        QStringList emails;
    };
    static FirmaKontakt GetFirmaEMail(const Dataset& query);

    // ---- Records -------------------------------------------------------------------------
    // Whether the row exists; table and key column must be one of the CRM's
    // tables with its key (anything else is refused). Silent false shows
    // "Datensatz wurde bereits gelöscht." when it does not.
    bool RecordExists(int id, const QString& table, bool silent, const QString& keyColumn);
    // The categories 0 to 25 and the case -1 where missing (one unit of work).
    void EnsureDefaults();
    // Copies the appointments of the older table TERMINE into TERMINE_CRM (one unit of work).
    // Returns the number of rows copied.
    int ConvertTermine();
    // Posts an evidence record's appointment through the appointment rules (the
    // dataset opened for it when closed and closed again); its number. Does not commit.
    int TerminAusNachweis(const NachweisTermin& termin);
    // The position of the remembered value among the tags of a filter list (0,
    // the first entry, when it is not there; -1 for an empty list).
    static int FilterAuswahlIndex(const QList<int>& tags, int gemerkt);

    QList<Dataset*> Datasets();

    static const QString kMsgMaxFirmen;
    static const QString kMsgGeloescht;

private:
    void termineBeforePost(Dataset& ds);
    void anrufeCalc(Dataset& ds);
    Database& m_db;
};

extern Tcrm_DM* crm_DM;

}
