#include "receivables/Indexmietberechnung.h"

#include "core/DisplayFormat.h"
#include "core/Money.h"
#include "core/datamod/TU2_DM.h"

#include <QDate>
#include <cmath>
#include <optional>

namespace domv::Indexmietberechnung {

const QString kMsgVor1991 = QStringLiteral("Der VPI wird erst ab 01.1991 ermittelt. Ungültige Eingabe.");

namespace {

// The formulas of the explanation are plain text in a fixed-width font (and in
// letters): an ASCII minus, which every font shows.
const QString kMinus = QStringLiteral("-");

// A figure the evaluation needs and the tables lack ends it with this text.
struct Fehlt {
    QString text;
};

QString mj(int m, int j) { return QString::number(m) + u'/' + QString::number(j); }

QString listenZeile(double t) { return QStringLiteral("Nicht anpassen, da prozentuale Veränderung kleiner als ") + formatFloat(QStringLiteral("0.0%"), t); }

QString schwellenUrteil(double p, bool erreichen)
{
    if (p >= 0)
        return QStringLiteral("Anpassung möglich. ") + (erreichen ? QStringLiteral("Oberer Schwellenwert erreicht.") : QStringLiteral("Oberer Schwellenwert überschritten."));
    return QStringLiteral("Anpassung möglich. ") + (erreichen ? QStringLiteral("Unterer Schwellenwert erreicht.") : QStringLiteral("Unterer Schwellenwert unterschritten."));
}

bool schwelleErreicht(double n, double k, double j, bool erreichen) { return erreichen ? (n >= k || n <= j) : (n > k || n < j); }

class Rechnung {
public:
    Rechnung(const Vertrag& v, int tm, int ty, double t, const Indexwerte& w) : v(v), tm(tm), ty(ty), t(t), w(w) {}

    Ergebnis los();

private:
    double vpi(int j, int m) const { return wert(w.vpi, j, m); }
    static double wert(const QMap<int, double>& reihe, int j, int m)
    {
        const auto it = reihe.constFind(j * 100 + m);
        if (it == reihe.cend())
            throw Fehlt{fehlendText(m, j)};
        return *it;
    }
    double index(int j, int m) const
    {
        if (v.index == 0)
            return vpi(j, m);
        const auto it = w.alt.constFind(j * 100 + m);
        if (it == w.alt.cend() || (*it)[size_t(v.index)] == 0.0)
            throw Fehlt{fehlendText(m, j)};
        return (*it)[size_t(v.index)];
    }
    // The figure of a base year for the contract's index (0 when missing).
    std::optional<double> basis(int jahr, int k) const
    {
        const auto it = w.basis.constFind(jahr);
        if (it == w.basis.cend())
            return std::nullopt;
        return (*it)[size_t(k)];
    }
    void add(const QString& s) { info << s; }
    void ergebnis(bool moeglich, double p, double n)
    {
        e.status = moeglich ? 1 : 0;
        e.prozent = p;
        if (moeglich)
            e.vpiAkt = n;
    }
    // A threshold clause's verdict, its percentage change (with how it was reckoned) and result.
    void schwellenSchluss(bool haelt, double p, double n, const QString& rechnung = {})
    {
        const bool unterSchwelle = std::fabs(p) < std::fabs(t);
        add(!haelt ? QStringLiteral("Anpassung nicht möglich. Noch kein Schwellenwert erreicht.") : unterSchwelle ? listenZeile(t) : schwellenUrteil(p, v.erreichen));
        add(zeile(QStringLiteral("Prozentuale Veränderung: "), p, true, rechnung));
        ergebnis(haelt && !unterSchwelle, p, n);
    }

    void rateVPI();
    void rateAlt();
    void prozentVPI();
    void prozentAlt();
    void punkteVPI();
    void punkteAlt();

    const Vertrag& v;
    int tm, ty;
    double t;
    const Indexwerte& w;
    Ergebnis e;
    QStringList info;
};

Ergebnis Rechnung::los()
{
    try {
        if (v.index == 0 && v.jahr < 1991)
            throw Fehlt{kMsgVor1991};
        if (v.index >= 1 && !(QDate(v.jahr, v.monat, 1) < QDate(1999, 12, 1)))
            throw Fehlt{fehlendText(v.monat, v.jahr)};
        if (v.veraenderungsrate)
            v.index == 0 ? rateVPI() : rateAlt();
        else if (v.prozent)
            v.index == 0 ? prozentVPI() : prozentAlt();
        else
            v.index == 0 ? punkteVPI() : punkteAlt();
        e.info = info.join(u'\r');
    } catch (const Fehlt& f) {
        e = Ergebnis{};
        e.status = -1;
        e.info = f.text;
    }
    return e;
}

void Rechnung::rateVPI()
{
    const double o = vpi(v.jahr, v.monat);
    const double n = vpi(ty, tm);
    const double p = r1(n / o * 100 - 100);
    const int monate = (ty - v.jahr) * 12 + (tm - v.monat);
    add(zeile(QStringLiteral("Index alt (VPI ") + mj(v.monat, v.jahr) + QStringLiteral("): "), o));
    add(zeile(QStringLiteral("Index neu (VPI ") + mj(tm, ty) + QStringLiteral("): "), n));
    const bool unterSchwelle = std::fabs(p) < std::fabs(t);
    if (monate < 12)
        add(QStringLiteral("Anpassung noch nicht möglich. Miete muss mindestens 1 Jahr unverändert bleiben (letzte Anpassung ") + mj(v.monat, v.jahr)
            + QStringLiteral(")."));
    else if (unterSchwelle)
        add(listenZeile(t));
    else
        add(QStringLiteral("Anpassung möglich. Letzte Anpassung ") + mj(v.monat, v.jahr) + u'.');
    if (monate < 12 || !unterSchwelle)
        add(zeile(QStringLiteral("Prozentuale Veränderung: "), p, true,
                  QStringLiteral("((") + f1(n) + QStringLiteral(" / ") + f1(o) + QStringLiteral(") x 100) ") + kMinus + QStringLiteral(" 100")));
    ergebnis(monate >= 12 && !unterSchwelle, p, n);
}

void Rechnung::rateAlt()
{
    const double o = index(v.jahr, v.monat);
    const double o99 = index(1999, 12);
    const double n = vpi(ty, tm);
    const double c1 = r1(o99 / o * 100 - 100);
    const double c2 = r1(n / kVPI1299 * 100 - 100);
    const double p = r1((c1 / 100 + 1) * (c2 / 100 + 1) * 100 - 100);
    const int monate = (ty - v.jahr) * 12 + (tm - v.monat);
    add(zeile(QStringLiteral("Index (") + mj(v.monat, v.jahr) + QStringLiteral(" alt): "), o));
    add(zeile(QStringLiteral("Index (12/1999 alt): "), o99));
    add(zeile(QStringLiteral("Index (12/1999 VPI):"), kVPI1299));
    add(zeile(QStringLiteral("Index (") + mj(tm, ty) + QStringLiteral(" VPI): "), n));
    add(zeile(QStringLiteral("Proz. Veränd. bis 12/99: "), c1, true, QStringLiteral("((") + f1(o99) + u'/' + f1(o) + QStringLiteral(") x 100) - 100)")));
    add(zeile(QStringLiteral("Proz. Veränd.  ab 12/99: "), c2, true,
              QStringLiteral("((") + f1(n) + u'/' + f1(kVPI1299) + QStringLiteral(") x 100) - 100)")));
    add(zeile(QStringLiteral("Proz. Veränd. (gesamt): "), p, true,
              QStringLiteral("((") + f1(c1) + QStringLiteral("/100)+1) x ((") + f1(c2) + QStringLiteral("/100)+1) x 100) ") + kMinus + QStringLiteral(" 100")));
    const bool unterSchwelle = std::fabs(p) < std::fabs(t);
    if (monate < 12)
        add(QStringLiteral("Anpassung noch nicht möglich. Miete muss mindestens 1 Jahr unverändert bleiben (letzte Anpassung ") + mj(v.monat, v.jahr)
            + QStringLiteral(")."));
    else if (unterSchwelle)
        add(listenZeile(t));
    else
        add(QStringLiteral("Anpassung möglich. Letzte Anpassung ") + mj(v.monat, v.jahr) + u'.');
    ergebnis(monate >= 12 && !unterSchwelle, p, n);
}

void Rechnung::prozentVPI()
{
    const double d = v.diff;
    const double o = vpi(v.jahr, v.monat);
    const double k = o * (1 + d / 100);
    const double j = o * (1 - d / 100);
    const double n = vpi(ty, tm);
    const bool haelt = schwelleErreicht(n, k, j, v.erreichen);
    const double p = r1(n / o * 100 - 100);
    add(QStringLiteral("Erforderliche Prozentzahl: ").leftJustified(28) + formatFloat(QStringLiteral(".0%"), d).rightJustified(6));
    add(zeile(QStringLiteral("Index alt (VPI ") + mj(v.monat, v.jahr) + QStringLiteral("): "), o));
    add(zeile(QStringLiteral("Oberer Schwellenwert: "), k, false, f1(o) + QStringLiteral(" x (1 + (") + f1(d) + QStringLiteral(" / 100))")));
    add(zeile(QStringLiteral("Unterer Schwellenwert: "), j, false, f1(o) + QStringLiteral(" x (1 - (") + f1(d) + QStringLiteral(" / 100))")));
    add(zeile(QStringLiteral("Index neu (VPI ") + mj(tm, ty) + QStringLiteral("): "), n));
    schwellenSchluss(haelt, p, n,
                     QStringLiteral("((") + f1(n) + QStringLiteral(" / ") + f1(o) + QStringLiteral(") x 100) ") + kMinus + QStringLiteral(" 100"));
}

void Rechnung::prozentAlt()
{
    const double d = v.diff;
    const double o = index(v.jahr, v.monat);
    const double o99 = index(1999, 12);
    const double c1 = r1(o99 / o * 100 - 100);
    add(zeile(QStringLiteral("Erforderliche Prozentzahl: "), d, true));
    add(zeile(QStringLiteral("Proz. Veränderung bis 12/99: "), c1, true, QStringLiteral("((") + f1(o99) + u'/' + f1(o) + QStringLiteral(") x 100) - 100)")));
    add(zeile(QStringLiteral("Index VPI 12/99: "), kVPI1299));
    double k = 0.0;
    if (c1 >= d) {
        k = r1(o * (1 + d / 100));
        add(zeile(QStringLiteral("Oberer Schwellenwert: "), k, false, f1(o) + QStringLiteral(" x (1 + (") + f1(d) + QStringLiteral(" / 100))")));
    } else {
        const double r = r1((1 + d / 100) / (1 + c1 / 100) * 100 - 100);
        k = r1(kVPI1299 * (1 + r / 100));
        add(zeile(QStringLiteral("Verbleibender Prozentsatz ab 12/99 für OS: "), r, true,
                  QStringLiteral("((1 + (") + f1(d) + QStringLiteral(" / 100)) / (1+") + f1(c1) + QStringLiteral(" / 100)) x 100) -100")));
        add(zeile(QStringLiteral("Oberer Schwellenwert: "), k, false, f1(kVPI1299) + QStringLiteral(" x (1 + (") + f1(r) + QStringLiteral(" / 100))")));
    }
    double j = 0.0;
    if (-c1 >= d) {
        j = r1(o * (1 - d / 100));
        add(zeile(QStringLiteral("Unterer Schwellenwert: "), j, false, f1(o) + QStringLiteral(" x (1 - (") + f1(d) + QStringLiteral(" / 100))")));
    } else {
        const double r = r1(100 - (1 - d / 100) * 100 / (1 + c1 / 100));
        j = r1(kVPI1299 * (1 - r / 100));
        add(zeile(QStringLiteral("Verbleibender Prozentsatz ab 12/99 für US: "), r, true,
                  QStringLiteral("((1 - (") + f1(d) + QStringLiteral(" / 100)) / (1+") + f1(c1) + QStringLiteral(" / 100)) x 100) -100")));
        add(zeile(QStringLiteral("Unterer Schwellenwert: "), j, false, f1(kVPI1299) + QStringLiteral(" x (1 - (") + f1(r) + QStringLiteral(" / 100))")));
    }
    const double n = vpi(ty, tm);
    add(zeile(QStringLiteral("Index neu (VPI ") + mj(tm, ty) + QStringLiteral("): "), n));
    const bool haelt = schwelleErreicht(n, k, j, v.erreichen);
    double p = r1(n / kVPI1299 * 100 - 100);
    p = r1((c1 / 100 + 1) * (p / 100 + 1) * 100 - 100);
    schwellenSchluss(haelt, p, n);
}

void Rechnung::punkteVPI()
{
    const double d = v.diff;
    double dd = d;
    const int c = w.basisVPI();
    const QMap<int, double>* reihe = &w.vpi;
    const auto eigene = w.vpiBasis.constFind(v.basisjahr);
    if (v.basisjahr != c && eigene != w.vpiBasis.cend() && eigene->contains(v.jahr * 100 + v.monat) && eigene->contains(ty * 100 + tm)) {
        // Points on a base of their own series: both months from that one series
        // (a newer base is a revised series, not the old one times a factor).
        reihe = &*eigene;
        add(QStringLiteral("Indexreihe: VPI (") + QString::number(v.basisjahr) + QStringLiteral("=100)"));
    } else if (v.basisjahr < c) {
        // Points on an older base are converted to the base of the table.
        const auto b = basis(v.basisjahr, 0);
        const auto bc = basis(c, 0);
        if (!b || !bc || *b == 0.0)
            throw Fehlt{QStringLiteral("Umbasierung nicht möglich. ") + fehlendText(v.monat, v.jahr)};
        dd = d * *bc / *b;
        add(zeile(QStringLiteral("VPI (") + QString::number(v.basisjahr) + QStringLiteral("=100): "), *b));
        add(zeile(QStringLiteral("VPI (") + QString::number(c) + QStringLiteral("=100): "), *bc));
        add(zeile(QStringLiteral("Umbasierung der Punktezahl auf ") + QString::number(c) + QStringLiteral(": "), dd, false,
                  u'[' + f1(d) + QStringLiteral(" x ") + f1(*bc) + QStringLiteral(" / ") + f1(*b) + u']'));
    }
    const double o = wert(*reihe, v.jahr, v.monat);
    const double n = wert(*reihe, ty, tm);
    const double k = r1(o + dd);
    const double j = r1(o - dd);
    add(zeile(QStringLiteral("Erforderliche Punktezahl: "), d));
    add(zeile(QStringLiteral("Index alt (VPI ") + mj(v.monat, v.jahr) + QStringLiteral("): "), o));
    add(zeile(QStringLiteral("Oberer Schwellenwert: "), k, false, f1(o) + QStringLiteral(" + ") + f1(dd)));
    add(zeile(QStringLiteral("Unterer Schwellenwert: "), j, false, f1(o) + QStringLiteral(" - ") + f1(dd)));
    add(zeile(QStringLiteral("Index neu (VPI ") + mj(tm, ty) + QStringLiteral("): "), n));
    const bool haelt = schwelleErreicht(n, k, j, v.erreichen);
    const double p = r1(n / o * 100 - 100);
    schwellenSchluss(haelt, p, n,
                     QStringLiteral("((") + f1(n) + QStringLiteral(" / ") + f1(o) + QStringLiteral(") x 100) ") + kMinus + QStringLiteral(" 100"));
}

void Rechnung::punkteAlt()
{
    const double d = v.diff;
    double dd = d;
    if (v.basisjahr < 1995) {
        const auto b = basis(v.basisjahr, v.index);
        const auto b95 = basis(1995, v.index);
        if (!b || !b95 || *b == 0.0)
            throw Fehlt{QStringLiteral("Umbasierung nicht möglich. ") + fehlendText(v.monat, v.jahr)};
        dd = r1(d * *b95 / *b);
        add(zeile(QStringLiteral("Index (") + QString::number(v.basisjahr) + QStringLiteral("=100) 12/99: "), *b));
        add(zeile(QStringLiteral("Index (1995=100) 12/99: "), *b95));
        add(zeile(QStringLiteral("VPI (1995=100): "), *b95));
        add(zeile(QStringLiteral("Punktezahl umbasiert auf Basis 1995: "), dd, false,
                  u'[' + f1(d) + QStringLiteral(" x ") + f1(*b95) + QStringLiteral(" / ") + f1(*b) + u']'));
    }
    const double o = index(v.jahr, v.monat);
    const double o99 = index(1999, 12);
    const double k1 = o + dd;
    const double j1 = o - dd;
    add(zeile(QStringLiteral("Erforderliche Punktezahl: "), d));
    add(zeile(QStringLiteral("Oberer Schwellenwert Basis 1995: "), k1, false, f1(o) + QStringLiteral(" + ") + f1(dd)));
    add(zeile(QStringLiteral("Unterer Schwellenwert Basis 1995: "), j1, false, f1(o) + QStringLiteral(" - ") + f1(dd)));
    double du = d;
    double dl = d;
    if (!(o99 > k1 || o99 < j1)) {
        const double du95 = r1(k1 - o99);
        const double dl95 = r1(o99 - j1);
        add(zeile(QStringLiteral("Verbleibende Punktedifferenz OD 1995: "), du95, false, f1(k1) + QStringLiteral(" - ") + f1(o99)));
        add(zeile(QStringLiteral("Verbleibende Punktedifferenz UD 1995: "), dl95, false, f1(o99) + QStringLiteral(" - ") + f1(j1)));
        du = r1(du95 * kVPI1299 / o99);
        dl = r1(dl95 * kVPI1299 / o99);
        add(zeile(QStringLiteral("Umbasierung Punktedifferenz OD 2005: "), du, false, f1(du95) + QStringLiteral(" x 91,9 / ") + f1(o99)));
        add(zeile(QStringLiteral("Umbasierung Punktedifferenz UD 2005: "), dl, false, f1(dl95) + QStringLiteral(" x 91,9 / ") + f1(o99)));
    }
    const double k = r1(kVPI1299 + du);
    const double j = r1(kVPI1299 - dl);
    add(zeile(QStringLiteral("Oberer Schwellenwert: "), k, false, QStringLiteral("91,9 + ") + f1(du)));
    add(zeile(QStringLiteral("Unterer Schwellenwert: "), j, false, QStringLiteral("91,9 - ") + f1(dl)));
    const double n = vpi(ty, tm);
    add(zeile(QStringLiteral("Index neu (VPI ") + mj(tm, ty) + QStringLiteral("): "), n));
    const bool haelt = schwelleErreicht(n, k, j, v.erreichen);
    const double c1 = r1(o99 / o * 100 - 100);
    const double c2 = r1(n / kVPI1299 * 100 - 100);
    const double p = r1((c1 / 100 + 1) * (c2 / 100 + 1) * 100 - 100);
    const QString gesamt = QStringLiteral("(((") + f1(c1) + QStringLiteral(" /100)+1) x ((") + f1(c2) + QStringLiteral("/100)+1)x100) - 100");
    const bool unterSchwelle = std::fabs(p) < std::fabs(t);
    if (haelt) {
        add(zeile(QStringLiteral("VÄR1 Index (alt) bis 12/99: "), c1, true, QStringLiteral("((") + f1(o99) + QStringLiteral(" / ") + f1(o) + QStringLiteral(" x 100) -100")));
        add(zeile(QStringLiteral("VÄR2 VPI ab 12/99: "), c2, true, QStringLiteral("((") + f1(n) + QStringLiteral(" / 91,9 x 100) -100")));
        if (unterSchwelle)
            add(listenZeile(t));
        add(zeile(QStringLiteral("Gesamt %:"), p, true, gesamt));
    } else {
        add(QStringLiteral("Anpassung nicht möglich, da noch kein Schwellenwert über- oder unterschritten."));
        add(zeile(QStringLiteral("Prozentuale Veränderung:"), p, true, gesamt));
    }
    ergebnis(haelt && !unterSchwelle, p, n);
}

}

double r1(double x) { return Money::RoundTo(1, x); }

QString f1(double x) { return formatFloat(QStringLiteral("0.0"), x); }

QString fehlendText(int monat, int jahr)
{
    return QStringLiteral("Index für ") + mj(monat, jahr) + QStringLiteral(" nicht vorhanden. Bitte Indexdatenbank aktualisieren.\r\r")
         + QStringLiteral("Eine aktuelle Indexdatenbank können Sie kostenlos von der Internetseite des Herstellers herunterladen "
                          "(Anpassungen (Indexmieten), \"Aktuelle VPI Daten downloaden\").");
}

QString zeile(const QString& label, double wert, bool prozent, const QString& formel)
{
    QString s = label.leftJustified(28) + formatFloat(prozent ? QStringLiteral("0.0%") : QStringLiteral("0.0"), wert).rightJustified(6);
    if (!formel.isEmpty())
        s += QStringLiteral("  ") + formel;
    return s;
}

Ergebnis berechnen(const Vertrag& v, int zielMonat, int zielJahr, double listenSchwelle, const Indexwerte& w)
{
    return Rechnung(v, zielMonat, zielJahr, listenSchwelle, w).los();
}

Indexwerte Indexwerte::aus(const TU2_DM& dm)
{
    Indexwerte w;
    const Dataset& vpi = dm.Index_VPI_dxMemData;
    if (vpi.isOpen())
        for (int r = 0; r < vpi.recordCount(); ++r)
            w.vpi.insert(vpi.value(r, QStringLiteral("JAHR")).toInt() * 100 + vpi.value(r, QStringLiteral("MONAT")).toInt(),
                         vpi.value(r, QStringLiteral("WERT")).toDouble());
    const Dataset& aeltere = dm.IndexVPIAeltereBasen;
    if (aeltere.isOpen())
        for (int r = 0; r < aeltere.recordCount(); ++r)
            w.vpiBasis[aeltere.value(r, QStringLiteral("BASISJAHR")).toInt()].insert(
                aeltere.value(r, QStringLiteral("JAHR")).toInt() * 100 + aeltere.value(r, QStringLiteral("MONAT")).toInt(), aeltere.value(r, QStringLiteral("WERT")).toDouble());
    const Dataset& alt = dm.Index_Alt_dxMemData;
    if (alt.isOpen())
        for (int r = 0; r < alt.recordCount(); ++r) {
            std::array<double, 9> a{};
            for (int k = 1; k <= 8; ++k)
                a[size_t(k)] = alt.value(r, QStringLiteral("WERT%1").arg(k)).toDouble();
            w.alt.insert(alt.value(r, QStringLiteral("JAHR")).toInt() * 100 + alt.value(r, QStringLiteral("MONAT")).toInt(), a);
        }
    const Dataset& basis = dm.Index_Basis_dxMemData;
    if (basis.isOpen())
        for (int r = 0; r < basis.recordCount(); ++r) {
            std::array<double, 9> a{};
            a[0] = basis.value(r, QStringLiteral("VPI")).toDouble();
            for (int k = 1; k <= 8; ++k)
                a[size_t(k)] = basis.value(r, QStringLiteral("WERT%1").arg(k)).toDouble();
            w.basis.insert(basis.value(r, QStringLiteral("JAHR")).toInt(), a);
        }
    return w;
}

int Indexwerte::basisVPI() const
{
    for (auto it = basis.cend(); it != basis.cbegin();) {
        --it;
        if ((*it)[0] != 0.0)
            return it.key();
    }
    return 2005;
}

}
