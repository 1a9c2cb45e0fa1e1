#include "receivables/Zahlungseingang.h"

#include <algorithm>
#include "accounting/OffenePosten.h"

#include "core/DisplayFormat.h"
#include "core/db/Database.h"

#include <QMap>

#include <cmath>
#include <cstddef>

namespace domv {

QString Zahlungseingang::Betrag(double wert, const QString& geldsymbol)
{
    return formatFloat(QStringLiteral("#,##0.00 "), wert) + geldsymbol;
}

Zahlungseingang::Summen Zahlungseingang::SummenBerechnen(const Betraege& zahlungen, const Betraege& offen, double opBetrag)
{
    Summen s;
    for (size_t k = 1; k <= 8; ++k) {
        s.zahlung += zahlungen[k];
        s.restOP[k] = offen[k] - zahlungen[k];
    }
    s.bleibt = opBetrag - s.zahlung;
    if (std::abs(s.bleibt) < 0.001)
        s.bleibt = 0.0;
    s.rot = s.bleibt > 0.0;
    s.ueberzahlung = (s.bleibt < 0.0 && opBetrag >= 0.0) || (s.bleibt > 0.0 && opBetrag <= 0.0);
    return s;
}

Zahlungseingang::Pruefung Zahlungseingang::UeberzahlungPruefen(const Betraege& zahlungen, const Betraege& offenStart,
                                                               const Namen& namen, double opBetrag, bool istGN,
                                                               const QString& geldsymbol)
{
    const Summen s = SummenBerechnen(zahlungen, offenStart, opBetrag);
    Pruefung p;
    if (!s.ueberzahlung)
        return p;
    for (size_t k = 1; k <= 8; ++k) {
        if (zahlungen[k] < offenStart[k]) {
            const QString name = namen[k].trimmed();
            p.art = Pruefung::Abgelehnt;
            p.text = QStringLiteral("Sie buchen eine Überzahlung. Buchung nicht möglich.\r\r")
                + QStringLiteral("Soll ") + name + QStringLiteral(": ") + Betrag(offenStart[k], geldsymbol)
                + QStringLiteral("\r\r") + QStringLiteral("Bez. ") + name + QStringLiteral(": ")
                + Betrag(zahlungen[k], geldsymbol) + QStringLiteral("\r\r") + QStringLiteral("Betrag für ") + name
                + QStringLiteral(" muss mindestens gleich ") + Betrag(offenStart[k], geldsymbol) + QStringLiteral(" sein.");
            return p;
        }
    }
    if (istGN)
        return p;
    QString liste;
    for (size_t k = 1; k <= 8; ++k) {
        const double teil = zahlungen[k] - offenStart[k];
        if (teil > 0.0)
            liste += namen[k].trimmed() + QStringLiteral(": ") + Betrag(teil, geldsymbol) + QStringLiteral("\r\r");
    }
    p.art = Pruefung::Bestaetigen;
    p.text = QStringLiteral("Die Überzahlung von ") + Betrag(std::abs(s.bleibt), geldsymbol)
        + QStringLiteral(" wird wie folgt gebucht:\r\r") + liste;
    return p;
}

Zahlungseingang::Konten Zahlungseingang::EigentuemerKontenLaden(Database& db, int onr, int knr, int bankNr)
{
    Konten konten;
    const QVariant person = db.scalar(QStringLiteral("select EIGNR from EIGENTUEMER where ONR=:ONR and KNR=:KNR"),
                                      {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}});
    if (!person.isNull() && person.toInt() > 0) {
        Query q(db, QStringLiteral("select E.ONR, E.KNR from EIGENTUEMER E where E.EIGNR=:EIGNR "
                                   "and exists (select 1 from OBJBANKEN B where B.ONR=E.ONR and B.BANKNR=:BANKNR) "
                                   "order by E.ONR, E.KNR"));
        q.bind(QStringLiteral("EIGNR"), person.toInt());
        q.bind(QStringLiteral("BANKNR"), bankNr);
        q.exec();
        while (q.next())
            konten.append({q.value(0).toInt(), q.value(1).toInt()});
    }
    if (!konten.contains(std::pair{onr, knr}))
        konten.prepend({onr, knr});
    return konten;
}

QList<Zahlungseingang::OPZeile> Zahlungseingang::OffeneSollstellungen(Database& db, const Konten& konten, int opArt,
                                                                      bool negativ, int bankNr)
{
    QList<OPZeile> zeilen;
    if (konten.isEmpty())
        return zeilen;
    // One constant select per pair; only the parameter names differ.
    // The union is wrapped so that the order names the item's date, not a column position.
    QString sql = QStringLiteral("select ONR, KNR, KNRSTR, DATUM, TEXT, OPBETRAG, BNR from (");
    for (int i = 0; i < konten.size(); ++i) {
        if (i > 0)
            sql += QStringLiteral(" union ");
        sql += QStringLiteral("select ONR, KNR, KNRSTR, DATUM, TEXT, OPBETRAG, BNR, LBNR from OFFENE_SOLLSTELLUNGEN_KONTO "
                              "(:ONR%1, :KNR%1, :ISSOLL, :BANKNR) where LBNR is null")
                   .arg(i);
    }
    sql += QStringLiteral(") order by DATUM, BNR");
    Query q(db, sql);
    for (int i = 0; i < konten.size(); ++i) {
        q.bind(QStringLiteral("ONR%1").arg(i), opArt == 2 ? 0 : konten[i].first);
        q.bind(QStringLiteral("KNR%1").arg(i), konten[i].second);
    }
    q.bind(QStringLiteral("ISSOLL"), negativ ? QStringLiteral("N") : QStringLiteral("J"));
    q.bind(QStringLiteral("BANKNR"), opArt == 2 ? bankNr : -1);
    q.exec();
    while (q.next()) {
        OPZeile z;
        z.ONR = q.value(0).toInt();
        z.KNR = q.value(1).toInt();
        z.KNRSTR = q.value(2).toString();
        z.DATUM = q.value(3).toDate();
        z.TEXT = q.value(4).toString().trimmed();
        z.OPBETRAG = q.value(5).toDouble();
        z.BNR = q.value(6).toInt();
        zeilen << z;
    }
    return zeilen;
}

QString Zahlungseingang::SammlerHinweis(Database& db, const Konten& konten, int opArt, int bankNr, const QString& geldsymbol)
{
    struct Sammler {
        QDate datum;
        double betrag = 0.0;
        int anzahl = 0;
    };
    QMap<int, Sammler> sammler;
    Query q(db, QStringLiteral("select S.LBNR, S.DATUM, S.BETRAG, count(*) from OFFENE_SOLLSTELLUNGEN_KONTO "
                               "(:ONR, :KNR, 'J', :BANKNR) O join SLEVBUCH S on S.LBNR = O.LBNR "
                               "group by S.LBNR, S.DATUM, S.BETRAG"));
    for (const auto& [onr, knr] : konten) {
        q.bind(QStringLiteral("ONR"), opArt == 2 ? 0 : onr);
        q.bind(QStringLiteral("KNR"), knr);
        q.bind(QStringLiteral("BANKNR"), opArt == 2 ? bankNr : -1);
        q.exec();
        while (q.next()) {
            Sammler& s = sammler[q.value(0).toInt()];
            s.datum = q.value(1).toDate();
            s.betrag = q.value(2).toDouble();
            s.anzahl += q.value(3).toInt();
        }
        q.close();
    }
    QStringList saetze;
    for (const Sammler& s : std::as_const(sammler))
        saetze << OffenePosten::sammlerSatz(s.anzahl, s.datum, Betrag(s.betrag, geldsymbol));
    return saetze.join(QStringLiteral("\r"));
}

QList<Zahlungseingang::OPZeile> Zahlungseingang::ZeilenFuerModus(const QList<OPZeile>& alle, int modus, double opBetrag,
                                                                 bool online, int opArt, int aktBNR)
{
    QList<OPZeile> r;
    for (const OPZeile& z : alle) {
        bool nehmen = false;
        if (modus == 1)
            nehmen = online || (z.OPBETRAG > 0.0 && opBetrag > 0.0) || (opArt == 2 && opBetrag < 0.0 && z.BNR == aktBNR);
        else if (modus == 2)
            nehmen = z.BNR != aktBNR && z.OPBETRAG >= 0.0;
        else if (modus == 3)
            nehmen = z.OPBETRAG < 0.0;
        if (nehmen)
            r << z;
    }
    return r;
}

QList<int> Zahlungseingang::VerrechnungVorauswahl(const QList<double>& betraege, double guthaben)
{
    QList<int> gewaehlt;
    double summe = 0.0;
    for (int i = 0; i < betraege.size(); ++i) {
        if (i > 0 && !(std::abs(guthaben) > summe))
            break;
        gewaehlt << i;
        summe += betraege[i];
    }
    return gewaehlt;
}

QList<int> Zahlungseingang::ZahlungVorauswahl(const QList<double>& betraege, int aktuell, double zahlung)
{
    QList<int> gewaehlt;
    double summe = 0.0;
    if (aktuell >= 0 && aktuell < betraege.size()) {
        gewaehlt << aktuell;
        summe = betraege[aktuell];
    }
    for (int i = 0; i < betraege.size() && summe < zahlung - 0.005; ++i) {
        if (i == aktuell || betraege[i] <= 0.0)
            continue;
        gewaehlt << i;
        summe += betraege[i];
    }
    std::sort(gewaehlt.begin(), gewaehlt.end());
    return gewaehlt;
}

QList<int> Zahlungseingang::VerrechnungNeuWaehlen(const QList<double>& betraege, double guthaben)
{
    QList<int> gewaehlt;
    double verbleiben = guthaben;
    for (int i = 0; i < betraege.size() && verbleiben < 0.0; ++i) {
        gewaehlt << i;
        verbleiben += betraege[i];
    }
    return gewaehlt;
}

std::optional<int> Zahlungseingang::NummerLesen(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

int Zahlungseingang::Schritt(int wert, int delta)
{
    return std::max(0, wert + delta);
}

std::pair<int, int> Zahlungseingang::KAuszugLaden(Database& db, int bankNr)
{
    Query q(db, QStringLiteral("select KAUSZUGNR, KAUSZUGBLATT from BANKEN where NR=:NR"));
    q.bind(QStringLiteral("NR"), bankNr);
    q.exec();
    if (!q.next())
        return {0, 0};
    return {q.value(0).toInt(), q.value(1).toInt()};
}

void Zahlungseingang::KAuszugSpeichern(Database& db, int bankNr, int nr, int blatt)
{
    db.execute(QStringLiteral("update BANKEN set KAUSZUGNR=:NR, KAUSZUGBLATT=:BLATT where NR=:BANKNR"),
               {{QStringLiteral("NR"), nr}, {QStringLiteral("BLATT"), blatt}, {QStringLiteral("BANKNR"), bankNr}});
}

}
