#include "crm/TcrmErinnerung.h"

#include <QLoggingCategory>
#include <QPointer>

namespace domv {

Q_LOGGING_CATEGORY(lcErinnerung, "domv.crm.erinnerung")

TcrmErinnerung::TcrmErinnerung(const QString& pfad, ConnectOptions optionen, int mitarbeiterId, QObject* empfaenger, Fertig fertig,
                               const QDateTime& jetzt)
    : m_pfad(pfad)
    , m_optionen(std::move(optionen))
    , m_mitarbeiterId(mitarbeiterId)
    , m_empfaenger(empfaenger)
    , m_fertig(std::move(fertig))
    , m_jetzt(jetzt)
{
    setObjectName(QStringLiteral("crmErinnerung"));
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

TcrmErinnerung* TcrmErinnerung::starten(const QString& pfad, ConnectOptions optionen, int mitarbeiterId, QObject* empfaenger,
                                        Fertig fertig, const QDateTime& jetzt)
{
    auto* t = new TcrmErinnerung(pfad, std::move(optionen), mitarbeiterId, empfaenger, std::move(fertig), jetzt);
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
        Database db;
        db.open(m_pfad, m_optionen);
        // the program's own: no other user for the single-user checks
        db.alsNebenverbindung();
        if (!m_abgebrochen->load())
            zeilen = CrmErinnerungen::laden(db, m_mitarbeiterId, m_jetzt.isValid() ? m_jetzt : QDateTime::currentDateTime());
        db.close();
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
