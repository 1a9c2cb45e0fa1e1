#pragma once
#include <QDate>
#include <QString>

namespace domv {

// What the evidence records of one output run share, as the run's evidence dialog
// gives it back; the caller writes one record per recipient with these values.
struct NachweisExpWerte {
    QDate datum;
    QString wotag;
    QString bearbeiter;
    QString betreff;
    QString bemerkung;
    int ordnerNr = 0;      // archive folder
    bool internet = false; // publish on the portal
    QString endung;        // ".DOC", ".DOCX", ".PDF"
    QString dateiname;     // the subject as a valid file name, followed by the ending
    int format = 0;        // save format of the word processor for the ending

    // The file endings offered, in their order, and the save format of each
    // (9 Word 97-2003, 13 Word 2007 and later, 12 PDF); 0 for any other.
    static const QStringList& endungen();
    static int speicherformat(const QString& endung);
    static QString dateinameFuer(const QString& betreff, const QString& endung);
    // The refusal of "&Weiter" for the input, empty when it may close.
    static QString pruefen(const QString& betreff, int ordnerNr);
};

}
