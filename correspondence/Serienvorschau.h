#pragma once
#include <QList>
#include <QString>
#include <optional>

namespace domv {

class TSerienBrForm;

// What the merge fields of a letter show and what the field panel offers,
// without widgets: the window asks for a field's text by its number, the
// navigation's state, the groups and the address blocks.
namespace Serienvorschau {

inline const QString kFehlerhaftesFeld = QStringLiteral("<fehlerhaftes Feld>");

// The panel's groups: button text, hint and the positions they hold.
struct Gruppe {
    QChar taste;
    QString hinweis;
    int von;
    int bis;
};
const QList<Gruppe>& gruppen();
// The group of a button text ('B' … 'K'); nullptr for none.
const Gruppe* gruppe(QChar taste);

// The text a merge field with `nummer` shows in the main text: the recipient's
// value (werte) or the field's name; "<fehlerhaftes Feld>" for a number that is no field.
QString feldText(const TSerienBrForm& form, int nummer, bool werte);
// In a header or footer fields always show values; number 0 counts as field 1.
QString kopfFeldText(const TSerienBrForm& form, int nummer);
// The first entry of a field's menu: "Feld: <defekt>", "Feld: " + name while
// values are shown, else "Inhalt: " + the value of the shown recipient.
QString menueText(const TSerienBrForm& form, int nummer, bool werte);

// The navigation of the merge bar; nothing when there are no recipients.
struct Navigation {
    int aktuell = 0; // 1-based, as "Aktueller Empfänger" shows it
    bool erster = false;
    bool voriger = false;
    bool naechster = false;
    bool letzter = false;
};
std::optional<Navigation> navigation(const TSerienBrForm& form);

// The address block of a group ('B', 'E', 'K'): the field numbers and the
// separator after each (" " a blank, "\n" a line break, "\r" a new paragraph);
// empty for another group.
struct Adressteil {
    int nummer;
    QChar trenner;
};
QList<Adressteil> adressblock(QChar gruppe);

// A value that is empty still needs a character for the field to stay in the text.
QString sichtbar(const QString& wert);

}

}
