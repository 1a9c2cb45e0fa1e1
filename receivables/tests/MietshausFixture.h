#pragma once
// A rental house whose tenants pay their rents by SEPA direct debit, for the
// tests of the road from the debit run over the bank's statement to the booked
// and dunned items.
#include "accounting/Buchungswerte.h"
#include "accounting/ui/TBuchenDlg.h"
#include "core/IniFile.h"
#include "core/Voreinstellungen.h"
#include "core/datamod/TU1_DM.h"
#include "masterdata/Einheiten.h"
#include "receivables/Mahnliste.h"
#include "receivables/tests/OnlineBankingFixture.h"
#include "receivables/ui/TOnlineBDlg.h"

#include <QApplication>
#include <memory>
#include <vector>

namespace domv::test {

// House 1 collects on bank 11 (IBAN DE95 8705 2000 0123 4567 89, creditor id
// DE98ZZZ09999999999) with the fee account 4710 for returned debits; the
// tenants of mieter() get a unit each, their bank details and mandates.
class MietshausTest : public OnlineBankingTest {
protected:
    struct Mieter {
        int knr;
        const char* name;
        double miete;
        int sepaArt; // 0 first collection, 1 recurring
        const char* bic;
        const char* iban;
        const char* blz;
        const char* konto;
        bool lastschrift = true; // pays by direct debit
    };
    virtual std::vector<Mieter> mieter() const = 0;

    std::unique_ptr<TU1_DM> u1;
    std::unique_ptr<TOnlineBDlg> dlg;
    QTemporaryDir sepaOrdner;
    Voreinstellungen alt;

    void SetUp() override
    {
        OnlineBankingTest::SetUp();
        mietmodulAnlegen(u1, alt);
        Vars->AktVerwNr = 1;
        Vars->AlleObjekte = 0;
        Vars->AktONR = 1;
        Vars->BasisPfad = userDir.path() + u'/';
        IniFile(TVars::DomvIniFileName()).writeString(QStringLiteral("ONLBANKING"), QStringLiteral("Verzeichnis"), ordner.path());

        db().execute(QStringLiteral("update BANKEN set BIC = 'CHEKDE81XXX', IBAN = 'DE95870520000123456789', "
                                    "INHABER = 'WEG Parkhaus', KSTAND = 1000 where NR = 11"));
        db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR = 11, SEPA_CI = 'DE98ZZZ09999999999', "
                                    "BKVON = '2024-01-01', BKBIS = '2024-12-31' where ONR = 1"));
        konto(1, 4710, QStringLiteral("Rücklastschriftgebühren"), 1);
        db().execute(QStringLiteral("update OBJEKTE set BKTORUECKLAS = 4710 where ONR = 1"));
        int einheit = 0;
        for (const Mieter& m : mieter()) {
            Einheiten::anlegen(db(), 1, ++einheit);
            const SqlParams werte{{QStringLiteral("BNAME"), QString::fromUtf8(m.name)},
                                  {QStringLiteral("BVNAME"), QStringLiteral("Eva")},
                                  {QStringLiteral("BLASTJA"), m.lastschrift ? QStringLiteral("J") : QStringLiteral("N")},
                                  {QStringLiteral("VBEGINN"), QDate(2020, 1, 1)},
                                  {QStringLiteral("BEWSTATUS"), 0},
                                  {QStringLiteral("SOLLTAG"), QVariant()},
                                  {QStringLiteral("BBANK"), QStringLiteral("Bank")},
                                  {QStringLiteral("BBLZ"), QLatin1String(m.blz)},
                                  {QStringLiteral("BKONTO"), QLatin1String(m.konto)},
                                  {QStringLiteral("BBIC"), QLatin1String(m.bic)},
                                  {QStringLiteral("BIBAN"), QLatin1String(m.iban)},
                                  {QStringLiteral("SEPA_MAN_NR"), QStringLiteral("M-1-%1").arg(m.knr)},
                                  {QStringLiteral("SEPA_MAN_DAT"), QDate(2020, 1, 1)},
                                  {QStringLiteral("SEPA_MAN_ART"), m.sepaArt}};
            for (auto it = werte.cbegin(); it != werte.cend(); ++it)
                db().execute(QStringLiteral("update BEWOHNER set %1 = :W where ONR = 1 and KNR = :K").arg(it.key()),
                             {{QStringLiteral("W"), it.value()}, {QStringLiteral("K"), m.knr}});
            db().execute(QStringLiteral("update or insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1) values "
                                        "(1, :K, 1, '2020-01-01', :B) matching (ONR, KNR, ZPOS)"),
                         {{QStringLiteral("K"), m.knr}, {QStringLiteral("B"), m.miete}});
        }
        db().commitRetaining();
        buchungswerte() = Buchungswerte{};
        buchungswerte().OnlineModus = true;
        BuchenDlg = new TBuchenDlg(*dm, *dm2);
        BuchenDlg->Z.BelegNrHausNr = -1;
    }
    void TearDown() override
    {
        fensterSchliessen();
        delete BuchenDlg;
        BuchenDlg = nullptr;
        buchungswerte() = Buchungswerte{};
        voreinstellungen() = alt;
        U1_DM = nullptr;
        u1.reset();
        OnlineBankingTest::TearDown();
    }

    void fensterSchliessen()
    {
        if (dlg && dlg->isVisible())
            dlg->reject();
        dlg.reset();
    }
    QVariant spalte(int nr, const char* col)
    {
        return value(QStringLiteral("select %1 from BAUSZUG940 where NR = :N").arg(QLatin1String(col)), {{QStringLiteral("N"), nr}});
    }
    double offen(int knr)
    {
        return value(QStringLiteral("select coalesce(sum(OPBETRAG), 0) from BUCHUNG where ONRSOLL = 1 and KSOLL = :K"),
                     {{QStringLiteral("K"), knr}})
            .toDouble();
    }
    // The accounts the dunning list of house 1 shows on 30 June, by number.
    QList<int> mahnliste()
    {
        Dataset& ds = u1->MahnlistIBQuery;
        ds.close();
        Mahnliste::anzeigeEinrichten(ds, QStringLiteral("€"));
        Mahnliste::parameterSetzen(ds, {.onr = 1, .verwNr = 1, .abDatum = QDate(2024, 6, 30)});
        ds.open();
        QList<int> konten;
        for (int r = 0; r < ds.recordCount(); ++r)
            konten << ds.value(r, QStringLiteral("KNR")).toInt();
        ds.close();
        std::sort(konten.begin(), konten.end());
        return konten;
    }
    double kontostand() { return value(QStringLiteral("select KSTAND from BANKEN where NR = 11")).toDouble(); }
};

}
