#include "core/report/ReportLayout.h"

#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace domv::report {

QFont toQFont(const ElementFont& f)
{
    QFont font(f.family);
    font.setPointSizeF(f.size > 0 ? f.size : 9.0);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    return font;
}

namespace {

struct BandTypeName {
    BandType type;
    const char* name;
};
constexpr BandTypeName kBandTypes[] = {
    {BandType::PageHeader, "pageHeader"}, {BandType::Title, "title"},
    {BandType::ColumnHeader, "columnHeader"}, {BandType::GroupHeader, "groupHeader"},
    {BandType::Detail, "detail"}, {BandType::SubDetail, "subDetail"},
    {BandType::GroupFooter, "groupFooter"}, {BandType::Summary, "summary"},
    {BandType::PageFooter, "pageFooter"}, {BandType::Child, "child"},
};

struct ElementTypeName {
    ElementType type;
    const char* name;
};
constexpr ElementTypeName kElementTypes[] = {
    {ElementType::Label, "label"}, {ElementType::Field, "field"},
    {ElementType::Expression, "expression"}, {ElementType::RichText, "richText"},
    {ElementType::Image, "image"}, {ElementType::Line, "line"},
    {ElementType::Frame, "frame"}, {ElementType::PageNumber, "pageNumber"},
};

QString alignName(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    return QStringLiteral("left");
}

Qt::Alignment alignFromName(const QString& s)
{
    if (s == QLatin1String("right"))
        return Qt::AlignRight | Qt::AlignVCenter;
    if (s == QLatin1String("center"))
        return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QJsonArray rectToJson(const QRectF& r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

QRectF rectFromJson(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    if (a.size() != 4)
        return {};
    return {a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble()};
}

QJsonObject elementToJson(const ReportElement& e)
{
    const ReportElement def;
    QJsonObject o;
    o[QStringLiteral("type")] = elementTypeName(e.type);
    if (!e.name.isEmpty())
        o[QStringLiteral("name")] = e.name;
    o[QStringLiteral("rect")] = rectToJson(e.rect);
    if (!e.text.isEmpty())
        o[QStringLiteral("text")] = e.text;
    if (!e.field.isEmpty())
        o[QStringLiteral("field")] = e.field;
    if (!e.expression.isEmpty())
        o[QStringLiteral("expression")] = e.expression;
    if (!e.format.isEmpty())
        o[QStringLiteral("format")] = e.format;
    if (e.type != ElementType::Line && e.type != ElementType::Frame && e.type != ElementType::Image) {
        QJsonObject f;
        f[QStringLiteral("family")] = e.font.family;
        f[QStringLiteral("size")] = e.font.size;
        if (e.font.bold)
            f[QStringLiteral("bold")] = true;
        if (e.font.italic)
            f[QStringLiteral("italic")] = true;
        if (e.font.underline)
            f[QStringLiteral("underline")] = true;
        if (e.font.strikeOut)
            f[QStringLiteral("strikeOut")] = true;
        o[QStringLiteral("font")] = f;
        o[QStringLiteral("align")] = alignName(e.align);
    }
    if (e.color != def.color)
        o[QStringLiteral("color")] = e.color;
    if (e.type == ElementType::Line || e.type == ElementType::Frame || e.frame)
        o[QStringLiteral("penWidth")] = e.penWidth;
    if (e.frame)
        o[QStringLiteral("frame")] = true;
    if (e.wordWrap)
        o[QStringLiteral("wordWrap")] = true;
    if (e.stretch)
        o[QStringLiteral("stretch")] = true;
    if (!e.visible)
        o[QStringLiteral("visible")] = false;
    if (!e.image.isEmpty())
        o[QStringLiteral("image")] = QString::fromLatin1(e.image.toBase64());
    return o;
}

ReportElement elementFromJson(const QJsonObject& o)
{
    ReportElement e;
    bool ok = false;
    e.type = elementTypeFromName(o.value(QStringLiteral("type")).toString(), &ok);
    if (!ok)
        throw std::runtime_error("Unbekannte Elementart im Bericht: "
                                 + o.value(QStringLiteral("type")).toString().toStdString());
    e.name = o.value(QStringLiteral("name")).toString();
    e.rect = rectFromJson(o.value(QStringLiteral("rect")));
    e.text = o.value(QStringLiteral("text")).toString();
    e.field = o.value(QStringLiteral("field")).toString();
    e.expression = o.value(QStringLiteral("expression")).toString();
    e.format = o.value(QStringLiteral("format")).toString();
    const QJsonObject f = o.value(QStringLiteral("font")).toObject();
    e.font.family = f.value(QStringLiteral("family")).toString(e.font.family);
    e.font.size = f.value(QStringLiteral("size")).toDouble(e.font.size);
    e.font.bold = f.value(QStringLiteral("bold")).toBool();
    e.font.italic = f.value(QStringLiteral("italic")).toBool();
    e.font.underline = f.value(QStringLiteral("underline")).toBool();
    e.font.strikeOut = f.value(QStringLiteral("strikeOut")).toBool();
    e.align = alignFromName(o.value(QStringLiteral("align")).toString());
    e.color = o.value(QStringLiteral("color")).toString(e.color);
    e.penWidth = o.value(QStringLiteral("penWidth")).toDouble(e.penWidth);
    e.frame = o.value(QStringLiteral("frame")).toBool();
    e.wordWrap = o.value(QStringLiteral("wordWrap")).toBool();
    e.stretch = o.value(QStringLiteral("stretch")).toBool();
    e.visible = o.value(QStringLiteral("visible")).toBool(true);
    e.image = QByteArray::fromBase64(o.value(QStringLiteral("image")).toString().toLatin1());
    return e;
}

} // namespace

QString bandTypeName(BandType t)
{
    for (const auto& b : kBandTypes)
        if (b.type == t)
            return QString::fromLatin1(b.name);
    return {};
}

BandType bandTypeFromName(const QString& name, bool* ok)
{
    for (const auto& b : kBandTypes)
        if (name == QLatin1String(b.name)) {
            if (ok)
                *ok = true;
            return b.type;
        }
    if (ok)
        *ok = false;
    return BandType::Detail;
}

QString elementTypeName(ElementType t)
{
    for (const auto& b : kElementTypes)
        if (b.type == t)
            return QString::fromLatin1(b.name);
    return {};
}

ElementType elementTypeFromName(const QString& name, bool* ok)
{
    for (const auto& b : kElementTypes)
        if (name == QLatin1String(b.name)) {
            if (ok)
                *ok = true;
            return b.type;
        }
    if (ok)
        *ok = false;
    return ElementType::Label;
}

ReportElement* ReportBand::element(const QString& n)
{
    for (auto& e : elements)
        if (e.name.compare(n, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

QSizeF ReportPage::sizeMm() const
{
    QSizeF s(210, 297);
    if (size.compare(QLatin1String("A5"), Qt::CaseInsensitive) == 0)
        s = QSizeF(148, 210);
    else if (size.compare(QLatin1String("Letter"), Qt::CaseInsensitive) == 0)
        s = QSizeF(215.9, 279.4);
    return landscape ? s.transposed() : s;
}

ReportBand* ReportLayout::band(const QString& name)
{
    for (auto& b : bands)
        if (b.name.compare(name, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

const ReportBand* ReportLayout::band(const QString& name) const
{
    return const_cast<ReportLayout*>(this)->band(name);
}

ReportElement* ReportLayout::element(const QString& name)
{
    for (auto& b : bands)
        if (auto* e = b.element(name))
            return e;
    return nullptr;
}

QByteArray ReportLayout::toJson() const
{
    QJsonObject root;
    root[QStringLiteral("format")] = QStringLiteral("domvira-report-1");
    root[QStringLiteral("title")] = title;
    root[QStringLiteral("dataSource")] = dataSource;
    QJsonObject p;
    p[QStringLiteral("size")] = page.size;
    p[QStringLiteral("orientation")] = page.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait");
    p[QStringLiteral("margins")] = QJsonArray{page.marginLeft, page.marginTop, page.marginRight, page.marginBottom};
    root[QStringLiteral("page")] = p;
    QJsonArray bandsJson;
    for (const auto& b : bands) {
        QJsonObject o;
        o[QStringLiteral("type")] = bandTypeName(b.type);
        o[QStringLiteral("name")] = b.name;
        o[QStringLiteral("height")] = b.height;
        if (!b.expression.isEmpty())
            o[QStringLiteral("expression")] = b.expression;
        if (!b.source.isEmpty())
            o[QStringLiteral("source")] = b.source;
        if (!b.link.isEmpty())
            o[QStringLiteral("link")] = QJsonArray::fromStringList(b.link);
        if (!b.parent.isEmpty())
            o[QStringLiteral("parent")] = b.parent;
        if (b.printIfEmpty)
            o[QStringLiteral("printIfEmpty")] = true;
        if (b.type == BandType::ColumnHeader && !b.everyPage)
            o[QStringLiteral("everyPage")] = false;
        if (b.newPage)
            o[QStringLiteral("newPage")] = true;
        if (!b.visible)
            o[QStringLiteral("visible")] = false;
        QJsonArray els;
        for (const auto& e : b.elements)
            els.append(elementToJson(e));
        o[QStringLiteral("elements")] = els;
        bandsJson.append(o);
    }
    root[QStringLiteral("bands")] = bandsJson;
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

ReportLayout ReportLayout::fromJson(const QByteArray& text)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        throw std::runtime_error("Der Bericht ist kein gültiges Layout: " + err.errorString().toStdString());
    const QJsonObject root = doc.object();
    ReportLayout l;
    l.title = root.value(QStringLiteral("title")).toString();
    l.dataSource = root.value(QStringLiteral("dataSource")).toString();
    const QJsonObject p = root.value(QStringLiteral("page")).toObject();
    l.page.size = p.value(QStringLiteral("size")).toString(l.page.size);
    l.page.landscape = p.value(QStringLiteral("orientation")).toString() == QLatin1String("landscape");
    const QJsonArray m = p.value(QStringLiteral("margins")).toArray();
    if (m.size() == 4) {
        l.page.marginLeft = m[0].toDouble();
        l.page.marginTop = m[1].toDouble();
        l.page.marginRight = m[2].toDouble();
        l.page.marginBottom = m[3].toDouble();
    }
    for (const auto& bv : root.value(QStringLiteral("bands")).toArray()) {
        const QJsonObject o = bv.toObject();
        ReportBand b;
        bool ok = false;
        b.type = bandTypeFromName(o.value(QStringLiteral("type")).toString(), &ok);
        if (!ok)
            throw std::runtime_error("Unbekannte Bandart im Bericht: "
                                     + o.value(QStringLiteral("type")).toString().toStdString());
        b.name = o.value(QStringLiteral("name")).toString();
        b.height = o.value(QStringLiteral("height")).toDouble(b.height);
        b.expression = o.value(QStringLiteral("expression")).toString();
        b.source = o.value(QStringLiteral("source")).toString();
        for (const auto& s : o.value(QStringLiteral("link")).toArray())
            b.link.append(s.toString());
        b.parent = o.value(QStringLiteral("parent")).toString();
        b.printIfEmpty = o.value(QStringLiteral("printIfEmpty")).toBool();
        b.everyPage = o.value(QStringLiteral("everyPage")).toBool(true);
        b.newPage = o.value(QStringLiteral("newPage")).toBool();
        b.visible = o.value(QStringLiteral("visible")).toBool(true);
        for (const auto& ev : o.value(QStringLiteral("elements")).toArray())
            b.elements.push_back(elementFromJson(ev.toObject()));
        l.bands.push_back(std::move(b));
    }
    return l;
}

}
