#pragma once
#include "receivables/tests/SollstellungslaufFixture.h"

namespace domv::test {

// House 1 with an expense account for the fee, its bank attached, the
// administrator's creditor 70003 with a contact, and rent debited in May and
// December 2010.
class VerwalterverguetungFixture : public SollstellungslaufTest {
protected:
    void SetUp() override
    {
        SollstellungslaufTest::SetUp();
        musterhaus();
        SEPAFormat = false;
        konto(1, 4500, QStringLiteral("Verwaltergebühr"), 1);
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 1, 1800)"));
        db().execute(QStringLiteral("update BANKEN set INHABER='WEG Parkhaus', BLZ='10010010', BEZEICHNUNG='Sparkasse', "
                                    "BIC='SPKADE1X', IBAN='DE02100100100012345678' where NR=1"));
        db().execute(QStringLiteral("insert into LIEFERAN (KNR, LIEFKNR, NAME, KONTOINH, BANK, BLZ, KONTO, BIC, IBAN) values "
                                    "(70003, 70003, 'Hausverwaltung Kern', '', 'Volksbank', '20020020', '778899', "
                                    "'GENODE1X', 'DE44200200200000778899')"));
        buchung(1, 100100, 1, 60000, 1000.0, QDate(2010, 5, 1), QStringLiteral("Miete 05.10"));
        buchung(1, 100100, 1, 60010, 300.0, QDate(2010, 5, 1), QStringLiteral("BK 05.10"));
        buchung(1, 100100, 1, 60000, 2000.0, QDate(2010, 12, 1), QStringLiteral("Miete 12.10"));
        db().commitRetaining();
    }
    void TearDown() override
    {
        SEPAFormat = false;
        SollstellungslaufTest::TearDown();
    }
    // A fee position of house 1 (monthly, gross, creditor 70003, bank 1); other columns by name.
    void position(int nr, int berechnung, const SqlParams& extra = {})
    {
        QStringList cols{QStringLiteral("NR"), QStringLiteral("ONR"), QStringLiteral("BEZEICHNUNG"), QStringLiteral("BERECHNUNG"),
                         QStringLiteral("SOLLSTELLEN"), QStringLiteral("MWST_ART"), QStringLiteral("MWST_SATZ"),
                         QStringLiteral("KNR"), QStringLiteral("BANKNR"), QStringLiteral("LIEFKNR"), QStringLiteral("UEBERW")};
        SqlParams p{{QStringLiteral("NR"), nr}, {QStringLiteral("ONR"), 1}, {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Vergütung")},
                    {QStringLiteral("BERECHNUNG"), berechnung}, {QStringLiteral("SOLLSTELLEN"), 0}, {QStringLiteral("MWST_ART"), 0},
                    {QStringLiteral("MWST_SATZ"), -1}, {QStringLiteral("KNR"), 4500}, {QStringLiteral("BANKNR"), 1},
                    {QStringLiteral("LIEFKNR"), 70003}, {QStringLiteral("UEBERW"), QStringLiteral("N")}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it) {
            if (!cols.contains(it.key()))
                cols << it.key();
            p.insert(it.key(), it.value());
        }
        db().execute(QStringLiteral("insert into VERWVERG (%1) values (:%2)").arg(cols.join(QStringLiteral(", ")),
                                                                                   cols.join(QStringLiteral(", :"))),
                     p);
        db().commitRetaining();
    }
    int gebuehrBuchungen() { return value(QStringLiteral("select count(*) from BUCHUNG where KSOLL=4500")).toInt(); }
};

}
