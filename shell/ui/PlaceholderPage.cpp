/*
 * Builds a static page of icon, title and a notice that the page is not available yet, stacked in
 * one column.
 */
#include "shell/ui/PlaceholderPage.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/Textfarbe.h"

#include <QLabel>
#include <QVBoxLayout>

namespace domv {

PlaceholderPage::PlaceholderPage(const QString& title, const QString& icon, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PlaceholderPage"));
    auto* outer = new QVBoxLayout(this);
    // Stretch 1 here and 2 at the end place the block above the middle: 300 spare pixels split
    // into 100 above and 200 below.
    outer->addStretch(1);
    auto* ic = new QLabel(this);
    ic->setPixmap(themeIcon(icon).pixmap(64, 64));
    ic->setAlignment(Qt::AlignCenter);
    outer->addWidget(ic);
    auto* t = new QLabel(title, this);
    QFont f = t->font();
    // Scales the inherited size, so 10 points become 16.
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    t->setFont(f);
    t->setAlignment(Qt::AlignCenter);
    outer->addWidget(t);
    auto* info = new QLabel(QStringLiteral("Diese Seite ist in dieser Version noch nicht verfügbar."), this);
    info->setObjectName(QStringLiteral("PlaceholderInfo"));
    info->setAlignment(Qt::AlignCenter);
    textfarbeSetzen(info, QColor(0x60, 0x60, 0x60));
    outer->addWidget(info);
    outer->addStretch(2);
}

}
