// "Einträge in der Lerndatei": the learned texts of online banking, edited and
// deleted.
#pragma once
#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;

namespace domv {

class Database;
class Lerndatei;

class TOnlLernListDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOnlLernListDlg(Database& db, QWidget* parent = nullptr);
    ~TOnlLernListDlg() override;

    // The list query ("order by a.lerntext"), the count in the status bar.
    void laden();
    void BearbeitenClick();
    void LoeschenClick();
    int anzahl() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    Database& m_db;
    std::unique_ptr<Lerndatei> m_lerndatei;
    QTableWidget* m_liste = nullptr;  // cxGridOnlLernList
    QPushButton* m_zurueck = nullptr; // ZurueckBtn
    QPushButton* m_bearbeiten = nullptr; // BearbeitenBtn
    QPushButton* m_loeschen = nullptr;   // LoeschenBtn
    QPushButton* m_hilfe = nullptr;      // HelpBtn
    QLabel* m_status = nullptr;          // StatusBar1
};

}
