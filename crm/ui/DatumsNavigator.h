#pragma once

#include <QDate>
#include <QList>
#include <QRect>
#include <QWidget>

#include <set>

namespace domv {

// The calendar's date navigator: two months side by side in which the user
// chooses one day, a run of days (drag or Shift+click) or single days added with
// Ctrl+click. It tells when the user changed the choice; the page decides which
// sheet shows it.
class DatumsNavigator : public QWidget {
    Q_OBJECT
public:
    explicit DatumsNavigator(QWidget* parent = nullptr);

    // The month shown in the left column (any day of it).
    void setErsterMonat(const QDate& datum);
    QDate ersterMonat() const { return m_erster; }
    // Chooses the days von..bis without telling anyone; the months shown stay.
    void setAuswahl(const QDate& von, const QDate& bis);
    // The chosen days in order.
    QList<QDate> auswahl() const { return QList<QDate>(m_auswahl.begin(), m_auswahl.end()); }
    // Where a day of the shown months is drawn; empty when it is not shown.
    QRect tagRechteck(const QDate& tag) const;
    QRect zurueckRechteck() const;
    QRect weiterRechteck() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // The user chose other days.
    void auswahlGeaendert();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect monatsRechteck(int spalte) const;
    QDate tagBei(const QPoint& p) const;
    void bereichWaehlen(const QDate& bis);

    QDate m_erster;
    std::set<QDate> m_auswahl;
    std::set<QDate> m_basis; // the choice before a Ctrl+drag
    QDate m_anker;
    bool m_ziehen = false;
    bool m_geaendert = false; // a day was pressed: the release tells
};

}
