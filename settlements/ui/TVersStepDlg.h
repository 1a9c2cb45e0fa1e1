// "Assistent für WEG-Versammlungen": the owners' meetings of the current house in
// six steps — choose or create the meeting, its agenda, the prints, the ballots,
// the evaluation and the transfer of marked items into the resolutions collection.
#pragma once
#include "core/report/ReportPrinter.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace domv {

class Database;

class TVersStepDlg : public QDialog {
    Q_OBJECT
public:
    // The house is the main window's current one.
    TVersStepDlg(Database& db, int onr, QWidget* parent = nullptr);

    void btnNeuClick();
    void btnThemenClick();
    void btnAusdruckeClick();
    void btnAuswertungClick();
    void btnAusDruckClick();
    void btnImportBeschlussClick();
    void VersammlungAnzeigen();

    // The windows of the steps (modal; true after OK); tests put their own in.
    std::function<bool()> versammlungsliste, themen, ausdrucke, stimmzettel;
    // The report chooser for a print type with the data bound.
    std::function<void(const QString& typ, const report::ReportBinder& binder)> berichtDrucken;

private:
    bool themenZurAbstimmung();
    void keineVersammlung();

    Database& m_db;
    int m_onr = 0;
    QLabel* m_kopf = nullptr;
    QLabel* m_haus = nullptr;
    QLabel* m_ort = nullptr;
    QPushButton* m_schritt[6] = {};
    QCheckBox* m_nurAbgestimmt = nullptr;
};

}
