#include "core/NumberText.h"

namespace domv {

namespace {
constexpr QChar kDecimal = u',';
}

QString defaultDisplayFormat(TNumberEditType type)
{
    return type == TNumberEditType::floatingpointvalue ? QStringLiteral(",0.00") : QStringLiteral("0;-0");
}

std::optional<double> parseNumberText(const QString& text)
{
    const bool negative = text.contains(u'-') || text.contains(u'(');
    QString kept;
    for (QChar c : text)
        if (c.isDigit() || c == kDecimal)
            kept += c;
    if (kept.isEmpty())
        return 0.0;
    if (kept.count(kDecimal) > 1 || kept == QString(kDecimal))
        return std::nullopt;
    kept.replace(kDecimal, u'.');
    bool ok = false;
    const double v = kept.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return negative ? -v : v;
}

namespace {
bool inRange(TNumberEditType type, const QString& t)
{
    if (t.isEmpty() || t == QStringLiteral("-"))
        return type != TNumberEditType::wordvalue || t.isEmpty();
    switch (type) {
    case TNumberEditType::floatingpointvalue:
        return true;
    case TNumberEditType::integervalue: {
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        return ok && v >= -32768 && v <= 32767;
    }
    case TNumberEditType::wordvalue: {
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        return ok && t.size() <= 10 && v >= 0 && v <= 65535;
    }
    case TNumberEditType::longintvalue: {
        const bool neg = t.startsWith(u'-');
        const QString digits = neg ? t.mid(1) : t;
        for (QChar c : digits)
            if (!c.isDigit())
                return false;
        if (digits.size() > 10)
            return false;
        if (digits.size() == 10)
            return digits <= (neg ? QStringLiteral("2147483648") : QStringLiteral("2147483647"));
        return true;
    }
    }
    return true;
}
}

bool numberKeyAccepted(TNumberEditType type, const QString& text, int selStart, int selLength, QChar key)
{
    const bool isBackspace = key == QChar(8);
    const bool isDelete = key == QChar(127);
    if (isBackspace || isDelete)
        return true;
    const bool digit = key >= u'0' && key <= u'9';
    const bool minus = key == u'-';
    const bool decimal = key == kDecimal;
    switch (type) {
    case TNumberEditType::integervalue:
    case TNumberEditType::longintvalue:
        if (!digit && !minus)
            return false;
        break;
    case TNumberEditType::floatingpointvalue:
        if (!digit && !minus && !decimal)
            return false;
        break;
    case TNumberEditType::wordvalue:
        if (!digit)
            return false;
        break;
    }
    const QString selected = text.mid(selStart, selLength);
    if (minus) {
        if (selStart != 0)
            return false;
        // A second sign in front of an unselected one.
        if (text.startsWith(u'-') && selLength == 0)
            return false;
    } else if (selStart == 0 && selLength == 0 && text.startsWith(u'-')) {
        return false;
    }
    if (decimal && text.contains(kDecimal) && !selected.contains(kDecimal))
        return false;
    const QString result = text.left(selStart) + key + text.mid(selStart + selLength);
    return inRange(type, result);
}

}
