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
}

void reached(const char* name)
{
    static State s;
    if (s.target <= 0 && s.log.isEmpty())
        return;
    ++s.count;
    if (!s.log.isEmpty()) {
        QFile f(s.log);
        if (f.open(QIODevice::Append))
            f.write(QByteArray(name) + '\n');
    }
    if (s.count == s.target)
        ::kill(::getpid(), SIGKILL);
}

}
