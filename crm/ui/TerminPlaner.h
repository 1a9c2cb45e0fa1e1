#pragma once

#include "crm/TerminAnsichtDaten.h"

#include <QDate>
#include <QList>
#include <QRect>
#include <QWidget>

namespace domv {

// The drawn calendar of the "Termine" page: the day and week views with time
// slots, the month grid, the year and the planning view (staff rows over the
// shown days). It shows the occurrences it is given and lays them out whenever
// they or its size change; opening and creating appointments are left to whoever
// listens to its signals.
class TerminPlaner : public QWidget {
    Q_OBJECT
public:
    // Same numbering as the page's sheets.
    enum Ansicht { Tag = 0, Woche = 1, Monat = 2, Jahr = 3, Planung = 4 };

    explicit TerminPlaner(QWidget* parent = nullptr);

    void setAnsicht(int ansicht);
    int ansicht() const { return m_ansicht; }
    // The shown days (von..bis), the date the view was opened on and the occurrences.
    void setTermine(const QDate& von, const QDate& bis, const QDate& datum, const QList<TerminVorkommen>& termine);
    const QList<TerminVorkommen>& termine() const { return m_termine; }
    QDate von() const { return m_von; }
    QDate bis() const { return m_bis; }
    // The rows of the planning view: staff IDs with their names; appointments of no
    // listed staff member stand in a last row.
    void setMitarbeiter(const QList<int>& ids, const QStringList& namen);
    // The first hour the day and week views show at their top.
    void setErsteStunde(int stunde);
    int ersteStunde() const { return m_ersteStunde; }

    // Where the occurrence termine()[index] is drawn (its first box; empty when not shown).
    QRect terminRechteck(int index) const;
    // The occurrence drawn at a point; -1 when none.
    int terminBei(const QPoint& p) const;
    // The day and time a point stands for (the slot's start; invalid outside the days).
    QDateTime zeitBei(const QPoint& p) const;
    // The boxes drawn, after the last layout.
    int anzahlKaesten() const { return int(m_kaesten.size()); }

    // The chosen occurrence (a click on it, kept through a reload); -1 none.
    int gewaehlt() const { return m_gewaehlt; }
    void waehlen(int index);
    // Chooses the occurrence of nr starting at beginn (local time); false when not shown.
    bool waehlen(int nr, const QDateTime& beginn);

signals:
    // A double click on an appointment (or Enter, or "Öffnen"): its NR and the
    // start of the occurrence.
    void terminDoppelklick(int nr, const QDateTime& vorkommen);
    // A double click on free space (or "Neuer Termin"): a new appointment from that time.
    void neuerTermin(const QDateTime& beginn);
    // The Delete key or "Löschen" on the chosen occurrence.
    void terminLoeschen(int nr, const QDateTime& vorkommen);
    // An appointment dragged to new times (local times): in the day and week views
    // by its time slots, or by its lower edge its end; in the month view by days.
    void terminVerschoben(int nr, const QDateTime& vorkommen, const QDateTime& beginn, const QDateTime& ende);
    // A click on a day's number in the month view.
    void tagGewaehlt(const QDate& tag);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Kasten {
        int termin = -1;
        QRect rect;
        bool mitZeit = true; // the start time stands before the subject
    };
    // Geometry of the views, as the last layout placed them.
    struct Raster {
        QRect flaeche;    // the days' area (day/week: the slots)
        QRect kopf;       // day names
        QRect ganztags;   // day/week: the band of whole-day appointments
        int spalten = 1;  // day columns (day/week/planning), 7 (month), 37 (year)
        int zeilen = 1;   // weeks (month), months (year), staff rows (planning)
        int slotHoehe = 20;
        int linkerRand = 0;
        QList<int> zeilenOben; // planning: top of each row, plus the bottom
    };

    void anordnen();
    void anordnenTagWoche();
    void anordnenMonat();
    void anordnenJahr();
    void anordnenPlanung();
    void zeichneKasten(class QPainter& p, const Kasten& k) const;
    void zeichneTagWoche(QPainter& p) const;
    void zeichneMonat(QPainter& p) const;
    void zeichneJahr(QPainter& p) const;
    void zeichnePlanung(QPainter& p) const;
    int tage() const { return int(m_von.daysTo(m_bis)) + 1; }
    int sichtbareSlots() const;
    // Whether a point stands on the lower edge of a timed box in the day or week view.
    bool aufUnteremRand(int termin, const QPoint& p) const;
    // The occurrence's times for a drag from the press point to p.
    TerminVorkommen gezogen(const QPoint& p) const;
    void ziehenAbbrechen();

    // A press on an appointment, a drag once the mouse has moved far enough.
    struct Ziehen {
        int termin = -1;
        bool ende = false;  // the lower edge: only the end moves
        bool aktiv = false;
        QPoint start;
        TerminVorkommen original;
    };
    Ziehen m_ziehen;
    int m_gewaehlt = -1;

    int m_ansicht = Tag;
    QDate m_von;
    QDate m_bis;
    QDate m_datum;
    QList<TerminVorkommen> m_termine;
    QList<int> m_mitarbeiterIds;
    QStringList m_mitarbeiterNamen;
    int m_ersteStunde = 7;
    QList<Kasten> m_kaesten;
    QList<int> m_ueberlauf; // month: days (from von) with more appointments than fit
    Raster m_raster;
};

}
