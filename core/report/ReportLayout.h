#pragma once
#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class QFont;

namespace domv::report {

// Kinds of band, in the order a page is built from them.
enum class BandType {
    PageHeader,
    Title,
    ColumnHeader,
    GroupHeader,
    Detail,
    SubDetail, // rows of a second data source, linked to the current detail row
    GroupFooter,
    Summary,
    PageFooter,
    Child, // printed right after the band named in `parent`
};

enum class ElementType {
    Label,      // fixed text
    Field,      // one field of the band's data row
    Expression, // computed: fields, report texts, SUM/COUNT/AVG/MIN/MAX, IF, FORMAT
    RichText,   // HTML text
    Image,      // PNG/JPEG bytes
    Line,
    Frame,
    PageNumber, // "Seite {PAGE} von {PAGES}"
};

struct ElementFont {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 9.0; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};
// The font an element is measured and drawn in (9 points when it names no size).
QFont toQFont(const ElementFont& f);

// One element of a band; positions in millimetres relative to the band's top left.
struct ReportElement {
    ElementType type = ElementType::Label;
    QString name;
    QRectF rect;
    QString text;       // label text, rich text, page-number template
    QString field;      // Field: field name, optionally "SOURCE.FIELD"
    QString expression; // Expression
    QString format;     // display mask, e.g. "#,##0.00 €" or "dd.mm.yyyy"
    ElementFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    QString color = QStringLiteral("#000000");
    double penWidth = 0.2; // mm, lines and frames
    bool frame = false;    // border around a text element
    bool wordWrap = false;
    bool stretch = false; // the band grows with the text's height
    bool visible = true;
    QByteArray image;
};

struct ReportBand {
    BandType type = BandType::Detail;
    QString name;
    double height = 6.0; // mm
    std::vector<ReportElement> elements;
    QString expression;   // GroupHeader/GroupFooter: group key
    QString source;       // SubDetail: data-source name
    QStringList link;     // SubDetail: fields that must equal those of the detail row
    QString parent;       // Child, SubDetail: name of the band it follows
    bool printIfEmpty = false; // SubDetail: print once even without rows
    bool everyPage = true;     // ColumnHeader: repeat on each page
    bool newPage = false;      // starts a new page unless the page holds no band of the body yet
    bool visible = true;

    ReportElement* element(const QString& name);
};

struct ReportPage {
    QString size = QStringLiteral("A4");
    bool landscape = false;
    double marginLeft = 20, marginTop = 15, marginRight = 15, marginBottom = 15;
    QSizeF sizeMm() const;
};

// A band layout as stored in QRREPORT.REPORT, as JSON text:
//   { "title": "...", "dataSource": "AUFTRAG",
//     "page": { "size": "A4", "orientation": "portrait", "margins": [left, top, right, bottom] },
//     "bands": [ { "type": "detail", "name": "DetailBand", "height": 5,
//                  "elements": [ { "type": "field", "name": "dbBetrag", "rect": [x, y, w, h],
//                                  "field": "Betrag", "format": "#,##0.00 €", "align": "right",
//                                  "font": { "family": "DejaVu Sans", "size": 9, "bold": true } } ] } ] }
// Millimetres throughout. Band types: pageHeader, title, columnHeader, groupHeader and
// groupFooter ("expression" is the group key; a footer names its header in "parent"),
// detail, subDetail ("source", "link" fields, "printIfEmpty"; with "parent" its rows print
// once after that band instead of after each detail row), summary, pageFooter,
// child ("parent"); "newPage" on a band of the body starts it on a fresh page. Element types: label, field, expression, richText, image (base64),
// line, frame, pageNumber ("Seite {PAGE} von {PAGES}"). Printing code finds bands and
// elements by "name".
struct ReportLayout {
    QString title;
    QString dataSource; // name of the detail rows' source
    ReportPage page;
    std::vector<ReportBand> bands;

    ReportBand* band(const QString& name);
    const ReportBand* band(const QString& name) const;
    // Names compare case-insensitively, as component names do.
    // First element of that name in any band; nullptr when the layout has none.
    ReportElement* element(const QString& name);

    QByteArray toJson() const;
    // Throws std::runtime_error with a German text when the text is no layout.
    static ReportLayout fromJson(const QByteArray& text);
};

QString bandTypeName(BandType t);
BandType bandTypeFromName(const QString& name, bool* ok = nullptr);
QString elementTypeName(ElementType t);
ElementType elementTypeFromName(const QString& name, bool* ok = nullptr);

}
