#pragma once
#include "core/testing/TestSupport.h"
#include "correspondence/ui/TOpenDocDlg.h"

#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>

namespace domv::test {

// Chooses the template `name` in the document library and opens it; gives the names the library offered.
inline QStringList vorlageOeffnen(TOpenDocDlg& bibliothek, const QString& name)
{
    QStringList angeboten;
    auto* liste = control<QTreeWidget>(bibliothek, "cxGridVorlagen");
    for (QTreeWidgetItemIterator it(liste); *it; ++it) {
        angeboten << (*it)->text(0);
        if ((*it)->text(0) == name)
            liste->setCurrentItem(*it);
    }
    control<QPushButton>(bibliothek, "OeffnenBtn")->click();
    return angeboten;
}

}
