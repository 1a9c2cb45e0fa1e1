#include "receivables/SEPAHinweis.h"
#include "core/IniFile.h"
#include "core/TVars.h"

namespace domv::SEPAHinweis {

QString text()
{
    return QStringLiteral(
               "Sie möchten Lastschriften und Überweisungen im SEPA-XML-Format erstellen. In einem Blog-Beitrag haben wir "
               "wichtige Informationen zum Umgang mit SEPA in Domvira zusammengestellt.\r\rBevor Sie zum ersten Mal "
               "SEPA-Überweisungen und Lastschriften erstellen, empfehlen wir dringend, die Informationen zu lesen.\r\r"
               "Möchten Sie jetzt zum Blog-Beitrag weitergeleitet werden?")
        + QStringLiteral("\r\r")
        + QStringLiteral("Bitte achten Sie auch darauf, stets die neueste Version des Programms zu verwenden: "
                         "Aktualisierungen enthalten die jeweils gültigen Vorgaben der Banken für SEPA-Dateien.");
}

QUrl adresse(const IniFile& ini)
{
    const QString a = ini.readString(QStringLiteral("SEPA"), QStringLiteral("Hinweisadresse")).trimmed();
    return QUrl(a.isEmpty() ? kStandardAdresse : a);
}

void SEPAHint(const QString& schluessel, const Box& box, const Oeffnen& oeffnen)
{
    if (!SEPAFormat || !box)
        return;
    IniFile ini(TVars::DomvIniFileName());
    if (!ini.readBool(kAbschnitt, schluessel, true))
        return;
    bool nichtMehr = false;
    const bool ja = box(text(), kTitel, nichtMehr);
    if (ja && oeffnen)
        oeffnen(adresse(ini));
    ini.writeBool(kAbschnitt, schluessel, !nichtMehr);
}

}
