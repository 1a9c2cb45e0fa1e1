/*
 * Shows help topics by context number in one shared window. fenster finds or makes that window
 * under the right owner, zeigen and schluesselwoerterZeigen bring it up, and themaZeigen turns a
 * number into a link that the text browser loads through HilfeText. A change of source, also by
 * back and forward, comes back through quelleGeaendert, which keeps m_kontext, the title and the
 * contents tree in step. The contents tree, the keyword list and clicked help links lead to
 * themaZeigen too.
 */
#include "shell/ui/THilfeBrowser.h"
#include "core/TVars.h"
#include "core/ui/ThemeIcon.h"
#include "shell/Hilfethemen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace domv {

namespace {

// Holds a topic's context number in both the contents tree and the keyword list; the click
// handlers read it back with toInt.
constexpr int kKontextRolle = Qt::UserRole;

// Topics are loaded from the help index by their link "hilfe:<context>", so that
// back and forward work as in any browser.
class HilfeText : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    // Answers help links itself and leaves other resources to the base class. A page is handed
    // over only if the browser asks for HTML and kontextAusLink finds a number above 0.
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type == QTextDocument::HtmlResource) {
            const int kontext = Hilfethemen::kontextAusLink(name.toString());
            if (kontext > 0)
                return Hilfethemen::seite(kontext);
        }
        return QTextBrowser::loadResource(type, name);
    }
};

// Builds the address that loadResource takes apart again: context 78 becomes "hilfe:78".
QUrl link(int kontext)
{
    return QUrl(QStringLiteral("hilfe:%1").arg(kontext));
}

} // namespace

THilfeBrowser::THilfeBrowser(QWidget* parent)
    : QDialog(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HilfeBrowser"));
    setWindowTitle(QStringLiteral("Hilfe"));
    setModal(false);
    resize(900, 640);
    auto* lay = new QVBoxLayout(this);

    auto* leiste = new QToolBar(this);
    leiste->setObjectName(QStringLiteral("HilfeLeiste"));
    leiste->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto knopf = [&](const char* name, const QString& text, const char* icon) {
        auto* b = new QToolButton(leiste);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setIcon(themeIcon(QString::fromLatin1(icon)));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        leiste->addWidget(b);
        return b;
    };
    m_zurueck = knopf("btnZurueck", QStringLiteral("Zurück"), "go-previous");
    m_vor = knopf("btnVor", QStringLiteral("Vorwärts"), "go-next");
    m_inhalt = knopf("btnInhalt", QStringLiteral("Inhalt"), "go-home");
    lay->addWidget(leiste);

    auto* teiler = new QSplitter(this);
    m_links = new QTabWidget(teiler);
    m_links->setObjectName(QStringLiteral("HilfeNavigation"));
    m_inhaltsverzeichnis = new QTreeWidget(m_links);
    m_inhaltsverzeichnis->setObjectName(QStringLiteral("Inhaltsverzeichnis"));
    m_inhaltsverzeichnis->setHeaderHidden(true);
    m_inhaltsverzeichnis->setRootIsDecorated(false);
    // The topics lie flat at the top level; quelleGeaendert searches only that level when it marks
    // the current one.
    for (const Hilfethema& t : Hilfethemen::alle()) {
        auto* it = new QTreeWidgetItem(m_inhaltsverzeichnis, {t.titel});
        it->setData(0, kKontextRolle, t.kontext);
    }
    m_links->addTab(m_inhaltsverzeichnis, QStringLiteral("Inhalt"));

    auto* index = new QWidget(m_links);
    auto* il = new QVBoxLayout(index);
    il->setContentsMargins(4, 4, 4, 4);
    m_filter = new QLineEdit(index);
    m_filter->setObjectName(QStringLiteral("Schluesselwort"));
    m_filter->setPlaceholderText(QStringLiteral("Schlüsselwort eingeben"));
    m_filter->setClearButtonEnabled(true);
    il->addWidget(m_filter);
    m_schluesselwoerter = new QListWidget(index);
    m_schluesselwoerter->setObjectName(QStringLiteral("Schluesselwoerter"));
    for (const auto& [wort, kontext] : Hilfethemen::schluesselwoerter()) {
        auto* it = new QListWidgetItem(wort, m_schluesselwoerter);
        it->setData(kKontextRolle, kontext);
    }
    il->addWidget(m_schluesselwoerter);
    // Must stay the second tab: schluesselwoerterZeigen selects it by index 1.
    m_links->addTab(index, QStringLiteral("Index"));

    m_text = new HilfeText(teiler);
    m_text->setObjectName(QStringLiteral("Hilfetext"));
    // With openLinks off a click only emits anchorClicked, so linkGeklickt decides what happens.
    // Otherwise the browser would try to load a web address as a document of its own.
    m_text->setOpenLinks(false);
    teiler->addWidget(m_links);
    teiler->addWidget(m_text);
    teiler->setStretchFactor(1, 1);
    teiler->setSizes({260, 640});
    lay->addWidget(teiler, 1);

    // The history is empty at first; from then on the browser's availability signals switch both
    // buttons.
    m_zurueck->setEnabled(false);
    m_vor->setEnabled(false);
    connect(m_zurueck, &QToolButton::clicked, m_text, &QTextBrowser::backward);
    connect(m_vor, &QToolButton::clicked, m_text, &QTextBrowser::forward);
    connect(m_inhalt, &QToolButton::clicked, this, [this] { themaZeigen(Hilfethemen::kInhalt); });
    connect(m_text, &QTextBrowser::backwardAvailable, m_zurueck, &QToolButton::setEnabled);
    connect(m_text, &QTextBrowser::forwardAvailable, m_vor, &QToolButton::setEnabled);
    connect(m_text, &QTextBrowser::anchorClicked, this, &THilfeBrowser::linkGeklickt);
    connect(m_text, &QTextBrowser::sourceChanged, this, &THilfeBrowser::quelleGeaendert);
    // Activation covers the keyboard, the click signal below the mouse. Where one click raises
    // both, the second call loads the same topic again.
    connect(m_inhaltsverzeichnis, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* it) { themaZeigen(it->data(0, kKontextRolle).toInt()); });
    connect(m_inhaltsverzeichnis, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* it) { themaZeigen(it->data(0, kKontextRolle).toInt()); });
    connect(m_schluesselwoerter, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* it) { themaZeigen(it->data(kKontextRolle).toInt()); });
    connect(m_schluesselwoerter, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { themaZeigen(it->data(kKontextRolle).toInt()); });
    connect(m_filter, &QLineEdit::textChanged, this, &THilfeBrowser::filtern);
    // Enter opens the first keyword the filter has left visible, in list order; with none left
    // nothing happens.
    connect(m_filter, &QLineEdit::returnPressed, this, [this] {
        for (int i = 0; i < m_schluesselwoerter->count(); ++i) {
            QListWidgetItem* it = m_schluesselwoerter->item(i);
            if (!it->isHidden()) {
                m_schluesselwoerter->setCurrentItem(it);
                themaZeigen(it->data(kKontextRolle).toInt());
                return;
            }
        }
    });
    TVars::ApplyVistaLook(this);
}

// Returns the window under the owner it needs now. Example: help stands open under the main
// window, then a modal dialog asks for help. The dialog is not the present parent, so the window
// is deleted and a new one made under the dialog; history, filter text and m_kontext start afresh.
// A pointer from an earlier call may therefore be stale after this one.
THilfeBrowser* THilfeBrowser::fenster()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == s_instanz.data())
        modal = nullptr;
    QWidget* besitzer = modal ? modal : s_hauptfenster.data();
    if (s_instanz && s_instanz->parentWidget() != besitzer) {
        // Owned by a modal window it could not be used; owned by a closed one it is gone.
        delete s_instanz.data();
    }
    // The QPointer is null after the delete above, and also when an earlier owner took the window
    // with it as its child.
    if (!s_instanz)
        s_instanz = new THilfeBrowser(besitzer);
    // Set before the callers show the window: Qt applies a change of modality to a visible window
    // only once it has been hidden and shown again.
    s_instanz->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    return s_instanz;
}

// A context of 0 or less loads nothing but still brings the window to the front.
THilfeBrowser* THilfeBrowser::zeigen(int kontext)
{
    THilfeBrowser* f = fenster();
    f->themaZeigen(kontext);
    f->show();
    f->raise();
    f->activateWindow();
    return f;
}

THilfeBrowser* THilfeBrowser::schluesselwoerterZeigen()
{
    THilfeBrowser* f = fenster();
    // A new window has m_kontext 0 and gets the contents page, so that its text side is not blank;
    // a topic already open stays.
    if (f->m_kontext == 0)
        f->themaZeigen(Hilfethemen::kInhalt);
    // Clearing a filled field runs filtern through textChanged, which unhides the whole list.
    f->m_filter->clear();
    f->m_links->setCurrentIndex(1);
    f->show();
    f->raise();
    f->activateWindow();
    f->m_filter->setFocus();
    return f;
}

void THilfeBrowser::schliessen()
{
    // Deleting null does nothing, so this may be called with no window open. Afterwards the
    // QPointer is null and the next request makes a new window.
    delete s_instanz.data();
}

void THilfeBrowser::themaZeigen(int kontext)
{
    if (kontext <= 0)
        return;
    const QUrl ziel = link(kontext);
    // The topic on display is reloaded, any other becomes the new source. The type is given
    // because HilfeText serves its pages only for HtmlResource.
    if (m_text->source() == ziel)
        m_text->reload();
    else
        m_text->setSource(ziel, QTextDocument::HtmlResource);
    m_kontext = kontext;
}

QString THilfeBrowser::angezeigterText() const
{
    return m_text->toPlainText();
}

// Back and forward bypass themaZeigen, so m_kontext, title and tree are updated here. Setting the
// current item emits neither itemClicked nor itemActivated, so marking the entry does not load the
// topic again.
void THilfeBrowser::quelleGeaendert(const QUrl& url)
{
    const int kontext = Hilfethemen::kontextAusLink(url.toString());
    if (kontext <= 0)
        return;
    m_kontext = kontext;
    setWindowTitle(QStringLiteral("Hilfe - ") + Hilfethemen::titel(kontext));
    for (int i = 0; i < m_inhaltsverzeichnis->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = m_inhaltsverzeichnis->topLevelItem(i);
        if (it->data(0, kKontextRolle).toInt() == kontext) {
            m_inhaltsverzeichnis->setCurrentItem(it);
            return;
        }
    }
    // A topic missing from the contents leaves no entry marked.
    m_inhaltsverzeichnis->setCurrentItem(nullptr);
}

void THilfeBrowser::linkGeklickt(const QUrl& url)
{
    if (const int kontext = Hilfethemen::kontextAusLink(url.toString()); kontext > 0) {
        themaZeigen(kontext);
        return;
    }
    // Any other link leaves the help: only web and mail addresses are opened.
    if (Vars)
        Vars->DialOrOpen(url.toString(), {});
}

// Hides the keywords that do not contain the trimmed text, whatever the letter case: " bank" keeps
// "Datenbank". Blanks alone count as no filter. Items are hidden, not removed, so they keep their
// context numbers and come back when the text is cleared.
void THilfeBrowser::filtern(const QString& text)
{
    const QString t = text.trimmed();
    for (int i = 0; i < m_schluesselwoerter->count(); ++i) {
        QListWidgetItem* it = m_schluesselwoerter->item(i);
        it->setHidden(!t.isEmpty() && !it->text().contains(t, Qt::CaseInsensitive));
    }
}

}
