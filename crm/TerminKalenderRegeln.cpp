#include "crm/TerminKalenderRegeln.h"
#include "crm/KalenderBibliothek.h"

#include <utility>

namespace domv {

const QString TerminKalenderRegeln::kMsgKonflikt = QStringLiteral("Konflikt mit einem anderen Termin.");
const QString TerminKalenderRegeln::kMsgSerieUngueltig = QStringLiteral("Die Seriendaten sind ungültig.");
const QString TerminKalenderRegeln::kLoeschenTitel = QStringLiteral("Löschen bestätigen");
const QString TerminKalenderRegeln::kNurDiesenLoeschen = QStringLiteral("Nur diesen Termin löschen");
const QString TerminKalenderRegeln::kSerieLoeschen = QStringLiteral("Serie löschen");
const QString TerminKalenderRegeln::kOeffnenTitel = QStringLiteral("Serientermin öffnen");
const QString TerminKalenderRegeln::kDiesenOeffnen = QStringLiteral("Diesen Termin öffnen");
const QString TerminKalenderRegeln::kSerieOeffnen = QStringLiteral("Serie öffnen");

QString TerminKalenderRegeln::LoeschFrage(const QString& betreff)
{
    return QStringLiteral("Termin \"") + betreff + QStringLiteral("\" wirklich löschen?");
}

bool TerminKalenderRegeln::istSerie(const QString& text)
{
    // Most appointments hold no rule: they need no libical.
    return !text.trimmed().isEmpty() && kalenderBibliothek().istSerie(text);
}

bool TerminKalenderRegeln::serieLesen(const QString& text, TerminSerie& serie)
{
    return !text.trimmed().isEmpty() && kalenderBibliothek().serieLesen(text, serie);
}

QString TerminKalenderRegeln::serieSchreiben(const TerminSerie& serie)
{
    return kalenderBibliothek().serieSchreiben(serie);
}

QString TerminKalenderRegeln::ausnahmeHinzufuegen(const QString& text, const QDateTime& vorkommen)
{
    if (text.trimmed().isEmpty())
        return text;
    return kalenderBibliothek().ausnahmeHinzufuegen(text, vorkommen);
}

QList<QDateTime> TerminKalenderRegeln::vorkommen(const QDateTime& beginn, qint64 dauerSek, const QString& serie,
                                                 const QDate& von, const QDate& bis)
{
    if (!serie.trimmed().isEmpty())
        if (std::optional<QList<QDateTime>> r = kalenderBibliothek().vorkommen(beginn, dauerSek, serie, von, bis))
            return std::move(*r);
    if (TerminFenster(von, bis, dauerSek).sichtbar(TerminAnsichtDaten::wandzeit(beginn)))
        return {beginn};
    return {};
}

bool TerminKalenderRegeln::serieGueltig(const TerminSerie& serie, const QDateTime& beginn)
{
    return kalenderBibliothek().serieGueltig(serie, beginn);
}

void TerminKalenderRegeln::zeitraum(Seite seite, const QDate& datum, QDate& von, QDate& bis)
{
    switch (seite) {
    case Tag:
        von = bis = datum;
        return;
    case Woche:
        von = datum.addDays(1 - datum.dayOfWeek());
        bis = von.addDays(6);
        return;
    case Monat: {
        // Whole weeks around the month, as the month sheet draws them.
        const QDate erster(datum.year(), datum.month(), 1);
        const QDate letzter(datum.year(), datum.month(), erster.daysInMonth());
        von = erster.addDays(1 - erster.dayOfWeek());
        bis = letzter.addDays(7 - letzter.dayOfWeek());
        return;
    }
    case Jahr:
        von = QDate(datum.year(), 1, 1);
        bis = QDate(datum.year(), 12, 31);
        return;
    case Planung:
        von = datum;
        bis = datum.addDays(13);
        return;
    }
}

int TerminKalenderRegeln::navigatorSeite(int aktiveSeite, int anzahlTage)
{
    if (aktiveSeite == Planung)
        return -1;
    if (anzahlTage == 1)
        return aktiveSeite == Tag ? -1 : Tag;
    if (anzahlTage > 1)
        return Monat;
    return -1;
}

void TerminKalenderRegeln::seitenlisteZeitraum(const QDate& heute, QDateTime& von, QDateTime& bis)
{
    von = QDateTime(heute.addDays(-14), QTime(0, 0));
    bis = QDateTime(heute.addDays(2), QTime(0, 0));
}

bool TerminKalenderRegeln::konflikt(const KalenderTermin& a, const KalenderTermin& b)
{
    if (a.anzeigenAls == 0 || b.anzeigenAls == 0)
        return false;
    return a.beginn < b.ende && b.beginn < a.ende;
}

QList<int> TerminKalenderRegeln::konflikte(const KalenderTermin& neu, const QList<KalenderTermin>& andere)
{
    QList<int> r;
    if (neu.anzeigenAls == 0 || !(neu.beginn < neu.ende))
        return r;
    const qint64 dauerNeu = neu.beginn.secsTo(neu.ende);
    const QList<QDateTime> neuVorkommen = vorkommen(neu.beginn, dauerNeu, neu.serie, neu.beginn.date(),
                                                    neu.serie.isEmpty() ? neu.ende.date() : neu.beginn.date().addYears(1));
    for (const KalenderTermin& t : andere) {
        if (t.nr == neu.nr && neu.nr != 0)
            continue;
        const qint64 dauer = t.beginn.secsTo(t.ende);
        bool gefunden = false;
        for (const QDateTime& nv : neuVorkommen) {
            KalenderTermin a = neu;
            a.beginn = nv;
            a.ende = nv.addSecs(dauerNeu);
            for (const QDateTime& v : vorkommen(t.beginn, dauer, t.serie, a.beginn.date(), a.ende.date())) {
                KalenderTermin b = t;
                b.beginn = v;
                b.ende = v.addSecs(dauer);
                if (konflikt(a, b)) {
                    gefunden = true;
                    break;
                }
            }
            if (gefunden)
                break;
        }
        if (gefunden)
            r << t.nr;
    }
    return r;
}

}
