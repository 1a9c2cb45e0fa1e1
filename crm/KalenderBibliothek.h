#pragma once
#include "crm/TerminAnsichtDaten.h"
#include "crm/TerminKalenderRegeln.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <algorithm>
#include <optional>
#include <utility>

namespace domv {

// What the calendar's event holds of an appointment.
struct KalenderEreignis {
    QString uid;
    QDateTime beginn, ende;
    QString betreff, notiz, ort, serie; // serie: RECURRENCEINFO (RRULE, EXDATE), empty for one date
    int anzeigenAls = 2;
    int erinnerungMinuten = -1; // -1: no reminder
    bool serieLesbar = true;    // false: a repeat rule the CRM cannot hold
};

// A CRM task as the calendar gets it; invalid times are left out.
struct KalenderAufgabe {
    QString uid, betreff, beschreibung, kategorie;
    QDateTime beginn, faellig, erinnerung;
    bool inArbeit = false; // else it still needs action
    bool wichtig = false;
};

// The days von..bis as the calendar draws them (wall-clock times), and whether an
// occurrence starting at a wall-clock time touches them.
struct TerminFenster {
    TerminFenster(const QDate& von, const QDate& bis, qint64 dauerSek)
        : anfang(TerminAnsichtDaten::wandzeit(von, QTime(0, 0)))
        , ende(TerminAnsichtDaten::wandzeit(bis.addDays(1), QTime(0, 0)))
        , dauer(std::max<qint64>(dauerSek, 0))
    {
    }
    bool sichtbar(const QDateTime& s) const { return s < ende && (s.addSecs(dauer) > anfang || s >= anfang); }
    QDateTime anfang, ende;
    qint64 dauer;
};

// The calendar's repeat rules and iCalendar objects with libical, loaded with the
// module libdomv_kalender (crm/plugin) at their first use, not at every start.
// TerminKalenderRegeln and KalenderAbgleich forward to it; their comments say
// what each call does.
class KalenderBibliothek {
public:
    virtual ~KalenderBibliothek() = default;

    virtual bool istSerie(const QString& text) = 0;
    virtual bool serieLesen(const QString& text, TerminSerie& serie) = 0;
    virtual QString serieSchreiben(const TerminSerie& serie) = 0;
    virtual QString ausnahmeHinzufuegen(const QString& text, const QDateTime& vorkommen) = 0;
    // None when the text is no rule or the rule never occurs: the appointment then
    // stands once at its start.
    virtual std::optional<QList<QDateTime>> vorkommen(const QDateTime& beginn, qint64 dauerSek, const QString& serie,
                                                      const QDate& von, const QDate& bis) = 0;
    virtual bool serieGueltig(const TerminSerie& serie, const QDateTime& beginn) = 0;

    virtual QString serieNormal(const QString& serie) = 0;
    virtual std::optional<KalenderEreignis> ereignisLesen(const QByteArray& ical) = 0;
    virtual QByteArray ereignisSchreiben(const KalenderEreignis& e, const QByteArray& bisher, const QDateTime& jetzt) = 0;
    // Subject and start day of each task of an iCalendar object.
    virtual QList<std::pair<QString, QDate>> aufgabenLesen(const QByteArray& ical) = 0;
    // A new iCalendar object of the task, with the system's time zone.
    virtual QByteArray aufgabeSchreiben(const KalenderAufgabe& a, const QDateTime& jetzt) = 0;
};

// The module, loaded on the first call. When it cannot be loaded, no text is a
// rule (each appointment stands once) and reading or writing iCalendar objects
// throws DavFehler with the reason, so that a synchronisation changes nothing.
KalenderBibliothek& kalenderBibliothek();
// The module in the file `datei` beside the program (tests: one that is missing).
KalenderBibliothek& kalenderBibliothekAus(const QString& datei);

}

extern "C" domv::KalenderBibliothek* domvKalenderBibliothek();
