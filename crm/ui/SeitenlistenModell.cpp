#include "crm/ui/SeitenlistenModell.h"

#include "crm/CrmSeitenliste.h"
#include "crm/ui/CrmListe.h"

#include <QColor>
#include <QFont>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace domv {

namespace {

// The group rows ("Gestern", "Heute", ...) are drawn bold.
class GruppenFett : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!index.parent().isValid() && index.model()->hasChildren(index))
            option->font.setBold(true);
    }
};

}

SeitenlistenModell::SeitenlistenModell(CrmSeitenliste& liste, QTreeView* ansicht, QObject* parent)
    : GruppierteListe(parent)
{
    Dataset* d = &liste.IBQuerySchedulerListe;
    setQuelle(d, {{QStringLiteral("BETREFF"), QStringLiteral("Betreff")}, {QStringLiteral("ONR"), QStringLiteral("Obj.")}});
    zellStil = [d, ansicht](int z, const QString& feld, int rolle) -> QVariant {
        if (rolle == Qt::FontRole && d->value(z, QStringLiteral("PRIORITAET")).toInt() == 1) {
            QFont f = ansicht->font();
            f.setBold(true);
            return f;
        }
        // The date column is the grouping, so the subject carries the traffic light.
        if (rolle == Qt::ForegroundRole && feld == QLatin1String("BETREFF"))
            return ampelFarbeDesTages(d->value(z, QStringLiteral("DATUM")));
        return {};
    };
    ansicht->setModel(this);
    ansicht->setItemDelegate(new GruppenFett(ansicht));
}

}
