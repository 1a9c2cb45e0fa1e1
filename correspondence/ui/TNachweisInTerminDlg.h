#pragma once
#include <QDateTime>
#include <QDialog>

class QDateEdit;
class QLabel;
class QTimeEdit;

namespace domv {

// "Nachweis als neuen Termin übernehmen": date and time of the appointment an
// evidence record becomes. The evidence list keeps one for its lifetime, so the
// last date and time are offered again.
class TNachweisInTerminDlg : public QDialog {
    Q_OBJECT
public:
    explicit TNachweisInTerminDlg(QWidget* parent = nullptr);
    void setBetreff(const QString& betreff);
    QDateTime beginn() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QLabel* m_betreff = nullptr;
    QDateEdit* m_datum = nullptr;
    QTimeEdit* m_zeit = nullptr;
};

}
