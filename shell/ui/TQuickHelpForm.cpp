/*
 * Shows a help window that stays on top without blocking the program: topics on the left, and on
 * the right a picture with a hint that changes every two seconds. Each topic carries its action
 * and help number as item data, and itemClicked acts on these, not on the caption. The timer runs
 * from showEvent to closeEvent and moves the pictures on through ZeigeBild.
 */
#include "shell/ui/TQuickHelpForm.h"
#include "core/AppPaths.h"
#include "core/AppStyles.h"
#include "core/TVars.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcQuickHelp, "domv.quickhelp")

namespace domv {

// Shared by all instances and empty until it is set from elsewhere; a click on the video entry
// then only logs a warning.
QString TQuickHelpForm::VideoSeite;

namespace {
// One hint for each picture. ZeigeBild wraps at the same number 8, so both must change together.
const char* const kHinweise[8] = {
    "Klicken Sie auf \"Buchhaltung\"",
    "Sie wechseln in die \"Buchhaltung\"",
    "Klicken Sie auf Register \"Listen\"",
    "Sie wechseln in die Ansicht \"Listen\"",
    "Klicken Sie auf \"Abrechnungen\"",
    "Sie wechseln in \"Abrechnungen\"",
    "Andere Oberfläche einstellen",
    "Mehr als 20 Oberflächen",
};

// Help has the value 0, which toInt() also gives for an item without data, so itemClicked has to
// test isValid() first.
enum Action { Help, Manual, Videos, Nothing };
constexpr int kActionRole = Qt::UserRole;
constexpr int kContextRole = Qt::UserRole + 1;

// The pictures are drawn: a window outline with the step's number.
QPixmap bild(int nr)
{
    QPixmap pm(360, 220);
    const AppStyle& s = appStyle(AnwendungsStil);
    pm.fill(s.dialogBackground);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(s.headingFont, 2));
    p.drawRect(10, 10, 340, 200);
    p.fillRect(11, 11, 339, 36, s.oddRow);
    QFont f = p.font();
    f.setPointSize(36);
    f.setBold(true);
    p.setFont(f);
    // Pictures count from 0 and the user sees them from 1: index 7 shows "8".
    p.drawText(QRect(10, 47, 340, 163), Qt::AlignCenter, QString::number(nr + 1));
    return pm;
}
}

TQuickHelpForm::TQuickHelpForm(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("QuickHelpForm"));
    setWindowTitle(QStringLiteral("Hilfe Schnellstart"));
    setModal(false);
    auto* lay = new QHBoxLayout(this);

    m_navigation = new QTreeWidget(this);
    m_navigation->setObjectName(QStringLiteral("NavBar"));
    m_navigation->setHeaderHidden(true);
    m_navigation->setRootIsDecorated(false);
    m_navigation->setFixedWidth(230);
    auto group = [&](const QString& caption) {
        auto* g = new QTreeWidgetItem(m_navigation, {caption});
        QFont f = g->font(0);
        f.setBold(true);
        g->setFont(0, f);
        // Headings can be clicked but not selected. They get no action data, so itemClicked
        // ignores them.
        g->setFlags(Qt::ItemIsEnabled);
        g->setExpanded(true);
        return g;
    };
    // The help number is used only with Help; other actions leave it at 0.
    auto entry = [](QTreeWidgetItem* g, const QString& caption, Action a, int ctx = 0) {
        auto* it = new QTreeWidgetItem(g, {caption});
        it->setData(0, kActionRole, a);
        it->setData(0, kContextRole, ctx);
        return it;
    };
    QTreeWidgetItem* schnell = group(QStringLiteral("Schnelleinführung"));
    entry(schnell, QStringLiteral("Erste Schritte"), Help, 76);
    entry(schnell, QStringLiteral("Häufige Buchungsfälle"), Help, 78);
    entry(schnell, QStringLiteral("Besondere Umlageverfahren"), Help, 79);
    entry(schnell, QStringLiteral("Buchhaltung in Domvira"), Help, 441);
    entry(schnell, QStringLiteral("Oberfläche bedienen"), Help, 505);
    entry(schnell, QStringLiteral("EMail und Fax konfigurieren"), Help, 500);
    QTreeWidgetItem* handbuecher = group(QStringLiteral("Handbücher (PDF)"));
    entry(handbuecher, QStringLiteral("Schnellstart-Handbuch"), Manual);
    entry(handbuecher, QStringLiteral("Vollhandbuch"), Nothing)->setHidden(true);
    QTreeWidgetItem* videos = group(QStringLiteral("Videos im Internet"));
    entry(videos, QStringLiteral("Videos Überblick Domvira"), Videos);
    m_navigation->expandAll();
    lay->addWidget(m_navigation);

    m_hinweis = new QGroupBox(this);
    m_hinweis->setObjectName(QStringLiteral("HinweisGroupBox"));
    auto* gl = new QVBoxLayout(m_hinweis);
    m_bild = new QLabel(m_hinweis);
    m_bild->setObjectName(QStringLiteral("Bild"));
    gl->addWidget(m_bild);
    lay->addWidget(m_hinweis);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(2000);
    connect(m_timer, &QTimer::timeout, this, &TQuickHelpForm::NaechstesBild);
    connect(m_navigation, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) { itemClicked(it); });
    TVars::ApplyVistaLook(this);
    ZeigeBild(0);
}

void TQuickHelpForm::ZeigeBild(int nr)
{
    // The second modulo keeps negative numbers in range, as % keeps the sign in C++: 8 gives 0,
    // and -1 gives -1, then 7.
    m_aktBild = ((nr % 8) + 8) % 8;
    m_bild->setPixmap(bild(m_aktBild));
    m_hinweis->setTitle(QString::fromUtf8(kHinweise[m_aktBild]));
}

void TQuickHelpForm::NaechstesBild()
{
    ZeigeBild(m_aktBild + 1);
}

void TQuickHelpForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    TVars::ApplyVistaLook(this);
    // The show starts again with the first picture each time the window opens.
    ZeigeBild(0);
    m_timer->start();
}

void TQuickHelpForm::closeEvent(QCloseEvent* e)
{
    MsgDlg(QStringLiteral("Hinweis: Das Hilfe Schnellstart - Fenster wird beim nächsten Start von Domvira nicht mehr "
                          "angezeigt.\rSie finden diese Hilfethemen im Register \"Hilfe\" von Domvira."),
           MsgKind::Information);
    // Stops the drawing for a window no longer visible; showEvent starts it again.
    m_timer->stop();
    QDialog::closeEvent(e);
}

void TQuickHelpForm::itemClicked(QTreeWidgetItem* item)
{
    if (!item->data(0, kActionRole).isValid())
        return;
    switch (item->data(0, kActionRole).toInt()) {
    case Help:
        showHelp(item->data(0, kContextRole).toInt());
        break;
    case Manual: {
        // If the PDF is not installed, help topic 318 opens instead, so the click never goes
        // unanswered.
        const QString pdf = AppPaths::programFolder() + QStringLiteral("handbuch/domviraschnellstart.pdf");
        if (QFileInfo::exists(pdf))
            QDesktopServices::openUrl(QUrl::fromLocalFile(pdf));
        else
            showHelp(318);
        break;
    }
    case Videos:
        if (VideoSeite.isEmpty())
            qCWarning(lcQuickHelp) << "no video page configured";
        else
            QDesktopServices::openUrl(QUrl(VideoSeite));
        break;
    default:
        break;
    }
}

// Returns the top left corner that puts the window in the lower right corner of the screen or of
// the main window. QRect's right() is left plus width minus 1, hence the + 1. On a maximized main
// window 60 pixels stay free at the bottom: a 600 x 300 window on a 1920 x 1080 screen at 0,0 goes
// to 1320, 720.
QPoint TQuickHelpForm::startPosition(QSize self, QRect screen, bool mainMaximized, QRect mainFrame)
{
    if (mainMaximized)
        return QPoint(screen.right() + 1 - self.width(), screen.bottom() + 1 - 60 - self.height());
    return QPoint(mainFrame.right() + 1 - self.width(), mainFrame.bottom() + 1 - self.height());
}

}
