#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

namespace domv {

class Database;

// The meeting the meeting windows work on: the list and the meeting data set it,
// the agenda, the reports and the ballot entry read it.
struct AktuelleVersammlung {
    int onr = 0;   // 0 while none is chosen
    int vernr = 0; // 0 while none is chosen
    QString titelzeile;
    QString anteilsspalte = QStringLiteral("s52"); // the ANTEILE column of the voting key
    int druckmodus = 1;                            // 1 agenda, 3 ballot paper, 4 evaluation

    static AktuelleVersammlung& instanz();
};

// Owners' meetings of a house (VERSAMMLUNG with its agenda VERTHEMEN, participants
// VEREIG and ballot rows VERERG). A meeting's rows go with it through the schema.
namespace Versammlungen {

inline constexpr int kStandardSchluessel = 52;
inline constexpr int kHoechsteNummer = 32767; // VERSAMMLUNG.VERNR is 16-bit

struct Kopf {
    int onr = 0;
    int vernr = 0;
    QString verart, verstr, verplzort;
    QDate verdat;
    QTime verzeit;
};
Kopf lesen(Database& db, int onr, int vernr);
// "3. ordentliche, Lindenstraße 1, 80331 München, am 05.03.2025 um 18:30"
QString titelzeile(const Kopf& k);
// "3. Eigentümersammlung, Lindenstraße 1 in 80331 München, am 05.03.2025 um 18:30"
QString statuszeile(const Kopf& k);

// The number a text names: a whole number from 1 to kHoechsteNummer, else 0.
int nummer(const QString& text);
bool nummerFrei(Database& db, int onr, int vernr);

// Deletes the meeting with its agenda, participants and ballots (one unit of work).
void loeschen(Database& db, int onr, int vernr);
// Copies the meeting row (house snapshot and key included) and its agenda, in order
// of ID and without resolution numbers, to meeting `neueNr` of house `zielOnr`;
// participants and ballots stay behind. One unit of work.
void kopieren(Database& db, int onr, int vernr, int zielOnr, int neueNr);

// The two items of a new agenda: 1 "Tagesordnungspunkt 1" and 1.1
// "Tagesordnungsunterpunkt 1", not voted. Written in the caller's unit of work.
void standardThemen(Database& db, int onr, int vernr);

// ---- participants ----------------------------------------------------------

struct Teilnehmer {
    int eignr = 0;
    QString name, vorname;
    double anteil = 0; // the sum of the key's share over the person's chosen accounts
};
// The owner persons of the chosen owner accounts of the house, one per person, with
// the sum of the share column of key `schluessel` (50 to 99) over those accounts.
QList<Teilnehmer> teilnehmerAnteile(Database& db, int onr, const QList<int>& konten, int schluessel);
// Writes a VEREIG row for every person not yet taking part (caller's unit of work);
// returns how many were written.
int teilnehmerEintragen(Database& db, int onr, int vernr, const QList<Teilnehmer>& liste);
// Removes the participants and their ballots (caller's unit of work).
void teilnehmerLoeschen(Database& db, int onr, int vernr);
int anzahlTeilnehmer(Database& db, int onr, int vernr);

// ---- agenda ----------------------------------------------------------------

struct Thema {
    int id = 0;
    int htp = 0;
    int utp = 0;
    QString kurzbez;
    QString text; // rich text (RTF) or empty
    bool abstimmung = false;
    bool impbeschl = false;
    bool doppqual = false;
};
// The items in agenda order (HTP, UTP).
QList<Thema> themen(Database& db, int onr, int vernr);
Thema thema(Database& db, int id);
// "2. Title" for a main item, "2.1 Title" for a sub-item.
QString knotenText(const Thema& t);
// Writes the default items when the meeting has none (own unit of work); true when it did.
bool standardThemenFallsLeer(Database& db, int onr, int vernr);

// Each of these is one unit of work.
int hauptpunktHinzufuegen(Database& db, int onr, int vernr); // returns the new main number
int unterpunktHinzufuegen(Database& db, int onr, int vernr, int htp); // returns the new sub number
// False (nothing deleted) when `id` is the meeting's only main item. The gap closes;
// the item's ballot rows go with it.
bool themaLoeschen(Database& db, int onr, int vernr, int id);
// Swaps the item with its neighbour above (richtung -1) or below (+1); a main item
// moves with its sub-items. False when there is no neighbour.
bool verschieben(Database& db, int onr, int vernr, int id, int richtung);
// Stores the item's texts and switches (voted off clears the double-qualified one,
// an empty description is stored NULL) and renames its ballot rows.
void themaSpeichern(Database& db, const Thema& t);

// ---- ballots ---------------------------------------------------------------

// Brings the ballot rows in line with agenda and participants: items not voted on
// lose theirs, every voted item gets a "Ja" row for each participant lacking one.
// One unit of work.
void stimmzettelAbgleichen(Database& db, int onr, int vernr);

struct Antwort {
    int id = 0;   // VERERG.ID
    QString name; // the item's title
    bool ja = false, nein = false, enthaltung = false, nichtAnwesend = false;
};
enum class Feld { Ja, Nein, Enthaltung, NichtAnwesend };
// The four answers act as one choice: a click ticks its box and unticks the others;
// clicking the ticked box keeps it.
void klicken(Antwort& a, Feld f);
// The ballot rows of a participant (VEREIG.NR), in agenda order.
QList<Antwort> antworten(Database& db, int onr, int vernr, int eigid);
// Writes the answers (caller's unit of work).
void antwortenSpeichern(Database& db, const QList<Antwort>& liste);

struct TeilnehmerEintrag {
    int nr = 0; // VEREIG.NR
    QString text; // "Name, Vorname"
};
// The participants by name.
QList<TeilnehmerEintrag> teilnehmerListe(Database& db, int onr, int vernr);

}

}
