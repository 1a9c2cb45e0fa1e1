#include "core/report/Report.h"

#include "core/report/ReportData.h"
#include "core/report/ReportExpression.h"
#include "core/report/ReportFormat.h"
#include "core/report/ReportLimits.h"
#include "core/report/RichTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QSet>
#include <QTextDocument>
#include <stdexcept>
#include <unordered_map>

namespace domv::report {

namespace {

// Text heights are measured on an image of 10 pixels per millimetre.
QImage& measureDevice()
{
    static QImage img = [] {
        QImage i(4, 4, QImage::Format_RGB32);
        i.setDotsPerMeterX(10000);
        i.setDotsPerMeterY(10000);
        return i;
    }();
    return img;
}

double measureHeightMm(const DrawItem& item, const ItemStyle& style)
{
    const double widthPx = item.rect.width() * 10.0;
    if (item.kind == DrawItem::RichText && ReportLimits::richTextProblem(item.text).isEmpty()) {
        RichTextDocument doc;
        doc.documentLayout()->setPaintDevice(&measureDevice());
        doc.setDefaultFont(toQFont(style.font));
        doc.setHtml(item.text);
        doc.setTextWidth(widthPx);
        return doc.size().height() / 10.0;
    }
    const QFontMetricsF fm(toQFont(style.font), &measureDevice());
    const QString text = item.kind == DrawItem::RichText ? ReportLimits::richTextAsPlain(item.text) : item.text;
    const QRectF r = fm.boundingRect(QRectF(0, 0, widthPx, 1e6), int(style.align) | Qt::TextWordWrap, text);
    return r.height() / 10.0 + 0.5;
}

} // namespace

struct Report::Run {
    Report& r;
    ReportDocument doc;
    const ReportDataSource* master = nullptr;
    QString masterName;
    int pageNo = 0;
    double y = 0;
    double contentTop = 0;
    int instance = 0;

    struct Compiled {
        QString text;
        Expression expr;
        int level = -1; // group level whose start clears the aggregates, -1: never
        bool subDetail = false;
    };
    std::map<const ReportElement*, Compiled> exprs;

    struct Level {
        QString key;
        Expression expr;
        ReportBand* header = nullptr;
        ReportBand* footer = nullptr;
        QVariant last;
    };
    std::vector<Level> levels;

    // The style of each element as it printed last; a rule that changes an
    // element's look gives it a new one.
    struct StyleSlot {
        ItemStyle style;
        QString colorName;
        quint32 index = 0;
        bool set = false;
    };
    std::unordered_map<const ReportElement*, StyleSlot> styleSlots;

    // Rows done, for the progress of a preparation in steps.
    int nextRow = 0;
    int rowCount = 0;
    bool finished = false;

    // what the band being printed sees
    const ReportDataSource* ctxSource = nullptr;
    int ctxRow = -1;
    std::unordered_map<const ReportDataSource*, QSet<QString>> fieldSets; // upper-case fields of each source
    std::unordered_map<const ReportDataSource*, QHash<QString, bool>> fieldKnown;

    explicit Run(Report& rep)
        : r(rep)
    {
    }

    bool hasField(const ReportDataSource* s, const QString& field)
    {
        if (!s)
            return false;
        // Answers by the name as written, so a name is upper-cased once per source.
        auto& known = fieldKnown[s];
        auto hit = known.constFind(field);
        if (hit != known.constEnd())
            return *hit;
        auto it = fieldSets.find(s);
        if (it == fieldSets.end()) {
            QSet<QString> set;
            for (const QString& f : s->fieldNames())
                set.insert(f.toUpper());
            it = fieldSets.emplace(s, std::move(set)).first;
        }
        const bool has = it->second.contains(field.toUpper());
        known.insert(field, has);
        return has;
    }

    quint32 styleOf(const ReportElement& e)
    {
        StyleSlot& slot = styleSlots[&e];
        const ItemStyle& cur = slot.style;
        const bool same = slot.set && cur.font.family == e.font.family && cur.font.size == e.font.size
            && cur.font.bold == e.font.bold && cur.font.italic == e.font.italic && cur.font.underline == e.font.underline
            && cur.font.strikeOut == e.font.strikeOut
            && cur.align == e.align && slot.colorName == e.color && cur.penWidth == e.penWidth && cur.frame == e.frame
            && cur.wordWrap == (e.wordWrap || e.stretch) && cur.format == e.format
            && cur.image.constData() == e.image.constData() && cur.image.size() == e.image.size();
        if (!same) {
            ItemStyle st;
            st.font = e.font;
            st.align = e.align;
            st.color = QColor(e.color);
            st.penWidth = e.penWidth;
            st.frame = e.frame;
            st.wordWrap = e.wordWrap || e.stretch;
            st.format = e.format;
            st.image = e.image;
            slot.index = doc.addStyle(st);
            slot.style = std::move(st);
            slot.colorName = e.color;
            slot.set = true;
        }
        return slot.index;
    }

    QVariant resolve(const QString& name)
    {
        const int dot = name.lastIndexOf(u'.');
        if (dot > 0) {
            const QString src = name.left(dot).toUpper();
            const QString field = name.mid(dot + 1);
            auto it = r.m_sources.find(src);
            if (it != r.m_sources.end()) {
                const ReportDataSource* s = it->second;
                // A source of one row (an address block) reads the same in every band.
                const int row = s == ctxSource ? ctxRow : s == master ? r.m_row : s->rowCount() == 1 ? 0 : -1;
                return row >= 0 ? s->value(row, field) : QVariant();
            }
        }
        if (ctxSource && ctxRow >= 0 && hasField(ctxSource, name))
            return ctxSource->value(ctxRow, name);
        if (master && ctxSource != master && r.m_row >= 0 && hasField(master, name))
            return master->value(r.m_row, name);
        auto v = r.m_vars.constFind(name.toUpper());
        if (v != r.m_vars.constEnd())
            return *v;
        return {};
    }

    NameResolver resolver()
    {
        return [this](const QString& n) { return resolve(n); };
    }

    Compiled& compiled(const ReportElement& e)
    {
        auto it = exprs.find(&e);
        if (it == exprs.end() || it->second.text != e.expression) {
            Compiled c;
            c.text = e.expression;
            c.expr = Expression::parse(e.expression);
            if (it != exprs.end()) {
                c.level = it->second.level;
                c.subDetail = it->second.subDetail;
                it->second = std::move(c);
            } else {
                it = exprs.emplace(&e, std::move(c)).first;
            }
        }
        return it->second;
    }

    void compileAll()
    {
        for (auto& band : r.m_layout.bands) {
            int level = -1;
            if (band.type == BandType::GroupFooter || band.type == BandType::GroupHeader)
                for (size_t i = 0; i < levels.size(); ++i)
                    if (levels[i].footer == &band || levels[i].header == &band)
                        level = int(i);
            for (auto& e : band.elements) {
                if (e.type != ElementType::Expression)
                    continue;
                Compiled& c = compiled(e);
                c.level = level;
                c.subDetail = band.type == BandType::SubDetail;
            }
        }
    }

    void buildLevels()
    {
        for (auto& band : r.m_layout.bands) {
            if (band.type != BandType::GroupHeader && band.type != BandType::GroupFooter)
                continue;
            Level* level = nullptr;
            for (auto& l : levels) {
                const bool pairedByName = band.type == BandType::GroupFooter && l.header
                    && !band.parent.isEmpty() && band.parent == l.header->name;
                const bool sameKey = band.parent.isEmpty() && l.key.trimmed() == band.expression.trimmed();
                if ((pairedByName || sameKey)
                    && (band.type == BandType::GroupHeader ? !l.header : !l.footer))
                    level = &l;
            }
            if (!level) {
                levels.push_back({});
                level = &levels.back();
                level->key = band.expression;
                level->expr = Expression::parse(band.expression);
            }
            (band.type == BandType::GroupHeader ? level->header : level->footer) = &band;
        }
    }

    double footerHeight() const
    {
        double h = 0;
        for (const auto& b : r.m_layout.bands)
            if (b.type == BandType::PageFooter && b.visible)
                h += b.height;
        return h;
    }

    double bottomLimit() const
    {
        const QSizeF s = r.m_layout.page.sizeMm();
        return s.height() - r.m_layout.page.marginBottom - footerHeight();
    }

    // The text of an element; a number or date whose printed text the page can
    // make again from the value it keeps is left without one (textFromValue).
    QString elementText(const ReportElement& e, QVariant* raw, bool* fromValue)
    {
        QVariant v;
        switch (e.type) {
        case ElementType::Label:
        case ElementType::RichText:
        case ElementType::PageNumber:
            return e.text;
        case ElementType::Field:
            v = resolve(e.field);
            break;
        case ElementType::Expression:
            v = compiled(e).expr.evaluate(resolver());
            break;
        default:
            return {};
        }
        *raw = v;
        *fromValue = !e.stretch && textFollowsValue(v, e.format);
        return *fromValue ? QString() : formatValue(v, e.format);
    }

    // Whether formatting the value a page keeps (a double, a date's Julian day)
    // gives the same text as formatting the value itself.
    static bool textFollowsValue(const QVariant& v, const QString& mask)
    {
        // An account number prints as text, in the sheet too.
        if (v.isNull() || mask == kKontoMaske)
            return false;
        switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Short:
            return !mask.isEmpty(); // unmasked integers print without the double's rounding
        case QMetaType::QDate:
            return v.toDate().isValid();
        default:
            return false;
        }
    }

    // Prints one band with the current context; true when it printed.
    // keepWith: room that must stay below the band (a group header keeps its first row).
    bool printBand(ReportBand& band, double keepWith = 0)
    {
        if (!band.visible)
            return false;
        // A band that begins a new section (one letter per person) starts a fresh page;
        // the rules of its page start already see the row it belongs to.
        if (band.newPage && band.type != BandType::PageHeader && band.type != BandType::PageFooter
            && y > contentTop + 1e-6) {
            endPage();
            startPage();
        }
        BandPrint bp{r, band, true};
        auto range = r.m_before.equal_range(band.name.toUpper());
        for (auto it = range.first; it != range.second; ++it)
            it->second(bp);
        if (!bp.print) {
            afterPrint(band, false);
            return false;
        }

        // Local: a page break below prints other bands before these are placed.
        std::vector<DrawItem> items;
        items.reserve(band.elements.size());
        double height = band.height;
        for (const auto& e : band.elements) {
            if (!e.visible)
                continue;
            DrawItem item;
            item.rect = e.rect;
            item.style = styleOf(e);
            item.bandType = band.type;
            switch (e.type) {
            case ElementType::Line:
                item.kind = DrawItem::Line;
                break;
            case ElementType::Frame:
                item.kind = DrawItem::Rect;
                break;
            case ElementType::Image:
                item.kind = DrawItem::Image;
                break;
            case ElementType::RichText:
                item.kind = DrawItem::RichText;
                break;
            case ElementType::PageNumber:
                item.kind = DrawItem::PageNumber;
                break;
            default:
                item.kind = DrawItem::Text;
            }
            QVariant raw;
            item.text = elementText(e, &raw, &item.textFromValue);
            item.setValue(raw);
            if (e.type == ElementType::PageNumber && item.text.isEmpty())
                item.text = QStringLiteral("Seite {PAGE} von {PAGES}");
            if (e.stretch && (item.kind == DrawItem::Text || item.kind == DrawItem::RichText)) {
                const double h = measureHeightMm(item, doc.styles[item.style]);
                if (h > item.rect.height())
                    item.rect.setHeight(h);
                height = std::max(height, item.rect.bottom());
            }
            items.push_back(std::move(item));
        }

        const bool furniture = band.type == BandType::PageHeader || band.type == BandType::PageFooter;
        if (!furniture && y + height + keepWith > bottomLimit() + 1e-6 && y > contentTop + 1e-6) {
            endPage();
            startPage();
        }
        ++instance;
        auto& page = doc.pages.back();
        for (auto& item : items) {
            item.rect.translate(r.m_layout.page.marginLeft, y);
            item.bandInstance = instance;
            page.items.push_back(item, doc.styles[item.style].format);
        }
        y += height;
        afterPrint(band, true);
        for (auto& child : r.m_layout.bands)
            if (child.type == BandType::Child && child.parent == band.name && &child != &band)
                printBand(child);
        printFollowingSubDetails(band);
        return true;
    }

    // A sub-detail naming a band in "parent" lists its rows once after that band (a
    // heading or summary) instead of after each detail row. Such lists do not nest, so
    // no layout can make them follow themselves.
    bool inFollowingSubDetail = false;
    void printFollowingSubDetails(const ReportBand& band)
    {
        if (inFollowingSubDetail || band.type == BandType::SubDetail)
            return;
        for (auto& sub : r.m_layout.bands) {
            if (sub.type != BandType::SubDetail || sub.parent.isEmpty() || sub.parent != band.name)
                continue;
            const ReportDataSource* savedSource = ctxSource;
            const int savedRow = ctxRow, savedMasterRow = r.m_row;
            inFollowingSubDetail = true;
            printSubDetail(sub, ctxSource == master ? ctxRow : -1);
            inFollowingSubDetail = false;
            r.m_row = savedMasterRow;
            ctxSource = savedSource;
            ctxRow = savedRow;
        }
    }

    void afterPrint(ReportBand& band, bool printed)
    {
        auto range = r.m_after.equal_range(band.name.toUpper());
        for (auto it = range.first; it != range.second; ++it)
            it->second(band, printed);
    }

    void printAll(BandType type)
    {
        for (auto& b : r.m_layout.bands)
            if (b.type == type)
                printBand(b);
    }

    void startPage()
    {
        doc.pages.emplace_back();
        if (doc.pages.size() > 1)
            doc.pages.back().items.shareShapesWith(doc.pages[doc.pages.size() - 2].items);
        ++pageNo;
        for (auto& f : r.m_startPage)
            f(pageNo);
        y = r.m_layout.page.marginTop;
        printAll(BandType::PageHeader);
        contentTop = y;
        if (pageNo == 1)
            printAll(BandType::Title);
        for (auto& b : r.m_layout.bands)
            if (b.type == BandType::ColumnHeader && (pageNo == 1 || b.everyPage))
                printBand(b);
        contentTop = y;
    }

    void endPage()
    {
        y = bottomLimit();
        printAll(BandType::PageFooter);
        // A finished page keeps only what it holds.
        doc.pages.back().items.shrink_to_fit();
    }

    void setMasterContext(int row)
    {
        r.m_row = row;
        ctxSource = master;
        ctxRow = row;
    }

    void accumulate()
    {
        auto names = resolver();
        for (auto& [el, c] : exprs)
            if (!c.subDetail && c.expr.hasAggregates())
                c.expr.accumulate(names);
    }

    void resetLevels(size_t from)
    {
        for (auto& [el, c] : exprs)
            if (c.level >= int(from))
                c.expr.resetAggregates();
    }

    void printSubDetails(int masterRow)
    {
        for (auto& band : r.m_layout.bands)
            if (band.type == BandType::SubDetail && band.parent.isEmpty())
                printSubDetail(band, masterRow);
    }

    void printSubDetail(ReportBand& band, int masterRow)
    {
        if (!band.visible)
            return;
        auto it = r.m_sources.find(band.source.toUpper());
        const ReportDataSource* s = it == r.m_sources.end() ? nullptr : it->second;
        int printed = 0;
        for (auto& [el, c] : exprs)
            if (c.subDetail)
                c.expr.resetAggregates();
        if (s) {
            std::vector<QVariant> keys;
            for (const QString& f : band.link)
                keys.push_back(master && masterRow >= 0 ? master->value(masterRow, f) : QVariant());
            for (int i = 0; i < s->rowCount(); ++i) {
                bool match = true;
                for (int k = 0; k < band.link.size() && match; ++k)
                    match = s->value(i, band.link[k]) == keys[size_t(k)];
                if (!match)
                    continue;
                ctxSource = s;
                ctxRow = i;
                for (auto& [el, c] : exprs)
                    if (c.subDetail && c.expr.hasAggregates())
                        c.expr.accumulate(resolver());
                printBand(band);
                ++printed;
            }
        }
        if (!printed && band.printIfEmpty) {
            ctxSource = s;
            ctxRow = -1;
            printBand(band);
        }
        setMasterContext(masterRow);
    }

    void start()
    {
        // A stored layout that would crash or hang the printing is refused with its reason.
        if (const QString problem = ReportLimits::layoutProblem(r.m_layout); !problem.isEmpty())
            throw std::runtime_error(problem.toStdString());
        const QString mName = r.m_layout.dataSource.toUpper();
        auto it = r.m_sources.find(mName);
        master = it == r.m_sources.end() ? nullptr : it->second;
        buildLevels();
        compileAll();
        const QSizeF s = r.m_layout.page.sizeMm();
        doc.title = r.m_layout.title;
        doc.pageSizeMm = s;
        doc.landscape = r.m_layout.page.landscape;

        setMasterContext(-1);
        startPage();
        rowCount = master ? master->rowCount() : 0;
        nextRow = 0;
    }

    void printRow(int row)
    {
        setMasterContext(row);
        std::vector<QVariant> keys;
        size_t changed = levels.size();
        for (size_t i = 0; i < levels.size(); ++i) {
            keys.push_back(levels[i].expr.evaluate(resolver()));
            if (changed == levels.size() && (row == 0 || keys[i] != levels[i].last))
                changed = i;
        }
        if (row > 0 && changed < levels.size()) {
            setMasterContext(row - 1);
            for (size_t i = levels.size(); i-- > changed;)
                if (levels[i].footer)
                    printBand(*levels[i].footer);
            setMasterContext(row);
        }
        if (changed < levels.size())
            resetLevels(changed);
        for (size_t i = 0; i < levels.size(); ++i)
            levels[i].last = keys[i];
        accumulate();
        double detailHeight = 0;
        for (const auto& b : r.m_layout.bands)
            if (b.type == BandType::Detail && b.visible)
                detailHeight += b.height;
        for (size_t i = changed; i < levels.size(); ++i)
            if (levels[i].header)
                printBand(*levels[i].header, detailHeight);
        for (auto& b : r.m_layout.bands)
            if (b.type == BandType::Detail)
                printBand(b);
        printSubDetails(row);
    }

    void finish()
    {
        if (rowCount > 0)
            for (size_t i = levels.size(); i-- > 0;)
                if (levels[i].footer)
                    printBand(*levels[i].footer);
        printAll(BandType::Summary);
        endPage();
        setMasterContext(-1);
        finished = true;
    }

    // Prints rows until the time is up (0: all); true when the report is complete.
    bool step(qint64 maxNsecs)
    {
        QElapsedTimer clock;
        clock.start();
        while (nextRow < rowCount) {
            printRow(nextRow++);
            if (maxNsecs > 0 && (nextRow & 15) == 0 && clock.nsecsElapsed() >= maxNsecs)
                return false;
        }
        if (!finished)
            finish();
        return true;
    }
};

Report::Report(ReportLayout layout)
    : m_layout(std::move(layout))
{
}

Report::~Report() = default;

void Report::setDataSource(const QString& name, const ReportDataSource* source)
{
    m_sources[name.toUpper()] = source;
}

void Report::setVariable(const QString& name, const QVariant& value)
{
    m_vars.insert(name.toUpper(), value);
}

void Report::onBeforePrint(const QString& bandName, std::function<void(BandPrint&)> rule)
{
    m_before.emplace(bandName.toUpper(), std::move(rule));
}

void Report::onAfterPrint(const QString& bandName, std::function<void(ReportBand&, bool)> rule)
{
    m_after.emplace(bandName.toUpper(), std::move(rule));
}

void Report::onStartPage(std::function<void(int)> rule)
{
    m_startPage.push_back(std::move(rule));
}

QVariant Report::value(const QString& name) const
{
    if (m_run)
        return m_run->resolve(name);
    auto it = m_sources.find(m_layout.dataSource.toUpper());
    if (it != m_sources.end() && m_row >= 0)
        return it->second->value(m_row, name);
    return {};
}

int Report::pageNumber() const
{
    return m_run ? m_run->pageNo : 0;
}

ReportDocument Report::prepare()
{
    start();
    step(0);
    return takeDocument();
}

void Report::start()
{
    m_state = std::make_unique<Run>(*this);
    m_run = m_state.get();
    try {
        m_run->start();
    } catch (...) {
        m_run = nullptr;
        m_state.reset();
        throw;
    }
}

bool Report::step(qint64 maxNsecs)
{
    if (!m_run)
        return true;
    try {
        return m_run->step(maxNsecs);
    } catch (...) {
        m_run = nullptr;
        m_state.reset();
        throw;
    }
}

int Report::progress() const
{
    if (!m_run)
        return 0;
    if (m_run->finished)
        return 100;
    return m_run->rowCount > 0 ? int(qint64(m_run->nextRow) * 100 / (qint64(m_run->rowCount) + 1)) : 0;
}

ReportDocument Report::takeDocument()
{
    if (!m_run)
        return {};
    ReportDocument doc = std::move(m_run->doc);
    m_run = nullptr;
    m_state.reset();
    return doc;
}

}
