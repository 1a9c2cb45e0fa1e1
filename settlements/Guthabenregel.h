#pragma once
#include <QString>

namespace domv {

// Whether a settlement result is a credit or an arrear: the one rule behind the
// closing text a run stores and the caption a letter prints. The result is judged
// in cents as it is stored; 0 counts as a credit (nothing is owed, and no credit
// or arrear is booked for it).
namespace Guthabenregel {

bool istGuthaben(double geserg);
// "Ihr Guthaben:" or "Ihre Nachzahlung:".
QString ueberschrift(double geserg);

}

}
