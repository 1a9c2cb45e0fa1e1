#include "core/report/RtfText.h"
#include "core/report/RichTextBild.h"
// RTF reading and writing for what a document holds: text, character and
// paragraph formats, lists, tables, embedded pictures, fields, links, page,
// headers and footer.

#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>

#include "core/report/RichTextDocument.h"

#include <QTextCursor>

namespace domv::report {

void listenPosition(const QTextBlock& block, int& einzug, int& textPosition)
{
    using namespace TextEigenschaft;
    const QTextBlockFormat f = block.blockFormat();
    const int ebene = block.textList() ? std::max(0, block.textList()->format().indent() - 1) : 0;
    textPosition = f.hasProperty(kTextPosition) ? f.intProperty(kTextPosition) : 720 * (ebene + 1);
    einzug = f.hasProperty(kListenEinzug) ? f.intProperty(kListenEinzug) : textPosition - 360;
}

void listenRand(QTextBlockFormat& format, int ebene, int einzug, int textPosition)
{
    using namespace TextEigenschaft;
    // Qt puts a list's text one indent (36 points) per level in; the margin adds the rest
    format.setProperty(kTextPosition, textPosition);
    format.setProperty(kListenEinzug, einzug);
    format.setLeftMargin(textPosition / double(kTwipsProPunkt) - 36.0 * (ebene + 1));
    format.setTextIndent(0);
}


QTextListFormat Textaufbau::listenformat(int ebene, bool nummeriert)
{
    QTextListFormat lf;
    static const QTextListFormat::Style punkte[] = {QTextListFormat::ListDisc, QTextListFormat::ListCircle,
                                                    QTextListFormat::ListSquare};
    lf.setStyle(nummeriert ? QTextListFormat::ListDecimal : punkte[std::clamp(ebene, 0, 8) % 3]);
    lf.setIndent(std::clamp(ebene, 0, 8) + 1);
    return lf;
}

namespace {
struct Bauer {
    QTextDocument* doc;
    QMap<std::pair<int, int>, QTextList*> listen;
    bool ersterBlock = true;

    void absatz(QTextCursor& c, const Textaufbau::Absatz& a)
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
                listen[key] = c.createList(Textaufbau::listenformat(a.ebene, a.nummeriert));
            }
            if (a.block.hasProperty(TextEigenschaft::kTextPosition)) {
                QTextBlockFormat f = c.blockFormat();
                listenRand(f, a.ebene, a.block.intProperty(TextEigenschaft::kListenEinzug),
                                       a.block.intProperty(TextEigenschaft::kTextPosition));
                c.setBlockFormat(f);
            }
        }
        for (const Textaufbau::Lauf& l : a.laeufe) {
            if (l.format.isImageFormat() && l.text == QString(QChar::ObjectReplacementCharacter))
                c.insertImage(l.format.toImageFormat());
            else
                c.insertText(l.text, l.format);
        }
    }

    void elemente(QTextCursor& c, const QList<Textaufbau::Element>& liste)
    {
        for (const Textaufbau::Element& e : liste) {
            if (const auto* a = std::get_if<Textaufbau::Absatz>(&e)) {
                absatz(c, *a);
                continue;
            }
            const auto& t = *std::get<std::shared_ptr<Textaufbau::Tabelle>>(e);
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
            c = tabelle->lastCursorPosition();
            c.movePosition(QTextCursor::NextBlock);
            ersterBlock = true; // the block after a table is the next paragraph's
        }
    }
};
}

void Textaufbau::einfuegen(QTextDocument* doc, const QList<Element>& elemente)
{
    doc->clear();
    QTextCursor c(doc);
    Bauer b{doc, {}, true};
    b.elemente(c, elemente);
    doc->clearUndoRedoStacks();
    doc->setModified(false);
}



namespace {

const QString kKeinRtf = QStringLiteral("Die Datei ist kein lesbares RTF-Dokument.");

// ---- writing ---------------------------------------------------------------

struct RtfSchreiber {
    QByteArray out;
    QStringList schriften;
    QList<QColor> farben;

    int schrift(const QString& name)
    {
        int i = int(schriften.indexOf(name));
        if (i < 0) {
            schriften.append(name);
            i = int(schriften.size() - 1);
        }
        return i;
    }
    int farbe(const QColor& c)
    {
        for (int i = 0; i < farben.size(); ++i)
            if (farben[i].rgb() == c.rgb())
                return i + 1;
        farben.append(c);
        return int(farben.size());
    }

    void text(const QString& t)
    {
        for (QChar ch : t) {
            const char16_t u = ch.unicode();
            if (u == u'\\' || u == u'{' || u == u'}') {
                out += '\\';
                out += char(u);
            } else if (u == u'\t') {
                out += "\\tab ";
            } else if (u == QChar::LineSeparator || u == u'\n') {
                out += "\\line ";
            } else if (u == QChar::Nbsp) {
                out += "\\~";
            } else if (u < 0x20) {
                continue;
            } else if (u < 0x80) {
                out += char(u);
            } else {
                out += "\\u" + QByteArray::number(qint16(u)) + '?';
            }
        }
    }

    void zeichen(const QTextCharFormat& f)
    {
        const QStringList fam = f.fontFamilies().toStringList();
        out += "\\plain";
        if (!fam.isEmpty())
            out += "\\f" + QByteArray::number(schrift(fam.first()));
        if (f.fontPointSize() > 0)
            out += "\\fs" + QByteArray::number(qRound(f.fontPointSize() * 2));
        if (f.fontWeight() >= QFont::Bold)
            out += "\\b";
        if (f.fontItalic())
            out += "\\i";
        if (f.fontUnderline())
            out += "\\ul";
        if (f.fontStrikeOut())
            out += "\\strike";
        if (f.foreground().style() != Qt::NoBrush)
            out += "\\cf" + QByteArray::number(farbe(f.foreground().color()));
        if (f.background().style() != Qt::NoBrush)
            out += "\\chcbpat" + QByteArray::number(farbe(f.background().color()));
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            out += "\\super";
        else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
            out += "\\sub";
        out += ' ';
    }

    void bild(const QTextImageFormat& f, const QTextDocument* doc)
    {
        const std::optional<Bildausgabe> b = bildAusgabe(f, doc);
        if (!b)
            return;
        out += "{\\pict\\pngblip\\picw" + QByteArray::number(b->image.width()) + "\\pich" + QByteArray::number(b->image.height())
            + "\\picwgoal" + QByteArray::number(qRound(b->breite * 20)) + "\\pichgoal" + QByteArray::number(qRound(b->hoehe * 20)) + "\n";
        const QByteArray hex = b->png.toHex();
        for (qsizetype i = 0; i < hex.size(); i += 128)
            out += hex.mid(i, 128) + '\n';
        out += "}";
    }

    void absatz(const QTextBlock& b, bool inTabelle, bool letzter, bool zelleEnde)
    {
        const QTextBlockFormat bf = b.blockFormat();
        out += "\\pard\\plain";
        if (inTabelle)
            out += "\\intbl";
        const Qt::Alignment al = bf.alignment() & Qt::AlignHorizontal_Mask;
        out += al & Qt::AlignHCenter ? "\\qc" : al & Qt::AlignRight ? "\\qr" : al & Qt::AlignJustify ? "\\qj" : "\\ql";
        if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            out += "\\pagebb";
        int li = qRound(bf.leftMargin() * 20);
        int fi = qRound(bf.textIndent() * 20);
        if (QTextList* liste = b.textList()) {
            const QTextListFormat lf = liste->format();
            const bool nummeriert = lf.style() <= QTextListFormat::ListDecimal && lf.style() != QTextListFormat::ListStyleUndefined
                && lf.style() != QTextListFormat::ListDisc && lf.style() != QTextListFormat::ListCircle
                && lf.style() != QTextListFormat::ListSquare;
            const int ebene = std::clamp(lf.indent() - 1, 0, 8);
            int einzug = 0;
            listenPosition(b, einzug, li);
            fi = einzug - li;
            out += "\\ls" + QByteArray(nummeriert ? "2" : "1") + "\\ilvl" + QByteArray::number(ebene);
        }
        out += "\\li" + QByteArray::number(li) + "\\ri" + QByteArray::number(qRound(bf.rightMargin() * 20)) + "\\fi"
            + QByteArray::number(fi) + "\\sb" + QByteArray::number(qRound(bf.topMargin() * 20)) + "\\sa"
            + QByteArray::number(qRound(bf.bottomMargin() * 20));
        if (bf.lineHeightType() == QTextBlockFormat::ProportionalHeight)
            out += "\\sl" + QByteArray::number(qRound(bf.lineHeight() * 240 / 100)) + "\\slmult1";
        out += ' ';
        if (QTextList* liste = b.textList()) {
            // the marker for readers that do not know lists
            out += "{\\listtext\\plain ";
            text(liste->itemText(b));
            out += "\\tab}";
        }
        int offenesFeld = 0;
        auto feldSchliessen = [&] {
            if (offenesFeld)
                out += "}}";
            offenesFeld = 0;
        };
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat cf = frag.charFormat();
            const int feld = cf.intProperty(TextEigenschaft::kFeldId);
            if (feld != offenesFeld) {
                feldSchliessen();
                if (feld) {
                    out += "{\\field{\\*\\fldinst ";
                    if (cf.intProperty(TextEigenschaft::kFeldTyp) == 1) {
                        out += "HYPERLINK \"";
                        text(cf.anchorHref());
                        out += "\"";
                    } else {
                        out += "MERGEFIELD Feld" + QByteArray::number(cf.intProperty(TextEigenschaft::kFeldDaten));
                    }
                    out += "}{\\fldrslt ";
                    offenesFeld = feld;
                }
            }
            out += '{';
            zeichen(cf);
            if (cf.isImageFormat())
                bild(cf.toImageFormat(), b.document());
            else
                text(frag.text());
            out += '}';
        }
        feldSchliessen();
        if (zelleEnde)
            out += "\\cell\n";
        else if (!letzter)
            out += "\\par\n";
    }

    void tabelle(QTextTable* t)
    {
        const QList<QTextLength> breiten = t->format().columnWidthConstraints();
        for (int r = 0; r < t->rows(); ++r) {
            out += "\\trowd\\trgaph108";
            int x = 0;
            for (int s = 0; s < t->columns(); ++s) {
                const int w = s < breiten.size() && breiten[s].type() == QTextLength::FixedLength
                    ? qRound(breiten[s].rawValue() * 20)
                    : 9000 / t->columns();
                x += w;
                out += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10"
                       "\\cellx" + QByteArray::number(x);
            }
            out += '\n';
            for (int s = 0; s < t->columns(); ++s) {
                const QTextTableCell zelle = t->cellAt(r, s);
                QList<QTextBlock> bloecke;
                if (zelle.row() == r && zelle.column() == s)
                    for (QTextBlock b = zelle.firstCursorPosition().block();
                         b.isValid() && b.position() <= zelle.lastCursorPosition().position(); b = b.next())
                        bloecke.append(b);
                if (bloecke.isEmpty()) {
                    out += "\\pard\\intbl \\cell\n";
                    continue;
                }
                for (int i = 0; i < bloecke.size(); ++i)
                    absatz(bloecke[i], true, false, i == bloecke.size() - 1);
            }
            out += "\\row\n";
        }
    }

    void rahmen(QTextFrame* frame)
    {
        // the last paragraph of a part ends without \par, so that reading adds none
        QList<std::variant<QTextBlock, QTextTable*>> teile;
        std::function<void(QTextFrame*)> sammeln = [&](QTextFrame* f) {
            for (auto it = f->begin(); !it.atEnd(); ++it) {
                if (QTextFrame* kind = it.currentFrame()) {
                    if (auto* t = qobject_cast<QTextTable*>(kind))
                        teile.append(t);
                    else
                        sammeln(kind);
                } else if (it.currentBlock().isValid()) {
                    teile.append(it.currentBlock());
                }
            }
        };
        sammeln(frame);
        for (int i = 0; i < teile.size(); ++i) {
            if (auto* b = std::get_if<QTextBlock>(&teile[i]))
                absatz(*b, false, i == teile.size() - 1, false);
            else
                tabelle(std::get<QTextTable*>(teile[i]));
        }
    }
};

QByteArray listentabelle()
{
    QByteArray t = "{\\*\\listtable";
    for (int liste = 1; liste <= 2; ++liste) {
        t += "{\\list\\listtemplateid" + QByteArray::number(liste);
        for (int l = 0; l < 9; ++l) {
            if (liste == 1)
                t += "{\\listlevel\\levelnfc23\\leveljc0\\levelfollow0\\levelstartat1{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}";
            else
                t += "{\\listlevel\\levelnfc0\\leveljc0\\levelfollow0\\levelstartat1{\\leveltext\\'02\\'0"
                    + QByteArray::number(l) + ".;}{\\levelnumbers\\'01;}";
            t += "\\fi-360\\li" + QByteArray::number(720 * (l + 1)) + "}";
        }
        t += "\\listid" + QByteArray::number(liste) + "}";
    }
    t += "}{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}"
         "{\\listoverride\\listid2\\listoverridecount0\\ls2}}\n";
    return t;
}

// ---- reading ---------------------------------------------------------------

enum class Ziel { Text, Ueberspringen, Schriften, Farben, Feldbefehl, Bild, Listentext };

struct Gruppe {
    Ziel ziel = Ziel::Text;
    QTextCharFormat format;
    int uc = 1;
    int teil = 0; // 0 main, else bit of the header part
};

class RtfLeser {
public:
    RtfLeser(const QByteArray& daten) : m_daten(daten) {}

    void lesen(RtfDokument& doc)
    {
        if (!m_daten.startsWith("{\\rtf"))
            throw RtfFehler(kKeinRtf);
        m_stapel.append(Gruppe());
        m_teile[0] = {};
        neuerAbsatz();
        qsizetype i = 0;
        int tiefe = 0;
        while (i < m_daten.size()) {
            const char c = m_daten[i];
            if (c == '{') {
                m_stapel.append(Gruppe(m_stapel.last())); // a group inherits its parent's state
                m_gruppeNeu = true;
                ++tiefe;
                ++i;
                if (tiefe > 200)
                    throw RtfFehler(kKeinRtf);
                continue;
            }
            if (c == '}') {
                gruppeEnde();
                if (m_stapel.size() <= 1)
                    break;
                m_stapel.removeLast();
                --tiefe;
                ++i;
                continue;
            }
            if (c == '\\') {
                // "\*" marks the destination that follows; the group is still new for it
                const bool stern = i + 1 < m_daten.size() && m_daten[i + 1] == '*';
                i = steuerwort(i + 1);
                if (!stern)
                    m_gruppeNeu = false;
                continue;
            }
            if (c == '\r' || c == '\n') {
                ++i;
                continue;
            }
            m_gruppeNeu = false;
            zeichen(QByteArray(1, c));
            ++i;
        }
        absatzEnde(false);
        tabelleSchliessen();
        Textaufbau::einfuegen(doc.haupttext, m_teile[0]);
        int bits = 0;
        for (int bit : {1, 2, 4})
            if (m_teile.contains(bit) && doc.teil) {
                if (QTextDocument* t = doc.teil(bit)) {
                    Textaufbau::einfuegen(t, m_teile[bit]);
                    bits |= bit;
                }
            }
        if (!m_titelseite)
            bits &= ~2;
        doc.kopfFuss = bits;
        if (m_pw > 0 && m_ph > 0) {
            doc.seitenbreite = m_pw;
            doc.seitenhoehe = m_ph;
        }
        if (m_ml >= 0) doc.randLinks = m_ml;
        if (m_mr >= 0) doc.randRechts = m_mr;
        if (m_mt >= 0) doc.randOben = m_mt;
        if (m_mb >= 0) doc.randUnten = m_mb;
    }

private:
    QByteArray m_daten;
    QList<Gruppe> m_stapel;
    bool m_gruppeNeu = false;
    QMap<int, QList<Textaufbau::Element>> m_teile;
    QMap<int, QString> m_schriften;
    QList<QColor> m_farben;
    QByteArray m_schriftname;
    int m_schriftNr = 0;
    int m_rot = 0, m_gruen = 0, m_blau = 0;
    QString m_feldbefehl;
    QByteArray m_bildHex;
    bool m_bildPng = false;
    double m_bildW = 0, m_bildH = 0;
    int m_uebrig = 0; // characters still to skip after \u
    QByteArray m_codepage = "windows-1252";
    int m_naechsteFeldId = 1;
    int m_pw = 0, m_ph = 0, m_ml = -1, m_mr = -1, m_mt = -1, m_mb = -1;
    bool m_titelseite = false;
    // the paragraph being read
    Textaufbau::Absatz m_absatz;
    bool m_intbl = false;
    // the table being read
    std::shared_ptr<Textaufbau::Tabelle> m_tabelle;
    QList<QList<Textaufbau::Element>> m_zeile;
    QList<Textaufbau::Element> m_zelle;
    QList<int> m_cellx;
    int m_teilDerTabelle = 0;

    Gruppe& g() { return m_stapel.last(); }

    void neuerAbsatz()
    {
        m_absatz = {};
        m_intbl = false;
    }

    QList<Textaufbau::Element>& zielliste() { return m_teile[g().teil]; }

    void tabelleSchliessen()
    {
        if (!m_tabelle)
            return;
        if (!m_zelle.isEmpty())
            m_zeile.append(m_zelle);
        if (!m_zeile.isEmpty())
            m_tabelle->zeilen.append(m_zeile);
        m_zelle.clear();
        m_zeile.clear();
        m_teile[m_teilDerTabelle].append(m_tabelle);
        m_tabelle.reset();
    }

    void absatzEnde(bool zelle)
    {
        if (m_absatz.liste != 0) {
            // \li is where a list paragraph's text stands, \fi takes the mark back
            const int li = qRound(m_absatz.block.leftMargin() * 20);
            const int fi = qRound(m_absatz.block.textIndent() * 20);
            m_absatz.block.setProperty(TextEigenschaft::kTextPosition, li);
            m_absatz.block.setProperty(TextEigenschaft::kListenEinzug, li + fi);
        }
        if (m_intbl) {
            if (!m_tabelle) {
                m_tabelle = std::make_shared<Textaufbau::Tabelle>();
                m_teilDerTabelle = g().teil;
                QList<int> breiten;
                int vorher = 0;
                for (int x : m_cellx) {
                    breiten.append(x - vorher);
                    vorher = x;
                }
                m_tabelle->breitenTwips = breiten;
            }
            m_zelle.append(m_absatz);
            if (zelle) {
                m_zeile.append(m_zelle);
                m_zelle.clear();
            }
        } else {
            tabelleSchliessen();
            zielliste().append(m_absatz);
        }
        const Textaufbau::Absatz vorher = m_absatz;
        const bool tbl = m_intbl;
        m_absatz = {};
        // paragraph properties carry on until \pard
        m_absatz.block = vorher.block;
        m_absatz.block.clearProperty(QTextFormat::PageBreakPolicy);
        m_absatz.liste = vorher.liste;
        m_absatz.ebene = vorher.ebene;
        m_absatz.nummeriert = vorher.nummeriert;
        m_intbl = tbl;
    }

    void zeichen(const QByteArray& bytes)
    {
        if (m_uebrig > 0) {
            m_uebrig -= int(bytes.size());
            return;
        }
        switch (g().ziel) {
        case Ziel::Text: {
            QStringDecoder dec(m_codepage.constData());
            if (!dec.isValid())
                dec = QStringDecoder("windows-1252");
            text(dec.decode(bytes));
            break;
        }
        case Ziel::Schriften:
            if (bytes == ";") {
                schriftFertig();
            } else {
                m_schriftname += bytes;
            }
            break;
        case Ziel::Farben:
            if (bytes == ";") {
                m_farben.append(QColor(m_rot, m_gruen, m_blau));
                m_rot = m_gruen = m_blau = 0;
            }
            break;
        case Ziel::Feldbefehl: m_feldbefehl += QString::fromLatin1(bytes); break;
        case Ziel::Bild: m_bildHex += bytes; break;
        default: break;
        }
    }

    void text(const QString& t)
    {
        if (g().ziel != Ziel::Text || t.isEmpty())
            return;
        if (!m_absatz.laeufe.isEmpty() && m_absatz.laeufe.last().format == g().format
            && !m_absatz.laeufe.last().format.isImageFormat())
            m_absatz.laeufe.last().text += t;
        else
            m_absatz.laeufe.append({t, g().format});
    }

    void gruppeEnde()
    {
        Gruppe& gr = g();
        // a header or footer whose last paragraph has no \par keeps it
        if (m_stapel.size() >= 2 && gr.teil != m_stapel[m_stapel.size() - 2].teil) {
            if (!m_absatz.laeufe.isEmpty())
                absatzEnde(false);
            tabelleSchliessen();
            m_absatz = {};
            m_intbl = false;
        }
        if (gr.ziel == Ziel::Schriften && !m_schriftname.trimmed().isEmpty())
            schriftFertig();
        if (gr.ziel == Ziel::Bild && m_stapel.size() >= 2 && m_stapel[m_stapel.size() - 2].ziel != Ziel::Bild) {
            bildFertig();
        }
    }

    void schriftFertig()
    {
        const QByteArray name = m_schriftname.trimmed();
        if (!name.isEmpty())
            m_schriften[m_schriftNr] = QString::fromLatin1(name);
        m_schriftname.clear();
    }

    void bildFertig()
    {
        const QByteArray bytes = QByteArray::fromHex(m_bildHex);
        m_bildHex.clear();
        if (!m_bildPng && !bytes.startsWith("\xff\xd8"))
            return; // only PNG and JPEG pictures
        if (bytes.size() > report::RichTextDocument::kMaxImageBytes)
            return;
        const std::optional<PngBild> b = alsPng(bytes);
        if (!b)
            return;
        QTextImageFormat f = bildFormat(b->png, m_stapel[m_stapel.size() - 2].format);
        if (m_bildW > 0 && m_bildH > 0) {
            f.setWidth(m_bildW / 20);
            f.setHeight(m_bildH / 20);
        }
        m_absatz.laeufe.append({QString(QChar::ObjectReplacementCharacter), f});
    }

    void feldBeginnen()
    {
        // the instruction was read; the result's runs carry the field
        QTextCharFormat& f = g().format;
        static const QRegularExpression merge(QStringLiteral("^\\s*MERGEFIELD\\s+\"?(?:Feld)?(\\d*)"));
        static const QRegularExpression link(QStringLiteral("^\\s*HYPERLINK\\s+\"([^\"]*)\""));
        if (const auto m = merge.match(m_feldbefehl); m.hasMatch()) {
            f.setProperty(TextEigenschaft::kFeldId, m_naechsteFeldId++);
            f.setProperty(TextEigenschaft::kFeldTyp, 0);
            f.setProperty(TextEigenschaft::kFeldDaten, m.captured(1).toInt());
        } else if (const auto l = link.match(m_feldbefehl); l.hasMatch()) {
            f.setProperty(TextEigenschaft::kFeldId, m_naechsteFeldId++);
            f.setProperty(TextEigenschaft::kFeldTyp, 1);
            f.setAnchor(true);
            f.setAnchorHref(l.captured(1));
        }
        m_feldbefehl.clear();
    }

    qsizetype steuerwort(qsizetype i)
    {
        if (i >= m_daten.size())
            return i;
        const char c = m_daten[i];
        if (!std::isalpha(uchar(c))) {
            if (c == '\'') {
                const QByteArray hex = m_daten.mid(i + 1, 2);
                zeichen(QByteArray::fromHex(hex));
                return i + 3;
            }
            if (c == '*') {
                if (m_gruppeNeu)
                    g().ziel = Ziel::Ueberspringen;
                return i + 1;
            }
            if (c == '~')
                zeichen("\xa0");
            else if (c == '\\' || c == '{' || c == '}')
                zeichen(QByteArray(1, c));
            else if (c == '\n' || c == '\r')
                absatzEnde(false);
            return i + 1;
        }
        qsizetype j = i;
        while (j < m_daten.size() && std::isalpha(uchar(m_daten[j])))
            ++j;
        const QByteArray wort = m_daten.mid(i, j - i);
        bool hatZahl = false;
        int zahl = 0;
        qsizetype k = j;
        if (k < m_daten.size() && (m_daten[k] == '-' || std::isdigit(uchar(m_daten[k])))) {
            ++k;
            while (k < m_daten.size() && std::isdigit(uchar(m_daten[k])))
                ++k;
            zahl = m_daten.mid(j, k - j).toInt();
            hatZahl = true;
        }
        if (k < m_daten.size() && m_daten[k] == ' ')
            ++k;
        wortAusfuehren(wort, hatZahl, zahl);
        return k;
    }

    void wortAusfuehren(const QByteArray& w, bool hatZahl, int n)
    {
        Gruppe& gr = g();
        const bool neu = m_gruppeNeu;
        // destinations
        if (neu) {
            if (w == "fonttbl") { gr.ziel = Ziel::Schriften; return; }
            if (w == "colortbl") { gr.ziel = Ziel::Farben; return; }
            if (w == "fldinst") { gr.ziel = Ziel::Feldbefehl; m_feldbefehl.clear(); return; }
            if (w == "fldrslt") { gr.ziel = Ziel::Text; feldBeginnen(); return; }
            if (w == "pict") { gr.ziel = Ziel::Bild; m_bildPng = false; m_bildHex.clear(); m_bildW = m_bildH = 0; return; }
            if (w == "listtext" || w == "pntext") { gr.ziel = Ziel::Listentext; return; }
            if (w == "header" || w == "headerr" || w == "headerf" || w == "footer" || w == "footerr") {
                gr.teil = w == "headerf" ? 2 : w.startsWith("header") ? 1 : 4;
                gr.ziel = Ziel::Text;
                gr.format = {};
                m_teile[gr.teil].clear();
                return;
            }
            if (w == "footerf" || w == "headerl" || w == "footerl" || w == "stylesheet" || w == "info"
                || w == "listtable" || w == "listoverridetable" || w == "object" || w == "nonshppict"
                || w == "xe" || w == "tc" || w == "filetbl" || w == "revtbl" || w == "rsidtbl" || w == "generator"
                || w == "pn") {
                gr.ziel = Ziel::Ueberspringen;
                return;
            }
        }
        if (gr.ziel == Ziel::Ueberspringen || gr.ziel == Ziel::Listentext)
            return;
        if (gr.ziel == Ziel::Schriften) {
            if (w == "f")
                m_schriftNr = n;
            return;
        }
        if (gr.ziel == Ziel::Farben) {
            if (w == "red") m_rot = n;
            else if (w == "green") m_gruen = n;
            else if (w == "blue") m_blau = n;
            return;
        }
        if (gr.ziel == Ziel::Bild) {
            if (w == "pngblip") m_bildPng = true;
            else if (w == "picwgoal") m_bildW = n;
            else if (w == "pichgoal") m_bildH = n;
            else if (w == "bin") gr.ziel = Ziel::Ueberspringen; // binary pictures are not taken
            return;
        }
        if (gr.ziel == Ziel::Feldbefehl)
            return;
        QTextCharFormat& f = gr.format;
        const bool an = !hatZahl || n != 0;
        if (w == "ansicpg") m_codepage = "windows-" + QByteArray::number(n);
        else if (w == "paperw") m_pw = n;
        else if (w == "paperh") m_ph = n;
        else if (w == "margl") m_ml = n;
        else if (w == "margr") m_mr = n;
        else if (w == "margt") m_mt = n;
        else if (w == "margb") m_mb = n;
        else if (w == "titlepg") m_titelseite = true;
        else if (w == "plain") {
            const QTextCharFormat alt = f;
            f = {};
            for (int p : {TextEigenschaft::kFeldId, TextEigenschaft::kFeldTyp, TextEigenschaft::kFeldDaten})
                if (alt.hasProperty(p))
                    f.setProperty(p, alt.property(p));
            if (alt.isAnchor()) {
                f.setAnchor(true);
                f.setAnchorHref(alt.anchorHref());
            }
        }
        else if (w == "b") f.setFontWeight(an ? QFont::Bold : QFont::Normal);
        else if (w == "i") f.setFontItalic(an);
        else if (w == "ul") f.setFontUnderline(an);
        else if (w == "ulnone") f.setFontUnderline(false);
        else if (w == "strike") f.setFontStrikeOut(an);
        else if (w == "fs") f.setFontPointSize(n / 2.0);
        else if (w == "f") { if (m_schriften.contains(n)) f.setFontFamilies({m_schriften.value(n)}); }
        // entry 0 of the colour table is the automatic colour
        else if (w == "cf") { if (n >= 1 && n < m_farben.size()) f.setForeground(m_farben[n]); else f.clearForeground(); }
        else if (w == "chcbpat" || w == "highlight" || w == "cb") { if (n >= 1 && n < m_farben.size()) f.setBackground(m_farben[n]); else f.clearBackground(); }
        else if (w == "super") f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (w == "sub") f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        else if (w == "nosupersub") f.setVerticalAlignment(QTextCharFormat::AlignNormal);
        else if (w == "uc") gr.uc = n;
        else if (w == "u") {
            zeichenUnicode(n < 0 ? n + 65536 : n);
        }
        else if (w == "tab") text(QStringLiteral("\t"));
        else if (w == "line") text(QString(QChar::LineSeparator));
        else if (w == "par") absatzEnde(false);
        else if (w == "cell") absatzEnde(true);
        else if (w == "row") {
            if (m_tabelle) {
                if (!m_zelle.isEmpty()) { m_zeile.append(m_zelle); m_zelle.clear(); }
                m_tabelle->zeilen.append(m_zeile);
                m_zeile.clear();
            }
        }
        else if (w == "trowd") { m_cellx.clear(); }
        else if (w == "cellx") m_cellx.append(n);
        else if (w == "intbl") m_intbl = true;
        else if (w == "pard") {
            m_absatz.block = {};
            m_absatz.liste = 0;
            m_absatz.ebene = 0;
            m_intbl = false;
        }
        else if (w == "ql") m_absatz.block.setAlignment(Qt::AlignLeft);
        else if (w == "qc") m_absatz.block.setAlignment(Qt::AlignHCenter);
        else if (w == "qr") m_absatz.block.setAlignment(Qt::AlignRight);
        else if (w == "qj") m_absatz.block.setAlignment(Qt::AlignJustify);
        else if (w == "li") m_absatz.block.setLeftMargin(n / 20.0);
        else if (w == "ri") m_absatz.block.setRightMargin(n / 20.0);
        else if (w == "fi") m_absatz.block.setTextIndent(n / 20.0);
        else if (w == "sb") m_absatz.block.setTopMargin(n / 20.0);
        else if (w == "sa") m_absatz.block.setBottomMargin(n / 20.0);
        else if (w == "sl") m_zeilenabstand = n;
        else if (w == "slmult") {
            if (n == 1 && m_zeilenabstand > 0)
                m_absatz.block.setLineHeight(m_zeilenabstand * 100.0 / 240, QTextBlockFormat::ProportionalHeight);
        }
        else if (w == "pagebb") m_absatz.block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        else if (w == "page") {
            absatzEnde(false);
            m_absatz.block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        }
        else if (w == "ls") {
            m_absatz.liste = n;
            m_absatz.nummeriert = n == 2;
        }
        else if (w == "ilvl") m_absatz.ebene = std::clamp(n, 0, 8);
        else if (w == "emdash") text(QString(QChar(0x2014)));
        else if (w == "endash") text(QString(QChar(0x2013)));
        else if (w == "bullet") text(QString(QChar(0x2022)));
        else if (w == "lquote") text(QString(QChar(0x2018)));
        else if (w == "rquote") text(QString(QChar(0x2019)));
        else if (w == "ldblquote") text(QString(QChar(0x201C)));
        else if (w == "rdblquote") text(QString(QChar(0x201D)));
    }

    int m_zeilenabstand = 0;


    void zeichenUnicode(int code)
    {
        if (g().ziel == Ziel::Text)
            text(QString(QChar(char16_t(code))));
        else if (g().ziel == Ziel::Feldbefehl)
            m_feldbefehl += QChar(char16_t(code));
        m_uebrig = g().uc;
    }
};

}

QByteArray rtfSchreiben(const RtfDokument& doc)
{
    RtfSchreiber s;
    s.schrift(doc.haupttext->defaultFont().family());
    QByteArray koerper;
    koerper += "\\paperw" + QByteArray::number(doc.seitenbreite) + "\\paperh" + QByteArray::number(doc.seitenhoehe)
        + "\\margl" + QByteArray::number(doc.randLinks) + "\\margr" + QByteArray::number(doc.randRechts) + "\\margt"
        + QByteArray::number(doc.randOben) + "\\margb" + QByteArray::number(doc.randUnten);
    if (doc.kopfFuss & 2)
        koerper += "\\titlepg";
    koerper += "\\sectd";
    if (doc.kopfFuss & 2)
        koerper += "\\titlepg";
    koerper += '\n';
    const std::pair<int, const char*> kopfteile[] = {{1, "header"}, {2, "headerf"}, {4, "footer"}};
    for (const auto& [teil, wort] : kopfteile) {
        QTextDocument* teilText = doc.teil && (doc.kopfFuss & teil) ? doc.teil(teil) : nullptr;
        if (!teilText)
            continue;
        s.out.clear();
        s.rahmen(teilText->rootFrame());
        koerper += "{\\" + QByteArray(wort) + ' ' + s.out + "\\par}\n";
        if (teil == 4)
            koerper += "{\\footerf " + s.out + "\\par}\n"; // the first page has the same footer
    }
    s.out.clear();
    s.rahmen(doc.haupttext->rootFrame());
    koerper += s.out;

    QByteArray kopf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < s.schriften.size(); ++i) {
        kopf += "{\\f" + QByteArray::number(i) + "\\fnil ";
        RtfSchreiber name;
        name.text(s.schriften[i]);
        kopf += name.out + ";}";
    }
    kopf += "}\n{\\colortbl;";
    for (const QColor& c : s.farben)
        kopf += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
            + QByteArray::number(c.blue()) + ';';
    kopf += "}\n" + listentabelle();
    kopf += "\\deflang1031\\fs" + QByteArray::number(qRound(doc.haupttext->defaultFont().pointSizeF() * 2)) + '\n';
    return kopf + koerper + "}\n";
}

void rtfLesen(RtfDokument& doc, const QByteArray& daten)
{
    RtfLeser leser(daten);
    leser.lesen(doc);
}

QByteArray rtfSchreiben(const QTextDocument& doc)
{
    RtfDokument d;
    d.haupttext = const_cast<QTextDocument*>(&doc);
    return rtfSchreiben(d);
}

void rtfLesen(QTextDocument& doc, const QByteArray& daten)
{
    RtfDokument d;
    d.haupttext = &doc;
    rtfLesen(d, daten);
}

}
