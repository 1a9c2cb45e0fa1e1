#include "crm/Rechtschreibung.h"

#include "core/FileWrite.h"
#include "crm/RechtschreibBibliothek.h"

#include <QFile>
#include <QFileInfo>

namespace domv {

const QString Rechtschreibung::kDeutsch = QStringLiteral("de_DE.dic");
const QString Rechtschreibung::kEnglisch = QStringLiteral("en_US.dic");

Rechtschreibung::Rechtschreibung() = default;
Rechtschreibung::~Rechtschreibung() = default;

QString& Rechtschreibung::woerterbuchOrdner()
{
    static QString ordner = QStringLiteral("/usr/share/hunspell/");
    return ordner;
}

namespace {

bool paarVorhanden(const QString& dic)
{
    const QString pfad = Rechtschreibung::woerterbuchOrdner() + dic;
    QString aff = pfad;
    aff.replace(aff.size() - 3, 3, QStringLiteral("aff"));
    return QFileInfo(pfad).isFile() && QFileInfo(aff).isFile();
}

}

bool Rechtschreibung::woerterbuchVorhanden()
{
    return paarVorhanden(kDeutsch);
}

QString Rechtschreibung::fehltText()
{
    return QStringLiteral("Fehler: Datei ") + woerterbuchOrdner() + kDeutsch
           + QStringLiteral(" wurde nicht gefunden. Bitte kontaktieren Sie den technischen Support.");
}

bool Rechtschreibung::laden(const QString& eigeneWoerter)
{
    m_woerterbuecher.clear();
    m_ladeFehler.clear();
    m_eigeneDatei = eigeneWoerter;
    m_eigene.clear();
    for (const QString& dic : {kDeutsch, kEnglisch}) {
        if (!paarVorhanden(dic))
            continue;
        const QByteArray d = QFile::encodeName(woerterbuchOrdner() + dic);
        QByteArray a = d;
        a.replace(a.size() - 3, 3, "aff");
        std::unique_ptr<Woerterbuch> w = rechtschreibBibliothek().oeffnen(a, d);
        if (!w) {
            m_woerterbuecher.clear();
            m_ladeFehler = rechtschreibBibliothek().grund();
            return false;
        }
        m_woerterbuecher.push_back(std::move(w));
    }
    if (!m_eigeneDatei.isEmpty()) {
        QFile f(m_eigeneDatei);
        if (f.open(QIODevice::ReadOnly)) {
            for (const QByteArray& zeile : f.readAll().split('\n')) {
                const QString w = QString::fromUtf8(zeile).trimmed();
                if (!w.isEmpty() && !m_eigene.contains(w))
                    m_eigene << w;
            }
        }
    }
    for (const QString& w : std::as_const(m_eigene))
        for (auto& h : m_woerterbuecher)
            h->hinzufuegen(w);
    return geladen();
}

bool Rechtschreibung::korrekt(const QString& wort) const
{
    if (wort.isEmpty() || m_woerterbuecher.empty())
        return true;
    bool ziffern = true;
    for (const QChar c : wort)
        ziffern = ziffern && !c.isLetter();
    if (ziffern || m_eigene.contains(wort))
        return true;
    for (const auto& h : m_woerterbuecher)
        if (h->korrekt(wort))
            return true;
    return false;
}

QStringList Rechtschreibung::vorschlaege(const QString& wort) const
{
    QStringList liste;
    for (const auto& h : m_woerterbuecher)
        for (const QString& v : h->vorschlaege(wort)) {
            if (!liste.contains(v))
                liste << v;
        }
    return liste;
}

bool Rechtschreibung::hinzufuegen(const QString& wort)
{
    const QString w = wort.trimmed();
    if (w.isEmpty())
        return true;
    if (!m_eigene.contains(w)) {
        m_eigene << w;
        for (auto& h : m_woerterbuecher)
            h->hinzufuegen(w);
    }
    if (m_eigeneDatei.isEmpty())
        return true;
    return FileWrite::replaceFile(m_eigeneDatei, m_eigene.join(u'\n').toUtf8() + '\n');
}

}
