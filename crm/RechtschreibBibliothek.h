#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace domv {

// One dictionary (a .aff and a .dic file) of the spell checker.
class Woerterbuch {
public:
    virtual ~Woerterbuch() = default;
    virtual bool korrekt(const QString& wort) = 0;
    virtual QStringList vorschlaege(const QString& wort) = 0;
    // Known for this session.
    virtual void hinzufuegen(const QString& wort) = 0;
};

// The spell checker's dictionaries with Hunspell, loaded with the module
// libdomv_rechtschreibung (crm/plugin) when the first dictionary is read, not at
// every start.
class RechtschreibBibliothek {
public:
    virtual ~RechtschreibBibliothek() = default;
    // Null when the module cannot be loaded (grund says why).
    virtual std::unique_ptr<Woerterbuch> oeffnen(const QByteArray& affDatei, const QByteArray& dicDatei) = 0;
    virtual QString grund() const { return {}; }
};

RechtschreibBibliothek& rechtschreibBibliothek();

}

extern "C" domv::RechtschreibBibliothek* domvRechtschreibBibliothek();
