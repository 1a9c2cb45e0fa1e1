#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace domv {

class Tcrm_DM;
struct KalenderTermin;

// One appointment as the calendar holds it: the event's properties and its custom
// fields under their TERMINE_CRM column names. A value not set is NULL, and NULL
// stays NULL through loading and saving.
struct TerminEreignis {
    QVariantMap werte;

    QVariant wert(const QString& spalte) const { return werte.value(spalte.toUpper()); }
    void setWert(const QString& spalte, const QVariant& v) { werte.insert(spalte.toUpper(), v); }
    // An integer column; `leer` when it is NULL.
    int zahl(const QString& spalte, int leer) const;
    // NR; -1 for an appointment not stored yet.
    int nr() const { return zahl(QStringLiteral("NR"), -1); }
};

// The calendar's store of appointments on Tcrm_DM.TermineIBDataSet: the field
// mapping of the event to TERMINE_CRM, its custom fields, and inserting, changing
// and deleting through the dataset (so its rules before a post apply: key, defaults,
// SERIE, KATEGORIE_ID). Every insert, change and delete marks the overview and the
// side list for reloading.
class TerminSpeicher {
public:
    explicit TerminSpeicher(Tcrm_DM& dm);

    // The event's properties and the columns that hold them.
    struct Zuordnung {
        const char* eigenschaft;
        const char* spalte;
    };
    static const QList<Zuordnung>& Feldzuordnung();
    // The custom fields carried with each event, in their order.
    static const QStringList& ZusatzFelder();
    // Every column the event carries: the mapped properties, then the custom fields.
    static QStringList Spalten();

    // A new event, not yet part of the store: every value NULL.
    static TerminEreignis neu();
    // The stored appointment (templates too); empty when it is gone.
    std::optional<TerminEreignis> laden(int nr);
    // Inserts the event (NR NULL or -1) or writes its changed columns; the values
    // come back as stored (NR, defaults). Returns NR. A failed write leaves the
    // dataset as it was and passes the error on.
    int speichern(TerminEreignis& e);
    // Deletes the appointment (a series with all its occurrences).
    void loeschen(int nr);
    // "Nur diesen Termin löschen": one occurrence of a series is left out (the lists
    // marked for reloading). False when the appointment is no series libical can
    // read (nothing changes then).
    bool vorkommenLoeschen(int nr, const QDateTime& vorkommen);

    // An occurrence of a series as an appointment of its own: the series' values at
    // the occurrence's start, with no NR and no repeat rule.
    static TerminEreignis alsEinzeltermin(const TerminEreignis& serie, const QDateTime& vorkommen);
    // Moves the event to new times; a reminder it has follows its start.
    static void zeitenSetzen(TerminEreignis& e, const QDateTime& beginn, const QDateTime& ende);
    // "Diesen Termin": the occurrence is left out of series nr and the event stored
    // in its place, in one transaction. The new NR.
    int vorkommenAbloesen(int nr, const QDateTime& vorkommen, TerminEreignis& einzeln);
    // An appointment dragged to new times (the occurrence of a series becomes one
    // of its own), with the change stamp of the staff member. The NR it has then;
    // -1 when it is gone.
    int verschieben(int nr, const QDateTime& vorkommen, const QDateTime& beginn, const QDateTime& ende, int mitarbeiterId);

    // The NRs of the appointments the times of t overlap (its series expanded for a
    // year), t's own NR left out and, when given, the occurrence of the series
    // ohneNr that t replaces.
    QList<int> konflikte(const KalenderTermin& t, int ohneNr = 0, const QDateTime& ohneVorkommen = {});
    // The same for a stored appointment.
    QList<int> konflikte(int nr);

private:
    // Points TermineIBDataSet at the one row while fn runs, then back.
    template <typename Fn>
    auto aufZeile(int nr, Fn fn);

    Tcrm_DM& m_dm;
};

}
