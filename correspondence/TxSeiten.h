#pragma once
#include <QByteArray>
#include <QRectF>

#include "correspondence/TxDokument.h"

class QPainter;

namespace domv {

// The one renderer of the word processor: page n of a document drawn at a zoom
// into any painter (window, print, preview, PDF), with its header or first-page
// header and its footer.
namespace TxSeiten {
// Draws page `seite` (0-based) with its top left at the painter's origin;
// `punktGroesse` is the size of one point on the device at 100 % (device
// pixels per point), `zoom` in percent. `cursorPos` >= 0 draws the input
// position of the main text (the window).
// `auswahlAnfang`/`auswahlEnde` mark the selection of that part.
void zeichnen(TxDokument& doc, int seite, QPainter& painter, double punktGroesse, int zoom, int cursorPos = -1,
              TxTeil cursorTeil = TxTeil::Haupttext, int auswahlAnfang = -1, int auswahlEnde = -1);
// The page's size in points.
QSizeF seitenGroesse(const TxDokument& doc);
// Where a part of page `seite` stands on the page (points): the content area of
// the main text, the header and footer areas.
QRectF bereich(TxDokument& doc, TxTeil teil, int seite);
// Which header part page `seite` shows (TxTeil::Kopfzeile or ErsteKopfzeile), or
// nothing (Haupttext) when the document has none.
TxTeil kopfteil(const TxDokument& doc, int seite);
// The whole document as PDF.
QByteArray pdf(TxDokument& doc);
}

}
