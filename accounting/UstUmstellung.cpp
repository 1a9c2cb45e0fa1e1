#include "accounting/UstUmstellung.h"
#include "core/IniFile.h"
#include "core/Money.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <cmath>

namespace domv {

namespace {

const QString kAbschnitt = QStringLiteral("UstNeu");

// A slot "holds" a rate when it reads so with two decimals.
bool haelt(double satz, double wert) { return std::abs(satz - wert) < 0.00005; }

}

const QString UstUmstellung::kMsgSchonAusgefuehrt = QStringLiteral("Diese Funktion wurde schon ausgeführt.");
const QString UstUmstellung::kMsgErfolgreich = QStringLiteral("Funktion erfolgreich ausgeführt.");
const QString UstUmstellung::kMsgKein19 = QStringLiteral(
    "Bitte belegen Sie jetzt einen bisher noch nicht verwendeten Satz mit 19% USt.\n\nHinweis: Den bestehenden USt-Satz 16% nicht "
    "ändern, da Sie evtl. noch Umsätze aus 2006\nmit 16% Ust. buchen müssen.");
const QString UstUmstellung::kMsgSchonErhoeht =
    QStringLiteral("Für diesen Bewohner/Eigentümer wurde schon eine Erhöhung durchgeführt. Trotzdem markieren?");
const QStringList UstUmstellung::kRundungen{QStringLiteral("Nicht Runden"), QStringLiteral("0,10 EUR"), QStringLiteral("Ganze EUR"),
                                            QStringLiteral("Volle 5 EUR"), QStringLiteral("Volle 10 EUR")};

UstUmstellung::UstUmstellung(Database& db, IniFile& ini, Uhr uhr)
    : m_db(db)
    , m_ini(ini)
    , m_uhr(std::move(uhr))
{
}

QString UstUmstellung::heute() const { return m_uhr().toString(QStringLiteral("dd.MM.yyyy")); }

QString UstUmstellung::verweigerung() const
{
    if (m_uhr() >= QDate(2007, 1, 1))
        return {};
    return QStringLiteral("Diese Funktion ist erst ab 01.01.2007 verfügbar. Ihr Systemdatum: ") + heute();
}

UstUmstellung::Stand UstUmstellung::stand() const
{
    return {m_ini.readString(kAbschnitt, QStringLiteral("MwStSatzDat")), m_ini.readInteger(kAbschnitt, QStringLiteral("NeuMwStSatz"), 0),
            m_ini.readString(kAbschnitt, QStringLiteral("MwStKonten")), m_ini.readString(kAbschnitt, QStringLiteral("MwStVZ"))};
}

bool UstUmstellung::schritt1Erfassen(const Saetze& saetze)
{
    int neu = 0;
    for (int i = 1; i <= 8; ++i)
        if (haelt(saetze[size_t(i)], 0.19))
            neu = i;
    if (neu == 0)
        return false;
    m_ini.writeInteger(kAbschnitt, QStringLiteral("NeuMwStSatz"), neu);
    m_ini.writeString(kAbschnitt, QStringLiteral("MwStSatzDat"), heute());
    return true;
}

QString UstUmstellung::schritt2(const Saetze& saetze)
{
    if (!stand().konten.isEmpty())
        return kMsgSchonAusgefuehrt;
    int neu = 0;
    QList<int> alt;
    for (int i = 1; i <= 8; ++i) {
        if (haelt(saetze[size_t(i)], 0.19))
            neu = i;
        if (haelt(saetze[size_t(i)], 0.16))
            alt << i;
    }
    if (neu == 0)
        return kMsgKein19;
    QList<int> haeuser;
    {
        UnitOfWork uow(m_db);
        m_db.execute(QStringLiteral("update BUCHVORL set MWST = 19 where MWST = 16"));
        m_db.execute(QStringLiteral("update KONTEN set USTVOR = 19 where USTVOR = 16"));
        for (int s : std::as_const(alt)) {
            const SqlParams p{{QStringLiteral("NEU"), neu}, {QStringLiteral("ALT"), s}};
            m_db.execute(QStringLiteral("update BEWOHNER set BMWSTSATZ = :NEU where BMWSTAUSW = 'J' and BMWSTSATZ = :ALT"), p);
            m_db.execute(QStringLiteral("update EIGENTUEMER set EMWSTSATZ = :NEU where EMWSTAUSW = 'J' and EMWSTSATZ = :ALT"), p);
        }
        Query q(m_db, QStringLiteral("select ONR from OBJEKTE order by ONR"));
        q.exec();
        while (q.next())
            haeuser << q.value(0).toInt();
        q.close();
        uow.commit();
    }
    for (int onr : std::as_const(haeuser))
        m_ini.writeString(QStringLiteral("INTHK"), QString::number(onr), QStringLiteral("19,00"));
    m_ini.writeString(kAbschnitt, QStringLiteral("MwStKonten"), heute());
    return kMsgErfolgreich;
}

void UstUmstellung::schritt3Vorbereiten()
{
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("update EIGENTUEMER set EMWSTAUSW = 'N' where ONR in (select ONR from OBJEKTE where BSONST = 0)"));
    m_db.execute(QStringLiteral("update BEWOHNER set BMWSTAUSW = 'N' where ONR in (select ONR from OBJEKTE where BSONST = 1)"));
    // Constant statements per column.
    static const std::array<const char*, 8> spalten{"Z1", "Z2", "Z3", "Z4", "Z5", "Z6", "Z7", "Z8"};
    for (const char* z : spalten) {
        const QString c = QString::fromLatin1(z);
        m_db.execute(QStringLiteral("update BEWOHNER set %1 = 0 where %1 is null").arg(c));
        m_db.execute(QStringLiteral("update EIGENTUEMER set %1 = 0 where %1 is null").arg(c));
    }
    uow.commit();
}

QList<UstUmstellung::Kandidat> UstUmstellung::kandidaten()
{
    QList<Kandidat> l;
    Query q(m_db, QStringLiteral(
                      "select B.ONR, B.ENR, W.EBEZ, B.BNAME, B.BVNAME, B.Z1+B.Z2+B.Z3+B.Z4+B.Z5+B.Z6+B.Z7+B.Z8, B.ZDATUM3, B.KNR "
                      "from BEWOHNER B join WOHNUNG W on B.ONR = W.ONR and B.ENR = W.ENR "
                      "where B.BMWSTAUSW = 'J' and (B.Z1+B.Z2+B.Z3+B.Z4+B.Z5+B.Z6+B.Z7+B.Z8) > 0 and B.KNR - 100000 - B.ENR * 100 = 0 "
                      "union all "
                      "select E.ONR, E.ENR, W.EBEZ, A.ENAME, A.EVNAME, E.Z1+E.Z2+E.Z3+E.Z4+E.Z5+E.Z6+E.Z7+E.Z8, E.ZDATUM1, E.KNR "
                      "from EIGENTUEMER E join WOHNUNG W on E.ONR = W.ONR and E.ENR = W.ENR join EIGADR A on A.EIGNR = E.EIGNR "
                      "where E.EMWSTAUSW = 'J' and (E.Z1+E.Z2+E.Z3+E.Z4+E.Z5+E.Z6+E.Z7+E.Z8) > 0 and E.KNR - 200000 - E.ENR * 100 = 0 "
                      "order by 1, 2, 8"));
    q.exec();
    while (q.next())
        l.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                  q.value(5).toDouble(), q.value(6).toDate(), q.value(7).toInt()});
    return l;
}

void UstUmstellung::vzVermerken() { m_ini.writeString(kAbschnitt, QStringLiteral("MwStVZ"), heute()); }

double UstUmstellung::erhoeht(double betrag, int rundung)
{
    const double neu = betrag / 1.16 * 1.19;
    switch (rundung) {
    case 1:
        return Money::RoundTo(1, neu);
    case 2:
        return Money::RoundTo(0, neu);
    case 3:
        return Money::RoundHalfUp(neu / 5.0) * 5.0;
    case 4:
        return Money::RoundHalfUp(neu / 10.0) * 10.0;
    default:
        return Money::Round2(neu);
    }
}

void UstUmstellung::erhoehen(const QList<Kandidat>& markiert, int rundung)
{
    UnitOfWork uow(m_db);
    for (const Kandidat& k : markiert) {
        const QString tabelle = k.eigentuemer() ? QStringLiteral("select Z1, Z2, Z3, Z4, Z5, Z6, Z7, Z8 from EIGENTUEMER where ONR = :ONR and KNR = :KNR")
                                                : QStringLiteral("select Z1, Z2, Z3, Z4, Z5, Z6, Z7, Z8 from BEWOHNER where ONR = :ONR and KNR = :KNR");
        Query q(m_db, tabelle);
        q.bind(QStringLiteral("ONR"), k.haus);
        q.bind(QStringLiteral("KNR"), k.knr);
        q.exec();
        if (!q.next())
            continue;
        SqlParams p{{QStringLiteral("ONR"), k.haus}, {QStringLiteral("KNR"), k.knr}};
        for (int i = 0; i < 8; ++i)
            p.insert(QStringLiteral("Z%1").arg(i + 1), erhoeht(q.value(i).toDouble(), rundung));
        q.close();
        m_db.execute(k.eigentuemer() ? QStringLiteral("update EIGENTUEMER set Z1 = :Z1, Z2 = :Z2, Z3 = :Z3, Z4 = :Z4, Z5 = :Z5, Z6 = :Z6, "
                                                      "Z7 = :Z7, Z8 = :Z8 where ONR = :ONR and KNR = :KNR")
                                     : QStringLiteral("update BEWOHNER set Z1 = :Z1, Z2 = :Z2, Z3 = :Z3, Z4 = :Z4, Z5 = :Z5, Z6 = :Z6, "
                                                      "Z7 = :Z7, Z8 = :Z8 where ONR = :ONR and KNR = :KNR"),
                     p);
    }
    uow.commit();
}

}
