#include "crm/TcrmErinnerung.h"

#include <QLoggingCategory>
#include <QPointer>

namespace domv {

Q_LOGGING_CATEGORY(lcErinnerung, "domv.crm.erinnerung")

TcrmErinnerung::TcrmErinnerung(const Database& haupt, int mitarbeiterId, QObject* empfaenger, Fertig fertig,
                               const QDateTime& jetzt)
    : m_mitarbeiterId(mitarbeiterId)
    , m_empfaenger(empfaenger)
    , m_fertig(std::move(fertig))
    , m_jetzt(jetzt)
{
    setObjectName(QStringLiteral("crmErinnerung"));
    // A connection that is gone leaves this closed: the query then fails as any other.
    if (haupt.isConnected())
        m_db.mitbenutzen(haupt);
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

TcrmErinnerung* TcrmErinnerung::starten(const Database& haupt, int mitarbeiterId, QObject* empfaenger, Fertig fertig,
                                        const QDateTime& jetzt)
{
    auto* t = new TcrmErinnerung(haupt, mitarbeiterId, empfaenger, std::move(fertig), jetzt);
    t->start();
    return t;
}

void TcrmErinnerung::abbrechen()
{
    m_abgebrochen->store(true);
}

void TcrmErinnerung::run()
{
    CrmErinnerungListe zeilen;
    try {
        if (m_abgebrochen->load())
            return;
        if (!m_db.isConnected())
            throw DbError(QStringLiteral("Keine Verbindung zur Datenbank."));
        zeilen = CrmErinnerungen::laden(m_db, m_mitarbeiterId, m_jetzt.isValid() ? m_jetzt : QDateTime::currentDateTime());
        m_db.close();
    } catch (const std::exception& e) {
        // The completion takes an empty list; the next tick tries again.
        qCWarning(lcErinnerung) << "reminder query failed:" << e.what();
        zeilen.clear();
    } catch (...) {
        qCWarning(lcErinnerung) << "reminder query failed";
        zeilen.clear();
    }
    if (m_abgebrochen->load())
        return;
    // The flag is read again on the receiving thread: a stop asked for after this
    // point still keeps the rows from arriving.
    QMetaObject::invokeMethod(
        m_empfaenger,
        [fertig = m_fertig, zeilen, abgebrochen = m_abgebrochen] {
            if (!abgebrochen->load())
                fertig(zeilen);
        },
        Qt::QueuedConnection);
}

}
