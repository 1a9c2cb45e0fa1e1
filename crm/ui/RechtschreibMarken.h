#pragma once
#include <QSyntaxHighlighter>

class QTextEdit;
class QWidget;

namespace domv {

class Rechtschreibung;

// Live marks of the mail editor: every word the checker does not know gets a red
// wavy underline. The check dialog ("Rechtschreibprüfung") walks through them.
class RechtschreibMarken : public QSyntaxHighlighter {
    Q_OBJECT
public:
    RechtschreibMarken(QTextDocument* dokument, const Rechtschreibung& pruefer);

    // The unknown words of a text with their positions.
    struct Fund {
        int anfang = 0;
        int laenge = 0;
    };
    static QList<Fund> unbekannt(const QString& text, const Rechtschreibung& pruefer);

    // Walks the editor's words from the start: change to a suggestion, skip, or
    // add to the user's words. Ends with "Die Rechtschreibprüfung ist abgeschlossen.".
    static void dialog(QTextEdit* editor, Rechtschreibung& pruefer, QWidget* parent);

protected:
    void highlightBlock(const QString& text) override;

private:
    const Rechtschreibung& m_pruefer;
};

}
