#pragma once
#include "core/db/Database.h"
#include "masterdata/tests/StammdatenFixture.h"

namespace domv::test {

// Houses with their bank accounts, bookings and template charts.
class HausBasis : public Stammdaten {
protected:
    void SetUp() override
    {
        Stammdaten::SetUp();
        Vars->AlleObjekte = 0;
    }
    // A house of the management kind art (its payment kinds, reserve position and
    // standard accounts come with it).
    void haus(int onr, int art = 0, int verwnr = 1, const QString& obez = QStringLiteral("Haus"),
              const QString& ostrasse = QStringLiteral("Weg 1"), const QString& ort = QStringLiteral("12000 Stadt"))
    {
        house(onr, verwnr);
        db().execute(QStringLiteral("update OBJEKTE set BSONST=:A, OBEZ=:B, OSTRASSE=:S, OPLZORT=:O where ONR=:N"),
                     {{QStringLiteral("A"), art}, {QStringLiteral("B"), obez}, {QStringLiteral("S"), ostrasse},
                      {QStringLiteral("O"), ort}, {QStringLiteral("N"), onr}});
    }
    // A bank (art 0), cash (1) or investment account (2) of the administration; its number.
    int bestandskonto(const QString& kurz, int art = 0)
    {
        const int nr = int(db().genId(QStringLiteral("BANKEN_NR_GEN")));
        db().execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, BEZEICHNUNG, BLZ, KONTO) values (:NR, :A, :K, :B, '10020030', '4711')"),
                     {{QStringLiteral("NR"), nr}, {QStringLiteral("A"), art}, {QStringLiteral("K"), kurz},
                      {QStringLiteral("B"), kurz + QStringLiteral(" Bank")}});
        return nr;
    }
    // A house ready to be saved in the house dialog: a bank account 1200 chosen for
    // the direct debits and the periods of 2024; the bank account's number.
    int bereitesHaus(int onr, int art, const QString& obez)
    {
        haus(onr, art, 1, obez);
        const int giro = bestandskonto(QStringLiteral("Giro%1").arg(onr));
        anhaengen(onr, giro, 1200);
        db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR=:B, LEVBANKNR2=:B, BKVON=:V, HKVON=:V, BKBIS=:E, HKBIS=:E where ONR=:O"),
                     {{QStringLiteral("B"), giro}, {QStringLiteral("V"), QDate(2024, 1, 1)}, {QStringLiteral("E"), QDate(2024, 12, 31)},
                      {QStringLiteral("O"), onr}});
        db().commitRetaining();
        return giro;
    }
    void anhaengen(int onr, int bank, int knr)
    {
        db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KBEZ, KKLASSE, EA, BANKNR, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                    "values (:O, :K, 'Bank', 20, 4, :B, 0, 0, 0)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("B"), bank}});
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (:O, :B, :K)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("B"), bank}, {QStringLiteral("K"), knr}});
    }
    void buchung(int onr, int ksoll, int khaben = 1200)
    {
        const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG) values (:B, :O, :O, :S, :H, 10)"),
                     {{QStringLiteral("B"), bnr}, {QStringLiteral("O"), onr}, {QStringLiteral("S"), ksoll}, {QStringLiteral("H"), khaben}});
    }
    // A ledger or person account of a house.
    void konto(int onr, int knr, const QString& kbez = QStringLiteral("Konto"))
    {
        db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KBEZ, KBRUTTOWJ, OPBETRAG, RFREI1) values (:O, :K, :B, 0, 0, 0)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("B"), kbez}});
    }
    // A message with this text or, for a task dialog, this instruction.
    bool gesagt(const QString& text) const
    {
        for (const Message& m : messages->messages)
            if (m.text == text || m.instruction == text)
                return true;
        return false;
    }
    int konten(int onr, const QString& bedingung = QStringLiteral("1=1"))
    {
        return count(QStringLiteral("select count(*) from KONTEN where ONR=:O and ") + bedingung, {{QStringLiteral("O"), onr}});
    }
    // Every (table, column) that holds a house number, from the catalogue; STAMMKTO
    // numbers template charts, not houses.
    QList<QPair<QString, QString>> hausSpalten()
    {
        Query q(db(), QStringLiteral(
                          "select trim(f.rdb$relation_name), trim(f.rdb$field_name) from rdb$relation_fields f "
                          "join rdb$relations r on r.rdb$relation_name = f.rdb$relation_name "
                          "where coalesce(r.rdb$system_flag, 0) = 0 and r.rdb$view_blr is null "
                          "and trim(f.rdb$field_name) in ('ONR', 'ONRSOLL', 'ONRHABEN', 'OBJEKT', 'HAUS', 'VERS_ONR', 'ONLGEBONR') "
                          "and trim(f.rdb$relation_name) not in ('STAMMKTO', 'OBJEKTE') order by 1, 2"));
        q.exec();
        QList<QPair<QString, QString>> out;
        while (q.next())
            out.append({q.value(0).toString(), q.value(1).toString()});
        return out;
    }
    // Tables that still hold a row of the house.
    QStringList resteVon(int onr)
    {
        QStringList reste;
        for (const auto& [t, c] : hausSpalten())
            if (count(QStringLiteral("select count(*) from %1 where %2 = :H").arg(t, c), {{QStringLiteral("H"), onr}}) > 0)
                reste << t + u'.' + c;
        return reste;
    }
};

}
