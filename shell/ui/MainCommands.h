#pragma once
#include "shell/Abrechnungsschritte.h"

#include <QHash>
#include <QObject>
#include <functional>

namespace domv {

class TMain;
struct Befehl;
struct CommandCall;

// The commands of the main window: every command runs here by its row of the
// catalogue (shell/CommandCatalogue) in the common way: the precondition ("Noch
// kein Haus angelegt.", "Noch keine Wohnung angelegt."), the re-entry guard of
// the booking commands (TMain.BuchenAktiv), the window a subsystem registered
// in core's CommandRegistry under the command ID, the refresh afterwards and the
// follow-up action the window left in TVars.AktionsCode (the action dispatcher
// TMain.KontextAktion). Besides, the shared command routines (ListeAnzeigen and
// the other ...Zeigen routines, ManuelleSollstellung) and the commands that do
// more than open a window. Everything runs inside the registry's error boundary.
//
// Other subsystems reach the dispatcher and the lists routine through the
// registry: "KontextAktion" (after setting TVars.AktionsCode, GewaehltKNR and
// the hand-over house and unit) and "ListeAnzeigen" (gruppe, typ, onr, knr and
// bankNr of the CommandCall).
class MainCommands : public QObject {
    Q_OBJECT
public:
    explicit MainCommands(TMain& main);
    ~MainCommands() override;

    // Runs a command by ID; sender is the object name of the control that ran it.
    void ausfuehren(const QString& id, const QString& caption, const QString& sender = {});

    void KontextAktion(const QString& sender = {});
    void ListeAnzeigen(int gruppe, int typ, int onr, int knr, int bankNr, const QString& caption = {});
    void LastschriftlisteZeigen(int modus, const QString& caption = {});
    void UeberweisungslisteZeigen(int modus, const QString& caption = {});
    void ManuelleSollstellung(int art, const QString& caption = {});
    // True when the planner ran.
    bool ZahlungsplanerZeigen(int filter, const QString& caption = {});
    void TerminlisteZeigen(int filter, const QString& caption = {});

    // The print of a collective list of the settlements page (the report chooser by
    // the list's type with its rows as "ListenIBQuery"); tests replace it.
    std::function<void(const Abrechnungsschritte::Sammelliste& liste)> sammellisteDrucken;

    bool BuchenAktiv() const { return m_buchenAktiv; }
    bool AktionsKontoGesetzt() const { return m_aktionsKontoGesetzt; }

public:
    // The import of an earlier version's data (DatenimportausfrherenVersionen1Click).
    void datenimportAusFrueherenVersionen();
    int FruehereVersionSuchen(QString& datei);

private:
    using Eigen = std::function<bool(const Befehl& b, CommandCall& call)>;
    void registerOwn();
    void own(const char* id, Eigen routine);
    void befehl(const Befehl& b, const QString& caption, const QString& sender);
    bool vorbedingung(const Befehl& b) const;
    // Runs the window of a command with the current house and unit; true when it ran.
    bool fenster(const Befehl& b, CommandCall& call);
    void danach(const Befehl& b, const QString& sender);
    void folgeaktion(const QString& sender);
    void aktObjektNachFenster();
    void fruehererPerson(int knr, const QString& sender);
    void verwalterWechseln();
    void zaehlerstaendeAktualisieren();
    void popup(const QString& menu, const QString& sender);
    // The steps of the settlements page, its house and the settlement assistants
    // of the classic menu (MainCommands_Abrechnungen.cpp).
    void registerAbrechnungen();
    void sammelliste(const Abrechnungsschritte::Sammelliste& liste);
    void hausWechseln();

    TMain& m_main;
    QHash<QString, Eigen> m_eigen;
    bool m_buchenAktiv = false;
    bool m_aktionsKontoGesetzt = false;
    int m_kette = 0; // depth of chained follow-up actions
};

}
