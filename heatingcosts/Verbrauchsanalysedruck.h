#pragma once
#include "core/report/ReportData.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportPrinter.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace domv {

class Database;

// The printed consumption analyses: the house over several periods (1), the
// house and each unit (2, one report per tenant or owner) and the energy check
// of one period (3); their charts, the components the layouts name, and the
// output of analysis 2 on the send channels. No widgets.
namespace Verbrauchsanalysedruck {

inline const QString kTypObjekt = QStringLiteral("DRUCK_VBRA_O_MEHRERE");
inline const QString kTypEinheiten = QStringLiteral("DRUCK_VBRA_E_MEHRERE");
inline const QString kTypEinjahr = QStringLiteral("DRUCK_VBRA_O_EINJAHR");
// The data sources of the layouts.
inline const QString kListe = QStringLiteral("LISTE");   // analyses 1, 2, 3: house rows, units, unit rows
inline const QString kHaus = QStringLiteral("OBJEKT");   // analyses 2 and 3: the marked house rows, the current row

const QString& berichtTyp(int analyseArt);
QString berichtTitel(int analyseArt);

// The text under a bar: the year of a calendar-year period, else "MM.yy - MM.yy";
// a blank for a position without dates.
QString zeitraumText(const QDate& von, const QDate& bis);

enum class Diagramm { Kosten, Energie, Wasser };
struct Balken {
    QString text;       // the period text
    double heizung = 0; // first series (hot water for the water chart)
    double warmwasser = 0;
};
// A bar chart drawn with QPainter: left-axis title and value format by kind,
// the two series stacked (Kosten, Energie) or one (Wasser), each bar labelled.
// ohneNull: a value of 0 gets no bar (unit charts).
QImage diagramm(Diagramm art, const std::vector<Balken>& balken, bool ohneNull, const QString& geldsymbol);
QString achsenTitel(Diagramm art);
QString wertFormat(Diagramm art, const QString& geldsymbol);
QByteArray png(const QImage& bild);

// The marked house rows in DTVON order (nrs: their NR).
std::shared_ptr<report::ReportRows> hauszeilen(Database& db, const std::vector<int>& nrs);
std::vector<Balken> hausBalken(const report::ReportRows& haus, Diagramm art);
// The distinct units with unit rows for the house rows, ordered.
std::shared_ptr<report::ReportRows> einheiten(Database& db, const std::vector<int>& nrs);
// The unit rows of house row nr ordered by ENR.
std::shared_ptr<report::ReportRows> einheitszeilen(Database& db, int nr);

// One unit over the marked periods (positions 1 to 4 in DTVON order).
struct Position {
    bool da = false;
    QDate von, bis;
    double eurHeiz = 0, eurWW = 0, kwhHeiz = 0, kwhWW = 0, cbmWW = 0;
};
std::array<Position, 4> positionen(Database& db, const report::ReportRows& haus, int enr);
std::vector<Balken> einheitBalken(const std::array<Position, 4>& p, Diagramm art);

// "Einheit: " unit number, name, ", " and the tenant's or owner's names of the
// recipient account; a former occupant's partner account may be missing.
QString einheitText(Database& db, int onr, int knr);

// What the layouts are filled with.
struct Werte {
    int art = 1;
    double mittelKennwert = 0;
    QImage skala;
    QString geldsymbol;
    std::shared_ptr<report::ReportRows> liste;
    std::shared_ptr<report::ReportRows> haus;
    // analysis 2: the recipient
    Database* db = nullptr;
    int onr = 0;
    int knr = 0;
    // analysis 3: the explanation lines of the current row
    std::array<QString, 5> ergebnis;
};
report::ReportBinder binder(const Werte& w);

// ---- Output of analysis 2 ------------------------------------------------------------------

inline const QString kBetreff = QStringLiteral("Kosten- und Verbrauchsanalyse Heizung");
QString bemerkung(const QString& eintrag, const QDate& von, const QDate& bis);
QString dateiPfad(const QString& eintrag, const QString& nachweisPfad, const QDateTime& jetzt);

struct Auftrag {
    int kanal = 3;            // 3 print, 18 e-mail, 44 fax, 99 evidence records
    QStringList eintraege;    // the recipient entries of the settlement dialog
    QString nachweisPfad;
    bool portal = false;
    int archiv = 0;
    int onr = 0;
    QDate abrVon, abrBis;
    QDateTime jetzt;
};
struct Ergebnis {
    int anzahl = 0;
    QStringList gesendet;        // entries put out (channels 18, 44, 99)
    QStringList anhaenge;        // their PDFs (channels 18, 44)
    QList<int> nachweise;
    QStringList fehlgeschlagen;  // entries whose report could not be made
};
// The report of one recipient account; throws with a German text.
using Dokument = std::function<report::ReportDocument(int knr)>;
using Drucken = std::function<bool(const report::ReportDocument&)>;
// One report per taking-part entry. A report that cannot be made or written
// is not counted, gets no record and is named in fehlgeschlagen; the others go on.
// Records are committed once at the end; with nothing put out nothing stays.
Ergebnis ausgeben(Database& db, const Auftrag& a, const Dokument& dokument, const Drucken& drucken);

}
}
