#pragma once
#include <QByteArray>
#include <QString>
#include <QTextCharFormat>
#include <QTextBlock>
#include <QTextCursor>
#include <memory>
#include <stdexcept>

#include "core/report/RichTextDocument.h"
#include "core/report/RtfText.h"

namespace domv {

// A document of the word processor could not be read or written; the text is
// the German message for the user.
class TxFehler : public std::runtime_error {
public:
    explicit TxFehler(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// The format codes of the word processor's loads and saves.
namespace TxFormat {
inline constexpr int Text = 1;
inline constexpr int Eigen = 3; // ".TXM"
inline constexpr int Html = 4;
inline constexpr int Rtf = 5;
inline constexpr int Doc = 9;
inline constexpr int Pdf = 12; // save only
inline constexpr int Docx = 13;
}

// The parts of a document: main text and the three header and footer parts
// (HeaderFooter bits 1 header of all pages, 2 header of the first page, 4 footer).
enum class TxTeil { Haupttext = 0, Kopfzeile = 1, ErsteKopfzeile = 2, Fusszeile = 4 };

// One document of the word processor without any widget: four text parts on
// Qt's rich-text engine, the page in twips, and the text fields. A merge field is
// a run whose character format carries its number (FieldData), type 0; a link is
// type 1 with its target as anchor. The parts load no outside resources: images
// are embedded data, size-capped (report::RichTextDocument).
class TxDokument {
public:
    // Character-format properties of a text field.
    static constexpr int kFeldId = report::TextEigenschaft::kFeldId;   // unique per field, > 0
    static constexpr int kFeldTyp = report::TextEigenschaft::kFeldTyp;  // 0 merge field, 1 link
    static constexpr int kFeldDaten = report::TextEigenschaft::kFeldDaten; // merge number
    // Block-format properties of a list paragraph, in twips from the left margin:
    // where its text starts and where its bullet or number stands.
    static constexpr int kTextPosition = report::TextEigenschaft::kTextPosition;
    static constexpr int kListenEinzug = report::TextEigenschaft::kListenEinzug;
    // The positions of a list paragraph (defaults: text at 720 twips per level,
    // the mark 360 twips before it).
    static void listenPosition(const QTextBlock& block, int& einzug, int& textPosition);
    // Sets them on the cursor's paragraphs; the text moves there.
    static void setzeListenPosition(QTextCursor& cursor, int einzug, int textPosition);
    // The paragraph format that puts a list paragraph's text at textPosition.
    static void listenRand(QTextBlockFormat& format, int ebene, int einzug, int textPosition);
    // Character-format property: the user may type into the field.
    static constexpr int kFeldAenderbar = QTextFormat::UserProperty + 75;

    // Twips per layout unit: the layout works in points (72 per inch).
    static constexpr int kTwipsProPunkt = 20;

    TxDokument();
    // A document that a reader fills: its parts are laid out only from
    // layoutEinschalten() on, not after every piece a reader inserts.
    enum class Aufbau { OhneLayout };
    explicit TxDokument(Aufbau);
    void layoutEinschalten();
    ~TxDokument();
    TxDokument(const TxDokument&) = delete;
    TxDokument& operator=(const TxDokument&) = delete;

    QTextDocument* teil(TxTeil t) const;
    QTextDocument* haupttext() const { return teil(TxTeil::Haupttext); }

    // Bits of the header and footer parts in use (1, 2, 4).
    int headerFooter() const { return m_headerFooter; }
    void setHeaderFooter(int bits) { m_headerFooter = bits & 7; }

    // The page in twips (A4 portrait with 2 cm / 2.5 cm margins by default).
    int pageWidth = 11906;
    int pageHeight = 16838;
    int pageMarginL = 1134;
    int pageMarginT = 1134;
    int pageMarginR = 1134;
    int pageMarginB = 1134;

    // Makes this document an empty one (A4, no header, no footer).
    void leeren();
    // Exchanges the contents with `other`: a load fills a new document and
    // exchanges only when it succeeded. Cursors on the parts stay with them.
    void tauschen(TxDokument& other);

    // Inserts a merge field (type 0) carrying number `nummer` showing `text`.
    void feldEinfuegen(QTextCursor& cursor, int nummer, const QString& text);
    // Inserts a link (type 1) to `ziel` showing `text`.
    void linkEinfuegen(QTextCursor& cursor, const QString& ziel, const QString& text);
    // The id of the field at a position of a part (between two characters of
    // one field: that field; 0 when none).
    static int feldInnen(const QTextDocument* doc, int position);
    // The id of the field whose character stands at `position` (0 when none).
    static int feldAn(const QTextDocument* doc, int position);
    // The start and end position of a field in a part; false when gone.
    static bool feldBereich(const QTextDocument* doc, int id, int& start, int& ende);
    // Every field of a part in document order: id, type, data (number), text, target.
    struct Feld {
        int id = 0;
        int typ = 0;
        int daten = 0;
        QString text;
        QString ziel;
    };
    static QList<Feld> felder(const QTextDocument* doc);
    // A new id for a field of this document.
    int neueFeldId();

    // Content width and height of the main text per page, in layout units (points).
    QSizeF seitenInhalt() const;
    // Lays the parts out for the page: the main text gets the content area as
    // page size so that it breaks into pages; the others the content width.
    void layoutAnpassen();
    int seitenzahl();

private:
    std::unique_ptr<report::RichTextDocument> m_teile[4];
    int m_headerFooter = 0;
    int m_naechsteFeldId = 1;
    bool m_layout = true;
};

}
