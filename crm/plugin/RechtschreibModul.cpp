// The entry point of the spell checker's library (libdomv_rechtschreibung):
// Hunspell's dictionaries.
#include "crm/RechtschreibBibliothek.h"

#include <hunspell/hunspell.hxx>

namespace domv::rechtschreibmodul {
namespace {

class HunspellWoerterbuch : public Woerterbuch {
public:
    HunspellWoerterbuch(const QByteArray& aff, const QByteArray& dic)
        : m_hunspell(aff.constData(), dic.constData())
    {
    }
    bool korrekt(const QString& wort) override { return m_hunspell.spell(wort.toStdString()); }
    QStringList vorschlaege(const QString& wort) override
    {
        QStringList r;
        for (const std::string& s : m_hunspell.suggest(wort.toStdString()))
            r << QString::fromStdString(s);
        return r;
    }
    void hinzufuegen(const QString& wort) override { m_hunspell.add(wort.toStdString()); }

private:
    Hunspell m_hunspell;
};

class Modul : public RechtschreibBibliothek {
public:
    std::unique_ptr<Woerterbuch> oeffnen(const QByteArray& affDatei, const QByteArray& dicDatei) override
    {
        return std::make_unique<HunspellWoerterbuch>(affDatei, dicDatei);
    }
};

}
}

extern "C" Q_DECL_EXPORT domv::RechtschreibBibliothek* domvRechtschreibBibliothek()
{
    static domv::rechtschreibmodul::Modul modul;
    return &modul;
}
