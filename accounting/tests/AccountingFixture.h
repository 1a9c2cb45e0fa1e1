#pragma once
#include "core/CommandRegistry.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/tests/SchemaFixture.h"
#include "core/testing/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace domv::test {

// The global state and the data modules on a copy of the schema template, with
// small builders for houses, accounts, banks, keys and postings.
class AccountingTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<TMain_DM> dm;
    std::unique_ptr<TDM_2> dm2;
    std::unique_ptr<TVars> vars;
    MessageRecorder messages;

    void SetUp() override
    {
        QFile::remove(TVars::DomvIniFileName());
        dm = std::make_unique<TMain_DM>();
        Main_DM = dm.get();
        dm->mainDatabase.open(copyTemplate(dir.path()));
        CommandRegistry::instance().setDatabase(&dm->mainDatabase);
        vars = std::make_unique<TVars>();
        Vars = vars.get();
        Vars->Geldsymbol = QStringLiteral("€");
        Vars->MwStSatz[1] = 0.19;
        Vars->MwStSatz[2] = 0.07;
        dm2 = std::make_unique<TDM_2>(dm->mainDatabase);
        DM_2 = dm2.get();
        Land = 1;
        AktObjektArt = 0;
        db().execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (1, 'Verwalter') matching (NR)"));
    }
    void TearDown() override
    {
        CommandRegistry::instance().setDatabase(nullptr);
        DM_2 = nullptr;
        dm2.reset();
        Vars = nullptr;
        vars.reset();
        dm->mainDatabase.close();
        Main_DM = nullptr;
        dm.reset();
    }
    Database& db() { return dm->mainDatabase; }
    QVariant value(const QString& sql, const SqlParams& p = {}) { return db().scalar(sql, p); }

    void haus(int onr, const QString& obez, int bsonst = 0, const QString& heizExtern = QStringLiteral("N"))
    {
        QString cols, vals;
        for (int i = 1; i <= 99; ++i) {
            cols += QStringLiteral(", GA%1").arg(i);
            vals += QStringLiteral(", 0");
        }
        db().execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, OSTRASSE, BSONST, VERWNR, HEIZEXTERN, BELNR, BKVON, BKBIS%1) "
                                    "values (:ONR, :OBEZ, 'Lindenstraße 1', :BS, 1, :HE, 17, '2010-01-01', '2010-12-31'%2)")
                         .arg(cols, vals),
                     {{QStringLiteral("ONR"), onr}, {QStringLiteral("OBEZ"), obez}, {QStringLiteral("BS"), bsonst},
                      {QStringLiteral("HE"), heizExtern}});
    }
    // An account row; extra columns by name.
    void konto(int onr, int knr, const QString& kbez, int klasse, const SqlParams& extra = {})
    {
        QString cols = QStringLiteral("ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1");
        QString vals = QStringLiteral(":ONR, :KNR, :KNRSTR, :KBEZ, :KKLASSE, 0, 0, 0");
        SqlParams p{{QStringLiteral("ONR"), onr},
                    {QStringLiteral("KNR"), knr},
                    {QStringLiteral("KNRSTR"), TVars::KNRToStr(knr)},
                    {QStringLiteral("KBEZ"), kbez},
                    {QStringLiteral("KKLASSE"), klasse}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it) {
            cols += u',' + it.key();
            vals += QStringLiteral(",:") + it.key();
            p.insert(it.key(), it.value());
        }
        db().execute(QStringLiteral("insert into KONTEN (%1) values (%2)").arg(cols, vals), p);
    }
    void bank(int nr, int onr, int knr, int art, const QString& kurz, double kstand = 0)
    {
        db().execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, KONTO, KSTAND, KAUSZUGNR, KAUSZUGBLATT) "
                                    "values (:NR, :ART, :K, '12345', :S, 41, 3)"),
                     {{QStringLiteral("NR"), nr}, {QStringLiteral("ART"), art}, {QStringLiteral("K"), kurz},
                      {QStringLiteral("S"), kstand}});
        konto(onr, knr, kurz, 20, {{QStringLiteral("BANKNR"), nr}});
    }
    void schluessel(int onr, int nr, const QString& bez, const QString& einheit)
    {
        db().execute(QStringLiteral("insert into BUSCHLU (LFDNR, NR, ONR, BEZ, EINHEIT, ART) values (:L, :NR, :ONR, :B, :E, 1)"),
                     {{QStringLiteral("L"), onr * 100 + nr}, {QStringLiteral("NR"), nr}, {QStringLiteral("ONR"), onr},
                      {QStringLiteral("B"), bez}, {QStringLiteral("E"), einheit}});
    }
    int buchung(int onrSoll, int kSoll, int onrHaben, int kHaben, double betrag, const QDate& datum,
                const QString& text = QStringLiteral("Rechnung"))
    {
        const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, TEXT) "
                                    "values (:B, :OS, :OH, :KS, :KH, :D, :D, :BT, :T)"),
                     {{QStringLiteral("B"), bnr}, {QStringLiteral("OS"), onrSoll}, {QStringLiteral("OH"), onrHaben},
                      {QStringLiteral("KS"), kSoll}, {QStringLiteral("KH"), kHaben}, {QStringLiteral("BT"), betrag},
                      {QStringLiteral("D"), datum}, {QStringLiteral("T"), text}});
        return bnr;
    }
    // The sample house as the one chosen house of a one-house firm.
    void musterhausGewaehlt()
    {
        musterhaus();
        Vars->AktONR = 1;
        Vars->AnzHaeuser = 1;
    }
    // A small chart of house 1: expense, income, stock, tenants (current and former),
    // owners, other debtors, a bank, a reserve account and creditors in house 0.
    void musterhaus()
    {
        haus(1, QStringLiteral("Parkhaus"));
        schluessel(1, 1, QStringLiteral("Wohnfläche"), QStringLiteral("qm"));
        schluessel(1, 2, QStringLiteral("Personen"), QStringLiteral("Pers"));
        konto(1, 4000, QStringLiteral("Hausmeister"), 1,
              {{QStringLiteral("KBEW"), QStringLiteral("J")}, {QStringLiteral("KKSTNR"), 1}, {QStringLiteral("KUSCHLNR1"), 1},
               {QStringLiteral("KUSCHLPROZ1"), 10000}, {QStringLiteral("KUSCHLPROZ2"), 0}});
        konto(1, 4100, QStringLiteral("Müllabfuhr 100%"), 1, {{QStringLiteral("KBEW"), QStringLiteral("J")}});
        konto(1, 5000, QStringLiteral("Mieteinnahmen sonstige"), 19, {{QStringLiteral("KBEW"), QStringLiteral("J")}});
        konto(1, 2400, QStringLiteral("Kaution"), 24);
        konto(1, 2700, QStringLiteral("Darlehen"), 27);
        konto(1, 2750, QStringLiteral("Rücklage passiv"), 27, {{QStringLiteral("RLPOS"), 1}});
        konto(1, 30200, QStringLiteral("Festgeld"), 22);
        konto(1, 100100, QStringLiteral("Mieter Maier"), 60);
        konto(1, 100101, QStringLiteral("Mieter Alt"), 60);
        konto(1, 200100, QStringLiteral("Eigentümer Ernst"), 62);
        konto(1, 64000, QStringLiteral("Versicherung Debitor"), 64);
        konto(1, 60120, QStringLiteral("Rücklage VZ"), 120);
        bank(1, 1, 1800, 0, QStringLiteral("Sparkasse"), 1234.5);
        bank(2, 1, 1000, 1, QStringLiteral("Kasse"), 50);
        konto(0, 70001, QStringLiteral("Elektro Blitz"), 71);
        konto(0, 70002, QStringLiteral("Dachdecker Hoch"), 71);
        db().execute(QStringLiteral("insert into LIEFONRKNR (LNR, ONR, KNR, LIEFKNR) values (1, 1, 70002, 70002)"));
        db().commitRetaining();
    }
};

}
