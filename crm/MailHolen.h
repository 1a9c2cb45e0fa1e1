#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace domv {

class Database;
class HoleMailsThread;

// Starts the fetch of a staff member's new mail and takes its results on the
// UI thread: at most one run at a time; the new index rows go to the inbox
// (to the e-mail page when it holds the inbox, else appended to the inbox's
// index file), the unread count grows, errors go to the status text.
class MailHolen : public QObject {
    Q_OBJECT
public:
    explicit MailHolen(QObject* parent = nullptr);
    // A running fetch is waited for.
    ~MailHolen() override;

    // Checks and starts a fetch; silent (the timers) shows no message box. True when it started.
    bool StartMailHolen(Database& db, int mitarbeiterId, const QString& mailPfad, bool silent);
    bool HolenLaeuft() const { return m_laeuft; }
    // Waits for a running fetch (tests, closing).
    void warten();

    int AnzUngelesen = 0;
    QString statusText() const { return m_status; }

    // The e-mail page plugs in here: it saves the inbox's pending changes before
    // a fetch, and takes the new rows when it holds the inbox (true), so that
    // the index file has one writer at a time.
    std::function<void()> vorDemAbruf;
    std::function<bool(const QList<QStringList>& zeilen)> zeilenUebernehmen;

    static const QString kKeinKonto;
    static const QString kLaeuftSchon;

signals:
    void status(const QString& text);
    // After the completion: the number of new messages and the error texts.
    void fertig(int anzNeu, const QString& fehler);

private:
    void statusSetzen(const QString& text);
    void MailHolenEnde();

    bool m_laeuft = false;
    QString m_status;
    QString m_mailPfad;
    QPointer<HoleMailsThread> m_thread;
};

}
