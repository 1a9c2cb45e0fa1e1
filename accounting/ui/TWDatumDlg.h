// "Wertstellungsdatum eingeben": the value date of a booking made outside the
// house's settlement period, so that it is settled within it. One instance
// (WDatumDlg) is created at start and shared.
#pragma once
#include <QDate>
#include <QDialog>

class QLabel;
class QLineEdit;

namespace domv {

class Database;

class TWDatumDlg : public QDialog {
    Q_OBJECT
public:
    explicit TWDatumDlg(Database& db, QWidget* parent = nullptr);

    // Set by the caller: the house, the preset value date and the booking date text.
    int HausNr = 0;
    QDate WertDatum;
    void setDatumLabel(const QString& buchungsdatum);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void speichernClick();

    Database& m_db;
    QLabel* m_datumLabel = nullptr;
    QLabel* m_zeitraum = nullptr;
    QLineEdit* m_wertDatum = nullptr;
};

extern TWDatumDlg* WDatumDlg;

}
