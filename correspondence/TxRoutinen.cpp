/*
 * Connects documents with dialogs, database fields and exported files. The measure functions
 * convert between twips and the text of input fields, using the unit that TxDlgUnit holds for the
 * whole program. Field documents are stored in the own format inside a zlib stream, and the load
 * functions undo these steps in reverse. The export asks for a file name, derives the format from
 * it and writes the file, with its outcome shown as messages.
 */
#include "correspondence/TxRoutinen.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include "core/FileWrite.h"
#include "core/Messages.h"
#include "core/db/Dataset.h"
#include "core/report/ReportOutput.h"
#include "correspondence/TxFormate.h"

namespace domv {

// Returns a reference, so callers set the unit by assigning to the result; this changes all later
// conversions. It starts as 2.
int& TxRoutinen::TxDlgUnit()
{
    static int unit = 2;
    return unit;
}

namespace {
// 1440 twips make an inch, 567 about a centimetre. Any other unit gives 0, which callers must
// catch before they divide.
int twipsProEinheit()
{
    switch (TxRoutinen::TxDlgUnit()) {
    case 1: return 1440;
    case 2: return 567;
    }
    return 0;
}
}

// With unit 2, 1134 twips give about 2.000001 and so "2,00".
QString TxRoutinen::Twips2DlgString(int twips)
{
    const int pro = twipsProEinheit();
    if (pro == 0) {
        MsgDlg(QStringLiteral("Internal Error in Twips2DlgString()"), MsgKind::Error);
        return {};
    }
    const double wert = (twips + 0.0005) / pro;
    // two decimals, at most seven significant digits
    const int stellen = std::abs(wert) < 1 ? 1 : int(std::floor(std::log10(std::abs(wert)))) + 1;
    // Large values lose decimals: six digits before the comma leave one, seven leave none.
    return QLocale(QLocale::German).toString(wert, 'f', std::clamp(7 - stellen, 0, 2));
}

// Reads the longest number at the start and ignores what follows: "2,5 cm" gives 2.5, and text
// without a leading number gives 0.
double TxRoutinen::DlgString2Float(const QString& text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    static const QRegularExpression zahl(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const auto m = zahl.match(t);
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

// Stricter than DlgString2Float, as the whole text must be a number: "2," passes, while "+2", ",5"
// and "2 cm" do not.
bool TxRoutinen::istDlgZahl(const QString& text)
{
    static const QRegularExpression zahl(QStringLiteral("^-?\\d+([.,]\\d*)?$"));
    return zahl.match(text.trimmed()).hasMatch();
}

int TxRoutinen::DlgString2Twips(const QString& text)
{
    const int pro = twipsProEinheit();
    if (pro == 0) {
        MsgDlg(QStringLiteral("Internal Error in DlgString2Twips()"), MsgKind::Error);
        return 0;
    }
    const double wert = DlgString2Float(text) * pro;
    // Keeps the value within the range of int before the cast; an exponent in the text can make it
    // huge or infinite.
    if (!std::isfinite(wert) || std::abs(wert) > 2e9)
        return 0;
    // With unit 2, "1,5" gives 850.5 and becomes 850, while "2,5" gives 1417.5 and becomes 1418.
    return int(std::nearbyint(wert)); // halves to even
}

QString TxRoutinen::ValidFileName(const QString& text)
{
    return report::validFileName(text);
}

QByteArray TxRoutinen::gespeichert(const TxDokument& doc)
{
    return TxSpeicher::TxCompressStream(TxFormate::eigenformatSchreiben(doc));
}

void TxRoutinen::ausGespeichertem(TxDokument& doc, const QByteArray& blob)
{
    const QByteArray eigen = TxSpeicher::TxDecompressStream(blob);
    TxFormate::laden(doc, eigen, TxFormat::Eigen);
}

// A null or empty field passes through as empty bytes; in the own format that yields an empty
// document. Damaged bytes throw TxFehler and leave doc unchanged.
void TxRoutinen::TxLoadFieldDocument(TxDokument& doc, const QString& field, const Dataset& ds, int format)
{
    const QVariant wert = ds.value(field);
    const QByteArray blob = wert.isNull() ? QByteArray() : wert.toByteArray();
    TxFormate::laden(doc, TxSpeicher::TxDecompressStream(blob), format);
}

void TxRoutinen::TxSaveFieldDocument(const TxDokument* doc, const QString& field, Dataset& ds)
{
    if (!doc)
        return; // nothing delivered: the stored document stays
    // Built before the record is put into editing, so a failed compression leaves the dataset as
    // it was.
    const QByteArray blob = gespeichert(*doc);
    if (!ds.isEditing())
        ds.edit();
    ds.setValue(field, blob);
    ds.post();
}

// The order of the entries is shared with filterEndung and filterZuFormat, which count from 1:
// DOCX is 4 in all three. A new format must be added at the same place in each.
QString TxRoutinen::exportFilter()
{
    return QStringLiteral("MS-Word Dokument (.doc) (*.doc);;Text Datei (.txt) (*.txt);;RTF Datei (.rtf) (*.rtf);;"
                          "MS-Word Dokument (.docx) (*.docx);;PDF Datei (.pdf) (*.pdf);;HTML-Datei (.htm) (*.htm);;"
                          "Interne Textverarbeitung (.txm) (*.txm)");
}

QString TxRoutinen::filterEndung(int filterIndex)
{
    static const char* endungen[] = {".DOC", ".TXT", ".RTF", ".DOCX", ".PDF", ".HTM", ".TXM"};
    return filterIndex >= 1 && filterIndex <= 7 ? QString::fromLatin1(endungen[filterIndex - 1]) : QString();
}

int TxRoutinen::filterZuFormat(int format)
{
    switch (format) {
    case TxFormat::Doc: return 1;
    case TxFormat::Text: return 2;
    case TxFormat::Rtf: return 3;
    case TxFormat::Docx: return 4;
    case TxFormat::Pdf: return 5;
    case TxFormat::Html: return 6;
    case TxFormat::Eigen: return 7;
    }
    return 0;
}

// The ending in the name wins over the chosen filter: "Brief.txt" is text whatever the filter.
// "Brief" with filter 4 becomes "Brief.docx" in dateiName itself. "Brief.v2" has an unknown ending
// and gives 0.
int TxRoutinen::exportFormat(QString& dateiName, int filterIndex, QString* fehler)
{
    const QFileInfo info(dateiName);
    QString endung = info.suffix().isEmpty() ? QString() : u'.' + info.suffix().toUpper();
    if (endung.isEmpty()) {
        endung = filterEndung(filterIndex);
        if (endung.isEmpty())
            endung = filterEndung(1);
        dateiName += endung.toLower();
    }
    const int format = TxFormate::formatZuEndung(endung);
    if (format == 0 && fehler)
        *fehler = dateiName + QStringLiteral(" kann nicht exportiert werden. Unbekannte Dateiendung.");
    return format;
}

bool TxRoutinen::TxExportDocument(TxDokument& doc, const QString& field, const Dataset& ds,
                                  const SpeicherDialog& dialog, bool editor, int format)
{
    QString datei = ValidFileName(ds.value(QStringLiteral("BEZEICHNUNG")).toString());
    // Without a description in the record, the dialog starts with an empty name.
    if (!ds.hasField(QStringLiteral("BEZEICHNUNG")) || ds.value(QStringLiteral("BEZEICHNUNG")).toString().isEmpty())
        datei.clear();
    int filter = filterZuFormat(format);
    if (filter == 0)
        filter = 1;
    // A missing dialog counts as cancelled, and cancelling shows no message.
    if (!dialog || !dialog(datei, filter))
        return false;
    QString fehler;
    const int ziel = exportFormat(datei, filter, &fehler);
    if (ziel == 0) {
        MsgDlg(fehler, MsgKind::Information);
        return false;
    }
    try {
        TxDokument geladen;
        TxDokument* quelle = &doc;
        if (!editor) {
            TxLoadFieldDocument(geladen, field, ds);
            doc.tauschen(geladen);
        }
        // The bytes are complete before the file is replaced, so a failing writer or converter
        // leaves an existing file alone.
        const QByteArray daten = TxFormate::speichern(*quelle, ziel);
        if (!FileWrite::replaceFile(datei, daten, &fehler)) {
            MsgDlg(fehler, MsgKind::Error);
            return false;
        }
    } catch (const TxFehler& e) {
        MsgDlg(e.text(), MsgKind::Error);
        return false;
    }
    MsgDlg(QStringLiteral("Dokumentvorlage wurde nach ") + datei + QStringLiteral(" exportiert."), MsgKind::Information);
    return true;
}

}
