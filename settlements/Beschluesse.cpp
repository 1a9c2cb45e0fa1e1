/*
 * Keeps the register of an owners' association's resolutions: reading, numbering, saving,
 * filtering and printing them, with their notes and attached document paths. A resolution is
 * identified by house (ONR) and running number (LFDNR), and notes and documents hang on the same
 * pair. Reads go through one column list and one row mapper, and each writing function wraps its
 * statements in its own unit of work. themenUebernehmen turns marked agenda items of a meeting
 * into resolutions and stores the new number in the item, so that a later call updates instead of
 * inserting. For a report, berichtZeilen supplies the rows and bandregel the fonts that depend on
 * them.
 */
#include "settlements/Beschluesse.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/RtfText.h"

#include <QFileInfo>
#include <QTextDocument>

namespace domv::Beschluesse {

namespace {
// The position in the table is the value stored in BESCHLUSS.ART, so entries may only be added at
// the end. kArtLang must keep the same order.
const char* const kArtKurz[] = {"o. EV", "o. WV", "a.o. EV", "a.o. WV", "FSV", "Gericht", "Umlauf"};
const char* const kArtLang[] = {"o. EV     = Ordentliche Eigentümerversammlung  ",
                                "o. WV    = Ordentliche Wiederholungsversammlung ",
                                "a.o. EV   = Außerordentliche Eigentümerversammlung",
                                "a.o. WV = Außerordentliche Wiederholungsversammlung ",
                                "FSV       = Fortsetzungsversammlung ",
                                "Gericht  = Gerichtsentscheidung ",
                                "Umlauf   = Umlaufbeschluss"};
// Indexed by BESCHLUSS.STATUS in the same way; bandregel tests positions 3 and 4 by number.
const char* const kStatus[] = {"Bestandskräftig", "Änderung",     "Angefochten",          "Aufgehoben", "Gelöscht",
                               "Keine Bedeutung", "Ungültig",     "Zurückgestellt",       "Angenommen", "Allstimmig angenommen",
                               "Mit qualifizierter Mehrheit angenommen", "Rechtskräftig", "Abgelehnt", "Ausgeführt"};

// The table's length N is deduced from the array, so the range check follows when a table grows.
// NULL, text that is no number and an index outside the table all give an empty string. The
// entries hold umlauts, hence fromUtf8.
template <size_t N>
QString text(const char* const (&tabelle)[N], const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    bool ok = false;
    const int i = v.toInt(&ok);
    return ok && i >= 0 && i < int(N) ? QString::fromUtf8(tabelle[i]) : QString();
}
}

QString artKurz(const QVariant& art) { return text(kArtKurz, art); }
QString artLang(int art) { return text(kArtLang, art); }
QString statusText(const QVariant& status) { return text(kStatus, status); }

// One above the highest number of the house: 1, 2 and 5 give 6, and a house without resolutions
// starts at 1. Gaps are not filled. The number is only proposed, not reserved, until a row with it
// is inserted.
int naechsteLfdNr(Database& db, int onr)
{
    return db.scalar(QStringLiteral("select coalesce(max(LFDNR), 0) + 1 from BESCHLUSS where ONR = :ONR"), {{QStringLiteral("ONR"), onr}})
        .toInt();
}

QString klartext(const QString& beschreibung)
{
    if (beschreibung.trimmed().isEmpty())
        return {};
    // Texts are stored either plain or as RTF; the opening characters decide, and plain text
    // passes unchanged.
    if (!beschreibung.startsWith(QLatin1String("{\\rtf")))
        return beschreibung;
    QTextDocument doc;
    try {
        report::rtfLesen(doc, beschreibung.toLatin1());
    } catch (const report::RtfFehler&) {
        // RTF that cannot be read comes back as stored, control words included, so that the text
        // is not lost.
        return beschreibung;
    }
    return doc.toPlainText();
}

namespace {
// ausZeile reads these columns by position, so a change of order here needs the same change there.
// The trailing blank lets callers append their "where" directly.
const QString kSpalten = QStringLiteral("select ONR, LFDNR, DATUM, DATUM_BEARBEITET, ORT, THEMA, THEMA_INDEX, TEXT, VERMERK, BEARBEITER, "
                                        "STATUS_TEXT, ART, STATUS, GEHOERTZU, OEFFNUNGSKLAUSEL from BESCHLUSS ");
Beschluss ausZeile(const Query& q)
{
    Beschluss b;
    b.onr = q.value(0).toInt();
    b.lfdnr = q.value(1).toInt();
    b.datum = q.value(2).toDate();
    b.datumBearbeitet = q.value(3).toDate();
    b.ort = q.value(4).toString().trimmed();
    b.thema = q.value(5).toString().trimmed();
    b.stichwort = q.value(6).toString().trimmed();
    b.text = q.value(7).toString();
    b.vermerk = q.value(8).toString();
    b.bearbeiter = q.value(9).toString().trimmed();
    b.statusText = q.value(10).toString().trimmed();
    b.art = q.value(11).toInt();
    // Status and the parent number stay variants so that NULL remains distinct from 0, which is a
    // valid status. ART is an int, so a NULL kind reads as 0.
    b.status = q.value(12);
    b.gehoertZu = q.value(13);
    b.oeffnungsklausel = q.value(14).toString() == QLatin1String("J");
    return b;
}
// Blank text and invalid dates are written as NULL. Text with content is passed on untrimmed.
QVariant oderNull(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t); }
QVariant oderNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
}

// A number that does not exist gives a default Beschluss, not an error.
Beschluss lesen(Database& db, int onr, int lfdnr)
{
    Query q(db, kSpalten + QStringLiteral("where ONR = :ONR and LFDNR = :LFDNR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("LFDNR"), lfdnr);
    q.exec();
    return q.next() ? ausZeile(q) : Beschluss{};
}

// Only fills a record in memory; the row comes into being with speichern and a bisher of 0.
Beschluss neu(Database& db, int onr)
{
    Beschluss b;
    b.onr = onr;
    b.lfdnr = naechsteLfdNr(db, onr);
    b.datum = b.datumBearbeitet = QDate::currentDate();
    return b;
}

// Starts from a full copy of the parent, its wording, dates and status included, and then replaces
// the number and sets the link. The house is set again because lesen returns a default record when
// the parent is not found.
Beschluss neuZugehoerig(Database& db, int onr, int lfdnr)
{
    Beschluss b = lesen(db, onr, lfdnr);
    b.onr = onr;
    b.lfdnr = naechsteLfdNr(db, onr);
    b.gehoertZu = lfdnr;
    return b;
}

// Returns the message to show, or an empty string when the number can be used. bisher is the
// number the resolution is stored under.
QString lfdNrPruefen(Database& db, int onr, int lfdnr, int bisher)
{
    if (lfdnr <= 0)
        return QStringLiteral("Bitte eine Lfd. Nr. eingeben.");
    // An unchanged number must pass before the count, which would otherwise find the resolution's
    // own row and report it as taken.
    if (lfdnr == bisher)
        return {};
    if (db.scalar(QStringLiteral("select count(LFDNR) from BESCHLUSS where LFDNR = :LFDNR and ONR = :ONR"),
                  {{QStringLiteral("LFDNR"), lfdnr}, {QStringLiteral("ONR"), onr}})
            .toInt()
        > 0)
        return QStringLiteral("Die Lfd. %1 ist bereits vorhanden. Bitte ändern.").arg(lfdnr);
    return {};
}

// bisher decides between insert (0 or less) and update of the row stored under that number. An
// update may change LFDNR itself, which is why the old number is needed in the condition. Status,
// status text and opening clause are written on insert only; an update leaves them as they are in
// the table.
void speichern(Database& db, const Beschluss& b, int bisher)
{
    // THEMA is the one text bound without oderNull, so an empty topic is stored as an empty string
    // and not as NULL. It is cut to 255 characters.
    const SqlParams p{{QStringLiteral("ONR"), b.onr},
                      {QStringLiteral("LFDNR"), b.lfdnr},
                      {QStringLiteral("DATUM"), oderNull(b.datum)},
                      {QStringLiteral("DB"), oderNull(b.datumBearbeitet)},
                      {QStringLiteral("ORT"), oderNull(b.ort)},
                      {QStringLiteral("THEMA"), b.thema.left(255)},
                      {QStringLiteral("IDX"), oderNull(b.stichwort.trimmed())},
                      {QStringLiteral("TEXT"), oderNull(b.text)},
                      {QStringLiteral("VERMERK"), oderNull(b.vermerk)},
                      {QStringLiteral("BEARB"), oderNull(b.bearbeiter)},
                      {QStringLiteral("ART"), b.art},
                      {QStringLiteral("GEH"), b.gehoertZu.isValid() && !b.gehoertZu.isNull() ? b.gehoertZu : QVariant()},
                      {QStringLiteral("BISHER"), bisher}};
    UnitOfWork uow(db);
    if (bisher <= 0) {
        SqlParams n = p;
        // The insert has no :BISHER, so the parameter is taken out of the copy and the three
        // insert-only values are added.
        n.remove(QStringLiteral("BISHER"));
        n.insert(QStringLiteral("STATUS"), b.status.isValid() ? b.status : QVariant(0));
        n.insert(QStringLiteral("STEXT"), oderNull(b.statusText));
        n.insert(QStringLiteral("OK"), b.oeffnungsklausel ? QStringLiteral("J") : QStringLiteral("N"));
        db.execute(QStringLiteral("insert into BESCHLUSS (ONR, LFDNR, DATUM, DATUM_BEARBEITET, ORT, THEMA, THEMA_INDEX, TEXT, VERMERK, "
                                  "BEARBEITER, ART, GEHOERTZU, STATUS, STATUS_TEXT, OEFFNUNGSKLAUSEL) values (:ONR, :LFDNR, :DATUM, :DB, "
                                  ":ORT, :THEMA, :IDX, :TEXT, :VERMERK, :BEARB, :ART, :GEH, :STATUS, :STEXT, :OK)"),
                   n);
    } else {
        // the notes and documents follow the number through their keys
        db.execute(QStringLiteral("update BESCHLUSS set LFDNR = :LFDNR, DATUM = :DATUM, DATUM_BEARBEITET = :DB, ORT = :ORT, THEMA = :THEMA, "
                                  "THEMA_INDEX = :IDX, TEXT = :TEXT, VERMERK = :VERMERK, BEARBEITER = :BEARB, ART = :ART, GEHOERTZU = :GEH "
                                  "where ONR = :ONR and LFDNR = :BISHER"),
                   p);
        // Agenda items refer to a resolution by BESCHLID and are moved here by statement. When 7
        // becomes 9, items of this house with BESCHLID 7 get 9; without this themenUebernehmen
        // would no longer find the resolution.
        if (bisher != b.lfdnr)
            db.execute(QStringLiteral("update VERTHEMEN set BESCHLID = :LFDNR where ONR = :ONR and BESCHLID = :BISHER"),
                       {{QStringLiteral("LFDNR"), b.lfdnr}, {QStringLiteral("ONR"), b.onr}, {QStringLiteral("BISHER"), bisher}});
    }
    uow.commit();
}

// Agenda items are not touched here, so a BESCHLID can outlive its resolution; themenUebernehmen
// therefore looks the number up before using it.
void loeschen(Database& db, int onr, int lfdnr)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("delete from BESCHLUSS where ONR = :ONR and LFDNR = :LFDNR"),
               {{QStringLiteral("ONR"), onr}, {QStringLiteral("LFDNR"), lfdnr}});
    uow.commit();
}

QList<Beschluss> liste(Database& db, const Filter& f)
{
    // constant pieces in a fixed order; every value is bound
    QString sql = kSpalten + QStringLiteral("where ONR = :ONR");
    SqlParams p{{QStringLiteral("ONR"), f.onr}};
    // One given date is enough to switch the period on; the open side gets the earliest or latest
    // date. With only von = 01.01.2020 the range runs to 31.12.9999. Resolutions without a date
    // drop out as soon as either side is set, because NULL meets no comparison.
    if (f.von.isValid() || f.bis.isValid()) {
        sql += QStringLiteral(" and DATUM >= :VON and DATUM <= :BIS");
        p.insert(QStringLiteral("VON"), f.von.isValid() ? f.von : QDate(1, 1, 1));
        p.insert(QStringLiteral("BIS"), f.bis.isValid() ? f.bis : QDate(9999, 12, 31));
    }
    if (!f.bearbeiter.isEmpty()) {
        sql += QStringLiteral(" and BEARBEITER = :BEARB");
        p.insert(QStringLiteral("BEARB"), f.bearbeiter);
    }
    // Kind 0 is a real kind, so "all kinds" is expressed by a negative number.
    if (f.art >= 0) {
        sql += QStringLiteral(" and ART = :ART");
        p.insert(QStringLiteral("ART"), f.art);
    }
    if (!f.stichwort.isEmpty()) {
        sql += QStringLiteral(" and THEMA_INDEX = :IDX");
        p.insert(QStringLiteral("IDX"), f.stichwort);
    }
    if (!f.suche.trimmed().isEmpty()) {
        // Firebird's "containing" looks for a substring without regard to case. TEXT is searched
        // as stored, before klartext is applied.
        sql += QStringLiteral(" and (THEMA containing :SUCHE or TEXT containing :SUCHE)");
        p.insert(QStringLiteral("SUCHE"), f.suche.trimmed());
    }
    sql += QStringLiteral(" order by ONR, LFDNR");
    Query q(db, sql);
    q.bind(p);
    q.exec();
    QList<Beschluss> out;
    while (q.next())
        out.append(ausZeile(q));
    return out;
}

QStringList stichwoerter(Database& db)
{
    Query q(db, QStringLiteral("select distinct THEMA_INDEX from BESCHLUSS where THEMA_INDEX is not null and THEMA_INDEX <> '' order by THEMA_INDEX"));
    q.exec();
    QStringList l;
    while (q.next())
        l << q.value(0).toString().trimmed();
    return l;
}

QList<Vermerk> vermerke(Database& db, int onr, int lfdnr)
{
    // Notes of the same day follow each other by their number.
    Query q(db, QStringLiteral("select NR, DATUM, BEARBEITER, VERMERK from BESCHLUSS_V where LFDNR = :LFDNR and ONR = :ONR order by DATUM, NR"));
    q.bind(QStringLiteral("LFDNR"), lfdnr);
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    QList<Vermerk> l;
    while (q.next())
        l.append({q.value(0).toInt(), q.value(1).toDate(), q.value(2).toString().trimmed(), q.value(3).toString()});
    return l;
}

void vermerkSpeichern(Database& db, int onr, int lfdnr, const Vermerk& v)
{
    UnitOfWork uow(db);
    // A note without a number draws one from the generator. Generators stand outside transactions,
    // so a failed insert leaves a gap in the numbers. The cast gives both branches one type.
    const SqlParams p{{QStringLiteral("NR"), v.nr > 0 ? qint64(v.nr) : db.genId(QStringLiteral("BESCHLUSS_V_GEN"))},
                      {QStringLiteral("ONR"), onr},
                      {QStringLiteral("LFDNR"), lfdnr},
                      {QStringLiteral("DATUM"), oderNull(v.datum)},
                      {QStringLiteral("BEARB"), oderNull(v.bearbeiter)},
                      {QStringLiteral("TEXT"), oderNull(v.text)}};
    // The update also checks house and resolution, so a number belonging to another resolution's
    // note changes nothing.
    if (v.nr > 0)
        db.execute(QStringLiteral("update BESCHLUSS_V set DATUM = :DATUM, BEARBEITER = :BEARB, VERMERK = :TEXT "
                                  "where NR = :NR and ONR = :ONR and LFDNR = :LFDNR"),
                   p);
    else
        db.execute(QStringLiteral("insert into BESCHLUSS_V (NR, ONR, LFDNR, DATUM, BEARBEITER, VERMERK) values (:NR, :ONR, :LFDNR, :DATUM, :BEARB, :TEXT)"),
                   p);
    uow.commit();
}

void vermerkLoeschen(Database& db, int nr)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("delete from BESCHLUSS_V where NR = :NR"), {{QStringLiteral("NR"), nr}});
    uow.commit();
}

QList<Dokument> dokumente(Database& db, int onr, int lfdnr)
{
    Query q(db, QStringLiteral("select NR, PFAD from BESCHLUSS_ANH where LFDNR = :LFDNR and ONR = :ONR order by NR"));
    q.bind(QStringLiteral("LFDNR"), lfdnr);
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    QList<Dokument> l;
    while (q.next())
        l.append({q.value(0).toInt(), q.value(1).toString()});
    return l;
}

// Only the path is recorded; the document stays where it lies and may move later, which
// dokumentPruefen finds out.
void dokumentHinzufuegen(Database& db, int onr, int lfdnr, const QString& pfad)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("insert into BESCHLUSS_ANH (NR, ONR, LFDNR, PFAD) values (:NR, :ONR, :LFDNR, :PFAD)"),
               {{QStringLiteral("NR"), db.genId(QStringLiteral("BESCHLUSS_ANH_NR_GEN"))}, {QStringLiteral("ONR"), onr},
                {QStringLiteral("LFDNR"), lfdnr}, {QStringLiteral("PFAD"), pfad.left(255)}});
    uow.commit();
}

// Removes the entry by its own number. The file on disk remains.
void dokumentEntfernen(Database& db, int nr)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("delete from BESCHLUSS_ANH where NR = :NR"), {{QStringLiteral("NR"), nr}});
    uow.commit();
}

// Returns the message that prevents opening, or an empty string. vorschau changes only the wording
// for a missing file, not the test.
QString dokumentPruefen(const QString& pfad, bool vorschau)
{
    const QFileInfo f(pfad);
    // isFile is false for a folder as well, so a directory path gets the same message as a
    // vanished document.
    if (pfad.trimmed().isEmpty() || !f.isFile())
        return vorschau ? QStringLiteral("Das Dokument wurde verschoben oder entfernt. Vorschau nicht möglich.")
                        : QStringLiteral("Das Dokument wurde verschoben oder entfernt. Bearbeiten nicht möglich.");
    // documents and pictures only: a program or script is never started from here
    static const QStringList erlaubt{QStringLiteral("pdf"),  QStringLiteral("odt"), QStringLiteral("ods"), QStringLiteral("doc"),
                                     QStringLiteral("docx"), QStringLiteral("rtf"), QStringLiteral("txt"), QStringLiteral("jpg"),
                                     QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("bmp"), QStringLiteral("tif"),
                                     QStringLiteral("tiff"), QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("csv")};
    // suffix() is the part after the last dot, compared in lower case: "Plan.PDF" passes,
    // "plan.pdf.exe" does not, and neither does a name without an extension.
    if (!erlaubt.contains(f.suffix().toLower()))
        return QStringLiteral("Die Datei %1 ist kein Dokument und kein Bild und wird nicht geöffnet.").arg(pfad);
    return {};
}

// Tells whether themenUebernehmen would find marked items for this meeting; one hit is enough, so
// the select stops after the first row.
bool themenMarkiert(Database& db, int onr, int vernr)
{
    return db.scalar(QStringLiteral("select 1 from VERTHEMEN where ONR = :ONR and VERNR = :VERNR and IMPBESCHL = 'J' rows 1"),
                     {{QStringLiteral("ONR"), onr}, {QStringLiteral("VERNR"), vernr}})
        .isValid();
}

// Takes over the marked items in agenda order and counts new and updated resolutions. Items
// without a topic are listed by their number and otherwise skipped, so the caller can name them.
// The single commit at the end covers all items of the call.
Uebernahme themenUebernehmen(Database& db, int onr, int vernr)
{
    struct Punkt {
        int id, htp, utp, beschlid;
        QString kurzbez, text;
        QVariant ort, datum;
    };
    QList<Punkt> punkte;
    {
        // The inner block ends the query before the writing starts, since the loop below changes
        // VERTHEMEN, the table being read. The join brings place and date of the meeting; without
        // a meeting row no item is found.
        Query q(db, QStringLiteral("select t.ID, t.HTP, t.UTP, t.BESCHLID, t.KURZBEZ, t.TEXT, v.VERPLZORT, v.VERDAT from VERTHEMEN t "
                                   "join VERSAMMLUNG v on v.ONR = t.ONR and v.VERNR = t.VERNR "
                                   "where t.ONR = :ONR and t.VERNR = :VERNR and t.IMPBESCHL = 'J' order by t.HTP, t.UTP"));
        q.bind(QStringLiteral("ONR"), onr);
        q.bind(QStringLiteral("VERNR"), vernr);
        q.exec();
        // A NULL BESCHLID becomes 0, which the test for 1 or more below treats as not yet taken
        // over.
        while (q.next())
            punkte.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.isNull(3) ? 0 : q.value(3).toInt(),
                           q.value(4).toString().trimmed(), q.value(5).toString(), q.value(6), q.value(7)});
    }
    Uebernahme u;
    UnitOfWork uow(db);
    for (const Punkt& p : punkte) {
        if (p.kurzbez.isEmpty()) {
            // HTP 3 with UTP 0 is reported as "3", with UTP 2 as "3.2".
            u.ohneThema << (p.utp == 0 ? QString::number(p.htp) : QStringLiteral("%1.%2").arg(p.htp).arg(p.utp));
            continue;
        }
        const QString wortlaut = klartext(p.text);
        const QVariant wort = wortlaut.isEmpty() ? QVariant() : QVariant(wortlaut);
        // A stored number counts only if its resolution still exists. If it was deleted, the item
        // is inserted anew and gets a fresh number.
        const bool vorhanden = p.beschlid >= 1
            && db.scalar(QStringLiteral("select LFDNR from BESCHLUSS where ONR = :ONR and LFDNR = :LFDNR"),
                         {{QStringLiteral("ONR"), onr}, {QStringLiteral("LFDNR"), p.beschlid}})
                   .isValid();
        if (vorhanden) {
            // Only topic and wording are refreshed; date, place, kind and status edited in the
            // register since then are kept.
            db.execute(QStringLiteral("update BESCHLUSS set THEMA = :THEMA, TEXT = :TEXT where ONR = :ONR and LFDNR = :LFDNR"),
                       {{QStringLiteral("THEMA"), p.kurzbez.left(255)}, {QStringLiteral("TEXT"), wort},
                        {QStringLiteral("ONR"), onr}, {QStringLiteral("LFDNR"), p.beschlid}});
            ++u.aktualisiert;
            continue;
        }
        // The number is fetched anew for each item, after the previous insert in the same unit of
        // work. With 7 as the highest number, two new items get 8 and 9.
        const int lfdnr = naechsteLfdNr(db, onr);
        // Kind 0 and status 0 are the first entries of the tables above, "o. EV" and
        // "Bestandskräftig".
        db.execute(QStringLiteral("insert into BESCHLUSS (ONR, LFDNR, DATUM, ART, STATUS, ORT, OEFFNUNGSKLAUSEL, THEMA, TEXT) "
                                  "values (:ONR, :LFDNR, :DATUM, 0, 0, :ORT, 'N', :THEMA, :TEXT)"),
                   {{QStringLiteral("ONR"), onr}, {QStringLiteral("LFDNR"), lfdnr}, {QStringLiteral("DATUM"), p.datum},
                    {QStringLiteral("ORT"), p.ort}, {QStringLiteral("THEMA"), p.kurzbez.left(255)}, {QStringLiteral("TEXT"), wort}});
        // The link back to the item makes a repeated call update this resolution instead of
        // inserting a second one.
        db.execute(QStringLiteral("update VERTHEMEN set BESCHLID = :LFDNR where ID = :ID"),
                   {{QStringLiteral("LFDNR"), lfdnr}, {QStringLiteral("ID"), p.id}});
        ++u.neu;
    }
    uow.commit();
    return u;
}

report::ReportRows berichtZeilen(const QList<Beschluss>& zeilen)
{
    // The values appended below must stand in exactly this order. bandregel looks up STATUS and
    // OEFFNUNGSKLAUSEL by these names, so they cannot be renamed here alone.
    report::ReportRows rows({QStringLiteral("ONR"), QStringLiteral("LFDNR"), QStringLiteral("DATUM"), QStringLiteral("ORT"),
                             QStringLiteral("THEMA"), QStringLiteral("THEMA_INDEX"), QStringLiteral("TEXT"), QStringLiteral("VERMERK"),
                             QStringLiteral("BEARBEITER"), QStringLiteral("ART"), QStringLiteral("ART_TEXT"), QStringLiteral("STATUS"),
                             QStringLiteral("STATUS_BEZ"), QStringLiteral("STATUS_TEXT"), QStringLiteral("OEFFNUNGSKLAUSEL"),
                             QStringLiteral("DATUM_BEARBEITET")});
    auto datum = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
    // Codes and their texts go out side by side, so a layout can print either. The wording is
    // converted to plain text, while the remark goes out as stored.
    for (const Beschluss& b : zeilen)
        rows.append({b.onr, b.lfdnr, datum(b.datum), b.ort, b.thema, b.stichwort, klartext(b.text), b.vermerk, b.bearbeiter, b.art,
                     artKurz(b.art), b.status, statusText(b.status), b.statusText,
                     b.oeffnungsklausel ? QStringLiteral("J") : QStringLiteral("N"), datum(b.datumBearbeitet)});
    return rows;
}

// Registers a rule that runs before BAND3 prints and sets the fonts of two elements from the
// current row's status and clause.
void bandregel(report::Report& r)
{
    r.onBeforePrint(QStringLiteral("BAND3"), [](report::BandPrint& p) {
        const QVariant s = p.report.value(QStringLiteral("STATUS"));
        // -1 stands for a missing status and matches neither of the tested values.
        const int status = s.isNull() ? -1 : s.toInt();
        const bool klausel = p.report.value(QStringLiteral("OEFFNUNGSKLAUSEL")).toString() == QLatin1String("J");
        for (report::ReportElement& e : p.band.elements) {
            if (e.name.compare(QLatin1String("DBTEXT1"), Qt::CaseInsensitive) == 0) {
                // repealed (3) or deleted (4) struck out; an opening clause stands out
                e.font.strikeOut = status == 3 || status == 4;
                // Assigned in both directions, so a row does not inherit the look of the one
                // before. Striking out wins: status 3 with a clause is struck out but not bold,
                // status 0 with a clause is bold and underlined.
                e.font.bold = e.font.underline = !e.font.strikeOut && klausel;
            } else if (e.name.compare(QLatin1String("DBTEXT2"), Qt::CaseInsensitive) == 0) {
                // The second element is struck out only for deleted resolutions; a repealed one
                // (3) keeps it plain.
                e.font.strikeOut = status == 4;
                e.font.bold = e.font.underline = false;
            }
        }
    });
}

}
