#include "heatingcosts/ui/TForm_a_laden.h"

#include "core/TVars.h"

#include <QApplication>
#include <QProgressBar>
#include <QVBoxLayout>

namespace domv {

TForm_a_laden::TForm_a_laden(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_a_laden"));
    setWindowTitle(QStringLiteral("Bitte warten . . ."));
    auto* lay = new QVBoxLayout(this);
    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QStringLiteral("Gauge1"));
    m_gauge->setTextVisible(false);
    m_gauge->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: navy; }"));
    lay->addWidget(m_gauge);
    setFixedSize(352, 49);
    TVars::ApplyVistaLook(this);
}

void TForm_a_laden::zeigen()
{
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm_a_laden::setStand(int position, int maximum)
{
    m_gauge->setRange(0, std::max(maximum, 1));
    m_gauge->setValue(std::clamp(position, 0, std::max(maximum, 1)));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}
