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

}
}
