#include "receivables/MahnlisteAktualisierung.h"
#include "core/Money.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"

#include <QHash>
#include <cmath>
#include <vector>

namespace domv {

namespace {

bool debitorSoll(int artSoll)
{
    return artSoll >= 60 && artSoll <= 64;
}

// One item as the selection gives it.
struct Posten {
    int opnr = 0;
    int anzahl = 0;
    double betrag = 0.0;
    double opbetrag = 0.0;
    int vorzeichen = 1; // -1: a credit item, its open amount is kept negative
    int abweichend = 0; // rows whose open amount is not their full amount
    bool split = false;
    bool splitVoll = true; // the SPLITBUCH row holds its full amount
};

struct Zahlungen {
    double summe = 0.0;
    int anzahl = 0;
    double erstattet = 0.0; // payments with the debtor on the debit side
};

}

MahnlisteAktualisierung::MahnlisteAktualisierung(Database& db)
    : m_db(db)
{
}

int MahnlisteAktualisierung::ZahlungsartAusKonto(int knr)
{
    switch (knr) {
    case 60010:
    case 60110:
        return 2;
    case 60020:
    case 60120:
        return 3;
    case 60030:
    case 60130:
        return 4;
    case 60040:
    case 60140:
        return 5;
    case 60050:
    case 60150:
        return 6;
    case 60060:
    case 60160:
        return 7;
    case 60070:
    case 60170:
        return 8;
    default:
        return 1;
    }
}

QDate MahnlisteAktualisierung::AbDatumSetzen(int monat, int jahr)
{
    const QDate d(jahr, monat, 1);
    return d.isValid() ? d : QDate(2006, 1, 1);
}

QString MahnlisteAktualisierung::fehlerText(int opnr, const QString& grund)
{
    return QStringLiteral("Der offene Posten %1 konnte nicht aktualisiert werden; er bleibt, wie er war. Die Posten davor "
                          "sind aktualisiert.\r\r")
               .arg(opnr)
        + grund;
}

void MahnlisteAktualisierung::OPTeileLaden(int splitnr, int vorzeichen, Teile& teile)
{
    teile = {};
    Query q(m_db, QStringLiteral("select bnr,onrsoll, onrhaben, ksoll,khaben,artsoll,arthaben,datum,betrag,opbetrag,text,mwst,"
                                 "belegnr from buchung where SPLITNR=:SPLITNR and OPBETRAG IS NOT NULL order by khaben, bnr"));
    q.bind(QStringLiteral("SPLITNR"), splitnr);
    q.exec();
    int art = 0;
    while (q.next()) {
        // A debtor's debit names its kind by the income account; any other part
        // follows the one before.
        art = debitorSoll(q.value(QStringLiteral("ARTSOLL")).toInt()) ? ZahlungsartAusKonto(q.value(QStringLiteral("KHABEN")).toInt())
                                                                     : art + 1;
        if (art < 1 || art > 8)
            continue;
        Teil& t = teile[size_t(art)];
        t.bnr = q.value(QStringLiteral("BNR")).toInt();
        t.betrag = Money::Round2(vorzeichen * q.value(QStringLiteral("BETRAG")).toDouble());
    }
}

void MahnlisteAktualisierung::ZahlungAufteilen(int opnr, Teile& teile)
{
    Query zahlungen(m_db, QStringLiteral("select bnr,betrag,artop,knrop,artsoll,arthaben from buchung where OPNR=:OPNR and "
                                         "OPBETRAG IS NULL order by bnr"));
    // In key order, so that the kinds of rows without an account of their own
    // follow from the order in which they were written.
    Query teilzahlungen(m_db, QStringLiteral("select KNR, BETRAG, ARTOP from BUCHZAHL where BNR=:BNR order by NR"));
    zahlungen.bind(QStringLiteral("OPNR"), opnr);
    zahlungen.exec();
    struct Zahlung {
        int bnr;
        double betrag;
        int artop;
        int knrop;
        int vorzeichen;
    };
    std::vector<Zahlung> liste;
    while (zahlungen.next())
        liste.push_back({zahlungen.value(0).toInt(), zahlungen.value(1).toDouble(), zahlungen.value(2).toInt(),
                         zahlungen.value(3).toInt(), debitorSoll(zahlungen.value(4).toInt()) ? -1 : 1});
    zahlungen.close();
    for (const Zahlung& z : liste) {
        if (z.artop != 0) {
            teile[size_t(ZahlungsartAusKonto(z.knrop))].bezahlt += Money::Round2(z.vorzeichen * z.betrag);
            continue;
        }
        teilzahlungen.bind(QStringLiteral("BNR"), z.bnr);
        teilzahlungen.exec();
        int art = 0;
        bool verteilt = false;
        while (teilzahlungen.next()) {
            const int artOp = teilzahlungen.value(2).toInt();
            art = (artOp >= 10 && artOp <= 12) ? ZahlungsartAusKonto(teilzahlungen.value(0).toInt()) : art + 1;
            if (art >= 1 && art <= 8)
                teile[size_t(art)].bezahlt += Money::Round2(z.vorzeichen * teilzahlungen.value(1).toDouble());
            verteilt = true;
        }
        teilzahlungen.close();
        // A payment that names no kind at all is not lost: it goes to the kind of its account.
        if (!verteilt)
            teile[size_t(ZahlungsartAusKonto(z.knrop))].bezahlt += Money::Round2(z.vorzeichen * z.betrag);
    }
}

void MahnlisteAktualisierung::teileKorrigieren(const Teile& teile)
{
    // What is open on a kind without a part goes to the first part; all amounts are
    // found before any is written, so that the order of the kinds does not matter.
    std::array<double, 9> offen{};
    int erster = 0;
    for (int k = 1; k <= 8; ++k) {
        double o = teile[size_t(k)].betrag - teile[size_t(k)].bezahlt;
        if (std::fabs(o) < 0.0001)
            o = 0.0;
        offen[size_t(k)] = o;
        if (erster == 0 && teile[size_t(k)].bnr != 0)
            erster = k;
    }
    if (erster == 0)
        return;
    for (int k = 1; k <= 8; ++k)
        if (teile[size_t(k)].bnr == 0 && offen[size_t(k)] != 0.0) {
            offen[size_t(erster)] += offen[size_t(k)];
            offen[size_t(k)] = 0.0;
        }
    Query q(m_db, QStringLiteral("update buchung set OPBETRAG=:BETRAG where BNR=:BNR"));
    for (int k = 1; k <= 8; ++k) {
        if (teile[size_t(k)].bnr == 0)
            continue;
        q.bind(QStringLiteral("BETRAG"), Money::Round2(offen[size_t(k)]));
        q.bind(QStringLiteral("BNR"), teile[size_t(k)].bnr);
        q.exec();
    }
}

MahnlisteAktualisierung::Ergebnis MahnlisteAktualisierung::ausfuehren(const QDate& ab,
                                                                     const std::function<void(int, int)>& fortschritt)
{
    Ergebnis e;
    // The items (expense items, class 1, are left out) with what tells whether they
    // need a write: a credit item keeps its open amount negative.
    Query q(m_db, QStringLiteral(
                      "select b.opnr, count(b.opnr) as anz, sum(b.betrag) as betrag, sum(b.opbetrag) as opbetrag, "
                      "max(iif(b.artsoll = 71 or b.arthaben between 60 and 64, 1, 0)) as gutschrift, "
                      "sum(iif(b.opbetrag = iif(b.artsoll = 71 or b.arthaben between 60 and 64, -b.betrag, b.betrag), 0, 1)) "
                      "as abweichend, count(s.bnr) as split, "
                      "sum(iif(s.bnr is null or s.opbetrag = iif(b.artsoll = 71 or b.arthaben between 60 and 64, "
                      "-s.betrag, s.betrag), 0, 1)) as splitabweichend "
                      "from buchung b left join splitbuch s on s.bnr = b.opnr and b.bnr = b.opnr "
                      "where (b.opnr is not null) and (b.opbetrag is not null) and b.artsoll<>1 and b.datum>=:DT "
                      "group by b.opnr"));
    q.bind(QStringLiteral("DT"), ab);
    q.exec();
    std::vector<Posten> posten;
    int kleinste = 0;
    while (q.next()) {
        Posten p;
        p.opnr = q.value(0).toInt();
        p.anzahl = q.value(1).toInt();
        p.betrag = q.value(2).toDouble();
        p.opbetrag = q.value(3).toDouble();
        p.vorzeichen = q.value(4).toInt() == 1 ? -1 : 1;
        p.abweichend = q.value(5).toInt();
        p.split = q.value(6).toInt() > 0;
        p.splitVoll = q.value(7).toInt() == 0;
        kleinste = posten.empty() ? p.opnr : std::min(kleinste, p.opnr);
        posten.push_back(p);
    }
    q.close();

    // The payments of those items in one reading: a payment names its item by OPNR
    // and comes after it.
    QHash<int, Zahlungen> zahlungen;
    if (!posten.empty()) {
        Query z(m_db, QStringLiteral("select opnr, sum(betrag), count(*), sum(iif(artsoll between 60 and 64, betrag, 0)) "
                                     "from buchung where opnr >= :VON and opbetrag is null group by opnr"));
        z.bind(QStringLiteral("VON"), kleinste);
        z.exec();
        while (z.next())
            zahlungen.insert(z.value(0).toInt(), {z.value(1).toDouble(), z.value(2).toInt(), z.value(3).toDouble()});
    }

    Query voll(m_db, QStringLiteral("update buchung set OPBETRAG=BETRAG where OPNR=:OPNR"));
    Query vollNegativ(m_db, QStringLiteral("update buchung set OPBETRAG=-BETRAG where OPNR=:OPNR"));
    Query splitVoll(m_db, QStringLiteral("update splitbuch set OPBETRAG=BETRAG where BNR=:BNR"));
    Query splitVollNegativ(m_db, QStringLiteral("update splitbuch set OPBETRAG=-BETRAG where BNR=:BNR"));
    Query einzeln(m_db, QStringLiteral("update buchung set OPBETRAG=:OPBETRAG where BNR=:BNR"));
    Query splitKopf(m_db, QStringLiteral("update splitbuch set OPBETRAG=:OPBETRAG where BNR=:BNR"));

    const int n = int(posten.size());
    e.posten = n;
    for (int i = 0; i < n; ++i) {
        const Posten& p = posten[size_t(i)];
        if (fortschritt)
            fortschritt(i, n);
        const Zahlungen zl = zahlungen.value(p.opnr);
        // A refund to the debtor counts against the payments.
        const double bezahlt = zl.summe - 2 * zl.erstattet;
        const double offen = Money::Round2(p.vorzeichen * p.betrag) - Money::Round2(bezahlt);
        const bool unbezahlt = zl.anzahl == 0;
        // Nothing paid: every row and the SPLITBUCH row hold the full amount.
        if (unbezahlt ? (p.abweichend == 0 && p.splitVoll) : std::fabs(offen - Money::Round2(p.opbetrag)) <= 0.001)
            continue;
        UnitOfWork uow(m_db);
        try {
            if (unbezahlt) {
                Query& b = p.vorzeichen < 0 ? vollNegativ : voll;
                b.bind(QStringLiteral("OPNR"), p.opnr);
                b.exec();
                Query& s = p.vorzeichen < 0 ? splitVollNegativ : splitVoll;
                s.bind(QStringLiteral("BNR"), p.opnr);
                s.exec();
            } else if (p.anzahl == 1) {
                einzeln.bind(QStringLiteral("OPBETRAG"), Money::Round2(offen));
                einzeln.bind(QStringLiteral("BNR"), p.opnr);
                einzeln.exec();
            } else {
                splitKopf.bind(QStringLiteral("OPBETRAG"), Money::Round2(offen));
                splitKopf.bind(QStringLiteral("BNR"), p.opnr);
                splitKopf.exec();
                Teile teile;
                OPTeileLaden(p.opnr, p.vorzeichen, teile);
                ZahlungAufteilen(p.opnr, teile);
                teileKorrigieren(teile);
            }
        } catch (const DbError& ex) {
            // The guard undoes this item; the ones before are committed.
            throw DbError(fehlerText(p.opnr, ex.message()), ex.codes(), ex.sqlState());
        }
        uow.commit();
        ++e.korrigiert;
    }

    // Every SPLITBUCH row as its parts say.
    UnitOfWork uow(m_db);
    Query kopf(m_db, QStringLiteral("select splitbuch.*,sum(buchung.opbetrag) as BUCH_OP from splitbuch,buchung where "
                                    "buchung.opnr=splitbuch.bnr group by splitbuch.bnr,splitbuch.betrag,splitbuch.opbetrag "
                                    "having (splitbuch.opbetrag<>sum(buchung.opbetrag))"));
    kopf.exec();
    std::vector<std::pair<int, double>> koepfe;
    while (kopf.next())
        koepfe.emplace_back(kopf.value(QStringLiteral("BNR")).toInt(), kopf.value(QStringLiteral("BUCH_OP")).toDouble());
    kopf.close();
    for (const auto& [bnr, op] : koepfe) {
        splitKopf.bind(QStringLiteral("OPBETRAG"), Money::Round2(op));
        splitKopf.bind(QStringLiteral("BNR"), bnr);
        splitKopf.exec();
    }
    e.splitKoepfe = int(koepfe.size());
    uow.commit();
    return e;
}

}
