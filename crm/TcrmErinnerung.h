#pragma once
#include "core/db/Database.h"
#include "crm/CrmErinnerungen.h"

#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

namespace domv {

// The reminder query on a worker thread: its own connection to the database
// (path and options of the UI thread's) whose transaction only reads, touching no
// dataset, transaction or control of the UI thread. When it ends, its rows (empty
// after a failure) go to `fertig` on the thread of `empfaenger` through a queued
// call; the thread frees itself afterwards.
class TcrmErinnerung : public QThread {
    Q_OBJECT
public:
    using Fertig = std::function<void(const CrmErinnerungListe&)>;
    // Creates and starts the worker.
    static TcrmErinnerung* starten(const QString& pfad, ConnectOptions optionen, int mitarbeiterId, QObject* empfaenger, Fertig fertig,
                                   const QDateTime& jetzt = {});

    // Called on the thread of `empfaenger` (a closing window): the worker skips the
    // steps it has not begun (attach, query) and `fertig` is not called any more,
    // even when its rows were already on their way. wait() then returns as soon as
    // the step under way (an attach or the query) has ended.
    void abbrechen();

protected:
    void run() override;

private:
    TcrmErinnerung(const QString& pfad, ConnectOptions optionen, int mitarbeiterId, QObject* empfaenger, Fertig fertig,
                   const QDateTime& jetzt);
    QString m_pfad;
    ConnectOptions m_optionen;
    int m_mitarbeiterId;
    QObject* m_empfaenger;
    Fertig m_fertig;
    QDateTime m_jetzt;
    // Shared with the queued completion, which may run after the thread object is gone.
    std::shared_ptr<std::atomic<bool>> m_abgebrochen = std::make_shared<std::atomic<bool>>(false);
};

}
