// "Übergabeprotokoll drucken": the check lists of the export and the way on to
// writing the two export files.
#pragma once
#include <QDialog>

class QPushButton;

namespace domv {

class TVXQRDPrWasDlg : public QDialog {
    Q_OBJECT
public:
    explicit TVXQRDPrWasDlg(QWidget* parent = nullptr);

private:
    void nichtVerfuegbar(QPushButton* knopf);

    QPushButton* m_drucken = nullptr;
    QPushButton* m_vorschau = nullptr;
    QPushButton* m_weiter = nullptr;
    QPushButton* m_abbruch = nullptr;
};

}
