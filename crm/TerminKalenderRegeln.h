#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace domv {

// A repeat rule as stored in TERMINE_CRM.RECURRENCEINFO (an RFC 5545 RRULE line plus
// EXDATE lines), in the parts the series editor offers.
struct TerminSerie {
    enum Frequenz { Taeglich, Woechentlich, Monatlich, Jaehrlich };
    struct Wochentag {
        int tag = 1;     // 1 Monday … 7 Sunday
        int nummer = 0;  // 0 every such weekday, 2 the second, -1 the last
    };
    Frequenz frequenz = Woechentlich;
    int intervall = 1;
    int anzahl = 0;      // 0: no count
    QDateTime bis;       // invalid: no end date
    QList<Wochentag> tage;
    QList<int> monatsTage;
    QList<int> monate;
    int wochenbeginn = 1; // WKST, 1 Monday … 7 Sunday
    QList<QDateTime> ausnahmen; // deleted occurrences
};

// One appointment as the calendar rules see it.
struct KalenderTermin {
    int nr = 0;
    QDateTime beginn;
    QDateTime ende;
    int anzeigenAls = 2; // 0 "Frei", 1 "Mit Vorbehalt", 2 "Beschäftigt", 3 "Abwesend"
    QString serie;       // RECURRENCEINFO, empty for a single appointment
};

// The calendar's rules without windows: series, the views' date ranges, the
// navigator's sheet switch, the side list's period and conflicts.
class TerminKalenderRegeln {
public:
    enum Seite { Tag = 0, Woche = 1, Monat = 2, Jahr = 3, Planung = 4 };

    // Whether the text is a repeat rule libical can expand (else it is kept as it is
    // and the appointment shows once at its start).
    static bool istSerie(const QString& text);
    // Reads a stored repeat rule; false when the text is no such rule or holds parts
    // the series editor does not offer (BYSETPOS, BYHOUR, …).
    static bool serieLesen(const QString& text, TerminSerie& serie);
    // Writes a rule back in the stored form.
    static QString serieSchreiben(const TerminSerie& serie);
    // The stored rule with one more deleted occurrence; an unreadable text stays unchanged.
    static QString ausnahmeHinzufuegen(const QString& text, const QDateTime& vorkommen);

    // Starts of the occurrences that touch the days von..bis. A text that is no rule
    // gives the appointment once at its start.
    static QList<QDateTime> vorkommen(const QDateTime& beginn, qint64 dauerSek, const QString& serie,
                                      const QDate& von, const QDate& bis);

    // The days a view shows around a date.
    static void zeitraum(Seite seite, const QDate& datum, QDate& von, QDate& bis);
    // The sheet the date navigator switches to for a number of chosen days; -1 stays.
    static int navigatorSeite(int aktiveSeite, int anzahlTage);
    // The side list's period: today − 14 days to midnight after tomorrow.
    static void seitenlisteZeitraum(const QDate& heute, QDateTime& von, QDateTime& bis);

    // Whether the pattern gives an occurrence at or after the start: an end before
    // the start, or a day that never comes (30 February), gives none.
    static bool serieGueltig(const TerminSerie& serie, const QDateTime& beginn);

    // Whether two appointments overlap in time; "Frei" never conflicts.
    static bool konflikt(const KalenderTermin& a, const KalenderTermin& b);
    // The appointments (with their series expanded) that conflict with a new one.
    static QList<int> konflikte(const KalenderTermin& neu, const QList<KalenderTermin>& andere);

    // The calendar's messages and the choices for an occurrence of a series.
    static const QString kMsgKonflikt;
    static const QString kMsgSerieUngueltig;
    static QString LoeschFrage(const QString& betreff);
    static const QString kLoeschenTitel;      // "Löschen bestätigen"
    static const QString kNurDiesenLoeschen;
    static const QString kSerieLoeschen;
    static const QString kOeffnenTitel;
    static const QString kDiesenOeffnen;
    static const QString kSerieOeffnen;
};

}
