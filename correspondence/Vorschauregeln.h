#pragma once
#include <QList>
#include <QRect>
#include <QString>

namespace domv {

// The rules of the two document previews without widgets: where the document
// preview stands beside its caller and how a file is shown, and the page
// stepping, buttons and print order of the word processor's print preview.
namespace Vorschauregeln {

// How TDocPreview shows a file, by its ending in any case.
enum class Art { Textverarbeitung, Pdf, Bild, Html, Keine };
Art art(const QString& pfad);

// The width a caller of `aufruferBreite` asks for on a screen `bildschirmBreite` wide.
int gewuenschteBreite(int bildschirmBreite, int aufruferBreite);
// The window: the asked width (900 below 600) at the right edge of the screen,
// top 0, the screen's height less 60.
QRect fenster(const QRect& bildschirm, int breite);

// The print preview's state: pages of the document, first page shown (from 1),
// zoom mode (0 whole pages, 1 75 %, 2 100 %) and two pages side by side.
struct Druckvorschau {
    int seiten = 1;
    int aktuell = 1;
    int zoomModus = 0;
    bool zweiSeiten = false;

    bool naechsteMoeglich() const;
    bool vorigeMoeglich() const { return aktuell > 1; }
    bool zweiSeitenMoeglich() const { return zoomModus == 0 && seiten > 1; }
    bool zoomInMoeglich() const { return zoomModus < 2; }
    bool zoomOutMoeglich() const { return zoomModus > 0; }
    void naechste();
    void vorige();
    // Values outside 0..2 are ignored.
    void setZoomModus(int modus);
    void zweiSeitenUmschalten();
    QString titel() const;
};

// The pages printed for a range in `kopien` copies, each page on its own sheet:
// 2..3 twice gives 2, 3, 2, 3.
QList<int> druckfolge(int von, int bis, int kopien);

}

}
