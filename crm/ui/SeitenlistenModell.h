#pragma once
#include "core/ui/GruppierteListe.h"

class QTreeView;

namespace domv {

class CrmSeitenliste;

// The side list of open cases, tasks and calls beside the mail page and the
// calendar: subject and house, high priority bold, the subject in the due
// date's traffic-light colour, group rows bold. Shown in the given view.
class SeitenlistenModell : public GruppierteListe {
public:
    SeitenlistenModell(CrmSeitenliste& liste, QTreeView* ansicht, QObject* parent = nullptr);
};

}
