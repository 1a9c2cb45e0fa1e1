#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace domv {

class Database;

// The choice of tenants or owners for a serial print or a selection (the
// dialog "Seriendruck"): which accounts it lists, on which side, in which order.
// Modus: 0 plain selection, 1/10 bank details, 2/11 addresses, 3/13 agreed
// payments, 4/14 occupancy, 5/15 meter readings, 20 owners of a period.
namespace Seriendruckauswahl {

QStringList auswahlTexte(int modus);
// The selection chosen at the start: "Aktuelle" for owners of a period, else "Alle".
int startAuswahl(int modus);
// The sort entries; the owner-number entry only on the first set-up.
QStringList sortierungen(bool alleHaeuser, bool erstesMal);
// The list kind's name that replaces the caption; empty for none.
QString listenName(int modus);
// Whether the dialog shows the right-hand list alone (agreed payments).
inline bool nurRechts(int modus) { return modus == 3 || modus == 13; }

struct Konto {
    int onr = 0;
    int knr = 0;
    int mahnstufe = 0;
    QString kbez;
    QString knrstr;
    int bewStatus = 0;
    QString mahnsperre;
    QDate beginn, ende; // occupancy or ownership; null: open
};

// The statement of the accounts (constant text; IONR bound for one house).
QString sql(bool eigentuemer, bool einHaus, int sortierung);
std::vector<Konto> konten(Database& db, bool eigentuemer, int hausNr, int sortierung);

// "H" + the house in three digits + " " + display form + " " + name.
QString zeile(const Konto& k);

struct Zeitraeume {
    QDate periodeVon, periodeBis;   // owners of a period (Modus 20)
    QDate zeitraumVon, zeitraumBis; // "Wohnhaft im Zeitraum"
};
// -1: not listed; 0: left ("nicht drucken"); 1: right ("drucken").
int seite(const Konto& k, const QString& auswahl, bool eigentuemer, int modus, const Zeitraeume& z);

struct Listen {
    QStringList links, rechts;
};
// Both lists; an account without name gets no row. For the agreed payments every
// left row follows at the end of the right list.
Listen listen(const std::vector<Konto>& konten, const QString& auswahl, bool eigentuemer, int modus, const Zeitraeume& z);

// "Mahnstufe 1" to "Mahnstufe 3" give their level, any other selection 0.
int mahnstufe(const QString& auswahl);
// Runs the dunning computation of one level for one house (-1: all) as of today
// minus tage; commits.
void mahnstufeBerechnen(Database& db, int stufe, int hausNr, int tage);

}

}
