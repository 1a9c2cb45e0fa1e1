#include "specialproperty/SEVBerichtHooks.h"
#include "core/report/Report.h"
#include "core/report/ReportTexts.h"

#include <QLocale>

namespace domv {

using report::BandPrint;
using report::Report;
using report::ReportElement;

SEVDruckStand& sevDruckStand()
{
    static SEVDruckStand stand;
    return stand;
}

namespace {

// Sets an element's text and whether it prints; nothing when the layout lacks it.
void setzen(Report& r, const QString& name, const QString* text, bool sichtbar = true)
{
    ReportElement* e = r.layout().element(name);
    if (!e)
        return;
    if (text)
        e->text = *text;
    e->visible = sichtbar;
}

void text(Report& r, const QString& name, const QString& t)
{
    setzen(r, name, &t);
}

void schalten(Report& r, const QString& name, bool sichtbar)
{
    setzen(r, name, nullptr, sichtbar);
}

void kreuzSetzen(Report& r, const SEVDruckStand& s, const SEVDruckStand::Zahlungsart& box, int n, bool miete)
{
    const QString basis = (miete ? QStringLiteral("lblVZ") : QStringLiteral("lblVWVZ")) + QString::number(n);
    const QString kreuz = basis + QStringLiteral("Kreuz");
    if (s.Mietgutschrift != 0 && s.Mietgutschrift != 1) {
        schalten(r, kreuz, false);
        schalten(r, basis, false);
        return;
    }
    static const QString x = QStringLiteral("x");
    setzen(r, kreuz, &x, box.sichtbar && box.angekreuzt);
    setzen(r, basis, &box.text, box.sichtbar);
}

}

void sevBerichtAnwenden(Report& r, SEVDruckStand& s)
{
    const report::ReportTexts& t = report::Berichtstexte;
    if (report::ReportBand* b = r.layout().band(QStringLiteral("HGBAND10")))
        b->visible = !s.NurEinKonto;

    // The settlement's header band prints on the second and later pages of a contract.
    s.KopfONR = -1;
    s.KopfSEVKNR = -1;
    if (r.layout().band(QStringLiteral("HEADERBAND")))
        r.onBeforePrint(QStringLiteral("HEADERBAND"), [&s](BandPrint& p) {
            const int onr = p.report.value(QStringLiteral("ONR")).toInt();
            const int sevknr = p.report.value(QStringLiteral("SEVKNR")).toInt();
            if (onr == s.KopfONR && sevknr == s.KopfSEVKNR) {
                ++s.SeitenNr;
                if (ReportElement* e = p.band.element(QStringLiteral("SeiteLabel")))
                    e->text = QStringLiteral("- Seite %1 -").arg(s.SeitenNr);
                p.print = true;
            } else {
                s.KopfONR = onr;
                s.KopfSEVKNR = sevknr;
                s.SeitenNr = 1;
                p.print = false;
            }
        });

    text(r, QStringLiteral("Zeitraum"), t.BerichtZeitraum);
    text(r, QStringLiteral("Titel"), t.BerichtTitel);
    text(r, QStringLiteral("Haus"), t.BerichtHaus);
    schalten(r, QStringLiteral("AltSaldo"), s.AltSaldoDrucken);
    setzen(r, QStringLiteral("Erg1"), &t.BerichtErg1, s.AltSaldoDrucken);
    text(r, QStringLiteral("Erg2"), t.BerichtErg2);
    text(r, QStringLiteral("Erg3"), t.BerichtErg3);
    text(r, QStringLiteral("Erg4"), t.BerichtErg4);

    if (r.layout().band(QStringLiteral("LASTUEBBAND")) && s.Gegenpartei)
        r.onBeforePrint(QStringLiteral("LASTUEBBAND"), [&s](BandPrint& p) {
            const std::array<QString, 4> g = s.Gegenpartei(p.report);
            const QStringList namen = {QStringLiteral("lblEP"), QStringLiteral("lblEPBank"), QStringLiteral("lblEPBLZ"),
                                       QStringLiteral("lblEPKonto")};
            for (int i = 0; i < 4; ++i)
                if (ReportElement* e = p.band.element(namen[i]))
                    e->text = g[size_t(i)];
            p.print = true;
        });

    text(r, QStringLiteral("lblObjekt"), s.LblObjektText);
    text(r, QStringLiteral("lblWohnung"), s.LblWohnungText);
    text(r, QStringLiteral("lblEigentuemer"), s.LblEigentuemerText);
    for (int n = 1; n <= 8; ++n)
        kreuzSetzen(r, s, s.MietZahlungsarten[size_t(n - 1)], n, true);
    schalten(r, QStringLiteral("lblFestbetrag"), s.Mietgutschrift == 2);
    schalten(r, QStringLiteral("dbFestbetrag"), s.Mietgutschrift == 2);
    const bool garantie = s.GarantieArt != 0;
    const QString gmqm = QStringLiteral("Garantiemiete: ") + s.MieteQm + u' ' + s.GeldLabel;
    setzen(r, QStringLiteral("lblGMQM"), garantie ? &gmqm : nullptr, garantie);
    const QString uml = s.FlaecheLabel + u' ' + s.Umlageschluessel;
    setzen(r, QStringLiteral("lblUml"), garantie ? &uml : nullptr, garantie);
    const QString geber = QStringLiteral("Garantiegeber: ") + s.Garantiegeber;
    setzen(r, QStringLiteral("lblGarantiegeber"), s.GarantieArt == 2 ? &geber : nullptr, s.GarantieArt == 2);
    text(r, QStringLiteral("lblVerwalter"), s.Verwalter);
    text(r, QStringLiteral("lblVerwMwst"),
         s.MwstBerechnen ? QStringLiteral("MwSt.: ") + s.MwstSatz + QStringLiteral(" % auf Verwaltervergütung berechnen.") : QString());
    for (int n = 1; n <= 8; ++n)
        kreuzSetzen(r, s, s.VerwZahlungsarten[size_t(n - 1)], n, false);
    text(r, QStringLiteral("lblUnterdeckung"), QStringLiteral("Bei Unterdeckung: ") + s.Unterdeckung);
    text(r, QStringLiteral("lblBankEigentuemer"), QStringLiteral("Eigentümer: ") + s.BankEigentuemer);
    text(r, QStringLiteral("lblBankVerwalter"), QStringLiteral("Verwalter: ") + s.BankVerwalter);
    text(r, QStringLiteral("lblBankWEG"), QStringLiteral("WEG: ") + s.BankWEG);
    text(r, QStringLiteral("lblBankSEV"), QStringLiteral("SEV: ") + s.BankSEV);
    text(r, QStringLiteral("ORT_DATUM"), s.Ort + QStringLiteral(", den ") + s.Heute.toString(QStringLiteral("dd.MM.yyyy")));
}

report::ReportBinder sevBerichtBinder(SEVDruckStand& stand, report::ReportBinder daten)
{
    return [&stand, daten](Report& r) {
        if (daten)
            daten(r);
        sevBerichtAnwenden(r, stand);
    };
}

}
