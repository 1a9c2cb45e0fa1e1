/*
 * Converts between UTF-16 and WIN1252 one unit to one byte, so the length stays the same both ways
 * and only 0x80 to 0x9F needs the table.
 */
#include "core/db/Win1252.h"

namespace domv::win1252 {
namespace {
// 0x80..0x9F; 0 marks the five codes WIN1252 leaves undefined (kept as C1 controls).
constexpr char16_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
}

QByteArray encode(QStringView text)
{
    QByteArray out;
    encodeInto(text, out);
    return out;
}

void encodeInto(QStringView text, QByteArray& out)
{
    // A surrogate pair is two units and so becomes two question marks.
    out.resize(text.size());
    char* dst = out.data();
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *dst++ = char(u);
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            // U+20AC sits at index 0 and gives 0x80; U+0081 meets the zero at index 1 and gives
            // 0x81, which decode turns back into U+0081.
            if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i)) {
                mapped = char(0x80 + i);
                break;
            }
        }
        *dst++ = mapped;
    }
}

QString decode(const char* data, qsizetype size)
{
    QString out(size, Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char b = static_cast<unsigned char>(data[i]);
        if (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] != 0)
            dst[i] = QChar(kHigh[b - 0x80]);
        else
            dst[i] = QChar(b);
    }
    return out;
}
}
