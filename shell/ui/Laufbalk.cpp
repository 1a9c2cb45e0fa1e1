/*
 * Shows a waiting window with a bar that StepIt moves on by a fractional amount. Step starts at 0,
 * so the caller has to set it before the bar can move.
 */
#include "shell/ui/Laufbalk.h"
#include "core/TVars.h"

#include <QLabel>
#include <QProgressBar>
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
    Label1 = new QLabel(QStringLiteral("Liste der Sollstellungen wird erstellt..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    Gauge1->setMinimumWidth(360);
    lay->addWidget(Label1);
    lay->addWidget(Gauge1);
    TVars::ApplyVistaLook(this);
}

int TLaufBForm::gaugeValue(double position)
{
    // Banker's rounding: 12.5 shows 12, 37.5 shows 38.
    const int mode = std::fegetround();
    // nearbyint follows the current rounding mode, so that is set for this one call and then put
    // back.
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(position);
    std::fesetround(mode);
    return int(r);
}

void TLaufBForm::StepIt()
{
    // The unrounded sum is kept: a Step of 12.5 shows 12, 25, 38.
    Position += Step;
    Gauge1->setValue(gaugeValue(Position));
}

}
