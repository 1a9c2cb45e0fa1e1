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

// Switches and values of the program that the report engine, the chooser and the
// preview need; the caller hands them in (the windows take them from the global
// state, tests set them as they need them).
struct ReportEnvironment {
    bool KeinSenden = false;  // hides sending in the chooser and the preview
    bool NurVorschau = false; // the preview hides printing and sending
    QString Geldsymbol = QStringLiteral("€");
    int AktONR = 0;           // current house
    QString NachweisPfad;     // evidence folder
    int AbrNachkommastellen = 2;
    int AbrAuswArt = 0;       // settlement kind of the running settlement (1: tenants' service charges)
    int AktObjektArt = 0;     // management kind of the current house (0: rental only)
};

// Writes the report texts into a loaded layout: the elements "Titel", "Haus",
// "Zeitraum", "ERG1".."ERG7", "GELD", "Expr1", "Expr2" and the special fields of
// the increase list, the settlement masks and the DATEV column; every step only
// where the layout has that element. The texts also become names for expressions.
void applyReportTexts(Report& report, const ReportTexts& texts, const QString& geldsymbol,
                      int abrNachkommastellen = 2);

}
