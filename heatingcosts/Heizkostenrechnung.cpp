#include "heatingcosts/Heizkostenrechnung.h"

#include "core/DisplayFormat.h"
#include "core/Money.h"

#include <QLocale>

namespace domv::Heizkostenrechnung {

namespace {

bool energieEinheit(const QString& einheit)
{
    const QString e = einheit.trimmed().toUpper();
    return e == u"KWH" || e == u"MWH";
}

}

double restbewertung(const std::vector<Posten>& einkaeufe, double restMenge, double anfPreisEinh)
{
    // The latest posting may be an advance payment without quantity: its price says nothing.
    if (!einkaeufe.empty()) {
        const Posten& letzter = einkaeufe.back();
        if (letzter.menge > 0 && restMenge < letzter.menge)
            return restMenge * letzter.betrag / letzter.menge;
    }
    double verbleibend = restMenge;
    double genommen = 0;
    double wert = 0;
    for (auto it = einkaeufe.rbegin(); it != einkaeufe.rend(); ++it) {
        const double q = it->menge;
        if (q == 0)
            continue; // advance payments never take part in the walk
        if (q >= verbleibend) {
            wert += (restMenge - genommen) * it->betrag / q;
            return wert;
        }
        wert += it->betrag;
        verbleibend -= q;
        genommen += q;
    }
    if (verbleibend > 0)
        wert += (restMenge - genommen) * anfPreisEinh;
    return wert;
}

double warmwasserEinheiten(Haeuser::Versorgung v, const QString& einheit, double verbrauchM3, double temperatur,
                           double heizwert, bool mal111)
{
    const double waerme = 2.5 * verbrauchM3 * (temperatur - 10);
    double u = 0;
    if (v == Haeuser::Versorgung::Fernwaerme || (v == Haeuser::Versorgung::OhneTank && energieEinheit(einheit)))
        u = waerme;
    else if (heizwert != 0)
        u = waerme / heizwert;
    return mal111 ? u * 1.11 : u;
}

std::optional<double> mwstProzent(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    double v = QLocale(QLocale::German).toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

double netto(double brutto, double prozent)
{
    return brutto / (1 + prozent / 100);
}

double ustProzent(double brutto, double netto)
{
    return netto == 0 ? 0.0 : (brutto / netto - 1) * 100;
}

QString anteilZeile(double prozent, double gesamt, const QString& geldsymbol)
{
    return QStringLiteral("(") + formatFloat(QStringLiteral("#,##0.00"), prozent) + QStringLiteral(" % der Gesamtheizkosten von ")
        + formatFloat(QStringLiteral("#,##0.00"), gesamt) + u' ' + geldsymbol + u')';
}

QString mengeHinweis(int anzahl, double betrag, bool para9OhneVerbrauch, const QString& geldsymbol)
{
    QString t = (anzahl == 1 ? QStringLiteral("1 Buchung des Brennstoffkontos hat") : QString::number(anzahl) + QStringLiteral(" Buchungen des Brennstoffkontos haben"))
        + QStringLiteral(" keine Brennstoffmenge (") + formatFloat(QStringLiteral("#,##0.00"), betrag) + u' ' + geldsymbol
        + (anzahl == 1 ? QStringLiteral("): Sie zählt") : QStringLiteral("): Sie zählen"))
        + QStringLiteral(" zu den Brennstoffkosten, aber nicht zum Verbrauch. Ist es keine Abschlagszahlung, tragen Sie die "
                         "Menge in der Buchung nach (Buchung ändern).");
    if (para9OhneVerbrauch)
        t += QStringLiteral(" Ohne Verbrauch kann der Warmwasseranteil nach §9 nicht berechnet werden: Die Kosten zählen "
                            "ganz zur Heizung.");
    return t;
}

Ergebnis berechnen(const Eingaben& e)
{
    Ergebnis r;
    for (const Posten& p : e.einkaeufe) {
        r.gekaufteMenge += p.menge;
        r.gekaufterBetrag += p.betrag;
        if (p.menge == 0 && p.betrag != 0) {
            ++r.ohneMenge;
            r.ohneMengeBetrag += p.betrag;
        }
    }
    r.ohneMengeBetrag = Money::Round2(r.ohneMengeBetrag);
    r.gekaufterBetrag = Money::Round2(r.gekaufterBetrag);

    // 1. and 2.: the fuel of the period.
    if (e.versorgung == Haeuser::Versorgung::MitTank) {
        r.zwischenMenge = e.anfMenge + r.gekaufteMenge;
        r.zwischenBetrag = Money::Round2(e.anfBetrag + r.gekaufterBetrag);
        r.verbrMenge = r.zwischenMenge - e.restMenge;
        if (e.restMenge > r.zwischenMenge)
            r.meldungen << kMsgRestZuGross;
        // What was paid is the cost, less the stock left: also when no posting
        // carries a quantity (the stock is then valued at the opening price).
        r.restWert = Money::Round2(restbewertung(e.einkaeufe, e.restMenge, e.anfPreisEinh));
        r.brennstoffkosten = Money::Round2(r.zwischenBetrag - r.restWert);
        if (r.zwischenMenge != 0)
            r.hinweis = kHinweisFifo;
    } else {
        r.zwischenMenge = r.gekaufteMenge;
        r.zwischenBetrag = r.gekaufterBetrag;
        r.verbrMenge = r.gekaufteMenge;
        r.brennstoffkosten = r.gekaufterBetrag;
    }

    // 3.: the costs of the plant.
    r.gesHeizAnlK = Money::Round2(r.brennstoffkosten + e.heiznebenkosten);

    // 4.: the hot-water share.
    r.wwFest = e.wwFest;
    r.heizBrennKProz = 100 - e.wwFest;
    switch (e.methode) {
    case Methode::Prozent:
        r.warmwasserkosten = r.wwFest * r.gesHeizAnlK / 100;
        r.heizProzentAnteil = r.wwFest;
        break;
    case Methode::Energie: {
        const double gesamt = e.energieWW + e.energieHeizung;
        r.gesamtverbrauch = gesamt;
        if (gesamt > 0) {
            r.wwFest = Money::Round2(e.energieWW / gesamt * 100);
            r.heizBrennKProz = Money::Round2(100 - r.wwFest);
        } else {
            r.wwFest = 0;
            r.heizBrennKProz = 0;
        }
        r.warmwasserkosten = Money::Round2(r.wwFest * r.gesHeizAnlK / 100);
        r.heizProzentAnteil = r.wwFest;
        break;
    }
    case Methode::Para9:
        r.wwEinheiten = warmwasserEinheiten(e.versorgung, e.einheit, e.warmWassVerbr, e.warmWassTemp, e.heizwert, e.mal111);
        if (r.verbrMenge != 0) {
            r.wwProzent = r.wwEinheiten / r.verbrMenge * 100;
            if (r.wwProzent > 100)
                r.meldungen << kMsgWarmwasserZuViel;
        }
        r.warmwasserkosten = r.gesHeizAnlK != 0 ? r.gesHeizAnlK * r.wwProzent / 100 : 0.0;
        r.heizProzentAnteil = r.wwProzent;
        break;
    }

    if (r.ohneMenge > 0 && (e.versorgung == Haeuser::Versorgung::MitTank || e.methode == Methode::Para9))
        r.mengeHinweis = mengeHinweis(r.ohneMenge, r.ohneMengeBetrag,
                                      e.methode == Methode::Para9 && r.verbrMenge <= 0 && r.gesHeizAnlK != 0, e.geldsymbol);

    // 5.: heating and hot water of the plant; the hot-water part is rounded once
    // and heating takes the rest, so that both add up to the plant's costs.
    r.wwK = Money::Round2(r.warmwasserkosten);
    r.heizK = Money::Round2(r.gesHeizAnlK - r.wwK);

    // 6.: the result lines.
    r.heizZeile = anteilZeile(100 - r.heizProzentAnteil, r.gesHeizAnlK, e.geldsymbol);
    r.wwZeile = anteilZeile(r.heizProzentAnteil, r.gesHeizAnlK, e.geldsymbol);

    // 7.: totals.
    r.gesHeizk = Money::Round2(r.heizK + e.heizZusatzkosten);
    r.gesWWK = Money::Round2(r.wwK + e.wwZusatzkosten);

    // 8.: the net of heating and hot water, the fuel's net added to the other accounts'.
    if (const std::optional<double> p = mwstProzent(e.mwstText))
        r.gesHeizkNetto = Money::Round2(e.nettoBetrag + netto(r.brennstoffkosten, *p));
    else
        r.meldungen << kMsgMwst;
    return r;
}

}
