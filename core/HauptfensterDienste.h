#pragma once
#include "core/Hooks.h"

#include <QList>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace domv {

// One entry of the recently used documents: the template number ("000000") of
// the built-in word processor or the file of the external one, and its title.
struct ZuletztDokument {
    QString ref;
    QString titel;
    bool operator==(const ZuletztDokument&) const = default;
};

// What core's long operations (backup, restore, reorganisation, import) ask of
// the main window and of the CRM window. The shell and the CRM install the
// handlers at start; a handler nobody installed does nothing.
struct HauptfensterDienste {
    // TcrmFormMain.SetTimersEnabled: reminders, list refresh and mail fetch off
    // while the database connections are closed, on again afterwards.
    std::function<void(bool ein)> crmTimerSetzen;
    // TMain.SucheSchliessen: closes an open search panel.
    std::function<void()> sucheSchliessen;
    // TMain.AktObjektSetzen(AktONR, AktENR, true): makes the current house and
    // unit current again, which reloads the main window's views.
    std::function<void()> aktObjektSetzen;
    // Ends the program for a restart: no backup reminder, no questions
    // (TMain.OhneRueckfragen); with statusNichtSpeichern the settings row of the
    // replaced database is not written (TMain.StatusNichtSpeichern). The main
    // window closes once the running command has returned.
    std::function<void(bool statusNichtSpeichern)> programmBeenden;
    // Shows the count of units (TVars.AnzEinheiten) in the status bar after a unit
    // was created or deleted.
    std::function<void()> einheitenAnzeigen;

    // The settings dialog changed the country (Land) and with it the currency: the
    // main window shows the commands that follow the country and the new symbol.
    std::function<void()> landGeaendert;
    // Telephony switched on or off: the main window's missed-calls button.
    std::function<void(bool sichtbar)> verpassteAnrufeZeigen;
    // The other word processor was chosen: the lists of recently used documents
    // refer to the former one's files and are emptied.
    std::function<void()> zuletztDokumenteLeeren;
    // The recently used documents, most recent first, and their replacement: the
    // main window keeps them (written at the end) and shows them in its pane.
    std::function<QList<ZuletztDokument>()> zuletztDokumente;
    std::function<void(const QList<ZuletztDokument>&)> zuletztDokumenteSetzen;

    // TMain.StatusPanel: the wait text of a window being prepared (the booking
    // dialog's Init); an empty text hides the panel.
    std::function<void(const QString& text)> statusTextSetzen;

    // The main window's mail button ("dxBarButtonEMail"): hint and image follow
    // the unread count of the CRM's inbox (installed by the shell).
    std::function<void(const QString& hinweis, bool ungelesen)> mailKnopfSetzen;
    // The main window's reminder button ("dxBarButtonErinnerungen") of a member
    // with both accesses: shown or hidden, its hint, and which of its two blink
    // images shows (installed by the shell, driven by the CRM window).
    std::function<void(bool sichtbar, const QString& hinweis, bool zweitesBild)> erinnerungKnopfSetzen;

    // After the start (database open, user logged in): what runs cut off by a
    // crash left behind is finished (the payment runs' files, receivables).
    std::function<void()> unterbrocheneLaeufeAbschliessen;

    // The staff chat of a member with a chat name: started after the CRM window
    // (own address and presence written, colleagues told), ended before it closes
    // (colleagues told, own row offline); installed by the CRM.
    Hook<void(QWidget* hauptfenster)> chatStarten{"chatStarten"};
    Hook<void()> chatBeenden{"chatBeenden"};

    // The CRM window is open: it counts appointments and payments for the status
    // bar and takes over the refresh after a change (installed by the CRM).
    Hook<bool()> crmAktiv{"crmAktiv"};
    // The CRM is fetching mail from the server: the main window may not close
    // meanwhile (installed by the CRM).
    Hook<bool()> crmMailHolenLaeuft{"crmMailHolenLaeuft"};

    // Makes the CRM window (installed by the CRM). nurCrm: for the CRM-only member,
    // who works in it modally and ends the program by closing it; otherwise it is
    // made hidden and started, and the main window's buttons show it.
    std::function<QDialog*(QWidget* hauptfenster, bool nurCrm)> crmFensterErzeugen;

    // Marked after a backup: the CRM window reloads its overview.
    bool crmUebersichtNeuLaden = false;

    // Waits until the CRM's own short-lived connection (the reminder query of its
    // worker thread) has ended, so that a count of attachments finds other users only.
    std::function<void()> crmAbfrageAbwarten;
    void crmAbfrageEnde() const
    {
        if (crmAbfrageAbwarten)
            crmAbfrageAbwarten();
    }

    void crmTimer(bool ein) const
    {
        if (crmTimerSetzen)
            crmTimerSetzen(ein);
    }
};

HauptfensterDienste& hauptfensterDienste();

}
