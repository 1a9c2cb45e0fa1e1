// "Umbenennen": renames folders and main groups of the archive tree (kind 1) or the
// template tree (kind 2); stays open for further renaming.
#pragma once
#include "correspondence/Ordnerbaum.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTreeView;

namespace domv {

class OrdnerbaumModell;

class TTree_RenameDlg : public QDialog {
    Q_OBJECT
public:
    // `aufrufer`: the caller's tree, whose node of the same number gets the new name.
    TTree_RenameDlg(Database& db, Ordnerbaum::Art art, int nr, OrdnerbaumModell* aufrufer = nullptr, QWidget* parent = nullptr);

    // The number of the node selected now (-1 without selection).
    int gewaehlt() const;
    void waehlen(int nr);

private:
    void umbenennen();
    void auswahlGeaendert();

    Ordnerbaum m_baum;
    OrdnerbaumModell* m_modell = nullptr;
    OrdnerbaumModell* m_aufrufer = nullptr;
    QTreeView* m_tree = nullptr;    // TreeView1
    QLabel* m_aktuell = nullptr;    // LabelAktuell
    QLineEdit* m_neu = nullptr;     // EditUmbenennen
};

}
