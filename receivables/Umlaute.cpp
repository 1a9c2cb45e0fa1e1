#include "receivables/Umlaute.h"

#include <QChar>

namespace domv {

bool umlautErsetzen(char16_t c, QString& out)
{
    switch (c) {
    case 0x00C0: case 0x00C1: out += u'A'; return true;
    case 0x00C4: out += QStringLiteral("AE"); return true;
    case 0x00C8: case 0x00C9: out += u'E'; return true;
    case 0x00CC: case 0x00CD: out += u'I'; return true;
    case 0x00D2: case 0x00D3: out += u'O'; return true;
    case 0x00D6: out += QStringLiteral("OE"); return true;
    case 0x00D9: case 0x00DA: out += u'U'; return true;
    case 0x00DC: out += QStringLiteral("UE"); return true;
    case 0x00DF: out += QStringLiteral("ss"); return true;
    case 0x00E0: case 0x00E1: out += u'a'; return true;
    case 0x00E4: out += QStringLiteral("ae"); return true;
    case 0x00E8: case 0x00E9: out += u'e'; return true;
    case 0x00EC: case 0x00ED: out += u'i'; return true;
    case 0x00F2: case 0x00F3: out += u'o'; return true;
    case 0x00F6: out += QStringLiteral("oe"); return true;
    case 0x00F9: case 0x00FA: out += u'u'; return true;
    case 0x00FC: out += QStringLiteral("ue"); return true;
    default: return false;
    }
}

bool grundbuchstabeErsetzen(char16_t c, QString& out)
{
    switch (c) {
    case 0x00C6: out += QStringLiteral("AE"); return true;
    case 0x00E6: out += QStringLiteral("ae"); return true;
    case 0x0152: out += QStringLiteral("OE"); return true;
    case 0x0153: out += QStringLiteral("oe"); return true;
    // Letters with a stroke have no decomposition.
    case 0x00D8: out += u'O'; return true;
    case 0x00F8: out += u'o'; return true;
    case 0x0141: out += u'L'; return true;
    case 0x0142: out += u'l'; return true;
    case 0x0110: case 0x00D0: out += u'D'; return true;
    case 0x0111: case 0x00F0: out += u'd'; return true;
    case 0x0131: out += u'i'; return true;
    default: break;
    }
    // A letter with a diacritic decomposes into its base letter and the marks.
    QChar ch(c);
    while (ch.decompositionTag() == QChar::Canonical) {
        const QString d = ch.decomposition();
        if (d.isEmpty())
            break;
        ch = d.front();
    }
    const char16_t b = ch.unicode();
    if (b == c || !((b >= u'A' && b <= u'Z') || (b >= u'a' && b <= u'z')))
        return false;
    out += ch;
    return true;
}

}
