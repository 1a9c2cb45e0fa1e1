// "Link": inserts a link at the input position of the word processor's control,
// or edits the link field the input position stands in.
#pragma once
#include <QDialog>

class QLineEdit;

namespace domv {

class TX;

class TtxHyperlinkDlg : public QDialog {
    Q_OBJECT
public:
    explicit TtxHyperlinkDlg(TX& tx, QWidget* parent = nullptr);
    QLineEdit* textEdit() const { return m_text; }
    QLineEdit* linkEdit() const { return m_link; }
    // "&OK": checks, writes the link into the control and closes; false when refused.
    bool OKBtnClick();

private:
    TX& m_tx;
    int m_feld = 0;
    QLineEdit* m_text = nullptr;
    QLineEdit* m_link = nullptr;
};

}
