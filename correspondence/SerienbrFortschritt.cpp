#include "correspondence/SerienbrFortschritt.h"

namespace domv {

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
