/*
 * Builds a QTextDocument from a list of paragraphs and tables. einfuegen empties the document and
 * hands a cursor to Bauer, whose elemente walks the list, calling absatz for paragraphs and itself
 * for the contents of table cells. The flag ersterBlock tells whether the cursor stands in a block
 * that is still unused: the next paragraph then takes that block, otherwise it inserts a new one.
 */
#include "correspondence/TxAufbau.h"
#include "correspondence/TxDokument.h"

#include <QMap>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>

namespace domv {

QTextListFormat TxAufbau::listenformat(int ebene, bool nummeriert)
{
    QTextListFormat lf;
    static const QTextListFormat::Style punkte[] = {QTextListFormat::ListDisc, QTextListFormat::ListCircle,
                                                    QTextListFormat::ListSquare};
    // The bullets repeat every three levels, so level 4 has the circle of level 1.
    lf.setStyle(nummeriert ? QTextListFormat::ListDecimal : punkte[std::clamp(ebene, 0, 8) % 3]);
    lf.setIndent(std::clamp(ebene, 0, 8) + 1);
    return lf;
}

namespace {
struct Bauer {
    QTextDocument* doc;
    // Keyed by list number and level, and shared with the table cells, so paragraphs with the same
    // pair join one list and its numbering goes on.
    QMap<std::pair<int, int>, QTextList*> listen;
    bool ersterBlock = true;

    void absatz(QTextCursor& c, const TxAufbau::Absatz& a)
    {
        if (ersterBlock) {
            c.setBlockFormat(a.block);
            ersterBlock = false;
        } else {
            c.insertBlock(a.block);
        }
        if (a.liste != 0) {
            const auto key = std::make_pair(a.liste, a.ebene);
            QTextList* liste = listen.value(key);
            if (liste && liste->document() == doc) {
                liste->add(c.block());
            } else {
                listen[key] = c.createList(TxAufbau::listenformat(a.ebene, a.nummeriert));
            }
            if (a.block.hasProperty(TxDokument::kTextPosition)) {
                // Read back after the block has joined its list: Qt keeps the membership in the
                // block format, so setting a.block again would take the paragraph out of the list.
                QTextBlockFormat f = c.blockFormat();
                TxDokument::listenRand(f, a.ebene, a.block.intProperty(TxDokument::kListenEinzug),
                                       a.block.intProperty(TxDokument::kTextPosition));
                c.setBlockFormat(f);
            }
        }
        for (const TxAufbau::Lauf& l : a.laeufe) {
            if (l.format.isImageFormat() && l.text == QString(QChar::ObjectReplacementCharacter))
                c.insertImage(l.format.toImageFormat());
            else
                c.insertText(l.text, l.format);
        }
    }

    void elemente(QTextCursor& c, const QList<TxAufbau::Element>& liste)
    {
        for (const TxAufbau::Element& e : liste) {
            if (const auto* a = std::get_if<TxAufbau::Absatz>(&e)) {
                absatz(c, *a);
                continue;
            }
            const auto& t = *std::get<std::shared_ptr<TxAufbau::Tabelle>>(e);
            // The longest row decides the number of columns; shorter rows leave their last cells
            // empty.
            int spalten = 0;
            for (const auto& z : t.zeilen)
                spalten = std::max(spalten, int(z.size()));
            if (t.zeilen.isEmpty() || spalten == 0)
                continue;
            if (ersterBlock)
                ersterBlock = false; // the table follows the document's first, empty block
            QTextTableFormat tf;
            tf.setBorder(1);
            tf.setCellPadding(2);
            tf.setCellSpacing(0);
            tf.setBorderCollapse(true);
            // Widths are used when there is one for each column. 20 twips make a point, so 1440
            // gives 72.
            if (t.breitenTwips.size() == spalten) {
                QList<QTextLength> breiten;
                for (int w : t.breitenTwips)
                    breiten.append(QTextLength(QTextLength::FixedLength, w / 20.0));
                tf.setColumnWidthConstraints(breiten);
            }
            QTextTable* tabelle = c.insertTable(int(t.zeilen.size()), spalten, tf);
            for (int r = 0; r < t.zeilen.size(); ++r)
                for (int s = 0; s < t.zeilen[r].size(); ++s) {
                    QTextCursor zc = tabelle->cellAt(r, s).firstCursorPosition();
                    const bool vorher = ersterBlock;
                    ersterBlock = true; // a cell's first paragraph takes the cell's block
                    elemente(zc, t.zeilen[r][s]);
                    ersterBlock = vorher;
                }
            // c is the caller's cursor and has to leave the table, or the next element would land
            // in its last cell. Qt keeps a block behind a table for this.
            c = tabelle->lastCursorPosition();
            c.movePosition(QTextCursor::NextBlock);
            ersterBlock = true; // the block after a table is the next paragraph's
        }
    }
};
}

void TxAufbau::einfuegen(QTextDocument* doc, const QList<Element>& elemente)
{
    doc->clear();
    QTextCursor c(doc);
    Bauer b{doc, {}, true};
    b.elemente(c, elemente);
    // Building counts as editing, so the undo steps and the modified mark are reset last.
    doc->clearUndoRedoStacks();
    doc->setModified(false);
}

}
