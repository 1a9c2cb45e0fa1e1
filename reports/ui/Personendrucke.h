#pragma once

namespace domv {

// Registers the prints of the tenant and owner lists with the lists window.
void personendruckeEinrichten();

}
