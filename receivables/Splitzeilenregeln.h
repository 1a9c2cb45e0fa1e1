#pragma once
#include <QString>
#include <QStringList>

namespace domv {

// The rules of the split-line editor "Splitbuchung bearbeiten" (TOnlSplitEdDlg).
class Splitzeilenregeln {
public:
    static const QString kRuecklagenkonto;

    // "Bisher eingegeben": the amount plus the lines before; an edited line
    // replaces its former amount.
    static double Bisher(bool neu, double betrag, double summeVorher, double betragVorher);

    // The refusal of "&Speichern" and the control it points at, empty when the
    // line may be taken. The counter account is refused while the line was
    // opened with the booking house, whatever house is chosen since.
    struct Pruefung {
        enum Feld { Keins, Betrag, Text, Konto } feld = Keins;
        QString text;
    };
    static Pruefung OKPruefen(double betrag, const QString& text, int konto, int gegenkonto, int hausGeoeffnet,
                              int buchungsHaus);

    // The texts offered after an account was picked: its own texts that are not
    // empty, then the standard expense (classes 71 and 1) or income texts.
    static QStringList Texte(const QStringList& eigene, int klasse, const QStringList& ausgaben,
                             const QStringList& einnahmen);
};

}
