// "Neuen Bericht gestalten": a name and the layout to copy.
#pragma once
#include "core/report/ReportStore.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLineEdit;

namespace domv {

class TQRDNeuDlg : public QDialog {
    Q_OBJECT
public:
    explicit TQRDNeuDlg(const std::vector<report::ReportEntry>& entries, QWidget* parent = nullptr);

    // Preselects the layout numbered currentNr (else the first) and shows the dialog.
    bool Execute(int currentNr);
    // Prepares the dialog as Execute does, without showing it (tests drive it).
    void prepare(int currentNr);
    bool weiter(); // "&Weiter": checks and accepts

    int VorlageNr = -1;
    QString name() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_name = nullptr;  // "EnterEdit1"
    QComboBox* m_combo = nullptr; // "ComboBox1", the layout to copy
    std::vector<int> m_nrs;
};

}
