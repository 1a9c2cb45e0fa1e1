#pragma once
#include <QString>

namespace domv {

class Database;
class TVars;
class TU2_DM;

// Texts shown when there is nothing current.
inline const QString kKeinHaus = QStringLiteral("Noch kein Haus angelegt.");
inline const QString kKeineWohnung = QStringLiteral("Noch keine Wohnung angelegt.");

// The rules of the current house and unit that need no window: loading the
// house and its administrator into the global state, the unit text and the
// neighbour search (the commands that follow the kind are places of the command
// catalogue).
class CurrentHouse {
public:
    CurrentHouse(Database& db, TVars& vars);

    // "000  OBEZ, OSTRASSE, OPLZORT" (classic house field and TVars.AktHausText).
    static QString hausFeldText(int onr, const QString& obez, const QString& ostrasse, const QString& oplzort);
    // "000-OSTRASSE" (ribbon house item).
    static QString ribbonHausText(int onr, const QString& ostrasse);
    // "000-EBEZ" with tenant and owner names (ribbon unit item).
    static QString ribbonWhgText(int enr, const QString& ebez, const QString& bname, const QString& ename);

    // Loads the row of TVars.AktONR, its administrator and the unit count;
    // sets AktObjektArt and AktBelegNr. Returns the management kind.
    int HausDatenLaden();
    void VerwalterDatenLaden(int verwNr);

    // Loads unit enr of the current house (its neighbour when enr < 1), makes it
    // current and returns its text; "Noch keine Wohnung angelegt." and both unit
    // fields 0 when there is none.
    QString AktWohnungAnzeigen(TU2_DM& u2, int enr);

    // The highest house (haus) or unit of the current house below nr, else the
    // lowest above it, else -1. The template house 0 never counts.
    int NachbarNummer(int nr, bool haus) const;

    // The classic house-field text of a house (empty when it does not exist).
    QString hausFeldText(int onr) const;
    // Number of units of a house.
    int anzahlWohnungen(int onr) const;
    // Lowest unit of a house, 0 when it has none.
    int ersteWohnung(int onr) const;
    // Houses of the current administrator (or of all).
    int HaeuserZaehlen() const;

private:
    Database& m_db;
    TVars& m_vars;
};

}
