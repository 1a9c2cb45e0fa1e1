// "Wie möchten Sie drucken?": print every statement on the preselected layout,
// or ask for the layout before each one.
#pragma once
#include <QDialog>

class QRadioButton;

namespace domv {

class TTwoOptDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTwoOptDlg(QWidget* parent = nullptr);

    // true: "&Erst Nachfragen und dann drucken" (the second option).
    void setMitFrage(bool mitFrage);
    bool mitFrage() const;

private:
    QRadioButton* m_ohneFrage = nullptr;
    QRadioButton* m_mitFrage = nullptr;
};

}
