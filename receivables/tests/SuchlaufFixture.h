#pragma once
#include "receivables/Suchlauf.h"
#include "receivables/tests/OnlineBankingFixture.h"

namespace domv::test {

// Statement lines of bank 11 (house 1) to be matched: tenants, an owner,
// contacts with creditor accounts, a reserve bank account and open items.
class SuchlaufTest : public OnlineBankingTest {
protected:
    std::unique_ptr<Suchlauf> such;
    QList<LernEintrag> lern;
    int opMaier = 0;

    void SetUp() override
    {
        OnlineBankingTest::SetUp();
        // a mixed house: tenants and owners are indexed
        db().execute(QStringLiteral("update OBJEKTE set BSONST = 2 where ONR in (1, 2)"));
        konto(1, 4000, QStringLiteral("Hausmeister"), 1);
        konto(1, 4100, QStringLiteral("Heizöl"), 1, {{QStringLiteral("BHEIZ"), QStringLiteral("J")}});
        konto(1, 70001, QStringLiteral("Instandhaltung"), 1);
        konto(1, 2750, QStringLiteral("Rücklage passiv"), 27, {{QStringLiteral("RLPOS"), 1}});
        konto(1, 100100, QStringLiteral("Mieter Maier"), 60);
        konto(1, 100200, QStringLiteral("Mieter Schulz"), 60);
        konto(1, 100300, QStringLiteral("Mieter Lang"), 60);
        konto(1, 200100, QStringLiteral("Eigentümer Ernst"), 62);
        konto(2, 100100, QStringLiteral("Mieter im Gartenhaus"), 60);
        const auto bank = [](const char* blz, const char* kto) {
            return SqlParams{{QStringLiteral("BBLZ"), QLatin1String(blz)}, {QStringLiteral("BKONTO"), QLatin1String(kto)}};
        };
        bewohner(1, 100100, mit(bank("370 400 44", "1234567"), {{QStringLiteral("BNAME"), QStringLiteral("Maier")}}));
        bewohner(1, 100200, bank("50010517", "5555"));
        bewohner(1, 100300, bank("50010517", "5555"));
        eigentuemer(1, 200100, 7, {{QStringLiteral("ENAME"), QStringLiteral("Ernst")}, {QStringLiteral("EBLZ"), QStringLiteral("20050550")},
                                   {QStringLiteral("EKONTO"), QStringLiteral("777")}, {QStringLiteral("EBIC"), QStringLiteral("HASPDEHHXXX")},
                                   {QStringLiteral("EIBAN"), QStringLiteral("DE02 2005 0550 0000 0007 77")}});
        kontakt(1, 70010, QStringLiteral("Elektro Blitz"), {{QStringLiteral("BLZ"), QStringLiteral("10020030")}, {QStringLiteral("KONTO"), QStringLiteral("4444")}});
        kontakt(2, 70011, QStringLiteral("Hausmeisterdienst"), {{QStringLiteral("BLZ"), QStringLiteral("10020030")}, {QStringLiteral("KONTO"), QStringLiteral("4445")}});
        kontakt(3, 70012, QStringLiteral("Ölhandel"), {{QStringLiteral("BLZ"), QStringLiteral("10020030")}, {QStringLiteral("KONTO"), QStringLiteral("4446")}});
        db().execute(QStringLiteral("insert into LIEFONRKNR (LNR, ONR, KNR, LIEFKNR) values (2, 1, 4000, 70011)"));
        db().execute(QStringLiteral("insert into LIEFONRKNR (LNR, ONR, KNR, LIEFKNR) values (3, 1, 4100, 70012)"));
        einfuegen(QStringLiteral("RUECKBKT"), {{QStringLiteral("NR"), 5}, {QStringLiteral("ONR"), 1}, {QStringLiteral("KNR"), 2750},
                                               {QStringLiteral("BLZ"), QStringLiteral("60050101")}, {QStringLiteral("KONTO"), QStringLiteral("88")},
                                               {QStringLiteral("ANFSTAND"), 0}, {QStringLiteral("ZUF"), 0}, {QStringLiteral("ENTN"), 0},
                                               {QStringLiteral("ENDSTAND"), 0}});
        opMaier = offenerPosten(1, 100100, 60000, 500.0);
        offenerPosten(1, 4000, 70010, 300.0); // an invoice of the creditor
        einfuegen(QStringLiteral("UEBDTA"), {{QStringLiteral("NR"), 1}, {QStringLiteral("GKONTO"), 11}, {QStringLiteral("BETRAG"), 1234.55},
                                             {QStringLiteral("LBNR"), 77}, {QStringLiteral("ART"), 3}, {QStringLiteral("TEXT"), QStringLiteral("Sammler")}});
        einfuegen(QStringLiteral("SLEVBUCH"), {{QStringLiteral("LBNR"), 88}, {QStringLiteral("OPNR"), 4088}, {QStringLiteral("BANKNR"), 11},
                                               {QStringLiteral("BETRAG"), 900.0}, {QStringLiteral("OPBETRAG"), 900.0}, {QStringLiteral("ONR"), 1}});
        db().commitRetaining();
        such = std::make_unique<Suchlauf>(db(), 1);
        such->lerntexte = &lern;
        such->BankverbindungenLaden();
        such->bankSetzen(11, -1);
    }

    // An open item: the debit side soll (house onr) against haben.
    int offenerPosten(int onr, int soll, int haben, double betrag)
    {
        const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        const int onrHaben = haben >= 70000 && haben < 80000 ? 0 : onr;
        einfuegen(QStringLiteral("BUCHUNG"), {{QStringLiteral("BNR"), bnr}, {QStringLiteral("ONRSOLL"), onr},
                                              {QStringLiteral("ONRHABEN"), onrHaben}, {QStringLiteral("KSOLL"), soll},
                                              {QStringLiteral("KHABEN"), haben}, {QStringLiteral("DATUM"), QDate(2024, 5, 1)},
                                              {QStringLiteral("WDATUM"), QDate(2024, 5, 1)}, {QStringLiteral("BETRAG"), betrag},
                                              {QStringLiteral("OPBETRAG"), betrag}, {QStringLiteral("OPNR"), bnr},
                                              {QStringLiteral("TEXT"), QStringLiteral("Soll")}});
        return bnr;
    }

    static SuchZeile zeile(double betrag, const QString& sh, int gvc, const QString& blz = {}, const QString& konto = {},
                           const QString& zweck = {}, const QString& name = {})
    {
        SuchZeile z;
        z.betrag = betrag;
        z.sh = sh;
        z.gvc = gvc;
        z.kundeBlz = blz;
        z.kundeKonto = konto;
        z.vzweck = zweck;
        z.nameKunde = name;
        return z;
    }
};

}
