// "QIF-Export": the QIF files just written into the export folder, for the
// user's online-banking program.
#pragma once
#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;

namespace domv {

class TQIFStatDlg : public QDialog {
    Q_OBJECT
public:
    explicit TQIFStatDlg(QWidget* parent = nullptr);

    // The export folder (Label4) and the written files (ListBox1).
    void setDateien(const QString& ordner, const QStringList& dateien);

private:
    QLabel* m_ordner = nullptr;
    QListWidget* m_dateien = nullptr;
};

}
