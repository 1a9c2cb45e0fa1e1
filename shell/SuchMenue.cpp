/*
 * Builds the menu for a search hit and works out which account its master data belongs to. Both
 * paths first turn the hit's label back into a kind through SuchArtAusText, so they depend on
 * labels matching GlobaleSuche::SuchArtText exactly.
 */
#include "shell/SuchMenue.h"
#include "core/datamod/GlobaleSuche.h"

namespace domv {

namespace {
// Pads to three digits: 7 becomes "007", while 1234 stays whole.
QString nr3(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}
}

int SuchMenue::SuchArtAusText(const QString& label)
{
    // Tries each value from Objekt to Buchung, so a new kind must lie in that range to be found.
    // Unknown labels fall back to Lieferant.
    for (int art = GlobaleSuche::Objekt; art <= GlobaleSuche::Buchung; ++art)
        if (label == GlobaleSuche::SuchArtText(art))
            return art;
    return GlobaleSuche::Lieferant;
}

QList<SuchMenueEintrag> SuchMenue::eintraege(const SuchTreffer& t, int aktONR, int aktENR, int objektArt)
{
    QList<SuchMenueEintrag> r;
    // Offers the switch only if it leads elsewhere. With house 12, unit 5 current, a hit on 12/3
    // gets the entry, but a hit on house 12 without a unit doesn't.
    if (t.onr > 0 && (t.onr != aktONR || (t.enr > 0 && t.enr != aktENR))) {
        QString c = QStringLiteral("Wechseln zu Haus ") + nr3(t.onr);
        if (t.enr > 0)
            c += QStringLiteral(" Whg. ") + nr3(t.enr);
        r << SuchMenueEintrag{1, c} << SuchMenueEintrag{};
    }
    r << SuchMenueEintrag{2, QStringLiteral("Stammdaten ") + t.datenbank};
    switch (SuchArtAusText(t.datenbank)) {
    case GlobaleSuche::Objekt:
        r << SuchMenueEintrag{} << SuchMenueEintrag{17, QStringLiteral("Übersicht Bankkonto")} << SuchMenueEintrag{16, QStringLiteral("Journal")}
          << SuchMenueEintrag{30, QStringLiteral("Offene Posten Übersicht")} << SuchMenueEintrag{5, QStringLiteral("Mahnliste")}
          << SuchMenueEintrag{};
        // objektArt 2 passes this test and the next, so it gets both balance lists.
        if (objektArt != 1)
            r << SuchMenueEintrag{31, QStringLiteral("Saldenliste (Bew.)")};
        if (objektArt == 1 || objektArt == 2)
            r << SuchMenueEintrag{32, QStringLiteral("Saldenliste (Eig.)")};
        break;
    case GlobaleSuche::Bewohner:
    case GlobaleSuche::Eigentuemer:
        // Accounts from 200000 up get command 35, lower ones 34, under the same caption.
        r << SuchMenueEintrag{} << SuchMenueEintrag{8, QStringLiteral("Kontoauszug")}
          << SuchMenueEintrag{30, QStringLiteral("Offene Posten Übersicht")} << SuchMenueEintrag{33, QStringLiteral("Zahlungsübersicht")}
          << SuchMenueEintrag{} << SuchMenueEintrag{t.knr > 199999 ? 35 : 34, QStringLiteral("Einzelkontoauszug")};
        break;
    default:
        break;
    }
    return r;
}

int SuchMenue::stammdatenKonto(const SuchTreffer& t, int objektArt)
{
    const int art = SuchArtAusText(t.datenbank);
    if (art == GlobaleSuche::Bewohner || art == GlobaleSuche::Eigentuemer)
        return t.knr;
    // Unit 7 gives 200700 for objektArt 1 and 100700 otherwise. With enr 0 the result is the base
    // number itself.
    return (objektArt == 1 ? 200000 : 100000) + 100 * t.enr;
}

}
