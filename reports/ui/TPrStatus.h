// "Druckstatus": shown while several documents print one after the other;
// "&Abbruch" lets the document being printed finish and starts no further one.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

namespace domv {

class TPrStatus : public QDialog {
    Q_OBJECT
public:
    explicit TPrStatus(QWidget* parent = nullptr);

    // Set by the caller before the first document; cleared by "&Abbruch".
    bool Running = false;
    void setStatus(const QString& text);
    QLabel* statusLabel() const { return m_status; }
    QPushButton* abbruch() const { return m_abbruch; }

private:
    void btnAbbruchClick();
    QLabel* m_status = nullptr;
    QPushButton* m_abbruch = nullptr;
};

}
