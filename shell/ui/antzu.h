#pragma once
#include <QDialog>
#include <array>

class QComboBox;
class QPushButton;

namespace domv {

// "Anteile zuordnen": binds the five share merge fields of tenants or owners to
// allocation keys of the current house; the choice is kept in DOMV.INI.
class TAntZuDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAntZuDlg(QWidget* parent = nullptr);

    bool Mieter = true; // tenants (keys 1 to 49), else owners (50 to 99)

    std::array<QComboBox*, 5> cxComboBox{};
    std::array<QPushButton*, 5> cxButton{};
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBitBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    // The DOMV.INI section of the side.
    QString section() const;
    void FormActivate();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

}
