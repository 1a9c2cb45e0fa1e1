#pragma once
#include "receivables/Camt.h"
#include "receivables/MT940.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace domv {

// A statement file of the folder as its content shows it, whatever its name
// ends with: MT940 text, a camt message, or a ZIP archive of camt messages (the
// day statements of a bank, one file per account and day).
class Kontoauszugsdatei {
public:
    enum class Form { MT940, Camt };
    Form form = Form::MT940;
    QStringList zeilen;                 // MT940
    QList<Camt::Nachricht> nachrichten; // camt; an archive's members by name

    // The most an archive may unpack to in all: it is read into memory.
    static constexpr qint64 kHoechstens = qint64(256) << 20;

    // Reads a file (name: for the messages). Throws MT940Fehler naming the file
    // when it cannot be read, is damaged, is XML of no known camt message, or an
    // archive whose entries fail the checks of a restore (links, "..", absolute
    // names, sizes), that holds more than kHoechstens or a member that is no camt
    // message.
    static Kontoauszugsdatei lesen(const QString& pfad, const QString& name, int land);
    // Whether a file is offered: MT940 by its test (MT940::ZeilenPruefen); an XML
    // file when its root is of a camt message; an archive when it holds one, or
    // when it fails the checks (so that the import says why).
    static MT940::Pruefung pruefen(const QString& pfad);
};

}
