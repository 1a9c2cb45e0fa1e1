#pragma once
#include "core/db/Database.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace domv {

class IniFile;
class Tcrm_DM;

// Rules of the telephony without widgets: who is calling, which calls count as
// missed, the missed calls kept in DOMV.INI between runs and the call note of
// an answered call.
class TelefonieRegeln {
public:
    // The page of the incoming-call window that shows the caller.
    enum class Seite { Keine, Bewohner, Eigentuemer, Kontakt, KeineNummer };

    struct Anrufer {
        Seite seite = Seite::Keine;
        QString name = QStringLiteral("Unbekannter Anrufer");      // shown and kept with a missed call
        QString kategorie = QStringLiteral("Unbekannt");
        QString notizName;                                          // the name of the call note
        int id = -1;                                                // BEWOHNER.ID, EIGADR.EIGNR or LIEFERAN.KNR
        int onr = -1, bknr = -1, eknr = -1, kknr = -1;              // links of the call note; -1 none
    };

    // Looks the caller's number up in TAPITEL. The number is reduced like the
    // stored ones (PhoneToNumber) and bound; no digits: no page at all; no row:
    // the page "Keine Nummer". Of several rows the oldest wins, in it the tenant
    // before the owner before the contact.
    static Anrufer AnruferSuchen(Database& db, const QString& nummer);

    struct VerpassterAnruf {
        QString telnr;
        QString name;
        QDateTime datzeit;
        QString kategorie;
        bool operator==(const VerpassterAnruf&) const = default;
    };

    // The course of one call on the line, fed with the line's events in their
    // order. A call that ends without being answered (at the telephone or with
    // "Annehmen") becomes a missed call.
    class Anrufzustand {
    public:
        // A call is offered, or its number becomes known: the window shows the caller anew.
        void angeboten(const QString& nummer, const Anrufer& anrufer);
        void nummerBekannt(const QString& nummer, const Anrufer& anrufer);
        // Connected at the telephone or answered with "Annehmen".
        void verbunden() { m_angenommen = m_aktiv; }
        // The missed call when the call ended unanswered.
        std::optional<VerpassterAnruf> getrennt(const QDateTime& jetzt);

        bool aktiv() const { return m_aktiv; }
        bool angenommen() const { return m_angenommen; }
        const QString& nummer() const { return m_nummer; }
        const Anrufer& anrufer() const { return m_anrufer; }

    private:
        bool m_aktiv = false;
        bool m_angenommen = false;
        QString m_nummer;
        Anrufer m_anrufer;
    };

    static constexpr int kGespeicherteAnrufe = 20;
    // The missed calls (the newest last) into the sections "TAPITEL1" (the newest)
    // to "TAPITEL20"; sections left over from an earlier exit are removed.
    static void VerpassteSchreiben(IniFile& ini, const QList<VerpassterAnruf>& anrufe);
    // Back from "TAPITEL20" down to "TAPITEL1", the newest last; sections without
    // a number ("0") or without a name are skipped.
    static QList<VerpassterAnruf> VerpassteLesen(const IniFile& ini);
    // Whether a missed call can be called back (a number other than the placeholder "0").
    static bool Zurueckrufbar(const VerpassterAnruf& anruf);

    // Appends the note of an answered incoming call (richtung 0) or an outgoing
    // one (1) to ANRUF for the staff member and commits it: open, normal priority,
    // the subject a blank until typed, OBJ_INFO from the house and tenant
    // account (crm may be null: no OBJ_INFO). Its ID.
    static int AnrufHinzufuegen(Database& db, Tcrm_DM* crm, const Anrufer& anrufer, int richtung, const QString& nummer,
                                int mitarbeiterId, const QDateTime& jetzt);
    // Saves the typed note and commits it; an empty subject is stored as one blank.
    static void AnrufSpeichern(Database& db, int anrufId, const QString& betreff, const QString& notiz, bool erledigt,
                               int prioritaet);
    // "hh:mm - Eingehender Anruf" / "… - Ausgehender Anruf".
    static QString RichtungsText(const QDateTime& datum, int typ);
};

}
