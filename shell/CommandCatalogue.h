#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace domv {

// The command catalogue of the main window, in two tables:
//
//   befehle()  one row per command ID (the handler name under which a subsystem
//              registers its window in core's CommandRegistry): how the main
//              window runs it, its precondition and what follows it;
//   plaetze()  one row per place where the user finds a command: ribbon groups,
//              drop-down and popup menus, the classic menu bar and icon bars, the
//              quick-access bar, the application menu and the status bar, in the
//              order they are shown, with caption, key, icon and visibility.
//
// MainMenus builds every command surface from plaetze(); MainCommands runs a
// command by its row in befehle(). A subsystem never edits either table: it
// registers the window a row names (the "fenster" column, or the command ID
// when that is empty).

// How a command runs.
enum class Ablauf {
    Fenster,        // the registered window, preset with the current house and unit
    Liste,          // TMain.ListeAnzeigen with the list code of the row
    Lastschriften,  // TMain.LastschriftlisteZeigen(modus)
    Ueberweisungen, // TMain.UeberweisungslisteZeigen(modus)
    Zahlungsplaner, // TMain.ZahlungsplanerZeigen(modus)
    Hilfe,          // the help topic modus
    Eigen,          // a routine of the main window itself (MainCommands)
};

// What a command needs before it opens its window.
enum class Vorbedingung {
    Keine,
    Haus,      // "Noch kein Haus angelegt."
    Wohnung,   // besides: "Noch keine Wohnung angelegt."
    HausStill, // without a house nothing happens, without a message
};

// Steps around the window (flags).
enum Schritt : unsigned {
    KeinSchritt = 0,
    BuchenAktiv = 1 << 0, // runs only while no booking dialog or banking window runs from the main window
    VZArten = 1 << 1,     // payment kinds of the current house loaded before
    Buchungen = 1 << 2,   // booking view reloaded afterwards
    Listenseite = 1 << 3, // embedded lists page reloaded afterwards (quick access)
    AktObjekt = 1 << 4,   // current house and unit made current again (neighbours when deleted)
    Folgeaktion = 1 << 5, // the action the window left in TVars.AktionsCode runs afterwards
};

// The account a list command passes.
enum class ListenKonto {
    Keins,    // -1
    Aktion,   // TVars.GewaehltKNR while the dispatcher hands an account over, else -1
    Bank,     // the bank number TVars.GewaehltKNR unless an account is handed over
};

struct Befehl {
    const char* id;
    Ablauf ablauf;
    Vorbedingung vor = Vorbedingung::Keine;
    unsigned schritte = KeinSchritt;
    int modus = -1;  // window mode; list group; help topic
    int typ = -1;    // list type
    ListenKonto konto = ListenKonto::Keins;
    const char* fenster = ""; // registered window when it is not the command ID
};

// Where a command stands.
enum class Form {
    Gruppe,   // a ribbon group (caption; name = its object name)
    Gross,    // large ribbon button
    Klein,    // small ribbon button
    Steuer,   // a control of a ribbon group (name = the control; caption = its label; befehl = its change handler)
    Menue,    // a sub-menu (caption; name = object name of its entry)
    Eintrag,  // a menu entry
    Trenner,  // a menu separator
    Knopf,    // a button of a bar (quick access, icon bars, status bar, classic header)
};

// Kinds of house a place is shown or enabled for (AktObjektArt: 0 rental, 1 owners' association, 2 both).
enum class Arten {
    Alle,
    Miete,     // 0 and 2
    WEG,       // 1 and 2
    Beide,     // 2 only
    Verborgen, // hidden (shown by nobody, or by the subsystem that owns it)
};

// Conditions of the installation a place is shown for, besides the kind of house.
enum class Bedingung {
    Immer,
    Schweiz,          // only when the country is Switzerland (Land 3)
    NichtSchweiz,     // hidden in Switzerland
    Netzarbeitsplatz, // only on a workstation, not on the PC holding the database
};

// The caption of a place that names the currency: the token is replaced by TVars.Geldsymbol.
inline constexpr char kGeldsymbolPlatzhalter[] = "{Geldsymbol}";

struct Platz {
    const char* ort;     // container: "Ribbon>Tab>Group", a menu ("dxRibbonPopupMenuHaus",
                         // "dxBarMainMenu>&Haus"), a bar ("dxBarRibbonQuickAccess", ...)
    Form form;
    const char* caption;
    const char* befehl;  // command ID ("" for a button that only opens its menu)
    const char* symbol = "";
    const char* taste = "";
    const char* menue = ""; // drop-down menu of a button
    const char* name = "";  // object name when it is not the command ID
    Arten sichtbar = Arten::Alle;
    Arten aktiv = Arten::Alle;
    const char* jeArt = ""; // captions by kind "0|1|2" ("" in a part: unchanged)
    Bedingung bedingung = Bedingung::Immer;
};

// The layout a place belongs to.
enum class Oberflaeche { Ribbon, Klassisch, Beide };

// The list code TMain.ListeAnzeigen is called with.
struct ListenAufruf {
    int gruppe = -1;
    int typ = -1;
    int onr = 0;
    int knr = -1;
    int bankNr = -1;
    bool operator==(const ListenAufruf&) const = default;
};

class CommandCatalogue {
public:
    static const std::vector<Befehl>& befehle();
    static const std::vector<Platz>& plaetze();

    // The row of a command ID; nullptr when the catalogue has none.
    static const Befehl* befehl(const QString& id);
    // The window a command opens: its "fenster" column, else the command ID.
    static QString fenster(const Befehl& b);
    // The caption of a command's first place without accelerator and line breaks.
    static QString caption(const QString& id);
    // Command IDs of earlier versions that became one of the catalogue's.
    static const QStringList& alteNamen();

    static Oberflaeche oberflaeche(const Platz& p);
    // Whether a kind condition holds for the kind of the current house.
    static bool passt(Arten arten, int objektArt);
    // The caption of a place for a kind (its own caption unless jeArt names one),
    // with the currency symbol in place of kGeldsymbolPlatzhalter.
    static QString captionFuer(const Platz& p, int objektArt, const QString& geldsymbol = {});
    // Whether a place's condition holds for the country and the kind of PC.
    static bool erfuellt(Bedingung bedingung, int land, bool datenbankLokal);
    // The hint a button shows when it is not its caption ("Globale Suche starten"); empty otherwise.
    static QString hinweis(const Platz& p);

    // The list code of a list command: from the menu (no account handed over) or
    // from the action dispatcher (account handed over in gewaehltKNR).
    static ListenAufruf listenAufruf(const Befehl& b, bool aktionsKontoGesetzt, int gewaehltKNR, int aktONR);

    // The commands the action dispatcher runs for a code, in order; empty: none.
    // Codes 14 and 15 for a former tenant or owner take another road (MainCommands).
    static QStringList kontextAktion(int code);
    // Whether codes 14 and 15 go to the former-persons list for this account.
    static bool fruehererPerson(int knr);

    // The two file entries of the direct-debit and the transfer drop-down by the
    // payment-file format of the settings row.
    static QString dateiEintragProBank(bool sepa);
    static QString dateiEintragProKonto(bool sepa);
    // Commands whose menu entries take those captions (per bank, per account).
    static bool istDateiEintragProBank(const QString& id);
    static bool istDateiEintragProKonto(const QString& id);
};

}
