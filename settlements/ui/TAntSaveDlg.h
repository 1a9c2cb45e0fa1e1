// "Anteile und Zählerstände speichern": saves the shares and meter readings of
// the current house under a name, so that an earlier year can be settled again.
#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;

namespace domv {

class Database;

class TAntSaveDlg : public QDialog {
    Q_OBJECT
public:
    TAntSaveDlg(Database& db, int onr, QWidget* parent = nullptr);

    // The name part the user typed (trimmed) and the stored name with the house prefix.
    QString name() const;
    QString bez() const;
    // After OK: an existing snapshot of the name is replaced by the save.
    bool ueberschreiben() const { return m_ueberschreiben; }

    // "&Speichern": an empty name is refused; an existing name asks whether to overwrite.
    void OKBtnClick();

    // TMain.AnteileZaehlerstaendeSpeichern: the dialog, then the snapshot in one
    // unit of work and the message. True when saved.
    static bool Ausfuehren(Database& db, int onr, QWidget* parent);

private:
    Database& m_db;
    int m_onr;
    bool m_ueberschreiben = false;
    QLineEdit* m_name = nullptr; // BezEdit
};

}
