#pragma once
#include <QDialog>

class QRadioButton;
class QPushButton;

namespace domv {

// The choice between the ribbon ("Neue Oberfläche") and the classic menus. On
// "Auswählen" KlassischeMenues holds the choice; the caller compares it with
// LayoutBeimZeigen.
class TOberflaecheNeuAltForm : public QDialog {
    Q_OBJECT
public:
    explicit TOberflaecheNeuAltForm(QWidget* parent = nullptr);

    QRadioButton* cxRadioButtonNeue = nullptr;
    QRadioButton* cxRadioButtonAlte = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    bool LayoutBeimZeigen = false; // KlassischeMenues when shown
    bool AusMenue = false;         // opened by the main window's command

protected:
    void showEvent(QShowEvent* e) override;
};

}
