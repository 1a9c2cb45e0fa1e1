// "Neues Wirtschaftsjahr einstellen": new service-charge and heating periods of a
// house with, as chosen, a snapshot of the old year, the clearing of readings of
// parties who left and the carry-forward of the readings, as one unit of work.
#pragma once
#include <QDate>
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace domv {

class Dataset;
class Datumsfeld;
class TMain_DM;

class TNeuesWSDLG : public QDialog {
    Q_OBJECT
public:
    explicit TNeuesWSDLG(TMain_DM& dm, QWidget* parent = nullptr);

    // True after "&Speichern": the steps are committed and the new periods are in
    // the house dataset (in edit state) for the caller to post.
    bool Ausfuehren(int onr, int art, const QDate& bkVon, const QDate& bkBis, const QDate& hkVon, const QDate& hkBis, Dataset& haus);
    void OKBtnClick();

protected:
    // Enter in a date field moves to the next field.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TMain_DM& m_dm;
    Dataset* m_haus = nullptr;
    int m_onr = 0;
    int m_art = 0;
    QLabel* m_kopf = nullptr;
    QLabel* m_bkTitel = nullptr;
    QLabel* m_bkAktuell = nullptr;
    QLabel* m_hkAktuell = nullptr;
    QWidget* m_hkPanel = nullptr;
    Datumsfeld* m_bkVon = nullptr;
    Datumsfeld* m_bkBis = nullptr;
    Datumsfeld* m_hkVon = nullptr;
    Datumsfeld* m_hkBis = nullptr;
    QCheckBox* m_sichern = nullptr;
    QCheckBox* m_nullen = nullptr;
    QCheckBox* m_vortragen = nullptr;
    QLineEdit* m_name = nullptr;
};

}
