#pragma once
#include "receivables/Zahlungstermine.h"
#include "receivables/tests/ReceivablesFixture.h"

namespace domv::test {

// House 1 of the accounting fixture with a paying bank that has bank data, a
// supplier with bank data, a reserve position (allocation account 4900, reserve
// 2750, stock account 30200) and the house's second direct-debit bank.
class ZahlungstermineTest : public ReceivablesTest {
protected:
    void SetUp() override
    {
        ReceivablesTest::SetUp();
        musterhaus();
        zahlerBank(5, QStringLiteral("WEG Parkhaus"), QStringLiteral("Stadtsparkasse"), QStringLiteral("37050198"),
                   QStringLiteral("1234567"), QStringLiteral("COLSDE33XXX"), QStringLiteral("DE12370501980001234567"));
        konto(1, 1810, QStringLiteral("Stadtsparkasse"), 20, {{QStringLiteral("BANKNR"), 5}});
        kontakt(11, 70005, QStringLiteral("Elektro Blitz"),
                {{QStringLiteral("KONTOINH"), QStringLiteral("Blitz GmbH")}, {QStringLiteral("BANK"), QStringLiteral("Volksbank")},
                 {QStringLiteral("BLZ"), QStringLiteral("37060193")}, {QStringLiteral("KONTO"), QStringLiteral("999")},
                 {QStringLiteral("IBAN"), QStringLiteral("DE89370601930000000999")}, {QStringLiteral("BIC"), QStringLiteral("GENODED1PAX")}});
        // The house's own reserve position: allocated on 4900 into 2750.
        const int pos = value(QStringLiteral("select NR from RUECKPOS where ONR=1")).toInt();
        db().execute(QStringLiteral("update RUECKPOS set KZUF=4900, KNRP=2750 where NR=:NR"), {{QStringLiteral("NR"), pos}});
        konto(1, 4900, QStringLiteral("Zuführung Rücklage"), 1, {{QStringLiteral("RLPOS"), pos}});
        db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR2=5 where ONR=1"));
        db().commitRetaining();
    }

    // A single payment date of kind 2 as the editor makes it.
    Zahlungstermin termin(double betrag, const QDate& faellig, const QString& text = QStringLiteral("Wartung"))
    {
        Zahlungstermin z;
        z.haus = 1;
        z.konto = 4000;
        z.kontoStr = QStringLiteral("4000 Hausmeister");
        z.gkonto = 5;
        z.gkontoStr = QStringLiteral("70005 Elektro Blitz");
        z.liefnr = 70005;
        z.text = text;
        z.betrag = betrag;
        z.faellig = faellig;
        z.mwst = 19.0;
        z.vzweck1 = text.left(27);
        return z;
    }
    Splitposten split(int konto, double betrag, const QString& text = QStringLiteral("Teil"))
    {
        return {1, konto, QString::number(konto) + QStringLiteral(" Konto"), text, 19.0, betrag};
    }
    int neu(const Zahlungstermin& z)
    {
        Zahlungstermine::Eingabe e;
        e.werte = z;
        return Zahlungstermine::speichern(db(), e).value(0);
    }
    int splitNeu(const Zahlungstermin& z, const QList<Splitposten>& s)
    {
        Zahlungstermine::Eingabe e;
        e.werte = z;
        e.split = true;
        e.splits = s;
        return Zahlungstermine::speichern(db(), e).value(0);
    }
    int anzahl(const QString& sql, const SqlParams& p = {}) { return value(sql, p).toInt(); }
};

}
