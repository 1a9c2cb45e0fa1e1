#pragma once
#include <QTextDocument>

namespace domv::report {

// The text document for the rich text of report layouts. Layouts live in the
// shared report database, so one edited layout reaches every workstation: its
// HTML gets nothing from outside the layout. Images come only as data inside the
// text ("data:" URLs of at most kMaxImageBytes); files, network addresses and
// outside style sheets are not loaded.
class RichTextDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;
    static constexpr qsizetype kMaxImageBytes = 4 * 1024 * 1024;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

}
