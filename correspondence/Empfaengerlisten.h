#pragma once
#include <QStringList>

namespace domv {

// The two lists of the recipients dialog as the merge builders fill them: the
// available recipients and the chosen ones. The dialog shows them; a dialog that
// keeps its own list boxes derives and mirrors the calls.
class Empfaengerlisten {
public:
    virtual ~Empfaengerlisten() = default;
    virtual void leeren()
    {
        verfuegbar.clear();
        ausgewaehlt.clear();
    }
    virtual void hinzufuegen(const QString& eintrag, bool gewaehlt) { (gewaehlt ? ausgewaehlt : verfuegbar) << eintrag; }

    QStringList verfuegbar;
    QStringList ausgewaehlt;
};

}
