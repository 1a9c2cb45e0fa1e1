#include "specialproperty/SEVEinstellungen.h"
#include "core/IniFile.h"

namespace domv {

namespace {
const QString kSEV = QStringLiteral("SEV");
const QString kVoreinstellungen = QStringLiteral("Voreinstellungen");
}

void SEVEinstellungen::laden(const IniFile& ini)
{
    UEBLASTBLZ = ini.readInteger(kSEV, QStringLiteral("UEBLASTBLZ"), 0);
    SOLLSTBLZ = ini.readInteger(kSEV, QStringLiteral("SOLLSTBLZ"), 0);
    UEBLASTDTA = ini.readInteger(kSEV, QStringLiteral("UEBLASTDTA"), 0);
    MUUEBART = ini.readInteger(kSEV, QStringLiteral("MUUEBART"), 0);
    MUUEBLASTBLZ = ini.readInteger(kSEV, QStringLiteral("MUUEBLASTBLZ"), 0);
    MUUEBLASTBLZ2 = ini.readInteger(kSEV, QStringLiteral("MUUEBLASTBLZ2"), 0);
    UEBART = ini.readInteger(kSEV, QStringLiteral("UEBART"), 0);
    VERTRAEGE_ZEIT = ini.readInteger(kSEV, QStringLiteral("VERTRAEGE_ZEIT"), 0);
    if (VERTRAEGE_ZEIT < 0 || VERTRAEGE_ZEIT > 2)
        VERTRAEGE_ZEIT = 0;
    ABREIG = ini.readBool(kSEV, QStringLiteral("ABREIG"), true);
    UEBERSCHUSSMINBETRAG = ini.readFloat(kSEV, QStringLiteral("UEBERSCHUSSMINBETRAG"), 5.0);
    LASTSCHORT = ini.readString(kVoreinstellungen, QStringLiteral("LASTSCHORT"));
    ORT = ini.readString(QStringLiteral("ABRAUSW"), QStringLiteral("ORT"));
    SEVPfad = ini.readString(QStringLiteral("DTA"), QStringLiteral("SEVPfad"));
}

void SEVEinstellungen::speichern(IniFile& ini) const
{
    ini.writeInteger(kSEV, QStringLiteral("UEBLASTBLZ"), UEBLASTBLZ);
    ini.writeInteger(kSEV, QStringLiteral("SOLLSTBLZ"), SOLLSTBLZ);
    ini.writeInteger(kSEV, QStringLiteral("UEBLASTDTA"), UEBLASTDTA);
    ini.writeInteger(kSEV, QStringLiteral("MUUEBART"), MUUEBART);
    ini.writeInteger(kSEV, QStringLiteral("MUUEBLASTBLZ"), MUUEBLASTBLZ);
    ini.writeInteger(kSEV, QStringLiteral("MUUEBLASTBLZ2"), MUUEBLASTBLZ2);
    ini.writeInteger(kSEV, QStringLiteral("UEBART"), UEBART);
    ini.writeInteger(kSEV, QStringLiteral("VERTRAEGE_ZEIT"), VERTRAEGE_ZEIT);
    ini.writeBool(kSEV, QStringLiteral("ABREIG"), ABREIG);
    ini.writeString(kSEV, QStringLiteral("UEBERSCHUSSMINBETRAG"), QString::number(UEBERSCHUSSMINBETRAG, 'f', 2));
}

}
