#include "receivables/Mieterhoehungslauf.h"

#include "accounting/Buchungsroutinen.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "receivables/Mieterhoehung.h"

#include <cmath>

namespace domv {

const QString Mieterhoehungslauf::kMsgKeineAuswahl = QStringLiteral(
    "Es sind keine Wohnungen ausgewählt. Markieren Sie einzelne Wohnungen in der ersten Spalte der Liste oder klicken Sie die "
    "Schalter \"A\" und \"K\".");
const QString Mieterhoehungslauf::kMsgProzent = QStringLiteral("Geben Sie bitte ein Prozent-Zahl ungleich 0 ein.");

Mieterhoehungslauf::Mieterhoehungslauf(TMain_DM& dm, TVars& vars)
    : m_dm(dm)
    , m_vars(vars)
{
}

QString Mieterhoehungslauf::frage(int anzahl, const QDate& ab)
{
    return QStringLiteral("Erhöhung für ") + QString::number(anzahl)
         + QStringLiteral(" Wohnung(en) durchführen und neue Beträge ab Datum ") + ab.toString(QStringLiteral("dd.MM.yyyy"))
         + QStringLiteral(" in die Wohnungsdaten übernehmen?");
}

QString Mieterhoehungslauf::abschluss(const QString& position, bool rueckwirkend)
{
    QString s = QStringLiteral("Die Position ") + position + QStringLiteral(" wurde erhöht/angepaßt.");
    if (rueckwirkend)
        s += QStringLiteral("\rDie Nachzahlungen aufgrund der rückwirkenden Erhöhung wurden sollgestellt.");
    return s;
}

QString Mieterhoehungslauf::nachzahlungsText(const QString& text, int vonMonat, int vonJahr, int bisMonat, int bisJahr)
{
    auto zwei = [](int n) { return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0')); };
    return text + u' ' + zwei(vonMonat) + u'/' + zwei(vonJahr) + QStringLiteral(" - ") + zwei(bisMonat) + u'/' + zwei(bisJahr);
}

QList<Mieterhoehungslauf::Position> Mieterhoehungslauf::positionen(bool eigentuemer) const
{
    QList<Position> l;
    const TVorauszArten& s = eigentuemer ? m_vars.VZEigentuemer : m_vars.VZMieter;
    for (int i = 1; i <= 8; ++i) {
        if (!s.Belegt[size_t(i)])
            continue;
        const int k = s.Klasse[size_t(i)];
        if (eigentuemer ? (k == 15 || (k >= 110 && k <= 170)) : k <= 12)
            l.append({i, s.Bezeichnung[size_t(i)]});
    }
    return l;
}

QList<Mieterhoehungslauf::Zeile> Mieterhoehungslauf::liste(int onr, bool eigentuemer, int slot, const QDate& heute) const
{
    Database& db = m_dm.mainDatabase;
    // Current rows only: the unit's account number, not a former party's.
    const QString sql = eigentuemer
        ? QStringLiteral("select e.ONR, e.KNR, e.ENR, w.EBEZ, trim(coalesce(a.ENAME, '') || ' ' || coalesce(a.EVNAME, '')) "
                         "from EIGENTUEMER e left join WOHNUNG w on w.ONR=e.ONR and w.ENR=e.ENR "
                         "left join EIGADR a on a.EIGNR=e.EIGNR where e.ONR=:ONR and e.KNR=200000 + e.ENR * 100 order by e.ENR")
        : QStringLiteral("select b.ONR, b.KNR, b.ENR, w.EBEZ, trim(coalesce(b.BNAME, '') || ' ' || coalesce(b.BVNAME, '')) "
                         "from BEWOHNER b left join WOHNUNG w on w.ONR=b.ONR and w.ENR=b.ENR "
                         "where b.ONR=:ONR and b.KNR=100000 + b.ENR * 100 and (:ALLE=1 or coalesce(b.STAFFEL, 'N')='N') order by b.ENR");
    Query q(db, sql);
    q.bind(QStringLiteral("ONR"), onr);
    if (!eigentuemer)
        q.bind(QStringLiteral("ALLE"), slot == 1 ? 0 : 1);
    q.exec();
    QList<Zeile> l;
    while (q.next()) {
        Zeile z;
        z.onr = q.value(0).toInt();
        z.knr = q.value(1).toInt();
        z.enr = q.value(2).toInt();
        z.ebez = q.value(3).toString().trimmed();
        z.name = q.value(4).toString().trimmed();
        l << z;
    }
    q.close();
    for (Zeile& z : l) {
        TMain_DM::VZArray b;
        TMain_DM::VZDatumArray d;
        m_dm.GetVZAmounts(z.onr, z.knr, b, d, heute);
        z.betragAlt = b[size_t(slot)];
    }
    return l;
}

Mieterhoehungslauf::Ergebnis Mieterhoehungslauf::ausfuehren(Buchungsroutinen& routinen, int onr, QList<Zeile>& zeilen, const Vorgabe& v, const QDate& heute)
{
    Database& db = m_dm.mainDatabase;
    const QString tabelle = v.eigentuemer ? QStringLiteral("EIGENTUEMER") : QStringLiteral("BEWOHNER");
    Ergebnis e;
    UnitOfWork uow(db);
    db.execute(QStringLiteral("update %1 set DRUCKWAS=0 where ONR=:ONR").arg(tabelle), {{QStringLiteral("ONR"), onr}});
    const int p = v.slot;
    for (Zeile& z : zeilen) {
        const int knr = (v.eigentuemer ? 200000 : 100000) + z.enr * 100;
        if (!db.scalar(QStringLiteral("select 1 from KONTEN where ONR=:ONR and KNR=:KNR"),
                       {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}})
                 .isValid())
            continue;
        TMain_DM::VZArray b;
        TMain_DM::VZDatumArray d;
        m_dm.GetVZAmounts(onr, knr, b, d, heute);
        const double alt = b[size_t(p)];
        const double anteil = (v.regel == Mieterhoehung::ProSchluesselDazu || v.regel == Mieterhoehung::ProSchluessel) && v.schluessel > 0
            ? db.scalar(QStringLiteral("select S%1 from ANTEILE where ONR=:ONR and KNR=:KNR").arg(v.schluessel),
                        {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}})
                  .toDouble()
            : 0.0;
        const double neu = Mieterhoehung::neuerBetrag(v.regel, alt, anteil, v.regel == Mieterhoehung::Prozent ? 0.0 : v.betrag, v.prozent,
                                                      v.rundung);
        if (v.rueckwirkend) {
            const double diff = Mieterhoehung::nachzahlung(neu, alt, v.monate);
            if (std::fabs(diff) >= v.mindestDiff && diff != 0.0) {
                Sollstellung s;
                s.ONR = onr;
                s.KNR = knr;
                s.Datum = heute;
                s.Text = v.text;
                s.Total = diff;
                s.VZArten = v.eigentuemer ? m_vars.VZEigentuemer : m_vars.VZMieter;
                s.Betraege[size_t(p)] = diff;
                s.SEVKNR = TU1_DM::SEVKontoZuEigentuemer(db, onr, knr, heute);
                s.Art = 7;
                routinen.SollstellungBuchen(s);
                ++e.nachzahlungen;
            }
        }
        m_dm.SaveStaffelVZ(onr, knr, neu, v.ab, p);
        SqlParams werte{{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}, {QStringLiteral("NEU"), neu}, {QStringLiteral("AB"), v.ab}};
        QString set = QStringLiteral("Z%1=:NEU, ZDATUM%1=:AB, DRUCKWAS=1").arg(p);
        if (v.eigentuemer) {
            // Every other slot's amount before the change is its amount now.
            for (int i = 1; i <= 8; ++i) {
                if (i == p)
                    continue;
                set += QStringLiteral(", Z%1=:Z%1, ZA%1=:Z%1").arg(i);
                werte.insert(QStringLiteral("Z%1").arg(i), b[size_t(i)]);
            }
            set += QStringLiteral(", ZA%1=:ALT").arg(p);
            werte.insert(QStringLiteral("ALT"), alt);
        } else {
            set += QStringLiteral(", ZA%1=:ALT").arg(p);
            werte.insert(QStringLiteral("ALT"), z.betragAlt);
        }
        db.execute(QStringLiteral("update %1 set %2 where ONR=:ONR and KNR=:KNR").arg(tabelle, set), werte);
        z.betragNeu = neu;
        z.datum = v.ab;
        ++e.erhoeht;
    }
    uow.commit();
    return e;
}

}
