// "Sammler": the items of one collector of special-property payments (above)
// and the collector's row of the posting list (below), with its sum and count.
#pragma once
#include "masterdata/ui/Berichtsdruck.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace domv {

class Dataset;

class TSEVSammlerDlg : public QDialog {
    Q_OBJECT
public:
    // sammler: SEVSammlerIBQuery of the window's data.
    explicit TSEVSammlerDlg(Dataset& sammler, QWidget* parent = nullptr);

    int LBNR = 0;        // the collector, set by the caller
    double Summe = 0.0;  // signed sum of its items

    // The lower grid shows the caller's posting list, standing on the collector row.
    void setSammlerZeile(Dataset* sollstellungen);
    // Whether the hint "already made, cannot be changed" shows; the caption of "&Zurück".
    void setHinweisSichtbar(bool sichtbar);
    void setOKCaption(const QString& caption);

    void SammlerLaden();
    int anzahl() const { return m_anzahl; }

    BerichtDrucken berichtDrucken;

public slots:
    void PrintBitBtnClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    Dataset& m_ds;
    Dataset* m_zeile = nullptr;
    int m_anzahl = 0;
    QLabel* m_hinweis = nullptr;  // LabelEdit
    QTableView* m_oben = nullptr; // cxGridSEVSammler1
    QTableView* m_unten = nullptr; // cxGridSEVSammler2
    QLabel* m_summe = nullptr;    // SumLabel
    QLabel* m_anzahlLabel = nullptr; // AnzLabel
    QPushButton* m_ok = nullptr;  // OkBtn
    QPushButton* m_abbruch = nullptr; // CancelBtn
    QPushButton* m_drucken = nullptr; // PrintBitBtn
    QPushButton* m_hilfe = nullptr;   // HelpBtn
};

}
