// "Zeitraum ändern": a person's stored move-in and move-out, changed from the
// problems page of the settlement dialog.
#pragma once
#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;

namespace domv {

class Datumsfeld;

class TEinAusZeitDlg : public QDialog {
    Q_OBJECT
public:
    explicit TEinAusZeitDlg(QWidget* parent = nullptr);

    // The stored period (an empty move-out stays empty) and the problem line.
    void setzen(const QDate& von, const QDate& bis, const QString& status);
    QDate von() const;
    QDate bis() const; // invalid: no move-out

    void OKBtnClick();
    Datumsfeld* vonFeld() const { return m_von; }
    Datumsfeld* bisFeld() const { return m_bis; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLabel* m_altVon = nullptr;   // Label5
    QLabel* m_altBis = nullptr;   // Label6
    Datumsfeld* m_von = nullptr;  // DateTimePicker1
    Datumsfeld* m_bis = nullptr;  // DateTimePicker2
    QLabel* m_status = nullptr;   // StatusLabel
    QPushButton* m_ok = nullptr;  // OKBtn
    QPushButton* m_abbruch = nullptr; // CancelBtn
};

}
