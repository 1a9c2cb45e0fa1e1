/*
 * Fills a house's blank tax fields from its administrator's values, changing the dataset passed in
 * without posting it.
 */
#include "masterdata/HausVerknuepfungen.h"
#include "core/db/Dataset.h"

namespace domv::HausVerknuepfungen {

const QString kMsgNurEinVerwalter =
    QStringLiteral("Es ist nur ein Verwalter angelegt. Objekt kann deshalb nicht einem anderen Verwalter zugeordnet werden.");

void steuerdatenUebernehmen(Dataset& haus, const Steuerdaten& verwalter)
{
    auto fuellen = [&haus](const char* spalte, const QVariant& wert) {
        const QString f = QString::fromLatin1(spalte);
        // Only spaces count as empty on both sides; a blank administrator value causes no
        // setValue, so it does not touch the dataset.
        if (haus.value(f).toString().trimmed().isEmpty() && !wert.toString().trimmed().isEmpty())
            haus.setValue(f, wert.toString().trimmed());
    };
    fuellen("USTID", verwalter.ustid);
    fuellen("FINANZAMT", verwalter.finanzamt);
    fuellen("STEUERNUMMER", verwalter.steuernummer);
}

}
