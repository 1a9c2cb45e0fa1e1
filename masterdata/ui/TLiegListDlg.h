// "Geräteverwaltung": the devices of one house, one unit or of all houses,
// filtered by category and a search text; made together with the equipment
// editor, which it opens for "&Neu" and "&Bearbeiten".
#pragma once
#include "masterdata/ui/Berichtsdruck.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace domv {

class Database;
class Dataset;
class TDM_3;
class TLiegEdDlg;

class TLiegListDlg : public QDialog {
    Q_OBJECT
public:
    TLiegListDlg(TDM_3& dm, QWidget* parent = nullptr);
    ~TLiegListDlg() override;

    // The filter's house and unit (-1: all); the caller sets them before showing.
    int ONR = -1;
    int ENR = -1;

    TLiegEdDlg& editor() { return *m_editor; }
    // Reads the devices of the filter.
    void ListeLaden();
    // What "&Drucken" calls; tests replace it.
    BerichtDrucken berichtDrucken;

    // The list opened modally for a house and unit (the house and unit dialogs, the main window).
    static int zeigen(int onr, int enr, QWidget* parent);

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void NeuBtnClick();
    void BearbeitenBtnClick();
    void LoeschenBtnClick();
    void DruckenBtnClick();
    void AlleBtnClick();
    QStringList hausEintraege() const;
    void editorVorbereiten();

    TDM_3& m_dm;
    Database& m_db;
    Dataset& m_ds;
    // The rows read before the list shows.
    static constexpr int kErsteZeilen = 60;
    std::unique_ptr<TLiegEdDlg> m_editor;
    bool m_bereit = false;
    QTableView* m_grid = nullptr;
    QLineEdit* m_suche = nullptr;
    QComboBox* m_haus = nullptr;
    QComboBox* m_einheit = nullptr;
    QComboBox* m_kategorie = nullptr;
};

}
