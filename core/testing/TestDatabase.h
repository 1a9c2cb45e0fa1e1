#pragma once
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/db/Database.h"

namespace domv::test {

// The program's full schema with its seed rows: created from the DDL files and
// upgraded as at a start, once per build (the build makes it before the tests;
// a test process that finds it missing makes it). Tests never open it; each
// takes a copy.
QString templateDatabase();
// Makes the template at the given path; true when it was made.
bool buildTemplate(const QString& path, QString* error = nullptr);
// A writable copy of the template in the given folder; its path.
QString copyTemplate(const QString& folder, const QString& fileName = QStringLiteral("test.fdb"));
// A test database writes without waiting for the disk: its content is thrown
// away after the test, and the waits would be most of the test's time.
void setAsyncWrites(const QString& path);

// A copy of the template in a folder of its own, removed afterwards.
class TestDatabase {
public:
    TestDatabase();
    const QString& path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// The program's full schema and seed rows on a database of the test's own,
// opened with the plain wrapper (for routines that take the database).
class TemplateDatabase {
public:
    TemplateDatabase();
    ~TemplateDatabase();
    Database& db() { return m_db; }
    const QString& path() const { return m_file.path(); }

private:
    TestDatabase m_file;
    Database m_db;
};

// The fixture of every test on the program's database: the test's own folder
// `dir` and in it `path`, a fresh copy of the template. Derived fixtures open
// it the way they need (plain wrapper, data modules, main window).
class DatabaseFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path;

    void SetUp() override;
};

}
