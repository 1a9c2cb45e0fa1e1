#pragma once
#include "core/db/Database.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>

namespace domv {

// The repair of the stored open amounts of debit positions (Mahnliste
// aktualisieren): for every item posted since a date its open amount is computed
// from the item and its payments and OPBETRAG of its rows, of the parts of a split
// item and of its SPLITBUCH row are corrected where they differ; at the end every
// SPLITBUCH row is brought in line with its parts, over the whole database.
//
// Every corrected item is a unit of work of its own. A failing item is undone and
// ends the run with a DbError naming it; the items before stay corrected.
class MahnlisteAktualisierung {
public:
    explicit MahnlisteAktualisierung(Database& db);

    // The payment kind (1 to 8) of an income account: 60010/60110 give 2 ...
    // 60070/60170 give 8, any other account 1.
    static int ZahlungsartAusKonto(int knr);
    // The start date "1." + month + "." + year; 1.1.2006 when that is no date.
    static QDate AbDatumSetzen(int monat, int jahr);
    static constexpr int kErstesJahr = 1997;

    struct Ergebnis {
        int posten = 0;     // items looked at
        int korrigiert = 0; // items whose open amounts were written
        int splitKoepfe = 0; // SPLITBUCH rows brought in line at the end
    };
    // fortschritt(index, count) before each item (index from 0).
    Ergebnis ausfuehren(const QDate& ab, const std::function<void(int index, int anzahl)>& fortschritt = {});

    inline static const QString kMsgFertig = QStringLiteral("Mahnliste für alle Häuser wurde aktualisiert.");
    static QString fehlerText(int opnr, const QString& grund);

private:
    // The eight kind slots of a split item: part row, its amount, paid on it.
    struct Teil {
        int bnr = 0;
        double betrag = 0.0;
        double bezahlt = 0.0;
    };
    using Teile = std::array<Teil, 9>; // [1..8]
    void OPTeileLaden(int splitnr, int vorzeichen, Teile& teile);
    void ZahlungAufteilen(int opnr, Teile& teile);
    void teileKorrigieren(const Teile& teile);

    Database& m_db;
};

}
