// "Informationen  zum Portal ": what the owners' portal offers, membership, the
// test access and, for members, the start of the upload program.
#pragma once
#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;
class QPushButton;

namespace domv {

class TcpLogInDlg : public QDialog {
    Q_OBJECT
public:
    explicit TcpLogInDlg(QWidget* parent = nullptr);
    // True when closed with "Ich bin bereits Mitglied ...".
    bool Execute();
    QLabel* cxLabelDemo() const { return m_demo; }

private:
    void mitglied();
    void testzugang();

    QLabel* m_demo = nullptr;
    QPushButton* m_mitglied = nullptr;
    QPushButton* m_zurueck = nullptr;
};

// "Informationen zum Testzugang auf das Portal ": the sample property 999 and the
// test owner's and test tenant's access data; OK opens the portal.
class TcpDemoInfoDlg : public QDialog {
    Q_OBJECT
public:
    explicit TcpDemoInfoDlg(QWidget* parent = nullptr);
};

// "Dokumente im Internet veröffentlichen": the checks before the upload program
// starts and the start itself (TVars.StartPortal); true when it was started.
bool StartPortal(QWidget* parent);
// The membership and hosting contract: the copy in the data folder, else the maker's.
void PortalVertragOeffnen();
// Starts the upload program with its arguments; tests put a recorder in.
std::function<bool(const QString& programm, const QStringList& argumente)>& portalStarter();

}
