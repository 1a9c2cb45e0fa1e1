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

    // The period choice: the shared period list, then "Heute" and "Morgen".
    static constexpr int kEingegebenesDatum = 7;
    static constexpr int kGesamterZeitraum = 8;
    static constexpr int kHeute = 9;
    static constexpr int kMorgen = 10;
    void ZeitCBoxChange();
    // A from or to date typed: the period becomes "Eingegebenes Datum".
    void DatumGeaendert();

    // The report chooser of the print; tests put the shipped layout in its place.
    std::function<void(const QString& typ, const report::ReportBinder& binder)> berichtDrucken;

    TBeschlussDlg& editor() const { return *m_editor; }
    QTableWidget* grid() const { return m_grid; }
    int hausNr() const;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void zeitraumLaden();
    void zeitraumDaten();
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
    QComboBox* m_zeit = nullptr;
    Datumsfeld* m_von = nullptr;
    Datumsfeld* m_bis = nullptr;
    QLabel* m_bisText = nullptr;
    QDate m_gesetztVon, m_gesetztBis; // the dates the period choice put in the edits
    bool m_spaltenGesetzt = false;
    QComboBox* m_bearbeiter = nullptr;
    QComboBox* m_stichwort = nullptr;
    QLineEdit* m_suche = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_anzahl = nullptr;
};

}
