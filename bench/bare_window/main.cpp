// The yardstick of the start-up benchmarks: a Qt program that opens one window
// and ends as soon as it is painted.
// With a database path as its argument it first attaches that database once
// through the client API (the user of DOMVIRA_DB_USER, else SYSDBA; WIN1252), starts a
// transaction and reads one row, shows its window maximised, writes "BEREIT" into
// the file of DOMVIRA_TEST_LOG once the window is painted, as the program's test
// hook does when its main window is usable, and at its end commits and detaches.
#include <QApplication>
#include <QFile>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <firebird/Interface.h>
#include <ibase.h>

namespace {

using namespace Firebird;

struct Status : CheckStatusWrapper {
    Status()
        : CheckStatusWrapper(fb_get_master_interface()->getStatus())
    {
    }
    ~Status() { dispose(); }
    bool failed() const { return (const_cast<Status*>(this)->getState() & IStatus::STATE_ERRORS) != 0; }
};

struct Verbindung {
    IAttachment* att = nullptr;
    ITransaction* tra = nullptr;

    bool oeffnen(const QByteArray& pfad, const QByteArray& benutzer)
    {
        IMaster* master = fb_get_master_interface();
        Status st;
        IXpbBuilder* b = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        b->insertString(&st, isc_dpb_user_name, benutzer.constData());
        b->insertString(&st, isc_dpb_lc_ctype, "WIN1252");
        IProvider* prov = master->getDispatcher();
        att = prov->attachDatabase(&st, pfad.constData(), b->getBufferLength(&st), b->getBuffer(&st));
        prov->release();
        b->dispose();
        if (st.failed()) {
            att = nullptr;
            return false;
        }
        const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait};
        tra = att->startTransaction(&st, sizeof tpb, tpb);
        if (st.failed())
            return false;
        // One row read, so that the connection has done work as the program's has.
        const char* sql = "select count(*) from RDB$DATABASE";
        IStatement* stmt = att->prepare(&st, tra, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
        if (st.failed())
            return false;
        IMessageMetadata* out = stmt->getOutputMetadata(&st);
        QByteArray puffer(int(out->getMessageLength(&st)), '\0');
        IResultSet* rs = stmt->openCursor(&st, tra, nullptr, nullptr, out, 0);
        const bool ok = !st.failed() && rs->fetchNext(&st, puffer.data()) == IStatus::RESULT_OK;
        if (rs) {
            rs->close(&st);
        }
        out->release();
        stmt->free(&st);
        return ok;
    }

    ~Verbindung()
    {
        Status st;
        if (tra)
            tra->commit(&st);
        if (att)
            att->detach(&st);
    }
};

// At its first paint the window writes "BEREIT" and the program ends at the next
// turn of its loop.
class Fenster : public QWidget {
protected:
    void paintEvent(QPaintEvent* e) override
    {
        QWidget::paintEvent(e);
        if (m_gemalt)
            return;
        m_gemalt = true;
        QTimer::singleShot(0, qApp, [] {
            if (const QString log = qEnvironmentVariable("DOMVIRA_TEST_LOG"); !log.isEmpty()) {
                QFile f(log);
                if (f.open(QIODevice::Append | QIODevice::Text))
                    f.write("BEREIT\n");
            }
            QApplication::quit();
        });
    }

private:
    bool m_gemalt = false;
};

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Verbindung db;
    if (argc > 1) {
        const QByteArray benutzer = qEnvironmentVariableIsEmpty("DOMVIRA_DB_USER") ? QByteArray("SYSDBA")
                                                                                 : qgetenv("DOMVIRA_DB_USER");
        if (!db.oeffnen(QByteArray(argv[1]), benutzer)) {
            std::fprintf(stderr, "attach failed: %s\n", argv[1]);
            return 2;
        }
    }
    // Shown as the program shows its main window: maximised on the same screen
    // (the same backing store), usable once it is painted.
    Fenster w;
    w.showMaximized();
    return app.exec();
}
