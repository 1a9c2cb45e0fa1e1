#include "crm/ui/TcrmMail_ProgressForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TcrmMail_ProgressForm::TcrmMail_ProgressForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TcrmMail_ProgressForm"));
    setWindowTitle(QStringLiteral("Fortschritt"));
    auto* l = new QVBoxLayout(this);
    m_info = new QLabel(QStringLiteral("E-Mail wird versendet."), this);
    m_info->setObjectName(QStringLiteral("LabelInfo"));
    l->addWidget(m_info);
    l->addWidget(new QLabel(QStringLiteral("Fortschritt:"), this));
    m_gesamt = new QProgressBar(this);
    m_gesamt->setObjectName(QStringLiteral("cxProgressBarGesamt"));
    m_gesamt->setMinimumWidth(320);
    l->addWidget(m_gesamt);
    auto* zeile = new QHBoxLayout;
    zeile->addStretch();
    m_abbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    m_abbruch->setObjectName(QStringLiteral("cxButtonAbbruch"));
    zeile->addWidget(m_abbruch);
    l->addLayout(zeile);
    connect(m_abbruch, &QPushButton::clicked, this, [this] { Abbruch = true; });
}

void TcrmMail_ProgressForm::showEvent(QShowEvent* e)
{
    Abbruch = false;
    QDialog::showEvent(e);
}

void TcrmMail_ProgressForm::reject()
{
    // Esc stops like "Abbruch" where the button is offered; the window itself
    // closes only when its user is done.
    if (m_abbruch->isVisible())
        Abbruch = true;
}

void TcrmMail_ProgressForm::ohneAbbruchZeigen(const QString& text)
{
    m_abbruch->hide();
    m_gesamt->setValue(0);
    m_info->setText(text);
    show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TcrmMail_ProgressForm::schritt(int position, int maximum, const QString& text)
{
    m_gesamt->setMaximum(maximum);
    m_gesamt->setValue(position);
    m_info->setText(text);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}
