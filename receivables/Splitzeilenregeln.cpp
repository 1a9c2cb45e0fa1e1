#include "receivables/Splitzeilenregeln.h"

namespace domv {

const QString Splitzeilenregeln::kRuecklagenkonto = QStringLiteral(
    "Ein Rücklagenkonto kann nicht als Konto für eine Splitbuchung gewählt werden. Bitte ein anderes Konto auswählen.");

double Splitzeilenregeln::Bisher(bool neu, double betrag, double summeVorher, double betragVorher)
{
    return neu ? betrag + summeVorher : betrag + (summeVorher - betragVorher);
}

Splitzeilenregeln::Pruefung Splitzeilenregeln::OKPruefen(double betrag, const QString& text, int konto, int gegenkonto,
                                                         int hausGeoeffnet, int buchungsHaus)
{
    if (betrag == 0.0)
        return {Pruefung::Betrag, QStringLiteral("Bitte einen Betrag eingeben.")};
    if (text.trimmed().isEmpty())
        return {Pruefung::Text, QStringLiteral("Bitte einen Text eingeben.")};
    if (konto <= 0)
        return {Pruefung::Konto, QStringLiteral("Bitte ein Konto auswählen.")};
    if (konto == gegenkonto && hausGeoeffnet == buchungsHaus)
        return {Pruefung::Konto, QStringLiteral("Dieses Konto kann nicht ausgewählt werden, da es das Gegenkonto der "
                                                "Splitbuchung ist. Bitte ein anderes Konto auswählen.")};
    return {};
}

QStringList Splitzeilenregeln::Texte(const QStringList& eigene, int klasse, const QStringList& ausgaben,
                                     const QStringList& einnahmen)
{
    QStringList r;
    for (const QString& t : eigene)
        if (!t.trimmed().isEmpty())
            r << t.trimmed();
    r << (klasse == 71 || klasse == 1 ? ausgaben : einnahmen);
    return r;
}

}
