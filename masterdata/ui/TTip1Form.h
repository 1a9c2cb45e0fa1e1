// "Info": which allocation keys the share page of the unit dialog lists.
#pragma once
#include <QDialog>

namespace domv {

class TTip1Form : public QDialog {
    Q_OBJECT
public:
    explicit TTip1Form(QWidget* parent = nullptr);
    static QString text();
};

}
