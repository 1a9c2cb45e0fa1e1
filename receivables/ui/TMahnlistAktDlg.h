// "Mahnliste aktualisieren": repairs the stored open amounts of the debit
// positions of all houses posted since a chosen month.
#pragma once
#include <QDate>
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace domv {

class Database;

class TMahnlistAktDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMahnlistAktDlg(Database& db, QWidget* parent = nullptr);

    QDate abDatum() const { return m_ab; }
    // "Aktualisierung starten".
    void StartButtonClick();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void AbDatumSetzen();
    void laufend(bool an);

    Database& m_db;
    QDate m_ab;
    bool m_laeuft = false;
    bool m_gezeigt = false;
    QComboBox* m_monat = nullptr; // MonatCBox
    QComboBox* m_jahr = nullptr;  // JahrCBox
    QPushButton* m_start = nullptr;
    QPushButton* m_zurueck = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_status = nullptr;
};

}
