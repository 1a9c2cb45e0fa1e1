#pragma once
#include "core/Money.h"

#include <QDate>
#include <QString>
#include <functional>

namespace domv {

class Database;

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
    static QString ObjektText(int house, bool withoutNumber, Database& db);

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
    // The same with the currency symbol of the global Vars and the SEPA switch.
    static bool AuftragAnlegen(int house, int knr, double amount, const QString& purpose, int openItem,
                               Database& db, QDate today = {});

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
    // The first address in angle brackets of a mail address text, else the text trimmed.
    static QString MailAddrOnly(const QString& text);
};

}
