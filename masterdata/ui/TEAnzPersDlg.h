// "Anzahl Personen": the dated person counts of a tenant or owner account for
// the three person-count keys of its side, one tab each; "TEPersEditDlg" enters
// one count.
#pragma once
#include <QDate>
#include <QDialog>

class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace domv {

class Database;
class Datumsfeld;

class TEPersEditDlg : public QDialog {
    Q_OBJECT
public:
    explicit TEPersEditDlg(Database& db, QWidget* parent = nullptr);

    // New mode: lfnr 0, the proposed date; edit mode: the entry.
    bool Bearbeiten(int onr, int knr, int ptnr, int lfnr, double anz, const QDate& ab);
    void OKBtnClick();

private:
    Database& m_db;
    int m_onr = 0, m_knr = 0, m_ptnr = 0, m_lfnr = 0;
    QLineEdit* m_anz = nullptr;
    Datumsfeld* m_ab = nullptr;
};

class TEAnzPersDlg : public QDialog {
    Q_OBJECT
public:
    explicit TEAnzPersDlg(Database& db, QWidget* parent = nullptr);

    void Ausfuehren(int onr, int enr, const QString& name, bool bewohner, int knr);
    void NeuClick();
    void BearbeitenClick();
    void LoeschenClick();
    // Closes only when no position has two entries on one date.
    void ZurueckClick();

protected:
    void reject() override;

private:
    void listeLaden();
    int position() const;
    QTableWidget* liste() const;

    Database& m_db;
    int m_onr = 0, m_knr = 0;
    QLabel* m_haus = nullptr;
    QLabel* m_wohnung = nullptr;
    QTabWidget* m_tabs = nullptr;
    QTableWidget* m_listen[3] = {};
    QLabel* m_labels[3] = {};
};

}
