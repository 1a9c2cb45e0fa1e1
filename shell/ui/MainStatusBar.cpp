#include "shell/ui/MainStatusBar.h"
#include "core/AppStyles.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "shell/StatusCounters.h"
#include "shell/ui/MainMenus.h"
#include "shell/ui/Ribbon.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>

namespace domv {

MainStatusBar::MainStatusBar(QMainWindow* window, MainMenus& menus)
    : QObject(window)
    , m_bar(window->statusBar())
{
    m_bar->setObjectName(QStringLiteral("dxRibbonStatusBar1"));
    auto button = [this, &menus](const char* name, const QString& caption, const char* icon, const char* command) {
        auto* b = new QToolButton(m_bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setIcon(themeIcon(QString::fromLatin1(icon)));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        b->setIconSize(QSize(16, 16));
        const QString cmd = QString::fromLatin1(command);
        connect(b, &QToolButton::clicked, this, [&menus, b, cmd] { menus.run(cmd, b->text()); });
        menus.addItem(cmd, b);
        return b;
    };
    m_verwalter = button("dxBarButtonVerwalterLogin", QStringLiteral("Verwalter"), "contact-new", "dxBarButtonVerwalterLoginClick");
    m_bar->addWidget(m_verwalter);
    m_termine = button("dxBarButtonTermineHeute", QStringLiteral("Keine Termine heute"), "x-office-calendar", "dxBarButtonTermineHeuteClick");
    m_bar->addWidget(m_termine);
    m_zahlungen = button("dxBarButtonFaelligeZahlungen", QStringLiteral("Keine fällige Zahlung"), "appointment", "ZahlLabelClick");
    m_bar->addWidget(m_zahlungen);
    m_ansicht = button("dxStatusBarButtonAnsicht", QStringLiteral("F3"), "view-refresh", "AnsichtMainSButtonClick");
    m_bar->addWidget(m_ansicht);
    m_ansichtText = new QLabel(QStringLiteral("Buchansicht aus"), m_bar);
    m_ansichtText->setObjectName(QStringLiteral("cxStatusBarLabelAnsicht"));
    m_bar->addWidget(m_ansichtText);

    QMenu* stilMenu = menus.buildStyleMenu(window);
    m_stil = button("dxBarButtonStil", QStringLiteral("Stil"), "preferences-desktop-theme", "dxBarButtonStilBlauClick");
    m_stil->setMenu(stilMenu);
    m_stil->setPopupMode(QToolButton::MenuButtonPopup);
    m_bar->addPermanentWidget(m_stil);
    m_geldsymbol = new QLabel(m_bar);
    m_geldsymbol->setObjectName(QStringLiteral("StatusGeldsymbol"));
    m_geldsymbol->setMinimumWidth(40);
    m_geldsymbol->setAlignment(Qt::AlignCenter);
    m_bar->addPermanentWidget(m_geldsymbol);

    // F3 switches the view of the classic layout wherever the focus is.
    auto* f3 = new QAction(window);
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    connect(f3, &QAction::triggered, this, [&menus] {
        if (KlassischeMenues)
            menus.run(QStringLiteral("AnsichtMainSButtonClick"), QStringLiteral("F3"));
    });
    window->addAction(f3);
}

void MainStatusBar::StatusZaehlerAktualisieren(bool termine, bool zahlungen, bool crm)
{
    if (!Main_DM || !Main_DM->mainDatabase.isConnected())
        return;
    Database& db = Main_DM->mainDatabase;
    const QDate heute = QDate::currentDate();
    if (termine) {
        const int n = (crm || Vars->TermineOutlook) ? 0 : termineHeute(db, heute);
        m_termine->setText(termineCaption(crm, Vars->TermineOutlook, n));
    }
    if (zahlungen)
        m_zahlungen->setText(faelligeZahlungenCaption(faelligeZahlungen(db, heute, Vars->AlleObjekte ? -1 : Vars->AktVerwNr)));
}

void MainStatusBar::setVerwalter(const QString& name)
{
    m_verwalter->setText(name.isEmpty() ? QStringLiteral("Verwalter") : name);
}

void MainStatusBar::setGeldsymbol(const QString& symbol)
{
    m_geldsymbol->setText(symbol);
}

void MainStatusBar::setAnsichtSchalterSichtbar(bool sichtbar)
{
    m_ansicht->setVisible(sichtbar);
    m_ansichtText->setVisible(sichtbar);
}

void MainStatusBar::setAnsichtText(const QString& text)
{
    m_ansichtText->setText(text);
}

void MainStatusBar::applyStyle(const AppStyle& s)
{
    const QString back = s.dialogBackground.name();
    const QString border = s.dialogBackground.darker(120).name();
    m_bar->setStyleSheet(QStringLiteral("QStatusBar { background: %1; border-top: 1px solid %2; }").arg(back, border));
}

}
