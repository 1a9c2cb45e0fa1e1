#pragma once
#include <QWidget>

namespace domv {

// Stands in the host panel for a page whose subsystem has not registered it.
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    PlaceholderPage(const QString& title, const QString& icon, QWidget* parent);
};

}
