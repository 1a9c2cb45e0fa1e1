#include "receivables/Zahlungsdatei.h"
#include "core/FaultPoint.h"
#include "core/FileWrite.h"
#include "core/Messages.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSysInfo>
#include <QUrl>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcZahlungsdateiLauf, "domv.zahlungsdatei")

namespace domv {

namespace {

QString zdRechner()
{
    return QSysInfo::machineHostName().left(255);
}

// Every byte on the disk before the run's rows are committed: a crash after the
// commit must find the whole file.
bool zdSchreiben(const QString& pfad, const QByteArray& daten, QString* grund)
{
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *grund = f.errorString();
        return false;
    }
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(daten) != daten.size() || !f.flush() || ::fsync(f.handle()) != 0) {
        *grund = f.errorString();
        f.close();
        QFile::remove(pfad);
        return false;
    }
    f.close();
    return true;
}

// Replaces the target in one step (a file of the same name is overwritten, as the
// user agreed before the run).
bool zdUmbenennen(const QString& von, const QString& nach, QString* grund)
{
    if (std::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) == 0)
        return true;
    if (grund)
        *grund = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

// Paths are kept percent-encoded: every character of a folder name survives the
// connection's character set.
QString zdPfadSpeichern(const QString& pfad)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(pfad, "/"));
}

QString zdPfadLesen(const QVariant& v)
{
    return QUrl::fromPercentEncoding(v.toString().toLatin1());
}

bool zdProzessLebt(int pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

}

Zahlungsdatei::Zahlungsdatei(Database& db)
    : m_db(db)
{
}

Zahlungsdatei::~Zahlungsdatei()
{
    if (!m_nr && m_temp.isEmpty())
        return;
    try {
        verwerfen();
    } catch (const std::exception& e) {
        // The note stays; the next start removes the file.
        qCWarning(lcZahlungsdateiLauf) << "payment file" << m_temp << "not discarded:" << e.what();
    }
}

QString Zahlungsdatei::tempName(const QString& ziel, int nr)
{
    return ziel + u'.' + QString::number(nr) + QStringLiteral(".tmp");
}

bool Zahlungsdatei::vorbereiten(const QString& ziel, const QByteArray& daten, QString* fehler)
{
    if (m_nr)
        verwerfen();
    // The note must be committed before the file exists, so that a crash never
    // leaves a temporary file nobody knows of; a caller's open unit would hold it back.
    if (m_db.openUnitsOfWork() > 0)
        throw std::logic_error("Zahlungsdatei::vorbereiten inside a unit of work");
    FaultPoint::reached("Zahlungsdatei: vor der Notiz");
    const int nr = int(m_db.genId(QStringLiteral("ZAHLDATEI_NR_GEN")));
    const QString temp = tempName(ziel, nr);
    {
        UnitOfWork uow(m_db);
        m_db.execute(QStringLiteral("insert into ZAHLDATEI (NR, ZIEL, TEMPDATEI, STAND, RECHNER, PID, ERSTELLT) "
                                    "values (:NR, :ZIEL, :TEMP, 0, :RECHNER, :PID, :ERSTELLT)"),
                     {{QStringLiteral("NR"), nr}, {QStringLiteral("ZIEL"), zdPfadSpeichern(ziel)},
                      {QStringLiteral("TEMP"), zdPfadSpeichern(temp)},
                      {QStringLiteral("RECHNER"), zdRechner()}, {QStringLiteral("PID"), int(::getpid())},
                      {QStringLiteral("ERSTELLT"), QDateTime::currentDateTime()}});
        uow.commit();
    }
    m_nr = nr;
    m_ziel = ziel;
    m_temp = temp;
    FaultPoint::reached("Zahlungsdatei: Notiz geschrieben");
    QString grund;
    if (!zdSchreiben(temp, daten, &grund)) {
        if (fehler)
            *fehler = FileWrite::failureText(ziel, grund);
        verwerfen();
        return false;
    }
    FaultPoint::reached("Zahlungsdatei: Datei geschrieben");
    return true;
}

void Zahlungsdatei::vermerken()
{
    if (!m_nr)
        throw std::logic_error("Zahlungsdatei::vermerken without a file");
    m_db.execute(QStringLiteral("update ZAHLDATEI set STAND=1 where NR=:NR"), {{QStringLiteral("NR"), m_nr}});
    FaultPoint::reached("Zahlungsdatei: Lauf vermerkt");
}

bool Zahlungsdatei::inKraftSetzen(QString* fehler)
{
    if (!m_nr)
        return false;
    FaultPoint::reached("Zahlungsdatei: Lauf festgeschrieben");
    QString grund;
    if (!zdUmbenennen(m_temp, m_ziel, &grund)) {
        if (fehler)
            *fehler = FileWrite::failureText(m_ziel, grund);
        return false; // the caller takes the rows back and then discards
    }
    FaultPoint::reached("Zahlungsdatei: umbenannt");
    m_temp.clear();
    notizLoeschen();
    FaultPoint::reached("Zahlungsdatei: fertig");
    return true;
}

void Zahlungsdatei::verwerfen()
{
    if (!m_temp.isEmpty())
        QFile::remove(m_temp);
    m_temp.clear();
    if (m_nr)
        notizLoeschen();
}

void Zahlungsdatei::notizZuruecknehmen()
{
    if (m_nr)
        notizLoeschen();
}

void Zahlungsdatei::notizLoeschen()
{
    const int nr = m_nr;
    m_nr = 0;
    if (m_db.openUnitsOfWork() > 0) {
        m_db.execute(QStringLiteral("delete from ZAHLDATEI where NR=:NR"), {{QStringLiteral("NR"), nr}});
        return;
    }
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("delete from ZAHLDATEI where NR=:NR"), {{QStringLiteral("NR"), nr}});
    uow.commit();
}

QStringList Zahlungsdatei::aufraeumen(Database& db)
{
    struct Notiz {
        int nr = 0;
        QString ziel, temp;
        int stand = 0;
        int pid = 0;
    };
    QList<Notiz> notizen;
    {
        Query q(db, QStringLiteral("select NR, ZIEL, TEMPDATEI, STAND, PID from ZAHLDATEI where RECHNER=:RECHNER order by NR"));
        q.bind(QStringLiteral("RECHNER"), zdRechner());
        q.exec();
        while (q.next())
            notizen << Notiz{q.value(0).toInt(), zdPfadLesen(q.value(1)), zdPfadLesen(q.value(2)), q.value(3).toInt(),
                             q.isNull(4) ? 0 : q.value(4).toInt()};
    }
    QStringList fertig;
    for (const Notiz& n : std::as_const(notizen)) {
        // A run going on in another program on this computer finishes itself.
        if (n.pid != int(::getpid()) && zdProzessLebt(n.pid))
            continue;
        if (n.stand == 1) {
            if (QFileInfo::exists(n.temp)) {
                QString grund;
                if (!zdUmbenennen(n.temp, n.ziel, &grund)) {
                    qCWarning(lcZahlungsdateiLauf) << "payment file" << n.temp << "not put in place:" << grund;
                    continue; // tried again next time
                }
                fertig << n.ziel;
            }
        } else {
            QFile::remove(n.temp);
        }
        UnitOfWork uow(db);
        db.execute(QStringLiteral("delete from ZAHLDATEI where NR=:NR"), {{QStringLiteral("NR"), n.nr}});
        uow.commit();
    }
    return fertig;
}

QString Zahlungsdatei::fertiggestelltText(const QStringList& dateien)
{
    return QStringLiteral("Ein Zahlungslauf wurde unterbrochen, nachdem seine Buchungsdaten gespeichert waren. "
                          "Seine Zahlungsdatei wurde jetzt fertiggestellt:\r\r")
        + dateien.join(QStringLiteral("\r")) + QStringLiteral("\r\rBitte geben Sie sie wie gewohnt an die Bank weiter.");
}

void Zahlungsdatei::aufraeumenUndMelden(Database& db)
{
    const QStringList fertig = aufraeumen(db);
    if (!fertig.isEmpty())
        MsgDlg(fertiggestelltText(fertig), MsgKind::Information);
}

bool Zahlungsdatei::laufBeginnen(Database& db, const QDate& datum, const QString& fehltText)
{
    aufraeumenUndMelden(db);
    if (datum.isValid())
        return true;
    MsgDlg(fehltText, MsgKind::Information);
    return false;
}

}
