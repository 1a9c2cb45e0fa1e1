#pragma once
#include "accounting/Buchungswerte.h"
#include "accounting/tests/AccountingFixture.h"
#include "receivables/Ruecklastschrift.h"

#include <memory>
#include <utility>

namespace domv::test {

// House 1 (tenants and owners) with rent (class 10), service charges (11) and
// heating (12) for tenants and house money (15) for owners; bank 1 (ledger
// 1800); fee accounts 4500 (key 1) for tenants and 4510 (no key) for owners;
// tenant 100100 and owner 200100 with their shares.
class RuecklastschriftTest : public AccountingTest {
protected:
    std::unique_ptr<Ruecklastschrift> rl;

    void SetUp() override
    {
        AccountingTest::SetUp();
        buchungswerte() = Buchungswerte{};
        haus(1, QStringLiteral("Parkhaus"), 2);
        db().execute(QStringLiteral("delete from VORAUSZ where ONR = 1"));
        art(901, QStringLiteral("Miete"), 10, 60000);
        art(902, QStringLiteral("Betriebskosten"), 11, 60010);
        art(903, QStringLiteral("Heizung"), 12, 60020);
        art(911, QStringLiteral("Hausgeld"), 15, 60100);
        bank(1, 1, 1800, 0, QStringLiteral("Sparkasse"), 1000.0);
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 1, 1800)"));
        konto(1, 4500, QStringLiteral("Bankgebühren Mieter"), 1, {{QStringLiteral("KUSCHLNR1"), 1}});
        konto(1, 4510, QStringLiteral("Bankgebühren WEG"), 1);
        db().execute(QStringLiteral("update OBJEKTE set BKTORUECKLAS = 4500, EKTORUECKLAS = 4510 where ONR = 1"));
        konto(1, 100100, QStringLiteral("Maier"), 60);
        konto(1, 200100, QStringLiteral("Ernst"), 62);
        db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, BNAME) values (1, 100100, 'Maier')"));
        for (int knr : {100100, 200100})
            db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR) values (1, :K) matching (ONR, KNR)"), {{QStringLiteral("K"), knr}});
        db().commitRetaining();
        Vars->AktVerwNr = 1;
        rl = std::make_unique<Ruecklastschrift>(db(), *Vars);
    }
    void TearDown() override
    {
        rl.reset();
        buchungswerte() = Buchungswerte{};
        AccountingTest::TearDown();
    }
    void art(int nr, const QString& bez, int klasse, int knr)
    {
        db().execute(QStringLiteral("insert into VORAUSZ (NR, ONR, BEZ, KKLASSE, SOLL, MONAT, PRIOR, KNR) values (:NR, 1, :B, :K, 1, 1, 1, :KNR)"),
                     {{QStringLiteral("NR"), nr}, {QStringLiteral("B"), bez}, {QStringLiteral("K"), klasse}, {QStringLiteral("KNR"), knr}});
    }
    // A returned rent of 500.00 + 150.00 service charges (or 400.00 house money).
    Ruecklastschrift::Eingabe eingabe(int knr = 100100, double gebuehr = 3.0)
    {
        Ruecklastschrift::Eingabe e;
        e.haus = 1;
        e.bankNr = 1;
        e.bankKontoNr = 1800;
        e.knr = knr;
        e.kontoText = knr < 200000 ? QStringLiteral("1001.00 Maier") : QStringLiteral("2001.00 Ernst");
        e.datumSoll = e.datumGebuehr = QDate(2024, 6, 5);
        e.belegNr = 33;
        e.gebuehr = gebuehr;
        if (knr < 200000) {
            e.betraege[1] = 500.0;
            e.betraege[2] = 150.0;
        } else {
            e.betraege[1] = 400.0;
        }
        for (double b : e.betraege)
            e.splitSumme += b;
        e.text = QStringLiteral("Miete 06.24 Maier");
        return e;
    }
    Ruecklastschrift::Ergebnis buchen(const Ruecklastschrift::Eingabe& e, Ruecklastschrift::Umlage u = {})
    {
        const auto gk = rl->gebuehrenkonto(e.haus, e.knr);
        EXPECT_TRUE(gk.has_value());
        return rl->buchen(e, *gk, u);
    }
    // Sum of BETRAG and of OPBETRAG of the rows with the text, the account on the credit side.
    std::pair<double, double> zeilen(const QString& text, int khaben = 0)
    {
        Query q(db(), QStringLiteral("select coalesce(sum(BETRAG), 0), coalesce(sum(OPBETRAG), 0) from BUCHUNG where TEXT = :T "
                                     "and (:K = 0 or KHABEN = :K2)"));
        q.bind(QStringLiteral("T"), text);
        q.bind(QStringLiteral("K"), khaben);
        q.bind(QStringLiteral("K2"), khaben);
        q.exec();
        q.next();
        return {q.value(0).toDouble(), q.value(1).toDouble()};
    }
    double anteil(int knr) { return value(QStringLiteral("select S1 from ANTEILE where ONR = 1 and KNR = :K"), {{QStringLiteral("K"), knr}}).toDouble(); }
    double gesamt() { return value(QStringLiteral("select GA1 from OBJEKTE where ONR = 1")).toDouble(); }
    int anzahl() { return value(QStringLiteral("select count(*) from BUCHUNG")).toInt(); }

    static inline const QString kText = QStringLiteral("Rücklastschrift Miete 06.24 Maier");
};

}
