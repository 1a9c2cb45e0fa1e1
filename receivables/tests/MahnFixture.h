#pragma once
#include "core/Voreinstellungen.h"
#include "core/datamod/TU1_DM.h"
#include "core/datamod/TU2_DM.h"
#include "receivables/Mahnliste.h"
#include "receivables/tests/ReceivablesFixture.h"

#include <optional>

namespace domv::test {

// Houses with tenants and owners whose open items the dunning list shows:
// house 1 "Parkhaus" and house 999 of administrator 1, house 3 of administrator
// 2; each house with its standard payment kinds (60000 rent, 60010 garage, 60020
// service charges, 60030 heating, 60100 house money) and the bank 1800 in house 1. Dunning settings: MahnTage 14/28/42, fees 5/7,50/10,
// MahnenAb 5.
class MahnTest : public ReceivablesTest {
protected:
    std::unique_ptr<TU1_DM> u1;
    std::unique_ptr<TU2_DM> u2;
    const QDate heute = QDate::currentDate();

    void SetUp() override
    {
        ReceivablesTest::SetUp();
        u1 = std::make_unique<TU1_DM>(db());
        U1_DM = u1.get();
        u2 = std::make_unique<TU2_DM>(db());
        U2_DM = u2.get();
        Vars->AktVerwNr = 1;
        Vars->AlleObjekte = 0;
        Vars->AktONR = 1;
        Vars->MahnTage1 = 14;
        Vars->MahnTage2 = 28;
        Vars->MahnTage3 = 42;
        Vars->MahnGeb1 = 5;
        Vars->MahnGeb2 = 7.5;
        Vars->MahnGeb3 = 10;
        Vars->MahnenAb = 5;
        voreinstellungen().MahnungAlt = false;
        db().execute(QStringLiteral("insert into VERWALTER (NR, VERWNAME) values (2, 'Andere Verwaltung')"));
        haus(1, QStringLiteral("Parkhaus"));
        haus(3, QStringLiteral("Fremdhaus"));
        db().execute(QStringLiteral("update OBJEKTE set VERWNR = 2 where ONR = 3"));
        haus(999, QStringLiteral("Musterhaus"));
        bank(1, 1, 1800, 0, QStringLiteral("Sparkasse"));
        mieter(1, 100100, QStringLiteral("Maier"));
        mieter(1, 100200, QStringLiteral("Schulz"));
        db().commitRetaining();
    }
    void TearDown() override
    {
        U1_DM = nullptr;
        U2_DM = nullptr;
        u1.reset();
        u2.reset();
        voreinstellungen().MahnungAlt = false;
        ReceivablesTest::TearDown();
    }

    // A tenant with the account's row (named by the tenant) and an optional dunning block.
    void mieter(int onr, int knr, const QString& name, const QString& sperre = QStringLiteral("N"))
    {
        konto(onr, knr, name, 60);
        bewohner(onr, knr, {{QStringLiteral("BNAME"), name}, {QStringLiteral("BMAHNSPERRE"), sperre}});
    }

    // A booking row; the values given replace the defaults.
    int zeile(const SqlParams& werte)
    {
        const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        einfuegen(QStringLiteral("BUCHUNG"), mit({{QStringLiteral("BNR"), bnr},
                                                  {QStringLiteral("ONRSOLL"), 1},
                                                  {QStringLiteral("ONRHABEN"), 1},
                                                  {QStringLiteral("DATUM"), heute.addDays(-30)},
                                                  {QStringLiteral("WDATUM"), heute.addDays(-30)},
                                                  {QStringLiteral("TEXT"), QStringLiteral("Miete")}},
                                                 werte));
        return bnr;
    }
    // A debit position of one row: its own open item.
    struct Op {
        int onr = 1;
        int knr = 100100;
        double betrag = 100;
        std::optional<double> offen = {}; // default: the full amount
        QDate datum = {};                 // default: 30 days ago
        QVariant stufe = 1;
        QDate zz = {};                    // default: datum + 14
        QString text = QStringLiteral("Miete");
        QVariant lbnr = {};
        int khaben = 60000;
    };
    int op(const Op& o)
    {
        const QDate d = o.datum.isValid() ? o.datum : heute.addDays(-30);
        const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        einfuegen(QStringLiteral("BUCHUNG"), {{QStringLiteral("BNR"), bnr},
                                              {QStringLiteral("ONRSOLL"), o.onr},
                                              {QStringLiteral("ONRHABEN"), o.onr},
                                              {QStringLiteral("KSOLL"), o.knr},
                                              {QStringLiteral("KHABEN"), o.khaben},
                                              {QStringLiteral("DATUM"), d},
                                              {QStringLiteral("WDATUM"), d},
                                              {QStringLiteral("BETRAG"), o.betrag},
                                              {QStringLiteral("OPBETRAG"), o.offen.value_or(o.betrag)},
                                              {QStringLiteral("OPNR"), bnr},
                                              {QStringLiteral("TEXT"), o.text},
                                              {QStringLiteral("MAHNSTUFE"), o.stufe},
                                              {QStringLiteral("ZZDATUM"), o.zz.isValid() ? o.zz : d.addDays(14)},
                                              {QStringLiteral("LBNR"), o.lbnr}});
        return bnr;
    }
    // A credit of the tenant (the account on the credit side, open amount negative).
    int gutschrift(int knr, double betrag, std::optional<double> offen = {})
    {
        const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        const QDate d = heute.addDays(-20);
        einfuegen(QStringLiteral("BUCHUNG"), {{QStringLiteral("BNR"), bnr},
                                              {QStringLiteral("ONRSOLL"), 1},
                                              {QStringLiteral("ONRHABEN"), 1},
                                              {QStringLiteral("KSOLL"), 60000},
                                              {QStringLiteral("KHABEN"), knr},
                                              {QStringLiteral("DATUM"), d},
                                              {QStringLiteral("WDATUM"), d},
                                              {QStringLiteral("BETRAG"), betrag},
                                              {QStringLiteral("OPBETRAG"), offen.value_or(-betrag)},
                                              {QStringLiteral("OPNR"), bnr},
                                              {QStringLiteral("TEXT"), QStringLiteral("Guthaben")},
                                              {QStringLiteral("MAHNSTUFE"), 1},
                                              {QStringLiteral("ZZDATUM"), d}});
        return bnr;
    }
    // A split debit position: one part per (income account, amount), the SPLITBUCH
    // row with the total; open amounts as given (default: full).
    int split(int knr, const QList<QPair<int, double>>& teile, std::optional<double> kopfOffen = {},
              const QList<double>& teilOffen = {})
    {
        const int nr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        double summe = 0;
        for (const auto& t : teile)
            summe += t.second;
        db().execute(QStringLiteral("insert into SPLITBUCH (BNR, BETRAG, OPBETRAG) values (:B, :S, :O)"),
                     {{QStringLiteral("B"), nr}, {QStringLiteral("S"), summe}, {QStringLiteral("O"), kopfOffen.value_or(summe)}});
        for (int i = 0; i < teile.size(); ++i) {
            const SqlParams w{{QStringLiteral("KSOLL"), knr},
                              {QStringLiteral("KHABEN"), teile[i].first},
                              {QStringLiteral("BETRAG"), teile[i].second},
                              {QStringLiteral("OPBETRAG"), i < teilOffen.size() ? teilOffen[i] : teile[i].second},
                              {QStringLiteral("OPNR"), nr},
                              {QStringLiteral("SPLITNR"), nr},
                              {QStringLiteral("MAHNSTUFE"), 1},
                              {QStringLiteral("ZZDATUM"), heute.addDays(-16)}};
            if (i == 0) {
                einfuegen(QStringLiteral("BUCHUNG"),
                          mit(w, {{QStringLiteral("BNR"), nr}, {QStringLiteral("ONRSOLL"), 1}, {QStringLiteral("ONRHABEN"), 1},
                                  {QStringLiteral("DATUM"), heute.addDays(-30)}, {QStringLiteral("TEXT"), QStringLiteral("Miete")}}));
            } else {
                zeile(w);
            }
        }
        return nr;
    }
    // A payment of the tenant on the item (a refund with zurueck: out of the bank).
    int zahlung(int opnr, int knr, double betrag, bool zurueck = false, int artop = 10, int knrop = 60000)
    {
        return zeile({{QStringLiteral("KSOLL"), zurueck ? knr : 1800},
                      {QStringLiteral("KHABEN"), zurueck ? 1800 : knr},
                      {QStringLiteral("BETRAG"), betrag},
                      {QStringLiteral("OPNR"), opnr},
                      {QStringLiteral("ARTOP"), artop},
                      {QStringLiteral("KNROP"), knrop},
                      {QStringLiteral("TEXT"), QStringLiteral("Zahlung")},
                      {QStringLiteral("DATUM"), heute.addDays(-10)}});
    }
    void buchzahl(int nr, int bnr, int knr, double betrag, int artop)
    {
        db().execute(QStringLiteral("insert into BUCHZAHL (NR, BNR, KNR, BETRAG, ARTOP) values (:NR, :B, :K, :BT, :A)"),
                     {{QStringLiteral("NR"), nr}, {QStringLiteral("B"), bnr}, {QStringLiteral("K"), knr},
                      {QStringLiteral("BT"), betrag}, {QStringLiteral("A"), artop}});
    }
    double offen(int bnr)
    {
        return value(QStringLiteral("select OPBETRAG from BUCHUNG where BNR=:B"), {{QStringLiteral("B"), bnr}}).toDouble();
    }
    double kopf(int nr)
    {
        return value(QStringLiteral("select OPBETRAG from SPLITBUCH where BNR=:B"), {{QStringLiteral("B"), nr}}).toDouble();
    }

    // The dunning list as the window opens it.
    Dataset& liste() { return u1->MahnlistIBQuery; }
    void laden(Mahnliste::Auswahl a = {})
    {
        if (!a.abDatum.isValid())
            a.abDatum = heute;
        if (a.verwNr == -1 && !Vars->AlleObjekte)
            a.verwNr = Vars->AktVerwNr;
        a.mahnenAb = Vars->MahnenAb;
        liste().close();
        Mahnliste::anzeigeEinrichten(liste(), Vars->Geldsymbol);
        Mahnliste::parameterSetzen(liste(), a);
        liste().open();
    }
    QList<int> opnrs()
    {
        QList<int> out;
        for (int r = 0; r < liste().recordCount(); ++r)
            out << liste().value(r, QStringLiteral("OPNR")).toInt();
        return out;
    }
};

}
