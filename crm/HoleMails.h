#pragma once
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariant>

#include "core/MailStore.h"

#include <functional>
#include <optional>

namespace domv {

class Database;

// An account as the fetch takes it, copied on the UI thread; the password stays
// in its protected form until the worker connects.
struct MailKontoKopie {
    QString ispop3;
    QString email;
    QString host;
    int port = 110;
    QString benutzer;
    QString kennwortGespeichert;
    int tls = 0;
    QString belassen; // AUF_SERVER_BELASSEN
    int tage = 0;     // AUF_SERVER_BELASSEN_TAGE
};

// A known sender address: 1 tenant (onr, knr, id of the row), 3 contact (id =
// KNR), 4 owner person (id = EIGNR).
struct MailAbsender {
    QString email;
    int typ = 0;
    int onr = 0;
    int knr = 0;
    int id = 0;
};

// One fetch run over a staff member's POP3 accounts into "Posteingang". It works
// on copies and touches no dataset: it writes new message files and the
// fetched-id list, and leaves the count, the errors and the new index rows for
// the completion on the UI thread.
class HoleMails {
public:
    HoleMails(int mitarbeiterId, QString mailPfad, QList<MailKontoKopie> konten, QList<MailAbsender> absender,
              QString schluessel, QDate heute = QDate::currentDate());

    // The worker's body.
    void Execute();

    // Status texts, handed on as they come.
    std::function<void(const QString&)> status;

    int AnzNeu = 0;
    QString FehlerText;
    QList<QStringList> zeilen; // new index rows, values in the order of MailStore::Index::spalten()
    QString schlussText;

    // The accounts of a staff member and the known sender addresses, read on the UI thread.
    static QList<MailKontoKopie> kontenLesen(Database& db, int mitarbeiterId);
    static QList<MailAbsender> absenderLesen(Database& db);

private:
    // No value when the account went through; otherwise the reason (may be empty).
    std::optional<QString> kontoAbrufen(const MailKontoKopie& konto, int& neu);
    // The store's id of a message (or of its header block).
    static QString idVon(const QByteArray& nachricht, const MailStore::Kopf* gelesen = nullptr);
    bool loeschenLaut(const MailKontoKopie& konto, const QDateTime& datum) const;
    void meldung(const QString& text) const;

    int m_mitarbeiterId;
    QString m_eingang; // the inbox folder, ending in "/"
    QList<MailKontoKopie> m_konten;
    QList<MailAbsender> m_absender;
    QString m_schluessel;
    QDate m_heute;
    QStringList m_ids;  // the fetched-id list
    QSet<QString> m_idsKlein;
    bool m_idsGelesen = false;
};

// The fetch on a worker thread: status texts and the end arrive queued on the
// thread that started it.
class HoleMailsThread : public QThread {
    Q_OBJECT
public:
    explicit HoleMailsThread(HoleMails arbeit, QObject* parent = nullptr);
    const HoleMails& ergebnis() const { return m_arbeit; }

signals:
    void statusText(const QString& text);

protected:
    void run() override;

private:
    HoleMails m_arbeit;
};

}
