#pragma once
#include <QImage>
#include <QPoint>
#include <QPolygon>
#include <QString>

namespace domv {

// The coloured scale of the consumption analysis: 500 by 100 pixels, one pixel
// per kWh/(m²a) from 0 to 500, the bands in rows 25 to 70, the house's value
// marked above them and the reference value below.
namespace Energieskala {

// A white image with the eleven bands and their labels, painted once per window.
QImage skalaBild();

// The marker of a value: none for 1 or less and 500 or more.
struct Marker {
    bool sichtbar = false;
    int n = 0;       // the value rounded, a half to the even neighbour
    QPolygon dreieck;
    QPoint textPos;  // top left of the text
    QString text;
};
Marker wertMarker(double wert);
Marker referenzMarker(double referenz);

// Clears the strips above and below the bands and draws the markers of the
// value and the reference value; the bands stay as painted.
void DrawEnergyScale(QImage& bild, double wert, double referenz);

}
}
