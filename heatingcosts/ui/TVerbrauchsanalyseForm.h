// "Verbrauchsanalyse": the stored consumption data of a house, the energy
// indicator of the marked periods on the coloured scale against the house's
// reference value, and the three printed analyses.
#pragma once
#include "core/db/Dataset.h"
#include "core/report/ReportData.h"
#include "masterdata/ui/Berichtsdruck.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace domv {

class Database;
class THeizkostDlg;
class TVerbrAnalyseGesDataDlg;
class TAbrAuswDlg;

class TVerbrauchsanalyseForm : public QDialog {
    Q_OBJECT
public:
    // heizkosten: the heating-cost window underneath, whose fuel and tenant-side
    // settings new rows take and whose house row holds the reference value.
    TVerbrauchsanalyseForm(Database& db, THeizkostDlg& heizkosten, QWidget* parent = nullptr);
    ~TVerbrauchsanalyseForm() override;

    int AnalyseObjekt = 0;
    int AnalyseArt = 0;
    double MittelKennwert = 0;
    bool Angezeigt = false;

    // The list of the house's periods, newest first.
    Dataset VerbrAnalyseGesIBDataSet;

    // The NR of the marked rows in list order, and of the focused row (0: none).
    std::vector<int> markierteNummern() const;
    int aktuelleNummer() const;
    // Marks the rows (list positions); clears the others.
    void markieren(const std::vector<int>& zeilen);
    const QImage& skala() const { return m_skalaBild; }

    // The handlers.
    void SelectionChanged();
    void dxBarButtonBearbeitenClick();
    void dxBarButtonLoeschenClick();
    void dxBarButtonNeuClick();
    // Analyses 1 (house), 2 (house and units) and 3 (energy check).
    void analyse(int art);

    // Analysis 2 while the send dialog runs: the window putting it out (nullptr
    // otherwise), the layout choice and preview with the first recipient's unit,
    // and the output on a channel (3, 18, 44, 99); the number put out.
    static TVerbrauchsanalyseForm* ausgebendesFenster();
    bool BerichtWaehlen(int& layoutNr, QString& name);
    void ReportVorschau(int layoutNr);
    int Ausgabe(int kanal, int layoutNr, bool portal, int archiv);
    // Tests script the settlement dialog (its recipients, its send dialog) here.
    std::function<void(TAbrAuswDlg&)> abrechnungsdialogVorbereiten;

    // Tests catch the data dialog here before it is shown (it is shown modally after).
    std::function<void(TVerbrAnalyseGesDataDlg&)> datenDialogVorbereiten;
    // Where analyses 1 and 3 go; tests catch the print type and the data here.
    BerichtDrucken berichtDrucken;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void laden(int nr = 0);
    void datenDialog(TVerbrAnalyseGesDataDlg& dlg);
    void referenzVerlassen();
    double referenz() const;
    void skalaZeichnen(double wert);
    bool listeLeer();
    bool vergleichVorbereiten(std::vector<int>& nrs);
    void energiecheck();
    void objektDrucken(const std::vector<int>& nrs);
    void einheitenDrucken(const std::vector<int>& nrs, const std::vector<int>& einheiten);

    // The first recipient's account of the settlement dialog (0: none).
    int ersterEmpfaenger() const;
    report::ReportBinder einheitenBinder(int knr) const;

    Database& m_db;
    THeizkostDlg& m_heizkosten;
    // The house rows and units of analysis 2 while it is put out.
    std::shared_ptr<report::ReportRows> m_haus, m_analyseEinheiten;
    QImage m_skalaBild;

    QPushButton* m_fertig = nullptr;
    QPushButton* m_objekt = nullptr;
    QPushButton* m_einheiten = nullptr;
    QPushButton* m_check = nullptr;
    QPushButton* m_hilfe = nullptr;
    QPushButton* m_alle = nullptr;
    QPushButton* m_keine = nullptr;
    QTableView* m_liste = nullptr;
    QPushButton* m_bearbeiten = nullptr;
    QPushButton* m_loeschen = nullptr;
    QPushButton* m_neu = nullptr;
    QGroupBox* m_gruppe = nullptr;
    QLabel* m_skala = nullptr;
    QLineEdit* m_referenz = nullptr;
};

}
