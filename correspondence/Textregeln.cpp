/*
 * Checks the input of the page, link and dictionary dialogs, and loads and saves the dictionary
 * file. The checks change nothing and leave showing the message to the caller. woerterLaden and
 * woerterSpeichern have to agree on encoding and line ends.
 */
#include "correspondence/Textregeln.h"
#include "core/FileWrite.h"
#include "core/TVars.h"
#include "core/db/Win1252.h"

#include <QFile>

namespace domv::Textregeln {

const std::vector<Papier>& papiere()
{
    static const std::vector<Papier> p = {{QStringLiteral("A4"), 11906, 16837},     {QStringLiteral("A5"), 8418, 11906},
                                          {QStringLiteral("B5"), 9978, 14174},      {QStringLiteral("Letter"), 12240, 15840},
                                          {QStringLiteral("Legal"), 12240, 20160},  {QStringLiteral("User Defined"), 0, 0}};
    return p;
}

bool seiteGueltig(int links, int oben, int rechts, int unten, int breite, int hoehe)
{
    return links > 0 && links <= breite && rechts > 0 && rechts <= breite && oben > 0 && oben <= hoehe && unten > 0 && unten <= hoehe
        && breite > 0 && breite * 2 <= 32766 && hoehe > 0 && hoehe <= 32767;
}

QString linkPruefen(const QString& text, const QString& link)
{
    // Tested first, so with both inputs wrong the user sees this message.
    if (text.isEmpty())
        return QStringLiteral("Bitte einen Text eingeben.");
    if (link.size() < 5 || !link.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QStringLiteral("Bitte geben Sie einen gültigen Link ein, z.B. www.domvira.de");
    return {};
}

QString woerterbuchDatei()
{
    // Joined without a separator, so UserDatenPfad has to end in one.
    return UserDatenPfad + QStringLiteral("EIGENES_WOERTERBUCH.DCT");
}

QStringList woerterLaden(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList r;
    for (const QByteArray& zeile : f.readAll().split('\n')) {
        // Dropping the carriage return lets files with CRLF and with LF load alike. The empty
        // piece after the last line end is left out below.
        const QString w = win1252::decode(zeile.endsWith('\r') ? zeile.chopped(1) : zeile);
        if (!w.isEmpty())
            r << w;
    }
    return r;
}

bool woerterSpeichern(const QString& datei, const QStringList& woerter, QString* fehler)
{
    // The content is complete in memory before the file is replaced; an empty list gives an empty
    // file.
    QByteArray daten;
    for (const QString& w : woerter) {
        daten += win1252::encode(w);
        daten += "\r\n";
    }
    return FileWrite::replaceFile(datei, daten, fehler);
}

QString wortPruefen(const QString& wort)
{
    // Spaces around the word do not count, so " a " is too short.
    if (wort.trimmed().size() < 2)
        return QStringLiteral("Bitte ein Wort mit mindestens 2 Zeichen Länge eingeben.");
    return {};
}

}
