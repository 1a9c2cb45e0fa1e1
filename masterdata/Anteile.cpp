/*
 * Reads, formats and stores the shares of an account in the numbered allocation keys, and keeps
 * the house total of a key in step with them. Key n lives in column S<n> of ANTEILE and its total
 * in GA<n> of OBJEKTE, so a checked key number becomes part of the SQL text. A typed share passes
 * through zahlLesen() before setzen() can take it, and setzen() also refreshes the total held in
 * Vars. Shares of meter keys are instead computed from the readings in WZAEHLER.
 */
#include "masterdata/Anteile.h"
#include "core/db/Database.h"

#include <QRegularExpression>

namespace domv::Anteile {

namespace {

SqlParams konto(int onr, int knr)
{
    return {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}};
}

QString spalte(int nr)
{
    return QStringLiteral("S") + QString::number(nr);
}

// Must run before a key number is built into a column name, which cannot be bound as a parameter.
// It also keeps the later index into Vars->Schluessel within its 100 entries.
void pruefeNr(int nr)
{
    if (nr < 1 || nr > 99)
        throw std::out_of_range("allocation key outside 1..99");
}

// A proportional key is totalled over the current tenants or owners only (account
// numbers ending in 00); a former one's value is kept but not counted.
bool zaehltZurHausSumme(Database& db, int onr, int knr, int nr)
{
    if (knr % 100 == 0)
        return true;
    // min() returns a row even when the key has no entry; the null then counts like any kind other
    // than 1. For a kind 1 key, account 1200 moves the total and 1201 does not.
    const QVariant art = db.scalar(nr <= 49 ? QStringLiteral("select min(ART) from BUSCHLU where ONR=:ONR and NR=:NR")
                                            : QStringLiteral("select min(ART) from EUSCHLU where ONR=:ONR and NR=:NR"),
                                   {{QStringLiteral("ONR"), onr}, {QStringLiteral("NR"), nr}});
    return art.isNull() || art.toInt() != 1;
}

}

bool istPersonenSchluessel(int nr)
{
    return nr == 2 || nr == 48 || nr == 49 || nr == 51 || nr == 98 || nr == 99;
}

QList<int> zeilen(const Schluesseltabelle& schluessel, bool bewohner, bool zaehlerRaster)
{
    QList<int> out;
    const int von = bewohner ? 1 : 50, bis = bewohner ? 49 : 99;
    for (int n = von; n <= bis; ++n) {
        const TUmlageschluessel& k = schluessel[size_t(n)];
        if (!k.Verwendet)
            continue;
        const bool zaehler = k.Art == 4;
        // Splits the keys between the two grids: a key appears in the meter grid or the share
        // grid, not in both.
        if (zaehler != zaehlerRaster)
            continue;
        if (!zaehler && k.Art == 2 && istPersonenSchluessel(n))
            continue;
        out << n;
    }
    return out;
}

QString zahlText(double v)
{
    QString t = QString::number(v, 'f', 4).replace(u'.', u',');
    // A tiny negative such as -0.00001 rounds to "-0,0000"; the sign is removed so that it reads
    // as zero.
    if (t == QStringLiteral("-0,0000"))
        t = QStringLiteral("0,0000");
    return t.rightJustified(11, u' ');
}

std::optional<double> zahlLesen(const QString& text)
{
    // Accepts "12", "12," and ",5" but not "1.234,5" or an empty text. A point is refused before
    // the comma is swapped for one, so it cannot pass as a decimal sign.
    static const QRegularExpression zahl(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)$"));
    const QString t = text.trimmed();
    if (!zahl.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = QString(t).replace(u',', u'.').toDouble(&ok);
    // Still needed after the pattern matched, as a digit string too long for a double fails here.
    if (!ok)
        return std::nullopt;
    return v;
}

QString nrText(int nr)
{
    return QStringLiteral("%1").arg(nr, 2, 10, QLatin1Char('0'));
}

QString artText(int art)
{
    return art == 1 ? QStringLiteral("Ant.") : art == 2 ? QStringLiteral("xTage") : QStringLiteral("Festb");
}

// Bit n-1 stands for meter n: mask 5 has bits 0 and 2 set and gives "Z1+Z3", mask 0 an empty text.
QString zaehlerListe(int maske)
{
    QStringList z;
    for (int n = 1; n <= 16; ++n)
        if (maske & (1 << (n - 1)))
            z << QStringLiteral("Z") + QString::number(n);
    return z.join(u'+');
}

QString keineZahl(const QString& text)
{
    return text + QStringLiteral(" ist keine gültige Zahl. Bitte Zahl in der Form \"123,45\" eingeben.");
}

double anteil(Database& db, int onr, int knr, int nr)
{
    pruefeNr(nr);
    return db.scalar(QStringLiteral("select ") + spalte(nr) + QStringLiteral(" from ANTEILE where ONR=:ONR and KNR=:KNR"), konto(onr, knr))
        .toDouble();
}

double hausSumme(Database& db, int onr, int nr)
{
    pruefeNr(nr);
    return db.scalar(QStringLiteral("select GA") + QString::number(nr) + QStringLiteral(" from OBJEKTE where ONR=:ONR"),
                     {{QStringLiteral("ONR"), onr}})
        .toDouble();
}

double setzen(Database& db, int onr, int knr, int nr, double wert)
{
    pruefeNr(nr);
    const SqlParams k = konto(onr, knr);
    // The old share has to be read before the update, since the total moves by the difference.
    // Without a row the value is invalid and counts as 0 below.
    const QVariant alt = db.scalar(QStringLiteral("select ") + spalte(nr) + QStringLiteral(" from ANTEILE where ONR=:ONR and KNR=:KNR"), k);
    if (!alt.isValid()) {
        // The row normally comes with the account; one missing is made with zero shares.
        db.execute(QStringLiteral("insert into ANTEILE (ONR, KNR) values (:ONR, :KNR)"), k);
    }
    // Raising a share from 10 to 12.5 adds 2.5 to the total, so 100 becomes 102.5; an unchanged
    // share leaves OBJEKTE alone.
    const double diff = wert - alt.toDouble();
    SqlParams w = k;
    w.insert(QStringLiteral("W"), wert);
    db.execute(QStringLiteral("update ANTEILE set ") + spalte(nr) + QStringLiteral("=:W where ONR=:ONR and KNR=:KNR"), w);
    const QString ga = QStringLiteral("GA") + QString::number(nr);
    // Only the difference: another workstation's entries in the same house stay counted.
    if (diff != 0.0 && zaehltZurHausSumme(db, onr, knr, nr))
        db.execute(QStringLiteral("update OBJEKTE set ") + ga + QStringLiteral("=coalesce(") + ga + QStringLiteral(", 0) + :D where ONR=:ONR"),
                   {{QStringLiteral("D"), diff}, {QStringLiteral("ONR"), onr}});
    // Read back instead of computed, so the returned and cached total includes what others have
    // stored.
    const double summe = hausSumme(db, onr, nr);
    if (Vars && Vars->AktONR == onr)
        Vars->Schluessel[size_t(nr)].Gesamt = summe;
    return summe;
}

double zaehlerAnteil(Database& db, int onr, int knr, int maske)
{
    Query q(db, QStringLiteral("select * from WZAEHLER where ONR=:ONR and KNR=:KNR"));
    q.bind(konto(onr, knr));
    q.exec();
    if (!q.next())
        return 0.0;
    double s = 0.0;
    for (int j = 1; j <= 16; ++j) {
        if (!(maske & (1 << (j - 1))))
            continue;
        const double d = q.value(QStringLiteral("ZENDE%1").arg(j)).toDouble() - q.value(QStringLiteral("ZANF%1").arg(j)).toDouble();
        // Tested per meter, not on the sum: with 100 to 120 on one meter and 50 to 0 on another
        // the share is 20, not -30.
        if (d > 0)
            s += d;
    }
    return s;
}

}
