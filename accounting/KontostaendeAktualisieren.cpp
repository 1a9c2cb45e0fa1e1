/*
 * Runs a numbered series of data repairs and then has the database recalculate the balances. Each
 * step works in its own unit of work, so a failure ends the run before the recalculation while the
 * repairs already committed stay. One running number selects the repair, reports the progress and
 * names the failed step. The order matters, because several repairs build on values that earlier
 * ones have set. Longer repairs have their own methods, which write inside the unit their caller
 * opened, except the one for the report database, which opens its own.
 */
#include "accounting/KontostaendeAktualisieren.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <QDate>
#include <vector>

namespace domv {

namespace {

// The statements run in the order given, inside the unit the caller has open. They must stay plain
// ASCII: fromLatin1 turns each byte into one character and would split an umlaut stored as UTF-8
// in two.
void alle(Database& db, std::initializer_list<const char*> statements)
{
    for (const char* s : statements)
        db.execute(QString::fromLatin1(s));
}

// The special-levy account every house but house 0 carries.
const char* const kSonderumlage =
    "insert into KONTEN (ONR, KNR, KBEZ, KBRUTTO, OPBETRAG, KVERTEILUNG, KKSTNR, KUSCHLNR1, KUSCHLNR2, KUSCHLPROZ1, "
    "KUSCHLPROZ2, KBEW, KNRSTR, KWBRUTTO, KWBRUTTOALT, KKLASSE, EA, RFREI1, KBRUTTOWJ, BFREI1, IFREI1, BHEIZ, USTVOR, "
    "MAWAGNIS, NEUTRAL, INAKTIV) "
    "select o.ONR, 60180, 'Sonderumlage', 0, 0, 'N', 3, -1, -1, 100, 0, 'N', '60180', 0, 0, 17, 2, 0, 0, 'N', 2, 'N', 16, "
    "'N', 0, 'N' from OBJEKTE o where o.ONR <> 0 and not exists (select 1 from KONTEN k where k.ONR = o.ONR and k.KNR = 60180)";

}

// The report database may be null, in which case its repair does nothing. The main database is
// required. The country number is what repairs 37 and 38 write.
KontostaendeAktualisieren::KontostaendeAktualisieren(Database& db, Database* berichte, int land)
    : m_db(db)
    , m_berichte(berichte)
    , m_land(land)
{
}

QString KontostaendeAktualisieren::meldung(int onr)
{
    if (onr == -1)
        return QStringLiteral("Die Kontostände aller Häuser und Banken wurden aktualisiert");
    return QStringLiteral("Die Kontostände des Hauses \"") + QString::number(onr)
        + QStringLiteral("\" und der zugeordneten Banken wurden aktualisiert");
}

QString KontostaendeAktualisieren::fehlerText(int nr, const QString& serverText)
{
    // A number above the repair count stands for the recalculation: with 44 repairs, 44 names the
    // last repair and 45 the recalculation.
    const QString was = nr > kAnzahlReparaturen ? QStringLiteral("Die Neuberechnung der Kontostände")
                                                : QStringLiteral("Die Datenreparatur ") + QString::number(nr);
    return was + QStringLiteral(" ist fehlgeschlagen und wurde zurückgenommen. Die Kontostände wurden nicht aktualisiert.\r\r")
        + serverText;
}

KontostaendeAktualisieren::Ergebnis KontostaendeAktualisieren::ausfuehren(int onr, const std::function<void(int schritt)>& schritt)
{
    Ergebnis e;
    // Declared outside the try block so that the handler still knows which step was running.
    int nr = 1;
    try {
        for (; nr <= kAnzahlReparaturen; ++nr) {
            if (schritt)
                schritt(nr);
            reparatur(nr);
        }
        // The loop has left the number one above the repair count, so the recalculation is
        // reported as a further step.
        if (schritt)
            schritt(nr);
        // The balances come last because the repairs change accounts, classes and booking sides.
        UnitOfWork uow(m_db);
        if (onr == -1)
            m_db.execute(QStringLiteral("execute procedure KONTOSTAENDE_AKTUALISIEREN"));
        else
            m_db.execute(QStringLiteral("execute procedure KONTOSTAENDE_AKTUALISIERENOBJ(:ONR)"), {{QStringLiteral("ONR"), onr}});
        uow.commit();
    } catch (const DbError& err) {
        // Also set when the recalculation fails, then with the number after the last repair.
        // Exceptions other than DbError are not turned into a result and leave this method.
        e.fehlerReparatur = nr;
        e.meldung = fehlerText(nr, err.message());
        return e;
    }
    e.ok = true;
    e.meldung = meldung(onr);
    return e;
}

void KontostaendeAktualisieren::reparatur(int nr)
{
    // The number has no case in the switch below, so without this early return it would end in the
    // default branch and throw.
    if (nr == 36) { // the report database has its own transaction
        berichtsnummern();
        return;
    }
    // A statement that throws skips the commit at the end, so a repair made of several statements
    // is never committed in part.
    UnitOfWork uow(m_db);
    Database& db = m_db;
    switch (nr) {
    case 1:
        alle(db, {"update EIGADR set EVNAME = '' where EVNAME is null", "update EIGADR set ENAME = '' where ENAME is null",
                  "update EIGADR set EVNAME2 = '' where EVNAME2 is null", "update EIGADR set ENAME2 = '' where ENAME2 is null",
                  "update BEWOHNER set BVNAME = '' where BVNAME is null", "update BEWOHNER set BNAME = '' where BNAME is null",
                  "update BEWOHNER set BVNAME2 = '' where BVNAME2 is null", "update BEWOHNER set BNAME2 = '' where BNAME2 is null",
                  // A due date more than five years after the booking is a typing error.
                  "update BUCHUNG set ZZDATUM = DATUM where ZZDATUM > DATUM + 1825"});
        break;
    case 2:
        // "is distinct from" treats null as a value, so accounts without EA are corrected too,
        // which "<>" would miss. Rows already right are not written again.
        alle(db, {"update KONTEN set EA = 6 where KKLASSE in (60, 62, 64) and EA is distinct from 6"});
        break;
    case 3:
        alle(db, {"update KONTEN set EA = 2 where KKLASSE = 19 and EA is distinct from 2"});
        break;
    case 4:
        // Cost circle 3 goes with two keys of -1. This repair derives the keys from the circle,
        // and 27 derives the circle from the keys.
        alle(db, {"update KONTEN set KUSCHLNR1 = -1, KUSCHLNR2 = -1 where KKSTNR = 3 "
                  "and (KUSCHLNR1 is distinct from -1 or KUSCHLNR2 is distinct from -1)"});
        break;
    case 5:
        alle(db, {"update KONTEN set KKLASSE = 24 where KKLASSE = 30 and ONR <> 0"});
        break;
    case 6:
        alle(db, {"update BUSCHLU set ART = 2 where NR in (2, 48, 49) and ART is distinct from 2",
                  "update EUSCHLU set ART = 2 where NR in (51, 98, 99) and ART is distinct from 2"});
        break;
    case 7:
        // This repair and 8 are the same rule with debit and credit exchanged. Bookings that
        // already have an ARTOP keep their assignment.
        alle(db, {"update BUCHUNG set ARTOP = 10, KNROP = 60000, MWSTOP = MWST where ARTSOLL = 60 and ARTHABEN = 20 and ARTOP is null"});
        break;
    case 8:
        alle(db, {"update BUCHUNG set ARTOP = 10, KNROP = 60000, MWSTOP = MWST where ARTSOLL = 20 and ARTHABEN = 60 and ARTOP is null"});
        break;
    case 9:
        // Runs after 7 and 8, so a KNROP they have just put on a booking that is its own open item
        // is removed again.
        alle(db, {"update BUCHUNG set KNROP = null where OPNR = BNR and KNROP is not null"});
        break;
    case 10:
        zahlteileOhneKonto();
        break;
    case 11:
        // The unit is the 2nd to 4th digit of a personal account's number (1003nn: unit 3).
        alle(db, {"update KONTEN set ENR = cast(substring(cast(KNR as varchar(12)) from 2 for 3) as integer) "
                  "where KNR > 100000 and ENR is null"});
        break;
    case 12:
        // The debit account follows the one OBJBANKEN holds for the bank in that house. The exists
        // test leaves bookings without a matching bank row alone; the subquery by itself would set
        // their account to null.
        alle(db, {"update BUCHUNG b set KSOLL = (select first 1 o.KNR from OBJBANKEN o where o.ONR = b.ONRSOLL and o.BANKNR = b.BANKNRSOLL) "
                  "where b.BANKNRSOLL is not null and exists (select 1 from OBJBANKEN o where o.ONR = b.ONRSOLL "
                  "and o.BANKNR = b.BANKNRSOLL and o.KNR is not null and o.KNR is distinct from b.KSOLL)"});
        break;
    case 13:
        alle(db, {"update BUCHUNG b set KHABEN = (select first 1 o.KNR from OBJBANKEN o where o.ONR = b.ONRHABEN and o.BANKNR = b.BANKNRHABEN) "
                  "where b.BANKNRHABEN is not null and exists (select 1 from OBJBANKEN o where o.ONR = b.ONRHABEN "
                  "and o.BANKNR = b.BANKNRHABEN and o.KNR is not null and o.KNR is distinct from b.KHABEN)"});
        break;
    case 14:
        // An OPBETRAG of null means no open item, while 0 would still count as one. Clearing it
        // here also keeps repair 40 from giving these bookings a due date and reminder level.
        alle(db, {"update BUCHUNG set OPBETRAG = null where ARTSOLL = 20 and ARTHABEN between 60 and 64 and OPBETRAG = 0",
                  "update KONTEN set BHEIZ = 'N' where BHEIZ = 'J' and ONR in (select ONR from OBJEKTE where HEIZEXTERN = 'J')"});
        break;
    case 15:
        alle(db, {"update STAMMKTO set DATEVKNR = null where DATEVKNR = 0"});
        break;
    case 16:
        alle(db, {"delete from VORAUSZ where KNR is null"});
        break;
    case 17:
        // -1 stands for no owner; repair 39 keeps the address row with this number blank.
        alle(db, {"update OBJEKTE set EIGNR = -1 where EIGNR is null"});
        break;
    case 18:
        alle(db, {"update OBJEKTE set VERWNR = null where ONR = 0 and VERWNR is not null"});
        break;
    case 19:
        // Account 420 gets the text 00420. A missing text counts as empty and is filled as well.
        alle(db, {"update KONTEN set KNRSTR = lpad(cast(KNR as varchar(5)), 5, '0') "
                  "where KNR between 0 and 9999 and char_length(trim(coalesce(KNRSTR, ''))) < 5"});
        break;
    case 20:
        archivOrdner();
        break;
    case 21:
        alle(db, {"update KONTEN set BHEIZ = 'N' where BHEIZ is null"});
        break;
    case 22:
        personenKontenNamen(true);
        break;
    case 23:
        personenKontenNamen(false);
        break;
    case 24:
        alle(db, {"update KONTEN set KUSCHLPROZ2 = 0 where KUSCHLPROZ1 = 10000 and KUSCHLPROZ2 = 10000"});
        break;
    case 25:
        // This repair and 26 must come before 27, which recognises an account without keys by -1
        // and would miss a null.
        alle(db, {"update KONTEN set KUSCHLNR1 = -1 where KUSCHLNR1 is null"});
        break;
    case 26:
        alle(db, {"update KONTEN set KUSCHLNR2 = -1 where KUSCHLNR2 is null"});
        break;
    case 27:
        // The limit leaves out the personal accounts, whose numbers lie above 100000.
        alle(db, {"update KONTEN set KKSTNR = 3 where KNR < 100000 and KUSCHLNR1 = -1 and KUSCHLNR2 = -1 "
                  "and KKSTNR is distinct from 3"});
        break;
    case 28:
        // Houses with BSONST 1 lose the BKTO pair, and 29 takes the EKTO pair from those with 0.
        // Any other value, such as 2, keeps both.
        alle(db, {"update OBJEKTE set BKTOMAHN = null, BKTORUECKLAS = null where BSONST = 1 "
                  "and (BKTOMAHN is not null or BKTORUECKLAS is not null)"});
        break;
    case 29:
        alle(db, {"update OBJEKTE set EKTOMAHN = null, EKTORUECKLAS = null where BSONST = 0 "
                  "and (EKTOMAHN is not null or EKTORUECKLAS is not null)"});
        break;
    case 30:
        alle(db, {"update KONTEN set KVERTEILUNG = 'J' where KBEW = 'J' and KKLASSE in (1, 19) "
                  "and (KVERTEILUNG = 'N' or KVERTEILUNG is null)"});
        break;
    case 31:
        // Cleared and set again in one unit (with 32), so that no other user sees
        // the accounts without their reserve positions.
        alle(db, {"update KONTEN set RLPOS = null where RLPOS is not null"});
        ruecklagenpositionen();
        break;
    case 32:
        // The number stays occupied so that the loop does not reach the default branch; the unit
        // around it commits nothing.
        break; // set with 31
    case 33:
        alle(db, {"update STAMMKTO set RLPOS = null where RLPOS is not null"});
        break;
    // The class is the account number less 60000, so account 60110 gives 110.
    case 34:
        // Class 16 stored where the account number names another payment kind.
        for (const char* s :
             {"update VORAUSZ set KKLASSE = KNR - 60000 where KKLASSE = 16 and KNR is not null",
              "update BUCHUNG set ARTSOLL = KSOLL - 60000 where ARTSOLL = 16 and KSOLL is not null",
              "update BUCHUNG set ARTHABEN = KHABEN - 60000 where ARTHABEN = 16 and KHABEN is not null",
              "update BUCHUNG set ARTOP = KNROP - 60000 where ARTOP = 16 and KNROP is not null",
              "update BUCHZAHL set ARTOP = KNR - 60000 where ARTOP = 16 and KNR is not null"})
            db.execute(QString::fromLatin1(s));
        break;
    case 35:
        alle(db, {"update BUCHUNG set NICHTUMLEGEN = 'N' where NICHTUMLEGEN is null"});
        break;
    case 37:
        db.execute(QStringLiteral("update MUSTERKR set LAND = :LAND where LAND = 0"), {{QStringLiteral("LAND"), m_land}});
        break;
    case 38:
        // The country is part of the key: a code the country already has keeps its row without country.
        db.execute(QStringLiteral("update ONLBBLZ b set LAND = :LAND where LAND = 0 "
                                  "and not exists (select 1 from ONLBBLZ c where c.LAND = :LAND2 and c.BLZ = b.BLZ)"),
                   {{QStringLiteral("LAND"), m_land}, {QStringLiteral("LAND2"), m_land}});
        break;
    case 39:
        // Repair 1 has turned missing names into empty strings in this row too; they end the run
        // as null, like its other fields.
        alle(db, {"update EIGADR set EANREDE = null, EANREDE2 = null, EBRIEFAN = null, EBRIEFAN2 = null, ETITEL = null, "
                  "ETITEL2 = null, EVNAME = null, EVNAME2 = null, ENAME = null, ENAME2 = null, EZUSATZ = null, EZUSATZ2 = null, "
                  "ESTR = null, ELAND = null, EPLZORT = null, ETEL1 = null, ETEL2 = null, EFAX = null, EEMAIL = null, EHANDY = null, "
                  "ENOTIZ = null, EBLZ = null, EKONTO = null, EKONTOINH = null, EBANK = null, LFALTNR = null, INTERNET = null, "
                  "GEBURTSDATUM = null, GEBURTSDATUM2 = null, DRUCKWAS = null, EBIC = null, EIBAN = null, SEPA_MAN_NR = null, "
                  "SEPA_MAN_DAT = null, EMAIL_JA = 'N', FAX_JA = 'N' where EIGNR = -1"});
        break;
    case 40:
        // An open item without a due date becomes due on its value date. Bookings that have no
        // value date either are left as they are.
        alle(db, {"update BUCHUNG set ZZDATUM = WDATUM, MAHNSTUFE = 1 where OPBETRAG is not null and ZZDATUM is null "
                  "and WDATUM is not null"});
        break;
    case 41:
        // A house that already has account 60180 is passed over whatever the account contains, so
        // repeated runs add nothing.
        db.execute(QString::fromLatin1(kSonderumlage));
        break;
    case 42:
        // A null ART stays null, since neither comparison is true for it. The keys set to 2 by
        // repair 6 lie within the range and are not touched.
        alle(db, {"update BUSCHLU set ART = 1 where ART < 1 or ART > 4", "update EUSCHLU set ART = 1 where ART < 1 or ART > 4"});
        break;
    // A debit to 98000 against class 1 moves to 99990, while one against class 20 to 27 stays. The
    // second statement does the same for the credit side.
    case 43:
        // The carry-forward account only stands against stock accounts; anything
        // else goes to the transit account.
        alle(db, {"update BUCHUNG set KSOLL = 99990 where KSOLL = 98000 and (ARTHABEN < 20 or ARTHABEN > 27)",
                  "update BUCHUNG set KHABEN = 99990 where KHABEN = 98000 and (ARTSOLL < 20 or ARTSOLL > 27)"});
        break;
    case 44:
        // Values up to 19 and the seven listed are kept as they stand. Any other is taken as a
        // booking number: 5000 stays only while a booking 5000 exists.
        alle(db, {"update BUCHUNG b set ARTOP = null where b.ARTOP > 19 and b.ARTOP not in (110, 120, 130, 140, 150, 160, 170) "
                  "and not exists (select 1 from BUCHUNG c where c.BNR = b.ARTOP)"});
        break;
    default:
        // Raising the repair count without adding a case ends here, and the run reports that
        // number as failed.
        throw DbError(QStringLiteral("Unbekannte Datenreparatur %1").arg(nr));
    }
    uow.commit();
}

// Payment parts stored without account take theirs from the rows of the open
// item the booking paid, part by part; surplus parts take its last row.
void KontostaendeAktualisieren::zahlteileOhneKonto()
{
    // The numbers are collected and the cursor is gone before the updates below change the very
    // rows it selects.
    std::vector<int> bnrs;
    {
        Query q(m_db, QStringLiteral("select distinct BNR from BUCHZAHL where KNR = 0 and BNR is not null order by BNR"));
        q.exec();
        while (q.next())
            bnrs.push_back(q.value(0).toInt());
    }
    Query opnrQ(m_db, QStringLiteral("select OPNR from BUCHUNG where BNR = :BNR"));
    Query teileQ(m_db, QStringLiteral("select NR, KNR from BUCHZAHL where BNR = :BNR order by NR"));
    // The columns are used by position further down: the item's booking number, credit account,
    // credit class and VAT rate.
    Query postenQ(m_db, QStringLiteral("select BNR, KHABEN, ARTHABEN, MWST from BUCHUNG where OPNR = :OPNR and OPBETRAG is not null order by BNR"));
    Query setzen(m_db, QStringLiteral("update BUCHZAHL set KNR = :KNR, OPNR = :OPNR, ARTOP = :ARTOP, MWSTOP = :MWSTOP where NR = :NR"));
    for (int bnr : bnrs) {
        opnrQ.bind(QStringLiteral("BNR"), bnr);
        opnrQ.exec();
        // The result is null both when the booking does not exist and when it names no open item;
        // its parts then keep account 0.
        const QVariant opnr = opnrQ.next() ? opnrQ.value(0) : QVariant();
        opnrQ.close();
        if (opnr.isNull())
            continue;
        std::vector<QVariantList> posten;
        postenQ.bind(QStringLiteral("OPNR"), opnr);
        postenQ.exec();
        while (postenQ.next())
            posten.push_back(postenQ.row());
        postenQ.close();
        if (posten.empty())
            continue;
        // Parts that already have an account are read as well, because a part's position in the
        // booking decides which item row it takes.
        std::vector<std::pair<int, QVariant>> teile;
        teileQ.bind(QStringLiteral("BNR"), bnr);
        teileQ.exec();
        while (teileQ.next())
            teile.emplace_back(teileQ.value(0).toInt(), teileQ.value(1));
        teileQ.close();
        for (size_t i = 0; i < teile.size(); ++i) {
            // Only an account of exactly 0 is filled. Skipped parts still count in the index.
            if (teile[i].second.isNull() || teile[i].second.toInt() != 0)
                continue;
            // With three parts and two item rows, the parts take rows 0, 1 and 1. The list must
            // not be empty here, or the unsigned size minus one would wrap around; the check above
            // ensures that.
            const QVariantList& p = posten[std::min(i, posten.size() - 1)];
            setzen.bind(QStringLiteral("KNR"), p[1]);
            setzen.bind(QStringLiteral("OPNR"), p[0]);
            setzen.bind(QStringLiteral("ARTOP"), p[2]);
            setzen.bind(QStringLiteral("MWSTOP"), p[3]); // two decimals: 7.7 % and 2.5 % exist
            setzen.bind(QStringLiteral("NR"), teile[i].first);
            setzen.exec();
        }
    }
}

// Hands every tenant or owner row to a stored procedure for its account name. The flag selects
// both the query and the procedure, whose parameters differ from the fourth on.
void KontostaendeAktualisieren::personenKontenNamen(bool bewohner)
{
    // All rows are read before the first call, so no cursor is open on the table while the
    // procedures run.
    std::vector<QVariantList> zeilen;
    {
        Query q(m_db, bewohner ? QStringLiteral("select ONR, KNR, ENR, BNAME, BVNAME from BEWOHNER order by ONR, KNR")
                               : QStringLiteral("select ONR, KNR, ENR, EIGNR from EIGENTUEMER order by ONR, KNR"));
        q.exec();
        while (q.next())
            zeilen.push_back(q.row());
    }
    Query p(m_db, bewohner ? QStringLiteral("execute procedure CHECK_SET_KONTOBEZ_BE_NAME(:ONR, :KNR, :ENR, :BNAME, :BVNAME)")
                           : QStringLiteral("execute procedure CHECK_SET_KONTOBEZ_EIG_NAME(:ONR, :KNR, :ENR, :EIGNR)"));
    for (const QVariantList& z : zeilen) {
        p.bind(QStringLiteral("ONR"), z[0]);
        p.bind(QStringLiteral("KNR"), z[1]);
        p.bind(QStringLiteral("ENR"), z[2]);
        // Only the names that occur in the chosen statement are bound; the fourth column is a name
        // for tenants and EIGNR for owners.
        if (bewohner) {
            p.bind(QStringLiteral("BNAME"), z[3]);
            p.bind(QStringLiteral("BVNAME"), z[4]);
        } else {
            p.bind(QStringLiteral("EIGNR"), z[3]);
        }
        p.exec();
    }
}

// Each reserve position of an owners' association marks its accounts: the
// addition, withdrawal and interest accounts and the accounts of its list.
void KontostaendeAktualisieren::ruecklagenpositionen()
{
    // The caller must have cleared the old marks in the same unit, since this method only sets new
    // ones.
    std::vector<std::pair<int, int>> positionen;
    {
        // The order decides overlaps: an account named by positions 1 and 2 of a house ends up
        // with 2, because the later update overwrites the earlier.
        Query q(m_db, QStringLiteral("select p.ONR, p.NR from RUECKPOS p join OBJEKTE o on o.ONR = p.ONR "
                                     "where o.BSONST > 0 order by p.ONR, p.NR"));
        q.exec();
        while (q.next())
            positionen.emplace_back(q.value(0).toInt(), q.value(1).toInt());
    }
    Query setzen(m_db, QStringLiteral(
                           "update KONTEN set RLPOS = :NR where ONR = :ONR and KNR in ("
                           "select KZUF from RUECKPOS where ONR = :ONR2 and NR = :NR2 and KZUF is not null union "
                           "select KENTN from RUECKPOS where ONR = :ONR3 and NR = :NR3 and KENTN is not null union "
                           "select KNRP from RUECKPOS where ONR = :ONR4 and NR = :NR4 and KNRP is not null union "
                           "select KNR from RUECKBKT where ONR = :ONR5 and RUECKPOS = :NR5 and KNR is not null)"));
    for (const auto& [onr, nr] : positionen) {
        // The suffixes complete the placeholder names, from ONR and NR up to ONR5 and NR5. A
        // further subquery in the statement needs its suffix added here.
        for (const char* s : {"", "2", "3", "4", "5"}) {
            setzen.bind(QStringLiteral("ONR") + QLatin1String(s), onr);
            setzen.bind(QStringLiteral("NR") + QLatin1String(s), nr);
        }
        setzen.exec();
    }
}

// Fewer than two archive folders: the two default folders are made. A lone
// folder goes unless evidence records are filed under it; then it stays beside them.
void KontostaendeAktualisieren::archivOrdner()
{
    // Two or more folders count as an existing arrangement and are left alone, whatever their
    // numbers.
    if (m_db.scalar(QStringLiteral("select count(*) from ARCHIV_TREE")).toInt() >= 2)
        return;
    // At most one folder exists at this point, so the statement cannot clear a larger tree.
    m_db.execute(QStringLiteral("delete from ARCHIV_TREE a where not exists "
                                "(select 1 from NACHWEIS n where n.ARCHIV_TREE_NR = a.NR)"));
    // RDB$DATABASE holds a single row, so the select yields one folder or none. The test is needed
    // because a folder 10000 with records filed under it survives the deletion.
    m_db.execute(QStringLiteral("insert into ARCHIV_TREE (NR, BEZ, ICON) select 10000, 'Ordner', 0 from RDB$DATABASE "
                                "where not exists (select 1 from ARCHIV_TREE where NR = 10000)"));
    m_db.execute(QStringLiteral("insert into ARCHIV_TREE (NR, BEZ, ICON) select 10001, 'Allgemein', 1 from RDB$DATABASE "
                                "where not exists (select 1 from ARCHIV_TREE where NR = 10001)"));
}

// The report numbers' generator is moved past the highest layout number by a
// step of the generator itself, without DDL.
void KontostaendeAktualisieren::berichtsnummern()
{
    // Without a connected report database the repair counts as done, so the run goes on to the
    // next one.
    if (!m_berichte || !m_berichte->isConnected())
        return;
    Database& b = *m_berichte;
    UnitOfWork uow(b);
    // A step of 0 reads the generator without moving it.
    const qint64 aktuell = b.genId(QStringLiteral("QRREPORT_NR_GEN"), 0);
    const QVariant hoechste = b.scalar(QStringLiteral("select max(NR) from QRREPORT"));
    // With the generator at 120 and the highest number 150, the step is 31 and the generator ends
    // at 151. If both are equal nothing is needed, as the next number drawn is already free. An
    // empty table gives null and leaves the generator alone.
    if (!hoechste.isNull() && aktuell < hoechste.toLongLong())
        b.scalar(QStringLiteral("select gen_id(QRREPORT_NR_GEN, cast(:SCHRITT as bigint)) from RDB$DATABASE"),
                 {{QStringLiteral("SCHRITT"), hoechste.toLongLong() + 1 - aktuell}});
    // Firebird generators stand outside transactions, so a rollback would not take the step back.
    uow.commit();
}

}
