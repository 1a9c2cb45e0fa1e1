#include "reports/ui/TPrStatus.h"
#include "core/TVars.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace domv {

TPrStatus::TPrStatus(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TPrStatus"));
    setWindowTitle(QStringLiteral("Druckstatus"));
    setModal(false);
    auto* v = new QVBoxLayout(this);
    m_status = new QLabel(QStringLiteral("Status:"), this);
    m_status->setObjectName(QStringLiteral("lblDruckstatus"));
    m_status->setMinimumWidth(360);
    m_abbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    m_abbruch->setObjectName(QStringLiteral("btnAbbruch"));
    m_abbruch->setAutoDefault(false);
    v->addWidget(m_status);
    v->addWidget(m_abbruch, 0, Qt::AlignHCenter);
    connect(m_abbruch, &QPushButton::clicked, this, &TPrStatus::btnAbbruchClick);
    TVars::ApplyVistaLook(this);
    // A single fixed border, centred on the screen.
    setFixedSize(sizeHint());
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TPrStatus::setStatus(const QString& text)
{
    m_status->setText(text);
}

void TPrStatus::btnAbbruchClick()
{
    Running = false;
}

}
