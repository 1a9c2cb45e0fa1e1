// "Eine neue Programmversion (Servicedatei)  ist verfügbar" (help 509): the notice
// that the maker's download page names a newer service file; "Ja" opens the page.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

namespace domv {

class TServiceWebInfoDlg : public QDialog {
    Q_OBJECT
public:
    explicit TServiceWebInfoDlg(QWidget* parent = nullptr);

private:
    QLabel* m_datum = nullptr;
    QPushButton* m_ja = nullptr;
    QPushButton* m_nein = nullptr;
};

}
