#pragma once
#include <QHash>
#include <QString>
#include <functional>

namespace domv {

class TListenForm;

// Where the lists' loaders and prints plug into the lists window. A loader is
// registered under its name in the catalogue (Listenkatalog::lader, e.g.
// "LoadKontoauszug"); RefreshList runs it for the list type shown. A print is
// registered per list type ("0/1"); PrintList runs it. A list type whose loader
// is not registered opens empty; one without a print says that printing it is
// not available in this version.
class Listenlader {
public:
    using Routine = std::function<void(TListenForm&)>;
    static Listenlader& instance();

    void addLader(const QString& name, Routine routine) { m_lader.insert(name, std::move(routine)); }
    void addDruck(int gruppe, int typ, Routine routine) { m_druck.insert(schluessel(gruppe, typ), std::move(routine)); }
    void removeLader(const QString& name) { m_lader.remove(name); }
    void removeDruck(int gruppe, int typ) { m_druck.remove(schluessel(gruppe, typ)); }

    const Routine* lader(const QString& name) const;
    const Routine* druck(int gruppe, int typ) const;

private:
    static QString schluessel(int gruppe, int typ) { return QString::number(gruppe) + u'/' + QString::number(typ); }
    QHash<QString, Routine> m_lader;
    QHash<QString, Routine> m_druck;
};

}
