#pragma once
#include "core/SicherungsArchiv.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace domv {

// A zip archive opened from bytes in memory (the word processor's .docx packages).
class OffenesZip {
public:
    virtual ~OffenesZip() = default;
    // An entry's bytes; none when missing, damaged or larger than `hoechstens`.
    virtual std::optional<QByteArray> eintrag(const QString& name, qint64 hoechstens) = 0;
};

// A workbook of one sheet as the report export hands it over: values, not the
// report's own types, since the library cannot reach into the program.
struct Arbeitsmappe {
    // A number format of the sheet; each is made once, in this order.
    struct Zahlenformat {
        QString code; // the spreadsheet's format code; empty: none
        bool fett = false;
    };
    struct Zelle {
        enum Art { Text, Zahl, Datum };
        int zeile = 0;
        int spalte = 0;
        Art art = Text;
        QString text;
        double zahl = 0;
        QDate datum;
        bool fett = false; // a text cell's
        int format = -1;   // a number cell's, in zahlenformate
    };
    QString blatt; // empty: the library's default name
    std::vector<Zahlenformat> zahlenformate;
    std::vector<Zelle> zellen; // in the order they are written
    std::vector<double> spaltenbreiten;
};

// The modules of a QR code symbol, row by row from the top left.
struct QRSymbol {
    int version = 0;
    int breite = 0;            // modules a side
    std::vector<bool> dunkel;  // breite × breite, true for a dark module
};

// What an XML schema says of a document, and the values asked of a valid one.
struct XmlPruefung {
    bool geprueft = false; // false: nothing was checked, `text` says why
    bool gueltig = false;
    int zeile = 0;         // the first fault's line in the document, 0 when unknown
    QString text;          // the first fault in German, naming the element and its value
    // Of a valid document, in document order: each element whose path of local
    // names ends with one of the paths asked ("PmtInf", "GrpHdr/NbOfTxs"), with
    // the index of that path and its text (empty for an element with children).
    struct Wert {
        int pfad = 0;
        QString text;
    };
    std::vector<Wert> werte;
};

// An XML document read into its elements, for the readers of files whose
// senders do not keep to their schema: elements are found by name there,
// whatever their order. The elements stand in one list in document order, each
// with its first child and its next sibling, their texts in one buffer, so that
// a document of a hundred thousand elements is a handful of allocations.
struct XmlDokument {
    struct Element {
        int name = 0;        // index in `namen`
        int zeile = 0;       // where it begins in the document
        int erstesKind = -1; // index in `elemente`; -1: none
        int naechstes = -1;  // the next sibling; -1: none
        int textAb = 0;      // the text directly inside, trimmed, in `texte` (UTF-8)
        int textLaenge = 0;
    };
    bool gelesen = false; // false: not well-formed, or the module is missing; `grund` says which
    int zeile = 0;        // the line of the fault in the document, 0 when the module is missing
    QString grund;
    QString namensraum;   // of the root element
    std::vector<Element> elemente; // the root first
    QList<QByteArray> namen;       // the local names, UTF-8
    QByteArray texte;
    QString text(const Element& e) const { return QString::fromUtf8(texte.constData() + e.textAb, e.textLaenge); }
};

// Backup archives, .docx packages, the Excel export, QR codes, XML schema checks
// and XML documents read with libzip, libxlsxwriter, libqrencode and libxml2.
// They and what they bring (libbz2, libminizip, libcrypto, liblzma) are loaded
// with the module libdomv_formate (core/plugin) when one of them is first used,
// not at every start of the program. SicherungsArchiv, the word processor's DOCX
// format, ReportDocument::writeXlsx, the Swiss QR-bill, the check of the payment
// files and the reader of camt bank statements call it.
class FormatBibliothek {
public:
    virtual ~FormatBibliothek() = default;

    // SicherungsArchiv's operations, as declared there.
    virtual ArchivErgebnis archivSchreiben(const QString& ziel, const QList<ArchivDatei>& dateien,
                                           const ArchivFortschritt& fortschritt) = 0;
    virtual ArchivErgebnis archivHinzufuegen(const QString& ziel, const QList<ArchivDatei>& dateien,
                                             const ArchivFortschritt& fortschritt) = 0;
    virtual ArchivErgebnis archivInhalt(const QString& archiv, QStringList& namen) = 0;
    virtual ArchivErgebnis archivPruefen(const QString& archiv, const QString& ordner) = 0;
    virtual ArchivErgebnis archivLesen(const QString& archiv, qint64 hoechstens,
                                       QList<std::pair<QString, QByteArray>>& inhalt) = 0;
    virtual ArchivErgebnis archivEntpacken(const QString& archiv, const QString& ordner,
                                           const ArchivFortschritt& fortschritt) = 0;

    // A zip of the entries (name, bytes), deflated. On failure none; `grund` is
    // set only when the cause lies outside the entries (the module is missing).
    virtual std::optional<QByteArray> zipSchreiben(const QList<std::pair<QString, QByteArray>>& eintraege,
                                                   QString& grund) = 0;
    // Null when the bytes are no readable zip; `grund` as for zipSchreiben.
    virtual std::unique_ptr<OffenesZip> zipOeffnen(const QByteArray& daten, QString& grund) = 0;

    // Reads an XML document with libxml2, never loading anything it names;
    // nurWurzel: only as far as the root element (its name and namespace).
    // Safe to call from several threads at once.
    virtual XmlDokument xmlLesen(const QByteArray& dokument, bool nurWurzel) = 0;

    // Writes the workbook as the file `datei`. False when that fails, with the
    // reason in `grund`; `grund` stays empty when the workbook could not even be
    // begun.
    virtual bool xlsxSchreiben(const QString& datei, const Arbeitsmappe& mappe, QString& grund) = 0;

    // The QR code of the bytes in byte mode at error correction level M, in the
    // smallest version from `mindestVersion` on that holds them. None when they
    // do not fit or the module is missing, with the reason in `grund`.
    virtual std::optional<QRSymbol> qrSymbol(const QByteArray& daten, int mindestVersion, QString& grund) = 0;

    // Checks the document against the XML schema given as its bytes (compiled on
    // its first use and kept) and reads the values of the paths asked, in one
    // pass over the document. The document is never allowed to load anything.
    virtual XmlPruefung xmlSchemaPruefen(const QByteArray& dokument, const QByteArray& schema,
                                         const QStringList& pfade = {}) = 0;
};

// The module, loaded on the first call. When it cannot be loaded, every call
// fails with the reason ("Die Format-Bibliothek … kann nicht geladen werden: …").
FormatBibliothek& formatBibliothek();

// The library of the module file `datei`, or the stand-in that fails with the
// reason; formatBibliothek() holds the program's. Either is kept to the end of
// the process.
FormatBibliothek& formatBibliothekAus(const QString& datei);

}

// The module's one entry point.
extern "C" domv::FormatBibliothek* domvFormatBibliothek();
