#pragma once
#include <QComboBox>

#include <memory>

namespace domv {

// A combo box that measures its size hint once per list of texts and form.
// Qt measures every item's text for it, a house list has a hundred and more,
// and a page built anew at every switch would measure the same list again:
// boxes of the same items and form share what one of them measured. As
// QComboBox does for its default policy, the hint is taken when the box is
// first shown and kept until its font or style changes.
class MassAuswahl : public QComboBox {
public:
    explicit MassAuswahl(QWidget* parent = nullptr);
    ~MassAuswahl() override;

    QSize sizeHint() const override;

    struct Form;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // What Qt's measuring reads besides the texts, as it stands now.
    Form form() const;
    bool m_gezeigt = false;
    // Qt's own hint is measured anew at its next call.
    mutable bool m_frisch = false;
    mutable std::unique_ptr<Form> m_form;
    mutable QSize m_hint;
};

}
