#pragma once
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace domv {

// SIGTERM and SIGINT reach the UI thread through a self-pipe; the callback then
// closes the program the normal way. The embedded database engine installs its
// own handlers when it is loaded, so install() is called again after the first
// connection to put ours back on top.
class SignalHandler : public QObject {
    Q_OBJECT
public:
    explicit SignalHandler(std::function<void()> beenden, QObject* parent = nullptr);
    ~SignalHandler() override;
    static void install();

private:
    std::function<void()> m_beenden;
    QSocketNotifier* m_notifier = nullptr;
};

}
