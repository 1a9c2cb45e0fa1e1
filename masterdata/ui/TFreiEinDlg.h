// "Name des Feldes ändern": the caption of a free field (or of a reserve
// position), 18 characters unless the caller sets another limit.
#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace domv {

class TFreiEinDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFreiEinDlg(QWidget* parent = nullptr);

    // The entry: the current caption in, the new one out.
    void setName(const QString& name);
    QString name() const;
    void setLaenge(int zeichen);
    // The caption to store after OK: the entry, or five blanks for an empty one
    // (a caption never becomes empty, so it stays clickable).
    QString Ergebnis() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* m_name = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
};

}
