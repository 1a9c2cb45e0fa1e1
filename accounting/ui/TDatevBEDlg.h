// "DATEV-Konto zuordnen": links one house account, or all tenant or owner
// accounts of the house, to a DATEV account.
#pragma once
#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace domv {

class Database;

class TDatevBEDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDatevBEDlg(Database& db, QWidget* parent = nullptr);

    // The account to link: house, number, its text "KNRSTR KBEZ", whether it is
    // a tenant account and whether the check box for all of them is offered.
    void laden(int onr, int knr, const QString& anzeige, bool bewohner, bool alleSichtbar);
    bool Execute();

    // Leaving the entry: a number not in the chart opens the chart list.
    void DBEdit10Exit();
    void SpeedButton3Click();
    void OKBtnClick();

    // The chart list in choice mode (tests replace it): the chosen number or none.
    std::function<std::optional<int>(int klasse, int vorgabe)> kontenrahmenWaehlen;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Database& m_db;
    int m_onr = 0;
    int m_knr = 0;
    int m_klasse = 0;
    int m_alt = -1;
    bool m_bewohner = false;
    bool m_alleSichtbar = false;
    QString m_geprueft;
    QLabel* m_konto = nullptr;
    QLineEdit* m_datev = nullptr;
    QCheckBox* m_alle = nullptr;
};

}
