#pragma once
#include "core/ui/GruppierteListe.h"

#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QString>
#include <QVariant>
#include <functional>

namespace domv {

// The icon columns of the CRM lists (traffic light, kind, reminder and series,
// house, staff, company): their pictures and the texts their hints and column
// filters name them by.
namespace CrmListenSymbole {

// Whether a list field is one of the icon columns.
bool istSymbol(const QString& feld);
// The text of an icon column's value: "Überfällig" … "Neu" for the traffic light,
// "keine" … "erl. Serie" for the reminder, the kind's text for the kind;
// empty for the other columns (they take their row's text).
QString text(const QString& feld, const QVariant& wert);
// Its picture; empty for no value.
QIcon bild(const QString& feld, const QVariant& wert);

// The columns of the tasks, cases and overview lists, in their order: the subject,
// the traffic light and kind, the kind's text where a list mixes kinds, the
// reminder, the date, documents, house, staff and companies, then any more.
struct Felder {
    QString datum;
    QString mitarbeiter = QStringLiteral("MITARBEITER_ID");
    QString firmen = QStringLiteral("FIRMEN_ID");
    bool art = false;
    bool erinnerung = true;
    QList<GruppierteListe::Spalte> dazu;
};
QList<GruppierteListe::Spalte> listenSpalten(const Felder& f);

}

// The header of a CRM list with its column filters: the arrow at the right of a
// column's caption (or a right click on it) drops down the texts the column
// shows, "(Alle)" first; the list then keeps the rows whose filtered columns
// show the chosen texts.
class CrmSpaltenKopf : public QHeaderView {
    Q_OBJECT
public:
    explicit CrmSpaltenKopf(QWidget* parent = nullptr);

    // The filter text of a column for a dataset row, and how many rows there are.
    std::function<QString(int zeile, int spalte)> filterText;
    std::function<int()> zeilen;

    // Filters column spalte by wert; a null wert removes its filter.
    void setzen(int spalte, const QString& wert);
    void leeren();
    bool aktiv() const { return !m_filter.isEmpty(); }
    // Whether the dataset row passes every filter.
    bool behalten(int zeile) const;
    // The texts the drop-down of a column offers, sorted.
    QStringList werte(int spalte) const;
    // Drops the column's list down at a point of the header.
    void menuZeigen(int spalte, const QPoint& p);

signals:
    // A filter was set or removed: the list shows the rows anew.
    void geaendert();

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QRect pfeil(const QRect& abschnitt) const;
    QHash<int, QString> m_filter;
};

}
