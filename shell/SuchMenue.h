#pragma once
#include <QList>
#include <QString>

namespace domv {

// One hit of the global search as the hit menu needs it (a row of
// TU1_DM.SuchIBDataSet; 0 where the hit has no such key).
struct SuchTreffer {
    QString datenbank; // the kind label ("Objekt->" ...)
    int onr = 0;
    int enr = 0;
    int knr = 0;
    int nr = 0;
};

// An entry of the hit menu: its tag (the command) and caption; tag 0 is a separator.
struct SuchMenueEintrag {
    int tag = 0;
    QString caption;
    bool operator==(const SuchMenueEintrag&) const = default;
};

// What the hit menu of the search panel offers and hands over. Tags: 1 make the
// hit's house (and unit) current, 2 open the hit's own record, any other tag is
// a code of the action dispatcher (TMain.KontextAktion).
class SuchMenue {
public:
    // TMain.SuchArtAusText: the kind of a label; any label not known is 9.
    static int SuchArtAusText(const QString& label);
    // The entries for a hit; objektArt is the management kind of the hit's house.
    static QList<SuchMenueEintrag> eintraege(const SuchTreffer& t, int aktONR, int aktENR, int objektArt);
    // The account "Stammdaten" hands to the unit dialog (code 14): a person's own
    // account; for a unit the owner account in a pure owners' association,
    // else the tenant account.
    static int stammdatenKonto(const SuchTreffer& t, int objektArt);
};

}
