#include "shell/ui/TestHook.h"
#include "core/Messages.h"
#include "shell/CommandCatalogue.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/TMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>

namespace domv::TestHook {
namespace {

struct Zustand {
    bool aktiv = false;
    QStringList zeilen;
    QString logDatei;
};

Zustand& z()
{
    static Zustand s;
    return s;
}

// The next script line when it is meant for `ziel`, consumed; else empty.
bool naechste(const QString& ziel, QString* aktionen)
{
    while (!z().zeilen.isEmpty() && z().zeilen.first().trimmed().isEmpty())
        z().zeilen.removeFirst();
    if (z().zeilen.isEmpty())
        return false;
    const QString zeile = z().zeilen.first();
    const int colon = zeile.indexOf(u':');
    if (colon < 0 || zeile.left(colon).trimmed() != ziel)
        return false;
    z().zeilen.removeFirst();
    *aktionen = zeile.mid(colon + 1).trimmed();
    return true;
}

int antwort(const QString& a, MsgButtons buttons)
{
    const QString w = a.toLower();
    if (w == u"ok")
        return mrOk;
    if (w == u"yes")
        return mrYes;
    if (w == u"no")
        return mrNo;
    if (w == u"cancel")
        return mrCancel;
    if (w == u"abort")
        return mrAbort;
    return defaultAnswer(buttons);
}

void ausfuehren(QWidget* w, const QString& aktionen)
{
    QPointer<QWidget> ziel(w);
    const QStringList liste = aktionen.split(u';', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < liste.size(); ++i) {
        if (!ziel)
            return;
        const QString a = liste[i].trimmed();
        const QString verb = a.section(u' ', 0, 0);
        const QString rest = a.section(u' ', 1);
        // Lookups by name see the entries of menus never opened.
        if (auto* main = qobject_cast<TMain*>(ziel.data());
            main && (verb == u"set" || verb == u"check" || verb == u"uncheck" || verb == u"click" || verb == u"trigger" || verb == u"log"))
            main->alleElementeBauen();
        if (verb == u"set") {
            const QString name = rest.section(u'=', 0, 0).trimmed();
            if (auto* e = ziel->findChild<QLineEdit*>(name))
                e->setText(rest.section(u'=', 1));
            else
                log(QStringLiteral("FEHLT ") + name);
        } else if (verb == u"check" || verb == u"uncheck" || verb == u"click") {
            auto* b = ziel->findChild<QAbstractButton*>(rest.trimmed());
            if (!b) {
                log(QStringLiteral("FEHLT ") + rest.trimmed());
                continue;
            }
            if (verb == u"click" && !b->isEnabled()) {
                // A button the window disables while it works ("Was ist neu?" during its
                // update) is clicked once it is enabled again, as a user would.
                const QString uebrig = liste.mid(i).join(u';');
                QTimer::singleShot(50, ziel, [ziel, uebrig] {
                    if (ziel)
                        ausfuehren(ziel, uebrig);
                });
                return;
            }
            if (verb == u"click")
                b->click();
            else
                b->setChecked(verb == u"check");
        } else if (verb == u"trigger") {
            if (auto* act = ziel->findChild<QAction*>(rest.trimmed()))
                act->trigger();
            else
                log(QStringLiteral("FEHLT ") + rest.trimmed());
        } else if (verb == u"run" || verb == u"tab") {
            auto* main = qobject_cast<TMain*>(ziel);
            if (!main) {
                log(QStringLiteral("UNBEKANNT ") + a);
            } else if (verb == u"run") {
                const QString id = rest.trimmed();
                main->BefehlAusfuehren(id, CommandCatalogue::caption(id));
            } else if (auto* ribbon = main->findChild<Ribbon*>()) {
                ribbon->setCurrentIndex(rest.trimmed().toInt());
            }
        } else if (verb == u"grab") {
            // "grab <file>": the window itself; "grab <window> <file>": another top-level window.
            QWidget* w = ziel;
            QString datei = rest.trimmed();
            if (datei.contains(u' ')) {
                const QString name = datei.section(u' ', 0, 0);
                datei = datei.section(u' ', 1).trimmed();
                w = nullptr;
                for (QWidget* t : QApplication::topLevelWidgets())
                    if (t->objectName() == name && t->isVisible())
                        w = t;
            }
            if (!w || !w->grab().save(datei))
                log(QStringLiteral("FEHLT ") + rest.trimmed());
            else
                log(QStringLiteral("BILD ") + datei);
        } else if (verb == u"log") {
            // "log tab": the ribbon's active tab; "log <child>": the state of a control.
            const QString name = rest.trimmed();
            auto* main = qobject_cast<TMain*>(ziel);
            if (name == u"tab" && main) {
                log(QStringLiteral("WERT tab=") + QString::number(main->aktiverRibbonTab()));
            } else if (auto* b = ziel->findChild<QAbstractButton*>(name)) {
                log(QStringLiteral("WERT %1=%2").arg(name).arg(b->isChecked() ? 1 : 0));
            } else if (auto* c = ziel->findChild<QComboBox*>(name)) {
                log(QStringLiteral("WERT %1=%2").arg(name).arg(c->currentIndex()));
            } else if (auto* d = ziel->findChild<QDateEdit*>(name)) {
                log(QStringLiteral("WERT %1=%2").arg(name, d->date().toString(QStringLiteral("dd.MM.yyyy"))));
            } else if (auto* t = ziel->findChild<QTimer*>(name)) {
                log(QStringLiteral("WERT %1=%2").arg(name).arg(t->isActive() ? 1 : 0));
            } else {
                log(QStringLiteral("FEHLT ") + name);
            }
        } else if (verb == u"closewin") {
            // Closing one window may delete others of the list (the main window its CRM window).
            QList<QPointer<QWidget>> fenster;
            for (QWidget* t : QApplication::topLevelWidgets())
                fenster << t;
            for (const QPointer<QWidget>& t : fenster)
                if (t && t->objectName() == rest.trimmed() && t->isVisible())
                    t->close();
        } else if (verb == u"invoke") {
            if (!QMetaObject::invokeMethod(ziel, rest.trimmed().toLatin1().constData()))
                log(QStringLiteral("FEHLT ") + rest.trimmed());
        } else if (verb == u"close") {
            ziel->close();
        } else {
            log(QStringLiteral("UNBEKANNT ") + a);
        }
    }
}

class DialogFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            if (auto* d = qobject_cast<QDialog*>(o); d && d->isWindow()) {
                const QString name = d->objectName();
                log(QStringLiteral("SHOW ") + name);
                QString aktionen;
                QPointer<QDialog> p(d);
                if (naechste(name, &aktionen)) {
                    QTimer::singleShot(0, d, [p, aktionen] {
                        if (p)
                            ausfuehren(p, aktionen);
                    });
                } else {
                    log(QStringLiteral("UNERWARTET ") + name);
                    QTimer::singleShot(0, d, [p] {
                        if (p)
                            p->reject();
                    });
                }
            }
        }
        return QObject::eventFilter(o, e);
    }
};
}

bool aktiv()
{
    return z().aktiv;
}

void log(const QString& zeile)
{
    if (!z().aktiv || z().logDatei.isEmpty())
        return;
    QFile f(z().logDatei);
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write((QString(zeile).replace(u'\r', u'|').replace(u'\n', u'|') + u'\n').toUtf8());
}

void installieren()
{
    const QString script = qEnvironmentVariable("DOMVIRA_TEST_SCRIPT");
    if (script.isEmpty())
        return;
    z().aktiv = true;
    z().logDatei = qEnvironmentVariable("DOMVIRA_TEST_LOG");
    QFile f(script);
    if (f.open(QIODevice::ReadOnly | QIODevice::Text))
        z().zeilen = QString::fromUtf8(f.readAll()).split(u'\n');
    setMessageHandler([](const Message& m) {
        // A task dialog's question may stand in its main instruction alone.
        QStringList teile;
        for (const QString& t : {m.instruction, m.text})
            if (!t.isEmpty())
                teile << t;
        log(QStringLiteral("MSG ") + teile.join(u'|'));
        QString a;
        return naechste(QStringLiteral("msg"), &a) ? antwort(a, m.buttons) : defaultAnswer(m.buttons);
    });
    qApp->installEventFilter(new DialogFilter(qApp));
}

void hauptfensterBereit(QWidget* main)
{
    if (!z().aktiv)
        return;
    log(QStringLiteral("BEREIT"));
    QString aktionen;
    if (naechste(QStringLiteral("Main"), &aktionen)) {
        QPointer<QWidget> p(main);
        QTimer::singleShot(0, main, [p, aktionen] {
            if (p)
                ausfuehren(p, aktionen);
        });
    }
}

bool hauptfensterGezeigt(QWidget* main)
{
    if (!z().aktiv)
        return false;
    QString aktionen;
    if (!naechste(QStringLiteral("Gezeigt"), &aktionen))
        return false;
    log(QStringLiteral("GEZEIGT"));
    if (aktionen.trimmed() != u"ende") {
        log(QStringLiteral("UNBEKANNT ") + aktionen);
        return false;
    }
    // As a bare program that opens its window and ends: at the next turn of the event
    // loop, without the closing (which asks the windows and writes the settings).
    QTimer::singleShot(0, main, [] { QCoreApplication::exit(0); });
    return true;
}

}
