#pragma once
#include <QString>
#include <memory>

namespace domv {

// The telephony line of this workstation. The program talks to a line through
// this interface only; a system without a telephony backend gets a line that
// says so instead of pretending to work.
class TelefonLeitung {
public:
    virtual ~TelefonLeitung() = default;
    // Opens line `geraet`; false with the reason in *fehler.
    virtual bool oeffnen(int geraet, QString* fehler) = 0;
    virtual void schliessen() = 0;
    virtual bool offen() const = 0;
};

inline const QString kMsgTelefonieNichtVerfuegbar =
    QStringLiteral("Die Telefonie ist auf diesem System nicht verfügbar.");

// The line of this system (no backend on Linux yet).
std::unique_ptr<TelefonLeitung> telefonLeitungErzeugen();

}
