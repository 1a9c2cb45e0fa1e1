#include "correspondence/ui/TTXRuler.h"

#include "correspondence/TxRoutinen.h"
#include "correspondence/ui/TX.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace domv {

TTXRuler::TTXRuler(TX& tx, QWidget* parent) : QWidget(parent), m_tx(tx)
{
    setObjectName(QStringLiteral("TXRuler1"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (auto signal : {&TX::PosChange, &TX::Change, &TX::AnsichtGeaendert})
        connect(&m_tx, signal, this, qOverload<>(&QWidget::update));
}

QSize TTXRuler::sizeHint() const
{
    return {400, 24};
}

double TTXRuler::randLinks() const
{
    // the control's viewport may stand elsewhere than the ruler's left edge
    const int versatz = m_tx.viewport()->mapToGlobal(QPoint(0, 0)).x() - mapToGlobal(QPoint(0, 0)).x();
    return versatz + m_tx.seiteLinksPx() + m_tx.dokument().pageMarginL * m_tx.pixelProTwip();
}

double TTXRuler::xVon(int twips) const
{
    return randLinks() + twips * m_tx.pixelProTwip();
}

int TTXRuler::twipsBei(double x) const
{
    const double k = m_tx.pixelProTwip();
    return k > 0 ? qRound((x - randLinks()) / k) : 0;
}

void TTXRuler::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const TxDokument& d = m_tx.dokument();
    const double k = m_tx.pixelProTwip();
    const double links = randLinks();
    const double seite = links - d.pageMarginL * k;
    const double breite = (d.pageWidth - d.pageMarginL - d.pageMarginR) * k;
    const int h = height();
    p.fillRect(QRectF(seite, 3, d.pageWidth * k, h - 6), QColor(0xC8, 0xC8, 0xC8)); // the margins
    p.fillRect(QRectF(links, 3, breite, h - 6), Qt::white);                         // the text width
    // ticks: quarters of a centimetre or eighths of an inch, numbers at each whole unit
    const bool zoll = TxRoutinen::TxDlgUnit() == 1;
    const int einheit = zoll ? 1440 : 567;
    const int teile = zoll ? 8 : 4;
    p.setPen(QColor(0x40, 0x40, 0x40));
    QFont f = font();
    f.setPointSizeF(7);
    p.setFont(f);
    const int von = -d.pageMarginL * teile / einheit;
    const int bis = (d.pageWidth - d.pageMarginL) * teile / einheit;
    for (int i = von; i <= bis; ++i) {
        const double x = links + double(i) * einheit / teile * k;
        if (i % teile == 0) {
            if (i != 0)
                p.drawText(QRectF(x - 10, 3, 20, h - 6), Qt::AlignCenter, QString::number(std::abs(i / teile)));
        } else {
            const double lang = i % (teile / 2) == 0 ? 6 : 3;
            p.drawLine(QPointF(x, h / 2.0 - lang / 2), QPointF(x, h / 2.0 + lang / 2));
        }
    }
    // the tab stops of the paragraph: small "L" marks
    p.setPen(QPen(Qt::black, 1.5));
    for (int t : m_tx.TabPositions()) {
        const double x = xVon(t);
        p.drawLine(QPointF(x, h - 10), QPointF(x, h - 4));
        p.drawLine(QPointF(x, h - 4), QPointF(x + 5, h - 4));
    }
    // the left indent: a triangle at the bottom edge
    const double x = xVon(m_tx.IndentL());
    QPainterPath dreieck;
    dreieck.moveTo(x, h - 9);
    dreieck.lineTo(x - 5, h - 2);
    dreieck.lineTo(x + 5, h - 2);
    dreieck.closeSubpath();
    p.setPen(Qt::black);
    p.setBrush(QColor(0xE0, 0xE0, 0xE0));
    p.drawPath(dreieck);
}

void TTXRuler::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !m_tx.bearbeitbar())
        return;
    const double x = e->position().x();
    if (std::abs(x - xVon(m_tx.IndentL())) <= 6 && e->position().y() >= height() / 2.0) {
        m_ziehen = true;
        return;
    }
    const int ort = twipsBei(x);
    const int textBreite = m_tx.dokument().pageWidth - m_tx.dokument().pageMarginL - m_tx.dokument().pageMarginR;
    if (ort <= 0 || ort > textBreite)
        return;
    QList<int> tabs = m_tx.TabPositions();
    for (int i = 0; i < tabs.size(); ++i)
        if (std::abs(xVon(tabs[i]) - x) <= kTreffer) {
            tabs.removeAt(i);
            m_tx.setTabPositions(tabs);
            return;
        }
    tabs << ort;
    std::sort(tabs.begin(), tabs.end());
    m_tx.setTabPositions(tabs);
}

void TTXRuler::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_ziehen)
        return;
    const int textBreite = m_tx.dokument().pageWidth - m_tx.dokument().pageMarginL - m_tx.dokument().pageMarginR;
    m_tx.setIndentL(std::clamp(twipsBei(e->position().x()), 0, std::max(0, textBreite - 567)));
}

void TTXRuler::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_ziehen)
        mouseMoveEvent(e);
    m_ziehen = false;
}

}
