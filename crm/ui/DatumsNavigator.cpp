#include "crm/ui/DatumsNavigator.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace domv {

namespace {

constexpr int kMonatsSpalten = 2;
constexpr int kZelleB = 22;
constexpr int kZelleH = 18;
constexpr int kRand = 6;
constexpr int kTitel = 22;
constexpr int kWochentage = 16;

QDate ersterDesMonats(const QDate& d)
{
    return QDate(d.year(), d.month(), 1);
}

}

DatumsNavigator::DatumsNavigator(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cxDateNavigator"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_erster = ersterDesMonats(QDate::currentDate());
    m_auswahl.insert(QDate::currentDate());
}

QSize DatumsNavigator::sizeHint() const
{
    return QSize(kMonatsSpalten * 7 * kZelleB + (kMonatsSpalten + 1) * kRand, kTitel + kWochentage + 6 * kZelleH + kRand);
}

void DatumsNavigator::setErsterMonat(const QDate& datum)
{
    m_erster = ersterDesMonats(datum);
    update();
}

void DatumsNavigator::setAuswahl(const QDate& von, const QDate& bis)
{
    m_auswahl.clear();
    for (QDate d = von; d.isValid() && d <= bis; d = d.addDays(1))
        m_auswahl.insert(d);
    m_anker = von;
    update();
}

QRect DatumsNavigator::monatsRechteck(int spalte) const
{
    return QRect(kRand + spalte * (7 * kZelleB + kRand), 0, 7 * kZelleB, kTitel + kWochentage + 6 * kZelleH);
}

QRect DatumsNavigator::zurueckRechteck() const
{
    const QRect m = monatsRechteck(0);
    return QRect(m.left(), 2, 18, kTitel - 4);
}

QRect DatumsNavigator::weiterRechteck() const
{
    const QRect m = monatsRechteck(kMonatsSpalten - 1);
    return QRect(m.right() - 17, 2, 18, kTitel - 4);
}

QRect DatumsNavigator::tagRechteck(const QDate& tag) const
{
    for (int s = 0; s < kMonatsSpalten; ++s) {
        const QDate erster = m_erster.addMonths(s);
        if (tag.year() != erster.year() || tag.month() != erster.month())
            continue;
        const int index = erster.dayOfWeek() - 1 + tag.day() - 1;
        const QRect m = monatsRechteck(s);
        return QRect(m.left() + (index % 7) * kZelleB, m.top() + kTitel + kWochentage + (index / 7) * kZelleH, kZelleB, kZelleH);
    }
    return {};
}

QDate DatumsNavigator::tagBei(const QPoint& p) const
{
    for (int s = 0; s < kMonatsSpalten; ++s) {
        const QRect m = monatsRechteck(s);
        const QRect tage(m.left(), m.top() + kTitel + kWochentage, 7 * kZelleB, 6 * kZelleH);
        if (!tage.contains(p))
            continue;
        const QDate erster = m_erster.addMonths(s);
        const int index = ((p.y() - tage.top()) / kZelleH) * 7 + (p.x() - tage.left()) / kZelleB;
        const int tag = index - (erster.dayOfWeek() - 1) + 1;
        if (tag < 1 || tag > erster.daysInMonth())
            return {};
        return QDate(erster.year(), erster.month(), tag);
    }
    return {};
}

void DatumsNavigator::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QLocale de = locale();
    const QDate heute = QDate::currentDate();
    for (int s = 0; s < kMonatsSpalten; ++s) {
        const QDate erster = m_erster.addMonths(s);
        const QRect m = monatsRechteck(s);
        p.fillRect(QRect(m.left(), m.top(), m.width(), kTitel), QColor(232, 236, 242));
        p.setPen(Qt::black);
        QFont fett = font();
        fett.setBold(true);
        p.setFont(fett);
        p.drawText(QRect(m.left(), m.top(), m.width(), kTitel), Qt::AlignCenter,
                   de.standaloneMonthName(erster.month()) + u' ' + QString::number(erster.year()));
        p.setFont(font());
        for (int t = 0; t < 7; ++t)
            p.drawText(QRect(m.left() + t * kZelleB, m.top() + kTitel, kZelleB, kWochentage), Qt::AlignCenter,
                       de.dayName(t + 1, QLocale::ShortFormat).left(2));
        p.setPen(QColor(180, 180, 180));
        p.drawLine(m.left(), m.top() + kTitel + kWochentage - 1, m.right(), m.top() + kTitel + kWochentage - 1);
        for (int tag = 1; tag <= erster.daysInMonth(); ++tag) {
            const QDate d(erster.year(), erster.month(), tag);
            const QRect r = tagRechteck(d);
            const bool gewaehlt = m_auswahl.count(d) > 0;
            if (gewaehlt)
                p.fillRect(r.adjusted(1, 0, -1, 0), QColor(51, 102, 204));
            if (d == heute) {
                p.setPen(QColor(200, 0, 0));
                p.drawRect(r.adjusted(1, 0, -2, -1));
            }
            p.setPen(gewaehlt ? Qt::white : (d.dayOfWeek() >= 6 ? QColor(140, 140, 140) : QColor(Qt::black)));
            p.drawText(r, Qt::AlignCenter, QString::number(tag));
        }
    }
    p.setPen(Qt::black);
    p.drawText(zurueckRechteck(), Qt::AlignCenter, QStringLiteral("\u25C0"));
    p.drawText(weiterRechteck(), Qt::AlignCenter, QStringLiteral("\u25B6"));
}

void DatumsNavigator::bereichWaehlen(const QDate& bis)
{
    std::set<QDate> neu = m_basis;
    const QDate a = std::min(m_anker, bis), b = std::max(m_anker, bis);
    for (QDate d = a; d <= b; d = d.addDays(1))
        neu.insert(d);
    if (neu != m_auswahl) {
        m_auswahl = neu;
        update();
    }
}

void DatumsNavigator::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    if (zurueckRechteck().contains(pos)) {
        setErsterMonat(m_erster.addMonths(-1));
        return;
    }
    if (weiterRechteck().contains(pos)) {
        setErsterMonat(m_erster.addMonths(1));
        return;
    }
    const QDate tag = tagBei(pos);
    if (!tag.isValid())
        return;
    m_geaendert = true; // the release tells the page
    const bool strg = event->modifiers() & Qt::ControlModifier;
    const bool umschalt = event->modifiers() & Qt::ShiftModifier;
    if (strg && m_auswahl.count(tag) && m_auswahl.size() > 1) {
        // Ctrl+click on a chosen day takes it out again.
        m_auswahl.erase(tag);
        update();
        return;
    }
    if (!(umschalt && m_anker.isValid()))
        m_anker = tag;
    m_basis = strg ? m_auswahl : std::set<QDate>();
    m_ziehen = true;
    bereichWaehlen(tag);
}

void DatumsNavigator::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_ziehen)
        return;
    const QDate tag = tagBei(event->position().toPoint());
    if (tag.isValid())
        bereichWaehlen(tag);
}

void DatumsNavigator::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_ziehen = false;
    if (!m_geaendert)
        return;
    // Also a click on the one chosen day tells: the page may show it on another sheet.
    m_geaendert = false;
    emit auswahlGeaendert();
}

}
