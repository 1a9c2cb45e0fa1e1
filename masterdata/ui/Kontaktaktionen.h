#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

class QMenu;
class QWidget;

namespace domv {

// What the owner and contact windows start for a person: calls, e-mail and web
// addresses (TVars.DialOrOpen), and the windows of later subsystems reached
// through core's window registry (letters, documents, appointments, the map),
// which say that they are not available until their subsystem installs them.
namespace Kontaktaktionen {

// An entry of a contact drop-down: caption prefix and value, e.g. {"Tel. : ", "0711 1234"};
// an entry with an action of its own runs that instead of the contact action.
struct Eintrag {
    QString praefix;
    QString wert;
    std::function<void()> eigen = {};
};
using Eintraege = QList<Eintrag>;
// Fills the menu each time it opens with the entries the function returns; an
// entry passes its value and the person's name to TVars.DialOrOpen.
void menueVerbinden(QMenu* menu, std::function<Eintraege()> eintraege, std::function<QString()> name);
// One value to TVars.DialOrOpen.
void waehlenOderOeffnen(const QString& wert, const QString& name);

// A letter (built-in word processor "TtxTvDlg", else the external one "TTVWasDlg"
// as the user's setting says); empfaengerArt as the letter functions know it.
// kontext: ONR, ENR, Vorlage, KontaktNr, EigNr, EigKNR, BewKNR, Empfaenger ...
void brief(int empfaengerArt, QVariantMap kontext, const QString& caption);
// A letter to the advisory board members of house onr (the owners' list as recipients),
// for the current unit's accounts.
void beiratsbrief(int onr, const QVariantList& mitglieder);
// The map window "TFormKarte" from the administrator's office to the address.
void karte(const QString& strasse, const QString& plzOrt);
// The document and evidence list "TNwListDlg" of a context.
void nachweise(QVariantMap kontext);
// Appointments: the Outlook calendar with TVars.TermineOutlook, else a new CRM appointment.
void termine(QVariantMap kontext);
// The contact of a role chosen in the contact list "TLiefListDlg" (house onr): the list stands
// on the role's contact (aktuell), or opens on the role's category when it has none yet.
// The chosen contact's number, -1 when none was chosen.
int kontaktWaehlen(int onr, bool nurLieferanten, int aktuell, const QString& kategorie);

}
}
