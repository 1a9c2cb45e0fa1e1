/*
 * Shows the progress of work that the caller does and reports with StepIt. The exact position is
 * kept as a double, and the gauge gets a rounded copy. Stopping is cooperative: the button only
 * sets a flag that the caller polls.
 */
#include "core/ui/TLaufBForm.h"
#include "core/TVars.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cfenv>
#include <cmath>

namespace domv {

TLaufBForm::TLaufBForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("LaufBForm"));
    setWindowTitle(QStringLiteral("Bitte warten..."));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(16, 14, 16, 16);
    lay->setSpacing(10);
    m_text = new QLabel(QStringLiteral("Liste der Sollstellungen wird erstellt..."), this);
    m_text->setObjectName(QStringLiteral("Label1"));
    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QStringLiteral("Gauge1"));
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    m_gauge->setMinimumWidth(360);
    lay->addWidget(m_text);
    lay->addWidget(m_gauge);
    m_abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_abbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    m_abbrechen->setVisible(false);
    lay->addWidget(m_abbrechen, 0, Qt::AlignRight);
    // The click arrives only while events are processed, so the caller's loop has to let them run.
    connect(m_abbrechen, &QPushButton::clicked, this, [this] {
        m_abgebrochen = true;
        m_abbrechen->setEnabled(false);
    });
    TVars::ApplyVistaLook(this);
}

void TLaufBForm::setAbbrechenMoeglich(bool moeglich)
{
    // Also clears an earlier stop, so this belongs before the work, not between two items.
    m_abbrechen->setVisible(moeglich);
    m_abbrechen->setEnabled(true);
    m_abgebrochen = false;
}

void TLaufBForm::reject()
{
    // A work that can be stopped keeps its window until it ends.
    if (m_abbrechen->isVisible())
        m_abbrechen->click();
    else
        QDialog::reject();
}

void TLaufBForm::setText(const QString& text)
{
    m_text->setText(text);
}

QString TLaufBForm::text() const
{
    return m_text->text();
}

void TLaufBForm::setPosition(double position)
{
    m_position = position;
    m_gauge->setValue(gaugeValue(m_position));
}

int TLaufBForm::gaugeValue(double position)
{
    // Banker's rounding: 12.5 shows 12, 37.5 shows 38.
    const int mode = std::fegetround();
    // nearbyint follows the thread's current rounding mode, so the mode is set for this one call
    // and then put back.
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(position);
    std::fesetround(mode);
    return int(r);
}

void TLaufBForm::StepIt()
{
    // Adding to the unrounded position avoids drift: three steps of 100/3 show 33, 67 and 100,
    // while adding rounded steps would end at 99.
    setPosition(m_position + m_step);
}

}
