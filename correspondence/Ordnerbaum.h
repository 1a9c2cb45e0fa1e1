#pragma once
#include <QString>
#include <vector>

namespace domv {

class Database;

// One row of a folder tree: a main group (a multiple of 10000) or a folder of the
// group below it (group + 1 to group + 9999).
struct OrdnerZeile {
    int nr = 0;
    QString bez;
    bool operator==(const OrdnerZeile&) const = default;
};

// The two folder trees of the same build: the evidence archive ARCHIV_TREE (kind 1)
// and the template library's DOKUMENT_TREE (kind 2, whose row 1 belongs to the
// library and is never a folder). Each change is its own unit of work, or joins the
// caller's when one is open.
class Ordnerbaum {
public:
    enum class Art { Archiv = 1, Vorlagen = 2 };
    static constexpr int kGruppenschritt = 10000;

    Ordnerbaum(Database& db, Art art);
    Art art() const { return m_art; }
    QString tabelle() const;

    static bool istHauptgruppe(int nr) { return nr > 0 && nr % kGruppenschritt == 0; }
    static int gruppeVon(int nr) { return nr / kGruppenschritt * kGruppenschritt; }

    // All rows in number order.
    std::vector<OrdnerZeile> zeilen() const;
    // The folders alone in name order (the folder choices of the dialogs).
    std::vector<OrdnerZeile> ordnerNachName() const;
    QString name(int nr) const;

    // The number of a new main group: the one after the highest row's group, 10000
    // in an empty tree; its first folder is that + 1.
    int naechsteHauptgruppe() const;
    // The number of a new folder in group G: one above its highest folder, G + 1
    // when it has none; 0 when G + 9999 is taken (the group is full).
    int naechsterOrdner(int gruppe) const;
    int anzahlHauptgruppen() const;
    int anzahlOrdner(int gruppe) const;

    void einfuegen(int nr, const QString& bez);
    void umbenennen(int nr, const QString& bez);
    void ordnerLoeschen(int nr);
    // The group G with all its folders (G to G + 9999).
    void gruppeLoeschen(int gruppe);

private:
    QString sql(const char* text) const;
    Database& m_db;
    Art m_art;
};

}
