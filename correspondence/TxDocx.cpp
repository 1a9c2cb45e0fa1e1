// DOCX (Office Open XML) reading and writing for what a document holds: text,
// character and paragraph formats, lists, tables, images, fields, links,
// page, headers and footer. The package is a zip (libzip, through the format
// library of core); its parts are written and read with Qt's XML stream classes.
#include "correspondence/TxFormate.h"

#include <QDir>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <string>

#include "core/FormatBibliothek.h"
#include "core/SicherungsArchiv.h"
#include "core/report/RichTextBild.h"
#include "core/report/RichTextDocument.h"
#include "correspondence/TxAufbau.h"

namespace domv {

namespace {

const QString W = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString R = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString WP = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString A = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString PIC = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");
const QString PKG = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString RELTYPE = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
constexpr double kEmuProPunkt = 12700;
constexpr qint64 kHoechstEintrag = 64 * 1024 * 1024;

const QString kKeinDocx = QStringLiteral("Die Datei ist kein lesbares Word-Dokument (.docx).");

// ---- writing ---------------------------------------------------------------

// The large parts' XML put together as text, with the calls of QXmlStreamWriter
// and the same bytes: its checks and conversions per call took more than the
// walk through the document. The names come with their prefixes.
class XmlText {
public:
    explicit XmlText(const QString& deklaration)
    {
        m_s.reserve(1 << 16);
        ascii(deklaration);
    }
    void writeNamespace(const QString& uri, const QString& prefix)
    {
        m_ns += " xmlns:";
        m_ns += prefix.toStdString();
        m_ns += "=\"";
        m_ns += uri.toStdString();
        m_ns += '"';
    }
    void writeStartElement(const QString& name)
    {
        anfang(name, false);
        m_offen.push_back(name);
    }
    void writeEmptyElement(const QString& name) { anfang(name, true); }
    void writeAttribute(const QString& name, const QString& wert)
    {
        m_s += ' ';
        ascii(name);
        m_s += "=\"";
        maskiert(wert, true);
        m_s += '"';
    }
    void writeCharacters(const QString& text)
    {
        tagSchliessen();
        maskiert(text, false);
    }
    void writeEndElement()
    {
        const QString name = m_offen.takeLast();
        if (m_tagOffen && !m_tagLeer) { // nothing inside
            m_s += "/>";
            m_tagOffen = false;
            return;
        }
        tagSchliessen();
        m_s += "</";
        ascii(name);
        m_s += '>';
    }
    void writeEndDocument()
    {
        while (!m_offen.isEmpty())
            writeEndElement();
        tagSchliessen();
        m_s += '\n';
    }
    QByteArray bytes() const { return QByteArray(m_s.data(), qsizetype(m_s.size())); }

private:
    // Element and attribute names are ASCII.
    void ascii(QStringView s)
    {
        for (const QChar c : s)
            m_s += char(c.unicode());
    }
    void anfang(const QString& name, bool leer)
    {
        tagSchliessen();
        m_s += '<';
        ascii(name);
        m_s += m_ns;
        m_ns.clear();
        m_tagOffen = true;
        m_tagLeer = leer;
    }
    void tagSchliessen()
    {
        if (m_tagOffen)
            m_s += m_tagLeer ? "/>" : ">";
        m_tagOffen = false;
    }
    void maskiert(const QString& t, bool attribut)
    {
        const qsizetype n = t.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = t[i].unicode();
            if (c >= 0x80) {
                qsizetype j = i + 1;
                while (j < n && t[j].unicode() >= 0x80)
                    ++j;
                m_s += QStringView(t).sliced(i, j - i).toUtf8().toStdString();
                i = j - 1;
                continue;
            }
            switch (c) {
            case u'<': m_s += "&lt;"; break;
            case u'>': m_s += "&gt;"; break;
            case u'&': m_s += "&amp;"; break;
            case u'"': m_s += "&quot;"; break;
            case u'\t': m_s += attribut ? "&#9;" : "\t"; break;
            case u'\n': m_s += attribut ? "&#10;" : "\n"; break;
            case u'\r': m_s += attribut ? "&#13;" : "\r"; break;
            default: m_s += char(c);
            }
        }
    }
    // Built in a standard string: its appends are inline, and a part holds tens
    // of thousands of short pieces.
    std::string m_s, m_ns;
    QStringList m_offen;
    bool m_tagOffen = false, m_tagLeer = false;
};

struct Teilschreiber {
    XmlText& x;
    QList<std::pair<QString, QString>>& rels;  // id, target (+ type)
    QList<std::pair<QString, QByteArray>>& medien;
    int& zaehler;

    QString beziehung(const QString& typ, const QString& ziel, bool extern_ = false)
    {
        const QString id = QStringLiteral("rId%1").arg(++zaehler);
        rels.append({id, typ + u'|' + ziel + (extern_ ? QStringLiteral("|External") : QString())});
        return id;
    }

    void rpr(const QTextCharFormat& f)
    {
        x.writeStartElement(QStringLiteral("w:rPr"));
        const QStringList familien = f.fontFamilies().toStringList();
        if (!familien.isEmpty()) {
            x.writeEmptyElement(QStringLiteral("w:rFonts"));
            x.writeAttribute(QStringLiteral("w:ascii"), familien.first());
            x.writeAttribute(QStringLiteral("w:hAnsi"), familien.first());
        }
        if (f.fontWeight() >= QFont::Bold)
            x.writeEmptyElement(QStringLiteral("w:b"));
        if (f.fontItalic())
            x.writeEmptyElement(QStringLiteral("w:i"));
        if (f.fontStrikeOut())
            x.writeEmptyElement(QStringLiteral("w:strike"));
        if (f.foreground().style() != Qt::NoBrush) {
            x.writeEmptyElement(QStringLiteral("w:color"));
            x.writeAttribute(QStringLiteral("w:val"), f.foreground().color().name().mid(1).toUpper());
        }
        if (f.fontPointSize() > 0) {
            x.writeEmptyElement(QStringLiteral("w:sz"));
            x.writeAttribute(QStringLiteral("w:val"), QString::number(qRound(f.fontPointSize() * 2)));
        }
        if (f.background().style() != Qt::NoBrush) {
            x.writeEmptyElement(QStringLiteral("w:shd"));
            x.writeAttribute(QStringLiteral("w:val"), QStringLiteral("clear"));
            x.writeAttribute(QStringLiteral("w:fill"), f.background().color().name().mid(1).toUpper());
        }
        if (f.fontUnderline()) {
            x.writeEmptyElement(QStringLiteral("w:u"));
            x.writeAttribute(QStringLiteral("w:val"), QStringLiteral("single"));
        }
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript
            || f.verticalAlignment() == QTextCharFormat::AlignSubScript) {
            x.writeEmptyElement(QStringLiteral("w:vertAlign"));
            x.writeAttribute(QStringLiteral("w:val"), f.verticalAlignment() == QTextCharFormat::AlignSuperScript
                                                           ? QStringLiteral("superscript")
                                                           : QStringLiteral("subscript"));
        }
        x.writeEndElement();
    }

    void textLauf(const QString& text, const QTextCharFormat& f)
    {
        x.writeStartElement(QStringLiteral("w:r"));
        rpr(f);
        QString stueck;
        auto ausgeben = [&] {
            if (stueck.isEmpty())
                return;
            x.writeStartElement(QStringLiteral("w:t"));
            x.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            x.writeCharacters(stueck);
            x.writeEndElement();
            stueck.clear();
        };
        // Most runs are plain text: one piece as it stands.
        if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20 || c == QChar::LineSeparator; })) {
            stueck = text;
            ausgeben();
            x.writeEndElement();
            return;
        }
        for (QChar ch : text) {
            if (ch == u'\t') {
                ausgeben();
                x.writeEmptyElement(QStringLiteral("w:tab"));
            } else if (ch == QChar::LineSeparator || ch == u'\n') {
                ausgeben();
                x.writeEmptyElement(QStringLiteral("w:br"));
            } else if (ch.unicode() >= 0x20 || ch == u'\t') {
                stueck += ch;
            }
        }
        ausgeben();
        x.writeEndElement();
    }

    void bild(const QTextImageFormat& f, const QTextDocument* doc)
    {
        const std::optional<report::Bildausgabe> b = report::bildAusgabe(f, doc);
        if (!b)
            return; // a picture the document did not take (not embedded, too large)
        const QString datei = QStringLiteral("media/image%1.png").arg(medien.size() + 1);
        medien.append({QStringLiteral("word/") + datei, b->png});
        const QString id = beziehung(QStringLiteral("image"), datei);
        const QString cx = QString::number(qint64(b->breite * kEmuProPunkt));
        const QString cy = QString::number(qint64(b->hoehe * kEmuProPunkt));
        x.writeStartElement(QStringLiteral("w:r"));
        x.writeStartElement(QStringLiteral("w:drawing"));
        x.writeStartElement(QStringLiteral("wp:inline"));
        x.writeEmptyElement(QStringLiteral("wp:extent"));
        x.writeAttribute(QStringLiteral("cx"), cx);
        x.writeAttribute(QStringLiteral("cy"), cy);
        x.writeEmptyElement(QStringLiteral("wp:docPr"));
        x.writeAttribute(QStringLiteral("id"), QString::number(medien.size()));
        x.writeAttribute(QStringLiteral("name"), QStringLiteral("Bild %1").arg(medien.size()));
        x.writeStartElement(QStringLiteral("a:graphic"));
        x.writeStartElement(QStringLiteral("a:graphicData"));
        x.writeAttribute(QStringLiteral("uri"), PIC);
        x.writeStartElement(QStringLiteral("pic:pic"));
        x.writeStartElement(QStringLiteral("pic:nvPicPr"));
        x.writeEmptyElement(QStringLiteral("pic:cNvPr"));
        x.writeAttribute(QStringLiteral("id"), QString::number(medien.size()));
        x.writeAttribute(QStringLiteral("name"), datei);
        x.writeEmptyElement(QStringLiteral("pic:cNvPicPr"));
        x.writeEndElement();
        x.writeStartElement(QStringLiteral("pic:blipFill"));
        x.writeEmptyElement(QStringLiteral("a:blip"));
        x.writeAttribute(QStringLiteral("r:embed"), id);
        x.writeStartElement(QStringLiteral("a:stretch"));
        x.writeEmptyElement(QStringLiteral("a:fillRect"));
        x.writeEndElement();
        x.writeEndElement();
        x.writeStartElement(QStringLiteral("pic:spPr"));
        x.writeStartElement(QStringLiteral("a:xfrm"));
        x.writeEmptyElement(QStringLiteral("a:off"));
        x.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
        x.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
        x.writeEmptyElement(QStringLiteral("a:ext"));
        x.writeAttribute(QStringLiteral("cx"), cx);
        x.writeAttribute(QStringLiteral("cy"), cy);
        x.writeEndElement();
        x.writeStartElement(QStringLiteral("a:prstGeom"));
        x.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
        x.writeEndElement();
        x.writeEndElement(); // spPr
        x.writeEndElement(); // pic
        x.writeEndElement(); // graphicData
        x.writeEndElement(); // graphic
        x.writeEndElement(); // inline
        x.writeEndElement(); // drawing
        x.writeEndElement(); // r
    }

    void feldZeichen(const QString& art)
    {
        x.writeStartElement(QStringLiteral("w:r"));
        x.writeEmptyElement(QStringLiteral("w:fldChar"));
        x.writeAttribute(QStringLiteral("w:fldCharType"), art);
        x.writeEndElement();
    }

    void absatz(const QTextBlock& b)
    {
        const QTextBlockFormat bf = b.blockFormat();
        x.writeStartElement(QStringLiteral("w:p"));
        x.writeStartElement(QStringLiteral("w:pPr"));
        if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            x.writeEmptyElement(QStringLiteral("w:pageBreakBefore"));
        if (QTextList* liste = b.textList()) {
            const QTextListFormat lf = liste->format();
            const bool nummeriert = lf.style() == QTextListFormat::ListDecimal || lf.style() <= QTextListFormat::ListLowerAlpha;
            x.writeStartElement(QStringLiteral("w:numPr"));
            x.writeEmptyElement(QStringLiteral("w:ilvl"));
            x.writeAttribute(QStringLiteral("w:val"), QString::number(std::clamp(lf.indent() - 1, 0, 8)));
            x.writeEmptyElement(QStringLiteral("w:numId"));
            x.writeAttribute(QStringLiteral("w:val"), nummeriert ? QStringLiteral("2") : QStringLiteral("1"));
            x.writeEndElement();
        }
        x.writeEmptyElement(QStringLiteral("w:spacing"));
        x.writeAttribute(QStringLiteral("w:before"), QString::number(qRound(bf.topMargin() * 20)));
        x.writeAttribute(QStringLiteral("w:after"), QString::number(qRound(bf.bottomMargin() * 20)));
        if (bf.lineHeightType() == QTextBlockFormat::ProportionalHeight) {
            x.writeAttribute(QStringLiteral("w:line"), QString::number(qRound(bf.lineHeight() * 240 / 100)));
            x.writeAttribute(QStringLiteral("w:lineRule"), QStringLiteral("auto"));
        }
        if (b.textList()) {
            int einzug = 0, text = 0;
            TxDokument::listenPosition(b, einzug, text);
            x.writeEmptyElement(QStringLiteral("w:ind"));
            x.writeAttribute(QStringLiteral("w:left"), QString::number(text));
            x.writeAttribute(QStringLiteral("w:hanging"), QString::number(text - einzug));
        } else if (bf.leftMargin() != 0 || bf.textIndent() != 0 || bf.rightMargin() != 0) {
            x.writeEmptyElement(QStringLiteral("w:ind"));
            x.writeAttribute(QStringLiteral("w:left"), QString::number(qRound(bf.leftMargin() * 20)));
            x.writeAttribute(QStringLiteral("w:right"), QString::number(qRound(bf.rightMargin() * 20)));
            if (bf.textIndent() >= 0)
                x.writeAttribute(QStringLiteral("w:firstLine"), QString::number(qRound(bf.textIndent() * 20)));
            else
                x.writeAttribute(QStringLiteral("w:hanging"), QString::number(qRound(-bf.textIndent() * 20)));
        }
        const Qt::Alignment al = bf.alignment() & Qt::AlignHorizontal_Mask;
        x.writeEmptyElement(QStringLiteral("w:jc"));
        x.writeAttribute(QStringLiteral("w:val"), al & Qt::AlignHCenter ? QStringLiteral("center")
                                                   : al & Qt::AlignRight ? QStringLiteral("right")
                                                   : al & Qt::AlignJustify ? QStringLiteral("both")
                                                                            : QStringLiteral("left"));
        x.writeEndElement(); // pPr

        // a merge field is a complex field (its runs stay runs of the paragraph);
        // a link a hyperlink element
        int offenesFeld = 0;
        bool komplex = false;
        auto feldSchliessen = [&] {
            if (offenesFeld && komplex)
                feldZeichen(QStringLiteral("end"));
            else if (offenesFeld)
                x.writeEndElement();
            offenesFeld = 0;
            komplex = false;
        };
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat cf = frag.charFormat();
            const int feld = cf.intProperty(TxDokument::kFeldId);
            if (feld != offenesFeld) {
                feldSchliessen();
                if (feld) {
                    if (cf.intProperty(TxDokument::kFeldTyp) == 1) {
                        x.writeStartElement(QStringLiteral("w:hyperlink"));
                        const QString ziel = cf.anchorHref();
                        x.writeAttribute(QStringLiteral("r:id"), beziehung(QStringLiteral("hyperlink"), ziel, true));
                    } else {
                        feldZeichen(QStringLiteral("begin"));
                        x.writeStartElement(QStringLiteral("w:r"));
                        x.writeStartElement(QStringLiteral("w:instrText"));
                        x.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                        x.writeCharacters(QStringLiteral(" MERGEFIELD Feld%1 ").arg(cf.intProperty(TxDokument::kFeldDaten)));
                        x.writeEndElement();
                        x.writeEndElement();
                        feldZeichen(QStringLiteral("separate"));
                        komplex = true;
                    }
                    offenesFeld = feld;
                }
            }
            if (cf.isImageFormat()) {
                for (int i = 0; i < frag.length(); ++i)
                    bild(cf.toImageFormat(), b.document());
            } else {
                textLauf(frag.text(), cf);
            }
        }
        feldSchliessen();
        x.writeEndElement(); // p
    }

    void rahmen(QTextFrame* frame)
    {
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* kind = it.currentFrame()) {
                if (auto* tabelle = qobject_cast<QTextTable*>(kind))
                    tabelleSchreiben(tabelle);
                else
                    rahmen(kind); // a text frame's content follows in the text
            } else if (it.currentBlock().isValid()) {
                absatz(it.currentBlock());
            }
        }
    }

    void tabelleSchreiben(QTextTable* t)
    {
        const QTextTableFormat tf = t->format();
        x.writeStartElement(QStringLiteral("w:tbl"));
        x.writeStartElement(QStringLiteral("w:tblPr"));
        x.writeEmptyElement(QStringLiteral("w:tblW"));
        x.writeAttribute(QStringLiteral("w:w"), QStringLiteral("0"));
        x.writeAttribute(QStringLiteral("w:type"), QStringLiteral("auto"));
        if (tf.border() > 0) {
            x.writeStartElement(QStringLiteral("w:tblBorders"));
            for (const char* seite : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
                x.writeEmptyElement(QStringLiteral("w:") + QString::fromLatin1(seite));
                x.writeAttribute(QStringLiteral("w:val"), QStringLiteral("single"));
                x.writeAttribute(QStringLiteral("w:sz"), QStringLiteral("4"));
            }
            x.writeEndElement();
        }
        x.writeEndElement();
        x.writeStartElement(QStringLiteral("w:tblGrid"));
        const QList<QTextLength> breiten = tf.columnWidthConstraints();
        for (int s = 0; s < t->columns(); ++s) {
            x.writeEmptyElement(QStringLiteral("w:gridCol"));
            const int twips = s < breiten.size() && breiten[s].type() == QTextLength::FixedLength
                ? qRound(breiten[s].rawValue() * 20)
                : 9000 / t->columns();
            x.writeAttribute(QStringLiteral("w:w"), QString::number(twips));
        }
        x.writeEndElement();
        for (int r = 0; r < t->rows(); ++r) {
            x.writeStartElement(QStringLiteral("w:tr"));
            for (int s = 0; s < t->columns();) {
                const QTextTableCell zelle = t->cellAt(r, s);
                x.writeStartElement(QStringLiteral("w:tc"));
                x.writeStartElement(QStringLiteral("w:tcPr"));
                if (zelle.columnSpan() > 1) {
                    x.writeEmptyElement(QStringLiteral("w:gridSpan"));
                    x.writeAttribute(QStringLiteral("w:val"), QString::number(zelle.columnSpan()));
                }
                if (zelle.rowSpan() > 1 || zelle.row() != r) {
                    x.writeEmptyElement(QStringLiteral("w:vMerge"));
                    if (zelle.row() == r)
                        x.writeAttribute(QStringLiteral("w:val"), QStringLiteral("restart"));
                }
                x.writeEndElement();
                if (zelle.row() == r) {
                    for (auto it = zelle.begin(); !it.atEnd(); ++it) {
                        if (QTextFrame* kind = it.currentFrame()) {
                            if (auto* innen = qobject_cast<QTextTable*>(kind))
                                tabelleSchreiben(innen);
                            else
                                rahmen(kind);
                        } else {
                            absatz(it.currentBlock());
                        }
                    }
                } else {
                    x.writeEmptyElement(QStringLiteral("w:p"));
                }
                x.writeEndElement(); // tc
                s += std::max(1, zelle.columnSpan());
            }
            x.writeEndElement(); // tr
        }
        x.writeEndElement(); // tbl
    }
};

// The declaration of every part.
const QString kDeklaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");

template <class Writer>
void namensraeume(Writer& x)
{
    x.writeNamespace(W, QStringLiteral("w"));
    x.writeNamespace(R, QStringLiteral("r"));
    x.writeNamespace(WP, QStringLiteral("wp"));
    x.writeNamespace(A, QStringLiteral("a"));
    x.writeNamespace(PIC, QStringLiteral("pic"));
}

QByteArray relsSchreiben(const QList<std::pair<QString, QString>>& rels)
{
    QByteArray daten;
    QXmlStreamWriter x(&daten);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeDefaultNamespace(PKG);
    x.writeStartElement(PKG, QStringLiteral("Relationships"));
    for (const auto& [id, rest] : rels) {
        const QStringList teile = rest.split(u'|');
        x.writeEmptyElement(PKG, QStringLiteral("Relationship"));
        x.writeAttribute(QStringLiteral("Id"), id);
        x.writeAttribute(QStringLiteral("Type"), teile[0].contains(u':') ? teile[0] : RELTYPE + teile[0]);
        x.writeAttribute(QStringLiteral("Target"), teile[1]);
        if (teile.size() > 2)
            x.writeAttribute(QStringLiteral("TargetMode"), teile[2]);
    }
    x.writeEndElement();
    x.writeEndDocument();
    return daten;
}

QByteArray nummerierung()
{
    QByteArray daten;
    QXmlStreamWriter x(&daten);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeNamespace(W, QStringLiteral("w"));
    x.writeStartElement(QStringLiteral("w:numbering"));
    for (int abs = 1; abs <= 2; ++abs) {
        x.writeStartElement(QStringLiteral("w:abstractNum"));
        x.writeAttribute(QStringLiteral("w:abstractNumId"), QString::number(abs));
        for (int l = 0; l < 9; ++l) {
            x.writeStartElement(QStringLiteral("w:lvl"));
            x.writeAttribute(QStringLiteral("w:ilvl"), QString::number(l));
            x.writeEmptyElement(QStringLiteral("w:start"));
            x.writeAttribute(QStringLiteral("w:val"), QStringLiteral("1"));
            x.writeEmptyElement(QStringLiteral("w:numFmt"));
            x.writeAttribute(QStringLiteral("w:val"), abs == 1 ? QStringLiteral("bullet") : QStringLiteral("decimal"));
            x.writeEmptyElement(QStringLiteral("w:lvlText"));
            x.writeAttribute(QStringLiteral("w:val"),
                             abs == 1 ? QString(QChar(0x2022)) : QStringLiteral("%%1.").arg(l + 1));
            x.writeStartElement(QStringLiteral("w:pPr"));
            x.writeEmptyElement(QStringLiteral("w:ind"));
            x.writeAttribute(QStringLiteral("w:left"), QString::number(720 * (l + 1)));
            x.writeAttribute(QStringLiteral("w:hanging"), QStringLiteral("360"));
            x.writeEndElement();
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    for (int num = 1; num <= 2; ++num) {
        x.writeStartElement(QStringLiteral("w:num"));
        x.writeAttribute(QStringLiteral("w:numId"), QString::number(num));
        x.writeEmptyElement(QStringLiteral("w:abstractNumId"));
        x.writeAttribute(QStringLiteral("w:val"), QString::number(num));
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndDocument();
    return daten;
}

// ---- zip -------------------------------------------------------------------

QByteArray zipSchreiben(const QList<std::pair<QString, QByteArray>>& eintraege)
{
    QString grund;
    if (std::optional<QByteArray> zip = formatBibliothek().zipSchreiben(eintraege, grund))
        return *zip;
    const QString text = QStringLiteral("Das Word-Dokument konnte nicht erstellt werden.");
    throw TxFehler(grund.isEmpty() ? text : text + u' ' + grund);
}

class ZipLeser {
public:
    explicit ZipLeser(const QByteArray& daten)
    {
        QString grund;
        m_zip = formatBibliothek().zipOeffnen(daten, grund);
        if (!m_zip)
            throw TxFehler(grund.isEmpty() ? kKeinDocx : QStringLiteral("Das Word-Dokument kann nicht gelesen werden. ") + grund);
    }

    // An entry's bytes; empty when missing, unsafe or too large.
    std::optional<QByteArray> eintrag(const QString& name, qint64 hoechstens = kHoechstEintrag)
    {
        if (!SicherungsArchiv::sichererName(name))
            return std::nullopt;
        return m_zip->eintrag(name, hoechstens);
    }

private:
    std::unique_ptr<OffenesZip> m_zip;
};

// ---- reading ---------------------------------------------------------------

QString normalisiert(const QString& basis, const QString& ziel)
{
    if (ziel.startsWith(u'/'))
        return ziel.mid(1);
    return QDir::cleanPath(basis + u'/' + ziel);
}

struct Beziehungen {
    QMap<QString, QString> ziel;  // id → package path (internal) or URL (external)
    QMap<QString, bool> extern_;
};

Beziehungen beziehungenLesen(ZipLeser& zip, const QString& teil)
{
    Beziehungen b;
    const int schnitt = int(teil.lastIndexOf(u'/'));
    const QString ordner = schnitt >= 0 ? teil.left(schnitt) : QString();
    const QString datei = teil.mid(schnitt + 1);
    const auto daten = zip.eintrag(ordner + QStringLiteral("/_rels/") + datei + QStringLiteral(".rels"));
    if (!daten)
        return b;
    QXmlStreamReader x(*daten);
    while (x.readNextStartElement() || !x.atEnd()) {
        if (x.isStartElement() && x.name() == u"Relationship") {
            const QString id = x.attributes().value(QStringLiteral("Id")).toString();
            const bool ext = x.attributes().value(QStringLiteral("TargetMode")) == u"External";
            const QString z = x.attributes().value(QStringLiteral("Target")).toString();
            b.ziel[id] = ext ? z : normalisiert(ordner, z);
            b.extern_[id] = ext;
        }
        if (x.hasError())
            break;
        if (x.isEndDocument())
            break;
        if (x.isStartElement() && x.name() == u"Relationships")
            continue;
        x.readNext();
    }
    return b;
}

int twips(const QXmlStreamReader& x, const char* attr)
{
    return x.attributes().value(W, QString::fromLatin1(attr)).toInt();
}

struct Teilleser {
    Teilleser(ZipLeser& z, Beziehungen r) : zip(z), rels(std::move(r)) {}
    ZipLeser& zip;
    Beziehungen rels;
    QXmlStreamReader x;
    int naechsteFeldId = 1;
    int bilderBytes = 0;
    // section values of the document part
    int pgW = 0, pgH = 0, mL = -1, mT = -1, mR = -1, mB = -1;
    QString kopfStandard, kopfErste, fussStandard;
    bool titelseite = false;

    QString wert() const { return x.attributes().value(W, QStringLiteral("val")).toString(); }
    bool an() const
    {
        const QString v = wert();
        return v.isEmpty() || (v != u"0" && v != u"false" && v != u"none");
    }

    void rprLesen(QTextCharFormat& f)
    {
        while (x.readNextStartElement()) {
            const auto n = x.name();
            if (n == u"b")
                f.setFontWeight(an() ? QFont::Bold : QFont::Normal);
            else if (n == u"i")
                f.setFontItalic(an());
            else if (n == u"strike")
                f.setFontStrikeOut(an());
            else if (n == u"u")
                f.setFontUnderline(an());
            else if (n == u"sz")
                f.setFontPointSize(wert().toDouble() / 2);
            else if (n == u"color" && wert() != u"auto")
                f.setForeground(QColor(u'#' + wert()));
            else if (n == u"shd") {
                const QString fill = x.attributes().value(W, QStringLiteral("fill")).toString();
                if (!fill.isEmpty() && fill != u"auto")
                    f.setBackground(QColor(u'#' + fill));
            } else if (n == u"highlight" && wert() != u"none")
                f.setBackground(QColor(wert()));
            else if (n == u"vertAlign")
                f.setVerticalAlignment(wert() == u"superscript" ? QTextCharFormat::AlignSuperScript
                                       : wert() == u"subscript" ? QTextCharFormat::AlignSubScript
                                                                : QTextCharFormat::AlignNormal);
            else if (n == u"rFonts") {
                const QString fam = x.attributes().value(W, QStringLiteral("ascii")).toString();
                if (!fam.isEmpty())
                    f.setFontFamilies({fam});
            }
            x.skipCurrentElement();
        }
    }

    void pprLesen(TxAufbau::Absatz& a)
    {
        while (x.readNextStartElement()) {
            const auto n = x.name();
            if (n == u"jc") {
                const QString v = wert();
                a.block.setAlignment(v == u"center" ? Qt::AlignHCenter
                                     : v == u"right" || v == u"end" ? Qt::AlignRight
                                     : v == u"both" ? Qt::AlignJustify
                                                    : Qt::AlignLeft);
                x.skipCurrentElement();
            } else if (n == u"ind") {
                const int links = twips(x, "left") + twips(x, "start");
                const int erste = twips(x, "firstLine") - twips(x, "hanging");
                a.block.setLeftMargin(links / 20.0);
                a.block.setRightMargin((twips(x, "right") + twips(x, "end")) / 20.0);
                a.block.setTextIndent(erste / 20.0);
                // on a list paragraph: where text and mark stand
                a.block.setProperty(TxDokument::kTextPosition, links);
                a.block.setProperty(TxDokument::kListenEinzug, links + erste);
                x.skipCurrentElement();
            } else if (n == u"spacing") {
                a.block.setTopMargin(twips(x, "before") / 20.0);
                a.block.setBottomMargin(twips(x, "after") / 20.0);
                const int line = twips(x, "line");
                const QString regel = x.attributes().value(W, QStringLiteral("lineRule")).toString();
                if (line > 0 && (regel.isEmpty() || regel == u"auto"))
                    a.block.setLineHeight(line * 100.0 / 240, QTextBlockFormat::ProportionalHeight);
                x.skipCurrentElement();
            } else if (n == u"pageBreakBefore") {
                if (an())
                    a.block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                x.skipCurrentElement();
            } else if (n == u"numPr") {
                while (x.readNextStartElement()) {
                    if (x.name() == u"ilvl")
                        a.ebene = wert().toInt();
                    else if (x.name() == u"numId")
                        a.liste = wert().toInt();
                    x.skipCurrentElement();
                }
            } else {
                x.skipCurrentElement();
            }
        }
    }

    void bildLesen(TxAufbau::Absatz& a, const QTextCharFormat& f)
    {
        double cx = 0, cy = 0;
        QString id;
        int tiefe = 1;
        while (tiefe > 0 && !x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                ++tiefe;
                if (x.name() == u"extent") {
                    cx = x.attributes().value(QStringLiteral("cx")).toDouble();
                    cy = x.attributes().value(QStringLiteral("cy")).toDouble();
                } else if (x.name() == u"blip") {
                    id = x.attributes().value(R, QStringLiteral("embed")).toString();
                }
            } else if (x.isEndElement()) {
                --tiefe;
            }
        }
        // embedded pictures only: a linked one (r:link, external target) is never fetched
        if (id.isEmpty() || rels.extern_.value(id, true))
            return;
        const auto bytes = zip.eintrag(rels.ziel.value(id), report::RichTextDocument::kMaxImageBytes);
        if (!bytes)
            return;
        const std::optional<report::PngBild> b = report::alsPng(*bytes);
        if (!b)
            return;
        QTextImageFormat bild = report::bildFormat(b->png, f);
        if (cx > 0 && cy > 0) {
            bild.setWidth(cx / kEmuProPunkt);
            bild.setHeight(cy / kEmuProPunkt);
        }
        a.laeufe.append({QString(QChar::ObjectReplacementCharacter), bild});
    }

    void laufLesen(TxAufbau::Absatz& a, const QTextCharFormat& feld)
    {
        QTextCharFormat f = feld;
        while (x.readNextStartElement()) {
            const auto n = x.name();
            if (n == u"rPr") {
                rprLesen(f);
                f.merge(feld);
            } else if (n == u"t") {
                const QString text = x.readElementText();
                if (feldZustand != 1)
                    a.laeufe.append({text, feldZustand == 2 ? mitFeld(f) : f});
            } else if (n == u"instrText") {
                feldBefehl += x.readElementText();
            } else if (n == u"fldChar") {
                const auto art = x.attributes().value(W, QStringLiteral("fldCharType"));
                if (art == u"begin") {
                    feldZustand = 1;
                    feldBefehl.clear();
                } else if (art == u"separate") {
                    feldZustand = 2;
                    feldFormat = feldAusBefehl(feldBefehl);
                } else if (art == u"end") {
                    feldZustand = 0;
                    feldFormat = {};
                }
                x.skipCurrentElement();
            } else if (n == u"tab") {
                a.laeufe.append({QStringLiteral("\t"), f});
                x.skipCurrentElement();
            } else if (n == u"br") {
                if (x.attributes().value(W, QStringLiteral("type")) == u"page")
                    seitenumbruch = true;
                else
                    a.laeufe.append({QString(QChar::LineSeparator), f});
                x.skipCurrentElement();
            } else if (n == u"drawing") {
                bildLesen(a, f);
            } else {
                x.skipCurrentElement();
            }
        }
    }

    bool seitenumbruch = false;
    // a complex field: 1 its instruction is read, 2 its result
    int feldZustand = 0;
    QString feldBefehl;
    QTextCharFormat feldFormat;

    QTextCharFormat mitFeld(QTextCharFormat f) const
    {
        f.merge(feldFormat);
        return f;
    }

    QTextCharFormat feldAusBefehl(const QString& instr)
    {
        QTextCharFormat f;
        static const QRegularExpression merge(QStringLiteral("^\\s*MERGEFIELD\\s+\"?(?:Feld)?(\\d*)"));
        static const QRegularExpression link(QStringLiteral("^\\s*HYPERLINK\\s+\"([^\"]*)\""));
        if (const auto m = merge.match(instr); m.hasMatch()) {
            f.setProperty(TxDokument::kFeldId, naechsteFeldId++);
            f.setProperty(TxDokument::kFeldTyp, 0);
            f.setProperty(TxDokument::kFeldDaten, m.captured(1).toInt());
        } else if (const auto l = link.match(instr); l.hasMatch()) {
            f.setProperty(TxDokument::kFeldId, naechsteFeldId++);
            f.setProperty(TxDokument::kFeldTyp, 1);
            f.setAnchor(true);
            f.setAnchorHref(l.captured(1));
        }
        return f;
    }

    void inhaltLesen(TxAufbau::Absatz& a, const QTextCharFormat& feld)
    {
        while (x.readNextStartElement()) {
            const auto n = x.name();
            if (n == u"r") {
                laufLesen(a, feld);
            } else if (n == u"fldSimple") {
                const QString instr = x.attributes().value(W, QStringLiteral("instr")).toString();
                const QTextCharFormat f = feldAusBefehl(instr);
                inhaltLesen(a, f);
            } else if (n == u"hyperlink") {
                const QString id = x.attributes().value(R, QStringLiteral("id")).toString();
                QTextCharFormat f;
                if (!id.isEmpty() && rels.ziel.contains(id)) {
                    f.setProperty(TxDokument::kFeldId, naechsteFeldId++);
                    f.setProperty(TxDokument::kFeldTyp, 1);
                    f.setAnchor(true);
                    f.setAnchorHref(rels.ziel.value(id));
                }
                inhaltLesen(a, f);
            } else if (n == u"pPr") {
                pprLesen(a);
            } else if (n == u"ins" || n == u"smartTag" || n == u"sdt" || n == u"sdtContent") {
                inhaltLesen(a, feld);
            } else {
                x.skipCurrentElement();
            }
        }
    }

    TxAufbau::Absatz absatzLesen()
    {
        TxAufbau::Absatz a;
        seitenumbruch = false;
        inhaltLesen(a, {});
        if (a.liste != 0) {
            a.nummeriert = nummerierteListen.contains(a.liste);
        } else {
            a.block.clearProperty(TxDokument::kTextPosition);
            a.block.clearProperty(TxDokument::kListenEinzug);
        }
        return a;
    }

    QSet<int> nummerierteListen;

    std::shared_ptr<TxAufbau::Tabelle> tabelleLesen()
    {
        auto t = std::make_shared<TxAufbau::Tabelle>();
        while (x.readNextStartElement()) {
            if (x.name() == u"tblGrid") {
                while (x.readNextStartElement()) {
                    if (x.name() == u"gridCol")
                        t->breitenTwips.append(twips(x, "w"));
                    x.skipCurrentElement();
                }
            } else if (x.name() == u"tr") {
                QList<QList<TxAufbau::Element>> zeile;
                while (x.readNextStartElement()) {
                    if (x.name() == u"tc") {
                        QList<TxAufbau::Element> zelle;
                        int spanne = 1;
                        elementeLesen(zelle, &spanne);
                        zeile.append(zelle);
                        for (int i = 1; i < spanne; ++i)
                            zeile.append(QList<TxAufbau::Element>());
                    } else {
                        x.skipCurrentElement();
                    }
                }
                t->zeilen.append(zeile);
            } else {
                x.skipCurrentElement();
            }
        }
        return t;
    }

    void elementeLesen(QList<TxAufbau::Element>& ziel, int* spanne = nullptr)
    {
        while (x.readNextStartElement()) {
            const auto n = x.name();
            if (n == u"p") {
                TxAufbau::Absatz a = absatzLesen();
                const bool umbruch = seitenumbruch;
                ziel.append(a);
                if (umbruch) {
                    // a page break inside a paragraph: the next paragraph starts the page
                    TxAufbau::Absatz leer;
                    leer.block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                    ziel.append(leer);
                }
            } else if (n == u"tbl") {
                ziel.append(tabelleLesen());
            } else if (n == u"tcPr" && spanne) {
                while (x.readNextStartElement()) {
                    if (x.name() == u"gridSpan")
                        *spanne = std::max(1, std::min(63, wert().toInt()));
                    x.skipCurrentElement();
                }
            } else if (n == u"sectPr") {
                sektionLesen();
            } else if (n == u"sdt" || n == u"sdtContent") {
                elementeLesen(ziel, spanne);
            } else {
                x.skipCurrentElement();
            }
        }
    }

    void sektionLesen()
    {
        while (x.readNextStartElement()) {
            const auto n = x.name();
            if (n == u"pgSz") {
                pgW = twips(x, "w");
                pgH = twips(x, "h");
            } else if (n == u"pgMar") {
                mL = twips(x, "left");
                mT = twips(x, "top");
                mR = twips(x, "right");
                mB = twips(x, "bottom");
            } else if (n == u"titlePg") {
                titelseite = an();
            } else if (n == u"headerReference" || n == u"footerReference") {
                const QString typ = x.attributes().value(W, QStringLiteral("type")).toString();
                const QString id = x.attributes().value(R, QStringLiteral("id")).toString();
                const QString ziel = rels.extern_.value(id, true) ? QString() : rels.ziel.value(id);
                if (n == u"headerReference" && typ == u"first")
                    kopfErste = ziel;
                else if (n == u"headerReference" && (typ == u"default" || typ.isEmpty()))
                    kopfStandard = ziel;
                else if (n == u"footerReference" && (typ == u"default" || typ.isEmpty()))
                    fussStandard = ziel;
            }
            x.skipCurrentElement();
        }
    }

    // Reads a part (document, header, footer) into elements.
    QList<TxAufbau::Element> lesen(const QByteArray& daten)
    {
        QList<TxAufbau::Element> elemente;
        x.clear();
        x.addData(daten);
        if (!x.readNextStartElement())
            throw TxFehler(kKeinDocx);
        // document → body; hdr / ftr hold paragraphs directly
        if (x.name() == u"document") {
            while (x.readNextStartElement()) {
                if (x.name() == u"body")
                    elementeLesen(elemente);
                else
                    x.skipCurrentElement();
            }
        } else {
            elementeLesen(elemente);
        }
        if (x.hasError())
            throw TxFehler(kKeinDocx);
        return elemente;
    }
};

QSet<int> nummerierteListenLesen(ZipLeser& zip)
{
    // numId → abstractNumId → whether its first level counts
    QSet<int> ergebnis;
    const auto daten = zip.eintrag(QStringLiteral("word/numbering.xml"));
    if (!daten)
        return ergebnis;
    QXmlStreamReader x(*daten);
    QMap<int, bool> abstrakt;
    QMap<int, int> nums;
    int aktuell = -1;
    bool ersterLevel = false;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const auto n = x.name();
        if (n == u"abstractNum") {
            aktuell = x.attributes().value(W, QStringLiteral("abstractNumId")).toInt();
        } else if (n == u"lvl") {
            ersterLevel = x.attributes().value(W, QStringLiteral("ilvl")) == u"0";
        } else if (n == u"numFmt" && ersterLevel && aktuell >= 0) {
            const auto v = x.attributes().value(W, QStringLiteral("val"));
            abstrakt[aktuell] = v != u"bullet" && v != u"none";
        } else if (n == u"num") {
            aktuell = -1;
            nums[x.attributes().value(W, QStringLiteral("numId")).toInt()] = -1;
            const int numId = x.attributes().value(W, QStringLiteral("numId")).toInt();
            while (!(x.isEndElement() && x.name() == u"num") && !x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == u"abstractNumId")
                    nums[numId] = x.attributes().value(W, QStringLiteral("val")).toInt();
            }
        }
    }
    for (auto it = nums.cbegin(); it != nums.cend(); ++it)
        if (abstrakt.value(it.value(), false))
            ergebnis.insert(it.key());
    return ergebnis;
}

}

QByteArray TxFormate::docxSchreiben(const TxDokument& doc)
{
    QList<std::pair<QString, QByteArray>> eintraege;
    QList<std::pair<QString, QByteArray>> medien;
    QList<std::pair<QString, QString>> dokRels;
    int zaehler = 0;

    dokRels.append({QStringLiteral("rId%1").arg(++zaehler), QStringLiteral("styles|styles.xml")});
    dokRels.append({QStringLiteral("rId%1").arg(++zaehler), QStringLiteral("numbering|numbering.xml")});

    QStringList kopfIds(3);
    const std::pair<TxTeil, int> kopfteile[] = {{TxTeil::Kopfzeile, 1}, {TxTeil::ErsteKopfzeile, 2}, {TxTeil::Fusszeile, 4}};
    int nr = 0;
    for (const auto& [teil, bit] : kopfteile) {
        ++nr;
        if (!(doc.headerFooter() & bit))
            continue;
        const bool fuss = teil == TxTeil::Fusszeile;
        const QString datei = QStringLiteral("%1%2.xml").arg(fuss ? u"footer" : u"header").arg(nr);
        QList<std::pair<QString, QString>> rels;
        XmlText x(kDeklaration);
        {
            namensraeume(x);
            x.writeStartElement(fuss ? QStringLiteral("w:ftr") : QStringLiteral("w:hdr"));
            Teilschreiber s{x, rels, medien, zaehler};
            s.rahmen(doc.teil(teil)->rootFrame());
            x.writeEndElement();
            x.writeEndDocument();
        }
        eintraege.append({QStringLiteral("word/") + datei, x.bytes()});
        eintraege.append({QStringLiteral("word/_rels/") + datei + QStringLiteral(".rels"), relsSchreiben(rels)});
        kopfIds[nr - 1] = QStringLiteral("rId%1").arg(++zaehler);
        dokRels.append({kopfIds[nr - 1], (fuss ? QStringLiteral("footer|") : QStringLiteral("header|")) + datei});
    }

    XmlText haupt(kDeklaration);
    {
        XmlText& x = haupt;
        namensraeume(x);
        x.writeStartElement(QStringLiteral("w:document"));
        x.writeStartElement(QStringLiteral("w:body"));
        Teilschreiber s{x, dokRels, medien, zaehler};
        s.rahmen(doc.haupttext()->rootFrame());
        x.writeStartElement(QStringLiteral("w:sectPr"));
        const char* art[] = {"default", "first", "default"};
        for (int i = 0; i < 3; ++i) {
            if (kopfIds[i].isEmpty())
                continue;
            x.writeEmptyElement(i == 2 ? QStringLiteral("w:footerReference") : QStringLiteral("w:headerReference"));
            x.writeAttribute(QStringLiteral("w:type"), QString::fromLatin1(art[i]));
            x.writeAttribute(QStringLiteral("r:id"), kopfIds[i]);
        }
        x.writeEmptyElement(QStringLiteral("w:pgSz"));
        x.writeAttribute(QStringLiteral("w:w"), QString::number(doc.pageWidth));
        x.writeAttribute(QStringLiteral("w:h"), QString::number(doc.pageHeight));
        if (doc.pageWidth > doc.pageHeight)
            x.writeAttribute(QStringLiteral("w:orient"), QStringLiteral("landscape"));
        x.writeEmptyElement(QStringLiteral("w:pgMar"));
        x.writeAttribute(QStringLiteral("w:top"), QString::number(doc.pageMarginT));
        x.writeAttribute(QStringLiteral("w:right"), QString::number(doc.pageMarginR));
        x.writeAttribute(QStringLiteral("w:bottom"), QString::number(doc.pageMarginB));
        x.writeAttribute(QStringLiteral("w:left"), QString::number(doc.pageMarginL));
        x.writeAttribute(QStringLiteral("w:header"), QString::number(std::min(720, doc.pageMarginT / 2)));
        x.writeAttribute(QStringLiteral("w:footer"), QString::number(std::min(720, doc.pageMarginB / 2)));
        x.writeAttribute(QStringLiteral("w:gutter"), QStringLiteral("0"));
        if (doc.headerFooter() & 2)
            x.writeEmptyElement(QStringLiteral("w:titlePg"));
        x.writeEndElement(); // sectPr
        x.writeEndElement(); // body
        x.writeEndElement(); // document
        x.writeEndDocument();
    }

    QByteArray stile;
    {
        QXmlStreamWriter x(&stile);
        x.writeStartDocument(QStringLiteral("1.0"), true);
        x.writeNamespace(W, QStringLiteral("w"));
        x.writeStartElement(QStringLiteral("w:styles"));
        x.writeStartElement(QStringLiteral("w:docDefaults"));
        x.writeStartElement(QStringLiteral("w:rPrDefault"));
        x.writeStartElement(QStringLiteral("w:rPr"));
        const QFont standard = doc.haupttext()->defaultFont();
        x.writeEmptyElement(QStringLiteral("w:rFonts"));
        x.writeAttribute(QStringLiteral("w:ascii"), standard.family());
        x.writeAttribute(QStringLiteral("w:hAnsi"), standard.family());
        x.writeEmptyElement(QStringLiteral("w:sz"));
        x.writeAttribute(QStringLiteral("w:val"), QString::number(qRound(standard.pointSizeF() * 2)));
        x.writeEndElement();
        x.writeEndElement();
        x.writeEndElement();
        x.writeEndElement();
        x.writeEndDocument();
    }

    QByteArray typen;
    {
        QXmlStreamWriter x(&typen);
        const QString CT = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
        x.writeStartDocument(QStringLiteral("1.0"), true);
        x.writeDefaultNamespace(CT);
        x.writeStartElement(CT, QStringLiteral("Types"));
        auto standard = [&](const char* endung, const char* typ) {
            x.writeEmptyElement(CT, QStringLiteral("Default"));
            x.writeAttribute(QStringLiteral("Extension"), QString::fromLatin1(endung));
            x.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(typ));
        };
        auto teil = [&](const QString& name, const QString& typ) {
            x.writeEmptyElement(CT, QStringLiteral("Override"));
            x.writeAttribute(QStringLiteral("PartName"), u'/' + name);
            x.writeAttribute(QStringLiteral("ContentType"), typ);
        };
        standard("rels", "application/vnd.openxmlformats-package.relationships+xml");
        standard("xml", "application/xml");
        standard("png", "image/png");
        const QString wml = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.");
        teil(QStringLiteral("word/document.xml"), wml + QStringLiteral("document.main+xml"));
        teil(QStringLiteral("word/styles.xml"), wml + QStringLiteral("styles+xml"));
        teil(QStringLiteral("word/numbering.xml"), wml + QStringLiteral("numbering+xml"));
        for (const auto& [name, _] : eintraege) {
            if (name.startsWith(QStringLiteral("word/header")))
                teil(name, wml + QStringLiteral("header+xml"));
            else if (name.startsWith(QStringLiteral("word/footer")))
                teil(name, wml + QStringLiteral("footer+xml"));
        }
        x.writeEndElement();
        x.writeEndDocument();
    }

    QList<std::pair<QString, QByteArray>> paket;
    paket.append({QStringLiteral("[Content_Types].xml"), typen});
    paket.append({QStringLiteral("_rels/.rels"),
                  relsSchreiben({{QStringLiteral("rId1"), QStringLiteral("officeDocument|word/document.xml")}})});
    paket.append({QStringLiteral("word/document.xml"), haupt.bytes()});
    paket.append({QStringLiteral("word/_rels/document.xml.rels"), relsSchreiben(dokRels)});
    paket.append({QStringLiteral("word/styles.xml"), stile});
    paket.append({QStringLiteral("word/numbering.xml"), nummerierung()});
    paket += eintraege;
    paket += medien;
    return zipSchreiben(paket);
}

void TxFormate::docxLesen(TxDokument& doc, const QByteArray& daten)
{
    ZipLeser zip(daten);
    // the main part as the package names it, else the usual place
    QString hauptteil = QStringLiteral("word/document.xml");
    {
        Beziehungen paket;
        if (const auto rels = zip.eintrag(QStringLiteral("_rels/.rels"))) {
            QXmlStreamReader x(*rels);
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == u"Relationship"
                    && x.attributes().value(QStringLiteral("Type")).endsWith(u"/officeDocument")) {
                    const QString z = normalisiert(QString(), x.attributes().value(QStringLiteral("Target")).toString());
                    if (SicherungsArchiv::sichererName(z))
                        hauptteil = z;
                }
            }
        }
    }
    const auto haupt = zip.eintrag(hauptteil);
    if (!haupt)
        throw TxFehler(kKeinDocx);
    const QSet<int> nummeriert = nummerierteListenLesen(zip);

    Teilleser leser(zip, beziehungenLesen(zip, hauptteil));
    leser.nummerierteListen = nummeriert;
    const QList<TxAufbau::Element> elemente = leser.lesen(*haupt);
    TxAufbau::einfuegen(doc.haupttext(), elemente);
    if (leser.pgW > 0 && leser.pgH > 0) {
        doc.pageWidth = leser.pgW;
        doc.pageHeight = leser.pgH;
    }
    if (leser.mL >= 0) {
        doc.pageMarginL = leser.mL;
        doc.pageMarginT = std::abs(leser.mT);
        doc.pageMarginR = leser.mR;
        doc.pageMarginB = std::abs(leser.mB);
    }
    int bits = 0;
    const std::tuple<QString, TxTeil, int> teile[] = {
        {leser.kopfStandard, TxTeil::Kopfzeile, 1},
        {leser.titelseite ? leser.kopfErste : QString(), TxTeil::ErsteKopfzeile, 2},
        {leser.fussStandard, TxTeil::Fusszeile, 4}};
    for (const auto& [pfad, teil, bit] : teile) {
        if (pfad.isEmpty())
            continue;
        const auto inhalt = zip.eintrag(pfad);
        if (!inhalt)
            continue;
        Teilleser kopf(zip, beziehungenLesen(zip, pfad));
        kopf.nummerierteListen = nummeriert;
        kopf.naechsteFeldId = leser.naechsteFeldId + 10000 * bit;
        TxAufbau::einfuegen(doc.teil(teil), kopf.lesen(*inhalt));
        bits |= bit;
    }
    doc.setHeaderFooter(bits);
    doc.layoutAnpassen();
}

}
