#include "reserves/Zinsbuchungen.h"
#include "core/DisplayFormat.h"
#include "core/Money.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <cmath>

namespace domv {

namespace {
const QStringList kStandardNamen = {QStringLiteral("Zinsen"),           QStringLiteral("Zinsabschlagsteuer"),
                                    QStringLiteral("Solidaritätszuschlag"), QStringLiteral("Kapitalertragssteuer"),
                                    QStringLiteral("Frei definierbar"), QStringLiteral("Frei definierbar")};

bool nullBetrag(double b) { return std::fabs(Money::Round2(b)) < 0.005; }
}

double Zinsbuchung::summe() const
{
    double s = 0.0;
    for (double p : Posten)
        s += Money::Round2(p);
    return Money::Round2(s);
}

Zinsbuchungen::Zinsbuchungen(Database& db)
    : BuchungenIBDataSet(db, QStringLiteral("ZinsBuchIBDataSet"))
    , m_db(db)
{
}

void Zinsbuchungen::oeffnen(int onr, int rlbKnr, int knrp, const QDate& von, const QDate& bis, bool wdatum)
{
    const QString datum = wdatum ? QStringLiteral("WDATUM") : QStringLiteral("DATUM");
    Dataset& ds = BuchungenIBDataSet;
    ds.close();
    ds.setSelectSql(QStringLiteral("select BNR, DATUM, WDATUM, TEXT, BETRAG, ARTOP from BUCHUNG where ONRSOLL = :ONR and KSOLL = :KNR "
                                   "and KHABEN = :KNRP and ARTOP is not null and ")
                    + datum + QStringLiteral(" between :VON and :BIS order by ") + datum + QStringLiteral(", ARTOP"));
    ds.setParam(QStringLiteral("ONR"), onr);
    ds.setParam(QStringLiteral("KNR"), rlbKnr);
    ds.setParam(QStringLiteral("KNRP"), knrp);
    ds.setParam(QStringLiteral("VON"), von);
    ds.setParam(QStringLiteral("BIS"), bis);
    ds.open();
    ds.fetchAll();
}

double Zinsbuchungen::summe() const
{
    const Dataset& ds = BuchungenIBDataSet;
    if (!ds.isOpen())
        return 0.0;
    double s = 0.0;
    for (int i = 0; i < ds.recordCount(); ++i)
        s += ds.value(i, QStringLiteral("BETRAG")).toDouble();
    return Money::Round2(s);
}

double Zinsbuchungen::endstand(double anfstand, double zuf, double entn, double zinsen)
{
    return Money::Round2(anfstand + zuf + entn + zinsen);
}

QStringList Zinsbuchungen::texte(int onr, int knr)
{
    QStringList out;
    Query& q = m_db.prepared(
        QStringLiteral("select BUTEXT1, BUTEXT2, BUTEXT3, BUTEXT4, BUTEXT5 from KONTEN where ONR = :ONR and KNR = :KNR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("KNR"), knr);
    q.exec();
    if (q.next())
        for (int i = 0; i < 5; ++i) {
            const QString t = q.value(i).toString().trimmed();
            if (!t.isEmpty())
                out << t;
        }
    q.close();
    return out;
}

QStringList Zinsbuchungen::postenNamen(int rueckpos)
{
    QStringList out = kStandardNamen;
    Query& q = m_db.prepared(QStringLiteral(
        "select POS1NAME, POS2NAME, POS3NAME, POS4NAME, POS5NAME, POS6NAME from RUECKPOS where NR = :NR"));
    q.bind(QStringLiteral("NR"), rueckpos);
    q.exec();
    if (q.next())
        for (int i = 0; i < 6; ++i) {
            const QString t = q.value(i).toString().trimmed();
            if (!t.isEmpty())
                out[i] = t;
        }
    q.close();
    return out;
}

int Zinsbuchungen::passivkonto(int rueckpos)
{
    return m_db.scalar(QStringLiteral("select KNRP from RUECKPOS where NR = :NR"), {{QStringLiteral("NR"), rueckpos}}).toInt();
}

Zinsbuchung Zinsbuchungen::laden(int bnr)
{
    Zinsbuchung b;
    Query& q = m_db.prepared(QStringLiteral("select DATUM, WDATUM, TEXT from BUCHUNG where BNR = :BNR"));
    q.bind(QStringLiteral("BNR"), bnr);
    q.exec();
    if (!q.next()) {
        q.close();
        return b;
    }
    b.BNR = bnr;
    b.Datum = q.value(0).toDate();
    b.WDatum = q.value(1).toDate();
    b.Text = q.value(2).toString().trimmed();
    q.close();
    Query& p = m_db.prepared(QStringLiteral("select ARTOP, BETRAG from BUCHZAHL where BNR = :BNR order by ARTOP"));
    p.bind(QStringLiteral("BNR"), bnr);
    p.exec();
    while (p.next()) {
        const int art = p.value(0).toInt();
        if (art >= 1 && art <= 6)
            b.Posten[art - 1] = p.value(1).toDouble();
    }
    p.close();
    return b;
}

Zinsbuchungen::Pruefung Zinsbuchungen::pruefen(const Zinsbuchung& b)
{
    if (b.Text.trimmed().isEmpty())
        return {Feld::Text, QStringLiteral("Bitte einen Text eingeben.")};
    if (nullBetrag(b.summe()))
        return {Feld::Betrag, QStringLiteral("Bitte einen Betrag eingeben (\"B\" klicken).")};
    return {};
}

void Zinsbuchungen::speichern(int onr, int rlbKnr, int knrp, Zinsbuchung& b)
{
    UnitOfWork uow(m_db);
    const QString text = b.Text.trimmed().left(70);
    if (b.BNR < 0) {
        const int bnr = int(m_db.genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        m_db.execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, ARTSOLL, KHABEN, ARTHABEN, ARTOP, KNROP, "
                                    "MWSTOP, GN, DATUM, WDATUM, BETRAG, TEXT) values (:BNR, :ONR, :ONR2, :KSOLL, 22, :KHABEN, 27, "
                                    "0, 0, 0, 0, :DATUM, :WDATUM, :BETRAG, :TEXT)"),
                     {{QStringLiteral("BNR"), bnr},
                      {QStringLiteral("ONR"), onr},
                      {QStringLiteral("ONR2"), onr},
                      {QStringLiteral("KSOLL"), rlbKnr},
                      {QStringLiteral("KHABEN"), knrp},
                      {QStringLiteral("DATUM"), b.Datum},
                      {QStringLiteral("WDATUM"), b.WDatum},
                      {QStringLiteral("BETRAG"), b.summe()},
                      {QStringLiteral("TEXT"), text}});
        b.BNR = bnr;
    } else {
        m_db.execute(QStringLiteral("update BUCHUNG set DATUM = :DATUM, WDATUM = :WDATUM, BETRAG = :BETRAG, TEXT = :TEXT "
                                    "where BNR = :BNR"),
                     {{QStringLiteral("DATUM"), b.Datum},
                      {QStringLiteral("WDATUM"), b.WDatum},
                      {QStringLiteral("BETRAG"), b.summe()},
                      {QStringLiteral("TEXT"), text},
                      {QStringLiteral("BNR"), b.BNR}});
    }
    for (int art = 1; art <= 6; ++art) {
        const double betrag = Money::Round2(b.Posten[art - 1]);
        const SqlParams schluessel{{QStringLiteral("BNR"), b.BNR}, {QStringLiteral("ART"), art}};
        if (nullBetrag(betrag)) {
            m_db.execute(QStringLiteral("delete from BUCHZAHL where BNR = :BNR and ARTOP = :ART"), schluessel);
            continue;
        }
        const int geaendert = m_db.execute(QStringLiteral("update BUCHZAHL set BETRAG = :BETRAG where BNR = :BNR and ARTOP = :ART"),
                                           {{QStringLiteral("BETRAG"), betrag},
                                            {QStringLiteral("BNR"), b.BNR},
                                            {QStringLiteral("ART"), art}});
        if (geaendert == 0)
            m_db.execute(QStringLiteral("insert into BUCHZAHL (BNR, KNR, BETRAG, ARTOP, OPNR) values (:BNR, :KNR, :BETRAG, :ART, :ONR)"),
                         {{QStringLiteral("BNR"), b.BNR},
                          {QStringLiteral("KNR"), rlbKnr},
                          {QStringLiteral("BETRAG"), betrag},
                          {QStringLiteral("ART"), art},
                          {QStringLiteral("ONR"), onr}});
    }
    uow.commit();
}

void Zinsbuchungen::loeschen(int bnr)
{
    UnitOfWork uow(m_db);
    // The items go with their posting: left behind they would count as paid parts.
    m_db.execute(QStringLiteral("delete from BUCHZAHL where BNR = :BNR"), {{QStringLiteral("BNR"), bnr}});
    m_db.execute(QStringLiteral("delete from BUCHUNG where BNR = :BNR"), {{QStringLiteral("BNR"), bnr}});
    uow.commit();
}

QString Zinsbuchungen::loeschenFrage(double betrag, const QString& text)
{
    return formatFloat(QStringLiteral(",0.00"), betrag) + QStringLiteral(" ") + text.trimmed() + QStringLiteral("\n\nwirklich löschen");
}

}
