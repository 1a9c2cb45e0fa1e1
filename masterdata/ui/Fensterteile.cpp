#include "masterdata/ui/Fensterteile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/ui/GridSetupMenu.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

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

QLineEdit* edit(QWidget* parent, const QString& objectName, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(objectName);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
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

}
