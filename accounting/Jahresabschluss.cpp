#include "accounting/Jahresabschluss.h"
#include "accounting/Anfangsbestand.h"
#include "accounting/KontostaendeAusgesetzt.h"
#include "core/DateProc.h"
#include "core/Money.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace domv {

namespace {

const QString kOnr = QStringLiteral("ONR");
const QString kKnr = QStringLiteral("KNR");

struct Bestandskonto {
    int onr = 0;
    int knr = 0;
    int klasse = 0;
    double saldo = 0.0;
};

double kontosaldo(Database& db, int onr, int knr, const QDate& bis)
{
    Query& q = db.prepared(QStringLiteral("select SALDO from KONTOSALDO_ALT(:ONR, :KNR, :DTBIS, 'J', 'N')"));
    q.bind(kOnr, onr);
    q.bind(kKnr, knr);
    q.bind(QStringLiteral("DTBIS"), bis);
    q.exec();
    const double s = q.next() ? q.value(0).toDouble() : 0.0;
    q.close();
    return s;
}

// The balance of every bank before bis by the rule of BANKSALDO_ALT, in one pass
// over the bookings of the time (one call per bank went through the date index
// once per bank); a bank without bookings is absent (0).
std::map<int, double> banksalden(Database& db, const QDate& bis)
{
    Query q(db, QStringLiteral("select X.NR, sum(X.BETRAG) from ("
                               "select BANKNRSOLL as NR, BETRAG from BUCHUNG where BANKNRSOLL is not null and DATUM < :D1 "
                               "union all "
                               "select BANKNRHABEN, -BETRAG from BUCHUNG where BANKNRHABEN is not null and DATUM < :D2) X "
                               "group by X.NR"));
    q.bind({{QStringLiteral("D1"), bis}, {QStringLiteral("D2"), bis}});
    q.exec();
    std::map<int, double> out;
    while (q.next())
        out[q.value(0).toInt()] = q.value(1).toDouble();
    return out;
}

// The payment parts (BUCHZAHL) of the bookings of one item (OPNR) or one
// collective (LBNR), deleted before those bookings. The parts are found through
// the bookings, each through its index: a delete whose condition holds a
// subquery reads every part of the database once per item.
class Zahlteile {
public:
    Zahlteile(Database& db, const char* schluessel)
        : m_mitTeilen(db, QStringLiteral("select b.BNR from BUCHUNG b where b.%1 = :NR "
                                         "and exists (select 1 from BUCHZAHL z where z.BNR = b.BNR)")
                              .arg(QLatin1String(schluessel)))
        , m_loeschen(db, QStringLiteral("delete from BUCHZAHL where BNR = :BNR"))
    {
    }
    void loeschen(int nr)
    {
        m_mitTeilen.bind(QStringLiteral("NR"), nr);
        m_mitTeilen.exec();
        m_bnrs.clear();
        while (m_mitTeilen.next())
            m_bnrs.push_back(m_mitTeilen.value(0).toInt());
        m_mitTeilen.close();
        for (int bnr : m_bnrs) {
            m_loeschen.bind(QStringLiteral("BNR"), bnr);
            m_loeschen.exec();
        }
    }

private:
    Query m_mitTeilen;
    Query m_loeschen;
    std::vector<int> m_bnrs;
};

std::vector<int> zahlen(Database& db, const QString& sql, const SqlParams& p = {})
{
    std::vector<int> out;
    Query q(db, sql);
    q.bind(p);
    q.exec();
    while (q.next())
        out.push_back(q.value(0).toInt());
    return out;
}

}

Jahresabschluss::Jahresabschluss(Database& db, Buchungsschnittstelle buchungen)
    : m_db(db)
    , m_buchungen(std::move(buchungen))
{
}

bool Jahresabschluss::saldovortragskontoVorhanden(Database& db)
{
    return db.scalar(QStringLiteral("select 1 from KONTEN where ONR = 0 and KNR = 98000")).isValid();
}

QStringList Jahresabschluss::jahre(int aktuellesJahr)
{
    QStringList l;
    for (int j = aktuellesJahr - 10; j <= aktuellesJahr + 10; ++j)
        l << QString::number(j);
    return l;
}

Jahresabschluss::Verweigerung Jahresabschluss::pruefen(int jahr)
{
    const QDate ende(jahr, 12, 31);
    const QString y = QString::number(jahr);
    struct Haus {
        int onr;
        int bsonst;
        QDate bkvon, bkbis, hkvon, hkbis;
    };
    std::vector<Haus> haeuser;
    {
        Query q(m_db, QStringLiteral("select ONR, BSONST, BKVON, BKBIS, HKVON, HKBIS from OBJEKTE where ONR > 0 order by ONR"));
        q.exec();
        while (q.next())
            haeuser.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDate(), q.value(3).toDate(),
                               q.value(4).toDate(), q.value(5).toDate()});
    }
    if (haeuser.empty())
        return {QStringLiteral("Noch kein Haus angelegt."), -1};

    // The settlement periods must lie after the year. The heating period does not
    // count for a house managed as an owners' association only.
    for (const Haus& h : haeuser) {
        QString grund;
        if (h.bkvon.isValid() && h.bkvon <= ende)
            grund = QStringLiteral("Betriebskosten");
        else if (h.bsonst != 1 && h.hkvon.isValid() && h.hkvon <= ende)
            grund = QStringLiteral("Heizkosten");
        if (grund.isEmpty())
            continue;
        return {QStringLiteral("Buchungen für das Jahr ") + y + QStringLiteral(" können nicht gelöscht werden, da der ") + grund
                    + QStringLiteral("-Abrechnungszeitraum noch in diesem Zeitraum liegt.\r\rStellen Sie für das unten markierte Haus "
                                     "im Register Verwaltung -> Gruppe Haus -> Schalter Daten zuerst einen neuen Abrechnungszeitraum nach ")
                    + y + QStringLiteral(" ein."),
                h.onr};
    }

    // Bookings of the year whose value date lies in a current settlement window,
    // read in one pass over the bookings up to the year's end whose value date
    // lies in any house's window (a look-up per house and side went through the
    // date index each time); the houses are then checked in their order, the
    // debit side first.
    struct Fenster {
        QDate von, bis;
    };
    std::vector<Fenster> fenster;
    QDate frueheste, spaeteste;
    for (const Haus& h : haeuser) {
        const QDate von = h.hkvon.isValid() && (!h.bkvon.isValid() || h.hkvon <= h.bkvon) ? h.hkvon : h.bkvon;
        const QDate bis = h.hkbis.isValid() && (!h.bkbis.isValid() || h.hkbis >= h.bkbis) ? h.hkbis : h.bkbis;
        fenster.push_back({von, bis});
        if (!von.isValid() || !bis.isValid())
            continue;
        if (!frueheste.isValid() || von < frueheste)
            frueheste = von;
        if (!spaeteste.isValid() || bis > spaeteste)
            spaeteste = bis;
    }
    if (!frueheste.isValid())
        return {};
    struct Treffer {
        int onrSoll, onrHaben;
        QDate wdatum;
    };
    std::vector<Treffer> treffer;
    {
        Query q(m_db, QStringLiteral("select ONRSOLL, ONRHABEN, WDATUM from BUCHUNG where DATUM <= :ENDE "
                                     "and WDATUM between :VON and :BIS order by BNR"));
        q.bind({{QStringLiteral("ENDE"), ende}, {QStringLiteral("VON"), frueheste}, {QStringLiteral("BIS"), spaeteste}});
        q.exec();
        while (q.next())
            treffer.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDate()});
    }
    for (size_t i = 0; i < haeuser.size() && !treffer.empty(); ++i) {
        const Haus& h = haeuser[i];
        const QDate& von = fenster[i].von;
        const QDate& bis = fenster[i].bis;
        if (!von.isValid() || !bis.isValid())
            continue;
        for (bool soll : {true, false}) {
            const auto t = std::find_if(treffer.begin(), treffer.end(), [&](const Treffer& x) {
                return (soll ? x.onrSoll : x.onrHaben) == h.onr && x.wdatum >= von && x.wdatum <= bis;
            });
            if (t == treffer.end())
                continue;
            const int haus = t->onrSoll != 0 ? t->onrSoll : t->onrHaben;
            return {QStringLiteral("Buchungen bis einschliesslich ") + y
                        + QStringLiteral(" können noch nicht abgeschlossen werden, da noch Buchungen mit Wertstellungsdatum im "
                                         "Abrechnungszeitraum vorhanden sind (Siehe Haus ")
                        + QString::number(haus) + QStringLiteral(" Register Listen -> Bereich Journal -> W-Datum-Zeitraum ")
                        + DateProc::DateToStr(von) + QStringLiteral(" bis ") + DateProc::DateToStr(bis) + u')',
                    h.onr};
        }
    }
    return {};
}

Jahresabschluss::Ergebnis Jahresabschluss::durchfuehren(int jahr, const Fortschritt& fortschritt)
{
    const QDate ende(jahr, 12, 31);
    const QDate neujahr(jahr + 1, 1, 1);
    const SqlParams ab{{QStringLiteral("NJ"), neujahr}, {QStringLiteral("NJ2"), neujahr}};
    auto zeigen = [&](const QString& status, int pos = 0, int max = 0) {
        if (fortschritt)
            fortschritt(status, pos, max);
    };
    Ergebnis e;
    try {
        KontostaendeAusgesetzt aus(m_db);
        UnitOfWork uow(m_db);

        // Balances as of 1 January before anything goes.
        std::vector<Bestandskonto> bestand;
        {
            Query q(m_db, QStringLiteral("select ONR, KNR, KKLASSE from KONTEN where KKLASSE between 22 and 27 order by ONR, KNR"));
            q.exec();
            while (q.next())
                bestand.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), 0.0});
        }
        for (Bestandskonto& k : bestand)
            k.saldo = kontosaldo(m_db, k.onr, k.knr, neujahr);
        std::map<int, double> banken = banksalden(m_db, neujahr);

        // Settled open items that do not touch the following year.
        zeigen(QStringLiteral("Erstelle Liste der zu löschenden Positionen"));
        const std::vector<int> behalten = zahlen(m_db, QStringLiteral("select distinct OPNR from BUCHUNG where LBNR is null "
                                                                      "and OPNR is not null and (DATUM >= :NJ or WDATUM >= :NJ2)"),
                                                 ab);
        const std::set<int> behaltenMenge(behalten.begin(), behalten.end());
        std::vector<int> loeschen;
        for (int opnr : zahlen(m_db, QStringLiteral("select OPNR from BUCHUNG where LBNR is null and OPNR is not null "
                                                    "group by OPNR having sum(coalesce(OPBETRAG, 0)) = 0 order by OPNR")))
            if (!behaltenMenge.count(opnr))
                loeschen.push_back(opnr);
        {
            Zahlteile teile(m_db, "OPNR"); // a payment's parts go with it
            Query d(m_db, QStringLiteral("delete from BUCHUNG where OPNR = :OPNR"));
            const int n = int(loeschen.size());
            for (int k = 0; k < n; ++k) {
                zeigen(QStringLiteral("Lösche Position ") + QString::number(k + 1) + QStringLiteral(" von ") + QString::number(n), k, n);
                teile.loeschen(loeschen[size_t(k)]);
                d.bind(QStringLiteral("OPNR"), loeschen[size_t(k)]);
                d.exec();
            }
        }

        // Collectives: one stays when a booking of the following year carries one of its numbers.
        zeigen(QStringLiteral("Erstelle Liste der zu löschenden Sammler"));
        std::map<QString, std::vector<int>> sammler; // by OPNR; a row without OPNR stands alone
        {
            Query q(m_db, QStringLiteral("select LBNR, OPNR from SLEVBUCH order by OPNR, LBNR"));
            q.exec();
            while (q.next()) {
                const QString schluessel = q.isNull(1) ? QStringLiteral("L") + q.value(0).toString() : q.value(1).toString();
                sammler[schluessel].push_back(q.value(0).toInt());
            }
        }
        const std::vector<int> lbnrNeu = zahlen(m_db, QStringLiteral("select distinct LBNR from BUCHUNG where LBNR is not null "
                                                                     "and (DATUM >= :NJ or WDATUM >= :NJ2)"),
                                                ab);
        const std::set<int> lbnrBleibt(lbnrNeu.begin(), lbnrNeu.end());
        std::vector<const std::vector<int>*> weg;
        for (const auto& [schluessel, lbnrs] : sammler) {
            bool bleibt = false;
            for (int l : lbnrs)
                bleibt = bleibt || lbnrBleibt.count(l);
            if (!bleibt)
                weg.push_back(&lbnrs);
        }
        {
            Zahlteile teile(m_db, "LBNR");
            Query b(m_db, QStringLiteral("delete from BUCHUNG where LBNR = :LBNR"));
            Query s(m_db, QStringLiteral("delete from SLEVBUCH where LBNR = :LBNR"));
            const int m = int(weg.size());
            for (int k = 0; k < m; ++k) {
                zeigen(QStringLiteral("Lösche Sammler ") + QString::number(k + 1) + QStringLiteral(" von ") + QString::number(m), k, m);
                for (int l : *weg[size_t(k)]) {
                    teile.loeschen(l);
                    b.bind(QStringLiteral("LBNR"), l);
                    b.exec();
                }
                for (int l : *weg[size_t(k)]) {
                    s.bind(QStringLiteral("LBNR"), l);
                    s.exec();
                }
            }
        }

        // Plain bookings of the year and before (without value date: by their booking date).
        const SqlParams bisEnde{{QStringLiteral("ENDE"), ende}, {QStringLiteral("ENDE2"), ende}};
        m_db.execute(QStringLiteral("delete from BUCHZAHL where BNR in (select BNR from BUCHUNG where OPNR is null and DATUM <= :ENDE "
                                    "and coalesce(WDATUM, DATUM) <= :ENDE2)"),
                     bisEnde);
        m_db.execute(QStringLiteral("delete from BUCHUNG where OPNR is null and DATUM <= :ENDE and coalesce(WDATUM, DATUM) <= :ENDE2"),
                     bisEnde);
        // A split whose parts all went leaves no head behind.
        m_db.execute(QStringLiteral("delete from SPLITBUCH s where not exists (select 1 from BUCHUNG b where b.SPLITNR = s.BNR)"));

        auto vortrag = [&](int onr, int knr, int klasse, int bank, double betrag) {
            Buchungszeile z;
            z.ONR = onr;
            z.KSoll = knr;
            z.KlasseSoll = klasse;
            z.BankNrSoll = bank;
            z.KHaben = 98000;
            z.KlasseHaben = 30;
            z.Datum = z.WDatum = ende;
            z.Mwst = 0.0;
            z.Betrag = betrag;
            z.Text = Anfangsbestand::kText;
            z.KAuszugNr = 0;
            z.KAuszugBlatt = 0;
            if (m_buchungen.InsertBuchung(z) < 0)
                throw DbError(QStringLiteral("Der EB-Wert von Konto %1 in Haus %2 wurde nicht gebucht.").arg(knr).arg(onr));
        };

        // Banks: carried forward once, in the first house the bank is assigned to.
        zeigen(QStringLiteral("Buche EB-Werte"));
        {
            Query q(m_db, QStringLiteral("select o.ONR, o.KNR, o.BANKNR from OBJBANKEN o join BANKEN n on n.NR = o.BANKNR "
                                         "order by o.ONR, o.KNR"));
            q.exec();
            std::vector<std::tuple<int, int, int>> zeilen;
            while (q.next())
                zeilen.emplace_back(q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt());
            q.close();
            std::map<int, double> danach = banksalden(m_db, neujahr);
            for (const auto& [onr, knr, bank] : zeilen) {
                const double diff = Money::Round2(banken[bank] - danach[bank]);
                if (diff != 0.0) {
                    vortrag(onr, knr, 20, bank, diff);
                    danach[bank] += diff; // a further house of the bank finds it carried forward
                }
            }
        }

        // Other stock accounts; a liability (27) is carried in its own direction.
        zeigen(QStringLiteral("Sonstige Bestandskonten werden gebucht"));
        for (const Bestandskonto& k : bestand) {
            double diff = Money::Round2(k.saldo - kontosaldo(m_db, k.onr, k.knr, neujahr));
            if (k.klasse == 27)
                diff = -diff;
            if (diff != 0.0)
                vortrag(k.onr, k.knr, k.klasse, -1, diff);
        }

        zeigen(QStringLiteral("Kontostände alle Objekte werden aktualisiert"));
        m_db.execute(QStringLiteral("execute procedure KONTOSTAENDE_AKTUALISIEREN"));
        m_db.execute(QStringLiteral("delete from SOLLGEST where JAHR <= :JAHR"), {{QStringLiteral("JAHR"), jahr}});
        uow.commit();
    } catch (const DbError& err) {
        e.meldungen << kFehler + QStringLiteral("\r\r") + err.message();
        return e;
    }
    e.ok = true;
    e.meldungen << QStringLiteral("Kontostände aller Häuser und Banken wurden aktualisiert")
                << QStringLiteral("Alte Buchungen bis einschliesslich ") + QString::number(jahr)
                       + QStringLiteral(" wurden gelöscht.\rBuchungen mit Wertstellungsdatum nach ") + QString::number(jahr)
                       + QStringLiteral(" wurden nicht gelöscht.\rEB-Werte der Bestandskonten wurden angepasst.");
    return e;
}

}
