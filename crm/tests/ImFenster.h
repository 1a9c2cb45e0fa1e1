#pragma once
#include <QApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace domv::test {

// Runs f on the modal window of type W once it shows; a window of another type
// fails the test and is closed, so the test does not hang in its event loop.
template <class W>
void imFenster(std::function<void(W&)> f)
{
    QTimer::singleShot(0, [f] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!w) {
            ADD_FAILURE() << "window not shown: " << W::staticMetaObject.className();
            if (QApplication::activeModalWidget())
                QApplication::activeModalWidget()->close();
            return;
        }
        f(*w);
    });
}

}
