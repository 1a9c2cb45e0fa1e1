#include "masterdata/Zaehlerstaende.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/db/Database.h"

namespace domv::Zaehlerstaende {

namespace {

QString n16(const QString& muster, const QString& trenner = QStringLiteral(", "))
{
    QStringList t;
    for (int n = 1; n <= 16; ++n)
        t << QString(muster).replace(QStringLiteral("%n"), QString::number(n));
    return t.join(trenner);
}

SqlParams konto(int onr, int knr)
{
    return {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}};
}

QDate datum(const QVariant& v)
{
    return v.isNull() ? QDate() : v.toDate();
}

}

Werte lesen(Database& db, int onr, int knr)
{
    const SqlParams k = konto(onr, knr);
    if (db.scalar(QStringLiteral("select count(*) from WZAEHLER where ONR=:ONR and KNR=:KNR"), k).toInt() == 0) {
        SqlParams p = k;
        p.insert(QStringLiteral("ID"), db.scalar(QStringLiteral("select ID from ANTEILE where ONR=:ONR and KNR=:KNR"), k));
        db.execute(QStringLiteral("insert into WZAEHLER (ID, ONR, KNR, ") + n16(QStringLiteral("ZANF%n, ZENDE%n, ZUMRECH%n"))
                       + QStringLiteral(") values (:ID, :ONR, :KNR, ") + n16(QStringLiteral("0, 0, 1")) + u')',
                   p);
    }
    Werte w;
    w.onr = onr;
    w.knr = knr;
    Query q(db, QStringLiteral("select * from WZAEHLER where ONR=:ONR and KNR=:KNR"));
    q.bind(k);
    q.exec();
    if (q.next()) {
        for (int n = 1; n <= 16; ++n) {
            const QString s = QString::number(n);
            w.anf[size_t(n)] = q.value(QStringLiteral("ZANF") + s).toDouble();
            w.ende[size_t(n)] = q.value(QStringLiteral("ZENDE") + s).toDouble();
            const QVariant f = q.value(QStringLiteral("ZUMRECH") + s);
            w.umrech[size_t(n)] = f.isNull() ? 1.0 : f.toDouble();
            w.danf[size_t(n)] = datum(q.value(QStringLiteral("ZDANF") + s));
            w.dende[size_t(n)] = datum(q.value(QStringLiteral("ZDENDE") + s));
        }
    }
    return w;
}

void schreiben(Database& db, const Werte& w)
{
    SqlParams p = konto(w.onr, w.knr);
    for (int n = 1; n <= 16; ++n) {
        const QString s = QString::number(n);
        p.insert(QStringLiteral("A") + s, w.anf[size_t(n)]);
        p.insert(QStringLiteral("E") + s, w.ende[size_t(n)]);
        p.insert(QStringLiteral("U") + s, w.umrech[size_t(n)]);
        p.insert(QStringLiteral("DA") + s, w.danf[size_t(n)].isValid() ? QVariant(w.danf[size_t(n)]) : QVariant(QMetaType(QMetaType::QDate)));
        p.insert(QStringLiteral("DE") + s, w.dende[size_t(n)].isValid() ? QVariant(w.dende[size_t(n)]) : QVariant(QMetaType(QMetaType::QDate)));
    }
    static const QString sql = QStringLiteral("update WZAEHLER set ")
        + n16(QStringLiteral("ZANF%n=:A%n, ZENDE%n=:E%n, ZUMRECH%n=:U%n, ZDANF%n=:DA%n, ZDENDE%n=:DE%n"))
        + QStringLiteral(" where ONR=:ONR and KNR=:KNR");
    db.execute(sql, p);
}

Pruefung pruefen(bool anfangUndEnde, double anf, double ende)
{
    if (anfangUndEnde)
        return ende > 0 && ende < anf ? Pruefung::EndeKleiner : Pruefung::Ok;
    return ende < 0 ? Pruefung::VerbrauchNegativ : Pruefung::Ok;
}

QString verbrauchText(double anf, double ende)
{
    return ende == 0.0 ? QString() : formatFloat(QStringLiteral("#,##0.00"), ende - anf);
}

double anteil(const Werte& w, int maske)
{
    double s = 0.0;
    for (int j = 1; j <= 16; ++j)
        if (maske & (1 << (j - 1))) {
            const double d = w.ende[size_t(j)] - w.anf[size_t(j)];
            if (d > 0)
                s += d;
        }
    return s;
}

void anteileBerechnen(Database& db, const Werte& w, const QList<int>& schluessel, const Anteile::Schluesseltabelle& tabelle)
{
    for (int k : schluessel) {
        if (k < 1 || k > 99)
            continue;
        const double neu = anteil(w, tabelle[size_t(k)].ZSumme);
        if (neu != Anteile::anteil(db, w.onr, w.knr, k))
            Anteile::setzen(db, w.onr, w.knr, k, neu);
    }
}

Perioden perioden(Database& db, int onr, int knr)
{
    Perioden p;
    {
        Query q(db, knr > 199999 ? QStringLiteral("select EZBEGINN, EZENDE from EIGENTUEMER where ONR=:ONR and KNR=:KNR")
                                 : QStringLiteral("select VBEGINN, VENDE from BEWOHNER where ONR=:ONR and KNR=:KNR"));
        q.bind(konto(onr, knr));
        q.exec();
        if (q.next()) {
            p.kontoVon = datum(q.value(0));
            p.kontoBis = datum(q.value(1));
        }
    }
    Query q(db, QStringLiteral("select BKVON, BKBIS, HKVON, HKBIS, ") + n16(QStringLiteral("ZAEHLBK%n"))
                    + QStringLiteral(" from OBJEKTE where ONR=:ONR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    if (q.next()) {
        p.bkVon = datum(q.value(0));
        p.bkBis = datum(q.value(1));
        p.hkVon = datum(q.value(2));
        p.hkBis = datum(q.value(3));
        for (int n = 1; n <= 16; ++n)
            p.bk[size_t(n)] = q.value(3 + n).toString().trimmed() == u"J";
    }
    return p;
}

void ablesedatenSetzen(Werte& w, const Perioden& p)
{
    const QDate von = p.kontoVon.isValid() ? p.kontoVon : QDate(1988, 1, 1);
    const QDate bis = p.kontoBis.isValid() ? p.kontoBis : QDate(2088, 1, 1);
    auto spaeter = [](const QDate& a, const QDate& b) { return b.isValid() && b > a ? b : a; };
    auto frueher = [](const QDate& a, const QDate& b) { return b.isValid() && b < a ? b : a; };
    for (int n = 1; n <= 16; ++n) {
        const bool bk = p.bk[size_t(n)];
        w.danf[size_t(n)] = spaeter(von, bk ? p.bkVon : p.hkVon);
        w.dende[size_t(n)] = frueher(bis, bk ? p.bkBis : p.hkBis);
    }
}

bool anfangUndEnde(int onr)
{
    const IniFile ini(TVars::DomvIniFileName());
    return ini.readBool(QStringLiteral("ZEAHLER"), QString::number(onr), true);
}

void anfangUndEndeMerken(int onr, bool wert, Database& db)
{
    IniFile ini(TVars::DomvIniFileName());
    ini.writeBool(QStringLiteral("ZEAHLER"), QString::number(onr), wert);
    if (Vars)
        Vars->BAnfEnde = wert;
    db.execute(QStringLiteral("update STATUS set BANFENDE=:J"), {{QStringLiteral("J"), wert ? QStringLiteral("J") : QStringLiteral("N")}});
}

void aufVerbrauchUmstellen(Database& db, int onr)
{
    static const QString sql = QStringLiteral("update WZAEHLER set ")
        + n16(QStringLiteral("ZENDE%n=maxvalue(coalesce(ZENDE%n, 0) - coalesce(ZANF%n, 0), 0), ZANF%n=0"))
        + QStringLiteral(" where ONR=:ONR");
    db.execute(sql, {{QStringLiteral("ONR"), onr}});
}

std::optional<double> faktorLesen(const QString& text)
{
    const std::optional<double> f = Anteile::zahlLesen(text);
    if (!f || *f <= 0)
        return std::nullopt;
    return f;
}

void faktorFuerAlle(Database& db, int onr, int knrAusser, int n, double faktor)
{
    if (n < 1 || n > 16)
        throw std::out_of_range("meter outside 1..16");
    db.execute(QStringLiteral("update WZAEHLER set ZUMRECH") + QString::number(n) + QStringLiteral("=:F where ONR=:ONR and KNR<>:KNR"),
               {{QStringLiteral("F"), faktor}, {QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knrAusser}});
}

void ZaehlerstaendeVortragen(Database& db, int onr, bool anfangUndEnde)
{
    // All assignments of one update see the row as it was.
    static const QString vortrag = QStringLiteral("update WZAEHLER set ")
        + n16(QStringLiteral("ZANF%n=iif(ZANF%n < ZENDE%n, ZENDE%n, ZANF%n), ZENDE%n=iif(ZANF%n < ZENDE%n, 0, ZENDE%n)"))
        + QStringLiteral(" where ONR=:ONR and mod(KNR, 100)=0");
    // A consumption is no reading to start the next year from.
    static const QString leeren =
        QStringLiteral("update WZAEHLER set ") + n16(QStringLiteral("ZANF%n=0, ZENDE%n=0")) + QStringLiteral(" where ONR=:ONR and mod(KNR, 100)=0");
    db.execute(anfangUndEnde ? vortrag : leeren, {{QStringLiteral("ONR"), onr}});
}

void MeterAtMoveOut(Database& db, int onr, const QDate& stichtag)
{
    static const QString sql = QStringLiteral("update WZAEHLER set ") + n16(QStringLiteral("ZANF%n=0, ZENDE%n=0"))
        + QStringLiteral(" where ONR=:ONR and KNR in (select KNR from BEWOHNER where ONR=:ONR and VENDE < :D "
                         "union select KNR from EIGENTUEMER where ONR=:ONR and EZENDE < :D)");
    db.execute(sql, {{QStringLiteral("ONR"), onr}, {QStringLiteral("D"), stichtag}});
}

void AnteileZaehlerstaendeSichern(Database& db, int onr, const QString& name)
{
    auto seite = [](int von, int bis) {
        QStringList s;
        for (int n = von; n <= bis; ++n)
            s << QStringLiteral("S") + QString::number(n);
        return s.join(QStringLiteral(", "));
    };
    static const QString hz = QStringLiteral("H1, H2, H3, H4, ZF1, ZF2, ZF3, ZF4");
    static const QString bew = QStringLiteral("insert into ANTBACK (BEZ, ONR, ID, ") + seite(1, 49) + QStringLiteral(", ") + hz
        + QStringLiteral(") select :BEZ, ONR, ID, ") + seite(1, 49) + QStringLiteral(", ") + hz
        + QStringLiteral(" from ANTEILE where ONR=:ONR and KNR < 200000");
    static const QString eig = QStringLiteral("insert into ANTBACK (BEZ, ONR, ID, ") + seite(50, 99) + QStringLiteral(", ") + hz
        + QStringLiteral(") select :BEZ, ONR, ID, ") + seite(50, 99) + QStringLiteral(", ") + hz
        + QStringLiteral(" from ANTEILE where ONR=:ONR and KNR >= 200000");
    const QString spalten = n16(QStringLiteral("ZANF%n, ZENDE%n, ZDANF%n, ZDENDE%n, ZUMRECH%n"));
    const QString zaehler = QStringLiteral("insert into WZAEHLBA (BEZ, ONR, KNR, ID, ") + spalten + QStringLiteral(") select :BEZ, ONR, KNR, ID, ")
        + spalten + QStringLiteral(" from WZAEHLER where ONR=:ONR");
    const SqlParams p{{QStringLiteral("BEZ"), name}, {QStringLiteral("ONR"), onr}};
    db.execute(bew, p);
    db.execute(eig, p);
    db.execute(zaehler, p);
}

QString sicherungsName(int onr, const QString& name)
{
    return QString::number(onr) + QStringLiteral(" - ") + name;
}

QStringList sicherungen(Database& db, int onr)
{
    Query q(db, QStringLiteral("select distinct BEZ from ANTBACK where ONR=:ONR and BEZ is not null order by BEZ"));
    q.bind({{QStringLiteral("ONR"), onr}});
    q.exec();
    QStringList namen;
    while (q.next())
        namen << q.value(0).toString();
    return namen;
}

bool sicherungVorhanden(Database& db, int onr, const QString& bez)
{
    const SqlParams p{{QStringLiteral("ONR"), onr}, {QStringLiteral("BEZ"), bez}};
    return db.scalar(QStringLiteral("select count(*) from rdb$database where exists (select 1 from ANTBACK where ONR=:ONR and BEZ=:BEZ) "
                                    "or exists (select 1 from WZAEHLBA where ONR=:ONR and BEZ=:BEZ)"),
                     p)
               .toInt()
        > 0;
}

void sicherungLoeschen(Database& db, int onr, const QString& bez)
{
    const SqlParams p{{QStringLiteral("ONR"), onr}, {QStringLiteral("BEZ"), bez}};
    db.execute(QStringLiteral("delete from ANTBACK where ONR=:ONR and BEZ=:BEZ"), p);
    db.execute(QStringLiteral("delete from WZAEHLBA where ONR=:ONR and BEZ=:BEZ"), p);
}

void AnteileZaehlerstaendeLaden(Database& db, int onr, const QString& bez)
{
    auto liste = [](const QString& muster, int von, int bis) {
        QStringList t;
        for (int n = von; n <= bis; ++n)
            t << QString(muster).replace(QStringLiteral("%n"), QString::number(n));
        return t.join(QStringLiteral(", "));
    };
    // The save dialogs replace a snapshot of the same name; an older database may still
    // hold one saved twice, whose rows tell nothing of their order: one row per
    // ID is taken, so that the merge meets each share and meter row once.
    static const QString einmal = QStringLiteral(
        "not exists (select 1 from %1 z where z.ONR = b.ONR and z.BEZ = b.BEZ and z.ID = b.ID and z.RDB$DB_KEY > b.RDB$DB_KEY)");
    static const QString anteile = QStringLiteral("merge into ANTEILE a using (select * from ANTBACK b where b.ONR=:ONR and b.BEZ=:BEZ and ")
        + einmal.arg(QStringLiteral("ANTBACK")) + QStringLiteral(") s on a.ID = s.ID when matched then update set ")
        + liste(QStringLiteral("S%n = coalesce(s.S%n, 0)"), 1, 99) + QStringLiteral(", ")
        + liste(QStringLiteral("H%n = coalesce(s.H%n, 0)"), 1, 4) + QStringLiteral(", ")
        + liste(QStringLiteral("ZF%n = coalesce(s.ZF%n, 0)"), 1, 4);
    static const QString zaehler = QStringLiteral("merge into WZAEHLER w using (select * from WZAEHLBA b where b.ONR=:ONR and b.BEZ=:BEZ and ")
        + einmal.arg(QStringLiteral("WZAEHLBA")) + QStringLiteral(") s on w.ID = s.ID when matched then update set ")
        + n16(QStringLiteral("ZANF%n = s.ZANF%n, ZENDE%n = s.ZENDE%n, ZDANF%n = s.ZDANF%n, ZDENDE%n = s.ZDENDE%n, ZUMRECH%n = s.ZUMRECH%n"));
    const SqlParams p{{QStringLiteral("ONR"), onr}, {QStringLiteral("BEZ"), bez}};
    db.execute(anteile, p);
    db.execute(zaehler, p);
}

}
