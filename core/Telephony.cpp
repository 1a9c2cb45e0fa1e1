#include "core/Telephony.h"

namespace domv {
namespace {
class KeineLeitung final : public TelefonLeitung {
public:
    bool oeffnen(int, QString* fehler) override
    {
        if (fehler)
            *fehler = kMsgTelefonieNichtVerfuegbar;
        return false;
    }
    void schliessen() override {}
    bool offen() const override { return false; }
};
}

std::unique_ptr<TelefonLeitung> telefonLeitungErzeugen()
{
    return std::make_unique<KeineLeitung>();
}

}
