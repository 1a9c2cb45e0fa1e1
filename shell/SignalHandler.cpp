/*
 * Turns SIGTERM and SIGINT into a callback run by the Qt event loop. The handler counts the signal
 * and writes a byte to a pipe, whose notifier empties it and calls m_beenden. Pipe, counter and
 * flag are file-level because a signal handler receives no object.
 */
#include "shell/SignalHandler.h"

#include <QSocketNotifier>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

namespace domv {
namespace {
int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_anzahl = 0;
volatile std::sig_atomic_t g_sofort = 0;

void onSignal(int sig)
{
    g_anzahl = g_anzahl + 1;
    // _exit may be called inside a signal handler and runs no destructors. SIGTERM, number 15,
    // gives exit code 143.
    if (g_sofort || g_anzahl >= 3)
        ::_exit(128 + sig);
    const char c = char(sig);
    if (g_pipe[1] >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &c, 1);
    }
}
}

SignalHandler::SignalHandler(std::function<void()> beenden, QObject* parent)
    : QObject(parent)
    , m_beenden(std::move(beenden))
{
    // The pipe is created once and reused. O_NONBLOCK keeps the handler from hanging on a full
    // pipe and lets the read loop stop when it is empty.
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char buf[16];
        while (::read(g_pipe[0], buf, sizeof buf) > 0) {
        }
        if (m_beenden)
            m_beenden();
    });
    install();
}

SignalHandler::~SignalHandler()
{
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

void SignalHandler::endeEingeleitet(int sekunden, int exitCode)
{
    g_sofort = 1;
    install();
    // Detached, so nobody has to join it; a process that ends earlier takes the thread along.
    std::thread([sekunden, exitCode] {
        std::this_thread::sleep_for(std::chrono::seconds(sekunden));
        std::fputs("domv.ende: the program did not end in time; it ends now\n", stderr);
        ::_exit(exitCode);
    }).detach();
}

void SignalHandler::install()
{
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

}
