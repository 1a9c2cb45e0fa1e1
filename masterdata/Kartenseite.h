#pragma once
#include <QSize>
#include <QString>
#include <QStringList>

namespace domv {

// The map page ("maps.html") and the route page ("route.html") that the map
// window and the house dialog's tab "Karte" show: a page file in the data folder,
// made from its template when missing, whose marked lines take the view's size
// and the addresses at every build. The page itself asks a web map service that
// needs no key (OpenStreetMap tiles, Nominatim, OSRM).
namespace Kartenseite {

struct Adressen {
    QString zielStrasse, zielOrt;   // "Straße:", "PLZ Ort:"
    QString startStrasse, startOrt; // "Route von:"
};

// "Germany", "Austria" (country 2) or "Switzerland" (country 3).
QString land(int land);
// "ß" written "ss" in all four fields, as the fields show them afterwards.
Adressen ohneSz(Adressen a);
// The address as a script string literal: quotes, backslashes, line breaks and
// "<" escaped, so that no address can end the string or the script.
QString scriptText(const QString& text);

// The template's lines.
QStringList vorlage(bool route);
// Every marked line replaced, indentation included: the map element's size (the
// view less 40 wide, less 40 high for the map, less 190 for the route) and the
// address call with the country appended to each address.
QStringList ersetzen(const QStringList& zeilen, bool route, const QSize& ansicht, const Adressen& a, const QString& land);

// The page file in the folder: made from its template when it does not exist,
// else its marked lines replaced and written back (UTF-8, owner only); a file
// without marked lines stays as it is. The file's path; throws std::runtime_error
// with the German message when the folder or the file cannot be written.
QString erstellen(const QString& ordner, bool route, const QSize& ansicht, const Adressen& a, const QString& land);

}
}
