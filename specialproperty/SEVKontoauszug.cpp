#include "specialproperty/SEVKontoauszug.h"
#include "core/Money.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "specialproperty/SEVRegeln.h"
#include "specialproperty/SEVSollBuchung.h"

#include <algorithm>
#include <cmath>

namespace domv::SEVKontoauszug {

QList<Konto> konten(Kontenart art, const QStringList& ausgabeArten, const QStringList& einnahmeArten)
{
    QList<Konto> out;
    auto anhaengen = [&out](int erste, const QStringList& namen) {
        for (int i = 0; i < namen.size(); ++i)
            out << Konto{erste + i, QString::number(erste + i) + QStringLiteral("  ") + namen[i]};
    };
    if (art != Einnahmen)
        anhaengen(50, ausgabeArten);
    if (art != Ausgaben)
        anhaengen(60, einnahmeArten);
    return out;
}

Bereich bereich(const QList<Konto>& konten, int von, int bis)
{
    Bereich b;
    b.von = von >= 0 && von < konten.size() ? konten[von].knr : 0;
    b.bis = bis >= 0 && bis < konten.size() ? konten[bis].knr : 0;
    if (b.bis < b.von)
        b.bis = b.von;
    return b;
}

namespace {

double summe(Database& db, int onr, int sevknr, int von, int bis, bool mitMietgutschrift, const QDate& datum)
{
    const QString sql = mitMietgutschrift
        ? QStringLiteral("select sum(betrag) as betrag from sevmieten where ONR=:IONR and SEVKNR=:SEVKNR and BuchDatum<:DT "
                         "and ((STATUS=10 and (KNR>=:KNRVON and KNR<=:KNRBIS)) or KNR=60)")
        : QStringLiteral("select sum(betrag) as betrag from sevmieten where ONR=:IONR and SEVKNR=:SEVKNR and BuchDatum<:DT "
                         "and (STATUS=10 and (KNR>=:KNRVON and KNR<=:KNRBIS))");
    return db.scalar(sql, {{QStringLiteral("IONR"), onr},
                           {QStringLiteral("SEVKNR"), sevknr},
                           {QStringLiteral("DT"), datum},
                           {QStringLiteral("KNRVON"), von},
                           {QStringLiteral("KNRBIS"), bis}})
        .toDouble();
}

}

double saldoVortrag(Database& db, int onr, int sevknr, const QList<Konto>& konten, int von, int bis, const QDate& datum,
                    bool keinSaldovortrag)
{
    if (keinSaldovortrag || von < 0 || bis < von || bis >= konten.size())
        return 0.0;
    QList<int> ausgaben, einnahmen;
    for (int i = von; i <= bis; ++i)
        (konten[i].knr < 60 ? ausgaben : einnahmen) << konten[i].knr;
    double saldo = 0.0;
    if (!ausgaben.isEmpty())
        saldo -= summe(db, onr, sevknr, *std::min_element(ausgaben.cbegin(), ausgaben.cend()),
                       *std::max_element(ausgaben.cbegin(), ausgaben.cend()), false, datum);
    if (!einnahmen.isEmpty())
        saldo += summe(db, onr, sevknr, *std::min_element(einnahmen.cbegin(), einnahmen.cend()),
                       *std::max_element(einnahmen.cbegin(), einnahmen.cend()), einnahmen.contains(60), datum);
    return Money::Round2(saldo);
}

void listeSetzen(Dataset& liste, int onr, int sevknr, const Bereich& b, const QDate& von, const QDate& bis)
{
    QString sql = QStringLiteral("select * from sevmieten where ONR=:IONR and SEVKNR=:SEVKNR ");
    if (b.von > 60 || b.bis < 60)
        sql += QStringLiteral("and (STATUS=10 and (KNR>=:KNRVON and KNR<=:KNRBIS)) ");
    else
        sql += QStringLiteral("and ((STATUS=10 and (KNR>=:KNRVON and KNR<=:KNRBIS)) or KNR=60) ");
    sql += QStringLiteral("and (BuchDatum>=:DTVON and BUCHDATUM<=:DTBIS) and BETRAG<>0 order by BUCHDATUM, BNR");
    liste.close();
    liste.clearParams();
    liste.setSelectSql(sql);
    liste.setParam(QStringLiteral("IONR"), onr);
    liste.setParam(QStringLiteral("SEVKNR"), sevknr);
    liste.setParam(QStringLiteral("KNRVON"), b.von);
    liste.setParam(QStringLiteral("KNRBIS"), b.bis);
    liste.setParam(QStringLiteral("DTVON"), von);
    liste.setParam(QStringLiteral("DTBIS"), bis);
}

Summen summen(const Dataset& liste)
{
    Summen s;
    for (int r = 0; r < liste.recordCount(); ++r) {
        const int knr = liste.value(r, QStringLiteral("KNR")).toInt();
        const double betrag = liste.value(r, QStringLiteral("BETRAG")).toDouble();
        (SEVRegeln::perUeberweisung(knr, betrag) ? s.ausgaben : s.einnahmen) += std::fabs(betrag);
    }
    s.einnahmen = Money::Round2(s.einnahmen);
    s.ausgaben = Money::Round2(s.ausgaben);
    return s;
}

void ZeileAendern(Database& db, SEVSollBuchung& regeln, int bnr, const SEVSollBuchenEingabe& e)
{
    UnitOfWork uow(db);
    regeln.SollstellungAendern(bnr, e);
    // The posting behind the item follows it, so sub-ledger and house ledger agree.
    Query q(db, QStringLiteral("select KNR, BUCHNR, BELEGNR, DATUM, TEXT, BETRAG, MWST from sevmieten where BNR=:BNR"));
    q.bind(QStringLiteral("BNR"), bnr);
    q.exec();
    if (q.next() && q.value(0).toInt() != SEVRegeln::Mietgutschrift && !q.value(1).isNull()) {
        const SqlParams p{{QStringLiteral("belegnr"), q.value(2)},
                          {QStringLiteral("dt"), q.value(3)},
                          {QStringLiteral("dt1"), q.value(3)},
                          {QStringLiteral("text"), q.value(4)},
                          {QStringLiteral("betrag"), q.value(5)},
                          {QStringLiteral("mwst"), q.value(6)},
                          {QStringLiteral("bnr"), q.value(1)}};
        q.close();
        db.execute(QStringLiteral("update buchung set belegnr=:belegnr, datum=:dt, wdatum=:dt1, text=:text,betrag=:betrag, mwst=:mwst "
                                  "where bnr=:bnr"),
                   p);
    }
    uow.commit();
}

QString loeschFrage(int onr, int knr, const QString& text, const QString& betrag)
{
    return QStringLiteral("Buchung:") + QString(31, u' ') + QStringLiteral("\r\rKonto:  ") + QString::number(onr) + QStringLiteral(" - ")
        + SEVRegeln::kontoText(knr) + QStringLiteral("\r  Text:  ") + text + QStringLiteral("   \rBetrag:  ") + betrag
        + QStringLiteral("\r\r wirklich löschen?");
}

void PostenLoeschen(Database& db, int bnr)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("delete from sevmieten where BNR=:BNR"), {{QStringLiteral("BNR"), bnr}});
    uow.commit();
}

void NachBuchungLoeschen(Database& db, int bnr, int lbnr)
{
    if (lbnr >= 0)
        db.execute(QStringLiteral("delete from sevmieten where LBNR=:LBNR"), {{QStringLiteral("LBNR"), lbnr}});
    else
        db.execute(QStringLiteral("delete from sevmieten where BNR=:BNR"), {{QStringLiteral("BNR"), bnr}});
}

}
