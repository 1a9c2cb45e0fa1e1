#pragma once
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace domv::test {

// Runs the action on the next modal dialog of type T once it is shown (for
// windows that a click opens with exec()). Fails the test when none comes.
template <class T>
void beiDialog(std::function<void(T&)> action, int timeoutMs = 10000)
{
    auto* timer = new QTimer;
    auto* uhr = new QElapsedTimer;
    uhr->start();
    QObject::connect(timer, &QTimer::timeout, [timer, uhr, action, timeoutMs] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget()); d && d->isVisible()) {
            timer->stop();
            timer->deleteLater();
            delete uhr;
            action(*d);
        } else if (uhr->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            delete uhr;
            ADD_FAILURE() << "no dialog " << T::staticMetaObject.className();
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
        }
    });
    timer->start(5);
}

// Closes every modal dialog of type T that shows up while it lives and counts them.
template <class T>
class Wegklicker {
public:
    Wegklicker()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget()); d && d->isVisible()) {
                ++gesehen;
                d->reject();
            }
        });
        m_timer.start(5);
    }
    int gesehen = 0;

private:
    QTimer m_timer;
};

}
