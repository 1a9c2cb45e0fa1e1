#include "reserves/Hausgeldtrennung.h"
#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "reserves/Ruecklagenumbuchung.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace domv {

const QString Hausgeldtrennung::kMsgBereitsUmgestellt = QStringLiteral(
    "Sie haben dieses Objekt für dieses Jahr bereits umgestellt. Durchgeführte Änderungen können nicht mehr rückgängig gemacht "
    "werden. Bitte führen Sie die Änderungen manuell durch!");
const QString Hausgeldtrennung::kMsgAssistent = QStringLiteral(
    "Der Assistent zur Aufteilung des Hausgeldes wird nun gestartet. Es wird empfohlen, vorher eine Datensicherung anzulegen, da "
    "durchgeführte Änderungen nicht mehr rückgängig gemacht werden können!");
const QString Hausgeldtrennung::kMsgKeineObjekte = QStringLiteral(
    "Keine Objekte mehr vorhanden. Sie können die Umstellung bei Bedarf erneut unter \"Stammdaten-Weitere Funktionen-Für Kunden "
    "früherer Versionen-Hausgeld in Hausgeld und Rücklagen trennen\" aufrufen.");
const QString Hausgeldtrennung::kStandardText = QStringLiteral("Umbuchung des Rücklagen-Anteils vom Hausgeld");

const QString Hausgeldtrennung::kMsgKeineHinweisAdresse = QStringLiteral(
    "Für diese Installation ist keine https-Adresse der Hinweise eingerichtet. Sie wird in der Datei domvira.ini im "
    "Programmordner im Abschnitt [Service] unter \"HinweiseBGH\" eingetragen.");

QString Hausgeldtrennung::hinweiseAdresse()
{
    return hinweiseAdresse(IniFile(AppPaths::installationIni()).readString(QStringLiteral("Service"), QStringLiteral("HinweiseBGH")));
}

QString Hausgeldtrennung::hinweiseAdresse(const QString& eingetragen)
{
    // Only a web page goes to the browser, never a file or a program.
    const QUrl url(eingetragen.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().toLower() != u"https" || url.host().isEmpty())
        return {};
    return url.toString();
}

QString Hausgeldtrennung::msgKeinJahr(const QString& wert)
{
    return QStringLiteral("Der eingegebene Wert \"%1\" ist kein gültiges Jahr. Bitte geben Sie eine 4-stellige Jahreszahl ein!").arg(wert);
}

QString Hausgeldtrennung::msgAngepasst(int onr)
{
    return QStringLiteral("Objekt %1 angepasst.").arg(onr);
}

QString Hausgeldtrennung::statusText(int status)
{
    return status == 0 || status == 2 ? QStringLiteral("nicht umgestellt") : QStringLiteral("umgestellt");
}

Hausgeldtrennung::Hausgeldtrennung(Database& db, TVars& vars, TMain_DM& dm)
    : m_db(db)
    , m_vars(vars)
    , m_dm(dm)
{
}

namespace {

Hausgeldtrennung::Umstellung lesen(const Query& q)
{
    Hausgeldtrennung::Umstellung u;
    u.ID = q.value(QStringLiteral("ID")).toInt();
    u.ONR = q.value(QStringLiteral("ONR")).toInt();
    u.JAHR = q.value(QStringLiteral("JAHR")).toString().trimmed();
    u.STATUS = q.value(QStringLiteral("STATUS")).toInt();
    for (int n = 1; n <= 7; ++n)
        u.RL[size_t(n)] = q.value(QStringLiteral("RL%1").arg(n)).toDouble();
    return u;
}

}

QList<Hausgeldtrennung::Umstellung> Hausgeldtrennung::Umstellungen(int aktuellesJahr)
{
    const QString select = QStringLiteral(
        "select b.*, o.OBEZ, o.OSTRASSE, o.OPLZORT from BGHUMSTELL b join OBJEKTE o on o.ONR = b.ONR "
        "where o.BSONST <> 0 order by b.ONR, b.JAHR");
    QList<Umstellung> liste;
    for (int runde = 0; runde < 2; ++runde) {
        Query q(m_db, select);
        q.exec();
        while (q.next()) {
            Umstellung u = lesen(q);
            u.haus = QStringLiteral("%1 %2, %3, %4")
                         .arg(u.ONR, 3, 10, QLatin1Char('0'))
                         .arg(q.value(QStringLiteral("OBEZ")).toString().trimmed(), q.value(QStringLiteral("OSTRASSE")).toString().trimmed(),
                              q.value(QStringLiteral("OPLZORT")).toString().trimmed());
            liste << u;
        }
        q.close();
        if (!liste.isEmpty() || runde == 1)
            break;
        UnitOfWork uow(m_db);
        m_db.execute(QStringLiteral("insert into BGHUMSTELL (ONR, JAHR, STATUS) select ONR, :J, 0 from OBJEKTE where BSONST <> 0"),
                     {{QStringLiteral("J"), QString::number(aktuellesJahr)}});
        uow.commit();
    }
    return liste;
}

std::optional<int> Hausgeldtrennung::JahrLesen(const QString& text)
{
    static const QRegularExpression vier(QStringLiteral("^\\d{4}$"));
    const QString t = text.trimmed();
    if (!vier.match(t).hasMatch())
        return std::nullopt;
    return t.toInt();
}

std::optional<Hausgeldtrennung::Umstellung> Hausgeldtrennung::ZeileFuer(int onr, int jahr, bool frueheresJahr, QString& fehler)
{
    fehler.clear();
    const QString sql = QStringLiteral("select * from BGHUMSTELL where ONR = :O and JAHR = :J order by ID");
    for (int runde = 0; runde < 2; ++runde) {
        Query q(m_db, sql);
        q.bind(QStringLiteral("O"), onr);
        q.bind(QStringLiteral("J"), QString::number(jahr));
        q.exec();
        if (q.next()) {
            Umstellung u = lesen(q);
            if (u.STATUS == 1 || u.STATUS == 3) {
                fehler = kMsgBereitsUmgestellt;
                return std::nullopt;
            }
            return u;
        }
        q.close();
        UnitOfWork uow(m_db);
        m_db.execute(QStringLiteral("insert into BGHUMSTELL (ONR, JAHR, STATUS) values (:O, :J, :S)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("J"), QString::number(jahr)}, {QStringLiteral("S"), frueheresJahr ? 2 : 0}});
        uow.commit();
    }
    return std::nullopt;
}

void Hausgeldtrennung::Zeitraum(const QDate& bkvon, const QDate& bkbis, int jahr, QDate& von, QDate& bis)
{
    if (!bkvon.isValid() || !bkbis.isValid() || (bkvon.day() == 1 && bkvon.month() == 1 && bkbis.day() == 31 && bkbis.month() == 12)) {
        von = QDate(jahr, 1, 1);
        bis = QDate(jahr, 12, 31);
        return;
    }
    // A 29 February falls back to the month's last day in other years.
    const auto tag = [](int j, int m, int d) { return QDate(j, m, std::min(d, QDate(j, m, 1).daysInMonth())); };
    bis = tag(jahr, bkbis.month(), bkbis.day());
    von = tag(jahr + (bkvon.year() - bkbis.year()), bkvon.month(), bkvon.day());
}

void Hausgeldtrennung::Vorbereiten(int onr, int jahr, bool aktuellesJahr, const QDate& heute)
{
    m_onr = onr;
    m_jahr = jahr;
    m_aktuell = aktuellesJahr;
    m_heute = heute;
    Query q(m_db, QStringLiteral("select BKVON, BKBIS, LEVBANKNR2 from OBJEKTE where ONR = :O"));
    q.bind(QStringLiteral("O"), onr);
    q.exec();
    QDate bkvon, bkbis;
    if (q.next()) {
        bkvon = q.value(0).toDate();
        bkbis = q.value(1).toDate();
        m_bank = q.value(2).isNull() ? -1 : q.value(2).toInt();
    }
    q.close();
    Zeitraum(bkvon, bkbis, jahr, m_von, m_bis);
    m_zaehlEnde = aktuellesJahr ? QDate(heute.year(), heute.month(), heute.daysInMonth()) : m_bis;
    m_zeilen.clear();
}

int Hausgeldtrennung::monate() const
{
    const int m = (m_heute.year() - m_von.year()) * 12 + m_heute.month() - m_von.month() + 1;
    return std::clamp(m, 0, 12);
}

namespace {

int zahlungenProJahr(int soll)
{
    switch (soll) {
    case 2: return 4;
    case 3: return 2;
    case 4: return 1;
    case 5: return 6;
    default: return 12;
    }
}

}

void Hausgeldtrennung::PositionenEinrichten(std::array<double, 8>& geplant)
{
    m_vars.LoadVZArten(m_onr, m_db);
    const TVorauszArten& vz = m_vars.VZEigentuemer;
    for (size_t n = 1; n <= 7; ++n) {
        Position p;
        p.aktiv = vz.Belegt[n + 1] != 0;
        if (p.aktiv) {
            p.konto = vz.Konto[n + 1];
            p.name = vz.Bezeichnung[n + 1].trimmed();
            p.zahlungen = zahlungenProJahr(vz.Soll[n + 1]);
            Query q(m_db, QStringLiteral("select k.KWBRUTTO, k.KKSTNR, k.KUSCHLNR1 from RUECKPOS r "
                                         "left join KONTEN k on k.ONR = r.ONR and k.KNR = r.KZUF "
                                         "where r.ONR = :O and r.KONTO_VZ = :K"));
            q.bind(QStringLiteral("O"), m_onr);
            q.bind(QStringLiteral("K"), p.konto);
            q.exec();
            if (q.next()) {
                p.vorgabe = Money::Round2(q.value(0).toDouble());
                if (q.value(1).toInt() != 3) {
                    const int k = q.value(2).isNull() ? 0 : q.value(2).toInt();
                    p.schluessel = k < 1 || k > 99 ? 52 : k;
                }
            }
        } else {
            geplant[n] = 0.0;
        }
        if (p.aktiv && Money::Round2(geplant[n]) == 0.0)
            geplant[n] = p.vorgabe;
        m_pos[n] = p;
    }
}

void Hausgeldtrennung::EigentuemerLaden()
{
    m_zeilen.clear();
    struct Eig {
        Zeile z;
        QDate beginn, ende;
    };
    QList<Eig> liste;
    {
        Query q(m_db, QStringLiteral("select e.KNR, k.KBEZ, e.EZBEGINN, e.EZENDE from EIGENTUEMER e "
                                     "join KONTEN k on k.ONR = e.ONR and k.KNR = e.KNR "
                                     "where e.ONR = :O and e.KNR > 200000 order by e.KNR"));
        q.bind(QStringLiteral("O"), m_onr);
        q.exec();
        while (q.next()) {
            Eig g;
            g.z.ONR = m_onr;
            g.z.KNR = q.value(0).toInt();
            g.z.KNRSTR = TVars::KNRToStr(g.z.KNR);
            g.z.BEZ = q.value(1).toString().trimmed();
            g.beginn = q.value(2).isNull() ? QDate() : q.value(2).toDate();
            g.ende = q.value(3).isNull() ? QDate() : q.value(3).toDate();
            liste << g;
        }
    }
    Query& vz = m_db.prepared(QStringLiteral("select HAUSGVZ from ABRECHNUNG_VZ(:IONR, :IKNR, :DTVON, :DTBIS, :BISTVZ)"));
    const auto hausgeld = [&](int knr, const QString& ist) {
        vz.bind(QStringLiteral("IONR"), m_onr);
        vz.bind(QStringLiteral("IKNR"), knr);
        vz.bind(QStringLiteral("DTVON"), m_von);
        vz.bind(QStringLiteral("DTBIS"), m_bis);
        vz.bind(QStringLiteral("BISTVZ"), ist);
        vz.exec();
        const double b = vz.next() ? vz.value(0).toDouble() : 0.0;
        vz.close();
        return Money::Round2(b);
    };
    for (Eig& g : liste) {
        QDate start = g.beginn, ende = g.ende;
        int tage = 0;
        if (!TMain_DM::OverlapDays(start, ende, m_von, m_zaehlEnde, tage))
            continue;
        Zeile& z = g.z;
        z.IHRABRTAGE = tage;
        TMain_DM::VZArray betraege{};
        TMain_DM::VZDatumArray daten{};
        m_dm.GetVZAmounts(m_onr, z.KNR, betraege, daten, m_heute.isValid() ? m_heute : QDate::currentDate());
        z.HausgeldAlt = betraege[1];
        z.BEZ_BISHER = hausgeld(z.KNR, QStringLiteral("J"));
        z.SOLL_BISHER = hausgeld(z.KNR, QStringLiteral("N"));
        m_zeilen << z;
    }
}

void Hausgeldtrennung::Berechnen(const std::array<double, 8>& geplant)
{
    const double D = double(m_von.daysTo(m_bis) + 1);
    const double zaehlTage = double(m_von.daysTo(m_zaehlEnde) + 1);
    const int M = monate();
    // Share and total per key, read once per key in use.
    std::array<double, 8> gesamt{};
    std::array<QHash<int, double>, 8> anteil;
    for (size_t n = 1; n <= 7; ++n)
        if (m_pos[n].aktiv && m_pos[n].schluessel > 0) {
            gesamt[n] = m_db.scalar(QStringLiteral("select coalesce(GA%1, 0) from OBJEKTE where ONR = :O").arg(m_pos[n].schluessel),
                                    {{QStringLiteral("O"), m_onr}})
                            .toDouble();
            Query a(m_db, QStringLiteral("select KNR, coalesce(S%1, 0) from ANTEILE where ONR = :O").arg(m_pos[n].schluessel));
            a.bind(QStringLiteral("O"), m_onr);
            a.exec();
            while (a.next())
                anteil[n].insert(a.value(0).toInt(), a.value(1).toDouble());
        }
    for (Zeile& z : m_zeilen) {
        double summeAf = 0.0;
        // What is still left of the paid house money for the next position: never
        // more is re-booked than was paid.
        double rest = z.BEZ_BISHER;
        z.RL.fill(0.0);
        z.BUCH_RL.fill(0.0);
        for (size_t n = 1; n <= 7; ++n) {
            const Position& p = m_pos[n];
            if (!p.aktiv)
                continue;
            double A = 0.0;
            if (p.schluessel > 0 && gesamt[n] != 0.0) {
                const double S = anteil[n].value(z.KNR);
                A = Money::Round2(geplant[n] * S / gesamt[n]);
            }
            const double f = double(p.zahlungen);
            z.RL[n] = Money::Round2(A / f);
            summeAf += A / f;
            if (A == 0.0)
                continue;
            if (m_aktuell) {
                if (z.BEZ_BISHER == 0.0)
                    continue;
                const double R = double(z.IHRABRTAGE) / zaehlTage * z.RL[n] * std::trunc(double(M) * f / 12.0);
                if (rest >= R) {
                    z.BUCH_RL[n] = R;
                    rest -= R;
                }
            } else {
                if (z.SOLL_BISHER == 0.0)
                    continue;
                const double X = z.SOLL_BISHER >= z.BEZ_BISHER ? A * z.BEZ_BISHER / z.SOLL_BISHER : A;
                z.BUCH_RL[n] = double(z.IHRABRTAGE) / D * X;
            }
        }
        z.Hausgeld = Money::Round2(z.HausgeldAlt - summeAf);
        z.SummeNeu = z.Hausgeld + summeAf;
        double buch = 0.0;
        for (size_t n = 1; n <= 7; ++n)
            buch += z.BUCH_RL[n];
        z.BUCH_HAUSGELD = -buch;
    }
}

void Hausgeldtrennung::staffelTeilen(const Zeile& z)
{
    const int weitere = m_db.scalar(QStringLiteral("select count(*) from STAFFELVZ where ONR = :O and KNR = :K and ZPOS > 1"),
                                    {{QStringLiteral("O"), m_onr}, {QStringLiteral("K"), z.KNR}})
                            .toInt();
    if (weitere > 0)
        return;
    std::array<TMain_DM::VZStufe, 10> stufen{};
    {
        Query q(m_db, QStringLiteral("select * from STAFFELVZ where ONR = :O and KNR = :K and ZPOS = 1"));
        q.bind(QStringLiteral("O"), m_onr);
        q.bind(QStringLiteral("K"), z.KNR);
        q.exec();
        if (!q.next())
            return;
        stufen = TMain_DM::VZZeileLesen(q).stufen;
    }
    QList<int> teilen;
    int spaeteste = -1;
    for (int i = 0; i < 10; ++i) {
        const QDate d = stufen[size_t(i)].datum;
        if (!d.isValid())
            continue;
        if (d >= m_von)
            teilen << i;
        if (spaeteste < 0 || d > stufen[size_t(spaeteste)].datum)
            spaeteste = i;
    }
    if (teilen.isEmpty() && spaeteste >= 0)
        teilen << spaeteste;
    // In date order, so that each split step adds its reserve steps after the earlier ones.
    std::sort(teilen.begin(), teilen.end(), [&](int a, int b) { return stufen[size_t(a)].datum < stufen[size_t(b)].datum; });
    double summe = 0.0;
    for (size_t p = 1; p <= 7; ++p)
        summe += z.RL[p];
    for (int i : teilen) {
        const TMain_DM::VZStufe& s = stufen[size_t(i)];
        if (s.betrag <= 0.0)
            continue;
        // The pair number is ours, never input.
        m_db.execute(QStringLiteral("update STAFFELVZ set BETRAG%1 = :B where ONR = :O and KNR = :K and ZPOS = 1").arg(i + 1),
                     {{QStringLiteral("B"), Money::Round2(s.betrag - summe)}, {QStringLiteral("O"), m_onr}, {QStringLiteral("K"), z.KNR}});
        for (size_t p = 1; p <= 7; ++p)
            if (z.RL[p] > 0.0)
                m_dm.SaveStaffelVZ(m_onr, z.KNR, z.RL[p], s.datum, int(p) + 1);
    }
}

void Hausgeldtrennung::Anwenden(const QDate& buchungsdatum, const QString& text, const std::array<double, 8>& geplant)
{
    Ruecklagenumbuchung umbuchung(m_db, m_vars);
    UnitOfWork uow(m_db);
    for (const Zeile& z : m_zeilen) {
        if (m_aktuell)
            staffelTeilen(z);
        if (z.BEZ_BISHER == 0.0)
            continue;
        // Amounts are posted in cents; the house-money side is their sum, so both sides balance.
        std::array<double, 9> rl{};
        double summe = 0.0;
        for (size_t p = 1; p <= 7; ++p) {
            rl[p + 1] = Money::Round2(z.BUCH_RL[p]);
            summe += rl[p + 1];
        }
        summe = Money::Round2(summe);
        if (summe == 0.0)
            continue;
        umbuchung.Umbuchungspaar(m_onr, z.KNR, -summe, rl, buchungsdatum, m_bank, text);
    }
    QVariantMap werte{{QStringLiteral("O"), m_onr}, {QStringLiteral("J"), QString::number(m_jahr)},
                      {QStringLiteral("S"), m_aktuell ? 1 : 3}};
    for (int n = 1; n <= 7; ++n)
        werte.insert(QStringLiteral("RL%1").arg(n), Money::Round2(geplant[size_t(n)]));
    m_db.execute(QStringLiteral("update or insert into BGHUMSTELL (ONR, JAHR, STATUS, RL1, RL2, RL3, RL4, RL5, RL6, RL7) "
                                "values (:O, :J, :S, :RL1, :RL2, :RL3, :RL4, :RL5, :RL6, :RL7) matching (ONR, JAHR)"),
                 werte);
    uow.commit();
}

}
