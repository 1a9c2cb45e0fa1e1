#include "receivables/Geldanpassung.h"
#include "receivables/Zahlungsartpflege.h"

#include "accounting/Buchungsroutinen.h"
#include "core/DisplayFormat.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"

#include <cmath>

namespace domv {

const QString Geldanpassung::kFrageNichtGetrennt = QStringLiteral(
    "Die bestehenden Hausgeldvorauszahlungen (Stammdaten der Eigentümer) wurden noch nicht in Hausgeld und Rücklagen getrennt. "
    "Eine Sollstellung der Abrechnungsspitze sollte daher nicht durchgeführt werden. Wollen Sie dennoch fortfahren?");
const QString Geldanpassung::kFrageErneut =
    QStringLiteral("Zahlungen wurden bereits angepaßt. Sind Sie sicher, daß Sie die Zahlungen erneut anpassen wollen?");
const QString Geldanpassung::kMsgMonate = QStringLiteral(
    "Sie möchten die Differenz aus neuen und alten Zahlungen sollstellen. Wählen Sie bitte einen Wert für \"Anzahl Monate "
    "rückwirkend\" aus.");

Geldanpassung::Geldanpassung(TMain_DM& dm, TVars& vars)
    : m_dm(dm)
    , m_vars(vars)
{
}

int Geldanpassung::slot(int art)
{
    return art == 18 ? 1 : (art - 200) / 10 + 1;
}

QString Geldanpassung::artText(int art)
{
    return art == 1 ? QStringLiteral("BK-Vz.") : art == 2 ? QStringLiteral("HK-Vz.") : QStringLiteral("HG-Vz.");
}

QList<Geldanpassung::Zeile> Geldanpassung::liste(int onr, int modus) const
{
    Database& db = m_dm.mainDatabase;
    QList<Zeile> l;
    Query q(db, modus == 3 ? QStringLiteral("select ONR, KNR, NAME, WOHNUNG, ART, BETRAG, STATUS, SOLLGEST from NKANPASS "
                                            "where ONR=:ONR and ART>=18 order by KNR, ART")
                           : QStringLiteral("select ONR, KNR, NAME, WOHNUNG, ART, BETRAG, STATUS, SOLLGEST from NKANPASS "
                                            "where ONR=:ONR and ART<3 order by KNR, ART"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    while (q.next()) {
        Zeile z;
        z.onr = q.value(0).toInt();
        z.knr = q.value(1).toInt();
        z.name = q.value(2).toString().trimmed();
        z.wohnung = q.value(3).toString().trimmed();
        z.art = q.value(4).toInt();
        z.betrag = q.value(5).toDouble();
        z.status = q.value(6).toString().trimmed();
        z.sollgest = q.value(7).toString().trimmed();
        if (modus == 3) {
            if (!l.isEmpty() && l.last().knr == z.knr) {
                l.last().betrag += z.betrag;
                continue;
            }
            z.art = 3;
        }
        l << z;
    }
    return l;
}

bool Geldanpassung::nichtGetrennt(int onr, const QList<Zeile>& zeilen, const QDate& heute) const
{
    Database& db = m_dm.mainDatabase;
    for (const Zeile& z : zeilen) {
        TMain_DM::VZArray a;
        TMain_DM::VZDatumArray d;
        m_dm.GetVZAmounts(onr, z.knr, a, d, heute);
        Query q(db, QStringLiteral("select ART, BETRAG from NKANPASS where ONR=:ONR and KNR=:KNR"));
        q.bind(QStringLiteral("ONR"), onr);
        q.bind(QStringLiteral("KNR"), z.knr);
        q.exec();
        while (q.next()) {
            const int k = slot(q.value(0).toInt());
            if (k < 1 || k > 8 || (q.value(1).toDouble() != 0.0 && a[size_t(k)] == 0.0))
                return true;
        }
    }
    return false;
}

int Geldanpassung::buchen(Buchungsroutinen& routinen, int onr, int knr, const std::array<double, 9>& betraege, double d,
                          const QString& text, const Vorgabe& v, const QDate& heute)
{
    Database& db = m_dm.mainDatabase;
    Sollstellung s;
    s.ONR = onr;
    s.KNR = knr;
    s.Datum = heute;
    s.Text = text;
    s.Total = d;
    s.VZArten = knr >= 200000 ? m_vars.VZEigentuemer : m_vars.VZMieter;
    s.Betraege = betraege;
    s.SEVKNR = TU1_DM::SEVKontoZuEigentuemer(db, onr, knr, heute);
    s.Art = 7;
    const int opnr = routinen.SollstellungBuchen(s);
    // A credit is paid out.
    if (d < 0 && (knr >= 200000 || s.SEVKNR < 300000)) {
        if (!TVars::AuftragAnlegen(onr, knr, std::fabs(d), text, opnr, v.geldsymbol, v.sepa, db, heute))
            throw DbError(QStringLiteral("Die Bankverbindung des Empfängers ist unvollständig; die Auszahlung kann nicht angelegt werden."));
    }
    return opnr;
}

bool Geldanpassung::zeileModus1(Buchungsroutinen& routinen, int onr, Zeile& z, const Vorgabe& v, const QDate& heute, Ergebnis& e)
{
    if (z.art != 1 && z.art != 2)
        return false;
    const int klasse = z.art == 1 ? 11 : 12;
    int anzahl = 0, slotArt = 0;
    for (int i = 1; i <= 8; ++i)
        if (m_vars.VZMieter.Belegt[size_t(i)] && m_vars.VZMieter.Klasse[size_t(i)] == klasse) {
            ++anzahl;
            slotArt = i;
        }
    if (v.kundenwunsch && anzahl >= 1) {
        const QVariant ausw = m_dm.mainDatabase.scalar(QStringLiteral("select coalesce(BMWSTAUSW, 'N') from BEWOHNER where ONR=:ONR and KNR=:KNR"),
                                                       {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), z.knr}});
        if (ausw.isValid()) {
            anzahl = 1;
            slotArt = ausw.toString().trimmed() == QLatin1String("J") ? (z.art == 1 ? 7 : 8) : (z.art == 1 ? 3 : 4);
        }
    }
    if (anzahl != 1) {
        (z.art == 1 ? e.bkMoeglich : e.hkMoeglich) = false;
        return false;
    }
    TMain_DM::VZArray c;
    TMain_DM::VZDatumArray d;
    m_dm.GetVZAmounts(onr, z.knr, c, d, heute);
    const double n = z.betrag;
    double diff = 0.0;
    bool gebucht = false;
    if (v.rueckwirkend) {
        int p = 0;
        for (int i = 1; i <= 8 && !p; ++i)
            if (m_vars.VZMieter.Belegt[size_t(i)] && m_vars.VZMieter.Klasse[size_t(i)] == klasse)
                p = i;
        if (p) {
            // The difference per payment period spread over the months of the period.
            const int jePeriode = Zahlungsartpflege::monatsAnzahl(m_vars.VZMieter.Soll[size_t(p)]);
            diff = Money::Round2((n - c[size_t(p)]) / jePeriode * v.monate);
            const bool regel = v.gutschriften ? std::fabs(diff) >= v.mindestDiff : diff >= v.mindestDiff;
            if (diff != 0.0 && regel) {
                std::array<double, 9> b{};
                b[size_t(p)] = diff;
                const QString text = (diff > 0 ? QStringLiteral("Nachz. ") : QStringLiteral("Guth. "))
                                   + (z.art == 1 ? QStringLiteral("BK ") : QStringLiteral("HK ")) + v.text;
                buchen(routinen, onr, z.knr, b, diff, text, v, heute);
                gebucht = true;
            }
        }
    }
    const double alt = c[size_t(slotArt)];
    const bool anpassen = !v.nurAbAenderung || std::fabs(std::fabs(n) - std::fabs(alt)) > v.aenderung;
    if (anpassen)
        m_dm.SaveStaffelVZ(onr, z.knr, n, v.ab, slotArt);
    z.status = anpassen ? QStringLiteral("J") : QStringLiteral("N");
    z.sollgest = gebucht ? formatFloat(QStringLiteral("#,##0.00 "), diff) + v.geldsymbol : QString();
    return anpassen;
}

void Geldanpassung::zeileModus3(Buchungsroutinen& routinen, int onr, Zeile& z, const Vorgabe& v, const QDate& heute)
{
    Database& db = m_dm.mainDatabase;
    TMain_DM::VZArray a;
    TMain_DM::VZDatumArray d;
    m_dm.GetVZAmounts(onr, z.knr, a, d, heute);
    std::array<double, 9> e{};
    QList<QPair<int, double>> zeilen;
    int ersteArt = -1;
    {
        Query q(db, QStringLiteral("select ART, BETRAG from NKANPASS where ONR=:ONR and KNR=:KNR order by ART"));
        q.bind(QStringLiteral("ONR"), onr);
        q.bind(QStringLiteral("KNR"), z.knr);
        q.exec();
        while (q.next()) {
            const int art = q.value(0).toInt();
            if (ersteArt == -1)
                ersteArt = art;
            const int k = slot(art);
            if (k < 1 || k > 8)
                continue;
            const double betrag = q.value(1).toDouble();
            zeilen << qMakePair(k, betrag);
            if (betrag != 0.0 && a[size_t(k)] == 0.0)
                e[size_t(k)] += betrag;
            else
                e[size_t(k)] = betrag - a[size_t(k)];
        }
    }
    bool anpassen = !v.nurAbAenderung;
    for (int k = 1; k <= 8 && !anpassen; ++k)
        anpassen = std::fabs(e[size_t(k)]) > v.aenderung;
    auto erste = [&](const QString& spalte, const QVariant& wert) {
        db.execute(QStringLiteral("update NKANPASS set %1=:W where ONR=:ONR and KNR=:KNR and ART=:ART").arg(spalte),
                   {{QStringLiteral("W"), wert}, {QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), z.knr}, {QStringLiteral("ART"), ersteArt}});
    };
    if (v.rueckwirkend) {
        double summe = 0.0;
        std::array<double, 9> b{};
        for (int k = 1; k <= 8; ++k) {
            // Each part rounded to cents before it is posted; the total is their sum.
            b[size_t(k)] = Money::Round2(e[size_t(k)] / Zahlungsartpflege::monatsAnzahl(m_vars.VZEigentuemer.Soll[size_t(k)]) * v.monate);
            summe += b[size_t(k)];
        }
        summe = Money::Round2(summe);
        const bool regel = v.gutschriften ? std::fabs(summe) >= v.mindestDiff : summe >= v.mindestDiff;
        if (regel) {
            if (summe != 0.0)
                buchen(routinen, onr, z.knr, b, summe,
                       (summe > 0 ? QStringLiteral("Nachz. ") : QStringLiteral("Guth. ")) + v.text, v, heute);
            z.sollgest = formatFloat(QStringLiteral("#,##0.00 "), summe) + v.geldsymbol;
            if (ersteArt != -1)
                erste(QStringLiteral("SOLLGEST"), z.sollgest.left(30));
        }
    }
    if (anpassen) {
        for (const auto& [k, betrag] : zeilen)
            m_dm.SaveStaffelVZ(onr, z.knr, betrag, v.ab, k);
        z.status = QStringLiteral("J");
        if (ersteArt != -1)
            erste(QStringLiteral("STATUS"), QStringLiteral("J"));
    }
}

Geldanpassung::Ergebnis Geldanpassung::ausfuehren(Buchungsroutinen& routinen, int onr, QList<Zeile>& zeilen, const Vorgabe& v,
                                                  const QDate& heute)
{
    Database& db = m_dm.mainDatabase;
    Ergebnis e;
    UnitOfWork lauf(db);
    for (Zeile& z : zeilen) {
        const Zeile vorher = z;
        UnitOfWork zeile(db);
        try {
            if (v.modus == 3)
                zeileModus3(routinen, onr, z, v, heute);
            else
                zeileModus1(routinen, onr, z, v, heute, e);
            zeile.commit();
        } catch (const DbError& x) {
            if (x.isConnectionLost())
                throw;
            z = vorher; // the savepoint undoes the line's posting, order and step
            e.fehler << z.name + QStringLiteral(" (") + z.wohnung + QStringLiteral("): ") + x.message();
        }
    }
    lauf.commit();
    return e;
}

void Geldanpassung::loeschen(int onr, const QList<Zeile>& zeilen)
{
    Database& db = m_dm.mainDatabase;
    UnitOfWork uow(db);
    for (const Zeile& z : zeilen)
        db.execute(QStringLiteral("delete from NKANPASS where ONR=:ONR and KNR=:KNR"), {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), z.knr}});
    uow.commit();
}

QString Geldanpassung::abschluss(const Ergebnis& e, const Vorgabe& v)
{
    QStringList l;
    if (v.modus == 3) {
        l << QStringLiteral("Die neuen Vorauszahlungen wurden in den Stammdaten der Wohnungen angepasst.");
    } else {
        if (!e.bkMoeglich)
            l << QStringLiteral("Die Betriebsk.-VZ können nicht automatisch übernommen werden, da keine bzw. mehrere Betriebsk.-VZ "
                                "definiert wurden. Bitte führen Sie die Anpassung manuell in den Stammdaten der Wohnung durch.");
        if (!e.hkMoeglich)
            l << QStringLiteral("Die Heizk.-VZ können nicht automatisch übernommen werden, da keine bzw. mehrere Heizk.-VZ definiert "
                                "wurden. Bitte führen Sie die Anpassung manuell in den Stammdaten der Wohnung durch.");
        if (e.bkMoeglich && e.hkMoeglich)
            l << QStringLiteral("Die neuen Vorauszahlungen wurden als neue Staffel ab ") + v.ab.toString(QStringLiteral("dd.MM.yyyy"))
                     + QStringLiteral(" in die Stammdaten der Wohnungen eingetragen.");
    }
    if (!e.fehler.isEmpty())
        l << QStringLiteral("Nicht angepasst (Sollstellung oder Auszahlung fehlgeschlagen):\r") + e.fehler.join(u'\r');
    return l.join(QStringLiteral("\r\r"));
}

}
