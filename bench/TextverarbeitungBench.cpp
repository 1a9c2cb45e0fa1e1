// The word processor's documents, each beside a plain way to the same result in
// interleaved rounds, the results compared once outside the timing: a 20-page
// letter stored in and loaded from its blob form beside a bare writer and reader
// of the same bytes (Qt's formats through QDataStream, zlib at the same level);
// the DOCX file beside a plain writer of the same document (the same parts, their
// XML put together as text from the same blocks, runs, fields and tables, zipped
// the same way); the PDF beside a QPdfWriter drawing the same parts' layouts on
// the same pages.
#include "bench/support/BenchMain.h"
#include "core/FormatBibliothek.h"
#include "correspondence/TxFormate.h"
#include "correspondence/TxRoutinen.h"
#include "correspondence/TxSeiten.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <QTextList>
#include <string>
#include <benchmark/benchmark.h>
#include <array>
#include <memory>
#include <zlib.h>

using namespace domv;

namespace {

// A letter of 20 pages: paragraphs with merge fields and bold words, a table of
// items on every page.
TxDokument& brief()
{
    static TxDokument doc;
    static bool fertig = false;
    if (fertig)
        return doc;
    doc.setHeaderFooter(1 | 4);
    QTextCursor(doc.teil(TxTeil::Kopfzeile)).insertText(QStringLiteral("Hausverwaltung Muster, Hauptstraße 1, 12345 Musterstadt"));
    QTextCursor(doc.teil(TxTeil::Fusszeile)).insertText(QStringLiteral("Bankverbindung: DE12 3456 7890 1234 5678 90"));
    QTextCursor c(doc.haupttext());
    QTextCharFormat fett;
    fett.setFontWeight(QFont::Bold);
    while (doc.seitenzahl() < 20) {
        for (int i = 0; i < 6; ++i) {
            c.insertText(QStringLiteral("Sehr geehrte "), QTextCharFormat());
            doc.feldEinfuegen(c, 247, QStringLiteral("«Anrede»"));
            c.insertText(QStringLiteral(", für die Wohnung "), QTextCharFormat());
            doc.feldEinfuegen(c, 12, QStringLiteral("«Wohnung»"));
            c.insertText(QStringLiteral(" ergibt die Abrechnung eine "), QTextCharFormat());
            c.insertText(QStringLiteral("Nachzahlung"), fett);
            c.insertText(QStringLiteral(" von 123,45 €. Bitte überweisen Sie den Betrag bis zum Monatsende auf das "
                                        "unten genannte Konto; bei Fragen erreichen Sie uns werktags."),
                         QTextCharFormat());
            c.insertBlock();
        }
        QTextTable* t = c.insertTable(5, 3);
        for (int r = 0; r < 5; ++r)
            for (int s = 0; s < 3; ++s)
                t->cellAt(r, s).firstCursorPosition().insertText(QStringLiteral("Posten %1.%2").arg(r).arg(s));
        c = t->lastCursorPosition();
        c.movePosition(QTextCursor::NextBlock);
    }
    fertig = true;
    return doc;
}

// The bare way to the same stored bytes and back: Qt's text formats and runs
// written with QDataStream as the program's format lays them out (blocks and
// tables, all this letter has), one zlib stream at level 9, inflated and read
// back through QTextCursor into four fresh parts set up as the program's, laid
// out on the same page when done. No checks on reading. The bytes and the
// rebuilt texts are compared with the program's once, outside the timing.
struct RohBrief {
    std::array<std::unique_ptr<QTextDocument>, 4> teile;
};

constexpr std::array<TxTeil, 4> kTeile{TxTeil::Haupttext, TxTeil::Kopfzeile, TxTeil::ErsteKopfzeile, TxTeil::Fusszeile};

void rohBereich(QDataStream& out, QTextFrame::iterator it)
{
    for (; !it.atEnd(); ++it) {
        if (auto* t = qobject_cast<QTextTable*>(it.currentFrame())) {
            out << quint8(2) << QTextFormat(t->format()) << qint32(t->rows()) << qint32(t->columns());
            for (int r = 0; r < t->rows(); ++r)
                for (int c = 0; c < t->columns(); ++c) {
                    const QTextTableCell z = t->cellAt(r, c);
                    out << qint32(r) << qint32(c) << qint32(1) << qint32(1) << z.format();
                    rohBereich(out, z.begin());
                }
            out << qint32(-1);
        } else {
            const QTextBlock b = it.currentBlock();
            out << quint8(1) << b.blockFormat() << b.charFormat() << qint32(-1);
            qint32 n = 0;
            for (auto f = b.begin(); !f.atEnd(); ++f)
                ++n;
            out << n;
            for (auto f = b.begin(); !f.atEnd(); ++f)
                out << QTextFormat(f.fragment().charFormat()) << f.fragment().text();
        }
    }
    out << quint8(0);
}

QByteArray rohSchreiben(const TxDokument& doc)
{
    QByteArray daten("DOMVTXM\n");
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly | QIODevice::Append);
    QDataStream out(&puffer);
    out.setVersion(QDataStream::Qt_6_0);
    out << quint32(1) << qint32(doc.pageWidth) << qint32(doc.pageHeight) << qint32(doc.pageMarginL) << qint32(doc.pageMarginT)
        << qint32(doc.pageMarginR) << qint32(doc.pageMarginB) << qint32(doc.headerFooter());
    for (TxTeil t : kTeile) {
        const QTextDocument* teil = doc.teil(t);
        out << teil->defaultFont() << QTextFormat(teil->rootFrame()->frameFormat());
        rohBereich(out, teil->rootFrame()->begin());
    }
    return daten;
}

QByteArray zlib9(const QByteArray& roh)
{
    uLongf laenge = compressBound(uLong(roh.size()));
    QByteArray z(qsizetype(laenge), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(z.data()), &laenge, reinterpret_cast<const Bytef*>(roh.constData()), uLong(roh.size()), 9);
    z.resize(qsizetype(laenge));
    return z;
}

QByteArray entpackt(const QByteArray& z, qsizetype groesse)
{
    QByteArray roh(groesse, Qt::Uninitialized);
    uLongf aus = uLongf(groesse);
    uncompress(reinterpret_cast<Bytef*>(roh.data()), &aus, reinterpret_cast<const Bytef*>(z.constData()), uLong(z.size()));
    roh.resize(qsizetype(aus));
    return roh;
}

void rohLesenBereich(QDataStream& in, QTextCursor& c, bool erster)
{
    for (;;) {
        quint8 art = 0;
        in >> art;
        if (art == 0)
            return;
        if (art == 1) {
            QTextFormat bf, cf;
            qint32 liste = 0, n = 0;
            in >> bf >> cf >> liste >> n;
            if (erster) {
                c.setBlockFormat(bf.toBlockFormat());
                c.setBlockCharFormat(cf.toCharFormat());
                erster = false;
            } else {
                c.insertBlock(bf.toBlockFormat(), cf.toCharFormat());
            }
            for (qint32 i = 0; i < n; ++i) {
                QTextFormat f;
                QString text;
                in >> f >> text;
                c.insertText(text, f.toCharFormat());
            }
        } else {
            QTextFormat tf;
            qint32 zeilen = 0, spalten = 0;
            in >> tf >> zeilen >> spalten;
            QTextTable* t = c.insertTable(zeilen, spalten, tf.toTableFormat());
            for (;;) {
                qint32 r = 0, s = 0, rs = 0, cs = 0;
                in >> r;
                if (r < 0)
                    break;
                QTextFormat zf;
                in >> s >> rs >> cs >> zf;
                QTextTableCell zelle = t->cellAt(r, s);
                zelle.setFormat(zf.toCharFormat());
                QTextCursor zc = zelle.firstCursorPosition();
                rohLesenBereich(in, zc, true);
            }
            c = t->lastCursorPosition();
            c.movePosition(QTextCursor::NextBlock);
            erster = true;
        }
    }
}

QPaintDevice* punktGeraet()
{
    static QImage geraet = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &geraet;
}

void rohLesen(RohBrief& ziel, const QByteArray& daten)
{
    QDataStream in(daten.mid(8));
    in.setVersion(QDataStream::Qt_6_0);
    quint32 version = 0;
    qint32 w = 0, h = 0, l = 0, o = 0, r = 0, u = 0, hf = 0;
    in >> version >> w >> h >> l >> o >> r >> u >> hf;
    RohBrief neu;
    for (auto& teil : neu.teile) {
        teil = std::make_unique<QTextDocument>();
        teil->setDocumentMargin(0);
        teil->setIndentWidth(48);
        QFont standard;
        QTextFormat wurzel;
        in >> standard >> wurzel;
        teil->setDefaultFont(standard);
        teil->rootFrame()->setFrameFormat(wurzel.toFrameFormat());
        QTextCursor c(teil.get());
        rohLesenBereich(in, c, true);
    }
    const QSizeF inhalt((w - l - r) / 20.0, (h - o - u) / 20.0);
    for (size_t i = 0; i < 4; ++i) {
        neu.teile[i]->documentLayout()->setPaintDevice(punktGeraet());
        if (i == 0)
            neu.teile[i]->setPageSize(inhalt);
        else
            neu.teile[i]->setTextWidth(inhalt.width());
    }
    std::swap(ziel.teile, neu.teile);
}

// The letter stored and loaded again by the program beside the bare way; bytes
// and rebuilt letter compared once.
void BM_SpeichernLadenImWechsel(benchmark::State& state)
{
    TxDokument& doc = brief();
    const qsizetype roh = rohSchreiben(doc).size();
    {
        TxDokument programm;
        TxRoutinen::ausGespeichertem(programm, TxRoutinen::gespeichert(doc));
        RohBrief r;
        rohLesen(r, entpackt(zlib9(rohSchreiben(doc)), roh));
        bool gleich = rohSchreiben(doc) == TxFormate::eigenformatSchreiben(doc) && r.teile[0]->pageCount() == programm.seitenzahl();
        for (size_t i = 0; i < 4; ++i)
            gleich = gleich && r.teile[i]->toHtml() == programm.teil(kTeile[i])->toHtml();
        if (!gleich)
            bench::verschiedeneErgebnisse(QStringLiteral("the bare path gives other bytes or another letter than the program"));
    }
    TxDokument geladen;
    RohBrief rohGeladen;
    bench::imWechsel(
        state, "20-page letter stored and loaded",
        [&] { TxRoutinen::ausGespeichertem(geladen, TxRoutinen::gespeichert(doc)); },
        [&] { rohLesen(rohGeladen, entpackt(zlib9(rohSchreiben(doc)), roh)); }, 1.2);
}
BENCHMARK(BM_SpeichernLadenImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

// ---- the plain DOCX writer ----------------------------------------------------

const char* const kNamensraeume
    = " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
      " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
      " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
      " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
      " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"";
const char* const kKopf = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";

struct PlainDocx {
    std::string x;
    std::vector<std::pair<std::string, std::string>> rels; // id, type|target
    int zaehler = 0;

    void text(const QString& t)
    {
        const QByteArray u = t.toUtf8();
        for (const char c : u) {
            switch (c) {
            case '<': x += "&lt;"; break;
            case '>': x += "&gt;"; break;
            case '&': x += "&amp;"; break;
            case '"': x += "&quot;"; break;
            default: x += c;
            }
        }
    }
    void attr(const char* name, const QString& wert)
    {
        x += ' ';
        x += name;
        x += "=\"";
        text(wert);
        x += '"';
    }
    void attr(const char* name, long long wert)
    {
        x += ' ';
        x += name;
        x += "=\"";
        x += std::to_string(wert);
        x += '"';
    }
    static QString farbe(const QBrush& b) { return b.color().name().mid(1).toUpper(); }

    // An element without content is closed in its own tag.
    void zu(const char* tag, size_t inhalt)
    {
        if (x.size() == inhalt) {
            x.back() = '/';
            x += '>';
        } else {
            x += "</";
            x += tag;
            x += '>';
        }
    }
    void rpr(const QTextCharFormat& f)
    {
        x += "<w:rPr>";
        const size_t inhalt = x.size();
        const QStringList familien = f.fontFamilies().toStringList();
        if (!familien.isEmpty()) {
            x += "<w:rFonts";
            attr("w:ascii", familien.first());
            attr("w:hAnsi", familien.first());
            x += "/>";
        }
        if (f.fontWeight() >= QFont::Bold)
            x += "<w:b/>";
        if (f.fontItalic())
            x += "<w:i/>";
        if (f.fontStrikeOut())
            x += "<w:strike/>";
        if (f.foreground().style() != Qt::NoBrush) {
            x += "<w:color";
            attr("w:val", farbe(f.foreground()));
            x += "/>";
        }
        if (f.fontPointSize() > 0) {
            x += "<w:sz";
            attr("w:val", qRound(f.fontPointSize() * 2));
            x += "/>";
        }
        if (f.background().style() != Qt::NoBrush) {
            x += "<w:shd w:val=\"clear\"";
            attr("w:fill", farbe(f.background()));
            x += "/>";
        }
        if (f.fontUnderline())
            x += "<w:u w:val=\"single\"/>";
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            x += "<w:vertAlign w:val=\"superscript\"/>";
        else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
            x += "<w:vertAlign w:val=\"subscript\"/>";
        zu("w:rPr", inhalt);
    }
    void lauf(const QString& t, const QTextCharFormat& f)
    {
        x += "<w:r>";
        rpr(f);
        qsizetype von = 0;
        auto stueck = [&](qsizetype bis) {
            if (bis > von) {
                x += "<w:t xml:space=\"preserve\">";
                text(t.mid(von, bis - von));
                x += "</w:t>";
            }
        };
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar c = t[i];
            if (c == u'\t' || c == QChar::LineSeparator || c == u'\n' || c.unicode() < 0x20) {
                stueck(i);
                von = i + 1;
                if (c == u'\t')
                    x += "<w:tab/>";
                else if (c == QChar::LineSeparator || c == u'\n')
                    x += "<w:br/>";
            }
        }
        stueck(t.size());
        x += "</w:r>";
    }
    void feldZeichen(const char* art)
    {
        x += "<w:r><w:fldChar w:fldCharType=\"";
        x += art;
        x += "\"/></w:r>";
    }
    void absatz(const QTextBlock& b)
    {
        if (b.textList())
            throw std::logic_error("the plain writer writes no lists");
        const QTextBlockFormat bf = b.blockFormat();
        x += "<w:p><w:pPr>";
        if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            x += "<w:pageBreakBefore/>";
        x += "<w:spacing";
        attr("w:before", qRound(bf.topMargin() * 20));
        attr("w:after", qRound(bf.bottomMargin() * 20));
        if (bf.lineHeightType() == QTextBlockFormat::ProportionalHeight) {
            attr("w:line", qRound(bf.lineHeight() * 240 / 100));
            x += " w:lineRule=\"auto\"";
        }
        x += "/>";
        if (bf.leftMargin() != 0 || bf.textIndent() != 0 || bf.rightMargin() != 0) {
            x += "<w:ind";
            attr("w:left", qRound(bf.leftMargin() * 20));
            attr("w:right", qRound(bf.rightMargin() * 20));
            if (bf.textIndent() >= 0)
                attr("w:firstLine", qRound(bf.textIndent() * 20));
            else
                attr("w:hanging", qRound(-bf.textIndent() * 20));
            x += "/>";
        }
        const Qt::Alignment al = bf.alignment() & Qt::AlignHorizontal_Mask;
        x += al & Qt::AlignHCenter ? "<w:jc w:val=\"center\"/>"
            : al & Qt::AlignRight  ? "<w:jc w:val=\"right\"/>"
            : al & Qt::AlignJustify ? "<w:jc w:val=\"both\"/>"
                                    : "<w:jc w:val=\"left\"/>";
        x += "</w:pPr>";
        int offen = 0;
        bool verweis = false;
        auto schliessen = [&] {
            if (offen)
                verweis ? void(x += "</w:hyperlink>") : feldZeichen("end");
            offen = 0;
        };
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat cf = frag.charFormat();
            if (cf.isImageFormat())
                throw std::logic_error("the plain writer writes no pictures");
            const int feld = cf.intProperty(TxDokument::kFeldId);
            if (feld != offen) {
                schliessen();
                if (feld) {
                    verweis = cf.intProperty(TxDokument::kFeldTyp) == 1;
                    if (verweis) {
                        const std::string id = "rId" + std::to_string(++zaehler);
                        rels.push_back({id, "hyperlink|" + cf.anchorHref().toStdString() + "|External"});
                        x += "<w:hyperlink r:id=\"" + id + "\">";
                    } else {
                        feldZeichen("begin");
                        x += "<w:r><w:instrText xml:space=\"preserve\"> MERGEFIELD Feld";
                        x += std::to_string(cf.intProperty(TxDokument::kFeldDaten));
                        x += " </w:instrText></w:r>";
                        feldZeichen("separate");
                    }
                    offen = feld;
                }
            }
            lauf(frag.text(), cf);
        }
        schliessen();
        x += "</w:p>";
    }
    void rahmen(QTextFrame* frame)
    {
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* kind = it.currentFrame()) {
                if (auto* t = qobject_cast<QTextTable*>(kind))
                    tabelle(t);
                else
                    rahmen(kind);
            } else if (it.currentBlock().isValid()) {
                absatz(it.currentBlock());
            }
        }
    }
    void tabelle(QTextTable* t)
    {
        const QTextTableFormat tf = t->format();
        x += "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/>";
        if (tf.border() > 0) {
            x += "<w:tblBorders>";
            for (const char* seite : {"top", "left", "bottom", "right", "insideH", "insideV"})
                x += std::string("<w:") + seite + " w:val=\"single\" w:sz=\"4\"/>";
            x += "</w:tblBorders>";
        }
        x += "</w:tblPr><w:tblGrid>";
        const QList<QTextLength> breiten = tf.columnWidthConstraints();
        for (int s = 0; s < t->columns(); ++s) {
            x += "<w:gridCol";
            attr("w:w", s < breiten.size() && breiten[s].type() == QTextLength::FixedLength ? qRound(breiten[s].rawValue() * 20)
                                                                                             : 9000 / t->columns());
            x += "/>";
        }
        x += "</w:tblGrid>";
        for (int r = 0; r < t->rows(); ++r) {
            x += "<w:tr>";
            for (int s = 0; s < t->columns();) {
                const QTextTableCell zelle = t->cellAt(r, s);
                x += "<w:tc><w:tcPr>";
                const size_t inhalt = x.size();
                if (zelle.columnSpan() > 1) {
                    x += "<w:gridSpan";
                    attr("w:val", zelle.columnSpan());
                    x += "/>";
                }
                if (zelle.rowSpan() > 1 || zelle.row() != r)
                    x += zelle.row() == r ? "<w:vMerge w:val=\"restart\"/>" : "<w:vMerge/>";
                zu("w:tcPr", inhalt);
                if (zelle.row() == r) {
                    for (auto it = zelle.begin(); !it.atEnd(); ++it) {
                        if (QTextFrame* kind = it.currentFrame()) {
                            if (auto* innen = qobject_cast<QTextTable*>(kind))
                                tabelle(innen);
                            else
                                rahmen(kind);
                        } else {
                            absatz(it.currentBlock());
                        }
                    }
                } else {
                    x += "<w:p/>";
                }
                x += "</w:tc>";
                s += std::max(1, zelle.columnSpan());
            }
            x += "</w:tr>";
        }
        x += "</w:tbl>";
    }
};

QByteArray bytes(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }

std::string relsText(const std::vector<std::pair<std::string, std::string>>& rels)
{
    std::string x = kKopf;
    x += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (const auto& [id, rest] : rels) {
        const QStringList teile = QString::fromStdString(rest).split(u'|');
        x += "<Relationship Id=\"" + id + "\" Type=\"";
        x += teile[0].contains(u':') ? teile[0].toStdString()
                                    : "http://schemas.openxmlformats.org/officeDocument/2006/relationships/" + teile[0].toStdString();
        x += "\" Target=\"" + teile[1].toStdString() + '"';
        if (teile.size() > 2)
            x += " TargetMode=\"" + teile[2].toStdString() + '"';
        x += "/>";
    }
    x += rels.empty() ? "" : "</Relationships>";
    if (rels.empty())
        x.insert(x.size() - 1, "/");
    x += '\n';
    return x;
}

QByteArray docxPlain(const TxDokument& doc)
{
    QList<std::pair<QString, QByteArray>> teile;
    std::vector<std::pair<std::string, std::string>> dokRels{{"rId1", "styles|styles.xml"}, {"rId2", "numbering|numbering.xml"}};
    int zaehler = 2;
    std::string kopfIds[3];
    const std::pair<TxTeil, int> kopfteile[] = {{TxTeil::Kopfzeile, 1}, {TxTeil::ErsteKopfzeile, 2}, {TxTeil::Fusszeile, 4}};
    std::string typen;
    for (int nr = 1; nr <= 3; ++nr) {
        const auto [teil, bit] = kopfteile[nr - 1];
        if (!(doc.headerFooter() & bit))
            continue;
        const bool fuss = teil == TxTeil::Fusszeile;
        const std::string datei = (fuss ? "footer" : "header") + std::to_string(nr) + ".xml";
        PlainDocx w;
        w.zaehler = zaehler;
        w.x = kKopf;
        w.x += fuss ? "<w:ftr" : "<w:hdr";
        w.x += kNamensraeume;
        w.x += '>';
        w.rahmen(doc.teil(teil)->rootFrame());
        w.x += fuss ? "</w:ftr>\n" : "</w:hdr>\n";
        zaehler = w.zaehler;
        teile.append({QString::fromStdString("word/" + datei), bytes(w.x)});
        teile.append({QString::fromStdString("word/_rels/" + datei + ".rels"), bytes(relsText(w.rels))});
        kopfIds[nr - 1] = "rId" + std::to_string(++zaehler);
        dokRels.push_back({kopfIds[nr - 1], (fuss ? "footer|" : "header|") + datei});
        typen += "<Override PartName=\"/word/" + datei
            + "\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml." + (fuss ? "footer" : "header")
            + "+xml\"/>";
    }

    PlainDocx w;
    w.zaehler = zaehler;
    w.x = kKopf;
    w.x += "<w:document";
    w.x += kNamensraeume;
    w.x += "><w:body>";
    w.rahmen(doc.haupttext()->rootFrame());
    dokRels.insert(dokRels.end(), w.rels.begin(), w.rels.end());
    w.x += "<w:sectPr>";
    const char* art[] = {"default", "first", "default"};
    for (int i = 0; i < 3; ++i)
        if (!kopfIds[i].empty())
            w.x += std::string(i == 2 ? "<w:footerReference" : "<w:headerReference") + " w:type=\"" + art[i] + "\" r:id=\""
                + kopfIds[i] + "\"/>";
    w.x += "<w:pgSz";
    w.attr("w:w", doc.pageWidth);
    w.attr("w:h", doc.pageHeight);
    if (doc.pageWidth > doc.pageHeight)
        w.x += " w:orient=\"landscape\"";
    w.x += "/><w:pgMar";
    w.attr("w:top", doc.pageMarginT);
    w.attr("w:right", doc.pageMarginR);
    w.attr("w:bottom", doc.pageMarginB);
    w.attr("w:left", doc.pageMarginL);
    w.attr("w:header", std::min(720, doc.pageMarginT / 2));
    w.attr("w:footer", std::min(720, doc.pageMarginB / 2));
    w.x += " w:gutter=\"0\"/>";
    if (doc.headerFooter() & 2)
        w.x += "<w:titlePg/>";
    w.x += "</w:sectPr></w:body></w:document>\n";

    PlainDocx stile;
    const QFont standard = doc.haupttext()->defaultFont();
    stile.x = kKopf;
    stile.x += "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:docDefaults><w:rPrDefault>"
               "<w:rPr><w:rFonts";
    stile.attr("w:ascii", standard.family());
    stile.attr("w:hAnsi", standard.family());
    stile.x += "/><w:sz";
    stile.attr("w:val", qRound(standard.pointSizeF() * 2));
    stile.x += "/></w:rPr></w:rPrDefault></w:docDefaults></w:styles>\n";

    std::string num = kKopf;
    num += "<w:numbering xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">";
    for (int abs = 1; abs <= 2; ++abs) {
        num += "<w:abstractNum w:abstractNumId=\"" + std::to_string(abs) + "\">";
        for (int l = 0; l < 9; ++l)
            num += "<w:lvl w:ilvl=\"" + std::to_string(l) + "\"><w:start w:val=\"1\"/><w:numFmt w:val=\""
                + (abs == 1 ? "bullet" : "decimal") + "\"/><w:lvlText w:val=\""
                + (abs == 1 ? std::string("\u2022") : "%" + std::to_string(l + 1) + ".") + "\"/><w:pPr><w:ind w:left=\""
                + std::to_string(720 * (l + 1)) + "\" w:hanging=\"360\"/></w:pPr></w:lvl>";
        num += "</w:abstractNum>";
    }
    for (int n = 1; n <= 2; ++n)
        num += "<w:num w:numId=\"" + std::to_string(n) + "\"><w:abstractNumId w:val=\"" + std::to_string(n) + "\"/></w:num>";
    num += "</w:numbering>\n";

    const std::string wml = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    const std::string ct = std::string(kKopf)
        + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Default Extension=\"png\" ContentType=\"image/png\"/>"
          "<Override PartName=\"/word/document.xml\" ContentType=\""
        + wml + "document.main+xml\"/><Override PartName=\"/word/styles.xml\" ContentType=\"" + wml
        + "styles+xml\"/><Override PartName=\"/word/numbering.xml\" ContentType=\"" + wml + "numbering+xml\"/>" + typen
        + "</Types>\n";

    QList<std::pair<QString, QByteArray>> paket;
    paket.append({QStringLiteral("[Content_Types].xml"), bytes(ct)});
    paket.append({QStringLiteral("_rels/.rels"), bytes(relsText({{"rId1", "officeDocument|word/document.xml"}}))});
    paket.append({QStringLiteral("word/document.xml"), bytes(w.x)});
    paket.append({QStringLiteral("word/_rels/document.xml.rels"), bytes(relsText(dokRels))});
    paket.append({QStringLiteral("word/styles.xml"), bytes(stile.x)});
    paket.append({QStringLiteral("word/numbering.xml"), bytes(num)});
    paket += teile;
    QString grund;
    return formatBibliothek().zipSchreiben(paket, grund).value_or(QByteArray());
}

// The parts of a DOCX file, each as its name and then its lines of XML.
QStringList docxTeile(const QByteArray& docx)
{
    QString grund;
    const std::unique_ptr<OffenesZip> zip = formatBibliothek().zipOeffnen(docx, grund);
    QStringList out;
    if (!zip)
        return {QStringLiteral("no zip: ") + grund};
    for (const char* name : {"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/_rels/document.xml.rels",
                             "word/styles.xml", "word/numbering.xml", "word/header1.xml", "word/_rels/header1.xml.rels",
                             "word/header2.xml", "word/footer3.xml", "word/_rels/footer3.xml.rels"}) {
        out << QString::fromLatin1(name);
        const std::optional<QByteArray> e = zip->eintrag(QString::fromLatin1(name), 1 << 28);
        out << (e ? QString::fromUtf8(*e).replace(QStringLiteral("><"), QStringLiteral(">\n<")).split(u'\n') : QStringList{QStringLiteral("<missing>")});
    }
    return out;
}

void BM_DocxSchreibenImWechsel(benchmark::State& state)
{
    const TxDokument& doc = brief();
    if (const QString u = bench::ersterUnterschied(docxTeile(TxFormate::docxSchreiben(doc)), docxTeile(docxPlain(doc))); !u.isEmpty())
        bench::verschiedeneErgebnisse(u);
    // Five files a round: one takes a few milliseconds, which a loaded machine scatters.
    bench::imWechsel(
        state, "BM_DocxSchreibenImWechsel",
        [&] {
            for (int i = 0; i < 5; ++i)
                benchmark::DoNotOptimize(TxFormate::docxSchreiben(doc));
        },
        [&] {
            for (int i = 0; i < 5; ++i)
                benchmark::DoNotOptimize(docxPlain(doc));
        },
        1.2);
}
BENCHMARK(BM_DocxSchreibenImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(31);

// Qt's ODF writer over the same letter: no path of the program (the word processor
// writes no ODF), kept beside the DOCX pair as a yardstick of another format.
void BM_QtOdfWriter(benchmark::State& state)
{
    for (auto _ : state) {
        QByteArray daten;
        QBuffer puffer(&daten);
        QTextDocumentWriter w(&puffer, "odf");
        w.write(brief().haupttext());
        benchmark::DoNotOptimize(daten.data());
    }
}
BENCHMARK(BM_QtOdfWriter)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same PDF the bare way: a QPdfWriter of the page's size at 1200 dpi, and per
// page the header, the footer and the page's slice of the main text drawn by
// their layouts into their areas (the same places: header in the top margin,
// footer above the bottom edge).
QByteArray pdfPlain(TxDokument& doc)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&puffer);
    writer.setCreator(QStringLiteral("Domvira"));
    const double tw = TxDokument::kTwipsProPunkt;
    const QSizeF seite(doc.pageWidth / tw, doc.pageHeight / tw);
    writer.setPageSize(QPageSize(seite, QPageSize::Point, {}, QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(1200);
    const QSizeF inhalt = doc.seitenInhalt();
    const double links = doc.pageMarginL / tw;
    const double kopfOben = std::min(36.0, doc.pageMarginT / tw / 2);
    const QRectF kopf(links, kopfOben, inhalt.width(), std::max(0.0, doc.pageMarginT / tw - kopfOben));
    const double fussHoehe = doc.teil(TxTeil::Fusszeile)->size().height();
    const QRectF fuss(links, seite.height() - std::min(36.0, doc.pageMarginB / tw / 2) - fussHoehe, inhalt.width(), fussHoehe);
    const QRectF text(links, doc.pageMarginT / tw, inhalt.width(), inhalt.height());
    QPainter painter(&writer);
    auto teil = [&](QTextDocument* t, const QRectF& ort, double versatz) {
        painter.save();
        painter.translate(ort.topLeft());
        painter.setClipRect(QRectF(0, 0, ort.width() + 1, ort.height()), Qt::IntersectClip);
        painter.translate(0, -versatz);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = QRectF(0, versatz, ort.width() + 1, ort.height());
        ctx.palette.setColor(QPalette::Text, Qt::black);
        t->documentLayout()->draw(&painter, ctx);
        painter.restore();
    };
    const int seiten = doc.teil(TxTeil::Haupttext)->pageCount();
    for (int s = 0; s < seiten; ++s) {
        if (s > 0)
            writer.newPage();
        painter.save();
        painter.scale(1200.0 / 72.0, 1200.0 / 72.0);
        painter.setClipRect(QRectF(QPointF(0, 0), seite));
        teil(doc.teil(TxTeil::Kopfzeile), kopf, 0);
        teil(doc.teil(TxTeil::Fusszeile), fuss, 0);
        teil(doc.teil(TxTeil::Haupttext), text, s * text.height());
        painter.restore();
    }
    painter.end();
    return daten;
}

// A PDF's bytes without the moment it was made (creation date and file ID).
QByteArray ohneZeitpunkt(QByteArray pdf)
{
    static const QRegularExpression zeit(QStringLiteral("/CreationDate \\(D:[^)]*\\)|/ID \\[<[0-9a-fA-F]*> <[0-9a-fA-F]*>\\]"));
    return QString::fromLatin1(pdf).remove(zeit).toLatin1();
}

// The letter as PDF by the word processor's renderer beside the bare drawing;
// the files compared once, less their creation date.
void BM_PdfImWechsel(benchmark::State& state)
{
    TxDokument& doc = brief();
    const QByteArray a = ohneZeitpunkt(TxFormate::pdfSchreiben(doc)), b = ohneZeitpunkt(pdfPlain(doc));
    if (a != b || a.isEmpty()) {
        qsizetype i = 0;
        while (i < std::min(a.size(), b.size()) && a[i] == b[i])
            ++i;
        bench::verschiedeneErgebnisse(QStringLiteral("the PDFs differ at byte %1 (%2 against %3 bytes): program %4 / reference %5")
                                          .arg(i)
                                          .arg(a.size())
                                          .arg(b.size())
                                          .arg(QString::fromLatin1(a.mid(std::max<qsizetype>(0, i - 40), 120)),
                                               QString::fromLatin1(b.mid(std::max<qsizetype>(0, i - 40), 120))));
    }
    bench::imWechsel(
        state, "20-page letter as PDF", [&] { benchmark::DoNotOptimize(TxFormate::pdfSchreiben(doc)); },
        [&] { benchmark::DoNotOptimize(pdfPlain(doc)); }, 1.2);
}
BENCHMARK(BM_PdfImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
