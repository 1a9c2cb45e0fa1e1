#pragma once

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace domv::test {

// Once the next modal dialog is up: the steps on it when it is a D, else a failure that names what is missing.
template <class D>
void amModalenDialog(std::string fehlt, std::function<void(D&)> schritte)
{
    QTimer::singleShot(0, [fehlt = std::move(fehlt), schritte = std::move(schritte)] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << fehlt;
            return;
        }
        schritte(*d);
    });
}

}
