// "Sammler: Datum, Beleg-Nr. ändern": date and voucher number of a booked collector.
#pragma once
#include <QDate>
#include <QDialog>

class QSpinBox;

namespace domv {

class Datumsfeld;

class TSLEVEditDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSLEVEditDlg(QWidget* parent = nullptr);

    void setWerte(const QDate& datum, int belegNr);
    QDate datum() const;
    int belegNr() const;

protected:
    void accept() override;

private:
    Datumsfeld* m_datum = nullptr;  // DatumTimePicker
    QSpinBox* m_beleg = nullptr;    // BelNumberEdit
};

}
