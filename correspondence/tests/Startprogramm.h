#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

namespace domv::test {

// A small program standing in for the word processor: it writes the number of
// its arguments and each argument on a line of "args.txt" beside it.
class Startprogramm {
public:
    Startprogramm()
    {
        m_pfad = m_dir.filePath(QStringLiteral("textverarbeitung"));
        QFile f(m_pfad);
        f.open(QIODevice::WriteOnly);
        const QString aus = m_dir.filePath(QStringLiteral("args.txt"));
        f.write(QStringLiteral("#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '%1.tmp' && mv '%1.tmp' '%1'\n")
                    .arg(aus)
                    .toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString pfad() const { return m_pfad; }
    // The arguments of the started program: waits until it wrote them (empty
    // when it was not started).
    QStringList argumente(bool warten = true) const
    {
        const QString aus = m_dir.filePath(QStringLiteral("args.txt"));
        QElapsedTimer t;
        t.start();
        while (warten && !QFile::exists(aus) && t.elapsed() < 20000) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        QFile f(aus);
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("nicht gestartet")};
        QStringList zeilen = QString::fromUtf8(f.readAll()).split(u'\n');
        zeilen.removeLast();
        return zeilen.mid(1);
    }
    bool gestartet() const { return QFile::exists(m_dir.filePath(QStringLiteral("args.txt"))); }

private:
    QTemporaryDir m_dir;
    QString m_pfad;
};

}
