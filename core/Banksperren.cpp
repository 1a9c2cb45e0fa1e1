#include "core/Banksperren.h"
#include "core/AndereBenutzer.h"
#include "core/db/Database.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSperren, "domv.sperren")

namespace domv {

namespace {
const QString kAlle = QStringLiteral("DOMV_SPERREN");
}

Banksperren::Banksperren(Database& db)
    : m_db(db)
{
}

Banksperren::~Banksperren()
{
    if (m_gehalten.isEmpty() || !m_db.isConnected())
        return;
    try {
        freigeben();
    } catch (const DbError& e) {
        qCWarning(lcSperren) << "locks of banks" << m_gehalten << "not released:" << e.message();
    }
}

void Banksperren::beenden()
{
    // Inside a caller's unit of work its commit publishes the rows.
    if (m_db.openUnitsOfWork() == 0)
        m_db.commitRetaining();
}

bool Banksperren::verwaisteFreigeben(int bank)
{
    // The row as committed; one another attachment is inserting right now is not
    // visible and stays its.
    const QVariant besitzer =
        m_db.scalar(QStringLiteral("select coalesce(ATTACHMENT_ID, -1) from DOMVLOCK where SATZ = :SATZ"), {{QStringLiteral("SATZ"), bank}});
    if (!besitzer.isValid())
        return false;
    const qint64 id = besitzer.toLongLong();
    if (id >= 0 && m_db.attachmentIds().contains(id))
        return false;
    qCInfo(lcSperren) << "lock of bank" << bank << "left by attachment" << id << "that no longer exists: removed";
    return m_db.execute(QStringLiteral("delete from DOMVLOCK where SATZ = :SATZ and coalesce(ATTACHMENT_ID, -1) = :ID"),
                        {{QStringLiteral("SATZ"), bank}, {QStringLiteral("ID"), id}})
        == 1;
}

Banksperren::Ergebnis Banksperren::sperren(const QList<int>& banken)
{
    QList<int> neu;
    for (int b : banken)
        if (!m_gehalten.contains(b) && !neu.contains(b))
            neu << b;
    if (neu.isEmpty())
        return Ergebnis::Gesperrt;

    static const QString kInsert =
        QStringLiteral("insert into DOMVLOCK (SATZ, ATTACHMENT_ID) values (:SATZ, CURRENT_CONNECTION)");
    m_db.execute(QStringLiteral("SAVEPOINT ") + kAlle);
    bool belegt = false;
    try {
        for (int b : QList<int>(neu)) {
            try {
                m_db.execute(kInsert, {{QStringLiteral("SATZ"), b}});
            } catch (const DbError& e) {
                // A failed statement leaves nothing behind.
                if (!e.isKeyViolation() && !e.isLockConflict())
                    throw;
                // The lock of an attachment that is gone (a crashed workstation) is free.
                bool frei = false;
                if (e.isKeyViolation() && verwaisteFreigeben(b)) {
                    try {
                        m_db.execute(kInsert, {{QStringLiteral("SATZ"), b}});
                        frei = true;
                    } catch (const DbError& e2) {
                        if (!e2.isKeyViolation() && !e2.isLockConflict())
                            throw;
                    }
                }
                if (!frei) {
                    // the bank is someone else's; the remaining banks are tried as
                    // well: alone, the free ones are held
                    neu.removeOne(b);
                    belegt = true;
                }
            }
        }
        if (belegt && AndereBenutzer::zaehlen(m_db) > 0) {
            m_db.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kAlle);
            m_db.execute(QStringLiteral("RELEASE SAVEPOINT ") + kAlle);
            return Ergebnis::Belegt;
        }
        m_db.execute(QStringLiteral("RELEASE SAVEPOINT ") + kAlle);
    } catch (...) {
        try {
            m_db.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kAlle);
            m_db.execute(QStringLiteral("RELEASE SAVEPOINT ") + kAlle);
        } catch (const DbError&) {
        }
        throw;
    }
    beenden();
    m_gehalten << neu;
    return belegt ? Ergebnis::Allein : Ergebnis::Gesperrt;
}

void Banksperren::freigeben(const QList<int>& banken)
{
    QList<int> weg;
    for (int b : banken)
        if (m_gehalten.contains(b) && !weg.contains(b))
            weg << b;
    if (weg.isEmpty())
        return;
    for (int b : weg)
        m_db.execute(QStringLiteral("delete from DOMVLOCK where SATZ = :SATZ and ATTACHMENT_ID = CURRENT_CONNECTION"),
                     {{QStringLiteral("SATZ"), b}});
    beenden();
    for (int b : weg)
        m_gehalten.removeAll(b);
}

void Banksperren::freigeben()
{
    freigeben(QList<int>(m_gehalten));
}

}
