/*
 * Reads the settlement results of a house from NKGUTNA, turns them into postings and deletes them
 * from the list. The sign of GESERG splits the rows into two lists: above 0 is a credit, and 0 or
 * less is an arrear. Both posting commands load the rows of a status range, open a unit of work,
 * load the payment kinds of the house, then post row by row and write the outcome back into
 * STATUS. Status -1 admits a row to the offset of paid advances, and 1 or 2 marks it as posted.
 * The static functions need only a database or plain values.
 */
#include "receivables/GuthabenNachzahlungen.h"
#include "accounting/Buchungsroutinen.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "receivables/ManuelleSollstellung.h"

#include <cmath>

namespace domv {

const QString GuthabenNachzahlungen::kMsgNachzLeer = QStringLiteral("Die Liste der Nachzahlungen ist leer.");
const QString GuthabenNachzahlungen::kMsgGuthLeer = QStringLiteral("Die Liste der Guthaben ist leer.");
const QString GuthabenNachzahlungen::kMsgKeineNachz = QStringLiteral("Es müssen keine Nachzahlungen sollgestellt werden.");
const QString GuthabenNachzahlungen::kFrageErneutNachz = QStringLiteral(
    "Warnung. Die Nachzahlungen wurden bereits in die Sollstellung übernommen. Wollen Sie die Nachzahlungen wirklich "
    "erneut in die Sollstellung übernehmen?");
const QString GuthabenNachzahlungen::kFrageErneutGuth = QStringLiteral(
    "Warnung. Die Guthaben wurden bereits in die Sollstellung übernommen. Wollen Sie die Guthaben wirklich "
    "erneut in die Sollstellung übernehmen?");
const QString GuthabenNachzahlungen::kErledigtGuth = QStringLiteral(
    "Die Überweisungen können Sie jetzt im Register \"Buchen - Überweisungen\" ausdrucken oder auf DTA-Disk erstellen. "
    "Die Guthaben wurden sollgestellt. Mit \"Buchen - Sollstellungen buchen\" werden die Guthaben nach erfolgter "
    "Auszahlung verbucht.");

namespace {

// Reads by column position, so both select lists in zeilen must keep this order: a column inserted
// in the middle would shift the amounts without an error.
GuthabenNachzahlungen::Zeile zeileLesen(const Query& q)
{
    GuthabenNachzahlungen::Zeile z;
    z.onr = q.value(0).toInt();
    z.knr = q.value(1).toInt();
    z.kbez = q.value(2).toString().trimmed();
    z.abrvon = q.value(3).toDate();
    z.abrbis = q.value(4).toDate();
    z.geserg = q.value(5).toDouble();
    z.opgn = q.value(6).toDouble();
    // RL1 to RL7 sit in columns 7 to 13, so i = 1 reads column 7. rl[0] is not filled and stays 0.
    for (int i = 1; i <= 7; ++i)
        z.rl[size_t(i)] = q.value(6 + i).toDouble();
    // A null STATUS becomes 0, the same value the coalesce in the queries gives it, so filter and
    // row agree.
    z.status = q.value(14).isNull() ? 0 : q.value(14).toInt();
    return z;
}

}

// Only references are kept, so the database and the variables must outlive this object.
GuthabenNachzahlungen::GuthabenNachzahlungen(Database& db, TVars& vars)
    : m_db(db)
    , m_vars(vars)
{
}

QString GuthabenNachzahlungen::erledigtNachz(int anzahl)
{
    return QStringLiteral("Es wurden %1 Nachzahlungen sollgestellt. Für die Teilnehmer am "
                          "Lastschrift-Einzugsverfahren können Sie jetzt im Register Buchhaltung - Lastschriften "
                          "Lastschriften erstellen. Mit \"Buchen - Sollstellungen buchen\" werden die Nachzahlungen "
                          "nach Zahlungseingang verbucht.")
        .arg(anzahl);
}

// Both sums come from one pass over the rows, and coalesce makes them 0 for a house without rows.
// With rows of -120.50 and 80.00 the result is arrears 120.50, credits 80.00 and a total of
// -40.50, so a negative total means that the arrears prevail.
GuthabenNachzahlungen::Summen GuthabenNachzahlungen::summen(Database& db, int onr)
{
    Query q(db, QStringLiteral("select coalesce(sum(case when GESERG <= 0 then GESERG else 0 end), 0), "
                               "coalesce(sum(case when GESERG > 0 then GESERG else 0 end), 0) from NKGUTNA where ONR = :ONR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    Summen s;
    if (q.next()) {
        const double n = q.value(0).toDouble(), g = q.value(1).toDouble();
        s.nachzahlungen = std::abs(n);
        s.guthaben = std::abs(g);
        s.gesamt = Money::Round2(n + g);
    }
    return s;
}

// A result of exactly 0 belongs to the arrears, so no row is in both lists. Both ends of the
// status range count, and a null STATUS is tested as 0. All rows are copied out before returning,
// so callers can write to NKGUTNA while they walk through the list.
std::vector<GuthabenNachzahlungen::Zeile> GuthabenNachzahlungen::zeilen(Database& db, int onr, bool guthaben, int von, int bis)
{
    Query q(db, guthaben ? QStringLiteral("select ONR, KNR, KBEZ, ABRVON, ABRBIS, GESERG, OPGN, RL1, RL2, RL3, RL4, RL5, RL6, RL7, "
                                          "STATUS from NKGUTNA where ONR = :ONR and GESERG > 0 "
                                          "and coalesce(STATUS, 0) between :VON and :BIS order by KNR")
                         : QStringLiteral("select ONR, KNR, KBEZ, ABRVON, ABRBIS, GESERG, OPGN, RL1, RL2, RL3, RL4, RL5, RL6, RL7, "
                                          "STATUS from NKGUTNA where ONR = :ONR and GESERG <= 0 "
                                          "and coalesce(STATUS, 0) between :VON and :BIS order by KNR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("VON"), von);
    q.bind(QStringLiteral("BIS"), bis);
    q.exec();
    std::vector<Zeile> out;
    while (q.next())
        out.push_back(zeileLesen(q));
    return out;
}

// Raising the lower bound to 1 skips the rows not yet posted. A range of -1 to 0 thus becomes 1 to
// 0, which matches nothing and gives false; -1 to 2 becomes 1 to 2 and finds the posted ones.
bool GuthabenNachzahlungen::bereitsGebucht(Database& db, int onr, bool guthaben, int von, int bis)
{
    for (const Zeile& z : zeilen(db, onr, guthaben, std::max(von, 1), bis))
        if (z.status > 0)
            return true;
    return false;
}

// The signs are turned because an arrear is negative in GESERG but positive as a debit. Example:
// GESERG -500 with RL1 -80 and RL2 -20 gives 80 in kind 2, 20 in kind 3 and 500 - 100 = 400 in
// kind 1, together 500 again. Index 0 stays 0.
std::array<double, 9> GuthabenNachzahlungen::eigentuemerBetraege(const Zeile& z)
{
    std::array<double, 9> b{};
    double rl = 0.0;
    for (int i = 1; i <= 7; ++i) {
        b[size_t(i + 1)] = -z.rl[size_t(i)];
        rl += z.rl[size_t(i)];
    }
    b[1] = Money::Round2(-z.geserg) - Money::Round2(-rl);
    return b;
}

// The tolerance is needed because a rate such as 0.07 times 100 is not exactly 7 in binary. The
// loop does not stop at a match: if slots 2 and 5 both hold 0.10, a MWSTAUS of 10 gives 5.
int GuthabenNachzahlungen::mwstSlot(double mwstaus, const std::array<double, 9>& saetze)
{
    int slot = 0;
    for (int i = 1; i <= 8; ++i)
        if (std::abs(saetze[size_t(i)] * 100.0 - mwstaus) < 0.0001)
            slot = i;
    return slot;
}

// An invalid date formats as an empty text and leaves its side of the hyphen blank.
QString GuthabenNachzahlungen::zweck(const QDate& von, const QDate& bis)
{
    return QStringLiteral("Guth.Abr. ") + von.toString(QStringLiteral("dd.MM.yy")) + u'-' + bis.toString(QStringLiteral("dd.MM.yy"));
}

// The row is found by house and account alone. The update has no commit of its own and belongs to
// the unit of work of the posting command that calls it.
void GuthabenNachzahlungen::statusSetzen(const Zeile& z, int status)
{
    m_db.execute(QStringLiteral("update NKGUTNA set STATUS = :S where ONR = :ONR and KNR = :KNR"),
                 {{QStringLiteral("S"), status}, {QStringLiteral("ONR"), z.onr}, {QStringLiteral("KNR"), z.knr}});
}

// Posts one row as a debit position and returns its OPNR, which the credit run needs for the
// payout order. The caller must have run LoadVZArten for the house first, since the kinds of the
// account are taken over from there.
int GuthabenNachzahlungen::zeileBuchen(const Zeile& z, const QString& text, const QDate& datum, bool* lastschrift)
{
    // Must come before VZAktiv is read below, as it selects the payment kinds for this account.
    m_vars.CopyVZArrays(z.knr);
    Sollstellung s;
    s.ONR = z.onr;
    s.KNR = z.knr;
    s.Datum = datum;
    s.Text = text;
    // An arrear of -120 becomes a debit of 120, a credit of 80 a negative debit of -80.
    s.Total = -z.geserg;
    s.VZArten = m_vars.VZAktiv;
    s.GN = true;
    s.SEVKNR = TU1_DM::SEVKontoZuEigentuemer(m_db, z.onr, z.knr, datum);
    if (Land == 2) {
        const QVariant mwstaus = m_db.scalar(QStringLiteral("select MWSTAUS from NKMASTER where ONR = :ONR and KNR = :KNR"),
                                             {{QStringLiteral("ONR"), z.onr}, {QStringLiteral("KNR"), z.knr}});
        // Without a rate, null or 0, neither the marker nor a VAT slot is set. Testing for 0 here
        // also keeps mwstSlot from matching an unused slot whose rate is 0.
        if (!mwstaus.isNull() && mwstaus.toDouble() != 0.0) {
            s.Gewerblich = QStringLiteral("AUSTRIA");
            std::array<double, 9> saetze{};
            for (int i = 1; i <= 8; ++i)
                saetze[size_t(i)] = m_vars.MwStSatz[size_t(i)];
            s.MwstIndex = mwstSlot(mwstaus.toDouble(), saetze);
        }
    }
    // Only accounts above 200000 get amounts per payment kind; for the others Total is the only
    // amount set here.
    if (z.knr > 200000)
        s.Betraege = eigentuemerBetraege(z);
    Buchungsroutinen r(m_db, m_vars);
    const int opnr = r.SollstellungBuchen(s);
    // Asked only after posting, because the answer is in the newest BUCHUNG row of the new OPNR: a
    // filled LASTERZEUGT means yes. The credit run passes null and saves the query.
    if (lastschrift)
        *lastschrift = !m_db.scalar(QStringLiteral("select first 1 LASTERZEUGT from BUCHUNG where OPNR = :OPNR order by BNR desc"),
                                    {{QStringLiteral("OPNR"), opnr}})
                            .isNull();
    return opnr;
}

// Cancels what is still open from earlier results of an owner, up to the end of the settled
// period. For an open amount of 150 a copy of the posting with BETRAG -150 is added under the same
// OPNR, and the old row's open amount goes to 0. The copy gets a null OPBETRAG, so it is not an
// open item itself and this query does not find it again.
void GuthabenNachzahlungen::fruehereErgebnisseVerrechnen(const Zeile& z, const QDate& datum)
{
    Query q(m_db, QStringLiteral("select BNR, OPBETRAG, TEXT from BUCHUNG where ONRHABEN = :ONR and KHABEN = 60190 and KSOLL = :KNR "
                                 "and OPNR is not null and OPBETRAG <> 0 and WDATUM <= :BIS order by BNR"));
    q.bind(QStringLiteral("ONR"), z.onr);
    q.bind(QStringLiteral("KNR"), z.knr);
    q.bind(QStringLiteral("BIS"), z.abrbis);
    q.exec();
    struct Posten {
        int bnr;
        double opbetrag;
        QString text;
    };
    // The items are collected and the query is closed first, because the loop below inserts into
    // and updates the table it reads.
    std::vector<Posten> posten;
    while (q.next())
        posten.push_back({q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toString().trimmed()});
    q.close();
    if (posten.empty())
        return;
    // The copy takes every column of the item; the names come from the catalogue.
    QStringList spalten;
    {
        // Computed columns are left out since they cannot be inserted. The five names skipped
        // below get their own values in the insert, and naming a column twice would make the
        // statement fail.
        Query c(m_db, QStringLiteral("select trim(r.RDB$FIELD_NAME) from RDB$RELATION_FIELDS r join RDB$FIELDS f "
                                     "on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = 'BUCHUNG' "
                                     "and f.RDB$COMPUTED_BLR is null order by r.RDB$FIELD_POSITION"));
        c.exec();
        while (c.next()) {
            const QString s = c.value(0).toString().trimmed();
            if (s != QLatin1String("BNR") && s != QLatin1String("DATUM") && s != QLatin1String("TEXT")
                && s != QLatin1String("BETRAG") && s != QLatin1String("OPBETRAG"))
                spalten << s;
        }
    }
    const QString liste = spalten.join(QStringLiteral(", "));
    // arg replaces both places of %1, so the target columns and the selected columns have the same
    // order.
    const QString kopie = QStringLiteral("insert into BUCHUNG (BNR, DATUM, TEXT, BETRAG, OPBETRAG, %1) "
                                         "select :NEU, :DATUM, :TEXT, :BETRAG, null, %1 from BUCHUNG where BNR = :BNR")
                              .arg(liste);
    for (const Posten& p : posten) {
        const qint64 neu = m_db.genId(QStringLiteral("BUCHUNG_BNR_GEN"), 1);
        m_db.execute(kopie, {{QStringLiteral("NEU"), neu},
                             {QStringLiteral("DATUM"), datum},
                             {QStringLiteral("TEXT"), (QStringLiteral("Verr. mit neuer Abr. ") + p.text).left(70)},
                             {QStringLiteral("BETRAG"), -p.opbetrag},
                             {QStringLiteral("BNR"), p.bnr}});
        // Closes the old item; left open, it would be reversed again by the next run.
        m_db.execute(QStringLiteral("update BUCHUNG set OPBETRAG = 0 where BNR = :BNR"), {{QStringLiteral("BNR"), p.bnr}});
    }
}

// Offsets the open advances of the settled period with counter-postings, so that they do not stand
// beside the settlement result. An open 30.00 of 01.03.23 for operating costs gives a posting of
// -30.00 with the text "Verr. BK 01.03.23 mit " and the given text, dated on the last day of the
// period.
void GuthabenNachzahlungen::istvzVerrechnen(const Zeile& z, int bkhk, const QString& text)
{
    struct Art {
        int von, bis;
        QString kurz;
    };
    // Ranges of ARTHABEN to search. Owner accounts ignore bkhk and use 15 and 110 to 170. Tenants
    // get 11, 12 or both; with a bkhk outside 1 to 3 the list stays empty and nothing is offset.
    std::vector<Art> arten;
    if (z.knr >= 200000) {
        arten.push_back({15, 15, QStringLiteral("Hausg.")});
        arten.push_back({110, 170, QStringLiteral("Hausg.")});
    } else {
        if (bkhk == 1 || bkhk == 2)
            arten.push_back({11, 11, QStringLiteral("BK")});
        if (bkhk == 1 || bkhk == 3)
            arten.push_back({12, 12, QStringLiteral("HK")});
    }
    Buchungsroutinen r(m_db, m_vars);
    for (const Art& art : arten) {
        // Rows with GN set are left out, so only ordinary items are offset here. Both sides of the
        // posting must belong to this house.
        Query q(m_db, QStringLiteral("select BNR, OPNR, OPBETRAG, KSOLL, KHABEN, ARTSOLL, ARTHABEN, MWST, DATUM, SPLITNR from BUCHUNG "
                                     "where ARTHABEN between :AV and :AB and OPBETRAG is not null and OPBETRAG <> 0 "
                                     "and ONRSOLL = :ONR and ONRHABEN = :ONR2 and DATUM between :VON and :BIS and KSOLL = :KNR "
                                     "and coalesce(GN, 0) = 0 order by BNR"));
        q.bind(QStringLiteral("AV"), art.von);
        q.bind(QStringLiteral("AB"), art.bis);
        q.bind(QStringLiteral("ONR"), z.onr);
        q.bind(QStringLiteral("ONR2"), z.onr);
        q.bind(QStringLiteral("VON"), z.abrvon);
        q.bind(QStringLiteral("BIS"), z.abrbis);
        q.bind(QStringLiteral("KNR"), z.knr);
        q.exec();
        struct Posten {
            int bnr, opnr;
            double opbetrag;
            int ksoll, khaben, artsoll, arthaben;
            double mwst;
            QDate datum;
            bool split;
        };
        std::vector<Posten> posten;
        while (q.next())
            posten.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toInt(), q.value(4).toInt(),
                              q.value(5).toInt(), q.value(6).toInt(), q.value(7).toDouble(), q.value(8).toDate(), !q.value(9).isNull()});
        // Closed before the loop below, which posts into the same table.
        q.close();
        for (const Posten& p : posten) {
            // Accounts, classes, VAT and OPNR are taken from the open item, so the negative amount
            // meets it in the same place. The designated initializers must follow the order of the
            // fields in Buchungszeile.
            Buchungszeile b{.ONR = z.onr,
                            .KSoll = p.ksoll,
                            .KHaben = p.khaben,
                            .KlasseSoll = p.artsoll,
                            .KlasseHaben = p.arthaben,
                            .Datum = z.abrbis,
                            .WDatum = z.abrbis,
                            .Mwst = p.mwst,
                            .Betrag = -p.opbetrag,
                            .Text = QStringLiteral("Verr. ") + art.kurz + u' ' + p.datum.toString(QStringLiteral("dd.MM.yy"))
                                + QStringLiteral(" mit ") + text,
                            .OPNR = p.opnr,
                            .Art = 5};
            // An item without SPLITNR needs only the posting. For a split item the payment row in
            // BUCHZAHL is written here and the open amount is set to 0 by hand, for exactly the
            // row in hand.
            if (!p.split) {
                r.InsertBuchung(b);
                continue;
            }
            SplitZustand split;
            split.SplitStatus = 1;
            // The returned number links the BUCHZAHL row to this posting, so the posting has to
            // come first.
            const int zahlung = r.InsertBuchung(b, &split);
            m_db.execute(QStringLiteral("insert into BUCHZAHL (BNR, KNR, BETRAG, OPNR, ARTOP, MWSTOP) "
                                        "values (:BNR, :KNR, :BETRAG, :OPNR, :ARTOP, :MWSTOP)"),
                         {{QStringLiteral("BNR"), zahlung},
                          {QStringLiteral("KNR"), p.khaben},
                          {QStringLiteral("BETRAG"), -p.opbetrag},
                          {QStringLiteral("OPNR"), p.opnr},
                          {QStringLiteral("ARTOP"), p.arthaben},
                          {QStringLiteral("MWSTOP"), p.mwst}});
            m_db.execute(QStringLiteral("update BUCHUNG set OPBETRAG = 0 where BNR = :BNR"), {{QStringLiteral("BNR"), p.bnr}});
        }
    }
}

// Does not ask whether rows were posted before: rows with status 1 or 2 inside the range are
// posted again, so the caller checks with bereitsGebucht first. An empty list returns 0.
int GuthabenNachzahlungen::NachzahlungenSollstellen(int onr, const Auftrag& a)
{
    const std::vector<Zeile> liste = zeilen(m_db, onr, false, a.von, a.bis);
    UnitOfWork uow(m_db);
    // The earlier results of all owners in the list are offset before the first new item is
    // posted. trunc drops the cents, so an OPGN of 0.99 counts as nothing while 1.00 or -1.50
    // starts the offset.
    for (const Zeile& z : liste)
        if (z.knr > 199999 && std::trunc(z.opgn) != 0.0)
            fruehereErgebnisseVerrechnen(z, a.datum);
    // Once per house is enough, since zeileBuchen picks the kinds of the account from it; it must
    // run before the first posting.
    m_vars.LoadVZArten(onr, m_db);
    int anzahl = 0;
    for (const Zeile& z : liste) {
        bool lastschrift = false;
        zeileBuchen(z, a.text + u' ' + z.kbez, a.datum, &lastschrift);
        // Advances are offset only for status -1. As the status is overwritten below, a repeated
        // run does not offset them a second time.
        if (z.status == -1 && a.istvz)
            istvzVerrechnen(z, a.bkhk, a.text);
        // 1 when the posting carries a direct debit mark, 2 when it was only posted. Both count as
        // posted.
        statusSetzen(z, lastschrift ? 1 : 2);
        ++anzahl;
    }
    uow.commit();
    return anzahl;
}

// Like the arrears run, but a payout order takes the place of the direct debit, and earlier owner
// results are not offset. Repeated posting is not prevented here either.
int GuthabenNachzahlungen::GuthabenSollstellen(int onr, const Auftrag& a)
{
    const std::vector<Zeile> liste = zeilen(m_db, onr, true, a.von, a.bis);
    UnitOfWork uow(m_db);
    m_vars.LoadVZArten(onr, m_db);
    int anzahl = 0;
    for (const Zeile& z : liste) {
        if (z.status == -1 && a.istvz)
            istvzVerrechnen(z, a.bkhk, a.text);
        // Posted before the order is created, because the order refers to the item by this OPNR.
        const int opnr = zeileBuchen(z, a.text + u' ' + z.kbez, a.datum, nullptr);
        // Without a paying bank of the house the credit is still posted, only the order is missing.
        const bool auftrag = ManuelleSollstellung::zahlerBank(m_db, onr, z.knr) >= 0
            && TVarsRoutines::AuftragAnlegen(onr, z.knr, z.geserg, zweck(z.abrvon, z.abrbis), opnr, m_db);
        // 1 means posted with a payout order, 2 posted without one, because no paying bank was
        // found or the order could not be created.
        statusSetzen(z, auftrag ? 1 : 2);
        ++anzahl;
    }
    uow.commit();
    return anzahl;
}

// The name is used only for the marked row, and the questions for tenants and owners are the same
// in both lists. The empty text at the end covers a value outside the enumeration.
QString GuthabenNachzahlungen::loeschenFrage(Loeschen was, bool guthaben, const QString& name)
{
    switch (was) {
    case Loeschen::Markierte:
        return (guthaben ? QStringLiteral("Guthaben für \"") : QStringLiteral("Nachzahlung für \"")) + name
            + QStringLiteral("\" aus dieser Liste wirklich löschen?");
    case Loeschen::NichtSollgestellte:
        return guthaben ? QStringLiteral("Möchten Sie wirklich alle nicht Sollgestellten Guthaben aus dieser Liste löschen?")
                        : QStringLiteral("Möchten Sie wirklich alle nicht sollgestellten Nachzahlungen aus dieser Liste löschen?");
    case Loeschen::Sollgestellte:
        return guthaben ? QStringLiteral("Möchten Sie wirklich alle Sollgestellten Guthaben aus dieser Liste löschen?")
                        : QStringLiteral("Möchten Sie wirklich alle Sollgestellten Nachzahlungen aus dieser Liste löschen?");
    case Loeschen::Bewohner:
        return QStringLiteral("Möchten Sie wirklich alle Einträge für Bewohner aus dieser Liste löschen?");
    case Loeschen::Eigentuemer:
        return QStringLiteral("Möchten Sie wirklich alle Einträge für Eigentümer aus dieser Liste löschen?");
    case Loeschen::Alle:
        return guthaben ? QStringLiteral("Möchten Sie wirklich alle Guthaben aus dieser Liste löschen?")
                        : QStringLiteral("Möchten Sie wirklich alle Nachzahlungen aus dieser Liste löschen?");
    }
    return {};
}

// Removes rows from the list only; postings and payout orders already made from them stay as they
// are. The sign condition on GESERG is the one zeilen uses, so deleting arrears leaves the credits
// of the house alone.
void GuthabenNachzahlungen::loeschen(Database& db, int onr, bool guthaben, Loeschen was, int knr)
{
    // The list's own rows only; the conditions are fixed texts.
    QString bedingung;
    // Not posted covers null, 0 and -1; posted covers the two values the posting runs write. The
    // condition 1 = 1 for all rows keeps the "and" of the statement valid.
    switch (was) {
    case Loeschen::Markierte: bedingung = QStringLiteral("KNR = :KNR"); break;
    case Loeschen::NichtSollgestellte: bedingung = QStringLiteral("coalesce(STATUS, 0) <= 0"); break;
    case Loeschen::Sollgestellte: bedingung = QStringLiteral("STATUS in (1, 2)"); break;
    case Loeschen::Bewohner: bedingung = QStringLiteral("KNR < 200000"); break;
    case Loeschen::Eigentuemer: bedingung = QStringLiteral("KNR > 200000"); break;
    case Loeschen::Alle: bedingung = QStringLiteral("1 = 1"); break;
    }
    SqlParams p{{QStringLiteral("ONR"), onr}};
    // KNR is bound only here, since the other conditions contain no such parameter.
    if (was == Loeschen::Markierte)
        p.insert(QStringLiteral("KNR"), knr);
    UnitOfWork uow(db);
    db.execute(QStringLiteral("delete from NKGUTNA where ONR = :ONR and ") + (guthaben ? QStringLiteral("GESERG > 0") : QStringLiteral("GESERG <= 0"))
                   + QStringLiteral(" and ") + bedingung,
               p);
    uow.commit();
}

}
