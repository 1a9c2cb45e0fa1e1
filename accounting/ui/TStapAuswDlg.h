// "Ein Konto auswählen": the account choice of the batch dialog.
#pragma once
#include <QDialog>

class QListWidget;

namespace domv {

class TStapAuswDlg : public QDialog {
    Q_OBJECT
public:
    explicit TStapAuswDlg(const QStringList& zeilen, QWidget* parent = nullptr);
    // The chosen line, -1 when none.
    int gewaehlt() const;
    void accept() override;

private:
    QListWidget* m_liste = nullptr;
};

}
