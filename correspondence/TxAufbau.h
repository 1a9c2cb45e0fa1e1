#pragma once
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>
#include <memory>
#include <variant>

namespace domv {

// What a foreign format's reader collects before it builds a document part:
// paragraphs with runs, and tables whose cells hold paragraphs and tables again.
// Readers of DOCX and RTF fill it; einfuegen() builds the part from it.
namespace TxAufbau {

struct Lauf {
    QString text; // an image: one object replacement character with an image format
    QTextCharFormat format;
};

struct Absatz {
    QTextBlockFormat block;
    QList<Lauf> laeufe;
    int liste = 0;         // 0: no list; else the reader's list id
    int ebene = 0;         // 0-based list level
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
// The list format of a list id and level (bullets or numbers).
QTextListFormat listenformat(int ebene, bool nummeriert);

}

}
