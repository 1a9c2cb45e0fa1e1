// "Überweisungen auswählen": the listed orders in two lists, the lower one
// "Diese Überweisungen erstellen:" (created by the next run) and the upper one
// "Diese Überweisungen jetzt nicht erzeugen:"; the user moves orders between them.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace domv {

class Dataset;

class TUebAuswDlg : public QDialog {
    Q_OBJECT
public:
    explicit TUebAuswDlg(QWidget* parent = nullptr);

    // The transfer list's mode of the run: 0 forms, 1 file per account, 2 QIF,
    // 3 file per bank code.
    int Modus = 0;
    // Set when "create" was pressed.
    bool ErzeugenGedrueckt = false;

    // Fills both lists from the order dataset (kept for the choice).
    void LoadGrids(Dataset& auftraege);
    // Writes the choice into DRUCKEN and, for a payment-file run, checks it.
    bool AuswahlUebernehmen();
    bool VollstaendigkeitPruefen();

    // The create button carries the transfer list's print image.
    QPushButton* erzeugenButton() const { return m_erzeugen; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void ErzUebBtnClick();
    void DelBtnClick();
    void verschieben(QTableWidget* von, QTableWidget* nach);
    void statusZeigen();
    QList<int> anrUnten() const;

    Dataset* m_ds = nullptr;
    QTableWidget* m_unten = nullptr; // cxGridUebAuswGrid1: create now
    QTableWidget* m_oben = nullptr;  // cxGridUebAuswGrid2: not now
    QPushButton* m_erzeugen = nullptr;
    QPushButton* m_loeschen = nullptr;
    QPushButton* m_ausschliessen = nullptr; // ExcludeBtn
    QPushButton* m_einschliessen = nullptr; // IncludeBtn
    QLabel* m_status = nullptr;
};

}
