// "Buchungsvorlagen" (help context 289): the booking templates of one kind
// (double entry, or single-entry income or expense) of one house or of all, to
// pick one for the booking dialog ("&Auswahl"), change it in the editor
// TBuVorlEdDlg or delete it. The booking dialog's companion "TBuVorlagDlg":
// properties in "Einnahme", "Doppelt", "Haus"; after OK the chosen template in
// "NR", "KontoStr", "KontoStrH", "Betrag", "BetragHD", "Mwst", "Text".
#pragma once

#include <QDialog>
#include <QSize>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace domv {

class Dataset;
class TBuVorlEdDlg;
class TDM_2;

class TBuVorlagDlg : public QDialog {
    Q_OBJECT
public:
    // vorlagen: the shared template dataset (TMain_DM.BuchVorlIBDataSet).
    TBuVorlagDlg(Dataset& vorlagen, TDM_2& dm2, QWidget* parent = nullptr);
    ~TBuVorlagDlg() override;

    bool Doppelt = false;
    bool Einnahme = false;

    void ListeLaden();
    void AendernClick();
    void LoeschenClick();
    // The house of the combo's current item; -1 for "Alle Häuser".
    int haus() const;
    void setHaus(int onr);
    Dataset& vorlagen() { return m_ds; }
    // The smallest size on a screen of this size: 998 x 722, or the screen less 40 x 60.
    static QSize mindestGroesse(const QSize& bildschirm);
    // The editor while it is open (tests drive it).
    std::function<void(TBuVorlEdDlg&)> editorGeoeffnet;

protected:
    void showEvent(QShowEvent* e) override;

public:
    void done(int r) override;

private:
    void hausListeLaden();
    void ergebnisSetzen();

    Dataset& m_ds;
    TDM_2& m_dm2;
    bool m_gezeigt = false;
    QComboBox* m_haus = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_status = nullptr;
};

}
