#pragma once
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

namespace domv {

class Database;

// The administrator-fee positions of a house (VERWVERG; ONR 0: templates): how
// a position's monthly amount is computed for the preview, and its checks.
namespace Verwalterverguetung {

enum Berechnung { ProSchluessel = 0, Festbetrag = 1, ProzentSoll = 2, ProzentIst = 3 };
enum MwstArt { InklMwst = 0, ZzglMwst = 1 };

extern const QString kMsgProzentFuerEigentuemer;
extern const QString kMsgVorlageAndereSeite;
extern const QString kMsgKeineMieten;
extern const QString kMsgKeineAnteile;

inline bool prozentual(int berechnung) { return berechnung == ProzentSoll || berechnung == ProzentIst; }

// The payment-kind boxes as a mask: box i gives bit i-1.
int vzMaske(const std::array<bool, 8>& kaesten);
// An agreed amount per month by the posting rhythm of its payment kind:
// 2 (quarterly) × 4/12, 3 (half-yearly) × 2/12, 4 (yearly) / 12, 5 (every two months) × 6/12, else unchanged.
double monatsBetrag(double betrag, int rhythmus);
// The monthly rent base: for every current tenant of the house, the agreed
// payments valid today of the kinds in the mask, each made monthly by its kind's rhythm.
// betraege: the eight amounts of an account; rhythmen: the rhythm of tenant kinds 1..8.
double sollMieteMonat(Database& db, int onr, int maske, const std::function<std::array<double, 8>(int knr)>& betraege,
                      const std::array<int, 8>& rhythmen);

// What the preview computes from the values shown.
struct Eingabe {
    int berechnung = ProSchluessel;
    double festbetrag = 0, betragUschl = 0, prozMiete = 0, minimum = 0, maximum = 0;
    int mwstArt = InklMwst;
    double mwstSatz = 0; // a fraction: 0.19 for 19 %
    double basis = 0;    // the monthly rent base (percentage kinds) or the key's house total (kind 0)
};
struct Ergebnis {
    double betrag = 0; // the amount before VAT handling
    double netto = 0, mwst = 0, brutto = 0;
    enum Grund { Berechnet, Fest, Mindest, Hoechst } grund = Berechnet;
};
Ergebnis berechnen(const Eingabe& e);

// A position's side refuses a percentage kind for owners (BBEW "N").
bool artErlaubt(bool bewohner, int berechnung);
// A template is taken over only for a position of its own side.
bool vorlagePasst(bool vorlageBewohner, bool positionBewohner);

// The save check's message in its order, or none.
struct Pruefung {
    QString bezeichnung;
    int berechnung = ProSchluessel;
    QVariant prozMiete, betragUschl, knr, liefknr, banknr;
    bool nurWeg = false; // the house is an owners' association only
    int vzMaske = 0;
};
std::optional<QString> pruefen(const Pruefung& p);

}
}
