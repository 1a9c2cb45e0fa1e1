/*
 * Turns documents into bytes and back for each format code, and packs such bytes into a zlib
 * stream. speichern and laden pick the writer or reader by code; DOC takes a detour through DOCX
 * and the converter, and PDF can be saved but not loaded. The own format holds page values and
 * then four document parts: a Schreiber walks the frame tree of a part, and a Leser rebuilds it
 * through a text cursor, so both must keep exactly the same field order. Text and HTML carry the
 * main text alone.
 */
#include "correspondence/TxFormate.h"

#include <QBuffer>
#include <QDataStream>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <array>

#include "correspondence/TxKonverter.h"

#include <zlib.h>

namespace domv {

namespace {
const QString kBeschaedigt = QStringLiteral("Das Dokument ist beschädigt oder kein Dokument der Textverarbeitung.");
}

// Compresses in a single deflate call, which works because the output buffer is sized beforehand
// for the worst case.
QByteArray TxSpeicher::TxCompressStream(const QByteArray& daten)
{
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw TxFehler(QStringLiteral("Das Dokument konnte nicht komprimiert werden."));
    QByteArray aus;
    // deflateBound gives an upper limit for this input, so Z_FINISH can end the stream in one go;
    // the buffer is cut to the real length afterwards.
    aus.resize(qsizetype(deflateBound(&z, uLong(daten.size()))));
    // zlib's input pointer is not const, but deflate only reads from it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(daten.constData()));
    z.avail_in = uInt(daten.size());
    z.next_out = reinterpret_cast<Bytef*>(aus.data());
    z.avail_out = uInt(aus.size());
    const int rc = deflate(&z, Z_FINISH);
    const auto laenge = qsizetype(z.total_out);
    deflateEnd(&z);
    // Anything but Z_STREAM_END means that the stream was not finished, and such bytes could not
    // be inflated again.
    if (rc != Z_STREAM_END)
        throw TxFehler(QStringLiteral("Das Dokument konnte nicht komprimiert werden."));
    aus.resize(laenge);
    return aus;
}

// Inflates piece by piece, since the stream does not tell its final size. Bytes behind the end of
// the zlib stream are ignored.
QByteArray TxSpeicher::TxDecompressStream(const QByteArray& zlib, qsizetype hoechstens)
{
    if (zlib.isEmpty())
        return {};
    z_stream z{};
    if (inflateInit2(&z, 15) != Z_OK)
        throw TxFehler(kBeschaedigt);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zlib.constData()));
    z.avail_in = uInt(zlib.size());
    QByteArray aus;
    char stueck[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(stueck);
        z.avail_out = sizeof stueck;
        rc = inflate(&z, Z_NO_FLUSH);
        // A call that can make no progress returns Z_BUF_ERROR and lands here too, so input that
        // stops halfway cannot keep the loop running.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&z);
            throw TxFehler(kBeschaedigt);
        }
        const qsizetype neu = qsizetype(sizeof stueck - z.avail_out);
        // Tested before the append, so the result never grows past the limit, however strongly the
        // input was packed.
        if (aus.size() + neu > hoechstens) {
            inflateEnd(&z);
            throw TxFehler(QStringLiteral("Das Dokument ist zu groß oder beschädigt."));
        }
        aus.append(stueck, neu);
        if (rc == Z_OK && neu == 0 && z.avail_in == 0) {
            // the stream ends before its checksum
            inflateEnd(&z);
            throw TxFehler(kBeschaedigt);
        }
    }
    inflateEnd(&z);
    return aus;
}

// Drops one leading dot and compares in upper case: ".docx" becomes "DOCX" and matches. The match
// is exact, so "HTML" gives 0 while "HTM" is found.
int TxFormate::formatZuEndung(const QString& endung)
{
    QString e = endung.toUpper();
    if (e.startsWith(u'.'))
        e.remove(0, 1);
    static const QList<std::pair<QString, int>> tabelle = {
        {QStringLiteral("DOC"), TxFormat::Doc}, {QStringLiteral("TXT"), TxFormat::Text},
        {QStringLiteral("RTF"), TxFormat::Rtf}, {QStringLiteral("DOCX"), TxFormat::Docx},
        {QStringLiteral("PDF"), TxFormat::Pdf}, {QStringLiteral("HTM"), TxFormat::Html},
        {QStringLiteral("TXM"), TxFormat::Eigen}};
    for (const auto& [name, code] : tabelle)
        if (name == e)
            return code;
    return 0;
}

// Takes doc non-const because pdfSchreiben needs it so. A code without a case falls out of the
// switch into the TxFehler.
QByteArray TxFormate::speichern(TxDokument& doc, int format)
{
    switch (format) {
    case TxFormat::Text: return textSchreiben(doc);
    case TxFormat::Eigen: return eigenformatSchreiben(doc);
    case TxFormat::Html: return htmlSchreiben(doc);
    case TxFormat::Rtf: return rtfSchreiben(doc);
    case TxFormat::Docx: return docxSchreiben(doc);
    case TxFormat::Pdf: return pdfSchreiben(doc);
    case TxFormat::Doc: return TxKonverter::docSchreiben(docxSchreiben(doc));
    }
    throw TxFehler(QStringLiteral("Das Format %1 kann nicht gespeichert werden.").arg(format));
}

// Reads into neu and swaps at the very end; an exception from a reader therefore leaves before doc
// is touched. PDF has no case and ends in the default.
void TxFormate::laden(TxDokument& doc, const QByteArray& daten, int format)
{
    TxDokument neu(TxDokument::Aufbau::OhneLayout);
    switch (format) {
    case TxFormat::Text: textLesen(neu, daten); break;
    case TxFormat::Eigen: eigenformatLesen(neu, daten); break;
    case TxFormat::Html: htmlLesen(neu, daten); break;
    case TxFormat::Rtf: rtfLesen(neu, daten); break;
    case TxFormat::Docx: docxLesen(neu, daten); break;
    case TxFormat::Doc: docxLesen(neu, TxKonverter::docLesen(daten)); break;
    default: throw TxFehler(QStringLiteral("Das Format %1 kann nicht geladen werden.").arg(format));
    }
    // The layout stays off while the reader fills neu, and is turned on before the swap hands the
    // document over.
    neu.layoutEinschalten();
    doc.tauschen(neu);
}

// ---- the own format -------------------------------------------------------

namespace {
// Opens the data of the own format. The array has 8 characters and a closing zero, so the reader
// skips sizeof - 1 = 8 bytes.
constexpr char kKennung[] = "DOMVTXM\n";
// Readers accept 1 up to this number. A changed field order needs a higher one, so that a program
// with a lower number refuses the data instead of misreading it.
constexpr quint32 kVersion = 1;

// Every part is written as its structure: blocks with their formats and runs,
// lists, tables with their cells, frames. Qt's formats carry every property,
// also the field marks, so that a document reads back exactly as it was.
enum Element : quint8 { Ende = 0, Block = 1, Tabelle = 2, Rahmen = 3 };
// Upper limit for the number of runs that a block may announce.
constexpr qint32 kHoechstens = 10'000'000;

// Tab stops are kept as numbers: Qt cannot stream its own tab entries.
constexpr int kTabStopps = QTextFormat::UserProperty + 77;

// Works on its own copy of the format: each tab becomes a list of position, type and delimiter
// under kTabStopps, and the original property goes, because it cannot be streamed. tabsGelesen
// reverses this.
QTextBlockFormat tabsGeschrieben(QTextBlockFormat f)
{
    if (!f.hasProperty(QTextFormat::TabPositions))
        return f;
    QVariantList stopps;
    for (const QTextOption::Tab& t : f.tabPositions())
        stopps << QVariant(QVariantList{t.position, int(t.type), QString(t.delimiter)});
    f.clearProperty(QTextFormat::TabPositions);
    f.setProperty(kTabStopps, stopps);
    return f;
}

QTextBlockFormat tabsGelesen(QTextBlockFormat f)
{
    if (!f.hasProperty(kTabStopps))
        return f;
    QList<QTextOption::Tab> tabs;
    for (const QVariant& v : f.property(kTabStopps).toList()) {
        const QVariantList t = v.toList();
        // An entry that does not have its three values is skipped; the other tabs stay.
        if (t.size() != 3)
            continue;
        // Keeps a stored number within the enum before the cast: 9 becomes DelimiterTab, -1
        // becomes LeftTab.
        const int art = std::clamp(t[1].toInt(), int(QTextOption::LeftTab), int(QTextOption::DelimiterTab));
        const QString trenner = t[2].toString();
        tabs << QTextOption::Tab(t[0].toDouble(), QTextOption::TabType(art), trenner.isEmpty() ? QChar() : trenner.at(0));
    }
    f.clearProperty(kTabStopps);
    f.setTabPositions(tabs);
    return f;
}

// Belongs after each group of reads and before the values are used: a QDataStream that has failed
// goes on delivering zeros or empty values without throwing. The condition is evaluated before the
// call, so it must cope with such values.
void pruefen(const QDataStream& in, bool bedingung = true)
{
    if (in.status() != QDataStream::Ok || !bedingung)
        throw TxFehler(kBeschaedigt);
}

// Writes one document part. A new Schreiber is used for each part, so list numbers start at 0
// again in each.
struct Schreiber {
    QDataStream& out;
    // Numbers the lists in the order in which they first appear; the Leser appends them in that
    // order and gets the same numbers.
    QHash<const QTextList*, qint32> listen;

    // Writes the two formats, the list membership and then the runs. The first item of the first
    // list writes 0, the flag 1 and the list format; its next item writes 0 and the flag 0; a
    // block outside lists writes only -1.
    void block(const QTextBlock& b)
    {
        out << quint8(Block) << tabsGeschrieben(b.blockFormat()) << b.charFormat();
        const QTextList* liste = b.textList();
        if (!liste) {
            out << qint32(-1);
        } else if (listen.contains(liste)) {
            out << listen.value(liste) << quint8(0);
        } else {
            const qint32 nr = qint32(listen.size());
            listen.insert(liste, nr);
            out << nr << quint8(1) << QTextFormat(liste->format());
        }
        // The runs are counted in a pass of their own because the reader needs the number before
        // the first run. An empty block writes 0.
        qint32 anzahl = 0;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            ++anzahl;
        out << anzahl;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            out << QTextFormat(it.fragment().charFormat()) << it.fragment().text();
    }

    // Walks one frame or cell in document order and calls itself for nested frames and cells. Each
    // call closes with Ende, which is how the reader finds the way back up.
    void bereich(QTextFrame::iterator it)
    {
        for (; !it.atEnd(); ++it) {
            if (QTextFrame* kind = it.currentFrame()) {
                if (auto* t = qobject_cast<QTextTable*>(kind)) {
                    out << quint8(Tabelle) << QTextFormat(t->format()) << qint32(t->rows()) << qint32(t->columns());
                    for (int r = 0; r < t->rows(); ++r)
                        for (int s = 0; s < t->columns(); ++s) {
                            const QTextTableCell z = t->cellAt(r, s);
                            // For a merged cell cellAt returns the same cell at each position it
                            // covers. Only its top left corner is written: with a cell at 0,0 over
                            // two columns, position 0,1 reports column 0 and is skipped.
                            if (z.row() != r || z.column() != s)
                                continue;
                            out << qint32(r) << qint32(s) << qint32(z.rowSpan()) << qint32(z.columnSpan()) << z.format();
                            bereich(z.begin());
                        }
                    // Stands where the next cell's row would be; as no row is negative, it ends
                    // the table.
                    out << qint32(-1);
                } else {
                    out << quint8(Rahmen) << QTextFormat(kind->frameFormat());
                    bereich(kind->begin());
                }
            } else if (it.currentBlock().isValid()) {
                block(it.currentBlock());
            }
        }
        out << quint8(Ende);
    }
};

// Counterpart of Schreiber. Lists, cells and nested frames are created while reading, so each
// value is checked before it reaches the text document.
struct Leser {
    QDataStream& in;
    QTextDocument* doc;
    // Position in this list equals the number in the stream.
    QList<QTextList*> listen;
    QList<QTextListFormat> listenformate;
    // Depth of nested bereich calls, limited to 64 so that crafted or damaged data cannot exhaust
    // the stack.
    int tiefe = 0;

    // Reads elements up to their end mark; `erster`: the cursor's block is still
    // free for the first block.
    void bereich(QTextCursor& c, bool erster)
    {
        if (++tiefe > 64)
            throw TxFehler(kBeschaedigt);
        for (;;) {
            quint8 art = 0;
            in >> art;
            pruefen(in);
            if (art == Ende)
                break;
            if (art == Block) {
                QTextFormat bf, cf;
                qint32 liste = -1;
                in >> bf >> cf >> liste;
                // A list number equal to listen.size() is allowed here because it announces a new
                // list; the flag that follows must then agree.
                pruefen(in, bf.isBlockFormat() && cf.isCharFormat() && liste >= -1 && liste <= listen.size());
                // A fresh document, cell or frame already has one empty block. The first stored
                // block takes it over; inserting one instead would leave an empty paragraph in
                // front.
                if (erster) {
                    c.setBlockFormat(tabsGelesen(bf.toBlockFormat()));
                    c.setBlockCharFormat(cf.toCharFormat());
                    erster = false;
                } else {
                    c.insertBlock(tabsGelesen(bf.toBlockFormat()), cf.toCharFormat());
                }
                if (liste >= 0) {
                    quint8 neu = 0;
                    in >> neu;
                    if (neu) {
                        QTextFormat lf;
                        in >> lf;
                        pruefen(in, lf.isListFormat() && liste == listen.size());
                        listen.append(c.createList(lf.toListFormat()));
                    } else {
                        pruefen(in, liste < listen.size());
                        listen[liste]->add(c.block());
                    }
                }
                qint32 anzahl = 0;
                in >> anzahl;
                pruefen(in, anzahl >= 0 && anzahl <= kHoechstens);
                for (qint32 i = 0; i < anzahl; ++i) {
                    QTextFormat f;
                    QString text;
                    in >> f >> text;
                    pruefen(in, f.isCharFormat());
                    // Equal images side by side form one run with one placeholder character each,
                    // so a text of length 3 gives three images. Image formats pass the
                    // isCharFormat test above.
                    if (f.isImageFormat()) {
                        for (qsizetype k = 0; k < text.size(); ++k)
                            c.insertImage(f.toImageFormat());
                    } else {
                        // insertText would start a new block at this character, and the blocks
                        // would no longer match the stored ones.
                        text.remove(QChar::ParagraphSeparator);
                        c.insertText(text, f.toCharFormat());
                    }
                }
            } else if (art == Tabelle) {
                QTextFormat tf;
                qint32 zeilen = 0, spalten = 0;
                in >> tf >> zeilen >> spalten;
                pruefen(in, tf.isTableFormat() && zeilen > 0 && spalten > 0 && zeilen <= 10000 && spalten <= 1000);
                QTextTable* t = c.insertTable(zeilen, spalten, tf.toTableFormat());
                QList<std::array<int, 4>> verbunden;
                for (;;) {
                    qint32 r = 0;
                    in >> r;
                    pruefen(in);
                    if (r < 0)
                        break;
                    qint32 s = 0, rs = 1, cs = 1;
                    QTextFormat zf;
                    in >> s >> rs >> cs >> zf;
                    // The spans need only be at least 1 here; how far they reach is limited at the
                    // merge.
                    pruefen(in, r < zeilen && s >= 0 && s < spalten && rs >= 1 && cs >= 1 && zf.isCharFormat());
                    QTextTableCell zelle = t->cellAt(r, s);
                    zelle.setFormat(zf.toCharFormat());
                    QTextCursor zc = zelle.firstCursorPosition();
                    bereich(zc, true);
                    // Merging waits until all cells are filled, so that cellAt above still finds
                    // one cell per position.
                    if (rs > 1 || cs > 1)
                        verbunden.append({r, s, rs, cs});
                }
                // Spans are cut at the table's edge: in a table of 10 rows, a cell in row 8 with a
                // row span of 5 is merged over 2.
                for (const auto& v : verbunden)
                    t->mergeCells(v[0], v[1], std::min(v[2], zeilen - v[0]), std::min(v[3], spalten - v[1]));
                c = t->lastCursorPosition();
                c.movePosition(QTextCursor::NextBlock);
                erster = true; // the block after the table is the next block's
            } else if (art == Rahmen) {
                QTextFormat ff;
                in >> ff;
                pruefen(in, ff.isFrameFormat());
                QTextFrame* rahmen = c.insertFrame(ff.toFrameFormat());
                // The cursor inside the frame is separate from c, which is then set behind the
                // frame, as after a table.
                QTextCursor innen = rahmen->firstCursorPosition();
                bereich(innen, true);
                c = rahmen->lastCursorPosition();
                c.movePosition(QTextCursor::NextBlock);
                erster = true;
            } else {
                throw TxFehler(kBeschaedigt);
            }
        }
        --tiefe;
    }
};

// Default font and root frame format come first, then the content; teilLesen takes them in this
// order.
void teilSchreiben(QDataStream& out, const QTextDocument* doc)
{
    out << doc->defaultFont() << QTextFormat(doc->rootFrame()->frameFormat());
    Schreiber s{out, {}};
    s.bereich(doc->rootFrame()->begin());
}

// Expects a document that is still empty, since the first block is put into the existing one.
void teilLesen(QDataStream& in, QTextDocument* doc)
{
    QFont standard;
    QTextFormat wurzel;
    in >> standard >> wurzel;
    pruefen(in, wurzel.isFrameFormat());
    doc->setDefaultFont(standard);
    doc->rootFrame()->setFrameFormat(wurzel.toFrameFormat());
    QTextCursor c(doc);
    Leser l{in, doc, {}, {}, 0};
    l.bereich(c, true);
    // Loading went through ordinary cursor edits; without these two calls the user could undo it,
    // and the document would count as changed.
    doc->clearUndoRedoStacks();
    doc->setModified(false);
}
}

// Order: mark, version, page size, margins, header and footer value, then the parts in the
// sequence of the loop, which eigenformatLesen repeats.
QByteArray TxFormate::eigenformatSchreiben(const TxDokument& doc)
{
    QByteArray daten(kKennung);
    QBuffer puffer(&daten);
    // Append keeps the mark already in daten; otherwise writing would begin at position 0 and
    // overwrite it.
    puffer.open(QIODevice::WriteOnly | QIODevice::Append);
    QDataStream out(&puffer);
    // Fixes how Qt encodes its own types such as fonts and formats; the reader must set the same
    // value.
    out.setVersion(QDataStream::Qt_6_0);
    out << kVersion << qint32(doc.pageWidth) << qint32(doc.pageHeight) << qint32(doc.pageMarginL)
        << qint32(doc.pageMarginT) << qint32(doc.pageMarginR) << qint32(doc.pageMarginB) << qint32(doc.headerFooter());
    for (TxTeil t : {TxTeil::Haupttext, TxTeil::Kopfzeile, TxTeil::ErsteKopfzeile, TxTeil::Fusszeile})
        teilSchreiben(out, doc.teil(t));
    return daten;
}

// Fills doc step by step, so a failure in a later part leaves it half read. laden hands in a
// temporary document for that reason.
void TxFormate::eigenformatLesen(TxDokument& doc, const QByteArray& daten)
{
    // No bytes count as an empty document, not as damage; a blob field without content arrives
    // here this way.
    if (daten.isEmpty()) {
        doc.leeren();
        return;
    }
    if (!daten.startsWith(kKennung))
        throw TxFehler(kBeschaedigt);
    QByteArray rest = daten.mid(qsizetype(sizeof kKennung - 1));
    QDataStream in(rest);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 version = 0;
    qint32 w, h, l, t, r, b, hf;
    in >> version;
    // Data that ends right after the mark also gives version 0 and is refused here.
    if (version == 0 || version > kVersion)
        throw TxFehler(QStringLiteral("Das Dokument stammt aus einer neueren Version des Programms und kann nicht gelesen werden."));
    in >> w >> h >> l >> t >> r >> b >> hf;
    if (in.status() != QDataStream::Ok || w <= 0 || h <= 0 || w > 1'000'000 || h > 1'000'000)
        throw TxFehler(kBeschaedigt);
    doc.pageWidth = w;
    doc.pageHeight = h;
    doc.pageMarginL = l;
    doc.pageMarginT = t;
    doc.pageMarginR = r;
    doc.pageMarginB = b;
    doc.setHeaderFooter(hf);
    for (TxTeil teil : {TxTeil::Haupttext, TxTeil::Kopfzeile, TxTeil::ErsteKopfzeile, TxTeil::Fusszeile})
        teilLesen(in, doc.teil(teil));
    if (in.status() != QDataStream::Ok)
        throw TxFehler(kBeschaedigt);
    // Comes last, when the page values and all parts are in place.
    doc.layoutAnpassen();
}

// ---- plain text and HTML ---------------------------------------------------

QByteArray TxFormate::textSchreiben(const TxDokument& doc)
{
    return doc.haupttext()->toPlainText().toUtf8();
}

// Tries UTF-8 first because it can be told apart: a lone byte 0xE4, an "ä" in Windows-1252, is
// invalid there and triggers the second decoding from the original bytes.
void TxFormate::textLesen(TxDokument& doc, const QByteArray& daten)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(daten);
    if (utf8.hasError()) {
        QStringDecoder ansi("windows-1252");
        text = ansi.decode(daten);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Only the pair is replaced; a single carriage return is passed on unchanged.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    doc.haupttext()->setPlainText(text);
}

QByteArray TxFormate::htmlSchreiben(const TxDokument& doc)
{
    return doc.haupttext()->toHtml().toUtf8();
}

void TxFormate::htmlLesen(TxDokument& doc, const QByteArray& daten)
{
    // Looks for a byte order mark or a charset in the markup; an encoding that Qt does not support
    // falls back to UTF-8.
    const auto kodierung = QStringConverter::encodingForHtml(daten);
    QStringDecoder decoder(kodierung.value_or(QStringConverter::Utf8));
    doc.haupttext()->setHtml(decoder.decode(daten));
}

}
