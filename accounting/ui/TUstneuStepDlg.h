// "Neue Umsatzsteuer 19% ab 2007": the three steps of the VAT change, each by
// its button, with the date each was done.
#pragma once
#include "accounting/UstUmstellung.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;

namespace domv {

class Database;
class IniFile;

class TUstneuStepDlg : public QDialog {
    Q_OBJECT
public:
    // uhr: today (tests set it).
    TUstneuStepDlg(Database& db, UstUmstellung::Uhr uhr = {}, QWidget* parent = nullptr);
    ~TUstneuStepDlg() override;

    // The slot rates 1..8 (the global state's by default).
    UstUmstellung::Saetze Saetze{};

    void btnMwStVoreinClick();
    void btnMwStKontenClick();
    void btnMwStVZClick();
    void statusAnzeigen();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool erlaubt();

    Database& m_db;
    std::unique_ptr<IniFile> m_ini;
    std::unique_ptr<UstUmstellung> m_u;
    UstUmstellung::Uhr m_uhr;
    QPushButton* m_schritt1 = nullptr;
    QPushButton* m_schritt2 = nullptr;
    QPushButton* m_schritt3 = nullptr;
    QLabel* m_status1 = nullptr;
    QLabel* m_status2 = nullptr;
    QLabel* m_status3 = nullptr;
};

}
