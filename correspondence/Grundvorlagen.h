#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

namespace domv {

class Database;
class TxDokument;

// The templates a database gets with the program: the dunning letters to tenants
// and owners for every dunning level (their introduction and closing follow the
// level through the dunning texts of the settings) and the index-rent increase,
// in the folder "Mahnungen". They are written once, into a database that never
// held a template.
namespace Grundvorlagen {

inline constexpr int kOrdner = 10002;

// One paragraph of a template: its kind and its text, in which «Name» stands for
// the merge field of that name.
struct Absatz {
    enum Art { Text, Klein, Fett, Rechts, Fest };
    Art art = Text;
    QString text;
};
struct Vorlage {
    QString bezeichnung;
    QString zusatz;
    bool eigentuemer = false; // a name two fields share («Mahngebühr») is the owners' one
    QList<Absatz> absaetze;
};

// The templates in the order they are written.
const QList<Vorlage>& alle();

// The document of a template: its paragraphs with every «Name» a merge field.
// Throws std::invalid_argument for a name the vocabulary does not have.
void aufbauen(const Vorlage& v, TxDokument& doc);

// Writes every template with the numbers 1, 2, … into the folder "Mahnungen"
// (the first folder of the tree when it has none) in the caller's unit of work;
// the caller moves DOKUMENTVORLAGEN_GEN behind them after the commit.
void anlegen(Database& db, const QDateTime& zeit = QDateTime::currentDateTime());

}

}
