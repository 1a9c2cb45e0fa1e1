/*
 * Transfers the stored billing results of SET_D (heating) or SET_W (water) into the shares in
 * ANTEILE and the house totals in OBJEKTE. Each house has one allocation key per kind in UMLAGE,
 * and its number k selects the columns S<k> and GA<k> that uebernehmen overwrites. The other
 * functions read and save these keys, list the fixed-amount keys to choose from, find houses still
 * without a key and build the message texts. A transfer covers all houses in one unit of work: one
 * house without a valid key stops it before the commit.
 */
#include "heatingcosts/Ergebnisuebernahme.h"

#include "core/DisplayFormat.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <QMap>

namespace domv::Ergebnisuebernahme {

namespace {

QString u(const char* t)
{
    return QString::fromUtf8(t);
}

QString u(char c)
{
    return QString(QChar(c));
}

bool schluesselGueltig(int k)
{
    // The key number becomes part of column names, which cannot be bound as parameters, and an
    // index into Vars->Schluessel, so it must pass this range check before either use.
    return k >= 1 && k <= 99;
}

// One result row, buffered so that the source query is finished before the updates begin. The id
// stays text because it may not be a number.
struct Zeile {
    int enr = 0;
    QString id, name, waehrung;
    double betrag = 0;
};

}

Umlage lesen(Database& db, int onr)
{
    Query q(db, u("select HKUMLAGESCHLUESSEL, HKBEZ, WASSERUMLAGESCHLUESSEL, WASSERBEZ from UMLAGE where ONR = :ONR"));
    q.bind(u("ONR"), onr);
    q.exec();
    Umlage r;
    // A house without a row in UMLAGE returns the default Umlage.
    if (q.next()) {
        r.heiz = q.value(0).toInt();
        r.heizBez = q.value(1).toString().trimmed();
        r.wasser = q.value(2).toInt();
        r.wasserBez = q.value(3).toString().trimmed();
    }
    return r;
}

void speichern(Database& db, int onr, const Umlage& w, bool heizGeaendert, bool wasserGeaendert)
{
    // The two flags keep the pairs independent: an unchanged key is not written back. Both
    // statements are plain updates, so a house without a row in UMLAGE stays without one. Names
    // are cut to 15 characters.
    if (heizGeaendert)
        db.execute(u("update UMLAGE set HKUMLAGESCHLUESSEL = :NR, HKBEZ = :BEZ where ONR = :ONR"),
                   {{u("NR"), w.heiz}, {u("BEZ"), w.heizBez.left(15)}, {u("ONR"), onr}});
    if (wasserGeaendert)
        db.execute(u("update UMLAGE set WASSERUMLAGESCHLUESSEL = :NR, WASSERBEZ = :BEZ where ONR = :ONR"),
                   {{u("NR"), w.wasser}, {u("BEZ"), w.wasserBez.left(15)}, {u("ONR"), onr}});
}

QStringList festbetragSchluessel(Database& db, int onr, int bsonst)
{
    // Only keys with ART = 3 are offered, from EUSCHLU when bsonst is 1 and otherwise from
    // BUSCHLU. Distinct applies to number and name together, so a number stored with two names
    // appears twice.
    Query q(db, bsonst == 1
                    ? u("select distinct NR, BEZ from EUSCHLU where ONR = :ONR and ART = 3 and NR is not null order by NR")
                    : u("select distinct NR, BEZ from BUSCHLU where ONR = :ONR and ART = 3 and NR is not null order by NR"));
    q.bind(u("ONR"), onr);
    q.exec();
    QStringList r;
    while (q.next())
        r << QString::number(q.value(0).toInt()) + u(" - ") + q.value(1).toString().trimmed();
    return r;
}

QString keinFestbetragText(bool eigentuemer)
{
    const QString schluss = u("erfolgen. Bitte geben Sie im Register Verwaltung -> Gruppe Haus -> Schalter Konten -> "
                              "Umlageschlüssel\rmindestens einen Umlageschlüssel für Festbeträge an.");
    if (eigentuemer)
        return u("Sie haben in Domvira keinen Umlageschlüssel für Festbeträge angegeben.\r"
                 "Eine Übernahme der Kosten kann nur auf einen Festbetragsumlageschlüssel\r") +
               schluss;
    return u("Sie haben in Domvira keinen Umlageschlüssel für Festbeträge.\r"
             "Eine Übernahme der Kosten kann nur einen Festbetragsumlageschlüssel\r") +
           schluss;
}

QString haeuserSql(Art art)
{
    // The house's own row gives its current name once, however many units SET_A holds.
    return art == Art::D
               ? u("select O.ONR, O.OBEZ, O.OSTRASSE, O.OPLZORT, U.HKUMLAGESCHLUESSEL, U.HKBEZ, U.WASSERUMLAGESCHLUESSEL, "
                   "U.WASSERBEZ from OBJEKTE O join UMLAGE U on U.ONR = O.ONR "
                   "where exists (select 1 from SET_A A where A.ONR = O.ONR) "
                   "and exists (select 1 from SET_D D where D.ONR = O.ONR) order by O.ONR")
               : u("select O.ONR, O.OBEZ, O.OSTRASSE, O.OPLZORT, U.HKUMLAGESCHLUESSEL, U.HKBEZ, U.WASSERUMLAGESCHLUESSEL, "
                   "U.WASSERBEZ from OBJEKTE O join UMLAGE U on U.ONR = O.ONR "
                   "where exists (select 1 from SET_A A where A.ONR = O.ONR) "
                   "and exists (select 1 from SET_W W where W.ONR = O.ONR) order by O.ONR");
}

bool alleMitSchluessel(Database& db, Art art)
{
    Query q(db, haeuserSql(art));
    q.exec();
    // Positions in the select list of haeuserSql: 4 is HKUMLAGESCHLUESSEL, 6 is
    // WASSERUMLAGESCHLUESSEL. Reordering those columns would make this test the wrong field.
    const int spalte = art == Art::D ? 4 : 6;
    // Only NULL and 0 count as missing here; the full range is checked in uebernehmen. With no
    // house in the list the answer is true.
    while (q.next())
        if (q.value(spalte).isNull() || q.value(spalte).toInt() == 0)
            return false;
    return true;
}

QString ohneSchluesselText(Art art, int onr)
{
    return u("Für das Objekt : ") + QString::number(onr) +
           (art == Art::D ? u(" ist kein Heizkosten-Umlageschlüssel angegeben.") : u(" ist kein Wasser-Umlageschlüssel angegeben.")) +
           u("\r") + u("Daten können nicht übernommen werden.");
}

QString ausgelassenText(const QList<Ausgelassen>& liste)
{
    if (liste.isEmpty())
        return {};
    QStringList z;
    z << u("Folgende Ergebnisse wurden nicht in die Anteile eingetragen. Bitte Festbetrag manuell eingeben bzw. überprüfen:");
    // House and unit numbers are padded to three digits, so house 7, unit 12 reads "Haus: 007,
    // Wohnung: 012". The reason at the end follows the dm flag.
    for (const Ausgelassen& a : liste)
        z << u("Haus: ") + QStringLiteral("%1").arg(a.onr, 3, 10, QChar(u'0')) + u(", Wohnung: ") +
                 QStringLiteral("%1").arg(a.enr, 3, 10, QChar(u'0')) + u(' ') + a.name.trimmed() + u(": ") +
                 formatFloat(u("#,##0.00"), a.betrag) + u(' ') + a.waehrung +
                 (a.dm ? u(" (Beträge in DM werden nicht als Euro übernommen)") : u(" (kein Anteil in DOMVIRA gefunden)"));
    return z.join(u'\r');
}

Ergebnis uebernehmen(Database& db, Art art, const Schritt& schritt)
{
    Ergebnis e;
    // Grouping by house lets the key lookup, the reset and the total run once per house, in
    // ascending house number; within a house the query's order is kept.
    QMap<int, QList<Zeile>> haeuser;
    int anzahl = 0;
    {
        Query q(db, art == Art::D
                        ? u("select ONR, ENR, DOMVIRA_ID, GESAMTKOSTENSALDO, WAEHRUNG, NAME, VNAME from SET_D order by ONR, ENR, DOMVIRA_ID")
                        : u("select ONR, ENR, DOMVIRA_ID, GESAMTKOSTENSALDO, WAEHRUNG, NAME, VNAME from SET_W order by ONR, ENR, DOMVIRA_ID"));
        q.exec();
        while (q.next()) {
            haeuser[q.value(0).toInt()].append({q.value(1).toInt(), q.value(2).toString(),
                                                (q.value(5).toString().trimmed() + u(' ') + q.value(6).toString().trimmed()).trimmed(),
                                                q.value(4).toString().trimmed(), q.value(3).toDouble()});
            ++anzahl;
        }
    }
    // Everything from here to the commit succeeds or fails as a whole, so no house keeps new
    // shares while another is refused.
    UnitOfWork uow(db);
    QMap<int, int> geschrieben; // house → key, for the totals of the current house
    int position = 0;
    for (auto h = haeuser.cbegin(); h != haeuser.cend(); ++h) {
        const int onr = h.key();
        const QVariant nr = db.scalar(art == Art::D ? u("select HKUMLAGESCHLUESSEL from UMLAGE where ONR = :ONR")
                                                    : u("select WASSERUMLAGESCHLUESSEL from UMLAGE where ONR = :ONR"),
                                      {{u("ONR"), onr}});
        // A NULL key converts to 0 and is rejected just below.
        const int k = nr.toInt();
        if (!schluesselGueltig(k)) {
            // The caller learns the house from this field. Entries already collected in
            // ausgelassen stay in the result although the writes of those houses are undone.
            e.ohneSchluessel = onr;
            return e; // the guard undoes the houses done so far
        }
        const QString s = u("S") + QString::number(k);
        const QString ga = u("GA") + QString::number(k);
        // Clearing the column first removes the amounts of an earlier transfer, so an occupant who
        // no longer has a result ends at 0 and a repeated run does not add up.
        db.execute(u("update ANTEILE set ") + s + u(" = 0 where ONR = :ONR"), {{u("ONR"), onr}});
        for (const Zeile& z : h.value()) {
            if (schritt)
                schritt(++position, anzahl);
            Ausgelassen a{onr, z.enr, z.name, z.betrag, z.waehrung, false};
            if (z.waehrung == u("DM")) {
                // An amount in DM is reported instead of written, so that share stays at the 0 set
                // above and does not enter the house total.
                a.dm = true;
                e.ausgelassen << a;
                continue;
            }
            bool zahl = false;
            const int id = z.id.trimmed().toInt(&zahl);
            // The update must match both ID and house, so an id belonging to another house changes
            // nothing. A non-numeric id skips the statement; both cases give n = 0 and are listed
            // as left out. If two results name the same share, the later one overwrites the
            // earlier.
            const int n = zahl ? db.execute(u("update ANTEILE set ") + s + u(" = :W where ID = :ID and ONR = :ONR"),
                                            {{u("W"), z.betrag}, {u("ID"), id}, {u("ONR"), onr}})
                               : 0;
            if (n == 0)
                e.ausgelassen << a;
        }
        // The house total is what its shares now hold: every other row of the column is 0.
        db.execute(u("update OBJEKTE set ") + ga + u(" = (select coalesce(sum(") + s +
                       u("), 0) from ANTEILE where ONR = :ONR) where ONR = :HAUS"),
                   {{u("ONR"), onr}, {u("HAUS"), onr}});
        geschrieben.insert(onr, k);
    }
    uow.commit();
    // The total held in memory is refreshed only after the commit, and only if the current house
    // was part of this transfer. It is read back from OBJEKTE, so it matches what was stored.
    if (Vars && geschrieben.contains(Vars->AktONR)) {
        const int k = geschrieben.value(Vars->AktONR);
        Vars->Schluessel[size_t(k)].Gesamt =
            db.scalar(u("select GA") + QString::number(k) + u(" from OBJEKTE where ONR = :ONR"), {{u("ONR"), Vars->AktONR}})
                .toDouble();
    }
    return e;
}

}
