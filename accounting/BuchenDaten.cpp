#include "accounting/BuchenDaten.h"
#include "accounting/Belegzaehler.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

namespace domv {

namespace {

int zahlOder(const QVariant& v, int sonst)
{
    return v.isValid() && !v.isNull() ? v.toInt() : sonst;
}

}

BuchenDaten::BuchenDaten(Database& db)
    : m_db(db)
{
}

std::optional<Kontodaten> BuchenDaten::konto(int onr, int knr)
{
    // kept prepared: every exit of an account field reads its account
    Query& q = m_db.prepared(QStringLiteral(
        "select KNR, KNRSTR, KKLASSE, KBEZ, KBRUTTOWJ, KBRUTTO, BANKNR, USTVOR, BUTEXT1,  BUTEXT2,  BUTEXT3,  BUTEXT4,  "
        "BUTEXT5, KBEW, RLPOS, BFREI1,BHEIZ,IHEIZK from konten where (ONR=:IONR or ONR=0) and KNR=:IKNR"));
    q.bind(QStringLiteral("IONR"), onr);
    q.bind(QStringLiteral("IKNR"), knr);
    q.exec();
    if (!q.next()) {
        q.close();
        return std::nullopt;
    }
    Kontodaten k;
    k.KNR = q.value(QStringLiteral("KNR")).toInt();
    k.KNRSTR = q.value(QStringLiteral("KNRSTR")).toString();
    k.KKLASSE = q.value(QStringLiteral("KKLASSE")).toInt();
    k.KBEZ = q.value(QStringLiteral("KBEZ")).toString();
    k.KBRUTTOWJ = q.value(QStringLiteral("KBRUTTOWJ")).toDouble();
    k.KBRUTTO = q.value(QStringLiteral("KBRUTTO")).toDouble();
    k.BANKNR = zahlOder(q.value(QStringLiteral("BANKNR")), -1);
    k.USTVOR = q.value(QStringLiteral("USTVOR")).toDouble();
    for (int i = 1; i <= 5; ++i)
        k.BUTEXT << q.value(QStringLiteral("BUTEXT%1").arg(i)).toString();
    k.KBEW = q.value(QStringLiteral("KBEW")).toString().trimmed();
    const QVariant rl = q.value(QStringLiteral("RLPOS"));
    if (rl.isValid() && !rl.isNull())
        k.RLPOS = rl.toInt();
    k.BFREI1 = q.value(QStringLiteral("BFREI1")).toString().trimmed();
    k.BHEIZ = q.value(QStringLiteral("BHEIZ")).toString().trimmed();
    k.IHEIZK = q.value(QStringLiteral("IHEIZK")).toInt();
    q.close();
    return k;
}

Hausdaten BuchenDaten::haus(int onr)
{
    Hausdaten h;
    Query q(m_db, QStringLiteral("select BKVON, BKBIS, BSONST, BelNr, LEVBankNr, LEVBankNr2 from objekte where ONR=:ONR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    if (!q.next())
        return h;
    h.gefunden = true;
    h.BKVON = q.value(0).toDate();
    h.BKBIS = q.value(1).toDate();
    h.BSONST = q.value(2).toInt();
    h.BELNR = q.value(3).toInt();
    h.LEVBANKNR = zahlOder(q.value(4), -1);
    h.LEVBANKNR2 = zahlOder(q.value(5), -1);
    return h;
}

Bankdaten BuchenDaten::bank(int banknr)
{
    Bankdaten b;
    // kept prepared: the balance is shown again after every posting
    Query& q = m_db.prepared(QStringLiteral("select ART, KSTAND, KAUSZUGNR, KAUSZUGBLATT, KURZBEZ from banken where NR=:INR"));
    q.bind(QStringLiteral("INR"), banknr);
    q.exec();
    if (!q.next()) {
        q.close();
        return b;
    }
    b.gefunden = true;
    b.ART = q.value(0).toInt();
    b.KSTAND = q.value(1).toDouble();
    b.KAUSZUGNR = q.value(2).toInt();
    b.KAUSZUGBLATT = q.value(3).toInt();
    b.KURZBEZ = q.value(4).toString();
    q.close();
    return b;
}

int BuchenDaten::GetBelegNr(int onr)
{
    return Belegzaehler(m_db).lesen(onr).belnr;
}

void BuchenDaten::SaveBelegNr(int onr, int belegNr)
{
    if (onr < 1)
        return;
    Belegzaehler(m_db).speichern(onr, belegNr);
}

void BuchenDaten::KAuszugSchreiben(int banknr, int nr, int blatt)
{
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("update banken set KauszugNR=:NR, KauszugBlatt=:BLATT where NR=:BANKNR"),
                 {{QStringLiteral("NR"), nr}, {QStringLiteral("BLATT"), blatt}, {QStringLiteral("BANKNR"), banknr}});
    uow.commit();
}

QList<int> BuchenDaten::haeuserDerBank(int banknr)
{
    QList<int> haeuser;
    Query q(m_db, QStringLiteral("select distinct onr from objbanken where banknr=:banknr order by onr"));
    q.bind(QStringLiteral("banknr"), banknr);
    q.exec();
    while (q.next())
        haeuser << q.value(0).toInt();
    return haeuser;
}

int BuchenDaten::hausDerBank(int banknr)
{
    const SqlParams p{{QStringLiteral("banknr"), banknr}};
    QVariant onr = m_db.scalar(QStringLiteral("select onr from objekte where levbanknr=:banknr"), p);
    if (!onr.isValid() || onr.isNull())
        onr = m_db.scalar(QStringLiteral("select onr from objbanken where banknr=:banknr"), p);
    return zahlOder(onr, -1);
}

std::pair<int, int> BuchenDaten::levBanken(int onr)
{
    Query q(m_db, QStringLiteral("select LEVBANKNR, LEVBANKNR2 from objekte where ONR=:ONR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    if (!q.next())
        return {-1, -1};
    return {zahlOder(q.value(0), -1), zahlOder(q.value(1), -1)};
}

int BuchenDaten::artMwstSlot(int onr, int knr)
{
    const QVariant slot = m_db.scalar(QStringLiteral("select MWSTSATZ from SOLLBUCH_GET_ART_MWST(:IONR, :IKNR)"),
                                      {{QStringLiteral("IONR"), onr}, {QStringLiteral("IKNR"), knr}});
    return zahlOder(slot, -1);
}

}
