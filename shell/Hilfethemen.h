#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace domv {

// One topic of the built-in help: its context number (the number the windows
// and commands ask for), its title, its page among the program's resources
// (empty: no text written yet) and the keywords of the keyword list.
struct Hilfethema {
    int kontext = 0;
    QString titel;
    QString datei;
    QStringList schluesselwoerter;
};

// The built-in help: topics as HTML pages in the program's resources
// (shell/hilfe) and one index, hilfe/index.txt, that maps context number to
// title, page and keywords. A link between topics is written "hilfe:<context>".
namespace Hilfethemen {
constexpr int kInhalt = 2;             // the contents page
constexpr int kHandbuchFehlt = 318;    // a manual is not installed
constexpr int kModule = 346;

// Every topic of the index in its order: the table of contents.
const QList<Hilfethema>& alle();
std::optional<Hilfethema> thema(int kontext);
// The index title, else "Kontext <n>".
QString titel(int kontext);
// The HTML of the topic; a context without a page shows its title and says that
// no text exists yet.
QString seite(int kontext);
// The keyword list: the titles and the index's keywords with their context,
// sorted as a German reader expects (letter case ignored, "Ä" as "A").
QList<std::pair<QString, int>> schluesselwoerter();
// The context a help link names ("hilfe:341"), 0 for any other link.
int kontextAusLink(const QString& link);
}

}
