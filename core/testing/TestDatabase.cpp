#include "core/testing/TestDatabase.h"
#include "core/Messages.h"
#include "core/datamod/TMain_DM.h"
#include "core/schema/SchemaScripts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <firebird/Interface.h>
#include <ibase.h>
#include <stdexcept>

namespace domv::test {

namespace {

QString errorText(Firebird::IStatus* st)
{
    char buf[512] = {};
    Firebird::fb_get_master_interface()->getUtilInterface()->formatStatus(buf, sizeof buf - 1, st);
    return QString::fromLocal8Bit(buf);
}

}

void setAsyncWrites(const QString& path)
{
    using namespace Firebird;
    IMaster* master = fb_get_master_interface();
    IStatus* raw = master->getStatus();
    CheckStatusWrapper st(raw);
    IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
    dpb->insertInt(&st, isc_dpb_force_write, 0);
    IProvider* provider = master->getDispatcher();
    IAttachment* att = provider->attachDatabase(&st, path.toUtf8().constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    QString error;
    if (st.getState() & IStatus::STATE_ERRORS)
        error = errorText(raw);
    else
        att->detach(&st);
    provider->release();
    dpb->dispose();
    raw->dispose();
    if (!error.isEmpty())
        throw std::runtime_error("cannot switch " + path.toStdString() + " to writes without flush: " + error.toStdString());
}

bool buildTemplate(const QString& path, QString* error)
{
    const QString building = path + QStringLiteral(".") + QString::number(QCoreApplication::applicationPid());
    QFile::remove(building);
    QStringList messages;
    setMessageHandler([&messages](const Message& m) {
        messages << m.text;
        return defaultAnswer(m.buttons);
    });
    QString failure;
    try {
        Database::create(building);
        setAsyncWrites(building);
        TMain_DM dm;
        dm.mainDatabase.open(building);
        schema::createBaseline(dm.mainDatabase);
        dm.UpgradeSchema();
        failure = dm.SchemaUpgradeFehler;
        dm.mainDatabase.commit();
        dm.mainDatabase.close();
    } catch (const DbError& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    setMessageHandler({});
    if (failure.isEmpty() && !messages.isEmpty())
        failure = messages.join(u'\n');
    if (failure.isEmpty()) {
        QFile::remove(path);
        if (QFile::rename(building, path))
            return true;
        failure = QStringLiteral("cannot rename %1 to %2").arg(building, path);
    }
    QFile::remove(building);
    if (error)
        *error = failure;
    return false;
}

QString templateDatabase()
{
    static const QString file = [] {
        const QString path = QStringLiteral(DOMV_TEST_TEMPLATE);
        if (QFileInfo::exists(path))
            return path;
        // Made by the build; a test process run without it makes it, one at a time.
        QDir().mkpath(QFileInfo(path).path());
        QLockFile lock(path + QStringLiteral(".lock"));
        lock.setStaleLockTime(0);
        if (!lock.lock())
            throw std::runtime_error("cannot lock " + path.toStdString());
        QString error;
        if (!QFileInfo::exists(path) && !buildTemplate(path, &error))
            throw std::runtime_error("cannot make the schema template: " + error.toStdString());
        return path;
    }();
    return file;
}

QString copyTemplate(const QString& folder, const QString& fileName)
{
    const QString path = folder + u'/' + fileName;
    if (!QFile::copy(templateDatabase(), path))
        throw std::runtime_error("cannot copy the schema template to " + path.toStdString());
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

TestDatabase::TestDatabase()
    : m_path(copyTemplate(m_dir.path()))
{
}

TemplateDatabase::TemplateDatabase()
{
    m_db.open(m_file.path());
}

TemplateDatabase::~TemplateDatabase()
{
    m_db.close();
}

void DatabaseFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    path = copyTemplate(dir.path());
}

}
