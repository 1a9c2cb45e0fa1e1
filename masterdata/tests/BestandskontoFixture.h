#pragma once
#include "core/datamod/TDM_2.h"
#include "masterdata/Bestandskonten.h"
#include "masterdata/tests/StammdatenFixture.h"

namespace domv::test {

// Bank, cash and investment accounts, their links to houses and the list of them.
class Bestandskonto : public Stammdaten {
protected:
    Dataset& banken() { return DM_2->BankIBDataSet; }
    int konto(const QString& kurz, int art, const QString& bez = QStringLiteral("Bank"))
    {
        const int nr = int(db().genId(QStringLiteral("BANKEN_NR_GEN")));
        db().execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, BEZEICHNUNG, KONTO, INHABER) values (:NR, :A, :K, :B, '4711', 'Inhaber')"),
                     {{QStringLiteral("NR"), nr}, {QStringLiteral("A"), art}, {QStringLiteral("K"), kurz}, {QStringLiteral("B"), bez}});
        return nr;
    }
    void link(int onr, int bank, int knr)
    {
        db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KBEZ, KBRUTTOWJ, OPBETRAG, RFREI1) values (:O, :K, 'Bank', 0, 0, 0)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}});
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (:O, :B, :K)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("B"), bank}, {QStringLiteral("K"), knr}});
    }
    QStringList gelistet(const Bestandskonten::Filter& f)
    {
        Dataset& ds = banken();
        ds.close();
        ds.setSelectSql(Bestandskonten::listenSelect(f));
        Bestandskonten::listenParameter(ds, f);
        ds.open();
        QStringList out;
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.value(r, QStringLiteral("KURZBEZ")).toString();
        ds.close();
        return out;
    }
};

}
