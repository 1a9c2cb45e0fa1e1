#include "shell/ui/TMain.h"
#include "core/AppPaths.h"
#include "core/DatabaseLocation.h"
#include "core/Messages.h"
#include "core/Telephony.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/ui/TNetzIniDlg.h"

#include <QFileInfo>
#include <QLabel>
#include <QTimer>

namespace domv {

TMain::TMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Domvira"));
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("StatusLabel"));
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
    resize(1024, 700);
}

TMain::~TMain() = default;

QString TMain::ServerVerbindungsDatei() const
{
    return AppPaths::userDatenPfad() + kServerVerbindungsDatei;
}

bool TMain::DatenbankLokal() const
{
    return QFileInfo::exists(Vars->DatenPfad + kHauptDatenbank);
}

bool TMain::DatenbankPfadSetzen()
{
    const DatabaseSettings settings = DatabaseSettings::load();
    DatenbankOrt ort = datenbankOrtBestimmen(Vars->DatenPfad, ServerVerbindungsDatei(), settings);
    if (ort.quelle == DatenbankOrt::Unbekannt) {
        // A fresh installation: this PC gets its own database unless it is a workstation.
        const int answer = MsgDlg(QStringLiteral("Auf diesem PC wurde keine Domvira-Datenbank gefunden.\r\r"
                                                 "Ja: eine neue Datenbank auf diesem PC anlegen.\r"
                                                 "Nein: die Verbindung zu einem Domvira Server-PC einrichten."),
                                  MsgKind::Confirmation, MsgButton::Yes | MsgButton::No);
        if (answer == mrYes) {
            try {
                lokaleDatenbankenAnlegen(Vars->DatenPfad, settings);
            } catch (const DbError& e) {
                MsgDlg(QStringLiteral("Die Datenbank kann nicht angelegt werden.\r\r") + e.message(), MsgKind::Error);
                return false;
            }
            ort = datenbankOrtBestimmen(Vars->DatenPfad, ServerVerbindungsDatei(), settings);
        } else {
            TNetzIniDlg dlg(*Main_DM, ServerVerbindungsDatei(), settings, this);
            if (dlg.Execute() == mrNo)
                return false;
            ort.datenbankPfad = dlg.DatenbankPfad;
            ort.gbakDateiName = dlg.GbakDateiName;
            // The dialog's connection is reopened by the opening sequence with the stored path.
            Main_DM->IBDatabaseBerichte.close();
            Main_DM->IBDatabase1.close();
        }
    }
    Vars->DatenbankPfad = ort.datenbankPfad;
    Vars->GbakDateiName = ort.gbakDateiName;
    return true;
}

bool TMain::DatenbankOeffnen()
{
    const DatabaseSettings settings = DatabaseSettings::load();
    for (;;) {
        if (connectDatabase(*Main_DM, Vars->DatenbankPfad, settings) == 1)
            return true;
        if (DatenbankLokal())
            return false;
        // A workstation whose stored server cannot be reached is offered the dialog again.
        TNetzIniDlg dlg(*Main_DM, ServerVerbindungsDatei(), settings, this);
        if (dlg.Execute() == mrNo)
            return false;
        Main_DM->IBDatabaseBerichte.close();
        Main_DM->IBDatabase1.close();
        Vars->DatenbankPfad = dlg.DatenbankPfad;
        Vars->GbakDateiName = dlg.GbakDateiName;
    }
}

void TMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (m_opened)
        return;
    m_opened = true;
    // Nothing reads the database before the window is first shown.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

}
