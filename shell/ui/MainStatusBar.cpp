/*
 * Fills the main window's status bar once in the constructor and afterwards only changes the
 * texts, visibility and colours of what stands there. The buttons come ready made from the menus
 * and are recognised by object name; the pointers kept then are what the later setters write to.
 * The two counters are read from the database on request, while the other texts are handed in by
 * the caller.
 */
#include "shell/ui/MainStatusBar.h"
#include "shell/ui/Flaechenmaler.h"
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

// The window is the QObject parent and so deletes this object. m_bar has to be declared before
// m_maler, because the painter is built on it.
MainStatusBar::MainStatusBar(QMainWindow* window, MainMenus& menus)
    : QObject(window)
    , m_bar(window->statusBar())
    , m_maler(new Flaechenmaler(m_bar, Flaechenmaler::Linie::Oben))
{
    m_bar->setObjectName(QStringLiteral("dxRibbonStatusBar1"));
    // The buttons of the catalogue; the view label follows the F3 button, the style
    // button and the currency symbol stand at the right end.
    for (QToolButton* b : menus.buildButtons(QStringLiteral("dxRibbonStatusBar1"), m_bar)) {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIconSize(QSize(16, 16));
        const QString name = b->objectName();
        if (name == QLatin1String("dxBarButtonStil")) {
            m_stil = b;
            m_bar->addPermanentWidget(b);
            // The style button is already placed as a permanent widget, so it must not reach
            // addWidget below.
            continue;
        }
        m_bar->addWidget(b);
        if (name == QLatin1String("dxBarButtonVerwalterLogin"))
            m_verwalter = b;
        else if (name == QLatin1String("dxBarButtonTermineHeute"))
            m_termine = b;
        else if (name == QLatin1String("dxBarButtonFaelligeZahlungen"))
            m_zahlungen = b;
        else if (name == QLatin1String("dxStatusBarButtonAnsicht")) {
            m_ansicht = b;
            m_ansichtText = new QLabel(QStringLiteral("Buchansicht aus"), m_bar);
            m_ansichtText->setObjectName(QStringLiteral("cxStatusBarLabelAnsicht"));
            m_bar->addWidget(m_ansichtText);
        }
    }
    // The setters use the kept pointers without a null check, so a button renamed in the catalogue
    // has to be renamed here too.
    Q_ASSERT(m_verwalter && m_termine && m_zahlungen && m_ansicht && m_stil);
    m_statusText = new QLabel(m_bar);
    m_statusText->setObjectName(QStringLiteral("StatusPanel"));
    m_statusText->hide();
    // Stretch 1 gives the panel the spare width while it is shown.
    m_bar->addWidget(m_statusText, 1);
    m_einheiten = new QLabel(m_bar);
    m_einheiten->setObjectName(QStringLiteral("StatusEinheiten"));
    m_einheiten->hide();
    m_bar->addPermanentWidget(m_einheiten);
    m_geldsymbol = new QLabel(m_bar);
    m_geldsymbol->setObjectName(QStringLiteral("StatusGeldsymbol"));
    m_geldsymbol->setMinimumWidth(40);
    m_geldsymbol->setAlignment(Qt::AlignCenter);
    m_bar->addPermanentWidget(m_geldsymbol);
}

void MainStatusBar::StatusZaehlerAktualisieren(bool termine, bool zahlungen, bool crm)
{
    // Without a connection both buttons keep their last text.
    if (!Main_DM || !Main_DM->mainDatabase.isConnected())
        return;
    Database& db = Main_DM->mainDatabase;
    const QDate heute = QDate::currentDate();
    if (termine) {
        // With the CRM or Outlook in charge the appointments are not counted; the caption gets 0
        // and the two flags instead.
        const int n = (crm || Vars->TermineOutlook) ? 0 : termineHeute(db, heute);
        m_termine->setText(termineCaption(crm, Vars->TermineOutlook, n));
    }
    // -1 replaces the administrator number when AlleObjekte is set.
    if (zahlungen)
        m_zahlungen->setText(faelligeZahlungenCaption(faelligeZahlungen(db, heute, Vars->AlleObjekte ? -1 : Vars->AktVerwNr)));
}

void MainStatusBar::setVerwalter(const QString& name)
{
    m_verwalter->setText(name.isEmpty() ? QStringLiteral("Verwalter") : name);
}

void MainStatusBar::setStatusText(const QString& text)
{
    m_statusText->setText(text);
    m_statusText->setVisible(!text.isEmpty());
    // Paints at once, since a long command may keep the event loop from doing so.
    if (!text.isEmpty())
        m_statusText->repaint();
}

void MainStatusBar::setGeldsymbol(const QString& symbol)
{
    m_geldsymbol->setText(symbol);
}

void MainStatusBar::setEinheiten(int anzahl)
{
    m_einheiten->setText(QStringLiteral("Einheiten: %1").arg(anzahl));
    // A negative count hides the label; 0 is still shown, as "Einheiten: 0".
    m_einheiten->setVisible(anzahl >= 0);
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
    // darker(120) divides the brightness by 1.2, so a value of 240 becomes 200.
    m_maler->setFarben(s.dialogBackground, s.dialogBackground.darker(120));
}

}
