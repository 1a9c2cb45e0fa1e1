// "Kennwort-Dialog": entry of a new password, twice.
#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace domv {

class TNewPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TNewPasswordDlg(QWidget* parent = nullptr);

    bool Administrator = false; // set by the caller before exec()
    QString NeuesKennwort;      // after "OK"

public slots:
    void BtnSpeichernClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Object names: LabelInfo, LabelNeu, Edit1, Edit2, BtnSpeichern, BtnAbbruch.
    QLabel* m_info = nullptr;
    QLabel* m_newLabel = nullptr;
    QLineEdit* m_first = nullptr;
    QLineEdit* m_repeat = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};

}
