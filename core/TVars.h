#pragma once
#include "core/TVarsMessages.h"
#include "core/TVarsRoutines.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

namespace domv {

class Database;
class Dataset;
class IniFile;
class Query;

// Payment kinds of one side of a house: eight slots, numbered 1 to 8 (index 0 unused).
struct TVorauszArten {
    std::array<int, 9> Konto{};
    std::array<int, 9> Klasse{};
    std::array<QString, 9> Bezeichnung{};
    std::array<int, 9> Belegt{};
    std::array<int, 9> Prioritaet{};
    std::array<int, 9> Soll{};
    std::array<int, 9> Monat{};
    std::array<int, 9> MwStSatz{};
    std::array<double, 9> MwStSatzP{};
    std::array<double, 9> MwStSatzG{};
};

// One allocation key of the current house (or chart-of-accounts template).
struct TUmlageschluessel {
    int Nr = 0;
    int ZSumme = 0;
    QString Bezeichnung; // at most 15 characters
    QString Einheit;     // at most 5 characters
    int Art = 0;
    int KostenArt = 0;
    bool WEG = false;
    bool Verwendet = false;
    bool Zaehler = false;
    double Gesamt = 0.0;
};

// The one global-state object of the program (global instance `Vars`): folders,
// the logged-in user and current administrator, the current house and unit, the
// mirror of the settings row, payment kinds and allocation keys of the current
// house, vocabularies and the standard message texts.
class TVars : public TVarsRoutines, public TVarsMessages {
public:
    TVars();
    ~TVars();
    TVars(const TVars&) = delete;
    TVars& operator=(const TVars&) = delete;

    // Folders and files.
    QString BasisPfad;     // program folder, trailing "/"
    QString DatenPfad;     // BasisPfad + "daten/"
    QString DatenbankPfad; // connection path of the main database
    QString GbakDateiName; // backup file of the main database

    // Current context.
    int AktVerwNr = 0;
    int AlleObjekte = 0; // 1: the user sees the houses of all administrators
    int AktONR = 0;
    int AktENR = 0;
    QString AktHausText;
    int AnzHaeuser = 0;
    int AnzWohnungen = 0;
    // Units of all houses except the sample houses 997 to 999 (the status bar's
    // "Einheiten: "); -1 until they are counted.
    int AnzEinheiten = -1;
    int GewaehltKNR = 0;
    int AktionsCode = 0; // 8888: reopen the booking dialog; -1 or 0: none
    // House and unit of the dialog that set AktionsCode (-1: none); the main
    // window makes them current before it carries out the action.
    int AktionsONR = -1;
    int AktionsENR = -1;
    int EStammSeite = 0;
    int AktMitarbeiterID = 0;
    int MitarbeiterZugriff = 0; // 0 property management, 1 the CRM only, 2 both
    bool IstServerPC = false;
    QString LoginName;

    // Current administrator and the logged-in user's mail settings.
    QString VerwName, VerwFirma, VerwStr, VerwOrt, VerwTel, VerwFax;
    QString VerwSteuerNummer, VerwFinanzamt;
    QString FaxServer;
    QString VerwMail;
    // SmtpPasswort holds the password as stored (protected); SendEMail opens it for the connection only.
    QString SmtpHost, SmtpBenutzer, SmtpPasswort;
    int SmtpPort = 0;
    int SmtpTLS = 0;
    bool SmtpAnmeldung = false;
    QString SmtpSignatur; // the chosen account's SIGNATUR ("<br>" for line breaks)
    bool MailOutlook = false;
    int AnzEMailKonten = 0;

    // Current house.
    int RechNr = 0;
    int RechNrGeladen = 0;
    QString RechNrStr;
    QString HausUStID, HausSteuerNummer, HausFinanzamt;
    QString HausSEPACI, HausSEPAMandatStd;
    TVorauszArten VZMieter;
    TVorauszArten VZEigentuemer;
    TVorauszArten VZAktiv;
    std::array<TUmlageschluessel, 100> Schluessel{}; // keys 1 to 99 (index 0 unused)
    std::array<int, 21> LetzteBuchungen{};           // 1 to 20

    // Mirror of the settings row.
    int SollTag = 0;
    int IstBuchhaltung = 0; // 255: not set
    int AbrNachkommastellen = 0;
    int ChatPort = 0;
    QDate LastBackup;
    bool BAnfEnde = false;
    double DMKonv = 0.0;
    QString Geldsymbol;
    QString WarGeldsymbol;
    int MahnTage1 = 0, MahnTage2 = 0, MahnTage3 = 0;
    double MahnGeb1 = 0.0, MahnGeb2 = 0.0, MahnGeb3 = 0.0, MahnenAb = 0.0;
    int MahnzielTage = 0;
    std::array<double, 9> MwStSatz{}; // 1 to 8
    // Sorted lists of the settings row (exist between LoadStatus and SaveStatus(true)).
    bool StatusListenVorhanden = false;
    QStringList AnredeListe, BAnredeListe, TitelListe, OArtListe, EArtListe, KategorListe;
    QStringList ABuTexteListe, EBuTexteListe, UBuTexteListe;
    QStringList HDTaetigkeiten, HDDienstleistungen;

    // Period and report state.
    QDate DatumVon, DatumBis;
    QDate FreiVon, FreiBis;
    QDate ListeVon, ListeBis;
    // The window of a reminder list opened from the master-data page (the lists
    // window takes it as its period once and clears the flag).
    QDate ErinnerungVon, ErinnerungBis;
    bool ErinnerungsListe = false;

    // Vocabularies built at creation.
    QStringList KKlassenTexteMiete;
    QStringList KKlassenTexteWEG;
    QStringList KKlassenTexteGemischt;
    QStringList SEVEinnahmeArten;
    QStringList SEVAusgabeArten;

    // Standard message texts.
    QString MsgDatensatzGesperrt;
    QString MsgNetzZugriff;
    QString MsgDatumUngueltig;
    QString MsgNichtGefunden;
    QString MsgListeLeer;
    QString MsgKeineAuswahl;
    QString MsgBelegNr;
    QString MsgKontenGesperrt;
    QString MsgNurServer;
    QString MsgBuchungGesperrt;

    // User options of this workstation ("DOMV.INI").
    bool TapiAktiv = false;
    bool TAPIAmtsvorwahl = false;
    int TAPIAmtsvorwahlNR = 0;
    int TAPITreiber = 0;
    int TAPITelefon = 0;
    int TAPISteuerport = 4444; // the softphone's control port on 127.0.0.1
    int BackupTage = 3;
    int SuchMonate = 3;
    bool BuchWarnDatum = true;
    bool ClearBuchMask = false;
    bool TermineOutlook = false;
    bool NurObjektLieferanten = false;
    bool TextvIntern = true;
    bool DveximNeuStd = false;
    bool BruttoNetto = false;

    // Run-time flags and hand-over fields.
    int AbrAuswArt = 0;
    bool AbrAuswOffen = false; // the settlement dialog exists: it sends, the preview and report chooser do not
    int AktBankNr = 0;
    int BuchAnsicht = 0;
    bool BuchAnsichtEinHaus = true;
    bool SicherungErfolgt = false;
    bool NurVorschau = false;
    bool KeinSenden = false;
    bool ListeAusStammdaten = false;
    QStringList* SmtpStatusListe = nullptr; // handed in by the sending window
    int TapiGeraete = 0;
    bool IstMitarbeiter = false;
    int BuchungsArtIndex = 0;
    int PersonenFilter = 0;
    bool ChatAktiv = false;
    QDateTime ProgrammDatum; // file date of the running program, taken at the first showing
    QDate WebDatum;          // date of the newest service file, as the download page names it

    // Whether the maker's download page names a service file newer than the
    // program: "Ja", "Nein" (also when it names none), else the error's text.
    // Sets WebDatum. The page is DownloadAdresse(); the request gives up after
    // timeoutMs.
    QString CheckServiceUpdate(int timeoutMs = 30000);
    // The service file's date on a download page: the ten characters after the
    // first "Domvira 2011 Version vom " as dd.mm.yyyy. No marker: nullopt; a marker
    // without a date: an invalid date.
    static std::optional<QDate> ServiceDatum(const QString& seite);
    // The maker's web server, domvira.ini [Service] WebAdresse, without a final
    // "/"; empty when none is set.
    static QString WebAdresse();
    // The download page: [Service] DownloadSeite, else the maker's server and
    // "/download/domvira/domvira-2011-service.html"; empty without either.
    static QString DownloadAdresse();

    // Settings row (table STATUS, row NR = 1) of the main database db.
    void LoadStatus(Database& db);
    // Commits (a full commit); true at once when db is not connected.
    bool SaveStatus(bool closing, Database& db);
    void LoadStatusMemo(QStringList& list, const QString& column, Database& db);
    void SaveStatusMemo(const QStringList& list, const QString& column, Database& db);
    // A memo column of the settings row as its lines (a final line break adds no
    // entry), a list as the text such a column stores, and a pick list sorted as the
    // settings lists are (German collation, case ignored; repeats kept once unless
    // mitDoppelten).
    static QStringList MemoZeilen(const QVariant& memo);
    static QString MemoText(const QStringList& zeilen);
    static QStringList SortierteListe(const QStringList& zeilen, bool mitDoppelten);

    // Per-workstation options of "DOMV.INI" held in this object.
    void LoadUserOptions(const IniFile& ini);
    void SaveUserOptions(IniFile& ini) const;

    // Payment kinds and allocation keys of one house, read from the main database db.
    // kind: the house's BSONST when the caller has read it, -1 to read it here.
    void LoadVZArten(int house, Database& db, int kind = -1);
    void CopyVZArrays(int account);
    // Display text of an account in the booking dialog's split (SplitKonten beside
    // the working slots); `text` is left unchanged when no position matches.
    void VZClassText(int house, int account, QString& text, Database& db);
    void LoadUmlageschluessel(int number, bool templ, Database& db);
    void LoadHeizKeys(int house, Database& db);

    // Telephony line (core/Telephony). Closes the open line, shuts the library
    // down and, unless stop, starts it again for "Domvira 2011" with the
    // incoming-call handling; TapiGeraete receives the number of line devices.
    // False with the reason in *fehler when the library cannot start.
    bool TapiRestart(bool stop, QString* fehler = nullptr);
    // Opens line TAPITreiber, which then is OffeneTapiLeitung.
    bool TapiLeitungOeffnen(QString* fehler = nullptr);
    // Names of the TapiGeraete line devices.
    QStringList TapiGeraeteNamen() const;
    // The contact action behind a phone number, e-mail or web address: an
    // e-mail address opens the mail program, a web address (http, https) the
    // browser, anything else is dialled (with TapiAktiv on line TAPITreiber, else
    // handed to the system as a tel: link). Nothing else is ever started.
    void DialOrOpen(const QString& text, const QString& angerufener);
    // LetzteBuchungen[1..20] := the per-user last-20 list of the house.
    using TVarsRoutines::LoadBuchLetzt20;
    void LoadBuchLetzt20(int house);
    // Status event of the mail sending: a status with "Error" is added to
    // SmtpStatusListe as "SMTP-Status: ..." and shown by the progress window of
    // the mail merge when one has installed its label.
    void SMTPStatus(const QString& status);
    static void setSmtpStatusLabel(std::function<void(const QString&)> label);
    // The logged-in administration and staff member (-1 or 0: none).
    bool EMailMoeglich = false;     // mail can be sent: an SMTP server is set up
    bool FaxMoeglich = false;       // EMailMoeglich and the administrator's fax server is set
    bool OutlookEMailStart = false; // "DOMV.INI" [Voreinstellungen] OutlookEMailStart
    // Loads the administration verwNr and the staff member mitarbeiterId: the
    // administrator's data, the staff member's login name, mail settings, mail
    // folder, access and display name; returns the login text.
    QString LoadVerwalter(int verwNr, int mitarbeiterId, Database& db);
    // Reloads the logged-in staff member's Outlook switch, mail folder (its
    // standard folders are created) and e-mail accounts; the passwords are
    // opened with the database's key.
    void LoadUserMailSettings(Database& db);
    // EMailMoeglich and FaxMoeglich from the staff member's SMTP account and the
    // administrator's fax server, as they stand now.
    void MailSchalterSetzen();
    // Copies the accounts of an open query on EMAIL_KONTEN into the account
    // table (when given; passwords opened) and takes the SMTP settings of the
    // account chosenId; AnzEMailKonten := the number of accounts.
    void CopyMailAccounts(Query& query, Dataset* table, int chosenId);
    // The account table the loaders fill (the staff data module's memory table
    // registers itself; none: only the settings are taken).
    static void setMailKontenTabelle(Dataset* table);
    static Dataset* mailKontenTabelle();
    // Quick texts of the staff member (QUICKTEXT lines starting with 1, 2, 3).
    QStringList QuickTexteEMail, QuickTexteAnruf, QuickTexteVorgang;

    // Error texts of the current sending run; the caller clears it before a run.
    QStringList MailFehlerListe;
    // Sends one message per entry of recipients through the staff member's SMTP
    // account (SmtpHost, SmtpPort, SmtpTLS, SmtpAnmeldung, SmtpBenutzer,
    // SmtpPasswort, sender VerwMail). index and count number the call within a
    // run. False when any message failed; the reasons are in MailFehlerListe and
    // go through SMTPStatus to the open progress window. A stored Outlook choice
    // sends through the SMTP account too.
    bool SendEMail(const QString& subject, const QString& body, const QStringList& recipients,
                   const QStringList& attachments, int index, int count);
    // The sender's display name of letters and faxes: the administration's name
    // and company ("Hausverwaltung Berger GmbH"), as the compose dialogs show it.
    QString AbsenderName() const;

    // "[Nachweispfad]\" and the file name for a file directly in the evidence
    // folder NachweisPfad (letter case ignored); other paths unchanged.
    static QString NachweisPfadPlatzhalter(const QString& path);
    // The next numbered variant of a file name: "brief.txm" -> "brief(1).txm",
    // "brief(9).txm" -> "brief(10).txm"; the folder part stays. Does not look at
    // the disk; callers repeat until the name is free.
    static QString UniqueFileName(const QString& name);
    // The host name of this computer; empty when it cannot be read.
    static QString GetComputerName();

private:
    void hausUndEinheitPruefen(Database& db);
    void aktuellesHausSicherstellen(Database& db);
    bool mitarbeiterLesen(Database& db, bool mitQuickTexten);
    // The stored account (DOMV.INI [Voreinstellungen] CRM_MAIL_KONTO_<ID>), else
    // the one of the staff member's address, else the first; zurueckschreiben
    // stores the choice when the stored one is missing.
    void kontenLaden(Database& db, bool zurueckschreiben);
};

extern TVars* Vars;

// Unit variables of the global state.
extern QString UserDatenPfad; // per-user data folder, trailing "/"
extern int Land;              // 1 Germany, 2 Austria, 3 Switzerland
extern bool SEPAFormat;
extern QString BankFeldBeschriftung;
extern QString PortalKennung;
extern QString ProgrammTitel;
extern QStringList ZeitraumListe;
extern int AnwendungsStil; // 0..20
extern bool KlassischeMenues;
extern bool IstVista;
extern QString NachweisPfad;
extern int AktBelegNr;
extern int AktObjektArt; // 0 rental, 1 owners' association, 2 both
extern bool ExternAufgerufen;
extern QString MitarbeiterName;
extern QString EMailPfad;
extern std::array<int, 9> SplitKonten; // accounts of the booking dialog's split lines 1 to 8
extern QStringList SplitListeA;
extern QStringList SplitListeB;

}
