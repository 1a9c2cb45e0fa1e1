#include "receivables/Zuordnung.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"

namespace domv {

const QString Zuordnung::kMsgKeinEinnahmeKonto = QStringLiteral("Kein Einnahme-Konto mit dieser Nummer gefunden!");
const QString Zuordnung::kMsgKeinAusgabeKonto = QStringLiteral("Kein Ausgabe-Konto mit dieser Nummer gefunden!");
const QString Zuordnung::kMsgKontonummer = QStringLiteral("Geben Sie bitte eine Kontonummer ein.");
const QString Zuordnung::kMsgKontoWaehlen = QStringLiteral("Bitte wählen Sie ein Konto aus.");
const QString Zuordnung::kMsgKeineRuecklage = QStringLiteral(
    "Rücklage kann nicht gebucht werden. Gehen Sie in Register Verwaltung -> Gruppe Haus -> Schalter Konten -> "
    "Rücklagekonten und wählen Sie Rücklagekonten aus.\r\rEine Ausgabe, die aus der Rücklage bezahlt wird (z.B. eine "
    "Reparatur), ordnen Sie als Sachkonto dem Entnahmekonto der Rücklage zu (z.B. 30100).");
const QString Zuordnung::kMsgKontoZuerst = QStringLiteral(
    "Geben Sie bitte zuerst die Kontonummer ein, die dem neuen Kontakt/Lieferant zugeordnet werden soll.");
const QString Zuordnung::kMsgKontoAuswaehlen = QStringLiteral("Wählen Sie bitte ein Konto aus.");

// Within a cent, with room for the binary form of the amounts.
const QString Zuordnung::kSqlSammler = QStringLiteral(
    "select * from UEBDTA where (BETRAG >= :RB1 and BETRAG <= :RB2) and ART = 3 and GKONTO = :GKONTO");
const QString Zuordnung::kSqlSevSammler = QStringLiteral(
    "select LBNR, min(DATUM) as DATUM, 'Sammler' as TEXT, sum(BETRAG) as BETRAG from SEVMIETEN where KNR < 60 "
    "and STATUS = 2 group by LBNR having sum(BETRAG) = :SB and LBNR is not null");

Zuordnung::Zuordnung(Database& db)
    : m_db(db)
{
}

int Zuordnung::KontoEingabe(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return -1;
    if (t[0] == u'B' || t[0] == u'b')
        t[0] = u'1';
    else if (t[0] == u'E' || t[0] == u'e')
        t[0] = u'2';
    t = TVarsRoutines::KNRStrToDigits(TVarsRoutines::BlanksToZero(t));
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n > 0 ? n : -1;
}

std::optional<Zuordnung::Konto> Zuordnung::KontoSuchen(int onr, int knr)
{
    Query q(m_db, QStringLiteral("select ONR, KNRSTR, KBEZ, KKLASSE, RLPOS from KONTEN where (ONR = :IONR or ONR = 0) and KNR = :IKNR "
                                 "order by ONR desc"));
    q.bind(QStringLiteral("IONR"), onr);
    q.bind(QStringLiteral("IKNR"), knr);
    q.exec();
    if (!q.next())
        return std::nullopt;
    Konto k;
    k.onr = q.value(0).toInt();
    k.knr = knr;
    k.knrstr = q.value(1).toString().trimmed();
    k.kbez = q.value(2).toString().trimmed();
    k.kklasse = q.value(3).toInt();
    k.ruecklage = !q.value(4).isNull() && q.value(4).toInt() != 0;
    return k;
}

Zuordnung::Pruefung Zuordnung::KontoEingabePruefen(const QString& text, Feld feld, int onr)
{
    Pruefung p;
    const int knr = KontoEingabe(text);
    const auto k = knr > 0 ? KontoSuchen(onr, knr) : std::nullopt;
    const bool entnahme = k && feld == AusgabeFeld && k->kklasse == 19 && k->ruecklage;
    const bool passt = k && (feld == EinnahmeFeld ? !ausgabeseitig(k->kklasse) : ausgabeseitig(k->kklasse) || entnahme);
    if (!passt) {
        p.meldung = feld == EinnahmeFeld ? kMsgKeinEinnahmeKonto : kMsgKeinAusgabeKonto;
        return p;
    }
    p.ok = true;
    p.konto = *k;
    // a creditor belongs to no house
    p.konto.onr = k->kklasse == 71 ? 0 : onr;
    return p;
}

QString Zuordnung::blzMitLeerzeichen(const QString& blz)
{
    if (blz.size() != 8)
        return blz;
    return blz.left(3) + u' ' + blz.mid(3, 3) + u' ' + blz.mid(6);
}

int Zuordnung::LieferantKontoZuordnen(int lnr, int onr, int knr)
{
    const QVariant liefknr = m_db.scalar(QStringLiteral("select LIEFKNR from LIEFERAN where KNR = :IL"), {{QStringLiteral("IL"), lnr}});
    const int anz = m_db.scalar(QStringLiteral("select count(LNR) as ANZ from LIEFONRKNR where LNR = :IL and ONR = :ONR and KNR = :KNR"),
                                {{QStringLiteral("IL"), lnr}, {QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}})
                        .toInt();
    if (anz == 0)
        m_db.execute(QStringLiteral("insert into LIEFONRKNR (LNR, ONR, KNR, LIEFKNR) values (:LNR, :ONR, :KNR, :LIEFKNR)"),
                     {{QStringLiteral("LNR"), lnr}, {QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr},
                      {QStringLiteral("LIEFKNR"), liefknr}});
    return liefknr.toInt();
}

QList<int> Zuordnung::lieferantKonten(int lnr, int onr)
{
    QList<int> r;
    Query q(m_db, QStringLiteral("select KNR from LIEFONRKNR where LNR = :L and ONR = :O order by KNR"));
    q.bind(QStringLiteral("L"), lnr);
    q.bind(QStringLiteral("O"), onr);
    q.exec();
    while (q.next())
        r << q.value(0).toInt();
    return r;
}

QString Zuordnung::lieferantText(const QString& name, const QString& branche, const QString& ort, const QString& konto,
                                 const QString& blz)
{
    return name.trimmed() + QStringLiteral(", ") + branche.trimmed() + QStringLiteral(", ") + ort.trimmed()
           + QStringLiteral(", Kto. ") + konto.trimmed() + QStringLiteral(", BLZ ") + blz.trimmed();
}

QList<Zuordnung::Lieferant> Zuordnung::lieferanten()
{
    QList<Lieferant> r;
    Query q(m_db, QStringLiteral("select KNR, NAME, BRANCHE, ORT, KONTO, BLZ, LIEFKNR from LIEFERAN where LIEFKNR is not null "
                                 "order by NAME"));
    q.exec();
    while (q.next())
        r << Lieferant{q.value(0).toInt(), q.value(6).toInt(),
                       lieferantText(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                     q.value(4).toString(), q.value(5).toString())};
    return r;
}

QList<Zuordnung::Ruecklage> Zuordnung::ruecklagen(int onr)
{
    QList<Ruecklage> r;
    Query q(m_db, QStringLiteral("select KNR, NR, BEZ, BEZ2, KONTO, BLZ from RUECKBKT where ONR = :ONR order by NR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    while (q.next()) {
        QString t = QStringLiteral("%1").arg(q.value(0).toInt(), 5, 10, QLatin1Char('0')) + QStringLiteral("  ")
                    + q.value(2).toString().trimmed() + u' ' + q.value(3).toString().trimmed() + QStringLiteral(" (Konto-Nr. ")
                    + q.value(4).toString().trimmed();
        const QString blz = q.value(5).toString().trimmed();
        if (!blz.isEmpty())
            t += QStringLiteral(" BLZ ") + blz;
        r << Ruecklage{q.value(1).toInt(), t + u')'};
    }
    return r;
}

Zuordnung::Kandidaten Zuordnung::kandidaten(const QStringList& ziele, const QList<int>& haeuser, int haus)
{
    Kandidaten k;
    for (const QString& z : ziele) {
        if (z.isEmpty())
            continue;
        const QChar art = z[0];
        if (art == u'B' || art == u'E') {
            const int strich = z.indexOf(u'/');
            const int onr = z.mid(1, strich - 1).toInt();
            const int knr = z.mid(strich + 1, 6).toInt();
            if (!haeuser.contains(onr))
                continue;
            haus = onr;
            const QString t = QString::number(onr) + u'/' + QString::number(knr);
            if (!k.konten.contains(t))
                k.konten << t;
        } else if (art == u'L') {
            const int liefknr = z.mid(1).toInt();
            if (haeuser.contains(haus) && !k.lieferanten.contains(liefknr))
                k.lieferanten << liefknr;
        }
    }
    k.alleEigentuemer = !k.konten.isEmpty();
    for (const QString& t : k.konten)
        if (t.section(u'/', 1).toInt() < 200000)
            k.alleEigentuemer = false;
    return k;
}

}
