#pragma once
#include "masterdata/Haeuser.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace domv {

// The cost chain of the heating-cost settlement without database or widgets:
// fuel stock valued first in, first out, fuel costs, the split of the plant's
// costs into heating and hot water, totals and net values. The window gathers
// the inputs from the house row and the postings and writes the results back.
namespace Heizkostenrechnung {

// One posting on the fuel-cost account (quantity 0: an advance payment).
struct Posten {
    double menge = 0;
    double betrag = 0;
};

// The hot-water method of the house (HEIZPARA9).
enum class Methode { Para9, Prozent, Energie };

struct Eingaben {
    Haeuser::Versorgung versorgung = Haeuser::Versorgung::MitTank;
    QString einheit;
    // Opening and closing stock (fuel with tank only).
    double anfMenge = 0, anfBetrag = 0, anfPreisEinh = 0, restMenge = 0;
    // The fuel postings of the period in date order, advance payments included;
    // the first-in, first-out walk uses only those with a quantity.
    std::vector<Posten> einkaeufe;
    // The sums of the cost kinds 1 to 4 (gross) and the nets of kinds 1 to 3 and 4.
    double heiznebenkosten = 0, heizZusatzkosten = 0, wwZusatzkosten = 0, kaltwasserkosten = 0;
    double nettoBetrag = 0, kaltwasserNetto = 0;
    Methode methode = Methode::Prozent;
    double wwFest = 18;
    double energieWW = 0, energieHeizung = 0;
    double warmWassVerbr = 0, warmWassTemp = 0, heizwert = 0;
    bool mal111 = false;
    QString mwstText; // the VAT contained in the fuel costs, as typed ("19,00")
    QString geldsymbol;
};

struct Ergebnis {
    // Fuel.
    double gekaufteMenge = 0, gekaufterBetrag = 0;
    double zwischenMenge = 0, zwischenBetrag = 0; // "Zwischensumme:"
    double verbrMenge = 0;
    double restWert = 0;
    double brennstoffkosten = 0;
    QString hinweis; // the note under the fuel costs
    // Postings with an amount but no fuel quantity (0: an advance payment, or
    // booked before the account became the fuel account): they are costs but no
    // fuel; where the consumption is needed (a tank's stock, §9) the note says so.
    int ohneMenge = 0;
    double ohneMengeBetrag = 0;
    QString mengeHinweis;
    // The plant and its split.
    double gesHeizAnlK = 0;
    std::optional<double> gesamtverbrauch; // read energy only
    double wwEinheiten = 0, wwProzent = 0;  // §9 only
    double wwFest = 0, heizBrennKProz = 0;  // after the method (read energy changes them)
    double warmwasserkosten = 0;
    double heizK = 0, wwK = 0;
    double heizProzentAnteil = 0; // p of the result lines: WWFest, or P under §9
    QString heizZeile, wwZeile;
    // Totals.
    double gesHeizk = 0, gesWWK = 0;
    std::optional<double> gesHeizkNetto; // none when the VAT text is not a number
    // Messages for the user, in the order they arose.
    QStringList meldungen;
};

// The whole recalculation.
Ergebnis berechnen(const Eingaben& e);

// The rest value of the closing stock: below the latest posting's quantity at
// its price, otherwise the deliveries from the latest backwards and the rest at
// the opening price.
double restbewertung(const std::vector<Posten>& einkaeufe, double restMenge, double anfPreisEinh);

// §9: fuel units for hot water (kWh for district heat and for fuel without tank counted in kWh or MWh).
double warmwasserEinheiten(Haeuser::Versorgung v, const QString& einheit, double verbrauchM3, double temperatur,
                           double heizwert, bool mal111);

// The VAT percent of a typed text ("19,00", "19"); none when it is not a number.
std::optional<double> mwstProzent(const QString& text);
// The net of a gross amount at the VAT percent.
double netto(double brutto, double prozent);
// The VAT percent of a total over its net; 0 without a net.
double ustProzent(double brutto, double netto);

// The note on postings without fuel quantity where the consumption is needed.
QString mengeHinweis(int anzahl, double betrag, bool para9OhneVerbrauch, const QString& geldsymbol);

// "(82,00 % der Gesamtheizkosten von 1.234,56 EUR)"
QString anteilZeile(double prozent, double gesamt, const QString& geldsymbol);

inline const QString kHinweisFifo = QStringLiteral("(Restbewertung nach First in - first out Prinzip)");
inline const QString kMsgRestZuGross = QStringLiteral(
    "Der Restbestand ist größer als Anfangsbestand und Zukäufe zusammen. Bitte überprüfen Sie Ihre Eingaben.");
inline const QString kMsgWarmwasserZuViel = QStringLiteral(
    "Der eingegeben Warmwasserverbrauch benötigt mehr Brennstoffeinheiten als unter 2. eingegeben. Bitte überprüfen Sie "
    "Ihre Daten.");
inline const QString kMsgMwst = QStringLiteral("Geben Sie einen gültigen Wert für die Mwst. ein, z.B. 19");
inline const QString kMsgKeinKaltwasser = QStringLiteral(
    "Keine Kaltwasserkosten gebucht. Ausdruck nicht möglich. Im Register Verwaltung - Konten können Konten für "
    "Kaltwasser in der Auswahl\rInterne Heizkostenabrechnung definiert werden.");

}
}
