#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

namespace domv {

class Database;
class Dataset;

// The evidence editor's rules without widgets: the portal's category lists, the
// prerequisites of publishing, the checks of "&Speichern" and the portal marks a
// save writes (PORTALSTATUS, SYNC, the _ALT columns).
namespace Nachweisportal {

// Audiences: 0 not published, 1 residents ("Bewohner"), 2 owners ("Eigentümer").
constexpr int kKeines = 0;
constexpr int kBewohner = 1;
constexpr int kEigentuemer = 2;

// The categories of an audience (residents for 1, owners otherwise), in order.
const QStringList& kategorien(int publikum);

// The audience a house of kind `hausArt` (0 rental only, 1 owners' association
// only, 2 both) gives when publishing: residents, owners, or for both the stored
// one (owners without one).
int publikumFuerHaus(int hausArt, int gespeichert);

// The prerequisites of publishing, in their order: a document, a house (onr > 0),
// a PDF or JPG document. Empty when they hold; `portalnameLeeren` is set when the
// document's type is refused.
QString voraussetzungFehler(const QString& dokument, int onr, bool* portalnameLeeren = nullptr);

// The portal name with the document's ending unless it ends in .PDF or .JPG.
QString mitEndung(const QString& portalname, const QString& dokument);
// Characters a file name may not hold (below the blank, \ / : * ? " < > |).
bool unerlaubteZeichen(const QString& portalname);

// What "&Speichern" checks before anything is written.
struct Eingabe {
    bool ordnerSichtbar = false;
    int ordnerNr = 0; // 0: "< bitte auswählen >"
    bool veroeffentlichen = false;
    QString kategorie;
    QString dokument;
    int onr = -1;      // -1: "<alle>"
    int knr = -1;      // -1: no unit
    int publikum = 0;
    QString portalname; // given the document's ending by pruefen()
    QDate datum;
};
struct Pruefung {
    QStringList meldungen; // empty: the save may go on
    QString feld;          // the control to focus: "Ordner", "Kategorie", "Portalname", "Einheit", "Datum"
    bool portalnameLeeren = false;
    bool fehlerArt = false; // the date's message is of the error kind
};
Pruefung pruefen(Eingabe& e);

// The published state of a record as stored (ids -1 for none).
struct Publikation {
    int beweig = 0;
    QString kategorie;
    QString portalDokument;
    int onr = -1;
    int knr = -1;
    int enr = -1;
    QString dokument;
    int beweigId = -1;
};
Publikation gespeichert(const Dataset& ds);

// The chosen publication: audience, category, portal name, and the house,
// account and document of the edit buffer.
struct Auswahl {
    int publikum = 0;
    QString kategorie;
    QString portalname;
    int onr = -1;
    int knr = -1;
    QString dokument;
};

// Writes the portal marks into the edit buffer of `ds` for the stored state `s`
// and the choice `c` (a withdrawal on the portal PORTALSTATUS 3 with the stored
// values, a new publication 1, a change 2 with the old values in the _ALT columns
// when on the portal, else 1; unchanged nothing). The person id is looked up in
// `db`. True when something was marked or unmarked.
bool markieren(Dataset& ds, const Publikation& s, const Auswahl& c, Database& db, const QString& pcName);

inline const QString kMsgOhneDokument = QStringLiteral(
    "Noch kein Dokument ausgewählt. Klicken Sie zuerst oben auf das Ordnersymbol und wählen Sie ein Dokument (PDF oder "
    "JPG) aus.");
inline const QString kMsgOhneObjekt = QStringLiteral(
    "Ein veröffentlichtes Dokument im Internet muss einem Objekt zugeordnet sein. Sie können auch eine Einheit "
    "auswählen, wenn nur der Bewohner/Eigentümer dieser Einheit das Dokument  im Internet sehen soll. Wählen Sie bitte "
    "zuerst ein Objekt aus (siehe \"Zugeordnet zu:\", nicht <alle>).");
inline const QString kMsgDokumenttyp = QStringLiteral(
    "Der Dokumenttyp muss entweder eine .PDF oder .JPG (Bild) Datei sein. Der von Ihnen ausgewählte Dokumenttyp kann "
    "nicht im Internet veröffentlicht werden.");

}

}
