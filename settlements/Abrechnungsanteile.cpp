/*
 * Feeds the overview of shares and meter readings: it builds the combo entries, picks the accounts
 * that take part, reads their rows and stores an edited value. An entry starts with a two-digit
 * number that nummer() turns back into the key or meter number k for zeilen() and wertSpeichern().
 * The list konten() returns fits zeilen() as input, which narrows it further for proportional
 * keys. Nothing is kept between calls; the state is in the database.
 */
#include "settlements/Abrechnungsanteile.h"

#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "masterdata/Zaehlerstaende.h"

#include <algorithm>
#include <stdexcept>

namespace domv::Abrechnungsanteile {

namespace {

QString zweistellig(int n)
{
    // Pads to two digits, 7 becoming "07", because nummer() reads the first two characters of an
    // entry.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

bool ueberlappt(const QVariant& beginn, const QVariant& ende, const QDate& von, const QDate& bis)
{
    QDate b = beginn.toDate();
    QDate e = ende.toDate();
    // A missing start date counts as the first day of 1900, so the person is treated as having
    // been there since then.
    if (!b.isValid())
        b = QDate(1900, 1, 1);
    int tage = 0;
    return TMain_DM::OverlapDays(b, e, von, bis, tage);
}

}

Auswahl comboEintraege(const Anteile::Schluesseltabelle& schluessel, bool zaehlerModus, const QStringList& zaehlerNamen,
                       const QStringList& zaehlerEinheiten)
{
    Auswahl a;
    if (!zaehlerModus) {
        for (int n = 1; n <= 99; ++n) {
            const TUmlageschluessel& k = schluessel[size_t(n)];
            if (!k.Verwendet || k.Art == 4 || Anteile::istPersonenSchluessel(n))
                continue;
            const QString text = zweistellig(n) + QStringLiteral(" - ") + k.Bezeichnung + QStringLiteral(" (") + k.Einheit + u')';
            (n < 50 ? a.bewohner : a.eigentuemer) << text;
        }
    } else {
        QList<int> gelistet;
        for (int n = 1; n <= 99; ++n) {
            const TUmlageschluessel& k = schluessel[size_t(n)];
            if (!k.Verwendet || k.Art != 4)
                continue;
            for (int j = 1; j <= 16; ++j) {
                // Bit j-1 of ZSumme stands for meter j: a value of 5 (binary 101) lists meters 1
                // and 3. A meter that an earlier key has listed is passed over.
                if (!(k.ZSumme & (1 << (j - 1))) || gelistet.contains(j))
                    continue;
                gelistet << j;
                const QString text = zweistellig(j) + QStringLiteral(" - Zähler \"") + zaehlerNamen.value(j - 1) + QStringLiteral("\" (")
                    + zaehlerEinheiten.value(j - 1) + u')';
                a.bewohner << text;
                a.eigentuemer << text;
            }
        }
    }
    if (a.bewohner.isEmpty())
        a.bewohner << kKeineAnteile;
    if (a.eigentuemer.isEmpty())
        a.eigentuemer << kKeineAnteile;
    return a;
}

int nummer(const QString& eintrag)
{
    // "07 - ..." gives 7, while kKeineAnteile starts with "Ke", fails to convert and gives 0.
    bool ok = false;
    const int n = eintrag.left(2).toInt(&ok);
    return ok && n > 0 ? n : 0;
}

void zaehlerNamen(Database& db, int onr, QStringList& namen, QStringList& einheiten)
{
    namen.clear();
    einheiten.clear();
    Query q(db, QStringLiteral("select * from OBJEKTE where ONR=:ONR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    // Without a row for the house, both lists still get 16 empty entries, so that meter j stays at
    // index j-1.
    const bool da = q.next();
    for (int j = 1; j <= 16; ++j) {
        namen << (da ? q.value(QStringLiteral("ZAEHLNAM%1").arg(j)).toString().trimmed() : QString());
        einheiten << (da ? q.value(QStringLiteral("ZAEHLEINH%1").arg(j)).toString().trimmed() : QString());
    }
}

QList<int> konten(Database& db, int onr, bool bewohner, bool zaehlerModus, int seite, const QDate& von, const QDate& bis)
{
    Query q(db, bewohner ? QStringLiteral("select KNR, VBEGINN, VENDE from BEWOHNER where ONR=:ONR and KNR between 100000 and 199999 order by KNR")
                         : QStringLiteral("select KNR, EZBEGINN, EZENDE from EIGENTUEMER where ONR=:ONR and KNR between 200000 and 299999 "
                                          "order by KNR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    QList<int> out;
    while (q.next()) {
        const int knr = q.value(0).toInt();
        // An account number ending in 00 is the current person of a unit: 100300 is current,
        // 100301 a former one.
        const bool aktuell = knr % 100 == 0;
        const bool ueber = ueberlappt(q.value(1), q.value(2), von, bis);
        bool nehmen;
        if (seite == 3)
            nehmen = aktuell && ueber;
        else if (zaehlerModus)
            nehmen = ueber;
        else
            nehmen = aktuell || ueber;
        if (nehmen && !out.contains(knr))
            out << knr;
    }
    return out;
}

QList<Zeile> zeilen(Database& db, int onr, const QList<int>& konten, int k, bool zaehlerModus, const Anteile::Schluesseltabelle& schluessel)
{
    QList<Zeile> out;
    // k becomes part of a column name and an index into schluessel, so it is checked before either
    // use; 17 passes as a key but not as a meter.
    if (konten.isEmpty() || k <= 0 || k > (zaehlerModus ? 16 : 99))
        return out;
    const bool nurAktuelle = !zaehlerModus && schluessel[size_t(k)].Art == 1;
    // The column is chosen from the checked number; house and account are bound.
    const QString sql = zaehlerModus
        ? QStringLiteral("select K.ONR, K.KNR, K.ENR, K.KNRSTR, K.KBEZ, Z.ZENDE%1, Z.ZANF%1 from KONTEN K "
                         "left join WZAEHLER Z on Z.ONR = K.ONR and Z.KNR = K.KNR where K.ONR=:ONR and K.KNR=:KNR")
              .arg(k)
        : QStringLiteral("select K.ONR, K.KNR, K.ENR, K.KNRSTR, K.KBEZ, A.S%1, 0 from KONTEN K "
                         "left join ANTEILE A on A.ONR = K.ONR and A.KNR = K.KNR where K.ONR=:ONR and K.KNR=:KNR")
              .arg(k);
    // Left joins keep an account that has no row in ANTEILE or WZAEHLER; its nulls are read as 0.
    // The share query selects a constant 0 last so that both queries are read by the same
    // positions.
    Query q(db, sql);
    QList<int> sortiert = konten;
    std::sort(sortiert.begin(), sortiert.end());
    for (int knr : sortiert) {
        if (nurAktuelle && knr % 100 != 0)
            continue;
        q.bind(QStringLiteral("ONR"), onr);
        q.bind(QStringLiteral("KNR"), knr);
        q.exec();
        if (q.next()) {
            Zeile z;
            z.onr = q.value(0).toInt();
            z.knr = q.value(1).toInt();
            z.enr = q.value(2).toInt();
            z.knrstr = q.value(3).toString().trimmed();
            z.bezeichnung = q.value(4).toString().trimmed();
            z.wert = q.value(5).toDouble();
            z.anfang = q.value(6).toDouble();
            out << z;
        }
        q.close();
    }
    return out;
}

void wertSpeichern(Database& db, int onr, int knr, int k, Spalte spalte, double wert)
{
    if (spalte == Spalte::Anteil) {
        if (k < 1 || k > 99)
            throw std::invalid_argument("key number out of range");
        Anteile::setzen(db, onr, knr, k, wert);
        return;
    }
    if (k < 1 || k > 16)
        throw std::invalid_argument("meter number out of range");
    // The account's readings are read as a whole set, one is changed and the set is written back,
    // so the others keep the values just read.
    Zaehlerstaende::Werte w = Zaehlerstaende::lesen(db, onr, knr);
    (spalte == Spalte::Anfangsstand ? w.anf : w.ende)[size_t(k)] = wert;
    Zaehlerstaende::schreiben(db, w);
}

}
