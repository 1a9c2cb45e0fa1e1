#pragma once
#include <QLabel>

#include <array>

namespace domv {

// A word-wrapped label that measures its height for a width once per text and
// font. Layouts ask for it many times while a page is laid out (the pages of a
// tab widget all along), and a label whose text can be selected measures by
// laying out a whole text document each time.
class UmbruchLabel : public QLabel {
public:
    explicit UmbruchLabel(const QString& text = {}, QWidget* parent = nullptr);

    int heightForWidth(int breite) const override;

protected:
    bool event(QEvent* e) override;

private:
    // What the height depends on besides the width and the font; QLabel's own
    // setters tell no subclass when they change it.
    struct Stand {
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        int rand = 0;
        int einzug = 0;
        bool operator==(const Stand&) const = default;
    };
    struct Hoehe {
        int breite = -1;
        int hoehe = 0;
    };
    mutable Stand m_gemessen;
    mutable std::array<Hoehe, 4> m_hoehen{};
    mutable size_t m_naechste = 0;
};

}
