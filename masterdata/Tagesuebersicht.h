#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

namespace domv {

class Database;

// What the page "Heute" of the master-data overview reads: the payment dates
// around today, the week's appointments, the due move-outs and rent steps, and
// the account items of the houses grid's popup. Dates come from the caller, so
// that the rules hold for any day.
namespace Tagesuebersicht {

// Payment dates from today − 14 to today + 14 days, both included.
constexpr int kZahlungsTage = 14;

struct Zahlungstermin {
    int ztnr = 0;
    int haus = 0;
    QString text;
    QString gegenkonto; // GKONTOSTR
    QDate faellig;
    int splitnr = 0;
    double betrag = 0.0; // a split head: the sum of all rows of its split
};
// Rows without split and heads of a split (their ZTNR is some row's SPLITNR);
// of the administrator's houses unless alleObjekte. Ordered by date.
QList<Zahlungstermin> zahlungstermine(Database& db, const QDate& heute, bool alleObjekte, int verwNr);
// "#,##0.00 " and the currency symbol.
QString betragText(double betrag, const QString& geldsymbol);
inline const QString kKeineZahlungen = QStringLiteral("Keine Zahlungen");

// Last day of the appointments shown on opening the page: Monday to Saturday the
// coming Sunday, a Sunday the Sunday after.
QDate terminEnde(const QDate& heute);
// Last day after a change of the staff choice: the Sunday of the current Monday to
// Sunday week (on a Sunday: that day).
QDate terminEndeWoche(const QDate& heute);

struct Termin {
    QString wotag;
    QDate datum;
    QTime zeit;
    QString betreff;
    QString bearbeiter;
};
// Open appointments (ERLEDIGT "N") of TERMINE from von to bis, both included; an
// empty bearbeiter: of every staff member.
QList<Termin> termine(Database& db, const QDate& von, const QDate& bis, const QString& bearbeiter);
inline const QString kKeineTermine = QStringLiteral("Keine Termine");

// The 13 choices of the reminder day combos and their number of days.
const QStringList& tageAuswahl();
int tage(int index); // an index outside the list counts as the first choice

// Move-outs of tenants and owners from today to today + tage, all houses.
struct Auszuege {
    int bewohner = 0;
    int eigentuemer = 0;
};
Auszuege auszuegeZaehlen(Database& db, const QDate& heute, int tage);
// Graduated-rent steps due from today to today + tage, all houses.
int staffelnZaehlen(Database& db, const QDate& heute, int tage);
QString auszugLabel(const Auszuege& a);   // n + " Wohnungswechsel"
QString auszugEintrag(int anzahl, bool bewohner);
QString staffelLabel(int anzahl);          // n + " Staffelmieterhöhungen"

// The account items of the houses grid's popup for the focused unit.
struct Kontoeintraege {
    bool bewohnerAktiv = false;
    bool eigentuemerAktiv = false;
    int bewohnerKnr = 0;
    int eigentuemerKnr = 0;
    QString bewohnerAuszug, bewohnerUebersicht, eigentuemerAuszug, eigentuemerUebersicht;
};
// By the house's management kind (0 rental, 1 owners' association, 2 both); the
// captions carry the account in display form and the stored name.
Kontoeintraege kontoeintraege(int bsonst, int enr, const QString& bname, const QString& ename);

}
}
