// The print of a collective list of the settlements (the settlements page and
// the settlement assistants): the message while the list's procedure is
// missing, else the report chooser on the list's rows.
#pragma once
#include "shell/Abrechnungsschritte.h"

namespace domv::Sammellistendruck {

void drucken(const Abrechnungsschritte::Sammelliste& liste);

}
