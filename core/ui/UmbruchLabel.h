#pragma once
#include <QLabel>

#include <memory>

namespace domv {

// A word-wrapped label that measures its sizes once per text, font and form.
// Layouts ask for them many times while a page is laid out (the pages of a tab
// widget all along), a label whose text can be selected measures by laying out
// a whole text document each time, and a page built anew at every switch would
// measure the same texts again: labels of the same text and form share what
// one of them measured.
class UmbruchLabel : public QLabel {
public:
    explicit UmbruchLabel(const QString& text = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int breite) const override;

    struct Form;
    struct Messung;

private:
    // What the sizes of this label's text depend on, as it stands now.
    Messung* messung() const;
    // The same with its size hints measured.
    Messung* hinweise() const;
    mutable std::shared_ptr<Messung> m_messung;
};

}
