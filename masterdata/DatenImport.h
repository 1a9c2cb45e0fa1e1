#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <stdexcept>

namespace domv {

class Dataset;

// Contacts and owner persons taken over from a delimited text file of another
// program: the separators, the umlaut choice, the reading of records and fields,
// and the appending of one target row per record. The wizard TDataImport only
// shows and collects the choices.
namespace DatenImport {

// The separator choices of both combos, in their order; each stands for the
// character at its head ("Enter" the carriage return, "Tabulator" the tab).
const QStringList& trennzeichenListe();
QChar TrennzeichenZeichen(const QString& eintrag);
constexpr int kEnter = 0;
constexpr int kKomma = 2;

struct Format {
    QChar feld = u',';
    QChar satz = u'\r';
    bool dos = false; // "DOS ASCII Umlaute": the file is in DOS code page 850
};

// The file's bytes as text: Windows-1252, or DOS code page 850 when chosen.
QString dekodieren(const QByteArray& bytes, bool dos);

// Cuts text into records and fields. A field that starts with a double quote
// runs to its closing quote and keeps separators and doubled quotes inside it;
// the line feed after a carriage return never reaches a field; empty lines are
// no records.
class Leser {
public:
    Leser(QString text, const Format& format);
    // The next record; false at the end.
    bool naechster(QStringList& felder);
    // The record's number in the file (1 the first line).
    int nummer() const { return m_nummer; }
    // The last record read has a field whose opening quote is never closed: it
    // swallowed the rest of the text (a broken file, or a preview cut short).
    bool offenesAnfuehrungszeichen() const { return m_offen; }

private:
    QString m_text;
    Format m_format;
    qsizetype m_pos = 0;
    int m_nummer = 0;
    bool m_offen = false;
};

// The preview: the first 10,001 bytes of the file, at most 29 records
// (the first holds the column names) of at most 100 fields.
constexpr qsizetype kVorschauBytes = 10001;
constexpr int kVorschauZeilen = 29;
constexpr int kVorschauSpalten = 100;
QList<QStringList> vorschau(const QByteArray& anfang, const Format& format);

// The target fields offered for pairing: the display labels of every field
// of the dataset but the first (its key).
QStringList zielfelder(const Dataset& ziel);

// A value the target refuses, or a file that cannot be read: the German text.
class Fehler : public std::runtime_error {
public:
    explicit Fehler(const QString& text);
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

struct Ziel {
    bool eigentuemer = false; // EIGADR (EIGNR from EIGADR_EIGNR_GEN), else LIEFERAN
    QString kategorie;        // contacts: written into BRANCHE
};

// Appends one row per record after the first (the column names) to the open,
// empty target: for every target field position (the key's included, always
// -1) zuordnung holds the file column assigned to it, -1 for none. The rows stay
// in the caller's unit of work. A value a column refuses (also one the database
// refuses: a number out of the column's range, a key another row holds) and a
// record whose quote is never closed throw Fehler naming the record (and the
// field), after undoing the rows of this run. Returns the number of rows appended.
int importieren(Dataset& ziel, const QByteArray& datei, const Format& format, const QVector<int>& zuordnung,
                const Ziel& art);

}
}
