#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace domv {

class Database;
class Dataset;

// The houses (OBJEKTE): the values of a new house, the save checks of the house
// dialog, the sample houses, the heating codes, the reserve accounts and the
// template chart of a new house.
namespace Haeuser {

// ---- Management kind (BSONST) ------------------------------------------------
enum Verwaltungsart { Mietverwaltung = 0, WEGVerwaltung = 1, MietUndWEG = 2 };

// "Betriebskosten-Abrechnungszeitraum:", "WEG-Abrechnungszeitraum:" or both.
QString zeitraumTitel(int art);
// Caption of the first direct-debit choice: the tenants' payments, or the owners' in an owners' association alone.
QString ersteBankTitel(int art);
inline const QString kZweiteBankTitel = QStringLiteral("Bankkonto für Lastschriften (Zahlungen der Eigentümer):");

// ---- Sample houses -------------------------------------------------------------
struct Musterhaus {
    int onr;
    QString obez, ostrasse, oplzort;
};
// The fixed name, street and town of the sample houses 997 to 999; nullptr for any other house.
const Musterhaus* musterhaus(int onr);
inline const QString kMsgMusterhaus = QStringLiteral(
    "Die Häuser 997, 998 und 999 sind Musterhäuser. Die Bezeichnung, Strasse und PLZ Ort kann nicht geändert werden. "
    "Die ursprünglichen Daten wurden wiederhergestellt.");

// ---- Heating -------------------------------------------------------------------
// The fuels of the own heating-cost settlement (BRENNSTOFFART is the position).
const QStringList& brennstoffe();
// The heating values the heating-cost settlement presets for the fuels above, in
// their order: the text of the heating-value list and kWh per unit of fuel.
struct Heizwertvorgabe {
    QString text;
    double wert;
};
const QList<Heizwertvorgabe>& heizwerte();
// The units offered for the fuel quantity (HEIZEINH; typing is allowed).
const QStringList& heizEinheiten();
// A quantity with tank is measured, not an energy value: "kWh" and "MWh" are reset.
bool einheitZuruecksetzen(const QString& einheit, bool mitTank);
inline const QString kMsgEinheit = QStringLiteral(
    "Bitte geben Sie die Brennstoffmenge und nicht den Heizwert an. Die Einheit wurde zurückgesetzt");

// The fuels of the exchange with external billing companies in the order of
// their list, with the code stored in EXTHEIZART.
struct ExterneBrennstoffart {
    QString text;
    int code;
};
const QList<ExterneBrennstoffart>& externeBrennstoffe();
// List position of a code; -1 (nothing chosen) for 0 and for a code not in the table.
int externerIndex(int code);
// The code of a list position; 0 when nothing is chosen.
int externerCode(int index);

// FERNWAERME of the three fuel-supply buttons.
enum class Versorgung { MitTank, OhneTank, Fernwaerme };
Versorgung versorgung(const QVariant& fernwaerme);
QVariant fernwaerme(Versorgung v);

// ---- Saving --------------------------------------------------------------------
struct Eingaben {
    QString obez, ostrasse, oplzort;
    bool ersteBankGewaehlt = false;
    bool zweiteBankGewaehlt = false;
    int art = Mietverwaltung;
    // The four period fields: empty, a valid date, or typed text that is no date.
    QDate bkVon, bkBis, hkVon, hkBis;
    bool datumUngueltig = false;
    double huwert = 0.0;
    bool verwalterGesetzt = false;
};
// A failed check: its message, the tab and the control it moves to.
struct Fehler {
    enum Seite { Haus, Bankkonten, Verwalter };
    enum Feld { Bezeichnung, ErsteBank, ZweiteBank, Zeitraum, Anteil, VerwalterBearbeiten };
    QString text;
    Seite seite = Haus;
    Feld feld = Bezeichnung;
};
// The save checks of the house dialog in their order; the first that fails.
std::optional<Fehler> speichernPruefen(const Eingaben& e);

inline const QString kMsgBezeichnung = QStringLiteral("Bitte Hausbezeichnung, Straße und Ort eingeben.");
inline const QString kMsgErsteBank = QStringLiteral(
    "Bitte eine Bankverbindung für Lastschriften auswählen bzw. mindestens eine Bank dem Objekt hinzufügen.");
inline const QString kMsgZweiteBank = QStringLiteral(
    "Bitte eine Bankverbindung für Lastschriften (Eigentümer) auswählen bzw. mindestens eine Bank dem Objekt hinzufügen.");
inline const QString kMsgZeitraeume = QStringLiteral("Bitte Betriebs- und Heizkosten-Abrechnungszeiträume vollständig eingeben.");
inline const QString kMsgZeitraum = QStringLiteral("Ungültiger Zeitraum eingegeben (\"Vom:\" größer als \"Bis zum:\").");
inline const QString kMsgAnteil = QStringLiteral("Bitte Wert für \"Gewerblichen Anteil\" zwischen 0 und 100% eingeben.");
inline const QString kMsgVerwalter = QStringLiteral("Bitte den Verwalter des Objekts auswählen.");

// "005  Name, Straße": the display text of the current house.
QString hausText(int onr, const QString& obez, const QString& ostrasse);

// The owners' direct-debit bank of the house's special-property contracts.
void vertraegeBankSetzen(Database& db, int onr, int bankNr);

// The owner line of a rented house ("Eigentümer: ..."); eignr null or -1: none chosen yet.
QString eigentuemerZeile(Database& db, const QVariant& eignr);

// ---- New house -----------------------------------------------------------------
// The values of a new house n on the row just appended to the house dataset:
// the defaults, the settlement and budget-plan texts of the template row 0 and
// the captions of the free fields.
void neueWerte(Dataset& objekte, int onr, int verwNr, Database& db);
// The periods of a new house: the calendar year of the day given.
QDate jahresAnfang(const QDate& heute);
QDate jahresEnde(const QDate& heute);

inline const QString kMsgMusterkontenrahmenFrage = QStringLiteral(
    "Sie können jetzt einen Musterkontenrahmen für das neue Haus übernehmen.\r"
    "Möchten Sie einen Musterkontenrahmen auswählen und übernehmen?");
inline const QString kMsgMusterkontenrahmenWaehlen = QStringLiteral(
    "Wählen Sie anschließend aus der Liste der Musterkontenrahmen\r"
    "den Kontenrahmen für das neue Haus aus und bestätigen Sie mit OK.");

// Copies the accounts below 100000 of template chart t to house onr (for the
// management kind art: the tenants' side and accounts of both sides for 0, the
// owners' side and both for 1, all for 2); accounts the house has already are
// kept as they are. With art 2 every account of the house then gets IFREI1 0.
// One unit of work, committed. The numbers of the accounts that could not be
// copied, each with the server's text.
struct NichtUebernommen {
    int knr;
    QString grund;
};
QList<NichtUebernommen> musterkontenUebernehmen(Database& db, int onr, int t, int art);
QString nichtUebernommenText(const QList<NichtUebernommen>& fehler);

// The reserve accounts 30000, 30100 and 840 of an owners' association, each
// inserted or, when the house has it, linked to its lowest reserve position.
// Nothing for art 0. One unit of work, committed; true when the accounts were
// written (art 1 or 2).
bool ruecklagenkontenAnlegen(Database& db, int onr, int art, const QString& obez);
inline const QString kMsgRuecklagenkonten = QStringLiteral(
    "Rücklagenkonten wurden automatisch angelegt.\r\r  Position: Rücklagen\r\r  30000 Zuführung Rücklagen (K)\r"
    "  30100 Entnahme Rücklagen (E)\r      840 Rücklagen (P)\r\rIm Register Verwaltung - Konten - Rücklagekonten können "
    "Sie die Rücklageposition bearbeiten\rund Bestandskonten für bestehende Festgelder/Sparbücher anlegen.");

// Deletes the house row; the database takes every row of the house with it. Commits.
void loeschen(Database& db, int onr);

}
}
