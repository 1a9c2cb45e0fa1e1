#include "core/ui/UmbruchLabel.h"

#include <QHash>
#include <array>

namespace domv {

// Everything QLabel's measuring reads besides the width asked for; QLabel's own
// setters tell no subclass when they change it, so it is compared at each call.
struct UmbruchLabel::Form {
    QString text;
    QFont font;
    const QStyle* style = nullptr;
    QMargins rand;
    QSize minimum;
    int maximumBreite = 0;
    int format = 0;
    int ausrichtung = 0;
    int margin = 0;
    int einzug = 0;
    int rahmen = 0;
    int flags = 0;
    int richtung = 0;
    int dpi = 0;
    bool buddy = false;
    bool operator==(const Form&) const = default;
};

size_t qHash(const UmbruchLabel::Form& f, size_t seed = 0)
{
    return qHashMulti(seed, f.text, f.font, f.minimum.width(), f.maximumBreite, f.ausrichtung, f.margin, f.flags, f.dpi);
}

struct UmbruchLabel::Messung {
    Form form;
    bool hinweise = false;
    QSize hint, minimum;
    struct Hoehe {
        int breite = -1;
        int hoehe = 0;
    };
    std::array<Hoehe, 8> hoehen{};
    size_t naechste = 0;
};

namespace {
// Bounded: pages come and go with their texts.
constexpr qsizetype kHoechstens = 512;

QHash<UmbruchLabel::Form, std::shared_ptr<UmbruchLabel::Messung>>& messungen()
{
    static QHash<UmbruchLabel::Form, std::shared_ptr<UmbruchLabel::Messung>> alle;
    return alle;
}
}

UmbruchLabel::UmbruchLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
}

UmbruchLabel::Messung* UmbruchLabel::messung() const
{
    // A picture is left to QLabel's own measuring.
    if (!pixmap().isNull())
        return nullptr;
    ensurePolished();
    Form jetzt{text(),
               font(),
               style(),
               contentsMargins(),
               minimumSize(),
               maximumWidth(),
               int(textFormat()),
               int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0),
               margin(),
               indent(),
               frameWidth(),
               int(textInteractionFlags()),
               int(layoutDirection()),
               logicalDpiY(),
               buddy() != nullptr};
    if (m_messung && m_messung->form == jetzt)
        return m_messung.get();
    auto& alle = messungen();
    auto it = alle.constFind(jetzt);
    if (it == alle.constEnd()) {
        if (alle.size() >= kHoechstens)
            alle.clear();
        auto neu = std::make_shared<Messung>();
        neu->form = jetzt;
        it = alle.insert(jetzt, std::move(neu));
    }
    m_messung = *it;
    return m_messung.get();
}

UmbruchLabel::Messung* UmbruchLabel::hinweise() const
{
    Messung* m = messung();
    if (m && !m->hinweise) {
        m->minimum = QLabel::minimumSizeHint();
        m->hint = QLabel::sizeHint();
        m->hinweise = true;
    }
    return m;
}

QSize UmbruchLabel::minimumSizeHint() const
{
    const Messung* m = hinweise();
    return m ? m->minimum : QLabel::minimumSizeHint();
}

QSize UmbruchLabel::sizeHint() const
{
    const Messung* m = hinweise();
    return m ? m->hint : QLabel::sizeHint();
}

int UmbruchLabel::heightForWidth(int breite) const
{
    Messung* m = messung();
    if (!m)
        return QLabel::heightForWidth(breite);
    for (const Messung::Hoehe& h : m->hoehen)
        if (h.breite == breite)
            return h.hoehe;
    const int hoehe = QLabel::heightForWidth(breite);
    m->hoehen[m->naechste] = {breite, hoehe};
    m->naechste = (m->naechste + 1) % m->hoehen.size();
    return hoehe;
}

}
