#pragma once
#include "core/report/ReportData.h"
#include "core/report/ReportPrinter.h"

#include <QString>
#include <memory>

namespace domv {

class Dataset;
class IniFile;

// The printed outputs of a transfer run as layouts of the report engine: the
// pre-printed DIN A4 transfer forms (new "TUebPrForm2", old "TUebPrForm"; one
// order per page, printed twice on it) and the accompanying slip of a DTAUS file
// ("TDTABForm"). The printing window hands the binders to the report chooser.
namespace Ueberweisungsformulare {

inline const QString kNeuesFormular = QStringLiteral("TUebPrForm2");
inline const QString kAltesFormular = QStringLiteral("TUebPrForm");
inline const QString kBegleitzettel = QStringLiteral("TDTABForm");
// The detail rows' source of the forms.
inline const QString kQuelle = QStringLiteral("AUFTRAG");

// The user's print offsets of the pre-printed forms in mm ([Voreinstellungen]
// Druckrand: + down, - up; DruckrandLinks), default 0.
struct Druckraender {
    double oben = 0.0;
    double links = 0.0;
};
Druckraender druckraender(const IniFile& domvIni);
// The form's left margin beside the offset.
constexpr double kRandLinks = 10.0;

// The orders of the dataset as the forms print them: every column, purpose line 1
// as the dataset shows it (with the prefix of a tenant or owner account).
std::shared_ptr<report::ReportRows> zeilen(const Dataset& auftraege);
// Binds the rows, writes the date text into the date labels, shifts the header
// band down by the top offset and sets the left margin to offset + 10 mm.
report::ReportBinder binder(std::shared_ptr<const report::ReportRows> zeilen, const QString& datumText,
                            const Druckraender& raender);

// The accompanying slip of one logical file of a DTAUS file.
struct Begleitzettel {
    QString art = QStringLiteral("Sammel-Überweisung an:");           // QRLabel2
    QString anzahlText = QStringLiteral("Anzahl der Überweisungen:"); // QRLabel5
    QString bank;      // bank name of the file's own account
    QString datum;     // creation date text
    int anzahl = 0;    // C records
    double summe = 0.0;
    double summeKonten = 0.0; // counterparts' account numbers
    double summeBLZ = 0.0;    // counterparts' bank codes
    QString absender;         // under the signature line and after "Absender: "
    QString absenderAdresse;  // street + ", " + town
    QString blz;              // of the file's own account
    QString konto;
};
// Absender address line: street + ", " + town, empty when both are empty.
QString adresse(const QString& strasse, const QString& ort);
report::ReportBinder begleitzettelBinder(const Begleitzettel& b, const QString& geldsymbol);

}
}
