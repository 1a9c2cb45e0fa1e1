#include "reserves/Ruecklagenumbuchung.h"
#include "accounting/BuchenZustand.h"
#include "accounting/Buchungsroutinen.h"
#include "accounting/Buchungswerte.h"
#include "accounting/OffenePosten.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <cmath>
#include <stdexcept>

namespace domv {

const QString Ruecklagenumbuchung::kMsgBetragUngueltig =
    QStringLiteral("Der eingegebene Betrag ist nicht gültig. Bitte korrigieren Sie den Betrag!");
const QString Ruecklagenumbuchung::kMsgNichtUmlagefaehig =
    QStringLiteral("Diese Rücklage ist als nicht umlagefähig eingestellt, eine Umbuchung ist nicht möglich!");
const QString Ruecklagenumbuchung::kMsgZweiSchluessel =
    QStringLiteral("Dieser Rücklage sind 2 Umlageschlüssel zugeordnet, i.d.R. wird nur ein Umlageschlüssel verwendet, eine Umbuchung ist nicht möglich!");
const QString Ruecklagenumbuchung::kUmbuchungsText = QStringLiteral("Umbuchung des Rücklagen-Anteils vom Hausgeld");

namespace {

QString datum(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
}

}

Ruecklagenumbuchung::Ruecklagenumbuchung(Database& db, TVars& vars)
    : m_db(db)
    , m_vars(vars)
{
}

QStringList Ruecklagenumbuchung::haeuser()
{
    QStringList liste;
    Query q(m_db, QStringLiteral("select ONR, OBEZ, OSTRASSE, OPLZORT, BKVON, BKBIS from OBJEKTE where BSONST <> 0 order by ONR"));
    q.exec();
    while (q.next()) {
        liste << QStringLiteral("%1 - %2; %3 in %4 (%5 bis %6)")
                     .arg(q.value(0).toInt(), 3, 10, QLatin1Char('0'))
                     .arg(q.value(1).toString().trimmed(), q.value(2).toString().trimmed(), q.value(3).toString().trimmed(),
                          datum(q.value(4)), datum(q.value(5)));
    }
    return liste;
}

QStringList Ruecklagenumbuchung::ruecklagen(int onr)
{
    QStringList liste;
    Query q(m_db, QStringLiteral("select KNR, BEZ from VORAUSZ where ONR = :ONR and KKLASSE > 100 order by KNR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    while (q.next())
        liste << QStringLiteral("%1 - %2").arg(q.value(0).toInt(), 5, 10, QLatin1Char('0')).arg(q.value(1).toString().trimmed());
    return liste;
}

Ruecklagenumbuchung::Ergebnis Ruecklagenumbuchung::berechnen(int onr, int kontoVz, double geplant)
{
    Ergebnis e;
    if (Money::Round2(geplant) == 0.0) {
        e.fehler = kMsgBetragUngueltig;
        return e;
    }
    Query p(m_db, QStringLiteral("select k.KKSTNR, k.KUSCHLNR1, k.KUSCHLNR2, o.BKVON, o.BKBIS, o.LEVBANKNR2 "
                                 "from RUECKPOS r join OBJEKTE o on o.ONR = r.ONR "
                                 "left join KONTEN k on k.ONR = r.ONR and k.KNR = r.KZUF "
                                 "where r.ONR = :ONR and r.KONTO_VZ = :KVZ"));
    p.bind(QStringLiteral("ONR"), onr);
    p.bind(QStringLiteral("KVZ"), kontoVz);
    p.exec();
    if (!p.next()) {
        e.fehler = kMsgNichtUmlagefaehig;
        return e;
    }
    const int kostenart = p.value(0).toInt();
    const int k1 = p.value(1).isNull() ? 0 : p.value(1).toInt();
    const int k2 = p.value(2).isNull() ? 0 : p.value(2).toInt();
    e.von = p.value(3).toDate();
    e.bis = p.value(4).toDate();
    e.bank = p.value(5).isNull() ? -1 : p.value(5).toInt();
    p.close();
    if (kostenart == 3 || (k1 <= 0 && k2 <= 0)) {
        e.fehler = kMsgNichtUmlagefaehig;
        return e;
    }
    if (k1 > 0 && k2 > 0) {
        e.fehler = kMsgZweiSchluessel;
        return e;
    }
    // The key's number only names its share and total column.
    const int k = k1 > 0 ? k1 : k2;
    if (k > 99 || !e.von.isValid() || !e.bis.isValid() || e.bis < e.von)
        return e;
    const double tageGesamt = double(e.von.daysTo(e.bis) + 1);
    const int slot = (kontoVz - 60100) / 10;

    Query q(m_db, QStringLiteral("select e.KNR, k.KBEZ, e.EZBEGINN, e.EZENDE, a.S%1, coalesce(o.GA%1, 0) "
                                 "from EIGENTUEMER e join KONTEN k on k.ONR = e.ONR and k.KNR = e.KNR "
                                 "join ANTEILE a on a.ONR = e.ONR and a.KNR = e.KNR join OBJEKTE o on o.ONR = e.ONR "
                                 "where e.ONR = :ONR and e.KNR > 200000 and a.S%1 <> 0 order by e.KNR")
                      .arg(k));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    struct Eig {
        Zeile z;
        QDate beginn, ende;
        double gesamt;
    };
    QList<Eig> eigentuemer;
    while (q.next()) {
        Eig g;
        g.z.KNR = q.value(0).toInt();
        g.z.Eigentuemer = q.value(1).toString().trimmed();
        g.beginn = q.value(2).toDate();
        g.ende = q.value(3).isNull() ? QDate(3000, 1, 1) : q.value(3).toDate();
        g.z.Anteil = q.value(4).toDouble();
        g.gesamt = q.value(5).toDouble();
        eigentuemer << g;
    }
    q.close();

    Query& vz = m_db.prepared(QStringLiteral("select * from ABRECHNUNG_VZ(:IONR, :IKNR, :DTVON, :DTBIS, :BISTVZ)"));
    for (Eig& g : eigentuemer) {
        const QDate start = g.beginn.isValid() && g.beginn > e.von ? g.beginn : e.von;
        const QDate ende = g.ende < e.bis ? g.ende : e.bis;
        if (ende < start)
            continue;
        const double tage = double(start.daysTo(ende) + 1);
        Zeile& z = g.z;
        z.SollRuecklage = g.gesamt == 0.0 ? 0.0 : Money::Round2(tage / tageGesamt * z.Anteil * (geplant / g.gesamt));
        vz.bind(QStringLiteral("IONR"), onr);
        vz.bind(QStringLiteral("IKNR"), z.KNR);
        vz.bind(QStringLiteral("DTVON"), e.von);
        vz.bind(QStringLiteral("DTBIS"), e.bis);
        vz.bind(QStringLiteral("BISTVZ"), QStringLiteral("J"));
        vz.exec();
        if (vz.next()) {
            z.BezHausgeld = Money::Round2(vz.value(QStringLiteral("HAUSGVZ")).toDouble());
            if (slot >= 1 && slot <= 7)
                z.DavonRL = Money::Round2(vz.value(QStringLiteral("RL%1").arg(slot)).toDouble());
        }
        vz.close();
        const double differenz = Money::Round2(z.SollRuecklage - z.DavonRL);
        if (z.BezHausgeld >= differenz) {
            z.Differenz = differenz;
            if (differenz != 0.0)
                e.umbuchbar = true;
        }
        e.zeilen << z;
    }
    return e;
}

int Ruecklagenumbuchung::umbuchen(int onr, int kontoVz, const QList<Zeile>& zeilen, const QDate& bis, int bank,
                                  const std::function<void(int)>& nachZeile)
{
    const int slot = (kontoVz - 60100) / 10 + 1;
    if (slot < 2 || slot > 8)
        throw std::runtime_error(QStringLiteral("Das Vorauszahlungskonto %1 gehört zu keiner Rücklage.").arg(kontoVz).toStdString());
    int anzahl = 0;
    for (const Zeile& z : zeilen) {
        const double x = Money::Round2(z.Differenz);
        if (x == 0.0)
            continue;
        std::array<double, 9> rl{};
        rl[size_t(slot)] = x;
        Umbuchungspaar(onr, z.KNR, -x, rl, bis, bank);
        ++anzahl;
        if (nachZeile)
            nachZeile(z.KNR);
    }
    return anzahl;
}

void Ruecklagenumbuchung::Umbuchungspaar(int onr, int knr, double hausgeld, const std::array<double, 9>& ruecklagen,
                                         const QDate& datum, int bank, const QString& text)
{
    // Both debit positions and their payments stand or fall together.
    UnitOfWork uow(m_db);
    std::array<double, 9> hg{};
    hg[1] = Money::Round2(hausgeld);
    if (hg[1] != 0.0)
        posten(onr, knr, hg, datum, bank, text);
    std::array<double, 9> rl{};
    double summe = 0.0;
    for (size_t k = 2; k <= 8; ++k) {
        rl[k] = Money::Round2(ruecklagen[k]);
        summe += rl[k];
    }
    if (Money::Round2(summe) != 0.0)
        posten(onr, knr, rl, datum, bank, text);
    uow.commit();
}

// One debit position of the owner with its amounts per payment kind, paid at once
// from the bank at the date.
void Ruecklagenumbuchung::posten(int onr, int knr, const std::array<double, 9>& betraege, const QDate& bis, int bank,
                                 const QString& text)
{
    double betrag = 0.0;
    int slot = 0;
    for (size_t k = 1; k <= 8; ++k) {
        betrag += betraege[k];
        if (betraege[k] != 0.0 && slot == 0)
            slot = int(k);
    }
    betrag = Money::Round2(betrag);
    m_vars.LoadVZArten(onr, m_db);
    Buchungsroutinen r(m_db, m_vars);
    BuchenZustand z;
    z.AktHausNr = onr;
    z.BelegNrHausNr = onr;
    z.BelegNrFest = true;
    Buchungswerte w;
    w.LfdKAuszugNr = -1;
    w.LfdKAuszugBlatt = -1;
    OffenePosten op(m_db, m_vars, r, z, w);
    int bankKonto = op.bankKonto(onr, bank);
    // A payment against account 0 would vanish from every balance.
    if (bankKonto == 0)
        throw std::runtime_error(
            QStringLiteral("Die Bank für Lastschriften der Eigentümer hat im Haus %1 kein Bankkonto (Sachkonto).").arg(onr).toStdString());

    Sollstellung s;
    s.ONR = onr;
    s.KNR = knr;
    s.Datum = bis;
    s.Gewerblich = QStringLiteral("N");
    s.MwstIndex = 0;
    s.Total = betrag;
    s.IsLastschr = QStringLiteral("N");
    s.Text = text;
    s.LastBank = bank;
    s.VZArten = m_vars.VZEigentuemer;
    for (size_t k = 1; k <= 8; ++k)
        s.Betraege[k] = betraege[k];
    s.Art = 7;
    const int bnr = r.SollstellungBuchen(s);
    if (bnr == 0)
        throw std::runtime_error(QStringLiteral("Die Zahlungsart %1 ist im Haus %2 nicht eingerichtet.").arg(slot).arg(onr).toStdString());
    const std::optional<OffenerPosten> p = op.direkt(bnr);
    if (!p)
        throw std::runtime_error(QStringLiteral("Die Sollstellung Nr. %1 ist nicht als offener Posten lesbar.").arg(bnr).toStdString());
    if (p->split())
        op.LoadOPSplit(p->SPLITNR, w.Split.VZBetraege);
    int zaehler = 0;
    op.OPZahlungBuchen(*p, bank, bankKonto, bis, betrag, text, 1, zaehler, 2);
    if (p->split())
        m_db.execute(QStringLiteral("update SPLITBUCH set BETRAG = :T, OPBETRAG = 0 where BNR = :B"),
                     {{QStringLiteral("B"), p->SPLITNR}, {QStringLiteral("T"), betrag}});
}

}
