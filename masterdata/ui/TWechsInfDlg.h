// "Informationen zum Bewohnerwechsel": what the change of tenant needs before it
// can run; "&Weiter" goes on, "&Abbruch" stops.
#pragma once
#include <QDialog>

namespace domv {

class TWechsInfDlg : public QDialog {
    Q_OBJECT
public:
    explicit TWechsInfDlg(QWidget* parent = nullptr);
};

}
