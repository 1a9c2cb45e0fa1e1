#include "core/Telephony.h"

#include "core/SoftphoneLeitung.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>

Q_LOGGING_CATEGORY(lcTelephony, "domv.telephony")

namespace domv {

int OffeneTapiLeitung = -1;

namespace {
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
    return std::make_unique<SoftphoneLeitung>();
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
