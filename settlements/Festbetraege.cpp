/*
 * Proposes the amounts to settle for fixed-amount and meter keys, can recalculate their VAT
 * percent from the bookings, and writes the result back to KONTEN. zeilen only reads and returns a
 * vector; ustAusBuchhaltung changes that vector in place, and uebernehmen is the one method here
 * that writes to the database. The house is TVars::AktONR at the time of each call, so it has to
 * stay the same between building the lines and storing them.
 */
#include "settlements/Festbetraege.h"

#include "accounting/Kontensalden.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <cmath>

namespace domv {

Festbetraege::Festbetraege(Database& db, TVars& vars)
    : m_db(db)
    , m_vars(vars)
{
}

// A period ending on 31.12.2006 turns 19 into 16, one ending on 01.01.2007 turns 16 into 19;
// another percent, such as 7, comes back unchanged.
double Festbetraege::ustZumStichtag(double prozent, const QDate& abrBis)
{
    const QDate wechsel(2006, 12, 31);
    if (abrBis <= wechsel && std::fabs(prozent - 19) < 0.0001)
        return 16;
    if (abrBis > wechsel && std::fabs(prozent - 16) < 0.0001)
        return 19;
    return prozent;
}

std::vector<Festbetraege::Zeile> Festbetraege::zeilen(int personenArt, const QDate& abrVon, const QDate& abrBis)
{
    std::vector<Zeile> erg;
    if (m_vars.AbrAuswArt == 4 || m_vars.AbrAuswArt == 5)
        return erg;
    // The join matches either key of an account, so an account whose two different keys are both
    // of kind 3 or 4 yields two lines.
    const QString teil = QStringLiteral("select k.KNR, k.KBEZ, k.KKLASSE, k.OPBETRAG, k.FESTBPROZ, s.NR, s.ART, s.BEZ, s.EINHEIT "
                                        "from KONTEN k join %1 s on s.ONR = k.ONR and (k.KUSCHLNR1 = s.NR or k.KUSCHLNR2 = s.NR) "
                                        "where k.ONR=:IONR and k.KBEW='%2' and k.KNR<100000 and (s.ART=3 or s.ART=4)");
    QStringList teile;
    if (personenArt == 7 || personenArt == 9)
        teile << teil.arg(QStringLiteral("BUSCHLU"), QStringLiteral("J"));
    if (personenArt == 8 || personenArt == 9)
        teile << teil.arg(QStringLiteral("EUSCHLU"), QStringLiteral("N"));
    if (teile.isEmpty())
        return erg;
    Query q(m_db, teile.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 1, 6"));
    q.bind(QStringLiteral("IONR"), m_vars.AktONR);
    q.exec();
    Kontensalden salden(m_db);
    const int onr = m_vars.AktONR;
    while (q.next()) {
        Zeile z;
        z.knr = q.value(0).toInt();
        z.kname = q.value(1).toString().trimmed();
        const int klasse = q.value(2).toInt();
        double a = q.value(3).toDouble();
        double v = q.value(4).toDouble();
        z.schluessel = q.value(5).toInt();
        const int art = q.value(6).toInt();
        z.sname = q.value(7).toString().trimmed();
        z.seinh = q.value(8).toString().trimmed();
        // A key number outside 1 to 99 reads entry 1 of the run totals.
        const int nr = z.schluessel >= 1 && z.schluessel <= 99 ? z.schluessel : 1;
        z.sgesamt = m_vars.Schluessel[size_t(nr)].Gesamt;
        if (Land == 1)
            v = ustZumStichtag(v, abrBis);
        const bool waehrung = z.seinh == m_vars.Geldsymbol || z.seinh == QStringLiteral("€") || z.seinh == QStringLiteral("EUR");
        double netto = 0.0;
        double saldo = 0.0;
        bool saldoGelesen = false;
        // Reads the balance at most once per line, and only when a branch below asks for it.
        auto periodenSaldo = [&] {
            if (!saldoGelesen) {
                saldo = salden.GetKontoSaldo(onr, z.knr, abrVon, abrBis, true, netto);
                saldoGelesen = true;
            }
            return saldo;
        };
        // A key measured in currency takes its run total. Otherwise the stored OPBETRAG counts,
        // then the period balance if that is 0, then the run total if the balance is 0 too.
        if (waehrung)
            a = z.sgesamt;
        else if (a == 0.0) {
            a = periodenSaldo();
            if (a == 0.0)
                a = z.sgesamt;
        }
        // Kind 4 replaces the amount picked above with the period balance. Class 19 reverses the
        // sign, so a meter account with a balance of -500 gives 500.
        const bool zaehler = art == 4;
        if (klasse == 19)
            z.kgesamt = zaehler ? -periodenSaldo() : -a;
        else
            z.kgesamt = zaehler ? periodenSaldo() : a;
        z.festbproz = v;
        erg.push_back(z);
    }
    return erg;
}

bool Festbetraege::ustSpalteAnbieten(int personenArt)
{
    const SqlParams haus{{QStringLiteral("IONR"), m_vars.AktONR}};
    if ((personenArt == 7 || personenArt == 9)
        && m_db.scalar(QStringLiteral("select first 1 1 from BEWOHNER where ONR=:IONR and BMWSTAUSW='J'"), haus).isValid())
        return true;
    return (personenArt == 8 || personenArt == 9)
        && m_db.scalar(QStringLiteral("select first 1 1 from EIGENTUEMER where ONR=:IONR and EMWSTAUSW='J'"), haus).isValid();
}

void Festbetraege::ustAusBuchhaltung(std::vector<Zeile>& zeilen, const QDate& abrVon, const QDate& abrBis)
{
    Kontensalden salden(m_db);
    for (Zeile& z : zeilen) {
        double netto = 0.0;
        const double brutto = salden.GetKontoSaldo(m_vars.AktONR, z.knr, abrVon, abrBis, true, netto);
        // Gross 1190 and net 1000 give 119.00 - 100 = 19; the test on net avoids a division by
        // zero.
        z.festbproz = netto != 0.0 ? Money::Round2(brutto / netto * 100) - 100 : 0.0;
    }
}

void Festbetraege::uebernehmen(const std::vector<Zeile>& zeilen)
{
    UnitOfWork uow(m_db);
    // MAW is the amount without VAT: 1190 at 19 percent is stored as 1190 / 1.19 = 1000.
    for (const Zeile& z : zeilen)
        m_db.execute(QStringLiteral("update KONTEN set OPBETRAG=:OP, FESTBPROZ=:P, MAW=:MAW where ONR=:ONR and KNR=:KNR"),
                     {{QStringLiteral("OP"), Money::Round2(z.kgesamt)},
                      {QStringLiteral("P"), z.festbproz},
                      {QStringLiteral("MAW"), Money::Round2(z.kgesamt / (z.festbproz / 100 + 1))},
                      {QStringLiteral("ONR"), m_vars.AktONR},
                      {QStringLiteral("KNR"), z.knr}});
    uow.commit();
}

}
