#pragma once
#include "core/report/ReportLayout.h"

#include <QColor>
#include <QVariant>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace domv::report {

// One thing to draw on a prepared page; positions in millimetres from the page's top left.
struct DrawItem {
    enum Kind { Text, RichText, Line, Rect, Image, PageNumber } kind = Text;
    QRectF rect;
    QString text;   // shown text (for PageNumber the template)
    QVariant value; // the unformatted value of a field or expression, for exports
    QString format;
    ElementFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    QColor color = Qt::black;
    double penWidth = 0.2;
    bool frame = false;
    bool wordWrap = false;
    QByteArray image;
    int bandInstance = 0; // running number of the printed band, one table row in exports
    BandType bandType = BandType::Detail;
};

struct PreparedPage {
    std::vector<DrawItem> items;
};

// The pages of a report run, ready for the preview, the printer and the exports.
class ReportDocument {
public:
    QString title;
    QSizeF pageSizeMm{210, 297};
    bool landscape = false;
    std::vector<PreparedPage> pages;

    int pageCount() const { return int(pages.size()); }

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
