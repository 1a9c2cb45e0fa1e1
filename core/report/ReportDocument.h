#pragma once
#include "core/report/ReportLayout.h"

#include <QColor>
#include <QVariant>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace domv::report {

// How a drawn item looks. Every item an element prints refers to one shared
// style, so a page holds positions and texts, not fonts and formats per item.
struct ItemStyle {
    ElementFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    QColor color = Qt::black;
    double penWidth = 0.2;
    bool frame = false;
    bool wordWrap = false;
    QString format; // the display mask of a field or expression, for exports
    QByteArray image;
    bool operator==(const ItemStyle& o) const
    {
        return font.family == o.font.family && font.size == o.font.size && font.bold == o.font.bold
            && font.italic == o.font.italic && font.underline == o.font.underline && font.strikeOut == o.font.strikeOut
            && align == o.align
            && color == o.color && penWidth == o.penWidth && frame == o.frame && wordWrap == o.wordWrap
            && format == o.format && image.constData() == o.image.constData() && image.size() == o.image.size();
    }
};

// One thing to draw on a prepared page; positions in millimetres from the page's top left.
struct DrawItem {
    enum Kind : quint8 { Text, RichText, Line, Rect, Image, PageNumber };
    // The unformatted value of a field or expression, kept for exports when it is a number or a date.
    enum ValueKind : quint8 { NoValue, Number, Date };
    Kind kind = Text;
    ValueKind valueKind = NoValue;
    BandType bandType = BandType::Detail;
    quint32 style = 0;    // index into ReportDocument::styles
    int bandInstance = 0; // running number of the printed band, one table row in exports
    QRectF rect;
    QString text;         // shown text (for PageNumber the template)
    double number = 0;    // the value (a date as its Julian day)
    // Handed in with no text: the text is the value in the mask given with it,
    // made again when the item is read, so that a page holds a number once.
    bool textFromValue = false;

    void setValue(const QVariant& v);
    QVariant value() const;
};

// The items of a page, packed: a report of a firm's size holds hundreds of
// thousands of them. An item is the index of its shape (kind, style, band type
// and its box within its band, shared by the items every printing of an element
// makes, on all pages of a document) and where its value and UTF-8 text begin
// in the page's one byte buffer; the items of one printed band share its top
// and running number. The text of a number or date is made from its value when
// it is read. A DrawItem is the unpacked view handed in and out.
class PageItems {
    struct Shape {
        float x, dy, w, h; // dy: from the top of the item's band
        quint32 style;
        quint8 kind, valueKind, bandType;
        quint8 mask; // 0: the text is held; else the text is the value in mask number - 1
        bool operator==(const Shape& o) const;
    };
    struct Band {
        double y;       // the top of the band's first item
        quint32 first;  // index of that item
        qint32 instance;
    };
    struct Packed {
        quint32 shape;
        quint32 offset; // into m_bytes: the value (8 bytes, when there is one), then the text up to the next item
    };

public:
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = DrawItem;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = DrawItem;
        struct Arrow {
            DrawItem item;
            const DrawItem* operator->() const { return &item; }
        };
        const_iterator() = default;
        const_iterator(const PageItems* c, size_t i) : m_c(c), m_i(i) {}
        DrawItem operator*() const { return (*m_c)[m_i]; }
        Arrow operator->() const { return {(*m_c)[m_i]}; }
        const_iterator& operator++() { ++m_i; return *this; }
        const_iterator operator++(int) { const_iterator t = *this; ++m_i; return t; }
        bool operator==(const const_iterator& o) const { return m_i == o.m_i; }
        difference_type operator-(const const_iterator& o) const { return difference_type(m_i) - difference_type(o.m_i); }

    private:
        const PageItems* m_c = nullptr;
        size_t m_i = 0;
    };
    using iterator = const_iterator;

    // mask: the mask of an item whose text is made from its value (textFromValue).
    void push_back(const DrawItem& item, const QString& mask = QString());
    DrawItem operator[](size_t i) const;
    DrawItem at(size_t i) const { return (*this)[i]; }
    DrawItem back() const { return (*this)[m_items.size() - 1]; }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_items.size()}; }
    void reserve(size_t n) { m_items.reserve(n); }
    void shrink_to_fit();
    // Lets this (still empty) page use the shapes of another page of the same
    // document, so that a report's pages hold each shape once.
    void shareShapesWith(PageItems& other);
    // The bytes the page holds (its shapes not counted, they are shared), and
    // the number of shapes of the table it uses.
    size_t memoryBytes() const;
    size_t shapeCount() const;

private:
    size_t bandOf(size_t item) const;
    quint32 shapeIndex(const Shape& s);

    std::vector<Packed> m_items;
    std::vector<Band> m_bands;
    std::string m_bytes;
    struct Shapes;
    std::shared_ptr<Shapes> m_shapes;
    quint32 m_lastShape = 0;
};

struct PreparedPage {
    PageItems items;
};

// The pages of a report run, ready for the preview, the printer and the exports.
class ReportDocument {
public:
    QString title;
    QSizeF pageSizeMm{210, 297};
    bool landscape = false;
    std::vector<PreparedPage> pages;
    std::vector<ItemStyle> styles; // shared by the items of all pages

    int pageCount() const { return int(pages.size()); }
    const ItemStyle& style(const DrawItem& item) const { return styles.at(item.style); }
    // The index of an equal style, added when there is none yet.
    quint32 addStyle(const ItemStyle& style);

    // Paints one page on a painter whose device has the page's size; the device's
    // resolution gives the scale (fonts in points follow it).
    void paintPage(QPainter& painter, int pageIndex) const;
    // Paints pages [from, to] (0-based, -1: last) on a printer or a PDF writer;
    // false when the device cannot be painted on (no printer).
    bool paint(QPagedPaintDevice& device, int from = 0, int to = -1) const;

    // Exports; each returns false (and an error text) when the file cannot be written.
    bool writePdf(const QString& path, QString* error = nullptr) const;
    bool writeXlsx(const QString& path, QString* error = nullptr) const;
    bool writeHtml(const QString& path, QString* error = nullptr) const;
    bool writeRtf(const QString& path, QString* error = nullptr) const;
    // The prepared pages in the engine's own format (JSON), and back.
    bool writeOwnFormat(const QString& path, QString* error = nullptr) const;
    static ReportDocument readOwnFormat(const QByteArray& data);

    // The rows of the export formats: each printed band (except page headers and
    // footers) is one row; its texts are cells ordered left to right.
    struct ExportCell {
        double x = 0;
        QString text;
        QVariant value;
        QString format;
        bool bold = false;
        Qt::Alignment align;
    };
    std::vector<std::vector<ExportCell>> exportRows() const;
};

QString resolvePageNumber(const QString& templ, int page, int pages);

}
