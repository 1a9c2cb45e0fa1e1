#include "settlements/ui/Assistentenschritt.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace domv::Assistentenschritt {

QPushButton* zeile(QWidget* fenster, QGridLayout* g, int row, const QString& nr, const QString& name, QLabel* text,
                   const QString& hinweis, const QString& hinweisName)
{
    auto* b = new QPushButton(nr, fenster);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFixedWidth(44);
    g->addWidget(b, row, 0);
    g->addWidget(text, row, 1);
    if (!hinweis.isEmpty()) {
        auto* h = new QLabel(hinweis, fenster);
        h->setObjectName(hinweisName);
        QPalette p = h->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        h->setPalette(p);
        g->addWidget(h, row + 1, 1);
    }
    return b;
}

QLabel* zeitraumLabel(QWidget* fenster, const QString& text)
{
    auto* l = new QLabel(text, fenster);
    l->setObjectName(text);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}
