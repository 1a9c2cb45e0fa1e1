#include "core/FileWrite.h"
#include "core/ShellUtils.h"
#include "core/tests/Dateien.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace domv;

TEST(CopyFileTo, CopiesIntoFoldersAndNeverLeavesHalfAFile)
{
    QTemporaryDir dir;
    const QString d = dir.path();
    QByteArray big;
    for (int i = 0; i < 20000; ++i)
        big += char(i * 7);
    test::writeFile(d + QStringLiteral("/quelle.fdb"), big);
    QDir().mkpath(d + QStringLiteral("/ziel"));

    // A folder without trailing "/" receives the file under the source's name.
    CopyFileTo(d + QStringLiteral("/quelle.fdb"), d + QStringLiteral("/ziel"));
    EXPECT_EQ(test::readFile(d + QStringLiteral("/ziel/quelle.fdb")), big);
    // Exactly one buffer, replacing an existing file.
    test::writeFile(d + QStringLiteral("/genau.bin"), big.left(8192));
    CopyFileTo(d + QStringLiteral("/genau.bin"), d + QStringLiteral("/ziel/quelle.fdb"));
    EXPECT_EQ(test::readFile(d + QStringLiteral("/ziel/quelle.fdb")), big.left(8192));

    const QString target = d + QStringLiteral("/ziel/quelle.fdb");
    const auto fails = [&](const QString& source, const QString& to, const QString& message) {
        try {
            CopyFileTo(source, to);
            ADD_FAILURE() << "no error for " << source.toStdString();
        } catch (const DateiFehler& e) {
            EXPECT_EQ(e.message(), message);
        }
        EXPECT_EQ(test::readFile(target), big.left(8192)) << source.toStdString();
        EXPECT_EQ(QDir(d + QStringLiteral("/ziel")).entryList(QDir::Files), QStringList{QStringLiteral("quelle.fdb")});
    };
    const QString missing = d + QStringLiteral("/fehlt.fdb");
    fails(missing, target, QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(missing));
    fails(d + QStringLiteral("/ziel"), target, QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(d + QStringLiteral("/ziel")));
    const QString noFolder = d + QStringLiteral("/nicht/da.fdb");
    fails(d + QStringLiteral("/quelle.fdb"), noFolder, QStringLiteral("Datei %1 kann nicht erstellt werden").arg(noFolder));
    // A source that fails while it is read: the target keeps its old content.
    if (QFile::exists(QStringLiteral("/proc/self/mem")))
        fails(QStringLiteral("/proc/self/mem"), target, QStringLiteral("Datei /proc/self/mem kann nicht geöffnet werden"));
}

TEST(HasAttr, AttributesMappedToPosix)
{
    QTemporaryDir dir;
    const QString d = dir.path();
    test::writeFile(d + QStringLiteral("/a.txt"), "x");
    test::writeFile(d + QStringLiteral("/.versteckt"), "x");
    test::writeFile(d + QStringLiteral("/ro.txt"), "x");
    QFile::setPermissions(d + QStringLiteral("/ro.txt"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    struct Case {
        QString file;
        int attr;
        bool has;
    };
    const Case cases[] = {
        {d + QStringLiteral("/a.txt"), 0, true},
        {d + QStringLiteral("/a.txt"), faArchive, true},
        {d + QStringLiteral("/a.txt"), faReadOnly, false},
        {d + QStringLiteral("/a.txt"), faDirectory, false},
        {d + QStringLiteral("/ro.txt"), faReadOnly | faArchive, true},
        {d + QStringLiteral("/.versteckt"), faHidden, true},
        {d + QStringLiteral("/a.txt"), faHidden, false},
        {d, faDirectory, true},
        {d + u'/', faDirectory, true},
        {QStringLiteral("/dev/null"), faSysFile, true},
        {d + QStringLiteral("/fehlt"), 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasAttr(c.file, c.attr), c.has) << c.file.toStdString() << " " << c.attr;
}
