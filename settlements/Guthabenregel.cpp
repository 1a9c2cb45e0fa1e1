#include "settlements/Guthabenregel.h"
#include "core/Money.h"

namespace domv::Guthabenregel {

bool istGuthaben(double geserg) { return Money::Round2(geserg) >= 0.0; }

QString ueberschrift(double geserg)
{
    return istGuthaben(geserg) ? QStringLiteral("Ihr Guthaben:") : QStringLiteral("Ihre Nachzahlung:");
}

}
