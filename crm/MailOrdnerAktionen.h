#pragma once
#include "core/MailStore.h"

#include <QList>
#include <QString>

namespace domv {

// What the mail page does to the messages of a folder, without its window: the
// read mark of a shown message, the flag column, moving to the trash and
// deleting for good, and the captions of the unread count.
namespace MailOrdnerAktionen {

// A shown message that was new: STATUS 1 and PRIORITAET 1 in its row (its file
// is left alone). True when it was new, so the unread count goes down.
bool AlsGelesen(MailStore::Index& index, int zeile);
// A click in the flag column: a read message's PRIORITAET 1 becomes 2, any other
// value 1; a new message is not changed. True when changed.
bool FlagKlick(MailStore::Index& index, int zeile);

struct LoeschErgebnis {
    int entfernt = 0;         // rows gone from the folder
    int ungeleseneWeniger = 0; // new messages among them (in the inbox)
    int uebersprungen = 0;    // file missing or not copied: the row stays
};
// Deletes the rows (positions in index) of the folder ordner (relative to the
// mail root). In the trash, files and rows go for good. Elsewhere each file is
// moved to the trash and its row appended to the trash's index; a trash that
// already holds a file of that id keeps it, and the moved message gets a free
// id there, file and row together. The caller saves the folder's index.
LoeschErgebnis Loeschen(const QString& wurzel, const QString& ordner, MailStore::Index& index, QList<int> zeilen,
                        bool imPapierkorb, bool istPosteingang);

// "Papierkorb" or "Papierkorb (n)" with n message files of the trash folder.
QString PapierkorbBeschriftung(const QString& wurzel);

// The captions of the unread count: the inbox node, the CRM window's button and
// the main window's mail button hint.
struct Ungelesen {
    QString posteingang;
    QString knopf;
    QString hinweis;
};
Ungelesen UngeleseneTexte(int anzahl);

// ---- Folder commands of the tree --------------------------------------------------
// The top-level folders no command renames, deletes or moves: the inbox and the
// trash (their captions may carry a count), "Gesendet" and "Postausgang".
bool IstStandardOrdner(const QString& beschriftung, int ebene);

// A new folder's name below the folder eltern (a full path): the refusal text,
// empty when it may be created.
QString NeuerOrdnerFehler(const QString& eltern, const QString& name);
// Creates the folder with its missing parents, owner-only; false when it cannot.
bool OrdnerAnlegen(const QString& pfad);

// What "Ordner löschen" does with a folder of the tree.
enum class LoeschArt { Standard, PapierkorbLeeren, EndgueltigImPapierkorb, InPapierkorb };
LoeschArt OrdnerLoeschArt(const QString& beschriftung, int ebene, bool unterPapierkorb);
// Its question (or, for a standard folder, its refusal).
QString OrdnerLoeschText(LoeschArt art, const QString& beschriftung);
// Deletes a folder with everything in it, for good.
bool OrdnerEndgueltigLoeschen(const QString& pfad);

// The refusal of renaming a standard folder; empty when renaming is allowed.
QString UmbenennenFehler(const QString& beschriftung, int ebene);
// Renames the folder pfad inside its parent; false when it failed.
bool OrdnerUmbenennen(const QString& pfad, const QString& neuerName);

// Levels of subfolders below a folder (0 when it has none).
int Tiefe(const QString& pfad);
// A folder dropped onto a folder of level zielEbene: the refusal text, empty
// when the move may run. benutzerOrdner: a folder the user made.
QString OrdnerZiehenFehler(const QString& beschriftung, int ebene, bool benutzerOrdner, int zielEbene, const QString& quelle);
// Moves the folder quelle into ziel under its own name (freierName: a folder of
// that name there makes it "name (2)", ...). fehler gets the failure's text.
bool OrdnerVerschieben(const QString& quelle, const QString& ziel, QString* fehler = nullptr, bool freierName = false);

// Messages dragged onto a folder (both relative to the mail root): each file and
// its row go there; a target holding that id gives the moved one a free id.
// Dropped onto their own folder they stay. The caller saves the shown index.
struct VerschiebeErgebnis {
    int verschoben = 0;
    int uebersprungen = 0;
};
VerschiebeErgebnis NachrichtenVerschieben(const QString& wurzel, const QString& von, const QString& nach, MailStore::Index& index,
                                          QList<int> zeilen);

}
}
