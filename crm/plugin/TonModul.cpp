// The entry point of the sound library (libdomv_ton), loaded with the first sound.
#include "crm/Ton.h"

#include <QSoundEffect>
#include <QUrl>

extern "C" Q_DECL_EXPORT bool domvTonSpielen(QObject* besitzer, const QString& datei,
                                             const std::function<void()>& fehlgeschlagen)
{
    auto* effekt = new QSoundEffect(besitzer);
    QObject::connect(effekt, &QSoundEffect::statusChanged, effekt, [effekt, fehlgeschlagen] {
        if (effekt->status() != QSoundEffect::Error)
            return;
        if (fehlgeschlagen)
            fehlgeschlagen();
        effekt->deleteLater();
    });
    // Gone once it has played.
    QObject::connect(effekt, &QSoundEffect::playingChanged, effekt, [effekt] {
        if (!effekt->isPlaying())
            effekt->deleteLater();
    });
    effekt->setSource(QUrl::fromLocalFile(datei));
    effekt->play();
    return true;
}
