#pragma once
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace domv {

class Woerterbuch;

// The spell checker of the mail window (Hunspell, crm/RechtschreibBibliothek): the German dictionary, the
// English one beside it when it is installed, and the words the user added, kept
// one per line in a file of the per-user folder ("Spell.cfg").
class Rechtschreibung {
public:
    Rechtschreibung();
    ~Rechtschreibung();
    Rechtschreibung(const Rechtschreibung&) = delete;
    Rechtschreibung& operator=(const Rechtschreibung&) = delete;

    // The folder of the dictionaries (the system's, "/usr/share/hunspell/" with a
    // trailing "/"); tests point it elsewhere.
    static QString& woerterbuchOrdner();
    static const QString kDeutsch; // "de_DE.dic"
    static const QString kEnglisch; // "en_US.dic"
    static bool woerterbuchVorhanden();
    // The missing-dictionary message naming the German dictionary file.
    static QString fehltText();

    // Loads the dictionaries and the added words of eigeneWoerter; false without
    // the German dictionary, or when Hunspell cannot be loaded (ladeFehler says why).
    bool laden(const QString& eigeneWoerter);
    bool geladen() const { return !m_woerterbuecher.empty(); }
    const QString& ladeFehler() const { return m_ladeFehler; }
    // Words of digits only and words any dictionary knows are right.
    bool korrekt(const QString& wort) const;
    QStringList vorschlaege(const QString& wort) const;
    // Known from now on, and kept in the file of the added words; false when the
    // file cannot be written (the word is known for this session all the same).
    bool hinzufuegen(const QString& wort);

private:
    std::vector<std::unique_ptr<Woerterbuch>> m_woerterbuecher;
    QString m_ladeFehler;
    QString m_eigeneDatei;
    QStringList m_eigene;
};

}
