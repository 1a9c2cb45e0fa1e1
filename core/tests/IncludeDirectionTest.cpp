// Dependencies point one way: a subsystem uses core and the subsystems built
// before it, never the reverse. This test reads the #include lines of the source
// tree and fails on an include that runs against the table below. It checks the
// direction only, not whether an include is needed.
#include "core/testing/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// The subsystems in their order of building, each with the subsystems it needs
// (subsystems 5 and 6 share receivables/). A new subsystem folder adds its line
// here and to app's line.
struct Subsystem {
    const char* folder;
    std::vector<const char*> needs;
};
const std::vector<Subsystem>& subsystems()
{
    static const std::vector<Subsystem> s = {
        {"core", {}},
        {"shell", {"core"}},
        {"masterdata", {"core", "shell"}},
        {"accounting", {"core", "shell", "masterdata"}},
        {"receivables", {"core", "shell", "masterdata", "accounting"}},
        {"reserves", {"core", "shell", "masterdata", "accounting"}},
        {"settlements", {"core", "shell", "masterdata", "accounting", "receivables", "reserves"}},
        {"heatingcosts", {"core", "shell", "masterdata", "accounting", "settlements"}},
        {"specialproperty", {"core", "shell", "masterdata", "accounting", "receivables"}},
        {"reports", {"core", "shell", "masterdata", "accounting", "receivables"}},
        {"correspondence", {"core", "shell", "masterdata"}},
        {"crm", {"core", "shell", "masterdata", "correspondence"}},
        // The program entry and its registration of every subsystem; nothing uses it.
        {"app", {"core", "shell", "masterdata", "accounting", "receivables", "reserves", "settlements",
                 "heatingcosts", "specialproperty", "reports", "correspondence", "crm"}},
    };
    return s;
}

// Top folders without program sources, the program (app/: its entry and the
// registration of every subsystem) and the benchmarks, which assemble everything.
const std::set<QString> kNoSources = {QStringLiteral("cmake"), QStringLiteral("docs"), QStringLiteral("scripts"),
                                      QStringLiteral("testdata")};
const QString kEntry = QStringLiteral("app");
const QString kBench = QStringLiteral("bench");

// Areas a file belongs to. Inside a subsystem: its rules (the folder itself, no
// widgets), ui/ (windows) and tests/. Inside core the rules part has layers:
// core, core/db, core/schema and core/report form the base; the data modules
// (core/datamod) use the base; core/ui uses both; core/testing is test support.
struct Area {
    QString subsystem; // empty: outside every subsystem
    QString part;      // "rules", "datamod", "ui", "tests", "entry", "bench"
};

Area areaOf(const QString& path)
{
    const QString top = path.section(u'/', 0, 0);
    if (top == kBench)
        return {QString(), QStringLiteral("bench")};
    if (top == kEntry)
        return {kEntry, path.section(u'/', 1, 1) == u"tests" ? QStringLiteral("tests") : QStringLiteral("entry")};
    for (const Subsystem& s : subsystems()) {
        if (top != QLatin1String(s.folder))
            continue;
        const QString second = path.count(u'/') >= 2 ? path.section(u'/', 1, 1) : QString();
        if (second == u"ui")
            return {top, QStringLiteral("ui")};
        if (second == u"tests" || (top == u"core" && second == u"testing"))
            return {top, QStringLiteral("tests")};
        if (top == u"core" && second == u"datamod")
            return {top, QStringLiteral("datamod")};
        return {top, QStringLiteral("rules")};
    }
    return {};
}

// What one part of a subsystem may use of another (or of itself): rules use
// rules (and the data modules of core), windows also use windows, tests use all.
bool partMayUse(const QString& part, const QString& usedPart, bool sameSubsystem)
{
    if (part == u"tests" || part == u"entry")
        return true;
    if (usedPart == u"tests" || usedPart == u"entry")
        return false;
    if (part == u"ui")
        return true;
    if (part == u"datamod")
        return usedPart != u"ui";
    // rules
    if (usedPart == u"ui")
        return false;
    if (usedPart == u"datamod")
        return !sameSubsystem; // core's own base does not use its data modules
    return true;
}

bool mayUse(const Area& from, const Area& to)
{
    if (from.part == u"bench" || from.part == u"entry")
        return true;
    if (to.subsystem.isEmpty())
        return false;
    if (from.subsystem == to.subsystem)
        return partMayUse(from.part, to.part, true);
    for (const Subsystem& s : subsystems())
        if (from.subsystem == QLatin1String(s.folder)) {
            for (const char* n : s.needs)
                if (to.subsystem == QLatin1String(n))
                    return partMayUse(from.part, to.part, false);
            return false;
        }
    return false;
}

struct Finding {
    QString file;
    int line = 0;
    QString text;
};

// Every include against the table, and every source file outside it.
std::vector<Finding> checkTree(const QString& root)
{
    std::vector<Finding> findings;
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    const QDir rootDir(root);
    for (const QString& top : rootDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (top.startsWith(u'.') || top.startsWith(QLatin1String("build")) || kNoSources.count(top))
            continue;
        QDirIterator it(rootDir.filePath(top), {QStringLiteral("*.h"), QStringLiteral("*.hpp"), QStringLiteral("*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString abs = it.next();
            const QString file = rootDir.relativeFilePath(abs);
            const Area from = areaOf(file);
            if (from.part.isEmpty()) {
                findings.push_back({file, 0, QStringLiteral("lies outside the table of subsystems")});
                continue;
            }
            QFile f(abs);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            QTextStream in(&f);
            int lineNo = 0;
            while (!in.atEnd()) {
                const QString line = in.readLine();
                ++lineNo;
                const auto m = include.match(line);
                if (!m.hasMatch())
                    continue;
                // Included from the tree root, or beside the including file;
                // anything else (generated, system) is not ours to check.
                QString target = m.captured(1);
                if (!QFileInfo::exists(rootDir.filePath(target))) {
                    const QString beside = QFileInfo(file).path() + u'/' + target;
                    if (!QFileInfo::exists(rootDir.filePath(beside)))
                        continue;
                    target = QDir::cleanPath(beside);
                }
                const Area to = areaOf(target);
                if (!mayUse(from, to))
                    findings.push_back({file, lineNo,
                                        QStringLiteral("includes %1 (%2 %3 may not use %4 %5)")
                                            .arg(target, from.subsystem, from.part, to.subsystem, to.part)});
            }
        }
    }
    return findings;
}

std::string describe(const std::vector<Finding>& findings)
{
    QString s;
    for (const Finding& f : findings)
        s += QStringLiteral("%1:%2: %3\n").arg(f.file).arg(f.line).arg(f.text);
    return s.toStdString();
}

void writeFile(const QString& root, const QString& path, const QString& text)
{
    QDir(root).mkpath(QFileInfo(path).path());
    QFile f(QDir(root).filePath(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

// A small tree with one include of each kind: those along the table pass, each
// one against it is found, at its line.
TEST(IncludeDirection, IncludesAgainstTheTableFail)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    const auto w = [&](const char* path, const char* text) { writeFile(root, QString::fromLatin1(path), QString::fromLatin1(text)); };
    w("core/Money.h", "#pragma once\n");
    w("core/db/Database.h", "#pragma once\n#include \"core/Money.h\"\n");
    w("core/datamod/TMain_DM.h", "#pragma once\n#include \"core/db/Database.h\"\n");
    w("core/ui/TView.h", "#pragma once\n#include \"core/datamod/TMain_DM.h\"\n#include \"core/Money.h\"\n");
    w("core/tests/MoneyTest.cpp", "#include \"core/ui/TView.h\"\n#include \"MoneyTest.moc\"\n");
    w("shell/Startup.cpp", "#include \"core/datamod/TMain_DM.h\"\n#include <vector>\n");
    w("shell/ui/TMainView.cpp", "#include \"core/ui/TView.h\"\n#include \"shell/Startup.cpp\"\n");
    w("app/main.cpp", "#include \"masterdata/ui/THausDlg.h\"\n#include \"app/Registrierung.h\"\n");
    w("app/Registrierung.h", "#pragma once\n#include \"accounting/Buchung.h\"\n");
    w("app/tests/HookTest.cpp", "#include \"app/Registrierung.h\"\n");
    w("masterdata/Haus.h", "#pragma once\n#include \"core/datamod/TMain_DM.h\"\n#include \"shell/Startup.cpp\"\n");
    w("masterdata/ui/THausDlg.h", "#pragma once\n#include \"Haus.h\"\n#include \"../Haus.h\"\n");
    w("accounting/Buchung.h", "#pragma once\n#include \"masterdata/Haus.h\"\n");
    // against the table:
    w("core/Routine.cpp", "#include \"core/Money.h\"\n#include \"core/datamod/TMain_DM.h\"\n");
    w("core/db/Dataset.cpp", "// the base does not show windows\n#include \"core/ui/TView.h\"\n");
    w("core/report/Report.cpp", "  #  include \"shell/Startup.cpp\"\n");
    w("core/datamod/TDM_2.cpp", "#include \"core/ui/TView.h\"\n");
    w("masterdata/Kontakt.cpp", "#include \"accounting/Buchung.h\"\n#include \"masterdata/ui/THausDlg.h\"\n");
    w("reserves/Ruecklage.cpp", "#include \"receivables/Sollstellung.h\"\n");
    w("receivables/Sollstellung.h", "#pragma once\n");
    w("shell/ui/TMainCommands.cpp", "#include \"app/Registrierung.h\"\n");
    w("accounting/tests/BuchungTest.cpp", "#include \"app/Registrierung.h\"\n");
    w("tools/Helper.cpp", "\n");

    QStringList found;
    for (const Finding& f : checkTree(root))
        found << QStringLiteral("%1:%2").arg(f.file).arg(f.line);
    found.sort();
    const QStringList expected = {
        QStringLiteral("accounting/tests/BuchungTest.cpp:1"), // a subsystem's test uses the program entry
        QStringLiteral("core/Routine.cpp:2"),        // plain core reaches the data modules
        QStringLiteral("core/datamod/TDM_2.cpp:1"),  // a data module shows a window
        QStringLiteral("core/db/Dataset.cpp:2"),     // the base shows a window
        QStringLiteral("core/report/Report.cpp:1"),  // core uses the shell
        QStringLiteral("masterdata/Kontakt.cpp:1"),  // a subsystem uses one built after it
        QStringLiteral("masterdata/Kontakt.cpp:2"),  // rules use a window
        QStringLiteral("reserves/Ruecklage.cpp:1"),  // built before, but not among its needs
        QStringLiteral("shell/ui/TMainCommands.cpp:1"), // the shell uses the program entry
        QStringLiteral("tools/Helper.cpp:0"),        // a folder outside the table
    };
    EXPECT_EQ(found.join(u' ').toStdString(), expected.join(u' ').toStdString()) << describe(checkTree(root));
}

TEST(IncludeDirection, TheTreeFollowsTheTable)
{
    const QString root = domv::test::sourceDir();
    ASSERT_TRUE(QFileInfo::exists(root + QStringLiteral("/core/CMakeLists.txt"))) << root.toStdString();
    const std::vector<Finding> findings = checkTree(root);
    EXPECT_TRUE(findings.empty()) << describe(findings);
}

}
