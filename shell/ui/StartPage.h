#pragma once
#include <QColor>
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

protected:
    // The page's gradient and its card are painted here: a style sheet would make Qt
    // build its style-sheet style for every start.
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_card = nullptr;
    QColor m_oben;
    QColor m_unten;
    QColor m_rand;
    QLabel* m_haus = nullptr;
    QLabel* m_wohnung = nullptr;
};

}
