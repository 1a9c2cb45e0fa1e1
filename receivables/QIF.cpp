#include "receivables/QIF.h"
#include "core/DisplayFormat.h"
#include "core/TVarsRoutines.h"
#include "core/db/Win1252.h"

namespace domv::QIF {

QString betragText(double betrag)
{
    return TVarsRoutines::AmountStrToSQL(formatFloat(QStringLiteral("#,##0.00"), betrag));
}

QByteArray bankDatei(const std::vector<Buchung>& buchungen)
{
    QString t = QStringLiteral("!Type:Bank\r\n");
    auto zeile = [&t](QChar code, const QString& wert) {
        t += code;
        t += wert;
        t += QStringLiteral("\r\n");
    };
    for (const Buchung& b : buchungen) {
        const QString betrag = betragText(b.betrag);
        zeile(u'D', b.datum.toString(QStringLiteral("MM.dd.yy")));
        zeile(u'U', betrag);
        zeile(u'T', betrag);
        zeile(u'N', b.nummer);
        zeile(u'P', b.empfaenger);
        zeile(u'M', b.memo);
        if (b.adresse)
            zeile(u'A', *b.adresse);
        if (b.kategorie)
            zeile(u'L', *b.kategorie);
        t += QStringLiteral("^\r\n");
    }
    return win1252::encode(t);
}

}
