// "Spezielle Konten zuordnen": the expense accounts of a house for returned-debit
// and dunning fees of tenants and owners (OBJEKTE.BKTORUECKLAS, BKTOMAHN,
// EKTORUECKLAS, EKTOMAHN), the checks before the dialog closes and the two
// settings of [RLMAHNGEBUEHR] that the fee bookings read.
#pragma once
#include <QString>
#include <array>

namespace domv {

class Database;
class IniFile;

class SpezielleKonten {
public:
    enum Spalte { BewRuecklast = 0, BewMahn = 1, EigRuecklast = 2, EigMahn = 3 };

    // The house's kind (BSONST: 0 tenants only, 1 owners only, 2 both) and its four
    // accounts, 0 where none is assigned.
    struct Zuordnung {
        int bsonst = 0;
        std::array<int, 4> konto{0, 0, 0, 0};
        bool mitBewohnern() const { return bsonst != 1; }
        bool mitEigentuemern() const { return bsonst != 0; }
    };

    // [RLMAHNGEBUEHR]: fees charged to the person as an arrear, their accounts not
    // allocable. A missing setting is "no", as the fee bookings read it.
    struct Einstellungen {
        bool nichtBewUmlage = false;
        bool nichtEigUmlage = false;
        static Einstellungen laden(const IniFile& ini);
        void speichern(IniFile& ini) const;
    };

    // The outcome of the close checks: the first failure's text and the side
    // (0 "Bewohner", 1 "Eigentümer") to show.
    struct Pruefung {
        bool ok = true;
        QString meldung;
        int seite = 0;
    };

    static const QString kMsgUnterschiedlich;
    static const QString kNichtZugeordnet; // "Noch nicht zugeordnet..."

    explicit SpezielleKonten(Database& db);

    Zuordnung lesen(int onr);
    // The account's number and name ("4000 Hausmeister"); kNichtZugeordnet for 0
    // or an account the house does not have.
    QString kontoText(int onr, int knr);
    // Writes one assignment (knr 0 removes it) as its own unit of work.
    void setzen(int onr, Spalte spalte, int knr);
    // The close checks in their order: equal accounts of one side, then each
    // assigned account against its side's setting.
    Pruefung pruefen(int onr, const Zuordnung& z, const Einstellungen& e);

private:
    bool kontoPruefen(int onr, int knr, bool nichtUmlage, bool eigentuemer, QString& meldung);

    Database& m_db;
};

}
