#include "core/report/ReportDocument.h"
#include "core/FileWrite.h"
#include "core/report/ReportFormat.h"
#include "core/report/ReportLimits.h"
#include "core/report/RichTextDocument.h"

#include "core/DisplayFormat.h"
#include "core/FormatBibliothek.h"
#include "core/Money.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>
#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <cmath>
#include <optional>
#include <set>
#include <unordered_map>

namespace domv::report {

namespace {

// Our masks ("#,##0.00 €") as spreadsheet number formats ('#,##0.00" €"').
QString excelFormat(const QString& mask)
{
    if (mask.isEmpty())
        return {};
    QString section = mask.section(u';', 0, 0);
    int start = -1, end = -1;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'#' || c == u'0' || ((c == u',' || c == u'.') && start >= 0)) {
            if (start < 0)
                start = i;
            end = i;
        } else if (start >= 0) {
            break;
        }
    }
    if (start < 0)
        return {};
    auto quote = [](const QString& s) { return s.isEmpty() ? s : u'"' + QString(s).remove(u'"') + u'"'; };
    return quote(section.left(start)) + section.mid(start, end - start + 1) + quote(section.mid(end + 1));
}

QString htmlEscape(const QString& s)
{
    return s.toHtmlEscaped();
}

QString rtfEscape(const QString& s)
{
    QString out;
    for (QChar c : s) {
        const ushort u = c.unicode();
        if (c == u'\\' || c == u'{' || c == u'}')
            out += u'\\' + QString(c);
        else if (c == u'\n')
            out += QLatin1String("\\line ");
        else if (u < 128)
            out += c;
        else
            out += QStringLiteral("\\u%1?").arg(short(u));
    }
    return out;
}

QString plainText(const DrawItem& item)
{
    if (item.kind == DrawItem::RichText) {
        if (!ReportLimits::richTextProblem(item.text).isEmpty())
            return ReportLimits::richTextAsPlain(item.text);
        const RichTextDocument resources;
        return QTextDocumentFragment::fromHtml(item.text, &resources).toPlainText();
    }
    return item.text;
}

bool failWith(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Columns of the export formats: the left edges of the cells, merged within 2 mm.
std::vector<double> columnEdges(const std::vector<std::vector<ReportDocument::ExportCell>>& rows)
{
    std::set<long> xs;
    for (const auto& r : rows)
        for (const auto& c : r)
            xs.insert(std::lround(c.x));
    std::vector<double> edges;
    for (long x : xs)
        if (edges.empty() || x - edges.back() > 2.0)
            edges.push_back(double(x));
    return edges;
}

int columnOf(const std::vector<double>& edges, double x)
{
    int best = 0;
    for (int i = 0; i < int(edges.size()); ++i)
        if (edges[size_t(i)] <= x + 2.0)
            best = i;
    return best;
}

} // namespace

void DrawItem::setValue(const QVariant& v)
{
    if (istZahlwert(v)) {
        valueKind = Number;
        number = v.toDouble();
    } else if (v.typeId() == QMetaType::QDate && v.toDate().isValid()) {
        valueKind = Date;
        number = double(v.toDate().toJulianDay());
    } else {
        valueKind = NoValue;
    }
}

QVariant DrawItem::value() const
{
    switch (valueKind) {
    case Number:
        return number;
    case Date:
        return QDate::fromJulianDay(qint64(number));
    default:
        return {};
    }
}

bool PageItems::Shape::operator==(const Shape& o) const
{
    static_assert(sizeof(Shape) == 24, "a shape is compared as bytes: no padding");
    return std::memcmp(this, &o, sizeof(Shape)) == 0;
}

// The shapes of a document's pages; the index finds an equal shape when the
// next one in the order of the last page does not fit.
struct PageItems::Shapes {
    struct Hash {
        size_t operator()(const Shape& s) const { return qHashBits(&s, sizeof s); }
    };
    std::vector<Shape> list;
    std::unordered_map<Shape, quint32, Hash> index;
    std::vector<QString> masks; // of the texts made from values
};

quint32 PageItems::shapeIndex(const Shape& s)
{
    auto& list = m_shapes->list;
    // Bands repeat their elements in the same order: most items take the shape after the last one.
    const quint32 next = m_lastShape + 1;
    if (next < list.size() && list[next] == s)
        return m_lastShape = next;
    const auto [it, added] = m_shapes->index.emplace(s, quint32(list.size()));
    if (added)
        list.push_back(s);
    return m_lastShape = it->second;
}

void PageItems::push_back(const DrawItem& item, const QString& mask)
{
    if (!m_shapes)
        m_shapes = std::make_shared<Shapes>();
    if (m_bands.empty() || m_bands.back().instance != item.bandInstance)
        m_bands.push_back({item.rect.y(), quint32(m_items.size()), item.bandInstance});
    Shape s;
    s.mask = 0;
    if (item.textFromValue && item.valueKind != DrawItem::NoValue) {
        auto& masks = m_shapes->masks;
        auto known = std::find(masks.begin(), masks.end(), mask);
        if (known != masks.end())
            s.mask = quint8(known - masks.begin() + 1);
        else if (masks.size() < 255)
            masks.push_back(mask), s.mask = quint8(masks.size());
    }
    s.x = float(item.rect.x());
    s.dy = float(item.rect.y() - m_bands.back().y);
    s.w = float(item.rect.width());
    s.h = float(item.rect.height());
    s.style = item.style;
    s.kind = quint8(item.kind);
    s.valueKind = quint8(item.valueKind);
    s.bandType = quint8(item.bandType);
    const Packed p{shapeIndex(s), quint32(m_bytes.size())};
    if (item.valueKind != DrawItem::NoValue)
        m_bytes.append(reinterpret_cast<const char*>(&item.number), sizeof item.number);
    if (s.mask == 0) {
        const QByteArray utf8 = item.textFromValue ? formatValue(item.value(), mask).toUtf8() : item.text.toUtf8();
        m_bytes.append(utf8.constData(), size_t(utf8.size()));
    }
    m_items.push_back(p);
}

size_t PageItems::bandOf(size_t item) const
{
    const auto it = std::upper_bound(m_bands.begin(), m_bands.end(), item,
                                     [](size_t i, const Band& b) { return i < b.first; });
    return size_t(it - m_bands.begin()) - 1;
}

DrawItem PageItems::operator[](size_t i) const
{
    const Packed& p = m_items.at(i);
    const Shape& s = m_shapes->list[p.shape];
    const Band& band = m_bands[bandOf(i)];
    DrawItem d;
    d.kind = DrawItem::Kind(s.kind);
    d.valueKind = DrawItem::ValueKind(s.valueKind);
    d.bandType = BandType(s.bandType);
    d.style = s.style;
    d.bandInstance = band.instance;
    d.rect = QRectF(s.x, band.y + double(s.dy), s.w, s.h);
    size_t from = p.offset;
    const size_t to = i + 1 < m_items.size() ? m_items[i + 1].offset : m_bytes.size();
    if (d.valueKind != DrawItem::NoValue) {
        std::memcpy(&d.number, m_bytes.data() + from, sizeof d.number);
        from += sizeof d.number;
    }
    if (s.mask)
        d.text = formatValue(d.value(), m_shapes->masks[s.mask - 1]);
    else
        d.text = QString::fromUtf8(m_bytes.data() + from, qsizetype(to - from));
    return d;
}

void PageItems::shrink_to_fit()
{
    m_items.shrink_to_fit();
    m_bands.shrink_to_fit();
    m_bytes.shrink_to_fit();
}

void PageItems::shareShapesWith(PageItems& other)
{
    if (!m_items.empty())
        return;
    if (!other.m_shapes)
        other.m_shapes = std::make_shared<Shapes>();
    m_shapes = other.m_shapes;
}

size_t PageItems::memoryBytes() const
{
    return m_items.capacity() * sizeof(Packed) + m_bands.capacity() * sizeof(Band) + m_bytes.capacity();
}

size_t PageItems::shapeCount() const
{
    return m_shapes ? m_shapes->list.size() : 0;
}

quint32 ReportDocument::addStyle(const ItemStyle& st)
{
    for (size_t i = 0; i < styles.size(); ++i)
        if (styles[i] == st)
            return quint32(i);
    styles.push_back(st);
    return quint32(styles.size() - 1);
}

QString resolvePageNumber(const QString& templ, int page, int pages)
{
    QString t = templ;
    t.replace(QLatin1String("{PAGE}"), QString::number(page));
    t.replace(QLatin1String("{PAGES}"), QString::number(pages));
    return t;
}

void ReportDocument::paintPage(QPainter& p, int pageIndex) const
{
    if (pageIndex < 0 || pageIndex >= pageCount())
        return;
    const double sx = p.device()->logicalDpiX() / 25.4;
    const double sy = p.device()->logicalDpiY() / 25.4;
    auto px = [&](const QRectF& r) { return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy); };
    // Fonts are made once per style and set only when the style changes.
    std::vector<std::optional<QFont>> fonts(styles.size());
    auto fontOf = [&](quint32 i) -> const QFont& {
        if (!fonts[i])
            fonts[i] = toQFont(styles[i].font);
        return *fonts[i];
    };
    quint32 fontStyle = quint32(-1);
    std::optional<QColor> textPen;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // A PDF would otherwise take pictures as JPEG: a QR code's edges blur and a
    // logo's flat colours fray.
    p.setRenderHint(QPainter::LosslessImageRendering, true);
    p.setBrush(Qt::NoBrush);
    for (const DrawItem& item : pages[size_t(pageIndex)].items) {
        const ItemStyle& st = styles[item.style];
        const QRectF r = px(item.rect);
        auto linePen = [&] {
            QPen pen(st.color);
            pen.setWidthF(std::max(0.5, st.penWidth * sx));
            p.setPen(pen);
            textPen.reset();
        };
        switch (item.kind) {
        case DrawItem::Line:
            linePen();
            if (item.rect.height() < 0.01)
                p.drawLine(r.topLeft(), r.topRight());
            else if (item.rect.width() < 0.01)
                p.drawLine(r.topLeft(), r.bottomLeft());
            else
                p.drawLine(r.topLeft(), r.bottomRight());
            break;
        case DrawItem::Rect:
            linePen();
            p.drawRect(r);
            break;
        case DrawItem::Image: {
            QImage img = QImage::fromData(st.image);
            if (!img.isNull()) {
                const QSizeF s = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio);
                p.drawImage(QRectF(r.topLeft(), s), img);
            }
            break;
        }
        case DrawItem::RichText: {
            if (!ReportLimits::richTextProblem(item.text).isEmpty()) {
                p.setPen(st.color);
                textPen = st.color;
                p.setFont(fontOf(item.style));
                fontStyle = item.style;
                p.drawText(r, int(st.align) | Qt::TextWordWrap, ReportLimits::richTextAsPlain(item.text));
                break;
            }
            RichTextDocument doc;
            doc.documentLayout()->setPaintDevice(p.device());
            doc.setDefaultFont(fontOf(item.style));
            doc.setHtml(item.text);
            doc.setTextWidth(r.width());
            p.save();
            p.translate(r.topLeft());
            doc.drawContents(&p, QRectF(0, 0, r.width(), r.height()));
            p.restore();
            break;
        }
        case DrawItem::Text:
        case DrawItem::PageNumber: {
            const QString text = item.kind == DrawItem::PageNumber
                ? resolvePageNumber(item.text, pageIndex + 1, pageCount())
                : item.text;
            if (fontStyle != item.style) {
                p.setFont(fontOf(item.style));
                fontStyle = item.style;
            }
            if (!textPen || *textPen != st.color) {
                p.setPen(st.color);
                textPen = st.color;
            }
            int flags = int(st.align);
            if (st.wordWrap)
                flags |= Qt::TextWordWrap;
            if (!text.isEmpty())
                p.drawText(r, flags, text);
            if (st.frame) {
                linePen();
                p.drawRect(r);
            }
            break;
        }
        }
    }
    p.restore();
}

bool ReportDocument::paint(QPagedPaintDevice& device, int from, int to) const
{
    if (to < 0 || to >= pageCount())
        to = pageCount() - 1;
    const QSizeF portrait = landscape ? pageSizeMm.transposed() : pageSizeMm;
    const QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    device.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
    QPainter p;
    if (!p.begin(&device))
        return false;
    for (int i = std::max(0, from); i <= to; ++i) {
        if (i > std::max(0, from))
            device.newPage();
        paintPage(p, i);
    }
    return p.end();
}

bool ReportDocument::writePdf(const QString& path, QString* error) const
{
    // Written beside the target and put in place only when complete, so that a
    // failed write keeps the file that was there; not made in memory first, since
    // a report of a firm's size would hold its whole PDF twice.
    return FileWrite::replaceFileStreamed(
        path,
        [&](QIODevice& device) {
            QPdfWriter writer(&device);
            writer.setResolution(600);
            writer.setTitle(title);
            writer.setCreator(QStringLiteral("Domvira"));
            return paint(writer);
        },
        error, FileWrite::kOwnerOnly, QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(path));
}

std::vector<std::vector<ReportDocument::ExportCell>> ReportDocument::exportRows() const
{
    std::vector<std::vector<ExportCell>> rows;
    for (int pi = 0; pi < pageCount(); ++pi) {
        int current = -1;
        for (const DrawItem& item : pages[size_t(pi)].items) {
            if (item.kind != DrawItem::Text && item.kind != DrawItem::RichText)
                continue;
            if (item.bandType == BandType::PageHeader || item.bandType == BandType::PageFooter)
                continue;
            if (item.bandType == BandType::ColumnHeader && pi > 0)
                continue;
            if (item.bandInstance != current) {
                rows.emplace_back();
                current = item.bandInstance;
            }
            const ItemStyle& st = style(item);
            ExportCell c;
            c.x = item.rect.x();
            c.text = plainText(item);
            c.value = item.value();
            c.format = st.format;
            c.bold = st.font.bold;
            c.align = st.align;
            rows.back().push_back(std::move(c));
        }
    }
    for (auto& r : rows)
        std::stable_sort(r.begin(), r.end(), [](const ExportCell& a, const ExportCell& b) { return a.x < b.x; });
    return rows;
}

bool ReportDocument::writeXlsx(const QString& path, QString* error) const
{
    // The sheet as values for the format library, which writes the workbook.
    Arbeitsmappe mappe;
    QString sheetName = title.left(31);
    for (QChar bad : {u'[', u']', u':', u'*', u'?', u'/', u'\\'})
        sheetName.remove(bad);
    mappe.blatt = sheetName;
    std::map<QString, int> numFormats;
    auto numFormat = [&](const QString& mask, bool isBold) {
        const QString key = mask + (isBold ? QStringLiteral("|b") : QString());
        auto it = numFormats.find(key);
        if (it != numFormats.end())
            return it->second;
        mappe.zahlenformate.push_back({excelFormat(mask), isBold});
        return numFormats[key] = int(mappe.zahlenformate.size()) - 1;
    };

    const auto rows = exportRows();
    const auto edges = columnEdges(rows);
    std::vector<int> widths(edges.size(), 8);
    for (size_t r = 0; r < rows.size(); ++r) {
        std::set<int> used;
        for (const auto& c : rows[r]) {
            int col = columnOf(edges, c.x);
            while (used.count(col))
                ++col;
            used.insert(col);
            if (size_t(col) >= widths.size())
                widths.resize(size_t(col) + 1, 8);
            widths[size_t(col)] = std::max(widths[size_t(col)], int(c.text.size()) + 2);
            Arbeitsmappe::Zelle z;
            z.zeile = int(r);
            z.spalte = col;
            if (istZahlwert(c.value)) {
                // the value as printed: rounded at the mask's decimals by the money rule
                double v = c.value.toDouble();
                if (!c.format.isEmpty())
                    v = Money::RoundTo(maskDecimals(c.format), v);
                z.art = Arbeitsmappe::Zelle::Zahl;
                z.zahl = v;
                z.format = numFormat(c.format, c.bold);
            } else if (c.value.typeId() == QMetaType::QDate && c.value.toDate().isValid()) {
                z.art = Arbeitsmappe::Zelle::Datum;
                z.datum = c.value.toDate();
            } else if (!c.text.isEmpty()) {
                z.art = Arbeitsmappe::Zelle::Text;
                z.text = c.text;
                z.fett = c.bold;
            } else {
                continue;
            }
            mappe.zellen.push_back(std::move(z));
        }
    }
    for (int w : widths)
        mappe.spaltenbreiten.push_back(std::min(w, 60));

    // The workbook is written beside the file and renamed over it when complete.
    const QString temp = path + QStringLiteral(".neu-%1").arg(QCoreApplication::applicationPid());
    QString failure;
    if (!formatBibliothek().xlsxSchreiben(temp, mappe, failure)) {
        if (failure.isEmpty())
            return failWith(error, QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(path));
        QFile::remove(temp);
        return failWith(error, FileWrite::failureText(path, failure));
    }
    // The library gives its file the mode of the umask; an export holds firm data.
    QFile::setPermissions(temp, FileWrite::kOwnerOnly);
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temp);
        return failWith(error, FileWrite::failureText(path, reason));
    }
    return true;
}

bool ReportDocument::writeHtml(const QString& path, QString* error) const
{
    const auto rows = exportRows();
    const auto edges = columnEdges(rows);
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                           "<style>body{font-family:sans-serif;font-size:10pt} td{padding:1px 6px;"
                           "vertical-align:top} td.n{text-align:right} td.b{font-weight:bold}</style>\n"
                           "</head>\n<body>\n<table>\n")
                .arg(htmlEscape(title));
    for (const auto& r : rows) {
        std::vector<const ExportCell*> cells(edges.size() + r.size(), nullptr);
        size_t maxCol = 0;
        for (const auto& c : r) {
            size_t col = size_t(columnOf(edges, c.x));
            while (cells[col])
                ++col;
            cells[col] = &c;
            maxCol = std::max(maxCol, col + 1);
        }
        html += QStringLiteral("<tr>");
        for (size_t i = 0; i < maxCol; ++i) {
            const ExportCell* c = cells[i];
            if (!c) {
                html += QStringLiteral("<td></td>");
                continue;
            }
            QString cls;
            if (c->align & Qt::AlignRight)
                cls += QStringLiteral("n");
            if (c->bold)
                cls += cls.isEmpty() ? QStringLiteral("b") : QStringLiteral(" b");
            html += cls.isEmpty() ? QStringLiteral("<td>") : QStringLiteral("<td class=\"%1\">").arg(cls);
            html += htmlEscape(c->text) + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n</body>\n</html>\n");
    return FileWrite::replaceFile(path, html.toUtf8(), error);
}

bool ReportDocument::writeRtf(const QString& path, QString* error) const
{
    const auto rows = exportRows();
    const auto edges = columnEdges(rows);
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs18\n");
    if (landscape)
        rtf += QStringLiteral("\\landscape\\paperw16838\\paperh11906\n");
    const double left = edges.empty() ? 0.0 : edges.front();
    for (const auto& r : rows) {
        rtf += QStringLiteral("\\pard");
        for (size_t i = 1; i < edges.size(); ++i)
            rtf += QStringLiteral("\\tx%1").arg(long(std::lround((edges[i] - left) * 56.7)));
        rtf += u' ';
        int col = 0;
        for (const auto& c : r) {
            const int target = columnOf(edges, c.x);
            while (col < target) {
                rtf += QStringLiteral("\\tab ");
                ++col;
            }
            rtf += c.bold ? QStringLiteral("{\\b %1}").arg(rtfEscape(c.text)) : rtfEscape(c.text);
        }
        rtf += QStringLiteral("\\par\n");
    }
    rtf += QStringLiteral("}\n");
    return FileWrite::replaceFile(path, rtf.toLatin1(), error);
}

bool ReportDocument::writeOwnFormat(const QString& path, QString* error) const
{
    QJsonObject root;
    root[QStringLiteral("format")] = QStringLiteral("domvira-pages-1");
    root[QStringLiteral("title")] = title;
    root[QStringLiteral("size")] = QJsonArray{pageSizeMm.width(), pageSizeMm.height()};
    root[QStringLiteral("landscape")] = landscape;
    QJsonArray pagesJson;
    for (const auto& pg : pages) {
        QJsonArray items;
        for (const auto& it : pg.items) {
            const ItemStyle& st = style(it);
            QJsonObject o;
            o[QStringLiteral("k")] = int(it.kind);
            o[QStringLiteral("r")] = QJsonArray{it.rect.x(), it.rect.y(), it.rect.width(), it.rect.height()};
            o[QStringLiteral("t")] = it.text;
            o[QStringLiteral("f")] = QJsonArray{st.font.family, st.font.size, st.font.bold, st.font.italic,
                                                st.font.underline, st.font.strikeOut};
            o[QStringLiteral("a")] = int(st.align);
            o[QStringLiteral("c")] = st.color.name();
            o[QStringLiteral("p")] = st.penWidth;
            o[QStringLiteral("fr")] = st.frame;
            o[QStringLiteral("w")] = st.wordWrap;
            if (!st.image.isEmpty())
                o[QStringLiteral("img")] = QString::fromLatin1(st.image.toBase64());
            items.append(o);
        }
        pagesJson.append(items);
    }
    root[QStringLiteral("pages")] = pagesJson;
    return FileWrite::replaceFile(path, QJsonDocument(root).toJson(QJsonDocument::Compact), error);
}

ReportDocument ReportDocument::readOwnFormat(const QByteArray& data)
{
    ReportDocument d;
    const QJsonObject root = QJsonDocument::fromJson(data).object();
    d.title = root.value(QStringLiteral("title")).toString();
    const QJsonArray s = root.value(QStringLiteral("size")).toArray();
    if (s.size() == 2)
        d.pageSizeMm = QSizeF(s[0].toDouble(), s[1].toDouble());
    d.landscape = root.value(QStringLiteral("landscape")).toBool();
    for (const auto& pv : root.value(QStringLiteral("pages")).toArray()) {
        PreparedPage pg;
        if (!d.pages.empty())
            pg.items.shareShapesWith(d.pages.back().items);
        for (const auto& iv : pv.toArray()) {
            const QJsonObject o = iv.toObject();
            DrawItem it;
            it.kind = DrawItem::Kind(o.value(QStringLiteral("k")).toInt());
            const QJsonArray r = o.value(QStringLiteral("r")).toArray();
            if (r.size() == 4)
                it.rect = QRectF(r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble());
            it.text = o.value(QStringLiteral("t")).toString();
            ItemStyle st;
            const QJsonArray f = o.value(QStringLiteral("f")).toArray();
            if (f.size() >= 5)
                st.font = {f[0].toString(), f[1].toDouble(), f[2].toBool(), f[3].toBool(), f[4].toBool(),
                           f.size() > 5 && f[5].toBool()};
            st.align = Qt::Alignment(o.value(QStringLiteral("a")).toInt());
            st.color = QColor(o.value(QStringLiteral("c")).toString());
            st.penWidth = o.value(QStringLiteral("p")).toDouble();
            st.frame = o.value(QStringLiteral("fr")).toBool();
            st.wordWrap = o.value(QStringLiteral("w")).toBool();
            st.image = QByteArray::fromBase64(o.value(QStringLiteral("img")).toString().toLatin1());
            // equal images read apart are one style
            for (const ItemStyle& known : d.styles)
                if (known.image == st.image)
                    st.image = known.image;
            it.style = d.addStyle(st);
            pg.items.push_back(std::move(it));
        }
        d.pages.push_back(std::move(pg));
    }
    return d;
}

}
