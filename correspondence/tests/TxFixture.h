/*
 * Builds one sample document and turns documents into plain text, so that two of them can be
 * compared as strings. jedesMerkmal() fills the body through a single moving cursor, then the
 * headers and the footer. dump() writes the page data and hands the root frame of each active part
 * to frameDump(), which descends through frames and tables and calls blockDump() for each
 * paragraph. The flag `formate` is passed all the way down, so a format that cannot keep the finer
 * formatting can still be compared on text and structure.
 */
#pragma once
// A document with every feature the word processor keeps, and a canonical dump
// of a document that tests compare across formats.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <ostream>

#include "correspondence/TxAufbau.h"
#include "correspondence/TxDokument.h"

// Readable failures of text comparisons.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace domv::test {

// Returns a 24 × 16 PNG as a data URI, so the sample image needs no file beside the document.
inline QString kleinesBildDaten()
{
    QImage bild(24, 16, QImage::Format_RGB32);
    bild.fill(QColor(0x20, 0x60, 0xC0));
    QPainter p(&bild);
    p.fillRect(4, 4, 8, 8, Qt::yellow);
    // Painting must be finished before the image is saved below.
    p.end();
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// Fonts, colours, super/subscript, alignment, indent, spacing 1,5, bullets at
// level 1, numbering, a 3 × 2 table, an image, a page break, merge field 247,
// the link "www.example.de", both headers, footer, A5 with margins.
inline void jedesMerkmal(TxDokument& doc)
{
    // Starts from an empty document, so nothing left in it can turn up in a later dump.
    doc.leeren();
    doc.pageWidth = 8418;
    doc.pageHeight = 11906;
    doc.pageMarginL = 1134;
    doc.pageMarginR = 850;
    doc.pageMarginT = 1417;
    doc.pageMarginB = 1134;
    // Switches on the three parts filled at the end. dump() leaves out a header or footer whose
    // bit is not set, whatever text it holds.
    doc.setHeaderFooter(1 | 2 | 4);
    QTextCursor c(doc.haupttext());

    QTextBlockFormat mitte;
    mitte.setAlignment(Qt::AlignHCenter);
    // A new document already has one empty paragraph. Formatting it, instead of inserting a block,
    // keeps an empty line from standing before the title.
    c.setBlockFormat(mitte);
    QTextCharFormat titel;
    titel.setFontFamilies({QStringLiteral("Liberation Serif")});
    titel.setFontPointSize(16);
    titel.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("Mieterhöhung"), titel);

    QTextBlockFormat eingerueckt;
    eingerueckt.setAlignment(Qt::AlignLeft);
    eingerueckt.setLeftMargin(36);
    eingerueckt.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    // The empty character format is needed: without it the new paragraph would carry on in the
    // title's bold 16 point type.
    c.insertBlock(eingerueckt, QTextCharFormat());
    c.insertText(QStringLiteral("Sehr geehrte(r) "), QTextCharFormat());
    doc.feldEinfuegen(c, 247, QStringLiteral("«Anrede»"));
    // An explicit plain format after the field keeps the field's properties from spreading to the
    // following text. The same holds for the full stop after the link.
    c.insertText(QStringLiteral(", die Miete steigt um "), QTextCharFormat());
    QTextCharFormat rot;
    rot.setForeground(QColor(0xC0, 0, 0));
    c.insertText(QStringLiteral("5 %"), rot);
    c.insertText(QStringLiteral(" auf m"), QTextCharFormat());
    QTextCharFormat hoch;
    hoch.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    c.insertText(QStringLiteral("2"), hoch);
    c.insertText(QStringLiteral(" und H"), QTextCharFormat());
    QTextCharFormat tief;
    tief.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    c.insertText(QStringLiteral("2"), tief);
    c.insertText(QStringLiteral("O. Siehe "), QTextCharFormat());
    doc.linkEinfuegen(c, QStringLiteral("www.example.de"), QStringLiteral("www.example.de"));
    c.insertText(QStringLiteral("."), QTextCharFormat());

    QTextBlockFormat normal;
    c.insertBlock(normal, QTextCharFormat());
    c.insertText(QStringLiteral("Erster Punkt"));
    // Makes the current paragraph the first item of a new list. The plain insertBlock() after it
    // copies the block format and so adds the second item to the same list, while
    // insertBlock(normal) leaves the list.
    c.createList(TxAufbau::listenformat(0, false));
    c.insertBlock();
    c.insertText(QStringLiteral("Zweiter Punkt"));
    c.insertBlock(normal);
    c.insertText(QStringLiteral("Erster Schritt"));
    c.createList(TxAufbau::listenformat(0, true));
    c.insertBlock();
    c.insertText(QStringLiteral("Zweiter Schritt"));

    c.insertBlock(normal);
    QTextTableFormat tf;
    tf.setBorder(1);
    tf.setCellPadding(2);
    tf.setCellSpacing(0);
    tf.setBorderCollapse(true);
    // Borders, padding and column widths do not appear in dump(), which records a table's row and
    // column counts and its cell contents.
    tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 150), QTextLength(QTextLength::FixedLength, 150)});
    QTextTable* t = c.insertTable(3, 2, tf);
    const char* zellen[3][2] = {{"Position", "Betrag"}, {"Grundmiete", "500,00"}, {"Nebenkosten", "120,00"}};
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 2; ++s)
            t->cellAt(r, s).firstCursorPosition().insertText(QString::fromUtf8(zellen[r][s]));
    // Inserting the table left the cursor in its first cell. Going to the end of the last cell and
    // then one block on reaches the paragraph behind the table; otherwise the image would land
    // inside it.
    c = t->lastCursorPosition();
    c.movePosition(QTextCursor::NextBlock);
    QTextImageFormat bild;
    bild.setName(kleinesBildDaten());
    bild.setWidth(24);
    bild.setHeight(16);
    c.insertImage(bild);

    QTextBlockFormat umbruch;
    // The page break is a property of the paragraph, not a character in the text, and shows up in
    // the dump as pb=1.
    umbruch.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.insertBlock(umbruch, QTextCharFormat());
    c.insertText(QStringLiteral("Zweite Seite"));

    QTextCursor(doc.teil(TxTeil::ErsteKopfzeile)).insertText(QStringLiteral("Kopf der ersten Seite"));
    QTextCursor(doc.teil(TxTeil::Kopfzeile)).insertText(QStringLiteral("Kopf der Folgeseiten"));
    QTextCursor(doc.teil(TxTeil::Fusszeile)).insertText(QStringLiteral("Hausverwaltung Fuß"));
    // Comes last, when page size, margins and the text of all parts are set.
    doc.layoutAnpassen();
}

namespace detail {
// Writes one paragraph as a single string. With formats, the title of the sample document becomes
// P[al=4 li=0 lh=100 pb=0]{Mieterhöhung|b,sz16,Liberation Serif}.
inline QString blockDump(const QTextBlock& b, bool formate)
{
    QString s = QStringLiteral("P");
    const QTextBlockFormat bf = b.blockFormat();
    if (formate) {
        // A line height that is not proportional is written as 100, so a paragraph without any
        // setting equals one set to single spacing.
        s += QStringLiteral("[al=%1 li=%2 lh=%3 pb=%4]")
                 .arg(int(bf.alignment() & Qt::AlignHorizontal_Mask))
                 .arg(bf.leftMargin())
                 .arg(bf.lineHeightType() == QTextBlockFormat::ProportionalHeight ? bf.lineHeight() : 100)
                 .arg(bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore ? 1 : 0);
    }
    if (QTextList* l = b.textList())
        s += QStringLiteral("[list=%1 level=%2]")
                 .arg(l->format().style() == QTextListFormat::ListDecimal ? QStringLiteral("num") : QStringLiteral("bullet"))
                 .arg(l->format().indent());
    // A fragment is a run of text with one character format. Two neighbouring runs get separate
    // braces even if they differ in a property that is not printed.
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        QString text = it.fragment().text();
        if (f.isImageFormat()) {
            // Images are compared by size alone, rounded to whole units, so a small conversion
            // difference does not count.
            s += QStringLiteral("{img %1x%2}").arg(qRound(f.toImageFormat().width())).arg(qRound(f.toImageFormat().height()));
            continue;
        }
        QStringList m;
        if (f.fontWeight() >= QFont::Bold)
            m << QStringLiteral("b");
        // The field's id is checked for but not written, so documents that number their fields
        // differently still match. Type 1 is a link and shows its target; other types show their
        // data number.
        if (f.hasProperty(TxDokument::kFeldId))
            m << QStringLiteral("feld%1:%2").arg(f.intProperty(TxDokument::kFeldTyp)).arg(
                f.intProperty(TxDokument::kFeldTyp) == 1 ? f.anchorHref() : QString::number(f.intProperty(TxDokument::kFeldDaten)));
        if (formate) {
            if (f.fontItalic())
                m << QStringLiteral("i");
            // A run without a point size of its own reports 0 and gets no entry.
            if (f.fontPointSize() > 0)
                m << QStringLiteral("sz%1").arg(f.fontPointSize());
            const QStringList fam = f.fontFamilies().toStringList();
            if (!fam.isEmpty())
                m << fam.first();
            // The colour of a link is left out, so a format that styles links differently does not
            // cause a mismatch.
            if (f.foreground().style() != Qt::NoBrush && f.intProperty(TxDokument::kFeldTyp) != 1)
                m << f.foreground().color().name();
            if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
                m << QStringLiteral("sup");
            if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
                m << QStringLiteral("sub");
        }
        s += u'{' + text + (m.isEmpty() ? QString() : u'|' + m.join(u',')) + u'}';
    }
    return s;
}

// Walks a frame in document order. At each step the iterator stands either on a child frame or on
// a paragraph; tables are child frames too and are picked out by the cast.
inline void frameDump(QTextFrame* frame, QStringList& out, bool formate)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* kind = it.currentFrame()) {
            if (auto* t = qobject_cast<QTextTable*>(kind)) {
                out << QStringLiteral("TABLE %1x%2").arg(t->rows()).arg(t->columns());
                // Goes by grid position, so a cell merged across two columns is written twice,
                // once for each position it covers.
                for (int r = 0; r < t->rows(); ++r)
                    for (int s = 0; s < t->columns(); ++s) {
                        QStringList zelle;
                        // The walk stops at the cell's last position, since next() would otherwise
                        // run on into the following cell.
                        const QTextTableCell z = t->cellAt(r, s);
                        for (QTextBlock b = z.firstCursorPosition().block();
                             b.isValid() && b.position() <= z.lastCursorPosition().position(); b = b.next())
                            zelle << blockDump(b, formate);
                        out << QStringLiteral(" CELL %1,%2 ").arg(r).arg(s) + zelle.join(u' ');
                    }
            } else {
                out << QStringLiteral("FRAME");
                frameDump(kind, out, formate);
            }
        } else if (it.currentBlock().isValid()) {
            out << blockDump(it.currentBlock(), formate);
        }
    }
}
}

// The document as lines: page, header bits, and per part its blocks with text,
// bold, fields, lists and tables; with `formate` also alignment, indent,
// spacing, page breaks, fonts, sizes, colours and super/subscript.
inline QString dump(const TxDokument& doc, bool formate = true)
{
    QStringList out;
    out << QStringLiteral("PAGE %1x%2").arg(doc.pageWidth).arg(doc.pageHeight);
    // The order is left, top, right, bottom: the sample document's margins give MARGINS 1134 1417
    // 850 1134.
    if (formate)
        out << QStringLiteral("MARGINS %1 %2 %3 %4").arg(doc.pageMarginL).arg(doc.pageMarginT).arg(doc.pageMarginR).arg(doc.pageMarginB);
    out << QStringLiteral("HF %1").arg(doc.headerFooter());
    // The fixed order keeps the output comparable. The main text is written in every case, the
    // other parts if their bit is set.
    const std::pair<TxTeil, const char*> teile[] = {{TxTeil::Haupttext, "MAIN"}, {TxTeil::Kopfzeile, "HEADER"},
                                                   {TxTeil::ErsteKopfzeile, "FIRSTHEADER"}, {TxTeil::Fusszeile, "FOOTER"}};
    for (const auto& [teil, name] : teile) {
        if (teil != TxTeil::Haupttext && !(doc.headerFooter() & int(teil)))
            continue;
        out << QString::fromLatin1(name);
        detail::frameDump(doc.teil(teil)->rootFrame(), out, formate);
    }
    return out.join(u'\n');
}

}
