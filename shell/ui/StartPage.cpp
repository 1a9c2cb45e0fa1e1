#include "shell/ui/StartPage.h"
#include "core/AppStyles.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/Textfarbe.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace domv {

namespace {
// The card as a white rounded panel with a 1 px frame, corners and edges drawn as Qt draws a
// rounded border, so it looks as it did under a style sheet.
void karteMalen(QPainter& p, const QRect& r, const QColor& rand)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
    QPainterPath flaeche;
    flaeche.moveTo(x + 4, y + 0.5);
    flaeche.lineTo(x + w - 4, y + 0.5);
    flaeche.arcTo(x + w - 7.5, y + 0.5, 7, 7, 90, -90);
    flaeche.lineTo(x + w - 0.5, y + h - 4);
    flaeche.arcTo(x + w - 7.5, y + h - 7.5, 7, 7, 0, -90);
    flaeche.lineTo(x + 4, y + h - 0.5);
    flaeche.arcTo(x + 0.5, y + h - 7.5, 7, 7, 270, -90);
    flaeche.lineTo(x + 0.5, y + 4);
    flaeche.arcTo(x + 0.5, y + 0.5, 7, 7, 180, -90);
    flaeche.closeSubpath();
    p.fillPath(flaeche, Qt::white);
    QPen stift(rand, 1, Qt::SolidLine, Qt::SquareCap);
    const auto kante = [&](const QRectF& linie, const QRectF& bogen1, int start1, int weite1, const QRectF& bogen2, int start2, int weite2) {
        p.setPen(Qt::NoPen);
        p.setBrush(rand);
        p.drawRect(linie);
        p.setPen(stift);
        p.setBrush(Qt::NoBrush);
        p.drawArc(bogen1, start1 * 16, weite1 * 16);
        p.drawArc(bogen2, start2 * 16, weite2 * 16);
    };
    kante(QRectF(x + 4, y + h - 1, w - 8, 1), QRectF(x + 0.5, y + h - 7.5, 7, 7), -90, -45, QRectF(x + w - 7.5, y + h - 7.5, 7, 7), -90, 45);
    kante(QRectF(x + w - 1, y + 4, 1, h - 8), QRectF(x + w - 7.5, y + 0.5, 7, 7), 45, -45, QRectF(x + w - 7.5, y + h - 7.5, 7, 7), 315, 45);
    kante(QRectF(x, y + 4, 1, h - 8), QRectF(x + 0.5, y + 0.5, 7, 7), 135, 45, QRectF(x + 0.5, y + h - 7.5, 7, 7), 180, 45);
    kante(QRectF(x + 4, y, w - 8, 1), QRectF(x + 0.5, y + 0.5, 7, 7), 135, -45, QRectF(x + w - 7.5, y + 0.5, 7, 7), 45, 45);
    p.restore();
}
}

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
    m_rand = s.dialogBackground.darker(120);
    update();
}

void StartPage::paintEvent(QPaintEvent*)
{
    if (!m_unten.isValid())
        return;
    QPainter p(this);
    QLinearGradient verlauf(0, 0, 0, 1);
    verlauf.setCoordinateMode(QGradient::ObjectBoundingMode);
    verlauf.setColorAt(0, m_oben);
    verlauf.setColorAt(1, m_unten);
    p.fillRect(rect(), verlauf);
    karteMalen(p, m_card->geometry(), m_rand);
}

}
