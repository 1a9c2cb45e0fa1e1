#pragma once
#include "core/TabPercentages.h"

#include <QListWidget>

namespace domv {

// A list box whose items are columns separated by tabs; the tab stops are given
// in percent of the list's width.
class TTabListBox : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(QString TabPercentages READ TabPercentages WRITE setTabPercentages)
public:
    explicit TTabListBox(QWidget* parent = nullptr);

    QString TabPercentages() const { return tabPercentagesText(m_percent); }
    // Throws EOrderException for invalid values; nothing is applied then.
    void setTabPercentages(const QString& text);

    // The tab stops in pixels from the item's left edge.
    QList<int> tabStopPixels() const;
    void ApplyTabStops();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    TabPercentArray m_percent{};
};

}
