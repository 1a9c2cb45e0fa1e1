#pragma once
#include "reports/Listendruck.h"

#include <QString>
#include <QVariantMap>
#include <array>

namespace domv {

// The lists of houses, tenants and owners printed outside the lists window's
// own prints ("Hausliste drucken", the serial-print selection): their query,
// their report type and the values their layouts show.
class Stammlistendruck {
public:
    // Modus: 1-5 tenants' lists, 10-15 owners' lists, 20 the houses.
    static bool bewohnerliste(int modus) { return modus < 10; }
    static bool eigentuemerliste(int modus) { return modus >= 10 && modus < 20; }

    struct Abfrage {
        QString sql;
        QVariantMap parameter;
    };
    // The houses (modus 20) by the sort osort of "SORTMAIN"/"OSORT", or the
    // tenants or owners of one house (hausNr) or of all (-1) by sortierung.
    static Abfrage abfrage(int modus, int sortierung, int hausNr, int osort, bool alleObjekte, int verwNr);
    // Empty for a modus that prints nothing.
    static QString berichtTyp(int modus, bool eigNrSortierung, bool mitBewohner);
    // The values of the loaded layout (nothing for the houses).
    static Berichtsvariablen variablen(int modus, const QString& titel, const QString& geld,
                                       const std::array<QString, 8>& vzBewohner, const std::array<QString, 8>& vzEigentuemer);
};

}
