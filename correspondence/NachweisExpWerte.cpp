#include "correspondence/NachweisExpWerte.h"

#include "core/report/ReportOutput.h"

#include <QStringList>

namespace domv {

const QStringList& NachweisExpWerte::endungen()
{
    static const QStringList e{QStringLiteral(".DOC"), QStringLiteral(".DOCX"), QStringLiteral(".PDF")};
    return e;
}

int NachweisExpWerte::speicherformat(const QString& endung)
{
    const QString e = endung.toUpper();
    if (e == QLatin1String(".DOC"))
        return 9;
    if (e == QLatin1String(".DOCX"))
        return 13;
    if (e == QLatin1String(".PDF"))
        return 12;
    return 0;
}

QString NachweisExpWerte::dateinameFuer(const QString& betreff, const QString& endung)
{
    return report::validFileName(betreff) + endung;
}

QString NachweisExpWerte::pruefen(const QString& betreff, int ordnerNr)
{
    if (betreff.trimmed().isEmpty())
        return QStringLiteral("Bitte Betreff eingeben.");
    if (ordnerNr <= 0)
        return QStringLiteral("Bitte einen Ordner auswählen.");
    return {};
}

}
