// "Voreinstellungen": the information page of the very first start.
#pragma once
#include <QDialog>

class QPushButton;
class QStackedWidget;

namespace domv {

class TPasswFirstDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPasswFirstDlg(bool mitCrm, QWidget* parent = nullptr);

private:
    QStackedWidget* m_pages = nullptr; // "Seiten", with the pages "crm" and "nocrm"
    QPushButton* m_next = nullptr;     // "BtnWeiter"
};

}
