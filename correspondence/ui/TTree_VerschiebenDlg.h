// "Verschieben": the target folder into which documents are moved, chosen in the
// archive tree (kind 1) or the template tree (kind 2).
#pragma once
#include "correspondence/Ordnerbaum.h"

#include <QDialog>

class QLabel;
class QTreeView;

namespace domv {

class OrdnerbaumModell;

class TTree_VerschiebenDlg : public QDialog {
    Q_OBJECT
public:
    TTree_VerschiebenDlg(Database& db, Ordnerbaum::Art art, int von, QWidget* parent = nullptr);

    void waehlen(int nr);
    // The chosen target (number 0 while none).
    OrdnerZeile ziel() const { return m_ziel; }

private:
    void auswahlGeaendert();
    void verschieben();

    Ordnerbaum m_baum;
    int m_von = 0;
    OrdnerZeile m_ziel;
    OrdnerbaumModell* m_modell = nullptr;
    QTreeView* m_tree = nullptr; // TreeView1
    QLabel* m_vonText = nullptr; // LabelVon
    QLabel* m_inText = nullptr;  // LabelIn
};

}
