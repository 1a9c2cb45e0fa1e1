#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace domv {

// What the telephony library reports about a call of the watched line.
struct Anrufereignis {
    enum Art { Anrufzustand = 1, Anrufernummer = 2, Angerufener = 3 };
    // Call states of an Anrufzustand event.
    enum Zustand { Frei = 0x1, Anbieten = 0x2, Verbunden = 0x100, Getrennt = 0x4000 };
    int art = Anrufzustand;
    int zustand = 0;
    quintptr anruf = 0; // the library's handle of the call (for annehmen)
    QString nummer;     // caller's number (Anrufernummer) or called number (Angerufener)
    QString name;       // called party's name (Angerufener)
};
using AnrufRueckruf = std::function<void(const Anrufereignis&)>;

// The telephony line of this workstation. The program talks to the telephony
// library through this interface only; a backend that cannot reach its telephone
// says so instead of pretending to work. Every call is made on the UI thread, and
// a backend delivers its events there.
class TelefonLeitung {
public:
    virtual ~TelefonLeitung() = default;
    // Starts the library for the application and hands it the event callback;
    // the number of line devices, or -1 with the reason in *fehler.
    virtual int initialisieren(const QString& anwendung, AnrufRueckruf rueckruf, QString* fehler) = 0;
    // Shuts the library down (also when it was never started).
    virtual void herunterfahren() = 0;
    // Name of line device `geraet` (0 .. count - 1).
    virtual QString geraetName(int geraet) const = 0;
    // Opens line `geraet` with the media modes the device reports; false with the
    // reason in *fehler.
    virtual bool oeffnen(int geraet, QString* fehler) = 0;
    virtual void schliessen() = 0;
    virtual bool offen() const = 0;
    // Dials `nummer` (digits as the exchange wants them) on line `geraet`.
    virtual bool waehlen(int geraet, const QString& nummer, QString* fehler) = 0;
    // Answers an offered call.
    virtual bool annehmen(quintptr anruf, QString* fehler) = 0;
    // The local port on which the backend's telephone takes commands (a backend
    // without one ignores it); used from the next initialisieren on.
    virtual void setSteuerport(int port) { Q_UNUSED(port); }
};

// A new line of this system's backend: the SIP softphone on this PC, steered
// through its control port (core/SoftphoneLeitung).
std::unique_ptr<TelefonLeitung> telefonLeitungErzeugen();

// The program's one line, made on first use. setTelefonLeitung replaces it (tests
// install a fake) and returns the previous one.
TelefonLeitung& telefonLeitung();
std::unique_ptr<TelefonLeitung> setTelefonLeitung(std::unique_ptr<TelefonLeitung> leitung);

// The handling of incoming calls (the CRM installs it); events that arrive
// without one are logged.
void setAnrufHook(AnrufRueckruf hook);
// Hands one event to the installed handling, on the UI thread (an event
// reported from another thread is queued there, in its order).
void anrufMelden(const Anrufereignis& ereignis);

// The device index of the open line, -1 when none is open.
extern int OffeneTapiLeitung;

}
