#include "correspondence/SerienbrFortschritt.h"

namespace domv {

const QString SerienbrFortschritt::kDatenquelle = QStringLiteral("Datenquelle wird erstellt:");
const QString SerienbrFortschritt::kVerarbeitung = QStringLiteral("Verarbeitung läuft");

namespace {
SerienbrFortschritt::Fabrik& fabrik()
{
    static SerienbrFortschritt::Fabrik f;
    return f;
}
}

void SerienbrFortschritt::setFabrik(Fabrik f)
{
    fabrik() = std::move(f);
}

std::unique_ptr<SerienbrFortschritt> SerienbrFortschritt::erzeugen()
{
    return fabrik() ? fabrik()() : nullptr;
}

}
