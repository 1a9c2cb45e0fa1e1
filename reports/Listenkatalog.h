#pragma once
#include <QString>
#include <vector>

namespace domv {

// The list types of the lists window: the pair (group, type) of the navigation
// bar — group 0 "Buchhaltung", 1 "Bewohner", 2 "Eigentümer" — with caption,
// hint, the main notebook's page that shows it and whether it is a loaded grid
// (else its content is made only when printed). Nine tenant lists are the same
// items as nine owner lists; the two birthday lists are separate, so 35 types.
struct Listentyp {
    int gruppe = 0;
    int typ = 0;
    const char* caption = "";
    const char* hint = ""; // empty: the caption
    int seite = 0;         // page of NotebookListenMain
    bool geladen = false;  // an on-screen list (loaded), else printed only
    const char* ansicht = ""; // grid view of page 0 ("" for other pages)
};

class Listenkatalog {
public:
    enum Seite {
        SeiteBuchhaltung = 0, SeiteBewEig, SeiteJournalIst, SeiteKontenblatt, SeiteEinnahmen,
        SeiteSaldenliste, SeiteEinzelkontoauszug, SeiteEURQM, SeiteBEListe, SeitePxT, SeitenAnzahl
    };
    static constexpr int kGruppen = 3;

    static const std::vector<Listentyp>& typen();
    // nullptr for a pair that is no list type.
    static const Listentyp* eintrag(int gruppe, int typ);
    // Items of a group in navigation-bar order.
    static std::vector<const Listentyp*> gruppe(int gruppe);
    static int anzahl(int gruppe);
    static QString gruppenName(int gruppe);
    // Names of the main notebook's pages, in order.
    static QString seitenName(int seite);
    static QString caption(const Listentyp& t) { return QString::fromUtf8(t.caption); }
    static QString hint(const Listentyp& t);
    // The loader that fills a list type on screen ("LoadKontoauszug"); empty for
    // the printed-only types.
    static QString lader(int gruppe, int typ);
    // The help context of a list type.
    static int hilfe(int gruppe, int typ);
};

}
