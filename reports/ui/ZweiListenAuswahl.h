#pragma once
#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace domv {

// The two-list choice of the pickers: an available list on the left, a chosen
// list on the right, ">" (selected rows), ">>" (all), "<" and "<<". Moved rows
// are appended to the other list, the last selected first ("all" keeps the
// order); the source list then gets the focus with the row at the former first
// selection selected (the last row when the list became shorter, row 0 when
// nothing was selected). ">" and ">>" are enabled while the left list has rows,
// "<" and "<<" while the right one has.
class ZweiListenAuswahl : public QWidget {
    Q_OBJECT
public:
    ZweiListenAuswahl(const QString& linksTitel, const QString& rechtsTitel, QWidget* parent = nullptr);

    void setListen(const QStringList& links, const QStringList& rechts);
    QStringList links() const;
    QStringList rechts() const;

    // Captions of the two lists.
    void setTitel(const QString& links, const QString& rechts);
    // Only the right-hand list, over the whole width: no left list, captions or buttons.
    void setNurRechts(bool nurRechts);
    QListWidget* linkeListe() const { return m_links; }
    QListWidget* rechteListe() const { return m_rechts; }

    void hin();      // ">"
    void alleHin();  // ">>"
    void zurueck();  // "<"
    void alleZurueck(); // "<<"

private:
    void verschieben(QListWidget* von, QListWidget* nach, bool alle);
    void knoepfe();

    QLabel* m_linksTitel;
    QLabel* m_rechtsTitel;
    QListWidget* m_links;
    QListWidget* m_rechts;
    QPushButton* m_hin;
    QPushButton* m_alleHin;
    QPushButton* m_zurueck;
    QPushButton* m_alleZurueck;
};

}
