#include "reports/ui/ListenSteuerung.h"
#include "shell/ui/RibbonGroup.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

namespace domv {

namespace {
template <typename T>
T* finde(QWidget* root, const char* name)
{
    return root ? root->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}
}

ListenSteuerung ListenSteuerung::suchen(QWidget* root)
{
    ListenSteuerung s;
    s.hausBar = finde<QWidget>(root, "dxBarListenHausAuswahl");
    s.haus = finde<QComboBox>(root, "dxBarCBoxListenHausAuswahl");
    s.alleObjekte = finde<QCheckBox>(root, "cxBarCBoxListenAlleObjekte");
    s.zeitraumBar = finde<QWidget>(root, "dxBarZeitraum");
    s.zeitraum = finde<QComboBox>(root, "ZeitCBox");
    s.von = finde<QDateEdit>(root, "cxBardtVon");
    s.bis = finde<QDateEdit>(root, "cxBardtBis");
    s.kontenBar = finde<QWidget>(root, "dxBarManager1BarListen1");
    s.kontenklassen = finde<QComboBox>(root, "dxCBoxListenKontenklassen");
    s.ansicht = finde<QComboBox>(root, "dxCBoxListenAnsicht");
    s.kontoVon = finde<QComboBox>(root, "dxCBoxListenKontoVon");
    s.kontoBis = finde<QComboBox>(root, "dxCBoxListenKontoBis");
    s.banken = finde<QComboBox>(root, "dxCBoxListenBanken");
    s.auswaehlen = finde<QAbstractButton>(root, "dxBarButtonListenAuswahl");
    if (!s.auswaehlen) // the main window names its button by the command
        s.auswaehlen = finde<QAbstractButton>(root, "dxBarButtonListenAuswahlClick");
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
