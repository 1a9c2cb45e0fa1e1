#include "core/MailKennwort.h"
#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/Krypto.h"
#include "core/Pbkdf2.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QStringList>
#include <atomic>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcMailKennwort, "domv.mailkennwort")

namespace domv::MailKennwort {
namespace {
const QString kPrefix = QStringLiteral("aes256gcm");
constexpr int kIterations = 20000;
constexpr int kSaltBytes = 16;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
constexpr int kKeyBytes = 32;

std::atomic<quint64> g_ableitungen{0};

QByteArray schluesselAus(const QString& geheimnis, const QByteArray& salt)
{
    ++g_ableitungen;
    return pbkdf2Sha256(geheimnis.toUtf8(), salt, kIterations, kKeyBytes);
}

}

bool istGeschuetzt(const QString& gespeichert)
{
    return gespeichert.startsWith(kPrefix + u'$');
}

QString schuetzen(const QString& klartext, const QString& schluessel)
{
    if (klartext.isEmpty())
        return {};
    const QByteArray plain = klartext.toUtf8();
    if (plain.size() > kMaxBytes)
        throw std::invalid_argument("mail password too long");
    const QByteArray salt = Krypto::zufall(kSaltBytes);
    const QByteArray nonce = Krypto::zufall(kNonceBytes);
    const QByteArray key = schluesselAus(schluessel, salt);
    const QByteArray out = Krypto::aes256GcmVerschluesseln(key, nonce, plain);
    return kPrefix + u'$' + QString::fromLatin1(salt.toBase64()) + u'$' + QString::fromLatin1(nonce.toBase64()) + u'$'
        + QString::fromLatin1(out.toBase64());
}

QString lesen(const QString& gespeichert, const QString& schluessel, bool* ok)
{
    if (ok)
        *ok = true;
    if (!istGeschuetzt(gespeichert))
        return gespeichert;
    auto fehler = [ok] {
        if (ok)
            *ok = false;
        // The value itself is never logged.
        qCWarning(lcMailKennwort) << "a stored mail password cannot be opened with this installation's key";
        return QString();
    };
    const QStringList parts = gespeichert.split(u'$');
    if (parts.size() != 4)
        return fehler();
    const QByteArray salt = QByteArray::fromBase64(parts[1].toLatin1());
    const QByteArray nonce = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray data = QByteArray::fromBase64(parts[3].toLatin1());
    if (salt.size() != kSaltBytes || nonce.size() != kNonceBytes || data.size() < kTagBytes)
        return fehler();
    const std::optional<QByteArray> plain = Krypto::aes256GcmEntschluesseln(schluesselAus(schluessel, salt), nonce, data);
    if (!plain)
        return fehler();
    return QString::fromUtf8(*plain);
}

namespace {
const QString kSektion = QStringLiteral("Datenbank");
const QString kSchluessel = QStringLiteral("MailSchluessel");
}

QString installationsSchluessel()
{
    IniFile ini(AppPaths::installationIni());
    ini.setPrivate(true);
    QString s = ini.readString(kSektion, kSchluessel).trimmed();
    if (s.isEmpty()) {
        s = QString::fromLatin1(Krypto::zufall(32).toBase64());
        ini.writeString(kSektion, kSchluessel, s);
        qCInfo(lcMailKennwort) << "a new secret for the mail passwords of this installation was made";
    }
    return s;
}

void installationsSchluesselSetzen(const QString& schluessel)
{
    if (schluessel.trimmed().isEmpty())
        return;
    IniFile ini(AppPaths::installationIni());
    ini.setPrivate(true);
    ini.writeString(kSektion, kSchluessel, schluessel.trimmed());
}

QString schuetzen(const QString& klartext)
{
    return schuetzen(klartext, installationsSchluessel());
}

QString lesen(const QString& gespeichert, bool* ok)
{
    return lesen(gespeichert, installationsSchluessel(), ok);
}

QString umschluesseln(const QString& gespeichert, const QStringList& alteSchluessel, bool* offen)
{
    if (offen)
        *offen = false;
    if (gespeichert.isEmpty())
        return {};
    const QString neu = installationsSchluessel();
    if (!istGeschuetzt(gespeichert))
        return schuetzen(gespeichert, neu);
    bool ok = false;
    lesen(gespeichert, neu, &ok);
    if (ok) {
        if (offen)
            *offen = true;
        return {};
    }
    for (const QString& alt : alteSchluessel) {
        const QString klar = lesen(gespeichert, alt, &ok);
        if (ok)
            return schuetzen(klar, neu);
    }
    return {};
}

QStringList pruefMarken(const QStringList& gespeichert, const QString& schluessel)
{
    // A key of its own for the marks, so that nothing stored beside them is keyed
    // by the secret itself; a mark is of the stored text, never of a password.
    const QByteArray markenSchluessel = Krypto::hmacSha256(schluessel.toUtf8(), QByteArrayLiteral("domvira/mail-kennwort/pruefmarke/1"));
    QStringList out;
    out.reserve(gespeichert.size());
    for (const QString& g : gespeichert)
        out << QString::fromLatin1(Krypto::hmacSha256(markenSchluessel, g.toUtf8()).toHex());
    return out;
}

QString pruefMarke(const QString& gespeichert, const QString& schluessel)
{
    return pruefMarken({gespeichert}, schluessel).constFirst();
}

quint64 schluesselAbleitungen()
{
    return g_ableitungen.load();
}

}
