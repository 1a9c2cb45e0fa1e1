#pragma once
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/schema/SchemaScripts.h"
#include "core/testing/TestSupport.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace domv::test {

// One database made from the baseline and upgraded once, kept beside the test
// binary under a key of the schema files and of the binary (so that every test
// process of a build shares it); every test works on its own copy.
inline QString templateFile()
{
    static const QString file = [] {
        schema::ddlText(QStringLiteral("core.sql")); // registers the embedded files
        QCryptographicHash hash(QCryptographicHash::Sha1);
        QDirIterator it(QStringLiteral(":/schema"), QDirIterator::Subdirectories);
        QStringList names;
        while (it.hasNext())
            names << it.next();
        names.sort();
        for (const QString& n : names) {
            QFile f(n);
            if (f.open(QIODevice::ReadOnly))
                hash.addData(n.toUtf8() + f.readAll());
        }
        const QFileInfo self(QCoreApplication::applicationFilePath());
        hash.addData(QByteArray::number(self.lastModified().toMSecsSinceEpoch()));
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/schema-templates");
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/schema-") + QString::fromLatin1(hash.result().toHex().left(16))
                             + QStringLiteral(".fdb");
        if (QFileInfo::exists(path))
            return path;
        // templates of earlier builds are of no use any more
        for (const QFileInfo& old : QDir(folder).entryInfoList({QStringLiteral("schema-*")}, QDir::Files))
            if (old.lastModified().secsTo(QDateTime::currentDateTime()) > 600)
                QFile::remove(old.filePath());
        const QString building = path + QStringLiteral(".") + QString::number(QCoreApplication::applicationPid());
        QFile::remove(building);
        Database::create(building);
        TMain_DM dm;
        dm.mainDatabase.open(building);
        schema::createBaseline(dm.mainDatabase);
        dm.UpgradeSchema();
        dm.mainDatabase.commit();
        dm.mainDatabase.close();
        // another test process may have finished first; either file will do
        if (!QFile::rename(building, path))
            QFile::remove(building);
        return path;
    }();
    return file;
}

// A copy of the template in the given folder, writable by the test; its path.
inline QString copyTemplate(const QString& folder)
{
    const QString path = folder + QStringLiteral("/test.fdb");
    if (!QFile::copy(templateFile(), path))
        throw std::runtime_error("cannot copy the schema template to " + path.toStdString());
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

// The program's full schema and seed rows on a database of the test's own,
// opened with the plain wrapper (for routines that take the database).
class TemplateDatabase {
public:
    TemplateDatabase() { m_db.open(copyTemplate(m_dir.path())); }
    ~TemplateDatabase() { m_db.close(); }
    Database& db() { return m_db; }

private:
    QTemporaryDir m_dir;
    Database m_db;
};

class SchemaFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TMain_DM dm;
    Database& db = dm.mainDatabase;
    QStringList ddl;
    test::MessageRecorder messages;

    void SetUp() override
    {
        db.open(copyTemplate(dir.path()));
        schema::setDdlObserver([this](const QString& sql) { ddl << sql; });
    }
    void TearDown() override
    {
        schema::setDdlObserver({});
        db.close();
    }
    QVariant value(const QString& sql, const SqlParams& p = {}) { return db.scalar(sql, p); }
    // A house row (and its administrator when missing); its share totals are required columns.
    void insertHouse(int onr, const QVariant& verwnr)
    {
        if (!verwnr.isNull())
            db.execute(QStringLiteral("update or insert into VERWALTER (NR) values (:NR) matching (NR)"), {{QStringLiteral("NR"), verwnr}});
        QString cols, vals;
        for (int i = 1; i <= 99; ++i) {
            cols += QStringLiteral(", GA%1").arg(i);
            vals += QStringLiteral(", 0");
        }
        db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, VERWNR%1) values (:ONR, 'Haus', :VERWNR%2)").arg(cols, vals),
                   {{QStringLiteral("ONR"), onr}, {QStringLiteral("VERWNR"), verwnr}});
    }
    void run(const QString& script) { schema::runScript(db, script); }
};

}

