// "Beschlusssammlung: Beschlüsse und Regelungen": the resolutions of one house,
// filtered by period, kind, editor, keyword and a search text; new entries,
// copies, edits and deletions go through the editor TBeschlussDlg.
#pragma once
#include "core/report/ReportPrinter.h"
#include "settlements/Beschluesse.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace domv {

class Database;
class Datumsfeld;
class TBeschlussDlg;

class TBeschlussListDlg : public QDialog {
    Q_OBJECT
public:
    TBeschlussListDlg(Database& db, int onr, QWidget* parent = nullptr);
    ~TBeschlussListDlg() override;

    int Ausfuehren();
    void ListeFuellen();
    void EditBtnClick();
    void NeuBtnClick();
    void KopieBtnClick();
    void dxBarButtonDelClick();
    void SuchBtnClick() { ListeFuellen(); }
    void AlleBtnClick();
    void PrintBtnClick();
    void ExportBtnClick();

    // The report chooser of the print; tests put the shipped layout in its place.
    std::function<void(const QString& typ, const report::ReportBinder& binder)> berichtDrucken;

    TBeschlussDlg& editor() const { return *m_editor; }
    QTableWidget* grid() const { return m_grid; }
    int hausNr() const;

private:
    int markierteNummer() const;
    QStringList stichwortListe() const;
    void stichwortAufnehmen(const QString& wort);
    void editorVorbereiten();

    Database& m_db;
    TBeschlussDlg* m_editor = nullptr;
    QList<Beschluesse::Beschluss> m_zeilen;
    bool m_bereit = false;
    QComboBox* m_haus = nullptr;
    QComboBox* m_art = nullptr;
    Datumsfeld* m_von = nullptr;
    Datumsfeld* m_bis = nullptr;
    QComboBox* m_bearbeiter = nullptr;
    QComboBox* m_stichwort = nullptr;
    QLineEdit* m_suche = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_anzahl = nullptr;
};

}
