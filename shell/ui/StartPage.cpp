/*
 * Builds the start page as a centred card of labels and paints the background and the card's frame
 * itself. applyStyle stores three colours and requests a repaint, and paintEvent draws nothing
 * until that has happened once. The setters only change the label texts.
 */
#include "shell/ui/StartPage.h"
#include "core/AppStyles.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/Rundrahmen.h"
#include "shell/ui/Textfarbe.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace domv {

StartPage::StartPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelSuchBG"));
    auto* outer = new QVBoxLayout(this);
    outer->addStretch(1);
    auto* card = new QFrame(this);
    m_card = card;
    card->setObjectName(QStringLiteral("StartCard"));
    // The page paints the card; its 1 px frame stays as margin.
    card->setFrameShape(QFrame::NoFrame);
    card->setContentsMargins(1, 1, 1, 1);
    card->setMaximumWidth(640);
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(28, 22, 28, 22);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(card);
    icon->setPixmap(themeIcon(QStringLiteral("go-home")).pixmap(48, 48));
    top->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("Domvira"), card);
    QFont tf = title->font();
    // Scales with the application font: 10 pt gives a title of 22 pt.
    tf.setPointSizeF(tf.pointSizeF() * 2.2);
    tf.setBold(true);
    title->setFont(tf);
    top->addWidget(title);
    top->addStretch(1);
    v->addLayout(top);
    v->addSpacing(8);
    auto* hl = new QLabel(QStringLiteral("Aktuelles Objekt:"), card);
    QFont bf = hl->font();
    bf.setBold(true);
    hl->setFont(bf);
    v->addWidget(hl);
    m_haus = new QLabel(card);
    m_haus->setObjectName(QStringLiteral("StartHausLabel"));
    v->addWidget(m_haus);
    auto* wl = new QLabel(QStringLiteral("Aktuelle Wohnung:"), card);
    wl->setFont(bf);
    v->addWidget(wl);
    m_wohnung = new QLabel(card);
    m_wohnung->setObjectName(QStringLiteral("StartWhgLabel"));
    v->addWidget(m_wohnung);
    v->addSpacing(10);
    auto* hint = new QLabel(QStringLiteral("F3: Buchungsansicht ein- und ausschalten"), card);
    textfarbeSetzen(hint, QColor(0x70, 0x70, 0x70));
    v->addWidget(hint);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // Stretches 1:2:1 give the card about half the width, 500 px on a page 1000 px wide, until its
    // maximum of 640 px holds it. The vertical stretches, 1 above and 2 below, keep it above the
    // middle.
    row->addWidget(card, 2);
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(2);
}

void StartPage::setHaus(const QString& text)
{
    m_haus->setText(text);
}

void StartPage::setWohnung(const QString& text)
{
    m_wohnung->setText(text);
}

void StartPage::applyStyle(const AppStyle& s)
{
    m_oben = s.oddRow;
    m_unten = s.dialogBackground;
    // darker(120) divides the brightness by 1.2, so a value of 240 becomes 200 and the frame
    // stands out slightly from any background.
    m_rand = s.dialogBackground.darker(120);
    update();
}

void StartPage::paintEvent(QPaintEvent*)
{
    // A default QColor is invalid, which marks the time before the first applyStyle.
    if (!m_unten.isValid())
        return;
    QPainter p(this);
    QLinearGradient verlauf(0, 0, 0, 1);
    // In this mode 0 to 1 spans the filled rectangle, so the gradient fits after a resize without
    // new coordinates.
    verlauf.setCoordinateMode(QGradient::ObjectBoundingMode);
    verlauf.setColorAt(0, m_oben);
    verlauf.setColorAt(1, m_unten);
    p.fillRect(rect(), verlauf);
    // The card is a direct child of the page, so its geometry is already in the painter's
    // coordinates; its labels are drawn over this afterwards.
    rundrahmenMalen(p, m_card->geometry(), 4, Qt::white, m_rand);
}

}
