#include "correspondence/ui/TX.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <optional>

#include "core/FileWrite.h"
#include "core/report/RichTextBild.h"
#include "core/report/RichTextDocument.h"
#include "correspondence/TxAufbau.h"
#include "correspondence/TxFormate.h"
#include "correspondence/TxSeiten.h"

namespace domv {

TX::TX(QWidget* parent) : QAbstractScrollArea(parent), m_cursor(m_dok.haupttext())
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    bereichAnpassen();
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TX::AnsichtGeaendert);
}

TX::~TX() = default;

// ---- documents ----------------------------------------------------------------

QByteArray TX::SaveToMemory() const
{
    return TxFormate::eigenformatSchreiben(m_dok);
}

QByteArray TX::Save(int format)
{
    return TxFormate::speichern(m_dok, format);
}

bool TX::Load(const QByteArray& daten, int format, QString* fehler)
{
    try {
        TxFormate::laden(m_dok, daten, format);
    } catch (const TxFehler& e) {
        if (fehler)
            *fehler = e.text();
        return false;
    }
    m_aktiv = TxTeil::Haupttext;
    m_cursor = QTextCursor(m_dok.haupttext());
    nachAenderung();
    return true;
}

bool TX::LoadFile(const QString& datei, int format, QString* fehler)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(datei);
        return false;
    }
    return Load(f.readAll(), format, fehler);
}

bool TX::SaveFile(const QString& datei, int format, QString* fehler)
{
    try {
        return FileWrite::replaceFile(datei, Save(format), fehler);
    } catch (const TxFehler& e) {
        if (fehler)
            *fehler = e.text();
        return false;
    }
}

void TX::Clear()
{
    m_dok.leeren();
    m_aktiv = TxTeil::Haupttext;
    m_cursor = QTextCursor(m_dok.haupttext());
    nachAenderung();
}

QString TX::Text() const
{
    return m_dok.haupttext()->toPlainText();
}

QString TX::SaveToText(int format) const
{
    return format == TxFormat::Html ? m_dok.haupttext()->toHtml() : m_dok.haupttext()->toPlainText();
}

bool TX::InsertFile(const QString& datei, int format, QString* fehler)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(datei);
        return false;
    }
    TxDokument eingefuegt;
    try {
        TxFormate::laden(eingefuegt, f.readAll(), format);
    } catch (const TxFehler& e) {
        if (fehler)
            *fehler = e.text();
        return false;
    }
    if (TxDokument::feldInnen(aktiv(), m_cursor.position()))
        return false;
    // the inserted fields get ids of this document
    QHash<int, int> neueIds;
    for (const TxDokument::Feld& feld : TxDokument::felder(eingefuegt.haupttext())) {
        int s = 0, e = 0;
        if (!TxDokument::feldBereich(eingefuegt.haupttext(), feld.id, s, e))
            continue;
        QTextCursor c(eingefuegt.haupttext());
        c.setPosition(s);
        c.setPosition(e, QTextCursor::KeepAnchor);
        QTextCharFormat id;
        id.setProperty(TxDokument::kFeldId, -(int(neueIds.size()) + 1)); // apart from the ids read
        neueIds.insert(-(int(neueIds.size()) + 1), m_dok.neueFeldId());
        c.mergeCharFormat(id);
    }
    for (auto it = neueIds.cbegin(); it != neueIds.cend(); ++it) {
        int s = 0, e = 0;
        if (!TxDokument::feldBereich(eingefuegt.haupttext(), it.key(), s, e))
            continue;
        QTextCursor c(eingefuegt.haupttext());
        c.setPosition(s);
        c.setPosition(e, QTextCursor::KeepAnchor);
        QTextCharFormat id;
        id.setProperty(TxDokument::kFeldId, it.value());
        c.mergeCharFormat(id);
    }
    m_cursor.insertFragment(QTextDocumentFragment(eingefuegt.haupttext()));
    nachAenderung();
    return true;
}

void TX::setSelStart(int pos)
{
    m_cursor.setPosition(std::clamp(pos, 0, aktiv()->characterCount() - 1));
    emit PosChange();
    viewport()->update();
}

void TX::setSelLength(int laenge)
{
    const int start = m_cursor.selectionStart();
    m_cursor.setPosition(start);
    m_cursor.setPosition(std::clamp(start + laenge, 0, aktiv()->characterCount() - 1), QTextCursor::KeepAnchor);
    emit PosChange();
    viewport()->update();
}

QTextCharFormat TX::ohneFeld(QTextCharFormat f) const
{
    if (!f.hasProperty(TxDokument::kFeldId))
        return f;
    const bool link = f.intProperty(TxDokument::kFeldTyp) == 1;
    for (int p : {TxDokument::kFeldId, TxDokument::kFeldTyp, TxDokument::kFeldDaten})
        f.clearProperty(p);
    if (link) {
        f.setAnchor(false);
        f.clearProperty(QTextFormat::AnchorHref);
        f.clearForeground();
        f.setFontUnderline(false);
    }
    return f;
}

void TX::feldGrenzen(QTextCursor& c) const
{
    int start = c.selectionStart(), ende = c.selectionEnd();
    int fs = 0, fe = 0;
    if (const int links = TxDokument::feldAn(aktiv(), start); links && TxDokument::feldBereich(aktiv(), links, fs, fe))
        start = std::min(start, fs);
    if (const int rechts = TxDokument::feldAn(aktiv(), ende - 1);
        rechts && ende > start && TxDokument::feldBereich(aktiv(), rechts, fs, fe))
        ende = std::max(ende, fe);
    c.setPosition(start);
    c.setPosition(ende, QTextCursor::KeepAnchor);
}

bool TX::tippen(const QString& text)
{
    if (!bearbeitbar() || text.isEmpty())
        return false;
    if (m_cursor.hasSelection()) {
        feldGrenzen(m_cursor);
    } else if (const int feld = TxDokument::feldInnen(aktiv(), m_cursor.position())) {
        if (!FieldChangeable(feld))
            return false; // a field's text is its own: nothing is typed into it
        m_cursor.insertText(text, m_cursor.charFormat());
        nachAenderung();
        return true;
    }
    m_cursor.insertText(text, ohneFeld(m_cursor.charFormat()));
    nachAenderung();
    return true;
}

void TX::setSelText(const QString& text)
{
    tippen(text);
}

void TX::Copy()
{
    if (m_cursor.hasSelection())
        QApplication::clipboard()->setText(m_cursor.selectedText()
                                               .replace(QChar::ParagraphSeparator, u'\n')
                                               .replace(QChar::LineSeparator, u'\n'));
}

void TX::Cut()
{
    if (!m_cursor.hasSelection() || !bearbeitbar())
        return;
    Copy();
    Delete();
}

void TX::Paste()
{
    tippen(QApplication::clipboard()->text());
}

void TX::Delete()
{
    if (loeschen(false))
        nachAenderung();
}

// ---- fields ---------------------------------------------------------------------

namespace {
QTextCharFormat feldFormat(const QTextDocument* doc, int id)
{
    int s = 0, e = 0;
    if (!TxDokument::feldBereich(doc, id, s, e))
        return {};
    QTextCursor c(const_cast<QTextDocument*>(doc));
    c.setPosition(s + 1);
    return c.charFormat();
}

// A cursor at an input position inside a field goes behind it: nothing is typed into a field.
void hinterFeld(QTextCursor& c, const QTextDocument* doc)
{
    int s = 0, e = 0;
    if (const int id = TxDokument::feldInnen(doc, c.position()); id && TxDokument::feldBereich(doc, id, s, e))
        c.setPosition(e);
}

// A cursor over the whole field; nothing for a field the part does not hold.
std::optional<QTextCursor> feldCursor(QTextDocument* doc, int id)
{
    int s = 0, e = 0;
    if (!TxDokument::feldBereich(doc, id, s, e))
        return std::nullopt;
    QTextCursor c(doc);
    c.setPosition(s);
    c.setPosition(e, QTextCursor::KeepAnchor);
    return c;
}

// One property of the field's format, on every character of it.
bool feldEigenschaftSetzen(QTextDocument* doc, int id, int eigenschaft, const QVariant& wert)
{
    std::optional<QTextCursor> c = feldCursor(doc, id);
    if (!c)
        return false;
    QTextCharFormat f;
    f.setProperty(eigenschaft, wert);
    c->mergeCharFormat(f);
    return true;
}
}

void TX::FieldInsert(const QString& text, int nummer)
{
    hinterFeld(m_cursor, aktiv());
    m_cursor.setCharFormat(ohneFeld(m_cursor.charFormat()));
    m_dok.feldEinfuegen(m_cursor, nummer, text);
    nachAenderung();
}

void TX::LinkInsert(const QString& text, const QString& ziel)
{
    hinterFeld(m_cursor, aktiv());
    m_cursor.setCharFormat(ohneFeld(m_cursor.charFormat()));
    m_dok.linkEinfuegen(m_cursor, ziel, text);
    nachAenderung();
}

int TX::FieldAtInputPos() const
{
    const int pos = m_cursor.position();
    if (const int innen = TxDokument::feldInnen(aktiv(), pos))
        return innen;
    if (const int rechts = TxDokument::feldAn(aktiv(), pos))
        return rechts;
    return TxDokument::feldAn(aktiv(), pos - 1);
}

bool TX::FieldDelete(int id)
{
    if (id == 0)
        id = FieldAtInputPos();
    int s = 0, e = 0;
    if (!TxDokument::feldBereich(aktiv(), id, s, e))
        return false;
    m_cursor.setPosition(s);
    m_cursor.setPosition(e, QTextCursor::KeepAnchor);
    m_cursor.removeSelectedText();
    m_cursor.setCharFormat(ohneFeld(m_cursor.charFormat()));
    nachAenderung();
    return true;
}

QList<TxDokument::Feld> TX::Fields() const
{
    return TxDokument::felder(aktiv());
}

int TX::FieldNext(int nach, int gruppe) const
{
    const int typ = gruppe == kGruppeLinks ? 1 : 0;
    bool gefunden = nach == 0;
    for (const TxDokument::Feld& f : Fields()) {
        if (gefunden && f.typ == typ)
            return f.id;
        if (f.id == nach)
            gefunden = true;
    }
    return 0;
}

int TX::FieldType(int id) const
{
    const QTextCharFormat f = feldFormat(aktiv(), id);
    return f.hasProperty(TxDokument::kFeldId) ? f.intProperty(TxDokument::kFeldTyp) : -1;
}

int TX::FieldData(int id) const
{
    return feldFormat(aktiv(), id).intProperty(TxDokument::kFeldDaten);
}

void TX::setFieldData(int id, int nummer)
{
    if (feldEigenschaftSetzen(aktiv(), id, TxDokument::kFeldDaten, nummer))
        emit Change();
}

QString TX::FieldText(int id) const
{
    for (const TxDokument::Feld& f : Fields())
        if (f.id == id)
            return f.text;
    return {};
}

void TX::setFieldText(int id, const QString& text)
{
    std::optional<QTextCursor> c = feldCursor(aktiv(), id);
    if (!c || text.isEmpty())
        return;
    c->insertText(text, feldFormat(aktiv(), id));
    nachAenderung();
}

int TX::FieldStart(int id) const
{
    int s = 0, e = 0;
    return TxDokument::feldBereich(aktiv(), id, s, e) ? s : -1;
}

int TX::FieldEnd(int id) const
{
    int s = 0, e = 0;
    return TxDokument::feldBereich(aktiv(), id, s, e) ? e : -1;
}

bool TX::FieldChangeable(int id) const
{
    return feldFormat(aktiv(), id).boolProperty(TxDokument::kFeldAenderbar);
}

void TX::setFieldChangeable(int id, bool an)
{
    feldEigenschaftSetzen(aktiv(), id, TxDokument::kFeldAenderbar, an);
}

// ---- formats ----------------------------------------------------------------------

void TX::zeichenFormat(const QTextCharFormat& f)
{
    if (m_cursor.hasSelection())
        m_cursor.mergeCharFormat(f);
    else
        m_cursor.mergeCharFormat(f); // the input position: what is typed next
    nachAenderung();
}

bool TX::FontBold() const { return m_cursor.charFormat().fontWeight() >= QFont::Bold; }
void TX::setFontBold(bool an)
{
    QTextCharFormat f;
    f.setFontWeight(an ? QFont::Bold : QFont::Normal);
    zeichenFormat(f);
}
bool TX::FontItalic() const { return m_cursor.charFormat().fontItalic(); }
void TX::setFontItalic(bool an)
{
    QTextCharFormat f;
    f.setFontItalic(an);
    zeichenFormat(f);
}
bool TX::FontUnderline() const { return m_cursor.charFormat().fontUnderline(); }
void TX::setFontUnderline(bool an)
{
    QTextCharFormat f;
    f.setFontUnderline(an);
    zeichenFormat(f);
}
QString TX::FontName() const
{
    const QStringList fam = m_cursor.charFormat().fontFamilies().toStringList();
    return fam.isEmpty() ? aktiv()->defaultFont().family() : fam.first();
}
void TX::setFontName(const QString& name)
{
    QTextCharFormat f;
    f.setFontFamilies({name});
    zeichenFormat(f);
}
double TX::FontSize() const
{
    const double s = m_cursor.charFormat().fontPointSize();
    return s > 0 ? s : aktiv()->defaultFont().pointSizeF();
}
void TX::setFontSize(double punkte)
{
    QTextCharFormat f;
    f.setFontPointSize(std::clamp(punkte, 1.0, 1638.0));
    zeichenFormat(f);
}
void TX::setForeColor(const QColor& farbe)
{
    QTextCharFormat f;
    f.setForeground(farbe);
    zeichenFormat(f);
}
void TX::setBaseLine(int art)
{
    QTextCharFormat f;
    f.setVerticalAlignment(art == 1 ? QTextCharFormat::AlignSuperScript
                           : art == 2 ? QTextCharFormat::AlignSubScript
                                      : QTextCharFormat::AlignNormal);
    zeichenFormat(f);
}
int TX::BaseLineArt() const
{
    const auto a = m_cursor.charFormat().verticalAlignment();
    return a == QTextCharFormat::AlignSuperScript ? 1 : a == QTextCharFormat::AlignSubScript ? 2 : 0;
}
bool TX::FontStrikethru() const { return m_cursor.charFormat().fontStrikeOut(); }
void TX::setFontStrikethru(bool an)
{
    QTextCharFormat f;
    f.setFontStrikeOut(an);
    zeichenFormat(f);
}
void TX::setTextBkColor(const QColor& farbe)
{
    QTextCharFormat f;
    f.setBackground(farbe);
    zeichenFormat(f);
}
int TX::IndentL() const { return qRound(m_cursor.blockFormat().leftMargin() * TxDokument::kTwipsProPunkt); }
void TX::setIndentL(int twips)
{
    QTextBlockFormat f;
    f.setLeftMargin(std::max(0, twips) / double(TxDokument::kTwipsProPunkt));
    m_cursor.mergeBlockFormat(f);
    nachAenderung();
}
int TX::IndentT() const { return qRound(m_cursor.blockFormat().textIndent() * TxDokument::kTwipsProPunkt); }
void TX::setIndentT(int twips)
{
    QTextBlockFormat f;
    f.setTextIndent(twips / double(TxDokument::kTwipsProPunkt));
    m_cursor.mergeBlockFormat(f);
    nachAenderung();
}
int TX::LineSpacing() const
{
    const QTextBlockFormat f = m_cursor.blockFormat();
    return f.lineHeightType() == QTextBlockFormat::ProportionalHeight ? qRound(f.lineHeight()) : 100;
}
void TX::setLineSpacing(int prozent)
{
    QTextBlockFormat f;
    f.setLineHeight(std::clamp(prozent, 50, 500), QTextBlockFormat::ProportionalHeight);
    m_cursor.mergeBlockFormat(f);
    nachAenderung();
}

Qt::Alignment TX::Alignment() const { return m_cursor.blockFormat().alignment(); }
void TX::setAlignment(Qt::Alignment al)
{
    QTextBlockFormat f;
    f.setAlignment(al);
    m_cursor.mergeBlockFormat(f);
    nachAenderung();
}

namespace {
constexpr std::pair<int, QTextListFormat::Style> kZahlformate[] = {
    {3, QTextListFormat::ListDecimal},    {4, QTextListFormat::ListLowerAlpha}, {5, QTextListFormat::ListUpperAlpha},
    {6, QTextListFormat::ListUpperRoman}, {7, QTextListFormat::ListLowerRoman}};
}

int TX::NumberFormat() const
{
    const QTextList* liste = m_cursor.currentList();
    if (!liste)
        return 0;
    for (const auto& [code, stil] : kZahlformate)
        if (liste->format().style() == stil)
            return code;
    return 0;
}

void TX::setListType(int ebene, bool nummeriert, int zahlformat)
{
    if (ebene <= 0) {
        if (QTextList* liste = m_cursor.currentList()) {
            const QTextBlock b = m_cursor.block();
            liste->remove(b);
            QTextBlockFormat bf = m_cursor.blockFormat();
            bf.setIndent(0);
            m_cursor.setBlockFormat(bf);
        }
    } else {
        QTextListFormat lf = TxAufbau::listenformat(ebene - 1, nummeriert);
        if (nummeriert)
            for (const auto& [code, stil] : kZahlformate)
                if (code == zahlformat)
                    lf.setStyle(stil);
        m_cursor.createList(lf);
    }
    nachAenderung();
}

void TX::setListPosition(int einzugTwips, int textPositionTwips)
{
    TxDokument::setzeListenPosition(m_cursor, einzugTwips, textPositionTwips);
    nachAenderung();
}

int TX::ListType() const
{
    const QTextList* liste = m_cursor.currentList();
    if (!liste)
        return 1;
    switch (liste->format().style()) {
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman: return 4;
    default: return 2;
    }
}

int TX::ListLevel() const
{
    const QTextList* liste = m_cursor.currentList();
    return liste ? std::max(0, liste->format().indent() - 1) : 0;
}

void TX::ListPosition(int& einzugTwips, int& textPositionTwips) const
{
    TxDokument::listenPosition(m_cursor.block(), einzugTwips, textPositionTwips);
}

namespace {
// Qt's layout takes tab positions in pixels of 96 dpi, whatever the device.
constexpr int kTwipsProTabEinheit = 1440 / 96;
}

QList<int> TX::TabPositions() const
{
    QList<int> l;
    for (const QTextOption::Tab& t : m_cursor.blockFormat().tabPositions())
        l << qRound(t.position * kTwipsProTabEinheit);
    return l;
}

void TX::setTabPositions(const QList<int>& twips)
{
    QList<QTextOption::Tab> tabs;
    for (int t : twips)
        tabs << QTextOption::Tab(t / double(kTwipsProTabEinheit), QTextOption::LeftTab);
    QTextBlockFormat f;
    f.setTabPositions(tabs);
    m_cursor.mergeBlockFormat(f);
    nachAenderung();
}

// ---- objects ---------------------------------------------------------------------

void TX::TableInsert(int zeilen, int spalten)
{
    if (zeilen < 1 || spalten < 1)
        return;
    QTextTableFormat tf;
    tf.setBorder(1);
    tf.setCellPadding(2);
    tf.setCellSpacing(0);
    tf.setBorderCollapse(true);
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    m_cursor.insertTable(zeilen, spalten, tf);
    nachAenderung();
}

bool TX::TableAtInputPos() const
{
    return m_cursor.currentTable() != nullptr;
}

bool TX::TableCanInsert() const
{
    return bearbeitbar() && !m_cursor.currentTable() && !TxDokument::feldInnen(aktiv(), m_cursor.position());
}

int TX::TableAt(int position) const
{
    QTextCursor c(aktiv());
    c.setPosition(std::clamp(position, 0, aktiv()->characterCount() - 1));
    const QTextTable* t = c.currentTable();
    return t ? t->firstPosition() : 0; // a cell's position is never 0
}

bool TX::TableDelete()
{
    QTextTable* t = m_cursor.currentTable();
    if (!t || !bearbeitbar())
        return false;
    t->removeRows(0, t->rows()); // without rows the table goes
    nachAenderung();
    return true;
}

QTextTableFormat TX::TableFormat() const
{
    const QTextTable* t = m_cursor.currentTable();
    return t ? t->format() : QTextTableFormat();
}

bool TX::setTableFormat(const QTextTableFormat& format)
{
    QTextTable* t = m_cursor.currentTable();
    if (!t || !bearbeitbar())
        return false;
    t->setFormat(format);
    nachAenderung();
    return true;
}

void TX::setTableGridLines(bool an)
{
    m_gitterlinien = an;
    viewport()->update();
}

bool TX::TableInsertRow(bool danach)
{
    QTextTable* t = m_cursor.currentTable();
    if (!t)
        return false;
    const QTextTableCell z = t->cellAt(m_cursor);
    t->insertRows(danach ? z.row() + z.rowSpan() : z.row(), 1);
    nachAenderung();
    return true;
}

bool TX::TableInsertColumn(bool danach)
{
    QTextTable* t = m_cursor.currentTable();
    if (!t)
        return false;
    const QTextTableCell z = t->cellAt(m_cursor);
    t->insertColumns(danach ? z.column() + z.columnSpan() : z.column(), 1);
    nachAenderung();
    return true;
}

bool TX::TableDeleteRow()
{
    QTextTable* t = m_cursor.currentTable();
    if (!t)
        return false;
    const QTextTableCell z = t->cellAt(m_cursor);
    const int zeile = z.row(), spalte = z.column();
    const bool letzte = t->rows() == 1;
    t->removeRows(zeile, 1); // the last row takes the table with it
    if (!letzte) // the input position stays in the table
        m_cursor = t->cellAt(std::min(zeile, t->rows() - 1), spalte).firstCursorPosition();
    nachAenderung();
    return true;
}

bool TX::TableDeleteColumn()
{
    QTextTable* t = m_cursor.currentTable();
    if (!t)
        return false;
    const QTextTableCell z = t->cellAt(m_cursor);
    const int zeile = z.row(), spalte = z.column();
    const bool letzte = t->columns() == 1;
    t->removeColumns(spalte, 1);
    if (!letzte)
        m_cursor = t->cellAt(zeile, std::min(spalte, t->columns() - 1)).firstCursorPosition();
    nachAenderung();
    return true;
}

bool TX::ImageInsert(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly) || f.size() > report::RichTextDocument::kMaxImageBytes)
        return false;
    const std::optional<report::PngBild> gelesen = report::alsPng(f.readAll());
    if (!gelesen || gelesen->png.size() > report::RichTextDocument::kMaxImageBytes)
        return false;
    const QImage& image = gelesen->image;
    QTextImageFormat bild = report::bildFormat(gelesen->png);
    // the picture's own size (96 dpi when it names none), within the text's width
    const double dpi = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96.0;
    double breite = image.width() * 72.0 / dpi;
    double hoehe = image.height() * 72.0 / dpi;
    const double platz = m_dok.seitenInhalt().width();
    if (breite > platz) {
        hoehe *= platz / breite;
        breite = platz;
    }
    bild.setWidth(breite);
    bild.setHeight(hoehe);
    m_cursor.insertImage(bild);
    nachAenderung();
    return true;
}

void TX::TextFrameInsert(int breiteTwips, int hoeheTwips)
{
    QTextFrameFormat ff;
    ff.setWidth(breiteTwips / double(TxDokument::kTwipsProPunkt));
    ff.setHeight(hoeheTwips / double(TxDokument::kTwipsProPunkt));
    ff.setBorder(0.5);
    ff.setBorderBrush(Qt::black); // without a brush the border is not drawn
    ff.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    ff.setPadding(3);
    m_cursor.insertFrame(ff);
    nachAenderung();
}

void TX::PageBreakInsert()
{
    QTextBlockFormat bf = m_cursor.blockFormat();
    bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    m_cursor.insertBlock(bf);
    nachAenderung();
}

// ---- pages ------------------------------------------------------------------------

void TX::setZoomFactor(int prozent)
{
    m_zoom = std::clamp(prozent, 10, 500);
    bereichAnpassen();
    viewport()->update();
    emit AnsichtGeaendert();
}

void TX::setHeaderFooter(int bits)
{
    m_dok.setHeaderFooter(bits);
    if (m_aktiv != TxTeil::Haupttext && !(bits & int(m_aktiv)))
        HeaderFooterActivate(TxTeil::Haupttext);
    nachAenderung();
}

void TX::HeaderFooterActivate(TxTeil teil)
{
    if (teil != TxTeil::Haupttext && !(m_dok.headerFooter() & int(teil)))
        m_dok.setHeaderFooter(m_dok.headerFooter() | int(teil));
    m_aktiv = teil;
    m_cursor = QTextCursor(aktiv());
    emit HeaderFooterActivated(int(teil));
    viewport()->update();
}

void TX::setPage(int breite, int hoehe, int links, int oben, int rechts, int unten)
{
    m_dok.pageWidth = std::max(1440, breite);
    m_dok.pageHeight = std::max(1440, hoehe);
    m_dok.pageMarginL = std::max(0, links);
    m_dok.pageMarginT = std::max(0, oben);
    m_dok.pageMarginR = std::max(0, rechts);
    m_dok.pageMarginB = std::max(0, unten);
    nachAenderung();
}

int TX::CurrentPages()
{
    return m_dok.seitenzahl();
}

int TX::CurrentPage() const
{
    if (m_aktiv != TxTeil::Haupttext)
        return 1;
    const QRectF zeile = aktiv()->documentLayout()->blockBoundingRect(m_cursor.block());
    const QTextLine l = m_cursor.block().layout()->lineForTextPosition(m_cursor.positionInBlock());
    const double y = zeile.top() + (l.isValid() ? l.y() + l.height() / 2 : 0);
    const double h = m_dok.seitenInhalt().height();
    return h > 0 ? int(y / h) + 1 : 1;
}

int TX::CurrentLine() const
{
    int zeilen = 0;
    const QTextBlock aktuell = m_cursor.block();
    for (QTextBlock b = aktiv()->begin(); b.isValid() && b != aktuell; b = b.next())
        zeilen += std::max(1, b.layout() ? b.layout()->lineCount() : 1);
    const QTextLayout* layout = aktuell.layout();
    const int inBlock = layout ? layout->lineForTextPosition(m_cursor.positionInBlock()).lineNumber() : 0;
    return zeilen + std::max(0, inBlock) + 1;
}

int TX::CurrentColumn() const
{
    const QTextLayout* layout = m_cursor.block().layout();
    const QTextLine l = layout ? layout->lineForTextPosition(m_cursor.positionInBlock()) : QTextLine();
    return m_cursor.positionInBlock() - (l.isValid() ? l.textStart() : 0) + 1;
}

double TX::pixelProTwip() const
{
    return skala() / TxDokument::kTwipsProPunkt;
}

double TX::seiteLinksPx() const
{
    const double breite = m_dok.pageWidth * pixelProTwip();
    return std::max(double(kAbstand), (viewport()->width() - breite) / 2) - horizontalScrollBar()->value();
}

bool TX::CanUndo() const { return aktiv()->isUndoAvailable(); }
bool TX::CanRedo() const { return aktiv()->isRedoAvailable(); }
void TX::Undo()
{
    aktiv()->undo(&m_cursor);
    nachAenderung();
}
void TX::Redo()
{
    aktiv()->redo(&m_cursor);
    nachAenderung();
}

void TX::PrintPage(QPainter& painter, int seite, double punktGroesse)
{
    TxSeiten::zeichnen(m_dok, seite, painter, punktGroesse, PrintZoom);
}

void TX::Refresh()
{
    // a document loaded into the model directly brings new parts
    if (m_cursor.isNull() || m_cursor.document() != aktiv()) {
        m_aktiv = TxTeil::Haupttext;
        m_cursor = QTextCursor(m_dok.haupttext());
    }
    bereichAnpassen();
    viewport()->update();
}

// ---- view ----------------------------------------------------------------------------

double TX::skala() const
{
    return logicalDpiY() / 72.0 * m_zoom / 100.0;
}

double TX::seitenHoehePx() const
{
    return m_dok.pageHeight / double(TxDokument::kTwipsProPunkt) * skala();
}

void TX::bereichAnpassen()
{
    const int seiten = m_dok.seitenzahl();
    const int hoehe = int(seiten * (seitenHoehePx() + kAbstand) + kAbstand);
    const int breite = int(m_dok.pageWidth / double(TxDokument::kTwipsProPunkt) * skala() + 2 * kAbstand);
    verticalScrollBar()->setRange(0, std::max(0, hoehe - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setRange(0, std::max(0, breite - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void TX::nachAenderung()
{
    bereichAnpassen();
    cursorSichtbar();
    viewport()->update();
    emit Change();
    emit PosChange();
}

void TX::cursorSichtbar()
{
    if (m_aktiv != TxTeil::Haupttext)
        return;
    const QTextBlock b = m_cursor.block();
    const QRectF r = aktiv()->documentLayout()->blockBoundingRect(b);
    const QSizeF inhalt = m_dok.seitenInhalt();
    const int seite = inhalt.height() > 0 ? int(r.top() / inhalt.height()) : 0;
    const double y = kAbstand + seite * (seitenHoehePx() + kAbstand)
        + (m_dok.pageMarginT / double(TxDokument::kTwipsProPunkt) + r.top() - seite * inhalt.height()) * skala();
    QScrollBar* sb = verticalScrollBar();
    if (y < sb->value())
        sb->setValue(int(y));
    else if (y + r.height() * skala() > sb->value() + viewport()->height())
        sb->setValue(int(y + r.height() * skala() - viewport()->height()));
}

void TX::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(0xA0, 0xA0, 0xA0)); // the desk the pages lie on
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const int seiten = m_dok.seitenzahl();
    const double breite = m_dok.pageWidth / double(TxDokument::kTwipsProPunkt) * skala();
    const double hoehe = seitenHoehePx();
    const double x0 = std::max(double(kAbstand), (viewport()->width() - breite) / 2) - horizontalScrollBar()->value();
    // the input position of the main text shows on its own page only; that of a
    // header or footer on every page that shows the part
    int cursorSeite = -1;
    if (m_aktiv == TxTeil::Haupttext) {
        const QRectF zeile = aktiv()->documentLayout()->blockBoundingRect(m_cursor.block());
        const QTextLine l = m_cursor.block().layout()->lineForTextPosition(m_cursor.positionInBlock());
        const double y = zeile.top() + (l.isValid() ? l.y() + l.height() / 2 : 0);
        cursorSeite = int(y / m_dok.seitenInhalt().height());
    }
    for (int s = 0; s < seiten; ++s) {
        if (m_aktiv != TxTeil::Haupttext)
            cursorSeite = s;
        const double y0 = kAbstand + s * (hoehe + kAbstand) - verticalScrollBar()->value();
        if (y0 > viewport()->height() || y0 + hoehe < 0)
            continue;
        const QRectF blatt(x0, y0, breite, hoehe);
        p.fillRect(blatt.translated(3, 3), QColor(0x60, 0x60, 0x60));
        p.fillRect(blatt, Qt::white);
        p.save();
        p.translate(blatt.topLeft());
        TxSeiten::zeichnen(m_dok, s, p, logicalDpiY() / 72.0, m_zoom, s == cursorSeite ? m_cursor.position() : -1,
                           m_aktiv, m_cursor.selectionStart(), m_cursor.selectionEnd());
        if (m_gitterlinien)
            gitterZeichnen(p, s);
        if (m_kontrollzeichen)
            kontrollzeichenZeichnen(p, s);
        p.restore();
    }
}

void TX::gitterZeichnen(QPainter& p, int seite)
{
    // the cell lines of the main text's tables that have no border of their own
    QTextDocument* text = m_dok.haupttext();
    QAbstractTextDocumentLayout* layout = text->documentLayout();
    const QRectF inhalt = TxSeiten::bereich(m_dok, TxTeil::Haupttext, seite);
    p.save();
    p.scale(skala(), skala());
    p.translate(inhalt.topLeft());
    p.setClipRect(QRectF(0, 0, inhalt.width() + 1, inhalt.height()));
    p.translate(0, -seite * inhalt.height());
    QPen stift(QColor(0x90, 0x90, 0x90), 0, Qt::DotLine);
    p.setPen(stift);
    QList<QTextFrame*> rahmen = text->rootFrame()->childFrames();
    while (!rahmen.isEmpty()) {
        QTextFrame* f = rahmen.takeFirst();
        rahmen += f->childFrames();
        auto* t = qobject_cast<QTextTable*>(f);
        if (!t || t->format().border() > 0)
            continue;
        // the cells' contents: the lines stand halfway between neighbouring cells
        auto zellInhalt = [&](int r, int c) {
            const QTextTableCell z = t->cellAt(r, c);
            QRectF rechteck;
            const QTextBlock letzter = z.lastCursorPosition().block();
            for (QTextBlock b = z.firstCursorPosition().block(); b.isValid(); b = b.next()) {
                rechteck |= layout->blockBoundingRect(b);
                if (b == letzter)
                    break;
            }
            return rechteck;
        };
        QList<double> links(t->columns(), 1e9), rechts(t->columns(), -1e9), oben(t->rows(), 1e9), unten(t->rows(), -1e9);
        for (int r = 0; r < t->rows(); ++r)
            for (int c = 0; c < t->columns(); ++c) {
                const QTextTableCell z = t->cellAt(r, c);
                if (z.row() != r || z.column() != c)
                    continue;
                const QRectF i = zellInhalt(r, c);
                links[c] = std::min(links[c], i.left());
                rechts[c + z.columnSpan() - 1] = std::max(rechts[c + z.columnSpan() - 1], i.right());
                oben[r] = std::min(oben[r], i.top());
                unten[r + z.rowSpan() - 1] = std::max(unten[r + z.rowSpan() - 1], i.bottom());
            }
        auto linien = [](const QList<double>& anfang, const QList<double>& ende) {
            QList<double> l;
            double luecke = 4;
            for (int i = 1; i < anfang.size(); ++i)
                if (anfang[i] < 1e8 && ende[i - 1] > -1e8)
                    luecke = std::max(0.0, anfang[i] - ende[i - 1]);
            l << anfang.first() - luecke / 2;
            for (int i = 1; i < anfang.size(); ++i)
                l << (ende[i - 1] + anfang[i]) / 2;
            l << ende.last() + luecke / 2;
            return l;
        };
        const QList<double> xs = linien(links, rechts);
        const QList<double> ys = linien(oben, unten);
        for (double x : xs)
            p.drawLine(QPointF(x, ys.first()), QPointF(x, ys.last()));
        for (double y : ys)
            p.drawLine(QPointF(xs.first(), y), QPointF(xs.last(), y));
    }
    p.restore();
}

void TX::setControlChars(bool an)
{
    m_kontrollzeichen = an;
    viewport()->update();
}

void TX::kontrollzeichenZeichnen(QPainter& p, int seite)
{
    // drawn over the page, not put into the document: prints and PDFs never show them
    const QTextDocument* text = m_dok.haupttext();
    const QRectF inhalt = TxSeiten::bereich(m_dok, TxTeil::Haupttext, seite);
    const double oben = seite * inhalt.height();
    p.save();
    p.scale(skala(), skala());
    p.translate(inhalt.topLeft());
    p.setClipRect(QRectF(0, 0, inhalt.width() + 12, inhalt.height()));
    p.translate(0, -oben);
    p.setPen(QColor(0x30, 0x70, 0xC0));
    for (QTextBlock b = text->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        if (!layout || layout->lineCount() == 0)
            continue;
        const QPointF ort = layout->position();
        const QRectF r = layout->boundingRect().translated(ort);
        if (r.bottom() < oben || r.top() > oben + inhalt.height())
            continue;
        const QString zeichen = b.text();
        auto marke = [&](int position, const QString& was, bool mitte) {
            const QTextLine z = layout->lineForTextPosition(position);
            if (!z.isValid())
                return;
            QFont f;
            f.setPixelSize(std::max(4, int(z.height() * 0.7)));
            p.setFont(f);
            double x = ort.x() + z.cursorToX(position);
            if (mitte && position + 1 <= zeichen.size())
                x = (x + ort.x() + z.cursorToX(position + 1)) / 2 - QFontMetricsF(f).horizontalAdvance(was) / 2;
            p.drawText(QPointF(x, ort.y() + z.y() + z.ascent()), was);
        };
        for (int i = 0; i < zeichen.size(); ++i) {
            if (zeichen[i] == u' ')
                marke(i, QStringLiteral("·"), true);
            else if (zeichen[i] == u'\t')
                marke(i, QStringLiteral("→"), true);
        }
        marke(int(zeichen.size()), QStringLiteral("¶"), false);
    }
    p.restore();
}

void TX::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    bereichAnpassen();
    emit AnsichtGeaendert();
}

bool TX::loeschen(bool rueckwaerts)
{
    if (!bearbeitbar())
        return false;
    if (m_cursor.hasSelection()) {
        feldGrenzen(m_cursor);
        m_cursor.removeSelectedText();
        return true;
    }
    const int pos = m_cursor.position();
    // a field goes as a whole: a key that would take one of its characters takes all of it
    const int feld = rueckwaerts ? TxDokument::feldAn(aktiv(), pos - 1) : TxDokument::feldAn(aktiv(), pos);
    if (feld)
        return FieldDelete(feld);
    if (rueckwaerts)
        m_cursor.deletePreviousChar();
    else
        m_cursor.deleteChar();
    return true;
}

void TX::keyPressEvent(QKeyEvent* e)
{
    emit KeyPress(e->key());
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool strg = e->modifiers() & Qt::ControlModifier;
    const auto modus = shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    auto bewegen = [&](QTextCursor::MoveOperation op) {
        m_cursor.movePosition(op, modus);
        viewport()->update();
        cursorSichtbar();
        emit PosChange();
    };
    if (!bearbeitbar() && (e == QKeySequence::Undo || e == QKeySequence::Redo || e == QKeySequence::Bold
                           || e == QKeySequence::Italic || e == QKeySequence::Underline))
        return; // a preview changes nothing
    if (e == QKeySequence::Undo)
        return Undo();
    if (e == QKeySequence::Redo)
        return Redo();
    if (e == QKeySequence::Bold)
        return setFontBold(!FontBold());
    if (e == QKeySequence::Italic)
        return setFontItalic(!FontItalic());
    if (e == QKeySequence::Underline)
        return setFontUnderline(!FontUnderline());
    if (e == QKeySequence::SelectAll) {
        m_cursor.select(QTextCursor::Document);
        viewport()->update();
        emit PosChange();
        return;
    }
    if (e == QKeySequence::Copy)
        return Copy();
    if (e == QKeySequence::Cut)
        return Cut();
    if (e == QKeySequence::Paste)
        return Paste();
    switch (e->key()) {
    case Qt::Key_Left: return bewegen(strg ? QTextCursor::PreviousWord : QTextCursor::Left);
    case Qt::Key_Right: return bewegen(strg ? QTextCursor::NextWord : QTextCursor::Right);
    case Qt::Key_Up: return bewegen(QTextCursor::Up);
    case Qt::Key_Down: return bewegen(QTextCursor::Down);
    case Qt::Key_Home: return bewegen(strg ? QTextCursor::Start : QTextCursor::StartOfLine);
    case Qt::Key_End: return bewegen(strg ? QTextCursor::End : QTextCursor::EndOfLine);
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (loeschen(e->key() == Qt::Key_Backspace))
            nachAenderung();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!bearbeitbar() || TxDokument::feldInnen(aktiv(), m_cursor.position()))
            return;
        if (shift)
            tippen(QString(QChar::LineSeparator));
        else {
            m_cursor.insertBlock();
            m_cursor.setCharFormat(ohneFeld(m_cursor.charFormat()));
            nachAenderung();
        }
        return;
    case Qt::Key_Tab:
        if (QTextTable* t = m_cursor.currentTable()) {
            const QTextTableCell z = t->cellAt(m_cursor);
            const int naechste = z.row() * t->columns() + z.column() + 1;
            if (naechste < t->rows() * t->columns())
                m_cursor = t->cellAt(naechste / t->columns(), naechste % t->columns()).firstCursorPosition();
            viewport()->update();
            return;
        }
        tippen(QStringLiteral("\t"));
        return;
    default: break;
    }
    const QString text = e->text();
    if (!text.isEmpty() && !strg && text.at(0).isPrint()) {
        tippen(text);
        return;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

void TX::inputMethodEvent(QInputMethodEvent* e)
{
    if (!e->commitString().isEmpty())
        tippen(e->commitString());
    e->accept();
}

int TX::positionBei(const QPointF& punkt)
{
    const double breite = m_dok.pageWidth / double(TxDokument::kTwipsProPunkt) * skala();
    const double hoehe = seitenHoehePx();
    const double x0 = std::max(double(kAbstand), (viewport()->width() - breite) / 2) - horizontalScrollBar()->value();
    const double y = punkt.y() + verticalScrollBar()->value() - kAbstand;
    const int seite = std::clamp(int(y / (hoehe + kAbstand)), 0, m_dok.seitenzahl() - 1);
    const double k = skala();
    const QPointF aufSeite((punkt.x() - x0) / k, (y - seite * (hoehe + kAbstand)) / k);
    const QRectF ort = TxSeiten::bereich(m_dok, m_aktiv, seite);
    const double versatz = m_aktiv == TxTeil::Haupttext ? seite * ort.height() : 0;
    return aktiv()->documentLayout()->hitTest(aufSeite - ort.topLeft() + QPointF(0, versatz), Qt::FuzzyHit);
}

void TX::mousePressEvent(QMouseEvent* e)
{
    setFocus();
    const int pos = positionBei(e->position());
    if (pos < 0)
        return;
    m_cursor.setPosition(pos, e->modifiers() & Qt::ShiftModifier ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    viewport()->update();
    emit PosChange();
    const int feld = TxDokument::feldAn(aktiv(), pos);
    if (feld) {
        QTextCursor c(aktiv());
        c.setPosition(pos + 1);
        if (c.charFormat().intProperty(TxDokument::kFeldTyp) == 1)
            emit FieldLinkClicked(c.charFormat().anchorHref());
        else
            emit FieldClicked(feld);
    }
}

void TX::mouseMoveEvent(QMouseEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton))
        return;
    const int pos = positionBei(e->position());
    if (pos < 0 || pos == m_cursor.position())
        return;
    m_cursor.setPosition(pos, QTextCursor::KeepAnchor);
    viewport()->update();
    emit PosChange();
}

void TX::mouseDoubleClickEvent(QMouseEvent* e)
{
    // a double click into a header or footer activates it; into the text, the main text
    const double breite = m_dok.pageWidth / double(TxDokument::kTwipsProPunkt) * skala();
    const double hoehe = seitenHoehePx();
    const double x0 = std::max(double(kAbstand), (viewport()->width() - breite) / 2) - horizontalScrollBar()->value();
    const double y = e->position().y() + verticalScrollBar()->value() - kAbstand;
    const int seite = std::clamp(int(y / (hoehe + kAbstand)), 0, m_dok.seitenzahl() - 1);
    const QPointF aufSeite((e->position().x() - x0) / skala(), (y - seite * (hoehe + kAbstand)) / skala());
    const double oben = m_dok.pageMarginT / double(TxDokument::kTwipsProPunkt);
    const double unten = (m_dok.pageHeight - m_dok.pageMarginB) / double(TxDokument::kTwipsProPunkt);
    TxTeil ziel = TxTeil::Haupttext;
    if (aufSeite.y() < oben && m_dok.headerFooter() & 3)
        ziel = TxSeiten::kopfteil(m_dok, seite);
    else if (aufSeite.y() > unten && m_dok.headerFooter() & 4)
        ziel = TxTeil::Fusszeile;
    if (ziel != m_aktiv)
        HeaderFooterActivate(ziel);
    else
        QAbstractScrollArea::mouseDoubleClickEvent(e);
}

}
