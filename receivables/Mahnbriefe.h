#pragma once
#include "core/db/Database.h"
#include "receivables/Mahnliste.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace domv {

class Buchungsroutinen;
class Dataset;
class IniFile;

// The dunning letters: the recipients with their item lists, the fee choice and
// its posting, and the levels raised after the letters. The letter window itself
// belongs to the correspondence subsystem, which reads the recipient table
// (TU2_DM.dxMemDataMahnBewEig) while it merges.
namespace Mahnbriefe {

// ---- The item list (OPLISTE): 75 characters a line ------------------------------
inline constexpr int kZeilenbreite = 75;
inline const QString kKopf =
    QStringLiteral("Datum    Text                                       Mahnstufe        Betrag");
// 75 times "¯" (0xAF in WIN1252).
QString trennlinie();
// Trimmed, filled with blanks to width (on the left with links) and cut to width.
QString TextAuffuellen(const QString& text, int breite, bool links = false);
// The text of an item without the account holder's name (KNRSTR from its tenth
// character on), every occurrence removed regardless of case, trimmed.
QString textOhneName(const QString& text, const QString& knrstr);
// "dd.mm.yy", blank, text (43), four blanks, level, four blanks, amount (14).
QString OPZeile(const Mahnliste::Posten& p, int stufe, const QString& geldsymbol);
// "dd.mm.yy", blank, "Mahngebühr" (43), nine blanks, the fee (14).
QString GebuehrZeile(const QDate& heute, double gebuehr, const QString& geldsymbol);

// The fees of levels 1 to 3 (STATUS.MahnGeb1..3); other levels have none.
struct Gebuehren {
    std::array<double, 4> je{}; // [1..3]
    double fuer(int stufe) const { return stufe >= 1 && stufe <= 3 ? je[size_t(stufe)] : 0.0; }
};

// A dunned account: one row of the recipient table.
struct Empfaenger {
    int onr = 0;
    int knr = 0;
    QString knrstr;
    double betrag = 0.0;
    QString opliste; // lines joined with "\r\n"
    int maxStufe = 1;
};

// The level an item is dunned with: an item without a level counts as the first.
int stufeVon(const Mahnliste::Posten& p);
// Whether an item is dunned: no dunning block and not with the lawyer.
bool zaehlt(const Mahnliste::Posten& p);

// Condenses the list (ordered by house and account) into one recipient per
// account that has dunned items whose sum exceeds mahnenAb.
std::vector<Empfaenger> empfaengerBilden(const std::vector<Mahnliste::Posten>& liste, double mahnenAb,
                                         const Gebuehren& gebuehren, const QDate& heute, const QString& geldsymbol);
// Opens the memory table (ONR, KNR, BETRAG, OPLISTE, MAXMAHNSTUFE, KNRSTR) with one
// row per recipient.
void tabelleFuellen(Dataset& tabelle, const std::vector<Empfaenger>& empfaenger);
std::vector<Empfaenger> ausTabelle(const Dataset& tabelle);

// The context of the letter start from the recipient's account: an owner account
// (above 199999) writes to owners (kind 2), any other to tenants (kind 1); the
// other side's account is the unit's current one.
struct Briefkontext {
    int onr = 0;
    int enr = 0;
    int empfaengerArt = 1;
    int eigKnr = 0;
    int bewKnr = 0;
};
Briefkontext briefkontext(int onr, int knr);
// The recipient the letters start on: the one of the focused item's account, else the first.
int startEmpfaenger(const std::vector<Empfaenger>& empfaenger, int onr, int knr);

// ---- Fees (DOMV.INI [MahnGeb]) --------------------------------------------------
struct GebuehrenWahl {
    bool keine = true;     // "Keine Mahngebühren sollstellen"
    bool sollstellen = true; // "Automatisch sollstellen"
    bool festbetrag = true;  // "Bewohner/Eigentümer mit der Mahngebühr als Festbetrag belasten"
    QDate datum;             // "Datum der Sollstellung:"
    static GebuehrenWahl laden(const IniFile& ini);
    void speichern(IniFile& ini) const;
};
// Whether the fees of tenants (or owners) are allocatable (DOMV.INI
// [RLMAHNGEBUEHR] NICHTBEWUMLAGE / NICHTEIGUMLAGE not set).
bool umlagefaehig(const IniFile& ini, bool eigentuemer);

QString fehlendesGebuehrenkontoText(int onr);
inline const QString kMsgKeineAuswahl = QStringLiteral(
    "Sie haben \"Mahngebühren\" angeklickt. Klicken Sie \"Automatisch sollstellen\"  und/oder \"Bewohner/Eigentümer mit "
    "der Mahngebühr als Festbetrag belasten\" an.");

// What the fee choice lacks for these recipients, one message each, before any
// letter goes out: a dunned level whose fee is 0,00 in the settings, and for
// fixed amounts (allocatable side only) a house without fee account
// (OBJEKTE.BKtoMahn for tenants, EKtoMahn for owners) or a fee account without
// allocation key. Empty when nothing is missing or no fee is charged.
QStringList gebuehrenPruefen(Database& db, const std::vector<Empfaenger>& empfaenger, const GebuehrenWahl& wahl,
                             const Gebuehren& gebuehren, bool umlageBewohner, bool umlageEigentuemer);
QString keineGebuehrText(int stufe);
QString ohneSchluesselText(int onr, int konto);

// Charges the fee of each recipient's highest level (one posting per house and
// account) in one unit of work; a level without fee (0,00) charges nothing.
// The debit position needs no fee account; a fixed amount needs the house's
// fee account and its key: when one is missing nothing is posted and the
// result is the message of gebuehrenPruefen, empty when the fees were charged.
QString gebuehrenSollstellen(Database& db, Buchungsroutinen& routinen, const std::vector<Empfaenger>& empfaenger,
                             const GebuehrenWahl& wahl, bool umlageBewohner, bool umlageEigentuemer);

// ---- After the letters -------------------------------------------------------------
inline const QString kFrageStufeErhoehen = QStringLiteral(
    "Für die erstellten Mahnbriefe kann jetzt die nächsthöhere Mahnstufe eingestellt werden. Mahnstufe erhöhen?");
// The due date an item gets when its level rises from stufe (an item without a
// level as the first): level 1 today + (MahnTage2 - MahnTage1), level 2 today +
// (MahnTage3 - MahnTage2) (7 when negative), level 3 today.
QDate neuesZahlungsziel(int stufe, const QDate& heute, int mahnTage1, int mahnTage2, int mahnTage3);
// Raises the dunned items of the chosen accounts (house, account) by one level
// with their new due dates and writes the accounts' level (highest + 1) and
// letter date; one unit of work. Blocked items and those with the lawyer stay.
void MahnstufeErhoehen(Database& db, const std::vector<Mahnliste::Posten>& liste,
                       const std::vector<std::pair<int, int>>& konten, const QDate& heute, int mahnTage1, int mahnTage2,
                       int mahnTage3);

}
}
