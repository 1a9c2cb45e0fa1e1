// "Übergabeprotokoll drucken": the check lists of the export and the way on to
// writing the two export files.
#pragma once
#include <QDialog>
#include <QList>
#include <functional>

class QPushButton;

namespace domv {

class Database;
namespace report {
class ReportDocument;
}

class TVXQRDPrWasDlg : public QDialog {
    Q_OBJECT
public:
    // haeuser: the house numbers of the export list.
    TVXQRDPrWasDlg(Database& db, QList<int> haeuser, QWidget* parent = nullptr);

    // Receives the prepared check lists instead of the printer (tests).
    std::function<void(const report::ReportDocument&)> druckSenke;

private:
    void OKBtnClick();
    void BtnVorschauClick();

    Database& m_db;
    QList<int> m_haeuser;
    QPushButton* m_drucken = nullptr;
    QPushButton* m_vorschau = nullptr;
    QPushButton* m_weiter = nullptr;
    QPushButton* m_abbruch = nullptr;
};

}
