#pragma once
// Starting the program itself in a test: a script of steps it runs (shell/ui/TestHook)
// and the log it writes.
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QThread>
#include <memory>

namespace domv::test {

// The program's environment: offscreen, the test printer (drucker), the home and user
// folders, the script of steps and the log.
inline QProcessEnvironment testumgebung(const QString& home, const QString& user, const QString& skript, const QString& log,
                                        const QString& drucker = QStringLiteral("1"))
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("DOMVIRA_HOME"), home);
    env.insert(QStringLiteral("DOMVIRA_USERDATA"), user);
    env.insert(QStringLiteral("DOMVIRA_TEST_SCRIPT"), skript);
    env.insert(QStringLiteral("DOMVIRA_TEST_LOG"), log);
    env.insert(QStringLiteral("DOMVIRA_TEST_DRUCKER"), drucker);
    return env;
}

// The program (the test's DOMVIRA_EXE) started in that environment, its error output on the
// test's, its output dropped.
inline std::unique_ptr<QProcess> programmStarten(const QString& programm, const QProcessEnvironment& env)
{
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->setStandardOutputFile(QProcess::nullDevice());
    p->start(programm, {});
    return p;
}

// Writes the script of steps (or any file) whole; false when it cannot be written.
inline bool dateiSchreiben(const QString& datei, const QByteArray& inhalt)
{
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(inhalt);
    return true;
}

// The lines of a text file (the program's log); none when it cannot be read.
inline QStringList dateiZeilen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Waits while the program runs, at most ms, until its log holds the line; whether it does.
inline bool warteAufZeile(const QString& log, const QString& zeile, const QProcess& p, int ms, int schrittMs = 20)
{
    QDeadlineTimer frist(ms);
    while (!dateiZeilen(log).contains(zeile) && !frist.hasExpired() && p.state() == QProcess::Running)
        QThread::msleep(schrittMs);
    return dateiZeilen(log).contains(zeile);
}


// Whether a line of the log holds the text.
inline bool logEnthaelt(const QStringList& log, const QString& teil)
{
    for (const QString& z : log)
        if (z.contains(teil))
            return true;
    return false;
}

// A new firm's first start as a user goes through it: the older surface, the
// administrator "Muster" and staff member "mus" with password "geheim1", and, when
// asked, the choice of the target-based accounting; then the main window closes.
inline QByteArray ersterStartSkript(bool mitBuchhaltungswahl)
{
    QByteArray s = "OberflaecheNeuAltForm: check cxRadioButtonAlte; click OKBtn\n"
                   "PasswFirstDlg: click BtnWeiter\n"
                   "crmVerwDatenDlg: set cxDBTextEditVERWNAME=Muster; click cxButtonMitarbeiterDaten; click OKBtn\n"
                   "MitarbeiterEdDlg: set cxDBTextEditLoginName=mus; check cxRadioButtonKennwortJa; click cxButtonKennwort; click OKBtn\n"
                   "NewPasswordDlg: set Edit1=geheim1; set Edit2=geheim1; click BtnSpeichern\n";
    if (mitBuchhaltungswahl)
        s += "ListenEdDlg: check SollBuchhRButton; click OKBtn\n";
    return s + "Main: close\n";
}

}
