// "Drucken": which data sheets of a unit are printed (tenant sheets 1 and 2,
// owner sheet, unit sheet, offered by the house's management kind); each ticked
// sheet then goes through the report chooser, where its layout is picked.
#pragma once
#include <QDialog>

class QCheckBox;

namespace domv {

class TDatenblattWahlDlg : public QDialog {
    Q_OBJECT
public:
    enum Blatt { Bewohner1, Bewohner2, Eigentuemer, Wohnung };
    // verwaltungsart: 0 rental management, 1 owners' association, 2 both.
    explicit TDatenblattWahlDlg(int verwaltungsart, QWidget* parent = nullptr);
    bool gewaehlt(Blatt b) const;

private:
    QCheckBox* m_blatt[4] = {};
};

}
