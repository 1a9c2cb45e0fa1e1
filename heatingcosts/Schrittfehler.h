#pragma once
#include <QString>

#include <stdexcept>

namespace domv {

// A database step of the exchange module's main window that failed: its number
// and name, which the window shows as "Error 0013 : Fehler MainForm : K-Satz".
class Schrittfehler : public std::runtime_error {
public:
    Schrittfehler(QString nummer, QString aktion)
        : std::runtime_error("Schrittfehler")
        , nummer(std::move(nummer))
        , aktion(std::move(aktion))
    {
    }
    QString nummer;
    QString aktion;
};

}
