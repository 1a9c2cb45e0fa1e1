#pragma once
#include <QString>

namespace domv::report {

class Report;

// Output channels of a printout (BerichtAusgabe).
enum BerichtAusgabeKanal : int {
    kAusgabeDruck = 3,     // print or preview
    kAusgabeEMail = 18,
    kAusgabeFax = 44,
    kAusgabeNachweis = 99, // PDF filed as an evidence record
};

// Recipient kinds of a send (EmpfaengerArt).
enum EmpfaengerArtKind : int {
    kEmpfBewohner = 1,
    kEmpfEigentuemer = 2,
    kEmpfKontakt = 3,
    kEmpfLieferant = 4,
    kEmpfEigentuemerliste = 5,
};

// The shared report texts that a printing window fills before it prints; they keep
// their values until the next caller overwrites them.
struct ReportTexts {
    QString BerichtTitel;
    QString BerichtHaus;
    QString BerichtZeitraum;
    QString BerichtErg1, BerichtErg2, BerichtErg3, BerichtErg4, BerichtErg5, BerichtErg6, BerichtErg7;
    QString BerichtExpr1, BerichtExpr2; // report expressions
    int BerichtAusgabe = kAusgabeDruck;
    int EmpfaengerArt = kEmpfBewohner;

    const QString& erg(int i) const; // 1..7
};

extern ReportTexts Berichtstexte;

// Switches and values of the global state that the chooser and the preview read.
// The global state (Vars) is their source; Berichtsumgebung stands in for it
// only where no Vars exists (the report engine on its own, its tests).
struct ReportEnvironment {
    bool KeinSenden = false;  // hides sending in the chooser and the preview
    bool NurVorschau = false; // the preview hides printing and sending
    QString Geldsymbol = QStringLiteral("€");
    int AktONR = 0;           // current house
    QString NachweisPfad;     // evidence folder
    int AbrNachkommastellen = 2;
};

extern ReportEnvironment Berichtsumgebung;

// The environment as the report code reads it: from Vars when it exists, else
// Berichtsumgebung.
ReportEnvironment aktuelleBerichtsumgebung();
// Sets the preview-only switch where aktuelleBerichtsumgebung() reads it.
void setNurVorschau(bool on);

// Writes the report texts into a loaded layout: the elements "Titel", "Haus",
// "Zeitraum", "ERG1".."ERG7", "GELD", "Expr1", "Expr2" and the special fields of
// the increase list, the settlement masks and the DATEV column; every step only
// where the layout has that element. The texts also become names for expressions.
void applyReportTexts(Report& report, const ReportTexts& texts, const QString& geldsymbol,
                      int abrNachkommastellen = 2);

}
