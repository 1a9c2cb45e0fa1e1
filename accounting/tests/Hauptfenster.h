#pragma once

#include "accounting/ui/TBuchhaltungForm.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/TMain.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>

#include <memory>

namespace domv::test {

// The main window as a user finds it after the start, at the size of a small screen.
inline std::unique_ptr<TMain> gestartetesHauptfenster()
{
    auto haupt = std::make_unique<TMain>();
    haupt->resize(1280, 800);
    haupt->AnsichtStarten();
    return haupt;
}

// Shows the window and opens the accounting page by its ribbon tab, as a click does; null when the tab
// brings no accounting page.
inline TBuchhaltungForm* buchhaltungsseiteOeffnen(TMain& haupt)
{
    haupt.show();
    auto* ribbon = haupt.findChild<Ribbon*>();
    if (!ribbon)
        return nullptr;
    QTabBar* tabs = ribbon->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QApplication::processEvents();
    return haupt.findChild<TBuchhaltungForm*>();
}

}
