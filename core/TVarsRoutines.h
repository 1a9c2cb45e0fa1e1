#pragma once
#include "core/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QWidget;

namespace domv {

class Database;
class Dataset;

// The shared routines that every subsystem reaches as TVars::Name (dates and
// periods, account numbers, amounts and rounding, transfer orders). TVars
// derives from this class. Routines that touch the database take it as the last
// argument (the caller's connection; they never look for one themselves). The
// state they read or fill (period dates, currency symbol, SEPA switch) is handed
// in by the caller; overloads without those parameters use the global Vars (and
// SEPAFormat) and throw std::logic_error when there is no Vars.
class TVarsRoutines {
public:
    // ---- Periods ----------------------------------------------------------
    // The period of a choice of ZeitraumListe as two date texts "dd.mm.yyyy";
    // datumVon/datumBis receive them as dates (TVars.DatumVon/DatumBis).
    // freiVon/freiBis are the dates of choice 7 (TVars.FreiVon/FreiBis). An
    // unknown choice leaves von and bis as passed in. today: invalid = now. The
    // database is read for choice 4 (the house's settlement period) only; without
    // one that choice throws DbError.
    static void PeriodToDates(int choice, int wholePeriodIndex, int house, QString& von, QString& bis,
                              QDate& datumVon, QDate& datumBis, const QDate& freiVon,
                              const QDate& freiBis, Database* db = nullptr, QDate today = {});
    // The same on the period fields of the global Vars.
    static void PeriodToDates(int choice, int wholePeriodIndex, int house, QString& von, QString& bis,
                              Database* db = nullptr, QDate today = {});
    // Whether the two date edits of a period choice are shown.
    static bool PeriodEditsVisible(int choice) { return choice != 8; }
    // The remembered choice of a list (DOMV.INI, section Zeit_Auswahl); for
    // choice 7 also the entered dates.
    static int LoadPeriodChoice(const QString& key, QDate& datumVon, QDate& datumBis, QDate& freiVon,
                                QDate& freiBis, QDate today = {});
    static void SavePeriodChoice(const QString& key, int choice, const QDate& datumVon,
                                 const QDate& datumBis);
    // The same on the period fields of the global Vars.
    static int LoadPeriodChoice(const QString& key, QDate today = {});
    static void SavePeriodChoice(const QString& key, int choice);
    static QString DayMonthToDate(int years, const QDate& date);
    static QString DomvIniFileName(); // per-user "DOMV.INI"

    // ---- Account numbers ---------------------------------------------------
    static QString KNRToStr(int knr);
    static QString KNRStrToDigits(const QString& text);
    static int ParseKNRInput(const QString& text, QString& numberText, QString& name);
    static void SplitPersonKNR(int knr, bool& former, int& unit);
    // Not empty and only the digits 0-9 (what a number field of an entry may hold).
    static bool AllDigits(const QString& s);

    // ---- Amounts and rounding ----------------------------------------------
    // Throws std::invalid_argument when the text holds no number.
    static double StrToAmount(const QString& text);
    // An amount text as a SQL numeric literal; throws std::invalid_argument
    // when the result would not be a plain number.
    static QString AmountStrToSQL(const QString& text);
    static QString StripToNumber(const QString& text);
    static QString StripToSignedNumber(const QString& text);
    // The rounding rule of core/Money under the names the callers know.
    static double RoundHalfUp(double x) { return Money::RoundHalfUp(x); }
    static double RoundTo(int decimals, double x) { return Money::RoundTo(decimals, x); }
    static double Round2(double x) { return Money::Round2(x); }
    // Replaces the money format of every report layout; progress receives the
    // text of the progress label.
    static void UpdateReportCurrency(const QString& oldSymbol, const QString& newSymbol,
                                     const std::function<void(const QString&)>& progress, Database& reportDb);

    // ---- Account and house lookups -----------------------------------------
    static QString GetKontoBez(int house, int knr, Database& db);
    static int GetKontoKlasse(int house, int knr, double& inputTax, Database& db);
    static int GetKontoKlasseDef(int house, int knr, Database& db);
    static int GetObjektArt(int house, Database& db);
    // The house's settlement period (OBJEKTE.BKVON, BKBIS); invalid dates when the
    // house or its period is missing.
    struct Zeitraum {
        QDate von, bis;
    };
    static Zeitraum HausAbrechnungszeitraum(int house, Database& db);
    // The house's kind (BSONST, 0 when missing) comes with the same row when art is given.
    static QString ObjektText(int house, bool withoutNumber, Database& db, int* art = nullptr);

    // ---- Text conversions --------------------------------------------------
    static QString RemoveBlanks(const QString& text);
    static QString BlanksToZero(const QString& text);
    static QString QuotesToBlanks(const QString& text);
    static int FileNameToInt(const QString& fileName); // throws std::invalid_argument
    static QString BitsToList(int mask, bool suppress, const QString& prefix);
    static int CRMImageIndex(int kind, int state);
    static QString ScrambleText(const QString& text, int seed, bool reverse);
    // Seed under which the portal member identifier (STATUS.CPSONST1) is kept.
    static constexpr int PortalKennungSeed = 4711;

    // ---- Transfer orders ---------------------------------------------------
    // Appends one transfer order (AUFTRAG) from the house's paying account to
    // the account's recipient. False, and nothing stored, when the recipient's
    // bank data is incomplete. Does not commit.
    static bool AuftragAnlegen(int house, int knr, double amount, const QString& purpose, int openItem,
                               const QString& geldsymbol, bool sepaFormat, Database& db, QDate today = {});
    // The same from the given paying bank account (BANKEN.NR) to the recipient of
    // account payeeKnr; the order is filed under house and knr. False, and
    // nothing stored, also when that bank account does not exist.
    static bool AuftragAnlegen(int house, int knr, double amount, const QString& purpose, int openItem, int payerBank,
                               int payeeKnr, const QString& geldsymbol, bool sepaFormat, Database& db, QDate today = {});
    // The same with the currency symbol of the global Vars and the SEPA switch.
    static bool AuftragAnlegen(int house, int knr, double amount, const QString& purpose, int openItem,
                               Database& db, QDate today = {});
    // "O" + house + "W" + unit + " " in front of purpose line 1 of an order that
    // pays a tenant or owner account of a unit above 0; empty otherwise.
    static QString UeberweisungsPraefix(int house, int knr);

    // ---- Phone numbers, internet, files and per-user values ----------------
    // A phone number as a number for comparing and storing: the digits of the
    // text ("+" counting as "00"), leading zeros dropped; 0 when there are none
    // or too many for a 64-bit number.
    static qint64 PhoneToNumber(const QString& text);
    // The digits to dial for a phone number: its number with the leading "00" or
    // "0" of the text restored, the outside-line digit in front when given
    // (amtsholung -1: none). Empty when the text has no digits.
    static QString DialString(const QString& text, int amtsholung = -1);
    // Whether the internet can be reached; when not, tells the user and gives
    // false. A state the system cannot tell counts as reachable (the request that
    // follows reports its own error).
    static bool InternetConnected();
    // The same for a state as QNetworkInformation::Reachability reports it.
    static bool InternetConnected(int reachability);
    // The file-open dialog; fileName and the chosen filter (1-based index into the
    // ";;"-separated filter) when a file was chosen. Defined in core/ui.
    static bool OpenFileDlg(QString& fileName, int& filterIndex, const QString& filter = {},
                            const QString& title = {}, QWidget* parent = nullptr);
    // The save dialog of the word processor's exports: asks before an existing
    // file is overwritten; a name typed without ending keeps none, so that the
    // caller gives it the chosen filter's. fileName and the chosen filter
    // (1-based) as with OpenFileDlg. Defined in core/ui.
    static bool SaveTxDialog(QString& fileName, int& filterIndex, const QString& filter, QWidget* parent = nullptr);
    // Writes the rows of ds as a CSV file basisPfad + fileName (Windows-1252, CR
    // LF, ";" between values in double quotes) and reports the full path to the
    // user. fields: the fields shown (empty: all); "NwQueryTNR" is never
    // written. False, after a message, when the file cannot be written.
    static bool ExportListCSV(const Dataset& ds, const QString& fileName, const QString& basisPfad,
                              const QStringList& fields = {});
    // The same into the program folder of the global Vars (BasisPfad).
    static bool ExportListCSV(const Dataset& ds, const QString& fileName, const QStringList& fields = {});
    // An installed word processor (lowriter, soffice) on the PATH or in
    // searchPaths; none: false, an empty path and, unless quiet, a message.
    static bool FindWinWord(bool quiet, QString& path);
    static bool FindWinWord(bool quiet, QString& path, const QStringList& searchPaths);
    // Per-user values of "DOMV.INI": the word processor ([TEXTV] INTERN, PFAD),
    // the layout last chosen per report type ([type] QRDIDX), the carried-forward
    // balance of lists ([Mit_Vortrag] Vortrag).
    static void GetTextProcessor(bool& intern, QString& path);
    static int LoadReportIndex(const QString& reportType);
    static void SaveReportIndex(const QString& reportType, int index);
    static bool MitVortrag();
    // The last-20 list of a house (section "0" for all houses, house < 0) from
    // the given "BUCHLETZT20.INI"; -1 where a place is empty.
    static std::array<int, 20> LoadBuchLetzt20(const QString& iniFileName, int house);
    // The same list without its empty places, newest first.
    static QList<int> BuchLetzt20Liste(const QString& iniFileName, int house);
    // Writes the list of a house whole: its first 20 numbers under keys "1".."20",
    // -1 for the places left.
    static void SaveBuchLetzt20(const QString& iniFileName, int house, const QList<int>& liste);
    static QString BuchLetzt20IniFileName(); // per-user "BUCHLETZT20.INI"

    // The booking view that ShowLastBookings reopens; the view installs it and
    // removes it (an empty one) when it goes.
    struct LastBookingsView {
        std::function<void(bool shown)> waitText;
        // Closes and opens the view's rows; positions on bnr unless it is -1.
        std::function<void(int bnr)> reopen;
    };
    static void setLastBookingsView(LastBookingsView view);
    // Reopens the booking view when forced or with the ribbon layout (not
    // KlassischeMenues): wait text and hourglass meanwhile; an error leaves the
    // view as it is (logged, no message).
    static void ShowLastBookings(int bnr, bool force);

    // Owner holdings without owner person get the placeholder -1 (created when
    // missing). One unit of work; commits.
    static void RepairEigNr(Database& db);
    // The caller-identification row of one address in TAPITEL: the three phone
    // numbers as PhoneToNumber gives them, under the key column "BID" (tenant
    // row), "EID" (owner person) or "LIEFID" (contact); the row is made when
    // there is none. Does not commit. Throws std::invalid_argument for any other
    // key column.
    static void SavePhoneNumbers(int key, const QString& keyColumn, const QString& tel1, const QString& tel2,
                                 const QString& tel3, Database& db);
    // ---- Folders and the mail store ------------------------------------------
    // The folder dialog; the window layer installs it (none: nothing is chosen).
    using FolderChooser = std::function<QString(const QString& title, const QString& startFolder)>;
    static void setFolderChooser(FolderChooser chooser);
    // Lets the user choose a folder; true and the folder with a trailing "/" in
    // folder. With writeTest a folder in which "TEST.INI" cannot be written is
    // reported and refused.
    static bool SelectFolder(const QString& title, const QString& startFolder, bool writeTest, QString& folder);
    // "TEST.INI" (section START, OK=1) written into the folder and removed again.
    static bool FolderWritable(const QString& folder);
    // True when the mail folder exists and is writable; otherwise says why
    // (unless silent) and returns false.
    static bool CheckMailFolder(const QString& folder, bool silent = false);
    // Files "*.msg" in a folder (0 for a missing folder).
    static int CountMsgFiles(const QString& folder);
    // Moves a file or folder to the trash without asking; true on success.
    static bool DeleteToRecycleBin(const QString& path);
    // The address of a display text: what follows the first "<" up to the next
    // ">" (either bracket may be missing), blanks and control characters trimmed.
    static QString MailAddrOnly(const QString& text);
    // A mail account's stored signature (SIGNATUR, "<br>" for line breaks) as plain text.
    static QString SignaturAlsText(const QString& gespeichert);
    // Syntax check of a single address: a local part of dot-separated atoms or
    // quoted strings, "@", and a domain of at least two dot-separated labels of
    // letters, digits and hyphens (a label may not end with "-"). Unless silent an
    // invalid address is reported ("... ist keine gültige E-Mail. Bitte berichtigen.").
    static bool ValidEMail(const QString& address, bool silent = false);
    static QString ValidEMailText(const QString& address);
};

}
