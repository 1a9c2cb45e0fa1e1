#pragma once
#include "accounting/tests/AccountingFixture.h"
#include "core/datamod/TU1_DM.h"
#include "core/WindowRegistry.h"
#include "specialproperty/SEVRegeln.h"

namespace domv::test {

// Stands in for the contract editor and the statement window while it lives: each
// records the house and contract it was opened on (the editor saves nothing).
struct Vertragsfenster {
    QList<QVariantList> editor, auszug;
    Vertragsfenster()
    {
        WindowRegistry::instance().add(QStringLiteral("TSEVDatenDlg"), [this](QVariantMap& f) {
            editor << QVariantList{f.value(QStringLiteral("ONR")), f.value(QStringLiteral("SEVKNR"))};
            return false;
        });
        WindowRegistry::instance().add(QStringLiteral("TSEVKAuszugDlg"), [this](QVariantMap& f) {
            auszug << QVariantList{f.value(QStringLiteral("AuszugONR")), f.value(QStringLiteral("AuszugSEVKNR"))};
            return true;
        });
    }
    ~Vertragsfenster()
    {
        WindowRegistry::instance().remove(QStringLiteral("TSEVDatenDlg"));
        WindowRegistry::instance().remove(QStringLiteral("TSEVKAuszugDlg"));
    }
    Vertragsfenster(const Vertragsfenster&) = delete;
    Vertragsfenster& operator=(const Vertragsfenster&) = delete;
};

// The accounting fixture with what special-property contracts need: houses of
// each kind, units with their owner accounts, owner persons and contracts.
class SEVTest : public AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        Vars->SEVAusgabeArten = {QStringLiteral("Verwaltervergütung"), QStringLiteral("Hausgeld an WEG"),
                                 QStringLiteral("Zuführung Sonderrücklage"), QStringLiteral("Entnahmen (Miete an Eigentümer)"),
                                 QStringLiteral("Sonstige Ausgaben")};
        Vars->SEVEinnahmeArten = {QStringLiteral("Mietgutschrift"), QStringLiteral("Mehrerlös (Garantiemiete)"),
                                  QStringLiteral("Mietzuschuß (Mindestmietgarantie)"),
                                  QStringLiteral("Garantiegeber (Mindestmietgarantie)"), QStringLiteral("Sonstige Einnahmen")};
        Vars->AktVerwNr = 1;
        Vars->AlleObjekte = 0;
        db().execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (2, 'Andere Verwaltung') matching (NR)"));
    }

    // A house of the administrator (kind 0 rental, 1 association only, 2 both).
    void sevHaus(int onr, const QString& name, int bsonst = 0, int verwNr = 1)
    {
        haus(onr, name, bsonst);
        db().execute(QStringLiteral("update OBJEKTE set VERWNR=:V where ONR=:ONR"), {{QStringLiteral("V"), verwNr}, {QStringLiteral("ONR"), onr}});
    }
    // The house's ten sub-accounts of special property (50-54, 60-64) in its chart.
    void unterkontenAnlegen(int onr)
    {
        for (const SqlParams& k : SEVRegeln::unterkonten(onr)) {
            QStringList cols, vals;
            for (auto it = k.cbegin(); it != k.cend(); ++it) {
                cols << it.key();
                vals << u':' + it.key();
            }
            db().execute(QStringLiteral("insert into KONTEN (%1) values (%2)").arg(cols.join(u','), vals.join(u',')), k);
        }
    }
    // Rental house 1 "Mietshaus Nord" with bank 1 (account 1800), unit 1 and owner 7 (Hans Müller).
    void nordhausMitWhg1()
    {
        sevHaus(1, QStringLiteral("Mietshaus Nord"));
        bank(1, 1, 1800, 0, QStringLiteral("Sparkasse"));
        einheit(1, 1, QStringLiteral("Whg 1"));
        person(7, QStringLiteral("Müller"), QStringLiteral("Hans"));
    }
    // Rental house 1 "Mietshaus Nord" with its sub-accounts, unit 1, owner 7 (Hans Müller)
    // and the contract of the unit, which posts through the house's bank 7 (account 1100)
    // and pays the house money to the association; committed. Gives the contract's account.
    int hausMitVertrag()
    {
        sevHaus(1, QStringLiteral("Mietshaus Nord"));
        unterkontenAnlegen(1);
        einheit(1, 1, QStringLiteral("Whg 1"));
        person(7, QStringLiteral("Müller"), QStringLiteral("Hans"));
        bank(7, 1, 1100, 0, QStringLiteral("SEV-Konto"));
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 7, 1100)"));
        const int sevknr = vertrag(1, 1, 7);
        db().execute(QStringLiteral("update SEVERTRAG set SEVBANKNR=7, HGWEG=1"));
        db().commitRetaining();
        return sevknr;
    }
    // House 1 "Mietshaus Nord" of the kind bsonst with unit 1 and owner 7 (Hans Müller), no contract yet.
    void hausMitEigentuemer(int bsonst)
    {
        sevHaus(1, QStringLiteral("Mietshaus Nord"), bsonst);
        einheit(1, 1, QStringLiteral("Whg 1"));
        person(7, QStringLiteral("Müller"), QStringLiteral("Hans"));
    }
    // A unit with its tenant and owner accounts (made by the unit's trigger).
    void einheit(int onr, int enr, const QString& ebez)
    {
        db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ) values (:ONR, :ENR, :EBEZ)"),
                     {{QStringLiteral("ONR"), onr}, {QStringLiteral("ENR"), enr}, {QStringLiteral("EBEZ"), ebez}});
    }
    void person(int eignr, const QString& name, const QString& vorname)
    {
        db().execute(QStringLiteral("update or insert into EIGADR (EIGNR, ENAME, EVNAME) values (:N, :NAME, :VN) matching (EIGNR)"),
                     {{QStringLiteral("N"), eignr}, {QStringLiteral("NAME"), name}, {QStringLiteral("VN"), vorname}});
    }
    // A contract of the unit; an invalid date stands for the open start or end.
    int vertrag(int onr, int enr, int eignr, const QDate& von = {}, const QDate& bis = {}, int hgweg = 0)
    {
        const int sevknr = SEVRegeln::vertragsKonto(enr);
        const int eigknr = SEVRegeln::eigentuemerKonto(enr);
        db().execute(QStringLiteral("insert into SEVERTRAG (ONR, SEVKNR, EIGKNR, EIGNR, DATUMVON, DATUMBIS, HGWEG, BELEGNR) "
                                    "values (:ONR, :SEVKNR, :EIGKNR, :EIGNR, :VON, :BIS, :HGWEG, 0)"),
                     {{QStringLiteral("ONR"), onr},
                      {QStringLiteral("SEVKNR"), sevknr},
                      {QStringLiteral("EIGKNR"), eigknr},
                      {QStringLiteral("EIGNR"), eignr},
                      {QStringLiteral("VON"), von.isValid() ? von : SEVRegeln::offenerBeginn()},
                      {QStringLiteral("BIS"), bis.isValid() ? bis : SEVRegeln::offenesEnde()},
                      {QStringLiteral("HGWEG"), hgweg}});
        db().execute(QStringLiteral("update KONTEN set SEVKNR=:S where ONR=:ONR and KNR=:K"),
                     {{QStringLiteral("S"), sevknr}, {QStringLiteral("ONR"), onr}, {QStringLiteral("K"), eigknr}});
        return sevknr;
    }
    // An item of a contract's sub-ledger.
    int posten(int onr, int sevknr, int knr, double betrag, const QVariant& lbnr = {}, int status = 0)
    {
        const int bnr = int(db().genId(QStringLiteral("SEVMIETEN_BNR_GEN")));
        db().execute(QStringLiteral("insert into SEVMIETEN (BNR, ONR, KNR, SEVKNR, DATUM, BETRAG, TEXT, STATUS, LBNR) "
                                    "values (:BNR, :ONR, :KNR, :SEVKNR, '2024-03-01', :BETRAG, 'Posten', :STATUS, :LBNR)"),
                     {{QStringLiteral("BNR"), bnr},
                      {QStringLiteral("ONR"), onr},
                      {QStringLiteral("KNR"), knr},
                      {QStringLiteral("SEVKNR"), sevknr},
                      {QStringLiteral("BETRAG"), betrag},
                      {QStringLiteral("STATUS"), status},
                      {QStringLiteral("LBNR"), lbnr}});
        return bnr;
    }
    // A posting of the house ledger that belongs to a contract.
    int vertragsBuchung(int onr, int kSoll, int kHaben, double betrag, int sevknr, const QVariant& lbnr = {})
    {
        const int bnr = buchung(onr, kSoll, onr, kHaben, betrag, QDate(2024, 3, 1));
        db().execute(QStringLiteral("update BUCHUNG set SEVKNR=:S, LBNR=:L where BNR=:B"),
                     {{QStringLiteral("S"), sevknr}, {QStringLiteral("L"), lbnr}, {QStringLiteral("B"), bnr}});
        return bnr;
    }
    int anzahl(const QString& sql, const SqlParams& p = {}) { return value(sql, p).toInt(); }
};

}
