#include "core/FaultPoint.h"

#include <QByteArray>
#include <QFile>
#include <csignal>
#include <unistd.h>

namespace domv::FaultPoint {

namespace {
struct State {
    int target = qEnvironmentVariableIntValue("DOMVIRA_TEST_ABBRUCH");
    QString log = qEnvironmentVariable("DOMVIRA_TEST_ABBRUCH_PROTOKOLL");
    int count = 0;
};

State& state()
{
    static State s;
    return s;
}
}

bool active()
{
    const State& s = state();
    return s.target > 0 || !s.log.isEmpty();
}

void reached(const char* name)
{
    reached(name, 0);
}

void reached(const char* name, qint64 kindProzess)
{
    State& s = state();
    if (s.target <= 0 && s.log.isEmpty())
        return;
    ++s.count;
    if (!s.log.isEmpty()) {
        QFile f(s.log);
        if (f.open(QIODevice::Append))
            f.write(QByteArray(name) + '\n');
    }
    if (s.count == s.target) {
        if (kindProzess > 0)
            ::kill(pid_t(kindProzess), SIGKILL);
        ::kill(::getpid(), SIGKILL);
    }
}

}
