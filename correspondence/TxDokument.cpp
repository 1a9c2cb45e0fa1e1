/*
 * Keeps a document as four separate Qt rich-text documents, a page measured in twips, and text
 * fields stored purely as character-format properties, so a field travels with its text and no
 * separate list has to follow edits. Fields are therefore found by scanning text fragments for an
 * id, where 0 means no field. The page values are plain members: a change reaches the parts when
 * layoutAnpassen runs, and that does nothing while m_layout is false. A document built without
 * layout gets it from layoutEinschalten, called directly or through seitenzahl.
 */
#include "correspondence/TxDokument.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextList>

namespace domv {

namespace {
// Every part is laid out in points, whatever screen or printer shows it later;
// the renderer scales. A device of 72 dots per inch makes one point one unit.
QPaintDevice* punktGeraet()
{
    // Static because the layouts keep just the pointer; the image must outlive the call.
    static QImage geraet = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &geraet;
}

void einrichten(QTextDocument* doc, bool layout = true)
{
    // documentLayout() creates the layout on first use, so a document still being filled must not
    // reach this call.
    if (layout)
        doc->documentLayout()->setPaintDevice(punktGeraet());
    doc->setDocumentMargin(0);
    // a list level indents half an inch, as in the word formats we exchange
    doc->setIndentWidth(48); // Qt counts it in pixels of 96 dpi: 36 points
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(11);
    doc->setDefaultFont(font);
    doc->setUndoRedoEnabled(true);
    doc->clearUndoRedoStacks(); // setting it up is nothing the user can undo
}
}

TxDokument::TxDokument()
{
    for (auto& t : m_teile) {
        t = std::make_unique<report::RichTextDocument>();
        einrichten(t.get());
    }
    layoutAnpassen();
}

TxDokument::TxDokument(Aufbau) : m_layout(false)
{
    for (auto& t : m_teile) {
        t = std::make_unique<report::RichTextDocument>();
        einrichten(t.get(), false);
    }
}

void TxDokument::layoutEinschalten()
{
    for (auto& t : m_teile)
        t->documentLayout()->setPaintDevice(punktGeraet());
    // The flag has to be set before layoutAnpassen, which otherwise returns at once.
    m_layout = true;
    layoutAnpassen();
}

TxDokument::~TxDokument() = default;

QTextDocument* TxDokument::teil(TxTeil t) const
{
    // The enum values are header/footer bits, not array indexes: Fusszeile is 4 but lives at index
    // 3.
    switch (t) {
    case TxTeil::Haupttext: return m_teile[0].get();
    case TxTeil::Kopfzeile: return m_teile[1].get();
    case TxTeil::ErsteKopfzeile: return m_teile[2].get();
    case TxTeil::Fusszeile: return m_teile[3].get();
    }
    return m_teile[0].get();
}

void TxDokument::leeren()
{
    for (auto& t : m_teile) {
        t->clear();
        // Passing m_layout keeps the current mode: a document without layout stays without one.
        einrichten(t.get(), m_layout);
    }
    m_headerFooter = 0;
    pageWidth = 11906;
    pageHeight = 16838;
    pageMarginL = pageMarginT = pageMarginR = pageMarginB = 1134;
    m_naechsteFeldId = 1;
    layoutAnpassen();
}

void TxDokument::tauschen(TxDokument& other)
{
    // Only the pointers change owner, so each QTextDocument keeps its address and its cursors stay
    // valid.
    for (int i = 0; i < 4; ++i)
        std::swap(m_teile[i], other.m_teile[i]);
    std::swap(m_headerFooter, other.m_headerFooter);
    std::swap(pageWidth, other.pageWidth);
    std::swap(pageHeight, other.pageHeight);
    std::swap(pageMarginL, other.pageMarginL);
    std::swap(pageMarginT, other.pageMarginT);
    std::swap(pageMarginR, other.pageMarginR);
    std::swap(pageMarginB, other.pageMarginB);
    std::swap(m_naechsteFeldId, other.m_naechsteFeldId);
    // The flag describes the parts and must travel with them.
    std::swap(m_layout, other.m_layout);
    layoutAnpassen();
    other.layoutAnpassen();
}

int TxDokument::neueFeldId()
{
    // Ids read from a file may be anything: stay above every id in use.
    for (int i = 0; i < 4; ++i)
        for (const Feld& f : felder(m_teile[i].get()))
            m_naechsteFeldId = std::max(m_naechsteFeldId, f.id + 1);
    // With ids 3 and 17 present and the counter at 1, this returns 18 and leaves 19. Each call
    // scans all four parts.
    return m_naechsteFeldId++;
}

void TxDokument::feldEinfuegen(QTextCursor& cursor, int nummer, const QString& text)
{
    QTextCharFormat format = cursor.charFormat();
    format.setProperty(kFeldId, neueFeldId());
    format.setProperty(kFeldTyp, 0);
    format.setProperty(kFeldDaten, nummer);
    cursor.insertText(text.isEmpty() ? QStringLiteral("«%1»").arg(nummer) : text, format);
    // Without the field properties, text inserted next at this cursor does not become part of the
    // field.
    QTextCharFormat danach = format;
    danach.clearProperty(kFeldId);
    danach.clearProperty(kFeldTyp);
    danach.clearProperty(kFeldDaten);
    cursor.setCharFormat(danach);
}

void TxDokument::linkEinfuegen(QTextCursor& cursor, const QString& ziel, const QString& text)
{
    QTextCharFormat format = cursor.charFormat();
    format.setProperty(kFeldId, neueFeldId());
    format.setProperty(kFeldTyp, 1);
    format.setAnchor(true);
    format.setAnchorHref(ziel);
    format.setForeground(QColor(0, 0, 255));
    format.setFontUnderline(true);
    cursor.insertText(text.isEmpty() ? ziel : text, format);
    QTextCharFormat danach = cursor.charFormat();
    for (int p : {kFeldId, kFeldTyp, kFeldDaten})
        danach.clearProperty(p);
    danach.setAnchor(false);
    danach.setAnchorHref({});
    danach.clearForeground();
    danach.setFontUnderline(false);
    cursor.setCharFormat(danach);
}

int TxDokument::feldAn(const QTextDocument* doc, int position)
{
    // The last character is the closing paragraph separator, so position + 1 below stays a valid
    // cursor position.
    if (position < 0 || position >= doc->characterCount() - 1)
        return 0;
    // The format of the character at `position` is the one left of position + 1.
    QTextCursor c(const_cast<QTextDocument*>(doc));
    c.setPosition(position + 1);
    if (c.atBlockStart())
        return 0; // a block separator
    return c.charFormat().intProperty(kFeldId);
}

int TxDokument::feldInnen(const QTextDocument* doc, int position)
{
    // For a field on characters 4 to 6, positions 5 and 6 are inside; 4 and 7 are its edges and
    // give 0.
    const int links = feldAn(doc, position - 1);
    return links != 0 && links == feldAn(doc, position) ? links : 0;
}

bool TxDokument::feldBereich(const QTextDocument* doc, int id, int& start, int& ende)
{
    // Text without a field also reads as id 0 and would match.
    if (id == 0)
        return false;
    start = -1;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().intProperty(kFeldId) != id) {
                // One field can span several fragments, for instance when one word in it is bold;
                // the first fragment with another id ends the range. ende is exclusive.
                if (start >= 0)
                    return true;
                continue;
            }
            if (start < 0)
                start = f.position();
            ende = f.position() + f.length();
        }
    return start >= 0;
}

QList<TxDokument::Feld> TxDokument::felder(const QTextDocument* doc)
{
    QList<Feld> liste;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            const int id = cf.intProperty(kFeldId);
            if (id == 0)
                continue;
            // A further fragment of the same field only adds its text; type, number and target
            // come from the first one.
            if (!liste.isEmpty() && liste.last().id == id) {
                liste.last().text += f.text();
                continue;
            }
            liste.append({id, cf.intProperty(kFeldTyp), cf.intProperty(kFeldDaten), f.text(), cf.anchorHref()});
        }
    return liste;
}

QSizeF TxDokument::seitenInhalt() const
{
    // The default page gives (11906 - 2268) / 20 = 481.9 points. Margins that leave too little, or
    // a negative rest, still yield 720 twips, which is 36 points.
    const double breite = std::max(720, pageWidth - pageMarginL - pageMarginR) / double(kTwipsProPunkt);
    const double hoehe = std::max(720, pageHeight - pageMarginT - pageMarginB) / double(kTwipsProPunkt);
    return {breite, hoehe};
}

void TxDokument::layoutAnpassen()
{
    if (!m_layout)
        return;
    // setting a size lays the whole part out again, even an unchanged one
    const QSizeF inhalt = seitenInhalt();
    if (m_teile[0]->pageSize() != inhalt)
        m_teile[0]->setPageSize(inhalt);
    // Headers and footers get a width but no page height, so they grow downwards without breaking
    // into pages.
    for (int i = 1; i < 4; ++i)
        if (m_teile[i]->textWidth() != inhalt.width())
            m_teile[i]->setTextWidth(inhalt.width());
}

int TxDokument::seitenzahl()
{
    if (!m_layout)
        layoutEinschalten();
    // The page members can change without notice, so the sizes are brought up to date before
    // counting.
    layoutAnpassen();
    return std::max(1, m_teile[0]->pageCount());
}

void TxDokument::listenPosition(const QTextBlock& block, int& einzug, int& textPosition)
{
    report::listenPosition(block, einzug, textPosition);
}

void TxDokument::listenRand(QTextBlockFormat& format, int ebene, int einzug, int textPosition)
{
    report::listenRand(format, ebene, einzug, textPosition);
}

void TxDokument::setzeListenPosition(QTextCursor& cursor, int einzug, int textPosition)
{
    const QTextList* liste = cursor.currentList();
    if (!liste)
        return;
    QTextBlockFormat f = cursor.blockFormat();
    // Qt counts list indents from 1, levels here start at 0: indent 1 becomes level 0. Negative
    // positions are raised to 0.
    listenRand(f, std::max(0, liste->format().indent() - 1), std::max(0, einzug), std::max(0, textPosition));
    cursor.setBlockFormat(f);
}

}
