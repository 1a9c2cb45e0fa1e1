// The repository passes its tests alone: outside files that tests read are kept
// in testdata/<topic>/, each listed with its origin in the topic's SOURCES.md,
// and nothing reaches for files beside the checkout.
#include "core/testing/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(TestData, EveryFileIsListedInTheSourcesOfItsTopic)
{
    const QDir root(domv::test::testdataDir());
    ASSERT_TRUE(root.exists()) << root.path().toStdString();
    QStringList missing;
    for (const QString& topic : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile sources(root.filePath(topic + QStringLiteral("/SOURCES.md")));
        if (!sources.open(QIODevice::ReadOnly)) {
            missing << topic + QStringLiteral("/SOURCES.md");
            continue;
        }
        const QString text = QString::fromUtf8(sources.readAll());
        QDirIterator it(root.filePath(topic), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = QDir(root.filePath(topic)).relativeFilePath(it.next());
            if (file != u"SOURCES.md" && !text.contains(file))
                missing << topic + u'/' + file;
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << "not in SOURCES.md: " << missing.join(QStringLiteral(", ")).toStdString();
}

TEST(TestData, NoSourceScriptOrBuildFileReachesBesideTheProject)
{
    const QDir root(domv::test::sourceDir());
    // Spelled in pieces, so that this file does not find itself.
    const QStringList outside = {QStringLiteral("..") + QStringLiteral("/shared"),
                                 QStringLiteral("/work") + QStringLiteral("/shared")};
    const QStringList kinds = {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.cmake"),
                               QStringLiteral("CMakeLists.txt"), QStringLiteral("*.sh"), QStringLiteral("*.qrc"),
                               QStringLiteral("run")};
    QStringList found;
    int files = 0;
    QDirIterator it(root.path(), kinds, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = root.relativeFilePath(it.next());
        if (rel.startsWith(u'.') && !rel.startsWith(QLatin1String(".ci/")))
            continue; // .git and the like
        if (rel.startsWith(QLatin1String("build")) || rel.startsWith(QLatin1String("testdata/")))
            continue;
        QFile f(it.filePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        ++files;
        const QString text = QString::fromUtf8(f.readAll());
        for (const QString& o : outside)
            if (text.contains(o))
                found << rel;
    }
    EXPECT_GT(files, 50);
    EXPECT_TRUE(found.isEmpty()) << "reaches beside the project: " << found.join(QStringLiteral(", ")).toStdString();
}

}
