#include "core/ui/MassAuswahl.h"

#include <QEvent>
#include <QHash>

namespace domv {

struct MassAuswahl::Form {
    QFont font;
    const QStyle* style = nullptr;
    QSize iconSize;
    QString platzhalter;
    QString aktuell;
    int mindestLaenge = 0;
    int richtung = 0;
    int dpi = 0;
    bool editierbar = false;
    bool rahmen = false;
    bool operator==(const Form&) const = default;
};

namespace {
struct Schluessel {
    MassAuswahl::Form form;
    QStringList texte;
    bool operator==(const Schluessel&) const = default;
};

size_t qHash(const Schluessel& s, size_t seed = 0)
{
    return qHashMulti(seed, s.texte, s.form.font, s.form.aktuell, s.form.mindestLaenge, s.form.dpi);
}

// Bounded: lists come and go with their houses.
constexpr qsizetype kHoechstens = 64;

QHash<Schluessel, QSize>& hinweise()
{
    static QHash<Schluessel, QSize> alle;
    return alle;
}
}

MassAuswahl::MassAuswahl(QWidget* parent)
    : QComboBox(parent)
{
}

MassAuswahl::~MassAuswahl() = default;

MassAuswahl::Form MassAuswahl::form() const
{
    return {font(),           style(),          iconSize(),           placeholderText(), currentText(), minimumContentsLength(),
            layoutDirection(), logicalDpiY(),   isEditable(),         hasFrame()};
}

QSize MassAuswahl::sizeHint() const
{
    // Before the first show, and for the other policies, Qt's own hint.
    if (!m_gezeigt || sizeAdjustPolicy() != AdjustToContentsOnFirstShow)
        return QComboBox::sizeHint();
    Form jetzt = form();
    if (m_form && *m_form == jetzt)
        return m_hint;
    m_form = std::make_unique<Form>(jetzt);
    // Qt measures anew once the box is first shown and when its font or style
    // changes; what it keeps after any other change is its own, not shared.
    const bool frisch = m_frisch;
    m_frisch = false;
    if (!frisch)
        return m_hint = QComboBox::sizeHint();
    Schluessel s{std::move(jetzt), {}};
    s.texte.reserve(count());
    for (int i = 0; i < count(); ++i) {
        // A picture is left to Qt's own measuring.
        if (!itemIcon(i).isNull())
            return m_hint = QComboBox::sizeHint();
        s.texte << itemText(i);
    }
    auto& alle = hinweise();
    auto it = alle.constFind(s);
    if (it == alle.constEnd()) {
        if (alle.size() >= kHoechstens)
            alle.clear();
        it = alle.insert(s, QComboBox::sizeHint());
    }
    return m_hint = *it;
}

void MassAuswahl::showEvent(QShowEvent* e)
{
    if (!m_gezeigt)
        m_frisch = true;
    QComboBox::showEvent(e);
    m_gezeigt = true;
}

void MassAuswahl::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        m_form.reset();
        m_frisch = true;
    }
    QComboBox::changeEvent(e);
}

}
