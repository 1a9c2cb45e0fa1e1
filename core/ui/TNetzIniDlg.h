// "Netzwerkverbindung zum Domvira Server-PC aufbauen": a workstation names the
// server that holds the database.
#pragma once
#include "core/AppPaths.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QLabel;
class QPushButton;

namespace domv {

class TMain_DM;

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

public slots:
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void done(int r) override;

private:
    void fillFromFile();

    // Object names: IP1MaskEdit to IP4MaskEdit, PfadEnterEdit, ErrorLabel, OKBtn,
    // CancelBtn, HelpBtn; the port, the database account and the secret of the
    // mail passwords (PortEdit, BenutzerEdit, KennwortEdit, SchluesselEdit) are
    // what a Firebird server on Linux needs besides the address.
    std::array<QLineEdit*, 4> m_ip{};
    QLineEdit* m_path = nullptr;
    QLineEdit* m_port = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_schluessel = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_connectButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_helpButton = nullptr;

    TMain_DM& m_dm;
    TMain_DM* m_connectTo;
    QString m_file;
    DatabaseSettings m_settings;
};

}
