#include "core/Telephony.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>

Q_LOGGING_CATEGORY(lcTelephony, "domv.telephony")

namespace domv {

int OffeneTapiLeitung = -1;

namespace {
class KeineLeitung final : public TelefonLeitung {
public:
    int initialisieren(const QString&, AnrufRueckruf, QString* fehler) override
    {
        nichtVerfuegbar(fehler);
        return -1;
    }
    void herunterfahren() override {}
    QString geraetName(int) const override { return {}; }
    bool oeffnen(int, QString* fehler) override { return nichtVerfuegbar(fehler); }
    void schliessen() override {}
    bool offen() const override { return false; }
    bool waehlen(int, const QString&, QString* fehler) override { return nichtVerfuegbar(fehler); }
    bool annehmen(quintptr, QString* fehler) override { return nichtVerfuegbar(fehler); }

private:
    static bool nichtVerfuegbar(QString* fehler)
    {
        if (fehler)
            *fehler = kMsgTelefonieNichtVerfuegbar;
        return false;
    }
};

std::unique_ptr<TelefonLeitung>& leitungSlot()
{
    static std::unique_ptr<TelefonLeitung> leitung;
    return leitung;
}

AnrufRueckruf& hookSlot()
{
    static AnrufRueckruf hook;
    return hook;
}
}

std::unique_ptr<TelefonLeitung> telefonLeitungErzeugen()
{
    return std::make_unique<KeineLeitung>();
}

TelefonLeitung& telefonLeitung()
{
    auto& l = leitungSlot();
    if (!l)
        l = telefonLeitungErzeugen();
    return *l;
}

std::unique_ptr<TelefonLeitung> setTelefonLeitung(std::unique_ptr<TelefonLeitung> leitung)
{
    std::swap(leitungSlot(), leitung);
    return leitung;
}

void setAnrufHook(AnrufRueckruf hook)
{
    hookSlot() = std::move(hook);
}

void anrufMelden(const Anrufereignis& e)
{
    // The handling shows windows: a backend that reports from its own thread
    // hands each event to the UI thread, where they keep their order.
    if (QCoreApplication* app = QCoreApplication::instance(); app && QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(app, [e] { anrufMelden(e); }, Qt::QueuedConnection);
        return;
    }
    if (const AnrufRueckruf& hook = hookSlot()) {
        hook(e);
        return;
    }
    qCInfo(lcTelephony).noquote() << "call event without handling: kind" << e.art << "state" << Qt::hex << e.zustand
                                  << "number" << e.nummer;
}

}
