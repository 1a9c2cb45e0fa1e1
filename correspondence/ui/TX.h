#pragma once
// The word processor's text control: the page view of a document with its
// header, first-page header and footer, merge fields, links, tables, lists,
// images, text frames, zoom and undo. Every letter, template, e-mail text and
// preview edits or shows its documents here.
#include <QAbstractScrollArea>
#include <QTextCursor>
#include <QTextTableFormat>

#include "correspondence/TxDokument.h"

class QPainter;

namespace domv {

class TX : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TX(QWidget* parent = nullptr);
    ~TX() override;

    TxDokument& dokument() { return m_dok; }
    const TxDokument& dokument() const { return m_dok; }

    // Documents: the own format's bytes and the other formats by code.
    QByteArray SaveToMemory() const;
    QByteArray Save(int format);
    // Replaces the document; a document that cannot be read gives the message
    // in *fehler (TxFehler's text) and leaves the control as it was.
    bool Load(const QByteArray& daten, int format, QString* fehler = nullptr);
    bool LoadFile(const QString& datei, int format, QString* fehler = nullptr);
    bool SaveFile(const QString& datei, int format, QString* fehler = nullptr);
    void Clear();

    QString Text() const;
    // The main text in a text format (1 plain text, 4 HTML), for the body of an e-mail.
    QString SaveToText(int format) const;
    // Inserts a file's document (main text) at the input position.
    bool InsertFile(const QString& datei, int format, QString* fehler = nullptr);
    // 49 German: the page dialog shows centimetres.
    int Language = 49;
    int SelStart() const { return m_cursor.selectionStart(); }
    int SelLength() const { return m_cursor.selectionEnd() - m_cursor.selectionStart(); }
    QString SelText() const { return m_cursor.selectedText(); }
    void setSelStart(int pos);
    void setSelLength(int laenge);
    void setSelText(const QString& text);
    // Types text at the input position as the keyboard does (refused inside a field).
    bool tippen(const QString& text);

    // Merge fields and links.
    void FieldInsert(const QString& text, int nummer);
    void LinkInsert(const QString& text, const QString& ziel);
    int FieldAtInputPos() const;   // id of the field at the input position, 0 when none
    int FieldCurrent() const { return FieldAtInputPos(); }
    bool FieldDelete(int id = 0);  // the current field when 0
    QList<TxDokument::Feld> Fields() const;
    // The field after `nach` (0: the first) in the active part: group 0 the merge
    // fields, 1536 the links; 0 when there is none.
    static constexpr int kGruppeLinks = 1536;
    int FieldNext(int nach, int gruppe = 0) const;
    int FieldType(int id) const;       // 0 merge field, 1 link, -1 when gone
    int FieldData(int id) const;       // the merge number
    void setFieldData(int id, int nummer);
    QString FieldText(int id) const;
    // Replaces the text the field shows (the merge preview), keeping the field.
    void setFieldText(int id, const QString& text);
    int FieldStart(int id) const;      // -1 when gone
    int FieldEnd(int id) const;
    // Whether the user may type into the field (off for merge fields).
    bool FieldChangeable(int id) const;
    void setFieldChangeable(int id, bool an);

    // Character and paragraph formats of the selection or the input position.
    bool FontBold() const;
    void setFontBold(bool an);
    bool FontItalic() const;
    void setFontItalic(bool an);
    bool FontUnderline() const;
    void setFontUnderline(bool an);
    QString FontName() const;
    void setFontName(const QString& name);
    double FontSize() const;
    void setFontSize(double punkte);
    void setForeColor(const QColor& farbe);
    void setBaseLine(int art); // 0 normal, 1 superscript, 2 subscript
    int BaseLineArt() const;   // the same at the input position
    bool FontStrikethru() const;
    void setFontStrikethru(bool an);
    void setTextBkColor(const QColor& farbe);
    // Paragraph indents in twips (left, first line) and line spacing in percent.
    int IndentL() const;
    void setIndentL(int twips);
    int IndentT() const;
    void setIndentT(int twips);
    int LineSpacing() const;
    void setLineSpacing(int prozent);
    Qt::Alignment Alignment() const;
    void setAlignment(Qt::Alignment al);
    // A bullet (nummeriert false) or numbered list at level `ebene` (1-based)
    // for the selected paragraphs; 0 ends the list.
    // Numbered lists take a number format: 3 "1,2,3", 4 "a,b,c", 5 "A, B, C",
    // 6 "I, II, III", 7 "i, ii, iii".
    void setListType(int ebene, bool nummeriert, int zahlformat = 3);
    // The number format of the list at the input position; 0 for none or bullets.
    int NumberFormat() const;
    // Where the list paragraphs' marks and text stand, twips from the left margin.
    void setListPosition(int einzugTwips, int textPositionTwips);
    // The list of the paragraph at the input position: 1 none, 2 bullets, 4
    // numbering; its level (0-based), mark and text position in twips.
    int ListType() const;
    int ListLevel() const;
    void ListPosition(int& einzugTwips, int& textPositionTwips) const;
    // Tab stops of the selected paragraphs in twips from the left margin.
    QList<int> TabPositions() const;
    void setTabPositions(const QList<int>& twips);

    // Objects.
    void TableInsert(int zeilen, int spalten);
    bool TableAtInputPos() const;
    // A new table goes only outside a table, into an editable text.
    bool TableCanInsert() const;
    // The table holding a position of the active part: an id (> 0) that is the
    // same for all of its cells, 0 outside a table.
    int TableAt(int position) const;
    // Deletes the whole table at the input position (all its rows).
    bool TableDelete();
    // The format of the table at the input position (border, padding, width).
    QTextTableFormat TableFormat() const;
    bool setTableFormat(const QTextTableFormat& format);
    // Dotted cell lines on screen for tables without a border (never printed).
    bool TableGridLines() const { return m_gitterlinien; }
    void setTableGridLines(bool an);
    // Marks for spaces, tabs and paragraph ends of the main text on screen (never printed).
    bool ControlChars() const { return m_kontrollzeichen; }
    void setControlChars(bool an);
    // Rows and columns at the input position; false outside a table.
    bool TableInsertRow(bool danach = true);
    bool TableInsertColumn(bool danach = true);
    bool TableDeleteRow();
    bool TableDeleteColumn();
    bool ImageInsert(const QString& datei);
    void TextFrameInsert(int breiteTwips, int hoeheTwips);
    void PageBreakInsert();

    // Pages, headers, zoom.
    int ZoomFactor() const { return m_zoom; }
    void setZoomFactor(int prozent);
    int HeaderFooter() const { return m_dok.headerFooter(); }
    void setHeaderFooter(int bits);
    void HeaderFooterActivate(TxTeil teil);
    TxTeil aktiverTeil() const { return m_aktiv; }
    void setPage(int breite, int hoehe, int links, int oben, int rechts, int unten);
    int CurrentPages();
    // Page (of the main text), line of the part and column in the line of the
    // input position, all from 1.
    int CurrentPage() const;
    int CurrentLine() const;
    int CurrentColumn() const;
    // Where the page stands in the viewport, for the ruler: the x of its left
    // edge and pixels per twip at the zoom.
    double seiteLinksPx() const;
    double pixelProTwip() const;
    // 0 the user edits; 1 and 2 read only (a preview: selecting and copying only).
    int EditMode() const { return m_editMode; }
    void setEditMode(int modus) { m_editMode = modus; }
    bool bearbeitbar() const { return m_editMode == 0; }

    // The clipboard: the selection as plain text; pasting types the text.
    void Copy();
    void Cut();
    void Paste();
    void Delete();

    bool CanUndo() const;
    bool CanRedo() const;
    void Undo();
    void Redo();
    bool CanCopy() const { return m_cursor.hasSelection(); }

    // Printing: page `seite` (0-based) into a painter, `punktGroesse` device
    // pixels per point; PrintZoom in percent.
    int PrintZoom = 100;
    void PrintPage(QPainter& painter, int seite, double punktGroesse);
    void Refresh();

signals:
    void Change();
    void PosChange();
    void FieldClicked(int id);
    void FieldLinkClicked(const QString& ziel);
    void HeaderFooterActivated(int teil);
    void KeyPress(int key);
    // Zoom, size or horizontal scroll changed where the page stands.
    void AnsichtGeaendert();

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    QTextDocument* aktiv() const { return m_dok.teil(m_aktiv); }
    double skala() const;
    double seitenHoehePx() const;
    // The position in the active part under a point of the viewport (-1 when none).
    int positionBei(const QPointF& punkt);
    void bereichAnpassen();
    void nachAenderung();
    void cursorSichtbar();
    // Widens the selection so that it holds whole fields.
    void feldGrenzen(QTextCursor& c) const;
    bool loeschen(bool rueckwaerts);
    void zeichenFormat(const QTextCharFormat& f);
    QTextCharFormat ohneFeld(QTextCharFormat f) const;

    TxDokument m_dok;
    TxTeil m_aktiv = TxTeil::Haupttext;
    QTextCursor m_cursor;
    int m_zoom = 100;
    int m_editMode = 0;
    bool m_gitterlinien = true;
    bool m_kontrollzeichen = false;
    void gitterZeichnen(QPainter& p, int seite);
    void kontrollzeichenZeichnen(QPainter& p, int seite);
    static constexpr int kAbstand = 12; // pixels between and around pages
};

}
