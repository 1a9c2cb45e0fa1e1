/*
 * Builds the three census files as lists of text lines and writes one of them to disk.
 * haeuserLaden reads the houses and splits their addresses into rows; such rows feed
 * bestandsliste, erhebungsdaten or eigentuemerliste, and schreiben encodes the resulting lines
 * under the file name of the mode. The first two lists share hausFelder and the CSV append
 * functions, which leave an empty value unquoted, while the owner list does its own quoting and
 * writes empty texts as "". Survey data needs a valid area and occupants key for each house:
 * schluesselVollstaendig tests this beforehand, and erhebungsdaten throws if one is missing.
 */
#include "masterdata/Zensus.h"
#include "core/FileWrite.h"
#include "core/Money.h"
#include "core/db/Database.h"
#include "core/db/Win1252.h"

#include <stdexcept>

namespace domv::Zensus {

namespace {

QString quoted(const QString& s)
{
    return u'"' + s + u'"';
}

QString ganzzahl(double x)
{
    // The rounding comes before the cast because the cast alone would cut off the decimals and
    // turn 74.6 into 74.
    return QString::number(qint64(Money::RoundTo(0, x)));
}

// The final ";" of a record line is dropped.
QString ohneLetztes(QString zeile)
{
    // Exactly one separator goes: a line ending in ";;;" keeps two, so its empty trailing fields
    // can still be counted.
    if (zeile.endsWith(u';'))
        zeile.chop(1);
    return zeile;
}

// Fields 1 to 14 of a house line of the stock list and the survey data.
void hausFelder(QString& z, const QString& id, const Hauszeile& h)
{
    // The leading "1" marks a house line; the unit lines of erhebungsdaten begin with "2".
    CSVFeldAnhaengen(z, QStringLiteral("1"), 1);
    CSVFeldAnhaengen(z, id, 10);
    CSVFeldAnhaengen(z, QString::number(h.onr), 25);
    // A bare semicolon is an empty field. These two are fields 4 and 5, which puts the postcode
    // into field 6; dropping one would shift everything behind it.
    z += QStringLiteral(";;");
    CSVFeldAnhaengen(z, h.plz, 25);
    CSVFeldAnhaengen(z, h.ort, 255);
    z += u';';
    CSVFeldAnhaengen(z, h.strasse, 128);
    CSVZahlAnhaengen(z, h.hnr.nr);
    CSVZahlAnhaengen(z, h.hnr.nrBis);
    CSVFeldAnhaengen(z, h.hnr.zusatz, 5);
    CSVFeldAnhaengen(z, h.hnr.zusatzBis, 5);
    z += u';';
}

QString erste10(const QString& id)
{
    // Trimming comes first so that leading blanks do not use up the ten places. A shorter ID
    // passes unchanged; its length is tested only in idGueltig.
    return id.trimmed().left(10);
}

// The count of a person table with the latest validity date (0 when there is none).
double personenzahl(Database& db, int onr, int knr, int ptnr)
{
    // A row without a date counts only when no dated row exists, and among rows of the same date
    // the highest LFNR wins.
    const QVariant v = db.scalar(QStringLiteral("select first 1 ANZ from PERSONEN where ONR=:ONR and KNR=:KNR and PTNR=:PTNR "
                                                "order by AB desc nulls last, LFNR desc"),
                                 {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}, {QStringLiteral("PTNR"), ptnr}});
    return v.isNull() ? 0.0 : v.toDouble();
}

}

// Walks through the text once and moves to the next of four parts when the kind of character
// changes: number, suffix, second number, second suffix. "12a-14b" gives 12, a, 14, b. "12-14"
// gives 12, an empty suffix and 14, because the hyphen after a digit already steps into the suffix
// part and the next digit steps out of it.
Hausnummer hausnummerTeilen(const QString& text)
{
    enum class Zuletzt { Ziffer, Buchstabe, Trenner };
    QString teile[4];
    int teil = 0;
    // Starting as if a digit had come before sends a leading letter to the suffix part and leaves
    // the number empty.
    Zuletzt zuletzt = Zuletzt::Ziffer;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u >= '0' && u <= '9') {
            if (zuletzt != Zuletzt::Ziffer)
                ++teil;
            // The part counter can run past the array: in "12a-14b-16" the 16 would be part 4, so
            // it is dropped here.
            if (teil <= 3)
                teile[teil] += c;
            zuletzt = Zuletzt::Ziffer;
        } else if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) {
            if (zuletzt == Zuletzt::Ziffer)
                ++teil;
            if (teil <= 3)
                teile[teil] += c;
            zuletzt = Zuletzt::Buchstabe;
        } else if (u == '-' || u == ',') {
            // After a letter the separator does not advance, since the suffix part is already
            // reached and the next digit advances by itself.
            if (zuletzt == Zuletzt::Ziffer)
                ++teil;
            zuletzt = Zuletzt::Trenner;
        }
    }
    // The order has to match the members of Hausnummer: nr, zusatz, nrBis, zusatzBis.
    return {teile[0], teile[1], teile[2], teile[3]};
}

Adresse plzOrtTeilen(const QString& plzOrt)
{
    Adresse a;
    // Only the first blank divides, so a place name of several words behind the postcode stays
    // whole.
    const qsizetype blank = plzOrt.indexOf(u' ');
    if (blank < 0) {
        a.ort = plzOrt.trimmed();
        return a;
    }
    a.plz = plzOrt.left(blank).trimmed();
    a.ort = plzOrt.mid(blank + 1).trimmed();
    return a;
}

Adresse strasseTeilen(const QString& strasse)
{
    Adresse a;
    qsizetype ziffer = -1;
    for (qsizetype i = 0; i < strasse.size(); ++i)
        if (strasse.at(i) >= u'0' && strasse.at(i) <= u'9') {
            ziffer = i;
            break;
        }
    if (ziffer < 0) {
        a.strasse = strasse.trimmed();
        return a;
    }
    a.strasse = strasse.left(ziffer).trimmed();
    // The rest keeps its blanks, so the owner list shows "5 a" as it was entered; haeuserLaden
    // removes them before it splits the number.
    a.rest = strasse.mid(ziffer);
    return a;
}

QList<Hauszeile> haeuserLaden(Database& db)
{
    // The inner join is what leaves out houses without a unit, and the grouping turns the joined
    // units into the count. House number 0 is excluded.
    Query q(db, QStringLiteral("select objekte.onr,ostrasse,oplzort,bsonst,count(wohnung.enr) as anz from objekte,wohnung "
                               "where objekte.onr=wohnung.onr and objekte.onr<>0 "
                               "group by objekte.onr,ostrasse,oplzort,bsonst "
                               "order by objekte.onr"));
    q.exec();
    QList<Hauszeile> out;
    while (q.next()) {
        Hauszeile h;
        h.onr = q.value(0).toInt();
        const Adresse ort = plzOrtTeilen(q.value(2).toString());
        h.plz = ort.plz;
        h.ort = ort.ort;
        const Adresse str = strasseTeilen(q.value(1).toString());
        h.strasse = str.strasse;
        h.hnr = hausnummerTeilen(QString(str.rest).remove(u' '));
        h.art = q.value(3).toInt();
        h.einheiten = q.value(4).toInt();
        // The key cells flaeche and personen are still empty here. They must be filled before
        // survey data can be built, because schluesselNr returns 0 for an empty cell.
        out.append(h);
    }
    return out;
}

namespace {
QList<std::pair<int, QString>> schluessel(Database& db, int onr, int art)
{
    // The house kind picks the table: 0 reads only buschlu, 1 only euschlu, and 2 passes both
    // conditions and gets the keys of both, merged and ordered by number.
    Query q(db, QStringLiteral("select buschlu.nr,buschlu.bez,buschlu.einheit from buschlu,objekte "
                               "where objekte.onr=buschlu.onr and objekte.bsonst<>1 and buschlu.art=:art1 and objekte.onr=:onr1 "
                               "union "
                               "select euschlu.nr,euschlu.bez,euschlu.einheit from euschlu,objekte "
                               "where objekte.onr=euschlu.onr and objekte.bsonst<>0 and euschlu.art=:art2 and objekte.onr=:onr2 "
                               "order by 1"));
    q.bind(QStringLiteral("art1"), art);
    q.bind(QStringLiteral("art2"), art);
    q.bind(QStringLiteral("onr1"), onr);
    q.bind(QStringLiteral("onr2"), onr);
    q.exec();
    QList<std::pair<int, QString>> out;
    while (q.next()) {
        const int nr = q.value(0).toInt();
        // The number is padded to two digits because schluesselNr reads it back from the first two
        // characters: key 7 becomes "07 - ...". Name and unit go in through one arg call, so a
        // percent sign in the name is not taken for a placeholder.
        out.append({nr, QStringLiteral("%1 - %2 (%3)").arg(nr, 2, 10, QChar(u'0')).arg(q.value(1).toString(), q.value(2).toString())});
    }
    return out;
}
}

QStringList schluesselAuswahl(Database& db, int onr, int art)
{
    QStringList out;
    for (const auto& [nr, text] : schluessel(db, onr, art))
        out.append(text);
    return out;
}

int schluesselNr(Database& db, int onr, int art, const QString& zelle)
{
    // Only a number the house's choice list offers becomes a share column name.
    bool ok = false;
    const int nr = zelle.left(2).toInt(&ok);
    if (!ok || nr < 1 || nr > 99)
        return 0;
    // Only the number is compared, so the name and unit in the cell may differ from the current
    // list. The list is queried anew on each call.
    for (const auto& [n, text] : schluessel(db, onr, art))
        if (n == nr)
            return nr;
    return 0;
}

void CSVFeldAnhaengen(QString& zeile, const QString& wert, int maxLaenge)
{
    const QString t = wert.trimmed();
    // Trimmed before it is cut, so outer blanks do not count towards maxLaenge. An empty value
    // gets no quotation marks, but its separator is still written, which keeps the later fields in
    // place.
    if (!t.isEmpty())
        zeile += quoted(t.left(maxLaenge));
    zeile += u';';
}

void CSVZahlAnhaengen(QString& zeile, const QString& wert)
{
    bool ok = false;
    // Parsed only as a test: "12" is written in quotation marks, while "12a" or an empty text
    // leaves an empty field. The text itself goes out, so leading zeros survive.
    wert.toLongLong(&ok);
    if (ok)
        zeile += quoted(wert);
    zeile += u';';
}

QString dateiName(int modus)
{
    switch (modus) {
    case Erhebungsdaten:
        return QStringLiteral("ZENSUS_ERHEBUNGSDATEN.CSV");
    case Eigentuemerliste:
        return QStringLiteral("ZENSUS_EIGENTUEMERLISTE.CSV");
    // Any value other than the two modes above counts as the stock list, here and in titel.
    default:
        return QStringLiteral("ZENSUS_BESTANDSLISTE.CSV");
    }
}

QString titel(int modus)
{
    switch (modus) {
    case Erhebungsdaten:
        return QStringLiteral("Erhebungsdaten");
    case Eigentuemerliste:
        return QStringLiteral("Eigentümerliste");
    default:
        return QStringLiteral("Bestandsliste");
    }
}

bool idGueltig(const QString& id)
{
    // Counts characters without looking at what they are. erste10 trims the same way, so an ID
    // accepted here is written in full.
    return id.trimmed().size() == 10;
}

bool schluesselVollstaendig(Database& db, const QList<Hauszeile>& zeilen)
{
    // Makes the same test as erhebungsdaten, but for all rows before any line is built. An empty
    // list counts as complete.
    for (const Hauszeile& h : zeilen)
        if (schluesselNr(db, h.onr, 1, h.flaeche) == 0 || schluesselNr(db, h.onr, 2, h.personen) == 0)
            return false;
    return true;
}

QStringList bestandsliste(const QString& id, const QList<Hauszeile>& zeilen)
{
    const QString bid = erste10(id);
    // The file opens with a line of its own, the ID and "S", before the first house;
    // erhebungsdaten starts the same way.
    QStringList out{quoted(bid) + u';' + quoted(QStringLiteral("S"))};
    for (const Hauszeile& h : zeilen) {
        QString z;
        hausFelder(z, bid, h);
        // House kinds 1 and 2 give "1", everything else "0". The three fields added here follow
        // the 14 of hausFelder, which makes 17.
        CSVFeldAnhaengen(z, h.art == 1 || h.art == 2 ? QStringLiteral("1") : QStringLiteral("0"), 1);
        CSVFeldAnhaengen(z, QStringLiteral("2"), 1);
        CSVFeldAnhaengen(z, QStringLiteral("1"), 1);
        out.append(ohneLetztes(z));
    }
    return out;
}

QStringList erhebungsdaten(Database& db, const QString& id, const QList<Hauszeile>& zeilen)
{
    const QString bid = erste10(id);
    QStringList out{quoted(bid) + u';' + quoted(QStringLiteral("S"))};
    for (const Hauszeile& h : zeilen) {
        QString z;
        hausFelder(z, bid, h);
        CSVFeldAnhaengen(z, QStringLiteral("1"), 2);
        // For house kind 0 the empty text leaves this field blank but still counted.
        CSVFeldAnhaengen(z, h.art == 0 ? QString() : QStringLiteral("1"), 2);
        CSVFeldAnhaengen(z, QString::number(h.einheiten), 3);
        z += QStringLiteral(";;;");
        out.append(ohneLetztes(z));

        const int flaeche = schluesselNr(db, h.onr, 1, h.flaeche);
        const int personen = schluesselNr(db, h.onr, 2, h.personen);
        // Tested again even if schluesselVollstaendig ran, since 0 must not become a column name.
        // The exception discards all lines collected so far, and the caller has to catch it.
        if (flaeche == 0 || personen == 0)
            throw std::runtime_error(kSchluesselFehlt);
        // Both column names come from the checked key numbers 1..99 only.
        const QString sFl = QStringLiteral("S%1").arg(flaeche);
        const QString sPe = QStringLiteral("S%1").arg(personen);
        // The share join takes the rows of both accounts of a unit, tenant and owner, so each sum
        // adds the two. All joins are inner: a unit whose tenant, owner or owner address row is
        // missing gets no line. The column names are inserted as text because a parameter can
        // stand only for a value.
        Query q(db, QStringLiteral("select wohnung.enr,wohnung.bknr,wohnung.eknr,BMWSTAUSW,BNAME,BNAME2,BVNAME,BVNAME2,BEWSTATUS,sum(anteile.%1) as anz1,"
                                   "eigadr.eignr,EMWSTAUSW,EIGENNUTZER,ENAME,ENAME2,EVNAME,EVNAME2,sum(anteile.%2) as anz2 "
                                   "from wohnung,bewohner,anteile,eigentuemer,eigadr "
                                   "where wohnung.onr=bewohner.onr and wohnung.bknr=bewohner.knr "
                                   "and anteile.onr=wohnung.onr and ((anteile.knr=wohnung.bknr) or (anteile.knr=wohnung.eknr)) "
                                   "and eigentuemer.onr=wohnung.onr and eigentuemer.knr=wohnung.eknr "
                                   "and eigadr.eignr=eigentuemer.eignr "
                                   "and wohnung.onr=:onr "
                                   "group by wohnung.enr,wohnung.bknr,wohnung.eknr,BMWSTAUSW,BNAME,BNAME2,BVNAME,BVNAME2,BEWSTATUS,"
                                   "eigadr.eignr,EMWSTAUSW,EIGENNUTZER,ENAME,ENAME2,EVNAME,EVNAME2 "
                                   "order by wohnung.enr")
                        .arg(sFl, sPe));
        q.bind(QStringLiteral("onr"), h.onr);
        q.exec();
        while (q.next()) {
            const int bknr = q.value(1).toInt();
            const int eknr = q.value(2).toInt();
            const bool bMwst = q.value(3).toString() == QLatin1String("J");
            const int bewStatus = q.value(8).toInt();
            const double anz1 = q.value(9).toDouble();
            const bool eMwst = q.value(11).toString() == QLatin1String("J");
            const bool eigennutzer = q.value(12).toString() == QLatin1String("J");
            const double anz2 = q.value(17).toDouble();
            // Decides whose name and person count the line carries. Kind 0 is the tenant's side
            // and kind 1 the owner's; kind 2 is the tenant's only if EIGENNUTZER is exactly "N",
            // so an empty flag leads to the owner.
            const bool mieterSeite = h.art == 0 || (h.art == 2 && q.value(12).toString() == QLatin1String("N"));

            QString code;
            // The order of the tests sets the priority: with BMWSTAUSW "J" and BEWSTATUS 1 the
            // code is "8", not "4". Kind 0 ignores EIGENNUTZER, and kind 1 ignores both tenant
            // columns.
            if (h.art == 0)
                code = bMwst ? QStringLiteral("8") : bewStatus == 1 ? QStringLiteral("4") : QStringLiteral("2");
            else if (h.art == 1)
                code = eMwst ? QStringLiteral("8") : eigennutzer ? QStringLiteral("1") : QStringLiteral("2");
            else
                code = bMwst ? QStringLiteral("8")
                     : bewStatus == 1 ? QStringLiteral("4")
                     : eigennutzer    ? QStringLiteral("1")
                                      : QStringLiteral("2");

            QString bewohner;
            int ptnr = 0;
            bool personenSchluessel = true;
            // These six key numbers take their count from PERSONEN, one tenant key and one owner
            // key for each ptnr. Any other key uses the summed share instead.
            switch (personen) {
            case 2: case 51: ptnr = 1; break;
            case 48: case 98: ptnr = 2; break;
            case 49: case 99: ptnr = 3; break;
            default: personenSchluessel = false;
            }
            if (personenSchluessel) {
                const bool mieterSchluessel = personen == 2 || personen == 48 || personen == 49;
                double anz = 0;
                // The count is read only when key and line are on the same side. Key 51 on a
                // tenant line keeps 0, although the tenant may have entries of his own.
                if (mieterSchluessel == mieterSeite)
                    anz = personenzahl(db, h.onr, mieterSeite ? bknr : eknr, ptnr);
                bewohner = ganzzahl(anz);
            } else {
                bewohner = ganzzahl(anz2);
            }

            QString u;
            CSVFeldAnhaengen(u, QStringLiteral("2"), 1);
            CSVFeldAnhaengen(u, QString::number(h.onr), 25);
            CSVFeldAnhaengen(u, q.value(0).toString(), 4);
            CSVFeldAnhaengen(u, code, 2);
            // Fields 5 and 6 stay empty and the area is field 7; after three more empty ones the
            // occupants are field 11, followed by four name fields.
            u += QStringLiteral(";;");
            CSVFeldAnhaengen(u, ganzzahl(anz1), 3);
            u += QStringLiteral(";;;");
            CSVFeldAnhaengen(u, bewohner, 2);
            if (mieterSeite) {
                // The indexes follow the select list, and each person goes out with the BVNAME
                // column before BNAME, hence 6, 4, 7, 5. A column inserted into the select shifts
                // them, here and in the owner branch.
                CSVFeldAnhaengen(u, q.value(6).toString(), 255);
                CSVFeldAnhaengen(u, q.value(4).toString(), 255);
                CSVFeldAnhaengen(u, q.value(7).toString(), 255);
                CSVFeldAnhaengen(u, q.value(5).toString(), 255);
            } else {
                CSVFeldAnhaengen(u, q.value(15).toString(), 255);
                CSVFeldAnhaengen(u, q.value(13).toString(), 255);
                CSVFeldAnhaengen(u, q.value(16).toString(), 255);
                CSVFeldAnhaengen(u, q.value(14).toString(), 255);
            }
            out.append(ohneLetztes(u));
        }
    }
    return out;
}

QStringList eigentuemerliste(Database& db, const QString& id, const QList<Hauszeile>& zeilen)
{
    // These 17 headings have to stay in step with the 17 values appended per unit below.
    static const char* const kKopf[] = {"Objekt-Nr.", "Whg-Nr", "Berichtspflichtigen-ID", "PLZ", "Ort", "Straße",
                                        "HsNr.", "HsNr. Zusatz", "Bezeichnung", "Eig.Name 1", "Eig.Vorname 1", "PLZ",
                                        "Ort", "Straße", "HsNr.", "Eig.Name 2", "Eig.Vorname 2"};
    QStringList kopf;
    for (const char* k : kKopf)
        kopf.append(quoted(QString::fromUtf8(k)));
    QStringList out{kopf.join(u';')};
    const QString bid = erste10(id);

    // Prepared once and bound again for each owner. It has to be separate from the unit query,
    // which is still being read while owners are looked up.
    Query person(db, QStringLiteral("select ename,evname,ename2,evname2,eplzort,estr from eigadr where eignr=:eignr"));
    struct Person {
        QString name, vorname, plzOrt, str;
    };
    auto lesen = [&person](const QVariant& eignr) {
        Person p;
        // A null number is looked up as -1. Without a matching row the Person stays empty, and the
        // unit is still listed with empty owner fields.
        person.bind(QStringLiteral("eignr"), eignr.isNull() ? -1 : eignr.toInt());
        person.exec();
        if (person.next()) {
            p.name = person.value(0).toString();
            p.vorname = person.value(1).toString();
            p.plzOrt = person.value(4).toString();
            p.str = person.value(5).toString();
        }
        person.close();
        return p;
    };

    for (const Hauszeile& h : zeilen) {
        Query q(db, QStringLiteral("select wohnung.onr,wohnung.enr,wohnung.ebez,wohnung.eknr,eigentuemer.eignr,eigentuemer.eignr2 "
                                   "from wohnung,eigentuemer where eigentuemer.onr=wohnung.onr and eigentuemer.knr=wohnung.eknr "
                                   "and wohnung.onr=:onr order by wohnung.onr,wohnung.enr"));
        q.bind(QStringLiteral("onr"), h.onr);
        q.exec();
        while (q.next()) {
            const Person e1 = lesen(q.value(4));
            // The second owner is optional: null, 0 or a negative number gives an empty Person
            // without a query.
            const Person e2 = q.value(5).isNull() || q.value(5).toInt() <= 0 ? Person{} : lesen(q.value(5));
            const Adresse ort = plzOrtTeilen(e1.plzOrt);
            const Adresse str = strasseTeilen(e1.str);
            QString z;
            z += q.value(0).toString() + u';';
            z += q.value(1).toString() + u';';
            z += quoted(bid) + u';';
            z += quoted(h.plz) + u';' + quoted(h.ort) + u';' + quoted(h.strasse) + u';';
            // A single number is written bare, a range as one quoted text: 12 and 14 become
            // "12-14".
            z += (h.hnr.nrBis.isEmpty() ? h.hnr.nr : quoted(h.hnr.nr + u'-' + h.hnr.nrBis)) + u';';
            z += quoted(h.hnr.zusatz) + u';';
            z += quoted(q.value(2).toString()) + u';';
            z += quoted(e1.name) + u';' + quoted(e1.vorname) + u';';
            z += quoted(ort.plz) + u';' + quoted(ort.ort) + u';';
            z += quoted(str.strasse) + u';' + quoted(str.rest) + u';';
            z += quoted(e2.name) + u';' + quoted(e2.vorname) + u';';
            out.append(z);
        }
    }
    return out;
}

bool schreiben(int modus, const QString& ordner, const QStringList& zeilen, QString* fehler)
{
    QByteArray daten;
    for (const QString& z : zeilen) {
        daten += win1252::encode(z);
        daten += "\r\n";
    }
    // Folder and file name are joined as they are, so ordner must already end with a separator.
    return FileWrite::replaceFile(ordner + dateiName(modus), daten, fehler);
}

QString erfolgsText(int modus, const QString& ordner)
{
    // All three texts go in through one arg call, so a percent sign in the folder name stays as it
    // is.
    QString text = QStringLiteral("Die %1 zum Zensus 2011 wurde erfolgreich in das Verzeichnis \"%2%3\" gesichert!")
                       .arg(titel(modus), ordner, dateiName(modus));
    if (modus == Eigentuemerliste)
        text += QStringLiteral("\n\nBitte beachten Sie, dass dieser Export nur von WEG-Verwaltungen zu verwenden ist, die keine "
                               "Angaben nach §6 Abs. 2 oder 3 ZensG 2011 machen können!");
    return text;
}

}
