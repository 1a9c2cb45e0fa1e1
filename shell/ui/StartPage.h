#pragma once
#include <QWidget>

class QLabel;

namespace domv {

struct AppStyle;

// Notebook page 0 of the classic layout: the start page behind the search results,
// showing the current house and unit.
class StartPage : public QWidget {
    Q_OBJECT
public:
    explicit StartPage(QWidget* parent);

    void setHaus(const QString& text);
    void setWohnung(const QString& text);
    void applyStyle(const AppStyle& style);

private:
    QLabel* m_haus = nullptr;
    QLabel* m_wohnung = nullptr;
};

}
