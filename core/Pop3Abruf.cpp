#include "core/Pop3Abruf.h"
#include "core/MailBibliothek.h"

namespace domv {

struct Pop3Abruf::Impl {
    std::unique_ptr<Pop3Sitzung> sitzung;
};

Pop3Abruf::Pop3Abruf(Pop3Konto konto) : m_konto(std::move(konto)) {}

Pop3Abruf::~Pop3Abruf() = default;

void Pop3Abruf::setZertifikatsdatei(const QString& pemDatei)
{
    mailBibliothek().setPop3Zertifikatsdatei(pemDatei);
}

void Pop3Abruf::trennen()
{
    m_impl.reset();
}

std::optional<QByteArray> Pop3Abruf::ausfuehren(const QString& pfad, const QByteArray& befehl, bool ohneInhalt)
{
    if (!m_impl) {
        auto impl = std::make_unique<Impl>();
        impl->sitzung = mailBibliothek().pop3(m_konto, m_fehler);
        if (!impl->sitzung)
            return std::nullopt;
        m_impl = std::move(impl);
    }
    return m_impl->sitzung->ausfuehren(pfad, befehl, ohneInhalt, m_fehler, m_neuVerbunden);
}

std::optional<QList<qint64>> Pop3Abruf::liste()
{
    const std::optional<QByteArray> antwort = ausfuehren({}, {}, false);
    if (!antwort)
        return std::nullopt;
    QList<qint64> groessen;
    for (const QByteArray& zeile : antwort->split('\n')) {
        const QList<QByteArray> teile = zeile.trimmed().split(' ');
        if (teile.size() < 2)
            continue;
        bool ok1 = false, ok2 = false;
        const int nr = teile[0].toInt(&ok1);
        const qint64 groesse = teile[1].toLongLong(&ok2);
        if (!ok1 || !ok2 || nr < 1)
            continue;
        if (groessen.size() < nr)
            groessen.resize(nr);
        groessen[nr - 1] = groesse;
    }
    return groessen;
}

std::optional<QByteArray> Pop3Abruf::kopf(int n)
{
    return ausfuehren({}, "TOP " + QByteArray::number(n) + " 0", false);
}

std::optional<QByteArray> Pop3Abruf::nachricht(int n)
{
    return ausfuehren(QString::number(n), {}, false);
}

bool Pop3Abruf::loeschen(int n)
{
    return ausfuehren(QString::number(n), "DELE", true).has_value();
}

}
