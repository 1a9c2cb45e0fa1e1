#pragma once
#include "crm/DavKlient.h"
#include "crm/KalenderBibliothek.h"
#include "crm/TerminSpeicher.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace domv {

class Tcrm_DM;

// The appointments of the CRM and the staff member's CalDAV calendar made the
// same (no widgets): towards the calendar, every appointment of the calendar's
// store (templates aside) is written into the event whose UID its SYNCID holds,
// or into a new event whose UID it then keeps; from the calendar, every event
// changes the appointment that holds its UID, or becomes a new appointment of
// the logged-in staff member. Nothing is deleted on either side: an event deleted
// in the calendar stays in the CRM and comes back with the next run towards the
// calendar. An appointment or event whose exchanged fields (start, end, all-day,
// subject, note, location, "Anzeigen als", series, reminder) already agree is
// not written again. The open CRM tasks of the staff member go into the same
// calendar as tasks.
class KalenderAbgleich {
public:
    enum Richtung { NachKalender = 1, AusKalender = 2, Beide = 3 };

    struct Ergebnis {
        int geschrieben = 0; // events written into the calendar (new ones included)
        int neuImKalender = 0;
        int uebernommen = 0; // appointments changed or made from events
        int neuImCrm = 0;
    };

    KalenderAbgleich(Tcrm_DM& dm, DavKlient& kalender);

    // Throws DavFehler (the server) or DbError (the database); what was written
    // before stays written. zwischendurch runs after every appointment or event.
    Ergebnis synchronisieren(int richtung, const std::function<void()>& zwischendurch = {});
    // The staff member's open tasks (not done, no template, begun within the last
    // 365 days) that the calendar does not hold yet (same subject and start day)
    // as new tasks; their number.
    int aufgabenExportieren(int mitarbeiterId, const QDate& heute);

    // The 24 reminder lead times of the appointment editor, in minutes; the index
    // of a lead time (0 when it is not among them).
    static int vorlaufMinuten(int index);
    static int vorlaufIndex(int minuten);

    using Ereignis = KalenderEreignis;
    // The master event of an iCalendar object; none when it holds no event.
    static std::optional<Ereignis> lesen(const QByteArray& ical);
    // The appointment's values as an event (its reminder as the editor's lead time).
    static Ereignis ausTermin(const TerminEreignis& t);
    // The iCalendar object of the event: `bisher` (the object read from the server,
    // its other properties kept, changed occurrences dropped) with the exchanged
    // fields replaced, or a new object. Times in the system's time zone.
    static QByteArray schreiben(const Ereignis& e, const QByteArray& bisher, const QDateTime& jetzt);
    // Whether the exchanged fields agree (the reminder only when mitErinnerung).
    static bool gleich(const Ereignis& a, const Ereignis& b, bool mitErinnerung);
    // A stored series in one form, so that equal rules compare equal.
    static QString serieNormal(const QString& text);

    // The messages of the appointments page.
    static const QString kMsgFertig;
    static const QString kMsgFehler; // followed by the reason

private:
    void nachKalender(QList<DavKlient::Eintrag>& eintraege, Ergebnis& r, const std::function<void()>& zwischendurch);
    void ausKalender(const QList<DavKlient::Eintrag>& eintraege, Ergebnis& r, const std::function<void()>& zwischendurch);
    QList<TerminEreignis> termine();

    Tcrm_DM& m_dm;
    DavKlient& m_kalender;
    TerminSpeicher m_speicher;
};

}
