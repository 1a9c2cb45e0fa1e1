#pragma once
#include "correspondence/Ordnerbaum.h"

#include <optional>
#include <utility>

namespace domv {

class Database;
class OrdnerbaumModell;

// The folder dialogs the commands open; the window layer shows TTree_NeuDlg,
// TTree_RenameDlg and TTree_VerschiebenDlg, tests answer them directly.
class OrdnerDialoge {
public:
    virtual ~OrdnerDialoge() = default;
    // "Umbenennen" on the tree of `art` with `nr` selected; renames in the dialog
    // (database and the caller's model) until the user leaves it.
    virtual void umbenennen(Ordnerbaum::Art art, int nr, OrdnerbaumModell& aufrufer) = 0;
    // "Neu", folder part: the new folder's name, none on "&Zurück".
    virtual std::optional<QString> neuerOrdner(const QString& hauptgruppe) = 0;
    // "Neu", group part: the new group's and its first folder's names.
    virtual std::optional<std::pair<QString, QString>> neueHauptgruppe() = 0;
    // "Verschieben" from folder `von`: the chosen target folder.
    virtual std::optional<OrdnerZeile> verschieben(Ordnerbaum::Art art, int von) = 0;
};

// The commands of the evidence list's archive tree and its record command "In
// anderes Archiv", with their refusals, questions and messages. `auswahl` is the
// selected node's number (OrdnerbaumModell::kAlle for "<alle>", else a folder); each
// command gives back the node to select afterwards, or nothing when it changed
// nothing.
class Ordnerbefehle {
public:
    Ordnerbefehle(Database& db, OrdnerbaumModell& modell, OrdnerDialoge& dialoge);

    std::optional<int> umbenennen(int auswahl);
    std::optional<int> neuerOrdner(int auswahl);
    std::optional<int> neueHauptgruppe(int auswahl);
    std::optional<int> ordnerLoeschen(int auswahl);
    std::optional<int> hauptgruppeLoeschen(int auswahl);
    std::optional<int> dokumenteVerschieben(int auswahl);
    // Moves the record `nachweisNr` (0: the list is empty) to another folder.
    std::optional<int> inAnderesArchiv(int auswahl, int nachweisNr);

    // Deleting records of a folder range in one unit of work with the tree rows:
    // records whose document is on the portal (IMWEB 1) are left to the upload
    // program (PORTALSTATUS 4, SYNC 1), the others deleted.
    struct Bestand {
        int anzahl = 0;
        int imPortal = 0;
    };
    Bestand bestand(int von, int bis) const;

private:
    void nachweiseEntfernen(int von, int bis);
    QString portalHinweis(const Bestand& b) const;
    Database& m_db;
    OrdnerbaumModell& m_modell;
    OrdnerDialoge& m_dialoge;
    Ordnerbaum m_baum;
};

}
