#pragma once
#include "core/AppPaths.h"

#include <QDialog>

class QLineEdit;
class QLabel;
class QPushButton;

namespace domv {

class TMain_DM;

// "Netzwerkverbindung zum Domvira Server-PC aufbauen": a workstation names the
// server that holds the database.
class TNetzIniDlg : public QDialog {
    Q_OBJECT
public:
    TNetzIniDlg(TMain_DM& dm, QString verbindungsDatei, DatabaseSettings settings, QWidget* parent = nullptr);

    // At start: Accepted (1) when a connection was made, mrNo (7) when cancelled.
    int Execute();
    // From the main window's commands; a test connection leaves the running one alone.
    int ExecuteSettings();

    int VerbindungPruefen();
    int ConnectDatabase(const QString& path);

    QString DatenbankPfad;
    QString GbakDateiName;

    QLineEdit* IP1MaskEdit;
    QLineEdit* IP2MaskEdit;
    QLineEdit* IP3MaskEdit;
    QLineEdit* IP4MaskEdit;
    QLineEdit* PfadEnterEdit;
    QLabel* ErrorLabel;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

public slots:
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void done(int r) override;

private:
    void fillFromFile();
    QLineEdit* ipEdit(int i) const;

    TMain_DM& m_dm;
    TMain_DM* m_connectTo;
    QString m_file;
    DatabaseSettings m_settings;
};

}
