#include "core/ui/BuchungslistenMenue.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "core/BookingView.h"

#include <QAction>
#include <QMenu>
#include <QTableView>

namespace domv {

BuchungslistenMenue::BuchungslistenMenue(QTableView* grid, std::function<Dataset*()> datasetOf, std::function<void()> neueBuchung,
                                         std::function<void()> nachBefehl)
    : QObject(grid)
    , m_grid(grid)
    , m_datasetOf(std::move(datasetOf))
    , m_neueBuchung(std::move(neueBuchung))
    , m_nachBefehl(std::move(nachBefehl))
{
    m_popup = new QMenu(grid);
    m_popup->setObjectName(QStringLiteral("BuchAnsichtPopupMenu"));
    auto add = [this](const QString& caption, const QKeySequence& key, int entry) {
        QAction* a = m_popup->addAction(caption);
        a->setObjectName(QStringLiteral("BuchAnsichtPopup%1").arg(entry));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, [this, entry] { runEntry(entry); });
        m_grid->addAction(a);
    };
    add(QStringLiteral("Neue Buchung"), QKeySequence(Qt::Key_Insert), 0);
    add(QStringLiteral("Buchung ändern"), QKeySequence(Qt::SHIFT | Qt::Key_Insert), 1);
    add(QStringLiteral("Buchung löschen"), QKeySequence(Qt::Key_Delete), 2);
    m_popup->addSeparator();
    add(QStringLiteral("Kontoauszug Konto:"), {}, 4);
    add(QStringLiteral("Kontoauszug Gegenkonto:"), {}, 5);
    m_popup->addSeparator();
    add(QStringLiteral("Offene Posten Übersicht"), {}, 7);
    m_popup->addSeparator();
    add(QStringLiteral("Zahlungsübersicht"), {}, 9);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        aktualisieren();
        m_popup->popup(m_grid->viewport()->mapToGlobal(pos));
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { runEntry(1); });
}

Dataset* BuchungslistenMenue::zeile()
{
    Dataset* ds = m_datasetOf ? m_datasetOf() : nullptr;
    if (!ds || !ds->isOpen() || ds->isEmpty())
        return nullptr;
    const int row = m_grid->currentIndex().row();
    if (row >= 0 && row != ds->currentRow())
        ds->setCurrentRow(row);
    return ds;
}

void BuchungslistenMenue::aktualisieren()
{
    Dataset* ds = zeile();
    const BookingPopupCaptions c = bookingPopupCaptions(ds ? ds->text(QStringLiteral("KSOLLSTR")) : QString(),
                                                        ds ? ds->text(QStringLiteral("KHABENSTR")) : QString(),
                                                        ds ? ds->value(QStringLiteral("BEMERKUNG")).toString() : QString());
    const QList<QAction*> acts = m_popup->actions();
    acts[1]->setText(c.aendern);
    acts[2]->setText(c.loeschen);
    acts[4]->setText(c.konto);
    acts[5]->setText(c.gegenkonto);
    acts[7]->setText(c.offenePosten);
    acts[9]->setText(c.zahlungen);
}

void BuchungslistenMenue::runEntry(int entry)
{
    if (entry == 0) {
        if (m_neueBuchung)
            m_neueBuchung();
        return;
    }
    CommandRegistry& registry = CommandRegistry::instance();
    Dataset* ds = zeile();
    m_bnr = ds ? ds->value(QStringLiteral("BNR")).toInt() : -1;
    m_lbnr = ds ? ds->value(QStringLiteral("LBNR")).toInt() : 0;
    const bool sammler = ds && ds->value(QStringLiteral("BEMERKUNG")).toString().trimmed() == QLatin1String("SLE");
    CommandCall call;
    call.sender = m_grid->objectName();
    call.buchungNr = m_bnr;
    call.onr = ds ? ds->value(QStringLiteral("ONR")).toInt() : 0;
    if (entry == 1) {
        if (!ds)
            return;
        registry.run(sammler ? QStringLiteral("TSLEVZeigForm") : QStringLiteral("BuchAnsichtBuchAndernClick"),
                     sammler ? QStringLiteral("Sammler anzeigen") : QStringLiteral("Buchung ändern"), call);
    } else if (entry == 2) {
        if (!ds) {
            MsgDlg(Vars->MsgListeLeer, MsgKind::Information);
            return;
        }
        registry.run(QStringLiteral("BuchAnsichtBuchungLoeschenClick"),
                     sammler ? QStringLiteral("Sammler löschen") : QStringLiteral("Buchung löschen"), call);
    } else {
        if (!ds || !Main_DM)
            return;
        const QString spalte = entry == 4 ? ds->text(QStringLiteral("KSOLLSTR"))
                             : entry == 5 ? ds->text(QStringLiteral("KHABENSTR"))
                                          : QString();
        const BookingAction a = bookingAccountAction(Main_DM->mainDatabase, m_bnr, entry, spalte, sammler);
        if (a.code == 0) {
            registry.run(QStringLiteral("TSLEVZeigForm"), QStringLiteral("Sammler anzeigen"), call);
            return;
        }
        Vars->AktionsCode = a.code;
        Vars->GewaehltKNR = a.knr;
        registry.run(QStringLiteral("KontextAktion"), m_popup->actions()[entry]->text());
        return;
    }
    if (m_nachBefehl)
        m_nachBefehl();
}

}
