#include "crm/KalenderKonto.h"

#include "core/IniFile.h"
#include "core/MailKennwort.h"

namespace domv {

QString KalenderKonto::abschnitt(int mitarbeiterId)
{
    return QStringLiteral("KALENDER_%1").arg(mitarbeiterId);
}

KalenderKonto KalenderKonto::laden(const IniFile& ini, int mitarbeiterId)
{
    const QString a = abschnitt(mitarbeiterId);
    KalenderKonto k;
    k.kalender = ini.readString(a, QStringLiteral("KALENDERURL"));
    k.adressbuch = ini.readString(a, QStringLiteral("ADRESSBUCHURL"));
    k.benutzer = ini.readString(a, QStringLiteral("BENUTZER"));
    k.kennwortGeschuetzt = ini.readString(a, QStringLiteral("KENNWORT"));
    return k;
}

void KalenderKonto::speichern(IniFile& ini, int mitarbeiterId) const
{
    const QString a = abschnitt(mitarbeiterId);
    ini.writeString(a, QStringLiteral("KALENDERURL"), kalender.trimmed());
    ini.writeString(a, QStringLiteral("ADRESSBUCHURL"), adressbuch.trimmed());
    ini.writeString(a, QStringLiteral("BENUTZER"), benutzer.trimmed());
    ini.writeString(a, QStringLiteral("KENNWORT"), kennwortGeschuetzt);
}

void KalenderKonto::setKennwort(const QString& klartext)
{
    kennwortGeschuetzt = klartext.isEmpty() ? QString() : MailKennwort::schuetzen(klartext);
}

QString KalenderKonto::kennwort() const
{
    return MailKennwort::lesen(kennwortGeschuetzt);
}

}
