/*
 * Searches the rows of a loaded list and turns the hits into display strings. A caller checks the
 * criteria with pruefen, scans with suchen and maps the selected line back to a BNR with gewaehlt.
 * No state is kept between these calls. suchen does not check the criteria itself: outside the
 * statement search, empty criteria match every row.
 */
#include "accounting/Buchungssuche.h"
#include "core/DisplayFormat.h"
#include "core/db/Dataset.h"

#include <cmath>

namespace domv::Buchungssuche {

// No value means the search may run; otherwise the result is the message to show. A statement
// search needs its number, and amount, voucher and text do not count there.
std::optional<QString> pruefen(const Kriterien& k)
{
    if (k.kontoauszug)
        return k.kauszugNr != 0 ? std::nullopt : std::optional<QString>(QStringLiteral("Bitte geben Sie eine Kontoauszugs-Nr. ein."));
    if (k.betrag != 0.0 || k.belegNr != 0 || !k.text.isEmpty())
        return std::nullopt;
    return QStringLiteral("Bitte geben Sie mindestens ein Suchkriterium ein.");
}

QList<int> jahre(int aktuell)
{
    QList<int> j;
    for (int y = aktuell - 20; y <= aktuell + 20; ++y)
        j << y;
    return j;
}

namespace {
// The lists have different columns, so a missing one yields a null value, which later reads as 0
// or empty text.
QVariant feld(const Dataset& ds, int row, const QString& name)
{
    return ds.fieldIndex(name) >= 0 ? ds.value(row, name) : QVariant();
}
QString zahl(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(v.toInt());
}
}

QList<Treffer> suchen(const Dataset& ds, const QString& art, const QString& bankText, const Kriterien& k,
                      const QString& geldsymbol)
{
    QList<Treffer> treffer;
    const bool kto = art == QLatin1String("KTOBUCH");
    const bool zahlUe = art == QLatin1String("ZahlUebersicht");
    const bool journal = art == QLatin1String("Journal");
    const QString gesucht = k.text.toUpper();
    for (int row = 0; row < ds.recordCount(); ++row) {
        auto v = [&](const char* name) { return feld(ds, row, QString::fromLatin1(name)); };
        double betrag = 0.0;
        QString konto, bKonto, text;
        QVariant beleg, kausz;
        if (kto) {
            // The null test decides which side holds the amount, so an income of 0.00 still wins
            // over the expense column.
            betrag = (v("Einnahme").isNull() ? v("Ausgabe") : v("Einnahme")).toDouble();
            konto = v("Konto").toString();
            bKonto = bankText;
            beleg = v("Beleg");
            kausz = v("KAusz");
            text = v("Buchungstext").toString();
        } else if (zahlUe || journal) {
            betrag = (v("BetragS").isNull() ? v("BetragH") : v("BetragS")).toDouble();
            konto = (zahlUe ? v("KontoSTR") : v("KStrSoll")).toString();
            bKonto = (zahlUe ? v("GKontoStr") : v("KStrHaben")).toString();
            beleg = v("BelegNR");
            // The journal gets statement number 0 here, a number pruefen refuses as a criterion.
            kausz = zahlUe ? v("KAuszugNr") : QVariant(0);
            text = v("Text").toString();
        } else {
            betrag = v("Betrag").toDouble();
            konto = v("GKontoSTR").toString();
            bKonto = v("GKontoStr").toString();
            beleg = v("BelegNR");
            kausz = 0;
            text = v("Text").toString();
        }
        const QDate datum = v("Datum").toDate();
        bool treffer1 = false;
        if (k.kontoauszug) {
            treffer1 = kausz.toInt() == k.kauszugNr && datum >= QDate(k.jahr, 1, 1) && datum <= QDate(k.jahr, 12, 31);
        } else {
            // All given criteria must hold together. The tolerance absorbs floating-point noise
            // but stays below one cent: 100.00 does not find 100.01. The sign counts, so 50 does
            // not find -50.
            treffer1 = (k.betrag == 0.0 || std::abs(k.betrag - betrag) < 0.009) && (k.belegNr == 0 || beleg.toInt() == k.belegNr)
                    && (gesucht.isEmpty() || text.toUpper().contains(gesucht));
        }
        if (!treffer1)
            continue;
        Treffer t;
        t.BNR = v("BNR").toInt();
        QDate zeigen = datum;
        // Shows the date of the side the amount came from. A statement search keeps Datum, the
        // date its year was tested against.
        if (zahlUe && !k.kontoauszug)
            zeigen = (v("BetragS").isNull() ? v("DatumH") : v("DatumS")).toDate();
        t.datum = zeigen.toString(QStringLiteral("dd.MM.yyyy"));
        t.konto = konto;
        t.bKonto = bKonto;
        t.belegNr = zahl(beleg);
        t.kAusz = zahl(kausz);
        t.text = text;
        t.betrag = formatFloat(QStringLiteral("#,##0.00 "), betrag) + geldsymbol;
        treffer << t;
    }
    return treffer;
}

std::optional<int> gewaehlt(const QList<Treffer>& treffer, int zeile)
{
    if (treffer.isEmpty())
        return std::nullopt;
    // A line outside the list, such as -1 for no selection, falls back to the first hit.
    return treffer.value(zeile >= 0 && zeile < treffer.size() ? zeile : 0).BNR;
}

}
