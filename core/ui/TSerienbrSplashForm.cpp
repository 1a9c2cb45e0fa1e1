/*
 * Shows the progress of a longer job with a heading, a status line, a bar and a cancel button. The
 * caller sets the total with setGesamt() and then reports through setStatus() and setPosition().
 * The button just sets Abbruch and leaves the form open, so the running job has to poll that flag
 * and let Qt process events, or the click is not noticed.
 */
#include "core/ui/TSerienbrSplashForm.h"
#include "core/TVars.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TSerienbrSplashForm* SerienbrSplashForm = nullptr;

TSerienbrSplashForm::TSerienbrSplashForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SerienbrSplashForm"));
    setWindowTitle(QStringLiteral("Bitte warten..."));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(16, 14, 16, 16);
    lay->setSpacing(8);
    m_ueberschrift = new QLabel(QStringLiteral("Datenquelle wird erstellt:"), this);
    m_ueberschrift->setObjectName(QStringLiteral("Label1"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("LabelStatus"));
    m_status->setMinimumWidth(360);
    m_balken = new QProgressBar(this);
    m_balken->setObjectName(QStringLiteral("ProgressBar1"));
    // A range of 0 to 0 makes Qt show a busy indicator until setGesamt() supplies a total.
    m_balken->setRange(0, 0);
    m_balken->setTextVisible(false);
    m_von = new QLabel(this);
    m_von->setObjectName(QStringLiteral("LabelVon"));
    m_abbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    m_abbruch->setObjectName(QStringLiteral("AbbruchBtn"));
    connect(m_abbruch, &QPushButton::clicked, this, [this] { Abbruch = true; });
    lay->addWidget(m_ueberschrift);
    lay->addWidget(m_status);
    lay->addWidget(m_balken);
    lay->addWidget(m_von);
    lay->addWidget(m_abbruch, 0, Qt::AlignHCenter);
    TVars::ApplyVistaLook(this);
    Abbruch = false;
    QApplication::processEvents();
}

TSerienbrSplashForm::~TSerienbrSplashForm()
{
    // Clears the global pointer if it refers to this form, so it does not dangle; a pointer to
    // another instance is left as it is.
    if (SerienbrSplashForm == this)
        SerienbrSplashForm = nullptr;
}

void TSerienbrSplashForm::setUeberschrift(const QString& text)
{
    m_ueberschrift->setText(text);
}

void TSerienbrSplashForm::setGesamt(int gesamt)
{
    // A total of zero or less brings the busy indicator back, while the label still shows the
    // number as passed.
    m_balken->setRange(0, std::max(0, gesamt));
    m_balken->setValue(0);
    m_von->setText(QStringLiteral("von ") + QString::number(gesamt));
}

void TSerienbrSplashForm::setStatus(const QString& text)
{
    m_status->setText(text);
}

QString TSerienbrSplashForm::status() const
{
    return m_status->text();
}

QString TSerienbrSplashForm::vonText() const
{
    return m_von->text();
}

void TSerienbrSplashForm::setPosition(int position)
{
    // QProgressBar ignores values above its maximum, so the position is capped: 12 of 10 fills the
    // bar instead of leaving it where it was.
    m_balken->setValue(std::min(position, m_balken->maximum()));
}

int TSerienbrSplashForm::position() const
{
    return m_balken->value();
}

}
