#include "shell/ui/MainTasten.h"
#include "core/TVars.h"
#include "shell/CommandCatalogue.h"
#include "shell/ui/BuchAnsichtPage.h"
#include "shell/ui/MainStatusBar.h"
#include "shell/ui/MainMenus.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/RibbonPages.h"
#include "shell/ui/SuchPanel.h"
#include "shell/ui/TMain.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTextEdit>

namespace domv {

namespace {
// The first four tabs, through which Left and Right go round.
constexpr int kRundTabs = 4;

// A field in which Left and Right move the cursor.
bool textFeld(QWidget* w)
{
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w)
        || qobject_cast<QPlainTextEdit*>(w);
}
}

MainTasten::MainTasten(TMain& main)
    : QObject(&main)
    , m_main(main)
{
    qApp->installEventFilter(this);
}

MainTasten::~MainTasten()
{
    qApp->removeEventFilter(this);
}

bool MainTasten::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    // Nothing unless the main window is the active window (no modal dialog, no menu).
    if (QApplication::activeWindow() != &m_main || QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    // One look per key: at the control that has the focus (the key travels on to
    // its parents when that control leaves it).
    QWidget* fokus = QApplication::focusWidget();
    if (o != (fokus ? static_cast<QObject*>(fokus) : static_cast<QObject*>(&m_main)))
        return false;
    if (fokus && fokus != &m_main && !m_main.isAncestorOf(fokus))
        return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    // The lists page has the first look at its keys (F5 of the income list).
    if (!KlassischeMenues && m_main.m_menus->ribbon()->currentIndex() == RibbonPages::SeiteListen)
        if (QWidget* seite = m_main.Seitenformular(RibbonPages::SeiteListen))
            if (seite->metaObject()->indexOfMethod("FormShortCut(int)") >= 0) {
                bool genommen = false;
                if (QMetaObject::invokeMethod(seite, "FormShortCut", Q_RETURN_ARG(bool, genommen), Q_ARG(int, k->key())) && genommen)
                    return true;
            }
    return ausfuehren(Tastenbelegung::fuer(k->key(), k->modifiers(), KlassischeMenues), fokus);
}

bool MainTasten::ausfuehren(const Tastenbefehl& b, QWidget* fokus)
{
    switch (b.wirkung) {
    case TastenWirkung::Keine:
        return false;
    case TastenWirkung::Befehl:
        m_main.BefehlAusfuehren(b.befehl, CommandCatalogue::caption(b.befehl), QStringLiteral("FormShortCut"));
        return true;
    case TastenWirkung::TabZurueck:
    case TastenWirkung::TabVor:
        return tabWechseln(b.wirkung == TastenWirkung::TabVor, fokus);
    case TastenWirkung::Tab:
        m_main.m_menus->ribbon()->setCurrentIndex(b.wert);
        return true;
    case TastenWirkung::ListenComboZurueck:
    case TastenWirkung::ListenComboVor:
        return listenCombo(b.wirkung == TastenWirkung::ListenComboVor, fokus);
    case TastenWirkung::Suchfeld:
        return suchfeld();
    case TastenWirkung::BuchansichtArt:
        m_main.buchAnsichtArtZeigen(b.wert);
        return true;
    }
    return false;
}

bool MainTasten::tabWechseln(bool vor, QWidget* fokus)
{
    Ribbon* ribbon = m_main.m_menus->ribbon();
    const int tab = ribbon->currentIndex();
    // The lists tab's date fields keep the key, and so does any text field.
    if (tab == RibbonPages::SeiteListen && m_main.DatumEditAktiv())
        return false;
    if (textFeld(fokus))
        return false;
    if (tab >= 0 && tab < kRundTabs)
        ribbon->setCurrentIndex(vor ? (tab + 1) % kRundTabs : (tab + kRundTabs - 1) % kRundTabs);
    return true;
}

bool MainTasten::listenCombo(bool vor, QWidget* fokus)
{
    if (m_main.m_menus->ribbon()->currentIndex() != RibbonPages::SeiteListen || !fokus)
        return false;
    RibbonPages* p = m_main.m_pages;
    for (QComboBox* c : {p->banken(), p->kontenklassen(), p->kontoVon(), p->kontoBis(), p->zeitraum(), p->hausAuswahl()}) {
        if (c != fokus && !c->isAncestorOf(fokus))
            continue;
        // One entry on, no wrap at either end.
        const int i = c->currentIndex() + (vor ? 1 : -1);
        if (i >= 0 && i < c->count())
            c->setCurrentIndex(i);
        return true;
    }
    return false;
}

bool MainTasten::suchfeld()
{
    if (!KlassischeMenues) {
        const int tab = m_main.m_menus->ribbon()->currentIndex();
        if (tab != RibbonPages::SeiteVerwaltung && tab != RibbonPages::SeiteBuchhaltung && tab != RibbonPages::SeiteAbrechnungen)
            return true;
        if (QWidget* seite = m_main.Seitenformular(RibbonPages::SeiteVerwaltung);
            seite && tab == RibbonPages::SeiteVerwaltung && seite->metaObject()->indexOfMethod("HauslisteZeigen()") >= 0)
            QMetaObject::invokeMethod(seite, "HauslisteZeigen");
    }
    m_main.m_suche->fokussieren();
    return true;
}

}
