#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <vector>

namespace domv {

class Database;

// The prints of the tenant and owner lists that need more than the rows on
// screen: their statements (constant text; values bound), the print keys of the
// chosen entries and the person-days of an allocation period.
namespace Personendruck {

struct Abfrage {
    QString sql;
    QVariantMap parameter;
};

// The share column "S<k>" of ANTEILE for a key 1-99; empty for any other number.
QString anteilSpalte(int schluessel);

// EUR/m² list: the current tenants of house IONR with their rent (Z1, or the
// eight advance payments) and the share of the key as SANTEIL.
QString eurQmSql(bool alleVorauszahlungen, int schluessel, bool nachName);

// Signature list: the procedure's rows, by name or by unit.
QString unterschriftSql(bool nachName);
// The share of one signing row (parameters ONR and IKNR for a tenant, IEIGNR for
// an owner person: the sum over its current owner accounts of the house).
QString unterschriftAnteilSql(bool bewohner, int schluessel);
// The units of the house with their owner's share and owner person.
QString eigentuemerWohnungenSql(int schluessel);

// "H012 B.003.01 Name" gives "12_100301"; empty when house or account cannot be read.
QString druckSchluessel(const QString& eintrag);
QStringList druckSchluessel(const QStringList& eintraege);

// The master-data lists: tenants or owners (with their address) of one house or
// of all (-1), by the entry index of the sort combo.
Abfrage stammdatenAbfrage(bool bewohner, int onr, int sortierung, bool alleVerwalter, int verwNr);
// Owners' occupancy "mit Bewohner": every unit of a house managed as both kinds
// with its tenant and owner; nbk the payment kinds 1-8 summed as "nbk".
Abfrage belegungMitBewohner(int onr, const std::array<bool, 8>& nbk);
// The report type of a master-data list (1/2-1/7, 2/1-2/6); empty for none.
QString stammdatenTyp(int gruppe, int typ, const QString& sortierText, bool mitBewohner);

// Fixed amounts and shares of key k; only current people when nurAktuelle.
Abfrage festbetragAbfrage(bool bewohner, int onr, int schluessel, bool nurAktuelle);

// ---- person-days ----
// Keys whose persons stand in PERSONEN, and the table's column PTNR for them (0: none).
int personenTabelle(int schluessel);

struct PxTKonto {
    int enr = 0;
    int knr = 0;
    QString name;
    QDate beginn, ende; // ende null: still living there
};
struct PxTPersonen {
    QDate ab;
    double anzahl = 0;
};
struct PxTZeile {
    int enr = 0;
    int knr = 0;
    QString name;
    QDate von, bis;
    double personen = 0;
    int tage = 0;
};
// The periods of constant persons of one account within the period: personen
// are PERSONEN rows by AB (a key kept in PERSONEN) or the one share row whose
// ab is the move-in (any other key).
std::vector<PxTZeile> pxtZeilen(const PxTKonto& konto, const std::vector<PxTPersonen>& personen, const QDate& periodeVon,
                                const QDate& periodeBis);
// Reads the accounts of the house (former ones too) and their persons; writes nothing.
std::vector<PxTZeile> personenTage(Database& db, int onr, bool bewohner, int schluessel, const QDate& periodeVon,
                                   const QDate& periodeBis);

}

}
