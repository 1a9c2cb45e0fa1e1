#pragma once
#include <QDialog>

class QPushButton;
class QTextEdit;

namespace domv {

// "Wichtige Informationen für Kunden einer früheren Version" (help 186), shown
// after an import from a version before 2010: the house-money advance is split.
class TBghHilfeDlg : public QDialog {
public:
    explicit TBghHilfeDlg(QWidget* parent = nullptr);
    static const QString kTitel;
    QString text() const;

private:
    void drucken();
    QTextEdit* m_text = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_drucken = nullptr;
};

}
