#pragma once
#include <QDialog>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace domv {

class Database;

// "Dokumente - Dateiordner": the folders holding the evidence records' documents,
// moving one folder's documents into another with their records, and the
// evidence folder for automatically made documents.
class TDokumentenordnerDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDokumentenordnerDlg(Database& db, QWidget* parent = nullptr);
    // True when documents were moved during this showing.
    bool verschoben() const { return m_verschoben; }
    void ordnerLaden();
    void nachweisordnerWaehlen();
    void zielWaehlen();
    void verschieben();

protected:
    void showEvent(QShowEvent* e) override;

private:
    Database& m_db;
    bool m_verschoben = false;
    QLabel* m_nachweisordner = nullptr;
    QListWidget* m_liste = nullptr;
    QLabel* m_quelle = nullptr;
    QLabel* m_ziel = nullptr;
    QPushButton* m_verschiebenBtn = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_fortschritt = nullptr;
};

}
