#include "reserves/Ruecklagenabrechnung.h"
#include "accounting/Kontensalden.h"
#include "core/Money.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <QLocale>

namespace domv {

namespace {
QString pos(int n, const char* suffix = "") { return QStringLiteral("POS%1%2").arg(n).arg(QLatin1String(suffix)); }
const QString kFuenfLeer = QStringLiteral("     ");
}

Ruecklagenabrechnung::Ruecklagenabrechnung(Database& db)
    : m_db(db)
    , m_positionen(db)
    , m_konten(db)
{
}

Ruecklagenabrechnung::Zeitraum Ruecklagenabrechnung::abrechnungszeitraum(Database& db, int onr)
{
    const TVarsRoutines::Zeitraum z = TVarsRoutines::HausAbrechnungszeitraum(onr, db);
    return {z.von, z.bis};
}

void Ruecklagenabrechnung::setZeitraum(int onr, const QDate& von, const QDate& bis)
{
    m_onr = onr;
    m_von = von;
    m_bis = bis;
}

bool Ruecklagenabrechnung::PositionLaden(int nr)
{
    Dataset& ds = position();
    ds.close();
    m_nr = -1;
    ds.setParam(QStringLiteral("INR"), nr);
    ds.open();
    if (ds.isEmpty()) {
        ds.close();
        return false;
    }
    m_nr = nr;
    ds.edit();
    m_kzuf = ds.value(QStringLiteral("KZUF")).toInt();
    m_kentn = ds.value(QStringLiteral("KENTN")).toInt();
    m_knrp = ds.value(QStringLiteral("KNRP")).toInt();
    const int kontoVz = ds.value(QStringLiteral("KONTO_VZ")).toInt();
    m_slot = kontoVz >= 60110 && kontoVz <= 60170 ? (kontoVz - 60100) / 10 : 0;

    QString knrstr = QString::number(m_kzuf), kbez;
    int uschl = 0;
    {
        Query q(m_db, QStringLiteral("select KNRSTR, KBEZ, KUSCHLNR1 from KONTEN where ONR = :ONR and KNR = :KNR"));
        q.bind(QStringLiteral("ONR"), m_onr);
        q.bind(QStringLiteral("KNR"), m_kzuf);
        q.exec();
        if (q.next()) {
            if (!q.value(0).toString().trimmed().isEmpty())
                knrstr = q.value(0).toString().trimmed();
            kbez = q.value(1).toString().trimmed();
            uschl = q.value(2).toInt();
        }
    }
    ds.setValue(QStringLiteral("USCHL"), uschl > 0 ? uschl : 50);
    m_zufText = QStringLiteral("lt. Kontoauszug (W-Datum) ") + knrstr + u' ' + kbez;
    PositionBerechnen();
    return true;
}

int Ruecklagenabrechnung::schluessel() const
{
    const int k = m_positionen.RueckPosIBDataSet.isOpen() ? m_positionen.RueckPosIBDataSet.value(QStringLiteral("USCHL")).toInt() : 0;
    return k >= 1 && k <= 99 ? k : 50;
}

QString Ruecklagenabrechnung::positionsName() const
{
    return m_positionen.RueckPosIBDataSet.isOpen() ? m_positionen.RueckPosIBDataSet.value(QStringLiteral("NAME")).toString().trimmed()
                                                   : QString();
}

QString Ruecklagenabrechnung::nachzahlungText() const
{
    return QStringLiteral("aus früheren Abrechn., W-Datum < ") + QLocale(QLocale::German).toString(m_von, QStringLiteral("dd.MM.yyyy"))
        + QStringLiteral(", bereits im Anfangsstand enthalten");
}

Ruecklagenabrechnung::Bestand Ruecklagenabrechnung::bestandskontoBerechnen(int rlbKnr)
{
    Bestand b;
    double summe = 0.0;
    {
        // A group of another payment kind than 1 to 6 counts as item 1: added, so that
        // the items always make up the stock account's closing stock.
        Query q(m_db, QStringLiteral("select z.ARTOP, sum(z.BETRAG) from BUCHZAHL z join BUCHUNG b on b.BNR = z.BNR "
                                     "where b.ONRSOLL = :ONR and b.KSOLL = :K and b.KHABEN = :KNRP "
                                     "and b.WDATUM between :V and :B group by z.ARTOP"));
        q.bind(QStringLiteral("ONR"), m_onr);
        q.bind(QStringLiteral("K"), rlbKnr);
        q.bind(QStringLiteral("KNRP"), m_knrp);
        q.bind(QStringLiteral("V"), m_von);
        q.bind(QStringLiteral("B"), m_bis);
        q.exec();
        while (q.next()) {
            const int art = q.value(0).isNull() ? 0 : q.value(0).toInt();
            const double betrag = q.value(1).toDouble();
            b.posten[size_t(art >= 1 && art <= 6 ? art - 1 : 0)] += betrag;
            summe += betrag;
        }
    }
    for (double& p : b.posten)
        p = Money::Round2(p);
    b.anfstand = Money::Round2(Kontensalden(m_db).GetRuecklSaldo(m_onr, rlbKnr, m_von, 24, true));
    {
        Query q(m_db, QStringLiteral("select ONRHABEN, KHABEN, BETRAG from BUCHUNG "
                                     "where ((ONRSOLL = :ONR and KSOLL = :K) or (ONRHABEN = :ONR and KHABEN = :K)) "
                                     "and WDATUM between :V and :B and ARTOP is null and KSOLL <> 98000 and KHABEN <> 98000"));
        q.bind(QStringLiteral("ONR"), m_onr);
        q.bind(QStringLiteral("K"), rlbKnr);
        q.bind(QStringLiteral("V"), m_von);
        q.bind(QStringLiteral("B"), m_bis);
        q.exec();
        while (q.next()) {
            if (q.value(0).toInt() == m_onr && q.value(1).toInt() == rlbKnr)
                b.entn -= q.value(2).toDouble();
            else
                b.zuf += q.value(2).toDouble();
        }
    }
    b.zuf = Money::Round2(b.zuf);
    b.entn = Money::Round2(b.entn);
    b.endstand = Money::Round2(b.anfstand + b.zuf + b.entn + Money::Round2(summe));
    return b;
}

void Ruecklagenabrechnung::PositionBerechnen()
{
    if (!geladen())
        return;
    Dataset& ds = position();
    if (!ds.isEditing())
        ds.edit();

    const double anfstand = Money::Round2(Kontensalden(m_db).GetRuecklSaldo(m_onr, m_knrp, m_von, 27, true));
    double zuf = 0.0, entnahmen = 0.0;
    {
        Query q(m_db, QStringLiteral("select KSOLL, KHABEN, BETRAG from BUCHUNG where ONRSOLL = :ONR and (KSOLL = :P or KHABEN = :P) "
                                     "and WDATUM between :V and :B and ARTOP is null"));
        q.bind(QStringLiteral("ONR"), m_onr);
        q.bind(QStringLiteral("P"), m_knrp);
        q.bind(QStringLiteral("V"), m_von);
        q.bind(QStringLiteral("B"), m_bis);
        q.exec();
        while (q.next()) {
            const int soll = q.value(0).toInt(), haben = q.value(1).toInt();
            const double betrag = q.value(2).toDouble();
            if (soll == m_kzuf && haben == m_knrp)
                zuf += betrag;
            else if (soll == m_knrp && haben == m_kzuf)
                zuf -= betrag;
            else if (soll == m_knrp && haben == m_kentn)
                entnahmen += betrag;
            else if (soll == m_kentn && haben == m_knrp)
                entnahmen -= betrag;
        }
    }
    double nachz = 0.0;
    {
        Query q(m_db, QStringLiteral("select KSOLL, BETRAG from BUCHUNG where ONRSOLL = :ONR and (KSOLL = :Z or KHABEN = :Z) "
                                     "and DATUM between :V and :B and WDATUM < :V and ARTOP is null"));
        q.bind(QStringLiteral("ONR"), m_onr);
        q.bind(QStringLiteral("Z"), m_kzuf);
        q.bind(QStringLiteral("V"), m_von);
        q.bind(QStringLiteral("B"), m_bis);
        q.exec();
        while (q.next())
            nachz += q.value(0).toInt() == m_kzuf ? q.value(1).toDouble() : -q.value(1).toDouble();
    }

    UnitOfWork uow(m_db);
    std::array<double, 6> posten{};
    {
        std::vector<std::pair<int, int>> konten; // NR, KNR
        Query q(m_db, QStringLiteral("select NR, KNR from RUECKBKT where ONR = :ONR and RUECKPOS = :P order by KNR"));
        q.bind(QStringLiteral("ONR"), m_onr);
        q.bind(QStringLiteral("P"), m_nr);
        q.exec();
        while (q.next())
            konten.emplace_back(q.value(0).toInt(), q.value(1).toInt());
        q.close();
        for (const auto& [nr, knr] : konten) {
            const Bestand b = bestandskontoBerechnen(knr);
            SqlParams p{{QStringLiteral("NR"), nr},          {QStringLiteral("A"), b.anfstand}, {QStringLiteral("Z"), b.zuf},
                        {QStringLiteral("E"), b.entn},       {QStringLiteral("END"), b.endstand}};
            for (int i = 1; i <= 6; ++i) {
                p.insert(pos(i), b.posten[size_t(i - 1)]);
                posten[size_t(i - 1)] += b.posten[size_t(i - 1)];
            }
            m_db.execute(QStringLiteral("update RUECKBKT set ANFSTAND = :A, ZUF = :Z, ENTN = :E, ENDSTAND = :END, POS1 = :POS1, "
                                        "POS2 = :POS2, POS3 = :POS3, POS4 = :POS4, POS5 = :POS5, POS6 = :POS6 where NR = :NR"),
                         p);
        }
    }
    ds.setValue(QStringLiteral("ANFSTAND"), anfstand);
    ds.setValue(QStringLiteral("ZUF"), Money::Round2(zuf));
    ds.setValue(QStringLiteral("ENTN"), Money::Round2(-entnahmen));
    ds.setValue(QStringLiteral("ZUFNACHZ"), Money::Round2(nachz));
    for (int i = 1; i <= 6; ++i)
        ds.setValue(pos(i), Money::Round2(posten[size_t(i - 1)]));
    ds.setValue(QStringLiteral("DTVON"), m_von);
    ds.setValue(QStringLiteral("DTBIS"), m_bis);
    EndstandBerechnen();
    ds.post();
    uow.commit();
    ds.edit();
}

bool Ruecklagenabrechnung::haken(int n) const
{
    return m_positionen.RueckPosIBDataSet.value(pos(n, "CHECK")).toString().trimmed() == u"J";
}

double Ruecklagenabrechnung::angehakteSumme() const
{
    double s = 0.0;
    for (int i = 1; i <= 6; ++i)
        if (haken(i))
            s += m_positionen.RueckPosIBDataSet.value(pos(i)).toDouble();
    return s;
}

double Ruecklagenabrechnung::EndstandBerechnen()
{
    Dataset& ds = position();
    if (!geladen())
        return 0.0;
    if (!ds.isEditing())
        ds.edit();
    const double endstand = Money::Round2(ds.value(QStringLiteral("ANFSTAND")).toDouble() + ds.value(QStringLiteral("ZUF")).toDouble()
                                          + ds.value(QStringLiteral("ENTN")).toDouble() + angehakteSumme());
    ds.setValue(QStringLiteral("ENDSTAND"), endstand);
    return endstand;
}

void Ruecklagenabrechnung::HakenSetzen(int n, bool an)
{
    if (!geladen() || n < 1 || n > 6)
        return;
    Dataset& ds = position();
    if (!ds.isEditing())
        ds.edit();
    ds.setValue(pos(n, "CHECK"), an ? QStringLiteral("J") : QStringLiteral("N"));
    EndstandBerechnen();
}

void Ruecklagenabrechnung::PosNameSetzen(int n, const QString& name)
{
    if (!geladen() || n < 1 || n > 6)
        return;
    Dataset& ds = position();
    if (!ds.isEditing())
        ds.edit();
    ds.setValue(pos(n, "NAME"), name.trimmed().isEmpty() ? kFuenfLeer : name.left(30));
    Speichern();
}

void Ruecklagenabrechnung::Speichern()
{
    Dataset& ds = position();
    if (!geladen() || !ds.isOpen())
        return;
    if (ds.isEditing()) {
        UnitOfWork uow(m_db);
        ds.post();
        uow.commit();
    }
    ds.edit();
}

void Ruecklagenabrechnung::Schliessen()
{
    Dataset& ds = position();
    if (geladen() && ds.isEditing()) {
        UnitOfWork uow(m_db);
        ds.post();
        uow.commit();
    }
    ds.close();
    m_nr = -1;
}

}
