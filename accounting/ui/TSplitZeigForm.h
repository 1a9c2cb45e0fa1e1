// "Splitbuchung anzeigen" (help context 335): the parts of a split posting made
// in the booking dialog, one of which can be changed; the lists window shows it
// and deletes a split's parts through it.
#pragma once
#include "accounting/Splitteile.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace domv {

class Database;

class TSplitZeigForm : public QDialog {
    Q_OBJECT
public:
    TSplitZeigForm(Database& db, QWidget* parent = nullptr);

    // The split's first BNR; the caller sets it before showing.
    int SplitBNR = -1;

    // (Re)opens the parts, sum and count, and positions on the part position (-1: the first).
    void SplitTeileZeigen(int position);
    // "&Ändern" or a double click: the focused part in the booking dialog.
    void EditButtonClick();
    // Deletes every part of SplitBNR without a question.
    bool DeleteSplitParts();

protected:
    void showEvent(QShowEvent* e) override;

private:
    Database& m_db;
    QList<Splitteile::Teil> m_teile;
    QTableWidget* m_grid = nullptr;
    QLabel* m_summe = nullptr;
    QLabel* m_anzahl = nullptr;
};

}
