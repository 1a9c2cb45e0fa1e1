/*
 * Lets the user edit a report layout on a graphics scene and in a property panel, both fed from
 * m_layout. The selection is the index pair m_band and m_element, -1 meaning none, and scene items
 * carry such indexes instead of pointers. Panel edits go through applyProperties() into the layout
 * and then to rebuild(), which draws the scene anew. Mouse drags go through elementMoved(), which
 * updates layout and panel but leaves the scene items alone. Adding or deleting shifts indexes, so
 * those commands end with rebuild() and showProperties(). The layout is in millimetres, the scene
 * in pixels.
 */
#include "core/ui/TReportDesigner.h"

#include "core/Messages.h"
#include "core/report/ReportExpression.h"
#include "core/report/ReportLimits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace domv {

using namespace report;

namespace {

// bandTop() and rebuild() both count on this height; the strip itself is painted one pixel
// shorter, which leaves a thin line above the band area.
constexpr double kStrip = 16.0; // caption strip above each band, pixels

// Builds the strip text, such as "Detail: Band1  [expr]  Daten: src". The kind must stay in front
// and free of colons, because the constructor cuts the caption at the first colon to label the
// band type box.
QString bandCaption(const ReportBand& b)
{
    static const std::pair<BandType, const char*> names[] = {
        {BandType::PageHeader, "Seitenkopf"},   {BandType::Title, "Titel"},
        {BandType::ColumnHeader, "Spaltenkopf"}, {BandType::GroupHeader, "Gruppenkopf"},
        {BandType::Detail, "Detail"},           {BandType::SubDetail, "Unterdetail"},
        {BandType::GroupFooter, "Gruppenfuß"},  {BandType::Summary, "Zusammenfassung"},
        {BandType::PageFooter, "Seitenfuß"},    {BandType::Child, "Kind"}};
    QString kind;
    for (const auto& [t, n] : names)
        if (t == b.type)
            kind = QString::fromUtf8(n);
    QString c = kind + QStringLiteral(": ") + b.name;
    if (!b.expression.isEmpty())
        c += QStringLiteral("  [") + b.expression + u']';
    if (!b.source.isEmpty())
        c += QStringLiteral("  Daten: ") + b.source;
    if (!b.visible)
        c += QStringLiteral("  (ausgeblendet)");
    return c;
}

// The rank of a band type is its enum value, so reordering the enumerators changes where addBand()
// inserts new bands.
int typeOrder(BandType t)
{
    return int(t);
}

// Shows the definition of an element, not its data: a field named X appears as [X], an expression
// as =X. Plain elements without text fall back to their name, so they stay visible on the surface.
QString elementPreview(const ReportElement& e)
{
    switch (e.type) {
    case ElementType::Field:
        return u'[' + e.field + u']';
    case ElementType::Expression:
        return u'=' + e.expression;
    case ElementType::PageNumber:
        return e.text.isEmpty() ? QStringLiteral("Seite {PAGE} von {PAGES}") : e.text;
    case ElementType::RichText:
        return QStringLiteral("¶ ") + e.text;
    case ElementType::Image:
        return QStringLiteral("Bild");
    default:
        return e.text.isEmpty() ? e.name : e.text;
    }
}

} // namespace

// One element on the design surface.
class DesignerElementItem : public QGraphicsRectItem {
public:
    // bandArea is the band's rectangle in scene pixels. Dragging and resizing are limited to it,
    // and positions are converted back to millimetres relative to its top left corner.
    DesignerElementItem(TReportDesigner* d, int band, int element, const QRectF& bandArea)
        : m_d(d)
        , m_band(band)
        , m_element(element)
        , m_area(bandArea)
    {
        // ItemSendsGeometryChanges is what makes Qt call itemChange() for position changes;
        // without it the limit to the band area would not work.
        setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
        setAcceptHoverEvents(true);
    }

    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        // The element is looked up again at each paint, so the stored indexes must match the
        // layout. After an insertion or removal in the layout, rebuild() has to run before the
        // next paint.
        const ReportElement& e = m_d->m_layout.bands[size_t(m_band)].elements[size_t(m_element)];
        const QRectF r = rect();
        p->save();
        if (e.type == ElementType::Line) {
            p->setPen(QPen(Qt::black, std::max(1.0, e.penWidth * TReportDesigner::kPxPerMm)));
            // The rectangle decides the direction: under 2 px high is horizontal, otherwise under
            // 2 px wide is vertical, anything else runs from top left to bottom right. A rectangle
            // of 200 by 0 px gives a horizontal line.
            if (r.height() < 2)
                p->drawLine(r.topLeft(), r.topRight());
            else if (r.width() < 2)
                p->drawLine(r.topLeft(), r.bottomLeft());
            else
                p->drawLine(r.topLeft(), r.bottomRight());
        } else if (e.type == ElementType::Frame) {
            p->setPen(QPen(Qt::black, std::max(1.0, e.penWidth * TReportDesigner::kPxPerMm)));
            p->drawRect(r);
        } else {
            p->fillRect(r, e.type == ElementType::Label ? QColor(255, 255, 255, 160) : QColor(230, 240, 255, 200));
            QFont f(e.font.family);
            // Points become millimetres (1 pt is about 0.3528 mm) and then pixels: 10 pt gives 10
            // * 0.3528 * 4 = 14.1, cut to 14 px. The minimum of 6 keeps tiny fonts visible and the
            // pixel size above zero, which Qt requires.
            f.setPixelSize(std::max(6, int(e.font.size * 0.3528 * TReportDesigner::kPxPerMm)));
            f.setBold(e.font.bold);
            f.setItalic(e.font.italic);
            p->setFont(f);
            p->setPen(e.visible ? Qt::black : Qt::gray);
            p->drawText(r.adjusted(1, 0, -1, 0), int(e.align) | Qt::TextSingleLine, elementPreview(e));
            p->setPen(QPen(QColor(120, 120, 120), 0, Qt::DotLine));
            p->drawRect(r);
        }
        if (isSelected()) {
            p->setPen(QPen(QColor(0, 90, 200), 0, Qt::DashLine));
            p->setBrush(Qt::NoBrush);
            p->drawRect(r.adjusted(-1, -1, 1, 1));
            p->fillRect(QRectF(r.bottomRight() - QPointF(5, 5), QSizeF(6, 6)), QColor(0, 90, 200));
        }
        p->restore();
    }

    // Leaves room for the selection frame and the corner handle, which are painted 1 px outside
    // the rectangle. Painting beyond this area would leave traces when the item moves.
    QRectF boundingRect() const override { return rect().adjusted(-3, -3, 3, 3); }

protected:
    // Qt passes the proposed position and uses the one returned here. This also applies to the
    // setPos() call in rebuild(), not just to dragging.
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override
    {
        if (change == ItemPositionChange) {
            // stay inside the band
            QPointF p = value.toPointF();
            // With an area from 8 to 768 and an item 100 px wide, x is kept within 8 to 668. The
            // inner max covers an item wider than the band: the upper bound would fall below the
            // lower one, which std::clamp does not allow, so the item is pinned to the left edge.
            p.setX(std::clamp(p.x(), m_area.left(), std::max(m_area.left(), m_area.right() - rect().width())));
            p.setY(std::clamp(p.y(), m_area.top(), std::max(m_area.top(), m_area.bottom() - rect().height())));
            return p;
        }
        return QGraphicsRectItem::itemChange(change, value);
    }

    void mousePressEvent(QGraphicsSceneMouseEvent* ev) override
    {
        const QRectF r = rect();
        // The sensitive zone is larger than the painted 6 px handle, which makes the corner easier
        // to hit.
        m_resizing = QRectF(r.bottomRight() - QPointF(7, 7), QSizeF(10, 10)).contains(ev->pos());
        m_pressPos = ev->pos();
        m_pressSize = r.size();
        // Runs while this item handles its own event, so selectElement() must not rebuild the
        // scene: that would delete the item and leave the following lines working on freed memory.
        m_d->selectElement(m_band, m_element);
        // The base class is skipped for a resize, as it would handle the press as an ordinary
        // selection and move.
        if (m_resizing) {
            setSelected(true);
            ev->accept();
            return;
        }
        QGraphicsRectItem::mousePressEvent(ev);
    }

    void mouseMoveEvent(QGraphicsSceneMouseEvent* ev) override
    {
        if (m_resizing) {
            const QPointF delta = ev->pos() - m_pressPos;
            // The top left corner stays put during a resize, so item coordinates can be compared
            // with the press position. The right edge stops at the band's: at x 700 in an area
            // ending at 768 the width is at most 68. Width keeps 2 px so there is something to
            // grab, while height may reach 0 for horizontal lines.
            const double w = std::max(2.0, std::min(m_pressSize.width() + delta.x(), m_area.right() - pos().x()));
            const double h = std::max(0.0, std::min(m_pressSize.height() + delta.y(), m_area.bottom() - pos().y()));
            prepareGeometryChange();
            setRect(0, 0, w, h);
            return;
        }
        QGraphicsRectItem::mouseMoveEvent(ev);
    }

    void mouseReleaseEvent(QGraphicsSceneMouseEvent* ev) override
    {
        QGraphicsRectItem::mouseReleaseEvent(ev);
        m_resizing = false;
        const double k = TReportDesigner::kPxPerMm;
        // Hands over the geometry in millimetres relative to the band. An item at x 49 in an area
        // starting at 8 gives 41 / 4 = 10.25 mm, which elementMoved() snaps to 10.5. The item
        // itself keeps its pixel position until the next rebuild().
        m_d->elementMoved(m_band, m_element,
                          QRectF((pos().x() - m_area.left()) / k, (pos().y() - m_area.top()) / k, rect().width() / k,
                                 rect().height() / k));
    }

private:
    TReportDesigner* m_d;
    int m_band;
    int m_element;
    // Copied when the item is created, so a changed band height or page width takes effect through
    // rebuild(), which makes new items.
    QRectF m_area;
    bool m_resizing = false;
    QPointF m_pressPos;
    // Size at the moment of the press; mouseMoveEvent() adds the whole distance to it instead of
    // summing up small steps.
    QSizeF m_pressSize;

public:
    bool is(int band, int element) const { return band == m_band && element == m_element; }
};

// A band's area: a click selects the band.
class DesignerBandItem : public QGraphicsRectItem {
public:
    // The rectangle is in scene coordinates and the item stays at position 0,0, unlike element
    // items, which have a rectangle at 0,0 and are placed with setPos().
    DesignerBandItem(TReportDesigner* d, int band, const QRectF& r, std::function<void(int)> select)
        : QGraphicsRectItem(r)
        , m_band(band)
        , m_select(std::move(select))
    {
        Q_UNUSED(d);
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* ev) override
    {
        // The callback must leave the scene's items alive, since this one is still in its event
        // handler.
        m_select(m_band);
        ev->accept();
    }

private:
    int m_band;
    std::function<void(int)> m_select;
};

// Builds toolbar, surface and panel, connects them, and fills them last, when every widget that
// rebuild() and showProperties() touch exists. The dialog edits its own layout, so the caller
// fetches the result through layout() or layoutText().
TReportDesigner::TReportDesigner(ReportLayout layout, QWidget* parent)
    : QDialog(parent)
    , m_layout(std::move(layout))
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(QStringLiteral("Berichtsdesigner"));
    resize(1180, 820);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("DesignerBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    main->addWidget(bar);
    const std::pair<ElementType, const char*> adds[] = {
        {ElementType::Label, "Text"},         {ElementType::Field, "Datenfeld"},
        {ElementType::Expression, "Ausdruck"}, {ElementType::RichText, "Formatierter Text"},
        {ElementType::Image, "Bild"},         {ElementType::Line, "Linie"},
        {ElementType::Frame, "Rahmen"},       {ElementType::PageNumber, "Seitenzahl"}};
    for (const auto& [type, text] : adds) {
        QAction* a = bar->addAction(QString::fromUtf8(text));
        a->setObjectName(QStringLiteral("Add_") + elementTypeName(type));
        // A plain copy, because lambdas could not capture structured bindings before C++20.
        const ElementType t = type;
        connect(a, &QAction::triggered, this, [this, t] { addElement(t); });
    }
    bar->addSeparator();
    m_newBandType = new QComboBox(bar);
    m_newBandType->setObjectName(QStringLiteral("NewBandType"));
    for (BandType t : {BandType::PageHeader, BandType::Title, BandType::ColumnHeader, BandType::GroupHeader,
                       BandType::Detail, BandType::SubDetail, BandType::GroupFooter, BandType::Summary,
                       BandType::PageFooter, BandType::Child}) {
        ReportBand tmp;
        tmp.type = t;
        // A band without further data yields a caption such as "Detail: ", and the part before the
        // colon becomes the entry. The enum value travels as item data, so the order of the
        // entries is free.
        m_newBandType->addItem(bandCaption(tmp).section(u':', 0, 0), int(t));
    }
    bar->addWidget(m_newBandType);
    connect(bar->addAction(QStringLiteral("Band hinzufügen")), &QAction::triggered, this,
            [this] { addBand(BandType(m_newBandType->currentData().toInt())); });
    bar->addSeparator();
    connect(bar->addAction(style()->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Löschen")),
            &QAction::triggered, this, &TReportDesigner::deleteSelected);

    auto* split = new QSplitter(this);
    main->addWidget(split, 1);
    m_scene = new QGraphicsScene(this);
    m_view = new QGraphicsView(m_scene, split);
    m_view->setObjectName(QStringLiteral("DesignSurface"));
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view->setBackgroundBrush(QColor(0x6d, 0x7b, 0x8d));
    m_view->setRenderHint(QPainter::Antialiasing);

    // The order in which pages are added is fixed: showProperties() switches by index, 0 for the
    // hint, 1 for the element, 2 for the band.
    m_props = new QStackedWidget(split);
    m_props->setMinimumWidth(300);
    auto* none = new QLabel(QStringLiteral("Wählen Sie ein Element oder ein Band aus."), m_props);
    none->setWordWrap(true);
    none->setAlignment(Qt::AlignTop);
    m_props->addWidget(none);

    // One decimal is enough for the half-millimetre grid that elementMoved() snaps to, and the
    // step is the same 0.5 mm.
    auto spin = [](QWidget* parent, double max) {
        auto* s = new QDoubleSpinBox(parent);
        s->setRange(0, max);
        s->setDecimals(1);
        s->setSingleStep(0.5);
        s->setSuffix(QStringLiteral(" mm"));
        return s;
    };
    auto* elPage = new QWidget(m_props);
    auto* ef = new QFormLayout(elPage);
    m_elName = new QLineEdit(elPage);
    m_elType = new QLineEdit(elPage);
    m_elType->setReadOnly(true);
    m_elText = new QLineEdit(elPage);
    m_elField = new QLineEdit(elPage);
    m_elExpr = new QLineEdit(elPage);
    m_elFormat = new QLineEdit(elPage);
    m_elX = spin(elPage, 400);
    m_elY = spin(elPage, 400);
    m_elW = spin(elPage, 400);
    m_elH = spin(elPage, 400);
    m_elFont = new QDoubleSpinBox(elPage);
    m_elFont->setRange(4, 72);
    m_elFont->setSuffix(QStringLiteral(" pt"));
    m_elBold = new QCheckBox(QStringLiteral("Fett"), elPage);
    m_elAlign = new QComboBox(elPage);
    m_elAlign->addItems({QStringLiteral("Links"), QStringLiteral("Zentriert"), QStringLiteral("Rechts")});
    m_elVisible = new QCheckBox(QStringLiteral("Sichtbar"), elPage);
    auto* loadImage = new QPushButton(QStringLiteral("Bild laden..."), elPage);
    ef->addRow(QStringLiteral("Name:"), m_elName);
    ef->addRow(QStringLiteral("Art:"), m_elType);
    ef->addRow(QStringLiteral("Text:"), m_elText);
    ef->addRow(QStringLiteral("Datenfeld:"), m_elField);
    ef->addRow(QStringLiteral("Ausdruck:"), m_elExpr);
    ef->addRow(QStringLiteral("Format:"), m_elFormat);
    ef->addRow(QStringLiteral("Links:"), m_elX);
    ef->addRow(QStringLiteral("Oben:"), m_elY);
    ef->addRow(QStringLiteral("Breite:"), m_elW);
    ef->addRow(QStringLiteral("Höhe:"), m_elH);
    ef->addRow(QStringLiteral("Schriftgröße:"), m_elFont);
    ef->addRow(QString(), m_elBold);
    ef->addRow(QStringLiteral("Ausrichtung:"), m_elAlign);
    ef->addRow(QString(), m_elVisible);
    ef->addRow(QString(), loadImage);
    m_props->addWidget(elPage);

    auto* bdPage = new QWidget(m_props);
    auto* bf = new QFormLayout(bdPage);
    m_bdName = new QLineEdit(bdPage);
    m_bdType = new QLineEdit(bdPage);
    m_bdType->setReadOnly(true);
    m_bdHeight = spin(bdPage, 280);
    m_bdExpr = new QLineEdit(bdPage);
    m_bdSource = new QLineEdit(bdPage);
    m_bdParent = new QLineEdit(bdPage);
    m_bdVisible = new QCheckBox(QStringLiteral("Sichtbar"), bdPage);
    bf->addRow(QStringLiteral("Name:"), m_bdName);
    bf->addRow(QStringLiteral("Art:"), m_bdType);
    bf->addRow(QStringLiteral("Höhe:"), m_bdHeight);
    bf->addRow(QStringLiteral("Gruppenausdruck:"), m_bdExpr);
    bf->addRow(QStringLiteral("Datenquelle:"), m_bdSource);
    bf->addRow(QStringLiteral("Folgt auf Band:"), m_bdParent);
    bf->addRow(QString(), m_bdVisible);
    m_props->addWidget(bdPage);
    split->setStretchFactor(0, 1);

    // Text is taken over when editing ends, which avoids a scene rebuild per keystroke; the boxes
    // below report each change at once. All these signals share one slot, which copies the whole
    // panel page. The two type fields are read-only and therefore not connected.
    for (QLineEdit* e : {m_elName, m_elText, m_elField, m_elExpr, m_elFormat, m_bdName, m_bdExpr, m_bdSource, m_bdParent})
        connect(e, &QLineEdit::editingFinished, this, &TReportDesigner::applyProperties);
    for (QDoubleSpinBox* s : {m_elX, m_elY, m_elW, m_elH, m_elFont, m_bdHeight})
        connect(s, &QDoubleSpinBox::valueChanged, this, &TReportDesigner::applyProperties);
    for (QCheckBox* c : {m_elBold, m_elVisible, m_bdVisible})
        connect(c, &QCheckBox::toggled, this, &TReportDesigner::applyProperties);
    connect(m_elAlign, &QComboBox::currentIndexChanged, this, &TReportDesigner::applyProperties);
    connect(loadImage, &QPushButton::clicked, this, [this] {
        if (m_band < 0 || m_element < 0)
            return;
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Bild laden"), QString(),
                                                          QStringLiteral("Bilder (*.png *.jpg *.jpeg *.bmp)"));
        QFile f(file);
        // A cancelled file dialog returns an empty name and changes nothing. The file's bytes are
        // stored as they are, without decoding.
        if (!file.isEmpty() && f.open(QIODevice::ReadOnly)) {
            m_layout.bands[size_t(m_band)].elements[size_t(m_element)].image = f.readAll();
            rebuild();
        }
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* save = new QPushButton(QStringLiteral("&Speichern"), this);
    save->setObjectName(QStringLiteral("BtnSpeichern"));
    auto* cancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    main->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] {
        // A line edit that still has the focus may not have sent editingFinished yet, so its text
        // is fetched here before the check. With a problem reported the dialog stays open and the
        // edits are kept.
        applyProperties();
        const QString problem = checkExpressions();
        if (!problem.isEmpty()) {
            MsgDlg(problem, MsgKind::Warning);
            return;
        }
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    rebuild();
    showProperties();
}

TReportDesigner::~TReportDesigner() = default;

// Printable width in millimetres: a page 210 wide with margins of 10 on both sides gives 190,
// drawn as 760 px.
double TReportDesigner::contentWidth() const
{
    const QSizeF s = m_layout.page.sizeMm();
    return s.width() - m_layout.page.marginLeft - m_layout.page.marginRight;
}

// Returns the scene y of the band's content, below its caption strip. Each earlier band takes
// strip, height and a 4 px gap: band 0 starts at 8 + 16 = 24, and if it is 8 mm high, band 1
// starts at 8 + 16 + 32 + 4 + 16 = 76.
double TReportDesigner::bandTop(int band) const
{
    double y = 8;
    for (int i = 0; i < band; ++i)
        y += kStrip + m_layout.bands[size_t(i)].height * kPxPerMm + 4;
    return y + kStrip;
}

QPointF TReportDesigner::scenePos(int band, const QPointF& mm) const
{
    // Uses the same 8 px left edge as rebuild(); the two must change together. The point (2, 0.5)
    // mm in band 0 lands at (16, 26).
    return QPointF(8 + mm.x() * kPxPerMm, bandTop(band) + mm.y() * kPxPerMm);
}

void TReportDesigner::rebuild()
{
    // clear() deletes the items, so rebuild() must not be reached from an item's own mouse
    // handler. The selection survives because it is kept as indexes and marked again on the new
    // items below.
    m_scene->clear();
    const double width = contentWidth() * kPxPerMm;
    for (int b = 0; b < int(m_layout.bands.size()); ++b) {
        const ReportBand& band = m_layout.bands[size_t(b)];
        const double top = bandTop(b);
        auto* strip = m_scene->addRect(QRectF(8, top - kStrip, width, kStrip - 1), Qt::NoPen,
                                       QColor(70, 80, 95));
        auto* caption = m_scene->addSimpleText(bandCaption(band));
        caption->setBrush(Qt::white);
        QFont f = caption->font();
        f.setPixelSize(11);
        caption->setFont(f);
        caption->setPos(12, top - kStrip + 1);
        Q_UNUSED(strip);
        const QRectF area(8, top, width, band.height * kPxPerMm);
        auto* bandItem = new DesignerBandItem(this, b, area, [this](int i) { selectBand(i); });
        bandItem->setBrush(band.visible ? QColor(Qt::white) : QColor(235, 235, 235));
        bandItem->setPen(QPen(QColor(160, 160, 160), 0));
        m_scene->addItem(bandItem);
        for (int e = 0; e < int(band.elements.size()); ++e) {
            const ReportElement& el = band.elements[size_t(e)];
            auto* item = new DesignerElementItem(this, b, e, area);
            // The size has to be set before the position, because setPos() passes through
            // itemChange(), which limits the position using the current width and height.
            item->setRect(0, 0, std::max(2.0, el.rect.width() * kPxPerMm), el.rect.height() * kPxPerMm);
            item->setPos(area.left() + el.rect.x() * kPxPerMm, area.top() + el.rect.y() * kPxPerMm);
            // Puts elements above the band areas, so that a click on an element reaches it and not
            // the band underneath.
            item->setZValue(1);
            m_scene->addItem(item);
            if (b == m_band && e == m_element)
                item->setSelected(true);
        }
    }
    // The condition covers the whole sum, so back() is not called on an empty layout. A single
    // band 8 mm high ends at 24 + 32 + 8 = 64.
    const double bottom = m_layout.bands.empty() ? 40 : bandTop(int(m_layout.bands.size()) - 1)
            + m_layout.bands.back().height * kPxPerMm + 8;
    m_scene->setSceneRect(0, 0, width + 16, bottom);
}

// Moves the highlight on the existing items without rebuilding, since the pressed item calls this.
// The indexes are not checked here; showProperties() falls back to the band page or the hint if
// they are out of range.
void TReportDesigner::selectElement(int band, int element)
{
    m_band = band;
    m_element = element;
    for (QGraphicsItem* i : m_scene->items())
        if (auto* el = dynamic_cast<DesignerElementItem*>(i))
            el->setSelected(el->is(band, element));
    showProperties();
}

void TReportDesigner::selectBand(int band)
{
    m_band = band;
    m_element = -1;
    // no rebuild here: the band item that reports the click must survive its own event
    for (QGraphicsItem* i : m_scene->selectedItems())
        i->setSelected(false);
    showProperties();
}

void TReportDesigner::showProperties()
{
    // Filling the widgets emits the same signals as user input. Without this flag the first
    // setValue() would make applyProperties() write a half-filled panel back into the layout.
    m_updating = true;
    if (m_band < 0 || m_band >= int(m_layout.bands.size())) {
        m_props->setCurrentIndex(0);
    } else if (m_element >= 0 && m_element < int(m_layout.bands[size_t(m_band)].elements.size())) {
        const ReportElement& e = m_layout.bands[size_t(m_band)].elements[size_t(m_element)];
        m_elName->setText(e.name);
        m_elType->setText(elementTypeName(e.type));
        m_elText->setText(e.text);
        m_elField->setText(e.field);
        m_elExpr->setText(e.expression);
        m_elFormat->setText(e.format);
        m_elX->setValue(e.rect.x());
        m_elY->setValue(e.rect.y());
        m_elW->setValue(e.rect.width());
        m_elH->setValue(e.rect.height());
        m_elFont->setValue(e.font.size);
        m_elBold->setChecked(e.font.bold);
        // Right is tested first, then centred; anything else counts as left. The numbers are the
        // positions in the box and must match the aligns array in applyProperties().
        m_elAlign->setCurrentIndex(e.align & Qt::AlignRight ? 2 : (e.align & Qt::AlignHCenter ? 1 : 0));
        m_elVisible->setChecked(e.visible);
        m_props->setCurrentIndex(1);
    } else {
        const ReportBand& b = m_layout.bands[size_t(m_band)];
        m_bdName->setText(b.name);
        m_bdType->setText(bandTypeName(b.type));
        m_bdHeight->setValue(b.height);
        m_bdExpr->setText(b.expression);
        m_bdSource->setText(b.source);
        m_bdParent->setText(b.parent);
        m_bdVisible->setChecked(b.visible);
        m_props->setCurrentIndex(2);
    }
    m_updating = false;
}

// Copies the visible panel page into the selected element or, if no element is selected, into the
// band. Properties without a widget, such as image, italic or pen width, keep their values.
// Rebuilding is allowed here because the calls come from panel widgets and the save button, not
// from scene items.
void TReportDesigner::applyProperties()
{
    if (m_updating || m_band < 0 || m_band >= int(m_layout.bands.size()))
        return;
    ReportBand& b = m_layout.bands[size_t(m_band)];
    if (m_element >= 0 && m_element < int(b.elements.size())) {
        ReportElement& e = b.elements[size_t(m_element)];
        e.name = m_elName->text().trimmed();
        e.text = m_elText->text();
        e.field = m_elField->text().trimmed();
        e.expression = m_elExpr->text();
        e.format = m_elFormat->text();
        e.rect = QRectF(m_elX->value(), m_elY->value(), m_elW->value(), m_elH->value());
        e.font.size = m_elFont->value();
        e.font.bold = m_elBold->isChecked();
        const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        // An index of -1, which a combo box has without a selection, is treated as left. Vertical
        // alignment has no widget and is set to centred on each apply.
        e.align = aligns[std::max(0, m_elAlign->currentIndex())] | Qt::AlignVCenter;
        e.visible = m_elVisible->isChecked();
    } else {
        b.name = m_bdName->text().trimmed();
        b.height = m_bdHeight->value();
        b.expression = m_bdExpr->text();
        b.source = m_bdSource->text().trimmed();
        b.parent = m_bdParent->text().trimmed();
        b.visible = m_bdVisible->isChecked();
    }
    rebuild();
}

QString TReportDesigner::checkExpressions() const
{
    // what the printing would refuse is not saved either
    return ReportLimits::layoutProblem(m_layout);
}

// Both indexes must be valid, as they are used unchecked. There is no rebuild() here because the
// dragged item calls this from its release handler.
void TReportDesigner::elementMoved(int band, int element, const QRectF& rectMm)
{
    ReportElement& e = m_layout.bands[size_t(band)].elements[size_t(element)];
    // half-millimetre grid
    auto snap = [](double v) { return std::round(v * 2.0) / 2.0; };
    e.rect = QRectF(snap(rectMm.x()), snap(rectMm.y()), snap(rectMm.width()), snap(rectMm.height()));
    if (band == m_band && element == m_element)
        showProperties();
}

void TReportDesigner::setSelectedGeometry(const QRectF& rectMm)
{
    if (m_band < 0 || m_element < 0)
        return;
    elementMoved(m_band, m_element, rectMm);
    // No item is handling an event on this path, so the scene can be redrawn at the snapped
    // position straight away.
    rebuild();
}

void TReportDesigner::addElement(ElementType type)
{
    if (m_layout.bands.empty())
        addBand(BandType::Detail);
    // Without a valid selection the first detail band receives the element, or band 0 if there is
    // none. The layout has at least one band at this point.
    if (m_band < 0 || m_band >= int(m_layout.bands.size())) {
        m_band = 0;
        for (int i = 0; i < int(m_layout.bands.size()); ++i)
            if (m_layout.bands[size_t(i)].type == BandType::Detail) {
                m_band = i;
                break;
            }
    }
    ReportBand& b = m_layout.bands[size_t(m_band)];
    ReportElement e;
    e.type = type;
    // Fits the default height to the band: 8 mm gives an element 5 high, 4 mm gives one 3 high,
    // both placed at y 0.5.
    const double h = std::min(5.0, std::max(1.0, b.height - 1));
    e.rect = QRectF(2, std::min(0.5, b.height - h), 40, h);
    switch (type) {
    case ElementType::Label:
        e.text = QStringLiteral("Text");
        break;
    case ElementType::Field:
        e.field = QStringLiteral("FELD");
        break;
    case ElementType::Expression:
        e.expression = QStringLiteral("SUM(BETRAG)");
        e.format = QStringLiteral("#,##0.00 €");
        e.align = Qt::AlignRight | Qt::AlignVCenter;
        break;
    case ElementType::RichText:
        e.text = QStringLiteral("<b>Text</b>");
        e.rect.setHeight(std::max(h, std::min(10.0, b.height)));
        break;
    case ElementType::PageNumber:
        e.text = QStringLiteral("Seite {PAGE} von {PAGES}");
        e.align = Qt::AlignRight | Qt::AlignVCenter;
        e.rect.setWidth(60);
        break;
    case ElementType::Line:
        // Zero height is intended: paint() draws such a rectangle as a horizontal line, here
        // halfway down the band.
        e.rect = QRectF(0, b.height / 2, 50, 0);
        break;
    case ElementType::Frame:
        e.rect = QRectF(0, 0, 50, b.height);
        break;
    case ElementType::Image:
        e.rect = QRectF(2, 0, 20, std::min(20.0, b.height));
        break;
    }
    const QString base = elementTypeName(type);
    int n = 1;
    // Takes the lowest free number, so with 1 and 3 in use the new element gets 2. The search
    // covers this band, not the whole layout.
    while (b.element(base + QString::number(n)))
        ++n;
    e.name = base + QString::number(n);
    b.elements.push_back(e);
    m_element = int(b.elements.size()) - 1;
    rebuild();
    showProperties();
}

// Inserts an 8 mm band with a free name at the place its type calls for, and selects it.
// addElement() relies on that selection when it starts from an empty layout.
void TReportDesigner::addBand(BandType type)
{
    ReportBand band;
    band.type = type;
    band.height = 8;
    int n = 1;
    while (m_layout.band(QStringLiteral("Band%1").arg(n)))
        ++n;
    band.name = QStringLiteral("Band%1").arg(n);
    if (type == BandType::SubDetail)
        band.printIfEmpty = false;
    size_t pos = m_layout.bands.size();
    // Looks for the first band of a higher rank and inserts before it, so a new band lands behind
    // those of its own type. Child bands are passed over, which keeps one attached to the band
    // before it: in Title, Child, Detail a second Title goes in front of Detail, provided Detail
    // ranks higher. Without a match the band is appended.
    for (size_t i = 0; i < m_layout.bands.size(); ++i)
        if (typeOrder(m_layout.bands[i].type) > typeOrder(type) && m_layout.bands[i].type != BandType::Child) {
            pos = i;
            break;
        }
    m_layout.bands.insert(m_layout.bands.begin() + qsizetype(pos), band);
    m_band = int(pos);
    m_element = -1;
    rebuild();
    showProperties();
}

// Removes the selected element or, if none is selected, the band with its elements. After an
// element is removed its band remains selected, so a second call deletes that band.
void TReportDesigner::deleteSelected()
{
    if (m_band < 0 || m_band >= int(m_layout.bands.size()))
        return;
    ReportBand& b = m_layout.bands[size_t(m_band)];
    if (m_element >= 0 && m_element < int(b.elements.size())) {
        b.elements.erase(b.elements.begin() + m_element);
        m_element = -1;
    } else {
        m_layout.bands.erase(m_layout.bands.begin() + m_band);
        m_band = -1;
    }
    // The items of later elements and bands still hold their old indexes, so the scene must be
    // redrawn before it paints again.
    rebuild();
    showProperties();
}

}
