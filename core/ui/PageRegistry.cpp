#include "core/ui/PageRegistry.h"

#include <QLayout>
#include <QMetaObject>
#include <QVBoxLayout>
#include <QWidget>

namespace domv {

PageRegistry& PageRegistry::instance()
{
    static PageRegistry r;
    return r;
}

void PageRegistry::add(const QString& name, Factory factory)
{
    m_factories.insert(name, std::move(factory));
}

void PageRegistry::remove(const QString& name)
{
    m_factories.remove(name);
}

QWidget* PageRegistry::create(const QString& name, QWidget* owner, QWidget* host) const
{
    const auto it = m_factories.constFind(name);
    if (it == m_factories.constEnd() || !*it)
        return nullptr;
    QWidget* form = (*it)(owner, host);
    // A page made with the host as parent is not yet in the host's layout, and
    // would keep its own small size in the corner.
    if (form && (form->parentWidget() != host || !host->layout() || host->layout()->indexOf(form) < 0))
        embedInto(form, host);
    return form;
}

void embedInto(QWidget* form, QWidget* host)
{
    form->setParent(host, Qt::Widget);
    form->setWindowFlags(Qt::Widget);
    if (!host->layout()) {
        auto* l = new QVBoxLayout(host);
        l->setContentsMargins(0, 0, 0, 0);
    }
    host->layout()->addWidget(form);
}

bool pageHasMethod(const QObject* page, const char* signature)
{
    return page && page->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature).constData()) >= 0;
}

}
