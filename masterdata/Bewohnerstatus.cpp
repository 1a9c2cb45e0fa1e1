/*
 * Recognises the name of a vacant unit and composes the warning text; nothing is shown or stored
 * here, the caller asks the question.
 */
#include "masterdata/Bewohnerstatus.h"

namespace domv::Bewohnerstatus {

bool istLeerstandName(const QString& bname)
{
    const QString n = bname.trimmed();
    // The comparison respects case: "Leer" matches, "leer" does not. The empty check is needed
    // because every string contains the empty one.
    return !n.isEmpty() && kLeerstand.contains(n);
}

QString warnung(const QString& bname, const QString& bvname, const QDate& einzug, const QDate& auszug)
{
    // A missing date leaves its place in the text empty.
    auto datum = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); };
    return QStringLiteral("Wichtiger Hinweis: Der aktuelle Bewohner ist: ") + bname + u' ' + bvname + QStringLiteral("\r\r")
        + QStringLiteral("Einzug: ") + datum(einzug) + QStringLiteral(" Auszug: ") + datum(auszug) + QStringLiteral("\r\r")
        + QStringLiteral("Wenn ein neuer Bewohner einzieht bzw. der Bewohner auszieht und das zu einem Leerstand führt,\r")
        + QStringLiteral("müssen Sie zuerst einen Bewohnerwechsel (Schalter \"Bewohnerwechsel\") durchführen.\r\r")
        + QStringLiteral("Leerstände werden bei der autom. Sollstellung NICHT sollgestellt.\r\r")
        + QStringLiteral("Status trotzdem ändern?");
}

}
