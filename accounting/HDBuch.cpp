#include "accounting/HDBuch.h"
#include "core/Money.h"
#include "core/db/Database.h"

#include <cmath>

namespace domv {

namespace {
bool nichtNull(double x) { return std::abs(x) > 0.0001; }
QString feldname(const char* muster, int art) { return QString::fromLatin1(muster).arg(art); }
}

bool HDAnteile::leer() const
{
    for (int art = 1; art <= 4; ++art)
        if (nichtNull(betrag[art]))
            return false;
    return true;
}

namespace {

// Booking and payment date keep their shares in the same rows, told apart by the key column.
HDAnteile ladenNach(Database& db, const QString& sql, const QString& schluessel, int wert, bool textGetrimmt)
{
    HDAnteile a;
    Query q(db, sql);
    q.bind(schluessel, wert);
    q.exec();
    while (q.next()) {
        const int art = q.value(0).toInt();
        if (art < 1 || art > 4)
            continue;
        a.betrag[art] = q.value(1).toDouble();
        a.text[art] = textGetrimmt ? q.value(2).toString().trimmed() : q.value(2).toString();
        if (art >= 3) {
            a.gesamt[art] = q.value(3).toDouble();
            a.material[art] = q.value(4).toDouble();
        }
    }
    return a;
}

}

HDAnteile HDBuch::laden(Database& db, int bnr)
{
    return ladenNach(db, QStringLiteral("select ART, BETRAG, TEXT, BETRAG_GES, BETRAG_MATERIAL from HDBUCH where BNR=:BNR order by ART"),
                     QStringLiteral("BNR"), bnr, false);
}

HDAnteile HDBuch::ladenZuZahlungstermin(Database& db, int ztnr)
{
    return ladenNach(db, QStringLiteral("select ART, BETRAG, TEXT, BETRAG_GES, BETRAG_MATERIAL from HDBUCH where ZTNR=:ZTNR order by ART"),
                     QStringLiteral("ZTNR"), ztnr, true);
}

void HDBuch::speichern(Database& db, int bnr, const HDAnteile& a)
{
    db.execute(QStringLiteral("delete from HDBUCH where BNR=:BNR"), {{QStringLiteral("BNR"), bnr}});
    for (int art = 1; art <= 4; ++art) {
        if (a.betrag[art] == 0.0)
            continue;
        const bool mitGesamt = art >= 3;
        db.execute(QStringLiteral("insert into HDBUCH (NR, BNR, BETRAG, TEXT, ART, BETRAG_GES, BETRAG_MATERIAL) "
                                  "values (:NR, :BNR, :BETRAG, :TEXT, :ART, :GES, :MAT)"),
                   {{QStringLiteral("NR"), db.genId(QStringLiteral("HDBUCH_NR_GEN"))},
                    {QStringLiteral("BNR"), bnr},
                    {QStringLiteral("BETRAG"), Money::Round2(a.betrag[art])},
                    {QStringLiteral("TEXT"), a.text[art].left(50)},
                    {QStringLiteral("ART"), art},
                    {QStringLiteral("GES"), mitGesamt ? Money::Round2(a.gesamt[art]) : 0.0},
                    {QStringLiteral("MAT"), mitGesamt ? Money::Round2(a.material[art]) : 0.0}});
    }
}

HDArbeitskosten HDBuch::arbeitskostenVerlassen(double betrag, double vorher, bool netto, double satz, double buchBetrag,
                                               double gesamt, double material)
{
    HDArbeitskosten r{betrag, gesamt, material, vorher, false};
    if (!nichtNull(betrag) || std::abs(betrag - vorher) <= 0.0001)
        return r;
    if (netto)
        r.betrag = (1.0 + satz) * Money::Round2(betrag);
    r.gesamt = buchBetrag;
    const double rest = Money::Round2(buchBetrag) - Money::Round2(r.betrag);
    if (nichtNull(rest)) {
        r.material = rest;
    } else {
        r.material = 0.0;
        r.gesamt = r.betrag;
    }
    r.vorher = r.betrag;
    r.geaendert = true;
    return r;
}

HDPruefung HDBuch::pruefen(const HDAnteile& a)
{
    for (int art = 1; art <= 4; ++art) {
        if (nichtNull(a.betrag[art]) && a.text[art].trimmed().isEmpty())
            return {art <= 2 ? QStringLiteral("Bitte einen Tätigkeit eingeben.") : QStringLiteral("Bitte Art der Leistung eingeben."),
                    feldname("Text%1CBox", art)};
    }
    for (int art : {4, 3}) {
        if (!nichtNull(a.betrag[art]))
            continue;
        if (Money::Round2(a.betrag[art] + a.material[art]) > Money::Round2(a.gesamt[art]))
            return {QStringLiteral("Der Gesamtbetrag ist kleiner als die Summe aus Material- und Arbeitskosten. Bitte ändern."),
                    feldname("Betrag%1GesEdit", art)};
        // Labour above the invoice would show more on the certificate than was paid.
        if (Money::Round2(a.material[art]) < 0.0)
            return {QStringLiteral("Die Arbeitskosten sind höher als der Gesamtbetrag. Die Materialkosten dürfen nicht negativ "
                                   "sein. Bitte ändern."),
                    feldname("Betrag%1MaterialEdit", art)};
    }
    return {};
}

HDKontoHinweis HDBuch::kontoHinweis(Database& db, int onr, int knr, int hausArt)
{
    HDKontoHinweis h;
    Query q(db, QStringLiteral("select KVERTEILUNG, KBEW, KKSTNR, KUSCHLNR1, BHEIZ, IHEIZK from KONTEN where ONR=:ONR and KNR=:KNR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("KNR"), knr);
    q.exec();
    const bool gefunden = q.next();
    const bool bewohner = gefunden && q.value(1).toString().trimmed() == QLatin1String("J");
    if (bewohner)
        h.umlage = QStringLiteral("Umlage auf Bewohner");
    else if (hausArt == 1 && gefunden && q.value(0).toString().trimmed() == QLatin1String("J"))
        h.umlage = QStringLiteral("Umlage auf Bewohner");
    else
        h.umlage = QStringLiteral("Umlage auf Eigentümer");
    if (!gefunden)
        return h;
    if (q.value(2).toInt() == 3 && q.value(4).toString().trimmed() == QLatin1String("N") && !q.isNull(5) && q.value(5).toInt() < 0) {
        h.nichtUmlagefaehig = true;
        return h;
    }
    const int schluessel = q.value(3).toInt();
    if (schluessel >= 1 && schluessel <= 99) {
        const QVariant einheit = db.scalar(bewohner ? QStringLiteral("select EINHEIT from BUSCHLU where ONR=:ONR and NR=:NR")
                                                    : QStringLiteral("select EINHEIT from EUSCHLU where ONR=:ONR and NR=:NR"),
                                           {{QStringLiteral("ONR"), onr}, {QStringLiteral("NR"), schluessel}});
        if (!einheit.isNull())
            h.umlage += QStringLiteral(" (nach ") + einheit.toString().trimmed() + u')';
    }
    return h;
}

QString HDBuch::nichtUmlagefaehigMeldung(const QString& kontoText)
{
    return QStringLiteral("Hinweis: Konto \"") + kontoText
         + QStringLiteral("\" ist unter Haus-Kontenrahmen-Konten auf nicht umlagefähig gestellt. Der hier gebuchte Betrag kann "
                          "in der Bescheinigung für die einzelnen Bewohner/Eigentümer nicht ausgewiesen werden.");
}

QString HDBuch::nurUmlagefaehigMeldung()
{
    return QStringLiteral("Anteile §35a können nur für umlagefähige Konten eingegeben werden!\r\rHinweis: Wenn Sie Heizkosten "
                          "über ein externes Abrechnungsunternehmen abrechnen, erhalten Sie\rvom Abrechnungsunternehmen eine "
                          "separate Bescheinigung.");
}

}
