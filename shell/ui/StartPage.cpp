#include "shell/ui/StartPage.h"
#include "core/AppStyles.h"
#include "shell/ui/Ribbon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace domv {

StartPage::StartPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelSuchBG"));
    auto* outer = new QVBoxLayout(this);
    outer->addStretch(1);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("StartCard"));
    card->setFrameShape(QFrame::StyledPanel);
    card->setMaximumWidth(640);
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(28, 22, 28, 22);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(card);
    icon->setPixmap(themeIcon(QStringLiteral("go-home")).pixmap(48, 48));
    top->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("Domvira"), card);
    QFont tf = title->font();
    tf.setPointSizeF(tf.pointSizeF() * 2.2);
    tf.setBold(true);
    title->setFont(tf);
    top->addWidget(title);
    top->addStretch(1);
    v->addLayout(top);
    v->addSpacing(8);
    auto* hl = new QLabel(QStringLiteral("Aktuelles Objekt:"), card);
    QFont bf = hl->font();
    bf.setBold(true);
    hl->setFont(bf);
    v->addWidget(hl);
    m_haus = new QLabel(card);
    m_haus->setObjectName(QStringLiteral("StartHausLabel"));
    v->addWidget(m_haus);
    auto* wl = new QLabel(QStringLiteral("Aktuelle Wohnung:"), card);
    wl->setFont(bf);
    v->addWidget(wl);
    m_wohnung = new QLabel(card);
    m_wohnung->setObjectName(QStringLiteral("StartWhgLabel"));
    v->addWidget(m_wohnung);
    v->addSpacing(10);
    auto* hint = new QLabel(QStringLiteral("F3: Buchungsansicht ein- und ausschalten"), card);
    hint->setStyleSheet(QStringLiteral("color: #707070;"));
    v->addWidget(hint);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(card, 2);
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(2);
}

void StartPage::setHaus(const QString& text)
{
    m_haus->setText(text);
}

void StartPage::setWohnung(const QString& text)
{
    m_wohnung->setText(text);
}

void StartPage::applyStyle(const AppStyle& s)
{
    const QString back = s.dialogBackground.name();
    const QString border = s.dialogBackground.darker(120).name();
    setStyleSheet(QStringLiteral("#PanelSuchBG { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 %1, stop:1 %2); }"
                                 "#StartCard { background: white; border: 1px solid %3; border-radius: 4px; }")
                      .arg(s.oddRow.name(), back, border));
}

}
