#pragma once
#include "correspondence/Ordnerbaum.h"

#include <QStandardItemModel>

namespace domv {

// A folder tree as the views show it: each main group a root, each folder a child of
// the last main group before it (a folder 11000 belongs to 10000), in number order.
// Every node carries its row's number (role kNummer); choices are made by number,
// whatever order the names stand in. The evidence list puts "<alle>" (number 0) first.
class OrdnerbaumModell : public QStandardItemModel {
    Q_OBJECT
public:
    static constexpr int kNummer = Qt::UserRole + 1;
    static constexpr int kAlle = 0;

    explicit OrdnerbaumModell(QObject* parent = nullptr);
    void laden(const std::vector<OrdnerZeile>& zeilen, bool mitAlle = false);

    static int nummer(const QModelIndex& index);
    QStandardItem* knoten(int nr) const;
    QModelIndex indexVon(int nr) const;
    QString name(int nr) const;
    // The first folder of a group (0 without one).
    int ersterOrdner(int gruppe) const;
    // All folders in the order shown.
    std::vector<OrdnerZeile> ordner() const;

    void umbenennen(int nr, const QString& bez);
    // A folder under its group; the group's folders are then sorted by name.
    void ordnerHinzufuegen(int nr, const QString& bez);
    // A main group at the end.
    void gruppeHinzufuegen(int nr, const QString& bez);
    void entfernen(int nr);

private:
    static QStandardItem* neuerKnoten(int nr, const QString& bez);
};

}
