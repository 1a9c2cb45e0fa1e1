#pragma once
#include <QDate>
#include <QString>

namespace domv {

// The letting status of a unit's tenant ("Vermietet" 0, "Leerstand" 1) and the
// name a vacant unit's tenant row carries.
namespace Bewohnerstatus {

enum Status { Vermietet = 0, Leerstand = 1 };
inline const QString kLeerstand = QStringLiteral("Leerstand");

// A non-empty name that is a part of "Leerstand" (the name a reset gives).
bool istLeerstandName(const QString& bname);
// Choosing "Leerstand" for a tenant with a name of his own asks before the reset.
inline bool resetFragen(const QString& bname) { return !bname.trimmed().isEmpty() && !istLeerstandName(bname); }

// The warning before the status of the current tenant changes.
QString warnung(const QString& bname, const QString& bvname, const QDate& einzug, const QDate& auszug);
inline const QString kFrageReset = QStringLiteral(
    "Sie haben den Status \"Leerstand\" ausgewählt. Name, Vorname und Zusatz des Bewohners wird zurückgesetzt. Name wird "
    "auf \"Leerstand\" gesetzt. Fortfahren?");

// Owner-occupier messages.
inline const QString kMsgNichtMehrEigennutzer = QStringLiteral(
    "Hinweis: Der Eigentümer ist nicht mehr Eigennutzer. Prüfen Sie jetzt noch die Daten des Bewohners.");
inline const QString kFrageEigennutzer = QStringLiteral(
    "Hinweis: Der Name des Bewohners wird nun mit dem Namen des Eigentümers überschrieben. Fortfahren?");
inline const QString kMsgKeinEigentuemer = QStringLiteral(
    "Hinweis: Kontrollieren Sie bitte ob der Wohnung ein Eigentümer zugeordnet ist! Ohne einen Eigentümer kann keine "
    "Eigennutzung erfolgen.");

}
}
