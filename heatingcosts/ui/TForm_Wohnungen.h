// "Wohnungsauswahl für A-Satz": the units of one house that the A-record data sheet lists.
#pragma once
#include "heatingcosts/ui/Listenauswahl.h"
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace domv {

class Database;

class TForm_Wohnungen : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Wohnungen(Database& db, QWidget* parent = nullptr);

    // The house whose units are chosen and its line "1 -> Lindenhof, Straße, Ort".
    void setHaus(int onr, const QString& kopf);
    void UpdateButtons();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();
    void verschieben(QListWidget* von, QListWidget* nach, bool alle);
    void Btn_OKClick();

    Database& m_db;
    int m_onr = 0;
    QLabel* m_objekt = nullptr;
    QListWidget* m_quelle = nullptr;
    QListWidget* m_ziel = nullptr;
    Listenauswahl::Knoepfe m_knoepfe;
};

}
