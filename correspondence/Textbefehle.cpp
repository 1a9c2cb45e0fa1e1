/*
 * Works out the new values of formatting commands from the current ones. The functions keep no
 * state, so the caller has to apply the result.
 */
#include "correspondence/Textbefehle.h"

namespace domv::Textbefehle {

double schriftGroesser(double punkte)
{
    return punkte + 2;
}

double schriftKleiner(double punkte)
{
    // 4 becomes 2 and 3.5 becomes 1.5, while 3 stays 3.
    return punkte > 3 ? punkte - 2 : punkte;
}

int hochgestellt(int baseLine)
{
    return baseLine == 40 ? 0 : 40;
}

int tiefgestellt(int baseLine)
{
    return baseLine == -40 ? 0 : -40;
}

Liste einschalten(Liste l)
{
    l.einzug = l.ebene * 300;
    l.textPosition = l.ebene * 300 + 300;
    return l;
}

// The distance is kept, also one other than 300: 0 and 200 become 200 and 400.
Liste ebeneTiefer(Liste l)
{
    const int d = l.textPosition - l.einzug;
    return {l.ebene + 1, l.einzug + d, l.textPosition + d};
}

Liste ebeneZurueck(Liste l)
{
    const int d = l.textPosition - l.einzug;
    return {l.ebene - 1, l.einzug - d, l.textPosition - d};
}

QChar aufzaehlungsZeichen(int symbolCode)
{
    switch (symbolCode) {
    case 183: return QChar(0x2022);
    case 190: return QChar(0x23AF);
    case 42: return QChar(0x2217);
    case 168: return QChar(0x2666);
    case 174: return QChar(0x2192);
    default: return QChar(0x2022);
    }
}

bool kopfzeileFragt(int h)
{
    return h == 0 || h == 4;
}

int kopfzeileEinfuegen(int h, bool ersteSeiteAnders)
{
    if (!kopfzeileFragt(h))
        return h;
    // Bits 1 and 2 are both clear here, so adding works like setting them: 4 becomes 7 with a
    // separate first page, otherwise 5.
    return h + (ersteSeiteAnders ? 3 : 1);
}

int fusszeileEinfuegen(int h)
{
    switch (h) {
    case 0: return 4;
    case 1: return 5;
    case 3: return 7;
    default: return h;
    }
}

bool kopfzeileLoeschenFragt(int h)
{
    return h == 1 || h == 3 || h == 5 || h == 7;
}

// Both header bits go together, the footer bit stays: 7 becomes 4.
int kopfzeileLoeschen(int h)
{
    if (h == 1 || h == 3)
        return 0;
    if (h == 5 || h == 7)
        return 4;
    return h;
}

bool fusszeileLoeschenFragt(int h)
{
    return h == 4 || h == 5 || h == 7;
}

int fusszeileLoeschen(int h)
{
    switch (h) {
    case 4: return 0;
    case 5: return 1;
    case 7: return 3;
    default: return h;
    }
}

int dateiFormat(const QString& datei)
{
    const QString ende = datei.right(3).toUpper();
    if (ende == QLatin1String("RTF"))
        return 5;
    // TML is how a name in .html ends, since three characters are compared.
    if (ende == QLatin1String("HTM") || ende == QLatin1String("TML"))
        return 4;
    return 1;
}

}
