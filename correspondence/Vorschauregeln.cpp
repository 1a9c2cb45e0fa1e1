#include "correspondence/Vorschauregeln.h"

#include "correspondence/Vorlagenbibliothek.h"

namespace domv::Vorschauregeln {

Art art(const QString& pfad)
{
    if (Vorlagenbibliothek::dateiFormat(pfad) != 0)
        return Art::Textverarbeitung;
    const QString p = pfad.toUpper();
    const QString endung = p.mid(p.lastIndexOf(u'.') + 1);
    if (endung == u"PDF")
        return Art::Pdf;
    for (const char* e : {"JPG", "JPEG", "PNG", "BMP", "GIF", "TIF", "TIFF"})
        if (endung == QLatin1String(e))
            return Art::Bild;
    for (const char* e : {"HTM", "HTML"})
        if (endung == QLatin1String(e))
            return Art::Html;
    return Art::Keine;
}

int gewuenschteBreite(int bildschirmBreite, int aufruferBreite)
{
    return bildschirmBreite - aufruferBreite - 10;
}

QRect fenster(const QRect& bildschirm, int breite)
{
    const int b = breite < 600 ? 900 : breite;
    return QRect(bildschirm.left() + bildschirm.width() - b, bildschirm.top(), b, bildschirm.height() - 60);
}

bool Druckvorschau::naechsteMoeglich() const
{
    return zweiSeiten && zoomModus == 0 ? aktuell < seiten - 1 : aktuell < seiten;
}

void Druckvorschau::naechste()
{
    if (naechsteMoeglich())
        ++aktuell;
}

void Druckvorschau::vorige()
{
    if (vorigeMoeglich())
        --aktuell;
}

void Druckvorschau::setZoomModus(int modus)
{
    if (modus < 0 || modus > 2)
        return;
    zoomModus = modus;
}

void Druckvorschau::zweiSeitenUmschalten()
{
    zoomModus = 0;
    zweiSeiten = !zweiSeiten;
}

QString Druckvorschau::titel() const
{
    return QStringLiteral("Print Preview - Page %1 of %2").arg(aktuell).arg(seiten);
}

QList<int> druckfolge(int von, int bis, int kopien)
{
    QList<int> l;
    for (int k = 0; k < kopien; ++k)
        for (int s = von; s <= bis; ++s)
            l << s;
    return l;
}

}
