#include "masterdata/ui/Fensterteile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/ui/GridSetupMenu.h"

#include <QAbstractItemView>
#include <QAbstractItemDelegate>
#include <QTimer>
#include <QKeyEvent>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QToolButton>
#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QLoggingCategory>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcStammdaten, "domv.stammdaten")

namespace domv::Fensterteile {

QPushButton* barButton(QBoxLayout* bar, QWidget* parent, const QString& objectName, const QString& caption,
                       const QKeySequence& shortcut)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    if (!shortcut.isEmpty()) {
        auto* sc = new QShortcut(shortcut, parent);
        QObject::connect(sc, &QShortcut::activated, b, [b] {
            if (b->isVisible() && b->isEnabled())
                b->click();
        });
    }
    if (bar)
        bar->addWidget(b);
    return b;
}

Leiste editorLeiste(QWidget* parent, int hilfeThema, const QString& hilfeText)
{
    Leiste l;
    auto* bar = new QHBoxLayout;
    l.layout = bar;
    l.ok = barButton(bar, parent, QStringLiteral("OKBtn"), QStringLiteral("&Speichern"), QKeySequence(QStringLiteral("Ctrl+S")));
    l.abbruch = barButton(bar, parent, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    l.hilfe = barButton(bar, parent, QStringLiteral("HelpBtn"), hilfeText, QKeySequence(Qt::Key_F1));
    bar->addStretch();
    QObject::connect(l.hilfe, &QPushButton::clicked, parent, [hilfeThema] { showHelp(hilfeThema); });
    return l;
}

void gridSetupVerbinden(QTableView* grid)
{
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grid, &QWidget::customContextMenuRequested, grid, [grid](const QPoint& p) {
        AktGrid = grid;
        gridSetupMenu()->popup(grid->viewport()->mapToGlobal(p));
    });
}

namespace {
class EnterNaechsteZeile : public QObject {
public:
    explicit EnterNaechsteZeile(QTableView* grid)
        : QObject(grid)
    {
        // An editor closed with Enter: on to the next row, once the view is done with it.
        connect(grid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [grid](QWidget*, QAbstractItemDelegate::EndEditHint hinweis) {
            if (hinweis == QAbstractItemDelegate::SubmitModelCache)
                QTimer::singleShot(0, grid, [grid] { weiter(grid); });
        });
    }
    static void weiter(QTableView* grid)
    {
        const QModelIndex i = grid->currentIndex();
        if (i.isValid() && i.row() + 1 < grid->model()->rowCount())
            grid->setCurrentIndex(grid->model()->index(i.row() + 1, i.column()));
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k != Qt::Key_Return && k != Qt::Key_Enter)
            return false;
        weiter(static_cast<QTableView*>(o));
        return true;
    }
};
}

void enterNaechsteZeile(QTableView* grid)
{
    grid->installEventFilter(new EnterNaechsteZeile(grid));
}

QLineEdit* edit(QWidget* parent, const QString& objectName, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(objectName);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

void nurLesen(QLineEdit* e)
{
    e->setReadOnly(true);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    e->setPalette(p);
}

QLabel* label(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text, parent);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QTableView* grid(QWidget* parent, const QString& objectName, Dataset& ds)
{
    auto* g = new QTableView(parent);
    g->setObjectName(objectName);
    g->setModel(&ds);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setAlternatingRowColors(true);
    g->verticalHeader()->setVisible(true);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 8);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void spaltenSetzen(QTableView* grid, Dataset& ds, const Spalten& spalten)
{
    QHeaderView* h = grid->horizontalHeader();
    for (int c = 0; c < ds.columnCount(); ++c)
        grid->setColumnHidden(c, true);
    int visual = 0;
    for (const auto& [field, caption] : spalten) {
        const int c = ds.fieldIndex(field);
        if (c < 0)
            continue;
        ds.setCaption(field, caption);
        grid->setColumnHidden(c, false);
        h->moveSection(h->visualIndex(c), visual++);
    }
    if (ds.currentRow() >= 0 && ds.currentRow() < ds.recordCount())
        grid->selectRow(ds.currentRow());
}

void zeileVerbinden(QTableView* grid, Dataset& ds)
{
    auto waehlen = [grid, &ds] {
        if (ds.currentRow() >= 0 && ds.currentRow() < ds.recordCount())
            grid->selectRow(ds.currentRow());
    };
    QObject::connect(&ds, &Dataset::currentChanged, grid, waehlen);
    QObject::connect(&ds, &QAbstractItemModel::modelReset, grid, waehlen);
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [&ds](const QModelIndex& current) {
                         if (current.isValid() && current.row() != ds.currentRow() && !ds.isEditing())
                             ds.setCurrentRow(current.row());
                     });
}

QString feld(const Dataset& ds, const QString& name)
{
    if (!ds.isOpen() || (ds.isEmpty() && !ds.isEditing()))
        return {};
    return ds.value(name).toString().trimmed();
}

void setzen(Dataset& ds, const QString& name, const QString& text)
{
    const QString t = text.trimmed();
    ds.setValue(name, t.isEmpty() ? QVariant() : QVariant(t));
}

void uebernehmen(Dataset& ds, const QString& name, const QString& text)
{
    if (geaendert(ds, name, text))
        setzen(ds, name, text);
}

bool geaendert(const Dataset& ds, const QString& name, const QString& text)
{
    return text.trimmed() != feld(ds, name);
}

const QString Suchfeld::kPrompt = QStringLiteral("Suche starten... (Hier klicken oder F4)");

Suchfeld::Suchfeld(QWidget* fenster, const QString& hinweisText)
    : QObject(fenster)
{
    edit = Fensterteile::edit(fenster, QStringLiteral("cxTextEditSuche"));
    edit->setToolTip(QStringLiteral("Suche starten"));
    edit->installEventFilter(this);
    hinweis = new QLabel(hinweisText, fenster);
    hinweis->setObjectName(QStringLiteral("cxLabelSuchHinweis"));
    beenden = new QPushButton(QStringLiteral("Suche beenden, alle anzeigen"), fenster);
    beenden->setObjectName(QStringLiteral("cxButtonSucheBeenden"));
    beenden->setAutoDefault(false);
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), fenster);
    QObject::connect(f4, &QShortcut::activated, edit, [e = edit] { e->setFocus(); });
    prompt();
}

QString Suchfeld::text() const
{
    return zeigtPrompt() ? QString() : edit->text().trimmed();
}

bool Suchfeld::zeigtPrompt() const
{
    return edit->text().trimmed() == kPrompt;
}

void Suchfeld::prompt()
{
    QSignalBlocker b(edit);
    edit->setText(kPrompt);
    QPalette p = edit->palette();
    p.setColor(QPalette::Text, Qt::gray);
    edit->setPalette(p);
    hinweis->hide();
    beenden->hide();
}

QHBoxLayout* Suchfeld::zeile() const
{
    auto* l = new QHBoxLayout;
    l->addWidget(edit, 1);
    l->addWidget(hinweis);
    l->addWidget(beenden);
    return l;
}

bool Suchfeld::eventFilter(QObject* o, QEvent* e)
{
    if (o == edit && e->type() == QEvent::FocusIn && zeigtPrompt()) {
        QSignalBlocker b(edit);
        edit->clear();
        edit->setPalette(QPalette());
        hinweis->show();
        beenden->show();
    }
    return QObject::eventFilter(o, e);
}

void listeLeer()
{
    MsgDlg(Vars ? Vars->MsgListeLeer : QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."), MsgKind::Information);
}

void ausfuehren(QWidget* fenster, const std::function<void()>& aktion)
{
    const QString titel = fenster ? fenster->window()->windowTitle() : QString();
    try {
        aktion();
    } catch (const DbError& e) {
        qCWarning(lcStammdaten).noquote() << titel << "failed:" << e.message();
        if (e.isLockConflict())
            MsgDlg(kMsgDatensatzGesperrt, MsgKind::Information);
        else
            MsgDlg(QStringLiteral("Die Aktion im Fenster \"") + titel + QStringLiteral("\" konnte nicht ausgeführt werden.\r\r")
                       + e.message(),
                   MsgKind::Error);
    } catch (const std::exception& e) {
        qCWarning(lcStammdaten).noquote() << titel << "failed:" << e.what();
        MsgDlg(QStringLiteral("Die Aktion im Fenster \"") + titel + QStringLiteral("\" konnte nicht ausgeführt werden.\r\r")
                   + QString::fromLocal8Bit(e.what()),
               MsgKind::Error);
    }
}

QWidget* hauptfenster()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Main"))
            return w;
    return nullptr;
}

QPushButton* knopf(QWidget* parent, const QString& objectName, const QString& caption, const QString& hinweis)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    if (!hinweis.isEmpty())
        b->setToolTip(hinweis);
    return b;
}

QComboBox* auswahlliste(QWidget* parent, const QString& objectName, int maxLength)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(objectName);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(maxLength);
    return c;
}

QGroupBox* ribbonGruppe(const QString& titel, QWidget* parent, const QString& objectName)
{
    auto* g = new QGroupBox(titel, parent);
    g->setObjectName(objectName);
    g->setAlignment(Qt::AlignHCenter);
    auto* l = new QHBoxLayout(g);
    l->setContentsMargins(4, 2, 4, 2);
    return g;
}

QPushButton* ribbonKnopf(QGroupBox* gruppe, QWidget* fenster, const QString& objectName, const QString& caption,
                         const QKeySequence& shortcut)
{
    QPushButton* b = barButton(static_cast<QBoxLayout*>(gruppe->layout()), fenster, objectName, caption, shortcut);
    knopfbreite(b);
    return b;
}

void knopfbreite(QPushButton* knopf)
{
    knopf->setFixedWidth(knopf->fontMetrics().horizontalAdvance(QString(knopf->text()).remove(u'&')) + 24);
}

QToolButton* gridEinstellungen(QWidget* parent, QTableView* grid)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("GridEinstellungenBtn"));
    b->setText(QStringLiteral("☰"));
    b->setToolTip(QStringLiteral("Listeneinstellungen (auch rechte Maustaste auf Liste)"));
    QObject::connect(b, &QToolButton::clicked, b, [b, grid] {
        AktGrid = grid;
        gridSetupMenu()->popup(b->mapToGlobal(QPoint(0, b->height())));
    });
    return b;
}

QPushButton* karteKnopf(QWidget* parent)
{
    return knopf(parent, QStringLiteral("KarteBtn"), QStringLiteral("Karte"), QStringLiteral("Adresse in Karte anzeigen"));
}

QPushButton* hausSucheKnopf(QWidget* parent)
{
    QPushButton* b = knopf(parent, QStringLiteral("HausSucheBtn"), QStringLiteral("..."), QStringLiteral("Erweiterte Haus-Auswahl"));
    b->setFixedWidth(32);
    return b;
}

Ribbon ribbon(QWidget* fenster)
{
    Ribbon r;
    r.tabs = new QTabWidget(fenster);
    r.tabs->setObjectName(QStringLiteral("dxRibbon1"));
    r.seite = new QWidget(r.tabs);
    return r;
}

void ribbonFuellen(const Ribbon& r, const QList<QGroupBox*>& gruppen)
{
    auto* l = new QHBoxLayout(r.seite);
    l->setContentsMargins(2, 2, 2, 2);
    for (QGroupBox* g : gruppen)
        l->addWidget(g);
    l->addStretch();
    r.tabs->addTab(r.seite, QStringLiteral("Bearbeiten"));
    r.tabs->setFixedHeight(r.tabs->sizeHint().height());
}

void listeOeffnen(Dataset& ds, const QString& select, const SqlParams& werte, int ersteZeilen)
{
    ds.close();
    ds.clearParams();
    ds.setSelectSql(select);
    for (auto it = werte.begin(); it != werte.end(); ++it)
        ds.setParam(it.key(), it.value());
    ds.setFetchInPages(ersteZeilen);
    ds.open();
}

void nachLoeschenNeuLesen(Dataset& ds)
{
    const int zeile = ds.currentRow();
    ds.refresh();
    while (ds.isFetching() && zeile >= ds.recordCount())
        ds.fetchMore({});
    if (!ds.isEmpty())
        ds.setCurrentRow(std::min(zeile, ds.recordCount() - 1));
}

void listeZuruecksetzen(Dataset& ds, const QString& select)
{
    if (ds.isEditing())
        ds.cancel();
    ds.close();
    ds.setFetchInPages(0);
    ds.clearParams();
    ds.setSelectSql(select);
}

QString anzahlText(const QString& titel, const Dataset& ds)
{
    return titel + (ds.isFetching() ? QStringLiteral("wird geladen...") : QString::number(ds.recordCount()));
}

QToolButton* kontaktKnopf(QWidget* parent, const QString& objectName, const QString& caption, int popupModus)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setText(caption);
    b->setPopupMode(QToolButton::ToolButtonPopupMode(popupModus));
    b->setMenu(new QMenu(b));
    return b;
}

QTabWidget* editorSeiten(QWidget* fenster, QBoxLayout* leiste)
{
    auto* seiten = new QTabWidget(fenster);
    seiten->setObjectName(QStringLiteral("cxPageControl1"));
    auto* l = new QVBoxLayout(fenster);
    l->addLayout(leiste);
    l->addWidget(seiten);
    l->setSizeConstraint(QLayout::SetFixedSize);
    return seiten;
}

bool auswahllistenEreignis(QWidget* fenster, QObject* o, QEvent* e, const std::function<void(QComboBox*)>& verlassen)
{
    QComboBox* box = qobject_cast<QComboBox*>(o);
    if (!box && o->parent())
        box = qobject_cast<QComboBox*>(o->parent());
    if (!box)
        return false;
    if (e->type() == QEvent::KeyPress && TVars::EnterToTab(box, static_cast<QKeyEvent*>(e), fenster))
        return true;
    if (e->type() == QEvent::FocusOut)
        verlassen(box);
    return false;
}

void notizUebernehmen(Dataset& ds, const QString& name, const QString& text)
{
    if (text != ds.value(name).toString())
        ds.setValue(name, text.isEmpty() ? QVariant() : QVariant(text));
}

QDate datumAusText(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* f : {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy", "d.M.yy"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) {
            if (d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

}
