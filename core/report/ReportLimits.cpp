#include "core/report/ReportLimits.h"
#include "core/report/ReportExpression.h"
#include "core/report/ReportLayout.h"

#include <QRegularExpression>
#include <QSet>
#include <functional>

namespace domv::report::ReportLimits {

QString richTextProblem(const QString& html)
{
    if (html.size() > kMaxRichTextLength)
        return QStringLiteral("Der formatierte Text ist mit %1 Zeichen zu lang (höchstens %2).")
            .arg(html.size())
            .arg(kMaxRichTextLength);
    // Only containers that are closed as a rule are counted; cells, rows,
    // paragraphs and list items may stay open in HTML.
    static const QRegularExpression tag(QStringLiteral("<\\s*(/?)\\s*(table|div|ul|ol|dl|blockquote|pre|center)\\b[^>]*?(/?)>"),
                                        QRegularExpression::CaseInsensitiveOption);
    int tables = 0, blocks = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(3).isEmpty())
            continue; // <div/>
        const bool close = !m.captured(1).isEmpty();
        const bool table = m.captured(2).compare(QLatin1String("table"), Qt::CaseInsensitive) == 0;
        int& depth = table ? tables : blocks;
        depth = close ? std::max(0, depth - 1) : depth + 1;
        if (tables > kMaxTableNesting)
            return QStringLiteral("Der formatierte Text enthält zu tief verschachtelte Tabellen (höchstens %1 Ebenen).")
                .arg(kMaxTableNesting);
        if (blocks > kMaxBlockNesting)
            return QStringLiteral("Der formatierte Text ist zu tief verschachtelt (höchstens %1 Ebenen).").arg(kMaxBlockNesting);
    }
    return {};
}

QString richTextAsPlain(const QString& html)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString s = html.left(kMaxRichTextLength);
    s.remove(tags);
    s.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&nbsp;"), QLatin1String(" ")).replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s.simplified();
}

namespace {
// The same rule by which the printing finds the children of a band.
bool isChildOf(const ReportBand& child, const ReportBand& band)
{
    return child.type == BandType::Child && child.parent == band.name && &child != &band;
}
}

QString childCycleProblem(const ReportLayout& layout)
{
    QSet<const ReportBand*> done;
    std::vector<const ReportBand*> path;
    std::function<QString(const ReportBand&)> visit = [&](const ReportBand& band) -> QString {
        for (const ReportBand* b : path)
            if (b == &band)
                return QStringLiteral("Das Band \"%1\" folgt über seine Unterbänder sich selbst; der Bericht kann so nicht "
                                      "gedruckt werden.")
                    .arg(band.name);
        if (done.contains(&band))
            return {};
        path.push_back(&band);
        for (const ReportBand& child : layout.bands)
            if (isChildOf(child, band))
                if (QString p = visit(child); !p.isEmpty())
                    return p;
        path.pop_back();
        done.insert(&band);
        return {};
    };
    // Only what is printed counts: children are reached from the other bands.
    for (const ReportBand& band : layout.bands)
        if (band.type != BandType::Child)
            if (QString p = visit(band); !p.isEmpty())
                return p;
    return {};
}

QString layoutProblem(const ReportLayout& layout)
{
    for (const ReportBand& b : layout.bands) {
        try {
            Expression::parse(b.expression);
            for (const ReportElement& e : b.elements)
                if (e.type == ElementType::Expression)
                    Expression::parse(e.expression);
        } catch (const std::exception& ex) {
            return QStringLiteral("Band %1: %2").arg(b.name, QString::fromUtf8(ex.what()));
        }
        for (const ReportElement& e : b.elements)
            if (e.type == ElementType::RichText)
                if (const QString p = richTextProblem(e.text); !p.isEmpty())
                    return QStringLiteral("Band %1, Element %2: %3").arg(b.name, e.name, p);
    }
    return childCycleProblem(layout);
}

}
