#pragma once
#include "core/IniFile.h"
#include "reserves/IstVorauszahlungen.h"
#include "settlements/Abrechnungsberechnung.h"
#include "settlements/Abrechnungslauf.h"
#include "settlements/Abrechnungstabellen.h"
#include "settlements/Personenanteile.h"
#include "settlements/tests/SettlementsFixture.h"

#include <QList>
#include <map>
#include <memory>

namespace domv::test {

// A small rental house settled for 2013 (house 1, kind 0): five units of 45, 60,
// 75, 90 and 105 m², ten cost accounts on area, person, per-day and meter keys,
// unit 3 changing tenants on 31.05., unit 5 vacant until 14.03., advances paid
// monthly (unit 2's tenant misses March and April). The run is prepared as the
// settlement dialog leaves it: accounts marked, shares and key totals computed,
// the paid advances loaded.
class AbrechnungshausTest : public SettlementsTest {
protected:
    // The settlement dialog's stored choices gone, as on a first run.
    static void auswahlVorgabenLoeschen() { IniFile(TVars::DomvIniFileName()).eraseSection(QStringLiteral("ABRAUSW")); }

    static constexpr int kHaus = 1;
    const QDate kVon{2013, 1, 1};
    const QDate kBis{2013, 12, 31};

    // Keys of the house.
    static constexpr int kFlaeche = 1;  // area, proportional
    static constexpr int kPersonen = 2; // persons times days
    static constexpr int kTage = 3;     // per day, share 1
    static constexpr int kWasser = 4;   // water meter (meter 1)
    static constexpr int kWaerme = 5;   // heat meter (meter 2)

    struct Person {
        int knr;
        int enr;
        QString name;
        QDate von, bis;
        double flaeche;
        double wasserAnf, wasserEnde, wasserFaktor;
        double waermeAnf, waermeEnde;
        double bkMonat, hkMonat;     // monthly advances
        QList<int> fehlendeMonate;   // months without payment
        QList<std::pair<QDate, int>> personen; // person counts from a date
        bool leerstand = false;
    };
    QList<Person> personen;

    struct Kostenkonto {
        int knr;
        QString name;
        int kkst; // 1 service charges, 2 heating
        int klasse;
        int key1, proz1, key2, proz2; // percent times 100
        double betrag;                 // the period's invoices (income: credited)
        bool fest = false;             // meter key: its amount entered as fixed amount
    };
    QList<Kostenkonto> kostenkonten;

    Abrechnungslauf lauf;
    std::unique_ptr<IstVorauszahlungen> vz;
    std::unique_ptr<Abrechnungsberechnung> berechnung;
    Abrechnungsberechnung::Parameter parameter;

    void SetUp() override
    {
        SettlementsTest::SetUp();
        if (HasFatalFailure())
            return;
        Land = 1;
        SEPAFormat = true;
        Vars->AbrNachkommastellen = 2;
        Vars->AbrAuswArt = 1;
        IniFile ini(TVars::DomvIniFileName());
        ini.writeString(QStringLiteral("MAWagnis"), QStringLiteral("MAW"), QStringLiteral("2"));
    }
    void TearDown() override
    {
        berechnung.reset();
        vz.reset();
        SettlementsTest::TearDown();
    }

    void abrechnungshausAnlegen()
    {
        haus(kHaus, 0, QStringLiteral("Birkenhof"));
        db().execute(QStringLiteral("update OBJEKTE set HEIZEXTERN='J' where ONR=1"));
        aktuellesHaus(kHaus);
        auto key = [this](int nr, const QString& bez, const QString& einheit, int art, int zsumme) {
            db().execute(QStringLiteral("update BUSCHLU set BEZ=:B, EINHEIT=:E, ART=:A, ZSUMME=:Z, ZAEHLER=:J where ONR=1 and NR=:NR"),
                         {{QStringLiteral("B"), bez}, {QStringLiteral("E"), einheit}, {QStringLiteral("A"), art}, {QStringLiteral("Z"), zsumme},
                          {QStringLiteral("J"), art == 4 ? QStringLiteral("J") : QStringLiteral("N")}, {QStringLiteral("NR"), nr}});
        };
        key(kFlaeche, QStringLiteral("Wohnfläche"), QStringLiteral("qm"), 1, 0);
        key(kPersonen, QStringLiteral("Personen"), QStringLiteral("Pers"), 2, 0);
        key(kTage, QStringLiteral("Tage"), QStringLiteral("Tage"), 2, 0);
        key(kWasser, QStringLiteral("Wasser"), QStringLiteral("m³"), 4, 1);
        key(kWaerme, QStringLiteral("Wärme"), QStringLiteral("kWh"), 4, 2);

        const QDate j = kVon;
        personen = {
            {100100, 1, QStringLiteral("Acker"), j, kBis, 45, 10, 30, 1, 0, 100, 150, 80, {}, {{j, 1}}},
            {100200, 2, QStringLiteral("Berg"), j, kBis, 60, 20, 50, 1.5, 0, 150, 200, 100, {3, 4}, {{j, 2}, {QDate(2013, 7, 1), 3}}},
            {100301, 3, QStringLiteral("Cramer"), j, QDate(2013, 5, 31), 75, 0, 10, 1, 0, 80, 180, 90, {}, {{j, 2}}},
            {100300, 3, QStringLiteral("Dorn"), QDate(2013, 6, 1), kBis, 75, 0, 15, 1, 0, 120, 170, 85, {}, {{QDate(2013, 6, 1), 1}}},
            {100400, 4, QStringLiteral("Ebert"), j, kBis, 90, 0, 25, 1, 0, 200, 220, 120, {}, {{j, 4}}},
            {100501, 5, QStringLiteral("Leerstand"), j, QDate(2013, 3, 14), 105, 0, 0, 1, 0, 0, 0, 0, {}, {}, true},
            {100500, 5, QStringLiteral("Fuchs"), QDate(2013, 3, 15), kBis, 105, 0, 12, 1, 0, 90, 190, 95, {}, {{QDate(2013, 3, 15), 2}}},
        };
        for (int e = 1; e <= 5; ++e)
            db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (1, :E, :B, 'Wohnung') "),
                         {{QStringLiteral("E"), e}, {QStringLiteral("B"), QStringLiteral("Whg %1").arg(e)}});
        int lfnr = 1;
        for (const Person& p : personen) {
            db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, ENR, KABRECHNEN, IHRABRVON, IHRABRBIS, "
                                        "KBRUTTOWJ, OPBETRAG, RFREI1) values (1, :K, :KS, :N, 'J', :KL, :E, 1, :V, :B, 0, 0, 0) matching (ONR, KNR)"),
                         {{QStringLiteral("K"), p.knr}, {QStringLiteral("KS"), TVars::KNRToStr(p.knr)}, {QStringLiteral("N"), p.name},
                          {QStringLiteral("KL"), p.leerstand ? 60 : 61}, {QStringLiteral("E"), p.enr}, {QStringLiteral("V"), p.von}, {QStringLiteral("B"), p.bis}});
            if (!p.leerstand)
                db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, ENR, ID, BNAME, BVNAME, BANREDE, BBRIEFAN, BSTR, BPLZORT, VBEGINN, VENDE, "
                                            "BMWSTAUSW, EMAIL_JA, FAX_JA) values (1, :K, :E, :K, :N, 'Anna', 'Frau', 'Sehr geehrte Frau', 'Birkenweg 1', "
                                            "'80331 München', :V, :B, 'N', 'N', 'N') matching (ONR, KNR)"),
                             {{QStringLiteral("K"), p.knr}, {QStringLiteral("E"), p.enr}, {QStringLiteral("N"), p.name}, {QStringLiteral("V"), p.von},
                              {QStringLiteral("B"), p.bis}});
            db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR, S1, S3) values (1, :K, :S1, 1) matching (ONR, KNR)"),
                         {{QStringLiteral("K"), p.knr}, {QStringLiteral("S1"), p.knr % 100 == 0 ? p.flaeche : 0.0}});
            if (p.wasserEnde != 0 || p.waermeEnde != 0) {
                zaehler(kHaus, p.knr, 1, p.wasserAnf, p.wasserEnde, p.wasserFaktor);
                zaehler(kHaus, p.knr, 2, p.waermeAnf, p.waermeEnde, 1);
            } else
                db().execute(QStringLiteral("delete from WZAEHLER where ONR=1 and KNR=:K"), {{QStringLiteral("K"), p.knr}});
            db().execute(QStringLiteral("delete from PERSONEN where ONR=1 and KNR=:K"), {{QStringLiteral("K"), p.knr}});
            for (const auto& [ab, anz] : p.personen)
                db().execute(QStringLiteral("insert into PERSONEN (LFNR, ONR, KNR, ANZ, AB, PTNR) values (:L, 1, :K, :A, :AB, 1)"),
                             {{QStringLiteral("L"), lfnr++}, {QStringLiteral("K"), p.knr}, {QStringLiteral("A"), anz}, {QStringLiteral("AB"), ab}});
            // Monthly advances on the first of each month of the tenancy.
            for (int m = 1; m <= 12; ++m) {
                const QDate am(2013, m, 1);
                if (am < p.von || am > p.bis || p.fehlendeMonate.contains(m) || p.leerstand)
                    continue;
                zahlung(p.knr, 11, p.bkMonat, am);
                zahlung(p.knr, 12, p.hkMonat, am);
            }
        }

        kostenkonten = {
            {4000, QStringLiteral("Grundsteuer"), 1, 1, kFlaeche, 10000, 0, 0, 1234.56},
            {4010, QStringLiteral("Müllabfuhr"), 1, 1, kPersonen, 10000, 0, 0, 987.65},
            {4020, QStringLiteral("Wasser"), 1, 1, kWasser, 10000, 0, 0, 2345.67, true},
            {4030, QStringLiteral("Hausmeister"), 1, 1, kTage, 10000, 0, 0, 1500.00},
            {4040, QStringLiteral("Versicherung"), 1, 1, kFlaeche, 6000, kTage, 4000, 876.54},
            {4050, QStringLiteral("Gartenpflege"), 1, 1, kFlaeche, 10000, 0, 0, 450.00},
            {4060, QStringLiteral("Allgemeinstrom"), 1, 1, kFlaeche, 5000, kPersonen, 5000, 333.34},
            {4070, QStringLiteral("Erträge Waschküche"), 1, 19, kFlaeche, 10000, 0, 0, 120.00},
            {4080, QStringLiteral("Heizung"), 2, 1, kFlaeche, 3000, kWaerme, 7000, 5432.10, true},
            {4090, QStringLiteral("Wartung Heizung"), 2, 1, kTage, 10000, 0, 0, 765.43},
        };
        for (const Kostenkonto& k : kostenkonten) {
            db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, KKSTNR, KUSCHLNR1, KUSCHLPROZ1, KUSCHLNR2, "
                                        "KUSCHLPROZ2, KBRUTTOWJ, OPBETRAG, MAW, RFREI1, FESTBPROZ) values (1, :K, :KS, :N, 'J', :KL, :KK, :S1, :P1, :S2, :P2, "
                                        "0, 0, 0, 0, 0) matching (ONR, KNR)"),
                         {{QStringLiteral("K"), k.knr}, {QStringLiteral("KS"), QString::number(k.knr)}, {QStringLiteral("N"), k.name},
                          {QStringLiteral("KL"), k.klasse}, {QStringLiteral("KK"), k.kkst}, {QStringLiteral("S1"), k.key1}, {QStringLiteral("P1"), k.proz1},
                          {QStringLiteral("S2"), k.key2}, {QStringLiteral("P2"), k.proz2}});
            if (k.klasse == 19)
                buchung(1800, k.knr, k.betrag, QDate(2013, 6, 30));
            else
                buchung(k.knr, 1800, k.betrag, QDate(2013, 3, 1));
            if (k.fest) // as "&Weiter" in the fixed amounts leaves it
                db().execute(QStringLiteral("update KONTEN set OPBETRAG=:B, MAW=:B where ONR=1 and KNR=:K"),
                             {{QStringLiteral("B"), k.betrag}, {QStringLiteral("K"), k.knr}});
        }
        // Not to be allocated, and an invoice of the next year.
        buchung(4030, 1800, 200.00, QDate(2013, 8, 1), QStringLiteral("J"));
        buchung(4040, 1800, 300.00, QDate(2014, 1, 15));
        db().commitRetaining();
    }

    // A posting of the house by value date; nichtUmlegen "J" keeps it from the allocation.
    void buchung(int soll, int haben, double betrag, const QDate& datum, const QString& nichtUmlegen = QStringLiteral("N"))
    {
        const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, GN, TEXT, NICHTUMLEGEN, MWST) "
                                    "values (:BNR, 1, :S, 1, :H, :D, :D, :B, 0, 'Rechnung', :NU, 0)"),
                     {{QStringLiteral("BNR"), bnr}, {QStringLiteral("S"), soll}, {QStringLiteral("H"), haben}, {QStringLiteral("D"), datum},
                      {QStringLiteral("B"), betrag}, {QStringLiteral("NU"), nichtUmlegen}});
    }
    // A tenant's payment of an advance kind (11 service charges, 12 heating).
    void zahlung(int knr, int art, double betrag, const QDate& datum)
    {
        const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, ARTOP, GN, TEXT) "
                                    "values (:BNR, 1, 1800, 1, :K, :D, :D, :B, :A, 0, 'Zahlung')"),
                     {{QStringLiteral("BNR"), bnr}, {QStringLiteral("K"), knr}, {QStringLiteral("D"), datum}, {QStringLiteral("B"), betrag},
                      {QStringLiteral("A"), art}});
    }

    // What the settlement dialog does before the computation: key totals over the
    // accounts of the period, the chosen persons marked, shares and advances.
    void laufVorbereiten(bool istVZ = true, int personenArt = 7)
    {
        Vars->LoadUmlageschluessel(kHaus, false, db());
        Vars->LoadHeizKeys(kHaus, db());
        dm->SumShares(kHaus, kBis);
        db().execute(QStringLiteral("update KONTEN set KABRECHNEN=2 where ONR=1 and KABRECHNEN=1"));
        Personenanteile(db(), *Vars).RecalcPersonShares(1, personenArt, kVon, kBis);
        vz = std::make_unique<IstVorauszahlungen>(db(), *Vars);
        vz->oeffnen();
        vz->LoadIstVorauszahlungen(istVZ, kVon, kBis);
        lauf.vorauszahlungenZuruecksetzen();
        lauf.vorauszahlungenUebernehmen(vz->summen());
        berechnung = std::make_unique<Abrechnungsberechnung>(db(), *Vars, *dm, lauf, *vz);
        parameter = {};
        parameter.PersonenArt = personenArt;
        parameter.KostenArt = 3;
        parameter.IstVZ = istVZ;
        parameter.AbrVon = kVon;
        parameter.AbrBis = kBis;
        parameter.Datum = QDate(2014, 2, 1);
        parameter.Ort = QStringLiteral("München");
        parameter.ObjektText = QStringLiteral("Birkenhof");
        parameter.BGuth = {QStringLiteral("Ihr Guthaben überweisen wir."), QStringLiteral("Mit freundlichen Grüßen")};
        parameter.BNachz = {QStringLiteral("Bitte überweisen Sie die Nachzahlung.")};
    }

    QVariant ergebnis(int knr, const QString& spalte)
    {
        return wert(QStringLiteral("select %1 from NKMASTER where ONR=1 and KNR=:K").arg(spalte), {{QStringLiteral("K"), knr}});
    }
};

}
