/*
 * Builds the rows of two control lists, one of cost items (kosten) and one of occupancies (wohn),
 * and connects them to a report. Both go through haeuserLesen for the houses and repeat the
 * house's head fields in each of its rows. A house without items gets one row with empty detail
 * fields, and binder relies on this: it suppresses the detail band when the identifying field is
 * empty. The text helpers turn codes, dates and currency letters into what is printed, so the rows
 * mostly hold finished text.
 */
#include "heatingcosts/Kontrolllisten.h"

#include "core/DisplayFormat.h"
#include "core/db/Database.h"
#include "core/report/Report.h"
#include "core/report/ReportStore.h"
#include "heatingcosts/Exportdaten.h"

#include <QDate>

namespace domv::Kontrolllisten {

namespace {

QString p(const char* n)
{
    // Reads the bytes as Latin-1, which suits the plain ASCII of SQL and field names. Texts with
    // umlauts go through QStringLiteral instead.
    return QString::fromLatin1(n);
}

QString datum(const QVariant& v)
{
    // A null value gives an invalid date, whose text is empty.
    return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// The house rows of the listed houses that have fuel stock, by house number.
struct Haus {
    int onr = 0;
    QString zeile, liegNr, zeitraum;
    int brennstoff = 0;
    // Kept as QVariant so that a null from the database can still be told from 0 in bestandZeile.
    QVariant anfangMenge, anfangBetrag, anfangDatum, endMenge, endBetrag, endDatum;
    QString waehrung;
};

std::vector<Haus> haeuserLesen(Database& db, const QList<int>& nummern)
{
    std::vector<Haus> out;
    // The order by decides which row "first 1" takes: the one with the lowest B.ID. The inner join
    // needs the house in both tables.
    Query q(db, p("select first 1 B.ORDNUNGSBEGRIFF, B.ABRVON, B.ABRBIS, B.BRENNSTOFFART, B.ANFANGSBESTAND, B.ANFANGSBETRAG, "
                  "B.ANFANGSDATUM, B.ENDBESTAND, B.ENDBETRAG, B.ENDDATUM, B.RUECKGABEWAEHRUNG, A.OBEZ, A.OSTRASSE, A.OPLZORT "
                  "from SET_B B join SET_A A on A.ONR = B.ONR where B.ONR = :ONR order by B.ID, A.ORDNUNGSBEGRIFF"));
    // Sorted as a copy, since the caller's list is const. The order of the houses here is their
    // order in the list.
    QList<int> sortiert = nummern;
    std::sort(sortiert.begin(), sortiert.end());
    for (int onr : sortiert) {
        q.bind(p("ONR"), onr);
        q.exec();
        // A house number without a matching row is left out of the result, and so gets no row in
        // either list.
        if (q.next()) {
            Haus h;
            h.onr = onr;
            h.liegNr = q.value(0).toString().trimmed();
            h.zeitraum = datum(q.value(1)) + QStringLiteral(" - ") + datum(q.value(2));
            h.brennstoff = q.value(3).toInt();
            h.anfangMenge = q.value(4);
            h.anfangBetrag = q.value(5);
            h.anfangDatum = q.value(6);
            h.endMenge = q.value(7);
            h.endBetrag = q.value(8);
            h.endDatum = q.value(9);
            h.waehrung = waehrungText(q.value(10).toString());
            // House 7 appears as "007 -> ...". The three texts go into a single arg call, so a
            // percent sign with a digit inside a name is not taken for a placeholder.
            h.zeile = QStringLiteral("%1 -> %2, %3, %4")
                          .arg(onr, 3, 10, QChar(u'0'))
                          .arg(q.value(11).toString(), q.value(12).toString(), q.value(13).toString());
            out.push_back(std::move(h));
        }
        // Reached with and without a row, so the cursor is closed before the next house number is
        // bound.
        q.close();
    }
    return out;
}

// "Anfangsbestand:  1.000,000 Liter  am 01.01.2011  500,00 EUR"; empty without a stock above 0.
QString bestandZeile(const QString& titel, const QVariant& menge, const QVariant& betrag, const QVariant& am,
                     const Haus& h)
{
    if (menge.isNull() || menge.toDouble() <= 0)
        return {};
    // No blank is added before the unit, because einheitText brings its own; for an unknown code
    // the unit is simply missing.
    QString z = titel + QStringLiteral("  ") + formatFloat(QStringLiteral("#,##0.000"), menge.toDouble())
        + einheitText(h.brennstoff) + QStringLiteral("  am ") + datum(am);
    // The amount is optional: a stock with a null or zero amount still prints its quantity and
    // date.
    if (!betrag.isNull() && betrag.toDouble() > 0)
        z += QStringLiteral("  ") + formatFloat(QStringLiteral("#,##0.00"), betrag.toDouble()) + u' ' + h.waehrung;
    return z;
}

QString gruppe(int schluessel)
{
    // The tens digit decides the group: 12 is fuel, 25 heating, 31 hot water. Every number outside
    // 10 to 39 ends up in the cold-water text.
    if (schluessel >= 10 && schluessel <= 19)
        return QStringLiteral("Brennstoffkosten:");
    if (schluessel >= 20 && schluessel <= 29)
        return QStringLiteral("Heiznebenkosten/Zusatzkosten Heizung:");
    if (schluessel >= 30 && schluessel <= 39)
        return QStringLiteral("Zusatzkosten Warmwasser:");
    return QStringLiteral("Zusatzkosten Kaltwasser:");
}

}

QString brennstoffName(int code)
{
    // The codes listed here are answered before the general table is asked, so their texts take
    // precedence over the ones in Brennstoffe.
    switch (code) {
    case 123:
        return QStringLiteral("Pellets in kg");
    case 124:
        return QStringLiteral("Pellets in Tonnen");
    case 83:
        return QStringLiteral("Stadtgas in m³");
    case 84:
        return QStringLiteral("Stadtgas in kWh");
    case 85:
        return QStringLiteral("Stadtgas in MWh");
    case 86:
        return QStringLiteral("Stadtgas in GJ");
    // These codes return a single blank without a lookup, the same text an unknown code gets
    // below.
    case 125:
    case 142:
    case 143:
        return QStringLiteral(" ");
    default:
        break;
    }
    const auto b = Brennstoffe::finde(code);
    return b ? b->name : QStringLiteral(" ");
}

QString einheitText(int code)
{
    // Each text starts with a blank so it can follow a number directly. No code stands in two
    // entries, so their order does not matter. It is built once, at the first call.
    static const std::vector<std::pair<QString, std::vector<int>>> tabelle{
        {QStringLiteral(" Liter"), {11, 51, 201}},
        {QStringLiteral(" kg"), {12, 22, 52, 123, 198, 202, 203}},
        {QStringLiteral(" laut Uhr"), {19}},
        {QStringLiteral(" m³"), {33, 53, 73, 83, 93, 148, 204}},
        {QStringLiteral(" kWh"), {34, 44, 64, 74, 84, 94, 150, 205}},
        {QStringLiteral(" MWh"), {35, 45, 65, 75, 85, 95}},
        {QStringLiteral(" GJ"), {36, 46, 76, 86, 96}},
        {QStringLiteral(" Tonnen"), {47, 124}},
        {QStringLiteral(" Ster"), {197}},
        {QStringLiteral(" SRm"), {199}},
    };
    for (const auto& [text, codes] : tabelle)
        if (std::find(codes.begin(), codes.end(), code) != codes.end())
            return text;
    return {};
}

QString waehrungText(const QString& buchstabe)
{
    // Only the first letter counts, so "E" and "EUR" both give "EUR". Another letter is returned
    // as it is, and an empty value stays empty.
    const QString b = buchstabe.trimmed().left(1);
    if (b == QStringLiteral("E"))
        return QStringLiteral("EUR");
    if (b == QStringLiteral("D"))
        return QStringLiteral("DM");
    return b;
}

report::ReportRows kosten(Database& db, const QList<int>& haeuser)
{
    // Rows are filled by position: the first seven fields come from kopf, the other seven from the
    // cost item. A new field needs its value at the same place in the item row and in the row for
    // a house without items.
    report::ReportRows rows({p("ONR"), p("HAUSZEILE"), p("LIEGNR"), p("ZEITRAUM"), p("BRENNSTOFF"), p("ANFANGZEILE"),
                             p("ENDZEILE"), p("GRUPPE"), p("GRUPPENTEXT"), p("KOSTENART"), p("BETRAGTEXT"),
                             p("RECHNUNGSDATUM"), p("MENGE"), p("MWSTTEXT")});
    // Sorting by KOSTENSCHLUESSEL keeps the items of one GRUPPE next to each other.
    Query k(db, p("select KOSTENSCHLUESSEL, KOSTENART, BETRAG, WAEHRUNG, RECHNUNGSDATUM, MENGE, MWST from HK_KOSTEN "
                  "where ONR = :ONR order by KOSTENSCHLUESSEL, RECHNUNGSDATUM, ID"));
    for (const Haus& h : haeuserLesen(db, haeuser)) {
        const QVariantList kopf{h.onr,
                                h.zeile,
                                h.liegNr,
                                h.zeitraum,
                                brennstoffName(h.brennstoff),
                                bestandZeile(QStringLiteral("Anfangsbestand:"), h.anfangMenge, h.anfangBetrag, h.anfangDatum, h),
                                bestandZeile(QStringLiteral("Endbestand:"), h.endMenge, h.endBetrag, h.endDatum, h)};
        k.bind(p("ONR"), h.onr);
        k.exec();
        bool eine = false;
        while (k.next()) {
            eine = true;
            const QString w = k.value(3).toString().trimmed();
            auto betrag = [&](const QVariant& v) {
                // A null amount prints as empty text and not as a zero with a currency.
                return v.isNull() ? QString() : formatFloat(QStringLiteral("#,##0.00"), v.toDouble()) + u' ' + w;
            };
            QVariantList z = kopf;
            const int schluessel = k.value(0).toInt();
            // Integer division yields the group number: 23 gives 2. Keys 41 and 52 share the
            // cold-water text but get the separate groups 4 and 5.
            z << schluessel / 10 << gruppe(schluessel) << k.value(1).toString() << betrag(k.value(2)) << k.value(4)
              << k.value(5) << betrag(k.value(6));
            rows.append(z);
        }
        k.close();
        // KOSTENART is left null here, which is what binder tests to drop the detail line.
        if (!eine)
            rows.append(QVariantList(kopf) << 0 << QString() << QVariant() << QString() << QVariant() << QVariant()
                                           << QString());
    }
    return rows;
}

report::ReportRows wohn(Database& db, const QList<int>& haeuser)
{
    // Four head fields from kopf, then six from the occupancy, again matched by position.
    report::ReportRows rows({p("ONR"), p("HAUSZEILE"), p("LIEGNR"), p("ZEITRAUM"), p("NUTZERNR"), p("NAME"), p("WOHNZEIT"),
                             p("FLAECHE"), p("EBEZ"), p("MWST")});
    Query w(db, p("select ABRFIRMA_ID, NAME, VNAME, WOHNVON, WOHNBIS, QM, QMWARMW, EBEZ, MWSTAUSW from HK_WOHN "
                  "where ONR = :ONR order by ONR, ENR, WOHNVON, WOHNBIS"));
    for (const Haus& h : haeuserLesen(db, haeuser)) {
        const QVariantList kopf{h.onr, h.zeile, h.liegNr, h.zeitraum};
        w.bind(p("ONR"), h.onr);
        w.exec();
        bool eine = false;
        while (w.next()) {
            eine = true;
            QVariantList z = kopf;
            // An occupancy without an end prints as "01.01.2011-", because datum gives empty text
            // for it. The area field joins QM and QMWARMW with a slash.
            z << w.value(0).toString() << w.value(1).toString() + QStringLiteral("  ") + w.value(2).toString()
              << datum(w.value(3)) + u'-' + datum(w.value(4))
              << formatFloat(QStringLiteral("#,##0.00"), w.value(5).toDouble()) + u'/'
                     + formatFloat(QStringLiteral("#,##0.00"), w.value(6).toDouble())
              << w.value(7).toString() << (w.value(8).toString() == p("J") ? QStringLiteral("  Ja") : QStringLiteral(" "));
            rows.append(z);
        }
        w.close();
        // The null stands at NUTZERNR, the field binder tests for this list.
        if (!eine)
            rows.append(QVariantList(kopf) << QVariant() << QString() << QString() << QString() << QString() << QString());
    }
    return rows;
}

QByteArray layout(const QString& typ)
{
    // Returns the first layout of the type, or an empty array when there is none.
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (s.entry.typ == typ)
            return s.text;
    return {};
}

report::ReportBinder binder(std::shared_ptr<const report::ReportRows> zeilen)
{
    return [zeilen](report::Report& r) {
        // The report gets a plain pointer. Both lambdas hold the shared_ptr, so the rows live at
        // least as long as the binder or the band handler does.
        r.setDataSource(kDatenquelle, zeilen.get());
        // A house without items has one row of its own: its head, no detail line.
        r.onBeforePrint(QStringLiteral("DetailBand"), [zeilen](report::BandPrint& b) {
            const int row = b.report.currentRow();
            // Only the cost rows have a KOSTENART field, so its presence tells which of the two
            // lists is printing.
            const QVariant v = zeilen->value(row, zeilen->fieldNames().contains(QStringLiteral("KOSTENART")) ? QStringLiteral("KOSTENART")
                                                                                                           : QStringLiteral("NUTZERNR"));
            b.print = !v.isNull() && !v.toString().isEmpty();
        });
    };
}

}
