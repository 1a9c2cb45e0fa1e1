// "Alte Buchungen löschen": the year-end closing over every house, with the
// chosen year, the houses' settlement periods and a progress page.
#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QProgressBar;
class QTableWidget;
class QTabWidget;

namespace domv {

class Database;

class TJAbschlDlg : public QDialog {
    Q_OBJECT
public:
    explicit TJAbschlDlg(Database& db, QWidget* parent = nullptr);

    // Refuses without the carry-forward account 98000; otherwise shows the
    // dialog modally. True when the closing ran.
    bool Execute();

signals:
    // The progress page changed (status text); a window test takes its picture here.
    void fortschrittGezeigt(const QString& status);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void okBtnClick();
    void hausZeigen(int onr);
    void hausListeLaden();

    Database& m_db;
    QTabWidget* m_seiten = nullptr;
    QComboBox* m_jahr = nullptr;
    QTableWidget* m_haeuser = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_fortschritt = nullptr;
};

}
