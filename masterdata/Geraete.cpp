/*
 * Supplies the rules behind the equipment list and editor: box entries, the filtered list query,
 * build-year parsing, contact names and the start values of new rows. The functions keep no state
 * of their own; callers pass in the database, the dataset or the filter. Box texts are written by
 * eintrag and read back by nrAusComboText, so both depend on the same three-digit prefix.
 * listenSelect and listenParameter must be called with the same Filter, because one names the
 * parameters that the other fills.
 */
#include "masterdata/Geraete.h"
#include "core/db/Dataset.h"

namespace domv::Geraete {

const QString kAlle = QStringLiteral("<alle>");
const QString kFrei = QStringLiteral("Frei");
const QStringList kKategorien = {QStringLiteral("Medizintechnik"), QStringLiteral("Haustechnik"), QStringLiteral("Produktionsanlage"),
                                 QStringLiteral("EDV"), QStringLiteral("Elektrotechnik"), QStringLiteral("Medienversorgung"),
                                 QStringLiteral("Verteiler"), QStringLiteral("Stromkreis")};
// neueWerte takes the first entry of this list and of kBesitzstatus as the default of a new
// device, so reordering either list changes that default.
const QStringList kGeraetestatus = {QStringLiteral("Aktiv"), QStringLiteral("Inaktiv"), QStringLiteral("Ausgemustert")};
const QStringList kBesitzstatus = {QStringLiteral("Eigentum"), QStringLiteral("Leasing"), QStringLiteral("Miete"),
                                   QStringLiteral("Privat"), QStringLiteral("Geschenk"), QStringLiteral("Leihgabe")};

const QString kMsgObjektFehlt = QStringLiteral("Bitte weisen Sie dem Gerät erst ein Objekt zu.");
const QString kMsgBaujahrUngueltig = QStringLiteral("Bitte ein gültiges Datum eingeben.");
const QString kMsgBaujahrNachKauf = QStringLiteral("Das Baujahr muss vor dem Kaufdatum liegen.");
const QString kMsgKeinBild =
    QStringLiteral("Sie haben noch kein Bild mit \"Neu\" hinzugefügt bzw. das Bild ist nicht mehr a.a.Ort.");
const QString kMsgKeinDokument = QStringLiteral(
    "Sie haben noch kein Dokument mit \"Neu\" hinzugefügt bzw. das Dokument ist nicht mehr am angegebenen Ort.");

// The header's enum Hersteller to Verantwortlicher indexes this table, so rows and enum values
// must stay in the same order. Beauftragter and Verantwortlicher share one contact category and
// differ in column and title.
const Rolle kRollen[5] = {{"HID", "Hersteller", "Hersteller"},
                          {"KID", "Kundendienst", "Kundendienst"},
                          {"LID", "Lieferant", "Lieferant"},
                          {"BID", "Ansprechpartner", "Beauftragter"},
                          {"VID", "Ansprechpartner", "Verantwortlicher"}};

QString eintrag(int nr, const QString& text)
{
    return QString::number(nr).rightJustified(3, u'0') + u' ' + text.trimmed();
}

int nrAusComboText(const QString& text)
{
    if (text.isEmpty() || text == kAlle)
        return -1;
    bool ok = false;
    // The conversion is decimal despite leading zeros: "012 EG links" yields 12. Text without a
    // number in front yields -1, the same as "<alle>".
    const int nr = text.left(3).trimmed().toInt(&ok);
    return ok ? nr : -1;
}

EntryList einheiten(Database& db, int onr)
{
    EntryList liste;
    Query q(db, QStringLiteral("select ENR, EBEZ from WOHNUNG where ONR = :ONR order by ENR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    while (q.next()) {
        const int enr = q.value(QStringLiteral("ENR")).toInt();
        liste.push_back({enr, eintrag(enr, q.value(QStringLiteral("EBEZ")).toString())});
    }
    return liste;
}

namespace {
bool mitKategorie(const Filter& f)
{
    return !f.kategorie.isEmpty() && f.kategorie != kAlle;
}
}

QString listenSelect(const Filter& f)
{
    // The always-true condition lets each filter add its part with a leading " and", whichever
    // filters are set. House 5 with category EDV gives "where 1 = 1 and ONR = :ONR and GERAETENAME
    // = :KATEGORIE".
    QString sql = QStringLiteral("select * from LIEGEN where 1 = 1");
    if (f.onr != -1) {
        sql += QStringLiteral(" and ONR = :ONR");
        if (f.enr != -1)
            sql += QStringLiteral(" and ENR = :ENR");
    }
    if (mitKategorie(f))
        sql += QStringLiteral(" and GERAETENAME = :KATEGORIE");
    if (!f.suche.isEmpty())
        sql += QStringLiteral(" and upper(BEZEICHNUNG) containing :SUCHE");
    // the grid's column sort replaces this last line
    return sql + QStringLiteral("\norder by ONR, ENR, NR");
}

// The conditions here mirror those of listenSelect one for one; a filter added to one function has
// to be added to the other. The search text is upper-cased to match upper(BEZEICHNUNG).
SqlParams listenParameter(const Filter& f)
{
    SqlParams p;
    if (f.onr != -1) {
        p.insert(QStringLiteral("ONR"), f.onr);
        if (f.enr != -1)
            p.insert(QStringLiteral("ENR"), f.enr);
    }
    if (mitKategorie(f))
        p.insert(QStringLiteral("KATEGORIE"), f.kategorie);
    if (!f.suche.isEmpty())
        p.insert(QStringLiteral("SUCHE"), f.suche.toUpper());
    return p;
}

std::optional<QDate> baujahr(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    if (ok)
        *ok = true;
    if (t.isEmpty())
        return std::nullopt;
    bool zahl = false;
    int jahr = t.toInt(&zahl);
    // The sign tests are needed besides jahr < 0, since toInt accepts "+5" and turns "-0" into 0.
    if (!zahl || jahr < 0 || t.size() > 4 || t.startsWith(u'-') || t.startsWith(u'+')) {
        if (ok)
            *ok = false;
        return std::nullopt;
    }
    // Must come before the century is added, otherwise "0" and "00" would become 2000 instead of
    // meaning no year.
    if (jahr == 0)
        return std::nullopt;
    if (t.size() <= 2) {
        // the nearest such year not more than 50 years ahead
        const int heute = QDate::currentDate().year();
        // With 2025 as the current year, "30" becomes 2030 and "80" first 2080, which exceeds 2075
        // and so drops to 1980.
        jahr += heute / 100 * 100;
        if (jahr > heute + 50)
            jahr -= 100;
    }
    const QDate d(jahr, 1, 1);
    if (!d.isValid()) {
        if (ok)
            *ok = false;
        return std::nullopt;
    }
    return d;
}

// The build year arrives as 1 January, so a purchase within the same year passes: 15 March 2010 is
// fine for 2010, while 31 December 2009 is reported.
bool baujahrNachKauf(const QDate& baujahr, const QDate& kaufdatum)
{
    return baujahr.isValid() && kaufdatum.isValid() && kaufdatum < baujahr;
}

int terminKonto(int enr, int objektArt)
{
    if (enr == -1 || enr == 0)
        return -1;
    // Unit 3 gives 100300 in a rental house (kind 0) and 200300 in the other kinds.
    return (objektArt != 0 ? 200000 : 100000) + enr * 100;
}

QString kontaktName(Database& db, const QVariant& knr)
{
    if (knr.isNull() || knr.toInt() == 0)
        return QStringLiteral(" ");
    Query& q = db.prepared(QStringLiteral("select NAME, VORNAME from LIEFERAN where KNR = :KNR"));
    q.bind(QStringLiteral("KNR"), knr.toInt());
    q.exec();
    if (!q.next())
        return QStringLiteral(" ");
    const QString name = q.value(QStringLiteral("NAME")).toString().trimmed() + u' ' + q.value(QStringLiteral("VORNAME")).toString().trimmed();
    q.close();
    return name;
}

int kategorieIndex(const QStringList& kategorien, const QString& kategorie)
{
    const int i = kategorien.indexOf(kategorie);
    return i < 0 ? 0 : i + 1;
}

void neueWerte(Dataset& liegen, int nr)
{
    liegen.setValue(QStringLiteral("NR"), nr);
    // "<alle>" is stored as a real value here; such a device shows up only while the list is not
    // narrowed to a category.
    liegen.setValue(QStringLiteral("GERAETENAME"), kAlle);
    liegen.setValue(QStringLiteral("GERAETESTATUS"), kGeraetestatus.first());
    liegen.setValue(QStringLiteral("EIGENTUM"), kBesitzstatus.first());
}

void neueTechdaten(Dataset& techdata, int id, int nr)
{
    techdata.setValue(QStringLiteral("ID"), id);
    techdata.setValue(QStringLiteral("NR"), nr);
    for (int i = 1; i <= 12; ++i)
        techdata.setValue(QStringLiteral("FREITEXT%1").arg(i), kFrei);
}

QSize anzeigeGroesse(const QSize& bild, const QSize& rahmen)
{
    // An empty size is returned unchanged, so there is no scaling by a zero width or height. An
    // 800 x 600 picture in a 400 x 400 frame becomes 400 x 300.
    if (bild.isEmpty() || (bild.width() <= rahmen.width() && bild.height() <= rahmen.height()))
        return bild;
    return bild.scaled(rahmen, Qt::KeepAspectRatio);
}

}
