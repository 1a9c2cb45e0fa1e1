// "Einnerung für Datensicherung. Wollen Sie die Daten sichern?": the backup
// reminder at exit. Results: mrOk back up now, mrCancel end without a backup,
// mrAbort back to the program. Every way of closing takes the days until the next
// reminder into TVars.BackupTage (and DOMV.INI when changed).
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

namespace domv {

class TWillSaveDlg : public QDialog {
    Q_OBJECT
public:
    explicit TWillSaveDlg(QWidget* parent = nullptr);

    // The date of the last backup, as the reminder shows it.
    void setLetzteSicherung(const QString& datum);

    void done(int r) override;

private:
    QLabel* m_datum = nullptr;
    QSpinBox* m_tage = nullptr;
    QPushButton* m_sichern = nullptr;
    QPushButton* m_beenden = nullptr;
    QPushButton* m_zurueck = nullptr;
    int m_tageBeimErzeugen = 0;
};

// Days of the reminder field as stored: below 0 gives 30, 0 gives 1.
int backupTageAusEingabe(int value);

}
