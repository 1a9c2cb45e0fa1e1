#pragma once
#include "accounting/Buchungsroutinen.h"
#include "core/TVars.h"
#include "core/tests/SchemaFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace domv::test {

// A small house for the posting routines: house 1 (both management kinds, period
// 2024) with its standard payment kinds, a bank (NR 5, ledger account 1800), an
// expense account 4000, an income account 4100, tenant 100101 and owner 200101,
// creditor 71001 of house 0 (the accounts 98000 and 99990 come with every new database). The settings row
// is the seed's (MahnTage1 14, MahnGeb 0/5/10, VAT slot 1 19 %, slot 2 7 %).
class BuchungsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Database db;
    std::unique_ptr<TVars> vars;
    std::unique_ptr<Buchungsroutinen> r;
    MessageRecorder messages;

    static constexpr int kHaus = 1;
    static constexpr int kBank = 5;
    static constexpr int kBankKonto = 1800;
    static constexpr int kAufwand = 4000;
    static constexpr int kErtrag = 4100;
    static constexpr int kMieter = 100101;
    static constexpr int kEigentuemer = 200101;
    static constexpr int kKreditor = 71001;

    // Opens `db` on a fresh copy of the template (a fixture on a server opens its own).
    virtual void oeffnen() { db.open(copyTemplate(dir.path())); }

    void SetUp() override
    {
        oeffnen();
        if (!db.isConnected())
            return;
        vars = std::make_unique<TVars>();
        vars->LoadStatus(db);
        Land = 1;
        AktObjektArt = 0;
        db.execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (1, 'Verwalter') matching (NR)"));
        haus(kHaus, QDate(2024, 1, 1), QDate(2024, 12, 31));
        konto(0, kKreditor, 71);
        konto(kHaus, kAufwand, 1);
        konto(kHaus, kErtrag, 19);
        konto(kHaus, kMieter, 60);
        konto(kHaus, kEigentuemer, 62);
        bank(kHaus, kBank, kBankKonto, QStringLiteral("Sparkasse"));
        mieter(kHaus, kMieter, 1, QStringLiteral("J"), QStringLiteral("N"));
        db.execute(QStringLiteral("insert into EIGENTUEMER (ONR, KNR) values (1, 200101)"));
        db.commitRetaining();
        r = std::make_unique<Buchungsroutinen>(db, *vars);
    }
    void TearDown() override
    {
        r.reset();
        db.close();
    }

    void haus(int onr, const QDate& von, const QDate& bis)
    {
        QString cols, vals;
        for (int i = 1; i <= 99; ++i) {
            cols += QStringLiteral(", GA%1").arg(i);
            vals += QStringLiteral(", 0");
        }
        db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, VERWNR, BSONST, BKVON, BKBIS, HEIZEXTERN, HEIZEINH%1) "
                                  "values (:ONR, 'Haus', 1, 2, :VON, :BIS, 'N', 'Liter'%2)")
                       .arg(cols, vals),
                   {{QStringLiteral("ONR"), onr}, {QStringLiteral("VON"), von}, {QStringLiteral("BIS"), bis}});
    }
    // Houses 2 and 3 beside the fixture's house, with the same year.
    void haeuserZweiUndDrei()
    {
        haus(2, QDate(2024, 1, 1), QDate(2024, 12, 31));
        haus(3, QDate(2024, 1, 1), QDate(2024, 12, 31));
    }
    void konto(int onr, int knr, int klasse, const QVariant& bank = {})
    {
        // A house's payment kinds already brought some of their ledger accounts.
        db.execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, KBRUTTO, OPBETRAG, RFREI1, "
                                  "BANKNR, KKSTNR, BHEIZ, IHEIZK, IHEIZEXT) values (:ONR, :KNR, :KNRSTR, 'Konto', :KL, 0, 0, "
                                  "0, 0, :BANK, 1, 'N', -1, -1) matching (ONR, KNR)"),
                   {{QStringLiteral("ONR"), onr},
                    {QStringLiteral("KNR"), knr},
                    {QStringLiteral("KNRSTR"), QString::number(knr).rightJustified(5, u'0')},
                    {QStringLiteral("KL"), klasse},
                    {QStringLiteral("BANK"), bank}});
    }
    void bank(int onr, int nr, int knr, const QString& kurz)
    {
        db.execute(QStringLiteral("update or insert into BANKEN (NR, ART, KURZBEZ, KSTAND) values (:NR, 0, :K, 0) matching (NR)"),
                   {{QStringLiteral("NR"), nr}, {QStringLiteral("K"), kurz}});
        konto(onr, knr, 20, nr);
        db.execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (:ONR, :NR, :KNR)"),
                   {{QStringLiteral("ONR"), onr}, {QStringLiteral("NR"), nr}, {QStringLiteral("KNR"), knr}});
    }
    void mieter(int onr, int knr, int slot, const QString& lastschrift, const QString& gewerblich)
    {
        db.execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, BMWSTSATZ, BLASTJA, BMWSTAUSW) "
                                  "values (:ONR, :KNR, :S, :L, :G) matching (ONR, KNR)"),
                   {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}, {QStringLiteral("S"), slot},
                    {QStringLiteral("L"), lastschrift}, {QStringLiteral("G"), gewerblich}});
    }

    QVariant wert(const QString& sql, const SqlParams& p = {}) { return db.scalar(sql, p); }
    QVariant spalte(int bnr, const char* column)
    {
        return db.scalar(QStringLiteral("select %1 from BUCHUNG where BNR=:BNR").arg(QString::fromLatin1(column)),
                         {{QStringLiteral("BNR"), bnr}});
    }
    int anzahl(const QString& where = QStringLiteral("1=1"))
    {
        return db.scalar(QStringLiteral("select count(*) from BUCHUNG where ") + where).toInt();
    }

    // A plain posting on house 1.
    int buchen(int soll, int klasseSoll, int haben, int klasseHaben, double betrag, const QDate& datum = QDate(2024, 3, 1))
    {
        Buchungszeile z{.ONR = kHaus, .KSoll = soll, .KHaben = haben, .KlasseSoll = klasseSoll, .KlasseHaben = klasseHaben,
                        .Datum = datum, .WDatum = datum, .Betrag = betrag, .Text = QStringLiteral("Buchung")};
        return r->InsertBuchung(z);
    }
    // A rent debit position of the tenant (one row on 60000 unless nk is given).
    int miete(double miete, double nk = 0.0, const QDate& datum = QDate(2024, 3, 1))
    {
        vars->LoadVZArten(kHaus, db);
        vars->CopyVZArrays(kMieter);
        Sollstellung s{.ONR = kHaus, .KNR = kMieter, .Datum = datum, .Total = miete + nk, .Text = QStringLiteral("Miete"),
                       .VZArten = vars->VZAktiv};
        s.Betraege[1] = miete;
        s.Betraege[3] = nk;
        return r->SollstellungBuchen(s);
    }
    // A payment received from the tenant on the open item opnr.
    int zahlung(int opnr, double betrag, SplitZustand* split = nullptr)
    {
        Buchungszeile z{.ONR = kHaus, .KSoll = kBankKonto, .KHaben = kMieter, .KlasseSoll = 20, .KlasseHaben = 60,
                        .BankNrSoll = kBank, .Datum = QDate(2024, 3, 5), .WDatum = QDate(2024, 3, 1), .Betrag = betrag,
                        .Text = QStringLiteral("Zahlung"), .OPNR = opnr, .Art = 5};
        return r->InsertBuchung(z, split);
    }
};

}
