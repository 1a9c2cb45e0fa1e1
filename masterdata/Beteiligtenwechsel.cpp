#include "masterdata/Beteiligtenwechsel.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "masterdata/Bewohnerstatus.h"
#include "masterdata/Einheiten.h"

#include <QLoggingCategory>
#include <array>

Q_LOGGING_CATEGORY(lcWechsel, "domv.masterdata.wechsel")

namespace domv::Beteiligtenwechsel {

namespace {

SqlParams p(std::initializer_list<std::pair<const char*, QVariant>> werte)
{
    SqlParams r;
    for (const auto& [n, v] : werte)
        r.insert(QString::fromLatin1(n), v);
    return r;
}

QString knrStr(int knr)
{
    const QString s = QString::number(knr);
    return (knr < 200000 ? QStringLiteral("B.") : QStringLiteral("E.")) + s.mid(1, 3) + u'.' + s.mid(4, 2);
}

// The new current account of a unit, with the former account's DATEV number when it has one.
void kontoAnlegen(Database& db, int onr, int enr, int basis, int frueher)
{
    const bool bewohner = basis < 200000;
    const int datev = db.scalar(QStringLiteral("select datevknr from konten where onr=:onr and knr=:knr"),
                                p({{"onr", onr}, {"knr", frueher}}))
                          .toInt();
    SqlParams w = p({{"ONR", onr},
                     {"KNR", basis},
                     {"ENR", enr},
                     {"KKLASSE", bewohner ? 60 : 62},
                     {"KBEW", bewohner ? QStringLiteral("J") : QStringLiteral("N")},
                     {"KNRSTR", knrStr(basis)}});
    if (datev >= 1) {
        w.insert(QStringLiteral("DATEVKNR"), datev);
        db.execute(QStringLiteral("insert into KONTEN (ONR, KNR, ENR, KKLASSE, KBEZ, KKSTNR, KBEW, KUST, EA, KNRSTR, MAWAGNIS, "
                                  "KBRUTTOWJ, OPBETRAG, RFREI1, DATEVKNR) values (:ONR, :KNR, :ENR, :KKLASSE, 'Unbelegt', 1, :KBEW, "
                                  "0, 6, :KNRSTR, 'N', 0, 0, 0, :DATEVKNR)"),
                   w);
    } else {
        db.execute(QStringLiteral("insert into KONTEN (ONR, KNR, ENR, KKLASSE, KBEZ, KKSTNR, KBEW, KUST, EA, KNRSTR, MAWAGNIS, "
                                  "KBRUTTOWJ, OPBETRAG, RFREI1) values (:ONR, :KNR, :ENR, :KKLASSE, 'Unbelegt', 1, :KBEW, 0, 6, "
                                  ":KNRSTR, 'N', 0, 0, 0)"),
                   w);
    }
}

int nummerOderAbbruch(Database& db, int onr, int basis)
{
    const std::optional<int> n = fruehereNummer(db, onr, basis);
    if (!n)
        throw DbError(basis < 200000 ? kMsgBewZuViele : kMsgEigZuViele);
    return *n;
}

const QString& anteileSql()
{
    static const QString sql = [] {
        QString s = QStringLiteral("update anteile set ");
        for (int k = 1; k <= 99; ++k)
            s += (k > 1 ? QStringLiteral(", S") : QStringLiteral("S")) + QString::number(k) + QStringLiteral("=:S") + QString::number(k);
        return s + QStringLiteral(" where ONR=:IONR and KNR=:IKNR");
    }();
    return sql;
}

const QString& zaehlerAltSql()
{
    static const QString sql = [] {
        QString s = QStringLiteral("update wzaehler set ");
        for (int n = 1; n <= 16; ++n)
            s += (n > 1 ? QStringLiteral(", ") : QString()) + QStringLiteral("ZDANF%1=:ANF, ZDENDE%1=:ENDE").arg(n);
        return s + QStringLiteral(" where ONR=:ONR and KNR=:KNR");
    }();
    return sql;
}

}

std::optional<int> fruehereNummer(Database& db, int onr, int basis)
{
    const bool bewohner = basis < 200000;
    const SqlParams w = p({{"ONR", onr}, {"IUG", basis}, {"IOG", basis + 99}});
    const QVariant hoechste = db.scalar(
        bewohner ? QStringLiteral("select max(KNR) as NR from bewohner where ONR=:ONR and KNR>=:IUG and KNR<:IOG")
                 : QStringLiteral("select max(KNR) as NR from eigentuemer where ONR=:ONR and KNR>=:IUG and KNR<:IOG"),
        w);
    const int n = hoechste.isValid() && !hoechste.isNull() ? hoechste.toInt() + 1 : basis + 1;
    // The last former number, basis + 99, is found taken before anything is written.
    const SqlParams k = p({{"ONR", onr}, {"KNR", n}});
    if (db.scalar(QStringLiteral("select count(*) from konten where ONR=:ONR and KNR=:KNR"), k).toInt() > 0)
        return std::nullopt;
    return n;
}

void kontoUmnummerieren(Database& db, int onr, int alt, int neu)
{
    const SqlParams w = p({{"IKNRALT", alt}, {"IKNRNEU", neu}, {"ONR", onr}});
    db.execute(QStringLiteral("update nachweis set KNR=:IKNRNEU where OBJEKT=:ONR and KNR=:IKNRALT"), w);
    db.execute(QStringLiteral("execute procedure KONTO_UMNUMMERIEREN(:ONR, :IKNRALT, :IKNRNEU)"), w);
    db.execute(QStringLiteral("update onlblern set KNR=:IKNRNEU where ONR=:ONR and KNR=:IKNRALT"), w);
}

void AnteileUebernehmen(Database& db, int onr, int frueher, int neu)
{
    std::array<int, 100> art{};
    {
        Query q(db, QStringLiteral("select NR, ART from buschlu where ONR=:ONR union all select NR, ART from euschlu where ONR=:ONR"));
        q.bind(QStringLiteral("ONR"), onr);
        q.exec();
        while (q.next()) {
            const int nr = q.value(0).toInt();
            if (nr >= 1 && nr <= 99)
                art[size_t(nr)] = q.value(1).toInt();
        }
    }
    SqlParams w = p({{"IONR", onr}, {"IKNR", neu}});
    Query alt(db, QStringLiteral("select * from anteile where ONR=:IONR and KNR=:IKNR"));
    alt.bind(p({{"IONR", onr}, {"IKNR", frueher}}));
    alt.exec();
    const bool vorhanden = alt.next();
    for (int k = 1; k <= 99; ++k) {
        const QString s = QStringLiteral("S") + QString::number(k);
        w.insert(s, art[size_t(k)] == 1 && vorhanden ? alt.value(s) : QVariant(0));
    }
    alt.close();
    if (db.execute(anteileSql(), w) != 1)
        throw DbError(QStringLiteral("Die Anteile des Kontos %1 wurden nicht gefunden.").arg(neu));
}

void ZaehlerWechseln(Database& db, int onr, int frueher, int neu, const QDate& neuerBeginn, const QDate& altesEnde,
                     const QDate& alterBeginn)
{
    if (db.execute(zaehlerAltSql(), p({{"ANF", alterBeginn}, {"ENDE", altesEnde}, {"ONR", onr}, {"KNR", frueher}})) != 1)
        throw DbError(QStringLiteral("Die Zählerstände des Kontos %1 wurden nicht gefunden.").arg(frueher));
    static const QString sql = [] {
        QString s = QStringLiteral("update wzaehler set ");
        for (int i = 1; i <= 16; ++i)
            s += (i > 1 ? QStringLiteral(", ") : QString())
                + QStringLiteral("ZDANF%1=:BEGINN, ZUMRECH%1=:U%1, ZANF%1=:E%1, ZENDE%1=:E%1").arg(i);
        return s + QStringLiteral(" where ONR=:ONR and KNR=:KNR");
    }();
    SqlParams w = p({{"BEGINN", neuerBeginn}, {"ONR", onr}, {"KNR", neu}});
    Query alt(db, QStringLiteral("select * from wzaehler where ONR=:ONR and KNR=:KNR"));
    alt.bind(p({{"ONR", onr}, {"KNR", frueher}}));
    alt.exec();
    if (!alt.next())
        throw DbError(QStringLiteral("Die Zählerstände des Kontos %1 wurden nicht gefunden.").arg(frueher));
    for (int i = 1; i <= 16; ++i) {
        w.insert(QStringLiteral("U%1").arg(i), alt.value(QStringLiteral("ZUMRECH%1").arg(i)));
        w.insert(QStringLiteral("E%1").arg(i), alt.value(QStringLiteral("ZENDE%1").arg(i)));
    }
    alt.close();
    if (db.execute(sql, w) != 1)
        throw DbError(QStringLiteral("Die Zählerstände des Kontos %1 wurden nicht gefunden.").arg(neu));
}

int bewohnerWechseln(Database& db, const Bewohner& b)
{
    const int basis = Einheiten::bewohnerKonto(b.enr);
    const int frueher = nummerOderAbbruch(db, b.onr, basis);
    kontoUmnummerieren(db, b.onr, basis, frueher);
    kontoAnlegen(db, b.onr, b.enr, basis, frueher);
    const SqlParams w = p({{"IKNRALT", basis}, {"IKNRNEU", frueher}, {"ONR", b.onr}});
    db.execute(QStringLiteral("update nkgutna set KNR=:IKNRNEU where ONR=:ONR and KNR=:IKNRALT"), w);
    db.execute(QStringLiteral("update nkanpass set KNR=:IKNRNEU where ONR=:ONR and KNR=:IKNRALT"), w);

    // The new tenant: the defaults of a new row, the address of the unit as the
    // outgoing tenant had it, moving in the day after the move-out.
    db.execute(QStringLiteral("insert into BEWOHNER (ONR, ENR, KNR, ID, FAX_JA, EMAIL_JA, STAFFEL, IM_ISINDEXMIETE, BLASTJA, "
                              "BMAHNSPERRE, BMWSTAUSW, DAUERAUFTRAG, CPSTATUS, Z1, Z2, Z3, Z4, Z5, Z6, Z7, Z8, BSTR, BPLZORT, "
                              "BEWWARTE, BEWSTATUS, VBEGINN) values (:ONR, :ENR, :KNR, :ID, 'N', 'N', 'N', 'N', 'N', 'N', 'N', "
                              "'N', 0, 0, 0, 0, 0, 0, 0, 0, 0, :BSTR, :BPLZORT, 'N', :STATUS, :VBEGINN)"),
               p({{"ONR", b.onr},
                  {"ENR", b.enr},
                  {"KNR", basis},
                  {"ID", db.genId(QStringLiteral("BEW_EIG_ID_GEN"))},
                  {"BSTR", b.strasse.isEmpty() ? QVariant() : QVariant(b.strasse)},
                  {"BPLZORT", b.ort.isEmpty() ? QVariant() : QVariant(b.ort)},
                  {"STATUS", int(Bewohnerstatus::Vermietet)},
                  {"VBEGINN", b.ende.addDays(1)}}));
    AnteileUebernehmen(db, b.onr, frueher, basis);
    ZaehlerWechseln(db, b.onr, frueher, basis, b.ende.addDays(1), b.ende, b.beginn);
    return frueher;
}

int eigentuemerWechseln(Database& db, const Eigentuemer& e)
{
    const int basis = Einheiten::eigentuemerKonto(e.enr);
    const int frueher = nummerOderAbbruch(db, e.onr, basis);
    kontoUmnummerieren(db, e.onr, basis, frueher);
    kontoAnlegen(db, e.onr, e.enr, basis, frueher);

    // The owner payment positionen of the house in use, and the seller's amounts of them.
    QList<int> positionen;
    {
        Query q(db, QStringLiteral("select KNR from vorausz where ONR=:ONR and KNR between 60100 and 60170 order by KNR"));
        q.bind(QStringLiteral("ONR"), e.onr);
        q.exec();
        while (q.next())
            positionen << (q.value(0).toInt() - 60100) / 10 + 1;
    }
    std::array<QVariant, 9> betrag;
    {
        Query q(db, QStringLiteral("select Z1, Z2, Z3, Z4, Z5, Z6, Z7, Z8 from eigentuemer where ONR=:ONR and KNR=:KNR"));
        q.bind(p({{"ONR", e.onr}, {"KNR", frueher}}));
        q.exec();
        if (q.next())
            for (int i = 1; i <= 8; ++i)
                betrag[size_t(i)] = q.value(i - 1);
    }
    const QDate kauf = e.ende.addDays(1);
    SqlParams w = p({{"ONR", e.onr}, {"ENR", e.enr}, {"KNR", basis}, {"ID", db.genId(QStringLiteral("BEW_EIG_ID_GEN"))},
                     {"EZBEGINN", kauf}});
    for (int i = 1; i <= 8; ++i)
        w.insert(QStringLiteral("Z%1").arg(i), positionen.contains(i) ? betrag[size_t(i)].toDouble() : 0.0);
    db.execute(QStringLiteral("insert into EIGENTUEMER (ONR, ENR, KNR, ID, EIGNR, USTID, RECHNR, EIGENNUTZER, ELASTJA, EMAHNSPERRE, "
                              "EMWSTAUSW, DAUERAUFTRAG, CPSTATUS, Z1, Z2, Z3, Z4, Z5, Z6, Z7, Z8, EZBEGINN) values (:ONR, :ENR, "
                              ":KNR, :ID, -1, null, 0, 'N', 'N', 'N', 'N', 'N', 0, :Z1, :Z2, :Z3, :Z4, :Z5, :Z6, :Z7, :Z8, "
                              ":EZBEGINN)"),
               w);
    for (int n : positionen)
        db.execute(QStringLiteral("insert into staffelvz (BETRAG1, Datum1, ONR, KNR, ZPOS) values (:BETRAG1, :DATUM1, :ONR, :KONR, :ZPOS)"),
                   p({{"BETRAG1", betrag[size_t(n)].toDouble()}, {"DATUM1", kauf}, {"ONR", e.onr}, {"KONR", basis}, {"ZPOS", n}}));
    AnteileUebernehmen(db, e.onr, frueher, basis);
    ZaehlerWechseln(db, e.onr, frueher, basis, kauf, e.ende, e.beginn);

    // A special-property contract and its marked bookings stay with the seller.
    const QVariant sev = db.scalar(QStringLiteral("select sevknr from konten where onr=:onr and knr=:knralt"),
                                   p({{"onr", e.onr}, {"knralt", frueher}}));
    if (sev.isValid() && !sev.isNull() && sev.toInt() != 0) {
        const QVariant neu = frueher + 100000, alt = 300000 + e.enr * 100;
        db.execute(QStringLiteral("update konten set sevknr=:sevknrneu where onr=:onr and knr=:knralt"),
                   p({{"onr", e.onr}, {"knralt", frueher}, {"sevknrneu", neu}}));
        db.execute(QStringLiteral("update severtrag set sevknr=:sevknrneu where onr=:onr and sevknr=:sevknr"),
                   p({{"onr", e.onr}, {"sevknrneu", neu}, {"sevknr", alt}}));
        db.execute(QStringLiteral("update buchung set sevknr=:sevknrneu where (onrsoll=:onr or onrhaben=:onr1) and sevknr=:sevknr"),
                   p({{"onr", e.onr}, {"onr1", e.onr}, {"sevknrneu", neu}, {"sevknr", alt}}));
    }
    return frueher;
}

QString FehlendeZaehlerstaende(const QList<Zaehlerzeile>& zeilen)
{
    QString t;
    for (const Zaehlerzeile& z : zeilen) {
        const QString wert = z.wert.trimmed();
        if (wert.isEmpty())
            continue;
        bool ok = false;
        const double v = QString(wert).replace(u'.', QString()).replace(u',', u'.').toDouble(&ok);
        if (ok && v > 0)
            continue;
        t += QStringLiteral("\r\r") + QString::number(z.nr) + u' ' + z.name + QStringLiteral(" (") + z.zaehler + QStringLiteral(") ")
            + wert + u' ' + z.einheit;
    }
    return t;
}

QList<Zaehlerzeile> zaehlerzeilen(Database& db, int onr, int knr)
{
    QList<Zaehlerzeile> zeilen;
    Query q(db, knr < 200000 ? QStringLiteral("select NR, BEZ, EINHEIT, ZSUMME from buschlu where ONR=:ONR and ZAEHLER='J' order by NR")
                             : QStringLiteral("select NR, BEZ, EINHEIT, ZSUMME from euschlu where ONR=:ONR and ZAEHLER='J' order by NR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    while (q.next()) {
        Zaehlerzeile z;
        z.nr = q.value(0).toInt();
        z.name = q.value(1).toString().trimmed();
        z.einheit = q.value(2).toString().trimmed();
        const int bits = q.value(3).toInt();
        QStringList zaehler;
        for (int n = 1; n <= 16; ++n)
            if (bits & (1 << (n - 1)))
                zaehler << QString::number(n);
        z.zaehler = zaehler.join(QStringLiteral(", "));
        zeilen << z;
    }
    q.close();
    Query a(db, QStringLiteral("select * from anteile where ONR=:ONR and KNR=:KNR"));
    a.bind(p({{"ONR", onr}, {"KNR", knr}}));
    a.exec();
    const bool vorhanden = a.next();
    for (Zaehlerzeile& z : zeilen) {
        const QVariant v = vorhanden && z.nr >= 1 && z.nr <= 99 ? a.value(QStringLiteral("S%1").arg(z.nr)) : QVariant();
        z.wert = v.isNull() || !v.isValid() ? QString() : QString::number(v.toDouble(), 'f', 2).replace(u'.', u',');
    }
    return zeilen;
}

QString zaehlerFrage(const QString& fehlend, bool bewohner)
{
    return QStringLiteral("Folgende Zählerstände sind noch nicht erfasst: ") + fehlend + QStringLiteral("\r\rMöchten Sie den ")
        + (bewohner ? QStringLiteral("Bewohner") : QStringLiteral("Eigentümer")) + QStringLiteral("wechsel abbrechen und die Zählerstände eingeben?");
}

QString zaehlerAbbruch(bool bewohner)
{
    return (bewohner ? QStringLiteral("Bewohner") : QStringLiteral("Eigentümer"))
        + QStringLiteral("wechsel abgebrochen. Klicken Sie auf den Schalter \"Zählerstände\", um die Zählerstände einzugeben.");
}

}
