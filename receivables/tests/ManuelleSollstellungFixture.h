#pragma once
#include "accounting/tests/AccountingFixture.h"

namespace domv::test {

// House 1 of both kinds of management with rent (class 10) and service charges
// (11) for tenants and house money (15) and a reserve (16) for owners; paying
// banks 1 (LEVBANKNR) and 2 (LEVBANKNR2); tenant 100100 Maier and owner 200100
// Ernst with their bank data.
class ManuelleSollstellungTest : public AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        haus(1, QStringLiteral("Parkhaus"), 2);
        db().execute(QStringLiteral("delete from VORAUSZ where ONR = 1"));
        art(901, QStringLiteral("Miete"), 10, 60000);
        art(902, QStringLiteral("Betriebskosten"), 11, 60010);
        art(911, QStringLiteral("Hausgeld"), 15, 60100);
        art(912, QStringLiteral("Rücklage"), 16, 60110);
        bank(1, 1, 1800, 0, QStringLiteral("Sparkasse"));
        bank(2, 1, 1810, 0, QStringLiteral("Volksbank"));
        db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR = 1, LEVBANKNR2 = 2 where ONR = 1"));
        konto(1, 100100, QStringLiteral("Maier"), 60);
        konto(1, 200100, QStringLiteral("Ernst"), 62);
        db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, BNAME, BBANK, BBIC, BIBAN) values "
                                    "(1, 100100, 'Maier', 'Sparkasse KölnBonn', 'COLSDE33XXX', 'DE89370400440532013000')"));
        db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EBANK, EBIC, EIBAN) values "
                                    "(1, 'Ernst', 'Volksbank', 'GENODEF1S01', 'DE02120300000000202051')"));
        db().execute(QStringLiteral("insert into EIGENTUEMER (ONR, KNR, EIGNR) values (1, 200100, 1)"));
        db().commitRetaining();
        Vars->AktONR = 1;
        Vars->AktENR = 1;
        Vars->AktVerwNr = 1;
    }
    void art(int nr, const QString& bez, int klasse, int knr)
    {
        db().execute(QStringLiteral("insert into VORAUSZ (NR, ONR, BEZ, KKLASSE, SOLL, MONAT, PRIOR, KNR) values (:NR, 1, :B, :K, 1, 1, 1, :KNR)"),
                     {{QStringLiteral("NR"), nr}, {QStringLiteral("B"), bez}, {QStringLiteral("K"), klasse}, {QStringLiteral("KNR"), knr}});
    }
    // The owner is under a special-property contract through 2030.
    void seVertrag()
    {
        db().execute(QStringLiteral("insert into SEVERTRAG (ONR, SEVKNR, EIGKNR, EIGNR, HGWEG, DATUMVON, DATUMBIS) "
                                    "values (1, 300100, 200100, 1, 0, '2010-01-01', '2030-12-31')"));
        db().commitRetaining();
    }
    // A transfer order as the transfer editor saves it, without an open item.
    int auftrag(double betrag)
    {
        const int anr = int(db().genId(QStringLiteral("AUFTRAG_ANR_GEN")));
        db().execute(QStringLiteral("insert into AUFTRAG (ANR, AART, DATUM, DRUCKEN, BETRAG, EMPF, ONR, KNR) "
                                    "values (:ANR, 1, current_date, 'J', :B, 'Maier', 1, 100100)"),
                     {{QStringLiteral("ANR"), anr}, {QStringLiteral("B"), betrag}});
        db().commitRetaining();
        return anr;
    }
    // Posting fails for every row with this text.
    void fehlerBeiText(const QString& text)
    {
        db().executeScript(QStringLiteral("SET TERM ^ ;\n"
                                          "CREATE EXCEPTION E_TEST_MS 'Sollstellung abgelehnt'^\n"
                                          "CREATE TRIGGER T_TEST_MS FOR BUCHUNG BEFORE INSERT AS BEGIN\n"
                                          "  IF (NEW.TEXT = '%1') THEN EXCEPTION E_TEST_MS;\n"
                                          "END^\n"
                                          "SET TERM ; ^\n")
                               .arg(text));
        db().commitRetaining();
    }
    int anzahl(const QString& where = QStringLiteral("1 = 1"))
    {
        return value(QStringLiteral("select count(*) from BUCHUNG where ") + where).toInt();
    }
};

}
