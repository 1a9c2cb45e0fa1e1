#pragma once
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace domv {

// SIGTERM and SIGINT reach the UI thread through a self-pipe; the callback then
// closes the program the normal way. The embedded database engine installs its
// own handlers when it is loaded, so install() is called again after the first
// connection to put ours back on top. A program that does not end on the
// first signal ends at the third at once; once its event loop has ended (nobody
// reads the pipe any more) every signal ends it at once.
class SignalHandler : public QObject {
    Q_OBJECT
public:
    explicit SignalHandler(std::function<void()> beenden, QObject* parent = nullptr);
    ~SignalHandler() override;
    static void install();
    // The event loop has ended: from now on a signal ends the process at once,
    // and whatever still holds it up (an engine detaching, a thread) ends with
    // the process after `sekunden` with `exitCode`.
    static void endeEingeleitet(int sekunden, int exitCode);

private:
    std::function<void()> m_beenden;
    QSocketNotifier* m_notifier = nullptr;
};

}
