// Makes the schema template that the tests copy, once per build: the build runs
// it whenever the schema or the code that upgrades it changed.
#include "core/AppPaths.h"
#include "core/testing/TestDatabase.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <template file>\n", argv[0]);
        return 2;
    }
    QTemporaryDir home;
    qputenv("DOMVIRA_HOME", (home.path() + QStringLiteral("/program")).toLocal8Bit());
    qputenv("DOMVIRA_USERDATA", (home.path() + QStringLiteral("/user")).toLocal8Bit());
    qunsetenv("FIREBIRD");
    domv::AppPaths::prepareFirebirdEnvironment();
    QCoreApplication app(argc, argv);
    QString error;
    if (!domv::test::buildTemplate(QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "schema template: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
