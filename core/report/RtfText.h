#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextListFormat>
#include <functional>
#include <memory>
#include <stdexcept>
#include <variant>

namespace domv::report {

// Rich text in RTF: the one reader and writer of the program, on Qt's text
// documents (the word processor's documents and the formatted descriptions of
// other windows). Reading loads nothing from outside: images come only as data
// inside the file.

// Properties of the text that RTF carries besides Qt's own formats.
namespace TextEigenschaft {
// A text field's character format: unique id (> 0), type (0 merge field, 1 link), merge number.
inline constexpr int kFeldId = QTextFormat::UserProperty + 71;
inline constexpr int kFeldTyp = QTextFormat::UserProperty + 72;
inline constexpr int kFeldDaten = QTextFormat::UserProperty + 73;
// A list paragraph's block format, in twips from the left margin: where its text
// starts and where its bullet or number stands.
inline constexpr int kTextPosition = QTextFormat::UserProperty + 74;
inline constexpr int kListenEinzug = QTextFormat::UserProperty + 76;
inline constexpr int kTwipsProPunkt = 20;
}

// The positions of a list paragraph (defaults: text at 720 twips per level, the
// mark 360 twips before it).
void listenPosition(const QTextBlock& block, int& einzug, int& textPosition);
// The paragraph format that puts a list paragraph's text at textPosition.
void listenRand(QTextBlockFormat& format, int ebene, int einzug, int textPosition);

// What a reader of a foreign format collects before it builds a document part:
// paragraphs with runs, and tables whose cells hold paragraphs and tables again.
namespace Textaufbau {

struct Lauf {
    QString text; // an image: one object replacement character with an image format
    QTextCharFormat format;
};

struct Absatz {
    QTextBlockFormat block;
    QList<Lauf> laeufe;
    int liste = 0; // 0: no list; else the reader's list id
    int ebene = 0; // 0-based list level
    bool nummeriert = false;
};

struct Tabelle;
using Element = std::variant<Absatz, std::shared_ptr<Tabelle>>;

struct Tabelle {
    QList<QList<QList<Element>>> zeilen; // row, cell, content
    QList<int> breitenTwips;             // column widths, may be empty
};

// Replaces the content of `doc` by the elements.
void einfuegen(QTextDocument* doc, const QList<Element>& elemente);
// The list format of a list level (bullets or numbers).
QTextListFormat listenformat(int ebene, bool nummeriert);

}

// A text that is no readable RTF; the text is the German message for the user.
class RtfFehler : public std::runtime_error {
public:
    explicit RtfFehler(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// A document with its page (twips) and its header and footer parts (bits: 1 header
// of all pages, 2 header of the first page, 4 footer).
struct RtfDokument {
    QTextDocument* haupttext = nullptr;
    std::function<QTextDocument*(int bit)> teil; // empty: the document has no parts
    int kopfFuss = 0;
    int seitenbreite = 11906;
    int seitenhoehe = 16838;
    int randLinks = 1134, randOben = 1134, randRechts = 1134, randUnten = 1134;
};
QByteArray rtfSchreiben(const RtfDokument& doc);
// Reads into the document's parts and page; throws RtfFehler.
void rtfLesen(RtfDokument& doc, const QByteArray& daten);

// The main text alone.
QByteArray rtfSchreiben(const QTextDocument& doc);
void rtfLesen(QTextDocument& doc, const QByteArray& daten);

}
