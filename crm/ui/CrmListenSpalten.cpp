#include "crm/ui/CrmListenSpalten.h"

#include "crm/CrmVars.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSet>

namespace domv {

namespace CrmListenSymbole {

namespace {

const QStringList kSymbole = {QStringLiteral("AMPEL_ICON"),       QStringLiteral("TYP_ICON"),    QStringLiteral("ERINNERUNG_ICON"),
                              QStringLiteral("OBJEKT_ICON"),      QStringLiteral("MITARBEITER_ICON"), QStringLiteral("KONTAKT_ICON")};

const QColor kGrau(150, 150, 150);

// A 16-pixel picture drawn by f.
template <typename F>
QIcon zeichnen(F f)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    f(g);
    g.end();
    return QIcon(p);
}

QIcon punkt(const QColor& c)
{
    return zeichnen([c](QPainter& g) {
        g.setPen(c.darker(140));
        g.setBrush(c);
        g.drawEllipse(QRectF(3, 3, 10, 10));
    });
}

QIcon buchstabe(const QString& b, const QColor& c)
{
    return zeichnen([b, c](QPainter& g) {
        g.setPen(Qt::NoPen);
        g.setBrush(c);
        g.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
        QFont f = g.font();
        f.setPixelSize(11);
        f.setBold(true);
        g.setFont(f);
        g.setPen(Qt::white);
        g.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, b);
    });
}

QIcon uhrUndSerie(bool uhr, bool serie, const QColor& c)
{
    return zeichnen([uhr, serie, c](QPainter& g) {
        g.setPen(QPen(c, 1.4));
        if (uhr) {
            g.setBrush(Qt::white);
            g.drawEllipse(QRectF(1.5, 1.5, 10, 10));
            g.drawLine(QPointF(6.5, 6.5), QPointF(6.5, 3.5));
            g.drawLine(QPointF(6.5, 6.5), QPointF(9, 6.5));
        }
        if (serie) {
            g.setBrush(Qt::NoBrush);
            g.drawArc(QRectF(uhr ? 7 : 3, uhr ? 7 : 3, 8, 8), 30 * 16, 280 * 16);
            g.drawLine(QPointF(uhr ? 14.5 : 10.5, uhr ? 8 : 4), QPointF(uhr ? 14.5 : 10.5, uhr ? 10.5 : 6.5));
        }
    });
}

QIcon haus(const QColor& c)
{
    return zeichnen([c](QPainter& g) {
        QPainterPath dach;
        dach.moveTo(1, 8);
        dach.lineTo(8, 1.5);
        dach.lineTo(15, 8);
        g.setPen(QPen(c, 1.5));
        g.setBrush(Qt::NoBrush);
        g.drawPath(dach);
        g.setBrush(c);
        g.drawRect(QRectF(4, 8, 8, 6));
    });
}

QIcon person(const QColor& c)
{
    return zeichnen([c](QPainter& g) {
        g.setPen(Qt::NoPen);
        g.setBrush(c);
        g.drawEllipse(QRectF(5, 1.5, 6, 6));
        g.drawRoundedRect(QRectF(2.5, 8.5, 11, 6.5), 3, 3);
    });
}

QIcon firma(const QColor& c)
{
    return zeichnen([c](QPainter& g) {
        g.setPen(Qt::NoPen);
        g.setBrush(c);
        g.drawRect(QRectF(2, 3, 7, 12));
        g.drawRect(QRectF(9, 7, 5, 8));
        g.setBrush(Qt::white);
        for (int y : {5, 8, 11})
            g.drawRect(QRectF(4, y, 3, 1.5));
    });
}

}

QList<GruppierteListe::Spalte> listenSpalten(const Felder& f)
{
    QList<GruppierteListe::Spalte> s{{QStringLiteral("BETREFF"), QStringLiteral("Betreff")},
                                     {QStringLiteral("AMPEL_ICON"), {}},
                                     {QStringLiteral("TYP_ICON"), {}}};
    if (f.art)
        s.append({QStringLiteral("TYP"), QStringLiteral("Art")});
    if (f.erinnerung)
        s.append({QStringLiteral("ERINNERUNG_ICON"), {}});
    s.append({{f.datum, QStringLiteral("Datum")},
              {QStringLiteral("ANZ_DOC"), QStringLiteral("Dok.")},
              {QStringLiteral("OBJEKT_ICON"), {}},
              {QStringLiteral("OBJ_INFO"), QStringLiteral("Objekt")},
              {QStringLiteral("MITARBEITER_ICON"), {}},
              {f.mitarbeiter, QStringLiteral("Mitarbeiter")},
              {QStringLiteral("KONTAKT_ICON"), {}},
              {f.firmen, QStringLiteral("Firmen")}});
    s.append(f.dazu);
    return s;
}

bool istSymbol(const QString& feld)
{
    return kSymbole.contains(feld);
}

QString text(const QString& feld, const QVariant& wert)
{
    const int w = wert.isNull() || !wert.isValid() ? 0 : wert.toInt();
    if (feld == QLatin1String("AMPEL_ICON")) {
        static const char* const t[] = {"", "Überfällig", "Fällig", "Bald fällig", "Erledigt", "Offen", "Neu"};
        return w >= 1 && w <= 6 ? QString::fromUtf8(t[w]) : QString();
    }
    if (feld == QLatin1String("ERINNERUNG_ICON")) {
        static const char* const t[] = {"keine", "offene Erinnerung", "erl. Erinnerung", "offene Erinnerung und Serie",
                                        "erl. Erinnerung und Serie", "offene Serie", "erl. Serie"};
        return w >= 0 && w <= 6 ? QString::fromUtf8(t[w]) : QString();
    }
    if (feld == QLatin1String("TYP_ICON"))
        return CrmVars::CRMTypeText(w);
    return {};
}

QIcon bild(const QString& feld, const QVariant& wert)
{
    if (wert.isNull() || !wert.isValid())
        return {};
    const int w = wert.toInt();
    const CrmVars& v = crmVars();
    if (feld == QLatin1String("AMPEL_ICON")) {
        switch (w) {
        case 1: return punkt(CrmVars::FarbeAusBgr(v.AmpelFarben[1]));
        case 2: return punkt(CrmVars::FarbeAusBgr(v.AmpelFarben[2]));
        case 3: return punkt(CrmVars::FarbeAusBgr(v.AmpelFarben[3]));
        case 4: return punkt(kGrau);
        case 5: return punkt(QColor(70, 130, 200));
        case 6: return punkt(QColor(240, 160, 30));
        default: return {};
        }
    }
    if (feld == QLatin1String("TYP_ICON")) {
        // 11..21: task (current), task, done task, call, done call, mail, done mail,
        // appointment, done appointment, case, done case.
        static const char* const b[] = {"A", "A", "A", "T", "T", "E", "E", "K", "K", "V", "V"};
        if (w < 11 || w > 21)
            return {};
        const bool erledigt = w == 13 || w == 15 || w == 17 || w == 19 || w == 21;
        const QColor farben[] = {QColor(40, 120, 200), QColor(40, 120, 200), QColor(40, 120, 200), QColor(60, 150, 80), QColor(60, 150, 80),
                                 QColor(200, 130, 40),  QColor(200, 130, 40),  QColor(150, 80, 170), QColor(150, 80, 170), QColor(180, 60, 60),
                                 QColor(180, 60, 60)};
        return buchstabe(QString::fromLatin1(b[w - 11]), erledigt ? kGrau : farben[w - 11]);
    }
    if (feld == QLatin1String("ERINNERUNG_ICON")) {
        if (w < 1 || w > 6)
            return {};
        const bool erledigt = w == 2 || w == 4 || w == 6;
        return uhrUndSerie(w <= 4, w >= 3, erledigt ? kGrau : QColor(40, 90, 160));
    }
    if (feld == QLatin1String("OBJEKT_ICON"))
        return w > 0 ? haus(QColor(60, 140, 90)) : QIcon();
    if (feld == QLatin1String("MITARBEITER_ICON")) {
        // 1 with me, 2 others; 3 and 4 the same of a done item.
        if (w < 1 || w > 4)
            return {};
        return person(w >= 3 ? kGrau : w == 1 ? QColor(40, 110, 200) : QColor(110, 110, 110));
    }
    if (feld == QLatin1String("KONTAKT_ICON"))
        return w == 1 ? firma(QColor(150, 110, 50)) : w == 2 ? firma(kGrau) : QIcon();
    return {};
}

}

CrmSpaltenKopf::CrmSpaltenKopf(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QHeaderView::customContextMenuRequested, this, [this](const QPoint& p) {
        const int c = logicalIndexAt(p);
        if (c >= 0)
            menuZeigen(c, p);
    });
}

void CrmSpaltenKopf::setzen(int spalte, const QString& wert)
{
    if (wert.isNull())
        m_filter.remove(spalte);
    else
        m_filter.insert(spalte, wert);
    viewport()->update();
    emit geaendert();
}

void CrmSpaltenKopf::leeren()
{
    if (m_filter.isEmpty())
        return;
    m_filter.clear();
    viewport()->update();
    emit geaendert();
}

bool CrmSpaltenKopf::behalten(int zeile) const
{
    for (auto it = m_filter.cbegin(); it != m_filter.cend(); ++it)
        if (!filterText || filterText(zeile, it.key()) != it.value())
            return false;
    return true;
}

QStringList CrmSpaltenKopf::werte(int spalte) const
{
    QSet<QString> gesehen;
    QStringList l;
    const int n = zeilen ? zeilen() : 0;
    for (int z = 0; z < n && filterText; ++z) {
        const QString t = filterText(z, spalte);
        if (!gesehen.contains(t)) {
            gesehen.insert(t);
            l << t;
        }
    }
    l.sort();
    return l;
}

void CrmSpaltenKopf::menuZeigen(int spalte, const QPoint& p)
{
    QMenu menu(this);
    connect(menu.addAction(QStringLiteral("(Alle)")), &QAction::triggered, this, [this, spalte] { setzen(spalte, QString()); });
    for (const QString& w : werte(spalte)) {
        QAction* a = menu.addAction(w.isEmpty() ? QStringLiteral("(Leer)") : w);
        a->setCheckable(true);
        a->setChecked(m_filter.contains(spalte) && m_filter.value(spalte) == w);
        // An empty text filters for the empty cells, not for none.
        connect(a, &QAction::triggered, this, [this, spalte, w] { setzen(spalte, w.isNull() ? QStringLiteral("") : w); });
    }
    menu.exec(mapToGlobal(p));
}

QRect CrmSpaltenKopf::pfeil(const QRect& abschnitt) const
{
    return QRect(abschnitt.right() - 11, abschnitt.center().y() - 4, 9, 8);
}

void CrmSpaltenKopf::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // The style's drawing leaves the painter clipped.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (rect.width() < 30)
        return;
    const QRect r = pfeil(rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // A column filtered draws its arrow blue.
    painter->setBrush(m_filter.contains(logicalIndex) ? QColor(30, 90, 200) : QColor(130, 130, 130));
    const QPointF spitze[] = {QPointF(r.left(), r.top() + 2), QPointF(r.right(), r.top() + 2), QPointF(r.center().x() + 0.5, r.bottom())};
    painter->drawPolygon(spitze, 3);
    painter->restore();
}

void CrmSpaltenKopf::mousePressEvent(QMouseEvent* e)
{
    const int c = logicalIndexAt(e->position().toPoint());
    if (c >= 0 && e->button() == Qt::LeftButton) {
        const QRect abschnitt(sectionViewportPosition(c), 0, sectionSize(c), height());
        if (abschnitt.width() >= 30 && pfeil(abschnitt).adjusted(-3, -4, 3, 4).contains(e->position().toPoint())) {
            menuZeigen(c, e->position().toPoint());
            return;
        }
    }
    QHeaderView::mousePressEvent(e);
}

}
