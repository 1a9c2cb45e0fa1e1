/*
 * Writes a local HTML map or route page for given addresses and returns its path. erstellen()
 * takes the lines of the page already in the folder, or of the built-in template if there is none,
 * lets ersetzen() rewrite the marked lines, and saves the result if needed. Addresses enter the
 * page's script only through scriptText(), which quotes and escapes them.
 */
#include "masterdata/Kartenseite.h"
#include "core/FileWrite.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

// Q_INIT_RESOURCE must not be used inside a namespace, so this function stands outside domv.
static void initKartenResources()
{
    Q_INIT_RESOURCE(Kartenseite);
}

namespace domv::Kartenseite {

namespace {
// Each marker also begins the text that replaces its line, or recurs in it, so a page already
// filled in is found and updated on the next call.
const QString kGroesse = QStringLiteral("<div id='myMap' style=\"position:relative; width:");
const QString kGeocoding = QStringLiteral("StartGeocoding(\"");
const QString kRoute = QStringLiteral("map.GetDirections([");

QString dateiname(bool route)
{
    return route ? QStringLiteral("route.html") : QStringLiteral("maps.html");
}

QStringList zeilenAus(const QByteArray& daten)
{
    QString text = QString::fromUtf8(daten);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList z = text.split(u'\n');
    // Drops the empty piece after the final newline, which datenAus() adds again: "a\r\nb\n"
    // becomes the two lines a and b and is written as "a\nb\n".
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

QByteArray datenAus(const QStringList& zeilen)
{
    return (zeilen.join(u'\n') + u'\n').toUtf8();
}
}

QString land(int land)
{
    return land == 2 ? QStringLiteral("Austria") : land == 3 ? QStringLiteral("Switzerland") : QStringLiteral("Germany");
}

Adressen ohneSz(Adressen a)
{
    for (QString* f : {&a.zielStrasse, &a.zielOrt, &a.startStrasse, &a.startOrt})
        f->replace(QStringLiteral("ß"), QStringLiteral("ss"));
    return a;
}

// Returns a complete script literal including its quotes, so callers add none.
QString scriptText(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '"': out += QStringLiteral("\\\""); break;
        case '\'': out += QStringLiteral("\\'"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        // Written as escapes so that an address containing "</script>" cannot end the script
        // element in the HTML around it.
        case '<': out += QStringLiteral("\\u003C"); break;
        case '>': out += QStringLiteral("\\u003E"); break;
        case '&': out += QStringLiteral("\\u0026"); break;
        // These two separators count as line ends in older script engines and would break the
        // literal.
        case 0x2028: out += QStringLiteral("\\u2028"); break;
        case 0x2029: out += QStringLiteral("\\u2029"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + u'"';
}

QStringList vorlage(bool route)
{
    initKartenResources();
    QFile f(QStringLiteral(":/masterdata/karte/") + dateiname(route));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return zeilenAus(f.readAll());
}

QStringList ersetzen(const QStringList& zeilen, bool route, const QSize& ansicht, const Adressen& a, const QString& land)
{
    const QString ziel = a.zielStrasse + QStringLiteral(", ") + a.zielOrt + QStringLiteral(", ") + land;
    const QString start = a.startStrasse + QStringLiteral(", ") + a.startOrt + QStringLiteral(", ") + land;
    QStringList out = zeilen;
    for (QString& z : out) {
        // The whole line is replaced, so the div must stand alone on it. A view of 800 by 600
        // gives 760 by 560 pixels for the map and 760 by 410 for the route.
        if (z.contains(kGroesse))
            z = kGroesse + QString::number(ansicht.width() - 40) + QStringLiteral("px; height:")
                + QString::number(ansicht.height() - (route ? 190 : 40)) + QStringLiteral("px;\"></div>");
        else if (!route && z.contains(kGeocoding))
            z = QStringLiteral("StartGeocoding(") + scriptText(ziel) + u')';
        else if (route && z.contains(kRoute))
            z = kRoute + scriptText(start) + QStringLiteral(", ") + scriptText(ziel) + QStringLiteral("],options);");
    }
    return out;
}

QString erstellen(const QString& ordner, bool route, const QSize& ansicht, const Adressen& a, const QString& land)
{
    if (!QDir(ordner).exists() && !FileWrite::makePrivatePath(ordner))
        throw std::runtime_error(FileWrite::failureText(ordner, QStringLiteral("Der Ordner fehlt.")).toStdString());
    const QString pfad = QDir(ordner).filePath(dateiname(route));
    QFile f(pfad);
    QStringList zeilen;
    // An existing page is preferred to the template, so changes made to its other lines survive.
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(FileWrite::failureText(pfad, f.errorString()).toStdString());
        zeilen = zeilenAus(f.readAll());
        // Closed before the file at the same path is replaced below.
        f.close();
    } else {
        zeilen = vorlage(route);
    }
    const QStringList neu = ersetzen(zeilen, route, ansicht, a, land);
    // An unchanged page is not rewritten; a missing one is written even if the replacement altered
    // nothing.
    if (neu != zeilen || !f.exists())
        FileWrite::replaceFileOrThrow(pfad, datenAus(neu));
    return pfad;
}

}
