/*
 * Decides from the account classes of the debit and credit side whether a posting is accepted,
 * which booking kind it gets and how its open item is described. Pruefen comes first: it refuses a
 * pair, or accepts it with a kind that, outside view 0, comes from ArtAusKlassen.
 * MarkierungPruefen then takes the kind held in the dialog state and, where that is 5, may replace
 * it depending on the open-item rows and the user's answers. Nothing is stored between calls and
 * the state is only read, so the caller has to apply every returned kind, exchange or clearing
 * itself.
 */
#include "accounting/Buchungsregeln.h"

#include <QLocale>

namespace domv::Buchungsregeln {

namespace {

// Both bounds belong to the range, so in(19, 10, 19) is true.
bool in(int k, int von, int bis)
{
    return k >= von && k <= bis;
}
bool debitor(int k)
{
    return in(k, 60, 64);
}

const QString kSoll = QStringLiteral("Kontonummer nicht eingegeben. Bitte eingeben oder auswählen.");
const QString kHaben = QStringLiteral("Kontonummer für Haben-Konto nicht eingegeben. Bitte eingeben oder auswählen.");
const QString kEB = QStringLiteral(
    "Kontonummer 98000 ist zum Buchen des EB-Wert von Bestandskonten vorgesehen und kann hier nicht gebucht werden.\n"
    "EB-Wert kann unter Register Verwaltung - Konten -Anfangsbestand (EB-Wert) gebucht werden.\n"
    "Bitte ein anderes Konto auswählen.");
const QString kGleich =
    QStringLiteral("Konto-Soll und Konto-Haben sind gleich. Bitte unterschiedliche Kontonummern auswählen.");
const QString kBewohnerEig = QStringLiteral(
    "Sie buchen einen Bewohner-Debitor und Eigentümer-Vorauszahlungen. Diese Buchung ist nicht zulässig.");
const QString kEigBewohner = QStringLiteral(
    "Sie buchen einen Eigentümer-Debitor und Bewohner-Vorauszahlungen. Diese Buchung ist nicht zulässig.");
// Has to stay above the two texts below: constants of one source file are initialised in order of
// definition, and both append this one.
const QString kTauschEnde = QStringLiteral("\n\nBei einer Gutschrift geben Sie den Betrag mit \"-\" ein.\n\n"
                                           "Konto (S) und Konto (H) werden getauscht.");
const QString kKreditorTausch =
    QStringLiteral("Sie buchen einen Rechnungseingang (OP) oder Gutschrift. Der Buchungssatz lautet: \n\n"
                   "Sachkonto Kosten -> Kreditor") + kTauschEnde;
const QString kDebitorTausch = QStringLiteral("Sie buchen einen offenen Posten (Sollstellung). Der Buchungssatz lautet: \n\n"
                                              "Debitor -> Sachkonto Ertrag") + kTauschEnde;

// The direction matters: debit 71 with credit 1 is absent here because Pruefen exchanges it during
// entry, while debit 1 with credit 71 is an ordinary pair. Classes 10 to 19 against a debtor are
// left out for the same reason.
bool verboten(int s, int h)
{
    return (in(s, 10, 19) && (h == 1 || h == 71)) || (s == 71 && (h == 71 || debitor(h) || in(h, 24, 30)))
        || (debitor(s) && (debitor(h) || h == 1 || h == 27 || h == 30 || h == 71)) || (s == 30 && debitor(h))
        || (in(s, 24, 30) && h == 71);
}

// zulaessig keeps its default of false, which is what makes the result a refusal; a filled meldung
// alone does not, since an accepted exchange carries one too.
Pruefung abgelehnt(const QString& meldung, Fokus fokus = Fokus::Keiner, int leeren = 0)
{
    Pruefung p;
    p.meldung = meldung;
    p.fokus = fokus;
    p.leeren = leeren;
    return p;
}

}

// Class 1 on the debit side depends on its partner: 5 against a debtor, but 7 against 71. Pairs
// that none of the tests catch, such as two cost or income classes, end as 1. Exchangeable pairs
// give the same kind either way round: 71/1 and 1/71 both yield 7, as do 15/60 and 60/15.
int ArtAusKlassen(int s, int h)
{
    if (s == 1 && debitor(h))
        return 5;
    if (in(s, 2, 19) && debitor(h))
        return 7;
    if (in(s, 20, 27) && debitor(h))
        return 5;
    if (in(s, 1, 19) && h == 71)
        return 7;
    if (in(s, 20, 27) && h == 71)
        return 5;
    if ((debitor(s) || s == 71) && in(h, 1, 19))
        return 7;
    if ((debitor(s) || s == 71) && in(h, 20, 27))
        return 5;
    return 1;
}

Pruefung Pruefen(const BuchenZustand& z, bool vollstaendig, bool sollSeite)
{
    // During entry a side may still be empty, so this check and the one for 98000 wait until
    // posting.
    if (vollstaendig && z.KontoSoll == BuchenZustand::kKeinKonto)
        return abgelehnt(kSoll, Fokus::Soll);
    if (vollstaendig && (z.KontoSoll == 98000 || z.KontoHaben == 98000))
        return abgelehnt(kEB, Fokus::Soll);
    int s = z.KlasseSoll;
    int h = z.KlasseHaben;
    Pruefung p;
    // View 0 is finished here, before the credit account is looked at: a missing credit account,
    // equal accounts and forbidden pairs are not reported in it. Only kinds 5 and 1 can result.
    if (z.Ansicht == 0) {
        p.zulaessig = true;
        p.buchungsart = s == 71 || debitor(h) ? 5 : 1;
        return p;
    }
    if (vollstaendig && z.KontoHaben == BuchenZustand::kKeinKonto)
        return abgelehnt(kHaben, Fokus::Haben);
    const int seite = sollSeite ? 1 : 2;
    // Two sides that are both still empty would also compare equal, hence the test for kKeinKonto.
    // The side just changed is the one to be cleared.
    if (z.KontoSoll != BuchenZustand::kKeinKonto && z.KontoSoll == z.KontoHaben)
        return abgelehnt(kGleich, Fokus::Keiner, seite);
    if (z.ObjektArt == 2) {
        if ((s == 60 && in(h, 15, 18)) || (in(s, 15, 18) && h == 60))
            return abgelehnt(kBewohnerEig);
        if ((s == 62 && in(h, 10, 13)) || (in(s, 10, 13) && h == 62))
            return abgelehnt(kEigBewohner);
    }
    if (verboten(s, h))
        return abgelehnt(kNichtZulaessig, Fokus::Keiner, seite);
    // Only the local copies are exchanged, so that the kind and the hint below are worked out for
    // the new order. The caller sees tauschen and must exchange its accounts. Example: debit 15
    // and credit 60 become 60/15, kind 7, and the hint may then be asked. At posting time the same
    // pair is accepted as it stands.
    if (!vollstaendig && ((s == 71 && h == 1) || (in(s, 10, 19) && debitor(h)))) {
        p.meldung = s == 71 ? kKreditorTausch : kDebitorTausch;
        p.tauschen = true;
        std::swap(s, h);
    }
    p.zulaessig = true;
    p.buchungsart = ArtAusKlassen(s, h);
    p.hinweisFragen = !vollstaendig && !z.Aenderungsmodus && !z.OPHinweisGezeigt && (s == 60 || s == 62) && in(h, 10, 19);
    return p;
}

// A zero amount counts as positive: it gives true for debit 71 or a debtor on the credit side, and
// false for a pair with only a debtor on the debit side or only 71 on the credit side.
bool OPIstSoll(int s, int h, double betrag)
{
    return (s == 71 && betrag >= 0) || (h == 71 && betrag < 0) || (debitor(h) && betrag >= 0) || (debitor(s) && betrag < 0);
}

Zahlstatus ZahlstatusBerechnen(int s, int h, double auswahl, double betrag)
{
    Zahlstatus z;
    // The marked item carries its sign. Marked 100 less a payment of 130 leaves -30; a marked
    // credit of -50 with a debtor on the debit side and an amount of 80 leaves 30. In both cases
    // the sign has flipped, which is how an overpayment is recognised below.
    z.rest = s == 71 || debitor(h) ? auswahl - betrag : betrag + auswahl;
    // Must run before the overpayment test, otherwise a rounding residue such as -0.00000001 on a
    // fully paid item would be reported as an overpayment.
    if (z.rest > -0.0001 && z.rest < 0.001)
        z.rest = 0.0;
    z.status = s == 71 ? QStringLiteral("Kreditor (Lieferant)") : QStringLiteral("Debitor (Bewohner/Eigentümer)");
    z.ueberzahlung = (auswahl < 0 && z.rest > 0) || (auswahl > 0 && z.rest < 0);
    if (z.ueberzahlung)
        z.restCaption = QStringLiteral("Neuer OP:");
    else
        z.restCaption = auswahl != 0.0 || betrag == 0.0 ? QStringLiteral("Rest OP:") : QStringLiteral("Neuer OP:");
    return z;
}

OPStatus NeuerOPStatus(int s, int h, double betrag)
{
    OPStatus o;
    o.lieferant = s == 71 || h == 71;
    if (o.lieferant) {
        o.status = QStringLiteral("Neuer OP");
        // A negative amount turns the sides round: -20 with 71 on the debit side is a liability
        // just like 20 with 71 on the credit side.
        const bool verbindlichkeit = (betrag >= 0 && h == 71) || (betrag < 0 && s == 71);
        o.art = verbindlichkeit ? QStringLiteral("Verbindlichkeit") : QStringLiteral("Gutschrift");
        o.ueberweisung = verbindlichkeit;
    } else {
        o.status = QStringLiteral("Neue Sollstellung (OP)");
        o.art = betrag >= 0 ? QStringLiteral("Forderung") : QStringLiteral("Gutschrift");
        // For debtors it is the negative amount, the credit note, that takes a transfer; for
        // suppliers a credit note does not.
        o.ueberweisung = betrag < 0;
    }
    return o;
}

Zahlpruefung MarkierungPruefen(const BuchenZustand& z, bool hatZeilen, const std::function<bool(const QString&)>& frage)
{
    Zahlpruefung p;
    p.buchungsart = z.Buchungsart;
    if (z.Buchungsart != 5)
        return p;
    const int s = z.KlasseSoll;
    const int h = z.KlasseHaben;
    const bool markiert = z.OPAuswahlBetrag != 0.0;
    // Returns a copy of p, so a kind set before the call travels with the refusal.
    auto nein = [&p](const QString& meldung) {
        p.weiter = false;
        p.meldung = meldung;
        return p;
    };
    const bool lieferantOderSonst = s == 71 || h == 71 || s == 64 || h == 64;
    if (z.Ansicht == 1) {
        // Without rows a marked amount does not help: the code goes on to choose a kind for a
        // payment without an item. With rows, getting here means one is marked, and kind 5 stands.
        if (markiert || !hatZeilen) {
            if (hatZeilen)
                return p;
            if (lieferantOderSonst)
                p.buchungsart = 7;
            else if (s == 20)
                p.buchungsart = 2;
            else
                return nein(QStringLiteral("Buchung Bewohner/Eigentümer auf sonstiges Bestandskonto kann nicht gebucht "
                                           "werden, da kein OP vorhanden."));
            return p;
        }
        if (s == 71)
            return nein(QStringLiteral("Sie müssen einen OP auswählen, den Sie verbuchen wollen. Wählen Sie aus der Liste der "
                                       "OP´s einen OP aus!"));
        // Yes stops the posting with an empty meldung, because the user only wants to go back and
        // mark an item; the caller must therefore test weiter and not the text.
        if (frage(QStringLiteral("Sie buchen eine Zahlung. Es sind OP vorhanden.\n\nMöchten Sie zuerst einen OP markieren?"))) {
            p.weiter = false;
            return p;
        }
        if (s == 24 || s == 27)
            return nein(QStringLiteral("Buchung Bewohner/Eigentümer auf sonstiges Bestandskonto kann nicht gebucht werden, "
                                       "da kein OP markiert bzw. vorhanden."));
        if (!frage(QStringLiteral("Möchten Sie wirklich keinen OP auswählen und einen neuen OP erzeugen?"))) {
            p.weiter = false;
            return p;
        }
        // Debit 71 was refused above, so kind 7 is reached here through credit 71 or class 64 on
        // either side.
        p.buchungsart = lieferantOderSonst ? 7 : 2;
        return p;
    }
    const QString lieferantOnline1 = QStringLiteral(
        "Buchen Sie entweder direkt auf ein Ausgabekonto oder verlassen Sie das Banking-Modul und erstellen Sie einen OP "
        "für diesen\nLieferanten in den Zahlungsterminen oder in der doppelten Buchführung.");
    // From here on the view is not 1. Missing rows are again handled before the mark is
    // considered.
    if (!hatZeilen) {
        if (s == 71) {
            p.buchungsart = 1;
            return nein(QStringLiteral("Diese Buchung ist nicht möglich. Sie möchten eine Zahlung für einen Lieferanten "
                                       "leisten, für den kein OP vorhanden ist. \n")
                        + (z.OnlineModus ? lieferantOnline1
                                         : QStringLiteral("Buchen Sie entweder direkt auf ein Ausgabekonto oder erstellen Sie "
                                                          "zuerst einen OP für diesen Lieferanten in den Zahlungsterminen\n"
                                                          "oder in der doppelten Buchführung (Taste F6, Schalter "
                                                          "\"OP-Lieferant\").")));
        }
        if (h == 64)
            return nein(QStringLiteral("Kein OP vorhanden. Bitte erstellen Sie zuerst in der Ansicht \"Doppelte Buchführung\" "
                                       "einen OP für das sonstige Debitorenkonto.\n\nKonto (S) = Sonstiges "
                                       "Debitorenkonto\n\nKonto (H) = Einnahmekonto"));
        p.buchungsart = 2;
        return p;
    }
    if (markiert)
        return p;
    if (h == 64)
        return nein(QStringLiteral("Bitte markieren Sie zuerst einen OP aus der Liste der vorhandenen OP."));
    if (s == 71) {
        p.buchungsart = 1;
        return nein(QStringLiteral("Diese Buchung ist nicht möglich. Sie möchten eine Zahlung für einen Lieferanten leisten, "
                                   "für den kein OP vorhanden bzw. ausgewählt ist. \n")
                    + (z.OnlineModus ? lieferantOnline1
                                     : QStringLiteral("Buchen Sie direkt auf ein Ausgabekonto oder erstellen Sie zuerst einen "
                                                      "OP für diesen Lieferanten in den Zahlungsterminen\noder in der "
                                                      "doppelten Buchführung (Taste F6, Schalter \"OP-Lieferant\").")));
    }
    // Here Yes means post, unlike the first question of view 1, where Yes means stop.
    if (frage(QStringLiteral("Es sind OP vorhanden. Sie haben keinen OP markiert.\n\nMöchten Sie eine neue Zahlung direkt "
                             "buchen?"))) {
        p.buchungsart = 2;
        return p;
    }
    return nein(QStringLiteral("Markieren Sie einen OP in der OP-Liste durch Anklicken der ersten Spalte."));
}

QString AbrechnungszeitraumFrage(const QDate& datum, const QDate& von, const QDate& bis)
{
    // An invalid period bound counts as open, and both bounds belong to the period: a posting on
    // the last day raises no question. An invalid posting date is not questioned either. The empty
    // result means there is nothing to ask.
    if (!datum.isValid() || ((!von.isValid() || datum >= von) && (!bis.isValid() || datum <= bis)))
        return {};
    const auto kurz = [](const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); };
    return QStringLiteral("Das Buchungsdatum ") + kurz(datum)
        + QStringLiteral(" liegt ausserhalb des aktuell eingestellten Abrechnungszeitraums ") + kurz(von) + QStringLiteral(" - ")
        + kurz(bis) + QStringLiteral(".\n\nTrotzdem buchen?\n\n\nHinweis: Der Abrechnungszeitraum kann in Haus-Daten geändert "
                                     "werden. Diese Warnmeldung kann unter\n              Register Verwaltung - Einstellungen "
                                     "-Buchhaltung ausgeschaltet werden.\n");
}

}
