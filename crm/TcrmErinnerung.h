#pragma once
#include "core/db/Database.h"
#include "crm/CrmErinnerungen.h"

#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

namespace domv {

// The reminder query on a worker thread: on the UI thread's attachment with a
// transaction of its own that only reads (Database::mitbenutzen; a second
// attachment would cost the engine's memory for a whole connection at every tick),
// touching no dataset, transaction or control of the UI thread. When it ends, its
// rows (empty after a failure) go to `fertig` on the thread of `empfaenger`
// through a queued call; the thread frees itself afterwards.
class TcrmErinnerung : public QThread {
    Q_OBJECT
public:
    using Fertig = std::function<void(const CrmErinnerungListe&)>;
    // Creates and starts the worker.
    // `haupt` is the UI thread's open connection.
    static TcrmErinnerung* starten(const Database& haupt, int mitarbeiterId, QObject* empfaenger, Fertig fertig,
                                   const QDateTime& jetzt = {});

    // Called on the thread of `empfaenger` (a closing window): the worker skips the
    // query when it has not begun and `fertig` is not called any more, even when
    // its rows were already on their way. wait() then returns as soon as the query
    // under way has ended.
    void abbrechen();

protected:
    void run() override;

private:
    TcrmErinnerung(const Database& haupt, int mitarbeiterId, QObject* empfaenger, Fertig fertig, const QDateTime& jetzt);
    // Taken on the UI thread, used and closed on the worker's.
    Database m_db;
    int m_mitarbeiterId;
    QObject* m_empfaenger;
    Fertig m_fertig;
    QDateTime m_jetzt;
    // Shared with the queued completion, which may run after the thread object is gone.
    std::shared_ptr<std::atomic<bool>> m_abgebrochen = std::make_shared<std::atomic<bool>>(false);
};

}
