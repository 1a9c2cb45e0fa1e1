#include "core/MailKennwort.h"
#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/Pbkdf2.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QStringList>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <atomic>
#include <memory>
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

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::atomic<quint64> g_ableitungen{0};

QByteArray hmacSha256(const QByteArray& key, const QByteArray& data)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!HMAC(EVP_sha256(), key.constData(), int(key.size()), reinterpret_cast<const unsigned char*>(data.constData()),
              std::size_t(data.size()), out, &len))
        throw std::runtime_error("HMAC failed");
    return QByteArray(reinterpret_cast<const char*>(out), int(len));
}

QByteArray zufall(int n)
{
    QByteArray b(n, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(b.data()), n) != 1)
        throw std::runtime_error("no random bytes for a mail password");
    return b;
}

QByteArray schluesselAus(const QString& geheimnis, const QByteArray& salt)
{
    ++g_ableitungen;
    return pbkdf2Sha256(geheimnis.toUtf8(), salt, kIterations, kKeyBytes);
}

const unsigned char* u(const QByteArray& b)
{
    return reinterpret_cast<const unsigned char*>(b.constData());
}
unsigned char* u(QByteArray& b)
{
    return reinterpret_cast<unsigned char*>(b.data());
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
    const QByteArray salt = zufall(kSaltBytes);
    const QByteArray nonce = zufall(kNonceBytes);
    const QByteArray key = schluesselAus(schluessel, salt);
    Ctx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    QByteArray out(plain.size() + kTagBytes, '\0');
    int len = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, u(key), u(nonce)) != 1
        || EVP_EncryptUpdate(ctx.get(), u(out), &len, u(plain), int(plain.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), u(out) + len, &len) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, u(out) + plain.size()) != 1)
        throw std::runtime_error("mail password encryption failed");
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
    const int n = int(data.size()) - kTagBytes;
    const QByteArray key = schluesselAus(schluessel, salt);
    QByteArray tag = data.mid(n);
    QByteArray plain(n, '\0');
    int len = 0;
    Ctx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, u(key), u(nonce)) != 1
        || EVP_DecryptUpdate(ctx.get(), u(plain), &len, u(data), n) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, u(tag)) != 1
        || EVP_DecryptFinal_ex(ctx.get(), u(plain) + len, &len) != 1)
        return fehler();
    return QString::fromUtf8(plain);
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
        s = QString::fromLatin1(zufall(32).toBase64());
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

QString pruefMarke(const QString& gespeichert, const QString& schluessel)
{
    // A key of its own for the marks, so that nothing stored beside them is keyed
    // by the secret itself; a mark is of the stored text, never of a password.
    const QByteArray markenSchluessel = hmacSha256(schluessel.toUtf8(), QByteArrayLiteral("domvira/mail-kennwort/pruefmarke/1"));
    return QString::fromLatin1(hmacSha256(markenSchluessel, gespeichert.toUtf8()).toHex());
}

quint64 schluesselAbleitungen()
{
    return g_ableitungen.load();
}

}
