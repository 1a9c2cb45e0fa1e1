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
class Dataset;
class Lerndatei;

class TOnlLernListDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOnlLernListDlg(Database& db, QWidget* parent = nullptr);
    ~TOnlLernListDlg() override;

    // The list query ("order by a.lerntext"), the count in the status bar once read.
    void laden();
    void BearbeitenClick();
    void LoeschenClick();
    int anzahl() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Table rows for the list's rows first..last as they are read.
    void zeilenAnfuegen(int first, int last);
    // " Einträge: n" once the list is read to its end.
    void statusZeigen();
    // The rows read before the list shows.
    static constexpr int kErsteZeilen = 60;

    Database& m_db;
    std::unique_ptr<Lerndatei> m_lerndatei;
    std::unique_ptr<Dataset> m_daten; // the list query, read in pages
    QTableWidget* m_liste = nullptr;  // cxGridOnlLernList
    QPushButton* m_zurueck = nullptr; // ZurueckBtn
    QPushButton* m_bearbeiten = nullptr; // BearbeitenBtn
    QPushButton* m_loeschen = nullptr;   // LoeschenBtn
    QPushButton* m_hilfe = nullptr;      // HelpBtn
    QLabel* m_status = nullptr;          // StatusBar1
};

}
