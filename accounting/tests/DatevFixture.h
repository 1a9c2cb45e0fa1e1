#pragma once
#include "accounting/DatevMandant.h"
#include "accounting/DatevMandanten.h"
#include "accounting/tests/AccountingFixture.h"

namespace domv::test {

// Two houses of one client with a small DATEV chart: expense, income, bank,
// tenants and owners of each house linked by number, the transit account too.
class DatevTest : public AccountingTest {
protected:
    QTemporaryDir ziel;

    void SetUp() override
    {
        AccountingTest::SetUp();
        chart(1200, QStringLiteral("Bank"), QStringLiteral("Aktivkonto"), QStringLiteral("J"), QStringLiteral("N"));
        chart(1000, QStringLiteral("Kasse"), QStringLiteral("Aktivkonto"), QStringLiteral("J"), QStringLiteral("N"));
        chart(1590, QStringLiteral("Durchlaufende Posten"), QStringLiteral("Aktivkonto"), QStringLiteral("N"), QStringLiteral("N"));
        chart(4940, QStringLiteral("Fachliteratur"), QStringLiteral("Kostenkonto"), QStringLiteral("N"), QStringLiteral("J"));
        chart(4930, QStringLiteral("Bürobedarf"), QStringLiteral("Kostenkonto"), QStringLiteral("N"), QStringLiteral("N"));
        chart(8400, QStringLiteral("Erlöse 19 %"), QStringLiteral("Erlöskonto"), QStringLiteral("N"), QStringLiteral("J"));
        chart(8100, QStringLiteral("Erlöse steuerfrei"), QStringLiteral("Erlöskonto"), QStringLiteral("N"), QStringLiteral("N"));
        chart(10000, QStringLiteral("Debitor Mieter"), QStringLiteral("Debitoren"), QStringLiteral("N"), QStringLiteral("N"));
        chart(10001, QStringLiteral("Debitor Eigentümer"), QStringLiteral("Debitoren"), QStringLiteral("N"), QStringLiteral("N"));
        for (int onr : {1, 2}) {
            haus(onr, onr == 1 ? QStringLiteral("Parkhaus") : QStringLiteral("Gartenhaus"));
            konto(onr, 4000, QStringLiteral("Hausmeister"), 1, {{QStringLiteral("DATEVKNR"), 4940}});
            konto(onr, 4100, QStringLiteral("Reinigung"), 1, {{QStringLiteral("DATEVKNR"), 4930}});
            konto(onr, 5000, QStringLiteral("Mieteinnahmen"), 10, {{QStringLiteral("DATEVKNR"), 8400}});
            konto(onr, 1800, QStringLiteral("Sparkasse"), 20, {{QStringLiteral("DATEVKNR"), 1200}});
            konto(onr, 100100, QStringLiteral("Mieter Maier"), 60);
            konto(onr, 100101, QStringLiteral("Mieter Alt"), 60, {{QStringLiteral("DATEVKNR"), 10001}});
            konto(onr, 200100, QStringLiteral("Eigentümer Ernst"), 62);
        }
        db().execute(QStringLiteral("update KONTEN set DATEVKNR=1590 where ONR=0 and KNR=99990"));
        db().commitRetaining();
    }
    void chart(int knr, const QString& name, const QString& art, const QString& finanz, const QString& stexp)
    {
        db().execute(QStringLiteral("insert into DATEVS04 (KNR, KONTO, ART, FINANZ, STEXP) values (:K, :N, :A, :F, :S)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("N"), name}, {QStringLiteral("A"), art},
                      {QStringLiteral("F"), finanz}, {QStringLiteral("S"), stexp}});
    }
    // A client holding the houses, its folder the test's own.
    DatevMandant mandant(const QString& objekte = QStringLiteral(";1;2;"),
                         DatevMandant::Dateiformat format = DatevMandant::Dateiformat::DatevFormat)
    {
        DatevMandanten::Daten d = DatevMandanten::neu();
        d.name = QStringLiteral("WEG Park");
        d.steuerberater = QStringLiteral("Kanzlei Klein");
        d.beraterNr = QStringLiteral("12345");
        d.mandantenNr = QStringLiteral("678");
        d.sachbearb = QStringLiteral("AB");
        d.pfad = ziel.path();
        d.objekte = objekte;
        d.format = format;
        return DatevMandant::lesen(db(), DatevMandanten::speichern(db(), d));
    }
    void wertstellung(int bnr, const QDate& w)
    {
        db().execute(QStringLiteral("update BUCHUNG set WDATUM=:W where BNR=:B"), {{QStringLiteral("W"), w}, {QStringLiteral("B"), bnr}});
    }
};

}
