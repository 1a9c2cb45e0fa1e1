#include "reports/ui/ListenSteuerung.h"
#include "shell/ui/RibbonGroup.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <array>
#include <iterator>

namespace domv {

namespace {
// The controls looked for, in the order of their slots below, with their kinds.
struct Gesucht {
    const char* name;
    const QMetaObject* art;
};
const Gesucht kGesucht[] = {
    {"dxBarListenHausAuswahl", &QWidget::staticMetaObject},       {"dxBarCBoxListenHausAuswahl", &QComboBox::staticMetaObject},
    {"cxBarCBoxListenAlleObjekte", &QCheckBox::staticMetaObject}, {"dxBarZeitraum", &QWidget::staticMetaObject},
    {"ZeitCBox", &QComboBox::staticMetaObject},                   {"cxBardtVon", &QDateEdit::staticMetaObject},
    {"cxBardtBis", &QDateEdit::staticMetaObject},                 {"dxBarManager1BarListen1", &QWidget::staticMetaObject},
    {"dxCBoxListenKontenklassen", &QComboBox::staticMetaObject},  {"dxCBoxListenAnsicht", &QComboBox::staticMetaObject},
    {"dxCBoxListenKontoVon", &QComboBox::staticMetaObject},       {"dxCBoxListenKontoBis", &QComboBox::staticMetaObject},
    {"dxCBoxListenBanken", &QComboBox::staticMetaObject},         {"dxBarButtonListenAuswahl", &QAbstractButton::staticMetaObject},
    {"dxBarButtonListenAuswahlClick", &QAbstractButton::staticMetaObject},
};
constexpr int kAnzahl = int(std::size(kGesucht));

const QHash<QString, int>& namensIndex()
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < kAnzahl; ++i)
            h.insert(QString::fromLatin1(kGesucht[i].name), i);
        return h;
    }();
    return index;
}

// Fills the slots still empty from widgets; the first of a name and kind counts.
void eintragen(const QList<QWidget*>& widgets, QWidget* (&gefunden)[kAnzahl])
{
    const QHash<QString, int>& index = namensIndex();
    for (QWidget* w : widgets) {
        const auto it = index.constFind(w->objectName());
        if (it != index.constEnd() && !gefunden[*it] && w->metaObject()->inherits(kGesucht[*it].art))
            gefunden[*it] = w;
    }
}
}

namespace {
// The last complete set found, kept while its window and every control of it live
// under their names: the main window's lists page is made anew at each switch.
struct Gefunden {
    QPointer<QWidget> wurzel;
    std::array<QPointer<QWidget>, kAnzahl> teile;
    bool gilt(QWidget* root) const
    {
        if (!wurzel || wurzel != root)
            return false;
        for (int i = 0; i < kAnzahl; ++i)
            if (teile[size_t(i)] ? teile[size_t(i)]->objectName() != QLatin1String(kGesucht[i].name) : i < kAnzahl - 2)
                return false;
        return teile[kAnzahl - 2] || teile[kAnzahl - 1];
    }
};
Gefunden& zuletzt()
{
    static Gefunden g;
    return g;
}
}

ListenSteuerung ListenSteuerung::suchen(QWidget* root)
{
    ListenSteuerung s;
    if (!root)
        return s;
    QWidget* gefunden[kAnzahl] = {};
    Gefunden& z = zuletzt();
    if (z.gilt(root)) {
        for (int i = 0; i < kAnzahl; ++i)
            gefunden[i] = z.teile[size_t(i)];
    } else {
        // One walk for all of them, not one per name: the main window holds thousands
        // of widgets. Its own children first, as findChild prefers them.
        eintragen(root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly), gefunden);
        eintragen(root->findChildren<QWidget*>(), gefunden);
        z.wurzel = root;
        for (int i = 0; i < kAnzahl; ++i)
            z.teile[size_t(i)] = gefunden[i];
    }
    s.hausBar = gefunden[0];
    s.haus = static_cast<QComboBox*>(gefunden[1]);
    s.alleObjekte = static_cast<QCheckBox*>(gefunden[2]);
    s.zeitraumBar = gefunden[3];
    s.zeitraum = static_cast<QComboBox*>(gefunden[4]);
    s.von = static_cast<QDateEdit*>(gefunden[5]);
    s.bis = static_cast<QDateEdit*>(gefunden[6]);
    s.kontenBar = gefunden[7];
    s.kontenklassen = static_cast<QComboBox*>(gefunden[8]);
    s.ansicht = static_cast<QComboBox*>(gefunden[9]);
    s.kontoVon = static_cast<QComboBox*>(gefunden[10]);
    s.kontoBis = static_cast<QComboBox*>(gefunden[11]);
    s.banken = static_cast<QComboBox*>(gefunden[12]);
    // the main window names its button by the command
    s.auswaehlen = static_cast<QAbstractButton*>(gefunden[13] ? gefunden[13] : gefunden[14]);
    return s;
}

bool ListenSteuerung::vollstaendig() const
{
    return haus && alleObjekte && zeitraum && von && bis && kontenklassen && ansicht && kontoVon && kontoBis && banken;
}

void steuerungZeigen(QWidget* control, bool sichtbar)
{
    if (!control)
        return;
    control->setVisible(sichtbar);
    if (QWidget* p = control->parentWidget())
        for (QLabel* l : p->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->buddy() == control)
                l->setVisible(sichtbar);
}

void gruppenCaption(QWidget* gruppe, const QString& caption)
{
    if (auto* g = qobject_cast<RibbonGroup*>(gruppe))
        g->captionLabel()->setText(caption);
}

}
