#include "masterdata/Verwalterverguetung.h"
#include "core/Money.h"
#include "core/db/Database.h"

namespace domv::Verwalterverguetung {

const QString kMsgProzentFuerEigentuemer =
    QStringLiteral("Für ein WEG-Haus kann die Berechnungsart \"Prozent der Miete\" nicht ausgewählt werden.");
const QString kMsgVorlageAndereSeite = QStringLiteral(
    "Eine Vorlage für Bewohner kann nicht als Vorlage für eine Eigentümer-Position übernommen werden oder umgekehrt.");
const QString kMsgKeineMieten =
    QStringLiteral("Noch keine Mieten in Wohnung-Daten-Zahlungen eingegeben. Vergütung kann nicht berechnet werden.");
const QString kMsgKeineAnteile =
    QStringLiteral("Noch keine Anteile in Wohnung-Daten-Anteile eingegeben. Vergütung kann nicht berechnet werden.");

int vzMaske(const std::array<bool, 8>& kaesten)
{
    int m = 0;
    for (int i = 0; i < 8; ++i)
        if (kaesten[size_t(i)])
            m |= 1 << i;
    return m;
}

double monatsBetrag(double betrag, int rhythmus)
{
    switch (rhythmus) {
    case 2:
        return betrag * 4 / 12;
    case 3:
        return betrag * 2 / 12;
    case 4:
        return betrag / 12;
    case 5:
        return betrag * 6 / 12;
    default:
        return betrag;
    }
}

double sollMieteMonat(Database& db, int onr, int maske, const std::function<std::array<double, 8>(int knr)>& betraege,
                      const std::array<int, 8>& rhythmen)
{
    double summe = 0;
    Query q(db, QStringLiteral("select KNR from BEWOHNER where ONR = :ONR and (KNR - 100000 - ENR * 100) = 0"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    QList<int> konten;
    while (q.next())
        konten << q.value(0).toInt();
    q.close();
    for (int knr : konten) {
        const std::array<double, 8> a = betraege(knr);
        for (int i = 0; i < 8; ++i)
            if (maske & (1 << i))
                summe += monatsBetrag(a[size_t(i)], rhythmen[size_t(i)]);
    }
    return summe;
}

Ergebnis berechnen(const Eingabe& e)
{
    Ergebnis r;
    if (e.berechnung == Festbetrag) {
        r.betrag = e.festbetrag;
        r.grund = Ergebnis::Fest;
    } else {
        r.betrag = prozentual(e.berechnung) ? e.prozMiete * e.basis / 100 : e.betragUschl * e.basis;
        if (e.minimum != 0 && r.betrag < e.minimum) {
            r.betrag = e.minimum;
            r.grund = Ergebnis::Mindest;
        }
        // the maximum is applied last: it wins over a minimum above it
        if (e.maximum != 0 && r.betrag > e.maximum) {
            r.betrag = e.maximum;
            r.grund = Ergebnis::Hoechst;
        }
    }
    if (e.mwstArt == ZzglMwst) {
        r.netto = Money::Round2(r.betrag);
        r.brutto = Money::Round2(r.betrag * (1 + e.mwstSatz));
    } else {
        r.brutto = Money::Round2(r.betrag);
        r.netto = Money::Round2(r.betrag / (1 + e.mwstSatz));
    }
    r.mwst = Money::Round2(r.brutto - r.netto);
    return r;
}

bool artErlaubt(bool bewohner, int berechnung)
{
    return bewohner || !prozentual(berechnung);
}

bool vorlagePasst(bool vorlageBewohner, bool positionBewohner)
{
    return vorlageBewohner == positionBewohner;
}

std::optional<QString> pruefen(const Pruefung& p)
{
    auto leer = [](const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); };
    if (p.bezeichnung.trimmed().isEmpty())
        return QStringLiteral("Bitte eine Bezeichnung eingeben.");
    if (prozentual(p.berechnung) && leer(p.prozMiete))
        return QStringLiteral("Bitte Prozent eingeben.");
    if (p.berechnung == ProSchluessel && leer(p.betragUschl))
        return QStringLiteral("Bitte einen Betrag eingeben.");
    if (!p.nurWeg && prozentual(p.berechnung) && p.vzMaske == 0)
        return QStringLiteral("Bitte mindestens eine Zahlungsart anklicken.");
    if (leer(p.knr))
        return QStringLiteral("Bitte ein Ausgabekonto auswählen.");
    if (leer(p.liefknr))
        return QStringLiteral("Bitte ein Empfängerkonto auswählen.");
    if (leer(p.banknr))
        return QStringLiteral("Bitte ein Bankkonto (Objekt) auswählen.");
    return std::nullopt;
}

}
